/*
 * Creates the mesh buffers of the GL ES 2 device and chooses its default render-texture formats.
 * The choice starts from the requested target set and queries GL only when that set cannot tell
 * the format. The HDR choice falls back on the same path, so either call may need a current
 * context.
 */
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
    // All four sizes must match exactly: 5, 6, 5, 0 gives RGB565, while 8, 8, 8, 0 matches no case
    // and ends as ARGB32.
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
    // A depth format cannot serve as a colour default, so for such a target the back buffer's
    // colour surface decides whether the format is known.
    const bool depthOnly = color != nullptr && !color->backBuffer && IsDepthRTFormatGLES(color->format);
    const RenderSurfaceGLES* shown = depthOnly ? targets.backColor : color;
    // A back buffer not probed yet has no known format: the bound framebuffer tells (this thread has the context).
    const bool unknown =
        shown == nullptr ||
        ((shown == targets.placeholderColor || (shown == targets.backColor && targets.backColorSource == nullptr)) &&
         !targets.backBufferProbed);
    if (!unknown)
        return GetRenderTextureFormatGLES(color);
    // A failed query leaves its zero, and four zeros read as ARGB32.
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    return RenderableFormatOrARGB32(RTFormatFromChannelBitsGLES20(r, g, b, a));
}

int GfxDeviceGLES20::GetDefaultHDRRTFormat() const {
    return GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatARGBHalf] ? kSurfaceFormatARGBHalf
                                                                                 : GetDefaultRTFormat();
}
