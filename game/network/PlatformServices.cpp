/*
 * Forwards push, tracking and achievement calls to the callbacks last installed. The callbacks and
 * the list of sent events live in function-local statics, built on first use and shared by all
 * callers; a call whose callback is empty does nothing, or yields no id.
 */
#include "game/network/PlatformServices.h"

namespace Tovrin1 {

namespace {
PushNotification::Service& PushService() {
    static PushNotification::Service service;
    return service;
}
AdTracker::Service& TrackerService() {
    static AdTracker::Service service;
    return service;
}
std::vector<int>& SentEventList() {
    static std::vector<int> sent;
    return sent;
}
} // namespace

// Replaces the service as a whole: a callback left empty in the new one is gone, even if the
// earlier one had it.
void PushNotification::Install(Service service) {
    PushService() = std::move(service);
}
NString PushNotification::getObjectId() {
    return PushService().objectId ? PushService().objectId() : std::nullopt;
}
void PushNotification::sendMessage(const NString& title, const NString& message,
                                   const std::vector<std::string>& targets) {
    if (PushService().sendMessage)
        PushService().sendMessage(title, message, targets);
}

void AdTracker::Install(Service service) {
    TrackerService() = std::move(service);
}
void AdTracker::sendEvent(int eventId) {
    // Recorded before the callback is tested, so an event sent with no tracker installed still
    // appears in SentEvents.
    SentEventList().push_back(eventId);
    if (TrackerService().event)
        TrackerService().event(eventId);
}
void AdTracker::sendPayment(const std::string& itemName, int quantity, const std::string& currency, double price) {
    if (TrackerService().payment)
        TrackerService().payment(itemName, quantity, currency, price);
}
// Returns a copy, which later events do not change.
std::vector<int> AdTracker::SentEvents() {
    return SentEventList();
}

namespace {
std::function<void(const std::string&)>& Unlock() {
    static std::function<void(const std::string&)> unlock;
    return unlock;
}
} // namespace

void SocialPlatforms::Install(std::function<void(const std::string& achievementId)> unlock) {
    Unlock() = std::move(unlock);
}
void SocialPlatforms::unlockAchievement(const std::string& achievementId) {
    if (Unlock())
        Unlock()(achievementId);
}

} // namespace Tovrin1
