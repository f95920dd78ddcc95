#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/gfx/GfxDeviceAllocation.h"

class RenderSurfaceGLES30;
class RenderBufferGLES30;

// The GL ES 3 device's framebuffers: one GL framebuffer per distinct set of attached surfaces (colours, depth, cube
// face), made on first use and only bound afterwards. Binding a framebuffer applies the discards requested on its
// surfaces since their last bind with one glInvalidateFramebuffer. The host wraps its own framebuffer in the cache
// and makes one the default (back-buffer) framebuffer. A framebuffer lives until a surface it uses is destroyed
// (ReleaseFramebuffersUsing, which the device calls before destroying the surface), the cache is cleared, or the
// GL objects are lost with the context (ForgetGLObjects). The GL context's thread only.

struct FramebufferKeyGLES30 {
    int32_t colorCount = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int32_t face = -1;

    // Count, then depth (by identity), then face, then the colours below the count (by identity).
    static bool Less(const FramebufferKeyGLES30& a, const FramebufferKeyGLES30& b);
};

class FramebufferGLES30 {
public:
    TAVRO_GFX_DEVICE_OBJECT
    FramebufferGLES30(unsigned glName, const FramebufferKeyGLES30& key) : name(glName), m_Key(key) {}

    RenderSurfaceGLES30* GetColor(int index) const {
        return index >= 0 && index < m_Key.colorCount && index < 4 ? m_Key.colors[index] : nullptr;
    }
    RenderSurfaceGLES30* GetDepth() const { return m_Key.depth; }
    const FramebufferKeyGLES30& GetKey() const { return m_Key; }
    bool Uses(const RenderSurfaceGLES30* surface) const;
    // Binds the framebuffer with its draw buffers and invalidates the attachments whose discard was requested
    // (clearing the requests).
    void Bind();
    // The second half of Bind, for a framebuffer bound by other means (the default one): invalidates the attachments
    // whose discard was requested and clears the requests. Call it while the framebuffer is bound.
    void InvalidateRequestedDiscards();

    unsigned name; // 0: the system framebuffer

private:
    FramebufferKeyGLES30 m_Key;
};

class FramebufferCacheGLES30 {
public:
    FramebufferCacheGLES30() = default;
    ~FramebufferCacheGLES30() { Clear(); }
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    // The cached framebuffer of the key, else a new one: `existingName` other than -1 is adopted as is (nothing
    // attached or checked), -1 makes and attaches a GL framebuffer (the previous binding is restored).
    FramebufferGLES30* GetFramebuffer(const FramebufferKeyGLES30& key, int64_t existingName = -1);
    // A single-sample renderbuffer per (format, width, height), kept for the cache's life.
    RenderBufferGLES30* GetTemporaryRenderBuffer(uint32_t glFormat, int width, int height);
    // A framebuffer over temporary renderbuffers of the non-zero formats (read-backs and resolves).
    FramebufferGLES30* GetTemporaryFramebuffer(uint32_t colorFormat, uint32_t depthFormat, int width, int height);
    // Drops every framebuffer that uses the surface. With `retired` the GL names are handed there instead of
    // deleted, for a caller in another context to delete later in this one.
    void ReleaseFramebuffersUsing(const RenderSurfaceGLES30* surface, std::vector<unsigned>* retired = nullptr);
    // Deletes every framebuffer and temporary renderbuffer.
    void Clear();
    // After a context loss: drops everything without deleting any GL object.
    void ForgetGLObjects();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    size_t GetTemporaryRenderBufferCount() const { return m_TemporaryBuffers.size(); }

private:
    struct KeyLess {
        bool operator()(const FramebufferKeyGLES30* a, const FramebufferKeyGLES30* b) const {
            return FramebufferKeyGLES30::Less(*a, *b);
        }
    };
    std::map<const FramebufferKeyGLES30*, FramebufferGLES30*, KeyLess> m_Framebuffers;
    std::map<std::tuple<uint32_t, int, int>, RenderBufferGLES30*> m_TemporaryBuffers;
};

// The format of the bound framebuffer's colour by its bit counts (GL_RGBA4, GL_RGB5_A1, GL_RGB565, GL_RGB8,
// GL_RGBA8), 0 for any other combination.
uint32_t GetDefaultFramebufferFormatGLES30();

// The default (back-buffer) framebuffer, set by the host through SetBackBufferFramebufferGLES30; null until then.
FramebufferGLES30* GetDefaultFramebufferGLES30();
void SetDefaultFramebufferGLES30(FramebufferGLES30* framebuffer);
// Binds the default framebuffer with colour attachment 0 as its draw buffer (framebuffer 0 before the host set one).
void BindDefaultFramebufferGLES30();

// Host entry points: wrap the host's own framebuffer for its colour and depth surfaces, and make the pair's
// framebuffer the default one (the dummy back-buffer surfaces take the pair's sizes).
FramebufferGLES30* WrapHostFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                             RenderSurfaceGLES30* depth, unsigned hostFramebuffer);
FramebufferGLES30* SetBackBufferFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                                  RenderSurfaceGLES30* depth);
FramebufferGLES30* SetAndBindBackBufferFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                                         RenderSurfaceGLES30* depth);
