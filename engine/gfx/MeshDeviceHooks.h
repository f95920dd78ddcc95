#pragma once

#include <cstdint>

struct SkinMeshInfo;
struct SpriteRenderData;
struct VertexDataRecord;

// Work the device's batching and skinning operations need from the mesh code (engine/render/mesh), which sits above
// the device: the mesh code installs these (InstallMeshDeviceHooks) before it first batches or skins. Without them
// BeginDynamicBatching answers false (callers draw unbatched) and SkinMesh answers false.
struct MeshDeviceHooks {
    // The skinning job's entry (DeformSkinnedMeshJob): deforms the record into its output (outVertices, the record's
    // output stride per vertex); answers 0.
    int (*deformSkinnedMeshJob)(SkinMeshInfo* skin) = nullptr;
    // Writes `vertexCount` vertices from `firstVertex` of `vertices`, transformed by `matrix`, as tightly packed
    // vertices of the channels in `channelMask` (position, normal, colour, uv, uv2, tangent in that order) at
    // `output`; answers the vertices written.
    uint32_t (*appendDynamicBatchVertices)(void* output, const float matrix[16], const VertexDataRecord& vertices,
                                           uint32_t firstVertex, uint32_t vertexCount,
                                           uint32_t channelMask) = nullptr;
    // Writes the first `vertexCount` vertices of a sprite transformed by `matrix` in the batch layout: position, the
    // normal when `normal`, the colour (`color`, RGBA bytes), the uv, and the tangent when `tangent`. Installed by
    // the sprite module; without it DynamicBatchSprite adds nothing.
    void (*transformSpriteVertices)(const float matrix[16], const SpriteRenderData& sprite, int vertexCount,
                                    uint32_t color, bool normal, bool tangent, void* output) = nullptr;
};

MeshDeviceHooks& GetMeshDeviceHooks();
// Frees a skinning job record's bone and weight block (what SkinMeshInfo::Release does, from below the mesh code).
void ReleaseSkinJobRecord(SkinMeshInfo& info);
