/*
 * Watches the ridden distance and, when the trigger is crossed, starts a coroutine that freezes
 * the game and polls for the gesture. The coroutine saves the pause button's state, the text box's
 * pause mode and the time scale before changing them, and puts them back at the end. Because
 * engine time stands still meanwhile, it calls updateManual once a frame to advance the input and
 * the clips on the real clock. set_CurrentType swaps the visible gesture and restarts that clock.
 */
#include "game/chase/hud/mbTutorialFinger.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/Common.h"
#include "game/sys/cLayout.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

const char* GestureName(mbTutorialFinger::eFingerType t) {
    switch (t) {
    case mbTutorialFinger::eFingerType::SwipeUp:
        return "swipe up";
    case mbTutorialFinger::eFingerType::SwipeDown:
        return "swipe down";
    case mbTutorialFinger::eFingerType::Tap:
        return "tap";
    default:
        return "none";
    }
}

// The range check turns None, which is -1, into null, as it does a gesture the array has no entry
// for. Callers take null as nothing to show.
Obj<GameObject> GestureObject(const Ref<System::Array<Obj<GameObject>>>& objects, mbTutorialFinger::eFingerType t) {
    const int32_t i = int32_t(t);
    return objects != nullptr && i >= 0 && i < objects->Length() ? (*objects)[i] : nullptr;
}

} // namespace

// Setting the current type again leaves its clip running. On a change m_PrevTime is reset too, so
// the first step in updateManual does not count the time before the finger appeared.
void mbTutorialFinger::set_CurrentType(eFingerType value) {
    if (value == m_Type)
        return;
    if (const Obj<GameObject> old = GestureObject(m_Objects, m_Type); old != nullptr)
        old->SetActive(false);
    m_Type = value;
    if (const Obj<GameObject> now = GestureObject(m_Objects, m_Type); now != nullptr)
        now->SetActive(true);
    m_Time = 0;
    m_PrevTime = TavroEngine::Time::realtimeSinceStartup();
}

void mbTutorialFinger::Start() {
    m_Input = MakeRef<cChaseInput>();
    m_Input->set_isNeglectPlayerMode(true);
}

void mbTutorialFinger::Update() {
    if (m_ReserveType == eFingerType::None || m_MakeMap == nullptr)
        return;
    const float total = m_MakeMap->get_TotalDistance();
    // Fires on the frame that crosses this point: with distance 100 and check length 20, going
    // from 79 to 81 passes 80. m_LastDistance starts at 0, so a finger armed beyond a positive
    // trigger fires on its first check.
    const float trigger = m_Distance - m_CheckLength;
    if (m_LastDistance < trigger && trigger <= total) {
        set_CurrentType(m_ReserveType);
        // Clears an earlier tap, which would otherwise end the wait at once.
        if (m_ReserveType == eFingerType::Tap)
            if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr)
                player->TappedFloor = false;
        // Disarmed before the coroutine starts, so later Updates return early and cannot start a
        // second one.
        m_ReserveType = eFingerType::None;
        StartCoroutine(coroutineWait());
    }
    m_LastDistance = total;
}

void mbTutorialFinger::updateManual() {
    const float now = TavroEngine::Time::realtimeSinceStartup();
    const float dt = now - m_PrevTime;
    m_PrevTime = now;
    m_Time += dt;
    if (m_Input != nullptr)
        m_Input->Update(dt);
    TavroEngine::Vector2 pos;
    // A tap is turned into a ray through the stage's camera and handed on as a floor position.
    // That does not end the wait here; coroutineWait looks at the player's TappedFloor.
    if (m_Type == eFingerType::Tap && m_MakeMap != nullptr && m_MakeMap->get_ChaseCamera() != nullptr &&
        Duel::Common::_anywhereClickDown(pos)) {
        const Obj<GameObject> eye = cChaseCamera::get_TrueCamera();
        const Obj<TavroEngine::Camera> camera = eye != nullptr ? eye->GetComponent<TavroEngine::Camera>() : nullptr;
        if (camera != nullptr)
            m_MakeMap->get_ChaseCamera()->GetFloorPosition(camera->ScreenPointToRay(Vector3(pos.x, pos.y, 0)), true);
    }
    if (m_Type == eFingerType::None)
        return;
    const Obj<GameObject> gesture = GestureObject(m_Objects, m_Type);
    const Obj<TavroEngine::Animation> anim =
        gesture != nullptr ? gesture->GetComponent<TavroEngine::Animation>() : nullptr;
    if (anim == nullptr)
        return;
    // The clips loop on real time while the engine's time stands still: one length off per step.
    for (int32_t i = 0; i < anim->GetStateCount(); ++i) {
        const Ref<TavroEngine::AnimationState> state = anim->GetStateAtIndex(i);
        if (state == nullptr || state->clip() == nullptr)
            continue;
        // Subtracting keeps the overshoot, so the loop has no jump: at 1.02 s a clip of 1 s
        // continues from 0.02.
        if (m_Time > state->length())
            m_Time -= state->length();
        state->set_time(m_Time);
    }
}

IEnumerator mbTutorialFinger::coroutineWait() {
    // The pause button goes off before the first yield, so the player cannot open the pause menu
    // in the frame between trigger and freeze. The old value is kept because the button may
    // already be off.
    const bool pauseEnabled = Sys::cPauseManager::enable();
    Sys::cPauseManager::set_enable(false);
    transform()->set_localScale(Vector3(1, 1, 1));
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetScale(transform());
        Sys::cLayout::SetPosition(transform(), Sys::eLayout::CENTER, 426.5f, 320, -500);
    }
    const ePauseMode textBoxMode = mbChaseTextBox::m_PauseMode;
    mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_OTHER;
    co_yield nullptr;

    if (m_MakeMap != nullptr) {
        mbChaseAudioPause::PauseSeAll(m_MakeMap->gameObject());
        cChaseSe::PlaySlot(m_MakeMap->GetAC(cMakeMap::eACID(SHOW_SE)), false);
    }
    // Read after the yield, so a time scale changed during that frame is the one restored.
    const float timeScale = TavroEngine::Time::timeScale();
    TavroEngine::Time::set_timeScale(0);
    ++shown;
    waiting = true;
    // The course's demonstrations as they run, for the game's log.
    PrintfConsole("mbTutorialFinger: %s shown at %.3f\n", GestureName(m_Type),
                  double(TavroEngine::Time::realtimeSinceStartup()));
    // Yields a plain frame per turn; a wait in scaled seconds would not end at time scale 0.
    while (waiting) {
        updateManual();
        switch (m_Type) {
        case eFingerType::SwipeUp:
            if (m_Input != nullptr) {
                // The gesture was read by this finger's own input, so it is passed to the stage
                // for the ride to act on. The plain click below serves only when there is no input
                // object.
                if (m_Input->get_isJump()) {
                    waiting = false;
                    if (m_MakeMap != nullptr)
                        m_MakeMap->set_InputJump(true);
                }
                break;
            }
            waiting = !Duel::Common::anywhereClick();
            break;
        case eFingerType::SwipeDown:
            if (m_Input != nullptr) {
                if (m_Input->get_isSlide()) {
                    waiting = false;
                    if (m_MakeMap != nullptr)
                        m_MakeMap->set_InputSlide(true);
                }
                break;
            }
            waiting = !Duel::Common::anywhereClick();
            break;
        case eFingerType::Tap:
            if (m_MakeMap != nullptr) {
                const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
                // A click that leaves TappedFloor unset keeps the wait going, and so does a
                // missing player.
                waiting = player == nullptr || !player->TappedFloor;
                break;
            }
            waiting = !Duel::Common::anywhereClick();
            break;
        default:
            waiting = !Duel::Common::anywhereClick();
            break;
        }
        co_yield nullptr;
    }
    PrintfConsole("mbTutorialFinger: %s done at %.3f\n", GestureName(m_Type),
                  double(TavroEngine::Time::realtimeSinceStartup()));
    // After a tap the game stays frozen, with the finger visible, for one more frame.
    if (m_Type == eFingerType::Tap)
        co_yield nullptr;
    // Hides the finger and then undoes the freeze with the saved values. The object has to live
    // until this point, as nothing else here restores them.
    set_CurrentType(eFingerType::None);
    if (m_MakeMap != nullptr)
        mbChaseAudioPause::ResumeSeAll(m_MakeMap->gameObject());
    TavroEngine::Time::set_timeScale(timeScale);
    Sys::cPauseManager::set_enable(pauseEnabled);
    mbChaseTextBox::m_PauseMode = textBoxMode;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbTutorialFinger, "Tovrin1.Chase", "Tovrin1.dll") {
    // The prefab holds the gesture children; the gimmick entry gives the rest (the stage is a run-time object).
    klass.Fields<&mbTutorialFinger::m_Objects, &mbTutorialFinger::m_Distance, &mbTutorialFinger::m_CheckLength>();
    klass.Field<&mbTutorialFinger::m_MakeMap>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&mbTutorialFinger::m_Position, &mbTutorialFinger::m_LifeTime, &mbTutorialFinger::m_Pause>();
}

} // namespace Tovrin1::Chase
