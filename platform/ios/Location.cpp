#include "platform/ios/Location.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/ios/Faults.h"
#include "platform/ios/InputEvent.h"
#include "platform/ios/RunLoop.h"

namespace ios {
namespace {

struct ServiceState {
    bool hasLocation = false;
    Location location;
    bool hasHeading = false;
    Heading heading;
    std::vector<LocationManager*> managers;
};

ServiceState& State() {
    static ServiceState* state = new ServiceState();
    return *state;
}

// Runs `action` on the manager from the main run loop when it still exists then.
template <typename Action> void Later(const std::shared_ptr<LocationManager*>& self, Action action) {
    std::weak_ptr<LocationManager*> weak = self;
    RunLoop::Main().Async([weak, action] {
        if (std::shared_ptr<LocationManager*> alive = weak.lock())
            action(**alive);
    });
}

} // namespace

LocationManager::LocationManager() : m_Self(std::make_shared<LocationManager*>(this)) {
    State().managers.push_back(this);
}

LocationManager::~LocationManager() {
    std::vector<LocationManager*>& managers = State().managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

bool LocationManager::LocationServicesEnabled() {
    return !IsFaultSet(Fault::kLocationUnavailable);
}

bool LocationManager::HeadingAvailable() {
    return LocationServicesEnabled();
}

void LocationManager::StartUpdatingLocation() {
    if (!LocationServicesEnabled()) {
        Later(m_Self, [](LocationManager& manager) { manager.Fail(); });
        return;
    }
    const bool wasUpdating = m_UpdatingLocation;
    m_UpdatingLocation = true;
    if (!wasUpdating && State().hasLocation)
        Later(m_Self, [](LocationManager& manager) {
            if (manager.m_UpdatingLocation && State().hasLocation)
                manager.Deliver(State().location);
        });
}

void LocationManager::StartUpdatingHeading() {
    if (!HeadingAvailable()) {
        Later(m_Self, [](LocationManager& manager) { manager.Fail(); });
        return;
    }
    const bool wasUpdating = m_UpdatingHeading;
    m_UpdatingHeading = true;
    if (!wasUpdating && State().hasHeading)
        Later(m_Self, [](LocationManager& manager) {
            if (manager.m_UpdatingHeading && State().hasHeading)
                manager.DeliverHeading(State().heading);
        });
}

void LocationManager::Deliver(const Location& location) {
    if (m_HasLocation && m_DistanceFilter > 0.0 && DistanceBetween(m_Last, location) < m_DistanceFilter)
        return;
    const Location previous = m_Last;
    const bool hadPrevious = m_HasLocation;
    m_Last = location;
    m_HasLocation = true;
    if (m_Delegate != nullptr)
        m_Delegate->DidUpdateToLocation(*this, location, hadPrevious ? &previous : nullptr);
}

void LocationManager::DeliverHeading(const Heading& heading) {
    if (m_Delegate != nullptr)
        m_Delegate->DidUpdateHeading(*this, heading);
}

void LocationManager::Fail() {
    m_UpdatingLocation = false;
    m_UpdatingHeading = false;
    if (m_Delegate != nullptr)
        m_Delegate->DidFail(*this);
}

void LocationManager::Apply(const InputEvent& event) {
    ServiceState& state = State();
    // Without a time in the record, the fix is from now.
    const double timestamp =
        event.timestamp > 0.0
            ? event.timestamp
            : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const bool heading = event.type == InputEvent::Type::kHeading;
    const bool fail = !heading && event.action == "fail";
    if (heading) {
        state.hasHeading = true;
        state.heading = Heading{event.geo[0], event.geo[1], event.geo[2], event.geo[3], event.geo[4], timestamp};
    } else if (!fail) {
        state.hasLocation = true;
        state.location = Location{event.geo[0], event.geo[1], event.geo[2], event.geo[3], event.geo[4], timestamp};
    }
    // A delegate may create or destroy managers: deliver to the ones alive now, checking each is still there.
    const std::vector<LocationManager*> managers = state.managers;
    for (LocationManager* manager : managers) {
        if (std::find(state.managers.begin(), state.managers.end(), manager) == state.managers.end())
            continue;
        if (fail && (manager->m_UpdatingLocation || manager->m_UpdatingHeading))
            manager->Fail();
        else if (heading && manager->m_UpdatingHeading)
            manager->DeliverHeading(state.heading);
        else if (!heading && !fail && manager->m_UpdatingLocation)
            manager->Deliver(state.location);
    }
}

void LocationManager::ResetService() {
    ServiceState& state = State();
    state.hasLocation = false;
    state.location = Location();
    state.hasHeading = false;
    state.heading = Heading();
}

double LocationManager::DistanceBetween(const Location& a, const Location& b) {
    constexpr double kEarthRadius = 6371000.0;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * kRadians) *
                                                                   std::cos(b.latitude * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

} // namespace ios
