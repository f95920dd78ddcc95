#pragma once

#include <cstdint>
#include <vector>

// The engine's side of the motion sensors, controllers and location: the latest sensor vectors, the accelerometer
// samples of the current input frame, the last location and heading. The platform writes them; scripts and the
// input services read them. Vectors arrive already turned into the content orientation.

struct SensorRecord {
    float gyroRotationRate[3] = {0.0f, 0.0f, 0.0f};
    float gravity[3] = {0.0f, 0.0f, 0.0f};
    float gyroRotationRateUnbiased[3] = {0.0f, 0.0f, 0.0f};
    float userAcceleration[3] = {0.0f, 0.0f, 0.0f};
    float attitude[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

struct AccelerationEvent {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float deltaTime = 0.0f;
};

struct LocationRecord {
    double timestamp = 0.0; // seconds since 1970
    float latitude = 0.0f, longitude = 0.0f, altitude = 0.0f;
    float horizontalAccuracy = 0.0f, verticalAccuracy = 0.0f;
};

struct HeadingRecord {
    float magneticHeading = 0.0f, trueHeading = 0.0f; // degrees
    float raw[3] = {0.0f, 0.0f, 0.0f};
    double timestamp = 0.0; // seconds since 1970
};

void SetGyroRotationRate(float x, float y, float z);
void SetGyroRotationRateUnbiased(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetGyroAttitude(float x, float y, float z, float w);
// Copies the attitude quaternion (x, y, z, w) out.
void GetGyroAttitude(float attitude[4]);
SensorRecord GetSensorRecord();
void ResetSensorRecord();

// Any thread (the sensor queue). The first sample of a new input frame drops the previous frame's samples.
void AddAccelerationEvent(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
std::vector<AccelerationEvent> GetAccelerationEvents();
void GetLastAcceleration(float acceleration[3]);

// The current input frame, as the touch tracking counts it; it installs its counter here. Without one every sample
// belongs to frame 0.
using InputFrameSource = uint32_t (*)();
void SetInputFrameSource(InputFrameSource source);

// Input manager hand-over: a joystick's axis value (joystick 1.., axis 0..), and a key's state by code. Both do
// nothing while there is no input manager; out-of-range indices are ignored by the manager.
void SetJoystickAxis(int32_t joystick, int32_t axis, float value);
void SetKeyState(int32_t keyCode, bool down);

void SetLastLocation(const LocationRecord& location);
void SetLastHeading(const HeadingRecord& heading);
LocationRecord GetLastLocation();
HeadingRecord GetLastHeading();
