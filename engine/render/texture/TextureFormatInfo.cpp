/*
 * Answers questions about texture and render-texture format numbers by fixed ranges, and about
 * non-power-of-two sizes from the device's capabilities. Nothing is stored between calls.
 */
#include "engine/render/texture/TextureFormatInfo.h"

#include "engine/gfx/DeviceCaps.h"

bool IsValidTextureFormat(int format) {
    return (format >= 1 && format <= 14) || format == 17 || (format >= 30 && format <= 36) ||
           (format >= 38 && format <= 59);
}

int GetTextureFormatBlockSize(int format) {
    return (format >= 10 && format <= 12) || (format >= 34 && format <= 36) || (format >= 41 && format <= 47) ? 4 : 1;
}

// Only the PVRTC numbers are handled here; the rest fall through to the block size. Format 30
// gives 16, 33 gives 8, 34 gives 4 and 1 gives 1.
int GetTextureFormatSizeGranularity(int format) {
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    return GetTextureFormatBlockSize(format);
}

bool IsDepthRenderTextureFormat(int format) {
    return format == kRenderTexFormatDepth || format == kRenderTexFormatShadowmap;
}

bool IsHalfOrDepthRenderTextureFormat(int format) {
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}

bool IsNPOTTextureAllowed(bool hasMipMap) {
    const int level = GetDeviceCaps().npotSupport;
    return hasMipMap ? level == 2 : level >= 1;
}
