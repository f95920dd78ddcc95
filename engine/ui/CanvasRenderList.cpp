/*
 * Brings a canvas's elements, child order, depths, batches and bounds up to date. `UpdateCanvas`
 * runs three steps whose order matters: `RebuildRenderList` re-registers renderers when the
 * structure changed, which queues them as dirty; the manager then has them write their values into
 * the elements; and batches are built if `dirty` was set. `structureChanged` and `dirty` carry the
 * state between the steps, so an unchanged canvas skips the costly work.
 */
#include <algorithm>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/transform/Transform.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

// The canvas's render list: one element per canvas renderer below it in hierarchy order, a pop element where each
// mask's subtree ends and a placeholder where each directly nested canvas first appears; the update step that runs
// before every drawing of a canvas; and the canvas's combined bounds.
namespace UI {

namespace {

// Starts at the parent, so a transform is not its own ancestor; null gives false.
bool HasAncestor(Transform* transform, Transform* ancestor) {
    for (Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr; t = t->GetParent())
        if (t == ancestor)
            return true;
    return false;
}

Transform* RendererTransform(CanvasRenderer* renderer) {
    GameObject* gameObject = renderer->GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Sorting layer first, except for overlay canvases, then sorting order, then first appearance in
// the list. Children with no placeholder (-1) go last among equals, and two of them compare equal,
// which keeps the order strict.
bool NestedBefore(Canvas* a, Canvas* b) {
    if (a->GetEffectiveRenderMode() != kScreenSpaceOverlay && a->m_CachedSortingLayerValue != b->m_CachedSortingLayerValue)
        return a->m_CachedSortingLayerValue < b->m_CachedSortingLayerValue;
    if (a->m_SortingOrder != b->m_SortingOrder)
        return a->m_SortingOrder < b->m_SortingOrder;
    if (a->m_NestedOrder == -1)
        return false;
    if (b->m_NestedOrder == -1)
        return true;
    return a->m_NestedOrder < b->m_NestedOrder;
}

void FillNestedCanvasElement(RenderElement& e, const Matrix4x4f& worldToCanvas, Canvas& nested) {
    e = RenderElement();
    e.nestedCanvas = 1;
    RectTransform* rect = nested.GetRectTransform();
    if (rect == nullptr)
        return;
    MultiplyAffineMatrices(worldToCanvas, rect->GetLocalToWorldMatrix(), e.matrix);
    const Rectf r = rect->GetRect();
    // Min and max allow for a negative size: x 10 with width -4 spans 6 to 10.
    e.boundsMin = Vector3f(std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height), 0);
    e.boundsMax = Vector3f(std::max(r.x, r.x + r.width), std::max(r.y, r.y + r.height), 0);
    AABB box((e.boundsMax + e.boundsMin) * 0.5f, (e.boundsMax - e.boundsMin) * 0.5f);
    TransformAABBByCorners(box, e.matrix, box);
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    e.canvasRect = Rectf(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

} // namespace

void Canvas::RebuildRenderList() {
    if (!m_BatchData.structureChanged)
        return;
    GameObject* gameObject = GetGameObject();
    DynamicArray<Component*> renderers;
    if (gameObject != nullptr)
        GetComponentsInChildrenExactClass(*gameObject, CanvasRenderer::kClassID, renderers);
    m_BatchData.Reset(false);
    for (Canvas* child : m_ChildCanvases)
        child->m_NestedOrder = -1;
    int32_t nestedCount = 0;
    std::vector<CanvasRenderer*> masks;
    for (Component* component : renderers) {
        auto* r = static_cast<CanvasRenderer*>(component);
        Transform* rt = RendererTransform(r);
        // A mask stays open while the following renderers lie below it; the first one outside
        // closes it with a pop entry. Mask M with child A, followed by sibling B, gives M, A, pop
        // M, B.
        while (!masks.empty() && masks.back() != r) {
            if (HasAncestor(rt, RendererTransform(masks.back())))
                break;
            masks.back()->RegisterWithCanvas(this, 2);
            masks.pop_back();
        }
        int which = 0;
        if (r->IsMask()) {
            masks.push_back(r);
            which = 1;
        }
        Canvas* c = r->RegisterWithCanvas(this, which);
        // The renderer belongs to a nested canvas. Climbing the parents finds the one directly
        // below this canvas: with a renderer in Y, inside X, inside this, the placeholder is for
        // X, and later renderers below X add no more.
        if (c != nullptr && c != this) {
            Canvas* d = c;
            while (d->m_ParentCanvas != nullptr && d->m_ParentCanvas != this)
                d = d->m_ParentCanvas;
            if (d->m_NestedOrder == -1) {
                m_BatchData.elements.emplace_back();
                FillNestedCanvasElement(m_BatchData.elements.back(), m_BatchData.worldToCanvas, *d);
                d->m_NestedOrder = float(nestedCount++);
            }
        }
    }
    while (!masks.empty()) {
        masks.back()->RegisterWithCanvas(this, 2);
        masks.pop_back();
    }
    std::stable_sort(m_ChildCanvases.begin(), m_ChildCanvases.end(), &NestedBefore);
    int32_t counter = 0;
    // Numbering starts at the sorting root because a change here shifts the depths of canvases
    // that come after it.
    GetSortingRoot()->AssignDepths(counter);
    m_BatchData.dirty = true;
    m_BatchData.structureChanged = false;
}

void Canvas::AssignDepths(int32_t& counter) {
    int32_t k = -1;
    size_t c = 0;
    for (BatchRegistration* registration : m_BatchData.registrations) {
        ++k;
        if (registration == nullptr)
            continue;
        // A placeholder has an element but no registration, so an `elementIndex` ahead of `k`
        // shows that nested canvases come first. With registrations at elements 0 and 2 and a
        // child holding one renderer, the depths are 0, then 1 for the child's, then 2.
        while (k < registration->elementIndex && c < m_ChildCanvases.size()) {
            m_ChildCanvases[c++]->AssignDepths(counter);
            ++k;
        }
        registration->absoluteDepth = counter++;
    }
    for (; c < m_ChildCanvases.size(); ++c)
        m_ChildCanvases[c]->AssignDepths(counter);
}

bool Canvas::UpdateCanvas() {
    const float alpha = GetCanvasAlpha();
    RebuildRenderList();
    if (CanvasManager* manager = GetCanvasManager())
        manager->UpdateDirtyRenderers(this);
    if (m_BatchData.dirty) {
        // At zero alpha no elements are handed over, though the list itself stays.
        const int32_t count = alpha > 0.0f ? int32_t(m_BatchData.elements.size()) : 0;
        BuildBatches(m_BatchData.elements.data(), count, alpha, m_Batches);
        m_BatchData.dirty = false;
        SetBoundsDirtyUp();
    }
    size_t slots = 0;
    for (const auto& [index, batch] : m_Batches)
        slots += batch.materials.size();
    return slots > 0;
}

AABB Canvas::GetCombinedBounds() {
    // The cached box includes the children's boxes, so a child's change has to reach this flag as
    // well.
    if (m_BoundsDirty) {
        MinMaxAABB own;
        for (const auto& [index, batch] : m_Batches) {
            const AABB box = GetBatchBounds(batch);
            own.Encapsulate(box.GetMin());
            own.Encapsulate(box.GetMax());
        }
        const Vector3f centre = (own.GetMin() + own.GetMax()) * 0.5f, extent = (own.GetMax() - own.GetMin()) * 0.5f;
        m_BoundsMin = centre - extent;
        m_BoundsMax = centre + extent;
        for (Canvas* child : m_ChildCanvases) {
            const AABB box = child->GetCombinedBounds();
            const Vector3f cc = box.GetCenter(), ce = box.GetExtent();
            m_BoundsMin = Min(m_BoundsMin, Min(cc + ce, cc - ce));
            m_BoundsMax = Max(m_BoundsMax, Max(cc + ce, cc - ce));
        }
        m_BoundsDirty = false;
    }
    return AABB((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
}

} // namespace UI
