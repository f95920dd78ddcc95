// The shell's small device plug-ins: alerts and web views driven by the input script, the full-screen page's error
// text, ad layout, splash names, the clipboard, composers and the installation identifier in the keychain.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>

#include "Classes/Ads/TavroADBanner.h"
#include "Classes/Plugins/PluginMessages.h"
#include "Classes/Plugins/SharingPlugin.h"
#include "Classes/Plugins/WebViewPlugin.h"
#include "Classes/Plugins/cTavroAlertView.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/TavroAppController.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "engine/core/log/Log.h"
#include "engine/player/Player.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/AlertView.h"
#include "platform/ios/Application.h"
#include "platform/ios/Button.h"
#include "platform/ios/Device.h"
#include "platform/ios/InputScript.h"
#include "platform/ios/Keychain.h"
#include "platform/ios/NotificationCenter.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/Screen.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/ServiceEvents.h"
#include "platform/ios/SystemSheets.h"
#include "platform/ios/Touch.h"
#include "platform/ios/ViewController.h"
#include "platform/ios/WebView.h"
#include "platform/ios/Window.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace DevicePluginsTestCases {

std::vector<std::string> g_PluginMessages;
void* g_WebView = nullptr;

class PluginDelegate : public ios::ApplicationDelegate {
public:
    bool DidFinishLaunching(ios::Application&, const ios::LaunchOptions&) override {
        g_WebView = _WebViewPlugin_Init("Game");
        _WebViewPlugin_SetMargins(g_WebView, 10, 20, 10, 40);
        _WebViewPlugin_LoadURL(g_WebView, "http://127.0.0.1:8080/help/index.html");
        _WebViewPlugin_SetVisibility(g_WebView, true);
        showAlertConfirm("Quit?", "Really?", "No", "Yes", "Receiver", "OnButton");
        return true;
    }
};

class DevicePluginsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g_PluginMessages.clear();
        SetPluginMessageSink([](const std::string& object, const std::string& method, const std::string& message) {
            g_PluginMessages.push_back(object + "." + method + " " + message);
        });
    }
    void TearDown() override {
        SetPluginMessageSink(nullptr);
        _WebViewPlugin_Destroy(g_WebView);
        g_WebView = nullptr;
        ios::DismissAllAlerts();
        ios::ClearComposers();
        ShellTest::TearDown();
    }
    std::string WriteScript(const std::string& text) {
        std::string path = m_Temp.Path() + "/plugins.jsonl";
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
        return path;
    }
};

TEST_F(DevicePluginsTest, ScriptedAlertButtonsAndPageCallsReachTheirReceivers) {
    ios::RegisterApplicationDelegateClass("PluginDelegate", [] { return std::make_unique<PluginDelegate>(); });
    ios::PlatformOptions options = DefaultOptions();
    options.inputFile =
        WriteScript("{\"frame\": 2, \"type\": \"alert\", \"button\": 1}\n"
                    "{\"frame\": 3, \"type\": \"navigation\", \"url\": \"tavro:hello\"}\n"
                    "{\"frame\": 3, \"type\": \"navigation\", \"url\": \"http://127.0.0.1:8080/b\"}\n"
                    "{\"frame\": 4, \"type\": \"navigation\", \"url\": \"https://elsewhere.example/\"}\n"
                    "{\"frame\": 5, \"type\": \"navigation\", \"url\": \"tavro:from-elsewhere\"}\n"
                    "{\"frame\": 6, \"type\": \"lifecycle\", \"event\": \"terminate\"}\n");
    Restart(options);
    EXPECT_EQ(ios::ApplicationMain(0, nullptr, "PluginDelegate"), 0);
    // The page of another origin cannot call the game.
    EXPECT_EQ(g_PluginMessages, (std::vector<std::string>{"Receiver.OnButton 1", "Game.CallFromJS hello"}));
    ios::WebView* view = WebViewPluginView(g_WebView);
    EXPECT_EQ(view->CurrentURL(), "https://elsewhere.example/");
    EXPECT_EQ(view->History().size(), 3u); // tavro: navigations never load
    EXPECT_EQ(view->Frame().origin.y, 20);
    EXPECT_EQ(view->Frame().size.width, ios::Screen::Main()->Bounds().size.width - 20);
}

// The plug-in's web view lies over the game, hidden until shown: a subview of the root view controller's view.
TEST_F(DevicePluginsTest, ThePluginWebViewIsLaidOverTheRootView) {
    KeyWindowWithRoot shell;
    ios::View& gameView = shell.gameView;
    void* plugin = _WebViewPlugin_Init("Game");
    ios::WebView* view = WebViewPluginView(plugin);
    EXPECT_EQ(view->Superview(), &gameView);
    EXPECT_TRUE(view->IsHidden());
    _WebViewPlugin_SetVisibility(plugin, true);
    EXPECT_FALSE(view->IsHidden());
    _WebViewPlugin_Destroy(plugin);
    EXPECT_TRUE(gameView.Subviews().empty());
}

TEST_F(DevicePluginsTest, InfoAlertAndScriptedInputWithoutAnAlert) {
    showAlertInfo("Note", "Saved", "OK", "Receiver", "OnButton");
    EXPECT_EQ(ios::FrontAlert()->buttonTitles, std::vector<std::string>{"OK"});
    ios::InputEvent tap;
    tap.type = ios::InputEvent::Type::kService;
    tap.control = "alert";
    tap.value = 0;
    ios::DispatchServiceEvent(tap);
    ios::DispatchServiceEvent(tap); // nothing left to tap: logged, no message
    EXPECT_EQ(g_PluginMessages, std::vector<std::string>{"Receiver.OnButton 0"});
}

// The alert object answers the receiver it holds when the button is tapped (a receiver changed after showing
// included), and lives exactly as long as its shown alert: released after the tap, or when the alerts are dropped.
TEST_F(DevicePluginsTest, TheAlertObjectAnswersItsReceiverAndIsReleasedAfterward) {
    std::weak_ptr<cTavroAlertView> tapped, dropped;
    {
        const std::shared_ptr<cTavroAlertView> alert = cTavroAlertView::create();
        alert->setObjectForButtonCB("First");
        alert->setMethodForButtonCB("OnButton");
        alert->showConfirmWithTitle("Quit?", "Really?", "No", "Yes");
        alert->setObjectForButtonCB("Receiver");
        tapped = alert;
    }
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->buttonTitles, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_FALSE(tapped.expired()) << "the shown alert keeps it";
    EXPECT_TRUE(ios::TapAlertButton(1));
    EXPECT_EQ(g_PluginMessages, std::vector<std::string>{"Receiver.OnButton 1"});
    EXPECT_TRUE(tapped.expired()) << "released once its button is handled";

    {
        const std::shared_ptr<cTavroAlertView> alert = cTavroAlertView::create();
        alert->showInfoWithTitle("Note", "Saved", "OK");
        dropped = alert;
    }
    ios::DismissAllAlerts();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(g_PluginMessages.size(), 1u) << "a dropped alert answers nothing";
}

// The full-screen page lays its web view and Close button into the key window with the status bar shown; a tap on
// Close takes both away, hides the status bar and resumes the player; a failed load shows the escaped error text.
TEST_F(DevicePluginsTest, TheFullScreenPageShowsOverTheGameAndItsCloseButtonResumes) {
    ios::Application app(nullptr);
    ios::Window window(ios::Screen::Main());
    window.SetFrame(ios::MakeRect(0, 0, 320, 480));
    window.MakeKeyAndVisible();
    app.SetStatusBarHidden(true);
    SetPlayerPause(kPlayerPaused);
    {
        WebViewController page;
        EXPECT_EQ(page.webView().Frame(), ios::MakeRect(0, 16, 320, 432));
        EXPECT_EQ(page.webView().BackgroundColor()[0] + page.webView().BackgroundColor()[3], 2.0f); // white
        EXPECT_TRUE(page.webView().ScalesPageToFit());
        EXPECT_EQ(page.closeButton().Frame(), ios::MakeRect(0, 448, 320, 32));
        EXPECT_EQ(page.closeButton().Title(), "Close");
        EXPECT_EQ(page.closeButton().GetType(), ios::Button::Type::kRoundedRect);
        EXPECT_EQ(page.closeButton().BackgroundColor()[3], 0.0f);

        page.load("http://127.0.0.1/news");
        EXPECT_TRUE(page.shown());
        EXPECT_EQ(page.webView().Superview(), &window);
        EXPECT_EQ(window.Subviews().back(), &page.closeButton());
        EXPECT_FALSE(app.IsStatusBarHidden());
        EXPECT_EQ(page.webView().CurrentURL(), "http://127.0.0.1/news");

        page.webView().FailLoad("<script>alert('x')</script> & more");
        EXPECT_EQ(page.webView().HTML(),
                  "<html><center><font size=+5 color='red'>An error occurred:<br>"
                  "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more</font></center></html>");

        // A tap inside the button: touch down and up at (160, 460) in the window.
        ios::TouchTracker::Get().Dispatch(0, ios::TouchPhase::kBegan, {160, 460});
        ios::TouchTracker::Get().Dispatch(0, ios::TouchPhase::kEnded, {160, 460});
        EXPECT_FALSE(page.shown());
        EXPECT_EQ(page.webView().Superview(), nullptr);
        EXPECT_TRUE(app.IsStatusBarHidden());

        page.load("http://127.0.0.1/again");
        EXPECT_TRUE(page.shown());
    }
    EXPECT_TRUE(window.Subviews().empty()) << "destroying the page takes its views away";
}

TEST(AdLayoutTest, CentresByLayoutCodeTypeAndVisibility) {
    struct Case {
        int32_t layout, type;
        bool showing;
        float x, y;
    };
    const float W = 320, H = 568;
    const AdPoint user{100, 200};
    const Case cases[] = {
        {5, TavroADBanner::kBanner, true, W / 2, H - 25},        // bottom right: a banner stays centred
        {10, TavroADBanner::kMediumRect, true, W / 2, H / 2},    // centre, centre
        {0, TavroADBanner::kMediumRect, true, 150, 125},         // top left
        {5, TavroADBanner::kMediumRect, true, W - 150, H - 125}, // bottom right
        {2, TavroADBanner::kBanner, true, W / 2, 25},            // centre is for rectangles only
        {5, TavroADBanner::kBanner, false, W / 2, H + 50},       // not showing: below the screen
        {-1, TavroADBanner::kBanner, true, W / 2, 200},          // manual: y from the user centre
        {-1, TavroADBanner::kMediumRect, true, 100, 200},        // manual rectangle: both
        {15, TavroADBanner::kMediumRect, true, W / 2, H / 2},    // out of the table: centred
    };
    for (const Case& c : cases) {
        const bool rect = c.type == TavroADBanner::kMediumRect;
        AdPoint p =
            TavroADBanner::LayoutCenter(c.layout, c.type, c.showing, user, W, H, rect ? 300 : 320, rect ? 250 : 50);
        EXPECT_EQ(p.x, c.x) << c.layout << " " << c.type;
        EXPECT_EQ(p.y, c.y) << c.layout << " " << c.type;
    }
}

TEST(AdLayoutTest, BannerEventsPauseAndAFailedBannerMovesAway) {
    TavroADBanner banner(nullptr, 1);
    banner.SetParentSize(320, 568);
    banner.showBanner(true);
    EXPECT_EQ(banner.center().y, 568 - 25);
    banner.didLoad();
    EXPECT_TRUE(banner.actionShouldBegin(false));
    banner.actionDidFinish();
    banner.didFailToReceive("no fill");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_EQ(banner.center().y, 568 + 50);
    TavroInterstitialAd ad(nullptr, true);
    ad.didLoad();
    const int first = ad.adGeneration();
    ad.actionDidFinish(); // reloads: a new ad, the old one freed after this call
    EXPECT_EQ(ad.adGeneration(), first + 1);
    EXPECT_TRUE(ad.hasAd());
    ad.show();
    ad.mainViewDidDisappear();
    EXPECT_EQ(TavroInterstitialAd::PresentationState(), 2);
    ad.mainViewWillAppear();
    EXPECT_EQ(TavroInterstitialAd::PresentationState(), 0);
    EXPECT_TRUE(IosTakePlatformEvent(kIosBannerWasLoaded));
    EXPECT_TRUE(IosTakePlatformEvent(kIosBannerWasClicked));
    EXPECT_TRUE(IosTakePlatformEvent(kIosInterstitialWasLoaded));
    EXPECT_FALSE(IosTakePlatformEvent(kIosInterstitialWasLoaded)); // taken once
}

// The banner's own view lies over its parent where the layout puts it, hides through a rotation of the game view,
// is measured by the touch tracking in the engine view, and leaves all of that when the banner goes. The
// interstitial follows the game view's notifications until it goes and is presented from its controller.
TEST_F(DevicePluginsTest, AdViewsFollowTheGameViewsNotificationsAndTouchRegistry) {
    ios::View parent(ios::MakeRect(0, 0, 320, 568));
    ios::View* view = nullptr;
    {
        TavroADBanner banner(&parent, 1);
        view = banner.view();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Superview(), &parent);
        EXPECT_EQ(view->ContentScaleFactor(), ios::Screen::Main()->Scale());
        EXPECT_EQ(view->GetAutoresizingMask(), unsigned(ios::View::kFlexibleWidth | ios::View::kFlexibleHeight));
        EXPECT_EQ(GetViewTouchProcessing(view), kViewTouchesRemeasured);
        banner.showBanner(true);
        const ios::Rect frame = view->Frame();
        EXPECT_EQ(frame.origin.x, 0.0f);
        EXPECT_EQ(frame.origin.y, 568.0f - 50.0f);
        EXPECT_EQ(frame.size.width, 320.0f);
        EXPECT_EQ(frame.size.height, 50.0f);
        ios::NotificationCenter::Default().Post("kTavroViewWillRotate");
        EXPECT_TRUE(view->IsHidden());
        ios::NotificationCenter::Default().Post("kTavroViewDidRotate");
        EXPECT_FALSE(view->IsHidden());
    }
    EXPECT_TRUE(parent.Subviews().empty());
    EXPECT_EQ(GetViewTouchProcessing(view), -1);
    ios::NotificationCenter::Default().Post("kTavroViewWillRotate"); // no banner left to reach

    ios::ViewController controller;
    {
        TavroInterstitialAd ad(&controller, false);
        ad.show();
        EXPECT_EQ(ad.presentingController(), &controller);
        ios::NotificationCenter::Default().Post("kTavroMainViewDidDisappear");
        EXPECT_EQ(TavroInterstitialAd::PresentationState(), 2);
        ios::NotificationCenter::Default().Post("kTavroMainViewWillAppear");
        EXPECT_EQ(TavroInterstitialAd::PresentationState(), 0);
        ad.show();
    }
    ios::NotificationCenter::Default().Post("kTavroMainViewDidDisappear"); // unsubscribed: no pause
    EXPECT_EQ(TavroInterstitialAd::PresentationState(), 1);
    TavroInterstitialAd next(&controller, false); // the state is process-wide: leave it idle
    next.mainViewDidDisappear();
    next.mainViewWillAppear();
    EXPECT_EQ(TavroInterstitialAd::PresentationState(), 0);
}

// The loading indicator: none for a negative style, one centred spinning indicator otherwise (a second request
// keeps it), gone once hidden; its style comes from the Info.plist.
TEST_F(DevicePluginsTest, TheLoadingIndicatorFollowsItsInfoStyleAndIsOneAtATime) {
    ios::View parent(ios::MakeRect(0, 0, 320, 480));
    EXPECT_EQ(LoadingActivityIndicatorStyle(), -1);
    ShowActivityIndicator(&parent, LoadingActivityIndicatorStyle());
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    ios::Bundle::Main().SetInfoValue("Tavro_LoadingActivityIndicatorStyle", ios::JsonNumber(2));
    ASSERT_EQ(LoadingActivityIndicatorStyle(), 2);
    ShowActivityIndicator(&parent, LoadingActivityIndicatorStyle());
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->style(), 2);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_EQ(indicator->Superview(), &parent);
    const ios::Rect frame = indicator->Frame();
    EXPECT_FLOAT_EQ(frame.origin.x + frame.size.width / 2, 160.0f);
    EXPECT_FLOAT_EQ(frame.origin.y + frame.size.height / 2, 240.0f);
    ShowActivityIndicator(&parent, 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    HideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(parent.Subviews().empty());
    HideActivityIndicator(); // nothing left: nothing happens
}

TEST(SplashScreenTest, LaunchImageNames) {
    struct Case {
        bool iPad;
        float w, h, scale;
        int system;
        bool portrait, landscape;
        int orientation;
        const char* name;
    };
    const Case cases[] = {
        {false, 320, 480, 2, 6, true, false, 1, "LaunchImage@2x"},
        {false, 320, 568, 2, 7, true, false, 1, "LaunchImage-700-568h@2x"},
        {false, 375, 667, 2, 8, true, false, 1, "LaunchImage-800-667h@2x"},
        {false, 414, 736, 3, 8, true, false, 1, "LaunchImage-800-Portrait-736h@3x"},
        {true, 768, 1024, 2, 7, true, true, 3, "LaunchImage-700-Landscape@2x~ipad"},
        {true, 768, 1024, 1, 6, false, true, 1, "LaunchImage-Landscape~ipad"},
    };
    for (const Case& c : cases) {
        SplashSettings s;
        s.iPad = c.iPad;
        s.screenWidth = c.w;
        s.screenHeight = c.h;
        s.scale = c.scale;
        s.systemMajor = c.system;
        s.portrait = c.portrait;
        s.landscapeLeft = c.landscape;
        EXPECT_EQ(LaunchImageName(s, c.orientation), c.name);
    }
    uint32_t mask = 0;
    EXPECT_EQ(InterfaceToScreenOrientationAndMask(4, &mask), 4);
    EXPECT_EQ(mask, 8u);
    EXPECT_EQ(InterfaceToScreenOrientationAndMask(7, &mask), 1);
    EXPECT_EQ(mask, 1u);
}

// The SMS plug-in lays a hidden view over the game and presents a message composer from the root view controller,
// which its finish dismisses whatever the result; the Facebook sheet is presented there too and takes itself down.
// Each shows as a panel the player answers.
TEST_F(DevicePluginsTest, TheComposersArePresentedOverTheRootController) {
    // The application controller's root, also while another window (the splash screen's) is key.
    KeyWindowWithRoot splash;
    ios::View gameView{ios::MakeRect(0, 0, 320, 480)};
    auto app = std::make_unique<TavroAppController>();
    app->initTavroView();
    app->createViewHierarchyImpl();
    ASSERT_NE(app->rootViewController(), nullptr);
    ios::ViewController& root = *app->rootViewController();
    root.SetView(&gameView);
    const size_t gameSubviews = gameView.Subviews().size();

    auto* sms = static_cast<SendSmsPlugin*>(_SendSmsPlugin_Init("Join me"));
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->HiddenView().Superview(), &gameView);
    EXPECT_TRUE(sms->HiddenView().IsHidden());
    EXPECT_EQ(sms->HiddenView().Frame().size.width, 320);
    ASSERT_NE(sms->Composer(), nullptr);
    EXPECT_EQ(root.PresentedViewController(), sms->Composer());
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->title, "New Message");
    EXPECT_EQ(ios::FrontAlert()->message, "Join me");
    EXPECT_TRUE(ios::TapAlertButton(1)); // Send
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    ASSERT_EQ(ios::ShownComposers().size(), 1u);
    EXPECT_EQ(ios::ShownComposers()[0].kind, "sms");
    EXPECT_TRUE(ios::ShownComposers()[0].dismissed);
    sms->setVisibility(true);
    EXPECT_FALSE(sms->HiddenView().IsHidden());
    delete sms;
    EXPECT_EQ(gameView.Subviews().size(), gameSubviews);

    SetCanSendTextMessages(false);
    EXPECT_EQ(_SendSmsPlugin_Init("Join me"), nullptr);
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    EXPECT_EQ(gameView.Subviews().size(), gameSubviews);
    SetCanSendTextMessages(true);

    _SendFacebookPlugin_Send("Look");
    ASSERT_NE(root.PresentedViewController(), nullptr);
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->title, "Facebook");
    EXPECT_EQ(ios::FrontAlert()->message, "Look");
    ios::InputEvent cancel;
    std::string error;
    ASSERT_TRUE(
        ios::InputScript::ParseLine(R"({"frame": 1, "type": "composer", "result": "cancelled"})", cancel, error));
    ios::DispatchServiceEvent(cancel);
    EXPECT_EQ(root.PresentedViewController(), nullptr);
    EXPECT_EQ(ios::FrontAlert(), nullptr) << "its panel goes with it";
    ASSERT_EQ(ios::ShownComposers().size(), 2u);
    EXPECT_EQ(ios::ShownComposers()[1].kind, "facebook");
    EXPECT_TRUE(ios::ShownComposers()[1].dismissed);
    EXPECT_EQ(splash.root.PresentedViewController(), nullptr);
    ios::RunLoop::Main().RunOnce();
}

TEST_F(DevicePluginsTest, ClipboardAndScreenSize) {
    _ClipboardPlugin_setText("invite code 123");
    EXPECT_EQ(ios::PasteboardText(), "invite code 123");
    _ClipboardPlugin_setText(nullptr);
    EXPECT_EQ(ios::PasteboardText(), "");
    // The application frame: the status bar's strip is left out while it shows.
    int32_t width = 0, height = 0;
    _GetScreenSize(&width, &height); // no running application: no status bar
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 568);
    auto owned = std::make_unique<ios::Application>(nullptr);
    ios::Application* app = owned.get();
    app->SetStatusBarHidden(false);
    _GetScreenSize(&width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 548);
    app->SetStatusBarHidden(true);
    _GetScreenSize(&width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 568);
}

TEST_F(DevicePluginsTest, InstallationIdentifierLivesInAUserOnlyKeychain) {
    char* first = _GetUiid();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), "00000000-0000-4000-8000-000000000001"); // the vendor identifier
    std::free(first);
    struct stat info {};
    ASSERT_EQ(stat((ios::HomeDirectory() + "/Library/Keychains/items.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A stored all-zero identifier is replaced on the next read.
    _ClearUiid();
    const std::string bundle = ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or("");
    ASSERT_EQ(ios::KeychainAdd(bundle, "uniqueInstallationIdentifier", "00000000-0000-0000-0000-000000000000"),
              ios::kKeychainSuccess);
    char* second = _GetUiid();
    EXPECT_EQ(std::string(second), "00000000-0000-4000-8000-000000000001");
    std::free(second);
    EXPECT_EQ(ios::KeychainAdd(bundle, "uniqueInstallationIdentifier", "x"), ios::kKeychainDuplicateItem);
    char* idfv = _GetIDFV();
    EXPECT_EQ(std::string(idfv), "00000000-0000-4000-8000-000000000001");
    std::free(idfv);
}

// A text result is a malloc'd copy; a missing text or a failed allocation is reported as the copy routine's assertion
// and gives null (empty text to the script side), not a stopped program.
TEST(PluginHeapCopyTest, AMissingTextOrAFailedAllocationIsReportedAndGivesNull) {
    char* copy = PluginHeapCopy(std::string("ABC-1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "ABC-1");
    std::free(copy);
    struct Case {
        const char* text;
        void* (*allocate)(size_t);
        const char* condition;
    };
    const Case cases[] = {{nullptr, nullptr, "!!string"}, {"ABC-1", [](size_t) -> void* { return nullptr; }, "!!c"}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(PluginHeapCopy(c.text, c.allocate), nullptr) << c.condition;
        ASSERT_EQ(log.Entries().size(), 1u) << log.Text();
        EXPECT_EQ(log.Entries()[0].consoleType, kConsoleAssert);
        EXPECT_NE(log.Text().find(c.condition), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find("Libraries/Device"), std::string::npos) << log.Text();
    }
}

// From system 4 on the identifier is stored readable from the first unlock, so a start while the device is locked
// still finds it. The log lines give the rejected vendor value and the keychain query, with the identifier masked.
TEST_F(DevicePluginsTest, TheInstallationIdentifierIsReadableAfterTheFirstUnlockAndItsLogLinesHideIt) {
    const std::string bundle = ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or("");
    const char* key = "uniqueInstallationIdentifier";
    const std::string vendor = "00000000-0000-4000-8000-000000000001";
    auto uiid = [] {
        char* text = _GetUiid();
        std::string copy = text != nullptr ? text : "(none)";
        std::free(text);
        return copy;
    };
    auto logged = [](const std::function<void()>& run) {
        ::testing::internal::CaptureStdout();
        run();
        return ::testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(uiid(), vendor);
    EXPECT_EQ(ios::KeychainItemAccessibility(bundle, key), ios::KeychainAccessible::kAfterFirstUnlock);
    ios::SetKeychainDeviceLock(ios::KeychainDeviceLock::kLockedAfterFirstUnlock);
    std::string out = logged([&] { EXPECT_EQ(uiid(), vendor); });
    ios::SetKeychainDeviceLock(ios::KeychainDeviceLock::kUnlocked);
    EXPECT_EQ(out.find("[ERROR]"), std::string::npos) << out;

    // An item readable only while unlocked (as before system 4) is refused while locked.
    _ClearUiid();
    ios::PlatformOptions old = DefaultOptions();
    old.systemVersion = "3.1.3";
    Restart(old);
    EXPECT_EQ(uiid(), vendor);
    EXPECT_EQ(ios::KeychainItemAccessibility(bundle, key), ios::KeychainAccessible::kWhenUnlocked);
    ios::SetKeychainDeviceLock(ios::KeychainDeviceLock::kLockedAfterFirstUnlock);
    std::string copied;
    EXPECT_EQ(ios::KeychainCopy(bundle, key, &copied), ios::kKeychainInteractionNotAllowed);
    ios::SetKeychainDeviceLock(ios::KeychainDeviceLock::kUnlocked);
    Restart(DefaultOptions());

    // Without a vendor identifier a random one is stored, and the line names what was rejected.
    _ClearUiid();
    {
        ios::ScopedFault noVendor(ios::Fault::kVendorIdentifierAbsent);
        ResetShell();
        std::string random;
        out = logged([&] { random = uiid(); });
        EXPECT_NE(out.find("[ERROR] Invalid UIID key: (null)\n"), std::string::npos) << out;
        EXPECT_EQ(random.size(), 36u);
        EXPECT_NE(random, vendor);
    }
    ResetShell();

    // A keychain that cannot be written: the add and the delete log their queries, the identifier masked.
    _ClearUiid();
    const std::string blocker = ios::HomeDirectory() + "/Library/Keychains/items.json.new";
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
    out = logged([&] { EXPECT_EQ(uiid(), vendor); });
    EXPECT_NE(out.find("[ERROR] Couldn't add the Keychain Item. result = -25291 query = {acct = "
                       "uniqueInstallationIdentifier; class = genp; gena = uniqueInstallationIdentifier; pdmn = ck; "
                       "svce = \"" +
                       bundle + "\"; v_Data = <masked, 36 bytes>}\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find(vendor), std::string::npos) << "the identifier is not in the log";
    ASSERT_EQ(rmdir(blocker.c_str()), 0);
    EXPECT_EQ(uiid(), vendor);
    ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
    out = logged([] { _ClearUiid(); });
    EXPECT_NE(out.find("[ERROR] Coudn't delete the Keychain Item. result = -25291 query = {acct = "
                       "uniqueInstallationIdentifier; class = genp; gena = uniqueInstallationIdentifier; svce = \"" +
                       bundle + "\"}\n"),
              std::string::npos)
        << out;
    ASSERT_EQ(rmdir(blocker.c_str()), 0);
}

TEST(ServiceInputEventTest, LinesOfTheServiceEventTypes) {
    struct Case {
        const char* line;
        bool ok;
    };
    const Case cases[] = {
        {R"({"frame": 1, "type": "alert", "button": 1})", true},
        {R"({"frame": 1, "type": "alert", "button": 2})", false},
        {R"({"frame": 1, "type": "alert"})", false},
        {R"({"frame": 1, "type": "navigation", "url": "tavro:x"})", true},
        {R"({"frame": 1, "type": "navigation", "url": ""})", false},
        {R"({"frame": 1, "type": "composer", "result": "sent"})", true},
        {R"({"frame": 1, "type": "composer", "result": "maybe"})", false},
        {R"({"frame": 1, "type": "ad", "event": "bannerLoaded"})", true},
        {R"({"frame": 1, "type": "ad", "event": "bannerLoaded", "extra": 1})", false},
    };
    for (const Case& c : cases) {
        ios::InputEvent event;
        std::string error;
        EXPECT_EQ(ios::InputScript::ParseLine(c.line, event, error), c.ok) << c.line << " " << error;
        if (c.ok) {
            EXPECT_EQ(event.type, ios::InputEvent::Type::kService);
        }
    }
}

} // namespace DevicePluginsTestCases
