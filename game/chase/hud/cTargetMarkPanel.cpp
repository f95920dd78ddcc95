/*
 * Keeps marks hanging over moving world objects, in three kinds built alike. Each controller loads
 * its prefab once in its constructor, and its generateObj instantiates that prefab, then hands the
 * view a target, an offset and a reference back to the controller. From then on the view works
 * alone: it reads the target's position, has it converted to a place on the 2D layer, and polls
 * the controller's destroy flag to know when to go. The views' Awake has to run before those
 * setters, because the goal and rare-pop ones clear the target and controller there. Damage runs
 * the other way, from the target mark's view through its controller to the damage panel.
 */
#include "game/chase/hud/cTargetMarkPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/hud/mbHpGaugeParts.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// With inactiveToo true the list also holds renderers on inactive objects. It is a snapshot:
// renderers added under the object later are not in it, and a null result from the engine gives an
// empty list.
std::vector<Obj<TavroEngine::Renderer>> ActiveRenderers(const Obj<GameObject>& obj, bool inactiveToo) {
    std::vector<Obj<TavroEngine::Renderer>> list;
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(inactiveToo);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        list.push_back((*renderers)[i]);
    return list;
}

// Null entries are skipped because the views keep these lists for their whole life, while a
// renderer can go earlier.
void Enable(const std::vector<Obj<TavroEngine::Renderer>>& list, bool f) {
    for (const Obj<TavroEngine::Renderer>& r : list)
        if (r != nullptr)
            r->set_enabled(f);
}

// The mark over world point `world`: at depth z in front of the camera, out of view behind it; nothing without a
// main camera.
void Follow(const Obj<TavroEngine::Transform>& self, const Vector3& world, float z) {
    if (TavroEngine::Camera::main() == nullptr)
        return;
    self->set_position(Tovrin1::Chase::Hud::MarkPosition(nullptr, world, 0, z, true));
}

// A failed load is reported through Assert and still returns null, which MarkInstance then turns
// into "no mark".
Obj<GameObject> LoadPrefab(const char* path) {
    const Obj<GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    Tovrin1_Debug::cDebug::Assert(prefab != nullptr, std::string("no prefab:") + path);
    return prefab;
}

// A new instance of `prefab` scaled to the layout and hung under the scene's 2D root; null without the prefab.
Obj<GameObject> MarkInstance(const Obj<GameObject>& prefab) {
    if (prefab == nullptr)
        return nullptr;
    const Obj<GameObject> obj = TavroEngine::Object::Instantiate(prefab);
    Tovrin1::Sys::cLayout::SetScale(obj->transform());
    Tovrin1::Sys::cGUIRoot::Add(obj);
    return obj;
}

} // namespace

// ---- target mark view ----

void mbTargetMarkPanel::Awake() {
    // The gauge's component is looked up once, from the m_gauge the prefab stores. It stays null
    // when there is no gauge, and SetGauge and Kill then leave the gauge alone.
    m_anim = GetComponent<TavroEngine::Animation>();
    Tovrin1_Debug::cDebug::Assert(m_anim != nullptr, "no anim");
    m_HpGaugeParts = m_gauge != nullptr ? m_gauge->GetComponent<Tovrin1::Chase::mbHpGaugeParts>() : nullptr;
}

// Two things end a target mark: the controller's flag, or a target that is gone. A mark that was
// never given a target therefore goes on its first update, so generateObj needs a live one.
void mbTargetMarkPanel::Update() {
    if (m_panel != nullptr && m_panel->get_isDestroy()) {
        TavroEngine::Object::Destroy(gameObject());
    } else if (m_target == nullptr) {
        m_target = nullptr;
        TavroEngine::Object::Destroy(gameObject());
    }
}

// Runs from LateUpdate, so the mark takes the place its target reached in this frame's updates,
// and from Damage, which can't wait for that.
void mbTargetMarkPanel::updatePosition() {
    if (m_target == nullptr)
        return;
    Follow(transform(), m_target->position() + m_offset, Tovrin1::Chase::Hud::PANEL_Z);
}

void mbTargetMarkPanel::LockOn(bool open) {
    if (m_anim != nullptr)
        m_anim->Play(System::String(open ? u"TargetMarkOpen" : u"TargetMarkClose"));
}

// Does nothing on a mark made without its gauge, since generateObj clears m_HpGaugeParts there.
void mbTargetMarkPanel::SetGauge(float rate) {
    if (m_HpGaugeParts != nullptr)
        m_HpGaugeParts->setGauge(rate, -1);
}

void mbTargetMarkPanel::SetVisible(bool visible) {
    // The renderers are those under the mark at the first call, kept from then on.
    if (!m_renderersCached) {
        // Only renderers on active objects are taken, so a part inactive at the first call keeps
        // its own enabled state through later calls.
        m_renderers = ActiveRenderers(gameObject(), false);
        m_renderersCached = true;
    }
    Enable(m_renderers, visible);
}

// Takes away the cursor and gauge but not the mark itself, which still follows its target and can
// still pop damage numbers until Update removes it.
void mbTargetMarkPanel::Kill() {
    if (m_cursor != nullptr)
        m_cursor->SetActive(false);
    if (m_HpGaugeParts != nullptr)
        m_HpGaugeParts->hideDelay();
}

void mbTargetMarkPanel::Damage(int32_t damage, int32_t kind) {
    if (m_panel == nullptr)
        return;
    // A hit can arrive before this frame's LateUpdate, so the mark is moved first; otherwise the
    // number would appear where the target was a frame ago.
    updatePosition();
    m_panel->SetDamage(damage, transform()->position(), ::cChaseCamera::get_IsFullSpeed(),
                       Tovrin1::GM::eEffectType(kind));
}

// ---- cursor ----

void mbTargetMarkCursor::Awake() {
    // Replaces whatever colour the prefab stored, so the cursor starts as white with zero alpha
    // until its animation changes the field.
    m_materialColor = TavroEngine::Color(1, 1, 1, 0);
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
}

void mbTargetMarkCursor::Start() {
    if (m_animMaterialColor == nullptr)
        return;
    // The helper is tied to this component before its first Update, and the starting colour is
    // written at once instead of waiting for LateUpdate.
    m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
    m_animMaterialColor->Update(m_materialColor);
}

void mbTargetMarkCursor::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}

// Ends what Start began, with the same component. Dropping the helper afterwards makes any further
// call here or in LateUpdate do nothing.
void mbTargetMarkCursor::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

namespace Tovrin1::Common {

cTargetMarkPanel::cTargetMarkPanel()
    : m_prefab(LoadPrefab(PREFAB_PATH)), m_enemyDamagePanel(MakeRef<cEnemyDamagePanel>()) {}

Obj<GameObject> cTargetMarkPanel::generateObj(const Obj<TavroEngine::Transform>& target, const Vector3& offset,
                                              bool deleteGauge) {
    const Obj<GameObject> obj = MarkInstance(m_prefab);
    if (obj == nullptr)
        return nullptr;
    const Obj<mbTargetMarkPanel> view = obj->GetComponent<mbTargetMarkPanel>();
    // A prefab without the view still yields an object, but one that has no target or controller,
    // so it neither follows nor removes itself.
    if (view == nullptr)
        return obj;
    view->set_target(target);
    view->set_offset(offset);
    view->set_panel(Ref<cTargetMarkPanel>(this));
    // Awake has already cached the gauge's component, so the cached handle is cleared along with
    // the object; SetGauge and Kill test it for null.
    if (deleteGauge) {
        Sys::cMisc::DestroyObj(view->m_gauge);
        view->m_HpGaugeParts = nullptr;
    }
    return obj;
}

void cTargetMarkPanel::SetDamage(int32_t damage, const Vector3& pos, bool, GM::eEffectType damageType) {
    if (m_enemyDamagePanel != nullptr)
        m_enemyDamagePanel->generateObj(damage, Vector3(pos.x, pos.y, -101), false, damageType);
}

TAVRO_REGISTER_SCRIPT_CLASS(cTargetMarkPanel, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common

namespace Tovrin1::Chase {

// ---- goal mark ----

void mbGoalMarkPanel::Awake() {
    // Drops any target stored in the prefab; a target set before this point would be lost.
    m_target = nullptr;
    m_panel = nullptr;
    // Gathered once and with inactive objects included, unlike the target mark's list, so
    // SetVisible also reaches parts that are switched on later.
    m_renderer = ActiveRenderers(gameObject(), true);
}

// Only the controller's flag removes a goal mark. When the target goes, the mark stays at its last
// place.
void mbGoalMarkPanel::Update() {
    if (m_panel != nullptr && m_panel->get_isDestroy()) {
        TavroEngine::Object::Destroy(gameObject());
        return;
    }
    if (m_target != nullptr)
        Follow(transform(), m_target->position() + m_offset, Hud::PANEL_Z);
}

void mbGoalMarkPanel::SetVisible(bool f) {
    Enable(m_renderer, f);
}
// Deactivates the whole object instead of its renderers, so a later SetVisible(true) does not
// bring the mark back.
void mbGoalMarkPanel::Kill() {
    gameObject()->SetActive(false);
}

cGoalMarkPanel::cGoalMarkPanel() : m_prefab(LoadPrefab(PREFAB_PATH)) {}

Obj<GameObject> cGoalMarkPanel::generateObj(const Obj<TavroEngine::Transform>& target, const Vector3& offset) {
    const Obj<GameObject> obj = MarkInstance(m_prefab);
    if (obj == nullptr)
        return nullptr;
    if (const Obj<mbGoalMarkPanel> view = obj->GetComponent<mbGoalMarkPanel>()) {
        view->set_target(target);
        view->set_offset(offset);
        view->set_panel(Ref<cGoalMarkPanel>(this));
    }
    return obj;
}

// ---- rare-pop marker ----

void mbRarePopPanel::set_target(const Obj<TavroEngine::Transform>& t) {
    // The transform gives the position and the object decides the mark's lifetime. Passing null
    // clears only the transform: the mark then stands still, but lives on until the earlier
    // target's object is gone.
    m_target = t;
    if (t != nullptr)
        m_targetObj = t->gameObject();
}

void mbRarePopPanel::Awake() {
    m_target = nullptr;
    m_panel = nullptr;
    m_targetObj = nullptr;
    m_renderer = ActiveRenderers(gameObject(), true);
}

void mbRarePopPanel::Update() {
    // m_targetObj is null until set_target gets a real transform, so a marker without one is
    // removed on its first update.
    if ((m_panel != nullptr && m_panel->get_isDestroy()) || m_targetObj == nullptr) {
        TavroEngine::Object::Destroy(gameObject());
        return;
    }
    updatePosition();
}

void mbRarePopPanel::updatePosition() {
    if (m_target != nullptr)
        Follow(transform(), m_target->position() + m_offset, Hud::PANEL_Z);
}

void mbRarePopPanel::SetVisible(bool f) {
    Enable(m_renderer, f);
}
void mbRarePopPanel::Kill() {
    gameObject()->SetActive(false);
}

cRarePopPanel::cRarePopPanel() : m_prefab(LoadPrefab(PREFAB_PATH)) {}

Obj<GameObject> cRarePopPanel::generateObj(const Obj<TavroEngine::Transform>& target, const Vector3& offset) {
    const Obj<GameObject> obj = MarkInstance(m_prefab);
    if (obj == nullptr)
        return nullptr;
    if (const Obj<mbRarePopPanel> view = obj->GetComponent<mbRarePopPanel>()) {
        view->set_target(target);
        view->set_offset(offset);
        view->set_panel(Ref<cRarePopPanel>(this));
    }
    return obj;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbGoalMarkPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    // Fields lists what the prefab stores and Methods what can be called by name. Enemies send
    // these messages by name, so renaming a method here means changing the senders too.
    klass.Fields<&mbGoalMarkPanel::m_target, &mbGoalMarkPanel::m_offset>();
    klass.Methods<&mbGoalMarkPanel::SetVisible, &mbGoalMarkPanel::Kill>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cGoalMarkPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbRarePopPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbRarePopPanel::m_target, &mbRarePopPanel::m_offset>();
    klass.Methods<&mbRarePopPanel::SetVisible, &mbRarePopPanel::Kill>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cRarePopPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase

TAVRO_REGISTER_SCRIPT_CLASS(mbTargetMarkPanel, "", "Tovrin1.dll") {
    // m_HpGaugeParts, m_panel and the renderer list are left out because they are filled in at run
    // time.
    klass.Fields<&mbTargetMarkPanel::m_gauge, &mbTargetMarkPanel::m_cursor, &mbTargetMarkPanel::m_anim,
                 &mbTargetMarkPanel::m_target, &mbTargetMarkPanel::m_offset>();
    klass.Methods<&mbTargetMarkPanel::LockOn, &mbTargetMarkPanel::SetGauge, &mbTargetMarkPanel::SetVisible,
                  &mbTargetMarkPanel::Kill, &mbTargetMarkPanel::SetDamage, &mbTargetMarkPanel::SetDamageW1,
                  &mbTargetMarkPanel::SetDamageW2, &mbTargetMarkPanel::SetDamageR1, &mbTargetMarkPanel::SetDamageAB,
                  &mbTargetMarkPanel::SetDamageNE, &mbTargetMarkPanel::SetDamageNE2>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbTargetMarkCursor, "", "Tovrin1.dll") {
    // Registered so that the cursor's animation can drive the colour, which LateUpdate then copies
    // into the materials.
    klass.Fields<&mbTargetMarkCursor::m_materialColor>();
}
