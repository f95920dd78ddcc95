/*
 * Runs a boss's gauges through two halves: the controller owns the prefab instance and keeps the
 * rates, escort and break state, while the view places the gauge on screen, fades the touch mark
 * and switches renderers. Damage enters at the view, which refreshes its position and hands the
 * number back to the controller for display. Break changes go the other way, from the controller
 * to the view's touch objects and the limit link. The view and the button callback both hold the
 * controller's address, so they must be released before it goes.
 */
#include "game/chase/hud/cBossGaugePanel.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/common/cEtc.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

namespace {

// A null object gives an empty list, so a gauge part that is not set needs no check in SetVisible.
std::vector<Obj<TavroEngine::Renderer>> RenderersUnder(const Obj<GameObject>& obj) {
    std::vector<Obj<TavroEngine::Renderer>> list;
    if (obj == nullptr)
        return list;
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        list.push_back((*renderers)[i]);
    return list;
}

void Enable(const std::vector<Obj<TavroEngine::Renderer>>& list, bool f) {
    for (const Obj<TavroEngine::Renderer>& r : list)
        if (r != nullptr)
            r->set_enabled(f);
}

// Read from the shared battle data, not from this gauge's own rate; zero and below both count as
// down.
bool EnemyDown() {
    return GM::cBattleParam::instance()->enemy.hp <= 0;
}

// Pushes s out from `from` to `distance`; a point exactly on `from` goes straight down.
Vector2 PushOut(Vector2 s, Vector2 from, float distance) {
    // Example: from (100, 100), s (103, 104) and distance 10 give d (3, 4) and length 5, so the
    // result is (106, 108).
    const Vector2 d(s.x - from.x, s.y - from.y);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len == 0)
        return Vector2(from.x, from.y - distance);
    return Vector2(from.x + d.x * distance / len, from.y + d.y * distance / len);
}

} // namespace

// ---- attack bar ----

void mbAtkGaugeParts::setWidth(float wid) {
    // This moves the bar to the new left end but does not rescale it; the new width reaches its
    // length at the next setGauge. A width of 200 puts the bar at x -100.
    m_wid = wid;
    m_left = -wid / 2;
    if (m_barY != nullptr)
        m_barY->transform()->set_localPosition(Vector3(m_left, 0, -1));
}

void mbAtkGaugeParts::setGauge(float rate) {
    // The scale is relative to BAR_WID: with m_wid twice BAR_WID, a rate of 0.5 gives scale 1.
    // Rates outside 0 to 1 are held to the ends.
    const float r = std::clamp(rate, 0.0f, 1.0f);
    if (m_barY != nullptr)
        m_barY->transform()->set_localScale(Vector3(r * m_wid / BAR_WID, 1, 1));
}

// ---- view ----

Vector2 mbBossGaugePanel::PlaceOnScreen(Vector2 s, Vector2 p, float width, float height, bool visible) {
    // Every distance here is a share of the screen height, so the layout keeps its proportions at
    // other resolutions. This one is the margin the gauge keeps from the screen edges.
    const float a = WIDTH_SCALE2 * height;
    if (visible) {
        // The inner max keeps the upper bound from falling below the lower one on a screen
        // narrower than twice the margin, where std::clamp would be undefined.
        s.x = std::clamp(s.x, a, std::max(a, width - a));
        s.y = std::clamp(s.y, a, std::max(a, height - a));
    }
    // A circle of radius b touches both screen edges at the corner where x and y are greatest. If
    // the gauge's circle of radius a overlaps it, the gauge is pushed out until they just touch,
    // and the marker test below is skipped.
    const float b = WIDTH_SCALE1 * height;
    const Vector2 corner(width - b, height - b);
    const float dc = std::hypot(s.x - corner.x, s.y - corner.y);
    if (dc < a + b)
        return PushOut(s, corner, a + b);
    // The same push away from the speed marker at p. When updatePosition finds no marker, p is (0,
    // 0) and the gauge keeps this distance from the screen origin instead.
    const float r = a + WIDTH_SCALE3 * height;
    if (std::hypot(s.x - p.x, s.y - p.y) < r)
        return PushOut(s, p, r);
    return s;
}

void mbBossGaugePanel::GatherRenderers() {
    m_atkRen = RenderersUnder(m_atkGauge);
    m_hpRen = RenderersUnder(m_hpGauge);
    m_guardRen = RenderersUnder(m_guard);
    m_touchRen = RenderersUnder(m_touch);
}

void mbBossGaugePanel::Awake() {
    const Ref<Sys::cLayout> layout = Sys::cLayout::instance();
    // The vertical offset follows the interface scale: 60 at a scale of 1.5, 40 when there is no
    // layout.
    m_offy = 40 * (layout != nullptr ? layout->guiScale() : 1.0f);
    GatherRenderers();
    m_show = true;
    m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    m_breakLevel = 0;
    m_touch2Mesh = Hud::MeshCopy(m_touch2);
}

void mbBossGaugePanel::Start() {
    // Gathered again to take in the separator marks, which the controller can parent under
    // m_hpGauge after Awake; otherwise SetVisible would miss them.
    m_hpRen = RenderersUnder(m_hpGauge);
    // Slightly off the target of 1 on purpose of the comparison in updateTouch: the two differ, so
    // the first update writes the mark's alpha.
    m_LastRate = 0.999f;
    m_Rate = 1;
    if (cMakeMap::m_MapRoot != nullptr)
        m_MakeMap = cMakeMap::m_MapRoot->GetComponent<cMakeMap>();
}

void mbBossGaugePanel::updateTouch() {
    if (m_breakLevel >= 1 && m_touch2Mesh != nullptr) {
        m_blinkTime += TavroEngine::Time::deltaTime();
        m_blinkColor.a = Common::cEtc::CalcBlinkAlpha(m_blinkTime, BLINK_TIME, 0, 1);
        m_touch2Mesh->SetColor(m_blinkColor);
        m_touch2Mesh->Update();
    }
    // The order decides: a beaten enemy fades the mark to 0 even while the player is paralysed,
    // which alone dims it to 0.3.
    m_Rate = EnemyDown() ? 0.0f : cChasePlayer::get_ParalyzeCount() > 0 ? 0.3f : 1.0f;
    // The alpha is written only while the shown rate differs from its target. The step is per call
    // and takes no account of frame time.
    if (m_Rate != m_LastRate) {
        cMakeMap::ApproximateValue(m_LastRate, m_Rate, FADE_STEP);
        Hud::SetMeshAlpha(m_touch, m_LastRate);
    }
}

void mbBossGaugePanel::Update() {
    // Called ahead of the pause handling and without a condition, so the fade keeps stepping
    // during a pause.
    updateTouch();
    cHudPauseHide hide{!m_show};
    m_show = !hide.Update(transform(), Sys::cPauseManager::isPause());
}

void mbBossGaugePanel::updatePosition() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    // Without a target or a main camera the gauge stays where it was, and Damage then uses that
    // last position.
    if (m_target == nullptr || cam == nullptr)
        return;
    const Vector3 s = cam->WorldToScreenPoint(m_target->position() + m_offset);
    // Without a map these defaults stand: no edge clamping, and the gauge goes to the out-of-view
    // depth.
    Vector2 p(0, 0);
    bool visible = false;
    if (m_MakeMap != nullptr) {
        visible = m_MakeMap->IsBossVisible();
        const Obj<GameObject> gui = m_MakeMap->GetCameraGUI3D();
        const Obj<TavroEngine::Camera> guiCam = gui != nullptr ? gui->GetComponent<TavroEngine::Camera>() : nullptr;
        const Obj<GameObject> marker =
            m_MakeMap->m_raceView != nullptr ? m_MakeMap->m_raceView->GetSpeedProgress() : nullptr;
        if (guiCam != nullptr && marker != nullptr) {
            // The marker is projected with the interface camera and the target with the main one;
            // both results are screen points, so their distance can be compared.
            const Vector3 ps = guiCam->WorldToScreenPoint(marker->transform()->position());
            p = Vector2(ps.x, ps.y);
        }
    }
    const Vector2 placed = PlaceOnScreen(Vector2(s.x, s.y), p, float(TavroEngine::Screen::width()),
                                         float(TavroEngine::Screen::height()), visible);
    // The offset is added after the conversion, in layer units. A target behind the camera has a
    // negative s.z and sends the gauge to the out-of-view depth, with its renderers left as they
    // are.
    const Vector3 layer = Sys::cCoordinate::ScreenToObject(placed);
    transform()->set_position(
        Vector3(layer.x, layer.y + m_offy, visible && s.z >= 0 ? Hud::BOSS_GAUGE_Z : Hud::OUT_OF_VIEW_Z));
}

void mbBossGaugePanel::Damage(int32_t damage, GM::eEffectType type) {
    if (m_panel == nullptr)
        return;
    // Placed first, so the number appears at the gauge's current position and not at that of an
    // earlier call.
    updatePosition();
    m_panel->SetDamage(damage, transform()->position(), cChaseCamera::get_IsFullSpeed(), type);
}

// In an escort, showing turns on the hit point and guard parts and keeps the attack and touch
// parts off; otherwise guard is the part kept off.
void mbBossGaugePanel::SetVisible(bool f) {
    Enable(m_hpRen, f);
    Enable(m_atkRen, m_isEscort ? false : f);
    Enable(m_guardRen, m_isEscort ? f : false);
    Enable(m_touchRen, m_isEscort ? false : f);
}

void mbBossGaugePanel::SetEscort(bool f) {
    m_isEscort = f;
    // Turning the escort on redraws at once. Turning it off changes only the flag, and the
    // renderers follow at the next SetVisible.
    if (f)
        SetVisible(true);
}

void mbBossGaugePanel::setBreakLevel(int32_t level) {
    Logger::info("setBreakLevel:" + std::to_string(level));
    m_breakLevel = level;
    // Any level above 0 looks the same here: both touch objects come on, and updateTouch blinks
    // m_touch2.
    if (m_touch1 != nullptr)
        m_touch1->SetActive(level > 0);
    if (m_touch2 != nullptr)
        m_touch2->SetActive(level > 0);
}

// ---- controller ----

cBossGaugePanel::cBossGaugePanel(int32_t slot) : m_Slot(slot) {
    m_obj = Sys::cMisc::CreateObj(PREFAB_PATH);
    if (m_obj != nullptr) {
        Sys::cLayout::SetScale(m_obj->transform());
        m_script = cHudPanel::ViewOf<mbBossGaugePanel>(m_obj);
    }
    if (m_script != nullptr) {
        // Lets the view's Damage reach this controller. The pointer is not owning, so the
        // destructor and Destroy both clear it.
        m_script->m_panel = this;
        if (m_script->m_hpGauge != nullptr)
            m_hpGaugeParts = m_script->m_hpGauge->GetComponent<mbHpGaugeParts>();
        if (m_script->m_atkGauge != nullptr)
            m_atkGaugeParts = m_script->m_atkGauge->GetComponent<mbAtkGaugeParts>();
    }
    SetAttackGauge(0);
    // Only slot 0 gets separator marks and a tap callback; other slots start with their touch
    // objects off.
    if (slot == 0)
        makeSeparateMark();
    m_enemyDamagePanel = MakeRef<Common::cEnemyDamagePanel>();
    if (slot == 0)
        initBreak();
    else if (m_script != nullptr)
        m_script->setBreakLevel(0);
}

// The view and the button callback point back at the controller: both are let go with it.
cBossGaugePanel::~cBossGaugePanel() {
    // After Destroy m_script is already null, so nothing is released twice.
    if (m_script != nullptr) {
        m_script->m_panel = nullptr;
        if (m_script->m_touch2 != nullptr)
            Sys::cButtonReceiver::Release(m_script->m_touch2);
    }
}

Obj<GameObject> cBossGaugePanel::MakeSeparateMark(float wid, float hei, const std::vector<float>& hpDown) {
    const Obj<GameObject> mark = Sys::cMisc::GenerateColorPlane(wid, hei, Sys::eOriginIs::CENTER);
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(mark);
    if (mesh == nullptr)
        return mark;
    Sys::cMeshMaker maker;
    for (float x : hpDown) {
        // Shares run from the left end: with wid 200, a share of 0.25 puts the mark's left edge at
        // -100 + 50 = -50.
        const float x0 = -wid / 2 + wid * x;
        // Taken before the vertices are added, so it is the index of this rectangle's first
        // vertex, which its triangles need.
        const int32_t first = int32_t(maker.p_vertices.size());
        maker.AddRectVertices(x0, hei / 2, x0 + MARK_WIDTH, -hei / 2, 0);
        maker.AddRectUv(0, 0, 0, 0);
        maker.AddRectColors(TavroEngine::Color(0, 0, 0, 1));
        maker.AddRectTriangles(first);
    }
    Sys::cMeshUtil::UpdateMesh(mesh, maker);
    return mark;
}

void cBossGaugePanel::makeSeparateMark() {
    const std::vector<float>& hpDown = GM::cBattleParam::instance()->enemy.hpDown;
    // m_hpGaugeParts was fetched from m_hpGauge, so once it is known to be set, m_hpGauge can be
    // used below without its own check.
    if (cMakeMap::m_MissionGoal != GM::eMissionGoal::BOSS || hpDown.empty() || m_hpGaugeParts == nullptr ||
        m_script == nullptr)
        return;
    const Obj<GameObject> mark = MakeSeparateMark(m_hpGaugeParts->m_wid, 11, hpDown);
    mark->transform()->set_parent(m_script->m_hpGauge->transform());
    // Position and scale are set after parenting, so that they are relative to the gauge.
    mark->transform()->set_localPosition(Vector3(0, 0, -3));
    mark->transform()->set_localScale(Vector3(1, 1, 1));
    // The gauge's back piece goes once the marks are in place; SetHpGauge therefore tests m_back
    // before using it.
    Sys::cMisc::DestroyObj(m_hpGaugeParts->m_back);
}

void cBossGaugePanel::initBreak() {
    // The callback captures this, so it must be released while m_touch2 can still be reached.
    if (m_script != nullptr && m_script->m_touch2 != nullptr)
        Sys::cButtonReceiver::Regist(m_script->m_touch2, [this](Sys::cButtonInfo& info) { return onButton(info); });
    // A previous level of 0 makes the first level from 1 to 3 during a break count as the start of
    // the link.
    m_isTap = m_isTouch = m_isBreak = false;
    m_breakLev = m_breakLevPrev = 0;
}

void cBossGaugePanel::set_target(const Obj<TavroEngine::Transform>& t) {
    target = t;
    if (m_script != nullptr)
        m_script->m_target = t;
}

void cBossGaugePanel::set_offset(const Vector3& o) {
    offset = o;
    if (m_script != nullptr)
        m_script->m_offset = o;
}

void cBossGaugePanel::SetHpGauge(float rate1, float rate2) {
    hpGauge = rate1;
    // A rate2 of -1 means no new value: subGauge keeps its last one, while the -1 itself is still
    // passed on to setGauge.
    if (rate2 != -1.0f)
        subGauge = rate2;
    if (m_hpGaugeParts == nullptr)
        return;
    if (EnemyDown() && m_hpGaugeParts->m_back != nullptr) {
        if (const Obj<TavroEngine::Renderer> r = Sys::cMisc::GetRenderer(m_hpGaugeParts->m_back))
            r->set_enabled(false);
    }
    m_hpGaugeParts->setGauge(rate1, rate2);
}

void cBossGaugePanel::SetAttackGauge(float rate) {
    attackGauge = rate;
    if (m_atkGaugeParts != nullptr)
        m_atkGaugeParts->setGauge(rate);
}

void cBossGaugePanel::SetDamage(int32_t damage, const Vector3& pos, bool, GM::eEffectType damageType) {
    // Only x and y come from the gauge; the depth is fixed at -101.
    if (m_enemyDamagePanel != nullptr)
        m_enemyDamagePanel->generateObj(damage, Vector3(pos.x, pos.y, -101), false, damageType);
}

void cBossGaugePanel::SetEscort(bool f) {
    // Held on both sides: here it blocks break changes and taps, in the view it chooses which
    // renderers show.
    m_isEscort = f;
    if (m_script != nullptr)
        m_script->SetEscort(f);
}

void cBossGaugePanel::SetIsBreak(bool f) {
    // An unchanged value returns early, so calling this repeatedly does not signal the limit link
    // again.
    if (m_isEscort || f == m_isBreak)
        return;
    m_isBreak = f;
    updateBreak();
}

void cBossGaugePanel::SetBreakLevel(int32_t lev) {
    if (m_isEscort || lev == m_breakLev)
        return;
    // Stored even outside a break; updateBreak reads both values, so the level counts once the
    // break begins.
    m_breakLev = lev;
    updateBreak();
}

void cBossGaugePanel::updateBreak() {
    if (!m_isBreak) {
        if (m_script != nullptr)
            m_script->setBreakLevel(0);
    } else if (m_breakLev == 0) {
        if (m_script != nullptr)
            m_script->setBreakLevel(0);
        limitLinkOff();
    } else if (m_breakLev >= 1 && m_breakLev <= 3) {
        if (m_script != nullptr)
            m_script->setBreakLevel(m_breakLev);
        // During a break, going from level 0 to 1 calls LinkOn(true), and from 1 to 2
        // LinkOn(false).
        limitLinkOn(m_breakLevPrev == 0);
    }
    // Updated last, because the test above needs the level from before this change.
    m_breakLevPrev = m_breakLev;
}

bool cBossGaugePanel::onButton(Sys::cButtonInfo& info) {
    // A refused press returns false before any flag changes.
    if (m_isEscort || Hud::TapRefused())
        return false;
    if (info.m_stat == Sys::eButtonStat::RELEASE || info.m_stat == Sys::eButtonStat::TOUCH)
        m_isTouch = false;
    else if (info.m_stat == Sys::eButtonStat::TAP)
        m_isTap = true;
    return true;
}

void cBossGaugePanel::limitLinkOn(bool start) {
    // The link is optional: until set_limitLink supplies one, break changes affect only the view.
    if (m_limitLink != nullptr)
        m_limitLink->LinkOn(start);
}

void cBossGaugePanel::limitLinkOff() {
    if (m_limitLink != nullptr)
        m_limitLink->LinkOff();
}

void cBossGaugePanel::Destroy() {
    // Released before DestroyObj, while m_touch2 is still reachable through the view.
    if (m_script != nullptr && m_script->m_touch2 != nullptr)
        Sys::cButtonReceiver::Release(m_script->m_touch2);
    if (m_script != nullptr)
        m_script->m_panel = nullptr;
    Sys::cMisc::DestroyObj(m_obj);
    // With the view gone, later setters still record their values but skip the view, and the
    // destructor has nothing left to release.
    m_script = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbAtkGaugeParts, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbAtkGaugeParts::m_atk, &mbAtkGaugeParts::m_wakuL, &mbAtkGaugeParts::m_wakuC,
                 &mbAtkGaugeParts::m_wakuR, &mbAtkGaugeParts::m_barY, &mbAtkGaugeParts::m_wid>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbBossGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {
    // Only these members are stored with the prefab; the renderer lists and the mesh copy are
    // rebuilt in Awake.
    klass.Fields<&mbBossGaugePanel::m_hpGauge, &mbBossGaugePanel::m_atkGauge, &mbBossGaugePanel::m_guard,
                 &mbBossGaugePanel::m_touch, &mbBossGaugePanel::m_touch1, &mbBossGaugePanel::m_touch2,
                 &mbBossGaugePanel::m_target, &mbBossGaugePanel::m_offset>();
    klass.Methods<&mbBossGaugePanel::SetDamage, &mbBossGaugePanel::SetDamageW1, &mbBossGaugePanel::SetDamageW2,
                  &mbBossGaugePanel::SetDamageR1, &mbBossGaugePanel::SetDamageAB, &mbBossGaugePanel::SetDamageNE,
                  &mbBossGaugePanel::SetDamageNE2, &mbBossGaugePanel::SetGauge, &mbBossGaugePanel::LockOn,
                  &mbBossGaugePanel::SetVisible>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBossGaugePanel, "Tovrin1.Chase", "Tovrin1.dll") {}

void cBossGaugePanel::set_limitLink(const Ref<cLimitLink>& link) {
    m_limitLink = link;
}

} // namespace Tovrin1::Chase
