/*
 * Packs rectangles into one page by laying them out in rows, called shelves, for a series of
 * candidate page widths and keeping the layout with the smallest area. PackAtlas checks the input,
 * fixes one placing order and calls PlaceOnShelves for each width. Results are stored under the
 * caller's indices, whatever the placing order.
 */
#include "tools/contentbuilder/AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// Smallest power of two not below v: 20 gives 32, 32 stays. Past 1 << 30 the shift would overflow,
// so PackAtlas caps its argument.
int PagePowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Shelves across a page `width` wide; answers the used height (0 when a rectangle is wider than the page).
int64_t PlaceOnShelves(const std::vector<AtlasPackRect>& sizes, const std::vector<size_t>& order, int width,
                       int padding, std::vector<AtlasPackRect>& out, int& usedWidth) {
    // x and y are the next free corner, shelf the tallest rectangle of the row. With width 32 and
    // padding 2, 16x8 and 10x8 land at (2, 2) and (20, 2); 10x4 would need 44, so it starts a row
    // at (2, 12), and the height used is 12 + 4 + 2 = 18.
    int64_t x = padding, y = padding, shelf = 0;
    usedWidth = 0;
    for (size_t i : order) {
        const AtlasPackRect& s = sizes[i];
        if (int64_t(s.width) + 2 * padding > width)
            return 0;
        if (x + s.width + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        out[i] = {int(x), int(y), s.width, s.height, s.late};
        x += s.width + padding;
        shelf = std::max<int64_t>(shelf, s.height);
        usedWidth = std::max<int>(usedWidth, int(x));
    }
    return y + shelf + padding;
}

} // namespace

bool PackAtlas(const std::vector<AtlasPackRect>& sizes, const AtlasPackOptions& options, AtlasPackResult& result,
               std::string& error) {
    result = AtlasPackResult();
    if (options.padding < 0 || options.padding > 64 || options.maxSize < 1 || options.maxSize > 8192) {
        error = "the padding lies between 0 and 64 and the page side between 1 and 8192";
        return false;
    }
    int widest = 0;
    for (const AtlasPackRect& s : sizes) {
        if (s.width <= 0 || s.height <= 0 || s.width > options.maxSize || s.height > options.maxSize) {
            error = "every image needs a size between 1 and the page side " + std::to_string(options.maxSize);
            return false;
        }
        widest = std::max(widest, s.width);
    }
    if (sizes.empty()) {
        error = "nothing to pack";
        return false;
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Tallest first keeps the heights within a shelf similar and wastes less room. Late ones sort
    // behind the rest, so at the same width they can't shift them. The stable sort keeps equal
    // sizes in the caller's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].late != sizes[b].late)
            return !sizes[a].late;
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    // Every candidate width from the widest rectangle up (powers of two, or steps of 8), keeping the smallest page.
    int64_t bestArea = -1;
    std::vector<AtlasPackRect> placed(sizes.size());
    const int first = widest + 2 * options.padding;
    for (int w = options.powerOfTwo ? PagePowerOfTwo(first) : first; w <= options.maxSize;
         w = options.powerOfTwo ? w * 2 : w + 8) {
        int usedWidth = 0;
        const int64_t used = PlaceOnShelves(sizes, order, w, options.padding, placed, usedWidth);
        if (used == 0)
            continue;
        int pageW = options.powerOfTwo ? w : usedWidth;
        int64_t pageH = options.powerOfTwo ? PagePowerOfTwo(int(std::min<int64_t>(used, 1 << 30))) : used;
        if (pageH > options.maxSize)
            continue;
        const int64_t area = int64_t(pageW) * pageH;
        // Ties go to the squarer page (the smaller longest side), then to the narrower one, which came first.
        const int64_t longest = std::max<int64_t>(pageW, pageH);
        const int64_t bestLongest = std::max<int64_t>(result.width, result.height);
        // For the three rectangles above, widths 32 and 64 give pages of 32x32 and 64x16, both
        // 1024 texels; the first stays because its longest side is smaller.
        if (bestArea < 0 || area < bestArea || (area == bestArea && longest < bestLongest)) {
            bestArea = area;
            result.width = pageW;
            result.height = int(pageH);
            result.rects = placed;
        }
        if (!options.powerOfTwo && w + 8 > options.maxSize && w != options.maxSize)
            w = options.maxSize - 8; // the last step tries the largest page itself
    }
    if (bestArea < 0) {
        error = "the images do not fit a page of " + std::to_string(options.maxSize) + " pixels";
        return false;
    }
    return true;
}
