// libFuzzer target: a text with rich-text markup (the bytes as UTF-16 code units) parsed into format changes and
// laid out with a fixed font made in code, with wrapping, tabs and every alignment, as the text-mesh cache and the
// script text generator lay texts out. Server strings reach this path. Built by scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/text/Font.h"
#include "engine/text/FormatTags.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextModule.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

Font* FixedFont() {
    static Font* font = [] {
        auto* f = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
        f->Reset();
        f->SetFontSize(16);
        f->SetLineSpacing(20.0f);
        f->SetAscent(16.0f);
        for (int c = 32; c < 127; ++c) {
            CharacterInfo info;
            info.index = uint32_t(c);
            info.vert = Rectf(1.0f, 12.0f, 8.0f, -12.0f);
            info.width = 10.0f;
            f->GetCharacterRects().push_back(info);
        }
        f->SetKerningValues({{'A', 'V', -2.0f}, {'a', 'b', -1.0f}});
        f->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return f;
    }();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_Registered = (RegisterTextClasses(), true);
    (void)s_Registered;
    StartFuzzEngine();
    if (size < 2)
        return 0;
    // The first byte picks the settings, the rest is the text.
    const uint8_t settings = data[0];
    std::u16string units((size - 1) / 2, u'\0');
    std::memcpy(units.data(), data + 1, units.size() * 2);
    const UTF16String text(units);

    std::vector<TextFormatChange> changes;
    ParseFormatTags(text.data(), int(text.size()), changes);

    std::vector<UIVertex> vertices(4 * (text.size() + 1));
    TextLayout layout(text, *FixedFont(), ColorRGBA32(255, 255, 255, 255), 0, 1.0f + float(settings & 3),
                      Vector2f((settings & 4) ? 120.0f : 0.0f, (settings & 8) ? 60.0f : 3.4e38f), true, 0, 1.0f,
                      (settings >> 4) & 3, (settings >> 6), true, 1.0f, (settings & 0x80) != 0, vertices);
    if (layout.Prepare() || (settings & 1))
        layout.Layout();
    layout.GetBounds();
    for (int m = 0; m < layout.GetMaterialCount(); ++m)
        for (uint16_t index : layout.GetIndices(m))
            if (index >= vertices.size())
                __builtin_trap();
    return 0;
}
