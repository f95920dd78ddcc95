// libFuzzer target: the story chat's script as the localisation table holds it. The input is a localisation CSV
// (`Localization::LoadCSV`); the skits it names ("skit_message_<skit:6>_<speaker:2>_<line:3>" keys) and the two the
// test selector offers are read into `Tovrin1::Skit::cSkitData` in each of the table's languages, and every line and
// speaker name is laid out as the chat window lays it out (the bitmap-font renderer with the window's text
// parameters, markup and ruby included, then shown character by character). A skit must hold one speaker per line,
// each a speaker number the script allows, lines numbered from 1 without gaps; a laid-out text must name only the
// characters it has. Nothing may crash, hang or read out of bounds. Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/api/MeshApi.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/bitmapfont/Data.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/gui3d/skit/cSkitData.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/ByteReader.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

using Tovrin1::Skit::cSkitData;
using Tovrin1::Skit::cSkitUtility;

// A font written in code in the font file's layout: em 32, ascent 26, glyphs of 12 x 26 pixels, the printable ASCII
// letters (space and "?" among them) and a few kana and kanji, so the layout meets drawn, stand-in and missing
// glyphs alike.
Ref<BitmapFont::Data> ChatFont() {
    std::u16string codes;
    for (char16_t c = u' '; c <= u'~'; ++c)
        codes += c;
    codes += u"\u3042\u304B\u3058\u3093\u30A2\u5B57\u6F22";
    std::vector<uint8_t> b;
    auto put = [&](int v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(unsigned(v) >> 8));
    };
    put(0), put(0), put(0), put(32), put(26), put(int(codes.size())), put(512), put(512);
    std::sort(codes.begin(), codes.end());
    int offset[256] = {}, count[256] = {};
    for (size_t i = 0; i < codes.size(); ++i) {
        const int group = codes[i] >> 8;
        if (count[group]++ == 0)
            offset[group] = int(i);
    }
    for (int group = 0; group < 256; ++group)
        put(offset[group]), put(count[group]);
    for (size_t i = 0; i < codes.size(); ++i) {
        put(codes[i]), put(1536), put(int(i % 32) * 14), put(int(i / 32) * 28);
        b.insert(b.end(), {0, 26, 12, 26});
    }
    b.push_back(0);
    std::string error;
    Ref<BitmapFont::Data> font = BitmapFont::Data::Read(b, "chat font", error);
    if (font == nullptr)
        __builtin_trap();
    return font;
}

// The chat window's text objects: the line (size 32, line spacing 1.125, no wrap) and the speaker's name (size 24).
Ref<BitmapFont::Renderer> Make(int32_t size, float lineSpacing, int32_t width) {
    const Tovrin1::Sys::cTextObjParam p;
    return MakeRef<BitmapFont::Renderer>(p.fontName, float(size), float(width), 0.0f, p.align, p.verticalAlign,
                                         p.spaceAdvance, lineSpacing, p.letterSpacing, p.tabSpacing, p.leftMargin,
                                         p.rightMargin);
}

void LayOut(BitmapFont::Renderer& renderer, const System::String& text) {
    if (text.IsNull())
        return;
    renderer.SetText(std::u16string(text.View()), Tovrin1::Sys::eOriginIs::LEFT_MIDDLE);
    const int32_t characters = renderer.charLength();
    if (characters < 0 || size_t(characters) > text.View().size())
        __builtin_trap();
    Ref<System::Array<TavroEngine::Vector3>> vertices = renderer.mesh()->vertices();
    if (vertices != nullptr && vertices->Length() % 4 != 0)
        __builtin_trap();
    // The window shows a line character by character.
    for (int32_t shown : {0, 1, characters / 2, characters, characters + 1})
        renderer.setMeshPartial(0, shown);
}

// The skits whose first line the table holds, by the number in the key, at most eight.
std::vector<int32_t> SkitsNamed(const Ref<ByteReader::Bytes>& bytes) {
    std::vector<int32_t> skits = cSkitUtility::searchSkitList();
    ByteReader reader(bytes);
    static constexpr std::u16string_view kPrefix = u"skit_message_";
    for (BetterList<System::String>* row; skits.size() < 8 && (row = reader.ReadCSV()) != nullptr;) {
        if (row->size == 0)
            continue;
        const std::u16string_view key = (*row)[0].View();
        if (key.size() < kPrefix.size() + 6 || key.substr(0, kPrefix.size()) != kPrefix)
            continue;
        int32_t skit = 0;
        bool digits = true;
        for (char16_t c : key.substr(kPrefix.size(), 6))
            if (c >= u'0' && c <= u'9')
                skit = skit * 10 + (c - u'0');
            else
                digits = false;
        if (digits && std::find(skits.begin(), skits.end(), skit) == skits.end())
            skits.push_back(skit);
    }
    return skits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    // The renderer warns of every character the font lacks; mutated tables are mostly such characters, and the
    // warnings (not what this target holds) would take most of its time.
    static const bool s_Ready =
        (Logger::setLevel(Logger::Level::None), BitmapFont::Renderer::Install(ChatFont(), nullptr), true);
    (void)s_Ready;
    if (size < 1)
        return 0;
    // The text objects live as long as the window, their meshes rewritten for every line: made once here, one line
    // object per wrapping width the first byte picks (the window's own is none), and kept for the whole process
    // (destroyed at exit they would reach the object registry after it is gone).
    static const auto* s_Lines =
        new std::array<Ref<BitmapFont::Renderer>, 3>{Make(32, 1.125f, 0), Make(32, 1.125f, 240), Make(32, 1.125f, 784)};
    static const auto* s_Name = new Ref<BitmapFont::Renderer>(Make(24, 1.0f, 0));
    BitmapFont::Renderer& line = *(*s_Lines)[std::array<size_t, 4>{0, 0, 1, 2}[data[0] % 4]];
    auto bytes = MakeRef<ByteReader::Bytes>(data + 1, data + size);
    try {
        Localization::Clear();
        if (!Localization::LoadCSV(bytes)) {
            Localization::Clear();
            return 0;
        }
        const size_t rows = std::count(data + 1, data + size, uint8_t('\n')) + 1;
        const std::vector<int32_t> skits = SkitsNamed(bytes);
        Ref<Localization::Row> languages = Localization::knownLanguages();
        for (int32_t l = 0; languages != nullptr && l < languages->Length() && l < 3; ++l) {
            Localization::set_language((*languages)[l]);
            for (int32_t speaker = 0; speaker <= cSkitData::LAST_SPEAKER; ++speaker)
                LayOut(**s_Name, cSkitUtility::getCharacterName(Tovrin1::GM::eSupporter(speaker)));
            for (int32_t skit : skits) {
                const cSkitData script(skit, Tovrin1::Map::eMap::m001001);
                if (script.characters.size() != script.single_datas.size() || script.single_datas.size() > rows)
                    __builtin_trap();
                for (size_t i = 0; i < script.single_datas.size(); ++i) {
                    const int32_t speaker = int32_t(script.single_datas[i].character_id);
                    if (speaker < 0 || speaker > cSkitData::LAST_SPEAKER ||
                        script.characters[i] != script.single_datas[i].character_id ||
                        script.getCharacterIndex(script.characters[i]) > int32_t(i))
                        __builtin_trap();
                    LayOut(line, script.single_datas[i].phrase);
                }
            }
        }
    } catch (const System::Exception&) {
    }
    Localization::Clear();
    return 0;
}
