#pragma once

#include <cstdint>

struct SkinMeshInfo;
struct VertexDataRecord;

// Work the device's batching and skinning operations need from the mesh code (engine/render/mesh), which sits above
// the device: the mesh code installs these (InstallMeshDeviceHooks) before it first batches or skins. Without them
// BeginDynamicBatching answers false (callers draw unbatched) and SkinMesh answers false.
struct MeshDeviceHooks {
    // Deforms the job into `output` (the job's output stride per vertex) instead of its own output.
    void (*deformSkinnedMesh)(const SkinMeshInfo& skin, void* output) = nullptr;
    // Transforms `vertexCount` vertices from `firstVertex` of `vertices` by `matrix` into tightly packed vertices of
    // the channels in `channelMask` (position, normal, colour, uv, uv2, tangent in that order) at `output`.
    void (*transformBatchVertices)(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                                   uint32_t vertexCount, uint32_t channelMask, void* output) = nullptr;
};

MeshDeviceHooks& GetMeshDeviceHooks();
