#include "engine/ui/CanvasBatchBuilder.h"

#include <algorithm>
#include <vector>

// Drawing order for batching: every drawable element gets a layer; an element that overlaps nothing drawn before it
// sinks to layer 0, one that overlaps an earlier group is placed just above that group. Ordering by (layer, index)
// then brings equal materials together. Only canvas rectangles are compared.
namespace UI {

namespace {

struct SortGroup {
    std::vector<int32_t> members;
    int32_t order = 0;
    Rectf rect;
    bool mixed = false;
};

bool SameBatchKey(const RenderElement& a, const RenderElement& b) {
    return a.material == b.material && a.texture == b.texture && b.nestedCanvas == 0;
}

bool Drawable(const RenderElement& e) {
    return (e.vertexCount > 0 && e.material != 0) || e.nestedCanvas != 0;
}

bool RectsApart(const Rectf& a, const Rectf& b) {
    return a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
}

Rectf UnionRect(const Rectf& a, const Rectf& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

int32_t GroupTest(const SortGroup& group, const RenderElement* elements, int32_t k) {
    const RenderElement& e = elements[k];
    if (RectsApart(group.rect, e.canvasRect))
        return -1;
    if (!group.mixed && SameBatchKey(elements[group.members.front()], e))
        return -1;
    for (int32_t m : group.members) {
        if (!RectsApart(elements[m].canvasRect, e.canvasRect))
            return group.order;
    }
    return -1;
}

inline int32_t Layer(const std::vector<SortGroup>& groups, const RenderElement* elements, int32_t k) {
    if (!Drawable(elements[k]))
        return -1;
    int32_t g = int32_t(groups.size()) - 1;
    if (g >= 0 && !groups[size_t(g)].mixed)
        --g;
    for (; g >= 0; --g) {
        const int32_t value = GroupTest(groups[size_t(g)], elements, k);
        if (value != -1)
            return value + 1;
    }
    return 0;
}

} // namespace

int32_t SortForBatching(const RenderElement* elements, int32_t count, RenderElement* out) {
    static std::vector<const RenderElement*> s_Order;
    s_Order.resize(size_t(std::max(count, 0)));
    const int32_t n = SortForBatching(elements, count, s_Order.data());
    for (int32_t i = 0; i < n; ++i)
        out[i] = *s_Order[size_t(i)];
    return n;
}

int32_t SortForBatching(const RenderElement* elements, int32_t count, const RenderElement** out) {
    if (count <= 0)
        return 0;
    // (layer, index) per element; kept between sorts (main thread only).
    static std::vector<std::pair<int32_t, int32_t>> layers;
    layers.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        layers[size_t(i)] = {0, i};
    std::vector<SortGroup> groups;
    int32_t i = 0;
    while (i < count) {
        layers[size_t(i)].first = Layer(groups, elements, i);
        if (!Drawable(elements[i])) {
            ++i;
            continue;
        }
        SortGroup& group = groups.emplace_back();
        group.members.reserve(size_t(count));
        group.members.push_back(i);
        group.order = elements[i].orderKey;
        group.rect = elements[i].canvasRect;
        if (elements[i].nestedCanvas) {
            group.rect = Rectf(-1.7014117e38f, -1.7014117e38f, 3.4028235e38f, 3.4028235e38f);
            ++i;
            continue;
        }
        // The group's order and rectangle are kept in locals and stored before anything reads them: Layer reads
        // the current group only once it is mixed. While it is the only group and unmixed, Layer's answer is 0 for
        // a drawable element (there is no earlier group to overlap).
        SortGroup& g = groups.back();
        int32_t order = g.order;
        Rectf rect = g.rect;
        int32_t k = i + 1;
        for (; k < count; ++k) {
            if (k > i + 1 && g.mixed && g.members.size() == 8)
                break;
            const RenderElement& e = elements[k];
            if (!SameBatchKey(elements[i], e)) {
                if (g.members.size() > 7)
                    break;
                g.mixed = true;
            }
            const bool drawable = Drawable(e);
            if (!g.mixed && groups.size() == 1) {
                layers[size_t(k)].first = drawable ? 0 : -1;
            } else {
                g.order = order;
                g.rect = rect;
                layers[size_t(k)].first = Layer(groups, elements, k);
            }
            if (drawable) {
                g.members.push_back(k);
                order = std::max(order, e.orderKey);
                rect = UnionRect(rect, e.canvasRect);
            }
        }
        g.order = order;
        g.rect = rect;
        i = k;
    }
    // Canvases whose elements overlap little are mostly in order already.
    if (!std::is_sorted(layers.begin(), layers.end()))
        std::sort(layers.begin(), layers.end());
    int32_t n = 0;
    for (const auto& [layer, index] : layers) {
        if (layer != -1)
            out[n++] = &elements[index];
    }
    return n;
}

} // namespace UI
