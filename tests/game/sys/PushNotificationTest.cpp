// Push notifications end to end: the device token reaching the backend's installation (with the duplicate-token
// recovery), the player's switches and rescue pushes as the services server sees them.
#include "game/sys/PushNotification.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/BrennicAppController.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "game/network/PlatformServices.h"
#include "Classes/Plugins/PushNotificationPlugin.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/RemoteNotification.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/MobileBackend.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/UserDefaults.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace PushNotificationTestCases {

using Tovrin1::Sys::PushNotification;

// Base for the push tests that talk to a backend. The current installation and the services base
// URL outlive a single test, so they are set up and put back here. The server is a member, so it
// is listening before SetUp asks for its URL and still there when TearDown waits for the last
// requests.
class PushTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        ios::Installation::Current().Reset();
        ios::SetServicesBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        // Waiting comes first, while the URL still points at the live server. Resetting the
        // installation with a save still running would let its completion write into the state the
        // next test starts from.
        ios::WaitForServiceTasks();
        ios::SetServicesBaseUrl("");
        ios::Installation::Current().Reset();
        HeadlessPlatformTest::TearDown();
    }
    // Saves started by completions queue more work: wait until the worker is idle.
    static void Settle() {
        // The count is a fixed bound: a chain of follow-up saves has to finish within four waits.
        // The duplicate-token case needs more than one, since its second save starts only when the
        // first has been refused.
        for (int i = 0; i < 4; ++i)
            ios::WaitForServiceTasks();
    }
    // An absent member gives "<missing>" instead of a null dereference, so comparing against that
    // text with EXPECT_NE checks presence without fixing the value.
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
    // The first argument is stored as pushNotification and the second as pushRescue. The two
    // differ here, so swapped arguments would show.
    push.setConfig(false, true);
    Settle();
    EXPECT_TRUE(server.Paths().empty());
    EXPECT_FALSE(ios::Installation::Current().Value("pushNotification")->boolean);
    EXPECT_TRUE(ios::Installation::Current().Value("pushRescue")->boolean);
    EXPECT_TRUE(push.getObjectId().IsNull());
}

TEST_F(PushTest, TheTokenSavesTheInstallationAndTheSwitchesFollowIt) {
    push.setConfig(false, true);
    // A badge other than zero, so that the zero expected below can only come from the token's
    // arrival.
    ios::SetApplicationIconBadgeNumber(4);
    // The bytes become two lower-case hex digits each with the leading zero kept: 0xab, 0x01, 0xff
    // gives "ab01ff".
    RecordRemoteNotificationDeviceToken({0xab, 0x01, 0xff});
    Settle();
    auto installations = server.Installations();
    ASSERT_EQ(installations.size(), 1u);
    // Both names refer into the local copy of the installations. They must not be used after that
    // copy is assigned again further down.
    const auto& [objectId, record] = *installations.begin();
    EXPECT_EQ(Text(record, "deviceToken"), "ab01ff");
    EXPECT_NE(Text(record, "osVersion"), "<missing>");
    EXPECT_TRUE(record.Find("pushRescue")->boolean); // the switch set before the token went with the first save
    EXPECT_EQ(push.getObjectId().ToUTF8(), objectId);
    EXPECT_EQ(ios::ApplicationIconBadgeNumber(), 0);
    EXPECT_TRUE(ios::UserDefaults::Standard().ObjectForKey("push_notification_os_setting")->integer == 1);

    // Both switches are flipped against their earlier values, so the record shows the new save.
    // The size staying at one shows that it updated the known installation and did not create
    // another.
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

// A failed registration turns the game's two switches off and stops there: the engine is not told (the game's
// controller does not call the base version, which would).
TEST_F(PushTest, AFailedRegistrationTurnsTheSwitchesOffWithoutTellingTheEngine) {
    // The engine's error text is seeded first: finding it unchanged afterwards proves that the
    // failure was not passed on, which an empty text could not tell apart from a cleared one.
    SetRemoteNotificationRegistrationError("an earlier failure");
    ios::UserDefaults::Standard().SetBool("push_notification", true);
    // The controller is declared before the application that holds its address, so it is destroyed
    // after it.
    BrennicAppController controller;
    ios::Application app(&controller);
    controller.DidFailToRegisterForRemoteNotifications(app, "no network");
    EXPECT_FALSE(ios::UserDefaults::Standard().ObjectForKey("push_notification")->integer == 1);
    EXPECT_FALSE(ios::UserDefaults::Standard().ObjectForKey("push_notification_os_setting")->integer == 1);
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "an earlier failure");
}

TEST_F(PushTest, ADuplicateTokenReusesTheExistingInstallation) {
    // The seeded token is the hex form of the bytes 0x01, 0x02 recorded next. The local
    // installation was reset and has no object id, so its first save collides with this record.
    const std::string existing = server.AddInstallation(Record({{"deviceToken", ios::JsonString("0102")}}));
    RecordRemoteNotificationDeviceToken({0x01, 0x02});
    Settle();
    EXPECT_EQ(ios::Installation::Current().ObjectId(), existing);
    auto installations = server.Installations();
    ASSERT_EQ(installations.size(), 1u);
    // The seeded record held a token only. An osVersion in it therefore proves that the save was
    // repeated under the adopted id, not just that the id was copied.
    EXPECT_NE(Text(installations.at(existing), "osVersion"), "<missing>");
}

// The launch registers for badge, sound and alert (7): on system 8 and later through user-notification settings
// without categories, before it as remote notification types; the start before the first level registers the
// types too.
TEST_F(PushTest, RegistrationAsksForBadgeSoundAndAlertBySystemVersion) {
    struct Case {
        const char* system;
        bool settings;
        unsigned types;
    };
    // 8.0 is the boundary and must already take the settings path. There the remote types stay 0
    // until the later start step, while 7.1 gets 7 at once and no settings object.
    for (const Case& c : {Case{"7.1", false, 7u}, Case{"8.0", true, 0u}, Case{"9.3", true, 0u}}) {
        SCOPED_TRACE(c.system);
        // The version flags are shared state that the registration reads, so they are computed
        // before the launch call and put back from the device's own version after the loop.
        TavroComputeSystemVersionFlags(c.system);
        BrennicAppController controller;
        ios::Application app(&controller);
        RegisterForNotificationsAtLaunch(app);
        EXPECT_EQ(app.RegisteredRemoteNotificationTypes(), c.types);
        ASSERT_EQ(app.RegisteredUserNotificationSettings() != nullptr, c.settings);
        if (c.settings) {
            EXPECT_EQ(app.RegisteredUserNotificationSettings()->types, 7u);
            EXPECT_TRUE(app.RegisteredUserNotificationSettings()->categories.empty());
        }
        // This step registers the types whatever the version: for 8.0 and 9.3 the value goes from
        // 0 to 7, for 7.1 it stays 7.
        controller.preStartTavro();
        EXPECT_EQ(app.RegisteredRemoteNotificationTypes(), 7u);
    }
    TavroComputeSystemVersionFlags(GetDeviceSystemVersion().value_or(""));
}

// The save's log lines are there, each without the device token: the installation's description masks it, an
// error's message has it taken out, and a push payload shows its keys and numbers but not its texts.
TEST_F(PushTest, TheLogLinesNameTheInstallationAndPayloadWithoutTheirSecrets) {
    {
        LogCapture log;
        RecordRemoteNotificationDeviceToken({0xab, 0x01, 0xff});
        Settle();
        EXPECT_TRUE(log.Contains("didRegisterForRemoteNotification/installation save successed.\n")) << log.Text();
        EXPECT_TRUE(log.Contains("currentInstallation:{deviceToken = <masked>; osVersion = ")) << log.Text();
        EXPECT_FALSE(log.Contains("ab01ff")) << log.Text();
    }
    {
        // Dropping the id and token of the first block makes the next save a new one, which then
        // runs into the seeded duplicate. Each block has its own capture, so lines of an earlier
        // save cannot satisfy a later check.
        ios::Installation::Current().Reset();
        const std::string existing = server.AddInstallation(Record({{"deviceToken", ios::JsonString("0102")}}));
        LogCapture log;
        RecordRemoteNotificationDeviceToken({0x01, 0x02});
        Settle();
        EXPECT_TRUE(log.Contains("currentInstallation:{deviceToken = <masked>; ")) << log.Text();
        EXPECT_TRUE(log.Contains("objectId = \"" + existing + "\"")) << log.Text();
        EXPECT_FALSE(log.Contains("0102")) << log.Text();
    }
    {
        // An empty base URL means no backend, so the save fails locally with code 0 and the
        // out-of-reach message.
        ios::SetServicesBaseUrl("");
        LogCapture log;
        RecordRemoteNotificationDeviceToken({0xcd, 0xef});
        Settle();
        EXPECT_TRUE(log.Contains("installation can't save:{code = 0; message = \"the backend is out of reach\"; }\n"))
            << log.Text();
    }

    ios::BackendError error;
    error.code = 409001;
    error.message = "token cdef is taken; cdef again";
    // The token is replaced at each place it occurs, twice here, while the code and the rest of
    // the message stay readable.
    EXPECT_EQ(BackendErrorLogDescription(error, "cdef"),
              "{code = 409001; message = \"token <masked> is taken; <masked> again\"; }");

    ios::PlatformValue payload = ios::PlatformValue::Dictionary();
    ios::PlatformValue aps = ios::PlatformValue::Dictionary();
    aps.Set("alert", ios::PlatformValue::String("Meet me at 5, Anna"));
    aps.Set("badge", ios::PlatformValue::Number("q", 3));
    payload.Set("aps", aps);
    ios::PlatformValue ids = ios::PlatformValue::Array();
    ids.elements.push_back(ios::PlatformValue::String("user-77"));
    payload.Set("ids", ids);
    // The masking follows nested values: the text inside aps and the one in the ids array are both
    // hidden, while the number 3 is printed.
    EXPECT_EQ(PushPayloadLogDescription(payload), "{aps = {alert = <masked>; badge = 3; }; ids = (<masked>); }");
}

TEST_F(PushTest, RescuePushesReachTheInstallationsTheirConditionSelects) {
    const std::string a = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(true)}}));
    const std::string b = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(false)}}));
    const std::string c = server.AddInstallation(Record({{"pushRescue", ios::JsonBool(true)}}));
    const std::vector<std::string> targets{a, b};
    // Two conditions must both hold: b is targeted but has rescue pushes off, c has them on but is
    // not targeted, so only a remains.
    push.sendMessage("Help!", "A boss is too strong", &targets);
    const std::vector<std::string> none;
    // An empty list and a null one both mean no restriction by identifier, so a and c receive the
    // push and b is still left out by its switch.
    push.sendMessage("Help!", "Anyone", &none);
    push.sendMessage("Help!", "Anyone", nullptr);
    Settle();
    auto pushes = server.Pushes();
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[0].recipients, std::vector<std::string>{a});
    EXPECT_EQ(pushes[1].recipients, (std::vector<std::string>{a, c}));
    EXPECT_EQ(pushes[2].recipients, (std::vector<std::string>{a, c}));
    const ios::JsonValue& data = *pushes[0].body.Find("data");
    // The comparison is on the written JSON, so member order counts too. The message text is not
    // part of data but sits beside it in the body.
    EXPECT_EQ(ios::WriteJson(data), R"({"title":"Help!","badgeIncrementFlag":false,"sound":"default"})");
    EXPECT_EQ(Text(pushes[0].body, "message"), "A boss is too strong");
    EXPECT_TRUE(pushes[0].body.Find("immediateDeliveryFlag")->boolean);

    // The count never reaches past the identifiers given.
    const char* const shortList[] = {a.c_str(), nullptr};
    // The count claims 50 entries but the list ends at its null pointer after one, so reading
    // stops there and only a is reached.
    pushNotification_SendMessageWithTarget_("t", "m", shortList, 50);
    // A negative count takes no identifiers and the push reaches nobody, unlike the empty vector
    // above, which reaches all who have the switch on.
    pushNotification_SendMessageWithTarget_("t", "m", shortList, -3);
    Settle();
    pushes = server.Pushes();
    // The server keeps pushes in order of arrival, so indexes 3 and 4 are the two calls just made
    // after the first three.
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

// The server client's seam reaches the push service only through the woken singleton of the boot scene: before it
// wakes the login has no object id and a rescue reply sends nothing; after, both go to the backend; once it is
// destroyed they stop again.
class PushSeamTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        m_Manager = StartTestScriptRuntime(true);
        ios::Installation::Current().Reset();
        ios::SetServicesBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        ios::WaitForServiceTasks();
        // Installing an empty set of operations unhooks the seam, so a later test cannot call into
        // this test's singleton.
        Tovrin1::PushNotification::Install({});
        ios::SetServicesBaseUrl("");
        ios::Installation::Current().Reset();
        ScriptLoopTest::TearDown();
        // The manager is destroyed last, so the base fixture's teardown still runs with it alive.
        DestroySingleObject(m_Manager);
    }
    DeviceServicesServer server;
    ScriptRuntimeManager* m_Manager = nullptr;
};

TEST_F(PushSeamTest, TheWokenSingletonServesTheLoginsIdAndTheRescueNotices) {
    ios::JsonValue rescuer = ios::JsonObject();
    ios::JsonSet(rescuer, "pushRescue", ios::JsonBool(true));
    const std::string helper = server.AddInstallation(rescuer);
    server.AddInstallation(rescuer); // another player, not asked
    // The id is present from the start, so the missing id before the singleton wakes is due to the
    // seam and not to an unsaved installation.
    ios::Installation::Current().SetObjectId("own-install");
    const std::vector<std::string> targets{helper};
    EXPECT_EQ(Tovrin1::PushNotification::getObjectId(), std::nullopt);
    Tovrin1::PushNotification::sendMessage("Help!", "Boss", targets);
    // Without this wait the check for no pushes could pass merely because a request was still on
    // its way.
    ios::WaitForServiceTasks();
    EXPECT_TRUE(server.Pushes().empty());

    ::ScriptBehaviour* behaviour = AddScript(PushNotification::StaticClass(), "PushNotification");
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(Tovrin1::PushNotification::getObjectId(), NString("own-install"));
    Tovrin1::PushNotification::sendMessage("Help!", "Boss", targets);
    ios::WaitForServiceTasks();
    // Exactly one push: the message sent before the wake was dropped, not kept and delivered late.
    ASSERT_EQ(server.Pushes().size(), 1u);
    EXPECT_EQ(server.Pushes()[0].recipients, targets);

    TavroEngine::Object::DestroyImmediate(PushNotification::Instance()->gameObject());
    EXPECT_EQ(Tovrin1::PushNotification::getObjectId(), std::nullopt);
}

} // namespace PushNotificationTestCases
