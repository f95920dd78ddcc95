#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ios/AlertOverlay.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/Platform.h"
#include "platform/ios/PngFile.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/View.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;

namespace {

class AlertOverlayTest : public HeadlessPlatformTest {
protected:
    void TearDown() override {
        DismissAllAlerts();
        GLContext::SetCurrent(nullptr);
        HeadlessPlatformTest::TearDown();
    }
    std::vector<int> taps;
    void Show(std::vector<std::string> buttons, bool backKeyPassesOn = false) {
        ShowAlert({"Network Error", "The download failed. Try again?", std::move(buttons), backKeyPassesOn},
                  [this](int index) { taps.push_back(index); });
    }
};

bool Inside(const OverlayRect& inner, const OverlayRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

} // namespace

// The log says what is shown and what was answered; the layout keeps everything inside the box and the frame.
TEST_F(AlertOverlayTest, LogsAndLaysOutTheAlert) {
    LogCapture log;
    Show({"Cancel", "Retry"});
    EXPECT_TRUE(
        log.Contains(R"(Alert: "Network Error" "The download failed. Try again?" buttons: [0] "Cancel" [1] "Retry")"))
        << log.Text();
    for (auto [w, h] : {std::pair{1136, 640}, std::pair{640, 1136}, std::pair{320, 240}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        AlertLayout layout;
        ASSERT_TRUE(FrontAlertLayout(w, h, layout));
        EXPECT_TRUE(Inside(layout.box, {0, 0, w, h}));
        ASSERT_EQ(layout.buttons.size(), 2u);
        EXPECT_TRUE(Inside(layout.buttons[0], layout.box));
        EXPECT_TRUE(Inside(layout.buttons[1], layout.box));
        EXPECT_LE(layout.buttons[0].x + layout.buttons[0].width, layout.buttons[1].x);
        for (const OverlayRect& r : layout.fills)
            EXPECT_TRUE(Inside(r, layout.box)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    TapAlertButton(1);
    EXPECT_TRUE(log.Contains(R"(Alert: "Network Error" answered with button 1)")) << log.Text();
    AlertLayout none;
    EXPECT_FALSE(FrontAlertLayout(100, 100, none));
}

// A click on a button, Enter (the last button) and Escape (the first) answer the front alert; other input does not.
TEST_F(AlertOverlayTest, ClicksAndKeysAnswerTheFrontAlert) {
    EXPECT_FALSE(ClickAlertAt(0.5f, 0.5f));
    EXPECT_FALSE(PressAlertKey("return"));

    Show({"Cancel", "Retry"});
    AlertLayout layout;
    ASSERT_TRUE(FrontAlertLayout(1136, 640, layout)); // as drawn
    auto centre = [](const OverlayRect& r, float& fx, float& fy) {
        fx = (float(r.x) + float(r.width) / 2) / 1136.0f;
        fy = (float(r.y) + float(r.height) / 2) / 640.0f;
    };
    float fx = 0, fy = 0;
    EXPECT_TRUE(ClickAlertAt(0.01f, 0.01f)); // outside every button: taken, nothing answered
    EXPECT_TRUE(taps.empty());
    centre(layout.buttons[1], fx, fy);
    EXPECT_TRUE(ClickAlertAt(fx, fy));
    EXPECT_EQ(taps, (std::vector<int>{1}));

    Show({"Cancel", "Retry"});
    EXPECT_FALSE(PressAlertKey("space"));
    EXPECT_TRUE(PressAlertKey("escape"));
    Show({"OK"});
    EXPECT_TRUE(PressAlertKey("return"));
    Show({"Cancel", "Retry"});
    EXPECT_TRUE(PressAlertKey("enter"));
    EXPECT_EQ(taps, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(ShownAlertCount(), 0u);

    // An alert whose only button is no way back: Escape closes it unanswered and is left to the screen under it;
    // Return still presses its button.
    taps.clear();
    Show({"OK"}, true);
    EXPECT_FALSE(PressAlertKey("escape")) << "the key goes on";
    EXPECT_EQ(ShownAlertCount(), 0u);
    Show({"OK"}, true);
    EXPECT_TRUE(PressAlertKey("return"));
    EXPECT_EQ(taps, (std::vector<int>{kBackKeyAnswer, 0}));
}

// The input file's keys and touches reach a shown alert as the window's do: Return presses the last button, Escape the
// first, a finger going down on a button taps it, and no touch reaches the game while the alert shows.
TEST_F(AlertOverlayTest, ScriptedKeysAndTouchesAnswerTheFrontAlertOnly) {
    const Rect bounds = Screen::Main()->Bounds();
    const int w = int(bounds.size.width) * 2, h = int(bounds.size.height) * 2;
    auto touch = [](TouchPhase phase, float x, float y) {
        InputEvent event;
        event.type = InputEvent::Type::kTouch;
        event.phase = phase;
        event.x = x;
        event.y = y;
        Platform::Get().Dispatch(event);
    };
    auto key = [](const char* name) {
        InputEvent event;
        event.type = InputEvent::Type::kKey;
        event.key = name;
        event.down = true;
        Platform::Get().Dispatch(event);
        event.down = false;
        Platform::Get().Dispatch(event);
    };
    Show({"Back to the title", "Retry"});
    AlertLayout layout;
    ASSERT_TRUE(FrontAlertLayout(w, h, layout)); // as drawn
    touch(TouchPhase::kBegan, 1, 1);             // beside the buttons: taken, nothing answered
    touch(TouchPhase::kEnded, 1, 1);
    EXPECT_TRUE(taps.empty());
    const OverlayRect& retry = layout.buttons[1];
    const float x = (float(retry.x) + float(retry.width) / 2) / 2, y = (float(retry.y) + float(retry.height) / 2) / 2;
    touch(TouchPhase::kBegan, x, y);
    EXPECT_EQ(taps, (std::vector<int>{1}));
    touch(TouchPhase::kEnded, x, y);
    EXPECT_EQ(TouchTracker::Get().ActiveCount(), 0u) << "no touch reached the game";

    Show({"Back to the title", "Retry"});
    key("escape");
    Show({"OK"});
    key("return");
    EXPECT_EQ(taps, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(ShownAlertCount(), 0u);
}

// Presenting draws the front alert over the frame (and into captures); the caller's clear state survives, and
// without an alert the frame is untouched.
TEST_F(AlertOverlayTest, PresentedFramesShowTheAlert) {
    View view(MakeRect(0, 0, 568, 320), LayerKind::kGLES);
    view.SetContentScaleFactor(2.0f);
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES2);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, view.GetGLLayer()));
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

    auto present = [&](const std::string& name) {
        glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        std::string path = m_Temp.Path() + "/" + name;
        Platform::Get().RequestCapture(path);
        EXPECT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
        PngImage image;
        EXPECT_TRUE(ReadPngRGBA(path, image));
        return image;
    };
    PngImage plain = present("plain.png");
    ASSERT_EQ(plain.width, 1136);
    EXPECT_EQ(plain.PixelAt(568, 320), 0x008000FFu);

    Show({"Cancel", "Retry"});
    PngImage shown = present("shown.png");
    AlertLayout layout;
    ASSERT_TRUE(FrontAlertLayout(1136, 640, layout));
    const OverlayRect& box = layout.box;
    EXPECT_EQ(shown.PixelAt(box.x, box.y + box.height / 2), kAlertBorderColor);
    EXPECT_EQ(shown.PixelAt(box.x + 4, box.y + box.height / 2), kAlertFillColor);
    const OverlayRect& retry = layout.buttons[1];
    EXPECT_EQ(shown.PixelAt(retry.x + 4, retry.y + retry.height / 2), kAlertButtonColor);
    EXPECT_EQ(shown.PixelAt(box.x - 2, box.y + box.height / 2), 0x008000FFu); // around the box: the frame
    // The caller's clear colour and scissor state are as they were.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[1], 0.5f);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    TapAlertButton(0);
    PngImage after = present("after.png");
    EXPECT_EQ(after.PixelAt(box.x + 4, box.y + box.height / 2), 0x008000FFu);

    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
}
