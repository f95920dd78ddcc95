#pragma once

// What the server client uses of the platform's native services: the push service (its installation id, sent with
// login and character creation; rescue notices to other players) and the ad-attribution tracker (login, tutorial
// and payment reports). The platform layer installs the real services at start-up; until then the push service has
// no id and sends nothing, and reports go nowhere. Tests install recorders. Main thread only.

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

    // The tracker's event numbers (settings of the build; the values the tracker account defines).
    static int LoginEvent();
    static int TutorialFinishedEvent();
    static int FirstPaymentEvent();
    static void SetEventNumbers(int login, int tutorialFinished, int firstPayment);
};

// The platform's game service: achievements the mission end reports.
class SocialPlatforms {
public:
    static void Install(std::function<void(const std::string& achievementId)> unlock);
    static void unlockAchievement(const std::string& achievementId);
};

} // namespace Tovrin1
