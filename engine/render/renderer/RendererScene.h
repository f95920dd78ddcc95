#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"

class BaseRenderer;

// The flat store culling walks: one node, one world box and one visibility byte per scene renderer, addressed by
// scene handles (indices). Renderers enter through Renderer::UpdateRenderer and leave through RemoveRenderer; while
// a camera culls and renders (scripts run then) the add/remove guard is up: additions fail (the renderer retries at
// its next update) and removals wait for EndCameraRender. Occlusion data is not built here: every renderer is a
// dynamic one (static count 0). Main thread only.

struct SceneNode {
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    int32_t lodGroupIndex = 0;
    int32_t lodIndexMask = 0;
    uint8_t needsCullCallback = 0;
    uint8_t dirtyBounds = 0;
    uint8_t disabled = 0;
};

class RendererScene {
public:
    // Visibility bits of a handle.
    enum : uint8_t { kVisibleThisFrame = 1, kVisibleLastFrame = 2, kBecameVisibleSent = 4 };

    // The new handle, or -1 while the guard is up.
    int AddRenderer(BaseRenderer& renderer);
    // The renderer that was there; null with "Invalid SceneHandle" for a bad handle. The last node moves into the
    // freed slot and its renderer is told (Renderer::SetSceneHandle).
    BaseRenderer* RemoveRenderer(int handle);
    // Queues a handle for a bounds refresh, at most once until UpdateDirtyBounds.
    void SetDirtyBounds(int handle);
    void UpdateDirtyBounds();
    // Marks the visible dynamic handles as seen this frame and tells renderers seen for the first time.
    void UpdateVisibility(const int* visibleDynamic, size_t count);
    // End of frame: renderers seen last frame and not in this one are told; this frame becomes the last one.
    void EndOfFrameVisibility();
    void BeginCameraRender() {}
    // Applies the removals deferred while a camera was culled and rendered, highest handle first.
    void EndCameraRender();
    void SetAddRemoveGuard(bool raise) { m_AddRemoveGuard += raise ? 1 : -1; }
    bool IsGuarded() const { return m_AddRemoveGuard > 0; }

    int GetNodeCount() const { return int(m_Nodes.size()); }
    int GetStaticCount() const { return 0; }
    SceneNode& GetNode(int handle) { return m_Nodes[size_t(handle)]; }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    void SetBounds(int handle, const AABB& bounds) { m_Bounds[size_t(handle)] = bounds; }
    uint8_t GetVisibility(int handle) const { return m_Visibility[size_t(handle)]; }

    // Drops everything (the renderers are not told).
    void Clear();

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyBounds;
    std::vector<int> m_DeferredRemovals;
    int m_AddRemoveGuard = 0;
};

RendererScene& GetRendererScene();
