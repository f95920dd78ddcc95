#pragma once

// The chase input: turns touches and the device's tilt into the few operations of the chase (swipe up to jump,
// swipe down to slide, a short tap on the left or right half to attack) and a steering grade from the gyro (or from
// the debug virtual pad). A plain object: the stage manager creates one in its Awake and calls Update(deltaTime)
// once per frame with the real frame time, then consumes jump and slide with isJump and isSlide; the player reads
// the attacks, handle and accel. The tutorial finger runs a second instance while the game is frozen, with
// isNeglectPlayerMode set so that swipes count although the player cannot act.
//
// Operations are latched: a recognised gesture waits in m_operate until a reader of that operation consumes it; a
// reader of another operation leaves it. One operation is pending at a time; a later gesture overwrites it.
// Update reads the engine's pointer (finger 0 through the mouse emulation); Update(cTouch) is the gesture machine
// itself and takes a slot already fed with this frame's phase and position, which is how the tests drive it.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Touch.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace Tovrin1::Chase {

class mbVirtualPad;

enum class eOperate : int32_t { NONE = 0, JUMP = 1, SLIDE = 2, L_ATTACK = 3, R_ATTACK = 4, TAP = 5 };

// One tracked finger.
class cTouch : public System::Object {
    TAVRO_SCRIPT_CLASS(cTouch, System::Object)
public:
    int32_t id = 0;
    TavroEngine::TouchPhase phase = TavroEngine::TouchPhase::Began;
    TavroEngine::Vector2 position;
    TavroEngine::Vector2 startPos;
    TavroEngine::Vector2 swipePivot;
    float swipeTime = 0;
    bool isHandle = false;
    float handleTime = 0;
    float touchTime = 0; // seconds the touch has been down, its first frame's time included
    bool disable = false;
    bool began = false;

    cTouch() = default;
    explicit cTouch(int32_t fingerId) : id(fingerId), began(false) {}
    void resetSwipePivot() {
        swipePivot = position;
        swipeTime = 0.25f;
    }
};

class cChaseInput : public System::Object {
    TAVRO_SCRIPT_CLASS(cChaseInput, System::Object)
public:
    static constexpr int32_t TOUCHES_SIZE = 2;
    static constexpr float MIN_SPEED = 0.35f;
    static constexpr float MAX_SPEED = 0.4f;
    static constexpr int32_t HANDLE_GRADE_BEGIN = 875;
    static constexpr int32_t HANDLE_GRADE_END = 1000;
    static constexpr int32_t HANDLE_ROT_BEGIN = 10;
    static constexpr int32_t HANDLE_ROT_END = 30;
    static constexpr float HANDLE_TIME_BEGIN = 0;
    static constexpr float HANDLE_TIME_END = 0.3f;
    static constexpr float SWIPE_TIME = 0.02f;
    // A press shorter than this that travels no farther than the tap tolerance is a tap (a strike on that side);
    // a longer one is a hold (its press point steers, through the chase camera's floor tap). touchTime counts the
    // press's own frame too, so at 30 frames a second a press up within two frames strikes. 8 frames at 60.
    static constexpr float ATTACK_TIME = 0.13333334f;

    // Whether the gyro steers; true at class load, set from the player's option by every new instance.
    static inline bool s_GyroSensor = true;
    static void set_GyroSensor(bool value) { s_GyroSensor = value; }

    eOperate m_operate = eOperate::NONE;
    bool m_enable = true;
    Obj<mbVirtualPad> m_virtualPad;
    int32_t m_virtualID = -1;
    Ref<System::Array<Ref<cTouch>>> m_touches;
    int32_t m_handleId = -1;
    System::String m_debugStr;
    float m_screenCenterX = 0;
    float m_moveDelta = 0;
    float m_moveDelta2 = 0;
    float m_availLimitY = 0;
    int32_t m_handle = 0;
    int32_t m_accel = 0;
    bool m_prevKey = false;
    bool m_pauseButtonPress = false; // the pointer went down on the pause button: no gesture until it comes up
    float m_deltaTime = 0;

    cChaseInput();

    bool get_isNeglectPlayerMode() const { return m_isNeglectPlayerMode; }
    void set_isNeglectPlayerMode(bool value) { m_isNeglectPlayerMode = value; }
    bool get_enable() const { return m_enable; }
    void set_enable(bool value) { m_enable = value; }

    void init_multi();
    void init_single() { m_prevKey = false; }

    // One frame: nothing while the game is paused; gyro steering when on and supported; then finger 0.
    void Update(float deltaTime);
    // Finger 0 from the engine's pointer (the mouse emulation). A press that goes down on the HUD's pause button is
    // that button's, not a gesture: it is left out until it comes up (a click on the pause button also struck on the
    // left).
    void Update_single();
    void Update_multi();
    // The gesture state machine for one finger slot.
    void Update(const Ref<cTouch>& t);
    void UpdateGyro();
    // The steering grade for a device attitude: 0 in the dead zone below 10 degrees, else +-875 to +-1000.
    static int32_t HandleFromAttitude(const TavroEngine::Quaternion& attitude);

    // Consuming readers: a matching pending operation is cleared and reported as m_enable.
    bool get_isJump() { return consume(eOperate::JUMP); }
    bool get_isSlide() { return consume(eOperate::SLIDE); }
    bool get_isLeftAttack() { return consume(eOperate::L_ATTACK); }
    bool get_isRightAttack() { return consume(eOperate::R_ATTACK); }
    bool get_isJumpAttack() { return consumeAttack(); }
    bool get_isSlideAttack() { return consumeAttack(); }
    // Looking readers.
    bool get_peekJump() const { return m_operate == eOperate::JUMP && m_enable; }
    bool get_peekSlide() const { return m_operate == eOperate::SLIDE && m_enable; }
    bool get_isHandleRight() const { return m_handle > 0 && m_enable; }
    bool get_isHandleLeft() const { return m_handle < 0 && m_enable; }
    float get_handle() const { return m_enable ? float(m_handle) / 1000.0f * MAX_SPEED / 0.2f : 0.0f; }
    float get_accel() const { return m_enable ? float(m_accel) / 1000.0f * -MAX_SPEED / 0.2f : 0.0f; }

    bool isMoved(const Ref<cTouch>& t) const;
    bool isHandleId(const Ref<cTouch>& t) const { return m_handleId < 0 || m_handleId == t->id; }
    void clearHandleId(const Ref<cTouch>& t);
    void calcHandle(const Ref<cTouch>& t);
    bool OnGUI() { return false; }
    eOperate getJumpOrSlide(const Ref<cTouch>& t);

    static float GetClampRotation(float angle);
    static float GetRotation(float angle, float rate);

private:
    bool consume(eOperate op);
    bool consumeAttack();
    void release(const Ref<cTouch>& t);
    bool m_isNeglectPlayerMode = false;
};

} // namespace Tovrin1::Chase
