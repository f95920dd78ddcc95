#pragma once

// Packs rectangles into one atlas page for the content builder: shelves of rectangles sorted by height (then width,
// then their given order; rectangles marked `late` after all the others, so adding late ones moves none of the others
// while the page keeps its width), `padding` pixels around every rectangle and along the page's edges, on the narrowest
// page that gives the smallest area. The same input always gives the same layout. Positions are measured from the
// page's top-left corner.

#include <string>
#include <vector>

struct AtlasPackOptions {
    int padding = 2;
    bool powerOfTwo = true;
    int maxSize = 4096; // the largest page side
};

struct AtlasPackRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool late = false; // input only: placed after every rectangle without the mark
};

struct AtlasPackResult {
    int width = 0, height = 0;
    std::vector<AtlasPackRect> rects; // in the order of the input sizes
};

// False with the reason when a size is not positive or the rectangles do not fit a page of `maxSize`.
bool PackAtlas(const std::vector<AtlasPackRect>& sizes, const AtlasPackOptions& options, AtlasPackResult& result,
               std::string& error);
