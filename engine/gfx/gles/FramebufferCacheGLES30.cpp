/*
 * Finds or makes the GL framebuffer for a set of surfaces, binds it with its draw buffers and
 * turns pending discard requests into one invalidate call. A lookup goes by key; a miss adopts a
 * given GL name or generates, attaches and checks a new one, then stores it. The map's keys point
 * into the framebuffer objects it holds, so an object may only be deleted when its entry will not
 * be compared again. A file-level pointer names the default framebuffer without owning it, and
 * release and clear reset it when they delete that object.
 */
#include "engine/gfx/gles/FramebufferCacheGLES30.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/RenderSurfaceGLES30.h"

namespace {

// Borrowed, not owned: ReleaseFramebuffersUsing and Clear set it back to null when they delete the
// object it points to.
FramebufferGLES30* g_DefaultFramebufferGLES30 = nullptr;

const char* FramebufferStatusTextGLES30(GLenum status) {
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    default:
        return "unknown error";
    }
}

// std::less orders unrelated pointers consistently, which the built-in < does not promise and a
// map key needs.
bool SurfaceBeforeGLES30(const RenderSurfaceGLES30* a, const RenderSurfaceGLES30* b) {
    return std::less<const RenderSurfaceGLES30*>()(a, b);
}

} // namespace

// Colour slots at or above colorCount take no part, so with a count of 1 the colours {A, B} and
// {A, C} are the same key. Everything below the count must take part, or two different surface
// sets would share one framebuffer.
bool FramebufferKeyGLES30::Less(const FramebufferKeyGLES30& a, const FramebufferKeyGLES30& b) {
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    if (a.depth != b.depth)
        return SurfaceBeforeGLES30(a.depth, b.depth);
    if (a.face != b.face)
        return a.face < b.face;
    // The second bound keeps the loop inside the four-entry array when colorCount is larger.
    for (int i = 0; i < a.colorCount && i < 4; ++i)
        if (a.colors[i] != b.colors[i])
            return SurfaceBeforeGLES30(a.colors[i], b.colors[i]);
    return false;
}

// Null is refused first: otherwise it would match each key without a depth surface.
bool FramebufferGLES30::Uses(const RenderSurfaceGLES30* surface) const {
    if (surface == nullptr)
        return false;
    for (int i = 0; i < m_Key.colorCount && i < 4; ++i)
        if (m_Key.colors[i] == surface)
            return true;
    return m_Key.depth == surface;
}

void FramebufferGLES30::Bind() {
    GLenum drawBuffers[4];
    int drawCount = 0;
    for (int i = 0; i < m_Key.colorCount && i < 4; ++i)
        if (m_Key.colors[i] != nullptr)
            drawBuffers[drawCount++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindFramebuffer(GL_FRAMEBUFFER, name);
    if (name == 0) {
        // The system framebuffer names its buffer GL_BACK, not an attachment.
        const GLenum back = GL_BACK;
        gl.DrawBuffers(drawCount > 0 ? 1 : 0, &back);
    } else {
        gl.DrawBuffers(drawCount, drawBuffers);
    }
    // After the bind, because glInvalidateFramebuffer acts on the framebuffer bound at that
    // moment.
    InvalidateRequestedDiscards();
}

void FramebufferGLES30::InvalidateRequestedDiscards() {
    // Room for the largest case: four colours plus depth and stencil.
    GLenum invalidate[6];
    int invalidateCount = 0;
    for (int i = 0; i < m_Key.colorCount && i < 4; ++i) {
        RenderSurfaceGLES30* color = m_Key.colors[i];
        if (color != nullptr && color->IsDiscardRequested()) {
            // GL takes GL_COLOR, GL_DEPTH and GL_STENCIL for the system framebuffer and attachment
            // names for a framebuffer object; the wrong kind is a GL error.
            invalidate[invalidateCount++] = name == 0 ? GLenum(GL_COLOR) : GLenum(GL_COLOR_ATTACHMENT0 + i);
            // A request counts once: left set, it would throw away at the next bind what is drawn
            // from now on.
            color->SetDiscardRequested(false);
        }
    }
    RenderSurfaceGLES30* depth = m_Key.depth;
    // A dummy depth surface is passed over and keeps its request.
    if (depth != nullptr && depth->IsDiscardRequested() && depth->type != kSurfaceGLES30Dummy) {
        invalidate[invalidateCount++] = name == 0 ? GLenum(GL_DEPTH) : GLenum(GL_DEPTH_ATTACHMENT);
        invalidate[invalidateCount++] = name == 0 ? GLenum(GL_STENCIL) : GLenum(GL_STENCIL_ATTACHMENT);
        depth->SetDiscardRequested(false);
    }
    if (invalidateCount > 0)
        GetGlesFunctions().InvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

// The map compares the keys pointed to, so `key` may be a temporary of the caller. On a hit
// `existingName` is not looked at.
FramebufferGLES30* FramebufferCacheGLES30::GetFramebuffer(const FramebufferKeyGLES30& key, int64_t existingName) {
    auto found = m_Framebuffers.find(&key);
    if (found != m_Framebuffers.end())
        return found->second;
    FramebufferGLES30* framebuffer = nullptr;
    // The 64-bit type keeps -1 apart from each 32-bit GL name, and 0 is a real value here: it
    // adopts the system framebuffer. An adopted non-zero name is later deleted by the cache like a
    // generated one.
    if (existingName != -1) {
        framebuffer = new FramebufferGLES30(unsigned(existingName), key);
    } else {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint name = 0;
        glGenFramebuffers(1, &name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        // Dummy colour surfaces are not attached, which leaves their attachment point empty.
        for (int i = 0; i < key.colorCount && i < 4; ++i)
            if (key.colors[i] != nullptr && key.colors[i]->type != kSurfaceGLES30Dummy)
                key.colors[i]->AttachColor(i, key.face);
        if (key.depth != nullptr)
            key.depth->AttachDepth(key.face);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            // Reported and used as made: the caller's draws then fail visibly rather than going elsewhere.
            char message[96];
            // The longest status text gives 58 characters and the terminator, well within the 96
            // bytes.
            std::snprintf(message, sizeof(message), "Framebuffer is not complete: %s",
                          FramebufferStatusTextGLES30(status));
            ErrorString(message);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        framebuffer = new FramebufferGLES30(name, key);
    }
    // Stored under the framebuffer's own copy of the key, not the caller's, since the map keeps
    // only the pointer.
    m_Framebuffers.emplace(&framebuffer->GetKey(), framebuffer);
    return framebuffer;
}

RenderBufferGLES30* FramebufferCacheGLES30::GetTemporaryRenderBuffer(uint32_t glFormat, int width, int height) {
    // A reference to the map's slot: a new tuple starts as null and the buffer made below is
    // stored through it.
    RenderBufferGLES30*& buffer = m_TemporaryBuffers[std::make_tuple(glFormat, width, height)];
    if (buffer == nullptr)
        buffer = new RenderBufferGLES30(glFormat, width, height, 1, 0);
    return buffer;
}

// Equal formats and sizes yield the same renderbuffer pointers, hence an equal key and the same
// framebuffer on each call. A format of 0 leaves that attachment out.
FramebufferGLES30* FramebufferCacheGLES30::GetTemporaryFramebuffer(uint32_t colorFormat, uint32_t depthFormat,
                                                                   int width, int height) {
    FramebufferKeyGLES30 key;
    if (colorFormat != 0) {
        key.colorCount = 1;
        key.colors[0] = GetTemporaryRenderBuffer(colorFormat, width, height);
    }
    if (depthFormat != 0)
        key.depth = GetTemporaryRenderBuffer(depthFormat, width, height);
    return GetFramebuffer(key, -1);
}

void FramebufferCacheGLES30::ReleaseFramebuffersUsing(const RenderSurfaceGLES30* surface,
                                                      std::vector<unsigned>* retired) {
    // Collected first, because erasing entries while iterating over the map would invalidate the
    // loop's iterator.
    std::vector<FramebufferGLES30*> using_;
    for (const auto& entry : m_Framebuffers)
        if (entry.second->Uses(surface))
            using_.push_back(entry.second);
    for (FramebufferGLES30* framebuffer : using_) {
        // Erased before the delete below, as the search reads keys that live inside the
        // framebuffers.
        m_Framebuffers.erase(&framebuffer->GetKey());
        if (framebuffer == g_DefaultFramebufferGLES30)
            g_DefaultFramebufferGLES30 = nullptr;
        // Name 0 is the system framebuffer and is neither retired nor deleted.
        if (framebuffer->name != 0 && retired != nullptr)
            retired->push_back(framebuffer->name);
        else if (framebuffer->name != 0)
            GetGlesFunctions().DeleteFramebuffers(1, &framebuffer->name);
        delete framebuffer;
    }
}

void FramebufferCacheGLES30::Clear() {
    for (auto& entry : m_Framebuffers) {
        FramebufferGLES30* framebuffer = entry.second;
        if (framebuffer == g_DefaultFramebufferGLES30)
            g_DefaultFramebufferGLES30 = nullptr;
        if (framebuffer->name != 0)
            GetGlesFunctions().DeleteFramebuffers(1, &framebuffer->name);
        delete framebuffer;
    }
    // Clearing frees the nodes without comparing keys, so the pointers into the deleted
    // framebuffers are not followed.
    m_Framebuffers.clear();
    for (auto& entry : m_TemporaryBuffers)
        delete entry.second;
    m_TemporaryBuffers.clear();
}

// The names are zeroed before Clear, which skips framebuffer name 0. The old numbers may already
// belong to other objects in a new context, and deleting them would hit those.
void FramebufferCacheGLES30::ForgetGLObjects() {
    for (auto& entry : m_Framebuffers)
        entry.second->name = 0;
    for (auto& entry : m_TemporaryBuffers)
        entry.second->renderbuffer = 0;
    Clear();
}

uint32_t GetDefaultFramebufferFormatGLES30() {
    // Zeros match no row below, so a query that writes nothing ends in the result 0.
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    struct Row {
        GLint r, g, b, a;
        GLenum format;
    };
    static const Row kRows[] = {{4, 4, 4, 4, GL_RGBA4},
                                {5, 5, 5, 1, GL_RGB5_A1},
                                {5, 6, 5, 0, GL_RGB565},
                                {8, 8, 8, 0, GL_RGB8},
                                {8, 8, 8, 8, GL_RGBA8}};
    // All four counts must match: 5, 6, 5, 0 gives GL_RGB565, while 10, 10, 10, 2 gives 0.
    for (const Row& row : kRows)
        if (row.r == r && row.g == g && row.b == b && row.a == a)
            return row.format;
    return 0;
}

FramebufferGLES30* GetDefaultFramebufferGLES30() {
    return g_DefaultFramebufferGLES30;
}

void SetDefaultFramebufferGLES30(FramebufferGLES30* framebuffer) {
    g_DefaultFramebufferGLES30 = framebuffer;
}

// Discard requests stay pending here, unlike in FramebufferGLES30::Bind.
void BindDefaultFramebufferGLES30() {
    // Before the host has set one, the system framebuffer stands in.
    const GLuint name = g_DefaultFramebufferGLES30 != nullptr ? g_DefaultFramebufferGLES30->name : 0;
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindFramebuffer(GL_FRAMEBUFFER, name);
    const GLenum buffer = name == 0 ? GLenum(GL_BACK) : GLenum(GL_COLOR_ATTACHMENT0);
    gl.DrawBuffers(1, &buffer);
}

namespace {
// The face stays at -1, so wrapping a pair and making it the back buffer use equal keys.
FramebufferKeyGLES30 HostKeyGLES30(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth) {
    FramebufferKeyGLES30 key;
    key.colorCount = 1;
    key.colors[0] = color;
    key.depth = depth;
    return key;
}
} // namespace

FramebufferGLES30* WrapHostFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                             RenderSurfaceGLES30* depth, unsigned hostFramebuffer) {
    return cache.GetFramebuffer(HostKeyGLES30(color, depth), int64_t(hostFramebuffer));
}

FramebufferGLES30* SetBackBufferFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                                  RenderSurfaceGLES30* depth) {
    // If the pair was wrapped before, this finds the host's framebuffer; the -1 makes a new one
    // only for an unknown pair.
    FramebufferGLES30* framebuffer = cache.GetFramebuffer(HostKeyGLES30(color, depth), -1);
    g_DefaultFramebufferGLES30 = framebuffer;
    if (RenderSurfaceGLES30* dummy = GetDummyBackBufferColorSurfaceGLES30(); dummy != nullptr && color != nullptr) {
        dummy->width = color->width;
        dummy->height = color->height;
    }
    if (RenderSurfaceGLES30* dummy = GetDummyBackBufferDepthSurfaceGLES30(); dummy != nullptr && depth != nullptr) {
        dummy->width = depth->width;
        dummy->height = depth->height;
    }
    return framebuffer;
}

FramebufferGLES30* SetAndBindBackBufferFramebufferGLES30(FramebufferCacheGLES30& cache, RenderSurfaceGLES30* color,
                                                         RenderSurfaceGLES30* depth) {
    // Must precede the bind, which reads the default framebuffer set here.
    FramebufferGLES30* framebuffer = SetBackBufferFramebufferGLES30(cache, color, depth);
    BindDefaultFramebufferGLES30();
    return framebuffer;
}
