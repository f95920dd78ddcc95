#pragma once

// The common base of the kit's image widgets: the atlas sprite (UISprite), the texture widget (UITexture) and the
// engine-sprite widget (UI2DSprite). It turns one image into quads for the chosen fill:
// - Simple: one quad over `drawingDimensions`;
// - Sliced: nine-slice by `border` (times `pixelSize`), at most nine quads, column by column from the left, bottom
//   to top inside a column; a zero border is the simple fill; `centerType` Invisible drops the centre;
// - Tiled: the inner image repeated from the bottom-left corner, rows bottom to top, the last tile of a row or
//   column cut with its texture coordinates; nothing when a tile is under 2 units;
// - Filled: a horizontal or vertical part, or a radial sweep over 90, 180 or 360 degrees, by `fillAmount`;
// - Advanced: nine-slice where each edge and the centre is invisible, sliced or tiled on its own; corners always.
//
// A subclass's OnFill works out the outer (whole image) and inner (inside the borders) texture rectangles and calls
// Fill once, which stores them in mOuterUV / mInnerUV and appends to the widget's geometry lists. Quads are four
// vertices bottom-left, top-left, top-right, bottom-right with z = 0, one colour for all. The fills allocate
// nothing: the nine-slice and radial grids live in two shared four-point arrays, so fills run on the main thread
// only and never re-enter.
//
// `type` and `flip` changes mark the widget changed; fill direction, amount and reversal only raise `mChanged` (a
// refill at the panel's next pass).

#include <cstdint>

#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/BetterList.h"
#include "game/uikit/UIWidget.h"

class UIBasicSprite : public UIWidget {
    TAVRO_SCRIPT_CLASS(UIBasicSprite, UIWidget)
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Advanced = 4 };
    enum class FillDirection : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class AdvancedType : int32_t { Invisible = 0, Sliced = 1, Tiled = 2 };
    enum class Flip : int32_t { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

    // Serialized. What a simple fill does not read comes first, after the widget's own fields; the fields every fill
    // reads and writes lie beside the sprite's (see UIWidget for the grouping; the script layer registers the
    // serialized fields by name, in an order of its own).
    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1;
    bool mInvert = false;
    AdvancedType centerType = AdvancedType::Sliced;
    AdvancedType leftType = AdvancedType::Sliced;
    AdvancedType rightType = AdvancedType::Sliced;
    AdvancedType bottomType = AdvancedType::Sliced;
    AdvancedType topType = AdvancedType::Sliced;
    Type mType = Type::Simple;
    Flip mFlip = Flip::Nothing;
    // Written by every Fill.
    TavroEngine::Rect mInnerUV;
    TavroEngine::Rect mOuterUV;

    // UIWidget's slots.
    int32_t minWidth() override;
    int32_t minHeight() override;

    // UIBasicSprite's own slots.
    virtual Type type() { return mType; }
    virtual void set_type(Type value);
    virtual bool premultipliedAlpha() { return false; }
    virtual float pixelSize() { return 1; }

    Flip flip() const { return mFlip; }
    void set_flip(Flip value);
    FillDirection fillDirection() const { return mFillDirection; }
    void set_fillDirection(FillDirection value);
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void set_fillAmount(float value);
    bool invert() const { return mInvert; }
    void set_invert(bool value);
    bool hasBorder();
    // mOuterUV as (x0, y0, x1, y1) with the flip applied.
    TavroEngine::Vector4 drawingUVs() const;
    TavroEngine::Color32 drawingColor() { return drawingColorWith(premultipliedAlpha()); }
    // drawingColor() with premultipliedAlpha()'s answer given (a class that knows its own answers asks it without
    // the virtual call).
    TavroEngine::Color32 drawingColorWith(bool premultiply);

    // For subclasses' OnFill: stores the two rectangles (texture coordinates) and appends the quads of `type`.
    void Fill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
              BetterList<TavroEngine::Color32>& cols, const TavroEngine::Rect& outer, const TavroEngine::Rect& inner);

    // Appends one quad: corners (v0x, v0y), (v0x, v1y), (v1x, v1y), (v1x, v0y) with the same texture corners.
    static void Fill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                     BetterList<TavroEngine::Color32>& cols, float v0x, float v1x, float v0y, float v1y, float u0x,
                     float u1x, float u0y, float u1y, const TavroEngine::Color& col);
    // Cuts a quad and its texture quad (corner order) for one quarter turn of a radial fill; false when nothing of
    // it is to be drawn.
    static bool RadialCut(TavroEngine::Vector2* xy, TavroEngine::Vector2* uv, float fill, bool invert, int32_t corner);
    static void RadialCut(TavroEngine::Vector2* xy, float cos, float sin, bool invert, int32_t corner);

protected:
    void SimpleFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                    BetterList<TavroEngine::Color32>& cols);
    // SimpleFill with its colour and drawn rectangle asked by the caller, in that order.
    void SimpleFillWith(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                        BetterList<TavroEngine::Color32>& cols, TavroEngine::Color32 c, const TavroEngine::Vector4& v);
    void SlicedFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                    BetterList<TavroEngine::Color32>& cols);
    void TiledFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                   BetterList<TavroEngine::Color32>& cols);
    void FilledFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                    BetterList<TavroEngine::Color32>& cols);
    void AdvancedFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                      BetterList<TavroEngine::Color32>& cols);

    // Scratch for the nine-slice, radial and advanced grids.
    static TavroEngine::Vector2 mTempPos[4];
    static TavroEngine::Vector2 mTempUVs[4];

private:
    bool flippedHorizontally() const { return mFlip == Flip::Horizontally || mFlip == Flip::Both; }
    bool flippedVertically() const { return mFlip == Flip::Vertically || mFlip == Flip::Both; }
    // Steps 4 to 6 of the sliced fill: the grid corners P and U from `v` and the border `b`.
    void SetUpSlices(const TavroEngine::Vector4& v, const TavroEngine::Vector4& b);
    int32_t MinSize(float sum);
};

TAVRO_DECLARE_SCRIPT_TYPE(UIBasicSprite::Type)
TAVRO_DECLARE_SCRIPT_TYPE(UIBasicSprite::FillDirection)
TAVRO_DECLARE_SCRIPT_TYPE(UIBasicSprite::AdvancedType)
TAVRO_DECLARE_SCRIPT_TYPE(UIBasicSprite::Flip)
