/*
 * Drives the player's status band and spawns heal numbers. The band's constructor loads the
 * prefab, finds its view and fits the side strips to the screen. After that each setter first
 * records its values on the panel, then passes them to the view and its gauges if those exist, so
 * the record stays current even with nothing to draw. Heal numbers share no state with the band:
 * one prefab is loaded up front, and each heal clones it and swaps in a green number.
 */
#include "game/chase/hud/cPlayerHpPanel.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/hud/mbSpeedMeter.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// ---- view ----

void mbPlayerHpPanel::setHpGauge(float rate1, float rate2) {
    if (m_hpGauge != nullptr)
        m_hpGauge->setGauge(rate1, rate2);
}

void mbPlayerHpPanel::resetSubGauge() {
    if (m_hpGauge != nullptr)
        m_hpGauge->resetSubGauge();
}

// ---- band ----

float cPlayerHpPanel::SideWidth(float screenWidth, int32_t centreWidth) {
    // The space left over is split evenly: a 1000 wide screen with a 600 wide centre gives 200 a
    // side, and a 500 wide screen gives 0 instead of -50.
    return std::max(0.0f, (screenWidth - float(centreWidth)) * 0.5f);
}

cPlayerHpPanel::cPlayerHpPanel() {
    m_obj = Sys::cMisc::CreateObj(PREFAB_PATH);
    Tovrin1_Debug::cDebug::Assert(m_obj != nullptr, std::string("no obj:") + PREFAB_PATH);
    if (m_obj == nullptr)
        return;
    // The view has to be found before setExpandBack runs, since that method returns at once
    // without it and the strips would keep their prefab shape.
    m_script = ViewOf<mbPlayerHpPanel>(m_obj);
    m_HpDisp = mbHpNumberDisp::createObj(mbHpNumberDisp::eDispType::PlayerChase, m_obj->transform(), Vector3(7, -17, 0),
                                         -1, -1);
    setExpandBack();
    Sys::cLayout::SetPosition(m_obj->transform(), Sys::eLayout::CENTER, X, Y, Hud::PANEL_Z);
    Sys::cLayout::SetScale(m_obj->transform());
}

// Reads the screen width at the moment of the call, so a later change of width shows only after
// another call. Without the view, the atlas or the centre sprite, both strips are left as they
// are.
void cPlayerHpPanel::setExpandBack() {
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    if (m_script == nullptr || atlas == nullptr || atlas->GetInfo(WINC_STATUS2) == nullptr)
        return;
    const int32_t w = atlas->GetTexWid(WINC_STATUS2);
    const float s = SideWidth(Sys::cLayout::screenWidth, w);
    // Each strip is centred half its own width beyond the centre piece's edge. With w = 600 and s
    // = 200 the left one sits at -400 and covers -500 to -300, and the right one mirrors it. The
    // integer halving of an odd w moves both strips inward by half a unit, so they overlap the
    // centre and leave no gap.
    const struct {
        const Obj<GameObject>& piece;
        const char* sprite;
        float x;
    } sides[] = {{m_script->m_backL, WINC_STATUS1, float(-(w / 2)) - s / 2},
                 {m_script->m_backR, WINC_STATUS3, s / 2 + float(w / 2)}};
    for (const auto& side : sides) {
        if (side.piece == nullptr || atlas->GetInfo(side.sprite) == nullptr)
            continue;
        if (s > 0) {
            const Ref<Sys::cAtlasMeshSpec> spec =
                MakeRef<Sys::cAtlasMeshSpec>(side.sprite, Sys::eOriginIs::CENTER, s, 0.0f, true);
            atlas->ModifyMesh(Sys::cMisc::GetMesh(side.piece), spec);
        } else if (const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(side.piece); mesh != nullptr) {
            // A strip of no width: the tiler reads a width of 0 as the sprite's own, which would draw a piece of
            // band past the centre's ends on a screen no wider than the centre.
            mesh->Clear();
        }
        side.piece->transform()->set_localPosition(Vector3(side.x, 0, 0));
    }
}

// A rate2 of exactly -1 keeps the recorded sub gauge: (0.5, 0.75) followed by (0.4, -1) leaves
// mainGauge at 0.4 and subGauge at 0.75. The view still receives the -1 unchanged.
void cPlayerHpPanel::setHpGauge(float rate1, float rate2) {
    mainGauge = rate1;
    if (rate2 != -1.0f)
        subGauge = rate2;
    if (m_script != nullptr)
        m_script->setHpGauge(rate1, rate2);
}

void cPlayerHpPanel::setHpNumber(int64_t hp, int64_t max) {
    hpNumber = hp;
    hpMax = max;
    if (m_HpDisp != nullptr)
        m_HpDisp->updateNumber(hp, max);
}

void cPlayerHpPanel::resetSubGauge() {
    subGauge = 0;
    if (m_script != nullptr)
        m_script->resetSubGauge();
}

// level_up is a one-call trigger: each call that passes true runs the meter's levelUp again, after
// the gauge already has the new level and charge.
void cPlayerHpPanel::updateSpeedMeter(int32_t level, float charge, bool level_up) {
    speedLevel = level;
    speedCharge = charge;
    speedLevelUp = level_up;
    if (m_script == nullptr || m_script->m_speedMeter == nullptr)
        return;
    m_script->m_speedMeter->updateGauge(level, charge);
    if (level_up)
        m_script->m_speedMeter->levelUp(level);
}

// Both flags are overwritten on each call, and a false one starts no animation here.
void cPlayerHpPanel::SetDamageShake(bool hp, bool speed) {
    shakeHp = hp;
    shakeSpeed = speed;
    if (m_script == nullptr)
        return;
    if (hp && m_script->m_hpGauge != nullptr)
        m_script->m_hpGauge->AnimDamage();
    // The speed meter is handed the HP gauge only when both shake in the same call; otherwise it
    // gets null.
    if (speed && m_script->m_speedMeter != nullptr)
        m_script->m_speedMeter->AnimDamage(hp ? m_script->m_hpGauge : nullptr);
}

void cPlayerHpPanel::Destroy() {
    // Once the base has done its part, the view and number references are dropped, so setters
    // called later only record their values.
    cHudPanel::Destroy();
    m_script = nullptr;
    m_HpDisp = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPlayerHpPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPlayerHpPanel::m_hpGauge, &mbPlayerHpPanel::m_backL, &mbPlayerHpPanel::m_backR,
                 &mbPlayerHpPanel::m_speedMeter, &mbPlayerHpPanel::m_show>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cPlayerHpPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

namespace Tovrin1::Common {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

cPlayerHealPanel::cPlayerHealPanel()
    : m_genNum1(Chase::Hud::TextGenerator(u"f32 c#ffffff e#2e2e2e")),
      m_genNum2A(Chase::Hud::TextGenerator(u"f68 c#f9db0f e#c70000")),
      m_genNum2B(Chase::Hud::TextGenerator(u"f68 c#f9720f e#c70000")) {
    m_prefab = Sys::cResources::Load(PREFAB_PATH).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(m_prefab != nullptr, "no prefab");
}

cPlayerHealPanel::~cPlayerHealPanel() = default;

Obj<GameObject> cPlayerHealPanel::createNumber(int64_t number, Sys::eOriginIs origin, bool same_width) {
    // The digits use the damage number's own sprites; the green comes afterwards, in generateObj.
    return cEnemyDamagePanel::createNumber(cEnemyDamagePanel::DIGIT_PREFIX, number, origin, same_width, false);
}

// Returns null when the prefab did not load, so callers must allow for that.
Obj<GameObject> cPlayerHealPanel::generateObj(int64_t damage, const Vector3& pos, bool) {
    if (m_prefab == nullptr)
        return nullptr;
    const Obj<GameObject> obj = TavroEngine::Object::Instantiate(m_prefab);
    obj->transform()->set_position(Vector3(pos.x, pos.y, pos.z + 1));
    Sys::cLayout::SetScale(obj->transform());
    const Obj<mbEnemyDamagePanel> view = obj->GetComponent<mbEnemyDamagePanel>();
    if (view != nullptr && view->m_numA != nullptr && view->m_numB != nullptr) {
        if (const Obj<GameObject> number = createNumber(damage, Sys::eOriginIs::CENTER, false)) {
            // The new number takes over the old one's place under the same parent. The parent is
            // set first because the local position and scale that follow are relative to it.
            number->transform()->set_parent(view->m_numA->transform()->parent());
            number->transform()->set_localPosition(view->m_numA->transform()->localPosition());
            number->transform()->set_localScale(Vector3(0.75f, 0.75f, 1));
            Duel::cAssist::changeColor(number, TavroEngine::Color(0, 1, 0, 1));
            TavroEngine::Object::Destroy(view->m_numA);
            // The view must point at the replacement, as the object it held has just been
            // destroyed. If no number could be made, the prefab's own one stays and the clip still
            // plays.
            view->m_numA = number;
        }
        if (view->m_anim != nullptr)
            view->playAnim(System::String(u"EnemyDamageOpen1"));
    }
    Sys::cGUIRoot::Add(obj);
    return obj;
}

TAVRO_REGISTER_SCRIPT_CLASS(cPlayerHealPanel, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common
