/*
 * Draws an engine sprite as a kit widget. The setters leave the panel before they swap sprite,
 * material or shader, then mark the widget changed where its look depends on the new value. For
 * drawing, drawingDimensions gives the rectangle left after the sprite's trimmed margins, and
 * OnFill turns the packed part and the border into texture coordinates for the base class's Fill.
 * A material, when set, takes precedence over the stored shader.
 */
#include "game/uikit/UI2DSprite.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Mathf.h"
#include "engine/sprites/api/SpriteScripting.h"
#include "game/uikit/LoomMath.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color32;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

void UI2DSprite::set_sprite2D(const Obj<TavroEngine::Sprite>& value) {
    if (mSprite == value)
        return;
    RemoveFromPanel();
    // OnUpdate passes nextSprite itself by reference, so the value has to be copied here before
    // nextSprite is cleared. Clearing it also drops a waiting picture, so a direct set wins over
    // it.
    mSprite = value;
    nextSprite = nullptr;
    MarkAsChanged();
}

void UI2DSprite::set_material(const Obj<TavroEngine::Material>& value) {
    if (mMat == value)
        return;
    RemoveFromPanel();
    mMat = value;
    // Forgets the cached answer; the next premultipliedAlpha call looks at the new material's
    // shader.
    mPMA = -1;
    MarkAsChanged();
}

Obj<TavroEngine::Texture> UI2DSprite::mainTexture() {
    if (mSprite != nullptr)
        return mSprite->texture();
    if (mMat != nullptr)
        return mMat->mainTexture();
    return nullptr;
}

Obj<TavroEngine::Shader> UI2DSprite::shader() {
    if (mMat != nullptr)
        return mMat->shader();
    // The shader found is kept in mShader, so the search by name is not repeated while it exists.
    if (mShader == nullptr)
        mShader = TavroEngine::Shader::Find(System::String(u"Unlit/Transparent Colored"));
    return mShader;
}

void UI2DSprite::set_shader(const Obj<TavroEngine::Shader>& value) {
    if (mShader == value)
        return;
    RemoveFromPanel();
    mShader = value;
    // With a material set, shader() returns the material's own, so the stored one changes neither
    // the cached alpha mode nor the picture.
    if (mMat == nullptr) {
        mPMA = -1;
        MarkAsChanged();
    }
}

bool UI2DSprite::premultipliedAlpha() {
    if (mPMA == -1) {
        const Obj<TavroEngine::Shader> s = shader();
        mPMA = s != nullptr && s->name().Contains(System::String(u"Premultiplied")) ? 1 : 0;
    }
    return mPMA == 1;
}

void UI2DSprite::set_border(const Vector4& value) {
    const Vector4 d = value - mBorder;
    // The script API's vector equality: closer than this counts as the same border.
    if (d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 9.99999944e-11f)
        return;
    mBorder = value;
    MarkAsChanged();
}

void UI2DSprite::OnUpdate() {
    if (nextSprite != nullptr) {
        if (nextSprite != mSprite)
            set_sprite2D(nextSprite);
        nextSprite = nullptr;
    }
    UIBasicSprite::OnUpdate();
}

Vector4 UI2DSprite::drawingDimensions() {
    // The rectangle is relative to the pivot: an offset of 0.5 with width 100 gives x from -50 to
    // 50.
    const Vector2 offset = LoomMath::GetPivotOffset(mPivot);
    const float w = float(mWidth), h = float(mHeight);
    float x0 = -offset.x * w;
    float y0 = -offset.y * h;
    float x1 = x0 + w;
    float y1 = y0 + h;

    const Type t = type();
    // Tiled sprites skip the margins and fill the whole widget rectangle.
    if (mSprite != nullptr && t != Type::Tiled) {
        const Rect full = mSprite->rect();
        const Rect packed = mSprite->textureRect();
        const Vector2 packedOffset = mSprite->textureRectOffset();
        const int32_t sw = Mathf::RoundToInt(full.width());
        const int32_t sh = Mathf::RoundToInt(full.height());
        const int32_t padLeft = Mathf::RoundToInt(packedOffset.x);
        const int32_t padBottom = Mathf::RoundToInt(packedOffset.y);
        // The right and top margins are what remains after the packed part and its offset. A full
        // width of 50 with 40 packed at offset 4 leaves 4 on the left and 6 on the right.
        int32_t padRight = Mathf::RoundToInt(full.width() - packed.width() - packedOffset.x);
        int32_t padTop = Mathf::RoundToInt(full.height() - packed.height() - packedOffset.y);
        float px = 1, py = 1;
        // Simple and filled sprites stretch with the widget, so the margins do too: on a widget
        // 100 wide, px is 2 and the cuts are 8 and 12, or 12 and 8 when flipped. An odd size gets
        // one more unit of margin, matching the even size chosen in MakePixelPerfect. Other types
        // keep margins in plain units.
        if (sw >= 1 && sh >= 1 && (t == Type::Simple || t == Type::Filled)) {
            padRight += sw & 1;
            padTop += sh & 1;
            px = (1.0f / float(sw)) * w;
            py = (1.0f / float(sh)) * h;
        }
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both) {
            x0 += float(padRight) * px;
            x1 -= float(padLeft) * px;
        } else {
            x0 += float(padLeft) * px;
            x1 -= float(padRight) * px;
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both) {
            y0 += float(padTop) * py;
            y1 -= float(padBottom) * py;
        } else {
            y0 += float(padBottom) * py;
            y1 -= float(padTop) * py;
        }
    }

    const Vector4 b = border();
    const float fw = b.x + b.z;
    const float fh = b.y + b.w;
    const Vector4 d = mDrawRegion;
    // The draw region moves each edge as a fraction, but only so far that both borders still fit.
    // With x from -50 to 50, borders of 10 on each side and a region starting at 0.5, the left
    // edge is halfway from -50 to 30, which is -10.
    return Vector4(Mathf::Lerp(x0, x1 - fw, d.x), Mathf::Lerp(y0, y1 - fh, d.y), Mathf::Lerp(x0 + fw, x1, d.z),
                   Mathf::Lerp(y0 + fh, y1, d.w));
}

void UI2DSprite::MakePixelPerfect() {
    UIBasicSprite::MakePixelPerfect();
    const Type t = type();
    if (t == Type::Tiled || mainTexture() == nullptr)
        return;
    // A bordered sliced sprite is meant to stretch, so its size is left to the base class.
    if ((t == Type::Sliced || t == Type::Advanced) && hasBorder())
        return;
    if (mSprite == nullptr)
        return;
    const Rect full = mSprite->rect();
    int32_t w = Mathf::RoundToInt(full.width());
    int32_t h = Mathf::RoundToInt(full.height());
    // Rounds odd sizes up to even ones: 51 becomes 52.
    w += w & 1;
    h += h & 1;
    set_width(w);
    set_height(h);
}

void UI2DSprite::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols) {
    const Obj<TavroEngine::Texture> tex = mainTexture();
    // A texture from the material alone is not enough, because the rectangle to draw comes from
    // the sprite.
    if (tex == nullptr || mSprite == nullptr)
        return;
    const float texW = float(tex->width()), texH = float(tex->height());
    if (texW <= 0 || texH <= 0)
        return;
    const Rect packed = mSprite->textureRect();
    const Vector4 b = border();
    const float ix = 1.0f / texW, iy = 1.0f / texH;
    // Converts pixels to texture coordinates. In a texture 200 wide, a packed part from 20 to 60
    // gives 0.1 to 0.3; with borders of 10 left and right, the inner rectangle spans 0.15 to 0.25.
    const Rect outer = Rect::MinMaxRect(packed.xMin() * ix, packed.yMin() * iy, packed.xMax() * ix, packed.yMax() * iy);
    const Rect inner = Rect::MinMaxRect((packed.xMin() + b.x) * ix, (packed.yMin() + b.y) * iy,
                                        (packed.xMax() - b.z) * ix, (packed.yMax() - b.w) * iy);
    Fill(verts, uvs, cols, outer, inner);
}

TAVRO_REGISTER_SCRIPT_CLASS(UI2DSprite, "", "Tovrin1.dll") {
    klass.Field<&UI2DSprite::mSprite>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UI2DSprite::mMat>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UI2DSprite::mShader>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UI2DSprite::mBorder>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UI2DSprite::nextSprite>();
}
