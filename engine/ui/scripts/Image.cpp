/*
 * Builds the mesh of a UI picture in one of four styles, answers hit tests against its texture's
 * alpha and reports its natural size. Setters store a value and mark the graphic dirty; OnFillVBO
 * later picks the generator for the current type, and each generator appends its vertices to the
 * list four at a time. Drawing uses the override sprite when there is one, while the unit scale
 * and the hit-test mapping read the image's own sprite. The sliced and filled generators work in
 * static scratch arrays, so their contents last only until the next mesh is built. Registration at
 * the end exposes fields and enums to scripts.
 */
#include "engine/ui/scripts/Image.h"

#include <cmath>

#include "engine/render/api/TextureApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Attributes.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/RadialFill.h"
#include "engine/script/api/TavroException.h"
#include "engine/ui/scripts/CanvasMaterials.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::UI {

namespace {
// The quad being cut by the filled mesh (positions and texture coordinates); shared, main thread only.
Vector2 s_Xy[4], s_Uv[4];
// Grid lines of the sliced mesh, lowest first. Entry n holds the n-th vertical line in x and the
// n-th horizontal line in y; a cell takes x from one entry and y from another, so an entry is not
// a vertex by itself.
Vector2 s_VertScratch[4], s_UVScratch[4];
} // namespace

// A new sprite can change the texture and the preferred size as well as the mesh, so everything is
// marked dirty and not just the vertices.
void Image::set_sprite(const Obj<Sprite>& value) {
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        SetAllDirty();
}

// The sprite that is drawn: the override wins and the own sprite is the fallback. The result is
// null when neither is set, which callers have to test before using it.
Obj<Sprite> Image::overrideSprite() const {
    return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
}

void Image::set_overrideSprite(const Obj<Sprite>& value) {
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        SetAllDirty();
}

// These setters affect only the shape of the mesh, so a change marks the vertices alone, and
// storing an equal value costs no rebuild.
#define TAVRO_IMAGE_SETTER(Type, name, field)                                                                         \
    void Image::set_##name(Type value) {                                                                               \
        if (SetPropertyUtility::SetStruct(field, value))                                                               \
            SetVerticesDirty();                                                                                        \
    }
TAVRO_IMAGE_SETTER(Type, type, m_Type)
TAVRO_IMAGE_SETTER(bool, preserveAspect, m_PreserveAspect)
TAVRO_IMAGE_SETTER(bool, fillCenter, m_FillCenter)
TAVRO_IMAGE_SETTER(bool, fillClockwise, m_FillClockwise)
TAVRO_IMAGE_SETTER(int32_t, fillOrigin, m_FillOrigin)
#undef TAVRO_IMAGE_SETTER

void Image::set_fillMethod(FillMethod value) {
    // The same origin number means a different edge or corner under each method, so a changed
    // method starts again at 0. Code that sets both must therefore set the method first and the
    // origin second; assigning the method it already has keeps the origin.
    if (SetPropertyUtility::SetStruct(m_FillMethod, value)) {
        SetVerticesDirty();
        m_FillOrigin = 0;
    }
}

void Image::set_fillAmount(float value) {
    // Clamping comes before the comparison: setting 1.5 on an image already at 1 counts as no
    // change and triggers no rebuild.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        SetVerticesDirty();
}

bool Image::hasBorder() {
    Obj<Sprite> active = overrideSprite();
    if (!active)
        return false;
    const Vector4 b = active->border();
    // The sum of squares is above zero as soon as one side has a border, so a sprite with a left
    // border alone already counts.
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0.0f;
}

// Sprite pixels per canvas unit, the divisor that turns borders, padding and sizes into local
// units. With a sprite at 200 and a canvas at 100 the result is 2, so a 20 pixel border is drawn
// 10 units wide. Either value falls back to 100 when its sprite or canvas is absent; an override
// sprite does not count here.
float Image::pixelsPerUnit() {
    float spritePixels = 100.0f;
    if (m_Sprite)
        spritePixels = m_Sprite->pixelsPerUnit();
    float referencePixels = 100.0f;
    if (Obj<Canvas> c = canvas())
        referencePixels = c->referencePixelsPerUnit();
    return spritePixels / referencePixels;
}

Obj<Texture> Image::mainTexture() {
    Obj<Sprite> active = overrideSprite();
    return active ? Obj<Texture>(active->texture()) : Graphic::mainTexture();
}

// Loaded data bypasses the setters, so their ranges are restored here. Horizontal and vertical
// fills know origins 0 and 1, the radial ones 0 to 3; anything else becomes 0 and is not moved to
// the nearest valid value.
void Image::OnAfterDeserialize() {
    if (m_FillOrigin < 0 ||
        ((m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) && m_FillOrigin > 1) ||
        m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp(m_FillAmount, 0.0f, 1.0f);
}

void Image::OnFillVBO(const Ref<VertexList>& vbo) {
    // Without a sprite the base class draws its own mesh. The generators below rely on this test,
    // since they use the active sprite without checking it again.
    if (!overrideSprite()) {
        Graphic::OnFillVBO(vbo);
        return;
    }
    switch (m_Type) {
    case Type::Simple:
        GenerateSimpleSprite(vbo, m_PreserveAspect);
        break;
    case Type::Sliced:
        GenerateSlicedSprite(vbo);
        break;
    case Type::Filled:
        GenerateFilledSprite(vbo, m_PreserveAspect);
        break;
    case Type::Tiled:
        GenerateTiledSprite(vbo);
        break;
    default:
        break;
    }
}

// Returns the edges of the drawn area as left, bottom, right, top in local space, not as a
// position and a size. The sprite's transparent padding is left out, so the quad covers only the
// part that has texture.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect) {
    Obj<Sprite> active = overrideSprite();
    const Vector4 padding = Sprites::DataUtility::GetPadding(active);
    const Rect spriteRect = active->rect();
    const Vector2 size(spriteRect.width(), spriteRect.height());
    Rect r = GetPixelAdjustedRect();
    const int32_t w = Mathf::RoundToInt(size.x), h = Mathf::RoundToInt(size.y);
    // Padding as fractions of the sprite size. For a sprite 100 wide with 10 padding on the left
    // and 20 on the right, the drawn part runs from 0.1 to 0.8 of the rectangle.
    const Vector4 v(padding.x / float(w), padding.y / float(h), float(w - padding.z) / float(w),
                    float(h - padding.w) / float(h));
    if (shouldPreserveAspect && size.x * size.x + size.y * size.y > 0.0f) {
        const float spriteRatio = size.x / size.y, rectRatio = r.width() / r.height();
        const Vector2 pivot = rectTransform()->pivot();
        // The sprite is relatively wider than the rectangle, so the width stays and the height
        // shrinks. A 100 by 50 sprite in a 100 by 100 rectangle gets height 50, and the 50 left
        // over are shared out by the pivot: at pivot 0.5 the bottom edge moves up by 25. The other
        // branch does the same for the width.
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height();
            r.set_height(r.width() * (1.0f / spriteRatio));
            r.set_y(r.y() + (oldHeight - r.height()) * pivot.y);
        } else {
            const float oldWidth = r.width();
            r.set_width(r.height() * spriteRatio);
            r.set_x(r.x() + (oldWidth - r.width()) * pivot.x);
        }
    }
    return Vector4(r.x() + r.width() * v.x, r.y() + r.height() * v.y, r.x() + r.width() * v.z,
                   r.y() + r.height() * v.w);
}

void Image::GenerateSimpleSprite(const Ref<VertexList>& vbo, bool preserveAspect) {
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector4 uv = Sprites::DataUtility::GetOuterUV(overrideSprite());
    AddQuad(vbo, TemplateVertex(), Vector2(v.x, v.y), Vector2(v.z, v.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

// Adds four vertices in the order bottom left, top left, top right, bottom right, the same order
// the filled mesh uses. The vertex is taken by value, so the caller's template keeps its colour
// and other data for the next quad.
void Image::AddQuad(const Ref<VertexList>& vbo, UIVertex vertex, const Vector2& posMin, const Vector2& posMax,
                    const Vector2& uvMin, const Vector2& uvMax) {
    const float corners[4][4] = {{posMin.x, posMin.y, uvMin.x, uvMin.y},
                                 {posMin.x, posMax.y, uvMin.x, uvMax.y},
                                 {posMax.x, posMax.y, uvMax.x, uvMax.y},
                                 {posMax.x, posMin.y, uvMax.x, uvMin.y}};
    for (const auto& c : corners) {
        vertex.position = Vector3f(c[0], c[1], 0);
        vertex.uv0 = Vector2f(c[2], c[3]);
        vbo->Add(vertex);
    }
}

// Shrinks opposite borders in proportion when they don't fit, so that they meet instead of
// overlapping. Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5. Components 0
// and 2 belong to the width, 1 and 3 to the height.
Vector4 Image::GetAdjustedBorders(Vector4 border, const Rect& rect) {
    const float size[2] = {rect.width(), rect.height()};
    for (int axis = 0; axis <= 1; ++axis) {
        const float combined = border[axis] + border[axis + 2];
        // The zero test matters for a rectangle of negative size: without borders the ratio would
        // divide by zero.
        if (size[axis] < combined && combined != 0.0f) {
            const float ratio = size[axis] / combined;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    return border;
}

void Image::GenerateSlicedSprite(const Ref<VertexList>& vbo) {
    // With no border there is nothing to slice. The plain quad is then stretched over the whole
    // rectangle, whatever the preserve-aspect setting says.
    if (!hasBorder()) {
        GenerateSimpleSprite(vbo, false);
        return;
    }
    Obj<Sprite> active = overrideSprite();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(active);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(active);
    Vector4 padding = Sprites::DataUtility::GetPadding(active);
    Vector4 border = active->border();
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit();
    // The scale has to be applied before the fit test, because the rectangle is in local units and
    // the sprite's border in pixels.
    border = GetAdjustedBorders(Vector4(border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu), rect);
    padding = Vector4(padding.x / ppu, padding.y / ppu, padding.z / ppu, padding.w / ppu);
    // The outer lines come from the padding and the inner ones from the borders. With width 100,
    // borders of 10 and no padding, the x lines are 0, 10, 90 and 100, measured from the
    // rectangle's corner until the loop below adds its position.
    s_VertScratch[0] = Vector2(padding.x, padding.y);
    s_VertScratch[3] = Vector2(rect.width() - padding.z, rect.height() - padding.w);
    s_VertScratch[1] = Vector2(border.x, border.y);
    s_VertScratch[2] = Vector2(rect.width() - border.z, rect.height() - border.w);
    for (Vector2& v : s_VertScratch) {
        v.x += rect.x();
        v.y += rect.y();
    }
    s_UVScratch[0] = Vector2(outer.x, outer.y);
    s_UVScratch[1] = Vector2(inner.x, inner.y);
    s_UVScratch[2] = Vector2(inner.z, inner.w);
    s_UVScratch[3] = Vector2(outer.z, outer.w);
    const UIVertex vertex = TemplateVertex();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Cell 1,1 is the stretched middle. Leaving it out keeps the eight frame cells and
            // draws a hollow frame.
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            AddQuad(vbo, vertex, Vector2(s_VertScratch[x].x, s_VertScratch[y].y),
                    Vector2(s_VertScratch[x + 1].x, s_VertScratch[y + 1].y), Vector2(s_UVScratch[x].x, s_UVScratch[y].y),
                    Vector2(s_UVScratch[x + 1].x, s_UVScratch[y + 1].y));
        }
}

namespace {

// Fills the shared quad with a part of the full one, given as fractions from 0 to 1, and cuts the
// texture by the same fractions so that the picture keeps its place. Mind the argument order: the
// texture corners come as x, y, x, y, but the fractions as both x values and then both y values.
void LoadSubRect(const Vector4& v, float tx0, float ty0, float tx1, float ty1, float fx0, float fx1, float fy0,
                 float fy1) {
    s_Xy[0].x = s_Xy[1].x = Mathf::Lerp(v.x, v.z, fx0);
    s_Xy[2].x = s_Xy[3].x = Mathf::Lerp(v.x, v.z, fx1);
    s_Xy[0].y = s_Xy[3].y = Mathf::Lerp(v.y, v.w, fy0);
    s_Xy[1].y = s_Xy[2].y = Mathf::Lerp(v.y, v.w, fy1);
    s_Uv[0].x = s_Uv[1].x = Mathf::Lerp(tx0, tx1, fx0);
    s_Uv[2].x = s_Uv[3].x = Mathf::Lerp(tx0, tx1, fx1);
    s_Uv[0].y = s_Uv[3].y = Mathf::Lerp(ty0, ty1, fy0);
    s_Uv[1].y = s_Uv[2].y = Mathf::Lerp(ty0, ty1, fy1);
}

// Adds the four points now in the shared arrays, so it must run after the cut and before the next
// sub-rectangle is loaded.
void EmitPiece(const Ref<VertexList>& vbo, UIVertex vertex) {
    for (int i = 0; i < 4; ++i) {
        vertex.position = Vector3f(s_Xy[i].x, s_Xy[i].y, 0);
        vertex.uv0 = Vector2f(s_Uv[i].x, s_Uv[i].y);
        vbo->Add(vertex);
    }
}

// Origins past the four corners (the setter does not check them) are folded into 0..3, so a cut never indexes
// outside the quad.
int32_t CornerIndex(int32_t value) {
    // The remainder keeps the sign of its operand, hence the added 4: -1 gives -1, then 3, and 3
    // is the result; 5 gives 1.
    return ((value % 4) + 4) % 4;
}

} // namespace

// Linear fills shorten the quad itself; radial fills cut the whole quad, or its halves or
// quarters, through RadialCut. A fill below 0.001 adds no vertices, and a full radial fill skips
// the cutting and ends as one plain quad.
void Image::GenerateFilledSprite(const Ref<VertexList>& vbo, bool preserveAspect) {
    if (m_FillAmount < 0.001f)
        return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(overrideSprite());
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    const Vector4 uncut = v;
    if (m_FillMethod == FillMethod::Horizontal) {
        // The texture range shrinks by the same share as the quad, so the picture is uncovered and
        // not squeezed. On a quad from 0 to 100 with fill 0.25, origin 1 keeps 75 to 100 and any
        // other origin keeps 0 to 25.
        const float fill = (tx1 - tx0) * m_FillAmount;
        if (m_FillOrigin == 1) {
            v.x = v.z - (v.z - v.x) * m_FillAmount;
            tx0 = tx1 - fill;
        } else {
            v.z = v.x + (v.z - v.x) * m_FillAmount;
            tx1 = tx0 + fill;
        }
    } else if (m_FillMethod == FillMethod::Vertical) {
        const float fill = (ty1 - ty0) * m_FillAmount;
        if (m_FillOrigin == 1) {
            v.y = v.w - (v.w - v.y) * m_FillAmount;
            ty0 = ty1 - fill;
        } else {
            v.w = v.y + (v.w - v.y) * m_FillAmount;
            ty1 = ty0 + fill;
        }
    }
    s_Xy[0] = Vector2(v.x, v.y);
    s_Xy[1] = Vector2(v.x, v.w);
    s_Xy[2] = Vector2(v.z, v.w);
    s_Xy[3] = Vector2(v.z, v.y);
    s_Uv[0] = Vector2(tx0, ty0);
    s_Uv[1] = Vector2(tx0, ty1);
    s_Uv[2] = Vector2(tx1, ty1);
    s_Uv[3] = Vector2(tx1, ty0);
    const UIVertex vertex = TemplateVertex();
    const bool radial = m_FillMethod == FillMethod::Radial90 || m_FillMethod == FillMethod::Radial180 ||
                        m_FillMethod == FillMethod::Radial360;
    if (m_FillAmount < 1.0f && radial) {
        if (m_FillMethod == FillMethod::Radial90) {
            // The cut changes the shared arrays in place, and its result tells whether there is a
            // piece to add.
            if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, CornerIndex(m_FillOrigin)))
                EmitPiece(vbo, vertex);
            return;
        }
        if (m_FillMethod == FillMethod::Radial180) {
            // Each half takes up to half of the total fill. Origins 0 and 2 split the quad into
            // left and right halves, the others into bottom and top; for origins above 1 the two
            // halves swap their turn.
            for (int32_t side = 0; side < 2; ++side) {
                const int32_t even = m_FillOrigin > 1 ? 1 : 0;
                float fx0, fx1, fy0, fy1;
                if (m_FillOrigin == 0 || m_FillOrigin == 2) {
                    fy0 = 0;
                    fy1 = 1;
                    fx0 = side == even ? 0.0f : 0.5f;
                    fx1 = side == even ? 0.5f : 1.0f;
                } else {
                    fx0 = 0;
                    fx1 = 1;
                    fy0 = side == even ? 0.5f : 0.0f;
                    fy1 = side == even ? 1.0f : 0.5f;
                }
                // Both halves need a fresh load, since the cut of the previous one has overwritten
                // the arrays.
                LoadSubRect(uncut, outer.x, outer.y, outer.z, outer.w, fx0, fx1, fy0, fy1);
                // At fill 0.75 clockwise, side 0 gets 1.5 clamped to 1 and side 1 gets 0.5;
                // counter-clockwise the two shares change places.
                const float value = Mathf::Clamp01(m_FillClockwise ? m_FillAmount * 2 - float(side)
                                                                   : m_FillAmount * 2 - float(1 - side));
                // The pivot is the corner where both halves meet on the origin's edge. For origin
                // 0, side 0 is the left half with corner 3, its bottom right, and side 1 is the
                // right half with corner 0, its bottom left: both are the bottom middle of the
                // image.
                if (RadialCut(s_Xy, s_Uv, value, m_FillClockwise, CornerIndex(side + m_FillOrigin + 3)))
                    EmitPiece(vbo, vertex);
            }
            return;
        }
        // Quadrants run bottom left, top left, top right, bottom right, which is clockwise, so a
        // quadrant's number also gives its turn in the sweep.
        for (int32_t corner = 0; corner < 4; ++corner) {
            const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
            const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f, fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
            LoadSubRect(uncut, outer.x, outer.y, outer.z, outer.w, fx0, fx1, fy0, fy1);
            // Not a corner index: the origin only shifts each quadrant's turn, and the remainder keeps its sign
            // (a negative origin gives a quadrant a head start rather than wrapping round).
            const int32_t k = (corner + m_FillOrigin) % 4;
            // With fill 0.625, clockwise and origin 0, the total is 2.5 quarters: quadrants 0 and
            // 1 are full, quadrant 2 gets 0.5 and quadrant 3 clamps to 0.
            const float value =
                Mathf::Clamp01(m_FillClockwise ? m_FillAmount * 4 - float(k) : m_FillAmount * 4 - float(3 - k));
            // The corner opposite the quadrant's own number is the centre of the image, the point
            // all four cuts turn about: for the bottom left quadrant it is corner 2, its top
            // right.
            if (RadialCut(s_Xy, s_Uv, value, m_FillClockwise, (corner + 2) % 4))
                EmitPiece(vbo, vertex);
        }
        return;
    }
    EmitPiece(vbo, vertex);
}

bool Image::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner) {
    return RadialFill::Cut(xy, uv, fill, invert, corner);
}

void Image::RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner) {
    RadialFill::CutCorners(xy, cos, sin, invert, corner);
}

namespace {
// The next tile edge; a step too small to move the float (a tiny tile far from the origin) ends the loop instead of
// repeating for ever.
bool NextTileEdge(float& edge, float step) {
    const float next = edge + step;
    // Written as a negated test so that a NaN step also ends the loop, as does a zero or negative
    // one.
    if (!(next > edge))
        return false;
    edge = next;
    return true;
}
} // namespace

// Repeats the sprite's inner area over the middle, then repeats the edge strips along the sides
// and places each corner once. Without a border the inner area is the whole sprite and only the
// middle is drawn.
void Image::GenerateTiledSprite(const Ref<VertexList>& vbo) {
    Obj<Sprite> active = overrideSprite();
    const Vector4 outer = Sprites::DataUtility::GetOuterUV(active);
    const Vector4 inner = Sprites::DataUtility::GetInnerUV(active);
    Vector4 border = active->border();
    const Rect spriteRect = active->rect();
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit();
    // A tile is the sprite without its borders, in local units. It must be computed before the
    // border variable is overwritten with the scaled and fitted values.
    float tileWidth = (spriteRect.width() - border.x - border.z) / ppu;
    float tileHeight = (spriteRect.height() - border.y - border.w) / ppu;
    border = GetAdjustedBorders(Vector4(border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu), rect);
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    const UIVertex vertex = TemplateVertex();
    const float xMin = border.x, xMax = rect.width() - border.z, yMin = border.y, yMax = rect.height() - border.w;
    // Limits the number of quads. As soon as one axis would need more than 100 tiles, both tile
    // sizes become a hundredth of their span: an area of 1000 by 50 with 5 by 5 tiles gets tiles
    // of 10 by 0.5. A tile of size zero on a positive span ends up here too.
    if (xMax - xMin > tileWidth * 100 || yMax - yMin > tileHeight * 100) {
        tileWidth = (xMax - xMin) / 100;
        tileHeight = (yMax - yMin) / 100;
    }
    const Vector2 origin(rect.x(), rect.y());
    // All edges are computed from the rectangle's lower left corner; this adds its position at the
    // last moment.
    auto at = [&](float x, float y) { return Vector2(x + origin.x, y + origin.y); };
    Vector2 clipped = uvMax;
    if (m_FillCenter) {
        for (float y1 = yMin; y1 < yMax;) {
            float y2 = y1 + tileHeight;
            if (y2 > yMax) {
                // The last row is cut and its texture with it: over a span of 25 with tiles of 10,
                // the third tile keeps 5 units and half of the texture height. This has to come
                // before y2 is pulled back, because the share is measured against the full tile.
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            // The last tile of the previous row may have shortened the texture width, so each row
            // starts again with the full one.
            clipped.x = uvMax.x;
            for (float x1 = xMin; x1 < xMax;) {
                float x2 = x1 + tileWidth;
                if (x2 > xMax) {
                    clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                AddQuad(vbo, vertex, at(x1, y1), at(x2, y2), uvMin, clipped);
                if (!NextTileEdge(x1, tileWidth))
                    break;
            }
            if (!NextTileEdge(y1, tileHeight))
                break;
        }
    }
    // The frame is drawn even when the middle is switched off, so that setting gives a hollow
    // tiled frame.
    if (!hasBorder())
        return;
    // The middle loops may have left a cut value behind; the strips along the left and right edges
    // need the full tile again.
    clipped = uvMax;
    for (float y1 = yMin; y1 < yMax;) {
        float y2 = y1 + tileHeight;
        if (y2 > yMax) {
            clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
            y2 = yMax;
        }
        // Strips repeat along their edge only. Across it they span the whole border, with texture
        // from the outer to the inner edge; a side without a border yields a quad of zero width.
        AddQuad(vbo, vertex, at(0, y1), at(xMin, y2), Vector2(outer.x, uvMin.y), Vector2(uvMin.x, clipped.y));
        AddQuad(vbo, vertex, at(xMax, y1), at(rect.width(), y2), Vector2(uvMax.x, uvMin.y),
                Vector2(outer.z, clipped.y));
        if (!NextTileEdge(y1, tileHeight))
            break;
    }
    clipped = uvMax;
    for (float x1 = xMin; x1 < xMax;) {
        float x2 = x1 + tileWidth;
        if (x2 > xMax) {
            clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
            x2 = xMax;
        }
        AddQuad(vbo, vertex, at(x1, 0), at(x2, yMin), Vector2(uvMin.x, outer.y), Vector2(clipped.x, uvMin.y));
        AddQuad(vbo, vertex, at(x1, yMax), at(x2, rect.height()), Vector2(uvMin.x, uvMax.y),
                Vector2(clipped.x, outer.w));
        if (!NextTileEdge(x1, tileWidth))
            break;
    }
    // The corners are drawn once at border size and never repeated.
    AddQuad(vbo, vertex, at(0, 0), at(xMin, yMin), Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    AddQuad(vbo, vertex, at(xMax, 0), at(rect.width(), yMin), Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
    AddQuad(vbo, vertex, at(0, yMax), at(xMin, rect.height()), Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
    AddQuad(vbo, vertex, at(xMax, yMax), at(rect.width(), rect.height()), Vector2(uvMax.x, uvMax.y),
            Vector2(outer.z, outer.w));
}

// Maps a point measured from the rectangle's lower left corner to a point on the sprite, undoing
// what the mesh generator did for the current type. Simple and filled images need only a scale;
// the others are handled per axis as near border, far border or middle.
Vector2 Image::MapCoordinate(Vector2 local, const Rect& rect) {
    // Without an own sprite (an override sprite alone) there is no rectangle or border to map with: the point stays.
    if (!m_Sprite)
        return local;
    const Rect spriteRect = m_Sprite->rect();
    if (m_Type == Type::Simple || m_Type == Type::Filled)
        return Vector2(local.x * spriteRect.width() / rect.width(), local.y * spriteRect.height() / rect.height());
    const Vector4 border = m_Sprite->border();
    const float ppu = pixelsPerUnit();
    const Vector4 adjusted =
        GetAdjustedBorders(Vector4(border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu), rect);
    const float rectSize[2] = {rect.width(), rect.height()};
    const float spriteSize[2] = {spriteRect.width(), spriteRect.height()};
    for (int i = 0; i < 2; ++i) {
        if (local[i] <= adjusted[i])
            continue;
        // In the far border the distance to the far edge is kept: with a rectangle 200 wide and a
        // sprite 100 wide, 195 becomes 95.
        if (rectSize[i] - local[i] <= adjusted[i + 2]) {
            local[i] -= rectSize[i] - spriteSize[i];
        } else if (m_Type == Type::Sliced) {
            // The stretched middle is mapped linearly. With the same sizes, borders of 10 and a
            // scale of 1, position 100 is halfway between 10 and 190 and so lands on 50, halfway
            // between 10 and 90.
            const float t = Mathf::InverseLerp(adjusted[i], rectSize[i] - adjusted[i + 2], local[i]);
            local[i] = Mathf::Lerp(border[i], spriteSize[i] - border[i + 2], t);
        } else {
            // The tiled middle wraps instead: with the same numbers, 100 - 10 is 90, which wraps
            // at 80 to 10, and adding the border gives 20.
            local[i] = Mathf::Repeat(local[i] - adjusted[i], spriteSize[i] - border[i] - border[i + 2]) + border[i];
        }
    }
    return local;
}

// Decides whether a point on the image counts as a hit by comparing the texture's alpha there with
// the threshold. At a threshold of 1 or more, or without a sprite, the whole rectangle accepts
// hits and the texture is not read.
bool Image::IsRaycastLocationValid(const Vector2& screenPoint, const Obj<Camera>& eventCamera) {
    if (m_EventAlphaThreshold >= 1.0f)
        return true;
    Obj<Sprite> active = overrideSprite();
    if (!active)
        return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local);
    const Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = rectTransform()->pivot();
    // The local point is relative to the pivot, while MapCoordinate expects it from the lower left
    // corner. With pivot 0.5 and width 100, -50 becomes 0.
    local.x += pivot.x * rect.width();
    local.y += pivot.y * rect.height();
    local = MapCoordinate(local, rect);
    // A tightly packed sprite has no texture rectangle: that exception is the caller's (the sprite cannot take
    // an alpha test at all), only an unreadable texture below turns the test off.
    const Rect spriteRect = active->textureRect();
    const Vector2 normalised(local.x / spriteRect.width(), local.y / spriteRect.height());
    const Obj<Texture> texture = active->texture();
    const Vector2 size = CanvasMaterials::TextureSize(texture);
    // From sprite to texture coordinates: with a texture rectangle starting at 64 and 32 wide in a
    // texture 256 wide, local x 16 is 0.5 of the rectangle, pixel 80 and u 0.3125.
    const float u = Mathf::Lerp(spriteRect.x(), spriteRect.x() + spriteRect.width(), normalised.x) / size.x;
    const float v = Mathf::Lerp(spriteRect.y(), spriteRect.y() + spriteRect.height(), normalised.y) / size.y;
    try {
        return CanvasMaterials::TextureAlphaBilinear(active->texture(), u, v) >= m_EventAlphaThreshold;
    } catch (const TavroException& exception) {
        Debug::LogError(System::String::Concat(
                            System::String(u"Using clickAlphaThreshold lower than 1 on Image whose sprite texture "
                                           u"cannot be read. "),
                            exception.Message(), System::String(u" Also make sure to disable sprite packing for this sprite.")),
                        Obj<Object>(this));
        // An unreadable texture accepts the hit, so the image stays clickable and the log carries
        // the reason.
        return true;
    }
}

void Image::SetNativeSize() {
    Obj<Sprite> active = overrideSprite();
    if (!active)
        return;
    const Rect r = active->rect();
    const float ppu = pixelsPerUnit();
    Obj<RectTransform> rect = rectTransform();
    // The anchors have to coincide first: sizeDelta is the full size only then, otherwise it is
    // added to the distance between them. A sprite 128 wide at 2 pixels per unit becomes 64 wide.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta(Vector2(r.width() / ppu, r.height() / ppu));
    SetAllDirty();
}

float Image::preferredWidth() {
    Obj<Sprite> active = overrideSprite();
    if (!active)
        return 0;
    // Sliced and tiled images can grow from their smallest size without distorting the borders, so
    // they ask for that minimum; the other types ask for the full sprite width. The height below
    // follows the same rule.
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(active).x / pixelsPerUnit();
    return active->rect().width() / pixelsPerUnit();
}

float Image::preferredHeight() {
    Obj<Sprite> active = overrideSprite();
    if (!active)
        return 0;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return Sprites::DataUtility::GetMinSize(active).y / pixelsPerUnit();
    return active->rect().height() / pixelsPerUnit();
}

TAVRO_REGISTER_SCRIPT_CLASS(Image, "TavroEngine.UI", kUIAssembly) {
    // Declares the interface that OnAfterDeserialize belongs to, the step that repairs the loaded
    // fill values.
    klass.Implements<ISerializationCallbackReceiver>();
    // The second attribute lets data saved under the older field name m_Frame still load into this
    // field.
    klass.Field<&Image::m_Sprite>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"m_Frame"))});
    klass.Field<&Image::m_Type>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Image::m_PreserveAspect>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Image::m_FillCenter>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Image::m_FillMethod>().Attribute("TavroEngine.SerializeField");
    // The range matches the clamp in set_fillAmount and OnAfterDeserialize; the three have to
    // change together.
    klass.Field<&Image::m_FillAmount>()
        .Attribute("TavroEngine.SerializeField")
        .Attribute("TavroEngine.RangeAttribute", {ScriptValue::FromFloat(0.0f), ScriptValue::FromFloat(1.0f)});
    klass.Field<&Image::m_FillClockwise>().Attribute("TavroEngine.SerializeField");
    klass.Field<&Image::m_FillOrigin>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::Type, "TavroEngine.UI", "Image/Type", "TavroEngine.UI.dll") {
    using T = TavroEngine::UI::Image::Type;
    klass.EnumValue("Simple", T::Simple).EnumValue("Sliced", T::Sliced).EnumValue("Tiled", T::Tiled);
    klass.EnumValue("Filled", T::Filled);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::FillMethod, "TavroEngine.UI", "Image/FillMethod", "TavroEngine.UI.dll") {
    using F = TavroEngine::UI::Image::FillMethod;
    klass.EnumValue("Horizontal", F::Horizontal).EnumValue("Vertical", F::Vertical).EnumValue("Radial90", F::Radial90);
    klass.EnumValue("Radial180", F::Radial180).EnumValue("Radial360", F::Radial360);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::OriginHorizontal, "TavroEngine.UI", "Image/OriginHorizontal",
                           "TavroEngine.UI.dll") {
    using O = TavroEngine::UI::Image::OriginHorizontal;
    klass.EnumValue("Left", O::Left).EnumValue("Right", O::Right);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::OriginVertical, "TavroEngine.UI", "Image/OriginVertical",
                           "TavroEngine.UI.dll") {
    using O = TavroEngine::UI::Image::OriginVertical;
    klass.EnumValue("Bottom", O::Bottom).EnumValue("Top", O::Top);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::Origin90, "TavroEngine.UI", "Image/Origin90", "TavroEngine.UI.dll") {
    using O = TavroEngine::UI::Image::Origin90;
    klass.EnumValue("BottomLeft", O::BottomLeft).EnumValue("TopLeft", O::TopLeft);
    klass.EnumValue("TopRight", O::TopRight).EnumValue("BottomRight", O::BottomRight);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::Origin180, "TavroEngine.UI", "Image/Origin180", "TavroEngine.UI.dll") {
    using O = TavroEngine::UI::Image::Origin180;
    // Left and right come in a different order here than for the full circle below. Origin 1
    // pivots on the middle of the left edge in the half-circle fill, but starts with the bottom
    // right quadrant in a clockwise full one, so the two enums can't stand in for each other.
    klass.EnumValue("Bottom", O::Bottom).EnumValue("Left", O::Left).EnumValue("Top", O::Top);
    klass.EnumValue("Right", O::Right);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::Image::Origin360, "TavroEngine.UI", "Image/Origin360", "TavroEngine.UI.dll") {
    using O = TavroEngine::UI::Image::Origin360;
    klass.EnumValue("Bottom", O::Bottom).EnumValue("Right", O::Right).EnumValue("Top", O::Top);
    klass.EnumValue("Left", O::Left);
}
