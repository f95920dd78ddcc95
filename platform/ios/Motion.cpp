/*
 * Holds one process-wide sensor state and one list of game controllers, both driven by input
 * events. Motion events overwrite readings, while a tilt event stores only a turning rate that
 * TickAll integrates into the attitude each run-loop turn before it delivers accelerometer
 * samples. Gravity follows the attitude unless an event supplied it. Managers are thin gates onto
 * the shared readings, and controllers keep their own pad state. Nothing here locks.
 */
#include "platform/ios/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"
#include "platform/ios/Faults.h"
#include "platform/ios/InputEvent.h"

namespace ios {
namespace {

// Managers are borrowed: each adds itself on construction and leaves on destruction. Controllers
// are owned, so erasing one here ends the life of the pointers handed out for it.
struct SensorWorld {
    DeviceMotion motion;
    bool gravityGiven = false;  // the script set gravity itself: do not derive it from the attitude
    double tiltX = 0.0;         // radians per second from the arrow keys
    double tiltY = 0.0;
    // Negative means no tick yet, so the first tick sees zero elapsed time instead of the whole
    // clock value.
    double lastTick = -1.0;
    std::vector<MotionManager*> managers;
    std::vector<std::unique_ptr<GameController>> controllers;
};

// Built on first use. A static manager's constructor completes after this object exists, so the
// manager is also destroyed before it.
SensorWorld& World() {
    static SensorWorld world;
    return world;
}

// Hamilton product with w stored last. Order matters: as a rotation, the result applies b first
// and then a.
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
    return Quaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A length near zero gives the identity instead of a division by zero; {0, 0, 0, 2} becomes {0, 0,
// 0, 1}.
Quaternion Normalized(Quaternion q) {
    double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-12)
        return Quaternion{};
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

// Gravity in the device frame: the reference frame's down (0, 0, -1) seen through the attitude.
Vector3 GravityFromAttitude(const Quaternion& q) {
    // The conjugate is the inverse only for a unit quaternion, so the attitude must be normalized.
    // The identity gives (0, 0, -1); a quarter turn about x (x = w = 0.7071) gives (0, -1, 0).
    Quaternion conjugate{-q.x, -q.y, -q.z, q.w};
    Quaternion down{0.0, 0.0, -1.0, 0.0};
    Quaternion r = Multiply(Multiply(conjugate, down), q);
    return Vector3{r.x, r.y, r.z};
}

void UpdateDerived(SensorWorld& world) {
    if (!world.gravityGiven)
        world.motion.gravity = GravityFromAttitude(world.motion.attitude);
}

} // namespace

MotionManager::MotionManager() {
    World().managers.push_back(this);
}

// TickAll calls through the registered pointers, so a destroyed manager must not stay in the list.
MotionManager::~MotionManager() {
    auto& managers = World().managers;
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

bool MotionManager::IsGyroAvailable() const {
    return !IsFaultSet(Fault::kGyroAbsent);
}

// Tied to the gyroscope's fault, so the two disappear together.
bool MotionManager::IsDeviceMotionAvailable() const {
    return !IsFaultSet(Fault::kGyroAbsent);
}

bool MotionManager::IsAccelerometerAvailable() const {
    return !IsFaultSet(Fault::kAccelerometerAbsent);
}

// A start while the fault is set also switches off updates that were running, and
// GetGyroRotationRate then returns null.
void MotionManager::StartGyroUpdates() {
    m_GyroActive = IsGyroAvailable();
}

void MotionManager::StartDeviceMotionUpdates() {
    m_MotionActive = IsDeviceMotionAvailable();
}

// The pointer leads to the live shared state: later events and ticks change what it shows, so copy
// the reading to keep it.
const DeviceMotion* MotionManager::GetDeviceMotion() const {
    return m_MotionActive ? &World().motion : nullptr;
}

const Vector3* MotionManager::GetGyroRotationRate() const {
    return m_GyroActive ? &World().motion.rotationRate : nullptr;
}

void MotionManager::StartAccelerometerUpdates(std::function<void(const AccelerometerSample&)> handler) {
    // The negated comparison refuses a NaN interval along with zero and negative ones. A refused
    // start also drops the earlier handler.
    if (!IsAccelerometerAvailable() || !(m_AccelInterval > 0.0)) {
        m_AccelHandler = nullptr;
        return;
    }
    m_AccelHandler = std::move(handler);
    // Makes the first sample due on the next tick, whatever the interval.
    m_NextSample = 0.0;
}

void MotionManager::StopAccelerometerUpdates() {
    m_AccelHandler = nullptr;
}

DeviceMotion& MotionManager::SensorState() {
    return World().motion;
}

void MotionManager::Apply(const InputEvent& event) {
    SensorWorld& world = World();
    if (event.type == InputEvent::Type::kTilt) {
        world.tiltX = event.x;
        world.tiltY = event.y;
        // TickAll writes the rate only while a tilt is on, so without this the last rate would
        // stay after the tilt ends.
        if (world.tiltX == 0.0 && world.tiltY == 0.0)
            world.motion.rotationRate = Vector3{};
        return;
    }
    if (event.type != InputEvent::Type::kMotion)
        return;
    DeviceMotion& motion = world.motion;
    // Fields missing from the mask keep their previous values.
    if (event.motionMask & InputEvent::kAttitude)
        motion.attitude = Normalized(Quaternion{event.attitude[0], event.attitude[1], event.attitude[2], event.attitude[3]});
    if (event.motionMask & InputEvent::kRotationRate)
        motion.rotationRate = Vector3{event.rotationRate[0], event.rotationRate[1], event.rotationRate[2]};
    if (event.motionMask & InputEvent::kUserAcceleration)
        motion.userAcceleration = Vector3{event.userAcceleration[0], event.userAcceleration[1], event.userAcceleration[2]};
    // Gravity wins when an event carries both. A later attitude without gravity returns to derived
    // gravity, and an event with neither leaves the choice as it was.
    if (event.motionMask & InputEvent::kGravity) {
        motion.gravity = Vector3{event.gravity[0], event.gravity[1], event.gravity[2]};
        world.gravityGiven = true;
    } else if (event.motionMask & InputEvent::kAttitude) {
        world.gravityGiven = false;
    }
    UpdateDerived(world);
}

void MotionManager::TickAll(double now) {
    SensorWorld& world = World();
    double elapsed = world.lastTick >= 0.0 ? now - world.lastTick : 0.0;
    world.lastTick = now;
    DeviceMotion& motion = world.motion;
    if ((world.tiltX != 0.0 || world.tiltY != 0.0) && elapsed > 0.0) {
        // Small rotations about the device's x and y axes, applied in the device frame.
        double ax = world.tiltX * elapsed * 0.5;
        double ay = world.tiltY * elapsed * 0.5;
        // Quaternions take half the angle: 1 radian per second over 0.1 s gives ax = 0.05, so sine
        // 0.04998 and cosine 0.99875.
        Quaternion turn = Multiply(Quaternion{std::sin(ax), 0.0, 0.0, std::cos(ax)},
                                   Quaternion{0.0, std::sin(ay), 0.0, std::cos(ay)});
        // Multiplying on the right turns about the device's own axes. Normalizing each time keeps
        // rounding errors from building up.
        motion.attitude = Normalized(Multiply(motion.attitude, turn));
        motion.rotationRate = Vector3{world.tiltX, world.tiltY, 0.0};
        // Scripted gravity would otherwise stay fixed while the device turns.
        world.gravityGiven = false;
        UpdateDerived(world);
    }
    motion.timestamp = now;

    // Handlers may create or destroy managers, which would invalidate iteration over the shared
    // list. Managers created now wait for the next tick.
    std::vector<MotionManager*> managers = world.managers;
    for (MotionManager* manager : managers) {
        // An earlier handler may have destroyed this manager, so its address is looked up before
        // it is dereferenced.
        if (std::find(world.managers.begin(), world.managers.end(), manager) == world.managers.end())
            continue;
        if (!manager->m_AccelHandler || now < manager->m_NextSample)
            continue;
        // Counted from now, not from the previous due time, so a late tick causes no burst. With
        // an interval of 0.01 and ticks 0.016 apart, each tick gives one sample. Set before the
        // call because the handler may destroy the manager.
        manager->m_NextSample = now + manager->m_AccelInterval;
        AccelerometerSample sample;
        sample.acceleration = Vector3{motion.gravity.x + motion.userAcceleration.x,
                                      motion.gravity.y + motion.userAcceleration.y,
                                      motion.gravity.z + motion.userAcceleration.z};
        sample.timestamp = now;
        // The copy keeps the callable alive if it stops updates or replaces itself.
        auto handler = manager->m_AccelHandler;
        handler(sample);
    }
}

// Resets readings only; managers, their handlers and the controllers stay. Gravity ends as (0, 0,
// -1), derived from the identity attitude.
void MotionManager::ResetSensors() {
    SensorWorld& world = World();
    world.motion = DeviceMotion{};
    world.gravityGiven = false;
    world.tiltX = world.tiltY = 0.0;
    world.lastTick = -1.0;
    UpdateDerived(world);
}

bool GameController::FrameworkAvailable() {
    return !IsFaultSet(Fault::kGameControllersAbsent);
}

// The fault only hides the controllers; Find still reaches them. The pointers are borrowed and end
// with Disconnect.
std::vector<GameController*> GameController::Controllers() {
    std::vector<GameController*> list;
    if (!FrameworkAvailable())
        return list;
    for (auto& controller : World().controllers)
        list.push_back(controller.get());
    return list;
}

GameController* GameController::Find(int index) {
    for (auto& controller : World().controllers)
        if (controller->m_Index == index)
            return controller.get();
    return nullptr;
}

// Connecting a known index returns the existing controller with its pad state and pause handler,
// and ignores the extended argument.
GameController* GameController::Connect(int index, bool extended) {
    if (GameController* existing = Find(index))
        return existing;
    auto& controllers = World().controllers;
    controllers.emplace_back(new GameController(index, extended));
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const auto& a, const auto& b) { return a->m_Index < b->m_Index; });
    // Sorting may have moved the new entry away from the end, so it is found by index.
    return Find(index);
}

void GameController::Disconnect(int index) {
    auto& controllers = World().controllers;
    controllers.erase(std::remove_if(controllers.begin(), controllers.end(),
                                     [&](const auto& c) { return c->m_Index == index; }),
                      controllers.end());
}

void GameController::DisconnectAll() {
    World().controllers.clear();
}

// The value is clamped to 0..1, but pressed is stored as given and not derived from it. An unknown
// name changes nothing.
bool GameController::SetButton(const std::string& name, bool pressed, float value) {
    ButtonInput input{std::clamp(value, 0.0f, 1.0f), pressed};
    ExtendedGamepad& p = m_Pad;
    ButtonInput* target = name == "a"               ? &p.a
                          : name == "b"             ? &p.b
                          : name == "x"             ? &p.x
                          : name == "y"             ? &p.y
                          : name == "leftShoulder"  ? &p.leftShoulder
                          : name == "rightShoulder" ? &p.rightShoulder
                          : name == "leftTrigger"   ? &p.leftTrigger
                          : name == "rightTrigger"  ? &p.rightTrigger
                          : name == "dpadUp"        ? &p.dpad.up
                          : name == "dpadDown"      ? &p.dpad.down
                          : name == "dpadLeft"      ? &p.dpad.left
                          : name == "dpadRight"     ? &p.dpad.right
                                                    : nullptr;
    if (target == nullptr)
        return false;
    *target = input;
    // A test for the prefix. The axes come from both opposite buttons, so left and right together
    // give x = 0.
    if (name.rfind("dpad", 0) == 0) {
        p.dpad.x = (p.dpad.right.pressed ? 1.0f : 0.0f) - (p.dpad.left.pressed ? 1.0f : 0.0f);
        p.dpad.y = (p.dpad.up.pressed ? 1.0f : 0.0f) - (p.dpad.down.pressed ? 1.0f : 0.0f);
    }
    return true;
}

bool GameController::SetStick(const std::string& name, float x, float y) {
    DirectionPad* pad = name == "left" ? &m_Pad.leftThumbstick
                        : name == "right" ? &m_Pad.rightThumbstick
                        : name == "dpad"  ? &m_Pad.dpad
                                          : nullptr;
    if (pad == nullptr)
        return false;
    pad->x = std::clamp(x, -1.0f, 1.0f);
    pad->y = std::clamp(y, -1.0f, 1.0f);
    // A direction counts as pressed only beyond half way: y = 0.6 gives up 0.6 pressed and down 0
    // released, while exactly 0.5 is not pressed.
    pad->up = ButtonInput{std::max(pad->y, 0.0f), pad->y > 0.5f};
    pad->down = ButtonInput{std::max(-pad->y, 0.0f), pad->y < -0.5f};
    pad->right = ButtonInput{std::max(pad->x, 0.0f), pad->x > 0.5f};
    pad->left = ButtonInput{std::max(-pad->x, 0.0f), pad->x < -0.5f};
    return true;
}

void GameController::PressPause() {
    // A copy, since the handler receives this controller and may replace the stored one while
    // running.
    auto handler = m_PauseHandler;
    if (handler)
        handler(*this);
}

void GameController::Apply(const InputEvent& event) {
    if (event.type != InputEvent::Type::kPad)
        return;
    if (event.action == "connect") {
        Connect(event.pad);
        return;
    }
    if (event.action == "disconnect") {
        Disconnect(event.pad);
        return;
    }
    // Connect and disconnect were handled above because they need no existing controller; other
    // actions do.
    GameController* controller = Find(event.pad);
    if (controller == nullptr) {
        ErrorString(("Game controller input for pad " + std::to_string(event.pad) + ", which is not connected").c_str());
        return;
    }
    if (event.action == "pause")
        controller->PressPause();
    else if (event.action == "button")
        controller->SetButton(event.control, event.down, event.value);
    else if (event.action == "stick")
        controller->SetStick(event.control, event.value, event.value2);
}

} // namespace ios
