#pragma once

// What the texture code asks of a texture format number beyond its byte sizes (engine/gfx/TextureFormats.h):
// validity, block alignment, the granularity software decompression needs, and render-texture format classes.
bool IsValidTextureFormat(int format);
// 4 for the 4x4 block formats the device needs whole blocks of (DXT, ETC, ATC, EAC, ETC2), else 1.
int GetTextureFormatBlockSize(int format);
// 16 for 2-bit PVRTC, 8 for 4-bit PVRTC, 4 for the 4x4 block formats, else 1.
int GetTextureFormatSizeGranularity(int format);
constexpr int GetMaxBytesPerPixel() {
    return 16;
}
bool IsDepthRenderTextureFormat(int renderTextureFormat);
bool IsHalfOrDepthRenderTextureFormat(int renderTextureFormat);
// With mip maps only full non-power-of-two support will do; without, restricted support is enough.
bool IsNPOTTextureAllowed(bool hasMipMap);

enum RenderTextureFormat {
    kRenderTexFormatARGB32 = 0,
    kRenderTexFormatDepth = 1,
    kRenderTexFormatARGBHalf = 2,
    kRenderTexFormatShadowmap = 3,
    kRenderTexFormatRGB565 = 4,
    kRenderTexFormatARGB4444 = 5,
    kRenderTexFormatARGB1555 = 6,
    kRenderTexFormatDefault = 7,
    kRenderTexFormatDefaultHDR = 9,
    kRenderTexFormatARGBFloat = 11,
    kRenderTexFormatRGFloat = 12,
    kRenderTexFormatRGHalf = 13,
    kRenderTexFormatRFloat = 14,
    kRenderTexFormatRHalf = 15,
    kRenderTexFormatR8 = 16,
    kRenderTexFormatARGBInt = 17,
    kRenderTexFormatRGInt = 18,
    kRenderTexFormatRInt = 19,
};
