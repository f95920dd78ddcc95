#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>
#include <cstdint>

namespace ios {

class GLLayer;

// Rendering API codes of a GL context.
enum GLApi : int { kGLApiNone = 0, kGLApiGLES2 = 2, kGLApiGLES3 = 3 };

// Contexts created to share with each other hold one share group: GL objects (textures,
// renderbuffers, buffers) are visible in all of them. The group also knows which renderbuffers
// take their storage from a layer's drawable.
class ShareGroup {
public:
    struct Drawable {
        GLLayer* layer = nullptr;
        int width = 0;
        int height = 0;
    };
    // The drawable whose storage the renderbuffer holds, or null.
    const Drawable* FindDrawable(unsigned renderbuffer) const;
    void SetDrawable(unsigned renderbuffer, const Drawable& drawable);
    void RemoveDrawable(unsigned renderbuffer);
    void RemoveLayer(const GLLayer* layer);

private:
    std::map<unsigned, Drawable> m_Drawables;
};

// A GL ES rendering context (GL ES 2 or 3) over EGL. Contexts render into framebuffer objects; the
// presented colour buffer is a renderbuffer whose storage comes from a layer's drawable, and presenting
// it shows it in the window (sdl2) or counts and captures it (headless).
class GLContext {
public:
    // A new context of `api` (2 or 3), sharing objects with `share` when given (whose API it must have).
    // Null when it cannot be made: no GL display, the API is unavailable or a fault point is set.
    static std::unique_ptr<GLContext> Create(int api, GLContext* share = nullptr);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    int Api() const { return m_Api; }
    ShareGroup* Sharegroup() const { return m_ShareGroup.get(); }
    // The context's GL_VERSION text ("OpenGL ES 3.2 Mesa ...").
    const std::string& VersionString() const { return m_Version; }

    // Makes `context` current on this thread; null releases the current one. False on failure (logged).
    static bool SetCurrent(GLContext* context);
    static GLContext* Current();

    // Gives the renderbuffer bound to `target` (GL_RENDERBUFFER) storage for the layer's drawable: its
    // pixel size and colour format. A null layer detaches the storage. This context must be current.
    bool RenderbufferStorageFromDrawable(unsigned target, GLLayer* layer);
    // Presents the renderbuffer bound to `target`, which must hold a drawable's storage.
    bool PresentRenderbuffer(unsigned target);

    // Reads a renderbuffer of this share group into tightly packed RGBA rows, bottom row first.
    // This context must be current; GL bindings are left as they were.
    bool ReadRenderbuffer(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgbaOut);
    // A framebuffer of this context's own for reading and showing renderbuffers (created on first use).
    unsigned HelperFramebuffer();
    // Draws the front alert, if any, over a renderbuffer being presented (AlertOverlay.h). This context is current.
    void DrawAlertOverlay(unsigned renderbuffer, int width, int height);

    // The back buffer of a context without a window (headless): a framebuffer object with a colour renderbuffer
    // (RGBA8, or RGB565 without `color32`) and a depth renderbuffer (24-bit depth with 8-bit stencil, or 16-bit
    // depth without `depth24`), made in this context and left bound. A graphics device created afterwards in this
    // context takes the framebuffer bound when it first needs its back buffer as the back buffer, so it draws into
    // and reads from this one. An earlier one is replaced; it goes with the context. This context must be current;
    // false (logged) for a bad size or a framebuffer GL does not accept.
    bool CreateBackBuffer(int width, int height, bool color32 = true, bool depth24 = true);
    unsigned BackBufferFramebuffer() const { return m_BackBuffer.framebuffer; }
    int BackBufferWidth() const { return m_BackBuffer.width; }
    int BackBufferHeight() const { return m_BackBuffer.height; }
    // Writes the back buffer to a PNG, top row first (GL bindings are left as they were). This context must be current.
    bool CaptureBackBufferToPng(const std::string& path);

    void* NativeHandle() const { return m_Context; }

private:
    GLContext() = default;

    void* m_Context = nullptr;
    int m_Api = kGLApiNone;
    std::shared_ptr<ShareGroup> m_ShareGroup;
    std::string m_Version;
    unsigned m_HelperFramebuffer = 0;
    struct BackBuffer {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    } m_BackBuffer;
    void ReleaseBackBuffer();
};

// Entry point of a GL or EGL function (extensions included), null when unknown.
void* GetGLProcAddress(const char* name);
// Whether the current context's extension string holds `name` as a whole word.
bool HasGLExtension(const char* name);
// Number of live contexts (shutdown checks and tests).
int LiveGLContextCount();
// True in builds that keep the GL driver loaded once it is (address-sanitizer builds): the driver's GL ES version
// cap then holds for the rest of the process.
bool GLDriverStaysLoaded();

} // namespace ios
