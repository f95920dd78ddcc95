#include "game/uikit/UISprite.h"

#include <cstring>
#include <emmintrin.h>
#include <xmmintrin.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MaterialWrappers.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Mathf.h"
#include "game/uikit/LoomMath.h"
#include "game/uikit/SameBytes.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIWidgetPass.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color32;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

Vector4 EntryBorder(const UISpriteData* sp) {
    if (sp == nullptr)
        return Vector4(0, 0, 0, 0);
    return Vector4(float(sp->borderLeft), float(sp->borderBottom), float(sp->borderRight), float(sp->borderTop));
}

// Mathf::Lerp of four pairs in four lanes, the same operations as each alone: t clamped to 0..1 with NaN and
// anything below zero as +0 (a -0 stays -0, as the scalar test `t < 0` leaves it), then from + (to - from) * t.
inline Vector4 Lerp4(const Vector4& from, const Vector4& to, const Vector4& t) {
    const __m128 f = _mm_setr_ps(from.x, from.y, from.z, from.w);
    const __m128 g = _mm_setr_ps(to.x, to.y, to.z, to.w);
    const __m128 v = _mm_setr_ps(t.x, t.y, t.z, t.w);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 above = _mm_cmpgt_ps(v, one);
    const __m128 upper = _mm_or_ps(_mm_and_ps(above, one), _mm_andnot_ps(above, v));
    const __m128 c = _mm_andnot_ps(_mm_cmpnge_ps(v, _mm_setzero_ps()), upper);
    alignas(16) float r[4];
    _mm_store_ps(r, _mm_add_ps(f, _mm_mul_ps(_mm_sub_ps(g, f), c)));
    return Vector4(r[0], r[1], r[2], r[3]);
}

// Raised to the next even number when odd.
int32_t Even(int32_t value) {
    return value + (value & 1);
}

} // namespace

void UISprite::set_atlas(const Obj<UIAtlas>& value) {
    if (mAtlas == value)
        return;
    RemoveFromPanel();
    mAtlas = value;
    mSpriteSet = false;
    mSprite = nullptr;
    if (System::String::IsNullOrEmpty(mSpriteName) && mAtlas != nullptr) {
        const Ref<UIAtlas::SpriteList> list = mAtlas->spriteList();
        if (list != nullptr && list->Count() > 0) {
            SetAtlasSprite((*list)[0]);
            mSpriteName = mSprite != nullptr ? mSprite->name : System::String::Empty();
        }
    }
    if (!System::String::IsNullOrEmpty(mSpriteName)) {
        const System::String name = mSpriteName;
        mSpriteName = System::String::Empty();
        set_spriteName(name);
        MarkAsChanged();
    }
}

void UISprite::set_spriteName(const System::String& value) {
    if (System::String::IsNullOrEmpty(value)) {
        if (System::String::IsNullOrEmpty(mSpriteName))
            return;
        mSpriteName = System::String::Empty();
    } else if (mSpriteName != value) {
        mSpriteName = value;
    } else {
        return;
    }
    mSprite = nullptr;
    mChanged = true;
    mSpriteSet = false;
}

void UISprite::set_fillCenter(bool value) {
    if (value == fillCenter())
        return;
    centerType = value ? AdvancedType::Sliced : AdvancedType::Invisible;
    MarkAsChanged();
}

Ref<UISpriteData> UISprite::GetAtlasSprite() {
    return ResolveAtlasSprite() != nullptr ? mSprite : nullptr;
}

// Every path leaves the entry it answers in mSprite (none when it answers none).
UISpriteData* UISprite::ResolveAtlasSprite() {
    if (!mSpriteSet)
        mSprite = nullptr;
    else if (mSprite != nullptr)
        return mSprite.Get();
    if (mAtlas == nullptr)
        return nullptr;
    if (!System::String::IsNullOrEmpty(mSpriteName)) {
        Ref<UISpriteData> sp = mAtlas->GetSprite(mSpriteName);
        if (sp == nullptr)
            return nullptr;
        SetAtlasSprite(sp);
        return mSprite.Get();
    }
    const Ref<UIAtlas::SpriteList> list = mAtlas->spriteList();
    if (list == nullptr || list->Count() == 0)
        return nullptr;
    SetAtlasSprite((*list)[0]);
    return mSprite.Get();
}

void UISprite::SetAtlasSprite(const Ref<UISpriteData>& sp) {
    mChanged = true;
    mSpriteSet = true;
    if (sp != nullptr) {
        mSprite = sp;
        mSpriteName = sp->name;
    } else {
        mSpriteName = mSprite != nullptr ? mSprite->name : System::String::Empty();
        mSprite = nullptr;
    }
}

void UISprite::OnInit() {
    if (!mFillCenter) {
        mFillCenter = true;
        centerType = AdvancedType::Invisible;
    }
    UIBasicSprite::OnInit();
}

void UISprite::OnUpdate() {
    // UIBasicSprite::OnUpdate (the widget's), inline.
    PanelStep();
    // Any change of the widget looks its atlas entry up again at the next use: an entry list edited in place (or an
    // atlas replaced while this sprite was inactive, which the atlas's own MarkAsChanged does not reach) shows as soon
    // as the sprite is marked changed for any reason.
    if (mChanged || !mSpriteSet) {
        mSpriteSet = true;
        mSprite = nullptr;
        mChanged = true;
    }
}

// One handle look-up per question: these run for every sprite in every fill.
Obj<TavroEngine::Material> UISprite::material() {
    UIAtlas* atlas = mAtlas.Get();
    return atlas != nullptr ? atlas->spriteMaterial() : Obj<TavroEngine::Material>();
}

Obj<TavroEngine::Shader> UISprite::shader() {
    UIAtlas* atlas = mAtlas.Get();
    TavroEngine::Material* mat = atlas != nullptr ? atlas->spriteMaterialPtr() : nullptr;
    return mat != nullptr ? mat->shader() : Obj<TavroEngine::Shader>();
}

bool UISprite::hasShader() {
    UIAtlas* atlas = mAtlas.Get();
    TavroEngine::Material* mat = atlas != nullptr ? atlas->spriteMaterialPtr() : nullptr;
    return mat != nullptr && TavroEngine::ShaderWrapperOf(*mat) != nullptr;
}

// Only UpdateGeometry asks this, and it calls OnFill next when it fills (nothing runs between: the geometry's vertex
// test and clear), so what the material answers now is what OnFill would ask it.
// The atlas answers for all its sprites (UIAtlas::RefillShaderAndTextureSize), mostly from what it kept.
bool UISprite::ShadedForRefill() {
    UIAtlas* atlas = mAtlas.GetInline();
    if (atlas == nullptr)
        return false;
    if (!fillGeometry || geometry == nullptr) {
        TavroEngine::Material* mat = atlas->spriteMaterialPtr();
        return mat != nullptr && TavroEngine::ShaderWrapperOf(*mat) != nullptr;
    }
    int32_t w = 0, h = 0;
    const int32_t answer = atlas->RefillShaderAndTextureSize(w, h);
    if (answer == 0)
        return false;
    mRefillTexture = answer;
    mRefillAtlas = atlas;
    mRefillWidth = w;
    mRefillHeight = h;
    return true;
}

int32_t UISprite::materialInstanceID() {
    UIAtlas* atlas = mAtlas.GetInline();
    return atlas != nullptr ? atlas->spriteMaterialID() : 0;
}

// Inside OnFill's Fill the atlas that OnFill looked up answers (the fill's own questions run nothing that could
// change or destroy it); elsewhere the handle is looked up.
UIAtlas* UISprite::AtlasForFill() {
    return mFillAtlas != nullptr ? mFillAtlas : mAtlas.GetInline();
}

bool UISprite::premultipliedAlpha() {
    UIAtlas* atlas = AtlasForFill();
    return atlas != nullptr && atlas->premultipliedAlpha();
}

float UISprite::pixelSize() {
    UIAtlas* atlas = AtlasForFill();
    return atlas != nullptr ? atlas->pixelSize() : 1.0f;
}

Vector4 UISprite::border() {
    return EntryBorder(GetAtlasSprite().Get());
}

int32_t UISprite::minWidth() {
    const Type t = type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIBasicSprite::minWidth();
    const Vector4 b = border() * pixelSize();
    int32_t m = Mathf::RoundToInt(b.x + b.z);
    if (const Ref<UISpriteData> sp = GetAtlasSprite(); sp != nullptr)
        m += sp->paddingLeft + sp->paddingRight;
    return std::max(Even(m), UIBasicSprite::minWidth());
}

int32_t UISprite::minHeight() {
    const Type t = type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIBasicSprite::minHeight();
    const Vector4 b = border() * pixelSize();
    int32_t m = Mathf::RoundToInt(b.y + b.w);
    if (const Ref<UISpriteData> sp = GetAtlasSprite(); sp != nullptr)
        m += sp->paddingBottom + sp->paddingTop;
    return std::max(Even(m), UIBasicSprite::minHeight());
}

static_assert(sizeof(UISprite::DrawInputs) == 96);

namespace {
constexpr int kEntryWidth = 0, kEntryHeight = 1, kBorderLeft = 2, kBorderRight = 3, kBorderTop = 4,
              kBorderBottom = 5, kPaddingLeft = 6, kPaddingRight = 7, kPaddingTop = 8, kPaddingBottom = 9;

} // namespace

namespace {

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Whether the kept inputs are the ones an entry `sp` and an atlas of pixel size `pixelSize` give now, read from
// where they live: every word is compared straight from the entry, the widget and the kept record, all of which were
// written long before. Building the record first and comparing it cost twice as many instructions (each word stored
// and loaded again), and most refills find it the same.
bool SameEntryInputs(const UISprite::DrawInputs& k, const UISpriteData& sp, int32_t width, int32_t height,
                     int32_t pivot, int32_t type, int32_t flip, float pixelSize, const Vector4& drawRegion) {
    const uint32_t entry = uint32_t(sp.width ^ k.entry[kEntryWidth]) | uint32_t(sp.height ^ k.entry[kEntryHeight]) |
                           uint32_t(sp.borderLeft ^ k.entry[kBorderLeft]) |
                           uint32_t(sp.borderRight ^ k.entry[kBorderRight]) |
                           uint32_t(sp.borderTop ^ k.entry[kBorderTop]) |
                           uint32_t(sp.borderBottom ^ k.entry[kBorderBottom]) |
                           uint32_t(sp.paddingLeft ^ k.entry[kPaddingLeft]) |
                           uint32_t(sp.paddingRight ^ k.entry[kPaddingRight]) |
                           uint32_t(sp.paddingTop ^ k.entry[kPaddingTop]) |
                           uint32_t(sp.paddingBottom ^ k.entry[kPaddingBottom]);
    const uint32_t widget = uint32_t(k.hasEntry ^ 1) | uint32_t(k.hasAtlas ^ 1) | uint32_t(width ^ k.width) |
                            uint32_t(height ^ k.height) | uint32_t(pivot ^ k.pivot) | uint32_t(type ^ k.type) |
                            uint32_t(flip ^ k.flip) | (Bits(pixelSize) ^ Bits(k.pixelSize));
    const uint32_t region = (Bits(drawRegion.x) ^ Bits(k.drawRegion[0])) | (Bits(drawRegion.y) ^ Bits(k.drawRegion[1])) |
                            (Bits(drawRegion.z) ^ Bits(k.drawRegion[2])) | (Bits(drawRegion.w) ^ Bits(k.drawRegion[3]));
    return (entry | widget | region) == 0;
}

} // namespace

Vector4 UISprite::drawingDimensions() {
    // The resolved entry is held by mSprite, so a plain pointer to it serves (a counted copy per refill cost more).
    const UISpriteData* sp = mSpriteSet && mSprite != nullptr ? mSprite.Get() : ResolveAtlasSprite();
    const int32_t t = int32_t(type());
    // pixelSize() (the atlas's) from the atlas looked up once here.
    UIAtlas* atlas = AtlasForFill();
    const float pixelSize = atlas != nullptr ? atlas->pixelSize() : 0.0f;
    // The usual refill: an entry and an atlas, and the same inputs as the last time.
    if (mKeptDrawing && sp != nullptr && atlas != nullptr &&
        SameEntryInputs(mDrawInputs, *sp, mWidth, mHeight, int32_t(mPivot), t, int32_t(mFlip), pixelSize,
                        mDrawRegion))
        return mKeptDrawing4;
    DrawInputs in;
    if (sp != nullptr) {
        // In the order of the kEntryWidth .. kPaddingBottom indices (the entry's own field order).
        const int32_t entry[10] = {sp->width,      sp->height,       sp->borderLeft,  sp->borderRight,
                                   sp->borderTop,  sp->borderBottom, sp->paddingLeft, sp->paddingRight,
                                   sp->paddingTop, sp->paddingBottom};
        std::memcpy(in.entry, entry, sizeof(in.entry));
    } else {
        std::memset(in.entry, 0, sizeof(in.entry));
    }
    in.hasEntry = sp != nullptr;
    in.width = mWidth;
    in.height = mHeight;
    in.pivot = int32_t(mPivot);
    in.type = t;
    in.flip = int32_t(mFlip);
    in.pixelSize = pixelSize;
    in.hasAtlas = atlas != nullptr;
    std::memcpy(in.drawRegion, &mDrawRegion, sizeof(in.drawRegion));
    in.unused[0] = in.unused[1] = 0;
    if (mKeptDrawing && SameWords(in, mDrawInputs))
        return mKeptDrawing4;
    mKeptDrawing4 = MakeDrawingDimensions(in);
    mDrawInputs = in;
    mKeptDrawing = true;
    return mKeptDrawing4;
}

Vector4 UISprite::MakeDrawingDimensions(const DrawInputs& in) {
    const Vector2 offset = LoomMath::GetPivotOffset(Pivot(in.pivot));
    const float w = float(in.width), h = float(in.height);
    float x0 = -offset.x * w;
    float y0 = -offset.y * h;
    float x1 = x0 + w;
    float y1 = y0 + h;

    const int32_t* sp = in.entry;
    const Type t = Type(in.type);
    const Flip flip = Flip(in.flip);
    if (in.hasEntry && t != Type::Tiled) {
        int32_t padLeft = sp[kPaddingLeft], padBottom = sp[kPaddingBottom];
        int32_t padRight = sp[kPaddingRight], padTop = sp[kPaddingTop];
        const int32_t fullW = sp[kEntryWidth] + padLeft + padRight;
        const int32_t fullH = sp[kEntryHeight] + padBottom + padTop;
        float px = 1, py = 1;
        if ((t == Type::Simple || t == Type::Filled) && fullW > 0 && fullH > 0) {
            padRight += fullW & 1;
            padTop += fullH & 1;
            px = w / float(fullW);
            py = h / float(fullH);
        }
        if (flip == Flip::Horizontally || flip == Flip::Both) {
            x0 += float(padRight) * px;
            x1 -= float(padLeft) * px;
        } else {
            x0 += float(padLeft) * px;
            x1 -= float(padRight) * px;
        }
        if (flip == Flip::Vertically || flip == Flip::Both) {
            y0 += float(padTop) * py;
            y1 -= float(padBottom) * py;
        } else {
            y0 += float(padBottom) * py;
            y1 -= float(padTop) * py;
        }
    }

    // border() of the entry (zeros without one, as EntryBorder answers then) times the atlas's pixel size.
    const Vector4 b = in.hasAtlas ? Vector4(float(sp[kBorderLeft]), float(sp[kBorderBottom]), float(sp[kBorderRight]),
                                            float(sp[kBorderTop])) *
                                        in.pixelSize
                                  : Vector4(0, 0, 0, 0);
    const float fw = b.x + b.z;
    const float fh = b.y + b.w;
    const Vector4 d(in.drawRegion[0], in.drawRegion[1], in.drawRegion[2], in.drawRegion[3]);
    return Lerp4(Vector4(x0, y0, x0 + fw, y0 + fh), Vector4(x1 - fw, y1 - fh, x1, y1), d);
}

void UISprite::MakePixelPerfect() {
    if (!isValid())
        return;
    UIBasicSprite::MakePixelPerfect();
    const Type t = type();
    if (t == Type::Tiled)
        return;
    const Ref<UISpriteData> sp = GetAtlasSprite();
    if (sp == nullptr)
        return;
    const Obj<TavroEngine::Texture> tex = mainTexture();
    if (tex == nullptr)
        return;
    if (t == Type::Simple || t == Type::Filled || !sp->hasBorder()) {
        const float size = pixelSize();
        const int32_t x = Even(Mathf::RoundToInt(size * float(sp->width + sp->paddingLeft + sp->paddingRight)));
        const int32_t y = Even(Mathf::RoundToInt(size * float(sp->height + sp->paddingTop + sp->paddingBottom)));
        set_width(x);
        set_height(y);
    }
}

void UISprite::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols) {
    // The texture's size as ShadedForRefill found it just before, else asked here.
    const int32_t kept = mRefillTexture;
    mRefillTexture = 0;
    UIAtlas* atlas = kept != 0 ? mRefillAtlas : mAtlas.Get();
    if (atlas == nullptr)
        return;
    int32_t w = 0, h = 0;
    if (kept != 0) {
        if (kept != 2)
            return;
        w = mRefillWidth;
        h = mRefillHeight;
    } else {
        // UIAtlas::texture() is the main texture of spriteMaterial(): asked here as a bare wrapper (no handle).
        TavroEngine::Material* mat = atlas->spriteMaterialPtr();
        TavroEngine::Texture* texture = mat != nullptr ? TavroEngine::MainTextureWrapperOf(*mat) : nullptr;
        if (texture == nullptr)
            return;
        w = texture->width();
        h = texture->height();
    }
    if (mSprite == nullptr)
        mSprite = atlas->GetSprite(mSpriteName);
    if (mSprite == nullptr)
        return;
    const UISpriteData& sp = *mSprite;
    const UVSource source{sp.x,           sp.y,         sp.width, sp.height, sp.borderLeft, sp.borderBottom,
                          sp.borderRight, sp.borderTop, w,        h};
    if (!mKeptUVs || !(source == mUVSource)) {
        const Rect outer(float(sp.x), float(sp.y), float(sp.width), float(sp.height));
        const Rect inner(float(sp.x + sp.borderLeft), float(sp.y + sp.borderTop),
                         float(sp.width - sp.borderLeft - sp.borderRight),
                         float(sp.height - sp.borderBottom - sp.borderTop));
        LoomMath::ConvertToTexCoords(outer, inner, w, h, mKeptOuterUV, mKeptInnerUV);
        mUVSource = source;
        mKeptUVs = true;
    }
    // The fill asks for the atlas (its pixel size, whether it is premultiplied) a few times: it answers from here.
    struct FillWindow {
        UISprite& sprite;
        ~FillWindow() { sprite.mFillAtlas = nullptr; }
    } window{*this};
    mFillAtlas = atlas;
    if (mType == Type::Simple) {
        // Fill's simple case with this class's own answers (type, premultiplied alpha, drawn rectangle) asked
        // directly: the class is final, so none of them needs the virtual call Fill and SimpleFill make.
        mOuterUV = mKeptOuterUV;
        mInnerUV = mKeptInnerUV;
        const Color32 c = drawingColorWith(premultipliedAlpha());
        SimpleFillWith(verts, uvs, cols, c, drawingDimensions());
        return;
    }
    Fill(verts, uvs, cols, mKeptOuterUV, mKeptInnerUV);
}

TAVRO_REGISTER_SCRIPT_CLASS(UISprite, "", "Tovrin1.dll") {
    klass.Field<&UISprite::mAtlas>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISprite::mSpriteName>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UISprite::mFillCenter>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
