/*
 * Runs the chain counter, a lasting panel whose digits are remeshed for each new count, and the
 * one-shot banners, which are made per event. The static launchObj calls pick a prefab path and
 * hand it to LaunchBanner, which creates, scales and attaches the instance without keeping a
 * reference. From then on the banner's own view drives it: Start places it and plays the clip,
 * LateUpdate feeds the colour, and Update destroys the object once nothing plays. The counter's
 * controller filters out small counts before they reach its view.
 */
#include "game/chase/hud/cChainKillPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

// ---- counter ----

std::string mbChainNumsPanel::Digits(int32_t num) {
    return std::to_string(std::clamp(num, 0, 999));
}

void mbChainNumsPanel::Awake() {
    m_atlas = Common::cChaseDuelAtlas::instance();
    // The sprite name is only a starting value; setNum overwrites it for each digit and reuses
    // this one spec.
    m_spec = MakeRef<Sys::cAtlasMeshSpec>("chain_0", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    m_dispTime = 0;
    erase();
}

void mbChainNumsPanel::Update() {
    if (m_dispTime <= 0)
        return;
    m_dispTime -= TavroEngine::Time::deltaTime();
    if (m_dispTime < 0)
        erase();
}

void mbChainNumsPanel::setNum(int32_t num) {
    const std::string s = Digits(num);
    const int32_t count = m_nums != nullptr ? m_nums->Length() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const Obj<GameObject> digit = (*m_nums)[i];
        if (digit == nullptr)
            continue;
        // Slots beyond the number's length are switched off, which also clears digits left from a
        // longer count.
        if (i >= int32_t(s.size())) {
            digit->SetActive(false);
            continue;
        }
        const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(digit);
        if (mesh == nullptr)
            continue;
        // Slot 0 holds the units, so the text is read from its end: for 47, slot 0 gets "chain_7",
        // slot 1 gets "chain_4" and slot 2 is off.
        m_spec->name = std::string("chain_") + s[s.size() - 1 - size_t(i)];
        if (m_atlas != nullptr && m_atlas->GetInfo(m_spec->name) != nullptr) {
            m_atlas->script()->ModifyMesh(mesh, m_spec);
            // The rebuilt mesh maps the digit's sprite of the atlas: it is drawn with the atlas, not with the
            // part's own flat material, which showed every digit as a plain square.
            if (const Obj<TavroEngine::Renderer> r = Sys::cMisc::GetRenderer(digit); r != nullptr)
                r->set_sharedMaterial(m_atlas->material());
        }
        digit->SetActive(true);
    }
    if (m_chain != nullptr)
        m_chain->SetActive(true);
    // Each new count starts the full time again, so kills in quick succession keep the counter up.
    m_dispTime = DISP_TIME;
}

// Leaves m_dispTime alone: both callers have it at 0 or below by then, so Update stays idle until
// the next setNum.
void mbChainNumsPanel::erase() {
    if (m_chain != nullptr)
        m_chain->SetActive(false);
    for (int32_t i = 0; m_nums != nullptr && i < m_nums->Length(); ++i)
        if ((*m_nums)[i] != nullptr)
            (*m_nums)[i]->SetActive(false);
}

// ---- banners ----

void mbHudBanner::Awake() {
    // A clip player already assigned to the field wins; otherwise the one on the same object is
    // used.
    if (m_anim == nullptr)
        m_anim = GetComponent<TavroEngine::Animation>();
    if (AnimatesColor())
        m_animMaterialColor = MakeRef<Common::cAnimMaterialColor>();
}

void mbHudBanner::Start() {
    float x = 0, y = 0;
    // The launch has applied the layout scale already: a banner that places itself takes only its place here.
    if (Place(x, y))
        Sys::cLayout::SetPosition(transform(), Sys::eLayout::CENTER, x, y, Hud::PANEL_Z);
    if (m_anim != nullptr)
        m_anim->Play(System::String(OpenClip()));
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}

// Relies on Start having begun the clip. A banner without an animation, or whose clip did not
// start, is removed here on its first update instead of staying on screen.
void mbHudBanner::Update() {
    if (m_anim == nullptr || !m_anim->isPlaying())
        TavroEngine::Object::Destroy(gameObject());
}

void mbHudBanner::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}

// Hands back the same component that Start passed in; clearing the reference makes a repeated call
// do nothing.
void mbHudBanner::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

namespace {

// One banner instance of `path` with the layout scale under "GuiRoot"; the path when made, else empty.
std::string LaunchBanner(const std::string& path, const Obj<GameObject>& target, bool place, float x, float y) {
    const Obj<GameObject> obj = Sys::cMisc::CreateObj(path);
    if (obj == nullptr)
        return {};
    // Looked up by the base class, so one launcher serves every banner type.
    if (const Obj<mbHudBanner> view = obj->GetComponent<mbHudBanner>())
        view->set_target(target);
    // Only the chain banner is placed here; the other two pass false and their views take their
    // place in Start.
    if (place)
        Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::CENTER, x, y, Hud::PANEL_Z);
    Sys::cLayout::SetScale(obj->transform());
    Sys::cGUIRoot::Add(obj);
    return path;
}

} // namespace

cChainKillPanel::cChainKillPanel() {
    m_obj = CreatePanelObj(PREFAB_PATH, Sys::eLayout::CENTER, 626, 486, Hud::PANEL_Z);
    m_script = ViewOf<mbChainNumsPanel>(m_obj);
    if (m_obj != nullptr)
        Sys::cGUIRoot::Add(m_obj);
}

void cChainKillPanel::setNum(int32_t num) {
    // Recorded before the filter, so num holds the last count given even when it is not shown. A
    // count of 2 or less does not hide a counter still on display.
    this->num = num;
    if (num <= 2 || m_script == nullptr)
        return;
    m_script->setNum(num);
}

std::string cChainKillPanel::launchObj(GM::eChainKill level, const Obj<GameObject>& target) {
    // Counted before loading, so a launch whose prefab cannot be made counts as well.
    ++s_Launched;
    // Keeps the number within the existing prefabs: 0 gives grade 1 and 9 gives grade 6.
    const int32_t grade = std::clamp(int32_t(level), 1, LEVEL_SIZE);
    return LaunchBanner(Hud::NumberedPrefabPath(PREFAB_DIR, "ChainKillPanel", grade), target, true, 626, 426);
}

std::string cCoolActionPanel::launchObj(bool isCool, const Obj<GameObject>& target) {
    ++s_Launched;
    s_LastCool = isCool;
    // The zeros go unused, since the view's Place supplies 226, 426.
    return LaunchBanner(Hud::NumberedPrefabPath(PREFAB_DIR, "CoolActionPanel", isCool ? 2 : 1), target, false, 0, 0);
}

void cAttackUpPanel::launchObj() {
    ++s_Launched;
    LaunchBanner(PREFAB_PATH, nullptr, false, 0, 0);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChainNumsPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbChainNumsPanel::m_nums, &mbChainNumsPanel::m_chain>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbHudBanner, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbHudBanner::m_anim, &mbHudBanner::m_materialColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChainKillPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCoolActionPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbAttackUpPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChainKillPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cCoolActionPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cAttackUpPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
