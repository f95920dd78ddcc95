/*
 * Keeps two shared gauge panels, one per side, and drives the name, bar, number and hit shake of
 * each. The first get_player() or get_enemy() call builds a panel from its prefab, places it,
 * parents it to the resident root and names it; later calls return the same one until Remove()
 * drops both. The controller writes HP straight to the bar and number parts, while the shake and
 * the hiding during pause run in the view's Update. AnimDamage only sets a timer that the view
 * then counts down.
 */
#include "game/chase/hud/cHpGaugePanel.h"

#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {
// The radius grows with the GUI scale: a scale of 2 gives 10, and without a layout the factor is
// 1, giving 5. Awake reads it once, so a later change of scale does not reach an existing panel.
float ShakeRadius() {
    return 5 * (Sys::cLayout::instance() != nullptr ? Sys::cLayout::instance()->guiScale() : 1.0f);
}

// The boot, home and title scenes clear the shared gauges through the system layer's slot.
const bool s_removeSlot = (Sys::AddSysServicesInstaller([] {
                               // Static initialisation only registers the installer; the comma
                               // expression around it just gives the constant a value.
                               Sys::FillSlot(Sys::SysServices().hpGaugeRemove, [] { cHpGaugePanel::Remove(); });
                           }),
                           true);
} // namespace

// ---- view ----

void mbHpGaugePanel::Awake() {
    m_shakeRadius = ShakeRadius();
    m_shakeTime = 0;
    m_showScale = Vector3(0, 0, 0);
}

// A zero m_showScale means "not hidden", so the one field holds both the pause state and the scale
// to restore. Scale is written only when the pause state changes, which leaves scale changes made
// by other code in normal frames alone.
void mbHpGaugePanel::Update() {
    const Obj<TavroEngine::Transform> t = transform();
    const bool paused = Sys::cPauseManager::isPause();
    const bool hidden = m_showScale != Vector3(0, 0, 0);
    if (!hidden && paused) {
        m_showScale = t->localScale();
        t->set_localScale(Vector3(0, 0, 0));
    } else if (hidden && !paused) {
        t->set_localScale(m_showScale);
        m_showScale = Vector3(0, 0, 0);
    }
    // The offset replaces the panel's local position instead of adding to it, so the shake cannot
    // drift. On the step that brings the timer to zero or below, the offset is (0, 0), which puts
    // the panel back at its origin before this block stops running.
    if (m_shakeTime > 0 && m_panel != nullptr) {
        m_shakeTime -= TavroEngine::Time::deltaTime();
        const TavroEngine::Vector2 ofs =
            m_shakeTime > 0 ? TavroEngine::Random::insideUnitCircle() * m_shakeRadius : TavroEngine::Vector2(0, 0);
        m_panel->transform()->set_localPosition(Vector3(ofs.x, ofs.y, 0));
    }
}

// ---- panel ----

Ref<cHpGaugePanel> cHpGaugePanel::get_player() {
    // The name is taken from the battle parameters only while the panel is being made. If they do
    // not exist yet, or the name changes later, the caller has to use SetName itself.
    if (s_player == nullptr) {
        s_player = MakeRef<cHpGaugePanel>(false);
        s_player->SetPosition(false);
        s_player->SetChildOf(Sys::cGUIRoot::residentRoot());
        if (const auto& bp = GM::cBattleParam::instance(); bp != nullptr)
            s_player->SetName(bp->get_player().get_name());
    }
    return s_player;
}

Ref<cHpGaugePanel> cHpGaugePanel::get_enemy() {
    if (s_enemy == nullptr) {
        s_enemy = MakeRef<cHpGaugePanel>(true);
        s_enemy->SetPosition(false);
        s_enemy->SetChildOf(Sys::cGUIRoot::residentRoot());
        if (const auto& bp = GM::cBattleParam::instance(); bp != nullptr)
            s_enemy->SetName(bp->get_enemy().get_name());
    }
    return s_enemy;
}

void cHpGaugePanel::Remove() {
    // Destroy() comes before the slot is cleared, because another holder of the Ref may keep the
    // controller alive after the slot lets go. With the slot null, the next getter call builds a
    // fresh panel.
    for (Ref<cHpGaugePanel>* slot : {&s_player, &s_enemy}) {
        if (*slot != nullptr)
            (*slot)->Destroy();
        *slot = nullptr;
    }
}

cHpGaugePanel::cHpGaugePanel(bool isEnemy) : m_isEnemy(isEnemy) {
    const std::string path = isEnemy ? PREFAB_PATH2 : PREFAB_PATH1;
    m_obj = Sys::cMisc::CreateObj(path);
    Tovrin1_Debug::cDebug::Assert(m_obj != nullptr, "no obj:" + path);
    if (m_obj == nullptr)
        return;
    if (!isEnemy)
        m_obj->AddComponent<mbChaseBuff>();
    // An early return here or above leaves the bar, number and text generator null, which is why
    // the methods below test each part before using it.
    m_script = ViewOf<mbHpGaugePanel>(m_obj);
    if (m_script == nullptr)
        return;
    // The bar must be set before makeSeparateMark(), which measures it and parents the marks to
    // it.
    m_HpGauge = m_script->m_parts;
    m_genText = GetGenText();
    if (isEnemy)
        makeSeparateMark();
    m_HpDisp = mbHpNumberDisp::createObj(
        isEnemy ? mbHpNumberDisp::eDispType::EnemyDuel : mbHpNumberDisp::eDispType::PlayerDuel,
        m_script->m_panel != nullptr ? m_script->m_panel->transform() : nullptr, Vector3(0, -19, 0), -1, -1);
}

// The boss's HP-down points as marks across the enemy's bar, in a boss mission only; the bar then never blinks.
void cHpGaugePanel::makeSeparateMark() {
    const std::vector<float>& hpDown = GM::cBattleParam::instance()->enemy.hpDown;
    if (cMakeMap::m_MissionGoal != GM::eMissionGoal::BOSS || hpDown.empty() || m_HpGauge == nullptr)
        return;
    // The marks take the bar's own width, so they line up with its HP shares. Local position and
    // scale are set after parenting because both are relative to the bar.
    const Obj<GameObject> mark = cBossGaugePanel::MakeSeparateMark(m_HpGauge->m_wid, 11, hpDown);
    mark->transform()->set_parent(m_HpGauge->transform());
    mark->transform()->set_localPosition(Vector3(0, 0, -3));
    mark->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cMisc::DestroyObj(m_HpGauge->m_back);
}

Ref<Sys::cTextObj> cHpGaugePanel::GetGenText() {
    Sys::cTextObjParam param;
    param.fontSize = 24;
    param.wid = int32_t(NAME_W);
    param.hei = int32_t(NAME_H);
    param.align = BitmapFont::Align::CENTER;
    param.verticalAlign = BitmapFont::VerticalAlign::MIDDLE;
    return MakeRef<Sys::cTextObj>(param);
}

void cHpGaugePanel::SetName(const std::string& name) {
    if (m_script == nullptr || m_script->m_nameText == nullptr || m_genText == nullptr)
        return;
    m_genText->ChangeTextIn(m_script->m_nameText, m_nameObj, System::String::FromUTF8(name), NAME_ORIGIN_IS);
}

void cHpGaugePanel::SetPosition(bool isUp) {
    if (m_obj == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = m_obj->transform();
    // The enemy sits on the right at x 672 and the player on the left at x 319; y is 64 when up
    // and 273 otherwise. The scale goes back to one before the layout scale is applied, so
    // repeated calls start from the same base.
    const Sys::eLayout side = m_isEnemy ? Sys::eLayout::RIGHT : Sys::eLayout::LEFT;
    Sys::cLayout::SetPositionCenter(t, side, Hud::PANEL_Z);
    t->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(t);
    Sys::cLayout::SetPosition(t, side, m_isEnemy ? 672.0f : 319.0f, isUp ? 64.0f : 273.0f, Hud::PANEL_Z);
}

void cHpGaugePanel::SetChildOf(const Obj<GameObject>& parent) {
    if (m_obj != nullptr && parent != nullptr)
        m_obj->transform()->set_parent(parent->transform());
}

void cHpGaugePanel::Show(bool f) {
    if (m_obj != nullptr)
        m_obj->SetActive(f);
}

void cHpGaugePanel::AnimDamage() {
    // A new hit restarts the full shake time and does not add to what is left.
    if (m_script != nullptr)
        m_script->m_shakeTime = mbHpGaugeParts::SHAKE_TIME;
}

// Sets the starting state: the sub gauge is reset along with the bar, so no earlier loss stays
// visible. Use SetHp for changes after that.
void cHpGaugePanel::SetupHp(int64_t hp, int64_t hpMax) {
    m_rate = float(double(hp) / double(hpMax));
    if (m_HpGauge != nullptr) {
        m_HpGauge->setGauge(m_rate, 0);
        m_HpGauge->resetSubGauge();
    }
    if (m_HpDisp != nullptr)
        m_HpDisp->updateNumber(hp, hpMax);
}

void cHpGaugePanel::SetHp(int64_t hp, int64_t hpMax) {
    // The share is held to 0 to 1, so 120 of 100 fills the bar exactly and a negative HP empties
    // it.
    const float share = std::clamp(float(double(hp) / double(hpMax)), 0.0f, 1.0f);
    if (m_HpDisp != nullptr)
        m_HpDisp->updateNumber(hp, hpMax);
    // The number is updated before this test because equal shares can hide different values: going
    // from 50/100 to 100/200 keeps 0.5, so the bar is left alone but the digits change. m_rate
    // starts at -1, outside the clamped range, so a first SetHp without SetupHp still reaches the
    // bar.
    if (share == m_rate)
        return;
    m_rate = share;
    if (m_HpGauge != nullptr) {
        m_HpGauge->setGauge(share, -1);
        if (hp <= 0)
            m_HpGauge->m_DemoMode = false;
    }
}

void cHpGaugePanel::Destroy() {
    // The base removes the object first; clearing the view then turns later SetName and AnimDamage
    // calls into no-ops.
    cHudPanel::Destroy();
    m_script = nullptr;
}

// Only the three object references are registered. The shake and pause fields are runtime state
// that Awake sets.
TAVRO_REGISTER_SCRIPT_CLASS(mbHpGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbHpGaugePanel::m_panel, &mbHpGaugePanel::m_nameText, &mbHpGaugePanel::m_parts>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cHpGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
