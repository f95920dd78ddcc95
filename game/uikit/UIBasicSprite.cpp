/*
 * Turns a sprite's dimensions, texture rectangles, border and colour into quads appended to three
 * parallel lists, with four entries in each list per quad. Fill stores the outer and inner texture
 * rectangles first and then chooses a fill by type; the fills read those members, so they depend
 * on Fill having run for the current sprite. Sliced and advanced fills take their grid lines from
 * SetUpSlices, while the filled type keeps quad corners in the same static arrays. Those arrays
 * are shared by all sprites, so one fill must finish with them before the next begins.
 */
#include "game/uikit/UIBasicSprite.h"

#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/RadialFill.h"
#include "game/uikit/LoomTools.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

// Scratch space with two meanings. After SetUpSlices, entry i holds the x of column line i and the
// y of row line i, not a corner; in FilledFill the entries are the four corners of one quad.
// Nothing in them may be relied on after a fill.
TavroEngine::Vector2 UIBasicSprite::mTempPos[4];
TavroEngine::Vector2 UIBasicSprite::mTempUVs[4];

namespace {

using Verts = BetterList<Vector3>;
using UVs = BetterList<Vector2>;
using Cols = BetterList<Color32>;

// One quad with an 8-bit colour taken as it is (a round trip through the float colour could lose a step). In line:
// a call passing twelve values cost a simple fill a quarter of the quad's writing.
[[gnu::always_inline]] inline void Quad(Verts& verts, UVs& uvs, Cols& cols, float v0x, float v1x, float v0y, float v1y,
                                        float u0x, float u1x, float u0y, float u1y, Color32 c) {
    // The corners run bottom left, top left, top right, bottom right. The texture coordinates
    // below and the corner arrays of FilledFill keep the same order, and the lists must grow
    // together, because an index means the same vertex in all three.
    Vector3* v = verts.Extend(4);
    v[0] = Vector3(v0x, v0y, 0);
    v[1] = Vector3(v0x, v1y, 0);
    v[2] = Vector3(v1x, v1y, 0);
    v[3] = Vector3(v1x, v0y, 0);
    Vector2* u = uvs.Extend(4);
    u[0] = Vector2(u0x, u0y);
    u[1] = Vector2(u0x, u1y);
    u[2] = Vector2(u1x, u1y);
    u[3] = Vector2(u1x, u0y);
    // The four colours as one 16-byte store of the colour's word spread over the lanes: written as four, they were
    // gathered on the stack in two 8-byte stores and read back in one 16-byte load, which waited for both.
    static_assert(sizeof(Color32) == 4);
    // Copying the bytes reads the colour as a word without breaking the aliasing rules, and the
    // unaligned store asks nothing of the list's memory alignment.
    uint32_t word;
    std::memcpy(&word, &c, sizeof(word));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cols.Extend(4)), _mm_set1_epi32(int32_t(word)));
}

// A quad given by its four corners (after a radial cut).
void Quad(Verts& verts, UVs& uvs, Cols& cols, const Vector2* xy, const Vector2* uv, Color32 c) {
    // Takes the corners as they come, so the arrays must already be in the order of the other
    // Quad.
    for (int i = 0; i < 4; ++i) {
        verts.Add(Vector3(xy[i].x, xy[i].y, 0));
        uvs.Add(uv[i]);
        cols.Add(c);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Properties

void UIBasicSprite::set_type(Type value) {
    // An unchanged value returns early, so setting the same type repeatedly does not mark the
    // widget as changed.
    if (mType == value)
        return;
    mType = value;
    MarkAsChanged();
}

void UIBasicSprite::set_flip(Flip value) {
    if (mFlip == value)
        return;
    mFlip = value;
    MarkAsChanged();
}

void UIBasicSprite::set_fillDirection(FillDirection value) {
    if (mFillDirection == value)
        return;
    mFillDirection = value;
    // Direction, amount and inversion just set mChanged, whereas type and flip go through
    // MarkAsChanged.
    mChanged = true;
}

void UIBasicSprite::set_fillAmount(float value) {
    // Compared after clamping, so 1.5 on a sprite that is already full changes nothing.
    const float clamped = Mathf::Clamp01(value);
    if (mFillAmount == clamped)
        return;
    mFillAmount = clamped;
    mChanged = true;
}

void UIBasicSprite::set_invert(bool value) {
    if (mInvert == value)
        return;
    mInvert = value;
    mChanged = true;
}

bool UIBasicSprite::hasBorder() {
    // The components are left, bottom, right, top in x, y, z, w, as SetUpSlices uses them. One
    // side other than zero is enough.
    const Vector4 b = border();
    return b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
}

int32_t UIBasicSprite::MinSize(float sum) {
    const Type t = type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIWidget::minWidth();
    // The sum of two opposite borders is rounded, made even and kept at 2 or more: 13.4 becomes
    // 13, then 14. At that size the two border slices fit without overlapping, up to rounding.
    int32_t w = Mathf::RoundToInt(sum);
    w += w & 1;
    return std::max(2, w);
}

int32_t UIBasicSprite::minWidth() {
    const Vector4 b = border() * pixelSize();
    return MinSize(b.x + b.z);
}

int32_t UIBasicSprite::minHeight() {
    const Vector4 b = border() * pixelSize();
    return MinSize(b.y + b.w);
}

namespace {

// drawingUVs' four values, in line where they are used at once: a Vector4 answered through the call's two registers
// was put together on the stack in two stores and read back in one load, which waited for them.
struct UVCorners {
    float x0, y0, x1, y1;
};
// A flip exchanges the ends of the texture range and leaves the positions alone. With an outer x
// range of 0.25..0.5, flipping horizontally gives x0 = 0.5 and x1 = 0.25, so the left edge shows
// the picture's right edge. The default also covers Nothing.
[[gnu::always_inline]] inline UVCorners FlippedUVs(const Rect& o, UIBasicSprite::Flip flip) {
    switch (flip) {
    case UIBasicSprite::Flip::Horizontally:
        return {o.xMax(), o.yMin(), o.xMin(), o.yMax()};
    case UIBasicSprite::Flip::Vertically:
        return {o.xMin(), o.yMax(), o.xMax(), o.yMin()};
    case UIBasicSprite::Flip::Both:
        return {o.xMax(), o.yMax(), o.xMin(), o.yMin()};
    default:
        return {o.xMin(), o.yMin(), o.xMax(), o.yMax()};
    }
}

} // namespace

Vector4 UIBasicSprite::drawingUVs() const {
    const UVCorners u = FlippedUVs(mOuterUV, mFlip);
    return Vector4(u.x0, u.y0, u.x1, u.y1);
}

Color32 UIBasicSprite::drawingColorWith(bool premultiply) {
    // The question first (asked by the caller), then the channels in registers: a colour kept across the call lay on
    // the stack, written as a 16-byte copy and one 4-byte alpha, and the 16-byte load of it waited for both stores (a
    // store-forwarding stall in every sprite's refill). LoomTools::ApplyPMA's steps: colour times alpha unless alpha
    // is 1.
    const float a = finalAlpha;
    float r = mColor.r, g = mColor.g, b = mColor.b;
    // Alpha itself is not multiplied. Colour (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5), and
    // after scaling and truncation the bytes 127, 63, 0, 127.
    if (premultiply && a != 1.0f) {
        r *= a;
        g *= a;
        b *= a;
    }
    // Color32(Color) in line, the library's steps per channel in four lanes: clamped to 0..1 with NaN as 0 (the
    // maximum answers its second operand, 0, for a NaN; a -0 becomes byte 0 either way), times 255, truncated.
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_setr_ps(r, g, b, a), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i n = _mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(255.0f)));
    // Two packs narrow the four lanes to 16 and then to 8 bits, leaving red in the lowest byte and
    // alpha in the highest, which is the order the shifts below take them apart.
    const uint32_t bytes = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(n, n), _mm_setzero_si128())));
    return Color32(uint8_t(bytes), uint8_t(bytes >> 8), uint8_t(bytes >> 16), uint8_t(bytes >> 24));
}

// ---------------------------------------------------------------------------------------------------------------
// Fills

void UIBasicSprite::Fill(Verts& verts, UVs& uvs, Cols& cols, const Rect& outer, const Rect& inner) {
    // Stored before the switch because the fills take their texture coordinates from these members
    // instead of parameters.
    mOuterUV = outer;
    mInnerUV = inner;
    switch (type()) {
    case Type::Simple:
        SimpleFill(verts, uvs, cols);
        break;
    case Type::Sliced:
        SlicedFill(verts, uvs, cols);
        break;
    case Type::Tiled:
        TiledFill(verts, uvs, cols);
        break;
    case Type::Filled:
        FilledFill(verts, uvs, cols);
        break;
    case Type::Advanced:
        AdvancedFill(verts, uvs, cols);
        break;
    }
}

void UIBasicSprite::Fill(Verts& verts, UVs& uvs, Cols& cols, float v0x, float v1x, float v0y, float v1y, float u0x,
                         float u1x, float u0y, float u1y, const Color& col) {
    // The colour is converted as given: neither the widget's own colour nor premultiplying is
    // applied here, so the caller has to do that.
    Quad(verts, uvs, cols, v0x, v1x, v0y, v1y, u0x, u1x, u0y, u1y, Color32(col));
}

void UIBasicSprite::SimpleFill(Verts& verts, UVs& uvs, Cols& cols) {
    // The colour first and the texture coordinates last, in line (the three questions are independent): a rectangle
    // kept across a later call is put on the stack as two 8-byte halves and read back in one 16-byte load, which
    // waits for both stores; the colour is one word.
    const Color32 c = drawingColor();
    const Vector4 v = drawingDimensions();
    SimpleFillWith(verts, uvs, cols, c, v);
}

void UIBasicSprite::SimpleFillWith(Verts& verts, UVs& uvs, Cols& cols, Color32 c, const Vector4& v) {
    // Colour and dimensions come from the caller, but the texture rectangle is the stored one, so
    // mOuterUV must already belong to this sprite. The dimensions are left, bottom, right, top,
    // which is why the quad takes them as x, z, y, w.
    const UVCorners u = FlippedUVs(mOuterUV, mFlip); // drawingUVs()
    Quad(verts, uvs, cols, v.x, v.z, v.y, v.w, u.x0, u.x1, u.y0, u.y1, c);
}

void UIBasicSprite::SetUpSlices(const Vector4& v, const Vector4& b) {
    Vector2* p = mTempPos;
    Vector2* u = mTempUVs;
    p[0] = Vector2(v.x, v.y);
    p[3] = Vector2(v.z, v.w);
    if (flippedHorizontally()) {
        // A flipped picture takes its borders along to the other side. For 0..100 with a left
        // border of 10 and a right border of 20 the lines are 0, 10, 80, 100; flipped they are 0,
        // 20, 90, 100, with the texture running from xMax down to xMin. Changing only one of the
        // two would stretch the borders.
        p[1].x = p[0].x + b.z;
        p[2].x = p[3].x - b.x;
        u[0].x = mOuterUV.xMax();
        u[1].x = mInnerUV.xMax();
        u[2].x = mInnerUV.xMin();
        u[3].x = mOuterUV.xMin();
    } else {
        p[1].x = p[0].x + b.x;
        p[2].x = p[3].x - b.z;
        u[0].x = mOuterUV.xMin();
        u[1].x = mInnerUV.xMin();
        u[2].x = mInnerUV.xMax();
        u[3].x = mOuterUV.xMax();
    }
    if (flippedVertically()) {
        // The same exchange for top and bottom, independent of the horizontal one, so flipping
        // both ways needs no case of its own.
        p[1].y = p[0].y + b.w;
        p[2].y = p[3].y - b.y;
        u[0].y = mOuterUV.yMax();
        u[1].y = mInnerUV.yMax();
        u[2].y = mInnerUV.yMin();
        u[3].y = mOuterUV.yMin();
    } else {
        p[1].y = p[0].y + b.y;
        p[2].y = p[3].y - b.w;
        u[0].y = mOuterUV.yMin();
        u[1].y = mInnerUV.yMin();
        u[2].y = mInnerUV.yMax();
        u[3].y = mOuterUV.yMax();
    }
}

void UIBasicSprite::SlicedFill(Verts& verts, UVs& uvs, Cols& cols) {
    const Vector4 b = border() * pixelSize();
    // Without a border there is nothing to slice, and one quad over the outer rectangle replaces
    // the nine. centerType is not looked at in this case.
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color32 c = drawingColor();
    SetUpSlices(drawingDimensions(), b);
    const Vector2* p = mTempPos;
    const Vector2* u = mTempUVs;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // The centre is left out only for Invisible. Tiled is drawn stretched here like
            // Sliced, as this fill does not repeat the centre.
            if (centerType == AdvancedType::Invisible && x == 1 && y == 1)
                continue;
            Quad(verts, uvs, cols, p[x].x, p[x + 1].x, p[y].y, p[y + 1].y, u[x].x, u[x + 1].x, u[y].y, u[y + 1].y, c);
        }
}

void UIBasicSprite::TiledFill(Verts& verts, UVs& uvs, Cols& cols) {
    const Obj<TavroEngine::Texture> tex = mainTexture();
    if (tex == nullptr)
        return;
    // One tile is the inner rectangle in texels times the pixel size: an inner width of 0.25 on a
    // texture 256 wide gives 64 units at pixel size 1.
    const Vector2 size =
        Vector2(mInnerUV.width() * float(tex->width()), mInnerUV.height() * float(tex->height())) * pixelSize();
    // A tile below 2 units in either direction draws nothing. This also keeps the loops below from
    // standing still on a zero size or writing a huge number of quads.
    if (size.x < 2 || size.y < 2)
        return;
    const Color32 c = drawingColor();
    const Vector4 v = drawingDimensions();
    // Only the ends of the ranges are exchanged for a flip; the tiles are still laid from the
    // bottom left.
    float s0 = mInnerUV.xMin(), s1 = mInnerUV.xMax(), t0 = mInnerUV.yMin(), t1 = mInnerUV.yMax();
    if (flippedHorizontally())
        std::swap(s0, s1);
    if (flippedVertically())
        std::swap(t0, t1);
    for (float y0 = v.y; y0 < v.w; y0 += size.y) {
        float y1 = y0 + size.y;
        float t = t1;
        if (y1 > v.w) {
            // The last row is cut, not squeezed: the texture ends at the same fraction as the
            // tile. Starting from t0 makes this right for flipped ranges too.
            t = Mathf::Lerp(t0, t1, (v.w - y0) / size.y);
            y1 = v.w;
        }
        for (float x0 = v.x; x0 < v.z; x0 += size.x) {
            float x1 = x0 + size.x;
            float s = s1;
            if (x1 > v.z) {
                // With tiles of 64 over a width of 100, the second runs from 64 to 100 and ends at
                // 36/64 = 0.5625 of the texture range.
                s = Mathf::Lerp(s0, s1, (v.z - x0) / size.x);
                x1 = v.z;
            }
            Quad(verts, uvs, cols, x0, x1, y0, y1, s0, s, t0, t, c);
        }
    }
}

void UIBasicSprite::FilledFill(Verts& verts, UVs& uvs, Cols& cols) {
    // A nearly empty fill adds no vertices at all.
    if (mFillAmount < 0.001f)
        return;
    Vector4 v = drawingDimensions();
    Vector4 u = drawingUVs();
    const Color32 c = drawingColor();
    const float amount = mFillAmount;

    if (mFillDirection == FillDirection::Horizontal) {
        // Positions and texture shrink by the same fraction, so the picture is cropped rather than
        // squeezed. An amount of 0.25 over 0..200 leaves 0..50, or 150..200 when inverted.
        const float fv = (v.z - v.x) * amount;
        const float fu = (u.z - u.x) * amount;
        if (mInvert) {
            v.x = v.z - fv;
            u.x = u.z - fu;
        } else {
            v.z = v.x + fv;
            u.z = u.x + fu;
        }
    } else if (mFillDirection == FillDirection::Vertical) {
        const float fv = (v.w - v.y) * amount;
        const float fu = (u.w - u.y) * amount;
        if (mInvert) {
            v.y = v.w - fv;
            u.y = u.w - fu;
        } else {
            v.w = v.y + fv;
            u.w = u.y + fu;
        }
    }

    Vector2* p = mTempPos;
    Vector2* t = mTempUVs;
    // The scratch arrays hold corners here, in the order of Quad: bottom left, top left, top
    // right, bottom right.
    p[0] = Vector2(v.x, v.y);
    p[1] = Vector2(v.x, v.w);
    p[2] = Vector2(v.z, v.w);
    p[3] = Vector2(v.z, v.y);
    t[0] = Vector2(u.x, u.y);
    t[1] = Vector2(u.x, u.w);
    t[2] = Vector2(u.z, u.w);
    t[3] = Vector2(u.z, u.y);

    // A full radial fill needs no cutting and goes to the plain quad at the end. Horizontal and
    // vertical fills leave the switch by its default and end there too, already cropped.
    if (amount < 1) {
        // Sets P and U to the part (fx0..fx1, fy0..fy1) of the whole quad.
        const auto part = [&](float fx0, float fx1, float fy0, float fy1) {
            // Interpolates from v and u, not from the arrays themselves, because RadialCut has
            // changed those by the time the next half or quarter is set up.
            p[0].x = p[1].x = Mathf::Lerp(v.x, v.z, fx0);
            p[2].x = p[3].x = Mathf::Lerp(v.x, v.z, fx1);
            p[0].y = p[3].y = Mathf::Lerp(v.y, v.w, fy0);
            p[1].y = p[2].y = Mathf::Lerp(v.y, v.w, fy1);
            t[0].x = t[1].x = Mathf::Lerp(u.x, u.z, fx0);
            t[2].x = t[3].x = Mathf::Lerp(u.x, u.z, fx1);
            t[0].y = t[3].y = Mathf::Lerp(u.y, u.w, fy0);
            t[1].y = t[2].y = Mathf::Lerp(u.y, u.w, fy1);
        };
        switch (mFillDirection) {
        case FillDirection::Radial90:
            // A quarter turn covers the whole quad with a single cut, so no part is needed.
            if (RadialCut(p, t, amount, mInvert, 0))
                Quad(verts, uvs, cols, p, t, c);
            return;
        case FillDirection::Radial180:
            for (int side = 0; side < 2; ++side) {
                part(side == 0 ? 0.0f : 0.5f, side == 0 ? 0.5f : 1.0f, 0, 1);
                // Spreads the amount over two halves, the left first unless inverted. At 0.75 the
                // left gets 1.5, clamped to 1, and the right 0.5; inverted, the left gets 0.5 and
                // the right is full.
                const float val = mInvert ? amount * 2 - float(1 - side) : amount * 2 - float(side);
                if (RadialCut(p, t, Mathf::Clamp01(val), !mInvert, (side + 3) % 4))
                    Quad(verts, uvs, cols, p, t, c);
            }
            return;
        case FillDirection::Radial360:
            for (int corner = 0; corner < 4; ++corner) {
                // The quarters are visited bottom left, top left, top right, bottom right.
                const float fx0 = corner < 2 ? 0.0f : 0.5f;
                const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
                part(fx0, fx0 + 0.5f, fy0, fy0 + 0.5f);
                const int i = (corner + 2) % 4;
                // The number i is that of the opposite quarter and sets the turn. Not inverted,
                // filling goes top left, bottom left, bottom right, top right; inverted, it starts
                // top right and goes the other way. At 0.375 not inverted, the top left gets 1.5,
                // clamped to 1, the bottom left 0.5, and the other two fall below zero and are
                // clamped to 0.
                const float val = mInvert ? amount * 4 - float(i) : amount * 4 - float(3 - i);
                if (RadialCut(p, t, Mathf::Clamp01(val), mInvert, i))
                    Quad(verts, uvs, cols, p, t, c);
            }
            return;
        default:
            break;
        }
    }
    Quad(verts, uvs, cols, p, t, c);
}

bool UIBasicSprite::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner) {
    // The cut works on the caller's arrays in place, and its result tells the caller whether to
    // add the quad.
    return TavroEngine::RadialFill::Cut(xy, uv, fill, invert, corner);
}

void UIBasicSprite::RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner) {
    TavroEngine::RadialFill::CutCorners(xy, cos, sin, invert, corner);
}

void UIBasicSprite::AdvancedFill(Verts& verts, UVs& uvs, Cols& cols) {
    const Obj<TavroEngine::Texture> tex = mainTexture();
    // The tile size needs a texture, so without one nothing is drawn, not even the parts that are
    // merely stretched.
    if (tex == nullptr)
        return;
    const Vector4 b = border() * pixelSize();
    // The types of the centre and the edges have no effect without a border; the sprite is then
    // one stretched quad.
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color32 c = drawingColor();
    const Vector4 v = drawingDimensions();
    Vector2 tile =
        Vector2(mInnerUV.width() * float(tex->width()), mInnerUV.height() * float(tex->height())) * pixelSize();
    // Unlike the tiled fill, a tiny tile is raised to one unit instead of being refused, so the
    // tile loops keep advancing and the number of quads stays tied to the sprite's size.
    tile.x = std::max(tile.x, 1.0f);
    tile.y = std::max(tile.y, 1.0f);
    SetUpSlices(v, b);
    const Vector2* p = mTempPos;
    const Vector2* u = mTempUVs;

    // One row of tiles along x over P[1].x..P[2].x, spanning y0..y1 with t0..t1.
    const auto tileRow = [&](float y0, float y1, float t0, float t1) {
        for (float x0 = p[1].x; x0 < p[2].x; x0 += tile.x) {
            float x1 = x0 + tile.x;
            float s = u[2].x;
            if (x1 > p[2].x) {
                // Tiles of 40 over a middle 100 wide come out as 40, 40 and 20, the last ending
                // halfway through the texture. Going from u[1] to u[2] keeps the cut right when
                // flipped.
                s = Mathf::Lerp(u[1].x, u[2].x, (p[2].x - x0) / tile.x);
                x1 = p[2].x;
            }
            Quad(verts, uvs, cols, x0, x1, y0, y1, u[1].x, s, t0, t1, c);
        }
    };
    // One column of tiles along y over P[1].y..P[2].y, spanning x0..x1 with s0..s1.
    const auto tileColumn = [&](float x0, float x1, float s0, float s1) {
        for (float y0 = p[1].y; y0 < p[2].y; y0 += tile.y) {
            float y1 = y0 + tile.y;
            float t = u[2].y;
            if (y1 > p[2].y) {
                // The same cut at the upper end of a column; the width is that of the border slice
                // and is not repeated.
                t = Mathf::Lerp(u[1].y, u[2].y, (p[2].y - y0) / tile.y);
                y1 = p[2].y;
            }
            Quad(verts, uvs, cols, x0, x1, y0, y1, s0, s1, u[1].y, t, c);
        }
    };

    for (int x = 0; x < 3; ++x) {
        const int x2 = x + 1;
        for (int y = 0; y < 3; ++y) {
            const int y2 = y + 1;
            if (x == 1 && y == 1) {
                // An Invisible centre matches neither branch and adds nothing.
                if (centerType == AdvancedType::Tiled) {
                    // Cuts the last row in height, and tileRow then cuts each row's last tile in
                    // width, so the tile in the top right corner may be cut both ways.
                    for (float y0 = p[1].y; y0 < p[2].y; y0 += tile.y) {
                        float y1 = y0 + tile.y;
                        float t = u[2].y;
                        if (y1 > p[2].y) {
                            t = Mathf::Lerp(u[1].y, u[2].y, (p[2].y - y0) / tile.y);
                            y1 = p[2].y;
                        }
                        tileRow(y0, y1, u[1].y, t);
                    }
                } else if (centerType == AdvancedType::Sliced) {
                    Quad(verts, uvs, cols, p[1].x, p[2].x, p[1].y, p[2].y, u[1].x, u[2].x, u[1].y, u[2].y, c);
                }
            } else if (x == 1) {
                // The bottom or top edge.
                const AdvancedType edge = y == 0 ? bottomType : topType;
                if (edge == AdvancedType::Tiled)
                    tileRow(p[y].y, p[y2].y, u[y].y, u[y2].y);
                else if (edge == AdvancedType::Sliced)
                    Quad(verts, uvs, cols, p[1].x, p[2].x, p[y].y, p[y2].y, u[1].x, u[2].x, u[y].y, u[y2].y, c);
            } else if (y == 1) {
                // The left or right edge.
                const AdvancedType edge = x == 0 ? leftType : rightType;
                if (edge == AdvancedType::Tiled)
                    tileColumn(p[x].x, p[x2].x, u[x].x, u[x2].x);
                else if (edge == AdvancedType::Sliced)
                    Quad(verts, uvs, cols, p[x].x, p[x2].x, p[1].y, p[2].y, u[x].x, u[x2].x, u[1].y, u[2].y, c);
            } else {
                // Corners are stretched over their cell whatever the edge types are, so hiding the
                // edges does not hide them.
                Quad(verts, uvs, cols, p[x].x, p[x2].x, p[y].y, p[y2].y, u[x].x, u[x2].x, u[y].y, u[y2].y, c);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Registration

TAVRO_REGISTER_SCRIPT_TYPE(UIBasicSprite::Type, "", "UIBasicSprite/Type", "Tovrin1.dll") {
    using T = UIBasicSprite::Type;
    klass.EnumValue("Simple", T::Simple);
    klass.EnumValue("Sliced", T::Sliced);
    klass.EnumValue("Tiled", T::Tiled);
    klass.EnumValue("Filled", T::Filled);
    klass.EnumValue("Advanced", T::Advanced);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIBasicSprite::FillDirection, "", "UIBasicSprite/FillDirection", "Tovrin1.dll") {
    using F = UIBasicSprite::FillDirection;
    klass.EnumValue("Horizontal", F::Horizontal);
    klass.EnumValue("Vertical", F::Vertical);
    klass.EnumValue("Radial90", F::Radial90);
    klass.EnumValue("Radial180", F::Radial180);
    klass.EnumValue("Radial360", F::Radial360);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIBasicSprite::AdvancedType, "", "UIBasicSprite/AdvancedType", "Tovrin1.dll") {
    using A = UIBasicSprite::AdvancedType;
    klass.EnumValue("Invisible", A::Invisible);
    klass.EnumValue("Sliced", A::Sliced);
    klass.EnumValue("Tiled", A::Tiled);
}

TAVRO_REGISTER_SCRIPT_TYPE(UIBasicSprite::Flip, "", "UIBasicSprite/Flip", "Tovrin1.dll") {
    using F = UIBasicSprite::Flip;
    klass.EnumValue("Nothing", F::Nothing);
    klass.EnumValue("Horizontally", F::Horizontally);
    klass.EnumValue("Vertically", F::Vertically);
    klass.EnumValue("Both", F::Both);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIBasicSprite, "", "Tovrin1.dll") {
    // The serialized settings. mOuterUV and mInnerUV are not registered, as Fill sets them anew
    // before they are read.
    klass.Field<&UIBasicSprite::mType>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIBasicSprite::mFillDirection>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIBasicSprite::mFillAmount>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIBasicSprite::mInvert>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UIBasicSprite::mFlip>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    // The five part types are registered without the private flag or the attribute, unlike the
    // fields above.
    klass.Field<&UIBasicSprite::centerType>();
    klass.Field<&UIBasicSprite::leftType>();
    klass.Field<&UIBasicSprite::rightType>();
    klass.Field<&UIBasicSprite::bottomType>();
    klass.Field<&UIBasicSprite::topType>();
}
