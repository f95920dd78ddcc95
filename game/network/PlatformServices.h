#pragma once

// What the server client uses of the platform's native services: the push service (its installation id, sent with
// login and character creation; rescue notices to other players), the ad-attribution tracker (login, character,
// tutorial, payment, share and invite reports) and the game service's achievements. The server client sits below
// the game system layer, so each is a seam that the system layer's singleton installs when it wakes in the boot
// scene: Sys::PushNotification the push routes, Sys::TrackingLauncher (as it starts the tracking client) the
// tracker's native reports, Sys::SocialPlatforms the unlock. Until then the push service has no id and sends
// nothing, and reports go nowhere. Tests install recorders. Main thread only.

#include "game/data/model/ReplyValue.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovrin1 {

class PushNotification {
public:
    struct Service {
        std::function<NString()> objectId;
        std::function<void(const NString& title, const NString& message, const std::vector<std::string>& targets)>
            sendMessage;
    };
    static void Install(Service service);
    // The installation id, absent or empty when there is none.
    static NString getObjectId();
    static void sendMessage(const NString& title, const NString& message, const std::vector<std::string>& targets);
};

// The one script-side wrapper of the tracking service. Event numbers are the build's constants
// (GameConfig::AdTracking_Id_*). Every report is also kept in order, so a test reads back what the game reported.
class AdTracker {
public:
    struct Service {
        std::function<void(int eventId)> event;
        std::function<void(const std::string& itemName, int quantity, const std::string& currency, double price)>
            payment;
    };
    static void Install(Service service);
    static void sendEvent(int eventId);
    static void sendPayment(const std::string& itemName, int quantity, const std::string& currency, double price);
    static std::vector<int> SentEvents();
};

// The platform's game service: achievements the mission end reports.
class SocialPlatforms {
public:
    static void Install(std::function<void(const std::string& achievementId)> unlock);
    static void unlockAchievement(const std::string& achievementId);
};

} // namespace Tovrin1
