// libFuzzer target: a font asset's stored form read from the input (character table, kerning pairs, names, font
// file bytes), awakened as after loading (a dynamic font opens its face from the bytes through FreeType and sizes
// its texture), then asked for characters, advances and line heights, and for glyphs through FreeType. Built by
// scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextModule.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_Registered = (RegisterTextClasses(), true);
    (void)s_Registered;
    StartFuzzEngine();
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data, data + size);
    if (ReadObjectFromBuffer(*font, stream, 0)) {
        font->AwakeFromLoad(kDidLoadFromDisk);
        for (int code : {0, 32, 65, 255, 256, 0x4E00, -5}) {
            Rectf vert, uv;
            bool flipped = false;
            font->GetCharacterRenderInfo(code, 0, 0, vert, uv, flipped);
            font->GetCharacterAdvance(code, 0, 0);
            font->HasCharacter(code);
        }
        font->GetLineHeightForSize(32);
        if (font->IsDynamic()) {
            Font::GlyphBitmap glyph;
            for (int code : {int('A'), int('g'), int(' '), 0x4E00})
                if (RenderGlyphBitmap(*font, code, 24, code & 3, glyph) && glyph.pixels != nullptr) {
                    volatile uint8_t sum = 0;
                    for (int r = 0; r < glyph.rows; ++r)
                        for (int c = 0; c < glyph.width; ++c)
                            sum = uint8_t(sum + glyph.pixels[r * glyph.pitch + c]);
                }
        }
    }
    DestroySingleObject(font);
    return 0;
}
