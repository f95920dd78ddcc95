/*
 * Turns the charge handed in by the race into a fan gauge, level lights and a link beam. In
 * cPlayerLimitPanel all charge goes through setLimitGauge, which redraws the fan, passes the whole
 * level to the view and calls setBlink only when that level changes. The two views animate
 * themselves in their own Update, whereas cLimitLink moves only when its owner calls update.
 * Button events come back through a callback that captures the panel, so registering and releasing
 * must stay paired.
 */
#include "game/chase/hud/cPlayerLimitPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cEtc.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMeshMaker.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;

// The panels' switch is the one of mbAnimMaterial (inactive ones too); an mbAnimMaterialColor under them keeps
// colouring materials.
void MeshColorMode(const Obj<GameObject>& obj) {
    ::mbAnimMaterial::ChangeToAnimMeshColor(obj);
}

// Falls back to 1 when there is no layout, so cLimitLink::update can divide and multiply by the
// result without a check of its own.
float GuiScale() {
    const Ref<Sys::cLayout> layout = Sys::cLayout::instance();
    return layout != nullptr ? layout->guiScale() : 1.0f;
}

// Looks the map up on each call instead of caching it. *hub is written every time, to null when
// there is no map root, so callers test hub and not the returned root.
Obj<GameObject> MapHub(Obj<cMakeMap>* hub) {
    *hub = cMakeMap::m_MapRoot != nullptr ? cMakeMap::m_MapRoot->GetComponent<cMakeMap>() : nullptr;
    return cMakeMap::m_MapRoot;
}

} // namespace

// ---- view ----

void mbPlayerLimitPanel::SetMeshAlpha(const Obj<GameObject>& obj, float alpha) {
    // A part that is not there is skipped, which lets callers pass their whole list of parts
    // unchecked.
    if (obj == nullptr)
        return;
    const Obj<TavroEngine::MeshRenderer> r = obj->GetComponent<TavroEngine::MeshRenderer>();
    if (r == nullptr)
        return;
    static const System::String colorName(u"_Color");
    const auto materials = r->materials();
    for (int32_t m = 0; materials != nullptr && m < materials->Length(); ++m) {
        const Obj<TavroEngine::Material> material = (*materials)[m];
        // Materials without the property are passed over. Only alpha is replaced: (1, 0.5, 0, 1)
        // becomes (1, 0.5, 0, 0.3) for an alpha of 0.3.
        if (material == nullptr || !material->HasProperty(colorName))
            continue;
        TavroEngine::Color c = material->GetColor(colorName);
        c.a = alpha;
        material->SetColor(colorName, c);
    }
}

Obj<TavroEngine::AudioClip> mbPlayerLimitPanel::Se(eSe which) const {
    // The enum value is the index into m_Se, so the array must keep the order Break, Burst,
    // GaugeMax. A missing or shorter array gives null, which callers test before playing.
    const int32_t i = int32_t(which);
    return m_Se != nullptr && i < m_Se->Length() ? (*m_Se)[i] : nullptr;
}

void mbPlayerLimitPanel::Awake() {
    m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    m_lightMesh = Hud::MeshCopy(m_light);
    m_lightMesh2 = Hud::MeshCopy(m_light2);
}

void mbPlayerLimitPanel::OnDestroy() {
    m_lightMesh = nullptr;
    m_lightMesh2 = nullptr;
}

void mbPlayerLimitPanel::Update() {
    // The pulse clock runs only while a level is stored and is not reset when the level drops, so
    // the next charge resumes the pulse at the phase where it stopped.
    if (m_burstLevel >= 1) {
        m_blinkTime += TavroEngine::Time::deltaTime();
        m_blinkColor.a = Common::cEtc::CalcBlinkAlpha(m_blinkTime, BLINK_TIME, 0, 1);
        for (const Ref<Sys::cMesh>& mesh : {m_lightMesh, m_lightMesh2}) {
            if (mesh == nullptr)
                continue;
            mesh->SetColor(m_blinkColor);
            mesh->Update();
        }
    }
    m_Rate = cChasePlayer::get_ParalyzeCount() > 0 ? 0.3f : 1.0f;
    // Materials are touched only while the target differs from m_LastRate. The parts jump straight
    // to m_Rate; the gap is at most 0.7, below the step of 1.0 passed for m_LastRate.
    if (m_Rate != m_LastRate) {
        for (const Obj<GameObject>& part : {m_gauge, m_button, m_burst, m_light, m_light2, m_backEff})
            SetMeshAlpha(part, m_Rate);
        cMakeMap::ApproximateValue(m_LastRate, m_Rate, 1.0f);
    }
}

// Levels 1 and 3 look the same here, since only "above 0" matters. The level is stored as well
// because Update pulses the lights by it.
void mbPlayerLimitPanel::setBurstLevel(int32_t level) {
    m_burstLevel = level;
    for (const Obj<GameObject>& part : {m_burst, m_light, m_light2})
        if (part != nullptr)
            part->SetActive(level > 0);
}

// ---- three-level gauge ----

void mbLimitPanel::GaugeEdges(float rate, float& bottom, float& top) {
    const float r = std::clamp(rate, 0.0f, 3.0f);
    // An empty gauge needs its own case: top is bottom plus 23, so the slanted end would otherwise
    // still show at 0.
    if (r <= 0) {
        bottom = top = 0;
        return;
    }
    // Three straight pieces with a small jump after each full level: 0.5 gives 27, 1 gives 54,
    // just above 1 starts at 60, 2 gives 148, just above 2 starts at 155, and 3 gives 260. At 3
    // the top edge reaches 283, just inside LIMIT_G_WID.
    bottom = r <= 1 ? 54 * r : r <= 2 ? 60 + 88 * (r - 1) : 155 + 105 * (r - 2);
    top = bottom + 23;
}

void mbLimitPanel::Awake() {
    m_titleVisible = true;
    m_titleActive = false;
    m_blinkColor = TavroEngine::Color(1, 1, 1, 1);
    m_titleMaterial = Sys::cMisc::GetMaterial(m_title);
    // Runs while m_effectSize is still 0, so updateEffectOn loops over nothing and m_effectOn is
    // not read before it is sized below.
    setGauge(0);
    m_effectSize = m_effect != nullptr ? m_effect->Length() : 0;
    m_effectOn.assign(size_t(m_effectSize), false);
    // Switched off directly, because setEffectOn would return early on flags that already read
    // false and leave an effect that starts active showing.
    for (int32_t i = 0; i < m_effectSize; ++i)
        if ((*m_effect)[i] != nullptr)
            (*m_effect)[i]->SetActive(false);
    for (const Obj<GameObject>& part : {m_flash, m_push})
        if (part != nullptr)
            part->SetActive(false);
}

void mbLimitPanel::OnDestroy() {
    m_titleMaterial = nullptr;
}

void mbLimitPanel::Update() {
    if (!m_titleActive || m_titleMaterial == nullptr)
        return;
    // Time stands still while the title is hidden. The alpha goes into a local copy, so
    // m_blinkColor remains the plain base colour.
    m_blinkTime += TavroEngine::Time::deltaTime();
    TavroEngine::Color c = m_blinkColor;
    c.a = Common::cEtc::CalcBlinkAlpha(m_blinkTime, BLINK_TIME, 0, 1);
    m_titleMaterial->set_color(c);
}

void mbLimitPanel::setGauge(float rate) {
    // Stored before anything else, since the title and effect updates at the end read m_rate and
    // not the argument.
    m_rate = std::clamp(rate, 0.0f, 3.0f);
    float bottom = 0, top = 0;
    GaugeEdges(m_rate, bottom, top);
    // The right corners are set from the left ones, not from their last place, so repeated calls
    // do not add up. The u coordinates follow the same lengths: a charge of 1 gives 77/284 = 0.27
    // at the top and 54/284 = 0.19 at the bottom, so the texture is uncovered instead of squeezed.
    if (const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_gauge)) {
        const auto v = mesh->vertices();
        const auto uv = mesh->uv();
        // A mesh that is not the bar's quad is left alone.
        if (v != nullptr && uv != nullptr && v->Length() >= 4 && uv->Length() >= 4) {
            (*v)[1].x = (*v)[0].x + top;
            (*v)[3].x = (*v)[2].x + bottom;
            (*uv)[1].x = top / LIMIT_G_WID;
            (*uv)[3].x = bottom / LIMIT_G_WID;
            mesh->set_vertices(v);
            mesh->set_uv(uv);
            mesh->RecalculateBounds();
        }
    }
    updateTitleActive();
    updateEffectOn();
}

void mbLimitPanel::setTitleVisible(bool f) {
    m_titleVisible = f;
    updateTitleActive();
}

void mbLimitPanel::updateTitleActive() {
    // Both the caller's wish and a charge of at least 1 are needed. setGauge and setTitleVisible
    // each end up here, so they may be called in either order.
    const bool active = m_titleVisible && m_rate >= 1;
    for (const Obj<GameObject>& part : {m_title, m_titleb})
        if (part != nullptr)
            part->SetActive(active);
    m_titleActive = active;
}

void mbLimitPanel::updateEffectOn() {
    // Truncation counts whole levels: 2.7 lights effects 0 and 1. The loop visits every slot, so a
    // falling charge also switches effects off.
    for (int32_t i = 0; i < m_effectSize; ++i)
        setEffectOn(i, i < int32_t(m_rate));
}

void mbLimitPanel::setEffectOn(int32_t idx, bool f) {
    // An effect already in the wanted state is left alone, so calling setGauge every frame does
    // not touch it again.
    if (idx < 0 || idx >= m_effectSize || m_effectOn[size_t(idx)] == f)
        return;
    m_effectOn[size_t(idx)] = f;
    if (const Obj<GameObject>& effect = (*m_effect)[idx]) {
        effect->SetActive(f);
        ++effectSwitches;
    }
}

// ---- limit link ----

cLimitLink::cLimitLink(const Obj<GameObject>& src, const Obj<GameObject>& dst) {
    // Both ends are held only as transforms and stay the caller's; the three effect objects made
    // below belong to this link.
    m_src = src != nullptr ? src->transform() : nullptr;
    m_dst = dst != nullptr ? dst->transform() : nullptr;
    const std::string dir = std::string(PREFAB_DIR) + "/";
    m_root = Sys::cMisc::CreateObj(dir + PREFAB1_NAME);
    m_target = Sys::cMisc::CreateObj(dir + PREFAB1_NAME);
    m_link = Sys::cMisc::CreateObj(dir + PREFAB2_NAME);
    MeshColorMode(m_root);
    MeshColorMode(m_target);
    for (const Obj<GameObject>& o : {m_root, m_target, m_link}) {
        if (o == nullptr)
            continue;
        Sys::cLayout::SetScale(o->transform());
    }
    // Root and beam are placed at the source once. The end mark gets its place in update, when the
    // beam's length is known.
    if (m_src != nullptr) {
        if (m_root != nullptr)
            m_root->transform()->set_position(m_src->position());
        if (m_link != nullptr)
            m_link->transform()->set_position(m_src->position());
    }
    t_root = m_root != nullptr ? m_root->transform() : nullptr;
    t_target = m_target != nullptr ? m_target->transform() : nullptr;
    t_link = m_link != nullptr ? m_link->transform() : nullptr;
    setVisible(false);
    m_linkOn = false;
}

void cLimitLink::setVisible(bool f) {
    for (const Obj<GameObject>& o : {m_root, m_target, m_link})
        if (o != nullptr)
            o->SetActive(f);
}

void cLimitLink::LinkOn(bool start) {
    // A link that is already on keeps its growth, so repeated calls do not restart the beam.
    if (m_linkOn)
        return;
    m_linkOn = true;
    // With start the beam grows from nothing; without it the time begins at its end value and the
    // first update draws the full length.
    m_linkTime = start ? 0.0f : 1.0f;
    setVisible(true);
}

void cLimitLink::LinkOff() {
    if (!m_linkOn)
        return;
    m_linkOn = false;
    setVisible(false);
}

void cLimitLink::update() {
    if (!m_linkOn || m_src == nullptr || m_dst == nullptr)
        return;
    const Vector3 d = m_dst->position() - m_src->position();
    // The beam lies along its own up axis, hence the minus 90: an end straight above gives 90 - 90
    // = 0, one straight to the right gives -90.
    const float angle = std::atan2(d.y, d.x) * TavroEngine::Mathf::Rad2Deg - 90;
    float g = 1;
    if (m_linkTime < 1) {
        m_linkTime += TavroEngine::Time::deltaTime();
        g = std::clamp(m_linkTime, 0.0f, 1.0f);
    }
    // Distances are divided by this to get layout units and multiplied back for the end mark. At
    // scale 2 a distance of 870 is 435 units, less TARGET_R 320; halfway through the growth the
    // length is 160 and the beam's y scale 0.5.
    const float scale = GuiScale();
    // The whole distance, depth included: the panel (z -100) and the boss gauge (z -200) lie on different planes, so
    // the beam runs a little longer than their gap across the screen and its end mark comes nearer the gauge.
    length = (d.magnitude() / scale - TARGET_R) * g;
    // Root and beam stay where the constructor put them; only the beam's turn and length follow the ends.
    if (t_link != nullptr) {
        t_link->set_rotation(TavroEngine::Quaternion::Euler(0, 0, angle));
        t_link->set_localScale(Vector3(1, length / BEAM_LENGTH, 1));
        Sys::cLayout::SetScale(t_link);
    }
    // Has to follow the rotation above, because the beam's end is found along the link's current
    // up axis.
    if (t_target != nullptr && t_link != nullptr && t_root != nullptr)
        t_target->set_position(t_root->position() + t_link->up() * (length * scale));
    // An end moved to a z of 9000 or beyond hides the link without turning it off: m_linkOn stays
    // set, the growth time runs on, and the objects return once z is back in range.
    setVisible(std::fabs(m_dst->position().z) < 9000);
    Obj<cMakeMap> hub;
    MapHub(&hub);
    if (hub == nullptr)
        return;
    // The zero case comes first, so a beaten or hidden boss takes the link away even while the
    // player is paralysed.
    m_Rate = GM::cBattleParam::instance()->enemy.hp <= 0 || !hub->IsBossVisible() ? 0.0f
             : cChasePlayer::get_ParalyzeCount() > 0                              ? 0.3f
                                                                                  : 1.0f;
    // Unlike the panel's view, this writes m_LastRate as ApproximateValue leaves it, not the
    // target, and repeats until the two are equal.
    if (m_Rate != m_LastRate) {
        cMakeMap::ApproximateValue(m_LastRate, m_Rate, FADE_STEP);
        for (const Obj<GameObject>& o : {m_root, m_target, m_link})
            SetMeshAlpha(o, m_LastRate);
    }
}

// The class declares no destructor, so the owner has to call this to remove the three objects. The
// source and destination are left alone.
void cLimitLink::Destroy() {
    Sys::cMisc::DestroyObj(m_root);
    Sys::cMisc::DestroyObj(m_target);
    Sys::cMisc::DestroyObj(m_link);
}

// ---- limit panel ----

cPlayerLimitPanel::cPlayerLimitPanel() {
    m_gaugeMeshSpec = MakeRef<Sys::cAtlasMeshSpec>(LIMIT_GAUGE2, Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    // The fan ends at a quarter turn, straight up, in steps of which 16 make a full circle. The
    // start angle given here is overwritten by setGauge.
    m_gaugeMeshSpec->SetFan(0, GAUGE_TO, GAUGE_STEP);
    m_obj = CreatePanelObj(PREFAB_PATH, Sys::eLayout::RIGHT, 766, 87, Hud::PANEL_Z);
    m_script = ViewOf<mbPlayerLimitPanel>(m_obj);
    if (m_script != nullptr) {
        MeshColorMode(m_script->m_backEff);
        if (m_script->m_button != nullptr) {
            TavroEngine::Bounds b = Sys::cButtonReceiver::GetBounds(m_script->m_button);
            // The touch area is 10 larger than the button in width and height. The callback
            // captures this, so the button must be released before the panel goes.
            b.set_size(b.size() + Vector3(10, 10, 0));
            Sys::cButtonReceiver::Regist(m_script->m_button, b,
                                         [this](Sys::cButtonInfo& info) { return onButton(info); });
        }
    }
    // -1 matches no real level, so the call below counts as a change and runs setBlink(false),
    // which hides the back effect.
    w_level = -1;
    setLimitGauge(0);
    m_isTap = m_isTouch = false;
}

cPlayerLimitPanel::~cPlayerLimitPanel() {
    // Covers a panel dropped without Destroy; after Destroy m_script is null and the button is not
    // released twice.
    if (m_script != nullptr && m_script->m_button != nullptr)
        Sys::cButtonReceiver::Release(m_script->m_button);
}

void cPlayerLimitPanel::setGauge(float rate) {
    const float r = std::clamp(rate, 0.0f, 1.0f);
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    if (m_script == nullptr || atlas == nullptr || atlas->GetInfo(LIMIT_GAUGE2) == nullptr)
        return;
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_script->m_gauge);
    if (mesh == nullptr)
        return;
    // The start angle backs away from the top as the charge rises: 0.25 gives 1.5708 - 1.5708 = 0,
    // a quarter fan, and 1 gives -4.7124, the full circle. The clamp keeps larger charges from
    // winding past it.
    m_gaugeMeshSpec->fanFrom = GAUGE_TO - kTwoPi * r;
    atlas->script()->ModifyMesh(mesh, m_gaugeMeshSpec);
}

void cPlayerLimitPanel::setBlink(bool f) {
    // Without a back effect the level change is still counted, but nothing plays, the sound
    // included.
    if (m_script == nullptr || m_script->m_backEff == nullptr) {
        if (f)
            ++blinks;
        return;
    }
    m_script->m_backEff->SetActive(f);
    if (!f)
        return;
    ++blinks;
    const auto anims = m_script->m_backEff->GetComponentsInChildren<TavroEngine::Animation>(true);
    // Only the first animation found is looped, and the sound hangs on it: a back effect without
    // an animation stays silent.
    if (anims != nullptr && anims->Length() > 0) {
        (*anims)[0]->set_wrapMode(TavroEngine::WrapMode::Loop);
        (*anims)[0]->Play();
        if (const Obj<TavroEngine::AudioClip> se = m_script->Se(mbPlayerLimitPanel::eSe::GaugeMax))
            Sys::cSe::PlayOneShot(se);
    }
}

void cPlayerLimitPanel::setLimitGauge(float rate) {
    m_rate = rate;
    setGauge(rate);
    // At 1.6 the fan is full and the level is 1; 1.9 changes nothing more, while 2.0 makes level 2
    // and runs setBlink again. m_rate keeps the unclamped value for onButton.
    const int32_t level = int32_t(rate);
    if (m_script != nullptr)
        m_script->setBurstLevel(level);
    if (level != w_level) {
        w_level = level;
        setBlink(level > 0);
    }
}

std::vector<Obj<TavroEngine::AudioClip>> cPlayerLimitPanel::get_se() const {
    std::vector<Obj<TavroEngine::AudioClip>> list;
    // Null entries are kept, so positions in the list still match eSe. Without a view the list is
    // empty.
    if (m_script != nullptr && m_script->m_Se != nullptr)
        for (int32_t i = 0; i < m_script->m_Se->Length(); ++i)
            list.push_back((*m_script->m_Se)[i]);
    return list;
}

bool cPlayerLimitPanel::onButton(Sys::cButtonInfo& info) {
    // Leaves before any state changes, so both latches keep their values while the button is
    // blocked.
    if (!mbChaseTextBox::isButtonAvailable(ePauseMode::PAUSE_LIMIT_BURST) || Hud::TapRefused())
        return false;
    if (info.m_stat == Sys::eButtonStat::RELEASE || info.m_stat == Sys::eButtonStat::TOUCH) {
        m_isTouch = info.m_stat == Sys::eButtonStat::TOUCH;
        return true;
    }
    if (info.m_stat == Sys::eButtonStat::TAP) {
        Obj<cMakeMap> hub;
        MapHub(&hub);
        // A tap that fails this test still returns true but sets nothing. Once set, m_isTap holds
        // until set_isTap, which clears it whatever its argument.
        if (hub != nullptr && hub->IsRaceStatRace() && m_rate >= 1) {
            if (m_script != nullptr)
                if (const Obj<TavroEngine::AudioClip> se = m_script->Se(mbPlayerLimitPanel::eSe::Burst))
                    Sys::cSe::PlayOneShot(se);
            m_isTap = true;
            mbChaseTextBox::SetTap(ePauseMode::PAUSE_LIMIT_BURST);
        }
    }
    return true;
}

void cPlayerLimitPanel::Destroy() {
    // The release needs m_script, so it comes before the base class takes the panel down and the
    // pointer is cleared.
    if (m_script != nullptr && m_script->m_button != nullptr)
        Sys::cButtonReceiver::Release(m_script->m_button);
    cHudPanel::Destroy();
    m_script = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPlayerLimitPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPlayerLimitPanel::m_gauge, &mbPlayerLimitPanel::m_button, &mbPlayerLimitPanel::m_burst,
                 &mbPlayerLimitPanel::m_light, &mbPlayerLimitPanel::m_light2, &mbPlayerLimitPanel::m_backEff,
                 &mbPlayerLimitPanel::m_Se>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbLimitPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbLimitPanel::m_gauge, &mbLimitPanel::m_title, &mbLimitPanel::m_titleb, &mbLimitPanel::m_effect,
                 &mbLimitPanel::m_flash, &mbLimitPanel::m_push>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cLimitLink, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cPlayerLimitPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
