/*
 * Turns a received push payload into a record and, on request, the record's user info into script
 * collections; it also holds the device token, the last registration error and the calendar
 * tables. Parsing meets a value of the wrong kind with the record's default, while the script
 * conversion raises for bad keys, unknown kinds and deep nesting. BuildCalendarTables has to run
 * before the two calendar lookups can find anything.
 */
#include "Classes/Tavro/RemoteNotification.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>

#include "engine/core/log/Log.h"
#include "engine/script/api/TavroException.h"
#include "platform/ios/Device.h"

namespace {

using Kind = ios::PlatformValue::Kind;

// Empty until a failure is recorded. The setter replaces an empty text, so a non-empty one means
// that a registration failed.
std::string s_RegistrationError;
std::vector<uint8_t> s_DeviceToken;

struct CalendarTables {
    std::map<int32_t, std::string> identifierByNumber;
    std::map<std::string, int32_t> numberByIdentifier;
};

// Lookups made before BuildCalendarTables find empty maps and give null or -1.
CalendarTables& Calendars() {
    static CalendarTables tables;
    return tables;
}

// The platform's calendar identifiers, by table number.
constexpr const char* kCalendarIdentifiers[] = {"gregorian", "buddhist",      "chinese",  "hebrew",
                                                "islamic",   "islamic-civil", "japanese", "roc",
                                                "persian",   "indian",        "iso8601"};
// Takes the first seven identifiers, so the array's order matters: an entry's position is its
// number.
constexpr int32_t kCalendarsBefore4 = 7;

// A number's truth as the platform reads it; texts as "true"/"yes"/a non-zero number do.
bool ReadBool(const ios::PlatformValue& value, bool fallback) {
    if (value.kind == Kind::kNumber)
        return value.number != 0;
    if (value.kind == Kind::kString) {
        const std::string& t = value.text;
        if (t == "true" || t == "YES" || t == "yes" || t == "TRUE")
            return true;
        if (t == "false" || t == "NO" || t == "no" || t == "FALSE")
            return false;
        char* end = nullptr;
        const double n = std::strtod(t.c_str(), &end);
        // The whole text must be a number: "2" is true, "0" is false and "2x" gives the fallback.
        // Empty text needs its own test, because strtod leaves end at the terminator there too.
        if (!t.empty() && *end == '\0')
            return n != 0;
    }
    return fallback;
}

// Ticks of 0001-01-01 at 2001-01-01 00:00.
constexpr int64_t kTicksAt2001 = 631139040000000000LL;

// The boxed type is the argument's own, so the casts at the calls decide which type scripts see.
Ref<System::Object> Box(auto value) {
    return MakeRef<System::Boxed<decltype(value)>>(value);
}

// Calls itself for nested values. False drops one entry and the collection goes on without it,
// while an exception ends the whole conversion. out is cleared first, so it is null whenever false
// is returned.
bool Convert(const ios::PlatformValue& value, Ref<System::Object>& out, int depth) {
    out = nullptr;
    // The outermost value has depth 0, so depth 32 is still converted and 33 raises. This bounds
    // the recursion.
    if (depth > kMaxPushPayloadDepth)
        throw TavroEngine::TavroException("Invalid key/value type.");
    switch (value.kind) {
    case Kind::kDictionary: {
        auto table = MakeRef<System::Collections::Hashtable>();
        for (const auto& [key, entry] : value.entries) {
            if (key.kind != Kind::kString)
                throw TavroEngine::TavroException("Invalid key/value type.");
            Ref<System::Object> converted;
            if (Convert(entry, converted, depth + 1))
                table->Add(System::String::FromUTF8(key.text), converted);
        }
        out = table;
        return true;
    }
    case Kind::kArray: {
        auto list = MakeRef<System::Collections::ArrayList>();
        for (const ios::PlatformValue& element : value.elements) {
            Ref<System::Object> converted;
            if (Convert(element, converted, depth + 1))
                list->Add(converted);
        }
        out = list;
        return true;
    }
    case Kind::kString:
        out = Box(System::String::FromUTF8(value.text));
        return true;
    case Kind::kData: {
        auto list = MakeRef<System::Collections::ArrayList>();
        for (unsigned char byte : value.text)
            list->Add(Box(uint8_t(byte)));
        out = list;
        return true;
    }
    case Kind::kDate: {
        // The number is in seconds from 2001 and a tick is 100 nanoseconds: 1.5 gives 15000000
        // ticks, to which kTicksAt2001 is added below.
        const double ticks = std::trunc(value.number * 10000000.0);
        // Outside DateTime's range the constructor would raise: such a date converts to nothing.
        if (!std::isfinite(ticks) || ticks < -double(kTicksAt2001) ||
            ticks > double(System::DateTime::MaxTicks - kTicksAt2001))
            return false;
        out = Box(System::DateTime(int64_t(ticks) + kTicksAt2001));
        return true;
    }
    case Kind::kNumber:
        if (value.text.size() != 1)
            return false;
        switch (value.text[0]) {
        case 'c':
            out = Box(value.number != 0);
            return true;
        case 'd':
            out = Box(value.number);
            return true;
        case 'f':
            out = Box(float(value.number));
            return true;
        case 'i':
            // The step through 64 bits makes a larger number keep its low 32 bits: 4294967295
            // becomes -1.
            out = Box(int32_t(int64_t(value.number)));
            return true;
        case 'q':
            out = Box(int64_t(value.number));
            return true;
        default:
            return false;
        }
    case Kind::kOther:
        break;
    }
    throw TavroEngine::TavroException("Invalid key/value type.");
}

} // namespace

RemoteNotificationRecord ParseRemoteNotificationPayload(const ios::PlatformValue& payload) {
    RemoteNotificationRecord record;
    if (payload.kind != Kind::kDictionary) {
        ErrorString("Remote notification: the payload is not a dictionary");
        return record;
    }
    const ios::PlatformValue copy = payload;
    for (const auto& [key, value] : copy.entries) {
        if (key.kind == Kind::kString && key.text == "aps") {
            // An "aps" of another kind is dropped and does not go to the user info either.
            if (value.kind != Kind::kDictionary)
                continue;
            if (const ios::PlatformValue* alert = value.Find("alert")) {
                if (alert->kind == Kind::kDictionary) {
                    if (const ios::PlatformValue* body = alert->Find("body"); body && body->kind == Kind::kString)
                        record.alertBody = body->text;
                    // The current showView is the fallback, so an unreadable value leaves it true.
                    if (const ios::PlatformValue* show = alert->Find("show-view"))
                        record.showView = ReadBool(*show, record.showView);
                } else if (alert->kind == Kind::kString) {
                    record.alertBody = alert->text;
                }
            }
            if (const ios::PlatformValue* badge = value.Find("badge")) {
                // The range is tested before the cast, since converting a double that does not fit
                // int32_t is undefined.
                if (badge->kind == Kind::kNumber && std::isfinite(badge->number) && badge->number >= INT32_MIN &&
                    badge->number <= INT32_MAX)
                    record.badge = int32_t(badge->number);
                else
                    ErrorString("Remote notification: the badge is not a whole number; using 0");
            }
            if (const ios::PlatformValue* sound = value.Find("sound"); sound && sound->kind == Kind::kString)
                record.soundName = sound->text;
            continue;
        }
        // Created at the first such entry, so a payload with "aps" alone has no user info and
        // scripts get null. Non-text keys are kept here too and raise only later, in the
        // conversion.
        if (!record.userInfo)
            record.userInfo = ios::PlatformValue::Dictionary();
        record.userInfo->entries.emplace_back(key, value);
    }
    return record;
}

bool ConvertPushValueToScript(const ios::PlatformValue& value, Ref<System::Object>& out) {
    return Convert(value, out, 0);
}

Ref<System::Collections::Hashtable> RemoteNotificationUserInfoToScript(const RemoteNotificationRecord& record) {
    if (!record.userInfo)
        return nullptr;
    Ref<System::Object> converted;
    // The result needs no check: a dictionary either converts to a table or raises.
    ConvertPushValueToScript(*record.userInfo, converted);
    return RefAs<System::Collections::Hashtable>(converted);
}

void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token) {
    s_DeviceToken = token;
}

const std::vector<uint8_t>& GetRemoteNotificationDeviceToken() {
    return s_DeviceToken;
}

void SetRemoteNotificationRegistrationError(const std::string& error) {
    s_RegistrationError = error.empty() ? "unknown error" : error;
}

const std::string& GetRemoteNotificationRegistrationError() {
    return s_RegistrationError;
}

void BuildCalendarTables(const std::string& systemVersion) {
    CalendarTables& tables = Calendars();
    // Both maps are emptied first, so a rebuild for an older system leaves no entries from a newer
    // one. "3.2" gives numbers 0 to 6, "4.0" gives 0 to 10.
    tables = CalendarTables();
    const int32_t count = ios::Device::CompareVersions(systemVersion, "4.0") >= 0
                              ? int32_t(std::size(kCalendarIdentifiers))
                              : kCalendarsBefore4;
    for (int32_t number = 0; number < count; ++number) {
        tables.identifierByNumber[number] = kCalendarIdentifiers[number];
        tables.numberByIdentifier[kCalendarIdentifiers[number]] = number;
    }
}

// The pointer is to text inside the map and is invalid after the next BuildCalendarTables.
const char* CalendarIdentifierForNumber(int32_t number) {
    const auto& table = Calendars().identifierByNumber;
    const auto found = table.find(number);
    return found != table.end() ? found->second.c_str() : nullptr;
}

// The identifier must match exactly, case included.
int32_t CalendarNumberForIdentifier(const std::string& identifier) {
    const auto& table = Calendars().numberByIdentifier;
    const auto found = table.find(identifier);
    return found != table.end() ? found->second : -1;
}
