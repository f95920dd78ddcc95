/*
 * Keeps the latest sensor values for readers and forwards controller and key input to the input
 * manager. Gyro, gravity, attitude, location and heading are plain records, overwritten whole and
 * handed out as copies. Accelerometer samples are instead collected in a list under a mutex,
 * because they arrive on the sensor queue. The installed frame counter decides when that list
 * starts afresh.
 */
#include "engine/player/SensorInput.h"

#include <atomic>
#include <mutex>

#include "engine/player/InputManager.h"

namespace {

SensorRecord s_Sensors;
LocationRecord s_Location;
HeadingRecord s_Heading;

struct AccelerationState {
    std::mutex mutex;
    std::vector<AccelerationEvent> events;
    float last[3] = {0.0f, 0.0f, 0.0f};
    uint32_t frame = 0;
    // A value of 0 or below means no sample has arrived yet, so the first event gets a deltaTime
    // of 0.
    double previousTimestamp = -1.0;
};

AccelerationState& Acceleration() {
    static AccelerationState state;
    return state;
}

std::atomic<InputFrameSource> s_FrameSource{nullptr};

void Store(float target[3], float x, float y, float z) {
    target[0] = x, target[1] = y, target[2] = z;
}

// The caller must hold the mutex. The previous timestamp stays, so the first sample after a clear
// still measures its distance from the one before it.
void ClearLocked(AccelerationState& state) {
    state.events.clear();
    Store(state.last, 0.0f, 0.0f, 0.0f);
}

} // namespace

void SetGyroRotationRate(float x, float y, float z) {
    Store(s_Sensors.gyroRotationRate, x, y, z);
}

void SetGyroRotationRateUnbiased(float x, float y, float z) {
    Store(s_Sensors.gyroRotationRateUnbiased, x, y, z);
}

void SetGravity(float x, float y, float z) {
    Store(s_Sensors.gravity, x, y, z);
}

void SetUserAcceleration(float x, float y, float z) {
    Store(s_Sensors.userAcceleration, x, y, z);
}

void SetGyroAttitude(float x, float y, float z, float w) {
    s_Sensors.attitude[0] = x, s_Sensors.attitude[1] = y, s_Sensors.attitude[2] = z, s_Sensors.attitude[3] = w;
}

void GetGyroAttitude(float attitude[4]) {
    for (int i = 0; i < 4; ++i)
        attitude[i] = s_Sensors.attitude[i];
}

SensorRecord GetSensorRecord() {
    return s_Sensors;
}

// Leaves the accelerometer samples alone; ClearAccelerationEvents empties those.
void ResetSensorRecord() {
    s_Sensors = SensorRecord();
    s_Location = LocationRecord();
    s_Heading = HeadingRecord();
}

void SetInputFrameSource(InputFrameSource source) {
    s_FrameSource.store(source);
}

void AddAccelerationEvent(float x, float y, float z, double timestamp) {
    InputFrameSource source = s_FrameSource.load();
    // The counter is called before the lock is taken, so it never runs under this mutex.
    const uint32_t frame = source != nullptr ? source() : 0;
    AccelerationState& state = Acceleration();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.frame < frame)
        ClearLocked(state);
    AccelerationEvent event;
    event.x = x, event.y = y, event.z = z;
    // Samples stamped 10.00 and 10.02 give the second a deltaTime of 0.02, even when a new frame
    // dropped the first.
    event.deltaTime = state.previousTimestamp > 0.0 ? static_cast<float>(timestamp - state.previousTimestamp) : 0.0f;
    state.events.push_back(event);
    Store(state.last, x, y, z);
    state.previousTimestamp = timestamp;
    state.frame = frame;
}

void ClearAccelerationEvents() {
    AccelerationState& state = Acceleration();
    std::lock_guard<std::mutex> lock(state.mutex);
    ClearLocked(state);
}

std::vector<AccelerationEvent> GetAccelerationEvents() {
    AccelerationState& state = Acceleration();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.events;
}

// Answers zeros after a clear until the next sample arrives.
void GetLastAcceleration(float acceleration[3]) {
    AccelerationState& state = Acceleration();
    std::lock_guard<std::mutex> lock(state.mutex);
    Store(acceleration, state.last[0], state.last[1], state.last[2]);
}

void SetJoystickAxis(int32_t joystick, int32_t axis, float value) {
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickAxisValue(joystick, axis, value);
}

void SetKeyState(int32_t keyCode, bool down) {
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(keyCode, down);
}

void SetLastLocation(const LocationRecord& location) {
    s_Location = location;
}

void SetLastHeading(const HeadingRecord& heading) {
    s_Heading = heading;
}

LocationRecord GetLastLocation() {
    return s_Location;
}

HeadingRecord GetLastHeading() {
    return s_Heading;
}
