#pragma once

#include <cstdint>
#include <list>
#include <set>

#include "engine/core/memory/StaticNodePool.h"

class RenderTexture;

// Temporary render textures for effects, shadows and scripts: GetTemporary hands out a free texture that matches
// (or makes a new one, named "TempBuffer %d"), ReleaseTemporary takes it back, and GarbageCollect (once a frame
// with 15) destroys free textures unused for more than that many calls. Main thread only.
class RenderTexturePool {
public:
    // flags: bit 0 cube map, bit 1 discard contents on reuse (and mark as made by script), bit 2 depth-surface flag.
    // readWrite: 0 default, 1 linear, 2 sRGB. Null for sizes below 1, cube maps that are not square powers of two
    // and anti-aliasing other than 1, 2, 4 or 8.
    RenderTexture* GetTemporary(int width, int height, int depthFormat, int colorFormat, uint32_t flags = 0,
                                int readWrite = 0, int antiAliasing = 1);
    void ReleaseTemporary(RenderTexture* texture);
    void GarbageCollect(int maxAge);
    // Destroys every pooled texture, taken or free.
    void Cleanup();

    int GetCreatedCount() const { return m_CreatedCount; }
    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetTakenCount() const { return m_Taken.size(); }

private:
    struct FreeEntry {
        int frame;
        int32_t instanceID;
    };
    // Nodes from fixed-block pools: handing textures out and back makes no general allocation.
    struct FreeListPoolTag {};
    std::list<FreeEntry, StaticNodePoolAllocator<FreeEntry, FreeListPoolTag>> m_Free;
    std::set<int32_t, std::less<int32_t>, IntSetNodeAllocator<int32_t>> m_Taken;
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
};

// The engine's pool: made empty (its "TempBuffer" count from 0) by the start-up without graphics, destroyed by the
// clean-up, so an engine started again starts a fresh pool. Code that runs outside the engine's life (a module's own
// tests) gets one made on first use.
RenderTexturePool& GetRenderTexturePool();
void CreateRenderTexturePool();
// Frees the pool and its lists, not the textures still listed (Cleanup destroys those); the pointer becomes null.
void DestroyRenderTexturePool();
