/*
 * Fires the course prompts as the run passes their points: hidden objects appear, hints and
 * messages show, gauges fill. Each Update compares the run with its own m_LastDistance and marks
 * the prompt as done once it has acted. The lesson prompts work together through the static
 * mbChaseTextBox::m_PauseMode: a gauge prompt sets it, a paused text box then waits for the
 * matching SetTap, and the end of PauseAction puts it back to PAUSE_ANY. A gauge prompt therefore
 * has to fire before the text box that is to wait for its button.
 */
#include "game/chase/runtime/ChaseCoursePrompts.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbFingerActionPanel.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace {

// The player leaves its no-operation wait at once when a lesson fills a gauge.
void WakePlayer(const Obj<cMakeMap>& makeMap) {
    if (makeMap != nullptr && makeMap->m_ChasePlayer != nullptr)
        makeMap->m_ChasePlayer->NoOpWaitCount = 0;
}

// Gives a message at least two frames of game time: a lifetime of 0 with a frame of 0.02 s becomes
// 0.04 s.
float MessageLife(float lifeTime) {
    return std::max(lifeTime, 2 * TavroEngine::Time::deltaTime());
}

} // namespace

// ---- mbChaseDisp

void mbChaseDisp::SetRendererCollider(bool val) {
    Tovrin1::Sys::cMisc::SetEnableRenderer(gameObject(), val);
    // Update takes this flag as "already shown" and stops testing, so hiding the object again also
    // lets it watch for its point again.
    m_RendererOn = val;
    const auto colliders = gameObject()->GetComponentsInChildren<TavroEngine::Collider>();
    for (const Obj<TavroEngine::Collider>& collider : *colliders)
        collider->set_enabled(val);
}

void mbChaseDisp::Start() {
    SetRendererCollider(false);
}

void mbChaseDisp::Update() {
    if (m_MakeMap == nullptr || m_RendererOn)
        return;
    const float total = m_MakeMap->m_TotalDistance;
    // With m_Distance 100 and m_CheckLength 20 the point is 80: a run going from 79.5 to 80.2
    // shows the object in that frame.
    if (ChasePromptCrossed(m_Distance - m_CheckLength, m_LastDistance, total) && m_MakeMap->m_EnemyAlive == 0)
        SetRendererCollider(true);
    m_LastDistance = total;
}

// ---- mbChaseActionGuide

void mbChaseActionGuide::Start() {
    m_DispDone = false;
    m_SleepCount = 0.5f;
}

void mbChaseActionGuide::Update() {
    if (m_MakeMap == nullptr || m_DispDone)
        return;
    const float total = m_MakeMap->m_TotalDistance;
    if (m_SleepCount != 0) {
        // The clamp makes the count end at exactly 0, which the test above relies on. The frame
        // that reaches 0 still doesn't test the point; the next one does.
        m_SleepCount = std::max(0.0f, m_SleepCount - TavroEngine::Time::deltaTime());
    } else {
        // The point is worked out anew each frame, so it shifts with the course speed. With
        // m_Distance 100, m_CheckLength 10, m_AddTime 1 and a camera speed of 0.5 it is 90 + 0.5 *
        // 60 * 0.3 = 99.
        const float point = m_Distance - m_CheckLength + m_AddTime * m_MakeMap->m_CameraSpeed * 60 * 0.3f;
        if (ChasePromptCrossed(point, m_LastDistance, total)) {
            if (m_MakeMap->m_raceView != nullptr)
                m_MakeMap->m_raceView->playActionGuide(m_Id, m_MakeMap->m_IsTutorial);
            // The hint counts as given even when there is no race view to play it.
            m_DispDone = true;
        }
    }
    m_LastDistance = total;
}

// ---- mbChaseChargeGauge

void mbChaseChargeGauge::Start() {
    m_DispDone = false;
}

void mbChaseChargeGauge::Update() {
    if (m_MakeMap == nullptr || m_DispDone)
        return;
    const float total = m_MakeMap->m_TotalDistance;
    if (ChasePromptCrossed(m_Distance - m_CheckLength, m_LastDistance, total)) {
        switch (m_ChargeId) {
        case 0: // the skill gauge
            if (m_MakeMap->m_raceView != nullptr)
                m_MakeMap->m_raceView->OrbiumFullCharge();
            // From here on only the skill button is available, and a paused text box waits for
            // that button instead of a touch.
            mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_ORBIUM;
            WakePlayer(m_MakeMap);
            break;
        case 1:
            m_MakeMap->AddEnergy(10000000);
            mbChaseTextBox::m_PauseMode = ePauseMode::PAUSE_LIMIT_BURST;
            WakePlayer(m_MakeMap);
            break;
        default:
            break;
        }
        // An unknown charge id fills nothing but still uses up the prompt.
        m_DispDone = true;
    }
    m_LastDistance = total;
}

// ---- mbChaseTextBox

namespace {

// The lesson's chime, as the message opens and as it closes.
void PlayInfoSound(const Obj<cMakeMap>& makeMap) {
    if (makeMap != nullptr)
        cChaseSe::PlaySlot(makeMap->GetAC(cMakeMap::eACID::SE_SYS_INFO), false);
}

} // namespace

bool mbChaseTextBox::isButtonAvailable(ePauseMode mode) {
    if (m_PauseMode == ePauseMode::PAUSE_OTHER)
        return false;
    if (m_PauseMode == ePauseMode::PAUSE_ANY)
        return true;
    return mode == m_PauseMode;
}

// A press for another mode is dropped: while PAUSE_ORBIUM is armed, SetTap(PAUSE_LIMIT_BURST)
// leaves the flag alone and the message stays open.
void mbChaseTextBox::SetTap(ePauseMode mode) {
    if (mode == m_PauseMode)
        m_ButtonOn = true;
}

void mbChaseTextBox::Start() {
    m_DispDone = false;
}

void mbChaseTextBox::Update() {
    if (m_MakeMap == nullptr || m_DispDone)
        return;
    const float total = m_MakeMap->m_TotalDistance;
    if (ChasePromptCrossed(m_Distance - m_CheckLength, m_LastDistance, total)) {
        // An unpaused message goes straight to the stage and leaves the shared pause mode as it
        // is.
        if (!m_Pause)
            m_MakeMap->launchMessage(m_TextId, MessageLife(m_LifeTime));
        else
            StartCoroutine(PauseAction());
        // Set at once, not when the message closes, because the coroutine runs on over later
        // frames and must not be started twice.
        m_DispDone = true;
    }
    m_LastDistance = total;
}

IEnumerator mbChaseTextBox::PauseAction() {
    using Tovrin1::Sys::cPauseManager;
    // Kept so that the end of the lesson restores the earlier setting instead of simply enabling
    // the pause manager.
    const bool pauseEnabled = cPauseManager::enable();
    co_yield nullptr;
    cPauseManager::set_enable(false);
    if (m_MakeMap != nullptr) {
        m_MakeMap->launchMessage(m_TextId, MessageLife(m_LifeTime));
        mbChaseAudioPause::PauseSeAll(m_MakeMap->gameObject());
    }
    // The flag is shared by all text boxes, so a press made before this message has to be cleared
    // or it would close the message at once.
    m_ButtonOn = false;
    PlayInfoSound(m_MakeMap);
    WakePlayer(m_MakeMap);
    // The armed gauge is filled here as well, so the button the player must press does not depend
    // on a gauge prompt having filled it.
    if (m_PauseMode == ePauseMode::PAUSE_LIMIT_BURST && m_MakeMap != nullptr)
        m_MakeMap->AddEnergy(10000000);
    if (m_PauseMode == ePauseMode::PAUSE_ORBIUM && m_MakeMap != nullptr && m_MakeMap->m_raceView != nullptr)
        m_MakeMap->m_raceView->OrbiumFullCharge();
    // The message, the sound and the filled gauge get one more frame before game time stops.
    co_yield nullptr;
    TavroEngine::Time::set_timeScale(0);
    // Real time is needed for the wait, since game time no longer advances at time scale 0.
    const float t0 = TavroEngine::Time::realtimeSinceStartup();
    for (;;) {
        // The mode is read on every pass. An armed mode has no time limit and ends only through
        // SetTap; PAUSE_ANY ignores touches for the first PAUSE_WAIT seconds, so a touch held or
        // made as the message opens doesn't close it immediately.
        if (m_PauseMode != ePauseMode::PAUSE_ANY) {
            if (m_ButtonOn) {
                m_ButtonOn = false;
                break;
            }
        } else if (TavroEngine::Input::GetMouseButton(0) &&
                   TavroEngine::Time::realtimeSinceStartup() > t0 + PAUSE_WAIT) {
            break;
        }
        co_yield nullptr;
    }
    if (m_MakeMap != nullptr)
        mbChaseAudioPause::ResumeSeAll(m_MakeMap->gameObject());
    // Game time goes back to 1, whatever the scale was before the lesson.
    TavroEngine::Time::set_timeScale(1);
    cPauseManager::set_enable(pauseEnabled);
    if (m_MakeMap != nullptr)
        m_MakeMap->killMessage();
    co_yield nullptr;
    PlayInfoSound(m_MakeMap);
    // Reset last, so the next paused text box accepts a plain touch unless a prompt arms a button
    // again.
    m_PauseMode = ePauseMode::PAUSE_ANY;
}

// ---- mbChaseFinger

void mbChaseFinger::Start() {
    // The GUI root is taken once, at start; if it is null, the panel made later stays without a
    // new parent.
    if (m_MakeMap != nullptr)
        m_GuiRootObj = m_MakeMap->m_GuiRootObj;
    m_DispDone = false;
}

void mbChaseFinger::Update() {
    if (m_MakeMap == nullptr || m_DispDone)
        return;
    const float total = m_MakeMap->m_TotalDistance;
    if (ChasePromptCrossed(m_Distance - m_CheckLength, m_LastDistance, total)) {
        StartCoroutine(FingerAction());
        m_DispDone = true;
    }
    m_LastDistance = total;
}

IEnumerator mbChaseFinger::FingerAction() {
    using TavroEngine::Vector3;
    co_yield nullptr;
    const Obj<TavroEngine::GameObject> o = Tovrin1::Sys::cMisc::CreateObj(PREFAB);
    if (o == nullptr) {
        Logger::error(std::string("mbChaseFinger: no panel at ") + PREFAB);
        co_return;
    }
    // Read after the one-frame wait, so a freeze that began in the meantime is seen and selects
    // the short lifetime below.
    const float timeScale = TavroEngine::Time::timeScale();
    Logger::info("load " + o->name().ToUTF8() + " " + System::Single::ToString(timeScale).ToUTF8() + " " +
                 System::Single::ToString(m_LifeTime).ToUTF8());
    if (const Obj<mbFingerActionPanel> p = o->GetComponent<mbFingerActionPanel>(); p != nullptr) {
        // While time runs, the panel outlasts m_LifeTime by 0.1 s, so 5 becomes 5.1, and it never
        // gets less than two frames.
        p->m_LifeTime = timeScale == 0 ? 0.06666667f : std::max(m_LifeTime + 0.1f, 2 * TavroEngine::Time::deltaTime());
        p->m_BlinkSpeed = 7.5f;
        p->m_MoveLength = 20;
        using Tovrin1::Chase::eDirection;
        using Tovrin1::Sys::eLayout;
        const Obj<TavroEngine::Transform> t = o->transform();
        if (m_Id == 0) {
            p->m_Pos = Vector3(641, 87, -110);
            p->m_Direction = eDirection::DIR_RIGHT;
            p->m_Layout = eLayout::RIGHT;
            p->m_FlipY = false;
            t->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 0));
            t->set_localScale(Vector3(SCALE_X, SCALE_Y, 1));
        } else if (m_Id == 1) {
            // The x position follows the screen width: a screenWidth of 1280 gives w = 528 and x =
            // 264 + 35 = 299.
            const float w = (Tovrin1::Sys::cLayout::screenWidth - 224) * 0.5f;
            p->m_Pos = Vector3(w * 0.5f + 35, 555, -110);
            p->m_Direction = eDirection::DIR_LEFT;
            p->m_Layout = eLayout::LEFT;
            p->m_FlipY = true;
            t->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, 180));
            t->set_localScale(Vector3(SCALE_X, SCALE_Y, 1));
        } else {
            // Any other id lands here, and the panel keeps the local rotation and scale it was
            // created with.
            p->m_Pos = Vector3(426, 320, -110);
            p->m_Direction = eDirection::DIR_UP;
            p->m_Layout = eLayout::CENTER;
            p->m_FlipY = false;
        }
    }
    if (m_GuiRootObj != nullptr)
        o->transform()->set_parent(m_GuiRootObj->transform());
    co_yield nullptr;
}

TAVRO_REGISTER_SCRIPT_TYPE(ePauseMode, "", "ePauseMode", "Tovrin1.dll") {
    klass.EnumValue("PAUSE_ANY", ePauseMode::PAUSE_ANY);
    klass.EnumValue("PAUSE_ORBIUM", ePauseMode::PAUSE_ORBIUM);
    klass.EnumValue("PAUSE_LIMIT_BURST", ePauseMode::PAUSE_LIMIT_BURST);
    klass.EnumValue("PAUSE_OTHER", ePauseMode::PAUSE_OTHER);
}
TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Chase::eActionGuide, "Tovrin1.Chase", "eActionGuide", "Tovrin1.dll") {
    klass.EnumValue("JUMP", Tovrin1::Chase::eActionGuide::JUMP);
    klass.EnumValue("SLIDE", Tovrin1::Chase::eActionGuide::SLIDE);
    klass.EnumValue("MOVE", Tovrin1::Chase::eActionGuide::MOVE);
    klass.EnumValue("NONE", Tovrin1::Chase::eActionGuide::NONE);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseDisp, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseDisp::m_Distance, &mbChaseDisp::m_CheckLength, &mbChaseDisp::m_MakeMap,
                 &mbChaseDisp::m_RendererOn, &mbChaseDisp::m_LastDistance>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseActionGuide, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseActionGuide::m_Distance, &mbChaseActionGuide::m_CheckLength, &mbChaseActionGuide::m_AddTime,
                 &mbChaseActionGuide::m_MakeMap, &mbChaseActionGuide::m_Id, &mbChaseActionGuide::m_DispDone,
                 &mbChaseActionGuide::m_LastDistance, &mbChaseActionGuide::m_SleepCount>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseChargeGauge, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseChargeGauge::m_Distance, &mbChaseChargeGauge::m_CheckLength, &mbChaseChargeGauge::m_MakeMap,
                 &mbChaseChargeGauge::m_ChargeId, &mbChaseChargeGauge::m_DispDone, &mbChaseChargeGauge::m_LifeTime,
                 &mbChaseChargeGauge::m_LastDistance>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseTextBox, "", "Tovrin1.dll") {
    // The pause mode and the button flag are not listed: they are static, shared by all text boxes
    // rather than held by one.
    klass.Fields<&mbChaseTextBox::m_Distance, &mbChaseTextBox::m_CheckLength, &mbChaseTextBox::m_MakeMap,
                 &mbChaseTextBox::m_TextId, &mbChaseTextBox::m_DispDone, &mbChaseTextBox::m_Pause,
                 &mbChaseTextBox::m_LifeTime, &mbChaseTextBox::m_LastDistance>();
    klass.Method<&mbChaseTextBox::PauseAction>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseFinger, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseFinger::m_Distance, &mbChaseFinger::m_CheckLength, &mbChaseFinger::m_MakeMap,
                 &mbChaseFinger::m_Id, &mbChaseFinger::m_DispDone, &mbChaseFinger::m_Pause, &mbChaseFinger::m_LifeTime,
                 &mbChaseFinger::m_LastDistance, &mbChaseFinger::m_GuiRootObj>();
    klass.Method<&mbChaseFinger::FingerAction>();
}
