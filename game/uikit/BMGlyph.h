#pragma once

// One glyph of a kit bitmap font (`BMFont`): where its pixels lie in the font texture (x, y from the texture's
// top-left corner, width, height), where the quad is drawn relative to the pen (offsetX, offsetY), how far the pen
// moves (advance), which colour channel holds it in a packed font texture (channel), and kerning against previous
// characters as a flat list of pairs (previous character code, amount). A stored record of the font; the text
// engine (`LoomText`) reads it while measuring and printing. Main thread only.

#include <cstdint>

#include "platform/runtime/List.h"
#include "platform/runtime/Object.h"

class BMGlyph : public System::Object {
    TAVRO_SCRIPT_CLASS(BMGlyph, System::Object)
public:
    using IntList = System::Collections::Generic::List<int32_t>;

    // The amount of the first pair whose character is `previousChar`; 0 for character 0, without a list, or when no
    // pair names it. An odd last entry (a cut pair from a damaged file) is ignored.
    int32_t GetKerning(int32_t previousChar) const;
    // Replaces the amount of `previousChar`'s pair, or appends the pair; makes the list on first use.
    void SetKerning(int32_t previousChar, int32_t amount);
    // Cuts the glyph's rectangle to the pixel bounds (relative to the font's texture area) that survived packing,
    // moving the draw offset by what is cut on the left and top so the visible pixels stay in place.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);

    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    int32_t channel = 0;
    Ref<IntList> kerning;
};
