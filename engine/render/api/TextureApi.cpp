/*
 * Publishes the texture enumerations and classes to the script runtime, and forwards the texture
 * methods to engine functions named by signature text. A forwarding method keeps a function-local
 * static InternalCall built from that text, and Get() yields the function pointer, which is called
 * with the arguments. The C++ pointer type and the text are written separately and the compiler
 * cannot compare them, so they have to be changed together. The Create factories work in two
 * stages: they construct the script object, then have internal calls set it up.
 */
#include "engine/render/api/TextureApi.h"

#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MeshApi.h" // MaterialPropertyBlock complete for the Ref parameters of GraphicsApi.h
#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

// Each string is the name registered for scripts and is tied to its C++ enumerator by hand. An
// enumerator added to the header is not registered under a name until a line is added here as
// well.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::FilterMode, "TavroEngine", "FilterMode", TavroEngine::kEngineAssembly) {
    klass.EnumValue("Point", TavroEngine::FilterMode::Point);
    klass.EnumValue("Bilinear", TavroEngine::FilterMode::Bilinear);
    klass.EnumValue("Trilinear", TavroEngine::FilterMode::Trilinear);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TextureWrapMode, "TavroEngine", "TextureWrapMode",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("Repeat", TavroEngine::TextureWrapMode::Repeat);
    klass.EnumValue("Clamp", TavroEngine::TextureWrapMode::Clamp);
}
// The values come from the header and have gaps, so a line's position here says nothing about its
// number: DefaultHDR is the eighth entry but has the value 9.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RenderTextureFormat, "TavroEngine", "RenderTextureFormat",
                           TavroEngine::kEngineAssembly) {
    using F = TavroEngine::RenderTextureFormat;
    klass.EnumValue("ARGB32", F::ARGB32);
    klass.EnumValue("Depth", F::Depth);
    klass.EnumValue("ARGBHalf", F::ARGBHalf);
    klass.EnumValue("RGB565", F::RGB565);
    klass.EnumValue("ARGB4444", F::ARGB4444);
    klass.EnumValue("ARGB1555", F::ARGB1555);
    klass.EnumValue("Default", F::Default);
    klass.EnumValue("DefaultHDR", F::DefaultHDR);
    klass.EnumValue("ARGBFloat", F::ARGBFloat);
    klass.EnumValue("RGFloat", F::RGFloat);
    klass.EnumValue("RGHalf", F::RGHalf);
    klass.EnumValue("RFloat", F::RFloat);
    klass.EnumValue("RHalf", F::RHalf);
    klass.EnumValue("R8", F::R8);
    klass.EnumValue("ARGBInt", F::ARGBInt);
    klass.EnumValue("RGInt", F::RGInt);
    klass.EnumValue("RInt", F::RInt);
}
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::RenderTextureReadWrite, "TavroEngine", "RenderTextureReadWrite",
                           TavroEngine::kEngineAssembly) {
    klass.EnumValue("Default", TavroEngine::RenderTextureReadWrite::Default);
    klass.EnumValue("Linear", TavroEngine::RenderTextureReadWrite::Linear);
    klass.EnumValue("sRGB", TavroEngine::RenderTextureReadWrite::sRGB);
}
// Walks a table because an entry may carry a message that selects a different registration call.
// "PVRTC_RGB2" goes to EnumValue with the value 30, while "PVRTC_2BPP_RGB" goes to
// ObsoleteEnumValue with the same 30 and the text "Use PVRTC_RGB2".
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::TextureFormat, "TavroEngine", "TextureFormat", TavroEngine::kEngineAssembly) {
    using F = TavroEngine::TextureFormat;
    // The four older PVRTC names stay for the same values, marked obsolete with the name to use instead.
    static constexpr struct {
        const char* name;
        // The older names are paired with the current enumerators, such as F::PVRTC_RGB2, because
        // naming the header's [[deprecated]] ones here would draw compiler warnings.
        F value;
        // Entries written with two items take this null default, which the loop tests to tell a
        // current name from an obsolete one.
        const char16_t* obsolete = nullptr;
    } kNames[] = {
        {"Alpha8", F::Alpha8}, {"ARGB4444", F::ARGB4444}, {"RGB24", F::RGB24}, {"RGBA32", F::RGBA32},
        {"ARGB32", F::ARGB32}, {"RGB565", F::RGB565}, {"DXT1", F::DXT1}, {"DXT5", F::DXT5},
        {"RGBA4444", F::RGBA4444}, {"BGRA32", F::BGRA32}, {"PVRTC_RGB2", F::PVRTC_RGB2},
        {"PVRTC_2BPP_RGB", F::PVRTC_RGB2, u"Use PVRTC_RGB2"}, {"PVRTC_RGBA2", F::PVRTC_RGBA2}, {"PVRTC_2BPP_RGBA", F::PVRTC_RGBA2, u"Use PVRTC_RGBA2"},
        {"PVRTC_RGB4", F::PVRTC_RGB4}, {"PVRTC_4BPP_RGB", F::PVRTC_RGB4, u"Use PVRTC_RGB4"}, {"PVRTC_RGBA4", F::PVRTC_RGBA4},
        {"PVRTC_4BPP_RGBA", F::PVRTC_RGBA4, u"Use PVRTC_RGBA4"}, {"ETC_RGB4", F::ETC_RGB4}, {"ATC_RGB4", F::ATC_RGB4},
        {"ATC_RGBA8", F::ATC_RGBA8}, {"ATF_RGB_DXT1", F::ATF_RGB_DXT1}, {"ATF_RGBA_JPG", F::ATF_RGBA_JPG},
        {"ATF_RGB_JPG", F::ATF_RGB_JPG}, {"EAC_R", F::EAC_R}, {"EAC_R_SIGNED", F::EAC_R_SIGNED}, {"EAC_RG", F::EAC_RG},
        {"EAC_RG_SIGNED", F::EAC_RG_SIGNED}, {"ETC2_RGB", F::ETC2_RGB}, {"ETC2_RGBA1", F::ETC2_RGBA1},
        {"ETC2_RGBA8", F::ETC2_RGBA8}, {"ASTC_RGB_4x4", F::ASTC_RGB_4x4}, {"ASTC_RGB_5x5", F::ASTC_RGB_5x5},
        {"ASTC_RGB_6x6", F::ASTC_RGB_6x6}, {"ASTC_RGB_8x8", F::ASTC_RGB_8x8}, {"ASTC_RGB_10x10", F::ASTC_RGB_10x10},
        {"ASTC_RGB_12x12", F::ASTC_RGB_12x12}, {"ASTC_RGBA_4x4", F::ASTC_RGBA_4x4}, {"ASTC_RGBA_5x5", F::ASTC_RGBA_5x5},
        {"ASTC_RGBA_6x6", F::ASTC_RGBA_6x6}, {"ASTC_RGBA_8x8", F::ASTC_RGBA_8x8},
        {"ASTC_RGBA_10x10", F::ASTC_RGBA_10x10}, {"ASTC_RGBA_12x12", F::ASTC_RGBA_12x12},
    };
    for (const auto& entry : kNames) {
        if (entry.obsolete != nullptr)
            klass.ObsoleteEnumValue(entry.name, entry.value, entry.obsolete);
        else
            klass.EnumValue(entry.name, entry.value);
    }
}

namespace TavroEngine {

// --- Texture ------------------------------------------------------------------------------------------------------

int32_t Texture::Internal_GetWidth(Texture* self) {
    // As a function-local static this is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. The text lists the texture as a parameter because the script
    // method is static; for instance methods such as set_filterMode the text leaves it out, though
    // the C++ pointer type still takes the object first.
    static InternalCall<int32_t (*)(Texture*)> s_Call("TavroEngine.Texture::Internal_GetWidth(TavroEngine.Texture)");
    return s_Call.Get()(self);
}

int32_t Texture::Internal_GetHeight(Texture* self) {
    static InternalCall<int32_t (*)(Texture*)> s_Call("TavroEngine.Texture::Internal_GetHeight(TavroEngine.Texture)");
    return s_Call.Get()(self);
}

// Throws whatever the value, so the parameter has no name. RenderTexture overrides this, so the
// same call through a Texture pointer throws for a Texture2D but reaches the engine for a
// RenderTexture.
void Texture::set_width(int32_t) {
    throw System::Exception(System::String(u"not implemented"));
}

void Texture::set_height(int32_t) {
    throw System::Exception(System::String(u"not implemented"));
}

// The enum is passed as it is, without a range check here, so a number cast to FilterMode that
// matches no enumerator is still handed to the engine.
void Texture::set_filterMode(FilterMode value) {
    static InternalCall<void (*)(Texture*, FilterMode)> s_Call(
        "TavroEngine.Texture::set_filterMode(TavroEngine.FilterMode)");
    s_Call.Get()(this, value);
}

void Texture::set_wrapMode(TextureWrapMode value) {
    static InternalCall<void (*)(Texture*, TextureWrapMode)> s_Call(
        "TavroEngine.Texture::set_wrapMode(TavroEngine.TextureWrapMode)");
    s_Call.Get()(this, value);
}

// --- Texture2D ----------------------------------------------------------------------------------------------------

Obj<Texture2D> Texture2D::Create(int32_t width, int32_t height) {
    // Create(64, 32) becomes Create(64, 32, TextureFormat::ARGB32, true) and follows the longer
    // overload from there.
    return Create(width, height, TextureFormat::ARGB32, true);
}

Obj<Texture2D> Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipmap) {
    // The Ref holds the new object from the start, so it has a holder while the internal call runs
    // and until the returned Obj has been built from it.
    Ref<Object> self(new Texture2D());
    // The Ref is typed to Object, so a cast is needed to get the Texture2D back. It needs no
    // run-time check because the object was constructed as a Texture2D one line earlier.
    Texture2D* created = static_cast<Texture2D*>(self.Get());
    // Both Create overloads end in this call, with linear false and nativeTex 0. Other values for
    // those two need a direct call to Internal_Create.
    Internal_Create(created, width, height, format, mipmap, false, 0);
    return Obj<Texture2D>(created);
}

// mipmap and linear are neighbouring bools, so swapping them at a call site compiles without
// complaint; keep to the order of the signature text.
void Texture2D::Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex) {
    static InternalCall<void (*)(Texture2D*, int32_t, int32_t, TextureFormat, bool, bool, intptr_t)> s_Call(
        "TavroEngine.Texture2D::Internal_Create(TavroEngine.Texture2D,System.Int32,System.Int32,"
        "TavroEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)");
    s_Call.Get()(self, width, height, format, mipmap, linear, nativeTex);
}

// Takes no object, as the script property is static. The engine returns a raw pointer, which is
// wrapped in an Obj before it leaves this method.
Obj<Texture2D> Texture2D::whiteTexture() {
    static InternalCall<Texture2D* (*)()> s_Call("TavroEngine.Texture2D::get_whiteTexture()");
    return Obj<Texture2D>(s_Call.Get()());
}

// The colour crosses as a pointer, matching "Color&" at the end of the text. It may point to a
// temporary of the caller, so it can be relied on only until the call returns.
void Texture2D::SetPixel(int32_t x, int32_t y, const Color& color) {
    static InternalCall<void (*)(Texture2D*, int32_t, int32_t, const Color*)> s_Call(
        "TavroEngine.Texture2D::INTERNAL_CALL_SetPixel(TavroEngine.Texture2D,System.Int32,System.Int32,"
        "TavroEngine.Color&)");
    s_Call.Get()(this, x, y, &color);
}

// Unlike SetPixel, which passes a pointer, this receives the Color by value, so the pointer type
// has Color as its return type. The coordinates are not checked against the texture's size on this
// side.
Color Texture2D::GetPixel(int32_t x, int32_t y) {
    static InternalCall<Color (*)(Texture2D*, int32_t, int32_t)> s_Call(
        "TavroEngine.Texture2D::GetPixel(System.Int32,System.Int32)");
    return s_Call.Get()(this, x, y);
}

// Takes float coordinates where GetPixel takes integers, and passes them on without clamping or
// wrapping them here.
Color Texture2D::GetPixelBilinear(float u, float v) {
    static InternalCall<Color (*)(Texture2D*, float, float)> s_Call(
        "TavroEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)");
    return s_Call.Get()(this, u, v);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    static InternalCall<void (*)(Texture2D*, bool, bool)> s_Call(
        "TavroEngine.Texture2D::Apply(System.Boolean,System.Boolean)");
    s_Call.Get()(this, updateMipmaps, makeNoLongerReadable);
}

// The rectangle is passed by address as in SetPixel, so the pointer type has const Rect* where the
// text has "Rect&".
void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool recalculateMipMaps) {
    static InternalCall<void (*)(Texture2D*, const Rect*, int32_t, int32_t, bool)> s_Call(
        "TavroEngine.Texture2D::INTERNAL_CALL_ReadPixels(TavroEngine.Texture2D,TavroEngine.Rect&,System.Int32,"
        "System.Int32,System.Boolean)");
    s_Call.Get()(this, &source, destX, destY, recalculateMipMaps);
}

// The engine's Ref is returned untouched, so a null result reaches the caller, who has to test for
// it before reading the bytes.
Ref<System::Array<uint8_t>> Texture2D::EncodeToPNG() {
    static InternalCall<Ref<System::Array<uint8_t>> (*)(Texture2D*)> s_Call("TavroEngine.Texture2D::EncodeToPNG()");
    return s_Call.Get()(this);
}

// --- RenderTexture ------------------------------------------------------------------------------------------------

Obj<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format) {
    // Held in a Ref during the setup calls for the same reason as in Texture2D::Create.
    Ref<Object> self(new RenderTexture());
    RenderTexture* created = static_cast<RenderTexture*>(self.Get());
    // Runs before the setters, which are internal calls that act on this same object.
    Internal_CreateRenderTexture(created);
    // set_width and set_height are virtual and resolve to the RenderTexture overrides here; the
    // base versions would throw.
    created->set_width(width);
    created->set_height(height);
    created->set_depth(depth);
    created->set_format(format);
    // The flag follows the colour space at the moment of creation: true for ColorSpace::Linear,
    // false for any other. Nothing here updates it if the active colour space changes later.
    Internal_SetSRGBReadWrite(created, QualitySettings::activeColorSpace() == ColorSpace::Linear);
    return Obj<RenderTexture>(created);
}

void RenderTexture::Internal_CreateRenderTexture(RenderTexture* rt) {
    static InternalCall<void (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::Internal_CreateRenderTexture(TavroEngine.RenderTexture)");
    s_Call.Get()(rt);
}

// The engine supplies the object, so no RenderTexture is constructed on this side, unlike in
// Create. The shorter overloads in the header fill in their defaults and arrive here.
Obj<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                               RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                               int32_t antiAliasing) {
    static InternalCall<RenderTexture* (*)(int32_t, int32_t, int32_t, RenderTextureFormat, RenderTextureReadWrite,
                                           int32_t)>
        s_Call("TavroEngine.RenderTexture::GetTemporary(System.Int32,System.Int32,System.Int32,"
               "TavroEngine.RenderTextureFormat,TavroEngine.RenderTextureReadWrite,System.Int32)");
    return Obj<RenderTexture>(s_Call.Get()(width, height, depthBuffer, format, readWrite, antiAliasing));
}

// The handle is taken by const reference and is not cleared, so the caller's Obj keeps its pointer
// after the release.
void RenderTexture::ReleaseTemporary(const Obj<RenderTexture>& temp) {
    static InternalCall<void (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::ReleaseTemporary(TavroEngine.RenderTexture)");
    s_Call.Get()(temp.Get());
}

// A separate internal call from Texture's method of the same name, with RenderTexture in its text.
// Static methods are not virtual, so the width() override is what selects this one.
int32_t RenderTexture::Internal_GetWidth(RenderTexture* self) {
    static InternalCall<int32_t (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::Internal_GetWidth(TavroEngine.RenderTexture)");
    return s_Call.Get()(self);
}

int32_t RenderTexture::Internal_GetHeight(RenderTexture* self) {
    static InternalCall<int32_t (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::Internal_GetHeight(TavroEngine.RenderTexture)");
    return s_Call.Get()(self);
}

// Reached through the set_width override, which is how a render texture accepts a size that the
// base class rejects.
void RenderTexture::Internal_SetWidth(RenderTexture* self, int32_t width) {
    static InternalCall<void (*)(RenderTexture*, int32_t)> s_Call(
        "TavroEngine.RenderTexture::Internal_SetWidth(TavroEngine.RenderTexture,System.Int32)");
    s_Call.Get()(self, width);
}

void RenderTexture::Internal_SetHeight(RenderTexture* self, int32_t height) {
    static InternalCall<void (*)(RenderTexture*, int32_t)> s_Call(
        "TavroEngine.RenderTexture::Internal_SetHeight(TavroEngine.RenderTexture,System.Int32)");
    s_Call.Get()(self, height);
}

// Sets the flag directly, without consulting the active colour space; that decision is made in the
// static Create.
void RenderTexture::Internal_SetSRGBReadWrite(RenderTexture* self, bool sRGB) {
    static InternalCall<void (*)(RenderTexture*, bool)> s_Call(
        "TavroEngine.RenderTexture::Internal_SetSRGBReadWrite(TavroEngine.RenderTexture,System.Boolean)");
    s_Call.Get()(self, sRGB);
}

// The depth is a plain integer passed without a check of its range here.
void RenderTexture::set_depth(int32_t bits) {
    static InternalCall<void (*)(RenderTexture*, int32_t)> s_Call("TavroEngine.RenderTexture::set_depth(System.Int32)");
    s_Call.Get()(this, bits);
}

void RenderTexture::set_isPowerOfTwo(bool value) {
    static InternalCall<void (*)(RenderTexture*, bool)> s_Call(
        "TavroEngine.RenderTexture::set_isPowerOfTwo(System.Boolean)");
    s_Call.Get()(this, value);
}

void RenderTexture::set_useMipMap(bool value) {
    static InternalCall<void (*)(RenderTexture*, bool)> s_Call(
        "TavroEngine.RenderTexture::set_useMipMap(System.Boolean)");
    s_Call.Get()(this, value);
}

RenderTextureFormat RenderTexture::format() {
    static InternalCall<RenderTextureFormat (*)(RenderTexture*)> s_Call("TavroEngine.RenderTexture::get_format()");
    return s_Call.Get()(this);
}

void RenderTexture::set_format(RenderTextureFormat value) {
    static InternalCall<void (*)(RenderTexture*, RenderTextureFormat)> s_Call(
        "TavroEngine.RenderTexture::set_format(TavroEngine.RenderTextureFormat)");
    s_Call.Get()(this, value);
}

// Shares its name with the static factory but takes no arguments and acts on an existing object.
// The factory does not call it, and the engine's bool is returned as it is, so a caller that
// depends on success must test it.
bool RenderTexture::Create() {
    static InternalCall<bool (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::INTERNAL_CALL_Create(TavroEngine.RenderTexture)");
    return s_Call.Get()(this);
}

void RenderTexture::DiscardContents() {
    static InternalCall<void (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::INTERNAL_CALL_DiscardContents(TavroEngine.RenderTexture)");
    s_Call.Get()(this);
}

// Static, so it affects no particular object: the texture to activate is the argument. No null
// test is made here, and whatever value.Get() yields is passed on.
void RenderTexture::set_active(const Obj<RenderTexture>& value) {
    static InternalCall<void (*)(RenderTexture*)> s_Call(
        "TavroEngine.RenderTexture::set_active(TavroEngine.RenderTexture)");
    s_Call.Get()(value.Get());
}

// The bodies are empty, so these three lines register the classes without describing any members,
// whereas the enumerations above list their values. They sit inside the namespace, which is why
// the class names are unqualified.
TAVRO_REGISTER_SCRIPT_CLASS(Texture, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Texture2D, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(RenderTexture, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
