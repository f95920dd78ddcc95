// Sharing links, the editor's placeholder identifier and the web view object's fail message.
#include "game/sys/SendSocialMessage.h"

#include <gtest/gtest.h>

namespace SendSocialMessageTestCases {

using namespace Tovrin1::Sys;

TEST(SendSocialMessageTest, MailLinksKeepTheirTwoFields) {
    EXPECT_EQ(SendSocialMessage::MailUrl("Join me", "a&b=c"), "mailto:?subject=Join%20me&body=a%26b%3Dc");
    EXPECT_EQ(SendSocialMessage::LineUrl("\xc3\xa9 x"), "http://line.me/R/msg/text/?%C3%A9%20x");
    const int before = SendSocialMessage::ShareEventCount();
    SendSocialMessage::sendEMail("s", "b"); // no running application: the link goes nowhere, the event is sent
    EXPECT_EQ(SendSocialMessage::ShareEventCount(), before + 1);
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
