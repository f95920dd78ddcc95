// Sharing links, the editor's placeholder identifier, the web view object's fail message, and the attribution
// tracker's reports as the tracking service (the services' stand-in on loopback) receives them.
#include "game/sys/SendSocialMessage.h"

#include <gtest/gtest.h>

#include "game/data/session/GameConfig.h"
#include "platform/ios/ServiceClient.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace SendSocialMessageTestCases {

using namespace Tovrin1::Sys;

TEST(SendSocialMessageTest, MailLinksKeepTheirTwoFields) {
    EXPECT_EQ(SendSocialMessage::MailUrl("Join me", "a&b=c"), "mailto:?subject=Join%20me&body=a%26b%3Dc");
    EXPECT_EQ(SendSocialMessage::LineUrl("\xc3\xa9 x"), "http://line.me/R/msg/text/?%C3%A9%20x");
    const int before = SendSocialMessage::ShareEventCount();
    SendSocialMessage::sendEMail("s", "b"); // no running application: the link goes nowhere, the event is sent
    EXPECT_EQ(SendSocialMessage::ShareEventCount(), before + 1);
}

// Each report reaches the service once, in order, the share's among them; without a service it is still kept.
TEST(SendSocialMessageTest, TrackerEventsReachTheTrackingService) {
    DeviceServicesServer services;
    ios::SetServicesBaseUrl(services.BaseUrl());
    const size_t before = AttributionTracker::SentEvents().size();
    AttributionTracker::sendEvent(GameConfig::AdTracking_Id_Invite);
    SendSocialMessage::sendEMail("s", "b");
    ios::WaitForServiceTasks();
    EXPECT_EQ(services.TrackingEvents(),
              (std::vector<int64_t>{GameConfig::AdTracking_Id_Invite, GameConfig::AdTracking_Id_Share}));
    ios::SetServicesBaseUrl("");
    AttributionTracker::sendEvent(7);
    ios::WaitForServiceTasks();
    EXPECT_EQ(services.TrackingEvents().size(), 2u) << "no service: nothing leaves";
    const std::vector<int32_t> sent = AttributionTracker::SentEvents();
    ASSERT_EQ(sent.size(), before + 3);
    EXPECT_EQ(sent.back(), 7);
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
