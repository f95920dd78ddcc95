/*
 * Draws one texture through the basic sprite fills: mainTexture picks the source, OnFill turns the
 * pixel border and the normalised rectangle into two UV rectangles, and Fill builds the geometry
 * from them. The setters return on an equal value, otherwise store the new one and mark the widget
 * changed. A material outranks the stored shader, and set_material and set_shader each clear the
 * other's field. mPMA is a lazy cache: a new texture, material or shader sets it back to -1 and
 * premultipliedAlpha fills it when next asked.
 */
#include "game/uikit/UITexture.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Mathf.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color32;
using TavroEngine::Mathf;
using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

void UITexture::set_uvRect(const Rect& value) {
    if (mRect.x() == value.x() && mRect.y() == value.y() && mRect.width() == value.width() &&
        mRect.height() == value.height())
        return;
    mRect = value;
    MarkAsChanged();
}

void UITexture::set_material(const Obj<TavroEngine::Material>& value) {
    if (mMat == value)
        return;
    RemoveFromPanel();
    // Dropped even when the new material is null; shader() then looks up the default again.
    mShader = nullptr;
    mMat = value;
    mPMA = -1;
    MarkAsChanged();
}

Obj<TavroEngine::Texture> UITexture::mainTexture() {
    if (mTexture != nullptr)
        return mTexture;
    if (mMat != nullptr)
        return mMat->mainTexture();
    return nullptr;
}

void UITexture::set_mainTexture(const Obj<TavroEngine::Texture>& value) {
    if (mTexture == value)
        return;
    RemoveFromPanel();
    mTexture = value;
    mPMA = -1;
    MarkAsChanged();
}

// The lookup stores its result, so a later set_shader with that same shader changes nothing. A
// failed lookup leaves null and is tried again on the next call.
Obj<TavroEngine::Shader> UITexture::shader() {
    if (mMat != nullptr)
        return mMat->shader();
    if (mShader == nullptr)
        mShader = TavroEngine::Shader::Find(System::String(u"Unlit/Transparent Colored"));
    return mShader;
}

void UITexture::set_shader(const Obj<TavroEngine::Shader>& value) {
    if (mShader == value)
        return;
    RemoveFromPanel();
    mPMA = -1;
    mShader = value;
    // Without this, shader() would go on returning the material's shader and the new one would
    // have no effect.
    mMat = nullptr;
    MarkAsChanged();
}

bool UITexture::premultipliedAlpha() {
    // The name is searched once. A shader swapped inside the material itself goes unnoticed until
    // mPMA is back at -1.
    if (mPMA == -1) {
        const Obj<TavroEngine::Material> mat = material();
        const Obj<TavroEngine::Shader> s = mat != nullptr ? mat->shader() : Obj<TavroEngine::Shader>();
        mPMA = s != nullptr && s->name().Contains(System::String(u"Premultiplied")) ? 1 : 0;
    }
    return mPMA == 1;
}

void UITexture::set_border(const Vector4& value) {
    // The test is on the squared length: a change of 0.000005 in one side (2.5e-11) is ignored,
    // one of 0.00002 (4e-10) is stored.
    const Vector4 d = value - mBorder;
    // The script API's vector equality: closer than this counts as the same border.
    if (d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 9.99999944e-11f)
        return;
    mBorder = value;
    MarkAsChanged();
}

Vector4 UITexture::drawingDimensions() {
    const Vector2 offset = pivotOffset();
    const float w = float(mWidth), h = float(mHeight);
    float x0 = -offset.x * w;
    float y0 = -offset.y * h;
    float x1 = x0 + w;
    float y1 = y0 + h;

    const Type t = type();
    if (mTexture != nullptr && t != Type::Tiled) {
        const int32_t texW = mTexture->width(), texH = mTexture->height();
        int32_t padRight = 0, padTop = 0;
        float px = 1, py = 1;
        if ((t == Type::Simple || t == Type::Filled) && texW > 0 && texH > 0) {
            // An odd texture leaves one texel of the widget empty instead of being stretched. A
            // texture 101 wide on a widget 102 wide gives a pad of 102/101, about 1.01, so the
            // quad is about 100.99 wide.
            padRight = texW & 1;
            padTop = texH & 1;
            px = w / float(texW);
            py = h / float(texH);
        }
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
            x0 += float(padRight) * px;
        else
            x1 -= float(padRight) * px;
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
            y0 += float(padTop) * py;
        else
            y1 -= float(padTop) * py;
    }

    const Vector4 b = border();
    const float fw = b.x + b.z;
    const float fh = b.y + b.w;
    const Vector4 d = mDrawRegion;
    // The border sum is taken out of the range, so an empty draw region still leaves room for both
    // borders: from 0 to 100 with borders of 10 and 10, a region of 0.5 to 0.5 gives 40 to 60.
    return Vector4(Mathf::Lerp(x0, x1 - fw, d.x), Mathf::Lerp(y0, y1 - fh, d.y), Mathf::Lerp(x0 + fw, x1, d.z),
                   Mathf::Lerp(y0 + fh, y1, d.w));
}

void UITexture::MakePixelPerfect() {
    UIBasicSprite::MakePixelPerfect();
    const Type t = type();
    if (t == Type::Tiled)
        return;
    const Obj<TavroEngine::Texture> tex = mainTexture();
    if (tex == nullptr)
        return;
    const Vector4 b = border();
    if (t == Type::Simple || t == Type::Filled || (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0)) {
        const int32_t w = tex->width(), h = tex->height();
        // Rounded up to even, 101 to 102; drawingDimensions then leaves the extra column empty.
        set_width(w + (w & 1));
        set_height(h + (h & 1));
    }
}

void UITexture::OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color32>& cols) {
    const Obj<TavroEngine::Texture> tex = mainTexture();
    if (tex == nullptr)
        return;
    const float w = float(tex->width()), h = float(tex->height());
    if (w <= 0 || h <= 0)
        return;
    // Worked in pixels so that the pixel border can be subtracted, then divided back. A 256 wide
    // texture with the rectangle starting at 0.5 and a left border of 16 has its inner edge at
    // 144, which is 0.5625.
    const Rect outer(mRect.x() * w, mRect.y() * h, mRect.width() * w, mRect.height() * h);
    const Vector4 b = border();
    const float left = outer.xMin() + b.x, bottom = outer.yMin() + b.y;
    const float right = outer.xMax() - b.z, top = outer.yMax() - b.w;
    const Rect outerUV = Rect::MinMaxRect(outer.xMin() / w, outer.yMin() / h, outer.xMax() / w, outer.yMax() / h);
    const Rect innerUV = Rect::MinMaxRect(left / w, bottom / h, right / w, top / h);
    Fill(verts, uvs, cols, outerUV, innerUV);
}

TAVRO_REGISTER_SCRIPT_CLASS(UITexture, "", "Tovrin1.dll") {
    klass.Field<&UITexture::mRect>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UITexture::mTexture>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UITexture::mMat>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UITexture::mShader>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
    klass.Field<&UITexture::mBorder>(kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
