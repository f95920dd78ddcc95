#include "engine/gfx/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/GLES2VBO.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES(2) {}

VBO* GfxDeviceGLES20::CreateVBO() {
    VBO* vbo = new GLES2VBO(*this);
    AddBuffer(vbo);
    return vbo;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO() {
    return GetDynamicVBOGLES();
}

namespace {

// The render-texture format of a framebuffer's channel sizes.
int RTFormatFromChannelBitsGLES20(int r, int g, int b, int a) {
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return kSurfaceFormatARGB4444;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return kSurfaceFormatARGB1555;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return kSurfaceFormatRGB565;
    return kSurfaceFormatARGB32;
}

} // namespace

int GfxDeviceGLES20::GetDefaultRTFormat() const {
    const RenderTargetStateGLES& targets = GetRenderTargetStateForTest();
    const RenderSurfaceGLES* color = targets.requested.count > 0 ? targets.requested.colors[0] : nullptr;
    // A depth-only target's colour record (never drawn to, with the depth format) has no colour format to give: the
    // back buffer's stands in, or a texture made while a shadow map is the target would be made a depth texture.
    if (color != nullptr && !color->backBuffer && IsDepthRTFormatGLES(color->format))
        color = targets.backColor;
    // A back buffer not probed yet has no known format: the bound framebuffer tells.
    if ((color == targets.placeholderColor || (color == targets.backColor && targets.backColorSource == nullptr)) &&
        !targets.backBufferProbed)
        color = nullptr;
    int format = -1;
    if (color != nullptr)
        format = GetSurfaceColorFormat(color);
    if (format < 0) {
        GLint r = 0, g = 0, b = 0, a = 0;
        glGetIntegerv(GL_RED_BITS, &r);
        glGetIntegerv(GL_GREEN_BITS, &g);
        glGetIntegerv(GL_BLUE_BITS, &b);
        glGetIntegerv(GL_ALPHA_BITS, &a);
        format = RTFormatFromChannelBitsGLES20(r, g, b, a);
    }
    if (format < 0 || format >= int(sizeof(GetDeviceCaps().renderTextureFormatSupported) /
                                     sizeof(GetDeviceCaps().renderTextureFormatSupported[0])))
        return kSurfaceFormatARGB32;
    return GetDeviceCaps().renderTextureFormatSupported[format] ? format : kSurfaceFormatARGB32;
}

int GfxDeviceGLES20::GetDefaultHDRRTFormat() const {
    return GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatARGBHalf] ? kSurfaceFormatARGBHalf
                                                                                 : GetDefaultRTFormat();
}
