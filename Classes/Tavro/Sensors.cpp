/*
 * Collects motion, game controller and location readings in one static shell record and passes
 * them on to the engine. Motion is pulled once per frame by `UpdateDeviceMotion`, while
 * accelerometer samples, controller pause presses and location reports arrive through callbacks.
 * Vectors go through a shared turn into the content orientation, which an installed source or else
 * the main screen supplies. `CoreMotionStart` has to run before motion readings exist, and
 * `InitGameControllers` before polling does anything; `ResetSensors` takes the record back for a
 * restart.
 */
#include "Classes/Tavro/Sensors.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Classes/Tavro/EngineEntryPoints.h"
#include "engine/player/KeyNames.h"
#include "engine/player/SensorInput.h"
#include "platform/ios/Location.h"
#include "platform/ios/Motion.h"
#include "platform/ios/Screen.h"

namespace {

struct Quat {
    float x, y, z, w;
};

// Turns the device's attitude into the interface's frame, per content orientation 1..4.
constexpr Quat kOrientationCorrection[5] = {
    {0.0f, 0.0f, 0.0f, 1.0f},                // unused
    {0.0f, 0.0f, 0.0f, 1.0f},                // portrait
    {0.0f, 0.0f, 1.0f, 0.0f},                // portrait upside down
    {0.0f, 0.0f, 0.70710677f, -0.70710677f}, // landscape left
    {0.0f, 0.0f, -0.70710677f, -0.70710677f} // landscape right
};

constexpr float kLocationDesiredAccuracy = float(ios::LocationManager::kAccuracyKilometer);
constexpr float kLocationDistanceFilter = 500.0f;

// The platform manager's delegate: hands each report to the engine-side delegate.
class LocationServiceForwarder final : public ios::LocationManagerDelegate {
public:
    // Copies field by field into a plain struct, so the engine-side delegate needs no platform
    // type. The previous location, the last argument, is not used.
    void DidUpdateToLocation(ios::LocationManager&, const ios::Location& location, const ios::Location*) override {
        LocationSample sample;
        sample.timestamp = location.timestamp;
        sample.latitude = location.latitude;
        sample.longitude = location.longitude;
        sample.altitude = location.altitude;
        sample.horizontalAccuracy = location.horizontalAccuracy;
        sample.verticalAccuracy = location.verticalAccuracy;
        m_Delegate.DidUpdateToLocation(sample);
    }
    void DidUpdateHeading(ios::LocationManager&, const ios::Heading& heading) override {
        HeadingSample sample;
        sample.magneticHeading = heading.magneticHeading;
        sample.trueHeading = heading.trueHeading;
        sample.x = heading.x, sample.y = heading.y, sample.z = heading.z;
        sample.timestamp = heading.timestamp;
        m_Delegate.DidUpdateHeading(sample);
    }
    bool ShouldDisplayHeadingCalibration(ios::LocationManager&) override {
        return m_Delegate.ShouldDisplayHeadingCalibration();
    }
    void DidFail(ios::LocationManager&) override { m_Delegate.DidFailWithError(); }

private:
    // Carries no state of its own: the statuses live in the shell record, where the delegate's
    // static getters find them.
    LocationServiceDelegate m_Delegate;
};

struct SensorShell {
    std::unique_ptr<ios::MotionManager> motionManager;
    std::unique_ptr<ios::LocationManager> locationManager;
    LocationServiceForwarder locationForwarder;
    bool motionQueue = false; // samples arrive through the platform's run loop
    float motionUpdateInterval = 0.0f;
    bool gyroscopeEnabled = false; // the program entry turns the motion sensors on
    bool rotateToInterface = true;
    bool controllerFrameworkLoaded = false;
    bool controllerClass = false;
    // Indexed by a controller's place in the platform's list. Controllers past the fourth have no
    // slot, so both the handler and the poll check the index.
    bool pauseToggles[4] = {false, false, false, false};
    int32_t locationStatus = 0;
    int32_t headingStatus = 0;
    ContentOrientationSource orientationSource = nullptr;
    // Starts at 1, and `ResetSensors` goes back to the same value.
    std::atomic<uint32_t> inputFrame{1};
};

SensorShell& Shell() {
    // Built at the first call, so code that runs during static initialization can use it too.
    static SensorShell shell;
    return shell;
}

void TurnIfRotating(float& x, float& y) {
    if (Shell().rotateToInterface)
        TurnIntoContentOrientation(GetContentOrientation(), x, y);
}

void OnAccelerometerSample(const ios::AccelerometerSample& sample) {
    float x = static_cast<float>(sample.acceleration.x);
    float y = static_cast<float>(sample.acceleration.y);
    float z = static_cast<float>(sample.acceleration.z);
    // Turned on arrival, with the orientation in effect at that moment and not the one at the next
    // frame.
    TurnIfRotating(x, y);
    IosQueueAcceleration(x, y, z, sample.timestamp);
}

void PauseHandler(ios::GameController& controller) {
    // The handler is told just which controller was pressed, so its slot is found by comparing
    // addresses. The poll walks the same list, which makes the indices agree as long as the list
    // keeps its order.
    std::vector<ios::GameController*> list = ios::GameController::Controllers();
    for (size_t i = 0; i < list.size() && i < 4; ++i)
        if (list[i] == &controller)
            Shell().pauseToggles[i] = !Shell().pauseToggles[i];
}

// Narrows and turns one reading before passing it to the given engine setter, so the four motion
// vectors share the same treatment. z goes through unturned.
void SetVector(void (*set)(float, float, float), const ios::Vector3& v) {
    float x = static_cast<float>(v.x), y = static_cast<float>(v.y), z = static_cast<float>(v.z);
    TurnIfRotating(x, y);
    set(x, y, z);
}

} // namespace

void TurnIntoContentOrientation(int32_t orientation, float& x, float& y) {
    // The old values are kept because the second assignment needs the x that the first has
    // overwritten. For (1, 0), orientation 3 gives (0, 1) and orientation 4 gives (0, -1);
    // orientation 1 and unknown codes change nothing.
    const float ox = x, oy = y;
    switch (orientation) {
    case 2:
        x = -ox, y = -oy;
        break;
    case 3:
        x = -oy, y = ox;
        break;
    case 4:
        x = oy, y = -ox;
        break;
    default:
        break;
    }
}

void SetContentOrientationSource(ContentOrientationSource source) {
    Shell().orientationSource = source;
}

int32_t GetContentOrientation() {
    // An installed source wins over the screen. With neither a source nor a main screen the answer
    // is 1, portrait, which turns nothing.
    if (Shell().orientationSource != nullptr)
        return Shell().orientationSource();
    ios::Screen* screen = ios::Screen::Main();
    // The system's interface numbers match the content codes (3 is the content's landscape left).
    return screen != nullptr ? static_cast<int32_t>(screen->Orientation()) : 1;
}

void SetGyroscopeEnabled(bool enabled) {
    Shell().gyroscopeEnabled = enabled;
}

void SetRotateToInterface(bool rotate) {
    Shell().rotateToInterface = rotate;
}

bool RotateToInterface() {
    return Shell().rotateToInterface;
}

void CoreMotionStart() {
    SensorShell& shell = Shell();
    shell.motionQueue = true;
    // Remembered before the manager is made, since the accelerometer part below depends on it. A
    // repeated call starts the gyroscope and device motion again but leaves a running
    // accelerometer alone.
    const bool existed = shell.motionManager != nullptr;
    if (!existed)
        shell.motionManager = std::make_unique<ios::MotionManager>();
    ios::MotionManager& manager = *shell.motionManager;
    if (shell.gyroscopeEnabled) {
        if (manager.IsGyroAvailable()) {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(shell.motionUpdateInterval);
        }
        if (manager.IsDeviceMotionAvailable()) {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(shell.motionUpdateInterval);
        }
    }
    if (!existed && manager.IsAccelerometerAvailable()) {
        const int32_t frequency = IosAccelerometerFrequency();
        // The check also keeps the division from meeting zero. A frequency of 60 gives an interval
        // of 1/60, about 0.0167 seconds.
        if (frequency >= 1) {
            manager.SetAccelerometerUpdateInterval(1.0 / frequency);
            manager.StartAccelerometerUpdates(&OnAccelerometerSample);
        }
    }
}

void CoreMotionStop() {
    SensorShell& shell = Shell();
    if (shell.motionManager) {
        shell.motionManager->StopGyroUpdates();
        shell.motionManager->StopDeviceMotionUpdates();
        shell.motionManager->StopAccelerometerUpdates();
    }
    // With the manager gone the next `CoreMotionStart` creates a new one, and so starts the
    // accelerometer again. Without a manager this function still runs through harmlessly.
    shell.motionManager.reset();
    shell.motionQueue = false;
}

bool IsGyroAvailable() {
    // Also false before `CoreMotionStart` and after `CoreMotionStop`, whatever the device has,
    // because the question goes to the manager.
    return Shell().motionManager != nullptr && Shell().motionManager->IsGyroAvailable();
}

uint32_t SensorInputFrame() {
    return Shell().inputFrame.load();
}

void UpdateDeviceMotion() {
    SensorShell& shell = Shell();
    // This update opens the input frame the next hand-over delivers; samples from now on belong to it.
    shell.inputFrame.fetch_add(1);
    // The engine's setters are called even when there is no manager or no reading yet; then these
    // initial vectors and the identity attitude go out.
    ios::Vector3 gyroRate, rotationRate, userAcceleration, gravity;
    Quat q{0.0f, 0.0f, 0.0f, 1.0f};
    if (shell.motionManager) {
        // The two readings are checked apart, since the gyroscope can have one while device motion
        // has none, and the other way round.
        if (const ios::Vector3* rate = shell.motionManager->GetGyroRotationRate())
            gyroRate = *rate;
        if (const ios::DeviceMotion* motion = shell.motionManager->GetDeviceMotion()) {
            q = Quat{static_cast<float>(motion->attitude.x), static_cast<float>(motion->attitude.y),
                     static_cast<float>(motion->attitude.z), static_cast<float>(motion->attitude.w)};
            rotationRate = motion->rotationRate;
            userAcceleration = motion->userAcceleration;
            gravity = motion->gravity;
        }
    }
    SetVector(&IosSetGyroRotationRate, gyroRate);
    SetVector(&IosSetGyroRotationRateUnbiased, rotationRate);
    SetVector(&IosSetUserAcceleration, userAcceleration);
    SetVector(&IosSetGravity, gravity);

    const int32_t orientation = GetContentOrientation();
    // Orientation 1 needs no turn, and the range check keeps the index inside the five-entry
    // table.
    if (shell.rotateToInterface && orientation >= 2 && orientation <= 4) {
        const Quat& r = kOrientationCorrection[orientation];
        // The quaternion product q * r, with the attitude on the left; the order matters, as the
        // product does not commute. An identity attitude in orientation 3 comes out as the table
        // entry itself, (0, 0, 0.7071, -0.7071).
        q = Quat{q.w * r.x + q.x * r.w + q.y * r.z - q.z * r.y, q.w * r.y - q.x * r.z + q.y * r.w + q.z * r.x,
                 q.w * r.z + q.x * r.y - q.y * r.x + q.z * r.w, q.w * r.w - q.x * r.x - q.y * r.y - q.z * r.z};
    }
    IosSetAttitude(q.x, q.y, q.z, q.w);
}

void InitGameControllers() {
    SensorShell& shell = Shell();
    // The answer is kept, also when it is no, until `ResetSensors` clears the flag and lets the
    // next call ask again.
    if (shell.controllerFrameworkLoaded)
        return;
    shell.controllerClass = ios::GameController::FrameworkAvailable();
    shell.controllerFrameworkLoaded = true;
}

void ReportJoystickButton(int32_t joystick, int32_t button, bool pressed) {
    char name[48];
    // Joystick 2 with button 14 sets "joystick 2 button 14" and then "joystick button 14". The
    // longest name two 32-bit numbers can make is 39 characters, so 48 bytes hold it with its
    // terminator.
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    IosSetKey(IosKeyFromName(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    IosSetKey(IosKeyFromName(name), pressed);
}

void PollGameControllers() {
    SensorShell& shell = Shell();
    if (!shell.controllerClass)
        return;
    std::vector<ios::GameController*> controllers = ios::GameController::Controllers();
    for (size_t index = 0; index < controllers.size(); ++index) {
        ios::GameController& controller = *controllers[index];
        // Joysticks count from 1 in the key names and axis calls, while the list and the pause
        // slots count from 0.
        const int32_t j = static_cast<int32_t>(index) + 1;
        // Controllers may connect at any time, so the handler is attached at the first poll that
        // meets the controller.
        if (!controller.HasPauseHandler())
            controller.SetPauseHandler(&PauseHandler);
        const ios::ExtendedGamepad& pad = controller.Gamepad();
        if (controller.HasExtendedGamepad()) {
            IosSetJoystickAxis(j, 0, pad.leftThumbstick.x);
            // The engine's vertical axes run opposite to the pad's: a stick at y = 0.5 is reported
            // as -0.5.
            IosSetJoystickAxis(j, 1, -pad.leftThumbstick.y);
            IosSetJoystickAxis(j, 2, pad.rightThumbstick.x);
            IosSetJoystickAxis(j, 3, -pad.rightThumbstick.y);
        } else {
            // Without thumbsticks the direction pad drives axes 0 and 1, and axes 2 and 3 are not
            // reported.
            IosSetJoystickAxis(j, 0, pad.dpad.x);
            IosSetJoystickAxis(j, 1, -pad.dpad.y);
        }
        ReportJoystickButton(j, 4, pad.dpad.up.pressed);
        ReportJoystickButton(j, 5, pad.dpad.right.pressed);
        ReportJoystickButton(j, 6, pad.dpad.down.pressed);
        ReportJoystickButton(j, 7, pad.dpad.left.pressed);
        ReportJoystickButton(j, 14, pad.a.pressed);
        ReportJoystickButton(j, 13, pad.b.pressed);
        ReportJoystickButton(j, 12, pad.y.pressed);
        ReportJoystickButton(j, 15, pad.x.pressed);
        ReportJoystickButton(j, 8, pad.leftShoulder.pressed);
        ReportJoystickButton(j, 9, pad.rightShoulder.pressed);
        if (controller.HasExtendedGamepad()) {
            ReportJoystickButton(j, 10, pad.leftTrigger.pressed);
            ReportJoystickButton(j, 11, pad.rightTrigger.pressed);
        }
        // A pause press shows as button 0 held for exactly one frame.
        const bool paused = index < 4 && shell.pauseToggles[index];
        // Sent on every poll, pressed or not, because the false of the following poll is what
        // releases the button.
        ReportJoystickButton(j, 0, paused);
        // Cleared after the report, so that a press is delivered once.
        if (index < 4)
            shell.pauseToggles[index] = false;
    }
}

void LocationServiceStart() {
    SensorShell& shell = Shell();
    if (shell.locationManager == nullptr) {
        shell.locationManager = std::make_unique<ios::LocationManager>();
        // The forwarder belongs to the shell record, so it outlives a manager that
        // `LocationServiceStop` releases. It is set before the updates start, so the first report
        // has a receiver.
        shell.locationManager->SetDelegate(&shell.locationForwarder);
        shell.locationManager->SetDesiredAccuracy(kLocationDesiredAccuracy);
        shell.locationManager->SetDistanceFilter(kLocationDistanceFilter);
    }
    // Runs for an existing manager too. The statuses do not move here: they become 2 with the
    // first location or heading report.
    shell.locationManager->StartUpdatingLocation();
    shell.locationManager->StartUpdatingHeading();
}

void LocationServiceStop() {
    SensorShell& shell = Shell();
    // Returning early leaves the statuses untouched, which is why `ResetSensors` clears them
    // itself.
    if (shell.locationManager == nullptr)
        return;
    shell.locationManager->StopUpdatingLocation();
    shell.locationManager->StopUpdatingHeading();
    shell.locationManager.reset();
    shell.locationStatus = 0;
    shell.headingStatus = 0;
}

void ResetSensors() {
    // Updates are stopped before the fields are cleared, while the managers they belong to still
    // exist.
    CoreMotionStop();
    LocationServiceStop();
    SensorShell& shell = Shell();
    shell.controllerFrameworkLoaded = false;
    shell.controllerClass = false;
    for (bool& toggle : shell.pauseToggles)
        toggle = false;
    shell.locationStatus = 0;
    shell.headingStatus = 0;
    // The gyroscope has to be enabled again after a reset, before the next `CoreMotionStart`, or
    // neither gyroscope nor device motion starts.
    shell.gyroscopeEnabled = false;
    shell.rotateToInterface = true;
    shell.orientationSource = nullptr;
    shell.inputFrame.store(1);
}

void LocationServiceDelegate::DidUpdateToLocation(const LocationSample& location) {
    // A report after a failure takes the status from 3 back to 2.
    Shell().locationStatus = 2;
    LocationRecord record;
    record.timestamp = location.timestamp;
    record.latitude = static_cast<float>(location.latitude);
    record.longitude = static_cast<float>(location.longitude);
    record.altitude = static_cast<float>(location.altitude);
    record.horizontalAccuracy = static_cast<float>(location.horizontalAccuracy);
    record.verticalAccuracy = static_cast<float>(location.verticalAccuracy);
    SetLastLocation(record);
}

void LocationServiceDelegate::DidUpdateHeading(const HeadingSample& heading) {
    Shell().headingStatus = 2;
    HeadingRecord record;
    float x = static_cast<float>(heading.x), y = static_cast<float>(heading.y);
    // Turns the raw field vector; the two angles below need their own correction, in degrees.
    TurnIfRotating(x, y);
    record.raw[0] = x, record.raw[1] = y, record.raw[2] = static_cast<float>(heading.z);
    double magnetic = heading.magneticHeading, trueHeading = heading.trueHeading;
    if (Shell().rotateToInterface) {
        const int32_t orientation = GetContentOrientation();
        // Orientation 3 takes a heading of 90 to (90 + 360 - 270) mod 360 = 180. The added 360
        // matters because fmod keeps the sign of its first argument: a heading of 10 would
        // otherwise give -260 and not 100.
        const double offset = orientation == 2 ? -180.0 : orientation == 3 ? -270.0 : orientation == 4 ? -90.0 : 0.0;
        magnetic = std::fmod(magnetic + 360.0 + offset, 360.0);
        trueHeading = std::fmod(trueHeading + 360.0 + offset, 360.0);
    }
    record.magneticHeading = static_cast<float>(magnetic);
    record.trueHeading = static_cast<float>(trueHeading);
    record.timestamp = heading.timestamp;
    SetLastHeading(record);
}

void LocationServiceDelegate::DidFailWithError() {
    // The platform's failure call does not say which service failed, so both are marked. The
    // manager stays, and later reports can set the statuses to 2 again.
    Shell().locationStatus = 3;
    Shell().headingStatus = 3;
}

int32_t LocationServiceDelegate::LocationStatus() {
    return Shell().locationStatus;
}

int32_t LocationServiceDelegate::HeadingStatus() {
    return Shell().headingStatus;
}
