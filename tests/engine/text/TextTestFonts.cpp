/*
 * Builds fonts in memory for the text tests, reads font files from a fixed system directory, and
 * destroys objects handed to an owner. Both font makers work in the same order: produce, reset,
 * set the fields, then awake, so that the font wakes with its values in place. A static
 * initializer installs the text module as a side effect of linking this code in.
 */
#include "tests/engine/text/TextTestFonts.h"

#include <fstream>
#include <iterator>

#include "engine/render/texture/Texture2D.h"
#include "engine/text/TextModule.h"

namespace {
// The module joins the engine before the test environment starts it.
const bool s_TextModuleInstalled = (InitializeTextModule(), true);
} // namespace

Font* MakeFixedTestFont() {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->SetFontSize(16);
    font->SetLineSpacing(20.0f);
    font->SetAscent(16.0f);
    std::vector<CharacterInfo>& rects = font->GetCharacterRects();
    for (int c = 33; c < 127; ++c) {
        CharacterInfo info;
        info.index = uint32_t(c);
        info.vert = Rectf(1.0f, 12.0f, 8.0f, -12.0f);
        // One column of 1/128 per character code: 'A' (65) starts at u = 65/128, so no two glyphs
        // share texture space.
        info.uv = Rectf(float(c) / 128.0f, 0.0f, 1.0f / 128.0f, 1.0f);
        info.width = 10.0f;
        rects.push_back(info);
    }
    CharacterInfo space;
    space.index = 32;
    space.width = 10.0f;
    rects.push_back(space);
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return font;
}

Font* MakeDynamicTestFont(int fontSize, float lineSpacing, float ascent) {
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(fontSize);
    font->SetLineSpacing(lineSpacing);
    font->SetAscent(ascent);
    font->SetTexture(texture);
    font->GetFontNames().push_back("Test Family");
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return font;
}

std::string DejaVuDirectory() {
    return "/usr/share/fonts/truetype/dejavu";
}

std::vector<char> ReadDejaVu(const char* fileName) {
    // Appended step by step: GCC 12 warns (wrongly) about the temporary of `a + "/" + b`.
    std::string path = DejaVuDirectory();
    path += '/';
    path += fileName;
    std::ifstream in(path, std::ios::binary);
    // A file that failed to open yields no characters, so both iterators compare equal and the
    // vector is empty.
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ObjectOwner::~ObjectOwner() {
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it) {
        // The font's texture goes with it and must be fetched while the font is alive. Do not Keep
        // that texture as well, or it is destroyed twice.
        if (auto* font = dynamic_object_cast<Font>(*it))
            if (Texture* texture = font->GetTexture())
                DestroySingleObject(texture);
        DestroySingleObject(*it);
    }
}
