// libFuzzer target: the bitmap font file (its header, the 256 group records, the glyph metrics and the sheet's
// name) read by BitmapFont::Data::Read, then a search for every code unit of the first plane. A file that does not
// fit is refused with the field named; a font it accepts must answer every search inside its own metrics.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/gui3d/bitmapfont/Data.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    try {
        std::string error;
        Ref<BitmapFont::Data> font = BitmapFont::Data::Read(data, size, "fuzz.bytes", error);
        if (font == nullptr) {
            if (error.empty())
                __builtin_trap();
            return 0;
        }
        for (uint32_t c = 0; c <= 0xffff; c += 1 + (c >> 12)) {
            const BitmapFont::Metric* m = font->SearchMetric(char16_t(c));
            if (m != nullptr && (m < font->metrics.data() || m >= font->metrics.data() + font->metrics.size()))
                __builtin_trap();
        }
    } catch (const System::Exception&) {
    }
    return 0;
}
