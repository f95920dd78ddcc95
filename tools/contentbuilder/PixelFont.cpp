/*
 * Turns a JSON pixel font into two buffers that belong together: a white-on-clear RGBA glyph sheet
 * and the binary metrics that point into it. Source glyphs are checked and gathered into one map
 * ordered by code unit, then fill glyphs join where the source has none. The cell and sheet sizes
 * follow from the widest glyph. The map is then walked twice in the same order, first to count the
 * groups for the index and then to paint cells and write records, so index, records and cells
 * agree.
 */
#include "tools/contentbuilder/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ios/JsonValue.h"

namespace {

// One UTF-8 character of the Basic Multilingual Plane, or -1.
int32_t SingleCodeUnit(const std::string& s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    if (s.size() == 1 && b[0] < 0x80)
        return b[0];
    if (s.size() == 2 && (b[0] & 0xe0) == 0xc0 && (b[1] & 0xc0) == 0x80)
        return ((b[0] & 0x1f) << 6) | (b[1] & 0x3f);
    if (s.size() == 3 && (b[0] & 0xf0) == 0xe0 && (b[1] & 0xc0) == 0x80 && (b[2] & 0xc0) == 0x80) {
        int32_t c = ((b[0] & 0x0f) << 12) | ((b[1] & 0x3f) << 6) | (b[2] & 0x3f);
        // A three-byte form below 0x800 is overlong, and 0xD800 to 0xDFFF are surrogates; neither
        // is a character in UTF-8.
        return c >= 0x800 && (c < 0xd800 || c > 0xdfff) ? c : -1;
    }
    return -1;
}

// Appends the low 16 bits, low byte first: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, int32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

// The smallest power of two not below v: 176 gives 256, 128 stays 128, and zero gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace

bool BuildPixelFont(const std::string& sourceJson, const std::string& sheetName, PixelFontOutput& out,
                    std::string& error, int scale, const std::map<int32_t, std::vector<std::string>>* fill) {
    ios::JsonValue root;
    if (!ios::ParseJson(sourceJson, root, error))
        return false;
    const ios::JsonValue* size = root.Find("size");
    const ios::JsonValue* ascent = root.Find("ascent");
    const ios::JsonValue* glyphs = root.Find("glyphs");
    if (!size || size->type != ios::JsonValue::Type::kNumber || size->number < 1 || size->number > 64 || !ascent ||
        ascent->type != ios::JsonValue::Type::kNumber || ascent->number < 0 || ascent->number > size->number ||
        !glyphs || glyphs->type != ios::JsonValue::Type::kObject || glyphs->object.empty()) {
        error = "a pixel font needs \"size\" (1 to 64), \"ascent\" (0 to size) and \"glyphs\"";
        return false;
    }
    // Glyph records hold bearings in a signed byte: the scaled em stays below 128.
    if (scale < 1 || size->number * scale > 127) {
        error = "a pixel font's scale must be 1 or more and keep size x scale below 128";
        return false;
    }
    const int em = static_cast<int>(size->number);
    struct Glyph {
        int width = 0;
        std::vector<std::string> rows;
    };
    // Sheet cells, glyph records and group ranges all rely on this one order; a container without
    // it would split the groups.
    std::map<int32_t, Glyph> byCode; // sorted by code unit: the groups' order
    for (const auto& [key, rows] : glyphs->object) {
        const int32_t code = SingleCodeUnit(key);
        if (code < 0) {
            error = "glyph key \"" + key + "\" is not one character";
            return false;
        }
        Glyph g;
        if (rows.type != ios::JsonValue::Type::kArray || static_cast<int>(rows.array.size()) != em) {
            error = "glyph \"" + key + "\" needs " + std::to_string(em) + " rows";
            return false;
        }
        for (const auto& row : rows.array) {
            // The first row sets the width that the later rows must match. em is at least 1, so
            // rows[0] exists once the loop is done.
            if (row.type != ios::JsonValue::Type::kString || row.string.size() > 64 ||
                (!g.rows.empty() && row.string.size() != g.rows[0].size())) {
                error = "glyph \"" + key + "\" has rows of unequal width";
                return false;
            }
            g.rows.push_back(row.string);
        }
        g.width = static_cast<int>(g.rows[0].size());
        if (!byCode.emplace(code, g).second) {
            error = "glyph \"" + key + "\" is given twice";
            return false;
        }
    }
    if (fill != nullptr)
        for (const auto& filled : *fill) {
            // Plain names, not a structured binding: the lambda below reads the rows, and clang (before C++20's
            // relaxation reached it) refuses a structured binding captured by a lambda.
            const auto code = filled.first;
            const auto& rows = filled.second;
            // The source's glyph wins before the filled one is looked at, so a malformed fill for
            // a drawn character is no error.
            if (byCode.count(code) != 0)
                continue;
            // The row count is compared first: em is at least 1, so rows[0] is read only when it
            // exists.
            if (code < 0 || code > 0xffff || static_cast<int>(rows.size()) != em || rows[0].empty() ||
                rows[0].size() > 64 ||
                std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.size() != rows[0].size(); })) {
                error = "a filled glyph (U+" + std::to_string(code) + ") needs " + std::to_string(em) +
                        " rows of equal width";
                return false;
            }
            Glyph g;
            g.rows = rows;
            g.width = static_cast<int>(rows[0].size());
            byCode.emplace(code, std::move(g));
        }
    // Keeps the glyph count and the group offsets within the 16-bit fields written below.
    if (byCode.size() > 32767) {
        error = "too many glyphs";
        return false;
    }
    // Cells of the widest glyph plus a one-pixel gap, sixteen to a row.
    int cellW = 1;
    for (const auto& [code, g] : byCode)
        cellW = std::max(cellW, g.width * scale);
    cellW += 1;
    const int cellH = em * scale + 1;
    const int columns = 16;
    // Rounds up, so 17 glyphs take two rows. With em 8, scale 2 and a widest glyph of 5, cells are
    // 11 x 17; 100 glyphs need 7 rows, and 176 x 119 becomes a 256 x 128 sheet.
    const int rowsNeeded = static_cast<int>((byCode.size() + columns - 1) / columns);
    out.sheetWidth = NextPowerOfTwo(columns * cellW);
    out.sheetHeight = NextPowerOfTwo(rowsNeeded * cellH);
    // Tested before the pixels are allocated. On this failure out already holds the new sheet
    // size, while its data and pixels are still the caller's.
    if (out.sheetWidth > 4096 || out.sheetHeight > 4096) {
        error = "the glyph sheet would exceed 4096 pixels";
        return false;
    }
    out.rgba.assign(static_cast<size_t>(out.sheetWidth) * out.sheetHeight * 4, 0);

    out.data.clear();
    // Eight 16-bit fields make up the 16-byte header: three zeros, the scaled em and ascent, the
    // glyph count and the sheet's two sides.
    Put16(out.data, 0);
    Put16(out.data, 0);
    Put16(out.data, 0);
    Put16(out.data, em * scale);
    Put16(out.data, static_cast<int32_t>(ascent->number) * scale);
    Put16(out.data, static_cast<int32_t>(byCode.size()));
    Put16(out.data, out.sheetWidth);
    Put16(out.data, out.sheetHeight);
    int32_t groupOffset[256] = {};
    int32_t groupSize[256] = {};
    int32_t index = 0;
    // The index stands before the records in the data, so the groups are counted in a pass of
    // their own. Offsets count records, not bytes: codes 0x41, 0x42 and 0x3042 give group 0 offset
    // 0 and size 2, and group 0x30 offset 2 and size 1. Unused groups stay 0, 0.
    for (const auto& [code, g] : byCode) {
        const int high = code >> 8;
        if (groupSize[high] == 0)
            groupOffset[high] = index;
        ++groupSize[high];
        ++index;
    }
    for (int k = 0; k < 256; ++k) {
        Put16(out.data, groupOffset[k]);
        Put16(out.data, groupSize[k]);
    }
    int slot = 0;
    for (const auto& [code, g] : byCode) {
        // u and v are the cell's corner counted from the sheet's top left: slot 17 is column 1 of
        // row 1.
        const int u = (slot % columns) * cellW;
        const int v = (slot / columns) * cellH;
        ++slot;
        for (int y = 0; y < em * scale; ++y)
            for (int x = 0; x < g.width * scale; ++x) {
                // Dividing by the scale repeats each source pixel over a scale x scale block.
                if (g.rows[y / scale][x / scale] != '#')
                    continue;
                const int row = out.sheetHeight - 1 - (v + y); // textures keep rows bottom-up
                uint8_t* px = &out.rgba[(static_cast<size_t>(row) * out.sheetWidth + u + x) * 4];
                px[0] = px[1] = px[2] = px[3] = 255;
            }
        Put16(out.data, code);
        // The advance, gap included, in 4096ths of an em: width 5 at em 8 gives 6 * 4096 / 8 =
        // 3072. The scale cancels out, so it is left out here.
        Put16(out.data, static_cast<int32_t>(std::lround((g.width + 1) * 4096.0 / em)));
        Put16(out.data, u);
        Put16(out.data, v);
        // Four single bytes end the record after its four 16-bit fields, making 12 bytes. The
        // scaled ascent fits the signed byte because it cannot exceed the scaled em, which is at
        // most 127.
        out.data.push_back(0);
        out.data.push_back(static_cast<uint8_t>(static_cast<int8_t>(ascent->number * scale)));
        out.data.push_back(static_cast<uint8_t>(g.width * scale));
        out.data.push_back(static_cast<uint8_t>(em * scale));
    }
    out.data.insert(out.data.end(), sheetName.begin(), sheetName.end());
    out.data.push_back(0);
    return true;
}
