#include "engine/render/renderer/RendererScene.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/OcclusionPortal.h"
#include "engine/render/renderer/Renderer.h"
#include "platform/occlusion/OcclusionKit.h"

namespace {

// Only scene renderer components hold handles; intermediate renderers never enter the scene.
void TellNewHandle(BaseRenderer* renderer, int handle) {
    if (renderer != nullptr && renderer->GetRendererType() != kRendererIntermediate)
        static_cast<Renderer*>(renderer)->SetSceneHandle(handle);
}

RendererScene::OcclusionSourceHook gOcclusionSourceHook = nullptr;

} // namespace

RendererScene::RendererScene() : m_IntermediateRenderers(std::make_unique<IntermediateRenderers>()) {}

namespace {
RendererScene* s_RendererScene = nullptr;
} // namespace

void CreateRendererScene() {
    if (s_RendererScene == nullptr)
        s_RendererScene = new RendererScene();
}

void DestroyRendererScene() {
    delete s_RendererScene;
    s_RendererScene = nullptr;
}

RendererScene& GetRendererScene() {
    if (s_RendererScene == nullptr) [[unlikely]]
        CreateRendererScene();
    return *s_RendererScene;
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
    if (handle < m_StaticCount) {
        // A static node never moves: it becomes a hole and the occlusion indices stay aligned.
        SceneNode& node = m_Nodes[size_t(handle)];
        node.renderer = nullptr;
        node.dirtyBounds = 0;
        node.disabled = 0;
        m_Visibility[size_t(handle)] = 0;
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

void RendererScene::UpdateVisibility(const int* visibleStatic, size_t staticCount, const int* visibleDynamic,
                                     size_t count) {
    SetAddRemoveGuard(true);
    // The array and the counts in locals: a byte store may alias anything, so through the members each visible
    // node loaded them again.
    uint8_t* const visibility = m_Visibility.data();
    const int nodeCount = int(m_Visibility.size());
    const int staticNodes = GetStaticCount();
    for (size_t i = 0; i < staticCount; ++i) {
        const int handle = visibleStatic[i];
        if (handle >= 0 && handle < staticNodes)
            visibility[size_t(handle)] |= kVisibleThisFrame;
    }
    for (size_t i = 0; i < count; ++i) {
        const int handle = visibleDynamic[i] + staticNodes;
        if (handle >= 0 && handle < nodeCount)
            visibility[size_t(handle)] |= kVisibleThisFrame;
    }
    // Only nodes newly visible this frame are told: they are found by a byte search, as in a steady view there are
    // none among thousands of nodes. The array is read again after each callback, which may have added nodes.
    for (size_t handle = 0; handle < m_Visibility.size(); ++handle) {
        const uint8_t* bits = m_Visibility.data();
        const void* found = std::memchr(bits + handle, kVisibleThisFrame, m_Visibility.size() - handle);
        if (found == nullptr)
            break;
        handle = size_t(static_cast<const uint8_t*>(found) - bits);
        // A node whose removal waits (its renderer may be gone) is never told anything.
        if (m_Nodes[handle].renderer == nullptr || m_Nodes[handle].disabled)
            continue;
        m_Nodes[handle].renderer->RendererBecameVisible();
        m_Visibility[handle] |= kBecameVisibleSent;
    }
    SetAddRemoveGuard(false);
}

void RendererScene::ClearIntermediateRenderers() {
    m_IntermediateRenderers->Clear();
}

void RendererScene::EndOfFrameVisibility() {
    // Nodes seen last frame and not this one are told (found by a byte search: in a steady view there are few); the
    // nodes before each are only shifted to last frame's bit, in a plain loop without calls.
    size_t handle = 0;
    while (handle < m_Visibility.size()) {
        uint8_t* bits = m_Visibility.data();
        const size_t size = m_Visibility.size();
        const void* found = std::memchr(bits + handle, kVisibleLastFrame, size - handle);
        const size_t told = found != nullptr ? size_t(static_cast<const uint8_t*>(found) - bits) : size;
        // (bits & this frame) ? last frame : 0 is the this-frame bit moved up by one: eight nodes at a time.
        static_assert(kVisibleThisFrame == 1 && kVisibleLastFrame == 2);
        for (; handle + 8 <= told; handle += 8) {
            uint64_t word;
            std::memcpy(&word, bits + handle, sizeof(word));
            word = (word & 0x0101010101010101ull) << 1;
            std::memcpy(bits + handle, &word, sizeof(word));
        }
        for (; handle < told; ++handle)
            bits[handle] = uint8_t((bits[handle] & kVisibleThisFrame) << 1);
        if (told == size)
            break;
        if (m_Nodes[handle].renderer != nullptr && !m_Nodes[handle].disabled)
            m_Nodes[handle].renderer->RendererBecameInvisible();
        // The callback may have removed renderers; the handle may now be past the end.
        if (handle < m_Visibility.size())
            m_Visibility[handle] = (m_Visibility[handle] & kVisibleThisFrame) ? kVisibleLastFrame : 0;
        ++handle;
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
    ClearOcclusion();
    m_OcclusionDirty = false;
    m_Nodes.clear();
    m_Bounds.clear();
    m_Visibility.clear();
    m_DirtyBounds.clear();
    m_DeferredRemovals.clear();
    m_AddRemoveGuard = 0;
}

RendererScene::~RendererScene() {
    ClearIntermediateRenderers();
    ClearOcclusion();
    // A renderer that outlives the scene holds no handle into it: it would otherwise remove a node of the next
    // scene (or an invalid one) when it goes.
    // (A node whose removal waits may name a renderer that is gone: it is left alone.)
    for (const SceneNode& node : m_Nodes)
        if (!node.disabled)
            TellNewHandle(node.renderer, -1);
}

void RendererScene::SetOcclusionSourceHook(OcclusionSourceHook hook) {
    gOcclusionSourceHook = hook;
}

void RendererScene::BeginCameraRender() {
    if (!m_OcclusionDirty)
        return;
    m_OcclusionDirty = false;
    OcclusionSetup setup;
    if (gOcclusionSourceHook != nullptr && gOcclusionSourceHook(setup))
        RebuildOcclusion(setup);
    else
        ClearOcclusion();
}

void RendererScene::SetOcclusionDirty() {
    ClearOcclusion();
    m_OcclusionDirty = true;
}

void RendererScene::ClearOcclusion() {
    m_OcclusionData = nullptr;
    m_OcclusionDataExtra = 0;
    OcclusionDestroyQuery(m_OcclusionQuery);
    m_OcclusionQuery = nullptr;
    m_GateStates.clear();
    m_StaticCount = 0;
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // Holes go, highest first, so that only nodes with a renderer move into freed slots.
    for (int handle = int(m_Nodes.size()) - 1; handle >= 0; --handle)
        if (m_Nodes[size_t(handle)].renderer == nullptr)
            RemoveRenderer(handle);
}

void RendererScene::RebuildOcclusion(const OcclusionSetup& setup) {
    UpdateDirtyBounds();
    ClearOcclusion();
    if (setup.data == nullptr)
        return;
    const OcclusionDataSet& data = *setup.data;
    const int objectCount = OcclusionGetObjectCount(data);
    const int existing = int(m_Nodes.size());
    for (int i = 0; i < objectCount; ++i) {
        // User values come from files: out of range, unresolved, or naming a node another object already took
        // gives a hole, so that every object owns exactly one node.
        const int32_t v = OcclusionGetObjectUserValue(data, i);
        int handle = -1;
        if (v >= 0 && size_t(v) < setup.objects.size()) {
            const OcclusionObjectRef& ref = setup.objects[size_t(v)];
            if (ref.renderer != nullptr && ref.handle >= 0 && ref.handle < existing &&
                m_Nodes[size_t(ref.handle)].renderer == ref.renderer &&
                m_Nodes[size_t(ref.handle)].occlusionIndex == -1 && !m_Nodes[size_t(ref.handle)].disabled)
                handle = ref.handle;
        }
        if (handle < 0) {
            handle = int(m_Nodes.size());
            m_Nodes.push_back(SceneNode());
            m_Bounds.push_back(AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
            m_Visibility.push_back(0);
        }
        m_Nodes[size_t(handle)].occlusionIndex = i;
    }
    // Node i takes object i: each swap puts one node where it belongs.
    for (int i = 0; i < int(m_Nodes.size()); ++i) {
        while (true) {
            const int target = m_Nodes[size_t(i)].occlusionIndex;
            if (target == -1 || target == i)
                break;
            std::swap(m_Nodes[size_t(i)], m_Nodes[size_t(target)]);
            std::swap(m_Bounds[size_t(i)], m_Bounds[size_t(target)]);
            std::swap(m_Visibility[size_t(i)], m_Visibility[size_t(target)]);
            TellNewHandle(m_Nodes[size_t(target)].renderer, target);
            TellNewHandle(m_Nodes[size_t(i)].renderer, i);
        }
    }
    m_StaticCount = objectCount;
    m_OcclusionData = setup.data;
    m_OcclusionDataExtra = setup.dataExtra;
    m_OcclusionQuery = OcclusionCreateQuery(data);
    const int portalCount = OcclusionGetPortalCount(data);
    if (portalCount > 0 && !setup.portals.empty()) {
        m_GateStates.assign(OcclusionGetPortalStateSize(data), 0);
        OcclusionQuerySetPortalStates(*m_OcclusionQuery, m_GateStates.data());
        for (int i = 0; i < portalCount; ++i) {
            const int64_t entry = int64_t(OcclusionGetPortalUserValue(data, i)) - int64_t(setup.objects.size());
            if (entry < 0 || entry >= int64_t(setup.portals.size()) || setup.portals[size_t(entry)] == nullptr)
                continue;
            OcclusionPortal& portal = *setup.portals[size_t(entry)];
            portal.SetPortalIndex(i);
            OcclusionSetPortalState(m_GateStates.data(), i, portal.IsOpenForOcclusion());
        }
    }
}
