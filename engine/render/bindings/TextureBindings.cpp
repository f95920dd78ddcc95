/*
 * Implements the script calls of textures, readable 2D textures and render textures on top of the
 * native texture classes. Each call resolves its script object to the native one, converts enums
 * and structs by value, and forwards. Calls that touch pixel data go through one readability check
 * first, while the two creation calls build a native object, set it up, attach it to the script
 * object and then awaken it, in that order. Temporary render textures come from a shared pool and
 * go back to it through their own release call. RegisterTextureBindings ties the functions to
 * their script names.
 */
#include <algorithm>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/bindings/BindingSupport.h"

namespace TextureBindingsImpl {

using TextureWrapper = TavroEngine::Texture;
using Texture2DWrapper = TavroEngine::Texture2D;
using RenderTextureWrapper = TavroEngine::RenderTexture;

// bits <= 0: no depth buffer; up to 16: a 16-bit one; more: a 24-bit one.
int DepthFormatFromBits(int32_t bits) {
    // Requests are rounded up to the next format: 1 and 16 both give 1, while 17, 24 and 32 all
    // give 2.
    return bits <= 0 ? 0 : bits <= 16 ? 1 : 2;
}

// --- Texture
int32_t Texture_GetWidth(TextureWrapper* self) {
    return ResolveOrRaise<::Texture>(self).GetDataWidth();
}
int32_t Texture_GetHeight(TextureWrapper* self) {
    return ResolveOrRaise<::Texture>(self).GetDataHeight();
}
void set_filterMode(TextureWrapper* self, TavroEngine::FilterMode mode) {
    // The enum is passed by number, so the script values and the native filter modes have to keep
    // the same numbering. The wrap mode below depends on the same agreement.
    ResolveOrRaise<::Texture>(self).SetFilterMode(int(mode));
}
void set_wrapMode(TextureWrapper* self, TavroEngine::TextureWrapMode mode) {
    ResolveOrRaise<::Texture>(self).SetWrapMode(int(mode));
}

// --- Texture2D
::Texture2D& Readable(Texture2DWrapper* self) {
    ::Texture2D& texture = ResolveOrRaise<::Texture2D>(self);
    // SetPixel, GetPixel, GetPixelBilinear, Apply, ReadPixels and EncodeToPNG all come through
    // here, so none of them reaches the pixel memory of a texture that keeps no readable copy.
    // Raising leaves the caller as well.
    if (!texture.IsReadable())
        RaiseTavroException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

// Makes the native texture for a script object that is still empty. The two are joined only after
// the parameters have proved usable, so a failure leaves the script object without a native half.
void Internal_Create(Texture2DWrapper* self, int32_t width, int32_t height, TavroEngine::TextureFormat format,
                     bool mipmap, bool linear, intptr_t nativeTex) {
    // Checked before anything is produced: a null found later would leave a native texture with no
    // owner.
    NullCheckArgument(self);
    auto* texture = static_cast<::Texture2D*>(
        Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    // Gives the new object its default settings before InitTexture sets the size and format, so
    // that the defaults do not overwrite them.
    texture->Reset();
    // A non-zero native texture makes the texture use that existing GPU texture.
    if (!texture->InitTexture(width, height, int(format), mipmap ? ::Texture2D::kMipmapMask : 0, 1, nativeTex)) {
        // No script object refers to the texture yet, so it has to be destroyed here; raising
        // first would leave it behind for good.
        DestroySingleObject(texture);
        RaiseTavroException("Failed to create texture because of invalid parameters.");
    }
    // A linear texture is stored as 0, one holding gamma-encoded colour as 1. It is set before the
    // awakening below, which finds the texture fully described.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    AttachScriptingObject(texture, Ref<TavroEngine::Object>(self));
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Texture2DWrapper* get_whiteTexture() {
    // The texture is a built-in one and not made for the caller, so what a script changes on it is
    // seen by its other users too.
    return WrapperAs<Texture2DWrapper>(GetWhiteTexture());
}

void SetPixel(Texture2DWrapper* self, int32_t x, int32_t y, const TavroEngine::Color* color) {
    ::Texture2D& texture = Readable(self);
    // The readability check has already run, so for an unreadable texture with a null colour the
    // script gets the readability error.
    NullCheckArgument(color);
    texture.SetPixel(0, x, y, ColorRGBAf(color->r, color->g, color->b, color->a));
}
TavroEngine::Color GetPixel(Texture2DWrapper* self, int32_t x, int32_t y) {
    // The colour is copied channel by channel into the script type, so changing the returned value
    // does not change the texture.
    const ColorRGBAf c = Readable(self).GetPixel(0, x, y);
    return TavroEngine::Color(c.r, c.g, c.b, c.a);
}
TavroEngine::Color GetPixelBilinear(Texture2DWrapper* self, float u, float v) {
    const ColorRGBAf c = Readable(self).GetPixelBilinear(0, u, v);
    return TavroEngine::Color(c.r, c.g, c.b, c.a);
}
void Apply(Texture2DWrapper* self, bool updateMipmaps, bool makeNoLongerReadable) {
    Readable(self).Apply(updateMipmaps, makeNoLongerReadable);
}

// Truncates a float to int, saturating and giving 0 for NaN, so that no rectangle value is undefined behaviour.
int32_t TruncateToInt(float value) {
    // NaN is the one value that differs from itself, and it would fail both range tests below and
    // reach the cast.
    if (!(value == value))
        return 0;
    // 2147483520 is the largest float below 2 to the power 31, as floats there lie 128 apart. It
    // and everything above it give INT32_MAX, so the cast never sees a value out of range.
    if (value >= 2147483520.0f)
        return INT32_MAX;
    // The lower limit, minus 2 to the power 31, is exact as a float and is itself a valid int32_t.
    if (value <= -2147483648.0f)
        return INT32_MIN;
    // The cast drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return int32_t(value);
}

void ReadPixels(Texture2DWrapper* self, const TavroEngine::Rect* source, int32_t destX, int32_t destY,
                bool recalculateMipMaps) {
    ::Texture2D& texture = Readable(self);
    // The checks run in order: readable texture, source rectangle, permission to read the screen.
    // All of them come before the device is asked for anything.
    NullCheckArgument(source);
    if (!IsScreenReadAllowed())
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
    // The texture's own read-back: bounds, format and clipping checks, the window offset for the back buffer, and
    // a flip where the device renders its targets upside down.
    const bool flip = IsGfxDevice() && GetGfxDevice().GetInvertProjectionMatrix();
    // Position and size are cut separately, not the far edge: x 10.6 with width 20.7 reads 20
    // columns from 10 and ends at 30, although the sum is 31.3.
    texture.ReadPixels(0, TruncateToInt(source->m_XMin), TruncateToInt(source->m_YMin), TruncateToInt(source->m_Width),
                       TruncateToInt(source->m_Height), destX, destY, flip, recalculateMipMaps);
}

Ref<System::Array<uint8_t>> EncodeToPNG(Texture2DWrapper* self) {
    ::Texture2D& texture = Readable(self);
    std::vector<uint8_t> buffer;
    // A texture that cannot be encoded gives the script a null array, not an exception, so callers
    // have to test the result.
    if (!texture.EncodeTo(buffer, 0))
        return nullptr;
    // The array is allocated only once the encoded size is known, and the bytes are copied into it
    // because the local buffer ends with this call.
    auto result = NewScriptingArray<uint8_t>(int32_t(buffer.size()));
    std::copy(buffer.begin(), buffer.end(), ScriptingArrayElements(*result));
    return result;
}

// --- RenderTexture
::RenderTexture& RT(RenderTextureWrapper* self) {
    return ResolveOrRaise<::RenderTexture>(self);
}

// Takes no size or format: the script sets those through the calls below on the object made here,
// and asks for the surfaces with Create.
void Internal_CreateRenderTexture(RenderTextureWrapper* self) {
    NullCheckArgument(self);
    auto* texture = static_cast<::RenderTexture*>(
        Object::Produce(::RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    // Marked ahead of Reset and the awakening, so both already run on a texture known to come from
    // a script.
    texture->SetCreatedFromScript(true);
    texture->Reset();
    AttachScriptingObject(texture, Ref<TavroEngine::Object>(self));
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// The texture belongs to the pool. A script gives it back with ReleaseTemporary, after which the
// pool may hand the same texture to another caller.
RenderTextureWrapper* GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                   TavroEngine::RenderTextureFormat format,
                                   TavroEngine::RenderTextureReadWrite readWrite, int32_t antiAliasing) {
    // Flags 2: a plain 2D texture, marked script-created, whose old contents are discarded when it is reused.
    ::RenderTexture* texture = GetRenderTexturePool().GetTemporary(width, height, DepthFormatFromBits(depthBuffer),
                                                                   int(format), 2, int(readWrite), antiAliasing);
    return WrapperAs<RenderTextureWrapper>(texture);
}
void ReleaseTemporary(RenderTextureWrapper* texture) {
    // A null script object does not raise here; the pool is handed null and deals with it.
    GetRenderTexturePool().ReleaseTemporary(ResolveOrNull<::RenderTexture>(texture));
}
int32_t RT_GetWidth(RenderTextureWrapper* self) {
    return RT(self).GetDataWidth();
}
int32_t RT_GetHeight(RenderTextureWrapper* self) {
    return RT(self).GetDataHeight();
}
void RT_SetWidth(RenderTextureWrapper* self, int32_t width) {
    RT(self).SetWidth(width);
}
void RT_SetHeight(RenderTextureWrapper* self, int32_t height) {
    RT(self).SetHeight(height);
}
void RT_SetSRGBReadWrite(RenderTextureWrapper* self, bool sRGB) {
    RT(self).SetSRGBReadWrite(sRGB);
}
void set_depth(RenderTextureWrapper* self, int32_t bits) {
    // Scripts speak in bits and the texture in format numbers, so 24 is stored as 2, by the same
    // mapping that GetTemporary uses.
    RT(self).SetDepthFormat(DepthFormatFromBits(bits));
}
void set_isPowerOfTwo(RenderTextureWrapper* self, bool) {
    RT(self);
}
TavroEngine::RenderTextureFormat get_format(RenderTextureWrapper* self) {
    return TavroEngine::RenderTextureFormat(RT(self).GetColorFormat());
}
void set_format(RenderTextureWrapper* self, TavroEngine::RenderTextureFormat format) {
    RT(self).SetColorFormat(int(format));
}
void set_useMipMap(RenderTextureWrapper* self, bool value) {
    RT(self).SetMipMap(value);
}
bool Create(RenderTextureWrapper* self) {
    // A failure to make the surfaces comes back to the script as false and is not turned into an
    // exception.
    return RT(self).Create();
}
void DiscardContents(RenderTextureWrapper* self) {
    RT(self).DiscardContents();
}
void set_active(RenderTextureWrapper* value) {
    ::RenderTexture* texture = ResolveOrNull<::RenderTexture>(value);
    ::RenderTexture::SetActive(texture, 0, -1, 0);
    // The colour conversion on write is device state, not part of the texture, so it has to follow
    // each change of target. With no device there is nothing to set.
    if (IsGfxDevice()) {
        const bool linear = GetActiveColorSpace() == 1;
        // In gamma space the conversion is off. In linear space it is on for the back buffer
        // (null) and for sRGB textures, and off for a texture that stores plain values, such as
        // data.
        GetGfxDevice().SetSRGBWrite(texture == nullptr ? linear : linear && texture->GetSRGB());
    }
}

} // namespace TextureBindingsImpl

// Several functions carry a prefix or a shorter name than their script method, because one
// namespace holds three classes; the string, not the function's name, decides which method is
// bound.
void RegisterTextureBindings() {
    using namespace TextureBindingsImpl;
    RegisterInternalCall("TavroEngine.Texture::Internal_GetWidth", &Texture_GetWidth);
    RegisterInternalCall("TavroEngine.Texture::Internal_GetHeight", &Texture_GetHeight);
    RegisterInternalCall("TavroEngine.Texture::set_filterMode", &set_filterMode);
    RegisterInternalCall("TavroEngine.Texture::set_wrapMode", &set_wrapMode);
    RegisterInternalCall("TavroEngine.Texture2D::Internal_Create", &Internal_Create);
    RegisterInternalCall("TavroEngine.Texture2D::get_whiteTexture", &get_whiteTexture);
    RegisterInternalCall("TavroEngine.Texture2D::INTERNAL_CALL_SetPixel", &SetPixel);
    RegisterInternalCall("TavroEngine.Texture2D::GetPixel", &GetPixel);
    RegisterInternalCall("TavroEngine.Texture2D::GetPixelBilinear", &GetPixelBilinear);
    RegisterInternalCall("TavroEngine.Texture2D::Apply", &Apply);
    RegisterInternalCall("TavroEngine.Texture2D::INTERNAL_CALL_ReadPixels", &ReadPixels);
    RegisterInternalCall("TavroEngine.Texture2D::EncodeToPNG", &EncodeToPNG);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_CreateRenderTexture", &Internal_CreateRenderTexture);
    RegisterInternalCall("TavroEngine.RenderTexture::GetTemporary", &GetTemporary);
    RegisterInternalCall("TavroEngine.RenderTexture::ReleaseTemporary", &ReleaseTemporary);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_GetWidth", &RT_GetWidth);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_GetHeight", &RT_GetHeight);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_SetWidth", &RT_SetWidth);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_SetHeight", &RT_SetHeight);
    RegisterInternalCall("TavroEngine.RenderTexture::Internal_SetSRGBReadWrite", &RT_SetSRGBReadWrite);
    RegisterInternalCall("TavroEngine.RenderTexture::set_depth", &set_depth);
    RegisterInternalCall("TavroEngine.RenderTexture::set_isPowerOfTwo", &set_isPowerOfTwo);
    RegisterInternalCall("TavroEngine.RenderTexture::get_format", &get_format);
    RegisterInternalCall("TavroEngine.RenderTexture::set_format", &set_format);
    RegisterInternalCall("TavroEngine.RenderTexture::set_useMipMap", &set_useMipMap);
    RegisterInternalCall("TavroEngine.RenderTexture::INTERNAL_CALL_Create", &Create);
    RegisterInternalCall("TavroEngine.RenderTexture::INTERNAL_CALL_DiscardContents", &DiscardContents);
    RegisterInternalCall("TavroEngine.RenderTexture::set_active", &set_active);
}
