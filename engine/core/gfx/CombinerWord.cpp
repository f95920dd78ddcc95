/*
 * Splits one packed 32-bit word with shifts and masks alone; bit 15 chooses how bits 8 to 15 are
 * read.
 */
#include "engine/core/gfx/CombinerWord.h"

namespace Tincture {

void DecodeCombinerWord(uint32_t word, int* operation, int sources[3], int modifiers[3], int* scale,
                        bool lerpSwitch) {
    sources[0] = int((word >> 16) & 3u);
    modifiers[0] = int((word >> 18) & 0x3Fu);
    sources[1] = int(word & 3u);
    modifiers[1] = int((word >> 2) & 0x3Fu);
    *scale = int(word >> 24);
    if ((word & 0x8000u) == 0) {
        *operation = int((word >> 8) & 0xFFu);
        sources[2] = 0;
        modifiers[2] = 0;
        return;
    }
    sources[2] = int((word >> 8) & 3u);
    modifiers[2] = int(((word >> 11) & 3u) << 1) | 1;
    static const int kForms[4] = {5, 8, 10, 9};
    // For 0xC000 the form is 2, giving operation 10 with lerpSwitch and 5 without.
    const int form = int((word >> 13) & 3u);
    *operation = form == 2 && !lerpSwitch ? 5 : kForms[form];
}

} // namespace Tincture
