/*
 * Drives the quick time events of a duel in one of two modes and shows the damage figure that
 * counts down to the reduced value. play fills a list of tap actions tied to the shared info
 * object, which then supplies the damage ratio; playBarrier hands the timings to the barrier,
 * which supplies it instead. m_Type records the mode and decides where Update, hit, getDamageRatio
 * and end go. Call initialize first and end before destroy. The damage figure is independent of
 * this: Generate builds it, and its own Update takes it through its phases until it destroys
 * itself.
 */
#include "game/duel/mbQuickTimeEvent.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/duel/Common.h"
#include "game/duel/cAssist.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/cQteInfomation.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;
using Tovrin1::Sys::eOriginIs;

TAVRO_REGISTER_SCRIPT_CLASS(mbQuickTimeEvent, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbQteDamageString, "Tovrin1.Duel", "Tovrin1.dll") {}

void mbQuickTimeEvent::initialize() {
    m_Type = eDamageType::None;
    m_Info = MakeRef<cQteInfomation>();
    m_Barrier = MakeRef<cQteBarrier>();
    m_Actions.clear();
}

// With no data, or while the GUI is held back, nothing changes, including the mode.
void mbQuickTimeEvent::play(const Ref<System::Array<Ref<cQtePlayData>>>& datas) {
    if (datas == nullptr || Common::isGuiDeterrence())
        return;
    m_Type = eDamageType::ReCalc;
    if (m_Info != nullptr) {
        m_Info->reset();
        m_Info->enter();
    }
    // One slot per entry, under the same index. Entries that are null or of another type leave
    // their slot null, which is why each loop over the actions checks for it.
    m_Actions.assign(size_t(datas->Length()), nullptr);
    for (int32_t i = 0; i < datas->Length(); ++i) {
        const Ref<cQtePlayData>& data = (*datas)[i];
        if (data == nullptr ||
            (data->Type != eQteType::PlayerAttack_EasyTap && data->Type != eQteType::PlayerGuard_EasyTap))
            continue;
        const auto action = MakeRef<cQuickTimeActionTap>(data->Type);
        action->setEndTime(data->EndTime);
        action->linkInfomation(m_Info);
        m_Actions[size_t(i)] = action;
    }
}

// Only sets up the barrier; the prompts themselves are created later by its update, when their
// timings come due.
void mbQuickTimeEvent::playBarrier(const Ref<System::Array<Ref<cQtePlayData>>>& datas) {
    if (Common::isGuiDeterrence())
        return;
    m_Type = eDamageType::RealTime;
    if (m_Barrier != nullptr) {
        m_Barrier->start();
        m_Barrier->addTimingData(datas);
    }
}

void mbQuickTimeEvent::Update() {
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    if (m_Type == eDamageType::RealTime && m_Barrier != nullptr)
        m_Barrier->update();
    if (m_Type == eDamageType::RealTime || m_Type == eDamageType::ReCalc)
        for (const Ref<cQuickTimeAction>& action : m_Actions)
            if (action != nullptr)
                action->update();
    // Outside the mode checks, so the info object still gets its updates after end has called
    // eject and set the mode to None.
    if (m_Info != nullptr)
        m_Info->update();
}

// Each action is cleared before its reference is dropped, and the list ends up empty.
void mbQuickTimeEvent::clearActions() {
    for (Ref<cQuickTimeAction>& action : m_Actions) {
        if (action != nullptr)
            action->clear();
        action = nullptr;
    }
    m_Actions.clear();
}

// Closes just the mode that is running. A second call finds None and does nothing.
void mbQuickTimeEvent::end() {
    if (m_Type == eDamageType::RealTime && m_Barrier != nullptr) {
        m_Barrier->end();
    } else if (m_Type == eDamageType::ReCalc) {
        if (m_Info != nullptr)
            m_Info->eject();
        clearActions();
    }
    m_Type = eDamageType::None;
}

// Drops the tap actions but keeps the mode and the info object, so getDamageRatio still answers
// from the info and end still ejects it.
void mbQuickTimeEvent::cancel() {
    clearActions();
}

// The barrier's ratio holds for the moment of the call, so it can differ from hit to hit. Without
// a mode or its object the damage stays whole.
float mbQuickTimeEvent::getDamageRatio() const {
    if (m_Type == eDamageType::RealTime)
        return m_Barrier != nullptr ? m_Barrier->getDamageRatio() : 1.0f;
    if (m_Type == eDamageType::ReCalc)
        return m_Info != nullptr ? m_Info->getDamageRatio() : 1.0f;
    return 1.0f;
}

void mbQuickTimeEvent::hit(const Vector3& position) {
    if (m_Type == eDamageType::RealTime && m_Barrier != nullptr)
        m_Barrier->hit(position);
}

void mbQuickTimeEvent::OnGUI() {
    cLayout::GUILayout(eLayout::RIGHT);
    for (const Ref<cQuickTimeAction>& action : m_Actions)
        if (action != nullptr)
            action->onGUI();
}

// The barrier's clean releases only its prefabs, so end has to run first to remove the spawned
// objects. Afterwards the null checks turn the other calls into no-ops or a ratio of 1.
void mbQuickTimeEvent::destroy() {
    if (m_Info != nullptr)
        m_Info->clean();
    m_Info = nullptr;
    if (m_Barrier != nullptr)
        m_Barrier->clean();
    m_Barrier = nullptr;
}

// ---- guarded-damage figure ----

namespace damage_string {
Obj<GameObject> Number(int32_t value) {
    return Tovrin1::Common::cEnemyDamagePanel::createNumber(value, eOriginIs::CENTER, false, false);
}
} // namespace damage_string

// The reduced damage is cut off, not rounded: 201 at a ratio of 0.5 gives 100, and the sub text
// reads -101. Either text may be missing; the figure then runs through its phases without it.
Obj<GameObject> mbQteDamageString::Generate(int32_t src_dmg, float ratio, eLayout layout, const Vector3& position) {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbQteDamageString"));
    cLayout::SetScale(obj->transform());
    const Obj<mbQteDamageString> figure = obj->AddComponent<mbQteDamageString>();
    figure->m_SrcDmg = src_dmg;
    figure->m_FinalDmg = int32_t(ratio * float(src_dmg));
    figure->m_Percent = int32_t(ratio * 100);
    figure->m_Shown = src_dmg;
    figure->m_MainText = damage_string::Number(src_dmg);
    if (figure->m_MainText != nullptr) {
        figure->m_MainText->transform()->SetParent(obj->transform(), false);
        // Hidden at scale 0 until the Enter phase unfolds it.
        figure->m_MainText->transform()->set_localScale(Vector3(0, 0, 0));
        cLayout::SetPosition(figure->m_MainText->transform(), layout, position.x, position.y, position.z);
    }
    figure->m_SubString = std::to_string(figure->m_FinalDmg - figure->m_SrcDmg);
    figure->m_SubText = Tovrin1::Common::cCommonString::GenerateObj(
        Tovrin1::Common::eFont::HTECHNO1, System::String::FromUTF8(figure->m_SubString), eOriginIs::LEFT_MIDDLE);
    if (figure->m_SubText != nullptr) {
        figure->m_SubText->transform()->SetParent(obj->transform(), false);
        figure->m_SubText->transform()->set_localScale(Vector3(SUB_TEXT_SCALE, SUB_TEXT_SCALE, SUB_TEXT_SCALE));
        cLayout::SetPosition(figure->m_SubText->transform(), layout, position.x, position.y - 48, position.z - 1);
        // Fully transparent until SubEnter fades it in.
        cAssist::changeColor(figure->m_SubText, TavroEngine::Color(0, 0, 0, 0));
    }
    return obj;
}

void mbQteDamageString::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    m_Time += dt;
    // Progress within the current phase, from 0 to 1. A phase of zero length counts as complete,
    // which avoids dividing by zero.
    const float t = m_EndTime > 0 ? std::clamp(m_Time / m_EndTime, 0.0f, 1.0f) : 1.0f;
    switch (m_Phase) {
    case ePhase::Enter:
        if (m_MainText != nullptr)
            m_MainText->transform()->set_localScale(Vector3(MAIN_TEXT_SCALE, t * MAIN_TEXT_SCALE, MAIN_TEXT_SCALE));
        break;
    case ePhase::SubEnter:
        if (m_SubText != nullptr) {
            cAssist::changeColor(m_SubText, TavroEngine::Color(1, 1, 1, t));
            Vector3 p = m_SubText->transform()->position();
            // Drifts right at 64 units per second of scaled time, independent of the frame rate.
            p.x += 64 * dt;
            m_SubText->transform()->set_position(p);
        }
        break;
    case ePhase::Count: {
        if (m_SubText != nullptr)
            cAssist::changeColor(m_SubText, TavroEngine::Color(1, 1, 1, 1 - t));
        // From 200 to 100, a progress of 0.25 shows 200 + 0.25 × -100 = 175, and a progress of 1
        // shows the final value.
        m_Shown = m_SrcDmg + int32_t(t * float(m_FinalDmg - m_SrcDmg));
        if (m_MainText != nullptr) {
            // The number is generated anew on each frame of this phase. Parent, position and scale
            // are copied before the old object is destroyed; if no new one can be made, the old
            // number stays.
            const Obj<GameObject> rebuilt = damage_string::Number(m_Shown);
            if (rebuilt != nullptr) {
                const Obj<TavroEngine::Transform> old = m_MainText->transform();
                rebuilt->transform()->SetParent(old->parent(), false);
                rebuilt->transform()->set_position(old->position());
                rebuilt->transform()->set_localScale(old->localScale());
                TavroEngine::Object::Destroy(m_MainText);
                m_MainText = rebuilt;
            }
        }
        break;
    }
    case ePhase::Eject:
        if (m_MainText != nullptr)
            cAssist::changeColor(m_MainText, TavroEngine::Color(1, 1, 1, 1 - t));
        break;
    case ePhase::Max:
        destroy();
        // Returns before countPhase, so the phase never moves past Max and PHASE_TIME is not read
        // beyond it.
        return;
    default:
        break;
    }
    // Runs after the drawing, so each phase shows a frame at full progress before the next one
    // begins.
    countPhase();
}

// The phases follow the order of the enum values, and PHASE_TIME needs an entry for each phase
// entered here, Max included. Time beyond the phase's end is dropped, not carried over.
bool mbQteDamageString::countPhase() {
    if (m_Time <= m_EndTime)
        return false;
    m_Time = 0;
    m_Phase = ePhase(int32_t(m_Phase) + 1);
    m_EndTime = PHASE_TIME[int32_t(m_Phase)];
    return true;
}

void mbQteDamageString::destroy() {
    TavroEngine::Object::Destroy(gameObject());
}

} // namespace Tovrin1::Duel
