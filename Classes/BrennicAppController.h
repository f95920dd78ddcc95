#pragma once

// The game's application controller: the shell's controller plus what the game needs around the life cycle. It
// chooses the mobile backend's keys by bundle identifier, registers for remote notifications, records the device
// token in the backend's installation (recovering from a duplicate-token refusal on the backend's worker thread,
// never on the main thread), remembers whether the system granted notifications, keeps a launch URL for the
// ad-attribution client, clears the badge, and starts and releases the in-app purchase plug-in with the foreground.
//
// Registered under its class name by RegisterBrennicAppController, which also makes it the delegate class that the
// application loop creates.

#include <string>

#include "Classes/TavroAppController.h"

namespace ios {
class Application;
struct JsonValue;
struct BackendError;
struct PlatformValue;
} // namespace ios

class BrennicAppController : public TavroAppController {
public:
    bool DidFinishLaunching(ios::Application& app, const ios::LaunchOptions& options) override;
    void preStartTavro() override;
    void DidRegisterForRemoteNotifications(ios::Application& app, const std::vector<uint8_t>& deviceToken) override;
    void DidFailToRegisterForRemoteNotifications(ios::Application& app, const std::string& error) override;
    void DidReceiveRemoteNotification(ios::Application& app, const ios::PlatformValue& payload) override;
    void WillEnterForeground(ios::Application& app) override;
    void DidEnterBackground(ios::Application& app) override;
};

void RegisterBrennicAppController();

// Launch step one: on system 8 and later the user-notification settings for badge, sound and alert (7) without
// categories, then the push token; before it the remote notification types 7.
void RegisterForNotificationsAtLaunch(ios::Application& app);

// The bodies of the two registration answers (also what tests drive): the token goes into the backend's
// installation, which is saved; a refusal clears both notification flags of the user defaults.
void RecordRemoteNotificationDeviceToken(const std::vector<uint8_t>& deviceToken);
void RecordRemoteNotificationRegistrationFailure();

// What the log lines show of the installation, a backend error and a push payload. Nothing secret goes into a log:
// the device token is masked wherever it would appear, and of a payload only its keys and numbers are shown (its
// texts may carry personal data).
std::string InstallationLogDescription(const ios::JsonValue& record);
std::string BackendErrorLogDescription(const ios::BackendError& error, const std::string& deviceToken);
std::string PushPayloadLogDescription(const ios::PlatformValue& payload);

// The user-defaults key of the ad-attribution client's launch URL (a setting of the build: TAVRO_TRACKING_URL_KEY).
std::string TrackingLaunchUrlKey();
