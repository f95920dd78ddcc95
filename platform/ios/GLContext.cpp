/*
 * Creates GL ES contexts on one shared EGL display, records which is current on each thread, and
 * brings finished renderbuffers to the screen. RenderbufferStorageFromDrawable gives the bound
 * renderbuffer storage in the size of a layer and notes the pair in the share group.
 * PresentRenderbuffer finds that note, draws a front alert over the frame, saves a capture if one
 * was asked for and passes the frame to the back end. The display has to be open before a context
 * is created and should outlive every context. Work that reads or overlays a frame restores the
 * caller's bindings.
 */
#include "platform/ios/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "platform/ios/AlertOverlay.h"
#include "platform/ios/Backend.h"
#include "platform/ios/Faults.h"
#include "platform/ios/FrameCapture.h"
#include "platform/ios/Layer.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PngFile.h"

namespace ios {
namespace {

// Mirrors EGL's own per-thread current context. SetCurrent trusts it to skip calls, so a lasting
// change of context must go through SetCurrent.
thread_local GLContext* t_Current = nullptr;
std::atomic<int> s_LiveContexts{0};

// Declared apart from the definition to carry the attribute, which lets the compiler check the
// arguments from the fifth on against the format in the fourth.
void LogFormattedAt(const char* file, int line, int mode, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void LogFormattedAt(const char* file, int line, int mode, const char* format, ...) {
    // Longer messages are cut to 511 characters and the terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    DebugStringToFile(text, 0, file, line, mode);
}
// Reports name the line that failed, not this helper.
#define LogFormatted(mode, ...) LogFormattedAt(__FILE__, __LINE__, (mode), __VA_ARGS__)

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above; Clang answers through __has_feature, in a nested #if because
// a compiler without it could not parse the call.
#define TAVRO_KEEP_GL_DRIVER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_KEEP_GL_DRIVER 1
#endif
#endif

#if defined(TAVRO_KEEP_GL_DRIVER)
// Mesa's driver frees a few blocks of its own only when the process ends with it still loaded; once the last
// display ends it is unloaded, and the leak checker sees blocks from a module it can no longer name, which no
// suppression can match. Worse, the vendor library the EGL dispatcher loads ("libEGL_mesa") is closed by the
// dispatcher's own finaliser before the leak check at exit, leaving a stale thread-local slot that the checker's
// walk of the threads then faults on. Address-sanitizer builds therefore keep every module loaded once the display
// is up (the modules linked at start stay anyway). The price: Mesa reads its GL ES version cap once per load, so in
// these builds the cap cannot be lifted again in the same process (GLDriverStaysLoaded() lets tests know).
int PinDriverObject(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    // The main program has an empty name and is skipped. RTLD_NOLOAD loads nothing new; it reopens
    // a module already present so that RTLD_NODELETE can pin it.
    if (name != nullptr && name[0] != '\0')
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Any other value would end the walk at this module.
    return 0;
}
void KeepGLDriverLoaded() {
    dl_iterate_phdr(PinDriverObject, nullptr);
}
constexpr bool kKeepGLDriver = true;
#else
// Does nothing in ordinary builds, so the caller needs no #if of its own.
void KeepGLDriverLoaded() {}
constexpr bool kKeepGLDriver = false;
#endif

EGLDisplay Display() {
    return static_cast<EGLDisplay>(detail::Egl().display);
}

// Binds a context without a surface; a window back end whose EGL refuses that binds the window.
bool MakeCurrentRaw(EGLContext context) {
    // Leaves t_Current alone, so Create can borrow a context briefly; SetCurrent and CloseEgl keep
    // the record in step.
    EGLDisplay display = Display();
    // Without a display nothing can be bound, so unbinding counts as done and binding fails.
    if (display == EGL_NO_DISPLAY)
        return context == EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT)
        return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE)
        return true;
    EGLSurface window = static_cast<EGLSurface>(detail::Egl().windowSurface);
    return window != EGL_NO_SURFACE && eglMakeCurrent(display, window, window, context) == EGL_TRUE;
}

// Saves and restores the framebuffer and renderbuffer bindings around the platform's own GL work.
class BindingScope {
public:
    // The read framebuffer, pack buffer and row length are asked for on ES 3 only, as core ES 2
    // does not know them.
    explicit BindingScope(bool es3) : m_Es3(es3) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_Framebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &m_Renderbuffer);
        if (m_Es3) {
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_ReadFramebuffer);
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_DrawFramebuffer);
            glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &m_PackBuffer);
            glGetIntegerv(GL_PACK_ROW_LENGTH, &m_PackRowLength);
        }
        glGetIntegerv(GL_PACK_ALIGNMENT, &m_PackAlignment);
    }
    ~BindingScope() {
        if (m_Es3) {
            // On ES 3, binding GL_FRAMEBUFFER sets both the read and the draw target, so a caller
            // that had two different ones needs each restored by itself.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_ReadFramebuffer));
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m_DrawFramebuffer));
            glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(m_PackBuffer));
            glPixelStorei(GL_PACK_ROW_LENGTH, m_PackRowLength);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_Framebuffer));
        }
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_Renderbuffer));
        glPixelStorei(GL_PACK_ALIGNMENT, m_PackAlignment);
    }

private:
    bool m_Es3;
    GLint m_Framebuffer = 0, m_Renderbuffer = 0, m_ReadFramebuffer = 0, m_DrawFramebuffer = 0;
    GLint m_PackBuffer = 0, m_PackRowLength = 0, m_PackAlignment = 4;
};

} // namespace

namespace detail {

EglHandles& Egl() {
    static EglHandles handles;
    return handles;
}

bool OpenSurfacelessEgl() {
    EglHandles& egl = Egl();
    // An open display is reused, even while the display fault is set: the fault stops opening, not
    // use.
    if (egl.display != nullptr)
        return true;
    if (IsFaultSet(Fault::kDisplayUnavailable)) {
        LogString("GL display unavailable (fault point 'display')");
        return false;
    }
    // Asked without a display, this lists what EGL itself supports; an EGL that cannot answer
    // returns null.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr) {
        ErrorString("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): headless GL is unavailable");
        return false;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        LogFormatted(kError, "EGL surfaceless display could not be initialised (EGL error 0x%04X)", eglGetError());
        return false;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // Both are needed: Create passes no config when none is stored, and MakeCurrentRaw binds
    // contexts with no surface.
    if (extensions == nullptr || std::strstr(extensions, "EGL_KHR_no_config_context") == nullptr ||
        std::strstr(extensions, "EGL_KHR_surfaceless_context") == nullptr) {
        ErrorString("EGL display lacks configless or surfaceless contexts: headless GL is unavailable");
        // The handles are not filled in yet, so CloseEgl would not end this display.
        eglTerminate(display);
        return false;
    }
    // Called after the display is initialised, when the driver's modules are loaded and the walk
    // can find them.
    KeepGLDriverLoaded();
    // Stored after every check has passed, so a display set here is a usable one.
    egl.display = display;
    egl.config = nullptr;
    egl.windowSurface = nullptr;
    egl.ownsDisplay = true;
    return true;
}

// Living contexts are reported but do not stop the closing. Their destructors later find no
// display, make no EGL call and just lower the count.
void CloseEgl() {
    EglHandles& egl = Egl();
    if (s_LiveContexts.load() != 0)
        LogFormatted(kError, "GL display closed while %d GL contexts are alive", s_LiveContexts.load());
    if (egl.display != nullptr) {
        // Unbound before the display ends, because EGL puts off destroying a context that is still
        // current.
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // A display owned by someone else is left for its owner to end.
        if (egl.ownsDisplay)
            eglTerminate(Display());
    }
    // Clears the record of the calling thread alone, so other threads should release their
    // contexts first.
    t_Current = nullptr;
    egl = EglHandles{};
}

} // namespace detail

// The pointer leads into the map and is good while the entry stays; null means the renderbuffer
// has no drawable.
const ShareGroup::Drawable* ShareGroup::FindDrawable(unsigned renderbuffer) const {
    auto it = m_Drawables.find(renderbuffer);
    return it != m_Drawables.end() ? &it->second : nullptr;
}

void ShareGroup::SetDrawable(unsigned renderbuffer, const Drawable& drawable) {
    m_Drawables[renderbuffer] = drawable;
}

void ShareGroup::RemoveDrawable(unsigned renderbuffer) {
    m_Drawables.erase(renderbuffer);
}

// Erasing invalidates the iterator, so the loop goes on from the one erase returns.
void ShareGroup::RemoveLayer(const GLLayer* layer) {
    for (auto it = m_Drawables.begin(); it != m_Drawables.end();)
        it = it->second.layer == layer ? m_Drawables.erase(it) : std::next(it);
}

// Returns null on failure, with the reason logged. The new context is not left current: the caller
// has to pass it to SetCurrent.
std::unique_ptr<GLContext> GLContext::Create(int api, GLContext* share) {
    if (api != kGLApiGLES2 && api != kGLApiGLES3) {
        LogFormatted(kError, "GL context: unknown rendering API %d (2 or 3 expected)", api);
        return nullptr;
    }
    if (share != nullptr && share->Api() != api) {
        LogFormatted(kError, "GL context: a GL ES %d context cannot share with a GL ES %d context", api, share->Api());
        return nullptr;
    }
    if (IsFaultSet(Fault::kContextCreation)) {
        LogString("GL context creation failed (fault point 'context')");
        return nullptr;
    }
    // Each version has its own switch, so a test can refuse ES 3 and still get ES 2.
    if ((api == kGLApiGLES3 && IsFaultSet(Fault::kGles3Unavailable)) ||
        (api == kGLApiGLES2 && IsFaultSet(Fault::kGles2Unavailable))) {
        LogFormatted(kLog, "GL ES %d unavailable (fault point 'gles%d')", api, api);
        return nullptr;
    }
    // The result is dropped; the call makes sure the platform object exists before the display
    // handle is read.
    Platform::Get();
    EGLDisplay display = Display();
    if (display == EGL_NO_DISPLAY) {
        WarningString("GL context: no GL display is available");
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        LogFormatted(kError, "GL context: EGL cannot bind GL ES (EGL error 0x%04X)", eglGetError());
        return nullptr;
    }
    // The api number doubles as the major version EGL is asked for.
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLConfig config = detail::Egl().config != nullptr ? static_cast<EGLConfig>(detail::Egl().config)
                                                        : static_cast<EGLConfig>(EGL_NO_CONFIG_KHR);
    EGLContext shareContext = share != nullptr ? static_cast<EGLContext>(share->m_Context) : EGL_NO_CONTEXT;
    EGLContext native = eglCreateContext(display, config, shareContext, attributes);
    if (native == EGL_NO_CONTEXT) {
        LogFormatted(kLog, "GL ES %d context could not be created (EGL error 0x%04X)", api, eglGetError());
        return nullptr;
    }

    std::unique_ptr<GLContext> context(new GLContext());
    context->m_Context = native;
    context->m_Api = api;
    // Contexts that share GL objects also use one ShareGroup, so a drawable attached in one is
    // found when another presents it.
    context->m_ShareGroup = share != nullptr ? share->m_ShareGroup : std::make_shared<ShareGroup>();
    // Counted as soon as the object holds the native context, because the destructor takes one off
    // again, also on the early return below.
    ++s_LiveContexts;

    // The context is made current just long enough to read its version text, then the former one
    // is bound again. t_Current is not touched, so it still matches EGL afterwards.
    GLContext* previous = t_Current;
    if (!MakeCurrentRaw(native)) {
        LogFormatted(kError, "GL context could not be made current (EGL error 0x%04X)", eglGetError());
        MakeCurrentRaw(previous != nullptr ? static_cast<EGLContext>(previous->m_Context) : EGL_NO_CONTEXT);
        return nullptr;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    context->m_Version = version != nullptr ? version : "";
    MakeCurrentRaw(previous != nullptr ? static_cast<EGLContext>(previous->m_Context) : EGL_NO_CONTEXT);
    return context;
}

GLContext::~GLContext() {
    if (m_Context == nullptr)
        return;
    EGLDisplay display = Display();
    if (display != EGL_NO_DISPLAY) {
        // Framebuffers belong to one context and can be deleted only while it is current. The back
        // buffer's renderbuffers are shared objects, which would otherwise live on in the
        // remaining contexts of the group.
        if (m_HelperFramebuffer != 0 || m_BackBuffer.framebuffer != 0) {
            GLContext* previous = t_Current;
            if (SetCurrent(this)) {
                if (m_HelperFramebuffer != 0)
                    glDeleteFramebuffers(1, &m_HelperFramebuffer);
                ReleaseBackBuffer();
                // Goes back to the context that was current before, or to none if it was this one.
                SetCurrent(previous != this ? previous : nullptr);
            }
        }
        // Covers a current context that had no framebuffers to delete.
        if (t_Current == this)
            SetCurrent(nullptr);
        eglDestroyContext(display, static_cast<EGLContext>(m_Context));
    }
    // Reached with the pointer still set when the display is already gone; no thread-local pointer
    // to a dead object may stay behind on this thread.
    if (t_Current == this)
        t_Current = nullptr;
    --s_LiveContexts;
}

bool GLContext::SetCurrent(GLContext* context) {
    // Asking again for the current context costs no EGL call.
    if (context == t_Current)
        return true;
    if (!MakeCurrentRaw(context != nullptr ? static_cast<EGLContext>(context->m_Context) : EGL_NO_CONTEXT)) {
        LogFormatted(kError, "GL context could not be made current (EGL error 0x%04X)", eglGetError());
        return false;
    }
    // Changed after EGL agreed; on failure both EGL and the record keep the former context.
    t_Current = context;
    return true;
}

GLContext* GLContext::Current() {
    return t_Current;
}

// Made on first use and kept for the context's life. The context must be current, and whoever
// attaches a renderbuffer detaches it again.
unsigned GLContext::HelperFramebuffer() {
    if (m_HelperFramebuffer == 0)
        glGenFramebuffers(1, &m_HelperFramebuffer);
    return m_HelperFramebuffer;
}

void GLContext::ReleaseBackBuffer() {
    if (m_BackBuffer.framebuffer != 0)
        glDeleteFramebuffers(1, &m_BackBuffer.framebuffer);
    const GLuint renderbuffers[] = {m_BackBuffer.color, m_BackBuffer.depth};
    // GL ignores the name 0, so this also works when no back buffer was ever made. The context
    // must be current.
    glDeleteRenderbuffers(2, renderbuffers);
    m_BackBuffer = BackBuffer{};
}

bool GLContext::CreateBackBuffer(int width, int height, bool color32, bool depth24) {
    if (t_Current != this) {
        ErrorString("CreateBackBuffer: the context is not current");
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Tested before the old back buffer is released, so a bad size leaves it in place.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        LogFormatted(kError, "CreateBackBuffer: bad size %dx%d (1 to %d)", width, height, maxSize);
        return false;
    }
    ReleaseBackBuffer();
    BackBuffer made;
    made.width = width;
    made.height = height;
    glGenRenderbuffers(1, &made.color);
    glBindRenderbuffer(GL_RENDERBUFFER, made.color);
    glRenderbufferStorage(GL_RENDERBUFFER, color32 ? GL_RGBA8 : GL_RGB565, width, height);
    glGenRenderbuffers(1, &made.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depth);
    // The 24-bit form carries 8 stencil bits in the same renderbuffer, which is why it is attached
    // a second time as stencil below. The 16-bit form has no stencil.
    glRenderbufferStorage(GL_RENDERBUFFER, depth24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depth);
    if (depth24)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made.depth);
    // Stored before the check, so that ReleaseBackBuffer can delete the new objects if the
    // framebuffer is incomplete. The former back buffer is gone by then.
    m_BackBuffer = made;
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogFormatted(kError, "CreateBackBuffer: framebuffer incomplete (0x%04X)", status);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ReleaseBackBuffer();
        return false;
    }
    // On success the new framebuffer stays bound and the viewport covers it, ready for drawing.
    glViewport(0, 0, width, height);
    return true;
}

bool GLContext::CaptureBackBufferToPng(const std::string& path) {
    if (t_Current != this || m_BackBuffer.framebuffer == 0) {
        ErrorString("CaptureBackBufferToPng: the context is not current or has no back buffer");
        return false;
    }
    BindingScope scope(m_Api >= kGLApiGLES3);
    // On ES 3 this sets the read target too, the one glReadPixels reads from; the scope puts both
    // back.
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackBuffer.framebuffer);
    return CaptureFramebufferToPng(path, 0, 0, m_BackBuffer.width, m_BackBuffer.height);
}

bool GLContext::RenderbufferStorageFromDrawable(unsigned target, GLLayer* layer) {
    if (t_Current != this) {
        ErrorString("RenderbufferStorageFromDrawable: the context is not current");
        return false;
    }
    if (target != GL_RENDERBUFFER) {
        ErrorString("RenderbufferStorageFromDrawable: the target must be GL_RENDERBUFFER");
        return false;
    }
    // As on the phone, the storage goes to whichever renderbuffer is bound; 0 means none, and
    // there is nothing to give storage to.
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0) {
        ErrorString("RenderbufferStorageFromDrawable: no renderbuffer is bound");
        return false;
    }
    unsigned renderbuffer = static_cast<unsigned>(bound);
    if (layer == nullptr) {
        // Detaching leaves the renderbuffer without drawable; its storage goes with it.
        m_ShareGroup->RemoveDrawable(renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 0, 0);
        return true;
    }
    int width = layer->DrawableWidth();
    int height = layer->DrawableHeight();
    if (width <= 0 || height <= 0) {
        ErrorString("RenderbufferStorageFromDrawable: the layer's drawable is empty");
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        LogFormatted(kError, "RenderbufferStorageFromDrawable: drawable %dx%d exceeds the GL limit %d", width, height,
                     maxSize);
        return false;
    }
    // Clears older errors, so the check after the allocation speaks of that call alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLenum format = layer->ColorFormat() == DrawableColorFormat::kRGB565 ? GL_RGB565 : GL_RGBA8;
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        LogFormatted(kError, "RenderbufferStorageFromDrawable: storage failed (GL error 0x%04X)", error);
        return false;
    }
    // A layer belongs to at most one renderbuffer of the group. Dropping its old entry first keeps
    // a renderbuffer it was attached to before from presenting it. This follows the error check,
    // so a failed allocation leaves the records unchanged.
    m_ShareGroup->RemoveLayer(layer);
    m_ShareGroup->SetDrawable(renderbuffer, ShareGroup::Drawable{layer, width, height});
    layer->SetStorage(m_ShareGroup, renderbuffer);
    return true;
}

bool GLContext::ReadRenderbuffer(unsigned renderbuffer, int width, int height, std::vector<uint8_t>& rgbaOut) {
    if (t_Current != this) {
        ErrorString("ReadRenderbuffer: the context is not current");
        return false;
    }
    // ReadFramebufferRGBA changes the pack state on ES 3 and does not put it back; this scope
    // does.
    BindingScope scope(m_Api >= kGLApiGLES3);
    glBindFramebuffer(GL_FRAMEBUFFER, HelperFramebuffer());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    bool ok = ReadFramebufferRGBA(0, 0, width, height, rgbaOut);
    // Detached even after a failed read: a renderbuffer deleted later would keep its memory while
    // the helper still held it.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    return ok;
}

// Draws the front alert over the presented frame with scissored clears, so no program, texture or blend state of
// the caller's is touched; the scissor, clear colour and colour mask are put back.
void GLContext::DrawAlertOverlay(unsigned renderbuffer, int width, int height) {
    AlertLayout layout;
    // Without a front alert no GL call is made at all.
    if (!FrontAlertLayout(width, height, layout))
        return;
    BindingScope scope(m_Api >= kGLApiGLES3);
    GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissorBox[4] = {};
    GLfloat clearColor[4] = {};
    GLboolean colorMask[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    glBindFramebuffer(GL_FRAMEBUFFER, HelperFramebuffer());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the colour mask, so channels the caller had switched off would be missing from
    // the alert.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // In a frame 1136 rows high, a rectangle 40 high at layout row 100 gets the GL row 1136 - 100
    // - 40 = 996.
    for (const OverlayRect& r : layout.fills) {
        // Layout rows run from the top; GL's from the bottom.
        glScissor(r.x, height - r.y - r.height, r.width, r.height);
        // Red sits in the top byte and alpha in the lowest: 0xFF800040 gives about 1.0, 0.5, 0.0
        // and 0.25.
        glClearColor(float((r.rgba >> 24) & 255) / 255.0f, float((r.rgba >> 16) & 255) / 255.0f,
                     float((r.rgba >> 8) & 255) / 255.0f, float(r.rgba & 255) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissorWasOn)
        glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
}

bool GLContext::PresentRenderbuffer(unsigned target) {
    if (t_Current != this) {
        ErrorString("PresentRenderbuffer: the context is not current");
        return false;
    }
    if (target != GL_RENDERBUFFER) {
        ErrorString("PresentRenderbuffer: the target must be GL_RENDERBUFFER");
        return false;
    }
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    // Looks up what RenderbufferStorageFromDrawable recorded, so a renderbuffer with ordinary
    // storage cannot be presented.
    const ShareGroup::Drawable* drawable = m_ShareGroup->FindDrawable(static_cast<unsigned>(bound));
    if (bound == 0 || drawable == nullptr) {
        ErrorString("PresentRenderbuffer: the bound renderbuffer holds no drawable");
        return false;
    }
    GLLayer* layer = drawable->layer;
    // The size noted at attachment is used, not the layer's present one, since it is what the
    // storage really has.
    int width = drawable->width;
    int height = drawable->height;
    unsigned renderbuffer = static_cast<unsigned>(bound);
    layer->NotePresented();
    // Drawn before the capture and the back end's turn, so both get the alert. It goes into the
    // caller's own renderbuffer and stays there until the caller draws over it.
    DrawAlertOverlay(renderbuffer, width, height);

    Platform& platform = Platform::Get();
    std::string capturePath = platform.TakeCapturePath();
    if (!capturePath.empty()) {
        std::vector<uint8_t> pixels;
        // A capture is noted once its file is written; if reading or writing fails, the frame is
        // shown and the call succeeds all the same.
        if (ReadRenderbuffer(renderbuffer, width, height, pixels) &&
            WritePngRGBA(capturePath, width, height, pixels, true))
            platform.NoteCaptured(capturePath);
    }
    platform.Backend().Show(*this, renderbuffer, width, height);
    return true;
}

// EGL may return an address even for a function the driver lacks, so a non-null answer does not
// prove support; check the version or HasGLExtension first.
void* GetGLProcAddress(const char* name) {
    if (name == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool HasGLExtension(const char* name) {
    if (t_Current == nullptr || name == nullptr || *name == '\0')
        return false;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr)
        return false;
    size_t length = std::strlen(name);
    // Looks for the name as a whole word. "GL_OES_depth" is found inside "GL_OES_depth24", but the
    // "2" after it rules the match out, and the search goes on one character further.
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name)) {
        bool startsWord = at == extensions || at[-1] == ' ';
        bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// Counts the contexts of all threads; CloseEgl expects 0.
int LiveGLContextCount() {
    return s_LiveContexts.load();
}

bool GLDriverStaysLoaded() {
    return kKeepGLDriver;
}

} // namespace ios
