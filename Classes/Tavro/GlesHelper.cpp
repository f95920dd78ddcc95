/*
 * Builds, resolves, presents and releases the OpenGL ES objects behind a display surface. A frame
 * is drawn into a multisampled framebuffer, a target texture or the layer's own framebuffer, and
 * is then resolved and scaled as needed until it lies in the layer's renderbuffer.
 * InitRenderingGLES must run first, because its capability flags steer the later choices. The
 * system surface is built before the target surface, then the depth buffer, then the engine's
 * buffers, as each step reads handles or formats left by the earlier ones. Most functions switch
 * to the surface's context for their own duration and then restore the previous one.
 */
#include "Classes/Tavro/GlesHelper.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/CVTextureCache.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/TavroAppController.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Layer.h"

// These stay false until InitRenderingGLES has run, so a surface built earlier would get neither
// multisampling nor a packed depth and stencil buffer.
bool g_HasDiscardFramebuffer = false;
bool g_HasMultisample = false;
bool g_HasPackedDepthStencil = false;

namespace {

// Sized internal formats, as renderbuffer storage requires. They are spelled out here so that the
// same names serve both API versions.
constexpr GLenum kRGBA8 = 0x8058;
constexpr GLenum kRGB565 = 0x8D62;
constexpr GLenum kDepth16 = 0x81A5;
constexpr GLenum kDepth24Stencil8 = 0x88F0;
constexpr GLenum kDepth24 = 0x81A6;

using RenderbufferStorageMultisampleFn = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using DiscardFramebufferFn = void (*)(GLenum, GLsizei, const GLenum*);
using ResolveMultisampleFn = void (*)();

// The real context's version wins over the version stored in the surface, which serves only when
// the surface has no context.
int ContextApi(const TavroDisplaySurfaceGLES* surface) {
    return surface->context != nullptr ? surface->context->Api() : surface->api;
}

// Allocates multisampled storage for the renderbuffer that is bound at the time. Version 3 has
// this in its core; version 2 has it as an Apple extension, whose function is looked up by name.
// If the lookup finds nothing, no storage is allocated.
void RenderbufferStorageMultisample(int api, GLsizei samples, GLenum format, GLsizei width, GLsizei height) {
    if (api >= apiOpenGLES3) {
        GLES_CHK(glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height));
        return;
    }
    auto function = reinterpret_cast<RenderbufferStorageMultisampleFn>(
        ios::GetGLProcAddress("glRenderbufferStorageMultisampleAPPLE"));
    if (function != nullptr)
        GLES_CHK(function(GL_RENDERBUFFER, samples, format, width, height));
}

// Tells the driver that the listed attachments' contents are no longer needed, which spares a
// tile-based GPU from writing them back to memory. It is a performance hint, so returning without
// the call on a device that lacks the extension does not change the picture.
void DiscardAttachments(int api, GLenum target, GLsizei count, const GLenum* attachments) {
    if (api >= apiOpenGLES3) {
        GLES_CHK(glInvalidateFramebuffer(target, count, attachments));
        return;
    }
    if (!g_HasDiscardFramebuffer)
        return;
    auto function = reinterpret_cast<DiscardFramebufferFn>(ios::GetGLProcAddress("glDiscardFramebufferEXT"));
    if (function != nullptr)
        GLES_CHK(function(target, count, attachments));
}

// The surface's handles are the GL ES device's own.
RenderSurfaceGLES* GL(RenderSurfaceBase* surface) {
    // The cast is unchecked, so the handle must come from the GL ES device. A null handle stays
    // null, which is what a first build passes on.
    return static_cast<RenderSurfaceGLES*>(surface);
}

// Sample counts of 0 and 1 both mean no multisampling; 2 is the first count that turns it on,
// provided the device supports it.
bool MultisampleWanted(const TavroDisplaySurfaceGLES* surface) {
    return g_HasMultisample && surface->msaaSamples >= 2;
}

} // namespace

// Defined here, where the full types of the context and the texture cache are included, so that
// the header does not have to supply them for the members' destruction.
TavroDisplaySurfaceGLES::TavroDisplaySurfaceGLES() = default;
TavroDisplaySurfaceGLES::~TavroDisplaySurfaceGLES() = default;

// glGetError returns one recorded error and clears it, so each call reports at most one.
// GL_INVALID_ENUM, for example, is printed as 0x0500 with the place that asked.
void ReportGLError(const char* file, int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintfConsole("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

void InstallGlesDeviceContextHooks() {
    // Must be a reference: the assignments below have to reach the shared hook table, not a copy
    // of it.
    GfxDeviceShellHooks& hooks = GetGfxDeviceShellHooks();
    hooks.handleInvalidState = [](bool* reloadResources) {
        *reloadResources = false;
        return true;
    };
    // The device gets the main context whenever it acquires one, whichever surface's context was
    // current before.
    hooks.acquireContext = [] { MakeContextCurrent(TavroMainGLContext()); };
    hooks.releaseContext = [] { MakeContextCurrent(nullptr); };
    // Device generation 10 under a system from 4.3 up to (not including) 5.0.
    hooks.needsColorMaskWorkaround = [] { return GetDeviceGeneration() == 10 && IsSystemVersionInRange("4.3", "5.0"); };
}

// Creates a context that shares with the parent, or a first one when there is no parent. A sharing
// context takes the parent's API version, because iOS shares objects only between contexts of the
// same version. The result is null when no allowed version could be created, so callers must test
// it.
std::unique_ptr<ios::GLContext> MakeRenderingContext(ios::GLContext* parent) {
    if (parent != nullptr)
        return ios::GLContext::Create(parent->Api(), parent);
    if (TavroSystemAtLeast(TavroSystemVersion::k70) && IosRenderingApiAllowed(apiOpenGLES3)) {
        // A failed version 3 creation does not end the attempt: control falls through to version
        // 2, if that is allowed.
        if (auto context = ios::GLContext::Create(apiOpenGLES3))
            return context;
    }
    if (IosRenderingApiAllowed(apiOpenGLES2))
        return ios::GLContext::Create(apiOpenGLES2);
    return nullptr;
}

void MakeContextCurrent(ios::GLContext* context) {
    ios::GLContext::SetCurrent(context);
}

// Remembers the current context before switching, since the member initializers run before the
// body. When the wanted context is already current nothing is switched, so nested scopes, such as
// a build function calling its release function, cost no extra switch.
CurrentContextScope::CurrentContextScope(ios::GLContext* context)
    : m_Previous(ios::GLContext::Current()), m_Context(context) {
    if (m_Context != m_Previous)
        ios::GLContext::SetCurrent(m_Context);
}

// Uses the same comparison as the constructor, so a scope that switched nothing restores nothing.
// The previous context is held as a plain pointer and must outlive the scope.
CurrentContextScope::~CurrentContextScope() {
    if (m_Context != m_Previous)
        ios::GLContext::SetCurrent(m_Previous);
}

// Sets the three capability flags from the selected API. For an API other than versions 2 and 3 it
// logs an error and leaves the flags as they were.
void InitRenderingGLES() {
    const int api = TavroSelectedRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3) {
        ErrorString("api == apiOpenGLES2 || api == apiOpenGLES3");
        return;
    }
    // Version 3 has all three features in its core, so no extension is looked up. Version 2 needs
    // one test for each.
    if (api == apiOpenGLES3) {
        g_HasDiscardFramebuffer = g_HasMultisample = g_HasPackedDepthStencil = true;
        return;
    }
    g_HasDiscardFramebuffer = IosHasGLExtension("GL_EXT_discard_framebuffer");
    g_HasMultisample = IosHasGLExtension("GL_APPLE_framebuffer_multisample");
    g_HasPackedDepthStencil = IosHasGLExtension("GL_OES_packed_depth_stencil");
}

void BuildSystemSurfaceGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    // Releasing first lets this function serve for a rebuild as well, for instance after a size
    // change, without leaking the old objects. With a null layer the surface is left without
    // system buffers.
    ReleaseSystemSurfaceGLES(surface);
    if (surface->layer == nullptr)
        return;
    surface->layer->SetOpaque(true);
    // Without retained backing the layer's contents are undefined after a present, so each frame
    // has to be drawn in full. The layer's properties are set before its storage is requested
    // below, because that request is what applies them.
    surface->layer->SetRetainedBacking(false);
    surface->layer->SetColorFormat(surface->use32bitColor ? ios::DrawableColorFormat::kRGBA8
                                                          : ios::DrawableColorFormat::kRGB565);
    // Kept in the surface because the multisampled color buffer is later allocated in this format;
    // a resolve needs the same format on both sides.
    surface->colorFormat = surface->use32bitColor ? kRGBA8 : kRGB565;
    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    // The storage comes from the layer instead of glRenderbufferStorage, which is what makes the
    // buffer presentable. It applies to the bound renderbuffer, hence the bind just before.
    if (surface->context != nullptr)
        surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, surface->layer);
    GLES_CHK(glGenFramebuffers(1, &surface->systemFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRB));
}

void ReleaseSystemSurfaceGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRB != 0) {
        // The renderbuffer is bound once more so that the null drawable detaches the layer's
        // storage from it. This has to happen while the handle still exists.
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        if (surface->context != nullptr)
            surface->context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(glDeleteRenderbuffers(1, &surface->systemColorRB));
        surface->systemColorRB = 0;
    }
    // Without a target or multisampled framebuffer the depth buffer hangs on the system framebuffer.
    if (surface->targetFB == 0 && surface->msaaFB == 0 && surface->depthRB != 0) {
        // The field is zeroed as well, so a later ReleaseDepthBufferGLES does not delete the
        // handle a second time. When a target or multisampled framebuffer exists, the depth buffer
        // belongs to that one and survives a rebuild of the system surface.
        GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
        surface->depthRB = 0;
    }
    if (surface->systemFB != 0) {
        GLES_CHK(glDeleteFramebuffers(1, &surface->systemFB));
        surface->systemFB = 0;
    }
}

void BuildTargetSurfaceGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    ReleaseTargetSurfaceGLES(surface);
    // A separate target is needed when the rendering size differs from the screen's or when the
    // texture cache is in use. A 1024 by 768 target on a 2048 by 1536 screen gets a texture that
    // is scaled up later; with equal sizes and no cache, rendering goes straight to the system
    // framebuffer.
    const bool needTarget = surface->targetW != surface->systemW || surface->targetH != surface->systemH ||
                            surface->useCVTextureCache != 0;
    if (needTarget) {
        if (surface->useCVTextureCache)
            surface->cvTextureCache = MakeCVTextureCache();
        if (surface->cvTextureCache != nullptr) {
            surface->cvTextureCacheTexture = MakeCVTargetTexture(surface->cvTextureCache, int(surface->targetW),
                                                                 int(surface->targetH), &surface->cvPixelBuffer);
            surface->targetColorRT = GetGLTextureFromCVTextureCache(surface->cvTextureCacheTexture);
        }
        // A cache that could not make the buffer's texture leaves a plain texture as the target too.
        const bool plain = surface->targetColorRT == 0;
        if (plain)
            GLES_CHK(glGenTextures(1, &surface->targetColorRT));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorRT));
        // The default minification filter expects mipmaps, and this texture has just level 0, so
        // it would be incomplete without this change. Version 2 also requires clamping for sizes
        // that are not powers of two. Linear filtering smooths the scaling to the screen.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (!plain) {
            // The pixel buffer's texture has its storage already.
        } else if (surface->use32bitColor)
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(surface->targetW), GLsizei(surface->targetH), 0,
                                  GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        else
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GLsizei(surface->targetW), GLsizei(surface->targetH), 0,
                                  GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr));
        GLES_CHK(glGenFramebuffers(1, &surface->targetFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT,
                                        0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }
    // The multisampled buffer has the target's size, not the screen's, so resolving it never has
    // to scale. It is created with or without a target texture.
    if (MultisampleWanted(surface)) {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
        RenderbufferStorageMultisample(ContextApi(surface), surface->msaaSamples, surface->colorFormat,
                                       GLsizei(surface->targetW), GLsizei(surface->targetH));
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRB));
    }
}

void ReleaseTargetSurfaceGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    // The pixel buffer's texture is the cache texture's own: it goes with it.
    if (surface->targetColorRT != 0 && surface->cvTextureCacheTexture == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorRT));
    // Zeroed whether or not it was deleted here, because with a cache texture the name dies with
    // the objects reset below.
    surface->targetColorRT = 0;
    // The texture is dropped before the cache it was made from.
    surface->cvTextureCacheTexture.reset();
    surface->cvPixelBuffer.reset();
    surface->cvTextureCache.reset();
    if (surface->targetFB != 0)
        GLES_CHK(glDeleteFramebuffers(1, &surface->targetFB));
    if (surface->msaaColorRB != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &surface->msaaColorRB));
    if (surface->msaaFB != 0)
        GLES_CHK(glDeleteFramebuffers(1, &surface->msaaFB));
    // Cleared handles make a second release harmless. ReleaseSystemSurfaceGLES and
    // BuildDepthBufferGLES also read them to decide where the depth buffer belongs.
    surface->targetFB = surface->msaaColorRB = surface->msaaFB = 0;
}

// Must follow BuildSystemSurfaceGLES and BuildTargetSurfaceGLES, because it attaches the depth
// buffer to a framebuffer they created.
void BuildDepthBufferGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    ReleaseDepthBufferGLES(surface);
    // 16 bits unless 24 are asked for. With 24 bits the packed format brings a stencil buffer
    // along where the device has it; otherwise the buffer is depth only.
    surface->depthFormat = kDepth16;
    if (surface->use24bitDepth)
        surface->depthFormat = g_HasPackedDepthStencil ? kDepth24Stencil8 : kDepth24;
    GLES_CHK(glGenRenderbuffers(1, &surface->depthRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
    // The attachments of one framebuffer must agree in their sample count, so this test has to be
    // the same one that decided on the multisampled color buffer.
    if (MultisampleWanted(surface))
        RenderbufferStorageMultisample(ContextApi(surface), surface->msaaSamples, surface->depthFormat,
                                       GLsizei(surface->targetW), GLsizei(surface->targetH));
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, GLsizei(surface->targetW),
                                       GLsizei(surface->targetH)));
    // Picks the framebuffer the engine draws into: the multisampled one first, then the target,
    // then the system one. The storage above uses the target's size, which equals the system's
    // size whenever no separate target exists.
    const unsigned framebuffer =
        surface->msaaFB != 0 ? surface->msaaFB : (surface->targetFB != 0 ? surface->targetFB : surface->systemFB);
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
    // Depth and stencil share one packed renderbuffer, attached at both points.
    if (g_HasPackedDepthStencil && surface->use24bitDepth)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
}

void ReleaseDepthBufferGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    if (surface->depthRB != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
    surface->depthRB = 0;
}

// Wraps the GL objects in the surfaces that the engine's device draws with. Unlike the other build
// functions it sets no context scope, so the binding happens in whichever context the caller has
// made current. The old handles are passed in and replaced by what the calls return.
void BuildEngineBuffersGLES(TavroDisplaySurfaceGLES* surface) {
    const int api = ContextApi(surface);
    unsigned framebuffer = surface->systemFB;
    unsigned texture = 0;
    unsigned renderbuffer = surface->systemColorRB;
    // Follows the same order as the depth buffer: multisampled, target, system. The multisampled
    // and system cases use a color renderbuffer and leave the texture at 0; the target case uses
    // its texture and sets the renderbuffer to 0.
    if (surface->msaaFB != 0) {
        framebuffer = surface->msaaFB;
        renderbuffer = surface->msaaColorRB;
    } else if (surface->targetFB != 0) {
        framebuffer = surface->targetFB;
        texture = surface->targetColorRT;
        renderbuffer = 0;
    }
    surface->engineColorBuffer =
        IosCreateColorSurfaceGLES(api, GL(surface->engineColorBuffer), texture, renderbuffer, surface->targetW,
                                  surface->targetH, surface->use32bitColor, surface->msaaSamples, 1);
    surface->engineDepthBuffer = IosCreateDepthSurfaceGLES(api, GL(surface->engineDepthBuffer), 0, surface->depthRB,
                                                           surface->targetW, surface->targetH, surface->use24bitDepth,
                                                           surface->msaaSamples, 1);
    IosBindRenderTargetGLES(api, GL(surface->engineColorBuffer), GL(surface->engineDepthBuffer), framebuffer);
    // When the engine draws elsewhere, the screen needs its own pair of surfaces for the final
    // blit. They have the system's size, one sample and no depth renderbuffer.
    if (surface->msaaFB != 0 || surface->targetFB != 0) {
        surface->systemColorBuffer =
            IosCreateColorSurfaceGLES(api, GL(surface->systemColorBuffer), 0, surface->systemColorRB, surface->systemW,
                                      surface->systemH, surface->use32bitColor, 1, 1);
        surface->systemDepthBuffer = IosCreateDepthSurfaceGLES(api, GL(surface->systemDepthBuffer), 0, 0, surface->systemW,
                                                               surface->systemH, surface->use24bitDepth, 1, 1);
        IosBindRenderTargetGLES(api, GL(surface->systemColorBuffer), GL(surface->systemDepthBuffer), surface->systemFB);
    } else {
        // The engine's own pair already stands for the system framebuffer here, so a pair left
        // from an earlier configuration is destroyed and its handles are cleared.
        IosDestroyColorSurfaceGLES(api, GL(surface->systemColorBuffer));
        IosDestroyDepthSurfaceGLES(api, GL(surface->systemDepthBuffer));
        surface->systemColorBuffer = surface->systemDepthBuffer = nullptr;
    }
}

void ReleaseEngineBuffersGLES(TavroDisplaySurfaceGLES* surface) {
    CurrentContextScope scope(surface->context.get());
    const int api = ContextApi(surface);
    IosDestroyColorSurfaceGLES(api, GL(surface->engineColorBuffer));
    IosDestroyColorSurfaceGLES(api, GL(surface->systemColorBuffer));
    // Cleared so that PrepareFrameRenderingGLES and PreparePresentGLES, which test these handles,
    // do not use destroyed surfaces.
    surface->engineColorBuffer = surface->systemColorBuffer = nullptr;
    IosDestroyDepthSurfaceGLES(api, GL(surface->engineDepthBuffer));
    IosDestroyDepthSurfaceGLES(api, GL(surface->systemDepthBuffer));
    surface->engineDepthBuffer = surface->systemDepthBuffer = nullptr;
}

// Brings the finished frame into the system framebuffer in a fixed order: resolve the samples,
// take a pending screenshot, notify the delegates, scale the target to the screen, then discard
// what is no longer needed. PresentSurfaceGLES shows the result afterwards.
void PreparePresentGLES(TavroDisplaySurfaceGLES* surface) {
    const int api = ContextApi(surface);
    {
        CurrentContextScope scope(surface->context.get());
        if (MultisampleWanted(surface) && surface->msaaFB != 0) {
            const unsigned destination = surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
            GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
            GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination));
            // Only color is resolved, so the samples' depth and stencil can be dropped before the
            // resolve.
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            DiscardAttachments(api, GL_READ_FRAMEBUFFER, 2, depthStencil);
            if (api <= apiOpenGLES2) {
                // The Apple function takes no arguments: it resolves from the bound read
                // framebuffer into the bound draw framebuffer, so the two binds above are its
                // input.
                auto resolve = reinterpret_cast<ResolveMultisampleFn>(
                    ios::GetGLProcAddress("glResolveMultisampleFramebufferAPPLE"));
                if (resolve != nullptr)
                    GLES_CHK(resolve());
            } else {
                // A multisampled blit needs identical source and destination rectangles. It
                // therefore copies at the target's size and leaves scaling to the later blit.
                GLES_CHK(glBlitFramebuffer(0, 0, GLint(surface->targetW), GLint(surface->targetH), 0, 0,
                                           GLint(surface->targetW), GLint(surface->targetH), GL_COLOR_BUFFER_BIT,
                                           GL_NEAREST));
            }
        }
        if (surface->allowScreenshot && IosScreenshotPending()) {
            // Taken after the resolve, from the single-sampled framebuffer, because pixels cannot
            // be read directly from a multisampled one. The image has the target's size, before
            // any scaling to the screen.
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB != 0 ? surface->targetFB : surface->systemFB));
            IosTakePendingScreenshot();
        }
        // The target written in this context is read next in the main one: a shared object's new contents are
        // seen by another context only after the writer flushed.
        GLES_CHK(glFlush());
    }
    // Resolved but not yet scaled or discarded: a delegate still finds the frame in the buffer it was rendered to.
    // Every display's frame, the external screens' as well as the main one's.
    RenderDelegateFrameResolved();
    if (surface->targetColorRT != 0) {
        // In the context the engine's device draws with: its framebuffers over the shared buffers live there.
        CurrentContextScope scope(TavroMainGLContext());
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr) {
            ErrorString("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        } else {
            // The backbuffer is switched to the system pair first, so that the target texture is
            // drawn onto the screen's framebuffer and not into itself.
            IosSetBackbufferGLES(api, GL(surface->systemColorBuffer), GL(surface->systemDepthBuffer));
            IosBlitToScreenGLES(surface->targetColorRT, surface->targetW, surface->targetH, surface->systemW,
                                surface->systemH);
        }
    }
    if (g_HasDiscardFramebuffer) {
        CurrentContextScope scope(surface->context.get());
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB != 0)
            DiscardAttachments(api, GL_READ_FRAMEBUFFER, 3, all);
        if (surface->targetFB != 0) {
            // The target's contents have been drawn to the screen by now, so its color can go
            // along with its depth and stencil.
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
            DiscardAttachments(api, GL_FRAMEBUFFER, 3, all);
        }
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
        // all + 1 with a count of 2 skips the first entry and names just depth and stencil. The
        // color attachment must stay, since it is the picture about to be presented.
        DiscardAttachments(api, GL_FRAMEBUFFER, 2, all + 1);
    }
}

// Shows the frame that PreparePresentGLES left in the system renderbuffer. Without a context or a
// built system surface there is nothing to show, and it returns quietly.
void PresentSurfaceGLES(TavroDisplaySurfaceGLES* surface) {
    if (surface->context == nullptr || surface->systemColorRB == 0)
        return;
    CurrentContextScope scope(surface->context.get());
    // Presenting acts on the renderbuffer that is bound, so the system one has to be bound here,
    // whatever earlier steps left behind.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->PresentRenderbuffer(GL_RENDERBUFFER);
}

// Points the device at the main display's engine buffers at the start of a frame, since the blit
// in PreparePresentGLES may have left the backbuffer on the system pair. Before
// BuildEngineBuffersGLES has run, or without a main display, it changes nothing.
void PrepareFrameRenderingGLES() {
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    TavroDisplaySurfaceGLES* surface = main != nullptr ? main->surfaceGLES() : nullptr;
    if (surface == nullptr || surface->engineColorBuffer == nullptr)
        return;
    IosSetBackbufferGLES(ContextApi(surface), GL(surface->engineColorBuffer), GL(surface->engineDepthBuffer));
}

// GL ES needs no work at these points of the frame, so the functions are empty; resolving and
// presenting are done in PreparePresentGLES and PresentSurfaceGLES.
void StartDisplayFrameGLES(TavroDisplaySurfaceGLES*) {}
void EndDisplayFrameGLES(TavroDisplaySurfaceGLES*) {}
void TeardownFrameRenderingGLES() {}
