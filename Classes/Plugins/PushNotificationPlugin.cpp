#include "Classes/Plugins/PushNotificationPlugin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/script/api/TavroException.h"
#include "platform/ios/Device.h"
#include "platform/ios/MobileBackend.h"
#include "platform/ios/ServiceClient.h"

PushPlatformValue::PushPlatformValue() = default;
PushPlatformValue::PushPlatformValue(const PushPlatformValue&) = default;
PushPlatformValue::PushPlatformValue(PushPlatformValue&&) noexcept = default;
PushPlatformValue& PushPlatformValue::operator=(const PushPlatformValue&) = default;
PushPlatformValue& PushPlatformValue::operator=(PushPlatformValue&&) noexcept = default;
PushPlatformValue::~PushPlatformValue() = default;

PushScriptValue::PushScriptValue() = default;
PushScriptValue::PushScriptValue(const PushScriptValue&) = default;
PushScriptValue::PushScriptValue(PushScriptValue&&) noexcept = default;
PushScriptValue& PushScriptValue::operator=(const PushScriptValue&) = default;
PushScriptValue& PushScriptValue::operator=(PushScriptValue&&) noexcept = default;
PushScriptValue::~PushScriptValue() = default;

namespace {

char* PushHeapCopy(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void SendRescuePush(const char* title, const char* message, ios::JsonValue where) {
    ios::JsonValue data = ios::JsonObject();
    ios::JsonSet(data, "title", ios::JsonString(title != nullptr ? title : ""));
    ios::JsonSet(data, "badgeIncrementFlag", ios::JsonBool(false));
    ios::JsonSet(data, "sound", ios::JsonString("default"));
    ios::SendPushInBackground(data, message != nullptr ? message : "", std::move(where), true);
}

// Ticks of 0001-01-01 at 2001-01-01 00:00, and DateTime's largest tick count.
constexpr int64_t kPushTicksAt2001 = 631139040000000000LL;
constexpr int64_t kPushMaxTicks = 3155378975999999999LL;

bool ConvertPushValue(const PushPlatformValue& value, PushScriptValue& out, int depth) {
    using K = PushPlatformValue::Kind;
    using S = PushScriptValue::Kind;
    if (depth > kMaxPushPayloadDepth)
        throw TavroEngine::TavroException("Invalid key/value type.");
    switch (value.kind) {
    case K::kDictionary:
        out.kind = S::kHashtable;
        for (const auto& [key, entry] : value.entries) {
            if (key.kind != K::kString)
                throw TavroEngine::TavroException("Invalid key/value type.");
            PushScriptValue converted;
            if (ConvertPushValue(entry, converted, depth + 1))
                out.hashtable.emplace_back(key.text, std::move(converted));
        }
        return true;
    case K::kArray:
        out.kind = S::kArrayList;
        for (const PushPlatformValue& element : value.elements) {
            PushScriptValue converted;
            if (ConvertPushValue(element, converted, depth + 1))
                out.arrayList.push_back(std::move(converted));
        }
        return true;
    case K::kString:
        out.kind = S::kString;
        out.text = value.text;
        return true;
    case K::kData:
        out.kind = S::kArrayList;
        for (unsigned char byte : value.text) {
            PushScriptValue b;
            b.kind = S::kByte;
            b.integer = byte;
            out.arrayList.push_back(b);
        }
        return true;
    case K::kDate: {
        const double ticks = std::trunc(value.number * 10000000.0);
        // Outside DateTime's range the conversion would overflow: such a date converts to nothing.
        if (!std::isfinite(ticks) || ticks < -double(kPushTicksAt2001) ||
            ticks > double(kPushMaxTicks - kPushTicksAt2001))
            return false;
        out.kind = S::kDateTime;
        out.integer = int64_t(ticks) + kPushTicksAt2001;
        return true;
    }
    case K::kNumber:
        if (value.text.size() != 1)
            return false;
        switch (value.text[0]) {
        case 'c': out.kind = S::kBoolean; out.integer = value.number != 0; return true;
        case 'd': out.kind = S::kDouble; out.real = value.number; return true;
        case 'f': out.kind = S::kSingle; out.real = double(float(value.number)); return true;
        case 'i': out.kind = S::kInt32; out.integer = int32_t(int64_t(value.number)); return true;
        case 'q': out.kind = S::kInt64; out.integer = int64_t(value.number); return true;
        default: return false;
        }
    case K::kOther:
        break;
    }
    throw TavroEngine::TavroException("Invalid key/value type.");
}

} // namespace

bool ConvertPushValueToScript(const PushPlatformValue& value, PushScriptValue& out) {
    out = PushScriptValue();
    return ConvertPushValue(value, out, 0);
}

void SetPushBackendKeysForBundle(const std::string& bundleIdentifier) {
    // Settings: TAVRO_BACKEND_RELEASE_ID / _DEVELOPMENT_ID name the two bundle identifiers, and
    // TAVRO_BACKEND_{RELEASE,DEVELOPMENT,OTHER}_{APP,CLIENT}_KEY hold the three key pairs.
    auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    std::string pair = "OTHER";
    if (!bundleIdentifier.empty() && bundleIdentifier == setting("TAVRO_BACKEND_RELEASE_ID"))
        pair = "RELEASE";
    else if (!bundleIdentifier.empty() && bundleIdentifier == setting("TAVRO_BACKEND_DEVELOPMENT_ID"))
        pair = "DEVELOPMENT";
    ios::SetBackendKeys(setting(("TAVRO_BACKEND_" + pair + "_APP_KEY").c_str()),
                        setting(("TAVRO_BACKEND_" + pair + "_CLIENT_KEY").c_str()));
}

extern "C" {

void pushNotification_Initialize_(const char*, const char*, const char*) {}

void pushNotification_SetConfig_(bool notification, bool rescue) {
    ios::Installation& installation = ios::Installation::Current();
    installation.SetValue("pushNotification", ios::JsonBool(notification));
    installation.SetValue("pushRescue", ios::JsonBool(rescue));
    if (!installation.DeviceToken().empty())
        installation.SaveInBackground();
}

char* pushNotification_GetBundleIdentifier_() { return PushHeapCopy(ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or("")); }

void pushNotification_DeleteBadge_() { ios::SetApplicationIconBadgeNumber(0); }

char* pushNotification_GetObjectId_() {
    const std::string id = ios::Installation::Current().ObjectId();
    return id.empty() ? nullptr : PushHeapCopy(id);
}

void pushNotification_SendMessage_(const char* title, const char* message) {
    ios::JsonValue where = ios::JsonObject();
    ios::JsonSet(where, "pushRescue", ios::JsonBool(true));
    SendRescuePush(title, message, where);
}

void pushNotification_SendMessageWithTarget_(const char* title, const char* message, const char* const* targets,
                                             int32_t count) {
    ios::JsonValue ids = ios::JsonArray();
    for (int32_t i = 0; targets != nullptr && i < count && targets[i] != nullptr; ++i)
        ids.array.push_back(ios::JsonString(targets[i]));
    ios::JsonValue in = ios::JsonObject();
    ios::JsonSet(in, "$in", ids);
    ios::JsonValue where = ios::JsonObject();
    ios::JsonSet(where, "objectId", in);
    ios::JsonSet(where, "pushRescue", ios::JsonBool(true));
    SendRescuePush(title, message, where);
}

} // extern "C"
