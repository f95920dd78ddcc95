#pragma once

#include <cstddef>
#include <cstdint>

class Mesh;
class VBO;
struct VertexChannelBindings;

// Drawing meshes: one sub-mesh from its device buffer, and runs of draws of one material pass cut into dynamic
// batches (small meshes transformed on the CPU into one chunk of the device's dynamic buffer) or single draws.
// Until mesh renderers exist, a batch item names its mesh directly; the caller has set up the pass (material or,
// for now, the device's fixed-function state) and reads BuildSettings' dynamic-batching switch for us (the player
// library sits above this one).

struct MeshBatchItem {
    float matrix[16];
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    int transformType = 0;
};

// Draws sub-mesh `subMeshIndex` (clamped to the last one) of `mesh` from `vbo`.
void DrawSubMeshVBO(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int subMeshIndex);
// Vertex streams not compressed, indices present, at most 300 vertices and 900 vertex-channel products.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
void BatchRenderMeshes(MeshBatchItem* items, size_t count, const VertexChannelBindings& channels,
                       bool enableDynamicBatching);

constexpr uint32_t kDynamicBatchMaxVertices = 300;
constexpr uint32_t kDynamicBatchMaxVertexChannels = 900;
constexpr uint32_t kDynamicBatchMaxIndices = 32000;
