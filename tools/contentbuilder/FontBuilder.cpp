/*
 * Turns a font described in JSON into an engine font, a text asset of glyph records and a sheet
 * texture, by one of two routes that meet in MakeFontObjects. The pixel font route takes finished
 * bytes from BuildPixelFont and reads them back for the metrics. The FreeType route renders each
 * character, packs the glyphs that have ink, paints the sheet and then writes the bytes itself.
 * ReadGameFontData and WriteGameFontData share one binary layout, so a field changed in one has to
 * change in the other. Glyph positions count from the sheet's top left, while its pixel rows are
 * stored bottom-up.
 */
#include "tools/contentbuilder/FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/object/base/TextAsset.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/text/Font.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AtlasPacker.h"
#include "tools/contentbuilder/PixelFont.h"

using ios::JsonValue;

namespace {

// The header is eight 16-bit fields, the index 256 pairs of 16-bit values, and a glyph record four
// 16-bit fields followed by four single bytes.
constexpr size_t kHeaderSize = 16, kIndexSize = 256 * 4, kGlyphSize = 12;
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr uint64_t kMaxFontFileBytes = 32u << 20;

// Reads low byte first and gives 0 to 65535, so a signed field needs a cast to int16_t at the
// caller. The caller also checks beforehand that at + 1 lies inside the data.
int32_t FontU16(const std::vector<uint8_t>& d, size_t at) {
    return int32_t(d[at]) | (int32_t(d[at + 1]) << 8);
}
// Keeps the low 16 bits, low byte first: -2 goes out as FE FF, which FontU16 gives back as 65534
// and a cast to int16_t as -2.
void FontPut16(std::vector<uint8_t>& out, int32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}


// The three objects of a font from its glyph data and sheet. The text layout pairs a character's placement top
// (vert.y, the glyph's top relative to the pen) with uv.y + uv.height, so the rectangle starts at the glyph's bottom
// row on the bottom-up sheet and runs up to its top row; the other way round every glyph would draw upside down.
Object* MakeFontObjects(AssetMakeContext& ctx, const std::string& path, const GameFontData& font,
                        const std::vector<uint8_t>& data, const std::vector<uint8_t>& rgba,
                        std::vector<Object*>& extra) {
    const std::string name = AssetNameOf(path);
    ::Font* engineFont = ctx.Make<::Font>(name);
    TextAsset* glyphData = ctx.Make<TextAsset>(name);
    Texture2D* sheet = ctx.Make<Texture2D>(name);
    if (engineFont == nullptr || glyphData == nullptr || sheet == nullptr) {
        ctx.Fail(path + ": the font, text asset and texture classes must be registered");
        return nullptr;
    }
    if (!sheet->InitTexture(font.sheetWidth, font.sheetHeight, kTexFormatRGBA32, 0)) {
        ctx.Fail(path + ": the glyph sheet could not be made");
        return nullptr;
    }
    // The length comes from rgba, so it has to hold exactly sheetWidth x sheetHeight x 4 bytes,
    // with the bottom row first.
    std::memcpy(sheet->GetRawImageData(0), rgba.data(), rgba.size());
    sheet->SetIsReadable(true);
    sheet->GetSettings().m_FilterMode = 0; // texels stay sharp at their own size
    // Glyphs never repeat, and a sheet of any size must sample on GL ES 2, where a repeating texture whose sides
    // are not powers of two is incomplete (every texel reads as opaque black).
    sheet->GetSettings().m_WrapMode = kTexWrapClamp;
    // The glyph data is binary and full of zero bytes; building the string from a range keeps
    // them, where a C string would end at the first.
    glyphData->SetScript(std::string(data.begin(), data.end()));

    const float W = float(font.sheetWidth), H = float(font.sheetHeight);
    engineFont->SetConvertCase(0);
    engineFont->SetAsciiStartOffset(0);
    engineFont->SetFontSize(font.em);
    engineFont->SetAscent(float(font.ascent));
    // An eighth of the em is added between lines, and at least one pixel: an em of 24 gives 27, an
    // em of 4 gives 5.
    engineFont->SetLineSpacing(float(font.em + std::max(1, font.em / 8)));
    engineFont->SetTexture(sheet);
    std::vector<CharacterInfo>& rects = engineFont->GetCharacterRects();
    rects.clear();
    for (const GameFontGlyph& g : font.glyphs) {
        CharacterInfo info;
        info.index = uint32_t(g.code);
        // g.v counts from the top and uv from the bottom, so the glyph's lower edge is flipped. On
        // a sheet 64 high, a glyph at v 10 with height 12 starts at (64 - 22) / 64 and runs up 12
        // / 64, ending at 54 / 64.
        info.uv = Rectf(float(g.u) / W, (H - float(g.v + g.height)) / H, float(g.width) / W, float(g.height) / H);
        // The top is measured from the ascent line, and the negative height makes the rectangle
        // run downwards. With an ascent of 22 and a bearingY of 18 the top is at -4.
        info.vert = Rectf(float(g.bearingX), float(g.bearingY - font.ascent), float(g.width), -float(g.height));
        // The advance is stored in 1/4096 of the em and becomes pixels here: 2048 at an em of 24
        // is 12 pixels.
        info.width = float(g.advance) * float(font.em) / 4096.0f;
        rects.push_back(info);
    }
    // The rectangles were filled through a reference, behind the font's back, so the lookup is
    // rebuilt once the last of them is in.
    engineFont->RebuildCharacterLookup();
    extra.insert(extra.end(), {glyphData, sheet});
    ctx.alsoAtPath.insert(ctx.alsoAtPath.end(), {glyphData, sheet});
    return engineFont;
}

// The warning for characters a font lacks: each named as itself and by its code point (a few dozen at most, then
// how many more), and "?" apart, since it stands for the others: without it they draw nothing.
std::string LackedCharactersText(const std::vector<int32_t>& lacked) {
    constexpr size_t kNamed = 32;
    std::string named;
    size_t count = 0;
    bool question = false;
    for (int32_t code : lacked) {
        // The question mark is left out of the count and the list, because the closing sentence of
        // the warning speaks of it.
        if (code == '?') {
            question = true;
            continue;
        }
        // The count goes on past the named characters, so that the text can tell how many are
        // left: with 40 lacking, 32 are named and "8 more" follows.
        if (count++ >= kNamed)
            continue;
        char point[16];
        std::snprintf(point, sizeof point, "U+%04X", unsigned(code));
        std::string glyph;
        // Control characters would garble the message, so they appear by code point alone, as
        // U+000A for a line feed.
        if (code >= 0x20 && code != 0x7f) {
            // UTF-8 of a character of the Basic Multilingual Plane (what "characters" may hold).
            if (code < 0x80) {
                glyph = char(code);
            } else if (code < 0x800) {
                glyph = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
            } else {
                glyph = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
            }
        }
        named += (named.empty() ? "" : ", ") + (glyph.empty() ? std::string() : "\"" + glyph + "\" ") + point;
    }
    std::string text;
    if (count > 0) {
        text = "the font lacks " + std::to_string(count) + (count == 1 ? " character" : " characters") +
               " asked for, which " + (count == 1 ? "is" : "are") + " left out" +
               (question ? std::string() : std::string(" (drawn as \"?\")")) + ": " + named;
        if (count > kNamed)
            text += " and " + std::to_string(count - kNamed) + " more";
    }
    if (question)
        text += std::string(text.empty() ? "" : "; ") + "the font has no \"?\", which stands for the characters a " +
                "font lacks: they draw nothing";
    return text;
}

// A glyph on its way to the sheet. Its u and v stay 0 until the packer has placed it, and the
// coverage is empty for a glyph without ink.
struct RenderedGlyph {
    GameFontGlyph glyph;
    std::vector<uint8_t> coverage; // rows top-down, width x height
};

// Renders the codes in their given order and appends one entry to out for each character drawn,
// plus a blank for a missing space. After FreeType has started, a failure only clears ok, so
// control reaches the releases at the end whatever went wrong. When it returns false, ascent and
// out may be partly filled and are not to be used.
bool RenderWithFreeType(AssetMakeContext& ctx, const std::string& where, const std::vector<uint8_t>& fontBytes,
                        int size, const std::vector<int32_t>& codes, int& ascent, std::vector<RenderedGlyph>& out) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return ctx.Fail(where + ": FreeType could not start");
    FT_Face face = nullptr;
    // FreeType reads from this memory for as long as the face lives and makes no copy, so
    // fontBytes must outlast the face.
    bool ok = FT_New_Memory_Face(library, fontBytes.data(), FT_Long(fontBytes.size()), 0, &face) == 0;
    if (!ok)
        ctx.Fail(where + ": not a font FreeType reads");
    // A width of 0 tells FreeType to use the height for both.
    if (ok && FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
        if (!FT_IS_SCALABLE(face)) {
            // A bitmap-only font has its glyphs at the sizes of its strikes alone.
            std::string sizes;
            for (int i = 0; i < face->num_fixed_sizes; ++i)
                sizes += (i ? ", " : "") + std::to_string(face->available_sizes[i].height);
            ok = ctx.Fail(where + ": is a bitmap-only font, drawn at " + (sizes.empty() ? "no size" : sizes) +
                          " pixels only, not " + std::to_string(size));
        } else {
            ok = ctx.Fail(where + ": the font has no outline at " + std::to_string(size) + " pixels");
        }
    }
    // FreeType gives the metrics in 1/64 pixel; the shift drops the fraction, so 1430 becomes 22.
    if (ok)
        ascent = int(face->size->metrics.ascender >> 6);
    size_t coverageBytes = 0;
    size_t mapped = 0;
    std::vector<int32_t> lacked;
    FT_Bitmap converted;
    // Initialised before the loop, so that the release at the end is valid even when no glyph
    // needed converting.
    FT_Bitmap_Init(&converted);
    for (size_t i = 0; ok && i < codes.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codes[i]));
        if (index == 0 && codes[i] == ' ') {
            // Glyph 0 is the font's "missing" box: a font without a space gets a blank of a quarter em instead of
            // drawing that box between words.
            RenderedGlyph blank;
            blank.glyph.code = ' ';
            blank.glyph.advance = 1024;
            out.push_back(std::move(blank));
            ctx.warnings.push_back(where + ": the font has no space; the space is a blank of a quarter em");
            continue;
        }
        if (index == 0) {
            lacked.push_back(codes[i]); // left out; the layer draws "?" for them
            continue;
        }
        // Counts only characters the font really has. A substituted space does not count, so a
        // font that offers nothing else is still refused below.
        ++mapped;
        // The rendered bitmap lives in the face's one glyph slot and is overwritten by the next
        // load, which is why the pixels are copied into the RenderedGlyph within this pass.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            ok = ctx.Fail(where + ": glyph " + std::to_string(codes[i]) + " could not be rendered");
            break;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap* bitmap = &slot->bitmap;
        int scale = 1;
        if (bitmap->pixel_mode == FT_PIXEL_MODE_MONO || bitmap->pixel_mode == FT_PIXEL_MODE_GRAY2 ||
            bitmap->pixel_mode == FT_PIXEL_MODE_GRAY4) {
            // A bitmap font's strike (one bit a pixel, or few greys): made one byte a pixel, full ink at 255.
            if (FT_Bitmap_Convert(library, bitmap, &converted, 1) != 0 || converted.num_grays < 2) {
                ok = ctx.Fail(where + ": glyph " + std::to_string(codes[i]) + " could not be rendered");
                break;
            }
            bitmap = &converted;
            // Stretches the few grey levels to the full range: 2 levels give a factor of 255, 4
            // give 85 and 16 give 17. The check for at least 2 levels above keeps the divisor from
            // being 0.
            scale = 255 / (converted.num_grays - 1);
        } else if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
            ok = ctx.Fail(where + ": glyph " + std::to_string(codes[i]) +
                          " is a colour bitmap; the sheet takes grey coverage, as outline and one-colour bitmap "
                          "fonts give it");
            break;
        }
        const FT_Bitmap& bm = *bitmap;
        // Width and height take one byte each in the glyph record, so a larger value would be cut
        // off when written.
        if (bm.width > 255 || bm.rows > 255) {
            ok = ctx.Fail(where + ": glyph " + std::to_string(codes[i]) + " is " + std::to_string(bm.width) + " x " +
                          std::to_string(bm.rows) + " pixels, past the 255 a side a glyph may have");
            break;
        }
        coverageBytes += size_t(bm.width) * bm.rows;
        // 16 MiB of coverage is the area of a full 4096 x 4096 sheet. Stopping here bounds the
        // memory used before the packer has been asked; glyphs below the limit can still fail to
        // pack.
        if (coverageBytes > (size_t(16) << 20)) {
            ok = ctx.Fail(where + ": the glyphs would not fit a 4096 x 4096 sheet");
            break;
        }
        RenderedGlyph r;
        r.glyph.code = codes[i];
        r.glyph.width = int(bm.width);
        r.glyph.height = int(bm.rows);
        // Both bearings are signed bytes in the record; without the clamp an offset of 130 would
        // be read back as -126.
        r.glyph.bearingX = std::clamp(int(slot->bitmap_left), -128, 127);
        r.glyph.bearingY = std::clamp(int(slot->bitmap_top), -128, 127);
        // A signed 16-bit field: eight ems at most.
        r.glyph.advance = std::clamp(int(std::lround(double(slot->advance.x) / 64.0 * 4096.0 / size)), 0, 32767);
        // The copy is packed tightly, width bytes a row, without the padding that a FreeType pitch
        // may include.
        r.coverage.resize(size_t(bm.width) * bm.rows);
        for (unsigned y = 0; y < bm.rows; ++y) {
            // Rows may run bottom-up (negative pitch); copy them top-down.
            const unsigned char* row = bm.pitch >= 0 ? bm.buffer + size_t(y) * size_t(bm.pitch)
                                                     : bm.buffer + size_t(bm.rows - 1 - y) * size_t(-bm.pitch);
            std::memcpy(&r.coverage[size_t(y) * bm.width], row, bm.width);
        }
        if (scale != 1)
            for (uint8_t& c : r.coverage)
                c = uint8_t(std::min(255, c * scale));
        out.push_back(std::move(r));
    }
    // A character map that maps none of the characters asked for (a symbol font, a map of another encoding) would
    // build a font that draws "?" for everything.
    if (ok && mapped == 0)
        ok = ctx.Fail(where + ": the font's character map maps none of the characters asked for");
    // Lacking characters are a warning only. If the render has failed already, the failure alone
    // is reported.
    if (ok && !lacked.empty())
        ctx.warnings.push_back(where + ": " + LackedCharactersText(lacked));
    // The library goes last, since the converted bitmap and the face were both allocated through
    // it.
    FT_Bitmap_Done(library, &converted);
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

} // namespace

// Appends to out without clearing it, and on false leaves the characters decoded so far in it. The
// bytes E2 82 AC give 0x2000 + 0x80 + 0x2C, which is U+20AC. A four-byte sequence lies above
// U+FFFF and ends in the last branch, as does a sequence cut off by the end of the text.
bool DecodeCharacters(const std::string& text, std::vector<int32_t>& out) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        int32_t c;
        size_t n;
        if (b[i] < 0x80) {
            c = b[i];
            n = 1;
        } else if ((b[i] & 0xe0) == 0xc0 && i + 1 < text.size() && (b[i + 1] & 0xc0) == 0x80) {
            c = ((b[i] & 0x1f) << 6) | (b[i + 1] & 0x3f);
            n = 2;
        } else if ((b[i] & 0xf0) == 0xe0 && i + 2 < text.size() && (b[i + 1] & 0xc0) == 0x80 &&
                   (b[i + 2] & 0xc0) == 0x80) {
            c = ((b[i] & 0x0f) << 12) | ((b[i + 1] & 0x3f) << 6) | (b[i + 2] & 0x3f);
            n = 3;
            // Refuses values that have a shorter encoding, and the surrogates, which are halves of
            // UTF-16 pairs and not characters.
            if (c < 0x800 || (c >= 0xd800 && c <= 0xdfff))
                return false;
        } else {
            return false;
        }
        out.push_back(c);
        i += n;
    }
    return true;
}

// Takes the metrics and glyph records and passes over the 256-entry index. Bytes after the last
// record, where the writer puts the sheet's name, are allowed. On false, out may be partly filled.
bool ReadGameFontData(const std::vector<uint8_t>& data, GameFontData& out) {
    if (data.size() < kHeaderSize + kIndexSize)
        return false;
    // The count is at most 65535, so the size computed from it below cannot overflow.
    const int32_t count = FontU16(data, 10);
    if (data.size() < kHeaderSize + kIndexSize + size_t(count) * kGlyphSize)
        return false;
    out.em = FontU16(data, 6);
    out.ascent = FontU16(data, 8);
    out.sheetWidth = FontU16(data, 12);
    out.sheetHeight = FontU16(data, 14);
    out.glyphs.clear();
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = kHeaderSize + kIndexSize + size_t(i) * kGlyphSize;
        GameFontGlyph g;
        g.code = FontU16(data, at);
        // Advance and sheet position are signed fields.
        g.advance = int16_t(FontU16(data, at + 2));
        g.u = int16_t(FontU16(data, at + 4));
        g.v = int16_t(FontU16(data, at + 6));
        g.bearingX = int8_t(data[at + 8]);
        g.bearingY = int8_t(data[at + 9]);
        g.width = data[at + 10];
        g.height = data[at + 11];
        // A glyph must lie wholly on the sheet. One without ink passes at position 0, 0 with a
        // size of 0.
        if (g.u < 0 || g.v < 0 || g.u + g.width > out.sheetWidth || g.v + g.height > out.sheetHeight)
            return false;
        out.glyphs.push_back(g);
    }
    // MakeFontObjects divides by the sheet's sides, so zero must not get through.
    return out.em > 0 && out.sheetWidth > 0 && out.sheetHeight > 0;
}

// Sorts a copy and leaves the caller's font as it was. Codes have to fit 16 bits, and the other
// values the width of their fields.
std::vector<uint8_t> WriteGameFontData(const GameFontData& font, const std::string& sheetName) {
    std::vector<GameFontGlyph> glyphs = font.glyphs;
    std::sort(glyphs.begin(), glyphs.end(),
              [](const GameFontGlyph& a, const GameFontGlyph& b) { return a.code < b.code; });
    std::vector<uint8_t> out;
    // The order fixes the offsets the reader uses: em at byte 6, ascent at 8, count at 10, then
    // the sheet's sides at 12 and 14.
    for (int32_t v : {0, 0, 0, font.em, font.ascent, int32_t(glyphs.size()), font.sheetWidth, font.sheetHeight})
        FontPut16(out, v);
    int32_t offset[256] = {}, size[256] = {};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const int high = (glyphs[i].code >> 8) & 0xff;
        // One index entry covers the codes that share a high byte, giving their first glyph and
        // how many follow. This works only on sorted glyphs: 0x41, 0x42 and 0x20AC give entry 0x00
        // an offset of 0 and a size of 2, and entry 0x20 an offset of 2 and a size of 1.
        if (size[high]++ == 0)
            offset[high] = int32_t(i);
    }
    for (int k = 0; k < 256; ++k) {
        FontPut16(out, offset[k]);
        FontPut16(out, size[k]);
    }
    for (const GameFontGlyph& g : glyphs) {
        for (int32_t v : {g.code, g.advance, g.u, g.v})
            FontPut16(out, v);
        out.push_back(uint8_t(int8_t(g.bearingX)));
        out.push_back(uint8_t(int8_t(g.bearingY)));
        out.push_back(uint8_t(g.width));
        out.push_back(uint8_t(g.height));
    }
    out.insert(out.end(), sheetName.begin(), sheetName.end());
    out.push_back(0);
    return out;
}

Object* MakeBitmapFontAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra) {
    const JsonValue* source = value.type == JsonValue::Type::kObject ? value.Find("pixelFont") : nullptr;
    if (source == nullptr || source->type != JsonValue::Type::kString) {
        ctx.Fail(path + ": a bitmap font names its \"pixelFont\" source");
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSourceFile(source->string, bytes, 4u << 20))
        return nullptr;
    PixelFontOutput built;
    std::string why;
    GameFontData font;
    if (!BuildPixelFont(std::string(bytes.begin(), bytes.end()), AssetNameOf(path), built, why)) {
        ctx.Fail(source->string + ": " + why);
        return nullptr;
    }
    // The metrics are read from the very bytes that become the text asset, so the engine font and
    // the 2D layer's data agree.
    if (!ReadGameFontData(built.data, font)) {
        ctx.Fail(source->string + ": the glyph data could not be read back");
        return nullptr;
    }
    return MakeFontObjects(ctx, path, font, built.data, built.rgba, extra);
}

Object* MakeTtfFontAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                         std::vector<Object*>& extra) {
    if (value.type != JsonValue::Type::kObject) {
        ctx.Fail(path + ": a TrueType font is an object");
        return nullptr;
    }
    const JsonValue* file = value.Find("file");
    const JsonValue* system = value.Find("systemFont");
    const JsonValue* sizeValue = value.Find("size");
    // Comparing the two null tests refuses both a source given twice and none at all. The size
    // must be whole, since it becomes the pixel size and the em.
    if ((file == nullptr) == (system == nullptr) || (file && file->type != JsonValue::Type::kString) ||
        (system && system->type != JsonValue::Type::kString) || !sizeValue ||
        sizeValue->type != JsonValue::Type::kNumber || sizeValue->number != std::floor(sizeValue->number) ||
        sizeValue->number < 4 || sizeValue->number > 128) {
        ctx.Fail(path + ": a TrueType font gives \"file\" or \"systemFont\" and a \"size\" of 4 to 128 pixels");
        return nullptr;
    }
    const int size = int(sizeValue->number);
    int padding = 1;
    if (const JsonValue* p = value.Find("padding")) {
        if (p->type != JsonValue::Type::kNumber || p->number != std::floor(p->number) || p->number < 0 ||
            p->number > 16) {
            ctx.Fail(path + ": \"padding\" is 0 to 16 texels");
            return nullptr;
        }
        padding = int(p->number);
    }
    std::vector<int32_t> codes;
    if (const JsonValue* chars = value.Find("characters")) {
        if (chars->type != JsonValue::Type::kString || chars->string.size() > 65536 ||
            !DecodeCharacters(chars->string, codes)) {
            ctx.Fail(path + ": \"characters\" is UTF-8 text of the Basic Multilingual Plane");
            return nullptr;
        }
    } else {
        for (int32_t c = 0x20; c < 0x7f; ++c)
            codes.push_back(c);
    }
    // Added whether or not it was asked for; the sort and unique below remove the repeat. "ABA"
    // ends as "?", "A", "B", in code order, which is also the order of rendering.
    codes.push_back('?');
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.size() > 8192) {
        ctx.Fail(path + ": at most 8192 characters");
        return nullptr;
    }

    std::vector<uint8_t> fontBytes;
    std::string where;
    if (file) {
        where = file->string;
        if (!ctx.ReadSourceFile(file->string, fontBytes, kMaxFontFileBytes))
            return nullptr;
    } else {
        // A file name of the machine's font folder, never a path.
        where = system->string;
        const std::string& n = system->string;
        bool safe = !n.empty() && n.size() < 128 && n.find("..") == std::string::npos;
        for (unsigned char c : n)
            safe = safe && c >= 0x20 && c != 0x7f && c != '/' && c != '\\';
        const std::filesystem::path full = std::filesystem::path(kSystemFontFolder) / n;
        std::error_code ec;
        // The name is judged first, so the disk is not touched for a refused one. A size that
        // cannot be read comes back as the largest value and is refused by the same comparison.
        if (!safe || !std::filesystem::is_regular_file(full, ec) ||
            std::filesystem::file_size(full, ec) > kMaxFontFileBytes) {
            ctx.Fail(path + ": the system font \"" + n + "\" is not a font file of " + kSystemFontFolder);
            return nullptr;
        }
        std::ifstream in(full, std::ios::binary);
        fontBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int ascent = 0;
    std::vector<RenderedGlyph> glyphs;
    if (!RenderWithFreeType(ctx, where, fontBytes, size, codes, ascent, glyphs))
        return nullptr;
    // Empty glyphs (the space) take no sheet room; the others are packed like atlas sprites.
    std::vector<AtlasPackRect> sizes;
    // Maps each packed rectangle to its glyph: sizes[k] belongs to glyphs[inked[k]]. The painting
    // below relies on packed.rects having the order of sizes.
    std::vector<size_t> inked;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].glyph.width > 0 && glyphs[i].glyph.height > 0) {
            sizes.push_back({0, 0, glyphs[i].glyph.width, glyphs[i].glyph.height});
            inked.push_back(i);
        }
    AtlasPackOptions options;
    options.padding = padding;
    options.maxSize = 4096;
    AtlasPackResult packed;
    std::string why;
    if (sizes.empty() || !PackAtlas(sizes, options, packed, why)) {
        ctx.Fail(where + ": " + (sizes.empty() ? std::string("no character of the font has ink") : why));
        return nullptr;
    }
    GameFontData font;
    font.em = size;
    font.ascent = std::clamp(ascent, 0, 127);
    font.sheetWidth = packed.width;
    font.sheetHeight = packed.height;
    // Starts fully transparent, so the padding and unused room stay without coverage.
    std::vector<uint8_t> rgba(size_t(packed.width) * packed.height * 4, 0);
    for (size_t k = 0; k < inked.size(); ++k) {
        RenderedGlyph& r = glyphs[inked[k]];
        r.glyph.u = packed.rects[k].x;
        r.glyph.v = packed.rects[k].y;
        for (int y = 0; y < r.glyph.height; ++y)
            for (int x = 0; x < r.glyph.width; ++x) {
                // On a sheet 64 high, the top row of a glyph at v 10 lands in stored row 53.
                const int row = packed.height - 1 - (r.glyph.v + y); // rows bottom-up, as textures keep them
                uint8_t* px = &rgba[(size_t(row) * packed.width + size_t(r.glyph.u + x)) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = r.coverage[size_t(y) * r.glyph.width + x];
            }
    }
    for (const RenderedGlyph& r : glyphs)
        font.glyphs.push_back(r.glyph);
    const std::vector<uint8_t> data = WriteGameFontData(font, AssetNameOf(path));
    // GameFontData promises glyphs in code order, and the writer sorted only its own copy.
    std::sort(font.glyphs.begin(), font.glyphs.end(),
              [](const GameFontGlyph& a, const GameFontGlyph& b) { return a.code < b.code; });
    return MakeFontObjects(ctx, path, font, data, rgba, extra);
}
