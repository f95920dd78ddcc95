#include "engine/text/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/texture/Texture2D.h"

namespace {

// Strokes of the characters 33 to 126: polylines of grid points "x,y" separated by spaces, polylines by ';'. A
// polyline of one point is a dot. Lower case letters have no entry: they are the capitals at x-height.
const char* const kStrokes[94] = {
    "2,0 2,4;2,6",                                                     // !
    "1,0 1,2;3,0 3,2",                                                 // "
    "1,0 1,6;3,0 3,6;0,2 4,2;0,4 4,4",                                 // #
    "4,1 1,1 0,2 1,3 3,3 4,4 3,5 0,5;2,0 2,6",                         // $
    "0,6 4,0;0,0 1,0 1,1 0,1 0,0;3,5 4,5 4,6 3,6 3,5",                 // %
    "4,6 1,2 1,1 2,0 3,1 0,4 0,5 1,6 2,6 4,4",                         // &
    "2,0 2,2",                                                         // '
    "3,0 2,1 2,5 3,6",                                                 // (
    "1,0 2,1 2,5 1,6",                                                 // )
    "2,1 2,5;0,2 4,4;0,4 4,2",                                         // *
    "2,1 2,5;0,3 4,3",                                                 // +
    "2,5 2,6 1,7",                                                     // ,
    "0,3 4,3",                                                         // -
    "2,6",                                                             // .
    "0,6 4,0",                                                         // /
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;0,5 4,1",                     // 0
    "1,1 2,0 2,6;1,6 3,6",                                             // 1
    "0,1 1,0 3,0 4,1 4,2 0,6 4,6",                                     // 2
    "0,0 4,0 2,2 3,2 4,3 4,5 3,6 1,6 0,5",                             // 3
    "3,6 3,0 0,4 4,4",                                                 // 4
    "4,0 0,0 0,2 3,2 4,3 4,5 3,6 0,6",                                 // 5
    "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 3,2 0,2",                         // 6
    "0,0 4,0 1,6",                                                     // 7
    "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3", // 8
    "4,4 1,4 0,3 0,1 1,0 3,0 4,1 4,5 3,6 1,6",                         // 9
    "2,2;2,5",                                                         // :
    "2,2;2,5 2,6 1,7",                                                 // ;
    "4,0 0,3 4,6",                                                     // <
    "0,2 4,2;0,4 4,4",                                                 // =
    "0,0 4,3 0,6",                                                     // >
    "0,1 1,0 3,0 4,1 4,2 2,3 2,4;2,6",                                 // ?
    "3,4 1,4 1,2 3,2 3,5 4,5 4,1 3,0 1,0 0,1 0,5 1,6 4,6",             // @
    "0,6 0,2 2,0 4,2 4,6;0,3 4,3",                                     // A
    "0,0 0,6 3,6 4,5 4,4 3,3 0,3;0,0 3,0 4,1 4,2 3,3",                 // B
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5",                                 // C
    "0,0 0,6 2,6 4,4 4,2 2,0 0,0",                                     // D
    "4,0 0,0 0,6 4,6;0,3 3,3",                                         // E
    "4,0 0,0 0,6;0,3 3,3",                                             // F
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3",                         // G
    "0,0 0,6;4,0 4,6;0,3 4,3",                                         // H
    "1,0 3,0;2,0 2,6;1,6 3,6",                                         // I
    "2,0 4,0;3,0 3,5 2,6 1,6 0,5",                                     // J
    "0,0 0,6;4,0 0,4;1,3 4,6",                                         // K
    "0,0 0,6 4,6",                                                     // L
    "0,6 0,0 2,3 4,0 4,6",                                             // M
    "0,6 0,0 4,6 4,0",                                                 // N
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0",                             // O
    "0,6 0,0 3,0 4,1 4,2 3,3 0,3",                                     // P
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;2,4 4,6",                     // Q
    "0,6 0,0 3,0 4,1 4,2 3,3 0,3;2,3 4,6",                             // R
    "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5",                 // S
    "0,0 4,0;2,0 2,6",                                                 // T
    "0,0 0,5 1,6 3,6 4,5 4,0",                                         // U
    "0,0 2,6 4,0",                                                     // V
    "0,0 1,6 2,3 3,6 4,0",                                             // W
    "0,0 4,6;4,0 0,6",                                                 // X
    "0,0 2,3 4,0;2,3 2,6",                                             // Y
    "0,0 4,0 0,6 4,6",                                                 // Z
    "3,0 2,0 2,6 3,6",                                                 // [
    "0,0 4,6",                                                         // backslash
    "1,0 2,0 2,6 1,6",                                                 // ]
    "0,2 2,0 4,2",                                                     // ^
    "0,7 4,7",                                                         // _
    "1,0 2,1",                                                         // `
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,                                                  // a to z
    "3,0 2,1 2,2 1,3 2,4 2,5 3,6",                                     // {
    "2,0 2,7",                                                         // |
    "1,0 2,1 2,2 3,3 2,4 2,5 1,6",                                     // }
    "0,3 1,2 3,4 4,3",                                                 // ~
};

// Characters past ASCII that the game's texts use: the times sign of counts ("Kor ×300", smaller than X and on the
// digits' middle line) and the arrow of before-and-after figures ("AP 5 → 4"), on the ASCII grid; and, full width,
// the kanji of the language list's name of Japanese ("日本語", in its own script) and of the friend rows' short
// times since a login ("2日前", "3時間前", "5分前", written so in every language) and of the events' end dates
// ("01月31日(Sunday) 23:59"), and the katakana of the new player's default name ("カエロ", shown in the name field
// until the player types another): drawn on a finer grid of 8 x 8 steps, each three quarters of a unit, so they fill
// a square of 6 units from the cap line to the baseline.
struct ExtraStrokes {
    int code;
    const char* strokes;
    float step = 1.0f;  // grid units per step of the strokes' points
    float width = 4.0f; // the glyph's width in grid units
};
const ExtraStrokes kExtraStrokes[] = {
    {0x00D7, "1,2 3,4;3,2 1,4"},                                      // multiplication sign
    {0x2192, "0,3 4,3;2,1 4,3 2,5"},                                  // rightwards arrow
    {0x65E5, "2,0 6,0 6,8 2,8 2,0;2,4 6,4", 0.75f, 6.0f},             // day (日)
    {0x672C, "0,2 8,2;4,0 4,8;4,2 0,7;4,2 8,7;2,6 6,6", 0.75f, 6.0f}, // origin (本)
    {0x8A9E, "2,0;0,2 3,2;1,4 3,4;1,6 3,6 3,8 1,8 1,6;4,0 8,0;6,0 5,4;4,2 7,2 7,4;4,4 8,4;5,6 7,6 7,8 5,8 5,6", 0.75f,
     6.0f},                                                                                           // word (語)
    {0x524D, "2,0 3,1;6,0 5,1;0,2 8,2;1,8 1,3 4,3 4,8 3,8;1,5 4,5;6,3 6,6;8,3 8,8 7,8", 0.75f, 6.0f}, // before (前)
    {0x5206, "3,0 0,4;5,0 8,4;2,4 6,4 6,8 5,8;4,4 3,7 1,8", 0.75f, 6.0f},                             // minute (分)
    {0x6642, "0,1 2,1 2,7 0,7 0,1;0,4 2,4;4,1 8,1;6,0 6,3;3,3 8,3;3,5 8,5;7,5 7,8 6,8;5,6", 0.75f, 6.0f}, // time (時)
    {0x9593, "0,8 0,0 3,0 3,3 0,3;5,3 5,0 8,0 8,8 7,8;3,4 5,4 5,8 3,8 3,4;3,6 5,6", 0.75f, 6.0f}, // interval (間)
    {0x6708, "2,0 6,0 6,8 5,8;2,0 2,6 1,8;2,3 6,3;2,5 6,5", 0.75f, 6.0f},                        // month (月)
    {0x30AB, "1,2 7,2 7,7 5,8;4,0 3,5 1,8", 0.75f, 6.0f},                                         // ka (カ)
    {0x30A8, "1,1 7,1;4,1 4,7;0,7 8,7", 0.75f, 6.0f},                                             // e (エ)
    {0x30ED, "1,1 7,1 7,7 1,7 1,1", 0.75f, 6.0f},                                                 // ro (ロ)
};

const ExtraStrokes* StrokesOfCode(int code) {
    static ExtraStrokes ascii;
    if (code >= 33 && code <= 126) {
        ascii = {code, kStrokes[code - 33]};
        return ascii.strokes != nullptr ? &ascii : nullptr;
    }
    for (const ExtraStrokes& e : kExtraStrokes)
        if (e.code == code)
            return &e;
    return nullptr;
}

struct Segment {
    float x0, y0, x1, y1;
};

// The strokes of a character in grid units (y down from the cap line) and its width, or false when the typeface
// lacks it.
bool StrokesOf(int code, std::vector<Segment>& segments, float& width) {
    segments.clear();
    width = 4.0f;
    bool lower = false;
    if (code >= 'a' && code <= 'z') {
        code -= 'a' - 'A';
        lower = true;
    }
    const ExtraStrokes* glyph = StrokesOfCode(code);
    if (glyph == nullptr)
        return code == 32;
    width = glyph->width;
    const char* p = glyph->strokes;
    float px = 0, py = 0;
    bool havePoint = false;
    while (*p != 0) {
        if (*p == ';') {
            havePoint = false;
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        const float x = float(p[0] - '0') * glyph->step;
        float y = float(p[2] - '0') * glyph->step;
        p += 3;
        // Lower case: the capital squeezed between the x-height (unit 2) and the baseline.
        if (lower)
            y = 2.0f + y * (4.0f / 6.0f);
        const bool endsPolyline = *p == 0 || *p == ';';
        if (havePoint)
            segments.push_back(Segment{px, py, x, y});
        else if (endsPolyline)
            segments.push_back(Segment{x, y, x, y}); // a dot
        px = x;
        py = y;
        havePoint = true;
    }
    return true;
}

float DistanceToSegment(float x, float y, const Segment& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = x - (s.x0 + t * dx), ey = y - (s.y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

std::vector<uint8_t> s_StrokeBitmap;
std::vector<Segment> s_StrokeSegments;

} // namespace

bool RenderStrokeGlyph(Font& font, int code, int size, int style, Font::GlyphBitmap& out) {
    float glyphWidth = 4.0f;
    if (!StrokesOf(code, s_StrokeSegments, glyphWidth))
        return false;
    // Sizes are bounded by the callers (0 to 1000); 0 means the font's own size.
    const float pixels = float(size > 0 ? size : std::max(1, font.GetFontSize()));
    const float unit = pixels * 0.7f / 6.0f;
    const bool bold = (style & 1) != 0, italic = (style & 2) != 0;
    const float thickness = std::max(1.0f, pixels * 0.09f) * (bold ? 1.7f : 1.0f);
    const float slant = italic ? 0.2f : 0.0f;
    const float pad = thickness * 0.5f + 1.0f;
    out.advance = std::floor(glyphWidth * unit + thickness + 1.5f * unit + 0.5f);
    if (s_StrokeSegments.empty()) {
        out.pixels = nullptr;
        out.width = out.rows = out.pitch = 0;
        out.vert = Rectf();
        return true;
    }
    const int width = int(std::ceil(glyphWidth * unit + 7.0f * unit * slant + 2.0f * pad));
    const int rows = int(std::ceil(7.0f * unit + 2.0f * pad));
    s_StrokeBitmap.assign(size_t(width) * size_t(rows), 0);
    const float half = thickness * 0.5f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            // The pixel centre in grid units; italic shifts rows above the baseline to the right.
            const float gy = (float(r) + 0.5f - pad) / unit;
            const float gx = (float(c) + 0.5f - pad - (6.0f - gy) * unit * slant - unit * slant) / unit;
            float nearest = 1e9f;
            for (const Segment& s : s_StrokeSegments)
                nearest = std::min(nearest, DistanceToSegment(gx, gy, s));
            const float coverage = std::clamp(half + 0.5f - nearest * unit, 0.0f, 1.0f);
            s_StrokeBitmap[size_t(r) * size_t(width) + size_t(c)] = uint8_t(coverage * 255.0f + 0.5f);
        }
    }
    out.pixels = s_StrokeBitmap.data();
    out.width = width;
    out.rows = rows;
    out.pitch = width;
    // As the FreeType path reports them: left bearing, top above the baseline less the ascent, size, height down.
    const float top = 6.0f * unit + pad;
    out.vert = Rectf(std::floor(unit * 0.5f), std::floor(top + 0.5f) - font.GetAscent(), float(width), -float(rows));
    return true;
}

Font* CreateStrokeFont(int fontSize) {
    fontSize = std::clamp(fontSize, 1, 1000);
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    texture->Reset();
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->SetName("Arial");
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(fontSize);
    font->SetLineSpacing(std::floor(float(fontSize) * 1.2f + 0.5f));
    font->SetAscent(std::floor(float(fontSize) * 0.8f + 0.5f));
    font->SetTexture(texture);
    font->GetFontNames().push_back(kStrokeFontFamily);
    font->SetOwnGlyphRenderer(&RenderStrokeGlyph);
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return font;
}

bool NamesStrokeFont(const Font& font) {
    if (!font.IsDynamic() || !font.GetFontData().empty())
        return false;
    const std::vector<std::string>& names = font.GetFontNames();
    return std::find(names.begin(), names.end(), kStrokeFontFamily) != names.end();
}
