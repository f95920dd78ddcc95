/*
 * Draws the face of a generated image, an icon, a text or both, over pixels that are already
 * there. DrawImageFace checks the JSON members, shares the room inside the frame between icon and
 * text, and draws the icon first. Icons are lists of shapes in a unit square, sampled through
 * Covers; letters are rows of "#" read from a pixel font file and enlarged by a whole factor. Both
 * reach the image through Canvas::Blend, the one place that turns top-down coordinates into
 * bottom-up rows. The icon table is built on first use and shared afterwards.
 */
#include "tools/contentbuilder/ImageDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ios/JsonValue.h"
#include "tools/contentbuilder/AssetKindMaker.h"
#include "tools/contentbuilder/TextureImport.h"

using ios::JsonValue;

// Named, not anonymous: the unity build puts other makers' helpers beside these.
namespace face_draw {

constexpr float kPi = 3.14159265358979f;

// ---- shapes of the icons, in a unit square (y down) ----

struct Shape {
    enum class Kind { kPolygon, kCircle, kRect };
    Kind kind = Kind::kPolygon;
    std::vector<float> points;        // x, y pairs of a polygon
    float a = 0, b = 0, c = 0, d = 0; // circle: cx, cy, r; rect: x0, y0, x1, y1
    bool cut = false;                 // removes what the shapes before it drew
};

// The points are x, y pairs, and the outline closes itself from the last point to the first.
Shape Polygon(std::vector<float> points, bool cut = false) {
    Shape s;
    s.points = std::move(points);
    s.cut = cut;
    return s;
}
Shape Circle(float cx, float cy, float r, bool cut = false) {
    Shape s;
    s.kind = Shape::Kind::kCircle;
    s.a = cx;
    s.b = cy;
    s.c = r;
    s.cut = cut;
    return s;
}
Shape Rect(float x0, float y0, float x1, float y1, bool cut = false) {
    Shape s;
    s.kind = Shape::Kind::kRect;
    s.a = x0;
    s.b = y0;
    s.c = x1;
    s.d = y1;
    s.cut = cut;
    return s;
}

// A bar from (x0, y0) to (x1, y1), `width` across, as a polygon.
Shape Bar(float x0, float y0, float x1, float y1, float width, bool cut = false) {
    // Offsets both ends by half the width at right angles to the bar. From (0.5, 0.04) to (0.5,
    // 0.96) with a width of 0.13, the bar covers x from 0.435 to 0.565. The ends are flat and stop
    // at the given points, which must differ because the length is a divisor.
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    return Polygon({x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, cut);
}

// Polygon points turned by `quarterTurns` quarter turns (clockwise on the screen) about the square's centre.
std::vector<float> Turned(std::vector<float> p, int quarterTurns) {
    for (int t = 0; t < quarterTurns; ++t)
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            // Both coordinates are read before either is overwritten. The left arrow's tip (0.05,
            // 0.5) becomes (0.5, 0.05), the tip of the up arrow.
            const float x = p[i] - 0.5f, y = p[i + 1] - 0.5f;
            p[i] = 0.5f - y;
            p[i + 1] = 0.5f + x;
        }
    return p;
}

// Alternates outer and inner corners, starting at the top, since -90 degrees points up when y runs
// down. Five tips give ten points, 36 degrees apart.
std::vector<float> StarPoints(float cx, float cy, float outer, float inner, int tips) {
    std::vector<float> p;
    for (int i = 0; i < tips * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float angle = kPi * (float(i) / float(tips) - 0.5f);
        p.push_back(cx + r * std::cos(angle));
        p.push_back(cy + r * std::sin(angle));
    }
    return p;
}

// The tip is at the left, the head reaches to x 0.5 and the shaft to x 0.95; the other three
// arrows are turns of these points.
const std::vector<float> kArrowLeft = {0.05f, 0.5f,  0.5f,  0.08f, 0.5f,  0.32f, 0.95f,
                                       0.32f, 0.95f, 0.68f, 0.5f,  0.68f, 0.5f,  0.92f};

// The order of shapes within an icon matters, because a cut removes only what came before it and
// later shapes draw over the hole. The map is built once and not changed afterwards, so pointers
// to its entries stay valid.
const std::map<std::string, std::vector<Shape>>& Icons() {
    static const std::map<std::string, std::vector<Shape>> icons = [] {
        std::map<std::string, std::vector<Shape>> m;
        m["arrowLeft"] = {Polygon(kArrowLeft)};
        m["arrowUp"] = {Polygon(Turned(kArrowLeft, 1))};
        m["arrowRight"] = {Polygon(Turned(kArrowLeft, 2))};
        m["arrowDown"] = {Polygon(Turned(kArrowLeft, 3))};
        m["play"] = {Polygon({0.22f, 0.1f, 0.9f, 0.5f, 0.22f, 0.9f})};
        m["pause"] = {Rect(0.2f, 0.12f, 0.4f, 0.88f), Rect(0.6f, 0.12f, 0.8f, 0.88f)};
        m["house"] = {Polygon({0.5f, 0.04f, 0.97f, 0.5f, 0.03f, 0.5f}), Rect(0.17f, 0.45f, 0.83f, 0.95f),
                      Rect(0.41f, 0.64f, 0.59f, 0.95f, true)};
        // The cut comes before the spokes and hub, leaving a rim between the radii 0.36 and 0.47;
        // placed last, it would remove them too.
        m["wheel"] = {Circle(0.5f, 0.5f, 0.47f),
                      Circle(0.5f, 0.5f, 0.36f, true),
                      Rect(0.46f, 0.08f, 0.54f, 0.92f),
                      Rect(0.08f, 0.46f, 0.92f, 0.54f),
                      Bar(0.22f, 0.22f, 0.78f, 0.78f, 0.08f),
                      Bar(0.78f, 0.22f, 0.22f, 0.78f, 0.08f),
                      Circle(0.5f, 0.5f, 0.12f)};
        std::vector<Shape> gear;
        for (int i = 0; i < 8; ++i) {
            const float angle = kPi * float(i) / 4.0f;
            // Eight teeth, 45 degrees apart, are bars that start at the centre. The disc below
            // joins them, and the hole is cut last so that it goes through the bars as well.
            gear.push_back(Bar(0.5f, 0.5f, 0.5f + 0.47f * std::cos(angle), 0.5f + 0.47f * std::sin(angle), 0.16f));
        }
        gear.push_back(Circle(0.5f, 0.5f, 0.34f));
        gear.push_back(Circle(0.5f, 0.5f, 0.14f, true));
        m["gear"] = gear;
        m["flag"] = {Rect(0.14f, 0.05f, 0.24f, 0.95f), Polygon({0.24f, 0.07f, 0.9f, 0.3f, 0.24f, 0.54f})};
        m["bubble"] = {Circle(0.5f, 0.42f, 0.4f), Polygon({0.28f, 0.7f, 0.16f, 0.97f, 0.55f, 0.78f})};
        m["bag"] = {Circle(0.5f, 0.36f, 0.24f), Circle(0.5f, 0.36f, 0.15f, true), Rect(0.12f, 0.38f, 0.88f, 0.95f)};
        // The shoulders are the top of a large circle, which starts at 0.98 - 0.42 = 0.56; the
        // final cut trims the strip below 0.96.
        m["person"] = {Circle(0.5f, 0.27f, 0.19f), Circle(0.5f, 0.98f, 0.42f), Rect(0.0f, 0.96f, 1.0f, 1.0f, true)};
        m["dots"] = {Circle(0.17f, 0.5f, 0.12f), Circle(0.5f, 0.5f, 0.12f), Circle(0.83f, 0.5f, 0.12f)};
        // The centre lies slightly low because the two bottom tips reach less far down than the
        // top tip reaches up: the star then spans about 0.06 to 0.93.
        m["star"] = {Polygon(StarPoints(0.5f, 0.54f, 0.48f, 0.2f, 5))};
        m["cross"] = {Bar(0.12f, 0.12f, 0.88f, 0.88f, 0.2f), Bar(0.88f, 0.12f, 0.12f, 0.88f, 0.2f)};
        m["plus"] = {Rect(0.4f, 0.08f, 0.6f, 0.92f), Rect(0.08f, 0.4f, 0.92f, 0.6f)};
        m["minus"] = {Rect(0.08f, 0.4f, 0.92f, 0.6f)};
        m["check"] = {Bar(0.08f, 0.52f, 0.38f, 0.84f, 0.18f), Bar(0.32f, 0.84f, 0.92f, 0.16f, 0.18f)};
        // The body covers the lower part of the ring, so that only the shackle shows above it, and
        // the keyhole is cut after the body.
        m["lock"] = {Circle(0.5f, 0.38f, 0.28f), Circle(0.5f, 0.38f, 0.17f, true), Rect(0.14f, 0.44f, 0.86f, 0.95f),
                     Rect(0.45f, 0.6f, 0.55f, 0.8f, true)};
        m["gem"] = {Polygon({0.25f, 0.12f, 0.75f, 0.12f, 0.95f, 0.38f, 0.5f, 0.92f, 0.05f, 0.38f})};
        m["coin"] = {Circle(0.5f, 0.5f, 0.46f), Circle(0.5f, 0.5f, 0.34f, true), Rect(0.43f, 0.28f, 0.57f, 0.72f)};
        m["sword"] = {Polygon({0.86f, 0.06f, 0.94f, 0.14f, 0.4f, 0.68f, 0.32f, 0.6f}),
                      Bar(0.2f, 0.52f, 0.48f, 0.8f, 0.1f), Bar(0.33f, 0.67f, 0.12f, 0.88f, 0.12f)};
        m["circle"] = {Circle(0.5f, 0.5f, 0.46f)};
        m["ring"] = {Circle(0.5f, 0.5f, 0.46f), Circle(0.5f, 0.5f, 0.3f, true)};
        // The wheels are hollowed out before the frame is added, so the frame's ends still show
        // inside them.
        m["bike"] = {Circle(0.2f, 0.72f, 0.18f),
                     Circle(0.2f, 0.72f, 0.1f, true),
                     Circle(0.8f, 0.72f, 0.18f),
                     Circle(0.8f, 0.72f, 0.1f, true),
                     Polygon({0.2f, 0.72f, 0.42f, 0.38f, 0.7f, 0.38f, 0.8f, 0.72f, 0.72f, 0.72f, 0.64f, 0.5f, 0.46f,
                              0.5f, 0.28f, 0.72f}),
                     Rect(0.62f, 0.22f, 0.74f, 0.42f)};
        m["gift"] = {Rect(0.1f, 0.36f, 0.9f, 0.94f), Rect(0.06f, 0.24f, 0.94f, 0.4f),
                     Rect(0.44f, 0.24f, 0.56f, 0.94f, true), Circle(0.36f, 0.18f, 0.1f), Circle(0.64f, 0.18f, 0.1f)};
        // The elements' pictures (their icons in the element columns): fire a flame, thunder a bolt, frost a
        // snowflake, water a drop, wind three gusts, earth a peak, gravity a weight pressing down, poison bubbles,
        // holy a four-pointed star. Two elements sharing a first letter (fire, frost) read apart by these.
        m["flame"] = {Polygon({0.46f, 0.02f, 0.62f, 0.34f, 0.8f, 0.1f, 0.88f, 0.5f, 0.84f, 0.8f, 0.64f, 0.97f, 0.36f,
                               0.97f, 0.16f, 0.8f, 0.12f, 0.5f, 0.22f, 0.22f, 0.34f, 0.42f}),
                      Polygon({0.5f, 0.5f, 0.66f, 0.76f, 0.58f, 0.92f, 0.42f, 0.92f, 0.34f, 0.76f}, true)};
        m["bolt"] = {Polygon({0.6f, 0.03f, 0.18f, 0.58f, 0.46f, 0.58f, 0.34f, 0.97f, 0.82f, 0.38f, 0.54f, 0.38f,
                              0.7f, 0.03f})};
        m["snow"] = {Bar(0.5f, 0.04f, 0.5f, 0.96f, 0.13f), Bar(0.1f, 0.27f, 0.9f, 0.73f, 0.13f),
                     Bar(0.1f, 0.73f, 0.9f, 0.27f, 0.13f)};
        m["drop"] = {Circle(0.5f, 0.64f, 0.31f), Polygon({0.5f, 0.04f, 0.78f, 0.54f, 0.22f, 0.54f})};
        m["wind"] = {Rect(0.06f, 0.18f, 0.7f, 0.32f), Rect(0.22f, 0.43f, 0.94f, 0.57f), Rect(0.06f, 0.68f, 0.6f, 0.82f)};
        m["peak"] = {Polygon({0.03f, 0.92f, 0.36f, 0.3f, 0.5f, 0.52f, 0.66f, 0.14f, 0.97f, 0.92f})};
        m["weight"] = {Rect(0.4f, 0.04f, 0.6f, 0.36f), Polygon({0.16f, 0.34f, 0.84f, 0.34f, 0.5f, 0.74f}),
                       Rect(0.08f, 0.82f, 0.92f, 0.96f)};
        m["bubbles"] = {Circle(0.34f, 0.64f, 0.26f), Circle(0.7f, 0.34f, 0.18f), Circle(0.76f, 0.8f, 0.12f)};
        m["holy"] = {Polygon(StarPoints(0.5f, 0.5f, 0.48f, 0.14f, 4))};
        // The rectangular cut takes the lower left quarter out of the ring and leaves the hook;
        // the stem and the dot follow it so that they are not cut.
        m["question"] = {Circle(0.5f, 0.34f, 0.3f), Circle(0.5f, 0.34f, 0.16f, true),
                         Rect(0.2f, 0.34f, 0.5f, 0.66f, true), Rect(0.42f, 0.5f, 0.58f, 0.7f),
                         Circle(0.5f, 0.86f, 0.09f)};
        return m;
    }();
    return icons;
}

// Counts the edges crossed by a ray going right from the point; an odd number means inside. For
// the play triangle at (0.5, 0.5), the lower right edge crosses at x 0.9 and counts, while the
// left edge at x 0.22 lies behind the point, so the result is inside.
bool InPolygon(const std::vector<float>& p, float x, float y) {
    bool inside = false;
    const size_t n = p.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        // The comparison treats an endpoint level with the ray as above it, so a corner shared by
        // two edges is not counted twice where the outline passes through. Horizontal edges fail
        // the first test, which keeps yj - yi from being 0 in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool Covers(const std::vector<Shape>& shapes, float x, float y) {
    bool on = false;
    for (const Shape& s : shapes) {
        bool in = false;
        switch (s.kind) {
        case Shape::Kind::kPolygon:
            in = InPolygon(s.points, x, y);
            break;
        case Shape::Kind::kCircle:
            in = (x - s.a) * (x - s.a) + (y - s.b) * (y - s.b) <= s.c * s.c;
            break;
        case Shape::Kind::kRect:
            in = x >= s.a && x <= s.c && y >= s.b && y <= s.d;
            break;
        }
        // The last shape that contains the point decides. At the centre of the ring icon the outer
        // circle sets it on and the cut sets it off again.
        if (in)
            on = !s.cut;
    }
    return on;
}

// ---- pixels ----

struct Canvas {
    // Held by reference, so the image must outlive the canvas; Blend is const and still changes
    // the pixels.
    Image& image;
    // Blends `colour` with coverage `cover` (0..1) over the pixel at (x, y), y counted from the top.
    void Blend(int x, int y, const uint8_t colour[4], float cover) const {
        // Drawing past an edge is clipped here, so callers need no bounds checks of their own.
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight() || cover <= 0)
            return;
        // Row 0 of the image is the bottom one: in an image 32 high, y 0 is stored row 31. Pixels
        // are taken to be four bytes each.
        uint8_t* px = image.GetImageData() + int64_t(image.GetHeight() - 1 - y) * image.GetRowBytes() + x * 4;
        // Source-over blending with colours not multiplied by their alpha. Opaque 255 at half
        // cover over an opaque 100 gives 127.5 + 50, rounded to 178. Over a fully transparent
        // pixel the old colour has no weight: the new one is taken whole, with an alpha of 128.
        const float a = cover * colour[3] / 255.0f, below = px[3] / 255.0f * (1 - a), out = a + below;
        // Happens when a colour of alpha 0 meets a transparent pixel; the division below would
        // then be by 0.
        if (out <= 0)
            return;
        for (int i = 0; i < 3; ++i)
            px[i] = uint8_t(std::lround((colour[i] * a + px[i] * below) / out));
        px[3] = uint8_t(std::lround(out * 255));
    }
};

void DrawIcon(const Canvas& canvas, const std::vector<Shape>& shapes, int x0, int y0, int side,
              const uint8_t colour[4]) {
    // Sixteen samples a pixel smooth the edges: 8 hits give a cover of 0.5. They sit at the
    // centres of a 4 x 4 grid, so parts of a shape outside the unit square are never sampled.
    constexpr int kSamples = 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += Covers(shapes, (x + (sx + 0.5f) / kSamples) / side, (y + (sy + 0.5f) / kSamples) / side);
            canvas.Blend(x0 + x, y0 + y, colour, float(hits) / (kSamples * kSamples));
        }
}

// A pixel font as text: each glyph has exactly size rows, and a "#" is an inked pixel.
struct PixelGlyphs {
    int size = 0;
    std::map<int32_t, std::vector<std::string>> glyphs;
};

// Takes the count of further bytes from the lead byte, so C3 A9 becomes 0xE9. It has no way to
// report an error, and a sequence cut off by the end of the string yields the bits read so far.
std::vector<int32_t> CodePoints(const std::string& s) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

bool ReadGlyphs(AssetMakeContext& ctx, const std::string& file, PixelGlyphs& font) {
    std::vector<uint8_t> bytes;
    if (!ctx.ReadSourceFile(file, bytes, 4u << 20))
        return false;
    JsonValue doc;
    std::string why;
    if (!ios::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), doc, why))
        return ctx.Fail(file + ": " + why);
    const JsonValue* size = doc.Find("size");
    const JsonValue* glyphs = doc.Find("glyphs");
    if (!size || size->type != JsonValue::Type::kNumber || !glyphs || glyphs->type != JsonValue::Type::kObject)
        return ctx.Fail(file + " is not a pixel font ({\"size\", \"glyphs\"})");
    font.size = int(size->number);
    for (const auto& [key, rows] : glyphs->object) {
        const std::vector<int32_t> cp = CodePoints(key);
        // A key stands for exactly one character, and the row count must equal the size, since the
        // drawing loop indexes rows up to font.size.
        if (cp.size() != 1 || rows.type != JsonValue::Type::kArray || int(rows.array.size()) != font.size)
            return ctx.Fail(file + ": the glyph \"" + key + "\" is not " + std::to_string(font.size) + " rows");
        std::vector<std::string>& out = font.glyphs[cp[0]];
        for (const JsonValue& row : rows.array)
            out.push_back(row.string);
    }
    return true;
}

// The first row speaks for the whole glyph; the drawing loop checks the length of each row itself,
// so a shorter row is blank at its end.
int GlyphWidth(const std::vector<std::string>& rows) {
    return rows.empty() ? 0 : int(rows[0].size());
}

// One font pixel separates neighbours and none follows the last: widths of 5, 3 and 5 make 15.
// Each character must be in the font, because at() throws for one that is not.
int LineWidth(const PixelGlyphs& font, const std::vector<int32_t>& line) {
    int w = 0;
    for (size_t i = 0; i < line.size(); ++i)
        w += GlyphWidth(font.glyphs.at(line[i])) + (i + 1 < line.size() ? 1 : 0);
    return w;
}

// A missing key leaves out as the caller set it, which is how defaults work. On a bad colour it
// clears ok and returns the message; it never sets ok to true.
std::string ColourMember(const JsonValue& source, const char* key, uint8_t out[4], bool& ok) {
    if (const JsonValue* v = source.Find(key)) {
        if (!ParseColour(v, out)) {
            ok = false;
            return std::string("\"") + key + "\" must be \"#rrggbb\" or \"#rrggbbaa\"";
        }
    }
    return {};
}

} // namespace face_draw

const std::vector<std::string>& DrawableIconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // The map is ordered by key, so the names come out sorted.
        for (const auto& [name, shapes] : face_draw::Icons())
            n.push_back(name);
        return n;
    }();
    return names;
}

bool GeneratedImageHasFace(const JsonValue& source) {
    if (source.type != JsonValue::Type::kObject)
        return false;
    const JsonValue* text = source.Find("text");
    // An icon counts whatever its type; DrawImageFace is the one to refuse an icon that is not a
    // string. An empty text is no face.
    return (text && text->type == JsonValue::Type::kString && !text->string.empty()) || source.Find("icon");
}

// Returns true with the image untouched when neither member is present. Errors in the font or the
// text are found after the icon has been drawn, so on false the image may already be changed.
bool DrawImageFace(AssetMakeContext& ctx, const JsonValue& source, int frameWidth, Image& rgba) {
    const JsonValue* textValue = source.Find("text");
    const JsonValue* iconValue = source.Find("icon");
    if (!textValue && !iconValue)
        return true;
    if ((textValue && textValue->type != JsonValue::Type::kString) ||
        (iconValue && iconValue->type != JsonValue::Type::kString))
        return ctx.Fail("a generated image's \"text\" and \"icon\" are strings");
    uint8_t textColour[4] = {255, 255, 255, 255};
    bool ok = true;
    std::string why = face_draw::ColourMember(source, "textColor", textColour, ok);
    uint8_t iconColour[4];
    // The icon starts with the text's colour, so "textColor" alone colours both and "iconColor"
    // changes the icon only.
    std::copy(textColour, textColour + 4, iconColour);
    if (ok)
        why = face_draw::ColourMember(source, "iconColor", iconColour, ok);
    if (!ok)
        return ctx.Fail("a generated image's " + why);

    const std::vector<face_draw::Shape>* icon = nullptr;
    if (iconValue) {
        auto found = face_draw::Icons().find(iconValue->string);
        if (found == face_draw::Icons().end()) {
            std::string known;
            for (const std::string& n : DrawableIconNames())
                known += (known.empty() ? "" : ", ") + n;
            return ctx.Fail("a generated image names the icon \"" + iconValue->string + "\", which is none of " +
                            known);
        }
        icon = &found->second;
    }
    const int w = rgba.GetWidth(), h = rgba.GetHeight();
    // The frame plus a sixteenth of the shorter side, at least one pixel: 64 x 32 with a frame of
    // 2 gives a margin of 4 and an inside of 56 x 24.
    const int margin = frameWidth + std::max(1, std::min(w, h) / 16);
    const int innerW = w - 2 * margin, innerH = h - 2 * margin;
    if (innerW < 3 || innerH < 3)
        return ctx.Fail("a generated image of " + std::to_string(w) + "x" + std::to_string(h) +
                        " has no room inside its frame for a face");
    const face_draw::Canvas canvas{rgba};
    int textX = margin, textY = margin, textW = innerW, textH = innerH;
    const bool hasText = textValue && !textValue->string.empty();
    if (icon) {
        int side, ix, iy;
        if (!hasText) {
            side = std::min(innerW, innerH);
            ix = margin + (innerW - side) / 2;
            iy = margin + (innerH - side) / 2;
        } else if (w > 2 * h) {
            // On a wide image the icon stands left of the text. At 128 x 32 with a frame of 2 the
            // margin is 4 and the side 24, so the text starts at x 32 and has 92 pixels.
            side = innerH;
            ix = margin;
            iy = margin;
            textX = margin + side + margin;
            textW = innerW - side - margin;
        } else {
            // Otherwise the icon sits above the text and takes at most half the height. At 64 x 64
            // with a frame of 2 the inside is 52, the side 26, and the text has 25 rows from y 33.
            side = std::min(innerW, innerH / 2);
            ix = margin + (innerW - side) / 2;
            iy = margin;
            textY = margin + side + 1;
            textH = innerH - side - 1;
        }
        face_draw::DrawIcon(canvas, *icon, ix, iy, side, iconColour);
    }
    if (!hasText)
        return true;

    const JsonValue* fontValue = source.Find("font");
    const std::string fontFile =
        fontValue && fontValue->type == JsonValue::Type::kString ? fontValue->string : "font/font24_x.json";
    face_draw::PixelGlyphs font;
    if (!face_draw::ReadGlyphs(ctx, fontFile, font))
        return false;
    // Starts with one line, so even a text of line feeds alone has a line count to divide by; a
    // line feed at the end adds an empty line that takes up height.
    std::vector<std::vector<int32_t>> lines(1);
    for (int32_t cp : face_draw::CodePoints(textValue->string)) {
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        // Checked for the whole text before anything is measured, because LineWidth and the
        // drawing loop look glyphs up with at().
        if (!font.glyphs.count(cp))
            return ctx.Fail("the text \"" + textValue->string + "\" of a generated image has a character " + fontFile +
                            " does not draw (U+" + std::to_string(cp) + ")");
        lines.back().push_back(cp);
    }
    int widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, face_draw::LineWidth(font, line));
    const int lineCount = int(lines.size());
    // Lines are the font's rows apart plus two pixels of the font, scaled as a whole.
    const int unitH = lineCount * font.size + (lineCount - 1) * 2;
    // Whole division keeps every font pixel the same size. A text of 40 x 12 in a room of 92 x 24
    // gets min(2, 2) = 2. A text of empty lines has no width, so only its height counts.
    int scale = std::min(widest > 0 ? textW / widest : textH / unitH, textH / unitH);
    // "textScale" caps the scale, so the faces of a row of buttons share one size of letters.
    if (const JsonValue* cap = source.Find("textScale")) {
        if (cap->type != JsonValue::Type::kNumber || cap->number < 1 || cap->number > 64 ||
            cap->number != std::floor(cap->number))
            return ctx.Fail("a generated image's \"textScale\" is a whole number from 1 to 64");
        // Only lowers the scale; a cap larger than the room allows has no effect.
        scale = std::min(scale, int(cap->number));
    }
    // The scale is 0 when the text is larger than its room even at one pixel per font pixel.
    if (scale < 1)
        return ctx.Fail("the text \"" + textValue->string + "\" does not fit a generated image of " +
                        std::to_string(w) + "x" + std::to_string(h) + " (" + std::to_string(widest) + "x" +
                        std::to_string(unitH) + " pixels of the font in " + std::to_string(textW) + "x" +
                        std::to_string(textH) + ")");
    int y = textY + (textH - unitH * scale) / 2;
    for (const auto& line : lines) {
        // Each line is centred by its own width, while the block as a whole is centred in height.
        int x = textX + (textW - face_draw::LineWidth(font, line) * scale) / 2;
        for (int32_t cp : line) {
            const std::vector<std::string>& rows = font.glyphs.at(cp);
            for (int gy = 0; gy < font.size; ++gy)
                for (int gx = 0; gx < face_draw::GlyphWidth(rows); ++gx)
                    if (gx < int(rows[gy].size()) && rows[gy][gx] == '#')
                        for (int py = 0; py < scale; ++py)
                            for (int px = 0; px < scale; ++px)
                                canvas.Blend(x + gx * scale + px, y + gy * scale + py, textColour, 1.0f);
            // The extra column is the gap LineWidth counts, and the two extra rows below are those
            // in unitH; a change to one spacing has to be made in both places, or the text is no
            // longer centred and may leave its room.
            x += (face_draw::GlyphWidth(rows) + 1) * scale;
        }
        y += (font.size + 2) * scale;
    }
    return true;
}
