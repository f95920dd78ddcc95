#pragma once

// The game's application controller: the shell's controller plus what the game needs around the life cycle. It
// chooses the mobile backend's keys by bundle identifier, registers for remote notifications, records the device
// token in the backend's installation (recovering from a duplicate-token refusal on the backend's worker thread,
// never on the main thread), remembers whether the system granted notifications, keeps a launch URL for the
// ad-attribution client, clears the badge, and starts and releases the in-app purchase plug-in with the foreground.
//
// Registered under its class name by RegisterBrennicAppController, which also makes it the delegate class that the
// application loop creates.

#include "Classes/TavroAppController.h"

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

// The bodies of the two registration answers (also what tests drive): the token goes into the backend's
// installation, which is saved; a refusal clears both notification flags of the user defaults.
void RecordRemoteNotificationDeviceToken(const std::vector<uint8_t>& deviceToken);
void RecordRemoteNotificationRegistrationFailure();

// The user-defaults key of the ad-attribution client's launch URL (a setting of the build: TAVRO_TRACKING_URL_KEY).
std::string TrackingLaunchUrlKey();
