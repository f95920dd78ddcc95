#include "Classes/UI/SplashScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/TavroAppController.h"
#include "Classes/UI/TavroViewController.h"
#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/PngFile.h"
#include "platform/ios/Screen.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/Window.h"
#include "tests/Classes/ShellTestFixture.h"

namespace {

ios::JsonValue Orientations(std::initializer_list<const char*> names) {
    ios::JsonValue list;
    list.type = ios::JsonValue::Type::kArray;
    for (const char* name : names)
        list.array.push_back(ios::JsonString(name));
    return list;
}

class SplashScreenShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        TavroComputeSystemVersionFlags("8.2");
        m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
        m_Window->MakeKeyAndVisible();
    }
    void TearDown() override {
        HideSplashScreen();
        m_Window.reset();
        TavroComputeSystemVersionFlags("8.2");
        ShellTest::TearDown();
    }
    void WriteLaunchImage(const std::string& name, int width, int height) {
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0xFF);
        ASSERT_TRUE(ios::WritePngRGBA(m_Temp.Path() + "/" + name + ".png", width, height, rgba, false));
    }
    std::unique_ptr<ios::Window> m_Window;
};

// A phone in portrait shows the launch image of its screen over the whole window, as the window's root controller,
// until the splash is hidden; a missing image shows an empty image view.
TEST_F(SplashScreenShellTest, APortraitPhoneShowsItsLaunchImageUntilHidden) {
    ios::Bundle::Main().SetInfoValue("UISupportedInterfaceOrientations",
                                     Orientations({"UIInterfaceOrientationPortrait"}));
    WriteLaunchImage("LaunchImage-700-568h@2x", 4, 8);
    ShowSplashScreen(m_Window.get());
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(m_Window->RootViewController(), SplashScreenController::Instance());
    EXPECT_EQ(m_Window->Subviews().back(), splash);
    EXPECT_EQ(splash->imageName(), "LaunchImage-700-568h@2x");
    ASSERT_NE(splash->imageView(), nullptr);
    ASSERT_NE(splash->imageView()->image(), nullptr);
    EXPECT_EQ(splash->imageView()->image()->width, 4);
    splash->LayoutIfNeeded();
    EXPECT_EQ(splash->imageView()->Frame(), ios::MakeRect(0, 0, 320, 568));
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 2u);
    EXPECT_TRUE(SplashScreenController::Instance()->ShouldAutorotateToInterfaceOrientation(1));
    EXPECT_FALSE(SplashScreenController::Instance()->ShouldAutorotateToInterfaceOrientation(3));

    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(m_Window->RootViewController(), nullptr);
    EXPECT_TRUE(m_Window->Subviews().empty());

    // No picture in the bundle for a 4.7-inch phone: the image view stays empty, and nothing is said.
    ios::PlatformOptions options = DefaultOptions();
    options.screenWidth = 375;
    options.screenHeight = 667;
    Restart(options);
    ios::Bundle::Main().SetInfoValue("UISupportedInterfaceOrientations",
                                     Orientations({"UIInterfaceOrientationPortrait"}));
    m_Window = std::make_unique<ios::Window>(ios::Screen::Main());
    m_Window->MakeKeyAndVisible();
    ShowSplashScreen(m_Window.get());
    EXPECT_EQ(SplashScreen::Instance()->imageName(), "LaunchImage-800-667h@2x");
    ASSERT_NE(SplashScreen::Instance()->imageView(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->imageView()->image(), nullptr);
}

// A landscape-only application on a phone that does not follow the orientation: the landscape settings stay, the
// controller allows only them, and the splash is turned from the landscape interface back to orientation 1.
TEST_F(SplashScreenShellTest, ALandscapeOnlyPhoneKeepsLandscapeAndIsTurnedUpright) {
    ios::Bundle::Main().SetInfoValue(
        "UISupportedInterfaceOrientations",
        Orientations({"UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"}));
    ShowSplashScreen(m_Window.get());
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(ios::Screen::Main()->Orientation(), ios::InterfaceOrientation::kLandscapeRight);
    EXPECT_TRUE(GetSplashSettings().landscapeLeft);
    EXPECT_TRUE(GetSplashSettings().landscapeRight);
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 8u | 16u);
    // From landscape (3) to portrait (1): a quarter turn, and the window's landscape bounds swap.
    const ios::AffineTransform t = splash->Transform();
    const ios::AffineTransform expected = TransformBetweenOrientations(3, 1);
    EXPECT_NEAR(t.a, expected.a, 1e-6f);
    EXPECT_NEAR(t.b, expected.b, 1e-6f);
    EXPECT_NEAR(std::fabs(t.b), 1.0f, 1e-6f);
    EXPECT_NEAR(splash->Bounds().size.width, 320.0f, 1e-3f);
    EXPECT_NEAR(splash->Bounds().size.height, 568.0f, 1e-3f);
}

// With the launch interface file, the first orientation loads it (the bundle's "LaunchScreen" picture, shown by the
// file's first object) and later ones change nothing; no launch image is used.
TEST_F(SplashScreenShellTest, TheInterfaceFileLoadsOnce) {
    WriteLaunchImage("LaunchScreen", 6, 10);
    WriteLaunchImage("LaunchImage-800-568h@2x", 4, 8);
    ios::Bundle::Main().SetInfoValue("UILaunchStoryboardName", ios::JsonString("LaunchScreen"));
    ios::Bundle::Main().SetInfoValue("UISupportedInterfaceOrientations",
                                     Orientations({"UIInterfaceOrientationPortrait"}));
    ShowSplashScreen(m_Window.get());
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(GetSplashSettings().usesInterfaceFile);
    ios::View* xib = splash->xibView();
    ASSERT_NE(xib, nullptr);
    auto* picture = dynamic_cast<SplashImageView*>(xib);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->image(), nullptr);
    EXPECT_EQ(picture->image()->width * 100 + picture->image()->height, 610);
    EXPECT_EQ(xib->Frame(), splash->Bounds());
    EXPECT_EQ(splash->imageView(), nullptr);
    splash->updateOrientation(3);
    EXPECT_EQ(splash->xibView(), xib);
    EXPECT_EQ(splash->Subviews().size(), 1u);
    EXPECT_EQ(splash->imageView(), nullptr);
}

TEST(OrientationTransformTest, RotationsAndTheirCompositions) {
    struct Case {
        int32_t from, to;
        float a, b;
    };
    const Case cases[] = {{1, 1, 1, 0}, {1, 2, -1, 0}, {1, 3, 0, 1}, {1, 4, 0, -1}, {3, 4, -1, 0}, {4, 1, 0, 1},
                          {7, 3, 0, 1}};
    for (const Case& c : cases) {
        const ios::AffineTransform t = TransformBetweenOrientations(c.from, c.to);
        EXPECT_NEAR(t.a, c.a, 1e-6f) << c.from << "->" << c.to;
        EXPECT_NEAR(t.b, c.b, 1e-6f) << c.from << "->" << c.to;
        EXPECT_NEAR(t.c, -c.b, 1e-6f);
        EXPECT_NEAR(t.d, c.a, 1e-6f);
    }
    EXPECT_EQ(TransformForOrientation(0), ios::AffineTransform{});
}

} // namespace

namespace {

// The fixed root controllers by requested orientation: each allows exactly its own interface mask.
TEST(TavroViewControllerTest, FixedControllersAllowOneOrientationEach) {
    const unsigned masks[] = {2, 4, 8, 16};
    for (int orientation = 1; orientation <= 4; ++orientation) {
        std::unique_ptr<TavroFixedOrientationViewController> controller =
            CreateTavroViewControllerForOrientation(orientation);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->SupportedInterfaceOrientations(), masks[orientation - 1]);
    }
    EXPECT_NE(dynamic_cast<TavroLandscapeLeftOnlyViewController*>(CreateTavroViewControllerForOrientation(3).get()),
              nullptr);
    EXPECT_EQ(CreateTavroViewControllerForOrientation(5), nullptr);
}

} // namespace
