#pragma once

#include <cstdint>

// The shell's motion sensors and game controllers: readings are turned into the content orientation of the engine
// view and handed to the engine once per frame (accelerometer samples as they arrive); controllers are polled once
// per frame and reported as joystick axes and buttons.

// Starts the motion manager: gyroscope and device motion when enabled and present, and, only when this call created
// the manager, the accelerometer at the player settings' frequency (off for 0 or less).
void CoreMotionStart();
// Stops every update and releases the manager.
void CoreMotionStop();
// This frame's gyroscope, unbiased rate, user acceleration, gravity and attitude to the engine.
void UpdateDeviceMotion();
bool IsGyroAvailable();
// The input frame as the sensors count it: one more at every `UpdateDeviceMotion`, which runs right before each
// touch hand-over, so it moves in step with the touch tracking's frame.
uint32_t SensorInputFrame();

// Looks for the controller framework once.
void InitGameControllers();
// This frame's controller axes and buttons to the input manager.
void PollGameControllers();
// Sets the keys "joystick <j> button <b>" and "joystick button <b>".
void ReportJoystickButton(int32_t joystick, int32_t button, bool pressed);

// Set by the program entry before the application starts; true unless turned off.
void SetGyroscopeEnabled(bool enabled);
// Whether readings are turned into the content orientation (true).
void SetRotateToInterface(bool rotate);
bool RotateToInterface();

// The engine view's content orientation (1 portrait, 2 upside down, 3 landscape left, 4 landscape right). The engine
// view installs its own source; without one the main screen's interface orientation is used.
using ContentOrientationSource = int32_t (*)();
void SetContentOrientationSource(ContentOrientationSource source);
int32_t GetContentOrientation();

// Turns a vector's x and y into the content orientation (z never changes).
void TurnIntoContentOrientation(int32_t orientation, float& x, float& y);

// Forgets everything (a shell restart): stops the manager and clears the controller state.
void ResetSensors();

// Location and heading, as the platform's location service reports them. Statuses: 0 stopped, 2 running, 3 failed.
struct LocationSample {
    double timestamp = 0.0; // seconds since 1970
    double latitude = 0.0, longitude = 0.0, altitude = 0.0;
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0;
};
struct HeadingSample {
    double magneticHeading = 0.0, trueHeading = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    double timestamp = 0.0;
};

// The location service for the engine's input services (nothing in the player starts it yet): a platform manager at
// kilometre accuracy with a 500 m distance filter, updating location and heading into the engine's two records
// through LocationServiceDelegate. Stopping releases the manager and sets both statuses back to 0 (stopped).
void LocationServiceStart();
void LocationServiceStop();

class LocationServiceDelegate {
public:
    void DidUpdateToLocation(const LocationSample& location);
    void DidUpdateHeading(const HeadingSample& heading);
    bool ShouldDisplayHeadingCalibration() const { return false; }
    void DidFailWithError();

    static int32_t LocationStatus();
    static int32_t HeadingStatus();
};
