/*
 * Builds an icon from a numbered prefab, hangs it in one of three places and redraws its pie while
 * the shown time moves. The controller writes the goal time and speed into the view; the view's
 * Update eases the shown time towards that goal, turns it into a rate and has the atlas rebuild
 * the fan mesh. When the prefab gives no view, the controller still records what was reported. The
 * functions in Hud take the gauge and its spec as arguments, so the debuff icon draws with them
 * too.
 */
#include "game/chase/hud/cBuffIconPanel.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHpGaugePanel.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace Hud {

// Returns a new spec on each call, because SetPie writes the end angle into it and icons must not
// share that state.
Ref<Sys::cAtlasMeshSpec> PieSpec() {
    Ref<Sys::cAtlasMeshSpec> spec =
        MakeRef<Sys::cAtlasMeshSpec>(DEBUFF_GAUGE, Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    spec->SetFan(GAUGE_FROM, GAUGE_TO, GAUGE_STEP);
    return spec;
}

void SetPie(const Obj<GameObject>& gauge, const Ref<Sys::cAtlasMeshSpec>& spec, float rate) {
    const float r = std::clamp(rate, 0.0f, 1.0f);
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(gauge);
    if (mesh == nullptr || spec == nullptr || atlas == nullptr || atlas->GetInfo(DEBUFF_GAUGE) == nullptr)
        return;
    // The start angle stays put and the end is pulled back: rate 0.25 gives 7.854 - 1.571 = 6.283,
    // three quarters of the disc, and rate 1 brings the end back to the start.
    spec->fanTo = GAUGE_TO - 6.2831855f * r;
    atlas->script()->ModifyMesh(mesh, spec);
}

void HideSymbol(const Obj<GameObject>& icon) {
    if (icon == nullptr)
        return;
    const auto renderers = icon->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        (*renderers)[i]->set_enabled(false);
}

} // namespace Hud

void mbBuffIconPanel::Start() {
    m_gaugeMeshSpec = Hud::PieSpec();
}

void mbBuffIconPanel::setGauge(float rate) {
    Hud::SetPie(m_gauge, m_gaugeMeshSpec, rate);
}

void mbBuffIconPanel::Update() {
    if (m_Start) {
        // Restarting sets shown time and goal alike, so the check below ends this frame's work.
        if (m_TimerMax > 0)
            m_TimerGoal = m_Timer = m_TimerMax;
        m_Start = false;
    }
    // The mesh is rebuilt only while the shown time is still on its way to the goal.
    if (m_Timer == m_TimerGoal)
        return;
    // The step scales with the maximum, so a full pie empties in the same time whatever its
    // length: 0.8 for a maximum of 10 at speed 1.
    cMakeMap::ApproximateValue(m_Timer, m_TimerGoal, m_TimerMax * m_Speed * FADE_SPEED);
    // A maximum of 0 counts as run out, which also avoids the division.
    m_Rate = m_TimerMax > 0 ? m_Timer / m_TimerMax : 0;
    setGauge(1 - m_Rate);
    if (m_Rate == 0)
        Hud::HideSymbol(m_icon);
}

// Pads to two digits, so id 3 ends in "03.prefab"; the buffer has room for any 32-bit value.
std::string cBuffIconPanel::PrefabPath(int32_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", int(id));
    return std::string(PREFAB_PATH) + digits + ".prefab";
}

cBuffIconPanel::cBuffIconPanel(int32_t id, float xpos, float timer, float maxTimer, int32_t posType,
                               const Obj<mbChaseBuff>& buff)
    : m_Buff(buff), reportedTimer(timer), m_Id(id), m_XPos(xpos), m_MaxTimer(maxTimer), m_PosType(posType) {
    m_obj = Sys::cMisc::CreateObj(PrefabPath(id));
    m_script = cHudPanel::ViewOf<mbBuffIconPanel>(m_obj);
    if (m_script == nullptr)
        return;
    m_script->m_TimerMax = maxTimer;
    m_script->m_TimerGoal = timer;
    // A step below the goal, so the first update draws the pie.
    m_script->m_Timer = timer - 0.1f;
    const Obj<TavroEngine::Transform> t = m_obj->transform();
    switch (posType) {
    case 0: {
        Sys::cLayout::SetPosition(t, Sys::eLayout::CENTER, 426, 480, Hud::PANEL_Z);
        Sys::cLayout::SetScale(t);
        // The layout supplies y and z; x is then replaced by xpos in world units, so this must
        // follow SetPosition.
        Vector3 p = t->position();
        p.x = xpos;
        t->set_position(p);
        break;
    }
    case 1: {
        const Obj<mbHpGaugePanel> gauge = buff != nullptr ? buff->GetComponent<mbHpGaugePanel>() : nullptr;
        // Without a gauge to hang from, the icon keeps the place and scale it was created with.
        if (gauge == nullptr || gauge->m_parts == nullptr)
            break;
        t->set_parent(gauge->m_parts->transform());
        // Set after the parent, as it is relative to it: xpos 10 on a bar 60 wide gives x 40.
        t->set_localPosition(Vector3(xpos + gauge->m_parts->m_wid / 2, DUEL_ICON_POS_Y, 0));
        t->set_localScale(Vector3(DUEL_ICON_SCALE, DUEL_ICON_SCALE, DUEL_ICON_SCALE));
        break;
    }
    case 2: {
        const Obj<cMakeMap> hub =
            cMakeMap::m_MapRoot != nullptr ? cMakeMap::m_MapRoot->GetComponent<cMakeMap>() : nullptr;
        const Obj<GameObject> panel =
            hub != nullptr && hub->m_raceView != nullptr ? hub->m_raceView->GetSupportSkillPanel() : nullptr;
        if (panel == nullptr)
            break;
        t->set_parent(panel->transform());
        t->set_localPosition(Vector3(xpos + SS_ICON_POS_X, SS_ICON_POS_Y, 0));
        break;
    }
    default:
        break;
    }
}

float cBuffIconPanel::get_timer() const {
    return m_script != nullptr ? m_script->m_Timer : 0.0f;
}

// Moves only the goal; get_timer goes on returning the eased value until Update has caught up.
void cBuffIconPanel::set_timer(float value) {
    reportedTimer = value;
    if (m_script != nullptr)
        m_script->m_TimerGoal = value;
}

float cBuffIconPanel::get_speed() const {
    return m_script != nullptr ? m_script->m_Speed : 1.0f;
}

void cBuffIconPanel::set_speed(float value) {
    reportedSpeed = value;
    if (m_script != nullptr)
        m_script->m_Speed = value;
}

void cBuffIconPanel::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
    // With the view dropped, the getters fall back to 0 and 1 and the setters only record.
    m_script = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbBuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbBuffIconPanel::m_Speed, &mbBuffIconPanel::m_gauge, &mbBuffIconPanel::m_icon>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBuffIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
