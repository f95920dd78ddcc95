/*
 * Callers read and change size through virtual accessors on the base class, so code holding a
 * Texture reaches the right internal call for the object behind it. Objects come from static
 * functions that return Obj handles, and the short inline overloads only add default arguments
 * before calling the full versions. The enumerations have fixed numbers and a 32-bit underlying
 * type, since their values are registered with the script runtime and passed through the internal
 * calls.
 */
#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Rect.h"
#include "platform/runtime/Array.h"

// The script-facing textures: Texture, Texture2D and RenderTexture with their enumerations. Members call the
// internal calls of engine/render/bindings/TextureBindings.cpp.
namespace TavroEngine {

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };
// The numbers have gaps at 3, 8 and 10, so counting from 0 to 19 does not visit only valid
// formats. A zero-initialised value is ARGB32, not Default, which is 7.
enum class RenderTextureFormat : int32_t {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    ARGBInt = 17,
    RGInt = 18,
    RInt = 19,
};
enum class RenderTextureReadWrite : int32_t { Default = 0, Linear = 1, sRGB = 2 };
// Not interchangeable with RenderTextureFormat even where names match: RGB565 is 7 here and 4
// there, so a cast between the two picks a different format. No enumerator has the value 0, so a
// zero-initialised TextureFormat matches none of the names.
enum class TextureFormat : int32_t {
    Alpha8 = 1, ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, DXT1 = 10, DXT5 = 12, RGBA4444 = 13,
    // The deprecated names are aliases with equal values, such as 30 for both PVRTC_RGB2 and
    // PVRTC_2BPP_RGB. A switch that lists both as cases does not compile.
    BGRA32 = 14, PVRTC_RGB2 = 30, PVRTC_2BPP_RGB [[deprecated("Use PVRTC_RGB2")]] = 30, PVRTC_RGBA2 = 31,
    PVRTC_2BPP_RGBA [[deprecated("Use PVRTC_RGBA2")]] = 31, PVRTC_RGB4 = 32,
    PVRTC_4BPP_RGB [[deprecated("Use PVRTC_RGB4")]] = 32, PVRTC_RGBA4 = 33,
    PVRTC_4BPP_RGBA [[deprecated("Use PVRTC_RGBA4")]] = 33, ETC_RGB4 = 34, ATC_RGB4 = 35, ATC_RGBA8 = 36,
    ATF_RGB_DXT1 = 38, ATF_RGBA_JPG = 39, ATF_RGB_JPG = 40, EAC_R = 41, EAC_R_SIGNED = 42, EAC_RG = 43,
    EAC_RG_SIGNED = 44, ETC2_RGB = 45, ETC2_RGBA1 = 46, ETC2_RGBA8 = 47, ASTC_RGB_4x4 = 48, ASTC_RGB_5x5 = 49,
    ASTC_RGB_6x6 = 50, ASTC_RGB_8x8 = 51, ASTC_RGB_10x10 = 52, ASTC_RGB_12x12 = 53, ASTC_RGBA_4x4 = 54,
    ASTC_RGBA_5x5 = 55, ASTC_RGBA_6x6 = 56, ASTC_RGBA_8x8 = 57, ASTC_RGBA_10x10 = 58, ASTC_RGBA_12x12 = 59,
};

// Base of the two concrete texture kinds. The size accessors are virtual because RenderTexture
// replaces them, while the filter and wrap setters are shared by both kinds as they stand.
class Texture : public Object {
    TAVRO_SCRIPT_CLASS(Texture, Object)

    static int32_t Internal_GetWidth(Texture* self);
    static int32_t Internal_GetHeight(Texture* self);
    virtual int32_t width() { return Internal_GetWidth(this); }
    // Plain textures cannot be resized: raises System.Exception "not implemented".
    virtual void set_width(int32_t value);
    virtual int32_t height() { return Internal_GetHeight(this); }
    virtual void set_height(int32_t value);
    void set_filterMode(FilterMode value);
    void set_wrapMode(TextureWrapMode value);
};

// Keeps the base size accessors, so its width and height can be read, but setting them throws; the
// size is given to Create.
class Texture2D : public Texture {
    TAVRO_SCRIPT_CLASS(Texture2D, Texture)

    // The script API's constructors: ARGB32 with mipmaps, or the given format.
    static Obj<Texture2D> Create(int32_t width, int32_t height);
    static Obj<Texture2D> Create(int32_t width, int32_t height, TextureFormat format, bool mipmap);
    static void Internal_Create(Texture2D* self, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex);
    static Obj<Texture2D> whiteTexture();

    void SetPixel(int32_t x, int32_t y, const Color& color);
    Color GetPixel(int32_t x, int32_t y);
    Color GetPixelBilinear(float u, float v);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // Updates the mipmaps and passes false for makeNoLongerReadable.
    void Apply() { Apply(true, false); }
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    // Recalculates the mipmaps by default; pass false to the longer overload to leave that out.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY) { ReadPixels(source, destX, destY, true); }
    // A new PNG file's bytes, or null when encoding failed.
    Ref<System::Array<uint8_t>> EncodeToPNG();
};

// Overrides all four size accessors, so unlike Texture2D it can be given a new width or height
// after it has been constructed.
class RenderTexture : public Texture {
    TAVRO_SCRIPT_CLASS(RenderTexture, Texture)

    // The script API's constructor: size, depth bits, format; sRGB read-write when the active colour space is linear.
    static Obj<RenderTexture> Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    static void Internal_CreateRenderTexture(RenderTexture* rt);
    static Obj<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                           int32_t antiAliasing);
    // Uses the Default read-write mode and an antiAliasing value of 1.
    static Obj<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format) {
        return GetTemporary(width, height, depthBuffer, format, RenderTextureReadWrite::Default, 1);
    }
    // GetTemporary(256, 128) becomes GetTemporary(256, 128, 0, Default, Default, 1), so a caller
    // that needs a depth buffer must use a longer overload.
    static Obj<RenderTexture> GetTemporary(int32_t width, int32_t height) {
        return GetTemporary(width, height, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1);
    }
    static void ReleaseTemporary(const Obj<RenderTexture>& temp);
    static int32_t Internal_GetWidth(RenderTexture* self);
    static int32_t Internal_GetHeight(RenderTexture* self);
    static void Internal_SetWidth(RenderTexture* self, int32_t width);
    static void Internal_SetHeight(RenderTexture* self, int32_t height);
    static void Internal_SetSRGBReadWrite(RenderTexture* self, bool sRGB);

    // Inside this class the name Internal_GetWidth finds RenderTexture's own static, which hides
    // the one in Texture. Without the override, width() would still call the Texture version.
    int32_t width() override { return Internal_GetWidth(this); }
    void set_width(int32_t value) override { Internal_SetWidth(this, value); }
    int32_t height() override { return Internal_GetHeight(this); }
    void set_height(int32_t value) override { Internal_SetHeight(this, value); }
    void set_depth(int32_t bits);
    void set_isPowerOfTwo(bool value);
    void set_useMipMap(bool value);
    RenderTextureFormat format();
    void set_format(RenderTextureFormat value);
    // An overload of the static Create, told apart by its empty parameter list; this one needs an
    // existing object.
    bool Create();
    void DiscardContents();
    static void set_active(const Obj<RenderTexture>& value);
};

} // namespace TavroEngine

// These come after the namespace closes, so the enumerations are complete and are named in full.
// Each of the five has a matching TAVRO_REGISTER_SCRIPT_TYPE block in TextureApi.cpp.
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::FilterMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TextureWrapMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RenderTextureFormat)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::RenderTextureReadWrite)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::TextureFormat)
