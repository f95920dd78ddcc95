#pragma once

#include "engine/gfx/GfxDeviceTypes.h"

// The GL ES device's render surface: the engine's record, then the GL storage. A colour surface keeps its contents in
// the texture of its texture ID (when it is to be sampled) or in a renderbuffer; a depth surface in its texture or a
// renderbuffer, or nowhere (depth format 0). Surfaces the platform wraps around its own buffers are made by
// GfxDeviceGLES::CreateColorSurfaceFromPlatform / CreateDepthSurfaceFromPlatform and never get storage from the
// device. The GL ES 3 device's own surfaces (gles/RenderSurfaceGLES30.h) derive from this record, so the binding
// state shared by the two devices holds both; `isGLES30` tells them apart.
struct RenderSurfaceGLES : RenderSurfaceBase {
    unsigned renderbuffer = 0;
    int format = 0; // render-texture format (colour), depth format (depth: 0 none, 1 16-bit, 2 24-bit with stencil)
    bool packedDepthStencil = false;
    bool isGLES30 = false;
};
