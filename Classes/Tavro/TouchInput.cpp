#include "Classes/Tavro/TouchInput.h"

#include "Classes/Tavro/EngineEntryPoints.h"
#include "Classes/Tavro/Sensors.h"
#include "Classes/UI/TavroView.h"
#include "engine/player/SensorInput.h"
#include "engine/player/TouchTracking.h"
#include "platform/ios/Device.h"
#include "platform/ios/Touch.h"

namespace {

void ForwardTouches(int, const ios::TouchSet& touches, const ios::TouchEvent& event) {
    ProcessTouchEvents(touches, event.AllTouches());
}

void EndTouchOrientationNotifications() {
    ios::Device& device = ios::Device::Current();
    if (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
}

} // namespace

void InstallTouchInput(ios::View* engineView) {
    SetTouchEngineView(engineView);
    SetTavroTouchHandler(engineView != nullptr ? &ForwardTouches : nullptr);
    GetIosShellHooks().processTouches = engineView != nullptr ? &InputProcessFrame : nullptr;
    TouchInputPlatformHooks hooks;
    if (engineView != nullptr) {
        hooks.pollGameControllers = &PollGameControllers;
        hooks.clearAccelerationEvents = &ClearAccelerationEvents;
        hooks.endOrientationNotifications = &EndTouchOrientationNotifications;
    }
    SetTouchInputPlatformHooks(hooks);
}
