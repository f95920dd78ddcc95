#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/gfx/GfxDeviceGLES.h"

// The GL ES device's render-target binding (its sources and tests only). SetRenderTargets records the requested set;
// the framebuffer, viewport and scissor reach GL when something needs the target (a draw, a clear, a readback, a
// plugin event), so a run of target changes without rendering in between costs no GL call.

// The surfaces of one binding. Sets are compared and ordered as their bytes: every field, the padding included, has a
// value, so two sets built from the same surfaces are equal.
struct RenderTargetSetGLES {
    RenderSurfaceGLES* colors[4] = {};
    RenderSurfaceGLES* depth = nullptr;
    int32_t count = 0;
    int32_t mipLevel = 0;
    int32_t face = -1;
    int32_t padding = 0;

    bool Uses(const RenderSurfaceGLES* surface) const {
        if (surface == nullptr)
            return false;
        for (int i = 0; i < count && i < 4; ++i)
            if (colors[i] == surface)
                return true;
        return depth == surface;
    }
    friend bool operator==(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b) {
        return std::memcmp(&a, &b, sizeof(RenderTargetSetGLES)) == 0;
    }
    friend bool operator<(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b) {
        for (int i = 0; i < 4; ++i)
            if (a.colors[i] != b.colors[i])
                return std::less<const void*>()(a.colors[i], b.colors[i]);
        if (a.depth != b.depth)
            return std::less<const void*>()(a.depth, b.depth);
        if (a.count != b.count)
            return a.count < b.count;
        if (a.mipLevel != b.mipLevel)
            return a.mipLevel < b.mipLevel;
        return a.face < b.face;
    }
};
static_assert(std::has_unique_object_representations_v<RenderTargetSetGLES>,
              "render-target sets are compared as bytes: no hidden padding");

struct CachedFramebufferGLES {
    GLuint name = 0;
    bool owned = true; // false for framebuffers the platform made (the default one): never deleted here
};

struct RenderTargetStateGLES {
    RenderTargetStateGLES() = default;
    RenderTargetStateGLES(const RenderTargetStateGLES&) = delete;
    RenderTargetStateGLES& operator=(const RenderTargetStateGLES&) = delete;

    // The records standing in for an empty slot of a set (and, copied, for a back buffer the platform gave no
    // surfaces for): the two below on GL ES 2, all zero but one sample and the back-buffer flag, and never written
    // afterwards; the GL ES 3 device's own placeholder surfaces there, which are its back-buffer surfaces as well.
    RenderSurfaceGLES* placeholderColor = &placeholderColorRecord;
    RenderSurfaceGLES* placeholderDepth = &placeholderDepthRecord;
    RenderSurfaceGLES placeholderColorRecord;
    RenderSurfaceGLES placeholderDepthRecord;
    RenderSurfaceGLES* backColor = nullptr;
    RenderSurfaceGLES* backDepth = nullptr;
    // The platform's records the back buffer was made of (null where it gave none). On GL ES 2 the back buffer is
    // the device's own two records below, copies of these: their addresses stay the back buffer's whichever pair the
    // platform hands over (the screen's or the off-screen target's, swapped every frame), so a handle the engine
    // keeps always names the current back buffer and never a record the platform deleted. GL ES 3 uses the
    // platform's objects themselves (its binding reads the GL ES 3 surface behind the record).
    RenderSurfaceGLES* backColorSource = nullptr;
    RenderSurfaceGLES* backDepthSource = nullptr;
    RenderSurfaceGLES backColorRecord;
    RenderSurfaceGLES backDepthRecord;
    // What the probe found of the platform's framebuffer (size, colour format, depth bits mode), given back to the
    // back-buffer records whenever they return to the placeholders' copies after the probe.
    bool probeRan = false;
    int probedWidth = 0, probedHeight = 0, probedColorFormat = 0, probedDepthMode = 0;
    RenderTargetSetGLES backBufferSet;
    RenderTargetSetGLES requested;
    RenderTargetSetGLES applied;
    bool isApplied = false;
    // A set has been bound (the first SetRenderTargets, frame start or use of the target): until then GL ES 3 has no
    // current set and its active-surface queries answer null.
    bool hasCurrentSet = false;
    bool backBufferProbed = false;
    int backBufferColorFormat = 0;
    GLuint defaultFramebuffer = 0;
    bool framebufferNamesMade = false;
    GLuint framebufferNames[2] = {};
    int viewport[4] = {};
    int scissor[4] = {};
    std::map<RenderTargetSetGLES, CachedFramebufferGLES> framebuffers;
    // Framebuffers of this device forgotten while another context was current (the platform releases its surfaces
    // in its display's own context, where these names mean nothing or another framebuffer): deleted by the device
    // in its own context at the next frame start. Until then GL keeps the names reserved, so none is handed out
    // again in the meantime.
    std::vector<GLuint> retiredFramebuffers;
    long long changeCount = 0;
};

// GL names of the extensions the surfaces use (not in the GL ES 2 headers the device includes).
enum : GLenum {
    kGLRGBA8OES = 0x8058,
    kGLDepth24Stencil8OES = 0x88F0,
    kGLDepthStencilOES = 0x84F9,
    kGLUnsignedInt248OES = 0x84FA,
    kGLDepthComponent24OES = 0x81A6,
    kGLDepthComponent16NonlinearNV = 0x8E2C,
    kGLSRGBAlphaEXT = 0x8C42,
    kGLRedEXT = 0x1903,
    kGLRGEXT = 0x8227,
    kGLTextureCompareModeEXT = 0x884C,
    kGLTextureCompareFuncEXT = 0x884D,
    kGLCompareRefToTextureEXT = 0x884E,
    kGLReadFramebufferAPPLE = 0x8CA8,
    kGLDrawFramebufferAPPLE = 0x8CA9,
    kGLColorEXT = 0x1800,
    kGLDepthEXT = 0x1801,
    kGLStencilEXT = 0x1802,
};

// Render-texture formats the surfaces know by number.
enum : int {
    kSurfaceFormatARGB32 = 0,
    kSurfaceFormatDepth = 1,
    kSurfaceFormatARGBHalf = 2,
    kSurfaceFormatShadowMap = 3,
    kSurfaceFormatRGB565 = 4,
    kSurfaceFormatARGB4444 = 5,
    kSurfaceFormatARGB1555 = 6,
    kSurfaceFormatARGBFloat = 11,
    kSurfaceFormatRGFloat = 12,
    kSurfaceFormatRGHalf = 13,
    kSurfaceFormatRFloat = 14,
    kSurfaceFormatRHalf = 15,
    kSurfaceFormatR8 = 16,
};
inline bool IsDepthRTFormatGLES(int format) {
    return format == kSurfaceFormatDepth || format == kSurfaceFormatShadowMap;
}
// Whether the device renders to textures at all and to this format (both GL ES devices create surfaces only then).
bool RenderTargetFormatUsableGLES(int format);

// Render-surface creation flags the binding reads besides those of GfxDeviceTypes.h.
enum : uint32_t { kSurfaceMipMapped = 0x02, kSurfaceAutoMipMaps = 0x80 };
