#include "Classes/BrennicAppController.h"

#include <cstdlib>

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

std::string TrackingLaunchUrlKey() {
    const char* key = std::getenv("TAVRO_TRACKING_URL_KEY");
    return key != nullptr && *key != '\0' ? key : "TrackingLaunchURL";
}

bool BrennicAppController::DidFinishLaunching(ios::Application& app, const ios::LaunchOptions& options) {
    app.RegisterForRemoteNotifications();
    if (!options.url.empty()) {
        ios::UserDefaults& defaults = ios::UserDefaults::Standard();
        defaults.SetString(TrackingLaunchUrlKey(), options.url);
        defaults.Synchronize();
    }
    return TavroAppController::DidFinishLaunching(app, options);
}

void BrennicAppController::preStartTavro() {
    PrintfConsole("PreStartTavro\n");
    SetPushBackendKeysForBundle(ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or(""));
    if (ios::Application* app = ios::Application::Shared())
        app->RegisterForRemoteNotifications();
}

void BrennicAppController::DidRegisterForRemoteNotifications(ios::Application&, const std::vector<uint8_t>& token) {
    RecordRemoteNotificationDeviceToken(token);
}

void BrennicAppController::DidFailToRegisterForRemoteNotifications(ios::Application&, const std::string&) {
    // Only the game's two switches turn off: the base version (which hands the error to the engine) is not called.
    RecordRemoteNotificationRegistrationFailure();
}

void RecordRemoteNotificationDeviceToken(const std::vector<uint8_t>& token) {
    ios::Installation& installation = ios::Installation::Current();
    installation.SetDeviceTokenFromData(token);
    installation.SetValue("osVersion", ios::JsonString(GetDeviceSystemVersion().value_or("")));
    // The completion runs on the backend's worker thread, so the synchronous look-up of the duplicate-token
    // recovery never holds the main thread.
    installation.SaveInBackground([](const std::optional<ios::BackendError>& error) {
        ios::Installation& current = ios::Installation::Current();
        if (!error) {
            PrintfConsole("didRegisterForRemoteNotification/installation save successed.\n");
            return;
        }
        if (error->code == 409001) {
            ios::BackendError findError;
            std::optional<ios::JsonValue> existing =
                ios::FindFirstInstallationWithDeviceToken(current.DeviceToken(), &findError);
            const ios::JsonValue* id = existing ? existing->Find("objectId") : nullptr;
            if (id == nullptr || id->type != ios::JsonValue::Type::kString) {
                PrintfConsole("Can't get first object from Installation Class.\n");
                return;
            }
            current.SetObjectId(id->string);
            current.SaveInBackground([](const std::optional<ios::BackendError>& again) {
                if (again)
                    PrintfConsole("CurrentInstallation can't save data:%lld\n", static_cast<long long>(again->code));
            });
            return;
        }
        // Only the code: the record holds the device token, which is not logged.
        PrintfConsole("installation can't save:%lld\n", static_cast<long long>(error->code));
    });
    ios::SetApplicationIconBadgeNumber(0);
    ios::UserDefaults::Standard().SetBool("push_notification_os_setting", true);
}

void RecordRemoteNotificationRegistrationFailure() {
    ios::UserDefaults& defaults = ios::UserDefaults::Standard();
    defaults.SetBool("push_notification", false);
    defaults.SetBool("push_notification_os_setting", false);
}

void BrennicAppController::DidReceiveRemoteNotification(ios::Application& app, const ios::PlatformValue& payload) {
    // The payload is not written out: it may carry personal data.
    PrintfConsole("pushInfo: %zu entries\n", payload.entries.size());
    TavroAppController::DidReceiveRemoteNotification(app, payload);
}

void BrennicAppController::WillEnterForeground(ios::Application& app) {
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
    DelegateClassName() = "BrennicAppController";
}
