// The 2D layer's bitmap-string fonts: a 512 x 384 sheet drawn from the project's pixel font at the cells of the
// string's glyph tables (game/gui3d/common/cCommonStringGlyphs.h), every font pixel four sheet pixels, each glyph
// centred in its table width with its baseline 24 pixels below the cell's top; the lower 192 rows hold each
// glyph widened by two pixels all round into its outside, its holes left open (the outline, drawn under the glyph). Lower-case letters the pixel font
// lacks use its capitals. The main object is the material over the sheet.
//
//   {"stringFont": {"pixelFont": "font/font24_x.json", "table": 0, "bold": false, "shaderName": "GUI3D/..."}}

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/SavedProperties.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/gui3d/common/cCommonStringGlyphs.h"
#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/StringFontBuilder.h"

using ios::JsonValue;

namespace {

constexpr int kSheetW = 512, kSheetH = 384, kCell = 32, kPixel = 4, kOutlineRows = 192, kOutlineGrow = 2;

// The pixel font's glyphs by character (single-byte keys only: the table holds ASCII).
bool ReadPixelGlyphs(const std::string& text, std::map<char, std::vector<std::string>>& glyphs, std::string& why) {
    JsonValue root;
    if (!ios::ParseJson(text, root, why))
        return false;
    const JsonValue* list = root.Find("glyphs");
    if (list == nullptr || list->type != JsonValue::Type::kObject) {
        why = "a pixel font has \"glyphs\"";
        return false;
    }
    for (const auto& [key, rows] : list->object) {
        if (key.size() != 1 || rows.type != JsonValue::Type::kArray || rows.array.empty() || rows.array.size() > 8)
            continue;
        std::vector<std::string> lines;
        for (const JsonValue& row : rows.array)
            if (row.type == JsonValue::Type::kString && row.string.size() <= 7)
                lines.push_back(row.string);
        if (lines.size() == rows.array.size())
            glyphs[key[0]] = std::move(lines);
    }
    return true;
}

} // namespace

bool BuildStringFontSheet(const std::string& pixelFontJson, int table, bool thick, std::vector<uint8_t>& rgba,
                          std::string& why) {
    std::map<char, std::vector<std::string>> glyphs;
    if (!ReadPixelGlyphs(pixelFontJson, glyphs, why))
        return false;
    const Tovrin1::Common::StringGlyph* glyphTable =
        table == 0 ? Tovrin1::Common::kStringGlyphs0 : Tovrin1::Common::kStringGlyphs1;

    // Coverage of the glyph rows (top 192) first, then the outline rows from it.
    std::vector<uint8_t> ink(size_t(kSheetW) * kSheetH, 0);
    auto set = [&](int x, int y) {
        if (x >= 0 && x < kSheetW && y >= 0 && y < kSheetH)
            ink[size_t(y) * kSheetW + size_t(x)] = 1;
    };
    for (int i = 1; i < Tovrin1::Common::kStringGlyphCount; ++i) {
        const char c = char(32 + i);
        auto it = glyphs.find(c);
        if (it == glyphs.end())
            it = glyphs.find(char(std::toupper(static_cast<unsigned char>(c))));
        if (it == glyphs.end())
            continue;
        const std::vector<std::string>& rows = it->second;
        const Tovrin1::Common::StringGlyph& g = glyphTable[i];
        const int width = int(rows[0].size()) * kPixel;
        const int cellLeft = (i % 16) * kCell;
        const int x0 = std::max(int(g.u) + (int(g.w) - width) / 2, cellLeft);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t col = 0; col < rows[r].size(); ++col) {
                if (rows[r][col] != '#')
                    continue;
                for (int dy = 0; dy < kPixel; ++dy)
                    for (int dx = 0; dx < kPixel + (thick ? 1 : 0); ++dx) {
                        const int x = x0 + int(col) * kPixel + dx;
                        if (x < cellLeft + kCell)
                            set(x, int(g.v) + int(r) * kPixel + dy);
                    }
            }
    }
    // The blank pixels of each cell that its border reaches without crossing ink (side by side, not corner to
    // corner): the outside of the glyph. The outline grows only there, so the holes of 0, 4, 6, 8, 9, a, e, o ...
    // stay open: filled with the outline's colour they closed at the sizes the HUD's counters draw (a "0" read as
    // an "8" and an "8" as a block).
    std::vector<uint8_t> outside(size_t(kSheetW) * kOutlineRows, 0);
    std::vector<int> todo;
    const auto reach = [&](int x, int y) {
        const size_t at = size_t(y) * kSheetW + size_t(x);
        if (ink[at] || outside[at])
            return;
        outside[at] = 1;
        todo.push_back(int(at));
    };
    for (int top = 0; top < kOutlineRows; top += kCell)
        for (int left = 0; left < kSheetW; left += kCell) {
            for (int k = 0; k < kCell; ++k) {
                reach(left + k, top);
                reach(left + k, top + kCell - 1);
                reach(left, top + k);
                reach(left + kCell - 1, top + k);
            }
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                const int x = at % kSheetW, y = at / kSheetW;
                if (x > left)
                    reach(x - 1, y);
                if (x + 1 < left + kCell)
                    reach(x + 1, y);
                if (y > top)
                    reach(x, y - 1);
                if (y + 1 < top + kCell)
                    reach(x, y + 1);
            }
        }
    std::vector<uint8_t> outline(ink.size(), 0);
    for (int y = 0; y < kOutlineRows; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            if (!ink[size_t(y) * kSheetW + size_t(x)])
                continue;
            const int cellLeft = x / kCell * kCell, cellTop = y / kCell * kCell;
            for (int dy = -kOutlineGrow; dy <= kOutlineGrow; ++dy)
                for (int dx = -kOutlineGrow; dx <= kOutlineGrow; ++dx) {
                    const int ox = x + dx, oy = y + dy;
                    if (ox < cellLeft || ox >= cellLeft + kCell || oy < cellTop || oy >= cellTop + kCell)
                        continue;
                    const size_t at = size_t(oy) * kSheetW + size_t(ox);
                    if (ink[at] || outside[at])
                        outline[at + size_t(kOutlineRows) * kSheetW] = 1;
                }
        }

    rgba.assign(size_t(kSheetW) * kSheetH * 4, 0);
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            const size_t at = size_t(y) * kSheetW + size_t(x);
            const uint8_t a = (ink[at] || outline[at]) ? 255 : 0;
            uint8_t* px = rgba.data() + (size_t(kSheetH - 1 - y) * kSheetW + size_t(x)) * 4; // rows bottom-up
            px[0] = px[1] = px[2] = px[3] = a;
        }
    return true;
}

Object* MakeStringFontAsset(AssetMakeContext& ctx, const JsonValue& value, const std::string& path,
                            std::vector<Object*>& extra) {
    const JsonValue* source = value.type == JsonValue::Type::kObject ? value.Find("pixelFont") : nullptr;
    const JsonValue* tableNumber = value.type == JsonValue::Type::kObject ? value.Find("table") : nullptr;
    if (source == nullptr || source->type != JsonValue::Type::kString || tableNumber == nullptr ||
        tableNumber->type != JsonValue::Type::kNumber || (tableNumber->number != 0 && tableNumber->number != 1)) {
        ctx.Fail(path + ": a string font names its \"pixelFont\" and its \"table\" (0 or 1)");
        return nullptr;
    }
    const JsonValue* bold = value.Find("bold");
    const bool thick = bold != nullptr && bold->type == JsonValue::Type::kBool && bold->boolean;
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSourceFile(source->string, bytes, 1u << 20))
        return nullptr;
    std::string why;
    std::vector<uint8_t> rgba;
    if (!BuildStringFontSheet(std::string(bytes.begin(), bytes.end()), int(tableNumber->number), thick, rgba, why)) {
        ctx.Fail(source->string + ": " + why);
        return nullptr;
    }

    const std::string name = AssetNameOf(path);
    Texture2D* sheet = ctx.Make<Texture2D>(name);
    Material* material = ctx.Make<Material>(name);
    if (sheet == nullptr || material == nullptr) {
        ctx.Fail(path + ": the classes a string font needs are not registered");
        return nullptr;
    }
    if (!sheet->InitTexture(kSheetW, kSheetH, kTexFormatRGBA32, 0)) {
        ctx.Fail(path + ": the glyph sheet could not be made");
        return nullptr;
    }
    std::memcpy(sheet->GetRawImageData(0), rgba.data(), rgba.size());
    sheet->SetIsReadable(true);
    material->GetSavedProperties()
        .GetOrInsertTexEnv(Tincture::PropertyNameRegistry::Init("_MainTex"))
        .textureInstanceID = sheet->GetInstanceID();
    if (const JsonValue* shaderName = value.Find("shaderName")) {
        Object* built = shaderName->type == JsonValue::Type::kString && ctx.shaderByName
                            ? ctx.shaderByName(shaderName->string)
                            : nullptr;
        auto* shader = dynamic_object_cast<Shader>(built);
        if (shader == nullptr) {
            ctx.Fail(path + ": \"shaderName\" names a shader that is not built here");
            return nullptr;
        }
        material->SetShader(shader);
    }
    extra.push_back(sheet);
    ctx.alsoAtPath.push_back(sheet);
    return material;
}
