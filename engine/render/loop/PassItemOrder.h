#pragma once

#include "engine/render/loop/RenderLoop.h"

// The two pass-item orders the forward and vertex-lit loops share; they differ only in how a loop compares the
// draw state of two passes (`DrawState` answers <0, 0, >0). Opaque: layer, order and queue, then the draw state,
// then front to back. Transparent: layer, order and queue, then back to front, the draw state last.
template <int (*DrawState)(const ForwardPassItem&, const ForwardPassItem&)>
bool ComparePassItemsOpaque(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if (const int c = CompareSortingLayerOrderAndQueue(a, b))
        return c < 0;
    if (const int c = DrawState(ia, ib))
        return c < 0;
    if (a.distance != b.distance)
        return a.distance > b.distance;
    if (a.sortingOrderExtra != b.sortingOrderExtra)
        return a.sortingOrderExtra > b.sortingOrderExtra;
    return ia.objectIndex < ib.objectIndex;
}

template <int (*DrawState)(const ForwardPassItem&, const ForwardPassItem&)>
bool ComparePassItemsTransparent(const ForwardPassItem& ia, const ForwardPassItem& ib) {
    const RenderObjectData& a = *ia.object;
    const RenderObjectData& b = *ib.object;
    if (const int c = CompareSortingLayerOrderAndQueue(a, b))
        return c < 0;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.sortingOrderExtra != b.sortingOrderExtra)
        return a.sortingOrderExtra < b.sortingOrderExtra;
    if (const int c = DrawState(ia, ib))
        return c < 0;
    return ia.objectIndex < ib.objectIndex;
}
