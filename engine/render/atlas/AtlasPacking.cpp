#include "engine/render/atlas/AtlasPacking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int NextPowerOfTwoAtLeast(int value) {
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

int BlockAlignedStep(float size, bool align) {
    int step = int(size);
    if (align)
        step = (step + 3) & ~3;
    return step;
}

int ReducedSide(int side, int maximum) {
    if (side <= maximum || side < 5)
        return side;
    int half = side;
    while (true) {
        const int before = half;
        half = before / 2;
        if (half <= maximum || before <= 9)
            return half;
    }
}

} // namespace

AtlasNode* AtlasNode::Insert(float w, float h, float p, bool align) {
    if (child[0] != nullptr) {
        if (AtlasNode* node = child[0]->Insert(w, h, p, align))
            return node;
        return child[1]->Insert(w, h, p, align);
    }
    if (used || width - p + 0.5f < w || height - p + 0.5f < h)
        return nullptr;
    const float dw = width - w, dh = height - h;
    if ((dw <= 2.0f * p && dh <= 2.0f * p) || (align && dw < 4.0f && dh < 4.0f)) {
        used = true;
        return this;
    }
    child[0] = std::make_unique<AtlasNode>();
    child[1] = std::make_unique<AtlasNode>();
    if (dw > dh) {
        const int s = BlockAlignedStep(w + p, align);
        *child[0] = AtlasNode{{}, x, y, w + p, height, false};
        *child[1] = AtlasNode{{}, x + float(s), y, width - float(s), height, false};
    } else {
        const int s = BlockAlignedStep(h + p, align);
        *child[0] = AtlasNode{{}, x, y, width, h + p, false};
        *child[1] = AtlasNode{{}, x, y + float(s), width, height - float(s), false};
    }
    return child[0]->Insert(w, h, p, align);
}

bool ComputeAtlasLayout(const std::vector<AtlasInput>& inputs, int maximumSize, int padding, AtlasLayout& layout) {
    const int maximum = std::max(maximumSize, 8);
    const size_t count = inputs.size();
    std::vector<int> widths(count), heights(count);
    int kind = 1;
    bool anyMips = false, allMips = true;
    for (size_t i = 0; i < count; ++i) {
        widths[i] = ReducedSide(inputs[i].width, maximum);
        heights[i] = ReducedSide(inputs[i].height, maximum);
        if (widths[i] != inputs[i].width || heights[i] != inputs[i].height || !inputs[i].blockCompressed)
            kind = 0;
        else if (inputs[i].dxt5 && kind == 1)
            kind = 2;
        anyMips = anyMips || inputs[i].hasMipMap;
        allMips = allMips && inputs[i].hasMipMap;
    }
    if (anyMips && !allMips)
        kind = 0;

    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return int64_t(widths[size_t(a)]) * heights[size_t(a)] > int64_t(widths[size_t(b)]) * heights[size_t(b)];
    });

    int64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += int64_t(widths[i]) * heights[i];
    int atlasWidth = std::min(maximum, NextPowerOfTwoAtLeast(int(std::sqrt(double(total)))));
    int atlasHeight = std::min(maximum, NextPowerOfTwoAtLeast(int(std::min<int64_t>(total / atlasWidth, 1 << 30))));

    std::vector<AtlasNode*> nodes(count, nullptr);
    AtlasNode root;
    int shrinkPasses = 0;
    while (true) {
        root.Clear();
        root.x = root.y = 0;
        root.width = float(atlasWidth);
        root.height = float(atlasHeight);
        bool placed = true;
        for (int index : order) {
            nodes[size_t(index)] = root.Insert(float(widths[size_t(index)]), float(heights[size_t(index)]),
                                               float(padding), kind != 0);
            if (nodes[size_t(index)] == nullptr) {
                placed = false;
                break;
            }
        }
        if (placed)
            break;
        if (atlasWidth == maximum && atlasHeight == maximum) {
            if (shrinkPasses == 100)
                return false;
            ++shrinkPasses;
            for (size_t i = 0; i < count; ++i)
                if (widths[i] > 4 && heights[i] > 4) {
                    widths[i] = widths[i] * 3 / 4;
                    heights[i] = heights[i] * 3 / 4;
                }
            kind = 0;
        } else if (atlasWidth == maximum) {
            atlasHeight *= 2;
        } else if (atlasHeight == maximum) {
            atlasWidth *= 2;
        } else if (atlasWidth < atlasHeight) {
            atlasWidth *= 2;
        } else {
            atlasHeight *= 2;
        }
    }

    layout.width = atlasWidth;
    layout.height = atlasHeight;
    layout.compressedKind = kind;
    layout.hasMipMap = anyMips;
    layout.packedWidth = widths;
    layout.packedHeight = heights;
    layout.order = order;
    layout.x.assign(count, 0);
    layout.y.assign(count, 0);
    layout.rects.assign(count, AtlasRect());
    const float W = float(atlasWidth), H = float(atlasHeight);
    for (size_t i = 0; i < count; ++i) {
        const float nx = nodes[i]->x, ny = nodes[i]->y;
        layout.x[i] = int(nx);
        layout.y[i] = int(ny);
        layout.rects[i] = AtlasRect{nx / W, ny / H, (float(widths[i]) + nx) / W - nx / W,
                                    (float(heights[i]) + ny) / H - ny / H};
    }
    return true;
}
