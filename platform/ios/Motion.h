#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ios {

struct InputEvent;

struct Vector3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
struct Quaternion {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

struct DeviceMotion {
    Quaternion attitude;
    Vector3 rotationRate;     // radians per second
    Vector3 gravity;          // in g, device frame
    Vector3 userAcceleration; // in g
    double timestamp = 0.0;
};

struct AccelerometerSample {
    Vector3 acceleration; // gravity plus user acceleration, in g
    double timestamp = 0.0;
};

// The device's motion sensors. The readings come from the input script ("motion" events) or, with
// a window, from the arrow keys, which tilt the device. Gyroscope and device motion are absent while
// the fault 'gyro' is set, the accelerometer while 'accelerometer' is set. Main thread only:
// accelerometer samples are delivered from the run loop.
class MotionManager {
public:
    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool IsGyroAvailable() const;
    bool IsDeviceMotionAvailable() const;
    bool IsAccelerometerAvailable() const;

    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_MotionInterval = seconds; }
    void StartGyroUpdates();
    void StopGyroUpdates() { m_GyroActive = false; }
    bool IsGyroActive() const { return m_GyroActive; }
    void StartDeviceMotionUpdates();
    void StopDeviceMotionUpdates() { m_MotionActive = false; }
    bool IsDeviceMotionActive() const { return m_MotionActive; }
    // The latest reading; null while device-motion updates are off.
    const DeviceMotion* GetDeviceMotion() const;
    // The raw rotation rate; null while gyroscope updates are off.
    const Vector3* GetGyroRotationRate() const;

    // Samples come every `seconds` of the platform clock (at most once per run-loop turn).
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelInterval = seconds; }
    void StartAccelerometerUpdates(std::function<void(const AccelerometerSample&)> handler);
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const { return static_cast<bool>(m_AccelHandler); }

    // The device's sensor state, shared by every manager.
    static DeviceMotion& SensorState();
    // A motion or tilt input record.
    static void Apply(const InputEvent& event);
    // Run-loop turn: moves the tilt on and delivers due accelerometer samples.
    static void TickAll(double now);
    static void ResetSensors();

private:
    bool m_GyroActive = false;
    bool m_MotionActive = false;
    double m_GyroInterval = 0.0;
    double m_MotionInterval = 0.0;
    double m_AccelInterval = 0.01;
    double m_NextSample = 0.0;
    std::function<void(const AccelerometerSample&)> m_AccelHandler;
};

struct ButtonInput {
    float value = 0.0f;
    bool pressed = false;
};

struct DirectionPad {
    float x = 0.0f;
    float y = 0.0f; // up is positive
    ButtonInput up, down, left, right;
};

struct ExtendedGamepad {
    DirectionPad leftThumbstick, rightThumbstick, dpad;
    ButtonInput a, b, x, y, leftShoulder, rightShoulder, leftTrigger, rightTrigger;
};

// A connected game controller. The list is empty while the fault 'gamecontroller' is set, as if the
// framework were missing.
class GameController {
public:
    static bool FrameworkAvailable();
    static std::vector<GameController*> Controllers();

    int PlayerIndex() const { return m_Index; }
    bool HasExtendedGamepad() const { return m_Extended; }
    const ExtendedGamepad& Gamepad() const { return m_Pad; }
    void SetPauseHandler(std::function<void(GameController&)> handler) { m_PauseHandler = std::move(handler); }
    bool HasPauseHandler() const { return static_cast<bool>(m_PauseHandler); }

    // Sources: the input script, the window back end, tests.
    static GameController* Connect(int index, bool extended = true);
    static void Disconnect(int index);
    static GameController* Find(int index);
    static void DisconnectAll();
    static void Apply(const InputEvent& event);
    // Button names: a, b, x, y, leftShoulder, rightShoulder, leftTrigger, rightTrigger, dpadUp,
    // dpadDown, dpadLeft, dpadRight. Sticks: left, right, dpad.
    bool SetButton(const std::string& name, bool pressed, float value);
    bool SetStick(const std::string& name, float x, float y);
    void PressPause();

private:
    explicit GameController(int index, bool extended) : m_Index(index), m_Extended(extended) {}

    int m_Index;
    bool m_Extended;
    ExtendedGamepad m_Pad;
    std::function<void(GameController&)> m_PauseHandler;
};

} // namespace ios
