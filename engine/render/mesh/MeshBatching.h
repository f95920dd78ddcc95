#pragma once

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class Mesh;
struct Quaternionf;
struct Vector3f;
class VBO;
struct VertexChannelBindings;

// Drawing meshes: one sub-mesh from its device buffer, and runs of draws of one material pass cut into dynamic
// batches (small meshes transformed on the CPU into one chunk of the device's dynamic buffer) or single draws.
// Until mesh renderers exist, a batch item names its mesh directly; the caller has set up the pass (material or,
// for now, the device's fixed-function state) and reads BuildSettings' dynamic-batching switch for us (the player
// library sits above this one).

// One queued draw: its world matrix (a copy, so the item does not depend on how long the caller keeps its own),
// renderer, sub-mesh and transform type, and the mesh and static-batch key the mesh batcher groups by.
// `staticBatchID` is non-zero for a renderer that draws a part of a combined (statically batched) mesh: items of one
// combined mesh in a row are drawn with one index list.
struct BatchItem {
    float matrix[16] = {};
    // The renderer drawn; a run of one item is its own draw (its Render), not a batch.
    BaseRenderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    int transformType = 0;
    int32_t staticBatchID = 0;
};

// Draws sub-mesh `subMeshIndex` of `mesh` from `vbo`; an index past the end, or negative, draws the last one.
void DrawSubMeshVBO(VBO& vbo, const Mesh& mesh, const VertexChannelBindings& channels, int subMeshIndex);
// The same from the mesh's own buffer (built or refreshed for the channels the bindings read); nothing without one.
void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int subMeshIndex);
// Draws with an explicit world matrix (sub-mesh -1: all of them in order), seen by the render manager's current camera
// when there is one, and puts the device's view and world matrices back afterwards.
void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const float matrix[16], int subMeshIndex,
                        int transformType);
void DrawMeshWithPositionRotation(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                                  const Quaternionf& rotation, int subMeshIndex);
// Clears the current target (flags: 1 colour, 2 depth, 4 stencil). Through the device's clear, unless the device's
// clear does not stop at the viewport (DeviceCaps::clearIsViewportLimited) and the viewport is not the whole
// target: then with ClearWithQuad, which leaves depth and stencil values aside.
void ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth, int stencil);
// Draws a viewport-filling quad of `color` on the far plane with pass (flags & 7) of the built-in clear shader; the
// device's wireframe setting and matrices are put back. Nothing without that shader, or when its active sub-shader
// does not have its eight passes.
void ClearWithQuad(uint32_t clearFlags, const float color[4]);
// Vertex streams not compressed, indices present, at most 300 vertices and 900 vertex-channel products.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
void BatchRenderMeshes(BatchItem* items, size_t count, const VertexChannelBindings& channels,
                       bool enableDynamicBatching);

constexpr uint32_t kDynamicBatchMaxVertices = 300;
constexpr uint32_t kDynamicBatchMaxVertexChannels = 900;
constexpr uint32_t kDynamicBatchMaxIndices = 32000;
// The device's shared static-batch index buffer (0x18000 bytes of 16-bit indices).
constexpr uint32_t kStaticBatchMaxIndices = 49152;
