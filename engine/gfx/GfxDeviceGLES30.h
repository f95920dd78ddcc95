#pragma once

#include "engine/gfx/GfxDeviceGLES.h"

// The OpenGL ES 3 device (renderer kind 11). Everything it shares with the GL ES 2 device lives in GfxDeviceGLES;
// this class holds what differs: mesh buffers drawn from pooled GL buffers (gles/GLES3VBO.*), transform-feedback
// skinning, and the base device's default render-texture formats.
class GfxDeviceGLES30 : public GfxDeviceGLES {
public:
    GfxDeviceGLES30();
    // Releases the transform-feedback programs (GL objects of this context) with the device.
    ~GfxDeviceGLES30() override;

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    int GetDefaultRTFormat() const override { return GfxNullDevice::GetDefaultRTFormat(); }
    int GetDefaultHDRRTFormat() const override { return GfxNullDevice::GetDefaultHDRRTFormat(); }
};
