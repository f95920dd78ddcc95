// Sharing links, the editor's placeholder identifier, the web view object's fail message, and the attribution
// tracker's reports as the tracking service (the services' stand-in on loopback) receives them once the launcher
// started the tracking client.
#include "game/sys/SendSocialMessage.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Debug.h"
#include "game/data/session/GameConfig.h"
#include "game/network/PlatformServices.h"
#include "game/sys/TrackingLauncher.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/ServiceEvents.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tools/deviceservices/DeviceServicesServer.h"

extern "C" {
void _GetScreenSize(int32_t* width, int32_t* height);
char* _GetIDFV();
char* _GetUiid();
}

namespace SendSocialMessageTestCases {

using namespace Tovrin1::Sys;

TEST(SendSocialMessageTest, MailLinksKeepTheirTwoFields) {
    EXPECT_EQ(SendSocialMessage::MailUrl("Join me", "a&b=c"), "mailto:?subject=Join%20me&body=a%26b%3Dc");
    EXPECT_EQ(SendSocialMessage::LineUrl("\xc3\xa9 x"), "http://line.me/R/msg/text/?%C3%A9%20x");
    // LINE's text is escaped as a URI: a link in it keeps its reserved characters; "#" and "%" are escaped, so the
    // text is neither cut off as a fragment nor misread as escapes.
    EXPECT_EQ(SendSocialMessage::LineUrl("Ride! http://t.example/i?c=AB&x=1 #1 50%"),
              "http://line.me/R/msg/text/?Ride!%20http://t.example/i?c=AB&x=1%20%231%2050%25");
}

// The script side's clipboard and screen size are the shell plug-ins'.
TEST(SendSocialMessageTest, ClipboardAndScreenSizeGoThroughThePlugins) {
    Clipboard::setText("ABC-123");
    EXPECT_EQ(ios::PasteboardText(), "ABC-123");
    int32_t width = -1, height = -1, nativeWidth = -2, nativeHeight = -2;
    Device::getScreenSize(width, height);
    _GetScreenSize(&nativeWidth, &nativeHeight);
    EXPECT_EQ(width, nativeWidth);
    EXPECT_EQ(height, nativeHeight);
}

// Links go out through the engine's open-URL operation (the platform's open-URL hook), each with its share event.
TEST(SendSocialMessageTest, LinksOpenThroughTheEnginesOpenUrl) {
    static std::vector<std::string> s_Opened;
    s_Opened.clear();
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks hooks = saved;
    hooks.openURL = [](const char* url) { s_Opened.emplace_back(url); };
    SetApplicationPlatformHooks(hooks);
    const int before = SendSocialMessage::ShareEventCount();
    SendSocialMessage::sendEMail("s", "b");
    SendSocialMessage::sendLine("hi");
    SetApplicationPlatformHooks(saved);
    EXPECT_EQ(s_Opened, (std::vector<std::string>{"mailto:?subject=s&body=b", "http://line.me/R/msg/text/?hi"}));
    EXPECT_EQ(SendSocialMessage::ShareEventCount(), before + 2);
}

// The tracker's reports reach the service only once the boot scene's launcher has started the tracking client:
// before, they are kept but go nowhere; after the client's start with the application's id and key, events and
// payments arrive in order, the share's among them.
class TrackingLauncherTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        m_Manager = StartTestScriptRuntime(true);
    }
    void TearDown() override {
        Tovrin1::AdTracker::Install({});
        ios::SetServicesBaseUrl("");
        ScriptLoopTest::TearDown();
        DestroySingleObject(m_Manager);
    }
    ScriptRuntimeManager* m_Manager = nullptr;
};

TEST_F(TrackingLauncherTest, ReportsReachTheTrackingServiceOnceTheLauncherWoke) {
    DeviceServicesServer services;
    ios::SetServicesBaseUrl(services.BaseUrl());
    const size_t before = Tovrin1::AdTracker::SentEvents().size();
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Login);
    ios::WaitForServiceTasks();
    EXPECT_TRUE(services.TrackingEvents().empty()) << "no tracking client yet";

    const int starts = TrackingLauncher::StartCount();
    ASSERT_NE(AddScript(TrackingLauncher::StaticClass(), "TrackingLauncher"), nullptr);
    ASSERT_NE(TrackingLauncher::Instance(), nullptr);
    EXPECT_EQ(TrackingLauncher::StartCount(), starts + 1);
    EXPECT_EQ(TrackingLauncher::Instance()->appID, 360);
    ios::WaitForServiceTasks();
    // Started with the application's id and key; a debug build opens the client's debug information first.
    EXPECT_EQ(services.TrackingStarts(),
              std::vector<std::string>{"360/" + TrackingLauncher::Instance()->appKey +
                                       (TavroEngine::Debug::isDebugBuild() ? "/debug" : "")});
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Invite);
    SendSocialMessage::sendEMail("s", "b");
    Tovrin1::AdTracker::sendPayment("Gem Pack", 1, "JPY", 120.0);
    ios::WaitForServiceTasks();
    EXPECT_EQ(services.TrackingEvents(),
              (std::vector<int64_t>{GameConfig::AdTracking_Id_Invite, GameConfig::AdTracking_Id_Share}));
    EXPECT_EQ(services.TrackingPayments(), std::vector<std::string>{"Gem Pack/1/JPY/120"});

    ios::SetServicesBaseUrl("");
    Tovrin1::AdTracker::sendEvent(7);
    ios::WaitForServiceTasks();
    EXPECT_EQ(services.TrackingEvents().size(), 2u) << "no service: nothing leaves";
    const std::vector<int> sent = Tovrin1::AdTracker::SentEvents();
    ASSERT_EQ(sent.size(), before + 4);
    EXPECT_EQ(sent.back(), 7);
}

// Without a platform code both identifiers are asked for the platform the player runs on (an iPhone, no editor), so
// they are the plug-ins' own.
TEST_F(TrackingLauncherTest, TheIdentifiersOfTheRunningPlatformAreThePluginsOwn) {
    const auto take = [](char* text) {
        std::string copy = text != nullptr ? text : "(null)";
        std::free(text);
        return copy;
    };
    EXPECT_EQ(Device::getIDFV(), take(_GetIDFV()));
    EXPECT_EQ(Device::getUiid(), take(_GetUiid()));
    EXPECT_NE(Device::getIDFV(), "0000000000000");
}

TEST(SendSocialMessageTest, EditorsGetThirteenZeros) {
    EXPECT_EQ(Device::getUiid(0), "0000000000000");
    EXPECT_EQ(Device::getIDFV(7), "0000000000000");
    EXPECT_TRUE(Device::isConnectedNetwork());
}

TEST(SendSocialMessageTest, WebViewFailMessages) {
    struct Case {
        const char* message;
        bool ok;
        int32_t code;
        const char* second;
        const char* third;
    };
    for (const Case& c : {Case{"-1009|offline|http://x/", true, -1009, "offline", "http://x/"},
                          Case{"5|a|b|c", true, 5, "a", "b"}, Case{"-1009|offline", false, 0, "", ""},
                          Case{"x|a|b", false, 0, "", ""}, Case{"|a|b", false, 0, "", ""}}) {
        int32_t code = 0;
        std::string second, third;
        ASSERT_EQ(ParseWebViewFailMessage(c.message, code, second, third), c.ok) << c.message;
        if (c.ok) {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(second, c.second);
            EXPECT_EQ(third, c.third);
        }
    }
}

} // namespace SendSocialMessageTestCases
