/*
 * Wires a view into the engine's touch tracking by installing, or with null removing, a set of
 * function pointers. Touches then flow from the view through `ForwardTouches` to the engine's
 * event passes, while the per-frame hook runs the tracking step.
 */
#include "Classes/Tavro/TouchInput.h"

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/UI/TavroView.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Device.h"
#include "platform/ios/Touch.h"

namespace {

// The game view's handlers by phase: began, moved, ended, cancelled.
void ForwardTouches(int phase, const ios::TouchSet& touches, const ios::TouchEvent& event) {
    switch (phase) {
    case 0:
        IosTouchesBegan(touches, event);
        break;
    case 1:
        IosTouchesMoved(touches, event);
        break;
    case 2:
        IosTouchesEnded(touches, event);
        break;
    // Phase 3, and any code not listed above, counts as cancelled.
    default:
        IosTouchesCancelled(touches, event);
        break;
    }
}

void EndTouchOrientationNotifications() {
    ios::Device& device = ios::Device::Current();
    // Asked first, so that an end call is not made when no notifications are being generated.
    if (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
}

} // namespace

void InstallTouchInput(ios::View* engineView) {
    SetTouchEngineView(engineView);
    SetTavroTouchHandler(engineView != nullptr ? &ForwardTouches : nullptr);
    GetIosShellHooks().processTouches = engineView != nullptr ? &InputProcessFrame : nullptr;
    // For a null view this stays as constructed and is still installed below, replacing the hooks
    // of the earlier view.
    TouchInputPlatformHooks hooks;
    if (engineView != nullptr) {
        hooks.pollGameControllers = &PollGameControllers;
        hooks.clearAccelerationEvents = &ClearAccelerationEvents;
        hooks.endOrientationNotifications = &EndTouchOrientationNotifications;
    }
    SetTouchInputPlatformHooks(hooks);
}
