#pragma once

#include "engine/gfx/GfxDeviceGLES.h"

// The OpenGL ES 2 device (renderer kind 8). Everything it shares with the GL ES 3 device lives in GfxDeviceGLES;
// this class holds what differs: client-array mesh buffers (gles/GLES2VBO.*), no GPU skinning, and the default
// render-texture formats read from the bound target.
class GfxDeviceGLES20 : public GfxDeviceGLES {
public:
    GfxDeviceGLES20();

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    // The format of colour surface 0 of the requested target set (the platform's format for the back buffer);
    // without one, the bound framebuffer's channel sizes. A format the GPU cannot render into reads as ARGB32.
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
};
