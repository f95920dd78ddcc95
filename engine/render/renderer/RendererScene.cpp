#include "engine/render/renderer/RendererScene.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/Renderer.h"

namespace {

// Only scene renderer components hold handles; intermediate renderers never enter the scene.
void TellNewHandle(BaseRenderer* renderer, int handle) {
    if (renderer != nullptr && renderer->GetRendererType() != kRendererIntermediate)
        static_cast<Renderer*>(renderer)->SetSceneHandle(handle);
}

} // namespace

RendererScene& GetRendererScene() {
    static RendererScene scene;
    return scene;
}

int RendererScene::AddRenderer(BaseRenderer& renderer) {
    if (m_AddRemoveGuard > 0)
        return -1;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer.GetWorldAABB());
    m_Visibility.push_back(0);
    return int(m_Nodes.size()) - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle) {
    if (handle < 0 || handle >= int(m_Nodes.size())) {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* removed = m_Nodes[size_t(handle)].renderer;
    if (m_AddRemoveGuard > 0) {
        m_DeferredRemovals.push_back(handle);
        m_Nodes[size_t(handle)].disabled = 1;
        return removed;
    }
    const int last = int(m_Nodes.size()) - 1;
    if (handle != last && m_Nodes[size_t(last)].renderer != nullptr) {
        m_Nodes[size_t(handle)] = m_Nodes[size_t(last)];
        m_Bounds[size_t(handle)] = m_Bounds[size_t(last)];
        m_Visibility[size_t(handle)] = m_Visibility[size_t(last)];
        if (m_Nodes[size_t(handle)].dirtyBounds)
            m_DirtyBounds.push_back(handle);
        TellNewHandle(m_Nodes[size_t(handle)].renderer, handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return removed;
}

void RendererScene::SetDirtyBounds(int handle) {
    if (handle < 0 || handle >= int(m_Nodes.size()) || m_Nodes[size_t(handle)].dirtyBounds)
        return;
    m_Nodes[size_t(handle)].dirtyBounds = 1;
    m_DirtyBounds.push_back(handle);
}

void RendererScene::UpdateDirtyBounds() {
    for (int handle : m_DirtyBounds) {
        if (handle >= int(m_Nodes.size()))
            continue;
        SceneNode& node = m_Nodes[size_t(handle)];
        if (!node.dirtyBounds)
            continue;
        if (node.renderer != nullptr)
            m_Bounds[size_t(handle)] = node.renderer->GetWorldAABB();
        node.dirtyBounds = 0;
    }
    m_DirtyBounds.clear();
}

void RendererScene::UpdateVisibility(const int* visibleDynamic, size_t count) {
    SetAddRemoveGuard(true);
    for (size_t i = 0; i < count; ++i) {
        const int handle = visibleDynamic[i] + GetStaticCount();
        if (handle >= 0 && handle < int(m_Visibility.size()))
            m_Visibility[size_t(handle)] |= kVisibleThisFrame;
    }
    for (size_t handle = 0; handle < m_Visibility.size(); ++handle) {
        // A node whose removal waits (its renderer may be gone) is never told anything.
        if (m_Visibility[handle] != kVisibleThisFrame || m_Nodes[handle].renderer == nullptr ||
            m_Nodes[handle].disabled)
            continue;
        m_Nodes[handle].renderer->RendererBecameVisible();
        m_Visibility[handle] |= kBecameVisibleSent;
    }
    SetAddRemoveGuard(false);
}

void RendererScene::EndOfFrameVisibility() {
    // One-frame renderers live until the frame ends.
    GetSceneIntermediateRenderers().Clear();
    for (size_t handle = 0; handle < m_Visibility.size(); ++handle) {
        uint8_t& bits = m_Visibility[handle];
        if (bits == kVisibleLastFrame && m_Nodes[handle].renderer != nullptr && !m_Nodes[handle].disabled)
            m_Nodes[handle].renderer->RendererBecameInvisible();
        // The callback may have removed renderers; the handle may now be past the end.
        if (handle < m_Visibility.size())
            m_Visibility[handle] = (m_Visibility[handle] & kVisibleThisFrame) ? kVisibleLastFrame : 0;
    }
}

void RendererScene::EndCameraRender() {
    if (m_DeferredRemovals.empty())
        return;
    std::vector<int> pending;
    pending.swap(m_DeferredRemovals);
    std::sort(pending.begin(), pending.end());
    // A handle queued twice is removed once.
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        RemoveRenderer(*it);
}

void RendererScene::Clear() {
    m_Nodes.clear();
    m_Bounds.clear();
    m_Visibility.clear();
    m_DirtyBounds.clear();
    m_DeferredRemovals.clear();
    m_AddRemoveGuard = 0;
}
