// A manual check of the phone platform stand-in: a window with a GL view, driven by a display link.
// The background colour cycles with time, every finger paints a square where it is, and the arrow
// keys tilt the device (the square's colour follows the gravity vector).
//
//   iosdemo --headless --max-frames=120 --capture-every=60 --capture-dir=/tmp/shots [--input=file.jsonl]
//   iosdemo --sdl2 --window-zoom=0.5
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/ios/Application.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Platform.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "platform/ios/ViewController.h"
#include "platform/ios/Window.h"

using namespace ios;

namespace {

// Runs a delegate that builds a window and a GL view, then lets a display link call Tick, where
// all the drawing happens. Touch callbacks and layout draw nothing: they only update `fingers` and
// `needsStorage` in the view, and the next tick reads them. The GL objects need a current context,
// so launch creates the context before them and termination deletes them before letting it go. If
// no context can be made, no link is created and no frame is drawn.
class DemoView : public View {
public:
    DemoView(const Rect& frame) : View(frame, LayerKind::kGLES) { SetMultipleTouchEnabled(true); }

    // Keyed by the touch's address, which Tick never dereferences; a finger's entry lasts until
    // its touch ends or is cancelled.
    std::map<const Touch*, Point> fingers;

    void TouchesBegan(const TouchSet& touches, const TouchEvent&) override { Track(touches); }
    void TouchesMoved(const TouchSet& touches, const TouchEvent&) override { Track(touches); }
    void TouchesEnded(const TouchSet& touches, const TouchEvent&) override { Drop(touches); }
    void TouchesCancelled(const TouchSet& touches, const TouchEvent&) override { Drop(touches); }
    void LayoutSubviews() override { needsStorage = true; }

    // Starts true so that the first tick allocates the renderbuffer; each later layout sets it
    // again because the drawable's size may have changed.
    bool needsStorage = true;

private:
    void Track(const TouchSet& touches) {
        for (const Touch* touch : touches)
            fingers[touch] = touch->LocationInView(this);
    }
    void Drop(const TouchSet& touches) {
        for (const Touch* touch : touches)
            fingers.erase(touch);
    }
};

class DemoController : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application&, const LaunchOptions&) override {
        std::printf("-> launched (%s back end)\n", Platform::Get().IsHeadless() ? "headless" : "sdl2");
        m_Window = std::make_unique<Window>(Screen::Main());
        m_View = std::make_unique<DemoView>(m_Window->Bounds());
        m_View->SetContentScaleFactor(Screen::Main()->Scale());
        m_View->SetAutoresizingMask(View::kFlexibleWidth | View::kFlexibleHeight);
        m_Controller.SetView(m_View.get());
        m_Window->SetRootViewController(&m_Controller);
        m_Window->MakeKeyAndVisible();

        m_Context = GLContext::Create(kGLApiGLES3);
        // The drawing uses only ES 2 calls, so either version will do.
        if (!m_Context)
            m_Context = GLContext::Create(kGLApiGLES2);
        if (!m_Context) {
            std::printf("-> no GL context\n");
            // Launch still succeeds here, but with `m_Link` and `m_Context` left null;
            // WillTerminate allows for both.
            return true;
        }
        std::printf("-> %s\n", m_Context->VersionString().c_str());
        GLContext::SetCurrent(m_Context.get());
        glGenRenderbuffers(1, &m_Color);
        glGenFramebuffers(1, &m_Framebuffer);
        m_Motion.StartDeviceMotionUpdates();
        m_Link = std::make_unique<DisplayLink>([this](DisplayLink& link) { Tick(link); });
        m_Link->AddToRunLoop(RunLoop::Main());
        return true;
    }
    void DidBecomeActive(Application&) override { std::printf("-> active\n"); }
    void WillResignActive(Application&) override { std::printf("-> resign active\n"); }
    void WillTerminate(Application&) override {
        std::printf("-> terminate after %lld frames\n", static_cast<long long>(m_Frames));
        // The link goes first because its callback captures `this` and uses the view and the
        // context released below.
        m_Link.reset();
        if (m_Context) {
            // glDelete* acts on the current context, so ours is made current before the names are
            // deleted.
            GLContext::SetCurrent(m_Context.get());
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteRenderbuffers(1, &m_Color);
            GLContext::SetCurrent(nullptr);
            m_Context.reset();
        }
        m_Window.reset();
        m_View.reset();
    }

private:
    void Tick(DisplayLink& link) {
        GLLayer* layer = m_View->GetGLLayer();
        if (m_View->needsStorage) {
            // The storage call works on the bound renderbuffer, so the bind must come before it.
            glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
            m_Context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, layer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
            m_View->needsStorage = false;
        }
        int width = layer->DrawableWidth();
        int height = layer->DrawableHeight();
        float t = static_cast<float>(link.Timestamp());
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glViewport(0, 0, width, height);
        glClearColor(0.5f + 0.5f * std::sin(t), 0.3f, 0.5f + 0.5f * std::cos(t), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const DeviceMotion* motion = m_Motion.GetDeviceMotion();
        float scale = m_View->ContentScaleFactor();
        glEnable(GL_SCISSOR_TEST);
        for (const auto& [touch, point] : m_View->fingers) {
            int x = static_cast<int>(point.x * scale);
            // Touch points count down from the top in view units, while the scissor counts up from
            // the bottom in pixels. With scale 2 and height 960, a finger at (100, 50) gives x =
            // 200 and y = 860, so the 40-pixel square starts at (180, 840).
            int y = height - static_cast<int>(point.y * scale);
            glScissor(x - 20, y - 20, 40, 40);
            // Each gravity component from -1 to 1 maps to a colour from 0 to 1: gravity (0, -1)
            // gives red 0.5 and green 0. Without a motion sample the square is white.
            if (motion != nullptr)
                glClearColor(0.5f + 0.5f * static_cast<float>(motion->gravity.x),
                             0.5f + 0.5f * static_cast<float>(motion->gravity.y), 1.0f, 1.0f);
            else
                glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Left enabled, the scissor would confine the next frame's background clear to the last
        // finger's square.
        glDisable(GL_SCISSOR_TEST);
        // Presenting shows the renderbuffer bound to this target, so `m_Color` is bound again
        // first.
        glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
        m_Context->PresentRenderbuffer(GL_RENDERBUFFER);
        ++m_Frames;
    }

    std::unique_ptr<Window> m_Window;
    std::unique_ptr<DemoView> m_View;
    ViewController m_Controller;
    std::unique_ptr<GLContext> m_Context;
    std::unique_ptr<DisplayLink> m_Link;
    MotionManager m_Motion;
    GLuint m_Color = 0;
    GLuint m_Framebuffer = 0;
    int64_t m_Frames = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Registration must come before ApplicationMain, which is given the delegate by this same
    // name.
    RegisterApplicationDelegateClass("DemoController", []() { return std::make_unique<DemoController>(); });
    int status = ApplicationMain(argc, argv, "DemoController");
    Platform::Shutdown();
    return status;
}
