#pragma once

// The notification records the engine keeps for scripts: one record per received remote-notification payload
// (parsed from the platform's typed dictionary), the conversion of platform values into script collections, the
// calendar identifier tables, the last device token and the last registration error. The shell's notification
// store (PlatformServices.h) keeps the records; the script bindings read them through DeviceFactsHooks. Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ios/PlatformValue.h"
#include "platform/runtime/Hashtable.h"

struct RemoteNotificationRecord {
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string soundName;
    // A dictionary of every top-level payload entry other than "aps"; none when there was no such entry.
    std::optional<ios::PlatformValue> userInfo;
};

// Builds a record from a payload dictionary: "aps" gives the alert ("alert" a text, or a dictionary with "body"
// and "show-view"), "badge" and "sound"; every other top-level key goes to the user info. A value of the wrong
// kind inside "aps" is logged and leaves the default.
RemoteNotificationRecord ParseRemoteNotificationPayload(const ios::PlatformValue& payload);

// Converts a platform value by the script runtime's kinds: dictionary -> Hashtable, array -> ArrayList, text ->
// boxed String, data -> ArrayList of boxed bytes, date -> boxed DateTime (ticks from 0001-01-01), number by its
// type code ("c" Boolean, "d" Double, "f" Single, "i" Int32, "q" Int64). False (`out` null) when the value converts
// to nothing: a number of another type code, or a date outside DateTime's range; such entries are left out of the
// collection holding them. Raises TavroException "Invalid key/value type." for a non-text key, a value of no known
// kind, and nesting deeper than kMaxPushPayloadDepth.
constexpr int kMaxPushPayloadDepth = 32;
bool ConvertPushValueToScript(const ios::PlatformValue& value, Ref<System::Object>& out);

// The record's user info as a new script table; null when the record has none. Raises as the conversion does.
Ref<System::Collections::Hashtable> RemoteNotificationUserInfoToScript(const RemoteNotificationRecord& record);

// The device token last given to the engine (replacing the previous copy), and the last registration failure's
// text ("unknown error" when the failure had none).
void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token);
const std::vector<uint8_t>& GetRemoteNotificationDeviceToken();
void SetRemoteNotificationRegistrationError(const std::string& error);
const std::string& GetRemoteNotificationRegistrationError();

// The calendar tables, built once at program start for the running system's version: numbers 0 to 6 (Gregorian,
// Buddhist, Chinese, Hebrew, Islamic, Islamic civil, Japanese) and, from system 4.0, 7 to 10 (Republic of China,
// Persian, Indian, ISO 8601), both ways. Null or -1 for what the tables do not hold.
void BuildCalendarTables(const std::string& systemVersion);
const char* CalendarIdentifierForNumber(int32_t number);
int32_t CalendarNumberForIdentifier(const std::string& identifier);
