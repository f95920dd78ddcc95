/*
 * Keeps two push switches on the current installation and sends rescue pushes whose `where` query
 * picks the receiving installations. Both send functions build their query and pass it to one
 * helper, which adds the common payload. The queries test the same `pushRescue` key that the
 * config call sets, so the spellings must stay equal.
 */
#include "Classes/Plugins/PushNotificationPlugin.h"

#include <cstdlib>
#include <utility>

#include "Classes/Plugins/PluginMessages.h"
#include "platform/ios/Device.h"
#include "platform/ios/MobileBackend.h"
#include "platform/ios/ServiceClient.h"

namespace {

void SendRescuePush(const char* title, const char* message, ios::JsonValue where) {
    ios::JsonValue data = ios::JsonObject();
    ios::JsonSet(data, "title", ios::JsonString(title != nullptr ? title : ""));
    ios::JsonSet(data, "badgeIncrementFlag", ios::JsonBool(false));
    ios::JsonSet(data, "sound", ios::JsonString("default"));
    ios::SendPushInBackground(data, message != nullptr ? message : "", std::move(where), true);
}

} // namespace

void SetPushBackendKeysForBundle(const std::string& bundleIdentifier) {
    // Settings: TAVRO_BACKEND_RELEASE_ID / _DEVELOPMENT_ID name the two bundle identifiers, and
    // TAVRO_BACKEND_{RELEASE,DEVELOPMENT,OTHER}_{APP,CLIENT}_KEY hold the three key pairs.
    auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    std::string pair = "OTHER";
    // An empty identifier stays with OTHER: an unset variable also reads as empty, so without this
    // check the two would match and pick RELEASE.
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
    // Without a device token the values are only set on the installation object; this function
    // starts no save until a later call finds a token.
    if (!installation.DeviceToken().empty())
        installation.SaveInBackground();
}

char* pushNotification_GetBundleIdentifier_() { return PluginHeapCopy(ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or("")); }

void pushNotification_DeleteBadge_() { ios::SetApplicationIconBadgeNumber(0); }

char* pushNotification_GetObjectId_() {
    const std::string id = ios::Installation::Current().ObjectId();
    // Tested here because PluginHeapCopy would turn an empty identifier into a one-byte empty
    // text, not null.
    return id.empty() ? nullptr : PluginHeapCopy(id);
}

void pushNotification_SendMessage_(const char* title, const char* message) {
    ios::JsonValue where = ios::JsonObject();
    ios::JsonSet(where, "pushRescue", ios::JsonBool(true));
    SendRescuePush(title, message, where);
}

void pushNotification_SendMessageWithTarget_(const char* title, const char* message, const char* const* targets,
                                             int32_t count) {
    ios::JsonValue ids = ios::JsonArray();
    // With a count of 3 and the entries "a", null, "b", only "a" is taken. A null array or a count
    // of zero or less leaves the list empty, and the push is still handed on with that empty list.
    for (int32_t i = 0; targets != nullptr && i < count && targets[i] != nullptr; ++i)
        ids.array.push_back(ios::JsonString(targets[i]));
    ios::JsonValue in = ios::JsonObject();
    ios::JsonSet(in, "$in", ids);
    ios::JsonValue where = ios::JsonObject();
    ios::JsonSet(where, "objectId", in);
    // Both conditions stand in one query, so a listed installation must also have its rescue
    // switch on.
    ios::JsonSet(where, "pushRescue", ios::JsonBool(true));
    SendRescuePush(title, message, where);
}

} // extern "C"
