/*
 * Reads and edits one glyph in place; kerning is searched linearly in steps of two, so an amount
 * is never mistaken for a character code.
 */
#include "game/uikit/BMGlyph.h"

#include "platform/runtime/ScriptClassBuilder.h"

int32_t BMGlyph::GetKerning(int32_t previousChar) const {
    if (previousChar == 0 || kerning == nullptr)
        return 0;
    const IntList& pairs = *kerning;
    for (int32_t i = 0; i + 1 < pairs.Count(); i += 2)
        if (pairs[i] == previousChar)
            return pairs[i + 1];
    return 0;
}

void BMGlyph::SetKerning(int32_t previousChar, int32_t amount) {
    if (kerning == nullptr)
        kerning = MakeRef<IntList>();
    IntList& pairs = *kerning;
    for (int32_t i = 0; i + 1 < pairs.Count(); i += 2) {
        if (pairs[i] == previousChar) {
            pairs[i + 1] = amount;
            return;
        }
    }
    pairs.Add(previousChar);
    pairs.Add(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    // Cutting the left or top leaves these far edges where they are, so both sides can be cut
    // independently. With x 2, width 10 and bounds 4 to 10, right is 12: the left cut gives x 4,
    // width 8, the right cut width 6. The advance is not touched.
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin) {
        const int32_t cut = xMin - x;
        x += cut;
        offsetX += cut;
        width -= cut;
    }
    if (y < yMin) {
        const int32_t cut = yMin - y;
        y += cut;
        offsetY += cut;
        height -= cut;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}

TAVRO_REGISTER_SCRIPT_CLASS(BMGlyph, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&BMGlyph::index, &BMGlyph::x, &BMGlyph::y, &BMGlyph::width, &BMGlyph::height, &BMGlyph::offsetX,
                 &BMGlyph::offsetY, &BMGlyph::advance, &BMGlyph::channel, &BMGlyph::kerning>();
}
