/*
 * Adds the game's push, launch URL and purchase steps to the life-cycle calls of the base
 * controller. At launch it registers for notifications; the system's answer arrives later in one
 * of the two registration callbacks, which pass it to the free Record functions. A token is stored
 * in the current installation and saved in the background, with one second attempt under an
 * existing record's id. Text from the installation, from backend errors and from payloads passes
 * through the description functions before it is printed.
 */
#include "Classes/BrennicAppController.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/Plugins/InAppPurchase.h"
#include "Classes/Plugins/PushNotificationPlugin.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/core/log/Log.h"
#include "platform/ios/Application.h"
#include "platform/ios/Device.h"
#include "platform/ios/MobileBackend.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/UserDefaults.h"

namespace {

constexpr unsigned kBadgeSoundAlert = ios::Application::kNotificationTypeBadge |
                                      ios::Application::kNotificationTypeSound |
                                      ios::Application::kNotificationTypeAlert; // 7

constexpr const char* kMasked = "<masked>";

// Walks nested objects so that a deviceToken member is found at any object depth. The mask applies
// only to a string under exactly that key; a value that is not an object is written as plain JSON.
void DescribeJson(const ios::JsonValue& value, std::string* out) {
    switch (value.type) {
    case ios::JsonValue::Type::kObject:
        *out += "{";
        for (const auto& [key, member] : value.object) {
            *out += key + " = ";
            // The device token is what addresses pushes to this device: it is never written out.
            if (key == "deviceToken" && member.type == ios::JsonValue::Type::kString)
                *out += kMasked;
            else
                DescribeJson(member, out);
            *out += "; ";
        }
        *out += "}";
        return;
    default: *out += ios::WriteJson(value); return;
    }
}

} // namespace

std::string InstallationLogDescription(const ios::JsonValue& record) {
    std::string out;
    DescribeJson(record, &out);
    return out;
}

std::string BackendErrorLogDescription(const ios::BackendError& error, const std::string& deviceToken) {
    // A backend's message may quote the record it refused: the token is taken out of it.
    std::string message = error.message;
    // An empty token would be found at every position and the loop would never end. After a
    // replacement the search goes on behind the mask, so inserted text is not searched again: with
    // token "ab12" in "token ab12 in use" the match is at 6 and the next search starts at 6 + 8 =
    // 14.
    if (!deviceToken.empty())
        for (size_t at = message.find(deviceToken); at != std::string::npos; at = message.find(deviceToken, at))
            message.replace(at, deviceToken.size(), kMasked), at += std::char_traits<char>::length(kMasked);
    return "{code = " + std::to_string(error.code) + "; message = \"" + message + "\"; }";
}

// Recurses through dictionaries and arrays, so the masking reaches every level. A payload with aps
// holding badge 3 gives "{aps = {badge = 3; }; }". A key that is not a string is masked like a
// text value.
std::string PushPayloadLogDescription(const ios::PlatformValue& payload) {
    // Keys and numbers (badge counts, flags) are shown; texts, data and dates, which may carry personal data, are not.
    switch (payload.kind) {
    case ios::PlatformValue::Kind::kDictionary: {
        std::string out = "{";
        for (const auto& [key, value] : payload.entries)
            out += (key.kind == ios::PlatformValue::Kind::kString ? key.text : std::string(kMasked)) + " = " +
                   PushPayloadLogDescription(value) + "; ";
        return out + "}";
    }
    case ios::PlatformValue::Kind::kArray: {
        std::string out = "(";
        for (size_t i = 0; i < payload.elements.size(); ++i)
            out += (i > 0 ? ", " : "") + PushPayloadLogDescription(payload.elements[i]);
        return out + ")";
    }
    case ios::PlatformValue::Kind::kNumber: {
        char number[32];
        // Seventeen significant digits identify a double exactly, while whole numbers stay short:
        // 3 prints as "3". The longest result, with sign and a three-digit exponent, has 24
        // characters and fits the buffer.
        std::snprintf(number, sizeof number, "%.17g", payload.number);
        return number;
    }
    default: return kMasked;
    }
}

std::string TrackingLaunchUrlKey() {
    const char* key = std::getenv("TAVRO_TRACKING_URL_KEY");
    // A variable that is set but empty counts as unset.
    return key != nullptr && *key != '\0' ? key : "TrackingLaunchURL";
}

void RegisterForNotificationsAtLaunch(ios::Application& app) {
    // System 8 asks the user for the kinds of notification separately from the push token.
    if (TavroSystemAtLeast(TavroSystemVersion::k80)) {
        app.RegisterUserNotificationSettings(ios::Application::UserNotificationSettings{kBadgeSoundAlert, {}});
        app.RegisterForRemoteNotifications();
    } else {
        app.RegisterForRemoteNotificationTypes(kBadgeSoundAlert);
    }
}

bool BrennicAppController::DidFinishLaunching(ios::Application& app, const ios::LaunchOptions& options) {
    RegisterForNotificationsAtLaunch(app);
    if (!options.url.empty()) {
        ios::UserDefaults& defaults = ios::UserDefaults::Standard();
        // Stored before the base class runs its launch, so code started from there already finds
        // the URL. A launch without a URL leaves an earlier stored one in place.
        defaults.SetString(TrackingLaunchUrlKey(), options.url);
        defaults.Synchronize();
    }
    return TavroAppController::DidFinishLaunching(app, options);
}

void BrennicAppController::preStartTavro() {
    PrintfConsole("PreStartTavro\n");
    // A bundle without an identifier passes an empty string on, so the backend call is made either
    // way.
    SetPushBackendKeysForBundle(ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or(""));
    if (ios::Application* app = ios::Application::Shared())
        app->RegisterForRemoteNotificationTypes(kBadgeSoundAlert);
}

void BrennicAppController::DidRegisterForRemoteNotifications(ios::Application&, const std::vector<uint8_t>& token) {
    RecordRemoteNotificationDeviceToken(token);
}

void BrennicAppController::DidFailToRegisterForRemoteNotifications(ios::Application&, const std::string&) {
    // Only the game's two switches turn off: the base version (which hands the error to the engine) is not called.
    RecordRemoteNotificationRegistrationFailure();
}

// Returns before the save has finished. The badge is cleared and push_notification_os_setting set
// whatever the backend answers, so that flag tells that the system gave a token, not that the
// backend has it.
void RecordRemoteNotificationDeviceToken(const std::vector<uint8_t>& token) {
    ios::Installation& installation = ios::Installation::Current();
    installation.SetDeviceTokenFromData(token);
    installation.SetValue("osVersion", ios::JsonString(GetDeviceSystemVersion().value_or("")));
    // The completion runs on the backend's worker thread, so the synchronous look-up of the duplicate-token
    // recovery never holds the main thread.
    installation.SaveInBackground([](const std::optional<ios::BackendError>& error) {
        // The completion captures nothing and fetches the installation again, so it depends on no
        // local of the function that started the save.
        ios::Installation& current = ios::Installation::Current();
        if (!error) {
            PrintfConsole("didRegisterForRemoteNotification/installation save successed.\n");
            PrintfConsole("currentInstallation:%s\n", InstallationLogDescription(current.Snapshot()).c_str());
            return;
        }
        // This code means another record already holds the token. The look-up finds that record,
        // and the current installation takes over its objectId, so that the second save addresses
        // the existing record instead of a new one.
        if (error->code == 409001) {
            ios::BackendError findError;
            std::optional<ios::JsonValue> existing =
                ios::FindFirstInstallationWithDeviceToken(current.DeviceToken(), &findError);
            const ios::JsonValue* id = existing ? existing->Find("objectId") : nullptr;
            // A failed look-up, an empty result and a record without a text id all end here; the
            // installation keeps its old id and no second save is made.
            if (id == nullptr || id->type != ios::JsonValue::Type::kString) {
                PrintfConsole("Can't get first object from Installation Class.\n");
                return;
            }
            current.SetObjectId(id->string);
            current.SaveInBackground([](const std::optional<ios::BackendError>& again) {
                ios::Installation& saved = ios::Installation::Current();
                // A second refusal is only logged. The recovery does not start again from here, so
                // two installations cannot keep it going in a loop.
                if (again)
                    PrintfConsole("CurrentInstallation can't save data:%s\n",
                                  BackendErrorLogDescription(*again, saved.DeviceToken()).c_str());
                else
                    PrintfConsole("currentInstallation:%s\n", InstallationLogDescription(saved.Snapshot()).c_str());
            });
            return;
        }
        PrintfConsole("installation can't save:%s\n", BackendErrorLogDescription(*error, current.DeviceToken()).c_str());
    });
    ios::SetApplicationIconBadgeNumber(0);
    ios::UserDefaults::Standard().SetBool("push_notification_os_setting", true);
}

// Clears both flags, while a later token sets only push_notification_os_setting again;
// push_notification stays false until other code turns it on.
void RecordRemoteNotificationRegistrationFailure() {
    ios::UserDefaults& defaults = ios::UserDefaults::Standard();
    defaults.SetBool("push_notification", false);
    defaults.SetBool("push_notification_os_setting", false);
}

void BrennicAppController::DidReceiveRemoteNotification(ios::Application& app, const ios::PlatformValue& payload) {
    // Only the log line gets the masked description; the base class receives the full payload.
    PrintfConsole("pushInfo: %s\n", PushPayloadLogDescription(payload).c_str());
    TavroAppController::DidReceiveRemoteNotification(app, payload);
}

void BrennicAppController::WillEnterForeground(ios::Application& app) {
    // The base class goes first in both directions, here and in DidEnterBackground. The purchase
    // plug-in started here is released there, so the two calls must stay a pair.
    TavroAppController::WillEnterForeground(app);
    PrintfConsole("initInAppPurchase.\n");
    _initInAppPurchase("Purchase");
    ios::SetApplicationIconBadgeNumber(0);
}

void BrennicAppController::DidEnterBackground(ios::Application& app) {
    TavroAppController::DidEnterBackground(app);
    PrintfConsole("releaseInAPpPurchase.\n");
    _releaseInAppPurchase();
}

void RegisterBrennicAppController() {
    ios::RegisterApplicationDelegateClass("BrennicAppController",
                                          [] { return std::make_unique<BrennicAppController>(); });
    // Must be the same text as the name registered above, since the delegate class is looked up by
    // it.
    DelegateClassName = "BrennicAppController";
}
