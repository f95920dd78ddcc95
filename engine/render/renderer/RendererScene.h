#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/AABB.h"

class BaseRenderer;
class IntermediateRenderers;
class OcclusionPortal;
struct OcclusionDataSet;
struct OcclusionQuery;

// The flat store culling walks: one node, one world box and one visibility byte per scene renderer, addressed by
// scene handles (indices). Renderers enter through Renderer::UpdateRenderer and leave through RemoveRenderer; while
// a camera culls and renders (scripts run then) the add/remove guard is up: additions fail (the renderer retries at
// its next update) and removals wait for EndCameraRender. With occlusion data set up, the first N handles
// (N = the data's object count) are the data's objects in order, holes (no renderer) where an object's renderer is
// missing; they never move. Main thread only.

// What the occlusion set-up needs from the scene's settings: the data (owned by them) and what the data's user
// values name. An object's user value v indexes `objects`; a portal's user value minus the size of `objects`
// indexes `portals` (null when the entry is no portal component).
struct OcclusionObjectRef {
    BaseRenderer* renderer = nullptr;
    int handle = -1;
};
struct OcclusionSetup {
    const OcclusionDataSet* data = nullptr;
    // The value the scene settings keep with the data (0 for data of this format).
    int32_t dataExtra = 0;
    std::vector<OcclusionObjectRef> objects;
    std::vector<OcclusionPortal*> portals;
};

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

    RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The new handle, or -1 while the guard is up.
    int AddRenderer(BaseRenderer& renderer);
    // The renderer that was there; null with "Invalid SceneHandle" for a bad handle. The last node moves into the
    // freed slot and its renderer is told (Renderer::SetSceneHandle).
    BaseRenderer* RemoveRenderer(int handle);
    // Queues a handle for a bounds refresh, at most once until UpdateDirtyBounds.
    void SetDirtyBounds(int handle);
    void UpdateDirtyBounds();
    // Marks the visible static and dynamic handles (dynamic indices count from the static count) as seen this frame
    // and tells renderers seen for the first time.
    void UpdateVisibility(const int* visibleStatic, size_t staticCount, const int* visibleDynamic, size_t count);
    void UpdateVisibility(const int* visibleDynamic, size_t count) { UpdateVisibility(nullptr, 0, visibleDynamic, count); }
    // The frame's visibility bookkeeping: renderers seen in the frame before and not in the one just drawn are told;
    // the frame just drawn becomes the last one. The player loop runs it once per frame, at the start of the next
    // frame after loading has been integrated (its frame order puts it there), and only when that frame renders.
    void EndOfFrameVisibility();
    // The one-frame renderers every camera draws (GetSceneIntermediateRenderers): cleared at the end of each frame
    // (by the player loop) and with the scene.
    IntermediateRenderers& GetIntermediateRenderers() { return *m_IntermediateRenderers; }
    void ClearIntermediateRenderers();
    // Rebuilds the occlusion set-up first when it was marked dirty (through the hook below).
    void BeginCameraRender();
    // Applies the removals deferred while a camera was culled and rendered, highest handle first.
    void EndCameraRender();
    void SetAddRemoveGuard(bool raise) { m_AddRemoveGuard += raise ? 1 : -1; }
    bool IsGuarded() const { return m_AddRemoveGuard > 0; }

    int GetNodeCount() const { return int(m_Nodes.size()); }
    int GetStaticCount() const { return m_StaticCount; }

    // Occlusion set-up. SetOcclusionDirty clears it and rebuilds it at the next BeginCameraRender from what the
    // source hook gives (the scene's settings install it). RebuildOcclusion builds it at once: the static nodes in
    // object order (holes for objects without a renderer, or whose user value is out of range or names a renderer
    // another object took), the query object and the portal gates: each portal the data's portal i names learns its
    // index i and sets gate i to whether it is open; a gate no portal answers for stays closed.
    using OcclusionSourceHook = bool (*)(OcclusionSetup& setup);
    static void SetOcclusionSourceHook(OcclusionSourceHook hook);
    void SetOcclusionDirty();
    bool IsOcclusionDirty() const { return m_OcclusionDirty; }
    void RebuildOcclusion(const OcclusionSetup& setup);
    void ClearOcclusion();
    const OcclusionDataSet* GetOcclusionData() const { return m_OcclusionData; }
    int32_t GetOcclusionDataExtra() const { return m_OcclusionDataExtra; }
    const OcclusionQuery* GetOcclusionQuery() const { return m_OcclusionQuery; }
    const std::vector<uint8_t>& GetGateStates() const { return m_GateStates; }
    // Whether the set-up uses this data set (the settings' destruction asks before they free it).
    bool UsesOcclusionData(const OcclusionDataSet* data) const { return data != nullptr && m_OcclusionData == data; }
    SceneNode& GetNode(int handle) { return m_Nodes[size_t(handle)]; }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    void SetBounds(int handle, const AABB& bounds) { m_Bounds[size_t(handle)] = bounds; }
    uint8_t GetVisibility(int handle) const { return m_Visibility[size_t(handle)]; }

    // Drops everything (the renderers are not told).
    void Clear();
    // Frees the one-frame renderers and the occlusion query (the nodes' renderers are not told: at shut-down they
    // may be gone).
    ~RendererScene();

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyBounds;
    std::vector<int> m_DeferredRemovals;
    int m_AddRemoveGuard = 0;
    int m_StaticCount = 0;
    const OcclusionDataSet* m_OcclusionData = nullptr;
    int32_t m_OcclusionDataExtra = 0;
    OcclusionQuery* m_OcclusionQuery = nullptr;
    std::unique_ptr<IntermediateRenderers> m_IntermediateRenderers;
    std::vector<uint8_t> m_GateStates;
    bool m_OcclusionDirty = false;
};

// The one renderer scene: made by the scene settings' class initialisation and destroyed by its clean-up (asked
// outside that span, by a program that never started the classes, it is made on first use).
RendererScene& GetRendererScene();
void CreateRendererScene();
void DestroyRendererScene();
