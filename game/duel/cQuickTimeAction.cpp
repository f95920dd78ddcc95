/*
 * Takes one tap prompt from waiting, through its open window, to clean-up. The base class keeps
 * the clock and the phase, and its update calls the tap prompt's overrides, which show the
 * prebuilt rings, grade a tap and destroy the objects once the window has closed. The grade picks
 * the sound, effects and pop-up, and its coefficient moves the linked panel's ratio. The end time
 * has to be set after construction, because the start time is derived from the window length
 * stored there.
 */
#include "game/duel/cQuickTimeAction.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/Common.h"
#include "game/duel/cAssist.h"
#include "game/duel/cQteInfomation.h"
#include "game/effects/mbQteRing.h"
#include "game/model/cBattleDuelParam.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eQteType, "Tovrin1.Duel", "eQteType", "Tovrin1.dll") {
    using Tovrin1::Duel::eQteType;
    klass.EnumValue("None", eQteType::None);
    klass.EnumValue("PlayerAttack_EasyTap", eQteType::PlayerAttack_EasyTap);
    klass.EnumValue("PlayerGuard_EasyTap", eQteType::PlayerGuard_EasyTap);
}

namespace Tovrin1::Duel {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cLayout;
using Tovrin1::Sys::eLayout;

TAVRO_REGISTER_SCRIPT_CLASS(cQtePlayData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cQtePlayData::Type, &cQtePlayData::EndTime, &cQtePlayData::HoldTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cQuickTimeAction, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cQuickTimeActionTap, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbQteRing, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Field<&mbQteRing::m_Scale>();
}

// The string is also part of the pop-up prefab's file name, so changing one changes which asset
// popupCompliment loads. A value outside the enumeration gives an empty string.
const char* ResultName(eResult result) {
    switch (result) {
    case eResult::None:
        return "None";
    case eResult::Miss:
        return "Miss";
    case eResult::Good:
        return "Good";
    case eResult::Perfect:
        return "Perfect";
    case eResult::Max:
        return "Max";
    }
    return "";
}

namespace qte {

Obj<GameObject> Spawn(const char* path) {
    const Obj<GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    return prefab != nullptr ? TavroEngine::Object::Instantiate(prefab) : nullptr;
}

void Show(const Obj<GameObject>& obj, bool show) {
    if (obj != nullptr)
        obj->SetActive(show);
}

void Scale(const Obj<GameObject>& obj, float scale) {
    if (obj == nullptr)
        return;
    obj->transform()->set_localScale(Vector3(scale, scale, scale));
    cLayout::SetScale(obj->transform());
}

// Nulls the caller's handle, so a second call on it does nothing. clear depends on this, because
// it runs on every update of the End phase.
void Destroy(Obj<GameObject>& obj) {
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    obj = nullptr;
}

void OfficialMode(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    if (const Obj<mbQteRing> ring = obj->GetComponent<mbQteRing>(); ring != nullptr)
        ring->setOfficialMode();
}

void Se(std::string_view path) {
    Tovrin1::Sys::cSe::PlayOneShot(std::string(path));
}

} // namespace qte

void cQuickTimeAction::linkInfomation(const Ref<cQteInfomation>& info) {
    m_Info = info;
}

// Each call runs one phase at most: a window opened in this frame gets its first updateAction in
// the next, and clean-up follows one update after m_ActionEnd is set. With an end time of 4 s and
// a 1.5 s window, the prompt opens on the first frame whose clock is past 2.5 s.
void cQuickTimeAction::update() {
    m_Time += TavroEngine::Time::deltaTime();
    switch (m_Phase) {
    case ePhase::End:
        updateEnd();
        return;
    case ePhase::Action:
        updateAction();
        if (m_ActionEnd)
            m_Phase = ePhase::End;
        return;
    case ePhase::Wait:
        if (m_Time > m_StartTime) {
            startAction();
            m_Phase = ePhase::Action;
        }
        return;
    }
}

void cQuickTimeAction::addRatio(float ratio) {
    if (ratio == 0 || m_Info == nullptr)
        return;
    m_Info->addRatio(ratio);
}

float cQuickTimeAction::getAdditionRatio(eResult result) {
    // A coefficient of 1.25 gives a step of 0.25; one of 1 gives 0, which addRatio ignores.
    return Tovrin1::GM::cBattleDuelParam::GetDmgCoefficientQte(int32_t(result)) - 1.0f;
}

Obj<GameObject> cQuickTimeAction::popupCompliment(eResult result, eLayout layout, const Vector3& pos) {
    if (result != eResult::Miss && result != eResult::Good && result != eResult::Perfect)
        return nullptr;
    const std::string path = std::string("Assets/ABResources/Duel/qte/qte2d") + ResultName(result) + ".prefab";
    const Obj<GameObject> popup = qte::Spawn(path.c_str());
    if (popup == nullptr)
        return nullptr;
    cLayout::SetPosition(popup->transform(), layout, pos.x, pos.y, pos.z);
    cLayout::SetScale(popup->transform());
    return popup;
}

cQuickTimeActionTap::cQuickTimeActionTap(eQteType type) {
    m_Type = type;
    m_ActionTime = 1.5f;
    m_ActiveCircle = qte::Spawn(RING_ACTIVE);
    m_FixedCircle = qte::Spawn(RING_FIXED);
    m_HitEffect = qte::Spawn(REACTION_HIT);
    m_JustEffect = qte::Spawn(REACTION_JUST);
    for (const Obj<GameObject>& obj : {m_ActiveCircle, m_FixedCircle, m_HitEffect, m_JustEffect})
        qte::OfficialMode(obj);
    m_TapMark = qte::Spawn(TAP_MARK);
    if (m_TapMark != nullptr) {
        cLayout::SetPosition(m_TapMark->transform(), eLayout::CENTER, 426, 320, -100);
        cLayout::SetScale(m_TapMark->transform());
        m_TapMark->SetActive(false);
    }
    if (type == eQteType::PlayerAttack_EasyTap) {
        qte::Scale(m_ActiveCircle, 1);
    } else {
        qte::Scale(m_ActiveCircle, 0);
        // A guard ring grows from 0 and meets its target at 0.55, while an attack ring shrinks
        // from 1 and meets it at 0.35. Set before the fixed ring is scaled below; calcResult
        // centres the Perfect range on the same value.
        JUST_SCALE = 0.55f;
    }
    if (m_ActiveCircle != nullptr)
        cAssist::changeColorByMaterial(m_ActiveCircle, Color(0, 1, 1, 1));
    qte::Scale(m_FixedCircle, JUST_SCALE);
    if (m_FixedCircle != nullptr)
        cAssist::changeColorByMaterial(m_FixedCircle, Color(0.3f, 0.3f, 1.0f, 1.0f));
    qte::Scale(m_HitEffect, 0.6f * 0.75f);
    qte::Scale(m_JustEffect, 0.6f * 3.5f);
    for (const Obj<GameObject>& obj : {m_ActiveCircle, m_FixedCircle, m_HitEffect, m_JustEffect})
        qte::Show(obj, false);
}

void cQuickTimeActionTap::startAction() {
    // Stays true until a tap is graded; if it is still true when the window closes, the prompt is
    // a Miss.
    m_InputAccept = true;
    qte::Se(AssetPaths::SE_QTE_INTERACTION);
    qte::Show(m_ActiveCircle, true);
    qte::Show(m_FixedCircle, true);
    qte::Show(m_TapMark, true);
    qte::Destroy(s_ShownCompliment);
    // A touch made before the window opened does not count.
    Common::clearClickDown();
}

// On an attack prompt the centre is 1 - 0.35 = 0.65, so Perfect lies between 0.5765 and 0.7235 of
// the window, about 0.86 to 1.09 s of 1.5 s. A guard prompt counts backwards around 0.45, which
// puts Perfect at about 0.71 to 0.94 s, as the growing ring passes 0.55. A Miss is not decided
// here but in updateAction, when the time runs out.
eResult cQuickTimeActionTap::calcResult() const {
    float a = (m_Time - m_StartTime) / m_ActionTime;
    if (!isPlayerAttack())
        a = 1 - a;
    const float just = 1 - JUST_SCALE;
    return just - 0.0735f < a && a < just + 0.0735f ? eResult::Perfect : eResult::Good;
}

void cQuickTimeActionTap::updateAction() {
    // Tested before the input, so a tap in the frame that passes the end time is not graded. A
    // tapped prompt also stays in this phase until then, which leaves its hit effect up for the
    // rest of the window.
    if (m_Time > m_EndTime) {
        m_ActionEnd = true;
        if (m_InputAccept) {
            qte::Se(AssetPaths::SE_QTE_MISS);
            m_Result = eResult::Miss;
            showCompliment(eResult::Miss, Vector3(426, 320, -600));
            qte::Show(m_TapMark, false);
            PrintfConsoleTrace("cQuickTimeActionTap: not tapped, Miss\n");
        }
        return;
    }
    const float p = (m_Time - m_StartTime) / m_ActionTime;
    qte::Scale(m_ActiveCircle, isPlayerAttack() ? 1 - p : p);
    // Before a tap the ring's colour previews the grade a tap would get in this frame; afterwards
    // it follows the fixed result.
    const eResult shown = m_Result != eResult::None ? m_Result : calcResult();
    if (m_ActiveCircle != nullptr)
        cAssist::changeColorByMaterial(m_ActiveCircle, shown == eResult::Perfect ? Color(0.3f, 0.3f, 1.0f, 1.0f)
                                                                                        : Color(1, 1, 1, 1));
    if (!m_InputAccept || Tovrin1::Sys::cPauseManager::isPause())
        return;
    TavroEngine::Vector2 pos;
    // The click is read first because it fills the position the pause icon test needs. A touch on
    // that icon is not graded and leaves the prompt open.
    if (!Common::anywhereClickDown(pos) || Tovrin1::Sys::cPauseManager::IsTouchPauseIcon(pos))
        return;
    qte::Show(m_TapMark, false);
    m_Result = calcResult();
    qte::Show(m_HitEffect, true);
    if (m_Result == eResult::Miss) {
        qte::Se(AssetPaths::SE_QTE_MISS);
    } else if (m_Result == eResult::Perfect) {
        qte::Se(AssetPaths::SE_QTE_PERFECT);
        qte::Show(m_JustEffect, true);
    } else {
        qte::Se(AssetPaths::SE_QTE_GOOD);
    }
    qte::Show(m_ActiveCircle, false);
    qte::Show(m_FixedCircle, false);
    // Shuts out further taps and keeps the time-out branch above from replacing the grade with a
    // Miss.
    m_InputAccept = false;
    PrintfConsoleTrace("cQuickTimeActionTap: tapped at %.2f of %.2f s, %s\n", double(m_Time - m_StartTime),
                  double(m_ActionTime), ResultName(m_Result));
    showCompliment(m_Result, Vector3(426, 416, -600));
    const float step = getAdditionRatio(m_Result);
    // A step of 0.25 raises the ratio by 0.25 on an attack prompt and lowers it by 0.25 on a guard
    // prompt. A time-out returns earlier, so it leaves the ratio as it was.
    addRatio(isPlayerAttack() ? step : -step);
}

bool cQuickTimeActionTap::showsEditorTime() const {
    return TavroEngine::Application::isEditor() && !Common::isGuiDeterrence() && !m_ActionEnd;
}

void cQuickTimeActionTap::onGUI() {
    if (!showsEditorTime())
        return;
    TavroEngine::GUI::Label(TavroEngine::Rect(0, 608, 256, 48),
                            System::String::Format(System::String(u"{0}"), m_Time));
}

void cQuickTimeActionTap::showCompliment(eResult result, const Vector3& pos) {
    if (const Obj<GameObject> popup = popupCompliment(result, eLayout::CENTER, pos); popup != nullptr)
        s_ShownCompliment = popup;
}

// The pop-up in s_ShownCompliment is left alone, so the grade word can outlast its prompt.
void cQuickTimeActionTap::clear() {
    qte::Destroy(m_ActiveCircle);
    qte::Destroy(m_FixedCircle);
    qte::Destroy(m_JustEffect);
    qte::Destroy(m_HitEffect);
    qte::Destroy(m_TapMark);
}

} // namespace Tovrin1::Duel
