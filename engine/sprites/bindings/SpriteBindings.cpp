/*
 * Implements the native side of the script sprite calls. Each function resolves the script wrapper
 * to the engine object, reads a value from the sprite or its render data, and converts it to the
 * script's own math type. Setting a renderer's sprite is the one call that writes, and it passes
 * an instance ID instead of a resolved sprite. RegisterSpriteBindings ties the functions to their
 * names and has to run before scripts use them.
 */
#include "engine/sprites/bindings/SpriteBindings.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/api/SpriteScripting.h"

namespace {

using Wrapper = TavroEngine::Sprite;

::Sprite& Self(Wrapper* self) {
    // The one place where a sprite wrapper becomes an engine sprite, so a wrapper that does not
    // resolve is dealt with here and the callers can use the reference directly.
    return ResolveOrRaise<::Sprite>(self);
}
// Both rectangle types hold a corner and a size, not two corners, so the fields carry over one to
// one.
TavroEngine::Rect ToRect(const Rectf& r) {
    return TavroEngine::Rect(r.x, r.y, r.width, r.height);
}
TavroEngine::Vector4 ToVector4(const Vector4f& v) {
    return TavroEngine::Vector4(v.x, v.y, v.z, v.w);
}

TavroEngine::Rect get_rect(Wrapper* self) {
    return ToRect(Self(self).m_Rect);
}
float get_pixelsPerUnit(Wrapper* self) {
    return Self(self).m_PixelsToUnits;
}
TavroEngine::Object* get_texture(Wrapper* self) {
    Texture2D* texture = Self(self).GetRenderData().texture.Get();
    // The script side needs the texture's wrapper, not the engine object; a sprite whose texture
    // does not resolve gives null.
    return texture != nullptr ? GetScriptingWrapper(texture) : nullptr;
}
TavroEngine::Rect get_textureRect(Wrapper* self) {
    const SpriteRenderData& rd = Self(self).GetRenderData();
    // Checked before the rectangle is read: a tightly packed sprite has no single rectangle in its
    // texture that would describe it.
    if (rd.IsTightlyPacked())
        RaiseTavroException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return ToRect(rd.textureRect);
}
TavroEngine::Vector2 Internal_GetTextureRectOffset(Wrapper* self) {
    const SpriteRenderData& rd = Self(self).GetRenderData();
    if (rd.IsTightlyPacked())
        RaiseTavroException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    return TavroEngine::Vector2(rd.textureRectOffset.x, rd.textureRectOffset.y);
}
TavroEngine::Vector4 get_border(Wrapper* self) {
    return ToVector4(Self(self).m_Border);
}
TavroEngine::Vector4 GetInnerUV(Wrapper* sprite) {
    return ToVector4(Self(sprite).GetInnerUVs());
}
TavroEngine::Vector4 GetOuterUV(Wrapper* sprite) {
    return ToVector4(Self(sprite).GetOuterUVs());
}
TavroEngine::Vector4 GetPadding(Wrapper* sprite) {
    return ToVector4(Self(sprite).GetPadding());
}
TavroEngine::Vector2 Internal_GetMinSize(Wrapper* sprite) {
    const Vector2f size = Self(sprite).GetMinSize();
    return TavroEngine::Vector2(size.x, size.y);
}

// The reference is the wrapper's instance ID, not the object alive now: a wrapper of a sprite that is not loaded at
// this moment still names it. A null wrapper clears the renderer's sprite.
void SetSprite_INTERNAL(TavroEngine::SpriteRenderer* self, TavroEngine::Sprite* sprite) {
    ::SpriteRenderer& renderer = ResolveOrRaise<::SpriteRenderer>(self);
    renderer.SetSprite(PPtr<::Sprite>::FromInstanceID(sprite != nullptr ? sprite->GetInstanceID() : 0));
}

} // namespace

// The names leave out the parameter lists that some script-side lookups spell out. Renaming a
// function here, or changing its signature, needs the same change in the script class, because the
// compiler cannot compare the two.
void RegisterSpriteBindings() {
    RegisterInternalCall("TavroEngine.SpriteRenderer::SetSprite_INTERNAL", &SetSprite_INTERNAL);
    RegisterInternalCall("TavroEngine.Sprite::get_rect", &get_rect);
    RegisterInternalCall("TavroEngine.Sprite::get_pixelsPerUnit", &get_pixelsPerUnit);
    RegisterInternalCall("TavroEngine.Sprite::get_texture", &get_texture);
    RegisterInternalCall("TavroEngine.Sprite::get_textureRect", &get_textureRect);
    RegisterInternalCall("TavroEngine.Sprite::Internal_GetTextureRectOffset", &Internal_GetTextureRectOffset);
    RegisterInternalCall("TavroEngine.Sprite::get_border", &get_border);
    RegisterInternalCall("TavroEngine.Sprites.DataUtility::GetInnerUV", &GetInnerUV);
    RegisterInternalCall("TavroEngine.Sprites.DataUtility::GetOuterUV", &GetOuterUV);
    RegisterInternalCall("TavroEngine.Sprites.DataUtility::GetPadding", &GetPadding);
    RegisterInternalCall("TavroEngine.Sprites.DataUtility::Internal_GetMinSize", &Internal_GetMinSize);
}
