#include "Classes/UI/TavroView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Tavro/DisplayManager.h"
#include "Classes/Tavro/GlesHelper.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/TavroViewController.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "platform/ios/NotificationCenter.h"
#include "tests/Classes/ShellGlesDevice.h"
#include "tests/Classes/ShellTestFixture.h"

namespace {

using Sel = RenderDelegateSelector;

// Writes down what the shell tells it: orientation changes, the surface recreation around it, and whether the
// engine was already drawing into the new surface when the recreation was reported done.
class ViewRecordingDelegate : public RenderPluginDelegate {
public:
    explicit ViewRecordingDelegate(std::vector<std::string>* log)
        : RenderPluginDelegate(uint32_t(Sel::kOnOrientationChange) | uint32_t(Sel::kOnBeforeMainDisplaySurfaceRecreate) |
                               uint32_t(Sel::kOnAfterMainDisplaySurfaceRecreate)),
          m_Log(log) {}
    void onOrientationChange(int orientation) override { m_Log->push_back("orientation " + std::to_string(orientation)); }
    void onBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams* params) override {
        m_Log->push_back("before " + std::to_string(params->renderW) + "x" + std::to_string(params->renderH));
    }
    void onAfterMainDisplaySurfaceRecreate() override {
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        GfxDeviceGLES* device = GetGfxDeviceGLES();
        const bool inUse = main != nullptr && main->surface() != nullptr && device != nullptr &&
                           device->GetBackBufferColor() == main->surface()->engineColorBuffer;
        m_Log->push_back(inUse ? "after, engine on the new surface" : "after, engine still on the old surface");
    }

private:
    std::vector<std::string>* m_Log;
};

// The render delegate is told the new main surface only once the engine draws into it, and only by the game view's
// rebuild: a rebuild the display connection does on its own (a requested resolution, ensuring rendering) is none
// of the delegate's business.
TEST_F(ShellTest, TheGameViewTellsTheDelegateAroundTheRebuildAfterTheEngineHasTheSurface) {
    ShellGlesDevice gles;
    ASSERT_NO_FATAL_FAILURE(gles.Start());
    DisplayConnection* main = DisplayManager::Initialize().mainDisplay();
    ASSERT_NE(main, nullptr);
    main->createView(true, false);
    TavroView* view = gles.controller().tavroView();
    ASSERT_NE(view, nullptr);

    std::vector<std::string> log;
    ViewRecordingDelegate delegate(&log);
    gles.controller().renderDelegate = &delegate;
    TavroShellState& state = GetTavroShellState();
    const TavroShellState saved = state;
    state.graphicsReady = true;
    view->recreateGLESSurface();
    ASSERT_NE(main->surface(), nullptr);
    const std::string size = std::to_string(main->surface()->targetW) + "x" + std::to_string(main->surface()->targetH);
    EXPECT_EQ(log, (std::vector<std::string>{"before " + size, "after, engine on the new surface"}));

    log.clear();
    RenderingSurfaceParams params;
    main->recreateSurface(params);
    EXPECT_TRUE(log.empty());

    state = saved;
    gles.controller().renderDelegate = nullptr;
}

// Every content-orientation change reaches the delegate first: a system rotation through the root controller, a
// forced orientation, and taking the orientation from a controller (told once for the taking, once for the turn).
TEST_F(ShellTest, EveryContentOrientationChangeIsToldToTheRenderDelegate) {
    auto controller = std::make_unique<TavroAppController>();
    controller->initTavroView();
    TavroView* view = controller->tavroView();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> log;
    ViewRecordingDelegate delegate(&log);
    controller->renderDelegate = &delegate;
    std::vector<int> seenAtWillRotate;
    ios::NotificationCenter::Default().AddObserver(
        "kTavroViewWillRotate", nullptr, [&](const ios::Notification&) { seenAtWillRotate.push_back(int(log.size())); },
        &seenAtWillRotate);

    TavroDefaultViewController root;
    root.assignTavroView(view);
    root.WillRotateToInterfaceOrientation(ios::InterfaceOrientation::kLandscapeLeft, 0.3);
    root.DidRotateFromInterfaceOrientation(ios::InterfaceOrientation::kPortrait);
    EXPECT_EQ(log, (std::vector<std::string>{"orientation 4"}));
    EXPECT_EQ(view->contentOrientation(), 4);
    EXPECT_EQ(seenAtWillRotate, (std::vector<int>{1})) << "the delegate hears of the turn before the observers";

    log.clear();
    controller->orientTavro(2);
    EXPECT_EQ(log, (std::vector<std::string>{"orientation 2"}));

    log.clear();
    ios::ViewController portrait; // the main screen stands upright
    controller->updateOrientationFromController(&portrait);
    EXPECT_EQ(log, (std::vector<std::string>{"orientation 1", "orientation 1"}));
    EXPECT_EQ(view->contentOrientation(), 1);

    ios::NotificationCenter::Default().RemoveObserversOwnedBy(&seenAtWillRotate);
    controller->renderDelegate = nullptr;
}

// The orientation taken at the first start switches the root controller while the launch picture's controller is
// the window's root: the window takes the game's controller, which puts the game view in it at the window's size,
// and the view is laid out at once, so the engine hears that size before the first level loads.
TEST_F(ShellTest, ASwitchOfRootControllerPutsTheGameViewInTheWindowAndLaysItOut) {
    auto controller = std::make_unique<TavroAppController>();
    controller->createMainDisplay();
    ASSERT_NE(controller->window(), nullptr);
    controller->createViewHierarchy();
    ios::Window* window = controller->window();
    ASSERT_NE(SplashScreenController::Instance(), nullptr);
    ASSERT_EQ(window->RootViewController(), SplashScreenController::Instance());
    TavroView* view = controller->tavroView();
    // A size the view kept from before the interface turned, outside the window.
    view->SetFrame(ios::MakeRect(0, 0, 100, 50));
    view->LayoutSubviews();

    controller->updateOrientationFromController(SplashScreenController::Instance());
    EXPECT_EQ(window->RootViewController(), controller->rootViewController());
    EXPECT_EQ(view->Superview(), window);
    const ios::Size bounds = window->Bounds().size;
    unsigned width = 0, height = 0;
    IosGetSystemSize(&width, &height);
    EXPECT_EQ(width, unsigned(bounds.width * view->ContentScaleFactor()));
    EXPECT_EQ(height, unsigned(bounds.height * view->ContentScaleFactor()));

    HideSplashScreen();
    controller.reset();
    DisplayManager::Destroy();
}

// A hierarchy built by a subclass: its root controller, when it is one of the game's, gets the game view.
TEST_F(ShellTest, ABuiltHierarchysGameControllerGetsTheGameView) {
    struct OwnHierarchy : TavroAppController {
        void createViewHierarchyImpl() override {
            m_RootView = tavroView();
            m_RootController = std::make_unique<TavroPortraitOnlyViewController>();
        }
    };
    auto controller = std::make_unique<OwnHierarchy>();
    controller->createMainDisplay();
    controller->createViewHierarchy();
    auto* root = dynamic_cast<TavroViewControllerBase*>(controller->rootViewController());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tavroView(), controller->tavroView());
    HideSplashScreen();
    controller.reset();
    DisplayManager::Destroy();
}

// The size report: points times the content scale factor, a frame alone standing for scale 1; a change of the
// height alone marks the surface for rebuilding.
TEST_F(ShellTest, TheGameViewReportsItsSizeInPixels) {
    struct Case {
        float scale;
        unsigned width, height;
    };
    for (const Case& c : {Case{1.0f, 320, 568}, Case{2.0f, 640, 1136}}) {
        std::unique_ptr<TavroView> view = c.scale == 1.0f
                                              ? std::make_unique<TavroView>(ios::MakeRect(0, 0, 320, 568))
                                              : std::make_unique<TavroView>(ios::MakeRect(0, 0, 320, 568), c.scale);
        unsigned width = 0, height = 0;
        IosGetSystemSize(&width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_FALSE(view->needsRecreate());
        view->SetFrame(ios::MakeRect(0, 0, 320, 500));
        view->LayoutSubviews();
        EXPECT_TRUE(view->needsRecreate());
    }
}

} // namespace

namespace {

class HeardListener : public MainViewControllerListener {
public:
    HeardListener(unsigned answers, std::vector<std::string>* log) : MainViewControllerListener(answers), m_Log(log) {}
    void viewDidDisappear(const ios::Notification& n) override { m_Log->push_back(n.name); }
    void viewWillDisappear(const ios::Notification& n) override { m_Log->push_back(n.name); }
    void viewDidAppear(const ios::Notification& n) override { m_Log->push_back(n.name); }
    void viewWillAppear(const ios::Notification& n) override { m_Log->push_back(n.name); }

private:
    std::vector<std::string>* m_Log;
};

// A main-view listener hears the notifications whose methods it answers, from any object, until it is removed.
TEST_F(ShellTest, AMainViewListenerHearsOnlyWhatItAnswersUntilRemoved) {
    std::vector<std::string> log;
    HeardListener listener(MainViewControllerListener::kViewDidAppear | MainViewControllerListener::kViewWillDisappear,
                           &log);
    AddMainViewControllerListener(&listener);
    const int object = 0;
    ios::NotificationCenter& center = ios::NotificationCenter::Default();
    for (const char* name : {"kTavroMainViewWillAppear", "kTavroMainViewDidAppear", "kTavroMainViewWillDisappear",
                             "kTavroMainViewDidDisappear"})
        center.Post(name, &object);
    EXPECT_EQ(log, (std::vector<std::string>{"kTavroMainViewDidAppear", "kTavroMainViewWillDisappear"}));
    RemoveMainViewControllerListener(&listener);
    center.Post("kTavroMainViewDidAppear");
    EXPECT_EQ(log.size(), 2u);
}

// The game view's layer follows the chosen rendering API: none before the choice.
TEST_F(ShellTest, TheRenderingLayerFollowsTheChosenApi) {
    auto controller = std::make_unique<TavroAppController>();
    EXPECT_EQ(TavroRenderingLayerKind(), ios::LayerKind::kPlain);
    TavroAppController::selectRenderingAPI();
    EXPECT_EQ(TavroRenderingLayerKind(), ios::LayerKind::kGLES);
}

} // namespace
