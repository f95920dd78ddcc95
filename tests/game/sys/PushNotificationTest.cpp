// Push notifications end to end: the device token reaching the backend's installation (with the duplicate-token
// recovery), the player's switches, rescue pushes as the services server sees them, and the conversion of a
// received payload's typed values into script collections.
#include "game/sys/PushNotification.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/BrennicAppController.h"
#include "Classes/Plugins/PushNotificationPlugin.h"
#include "engine/script/api/TavroException.h"
#include "platform/ios/Device.h"
#include "platform/ios/MobileBackend.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/UserDefaults.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace PushNotificationTestCases {

using Tovrin1::Sys::PushNotification;

class PushTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        ios::Installation::Current().Reset();
        ios::SetServicesBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        ios::WaitForServiceTasks();
        ios::SetServicesBaseUrl("");
        ios::Installation::Current().Reset();
        HeadlessPlatformTest::TearDown();
    }
    // Saves started by completions queue more work: wait until the worker is idle.
    static void Settle() {
        for (int i = 0; i < 4; ++i)
            ios::WaitForServiceTasks();
    }
    static std::string Text(const ios::JsonValue& record, const char* key) {
        const ios::JsonValue* v = record.Find(key);
        return v != nullptr ? v->string : "<missing>";
    }
    static ios::JsonValue Record(std::initializer_list<std::pair<const char*, ios::JsonValue>> members) {
        ios::JsonValue record = ios::JsonObject();
        for (const auto& [key, value] : members)
            ios::JsonSet(record, key, value);
        return record;
    }

    DeviceServicesServer server;
    PushNotification push; // its operations need no game object
};

TEST_F(PushTest, SwitchesBeforeTheTokenStayOnTheDevice) {
    push.setConfig(false, true);
    Settle();
    EXPECT_TRUE(server.Paths().empty());
    EXPECT_FALSE(ios::Installation::Current().Value("pushNotification")->boolean);
    EXPECT_TRUE(ios::Installation::Current().Value("pushRescue")->boolean);
    EXPECT_TRUE(push.getObjectId().IsNull());
}

TEST_F(PushTest, TheTokenSavesTheInstallationAndTheSwitchesFollowIt) {
    push.setConfig(false, true);
    ios::SetApplicationIconBadgeNumber(4);
    RecordRemoteNotificationDeviceToken({0xab, 0x01, 0xff});
    Settle();
    auto installations = server.Installations();
    ASSERT_EQ(installations.size(), 1u);
    const auto& [objectId, record] = *installations.begin();
    EXPECT_EQ(Text(record, "deviceToken"), "ab01ff");
    EXPECT_NE(Text(record, "osVersion"), "<missing>");
    EXPECT_TRUE(record.Find("pushRescue")->boolean); // the switch set before the token went with the first save
    EXPECT_EQ(push.getObjectId().ToUTF8(), objectId);
    EXPECT_EQ(ios::ApplicationIconBadgeNumber(), 0);
    EXPECT_TRUE(ios::UserDefaults::Standard().ObjectForKey("push_notification_os_setting")->integer == 1);

    push.setConfig(true, false);
    Settle();
    installations = server.Installations();
    ASSERT_EQ(installations.size(), 1u);
    EXPECT_TRUE(installations.begin()->second.Find("pushNotification")->boolean);
    EXPECT_FALSE(installations.begin()->second.Find("pushRescue")->boolean);

    RecordRemoteNotificationRegistrationFailure();
    EXPECT_FALSE(ios::UserDefaults::Standard().ObjectForKey("push_notification")->integer == 1);
    EXPECT_FALSE(ios::UserDefaults::Standard().ObjectForKey("push_notification_os_setting")->integer == 1);
}

TEST_F(PushTest, ADuplicateTokenReusesTheExistingInstallation) {
    const std::string existing = server.AddInstallation(Record({{"deviceToken", ios::JsonString("0102")}}));
    RecordRemoteNotificationDeviceToken({0x01, 0x02});
    Settle();
    EXPECT_EQ(ios::Installation::Current().ObjectId(), existing);
    auto installations = server.Installations();
    ASSERT_EQ(installations.size(), 1u);
    EXPECT_NE(Text(installations.at(existing), "osVersion"), "<missing>");
}

TEST_F(PushTest, RescuePushesReachTheInstallationsTheirConditionSelects) {
    const std::string a = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(true)}}));
    const std::string b = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(false)}}));
    const std::string c = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(true)}}));
    const std::vector<std::string> targets{a, b};
    push.sendMessage("Help!", "A boss is too strong", &targets);
    const std::vector<std::string> none;
    push.sendMessage("Help!", "Anyone", &none);
    push.sendMessage("Help!", "Anyone", nullptr);
    Settle();
    auto pushes = server.Pushes();
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[0].recipients, std::vector<std::string>{a});
    EXPECT_EQ(pushes[1].recipients, (std::vector<std::string>{a, c}));
    EXPECT_EQ(pushes[2].recipients, (std::vector<std::string>{a, c}));
    const ios::JsonValue& data = *pushes[0].body.Find("data");
    EXPECT_EQ(ios::WriteJson(data), R"({"title":"Help!","badgeIncrementFlag":false,"sound":"default"})");
    EXPECT_EQ(Text(pushes[0].body, "message"), "A boss is too strong");
    EXPECT_TRUE(pushes[0].body.Find("immediateDeliveryFlag")->boolean);

    // The count never reaches past the identifiers given.
    const char* const shortList[] = {a.c_str(), nullptr};
    pushNotification_SendMessageWithTarget_("t", "m", shortList, 50);
    pushNotification_SendMessageWithTarget_("t", "m", shortList, -3);
    Settle();
    pushes = server.Pushes();
    EXPECT_EQ(pushes[3].recipients, std::vector<std::string>{a});
    EXPECT_TRUE(pushes[4].recipients.empty());
}

TEST_F(PushTest, BundleIdentifierAndBadge) {
    ios::Bundle::Main().SetInfoValue("CFBundleIdentifier", ios::JsonString("com.example.game"));
    EXPECT_EQ(push.getBundleIdentifier().ToUTF8(), "com.example.game");
    ios::SetApplicationIconBadgeNumber(3);
    pushNotification_DeleteBadge_();
    EXPECT_EQ(ios::ApplicationIconBadgeNumber(), 0);
}

PushPlatformValue Str(std::string text) {
    PushPlatformValue v;
    v.kind = PushPlatformValue::Kind::kString;
    v.text = std::move(text);
    return v;
}
PushPlatformValue Num(const char* type, double value) {
    PushPlatformValue v;
    v.kind = PushPlatformValue::Kind::kNumber;
    v.text = type;
    v.number = value;
    return v;
}
PushPlatformValue Of(PushPlatformValue::Kind kind) {
    PushPlatformValue v;
    v.kind = kind;
    return v;
}

TEST(PushPayloadConversionTest, ValuesConvertByTheirKindAndTypeCode) {
    using S = PushScriptValue::Kind;
    struct Case {
        PushPlatformValue value;
        bool converts;
        S kind;
        int64_t integer;
        double real;
    };
    PushPlatformValue date = Of(PushPlatformValue::Kind::kDate);
    PushPlatformValue dayLater = date;
    dayLater.number = 86400.5;
    PushPlatformValue farFuture = date;
    farFuture.number = 1e300;
    const Case cases[] = {
        {Num("c", 1), true, S::kBoolean, 1, 0},
        {Num("i", -7), true, S::kInt32, -7, 0},
        {Num("q", 4294967297.0), true, S::kInt64, 4294967297LL, 0},
        {Num("d", 0.25), true, S::kDouble, 0, 0.25},
        {Num("f", 0.1), true, S::kSingle, 0, double(0.1f)},
        {Num("s", 3), false, S::kString, 0, 0},  // unsigned short: left out
        {Num("C", 3), false, S::kString, 0, 0},  // unsigned char: left out
        {Num("qq", 3), false, S::kString, 0, 0}, // more than one letter
        {date, true, S::kDateTime, 631139040000000000LL, 0},
        {dayLater, true, S::kDateTime, 631139040000000000LL + 864005000000LL, 0},
        {farFuture, false, S::kString, 0, 0}, // past DateTime's range: left out rather than overflowing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.text);
        PushScriptValue out;
        ASSERT_EQ(ConvertPushValueToScript(c.value, out), c.converts);
        if (!c.converts)
            continue;
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.integer, c.integer);
        EXPECT_EQ(out.real, c.real);
    }
}

TEST(PushPayloadConversionTest, NestedCollectionsKeepTheirTypedValuesAndBadInputRaises) {
    PushPlatformValue data = Of(PushPlatformValue::Kind::kData);
    data.text = std::string("\x01\xff", 2);
    PushPlatformValue list = Of(PushPlatformValue::Kind::kArray);
    list.elements = {Str("x"), Num("S", 1), Num("i", 2), data};
    PushPlatformValue inner = Of(PushPlatformValue::Kind::kDictionary);
    inner.entries = {{Str("level"), Num("q", 12)}, {Str("skipped"), Num("l", 1)}};
    PushPlatformValue root = Of(PushPlatformValue::Kind::kDictionary);
    root.entries = {{Str("list"), list}, {Str("inner"), inner}, {Str("name"), Str("rescue")}};

    PushScriptValue out;
    ASSERT_TRUE(ConvertPushValueToScript(root, out));
    ASSERT_EQ(out.kind, PushScriptValue::Kind::kHashtable);
    ASSERT_EQ(out.hashtable.size(), 3u);
    const PushScriptValue& l = out.hashtable[0].second;
    ASSERT_EQ(l.arrayList.size(), 3u); // the unsigned short is left out
    EXPECT_EQ(l.arrayList[0].text, "x");
    EXPECT_EQ(l.arrayList[1].integer, 2);
    ASSERT_EQ(l.arrayList[2].arrayList.size(), 2u); // data: one byte each
    EXPECT_EQ(l.arrayList[2].arrayList[1].kind, PushScriptValue::Kind::kByte);
    EXPECT_EQ(l.arrayList[2].arrayList[1].integer, 255);
    ASSERT_EQ(out.hashtable[1].second.hashtable.size(), 1u);
    EXPECT_EQ(out.hashtable[1].second.hashtable[0].first, "level");
    EXPECT_EQ(out.hashtable[2].second.text, "rescue");

    PushPlatformValue badKey = Of(PushPlatformValue::Kind::kDictionary);
    badKey.entries = {{Num("i", 1), Str("v")}};
    PushPlatformValue other = Of(PushPlatformValue::Kind::kArray);
    other.elements = {Of(PushPlatformValue::Kind::kOther)};
    PushPlatformValue deep = Str("bottom");
    for (int i = 0; i < kMaxPushPayloadDepth + 2; ++i) {
        PushPlatformValue wrap = Of(PushPlatformValue::Kind::kArray);
        wrap.elements = {deep};
        deep = wrap;
    }
    for (const PushPlatformValue* bad : {&badKey, &other, &deep})
        EXPECT_THROW(ConvertPushValueToScript(*bad, out), TavroEngine::TavroException);
}

} // namespace PushNotificationTestCases
