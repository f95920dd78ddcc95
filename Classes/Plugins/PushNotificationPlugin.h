#pragma once

// The push plug-in: the installation's two switches, the bundle identifier, the installation's object identifier,
// the badge, and rescue pushes that one player sends to others' devices through the mobile backend. Also the
// conversion of a received payload's typed values into script collections. Main thread; the backend's network work
// runs on the services' worker thread. Tokens and payloads are never logged.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern "C" {
void pushNotification_Initialize_(const char* a, const char* b, const char* c);
void pushNotification_SetConfig_(bool notification, bool rescue);
// Heap copies (malloc) that the caller frees; GetObjectId_ gives null while the installation has no identifier.
char* pushNotification_GetBundleIdentifier_();
void pushNotification_DeleteBadge_();
char* pushNotification_GetObjectId_();
void pushNotification_SendMessage_(const char* title, const char* message);
// `count` is taken only up to the number of identifiers the array holds before its first null entry.
void pushNotification_SendMessageWithTarget_(const char* title, const char* message, const char* const* targets,
                                             int32_t count);
}

// A typed value of a received payload, as the platform delivers it. The special members are out of line: a pair
// holding the still-incomplete type cannot be made or destroyed inside the class (clang with the GNU library).
struct PushPlatformValue {
    enum class Kind { kDictionary, kArray, kString, kData, kDate, kNumber, kOther };
    PushPlatformValue();
    PushPlatformValue(const PushPlatformValue&);
    PushPlatformValue(PushPlatformValue&&) noexcept;
    PushPlatformValue& operator=(const PushPlatformValue&);
    PushPlatformValue& operator=(PushPlatformValue&&) noexcept;
    ~PushPlatformValue();
    Kind kind = Kind::kString;
    std::vector<std::pair<PushPlatformValue, PushPlatformValue>> entries; // dictionary (keys are values too)
    std::vector<PushPlatformValue> elements;                                // array
    std::string text;                                                        // string, data bytes, number type code
    double number = 0;                                                       // number value; date: seconds since 2001
};

// The script collection a payload value becomes (special members out of line, as above).
struct PushScriptValue {
    enum class Kind { kHashtable, kArrayList, kString, kBoolean, kDouble, kSingle, kInt32, kInt64, kByte, kDateTime };
    PushScriptValue();
    PushScriptValue(const PushScriptValue&);
    PushScriptValue(PushScriptValue&&) noexcept;
    PushScriptValue& operator=(const PushScriptValue&);
    PushScriptValue& operator=(PushScriptValue&&) noexcept;
    ~PushScriptValue();
    Kind kind = Kind::kString;
    std::vector<std::pair<std::string, PushScriptValue>> hashtable; // in the order added
    std::vector<PushScriptValue> arrayList;
    std::string text;
    double real = 0;
    int64_t integer = 0; // integers, booleans (0/1), bytes, DateTime ticks
};

// Converts by the platform's table; false when the value converts to nothing (a number of another type code).
// Raises TavroException "Invalid key/value type." for a non-text key or a value of no known kind, and for nesting
// deeper than kMaxPushPayloadDepth. A date whose ticks fall outside DateTime's range converts to nothing.
constexpr int kMaxPushPayloadDepth = 32;
bool ConvertPushValueToScript(const PushPlatformValue& value, PushScriptValue& out);

// The installation's keys for the application's bundle identifier: the release, development and other pairs
// come from the game's configuration (settings), never from code.
void SetPushBackendKeysForBundle(const std::string& bundleIdentifier);
