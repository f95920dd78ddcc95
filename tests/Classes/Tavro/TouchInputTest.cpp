#include "Classes/Tavro/TouchInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/UI/TavroView.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Screen.h"
#include "platform/ios/Touch.h"
#include "platform/ios/Window.h"
#include "tests/Classes/ShellTestFixture.h"

namespace {

class TouchInputTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        m_View.reset(TavroView::CreateFromMainScreen());
        m_Window->AddSubview(m_View.get());
        m_Window->MakeKeyAndVisible();
        InstallTouchInput(m_View.get());
        InputInit();
    }
    void TearDown() override {
        InputShutdown();
        InstallTouchInput(nullptr);
        ios::TouchTracker::Get().Reset();
        m_View.reset();
        m_Window.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<ios::Window> m_Window;
    std::unique_ptr<TavroView> m_View;
};

TEST_F(TouchInputTest, TouchesOfTheGameViewReachTheEngineAtTheFramesInputHandOver) {
    ios::TouchTracker::Get().Dispatch(0, ios::TouchPhase::kBegan, ios::Point{10, 20});
    EXPECT_EQ(GetTouchCount(), 0); // nothing until the frame hands the input over
    IosProcessInput();
    ASSERT_EQ(GetTouchCount(), 1);
    Touch touch;
    ASSERT_TRUE(GetTouch(0, touch));
    EXPECT_EQ(touch.m_Phase, static_cast<int32_t>(TouchPhase::Began));
    // The view's pixels: 320 x 568 points at scale 2.
    const float scale = m_View->ContentScaleFactor();
    EXPECT_FLOAT_EQ(touch.m_Position.x, 10.0f * scale);
    EXPECT_FLOAT_EQ(touch.m_Position.y, (m_View->Bounds().size.height - 20.0f) * scale);
    EXPECT_EQ(GetTouchEngineView(), m_View.get());

    InstallTouchInput(nullptr);
    EXPECT_EQ(GetTouchEngineView(), nullptr);
    ios::TouchTracker::Get().Dispatch(0, ios::TouchPhase::kMoved, ios::Point{30, 20});
    IosProcessInput(); // disconnected: no hand-over
    ASSERT_TRUE(GetTouch(0, touch));
    EXPECT_EQ(touch.m_Phase, static_cast<int32_t>(TouchPhase::Began));
}

} // namespace
