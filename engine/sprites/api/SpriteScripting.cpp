/*
 * Gives scripts their sprite members by forwarding each one to a native function found by name.
 * Every method keeps its InternalCall in a function-local static, so one lookup object serves all
 * calls of that method, and passes the wrapper pointer on. No sprite data is held or checked here:
 * resolving the wrapper and refusing tightly packed sprites happen in the native functions. Those
 * must be registered under matching names before a member is called.
 */
#include "engine/sprites/api/SpriteScripting.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Rect Sprite::rect() {
    // The function type given here has to agree with the native function's by hand, since a string
    // is all that links the two.
    static InternalCall<Rect (*)(Sprite*)> s_Call("TavroEngine.Sprite::get_rect()");
    return s_Call.Get()(this);
}
float Sprite::pixelsPerUnit() {
    static InternalCall<float (*)(Sprite*)> s_Call("TavroEngine.Sprite::get_pixelsPerUnit()");
    return s_Call.Get()(this);
}
Obj<Texture2D> Sprite::texture() {
    static InternalCall<Object* (*)(Sprite*)> s_Call("TavroEngine.Sprite::get_texture()");
    // The native side returns a plain Object pointer, so it is wrapped as an Object first and then
    // narrowed to the declared texture type.
    return Obj<Object>(s_Call.Get()(this)).As<Texture2D>();
}
Rect Sprite::textureRect() {
    static InternalCall<Rect (*)(Sprite*)> s_Call("TavroEngine.Sprite::get_textureRect()");
    return s_Call.Get()(this);
}
Vector2 Sprite::textureRectOffset() {
    static InternalCall<Vector2 (*)(Sprite*)> s_Call("TavroEngine.Sprite::Internal_GetTextureRectOffset()");
    return s_Call.Get()(this);
}
Vector4 Sprite::border() {
    static InternalCall<Vector4 (*)(Sprite*)> s_Call("TavroEngine.Sprite::get_border()");
    return s_Call.Get()(this);
}

void SpriteRenderer::set_sprite(const Obj<TavroEngine::Sprite>& value) {
    static InternalCall<void (*)(SpriteRenderer*, TavroEngine::Sprite*)> s_Call(
        "TavroEngine.SpriteRenderer::SetSprite_INTERNAL(TavroEngine.Sprite)");
    // An empty handle passes null on, which the native function takes as a request to clear the
    // renderer's sprite.
    s_Call.Get()(this, value.Get());
}
TAVRO_REGISTER_SCRIPT_CLASS(SpriteRenderer, "TavroEngine", kEngineAssembly) {}

namespace Sprites {
// The sprite comes as an argument here instead of as this, but the native function resolves it in
// the same way.
Vector4 DataUtility::GetInnerUV(Obj<TavroEngine::Sprite> sprite) {
    static InternalCall<Vector4 (*)(TavroEngine::Sprite*)> s_Call(
        "TavroEngine.Sprites.DataUtility::GetInnerUV(TavroEngine.Sprite)");
    return s_Call.Get()(sprite.Get());
}
Vector4 DataUtility::GetOuterUV(Obj<TavroEngine::Sprite> sprite) {
    static InternalCall<Vector4 (*)(TavroEngine::Sprite*)> s_Call(
        "TavroEngine.Sprites.DataUtility::GetOuterUV(TavroEngine.Sprite)");
    return s_Call.Get()(sprite.Get());
}
Vector4 DataUtility::GetPadding(Obj<TavroEngine::Sprite> sprite) {
    static InternalCall<Vector4 (*)(TavroEngine::Sprite*)> s_Call(
        "TavroEngine.Sprites.DataUtility::GetPadding(TavroEngine.Sprite)");
    return s_Call.Get()(sprite.Get());
}
Vector2 DataUtility::GetMinSize(Obj<TavroEngine::Sprite> sprite) {
    static InternalCall<Vector2 (*)(TavroEngine::Sprite*)> s_Call(
        "TavroEngine.Sprites.DataUtility::Internal_GetMinSize(TavroEngine.Sprite)");
    return s_Call.Get()(sprite.Get());
}
TAVRO_REGISTER_SCRIPT_CLASS(DataUtility, "TavroEngine.Sprites", kEngineAssembly) {}
} // namespace Sprites

TAVRO_REGISTER_SCRIPT_CLASS(Sprite, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
