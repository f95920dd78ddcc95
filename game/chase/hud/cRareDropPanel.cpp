/*
 * Shows rare-drop effects and the two rare-drop counters. cRareDropPanel creates an effect and
 * fills in its view, which then runs alone: it waits hidden, plays its animation, calls DropStream
 * on the panel when m_WaitCount runs out, and destroys itself once the animation stops. View and
 * panel refer to each other's side until OnDestroy cuts the ties. The counters work the other way
 * round: cRareDropTopPanel pushes values in, and each view redraws in its Update when its number
 * has changed.
 */
#include "game/chase/hud/cRareDropPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Switches the renderers and not the object, so the view's Update keeps running and can count down
// the wait. Inactive children are included.
void EnableMeshes(const Obj<GameObject>& obj, bool f) {
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::MeshRenderer>(true);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i)
        (*renderers)[i]->set_enabled(f);
}

} // namespace

// ---- drop effect ----

void mbRareDropPanel::Awake() {
    m_animMaterialColor = MakeRef<Common::cAnimMaterialColor>();
}

void mbRareDropPanel::Start() {
    // Reads the wait that Launch stored, so launching has to be complete before this runs. Follow
    // is called in both cases, which fixes the place at the start and not after the wait.
    if (m_PreWaitCount == 0)
        Start2();
    else
        EnableMeshes(gameObject(), false);
    Follow();
}

// On screen over the target's point (plus the world and screen offsets); behind the camera, out of view. Placed
// once, at the start: the burst stays where the drop happened.
void mbRareDropPanel::Follow() {
    const Obj<TavroEngine::Camera> cam = TavroEngine::Camera::main();
    // With no target the object stays where it is, which is how an effect placed by launch2D keeps
    // its layout position.
    if (m_target == nullptr || cam == nullptr)
        return;
    const Vector3 s = cam->WorldToScreenPoint(m_target->position() + m_ofs3d);
    // The screen offset shrinks and grows with the object: an x offset of 20 at a scale of 0.5
    // moves it 10 pixels. The scale must therefore be set before this runs.
    const float k = transform()->localScale().x;
    const Vector3 p = Sys::cCoordinate::ScreenToObject(TavroEngine::Vector2(s.x + m_ofs2d.x * k, s.y + m_ofs2d.y * k));
    transform()->set_position(Vector3(p.x, p.y, s.z >= 0 ? m_ofs2d.z - 100 : Hud::OUT_OF_VIEW_Z));
}

// Reached once per effect, from Start without a wait or from Update when the wait ends. m_Started
// opens the way for LateUpdate, which must not update the colours before their Start.
void mbRareDropPanel::Start2() {
    m_Started = true;
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
    if (m_anim != nullptr)
        m_anim->Play(System::String(u"RareDropOpen"));
    const Obj<cMakeMap> hub = cMakeMap::m_MapRoot != nullptr ? cMakeMap::m_MapRoot->GetComponent<cMakeMap>() : nullptr;
    if (hub != nullptr)
        if (const Obj<TavroEngine::AudioClip> clip = hub->GetAC(cMakeMap::eACID(SE_RARE_DROP)))
            Sys::cSe::PlaySlot(clip, false, 1.0f);
}

void mbRareDropPanel::Update() {
    if (m_PreWaitCount > 0) {
        m_PreWaitCount -= TavroEngine::Time::deltaTime();
        // This return also protects the waiting effect from the check at the end, which would
        // destroy it because its animation is not playing yet.
        if (m_PreWaitCount > 0)
            return;
        m_PreWaitCount = 0;
        EnableMeshes(gameObject(), true);
        Start2();
    }
    // Counts from the end of the wait, in the same frame that ended it. Setting 0 afterwards makes
    // DropStream run once. The time has to be shorter than the animation, since the object is
    // destroyed when that stops.
    if (m_WaitCount > 0) {
        m_WaitCount -= TavroEngine::Time::deltaTime();
        if (m_WaitCount <= 0) {
            if (m_panel != nullptr)
                m_panel->DropStream();
            m_WaitCount = 0;
        }
    }
    // Comes last, after Start2 has had its chance to play the animation. A view without an
    // animation is removed on its first pass here.
    if (m_anim == nullptr || !m_anim->isPlaying())
        TavroEngine::Object::Destroy(gameObject());
}

void mbRareDropPanel::LateUpdate() {
    if (m_Started && m_PreWaitCount <= 0 && m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}

void mbRareDropPanel::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
    // A gone panel calls nothing back: its controller lets go of the dropping object, which keeps the controller.
    if (m_panel != nullptr)
        m_panel->m_Enemy = nullptr;
    m_panel = nullptr;
}

cRareDropPanel::cRareDropPanel() = default;
cRareDropPanel::~cRareDropPanel() = default;

// The number has at least two digits: 3 gives "03", 12 gives "12" and 100 stays "100". The buffer
// holds any 32-bit value with its sign.
std::string cRareDropPanel::PrefabPath(int32_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", int(id));
    return std::string(PREFAB_PATH) + digits + ".prefab";
}

Obj<mbRareDropPanel> cRareDropPanel::Launch(int32_t id, float wait) {
    m_Object = Sys::cMisc::CreateObj(PrefabPath(id));
    // Null means either that no object was made or that it lacks the view; callers look at
    // m_Object to tell these apart. The view's reference keeps this panel alive after the
    // launching code lets go.
    const Obj<mbRareDropPanel> view = cHudPanel::ViewOf<mbRareDropPanel>(m_Object);
    if (view != nullptr) {
        view->set_panel(Ref<cRareDropPanel>(this));
        view->m_PreWaitCount = wait;
    }
    return view;
}

void cRareDropPanel::launchObj(int32_t id, const Obj<TavroEngine::Transform>& target, const Vector3& ofs3d,
                               const Vector3& ofs2d, const Ref<cChaseEnemy>& enemy, int32_t index, float wait) {
    if (const Obj<mbRareDropPanel> view = Launch(id, wait); view != nullptr) {
        view->set_target(target);
        view->set_ofs3d(ofs3d);
        view->set_ofs2d(ofs2d);
        // Stored only when there is a view, since the view is what later triggers DropStream with
        // them.
        m_Enemy = enemy;
        m_Index = index;
    }
    // The effect is scaled and hung under the 2D root whether or not it carries its view.
    if (m_Object == nullptr)
        return;
    Sys::cLayout::SetScale(m_Object->transform());
    Sys::cGUIRoot::Add(m_Object);
}

void cRareDropPanel::launch2D(int32_t id, Sys::eLayout layout, const Vector3& pos, int32_t index, float wait) {
    if (Launch(id, wait) != nullptr) {
        // A 2D launch has no enemy, so DropStream does nothing when the view calls it.
        m_Enemy = nullptr;
        m_Index = index;
    }
    if (m_Object == nullptr)
        return;
    Sys::cLayout::SetPosition(m_Object->transform(), layout, pos.x, pos.y, pos.z);
    Sys::cLayout::SetScale(m_Object->transform());
}

void cRareDropPanel::DropStream() {
    if (m_Enemy != nullptr)
        m_Enemy->DropStream(m_Index);
}

// ---- counters ----

void mbRareDropTopPanel::Start() {
    m_CommonString = Hud::TextGenerator(u"");
    // Forces a redraw for this many updates even though the value stands still; after that only a
    // change of value redraws.
    m_ForceCount = FORCE_UPDATE_COUNT;
}

void mbRareDropTopPanel::Update() {
    if (m_CommonString == nullptr || (m_Value == m_LastValue && m_ForceCount <= 0))
        return;
    if (m_num != nullptr)
        m_CommonString->changeObj(m_num, Text(m_Value), Sys::eOriginIs::LEFT_MIDDLE);
    m_LastValue = m_Value;
    if (m_ForceCount > 0)
        --m_ForceCount;
}

// Only stores the number, so it may be called before Start. The flash needs a rise: 3 to 5
// flashes, 5 to 3 or an equal value does not.
void mbRareDropTopPanel::SetValue(int32_t value, bool effect) {
    const int32_t old = m_Value;
    m_Value = value;
    if (value > old && effect && m_Effect != nullptr) {
        ++flashes;
        StartCoroutine(EffectAction());
    }
}

IEnumerator mbRareDropTopPanel::EffectAction() {
    // Relies on SetValue having checked m_Effect. It is checked again after the wait because the
    // object may be gone a second later.
    m_Effect->SetActive(true);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
    if (m_Effect != nullptr)
        m_Effect->SetActive(false);
}

cRareDropTopPanel::cRareDropTopPanel(int32_t val1, int32_t val2) : value1(val1), value2(val2) {
    m_dummy = GameObject::Create(System::String(u"cRareDropTopPanel"));
    // Builds one counter, with number choosing the prefab. The value is set without the effect, so
    // the opening numbers do not flash. A prefab that cannot be created leaves a null entry, which
    // SetValue and setZ skip.
    const auto make = [&](int32_t number, float x, int32_t value) {
        const std::string path = std::string(PREFAB_PATH) + std::to_string(number) + ".prefab";
        Obj<GameObject> obj = Sys::cMisc::CreateObj(path);
        if (obj == nullptr)
            return obj;
        Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::LEFT, x, SPACE_H + ICON_H / 2, Hud::PANEL_Z);
        obj->transform()->set_localScale(Vector3(ICON_SCALE, ICON_SCALE, ICON_SCALE));
        Sys::cLayout::SetScale(obj->transform());
        obj->transform()->set_parent(m_dummy->transform());
        if (const Obj<mbRareDropTopPanel> view = obj->GetComponent<mbRareDropTopPanel>())
            view->SetValue(value, false);
        return obj;
    };
    // The second value sits on the left and the first one SPACE_W further right.
    m_obj2 = make(2, PAUSE_W + ICON_W / 2, val2);
    m_obj1 = make(1, PAUSE_W + ICON_W / 2 + SPACE_W, val1);
}

void cRareDropTopPanel::SetValue(int32_t val1, int32_t val2) {
    value1 = val1;
    value2 = val2;
    for (const auto& [obj, value] : {std::pair{m_obj1, val1}, std::pair{m_obj2, val2}})
        if (obj != nullptr)
            if (const Obj<mbRareDropTopPanel> view = obj->GetComponent<mbRareDropTopPanel>())
                view->SetValue(value, true);
}

void cRareDropTopPanel::setZ(float z) {
    for (const Obj<GameObject>& obj : {m_obj1, m_obj2}) {
        if (obj == nullptr)
            continue;
        // Reads the position back first, so x and y from the layout survive and only the depth
        // changes.
        Vector3 p = obj->transform()->position();
        p.z = z;
        obj->transform()->set_position(p);
    }
}

void cRareDropTopPanel::Destroy() {
    // Both counters were parented to m_dummy, so this one call covers them; the pointers are
    // cleared so later SetValue and setZ calls find nothing.
    Sys::cMisc::DestroyObj(m_dummy);
    m_obj1 = nullptr;
    m_obj2 = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbRareDropPanel, "", "Tovrin1.dll") {
    // m_WaitCount is among the registered fields, while m_PreWaitCount is not and comes from
    // Launch.
    klass.Fields<&mbRareDropPanel::m_anim, &mbRareDropPanel::m_WaitCount, &mbRareDropPanel::m_ItemObj,
                 &mbRareDropPanel::m_materialColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cRareDropPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbRareDropTopPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbRareDropTopPanel::m_num, &mbRareDropTopPanel::m_item, &mbRareDropTopPanel::m_Effect>();
}

} // namespace Tovrin1::Chase
