// Received remote notifications as scripts see them: the payload parsed into the record, the user info converted
// into typed script collections, the road from the application delegate to NotificationServices, the kept token
// and registration error, and the calendar tables; beside them the delegate's "kTavroOnOpenURL" notification.
#include "Classes/Tavro/RemoteNotification.h"

#include <gtest/gtest.h>

#include <memory>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/GraphicsScriptServices.h"
#include "Classes/Tavro/PlatformServices.h"
#include "Classes/TavroAppController.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/TavroException.h"
#include "platform/ios/Application.h"
#include "platform/ios/NotificationCenter.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using ios::PlatformValue;
using System::Boxed;
using System::String;
using System::Collections::ArrayList;
using System::Collections::Hashtable;

// The cast matches the exact boxed type: an int64_t box asked for as int32_t gives null, as does a
// null reference. The pointer leads into the box, so it is valid no longer than the box is. Tests
// dereference the result directly, so the type they name is part of what they check.
template <class T> const T* Unbox(const Ref<System::Object>& object) {
    const auto* box = dynamic_cast<const Boxed<T>*>(object.Get());
    return box != nullptr ? &box->value : nullptr;
}

// Gives a marker text for anything that is not a string, so a wrong type shows up as a readable
// mismatch.
std::string TextOf(const Ref<System::Object>& object) {
    const String* text = Unbox<String>(object);
    return text != nullptr ? text->ToUTF8() : "<not a string>";
}

// Entries are added in the order listed, which the tests that compare user info by position rely
// on.
PlatformValue Dict(std::initializer_list<std::pair<const char*, PlatformValue>> entries) {
    PlatformValue d = PlatformValue::Dictionary();
    for (const auto& [key, value] : entries)
        d.Set(key, value);
    return d;
}

// For tests that go through the script classes: the script services are installed on top of the
// shell fixture and removed before it goes down. The parsing and conversion tests below call free
// functions and do without it.
class RemoteNotificationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallGraphicsScriptServices();
    }
    void TearDown() override {
        RemoveGraphicsScriptServices();
        ShellTest::TearDown();
    }
};

// Each case pairs a payload with the full record expected from it, so fields absent from the
// payload are checked for their defaults too: empty texts, badge 0 and show view on.
TEST(RemoteNotificationParse, ApsFieldsAndUserInfo) {
    struct Case {
        const char* name;
        PlatformValue payload;
        std::string body;
        bool showView;
        int32_t badge;
        std::string sound;
        std::vector<std::string> userInfoKeys; // empty: no user info
    };
    // Stands for a value whose content plays no part; that case looks at the keys alone.
    const PlatformValue S = PlatformValue::String("x");
    const Case cases[] = {
        {"plain alert text keeps show view",
         Dict({{"aps", Dict({{"alert", PlatformValue::String("hi")},
                             {"badge", PlatformValue::Number("q", 3)},
                             {"sound", PlatformValue::String("bell")}})}}),
         "hi",
         true,
         3,
         "bell",
         {}},
        {"alert dictionary with show-view false",
         Dict({{"aps", Dict({{"alert", Dict({{"body", PlatformValue::String("b")},
                                             {"show-view", PlatformValue::Boolean(false)}})}})}}),
         "b",
         false,
         0,
         "",
         {}},
        {"aps and one other key",
         Dict({{"aps", PlatformValue::Dictionary()}, {"mission", PlatformValue::Number("i", 7)}}),
         "",
         true,
         0,
         "",
         {"mission"}},
        {"no aps: defaults and the whole payload", Dict({{"a", S}, {"b", S}}), "", true, 0, "", {"a", "b"}},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure message in this round of the loop.
        SCOPED_TRACE(c.name);
        const RemoteNotificationRecord record = ParseRemoteNotificationPayload(c.payload);
        EXPECT_EQ(record.alertBody, c.body);
        EXPECT_EQ(record.showView, c.showView);
        EXPECT_EQ(record.badge, c.badge);
        EXPECT_EQ(record.soundName, c.sound);
        // A payload holding nothing but "aps" has to give no user info at all, which is different
        // from an empty one.
        ASSERT_EQ(record.userInfo.has_value(), !c.userInfoKeys.empty());
        if (!record.userInfo)
            continue;
        // Checked fatally because the loop below indexes the entries by the expected count. The
        // "aps" key is not among them: in the third case "mission" alone remains.
        ASSERT_EQ(record.userInfo->entries.size(), c.userInfoKeys.size());
        for (size_t i = 0; i < c.userInfoKeys.size(); ++i)
            EXPECT_EQ(record.userInfo->entries[i].first.text, c.userInfoKeys[i]);
    }

    LogCapture log;
    // A badge that is text does not fail the whole parse: the field keeps its default 0 and the
    // log names it.
    const RemoteNotificationRecord bad =
        ParseRemoteNotificationPayload(Dict({{"aps", Dict({{"badge", PlatformValue::String("many")}})}}));
    EXPECT_EQ(bad.badge, 0);
    EXPECT_TRUE(log.Contains("badge"));
}

// The type code of a number, not its value, picks the script type. In the cases below "c" becomes
// bool, "i" int32, "q" int64, "d" double and "f" float.
TEST(RemoteNotificationConversion, ValuesConvertByTheirKindAndTypeCode) {
    const PlatformValue date = PlatformValue::Date(0);
    const PlatformValue cases[] = {
        PlatformValue::Number("c", 1),    PlatformValue::Number("i", -7),  PlatformValue::Number("q", 4294967297.0),
        PlatformValue::Number("d", 0.25), PlatformValue::Number("f", 0.1), date,
        PlatformValue::Date(86400.5)};
    Ref<System::Object> out[std::size(cases)];
    // Fatal on failure, because the checks below dereference the unboxed pointers without looking
    // at them first.
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(ConvertPushValueToScript(cases[i], out[i])) << i;
    EXPECT_EQ(*Unbox<bool>(out[0]), true);
    EXPECT_EQ(*Unbox<int32_t>(out[1]), -7);
    // 4294967297 is 2^32 + 1: a conversion passing through 32 bits would come out as 1.
    EXPECT_EQ(*Unbox<int64_t>(out[2]), 4294967297LL);
    EXPECT_EQ(*Unbox<double>(out[3]), 0.25);
    EXPECT_EQ(*Unbox<float>(out[4]), 0.1f);
    EXPECT_EQ(Unbox<System::DateTime>(out[5])->ticks, 631139040000000000LL);
    // Dates are given in seconds and ticks last 100 nanoseconds, so 86400.5 s adds 86400.5 *
    // 10,000,000 = 864005000000 ticks to those of date 0. The half second shows that fractions are
    // kept.
    EXPECT_EQ(Unbox<System::DateTime>(out[6])->ticks, 631139040000000000LL + 864005000000LL);

    // Numbers of other type codes (unsigned short, unsigned char, two letters) and dates past DateTime's range
    // convert to nothing.
    for (const PlatformValue& none : {PlatformValue::Number("s", 3), PlatformValue::Number("C", 3),
                                      PlatformValue::Number("qq", 3), PlatformValue::Date(1e300)}) {
        // A new reference for each value, so the null check cannot be affected by an earlier
        // result.
        Ref<System::Object> converted;
        EXPECT_FALSE(ConvertPushValueToScript(none, converted)) << none.text;
        EXPECT_EQ(converted.Get(), nullptr);
    }
}

TEST(RemoteNotificationConversion, NestedCollectionsKeepTheirTypedValuesAndBadInputRaises) {
    // Mixes elements that convert with one that does not, to show that the rest close up around
    // the gap: four go in, three come out, and the number 2 moves from position 2 to position 1.
    PlatformValue list = PlatformValue::Array();
    list.elements = {PlatformValue::String("x"), PlatformValue::Number("S", 1), PlatformValue::Number("i", 2),
                     PlatformValue::Data(std::string("\x01\xff", 2))};
    const PlatformValue root =
        Dict({{"list", list},
              {"inner", Dict({{"level", PlatformValue::Number("q", 12)}, {"skipped", PlatformValue::Number("l", 1)}})},
              {"name", PlatformValue::String("rescue")}});
    Ref<System::Object> out;
    ASSERT_TRUE(ConvertPushValueToScript(root, out));
    const Ref<Hashtable> table = RefAs<Hashtable>(out);
    ASSERT_NE(table.Get(), nullptr);
    ASSERT_EQ(table->Count(), 3);
    const Ref<ArrayList> l = RefAs<ArrayList>(table->get_Item(String(u"list")));
    ASSERT_NE(l.Get(), nullptr);
    ASSERT_EQ(l->Count(), 3); // the unsigned short is left out
    EXPECT_EQ(TextOf((*l)[0]), "x");
    EXPECT_EQ(*Unbox<int32_t>((*l)[1]), 2);
    const Ref<ArrayList> bytes = RefAs<ArrayList>((*l)[2]);
    ASSERT_EQ(bytes->Count(), 2); // data: one boxed byte each
    // The bytes are boxed as unsigned: 0xff reads as 255, not -1.
    EXPECT_EQ(*Unbox<uint8_t>((*bytes)[1]), 255);
    const Ref<Hashtable> inner = RefAs<Hashtable>(table->get_Item(String(u"inner")));
    // In a dictionary the key goes together with a value that has no script form: "skipped" is
    // missing altogether instead of being present with null.
    ASSERT_EQ(inner->Count(), 1);
    EXPECT_EQ(*Unbox<int64_t>(inner->get_Item(String(u"level"))), 12);
    EXPECT_EQ(TextOf(table->get_Item(String(u"name"))), "rescue");

    // The entry list is filled directly because a key that is a number is wanted here, while Set
    // is used with text keys.
    PlatformValue badKey = PlatformValue::Dictionary();
    badKey.entries = {{PlatformValue::Number("i", 1), PlatformValue::String("v")}};
    PlatformValue other = PlatformValue::Array();
    other.elements.emplace_back();
    other.elements.back().kind = PlatformValue::Kind::kOther;
    PlatformValue deep = PlatformValue::String("bottom");
    // Wraps the string in two more arrays than the depth limit, so the nesting is over the limit
    // however the innermost value is counted.
    for (int i = 0; i < kMaxPushPayloadDepth + 2; ++i) {
        PlatformValue wrap = PlatformValue::Array();
        wrap.elements = {deep};
        deep = wrap;
    }
    // These three raise, unlike a number with an unsupported type code, which is dropped quietly.
    // The difference matters to callers: a false result means there is no value, an exception
    // means the payload is refused.
    for (const PlatformValue* bad : {&badKey, &other, &deep})
        EXPECT_THROW(ConvertPushValueToScript(*bad, out), TavroEngine::TavroException);
}

// A payload the application receives reaches scripts with its user info typed: numbers stay numbers, nested
// dictionaries stay tables, and a value with no script form raises in the script that asks.
TEST_F(RemoteNotificationTest, TheDelegateQueuesThePayloadAndScriptsReadItTyped) {
    // Declared before the application, which is handed a plain pointer to it, so that it is
    // destroyed after the application. The tests below keep the same order.
    auto controller = std::make_unique<TavroAppController>();
    ios::Application app(controller.get());
    app.ReceiveNotification(true, Dict({{"aps", Dict({{"alert", PlatformValue::String("Help!")}})},
                                        {"room", PlatformValue::Number("q", 42)},
                                        {"from", Dict({{"name", PlatformValue::String("rider")}})}}));
    PlatformValue odd = PlatformValue::Dictionary();
    // Set creates the entry, and the next line changes its kind in place to one that has no script
    // form.
    odd.Set("odd", PlatformValue());
    odd.entries.back().second.kind = PlatformValue::Kind::kOther;
    // Receiving this payload must not raise. It is queued like the first, and the trouble appears
    // when a script asks for the user info.
    app.ReceiveNotification(true, odd);

    ASSERT_EQ(TavroEngine::NotificationServices::remoteNotificationCount(), 2);
    Ref<TavroEngine::RemoteNotification> first = TavroEngine::NotificationServices::GetRemoteNotification(0);
    EXPECT_EQ(first->alertBody().ToUTF8(), "Help!");
    const Ref<Hashtable> info = first->userInfo();
    ASSERT_NE(info.Get(), nullptr);
    // "room" and "from" are counted; "aps" was taken out when the payload was parsed.
    EXPECT_EQ(info->Count(), 2);
    EXPECT_EQ(*Unbox<int64_t>(info->get_Item(String(u"room"))), 42);
    EXPECT_EQ(TextOf(RefAs<Hashtable>(info->get_Item(String(u"from")))->get_Item(String(u"name"))), "rider");
    first->Destroy();
    // After Destroy the script object answers with null and does not hand out the earlier table.
    EXPECT_EQ(first->userInfo().Get(), nullptr);

    Ref<TavroEngine::RemoteNotification> second = TavroEngine::NotificationServices::GetRemoteNotification(1);
    // Caught by hand because the message is checked as well as the type; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        second->userInfo();
        ADD_FAILURE() << "no exception";
    } catch (const TavroEngine::TavroException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "Invalid key/value type.");
    }
}

TEST_F(RemoteNotificationTest, TheTokenAndTheRegistrationErrorAreKept) {
    auto controller = std::make_unique<TavroAppController>();
    ios::Application app(controller.get());
    // Each is posted first, with the token's bytes or the error's text as its user info.
    std::vector<std::pair<std::string, ios::PlatformValue>> posted;
    // One token per observer. The observers write into the local vector by reference, so all of
    // them have to be removed before the test returns.
    std::vector<uint64_t> tokens;
    for (const char* name : {"kTavroDidRegisterForRemoteNotificationsWithDeviceToken",
                             "kTavroDidFailToRegisterForRemoteNotificationsWithError",
                             "kTavroDidReceiveRemoteNotification", "kTavroDidReceiveLocalNotification"})
        tokens.push_back(ios::NotificationCenter::Default().AddObserver(
            name, nullptr, [&](const ios::Notification& n) { posted.emplace_back(n.name, n.payload); }));
    controller->DidRegisterForRemoteNotifications(app, {7, 8});
    controller->DidFailToRegisterForRemoteNotifications(app, "offline");
    controller->DidReceiveRemoteNotification(app, Dict({{"room", PlatformValue::Number("q", 5)}}));
    controller->DidReceiveLocalNotification(app, Dict({{"alertBody", PlatformValue::String("wake")}}));
    for (uint64_t token : tokens)
        ios::NotificationCenter::Default().RemoveObserver(token);
    // One notification per call, in the order of the calls. The check is fatal since the lines
    // below index the vector.
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].second.kind, PlatformValue::Kind::kData);
    // The token travels as data whose raw bytes, 7 and 8, are held in the text field.
    EXPECT_EQ(posted[0].second.text, std::string("\x07\x08"));
    EXPECT_EQ(posted[1].second.text, "offline");
    // Find gives null for a key that is missing, so it is checked before the value is read.
    ASSERT_NE(posted[2].second.Find("room"), nullptr);
    EXPECT_EQ(posted[2].second.Find("room")->number, 5);
    ASSERT_NE(posted[3].second.Find("alertBody"), nullptr);
    EXPECT_EQ(posted[3].second.Find("alertBody")->text, "wake");

    controller->DidRegisterForRemoteNotifications(app, {1, 2, 3});
    EXPECT_EQ(GetRemoteNotificationDeviceToken(), (std::vector<uint8_t>{1, 2, 3}));
    // A shorter token after a longer one shows that the kept token is replaced as a whole: neither
    // appended to nor left with the old tail 2, 3.
    controller->DidRegisterForRemoteNotifications(app, {9});
    EXPECT_EQ(GetRemoteNotificationDeviceToken(), (std::vector<uint8_t>{9}));
    controller->DidFailToRegisterForRemoteNotifications(app, "no network");
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "no network");
    // An empty error text is kept as "unknown error", so a registration failure can still be told
    // from no failure.
    controller->DidFailToRegisterForRemoteNotifications(app, "");
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "unknown error");
}

TEST_F(RemoteNotificationTest, OpeningWithOnlyAUrlPostsThatKeyAlone) {
    auto controller = std::make_unique<TavroAppController>();
    ios::Application app(controller.get());
    std::vector<ios::Dictionary> posted;
    const uint64_t token = ios::NotificationCenter::Default().AddObserver(
        "kTavroOnOpenURL", nullptr, [&](const ios::Notification& n) { posted.push_back(n.userInfo); });
    // Empty source application and annotation leave their keys out altogether. The whole
    // dictionaries are compared below, so a key with an empty value would fail.
    app.ReceiveOpenURL("tavro://invite?code=7", "", "");
    app.ReceiveOpenURL("tavro://x", "com.other", "note");
    ios::NotificationCenter::Default().RemoveObserver(token);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (ios::Dictionary{{"url", "tavro://invite?code=7"}}));
    EXPECT_EQ(posted[1],
              (ios::Dictionary{{"url", "tavro://x"}, {"sourceApplication", "com.other"}, {"annotation", "note"}}));
}

TEST(CalendarTables, ElevenFromSystemFourAndSevenBefore) {
    // The tables are shared state, rebuilt on every call for the system version given as text.
    // Each group of checks therefore depends on the latest build above it.
    BuildCalendarTables("3.2");
    EXPECT_STREQ(CalendarIdentifierForNumber(0), "gregorian");
    EXPECT_STREQ(CalendarIdentifierForNumber(6), "japanese");
    // Below 4.0 the numbers run from 0 to 6, so 7 is the first without an identifier. A number
    // with no entry gives null, an identifier with no entry gives -1.
    EXPECT_EQ(CalendarIdentifierForNumber(7), nullptr);
    EXPECT_EQ(CalendarNumberForIdentifier("persian"), -1);

    BuildCalendarTables("4.0");
    // The position in this list is the calendar's number, and the loop checks the lookup both
    // ways. The first seven keep the numbers they have on older systems.
    const char* const expected[] = {"gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
                                    "japanese",  "roc",      "persian", "indian", "iso8601"};
    for (int32_t n = 0; n < 11; ++n) {
        EXPECT_STREQ(CalendarIdentifierForNumber(n), expected[n]);
        EXPECT_EQ(CalendarNumberForIdentifier(expected[n]), n);
    }
    EXPECT_EQ(CalendarIdentifierForNumber(11), nullptr);
    EXPECT_EQ(CalendarIdentifierForNumber(-1), nullptr);
    // Compared as text, "10.3" would sort before "4.0" because '1' comes before '4', and "iso8601"
    // would then be missing.
    BuildCalendarTables("10.3"); // numerically above 4.0
    EXPECT_EQ(CalendarNumberForIdentifier("iso8601"), 10);
}

} // namespace
