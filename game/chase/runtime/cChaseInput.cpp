/*
 * Turns the pointer into a latched jump, slide or attack, and tilt or the virtual pad into a
 * signed steering value in thousandths. Update(float) stores the frame time, lets the gyro write
 * m_handle when it is on, then has Update_single feed slot 0 to the gesture machine in
 * Update(cTouch). That machine times the press and follows its swipe, but sets m_operate only on
 * release, where it stays until consume or consumeAttack clears it. The frame time has to be
 * stored first, because the touch time and the swipe window both count with m_deltaTime.
 */
#include "game/chase/runtime/cChaseInput.h"

#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/hud/mbVirtualPad.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSysInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <utility>

namespace Tovrin1::Chase {

TAVRO_REGISTER_SCRIPT_CLASS(cTouch, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseInput, "Tovrin1.Chase", "Tovrin1.dll") {}

namespace {

float InputGuiScale() {
    const Ref<Tovrin1::Sys::cLayout> layout = Tovrin1::Sys::cLayout::instance();
    return layout != nullptr ? layout->guiScale() : 1.0f;
}

} // namespace

cChaseInput::cChaseInput() {
    m_virtualID = -1;
    m_isNeglectPlayerMode = false;
    TavroEngine::Input::set_multiTouchEnabled(true);
    m_operate = eOperate::NONE;
    m_handle = 0;
    m_enable = true;
    init_multi();
    m_prevKey = false;
    // Read once here, so the split between left and right half stays put for the life of the
    // instance.
    m_screenCenterX = float(TavroEngine::Screen::width()) * 0.5f;
    const float d = float(Tovrin1_Debug::cDebugSetting::tapRoom()) * InputGuiScale();
    // Both thresholds are kept squared to compare directly with sqrMagnitude. With d = 20,
    // m_moveDelta is 400 and m_moveDelta2 is 30 * 30 = 900.
    m_moveDelta = d * d;
    m_moveDelta2 = (1.5f * d) * (1.5f * d);
    m_availLimitY = InputGuiScale() * 160.0f;
    set_GyroSensor(GameSetting::GyroSensor());
}

void cChaseInput::init_multi() {
    m_touches = MakeRef<System::Array<Ref<cTouch>>>(TOUCHES_SIZE);
    // The slot index doubles as the finger id, which lets Update_multi index the array by
    // fingerId.
    for (int32_t i = 0; i < TOUCHES_SIZE; ++i)
        (*m_touches)[i] = MakeRef<cTouch>(i);
    m_handleId = -1;
}

void cChaseInput::Update(float deltaTime) {
    // Returning before anything is stored keeps touch times and the swipe window still during a
    // pause, and a pending operation stays latched.
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    m_deltaTime = deltaTime;
    // A desktop's steering keys reach the chase as the device's tilt (the platform's stand-in), so with the tilt
    // option on they steer here; with it off a press on the road steers, as on the phone.
    if (s_GyroSensor && Tovrin1::Sys::cSysInfo::isSupportGyro)
        UpdateGyro();
    Update_single();
}

void cChaseInput::Update_single() {
    const Ref<cTouch>& t = (*m_touches)[0];
    const TavroEngine::Vector3 mouse = TavroEngine::Input::mousePosition();
    t->position = TavroEngine::Vector2(mouse.x, mouse.y);
    // The press and release frames are tested before the held state, because the button also
    // counts as held on the frame it goes down.
    if (TavroEngine::Input::GetMouseButtonDown(0)) {
        // A press on the pause button is the button's, not a gesture: its release would otherwise strike (or its
        // hold steer) in the frame the pause opens.
        m_pauseButtonPress = Tovrin1::Sys::cPauseManager::IsTouchPauseIcon(t->position);
        t->phase = TavroEngine::TouchPhase::Began;
    } else if (TavroEngine::Input::GetMouseButtonUp(0)) {
        // The exchange swallows this release and clears the flag in one go, so the next press is
        // judged afresh.
        if (std::exchange(m_pauseButtonPress, false))
            return;
        t->phase = TavroEngine::TouchPhase::Ended;
    } else if (TavroEngine::Input::GetMouseButton(0)) {
        t->phase = TavroEngine::TouchPhase::Moved;
    } else {
        return;
    }
    if (m_pauseButtonPress)
        return;
    Update(t);
}

void cChaseInput::Update_multi() {
    const int32_t count = TavroEngine::Input::touchCount();
    for (int32_t i = 0; i < count; ++i) {
        const TavroEngine::Touch touch = TavroEngine::Input::GetTouch(i);
        if (touch.fingerId() < 0 || touch.fingerId() >= TOUCHES_SIZE)
            continue;
        const Ref<cTouch>& t = (*m_touches)[touch.fingerId()];
        t->position = touch.position();
        t->phase = touch.phase();
        Update(t);
    }
}

void cChaseInput::release(const Ref<cTouch>& t) {
    // Steering is zeroed only by the finger that owns it; lifting another finger leaves it alone.
    if (m_handleId == t->id) {
        m_handleId = -1;
        m_handle = 0;
        m_accel = 0;
    }
    t->began = false;
}

void cChaseInput::Update(const Ref<cTouch>& t) {
    using TavroEngine::TouchPhase;
    switch (t->phase) {
    case TouchPhase::Began:
        t->began = true;
        t->startPos = t->position;
        t->disable = false;
        t->touchTime = m_deltaTime;
        t->resetSwipePivot();
        if (isHandleId(t)) {
            t->handleTime = 0;
            m_handleId = t->id;
        }
        if (m_virtualPad == nullptr && Tovrin1_Debug::cDebugSetting::isVirtualPad()) {
            m_virtualPad = mbVirtualPad::createObj();
            m_virtualID = t->id;
        }
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Without a press seen first, began is false and a held pointer is ignored.
        if (!t->disable && t->began) {
            t->touchTime += m_deltaTime;
            getJumpOrSlide(t); // advances the swipe window only
        }
        break;
    case TouchPhase::Ended:
        if (t->disable)
            return;
        if (t->began) {
            t->touchTime += m_deltaTime;
            // Distance from the start point decides between swipe and tap, so a release is never
            // both. A drag that goes out and returns to its start counts as not moved, and is then
            // a tap only if it was short enough.
            if (isMoved(t)) {
                if (t->touchTime >= Tovrin1_Debug::cDebugSetting::swipeTime()) {
                    const eOperate op = getJumpOrSlide(t);
                    if (op == eOperate::JUMP || op == eOperate::SLIDE)
                        m_operate = op;
                }
            } else if (t->touchTime < ATTACK_TIME) {
                m_operate = t->position.x < m_screenCenterX ? eOperate::L_ATTACK : eOperate::R_ATTACK;
            }
        }
        release(t);
        if (m_virtualID == t->id) {
            if (m_virtualPad != nullptr)
                TavroEngine::Object::Destroy(m_virtualPad->gameObject());
            m_virtualPad = nullptr;
            m_virtualID = -1;
        }
        break;
    default:
        release(t);
        break;
    }
    // Runs after the switch, and after UpdateGyro in the same frame, so the pad's values replace
    // the gyro's.
    if (m_virtualPad != nullptr && m_virtualID == t->id && t->began && !t->disable) {
        const TavroEngine::Vector2 v = m_virtualPad->updatePosition(t->startPos, t->position);
        m_handle = int32_t(v.x * 1000.0f);
        m_accel = int32_t(v.y * 1000.0f);
    }
}

// Measures the swipe from swipePivot, not from the start of the press. The pivot moves to the
// finger whenever the 0.25 s window runs out, so only recent movement counts and a slow drag
// yields nothing. Each call uses up one frame of the window, so call it once per frame.
eOperate cChaseInput::getJumpOrSlide(const Ref<cTouch>& t) {
    eOperate result = eOperate::NONE;
    const TavroEngine::Vector2 d = t->position - t->swipePivot;
    const bool playerBlocked = cChasePlayer::get_ParalyzeCount() > 0 || cMakeMap::PlayerNoOp();
    if (m_isNeglectPlayerMode || !playerBlocked) {
        const float len2 = d.sqrMagnitude();
        if (len2 >= m_moveDelta) {
            const float a = std::atan2(d.y, d.x) * 57.29578f;
            const bool right = t->position.x >= m_screenCenterX;
            // The jump sectors of the two halves mirror each other about the vertical. A movement
            // of (30, 40) has an angle of about 53 degrees and jumps on either side; one at 35
            // degrees jumps only on the right.
            if (right ? (a >= 30.0f && a <= 135.0f) : (a >= 45.0f && a <= 150.0f))
                result = eOperate::JUMP;
            else if (len2 >= m_moveDelta2 && a >= -120.0f && a <= -60.0f)
                result = eOperate::SLIDE;
        }
    }
    t->swipeTime -= m_deltaTime;
    // If the window ends in this very frame, the direction just found is dropped too.
    if (t->swipeTime > 0)
        return result;
    t->resetSwipePivot();
    return eOperate::NONE;
}

bool cChaseInput::isMoved(const Ref<cTouch>& t) const {
    return (t->position - t->startPos).sqrMagnitude() > m_moveDelta;
}

void cChaseInput::clearHandleId(const Ref<cTouch>& t) {
    if (m_handleId == t->id) {
        m_handleId = -1;
        m_handle = 0;
        m_accel = 0;
    }
}

void cChaseInput::calcHandle(const Ref<cTouch>& t) {
    if (t->handleTime < 0)
        return;
    // Grows from 875 at 0 s and is capped at 1000 from about 0.3 s. At 0.15 s it is 62 + 875 =
    // 937, negative on the left half.
    int32_t grade = int32_t(t->handleTime * 125.0f / 0.3f) + HANDLE_GRADE_BEGIN;
    if (grade > HANDLE_GRADE_END)
        grade = HANDLE_GRADE_END;
    m_handle = t->position.x < m_screenCenterX ? -grade : grade;
    t->isHandle = true;
    m_handleId = t->id;
}

void cChaseInput::UpdateGyro() {
    m_handle = HandleFromAttitude(TavroEngine::Input::gyro()->attitude());
}

int32_t cChaseInput::HandleFromAttitude(const TavroEngine::Quaternion& attitude) {
    const TavroEngine::Vector3 e = attitude.eulerAngles();
    const float x = GetClampRotation(e.x);
    const float y = GetClampRotation(e.y);
    float z = e.z;
    // Adding 180 degrees flips the sign of both the sine and the cosine below, which reverses both
    // tilt shares.
    if (y > 90.0f && y < 270.0f)
        z += 180.0f;
    const float rad = z / 57.29578f;
    const float s = std::sin(rad);
    const float c = std::cos(rad);
    // The roll decides how much of each tilt counts: at z = 0 only y steers, at z = 90 only x.
    // Both turns are about the forward axis, so they simply add up to x2 - y2.
    const float x2 = GetRotation(x, s);
    const float y2 = GetRotation(y, c);
    const TavroEngine::Quaternion q = TavroEngine::Quaternion::identity() *
                                      TavroEngine::Quaternion::AngleAxis(x2, TavroEngine::Vector3::forward()) *
                                      TavroEngine::Quaternion::AngleAxis(-y2, TavroEngine::Vector3::forward());
    // Whole degrees, as the grade table is in whole degrees; a rounding error just under a whole degree would
    // otherwise drop a 10-degree tilt into the dead zone.
    const int32_t r = int32_t(std::floor(q.eulerAngles().z + 0.001f)) % 360;
    // Folds the angle to its distance from level, so 340 becomes 20.
    const int32_t a = r > 179 ? 360 - r : r;
    if (a < HANDLE_ROT_BEGIN)
        return 0;
    // Maps 10 to 30 degrees onto 875 to 1000 in integer steps. Euler angles (0, 20, 0) give r =
    // 340 and a = 20, so 1250 / 20 = 62 and the result is +937.
    int32_t grade = (a * 125 - 1250) / 20 + HANDLE_GRADE_BEGIN;
    if (grade > HANDLE_GRADE_END)
        grade = HANDLE_GRADE_END;
    return r <= 179 ? -grade : grade;
}

// Wraps by one turn only, so the input must lie between -360 and 720.
float cChaseInput::GetClampRotation(float angle) {
    if (angle < 0)
        return angle + 360.0f;
    if (angle >= 360.0f)
        return angle - 360.0f;
    return angle;
}

float cChaseInput::GetRotation(float angle, float rate) {
    if (angle >= 0 && angle < 180.0f)
        return angle * rate;
    // Angles from 180 up are taken as negative tilts before scaling: 350 becomes -10.
    if (angle >= 180.0f && angle <= 360.0f)
        return (angle - 360.0f) * rate;
    return angle;
}

bool cChaseInput::consume(eOperate op) {
    if (m_operate != op)
        return false;
    // Cleared even when m_enable is false, so a gesture read while disabled is discarded and does
    // not fire later.
    m_operate = eOperate::NONE;
    return m_enable;
}

bool cChaseInput::consumeAttack() {
    // Accepts either side, and clearing loses which one it was; a caller that needs the side must
    // use the left or right reader instead.
    if (m_operate != eOperate::L_ATTACK && m_operate != eOperate::R_ATTACK)
        return false;
    m_operate = eOperate::NONE;
    return true;
}

} // namespace Tovrin1::Chase
