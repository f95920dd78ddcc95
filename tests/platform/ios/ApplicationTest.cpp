/*
 * Checks how life-cycle changes, scripted input, opened URLs, interface rotation and controller
 * presentation reach the delegates, controllers and views that listen for them. The listeners
 * append short strings to one shared list, and the tests compare the whole list, so a missing,
 * extra or reordered callback fails. The fixture empties that list and registers the delegate
 * class by name before each test, because ApplicationMain is given only a class name to build
 * from. Some tests run ApplicationMain to its end under a script or a frame limit, while others
 * drive Application, Window and RunLoop step by step.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/AlertView.h"
#include "platform/ios/Application.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/View.h"
#include "platform/ios/ViewController.h"
#include "platform/ios/Window.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;

namespace {

// Global because the delegate that ApplicationMain builds from a class name is out of the test's
// reach. Tests also clear it midway when only the later callbacks matter.
std::vector<std::string> g_Events;

class RecordingDelegate : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application& app, const LaunchOptions&) override {
        g_Events.push_back("launch");
        // Asking for a token during launch puts the answer into the expected lists of the
        // launching tests, between "launch" and "active".
        app.RegisterForRemoteNotifications();
        return true;
    }
    void DidBecomeActive(Application&) override { g_Events.push_back("active"); }
    void WillResignActive(Application&) override { g_Events.push_back("resign"); }
    void DidEnterBackground(Application&) override { g_Events.push_back("background"); }
    void WillEnterForeground(Application&) override { g_Events.push_back("foreground"); }
    void DidReceiveMemoryWarning(Application&) override { g_Events.push_back("memory"); }
    void WillTerminate(Application&) override { g_Events.push_back("terminate"); }
    bool OpenURL(Application&, const std::string& url, const std::string& source, const std::string&) override {
        g_Events.push_back("url " + url + " " + source);
        return true;
    }
    void DidReceiveRemoteNotification(Application&, const PlatformValue& payload) override {
        // The payload must hold an "alert" entry, as the scripted notification does, because the
        // result of Find is used directly.
        g_Events.push_back("remote " + payload.Find("alert")->text);
    }
    void DidRegisterForRemoteNotifications(Application&, const std::vector<uint8_t>& token) override {
        // Only the length is recorded, so the expected lists do not depend on the token's bytes:
        // 32 bytes give "token 32".
        g_Events.push_back("token " + std::to_string(token.size()));
    }
    void DidFailToRegisterForRemoteNotifications(Application&, const std::string& error) override {
        g_Events.push_back("no token: " + error);
    }
};

class ApplicationTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        g_Events.clear();
        // The factory makes a new delegate for each request, and the string has to match the name
        // that the tests pass to ApplicationMain.
        RegisterApplicationDelegateClass("RecordingDelegate", []() { return std::make_unique<RecordingDelegate>(); });
    }
    // Takes one JSON object per line. The file name is fixed, so a second call in the same test
    // replaces the first script.
    std::string WriteScript(const std::string& text) {
        std::string path = m_Temp.Path() + "/app.jsonl";
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
        return path;
    }
};

// A fixed-orientation controller that records its rotation callbacks.
class LandscapeController : public ViewController {
public:
    unsigned SupportedInterfaceOrientations() const override {
        // Allowing a single orientation forces a turn as soon as a controller of this class
        // decides for a screen that is in portrait.
        return OrientationMask(InterfaceOrientation::kLandscapeLeft);
    }
    void WillRotateToInterfaceOrientation(InterfaceOrientation o, double) override {
        g_Events.push_back("will rotate " + std::to_string(static_cast<int>(o)));
    }
    void DidRotateFromInterfaceOrientation(InterfaceOrientation o) override {
        g_Events.push_back("did rotate from " + std::to_string(static_cast<int>(o)));
    }
    void ViewWillAppear(bool) override { g_Events.push_back("will appear"); }
};

class LayoutView : public View {
public:
    using View::View;
    // The width alone tells the orientations apart here: 568 is the landscape width of the screen.
    void LayoutSubviews() override { g_Events.push_back("layout " + std::to_string(int(Bounds().size.width))); }
};

} // namespace

TEST_F(ApplicationTest, ScriptedLifeCycleReachesTheDelegateInOrder) {
    PlatformOptions options = DefaultOptions();
    // One scripted event can cause two callbacks: "background" at frame 5 gives resign and then
    // background, and "foreground" at frame 6 gives foreground and then active. The two events of
    // frame 7 arrive in line order. "activate" at frame 8 finds the application active already and
    // adds nothing, and "terminate" at frame 9 ends the run, so the "resign" of frame 10 never
    // reaches the delegate.
    options.inputFile = WriteScript(
        "{\"frame\": 5, \"type\": \"lifecycle\", \"event\": \"background\"}\n"
        "{\"frame\": 6, \"type\": \"lifecycle\", \"event\": \"foreground\"}\n"
        "{\"frame\": 7, \"type\": \"url\", \"url\": \"tavro://open\", \"source\": \"other\"}\n"
        "{\"frame\": 7, \"type\": \"notification\", \"kind\": \"remote\", \"payload\": {\"alert\": \"hi\"}}\n"
        "{\"frame\": 8, \"type\": \"lifecycle\", \"event\": \"memoryWarning\"}\n"
        "{\"frame\": 8, \"type\": \"lifecycle\", \"event\": \"activate\"}\n"
        "{\"frame\": 9, \"type\": \"lifecycle\", \"event\": \"terminate\"}\n"
        "{\"frame\": 10, \"type\": \"lifecycle\", \"event\": \"resign\"}\n");
    StartPlatform(options);
    EXPECT_EQ(ApplicationMain(0, nullptr, "RecordingDelegate"), 0);
    EXPECT_EQ(g_Events,
              (std::vector<std::string>{"launch", "token 32", "active", "resign", "background", "foreground", "active",
                                        "url tavro://open other", "remote hi", "memory", "terminate"}));
    // The shared application lasts no longer than the ApplicationMain call.
    EXPECT_EQ(Application::Shared(), nullptr);
}

TEST_F(ApplicationTest, RunEndsAtTheFrameLimitAndFailedPushIsReported) {
    PlatformOptions options = DefaultOptions();
    options.maxFrames = 3;
    // This fault makes the registration fail, so the error callback takes the place that the token
    // has in the other lists.
    options.faults = "push";
    StartPlatform(options);
    EXPECT_EQ(ApplicationMain(0, nullptr, "RecordingDelegate"), 0);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"launch", "no token: remote notifications are not available",
                                                  "active", "terminate"}));
    // The run ends with the counter one past the limit of 3, and the list above shows that the
    // delegate still hears "terminate" when the limit ends the run.
    EXPECT_EQ(Platform::Get().Frame(), 4);
}

TEST_F(ApplicationTest, UnknownDelegateClassEndsWithStatusOne) {
    LogCapture log;
    // The lookup fails before any delegate is built, so the only traces are the status and the log
    // line.
    EXPECT_EQ(ApplicationMain(0, nullptr, "NoSuchController"), 1);
    EXPECT_TRUE(log.Contains("no application delegate class named 'NoSuchController'"));
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(ApplicationTest, ResigningCancelsTouchesAndStatesMoveLikeTheSystems) {
    RecordingDelegate delegate;
    Application app(&delegate);
    app.Launch(LaunchOptions{});
    RunLoop::Main().RunOnce();
    EXPECT_EQ(app.State(), ApplicationState::kActive);
    app.EnterForeground(); // not in the background: nothing
    app.ResignActive();
    app.ResignActive();
    EXPECT_EQ(app.State(), ApplicationState::kInactive);
    app.BecomeActive();
    app.EnterBackground();
    app.BecomeActive(); // from the background it passes the foreground
    // Traced from the calls above: the second ResignActive finds the application inactive and
    // records nothing. EnterBackground on an active application resigns first, which gives
    // "resign", "background". The last BecomeActive gives "foreground", "active".
    EXPECT_EQ(g_Events, (std::vector<std::string>{"launch", "token 32", "active", "resign", "active", "resign",
                                                  "background", "foreground", "active"}));
    // A refused string shows no alert and is not kept, which is why the count of opened URLs is 1
    // after the next call.
    EXPECT_FALSE(app.OpenURL("no scheme"));
    EXPECT_EQ(FrontAlert(), nullptr);
    EXPECT_TRUE(app.OpenURL("https://example.invalid/page?token=1"));
    EXPECT_EQ(app.OpenedURLs().size(), 1u);
    // No browser here: the player is told where the page would open, by its origin only (the rest may hold tokens).
    ASSERT_NE(FrontAlert(), nullptr);
    // The space after the host is part of the search: it proves that the path does not follow the
    // origin in the message.
    EXPECT_NE(FrontAlert()->message.find("https://example.invalid "), std::string::npos) << FrontAlert()->message;
    EXPECT_EQ(FrontAlert()->message.find("token"), std::string::npos);
    DismissAllAlerts();
}

TEST_F(ApplicationTest, FixedOrientationControllerRotatesTheInterfaceAndTheViewsFollow) {
    Window window(Screen::Main());
    LayoutView view(window.Bounds());
    // With both flexible flags the view takes on the window's new size during the turn, which is
    // what triggers the layout at width 568.
    view.SetAutoresizingMask(View::kFlexibleWidth | View::kFlexibleHeight);
    LandscapeController controller;
    controller.SetView(&view);
    window.SetRootViewController(&controller);
    EXPECT_TRUE(g_Events.empty()); // hidden window: nothing appears yet
    window.MakeKeyAndVisible();
    EXPECT_EQ(Screen::Main()->Orientation(), InterfaceOrientation::kLandscapeLeft);
    EXPECT_EQ(Screen::Main()->Bounds(), MakeRect(0, 0, 568, 320));
    EXPECT_EQ(view.Bounds().size, (Size{568, 320}));
    // The layout falls between the two rotation callbacks, so a controller finds its views at
    // their new size in the "did" callback. The numbers are the enum values: 4 is landscape left
    // and 1 is portrait.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"will appear", "will rotate 4", "layout 568", "did rotate from 1"}));

    // The device turning to portrait changes nothing: the controller does not allow it.
    g_Events.clear();
    ViewController::AttemptRotationToDeviceOrientation();
    EXPECT_TRUE(g_Events.empty());
    EXPECT_EQ(controller.GetInterfaceOrientation(), InterfaceOrientation::kLandscapeLeft);
}

namespace {

// Supports every orientation, but answers the pre-6.0 question for landscape right only.
class OldSystemLandscapeController : public ViewController {
public:
    bool ShouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const override {
        return o == InterfaceOrientation::kLandscapeRight;
    }
};

} // namespace

// Below system 6.0 the rotation asks each orientation's pre-6.0 question, not the supported orientations; from 6.0
// on the supported orientations answer and the question is not asked.
TEST_F(ApplicationTest, BeforeSystemSixTheRotationAsksThePreSixQuestion) {
    for (const char* system : {"5.1", "6.0"}) {
        SCOPED_TRACE(system);
        PlatformOptions options = DefaultOptions();
        options.systemVersion = system;
        StartPlatform(options);
        Window window(Screen::Main());
        OldSystemLandscapeController controller;
        window.SetRootViewController(&controller);
        window.MakeKeyAndVisible();
        const bool old = std::string(system) == "5.1";
        // On 5.1 the mask is built from the single orientation that gets a yes. On 6.0 this
        // controller's refusals do not count, so the default mask allows all and the screen stays
        // in portrait.
        EXPECT_EQ(controller.AllowedInterfaceOrientations(),
                  old ? OrientationMask(InterfaceOrientation::kLandscapeRight) : kOrientationMaskAll);
        EXPECT_EQ(Screen::Main()->Orientation(),
                  old ? InterfaceOrientation::kLandscapeRight : InterfaceOrientation::kPortrait);
        // The controller is declared after the window and so is destroyed before it; detaching it
        // first keeps the window from holding a dead pointer.
        window.SetRootViewController(nullptr);
    }
}

namespace {

class RecordingController : public ViewController {
public:
    // The name prefixes each event, so a list shows which of several controllers was called.
    explicit RecordingController(std::string name) : m_Name(std::move(name)) {}
    void ViewWillAppear(bool) override { g_Events.push_back(m_Name + " will appear"); }
    void ViewDidAppear(bool) override { g_Events.push_back(m_Name + " did appear"); }
    void ViewWillDisappear(bool) override { g_Events.push_back(m_Name + " will disappear"); }
    void ViewDidDisappear(bool) override { g_Events.push_back(m_Name + " did disappear"); }

private:
    std::string m_Name;
};

} // namespace

// A controller presented over the root one: its view on top of the window, the rotation answered by it, one
// presentation at a time, and a controller freed before its did-disappear turn hears nothing.
TEST_F(ApplicationTest, APresentedControllerCoversTheRootOneUntilItIsDismissed) {
    Window window(Screen::Main());
    View rootView(window.Bounds());
    RecordingController root("root");
    root.SetView(&rootView);
    window.SetRootViewController(&root);
    window.MakeKeyAndVisible();
    g_Events.clear();

    // Starts with an empty rectangle, so the later match with the window's bounds shows that the
    // view was resized to cover it.
    View movieView(Rect{});
    LandscapeController movie;
    movie.SetView(&movieView);
    ASSERT_TRUE(root.PresentViewController(&movie, true));
    // The root controller records its own callbacks too, so this list also shows that it is not
    // told to disappear when another controller covers it. No rotation is recorded yet either: the
    // turn comes with the attempt below.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"will appear"}));
    EXPECT_EQ(movieView.Superview(), &window);
    EXPECT_EQ(window.Subviews().back(), &movieView);
    EXPECT_EQ(root.TopmostController(), &movie);
    RecordingController other("other");
    EXPECT_FALSE(root.PresentViewController(&other, false)); // one at a time
    EXPECT_FALSE(other.PresentViewController(&movie, false)); // presented already
    // The presented controller decides the rotation: only landscape left, and it hears the turn.
    g_Events.clear();
    ViewController::AttemptRotationToDeviceOrientation();
    EXPECT_EQ(Screen::Main()->Orientation(), InterfaceOrientation::kLandscapeLeft);
    EXPECT_EQ(movieView.Frame(), window.Bounds());
    EXPECT_EQ(g_Events, (std::vector<std::string>{"will rotate 4", "did rotate from 1"}));

    root.DismissViewController(true);
    EXPECT_EQ(movieView.Superview(), nullptr);
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    root.DismissViewController(true); // nothing presented: nothing happens

    g_Events.clear();
    {
        // The inner scope destroys this controller before the run loop turns. Dismissing calls
        // "will disappear" at once but leaves "did disappear" for a later turn, so the loop must
        // drop that pending call instead of reaching a freed object.
        RecordingController shortLived("short");
        ASSERT_TRUE(root.PresentViewController(&shortLived, false));
        root.DismissViewController(false);
    }
    RunLoop::Main().RunOnce();
    EXPECT_EQ(g_Events, (std::vector<std::string>{"short will appear", "short did appear", "short will disappear"}));
    {
        RecordingController presented("kept");
        ASSERT_TRUE(root.PresentViewController(&presented, false));
    } // freed while presented: the root controller presents nothing any more
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    window.SetRootViewController(nullptr);
}
