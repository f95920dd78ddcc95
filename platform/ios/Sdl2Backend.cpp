/*
 * Runs the platform in a desktop window through SDL: it shows finished frames, keeps the clock and
 * turns window input into the platform's own events. Open creates the window through SDL and hands
 * its EGL display, configuration and surface to the shared Egl() handles, which Show later uses to
 * draw. AdvanceTo is the heart of the control flow: it pumps SDL events into Handle and sleeps
 * until a target frame, a wake-up or a stop. Handle sends input on to the touch tracker, the
 * platform's dispatcher, the soft keyboard, the game controllers or the application's state
 * changes. Open has to succeed before frames are shown, and Close releases what it made in
 * dependency order.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "platform/ios/AlertOverlay.h"
#include "platform/ios/Application.h"
#include "platform/ios/Backend.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/Keyboard.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/WindowPlacement.h"

namespace ios::detail {
namespace {

constexpr double kTiltRate = 1.0; // radians per second at a full stick

// Maps an SDL key code to the name used in key events; an empty result means the key has no name,
// and Handle then drops it.
std::string KeyName(SDL_Keycode key) {
    // SDL key codes for printable characters equal their ASCII codes, so the character is its own
    // name: code 97 gives "a". Space (32) and Delete (127) lie just outside the range and get
    // their words from the switch.
    if (key >= 33 && key <= 126 && !(key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return "f" + std::to_string(key - SDLK_F1 + 1);
    // F13 does not follow F12 in SDL's numbering, so it needs its own range: SDLK_F14 is one past
    // SDLK_F13 and gives 1 + 13, "f14".
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return "f" + std::to_string(key - SDLK_F13 + 13);
    // Keypad digits stand in brackets to differ from the main row: SDLK_KP_5 gives "[5]". SDL
    // numbers keypad 0 after keypad 9, so the switch handles it.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return "[" + std::to_string(key - SDLK_KP_1 + 1) + "]";
    switch (key) {
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_CLEAR: return "clear";
    case SDLK_RETURN: return "return";
    case SDLK_PAUSE: return "pause";
    case SDLK_ESCAPE: return "escape";
    case SDLK_SPACE: return "space";
    case SDLK_DELETE: return "delete";
    case SDLK_KP_0: return "[0]";
    case SDLK_KP_PERIOD: return "[.]";
    case SDLK_KP_DIVIDE: return "[/]";
    case SDLK_KP_MULTIPLY: return "[*]";
    case SDLK_KP_MINUS: return "[-]";
    case SDLK_KP_PLUS: return "[+]";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_KP_EQUALS: return "equals";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_RIGHT: return "right";
    case SDLK_LEFT: return "left";
    case SDLK_INSERT: return "insert";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_NUMLOCKCLEAR: return "numlock";
    case SDLK_CAPSLOCK: return "caps lock";
    case SDLK_SCROLLLOCK: return "scroll lock";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RALT: return "right alt";
    case SDLK_LALT: return "left alt";
    case SDLK_RGUI: return "right cmd";
    case SDLK_LGUI: return "left cmd";
    case SDLK_MODE: return "alt gr";
    case SDLK_HELP: return "help";
    case SDLK_PRINTSCREEN: return "print screen";
    case SDLK_SYSREQ: return "sys req";
    case SDLK_MENU: return "menu";
    case SDLK_POWER: return "power";
    case SDLK_UNDO: return "undo";
    default: return std::string();
    }
}

// Names the controller buttons that are passed on as they are. Null means the button is ignored;
// Start also yields null here, but Handle takes it as the pause button before asking for a name.
const char* ButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "a";
    case SDL_CONTROLLER_BUTTON_B: return "b";
    case SDL_CONTROLLER_BUTTON_X: return "x";
    case SDL_CONTROLLER_BUTTON_Y: return "y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpadRight";
    default: return nullptr;
    }
}

// What the window shows a renderbuffer with: a context of the presenting context's share group that
// owns the window surface while it draws, so the caller's GL state is never touched.
struct Presenter {
    // Framebuffer objects are not shared between contexts, while renderbuffers and textures are.
    // The presenter therefore needs a framebuffer of its own but can attach the caller's
    // renderbuffer to it directly.
    EGLContext context = EGL_NO_CONTEXT;
    // The GL ES major version the context was created with; Show picks the blit or the texture
    // path by it.
    int api = 0;
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint program = 0;
};

// Builds the program that draws one texture over the whole window, for the GL ES 2 path. It needs
// a current context and returns 0 when linking fails. The caller keeps the program for the
// presenter's lifetime.
GLuint CompileProgram() {
    // Clip coordinates run from -1 to 1 and texture coordinates from 0 to 1, hence p * 0.5 + 0.5:
    // the corner (-1, 1) samples (0, 1). Rows from glReadPixels start at the bottom, as texture
    // rows do, so the picture needs no flip.
    static const char* kVertex = "attribute vec2 p; varying vec2 uv;\n"
                                 "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    static const char* kFragment = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                                   "void main() { gl_FragColor = texture2D(t, uv); }\n";
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so this must come before glLinkProgram.
    // DrawThroughTexture relies on location 0.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion and go away with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // A shader that failed to compile also makes the link fail, so this one check covers both
    // stages.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        ErrorString("Window back end: the present shader did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The window back end. Open may stop halfway and return false, leaving what it had already started
// in the members; Close tests each of them, so it can release a partly opened back end too.
class Sdl2Backend : public Backend {
public:
    BackendChoice Kind() const override { return BackendChoice::kSdl2; }

    bool Open(const PlatformOptions& options) override {
        m_Options = options;
        // Hints must be set before SDL_Init. EGL is forced on X11, where SDL might otherwise use
        // GLX, because the handles are taken from the current EGL context further down.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Keeps SDL from making mouse events out of touches and touches out of mouse events; with
        // both on, one press would arrive twice, once as finger 0 and once as a numbered finger.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            WarningString((std::string("SDL video could not start: ") + SDL_GetError()).c_str());
            return false;
        }
        m_SdlStarted = true;
        // Controllers are optional: without them the window still opens, and only a warning is
        // logged.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            WarningString("SDL game controllers are unavailable");
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both. No depth buffer is asked for, since the window only receives finished
        // colour images.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        const WindowRect placed = Placement();
        m_Window = SDL_CreateWindow("Tavro", placed.x, placed.y, placed.width, placed.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (m_Window == nullptr) {
            WarningString((std::string("SDL window could not be created: ") + SDL_GetError()).c_str());
            return false;
        }
        m_SdlContext = SDL_GL_CreateContext(m_Window);
        if (m_SdlContext == nullptr || SDL_GL_MakeCurrent(m_Window, m_SdlContext) != 0) {
            WarningString((std::string("SDL GL ES context could not be created: ") + SDL_GetError()).c_str());
            return false;
        }
        // Swaps do not wait for the display, because AdvanceTo does the pacing against the clock.
        // The interval applies to the current context's surface, so this has to follow
        // SDL_GL_MakeCurrent.
        SDL_GL_SetSwapInterval(0);
        // SDL has no portable call for its EGL objects, so they are read from what is current on
        // this thread. They come back empty if SDL used another GL binding, which ends the start
        // here.
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        EGLContext context = eglGetCurrentContext();
        if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT) {
            WarningString("SDL did not create its context through EGL");
            return false;
        }
        // Finds the configuration SDL chose, by its id, so that contexts created later are
        // compatible with the window surface. An id matches at most one configuration, so a count
        // other than 1 is a failure.
        EGLint configId = 0, count = 0;
        EGLConfig config = nullptr;
        eglQueryContext(display, context, EGL_CONFIG_ID, &configId);
        const EGLint attributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count != 1) {
            WarningString("The window's EGL configuration could not be found");
            return false;
        }
        // SDL's context has served its purpose once the handles are known. Releasing it frees the
        // window surface for the presenters' contexts, as a surface can be current in only one
        // thread at a time.
        SDL_GL_MakeCurrent(m_Window, nullptr);
        EglHandles& egl = Egl();
        egl.display = display;
        egl.config = config;
        egl.windowSurface = surface;
        // The display belongs to SDL, which also ends it.
        egl.ownsDisplay = false;
        m_Frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        m_Start = SDL_GetPerformanceCounter();
        // Yields an event type for Wake, or (Uint32)-1 when SDL has none left, which Wake checks
        // for.
        m_WakeEvent = SDL_RegisterEvents(1);
        return true;
    }

    // Releases everything from the dependent objects down to SDL itself: presenter contexts while
    // the EGL display still exists, then controllers, the SDL context, the window and finally SDL.
    // The handles are reset, so a second call does not free them again.
    void Close() override {
        EglHandles& egl = Egl();
        if (egl.display != nullptr) {
            for (auto& [group, presenter] : m_Presenters) {
                if (presenter.context != EGL_NO_CONTEXT)
                    eglDestroyContext(egl.display, presenter.context);
            }
        }
        m_Presenters.clear();
        CloseEgl();
        for (auto& [id, controller] : m_Controllers)
            SDL_GameControllerClose(controller.handle);
        m_Controllers.clear();
        if (m_SdlContext != nullptr)
            SDL_GL_DeleteContext(m_SdlContext);
        if (m_Window != nullptr)
            SDL_DestroyWindow(m_Window);
        if (m_SdlStarted)
            SDL_Quit();
        m_SdlContext = nullptr;
        m_Window = nullptr;
        m_SdlStarted = false;
    }

    // Seconds since Open took its starting count.
    double Now() const override { return static_cast<double>(SDL_GetPerformanceCounter() - m_Start) / m_Frequency; }

    // The number of whole display frames since Open: Now times the vsync rate, rounded down, so
    // frame N begins exactly at N / kVsyncRate seconds.
    int64_t Frame() const override { return static_cast<int64_t>(std::floor(Now() * Platform::kVsyncRate)); }

    // Handles all pending events, then returns at once if wait is false. Otherwise it sleeps until
    // the target frame, handling events as they arrive, and leaves early on a wake-up or when the
    // main run loop has stopped.
    void AdvanceTo(int64_t targetFrame, bool wait) override {
        SDL_Event event;
        while (true) {
            while (SDL_PollEvent(&event))
                Handle(event);
            // The order of the tests matters: the wake flag is consumed only by a waiting call, so
            // a Wake that comes during a call without waiting stays pending and ends the next
            // wait. The queue is emptied first, so events are handled even when the target has
            // passed.
            if (!wait || m_Woken.exchange(false) || Frame() >= targetFrame || RunLoop::Main().IsStopped())
                break;
            // Time left until the target frame starts, rounded up so the wait does not end just
            // short of it: 4.2 ms left becomes 5 ms. The minimum of 1 ms keeps a rounding
            // remainder from turning into a busy loop.
            double remaining = static_cast<double>(targetFrame) / Platform::kVsyncRate - Now();
            int milliseconds = static_cast<int>(std::ceil(remaining * 1000.0));
            if (SDL_WaitEventTimeout(&event, milliseconds < 1 ? 1 : milliseconds))
                Handle(event);
        }
    }

    // Ends a wait in AdvanceTo early. The flag is set before the event is pushed, so a loop roused
    // by the event is sure to see it. Handle ignores the event itself, whose only job is to
    // interrupt SDL_WaitEventTimeout.
    void Wake() override {
        m_Woken = true;
        if (m_SdlStarted && m_WakeEvent != static_cast<Uint32>(-1)) {
            SDL_Event event{};
            event.type = m_WakeEvent;
            SDL_PushEvent(&event);
        }
    }

    // Draws the renderbuffer, stretched to the window, from the presenter's context, swaps, and
    // makes the caller's context current again. When the presenter is missing or cannot be made
    // current, it returns without drawing.
    void Show(GLContext& context, unsigned renderbuffer, int width, int height) override {
        EglHandles& egl = Egl();
        Presenter* presenter = PresenterFor(context);
        if (presenter == nullptr)
            return;
        EGLSurface surface = static_cast<EGLSurface>(egl.windowSurface);
        if (eglMakeCurrent(egl.display, surface, surface, presenter->context) != EGL_TRUE) {
            ErrorString("Window back end: cannot draw into the window");
            return;
        }
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        // Created here and not in PresenterFor, because generating it needs the presenter's
        // context to be current.
        if (presenter->framebuffer == 0)
            glGenFramebuffers(1, &presenter->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, presenter->framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
        if (presenter->api >= kGLApiGLES3) {
            // Only the draw binding moves to the window; the read binding stays on the presenter's
            // framebuffer, which makes it the source of the blit.
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                              width == windowWidth && height == windowHeight ? GL_NEAREST : GL_LINEAR);
        } else {
            DrawThroughTexture(*presenter, width, height, windowWidth, windowHeight);
        }
        // Detaches the renderbuffer. An attachment would keep its storage alive after the
        // application deletes it, as deleting it in another context does not detach it here.
        glBindFramebuffer(GL_FRAMEBUFFER, presenter->framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        eglSwapBuffers(egl.display, surface);
        // Back to the caller's context, without a surface as everywhere else.
        EGLContext callerContext = static_cast<EGLContext>(context.NativeHandle());
        // A context without a surface needs EGL support for it; where that is lacking, the window
        // surface is bound to the caller's context instead.
        if (eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, callerContext) != EGL_TRUE)
            eglMakeCurrent(egl.display, surface, surface, callerContext);
    }

    void ScreenSizeChanged() override {
        if (m_Window == nullptr)
            return;
        // The frame turned: the window takes the new shape, fitted and centred again.
        const WindowRect placed = Placement();
        SDL_SetWindowSize(m_Window, placed.width, placed.height);
        SDL_SetWindowPosition(m_Window, placed.x, placed.y);
    }

private:
    // An open SDL controller and the index under which GameController knows it. The handle is
    // owned here and closed on removal or in Close.
    struct Controller {
        SDL_GameController* handle;
        int index;
    };

    // The main screen's frame at the zoom, fitted into the usable area of the display the window is on (the first
    // display before the window exists).
    WindowRect Placement() const {
        // Before a main screen exists, a portrait frame of 320 x 568 points at scale 2 stands in,
        // which makes 640 x 1136 pixels.
        Screen* screen = Screen::Main();
        Rect bounds = screen != nullptr ? screen->Bounds() : MakeRect(0, 0, 320, 568);
        float scale = screen != nullptr ? screen->Scale() : 2.0f;
        // SDL reports a failed lookup as a negative index; the first display is used then.
        int display = m_Window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(m_Window)) : 0;
        SDL_Rect area{};
        WindowRect usable;
        // The usable area leaves out task bars and docks. The display's full bounds are the second
        // choice, and if both queries fail, usable keeps its default value.
        if (SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0)
            usable = WindowRect{area.x, area.y, area.w, area.h};
        return PlaceWindow(static_cast<int>(bounds.size.width * scale), static_cast<int>(bounds.size.height * scale),
                           m_Options.windowZoom, usable);
    }

    // The window shows the whole frame stretched over it (it may be smaller than the frame when the display is),
    // so a window position is a fraction of the screen's points.
    Point ToPoints(float x, float y) const {
        // In a window 640 wide showing a screen of 320 points, x = 160 becomes 160 * 320 / 640 =
        // 80 points. Without a window size the position is returned unchanged, which avoids
        // dividing by zero.
        Screen* screen = Screen::Main();
        Rect bounds = screen != nullptr ? screen->Bounds() : MakeRect(0, 0, 320, 568);
        int windowWidth = 0, windowHeight = 0;
        if (m_Window != nullptr)
            SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        if (windowWidth <= 0 || windowHeight <= 0)
            return Point{x, y};
        return Point{x * bounds.size.width / float(windowWidth), y * bounds.size.height / float(windowHeight)};
    }

    // The window shows the whole presented frame stretched over it, so a window position is a fraction of the frame.
    bool ClickOnAlert(int x, int y) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
        if (windowWidth <= 0 || windowHeight <= 0)
            return false;
        // True means the alert took the click, and Handle then keeps it from the mouse's finger.
        return ClickAlertAt(float(x) / float(windowWidth), float(y) / float(windowHeight));
    }

    // Returns the presenter of the context's share group, creating it on first use. Contexts in
    // one group use the same presenter, whose API version is that of the first one shown. The
    // pointer stays valid while others are added, since map entries do not move.
    Presenter* PresenterFor(GLContext& context) {
        Presenter& presenter = m_Presenters[context.Sharegroup()];
        if (presenter.context != EGL_NO_CONTEXT)
            return &presenter;
        EglHandles& egl = Egl();
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, context.Api(), EGL_NONE};
        presenter.context = eglCreateContext(egl.display, static_cast<EGLConfig>(egl.config),
                                             static_cast<EGLContext>(context.NativeHandle()), attributes);
        presenter.api = context.Api();
        if (presenter.context == EGL_NO_CONTEXT) {
            ErrorString("Window back end: no context to present with");
            // Indexing the map has already inserted an empty entry. Removing it keeps failed
            // presenters out of the map, and the next Show tries again.
            m_Presenters.erase(context.Sharegroup());
            return nullptr;
        }
        return &presenter;
    }

    // GL ES 2 has no framebuffer blit: read the pixels back and draw them as a texture.
    void DrawThroughTexture(Presenter& presenter, int width, int height, int windowWidth, int windowHeight) {
        // Four bytes per pixel: a frame of 640 x 1136 takes 2,908,160 bytes, copied out and back
        // in for each shown frame.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Must run while the presenter's framebuffer is still bound; after the switch to
        // framebuffer 0 below it would read the window instead.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The texture and the program are made together on the first call and kept in the
        // presenter.
        if (presenter.texture == 0) {
            glGenTextures(1, &presenter.texture);
            glBindTexture(GL_TEXTURE_2D, presenter.texture);
            // GL ES 2 samples a texture whose sides are not powers of two only without mipmaps and
            // with clamped edges. Frames such as 640 x 1136 would come out black with the default
            // settings.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            presenter.program = CompileProgram();
        }
        if (presenter.program == 0)
            return;
        glBindTexture(GL_TEXTURE_2D, presenter.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glUseProgram(presenter.program);
        static const GLfloat kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        // With no buffer bound, the last argument of glVertexAttribPointer is an address in client
        // memory, so kQuad is read directly. Its four corners form a strip of two triangles
        // covering the window.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // Sends the mouse adapter's steps on as finger 0, which is reserved for the mouse.
    void DispatchSteps(const std::vector<MouseTouchAdapter::Step>& steps) {
        for (const MouseTouchAdapter::Step& step : steps)
            TouchTracker::Get().Dispatch(0, step.phase, step.point);
    }

    // The first controller's left stick tilts the device (the game steers by tilt; the keys' tilt is the platform's
    // key mapping, KeyControls.h); a stick tilts as fast as its deflection, past a small dead zone so a resting
    // stick does not drift.
    void UpdateTilt() {
        double x = 0.0;
        double y = 0.0;
        // The first controller is the one with the lowest player index, whatever its place in the
        // list.
        const GameController* first = nullptr;
        for (GameController* controller : GameController::Controllers())
            if (first == nullptr || controller->PlayerIndex() < first->PlayerIndex())
                first = controller;
        if (first != nullptr) {
            const DirectionPad& stick = first->Gamepad().leftThumbstick;
            constexpr float kDeadZone = 0.2f;
            // The axes cross over: pushing the stick up or down turns about x, pushing it sideways
            // turns about y. The dead zone is not subtracted, so 0.15 gives no tilt while 0.5
            // gives 0.5 radians per second.
            if (std::fabs(stick.y) > kDeadZone)
                x += stick.y;
            if (std::fabs(stick.x) > kDeadZone)
                y += stick.x;
        }
        InputEvent tilt;
        tilt.type = InputEvent::Type::kTilt;
        // The clamp also trims the slight overshoot of a fully deflected axis, where -32768 /
        // 32767 lies just below -1.
        tilt.x = static_cast<float>(kTiltRate * std::clamp(x, -1.0, 1.0));
        tilt.y = static_cast<float>(kTiltRate * std::clamp(y, -1.0, 1.0));
        MotionManager::Apply(tilt);
    }

    // Translates one SDL event. Events without a case, the wake event among them, do nothing.
    void Handle(const SDL_Event& event) {
        Application* app = Application::Shared();
        switch (event.type) {
        case SDL_QUIT:
            // An application goes to the background before it terminates. Without one, stopping
            // the main run loop is what ends the wait in AdvanceTo.
            if (app != nullptr) {
                app->EnterBackground();
                app->Terminate();
            } else {
                RunLoop::Main().Stop();
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Ends the mouse's touch before the application resigns, as the button's release
                // may go to another window.
                DispatchSteps(m_Mouse.FocusLost());
                if (app != nullptr)
                    app->ResignActive();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // Only an inactive application is activated by focus; one in the background comes
                // back through the restore event.
                if (app != nullptr && app->State() == ApplicationState::kInactive)
                    app->BecomeActive();
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                if (app != nullptr)
                    app->EnterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (app != nullptr)
                    app->EnterForeground();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                ClickOnAlert(event.button.x, event.button.y))
                break; // the alert is modal: the click does not reach the game
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                DispatchSteps(m_Mouse.ButtonDown(ToPoints(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                DispatchSteps(m_Mouse.ButtonUp(ToPoints(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                DispatchSteps(m_Mouse.Motion(ToPoints(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // Over the pointer; a wheel set to turn the other way ("natural" scrolling) is turned back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int x = 0, y = 0;
            // The pointer's position is asked of SDL and converted to points like a click.
            SDL_GetMouseState(&x, &y);
            InputEvent scroll;
            scroll.type = InputEvent::Type::kScroll;
            const Point at = ToPoints(float(x), float(y));
            scroll.x = at.x;
            scroll.y = at.y;
            scroll.value = flip * float(event.wheel.x);
            scroll.value2 = flip * float(event.wheel.y);
            if (scroll.value != 0.0f || scroll.value2 != 0.0f)
                Platform::Get().Dispatch(scroll);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch screens: fingers after the mouse's finger 0.
            auto found = m_Fingers.find(event.tfinger.fingerId);
            if (found == m_Fingers.end()) {
                if (event.type != SDL_FINGERDOWN)
                    break;
                // Takes the lowest number from 1 up that no finger on the screen holds: with 1 and
                // 3 in use, the new finger becomes 2. It keeps the number until it is lifted.
                int finger = 1;
                for (bool taken = true; taken; ++finger) {
                    taken = false;
                    for (auto& [id, number] : m_Fingers)
                        taken = taken || number == finger;
                    if (!taken)
                        break;
                }
                found = m_Fingers.emplace(event.tfinger.fingerId, finger).first;
            }
            Screen* screen = Screen::Main();
            Rect bounds = screen != nullptr ? screen->Bounds() : Rect{};
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // screen's size without going through ToPoints: 0.5 on a screen 320 points wide is
            // 160.
            Point point{event.tfinger.x * bounds.size.width, event.tfinger.y * bounds.size.height};
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::kBegan
                               : event.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                            : TouchPhase::kMoved;
            // The entry is erased only after the dispatch, which still reads the finger's number
            // from it.
            TouchTracker::Get().Dispatch(found->second, phase, point);
            if (phase == TouchPhase::kEnded)
                m_Fingers.erase(found);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode code = event.key.keysym.sym;
            if (event.key.repeat != 0) {
                // A held Backspace goes on deleting in a text field, as typed letters repeat there; other keys are
                // held, not pressed again.
                if (code == SDLK_BACKSPACE && event.type == SDL_KEYDOWN && SoftKeyboard::Get().IsVisible())
                    SoftKeyboard::Get().Backspace();
                break;
            }
            std::string name = KeyName(code);
            if (name.empty())
                break;
            // An alert on screen answers Enter and Escape itself.
            if (event.type == SDL_KEYDOWN && PressAlertKey(name))
                break;
            InputEvent key;
            key.type = InputEvent::Type::kKey;
            key.key = name;
            key.down = event.type == SDL_KEYDOWN;
            Platform::Get().Dispatch(key);
            break;
        }
        case SDL_TEXTEDITING: {
            InputEvent composing;
            composing.type = InputEvent::Type::kComposition;
            composing.text = event.edit.text;
            Platform::Get().Dispatch(composing);
            break;
        }
        case SDL_TEXTINPUT: {
            // Committed text ends any composition.
            InputEvent composing;
            composing.type = InputEvent::Type::kComposition;
            Platform::Get().Dispatch(composing);
            // The composition is cleared before the text is typed, and the text is dropped when no
            // keyboard is showing.
            if (SoftKeyboard::Get().IsVisible())
                SoftKeyboard::Get().TypeText(event.text.text);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event "which" is a device index, good only for opening. The later
            // controller events carry the joystick's instance id, so the map is keyed by that.
            SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
            if (handle == nullptr)
                break;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
            // Takes the lowest free index: with 0 and 2 connected, the new controller gets 1.
            int index = 0;
            while (GameController::Find(index) != nullptr)
                ++index;
            m_Controllers[id] = Controller{handle, index};
            GameController::Connect(index);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = m_Controllers.find(event.cdevice.which);
            if (found == m_Controllers.end())
                break;
            // Disconnects the platform's controller first, while the map entry still supplies its
            // index and handle.
            GameController::Disconnect(found->second.index);
            SDL_GameControllerClose(found->second.handle);
            m_Controllers.erase(found);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = m_Controllers.find(event.cbutton.which);
            GameController* controller =
                found != m_Controllers.end() ? GameController::Find(found->second.index) : nullptr;
            if (controller == nullptr)
                break;
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // Start acts as the pause button, a single press without a held state, so its release
            // is ignored.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                if (down)
                    controller->PressPause();
            } else if (const char* name = ButtonName(event.cbutton.button)) {
                controller->SetButton(name, down, down ? 1.0f : 0.0f);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = m_Controllers.find(event.caxis.which);
            if (found == m_Controllers.end())
                break;
            GameController* controller = GameController::Find(found->second.index);
            if (controller == nullptr)
                break;
            SDL_GameController* handle = found->second.handle;
            // Scales SDL's 16-bit axis values to about -1 to 1. Both sticks and both triggers are
            // read afresh on any axis event, so the event's own axis and value are not needed.
            auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(handle, a) / 32767.0f; };
            // SDL counts a stick's y axis downwards; the minus sign makes up positive.
            controller->SetStick("left", axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
            controller->SetStick("right", axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY));
            float left = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
            float right = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
            // A trigger counts as pressed above half travel, and its exact value is passed along:
            // a raw 16384 gives just over 0.5 and is pressed, 16383 is not.
            controller->SetButton("leftTrigger", left > 0.5f, left);
            controller->SetButton("rightTrigger", right > 0.5f, right);
            UpdateTilt();
            break;
        }
        default:
            break;
        }
    }

    PlatformOptions m_Options;
    SDL_Window* m_Window = nullptr;
    SDL_GLContext m_SdlContext = nullptr;
    bool m_SdlStarted = false;
    // Starts at 1 so that Now does not divide by zero before Open has read the real frequency.
    double m_Frequency = 1.0;
    Uint64 m_Start = 0;
    Uint32 m_WakeEvent = static_cast<Uint32>(-1);
    // Atomic, so Wake can set it from another thread while AdvanceTo waits.
    std::atomic<bool> m_Woken{false};
    MouseTouchAdapter m_Mouse;
    // SDL's finger ids mapped to the small numbers given to touches, for fingers now on the
    // screen.
    std::map<SDL_FingerID, int> m_Fingers;
    std::map<SDL_JoystickID, Controller> m_Controllers;
    // One presenter for each share group shown so far; Close destroys their contexts.
    std::map<ShareGroup*, Presenter> m_Presenters;
};

} // namespace

std::unique_ptr<Backend> CreateSdl2Backend() {
    return std::make_unique<Sdl2Backend>();
}

} // namespace ios::detail
