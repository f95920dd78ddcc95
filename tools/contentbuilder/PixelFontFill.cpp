/*
 * Draws the characters that a pixel font lacks from an outline font installed on the machine,
 * giving them the same '#' and '.' rows the source uses. FillPixelFont checks the JSON member and
 * gathers the characters of the named texts; FillPixelFontCodes removes those the source draws,
 * reads the font file and hands the rest to RenderFillGlyphs. The row count comes from the
 * source's "size", so the result fits the fill argument of BuildPixelFont. Characters without a
 * glyph are listed apart and are no failure.
 */
#include "tools/contentbuilder/PixelFontFill.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/FontBuilder.h"

namespace {

constexpr const char* kMachineFontRoot = "/usr/share/fonts/truetype";
// 32 MiB for a font and 4 MiB for a text, both compared with the file's size before it is read.
constexpr uintmax_t kMaxFillFontBytes = 32u << 20, kMaxTextBytes = 4u << 20;

bool ReadWhole(const std::filesystem::path& path, uintmax_t limit, std::string& out) {
    std::error_code ec;
    // When file_size fails it returns the largest uintmax_t, which is above the limit, so that
    // error gives false as well.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > limit)
        return false;
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail bit set and no end-of-file bit, which gives
    // false here.
    return bool(in) || in.eof();
}

// A path inside the content folder: relative, without "..", and no link inside leading out of it.
bool InsideContent(const std::string& contentDir, const std::string& p) {
    const std::filesystem::path path(p);
    if (p.empty() || path.is_absolute())
        return false;
    // Whole path parts are compared, so a file called "a..b" passes while "a/../b" does not.
    for (const auto& part : path)
        if (part == "..")
            return false;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(contentDir, ec);
    const std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::path(contentDir) / path, ec);
    // Both paths have their links resolved, then the root must be a prefix part by part. Comparing
    // parts rather than text keeps /x/content2 from counting as inside /x/content.
    return !ec && std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
}

} // namespace

bool TextCharacters(const std::string& utf8, std::vector<int32_t>& out) {
    std::vector<int32_t> codes;
    if (!DecodeCharacters(utf8, codes))
        return false;
    // Seeding the set from out lets a caller pass the same list for several texts: characters
    // found earlier are not added again, and the order of first appearance is kept. Text that
    // fails to decode leaves out as it was.
    std::set<int32_t> seen(out.begin(), out.end());
    // A byte-order mark (some text files open with one) and control characters are no characters of the texts.
    for (int32_t c : codes)
        if (c >= 0x20 && c != 0x7f && c != 0xfeff && seen.insert(c).second)
            out.push_back(c);
    return true;
}

// Looks at the glyph keys only; the rows are left to BuildPixelFont. Codes are appended, so a
// failure at a later key leaves the earlier ones in out.
bool PixelFontCodes(const std::string& sourceJson, std::vector<int32_t>& out, std::string& error) {
    ios::JsonValue root;
    if (!ios::ParseJson(sourceJson, root, error))
        return false;
    const ios::JsonValue* glyphs = root.Find("glyphs");
    if (glyphs == nullptr || glyphs->type != ios::JsonValue::Type::kObject) {
        error = "a pixel font has \"glyphs\"";
        return false;
    }
    for (const auto& [key, rows] : glyphs->object) {
        std::vector<int32_t> one;
        // The vector is fresh for each key. A key holding just a control character yields no code
        // and is refused.
        if (!TextCharacters(key, one) || one.size() != 1) {
            error = "glyph key \"" + key + "\" is not one character";
            return false;
        }
        out.push_back(one[0]);
    }
    return true;
}

// Opens the face from memory, renders each code in one-bit mode and copies the bitmap into a grid
// of `rows` lines. Returns false only when the arguments or the font cannot be used; an unknown
// character goes to lacking and the loop carries on.
bool RenderFillGlyphs(const std::vector<uint8_t>& fontBytes, int pixels, int rows, const std::vector<int32_t>& codes,
                      std::map<int32_t, PixelGlyphRows>& out, std::vector<int32_t>& lacking, std::string& error) {
    if (pixels < 4 || pixels > 64 || rows < 1 || rows > 64) {
        error = "a fill font is drawn at 4 to 64 pixels into 1 to 64 rows";
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the memory it is given, so fontBytes must stay alive until
    // FT_Done_Face.
    bool ok = FT_New_Memory_Face(library, fontBytes.data(), FT_Long(fontBytes.size()), 0, &face) == 0 &&
              FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) == 0;
    if (!ok)
        error = "the fill font could not be opened at " + std::to_string(pixels) + " pixels";
    // FreeType's metrics are in 64ths of a pixel; the shift turns them into whole pixels.
    const int ascender = ok ? int(face->size->metrics.ascender >> 6) : 0;
    for (size_t k = 0; ok && k < codes.size(); ++k) {
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(codes[k]));
        // Index 0 means the face has no glyph for the character. The bit tests below read one bit
        // per pixel, so a bitmap of another mode cannot be used either.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
            lacking.push_back(codes[k]);
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // The layout adds a one-pixel gap after every glyph: the advance carries it already.
        const int width = std::clamp(int(slot->advance.x >> 6) - 1, 1, 64);
        PixelGlyphRows glyph(size_t(rows), std::string(size_t(width), '.'));
        const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
        for (int y = 0; y < int(bm.rows); ++y) {
            // Grid row 0 lies at the ascender and bitmap_top is the height of the bitmap's top
            // above the baseline: with ascender 7 and bitmap_top 5, the first bitmap line goes to
            // row 2. Lines outside the grid are cut off.
            const int row = ascender - slot->bitmap_top + y;
            if (row < 0 || row >= rows)
                continue;
            // A negative pitch means the lines are stored bottom-up, so line y is counted from the
            // end of the buffer.
            const unsigned char* line =
                bm.pitch < 0 ? bm.buffer + size_t(int(bm.rows) - 1 - y) * pitch : bm.buffer + size_t(y) * pitch;
            for (int x = 0; x < int(bm.width); ++x) {
                const int column = slot->bitmap_left + x;
                // Eight pixels share a byte with the leftmost in the highest bit: x = 10 is byte
                // 1, mask 0x20. The column is checked too, since bitmap_left can be negative and
                // ink can reach past the advance.
                if (column >= 0 && column < width && (line[x >> 3] & (0x80 >> (x & 7))) != 0)
                    glyph[size_t(row)][size_t(column)] = '#';
            }
        }
        out[codes[k]] = std::move(glyph);
    }
    // The face can be open even when ok is false, if only setting the size failed. It is released
    // before the library that owns it.
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

// Asks for exactly one slash with something on either side, so "misaki/misaki_gothic.ttf" passes
// and a bare file name does not. Two dots in a row are refused anywhere in the name, as are
// spaces, control characters and backslashes. Whether the file exists is not asked; full is
// written only on success.
bool MachineFontPath(const std::string& name, std::string& full) {
    const size_t slash = name.find('/');
    bool safe = !name.empty() && name.size() < 128 && name.find("..") == std::string::npos && slash != 0 &&
                slash != std::string::npos && name.find('/', slash + 1) == std::string::npos &&
                slash + 1 < name.size();
    for (unsigned char c : name)
        safe = safe && c > 0x20 && c != 0x7f && c != '\\';
    if (!safe)
        return false;
    full = std::string(kMachineFontRoot) + "/" + name;
    return true;
}

bool FillPixelFontCodes(const std::string& machineFont, int pixels, const std::string& sourceJson,
                        std::vector<int32_t> wanted, std::map<int32_t, PixelGlyphRows>& fill,
                        std::vector<int32_t>& lacking, bool& fontMissing, std::string& error) {
    using Type = ios::JsonValue::Type;
    fontMissing = false;
    std::string fontPath;
    if (!MachineFontPath(machineFont, fontPath)) {
        error = "a machine font is a folder/file under " + std::string(kMachineFontRoot);
        return false;
    }
    ios::JsonValue root;
    if (!ios::ParseJson(sourceJson, root, error))
        return false;
    const ios::JsonValue* size = root.Find("size");
    std::vector<int32_t> own;
    if (size == nullptr || size->type != Type::kNumber || !PixelFontCodes(sourceJson, own, error)) {
        // PixelFontCodes writes its own message when it fails; this one serves the case where
        // "size" itself is absent or no number.
        if (error.empty())
            error = "a pixel font needs \"size\"";
        return false;
    }
    const std::set<int32_t> drawn(own.begin(), own.end());
    wanted.erase(std::remove_if(wanted.begin(), wanted.end(), [&](int32_t c) { return drawn.count(c) != 0; }),
                 wanted.end());
    // Nothing left to draw is a success, reached before the font is read, so such a font builds on
    // a machine without it.
    if (wanted.empty())
        return true;
    std::string bytes;
    if (!ReadWhole(fontPath, kMaxFillFontBytes, bytes)) {
        // Set here alone, which lets a caller tell a font that could not be read from a bad member
        // or source.
        fontMissing = true;
        error = "the machine font " + fontPath + " is not installed";
        return false;
    }
    const std::vector<uint8_t> fontBytes(bytes.begin(), bytes.end());
    // The cast drops a fraction just as BuildPixelFont does with its em, so both count the same
    // rows. RenderFillGlyphs checks the ranges of both numbers.
    return RenderFillGlyphs(fontBytes, pixels, int(size->number), wanted, fill, lacking, error);
}

bool FillPixelFont(const std::string& contentDir, const ios::JsonValue& spec, const std::string& sourceJson,
                   std::map<int32_t, PixelGlyphRows>& fill, std::vector<int32_t>& lacking, bool& fontMissing,
                   std::string& error) {
    using Type = ios::JsonValue::Type;
    fontMissing = false;
    // A spec that is no object leaves all three pointers null and ends in the same message as a
    // missing member.
    const ios::JsonValue* font = spec.type == Type::kObject ? spec.Find("machineFont") : nullptr;
    const ios::JsonValue* pixels = spec.type == Type::kObject ? spec.Find("pixels") : nullptr;
    const ios::JsonValue* texts = spec.type == Type::kObject ? spec.Find("textsOf") : nullptr;
    std::string fontPath;
    if (font == nullptr || font->type != Type::kString || !MachineFontPath(font->string, fontPath) ||
        pixels == nullptr || pixels->type != Type::kNumber || pixels->number != int(pixels->number) ||
        texts == nullptr || texts->type != Type::kArray || texts->array.empty()) {
        error = "\"pixelFill\" gives a \"machineFont\" (folder/file under " + std::string(kMachineFontRoot) +
                "), whole \"pixels\" and the \"textsOf\" list";
        return false;
    }
    // Shared by all the texts, so a character that occurs in several of them is wanted once.
    std::vector<int32_t> wanted;
    for (const ios::JsonValue& t : texts->array) {
        std::string text;
        // The path is judged before the file is opened; || stops at the first test that fails.
        if (t.type != Type::kString || !InsideContent(contentDir, t.string) ||
            !ReadWhole(std::filesystem::path(contentDir) / t.string, kMaxTextBytes, text)) {
            error = "\"textsOf\" names a text of the content folder: " + (t.type == Type::kString ? t.string : "?");
            return false;
        }
        if (!TextCharacters(text, wanted)) {
            error = t.string + " is not UTF-8 text of the Basic Multilingual Plane";
            return false;
        }
    }
    return FillPixelFontCodes(font->string, int(pixels->number), sourceJson, std::move(wanted), fill, lacking,
                              fontMissing, error);
}
