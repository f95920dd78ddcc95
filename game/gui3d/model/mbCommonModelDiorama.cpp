/*
 * Assembles rider, bike and weapon under m_root as one posed set and keeps the camera on it. The
 * setters store an id and raise m_update; Update passes that to createObj, which builds the whole
 * set or, with an id missing, clears the root and starts the wait for the loading plate. Two
 * countdowns run in Update: m_bikeLightDelay counts updates, m_showLoadingWaitTime_sec counts
 * seconds and is idle at -1. LateUpdate aims the camera at m_cameraTarget, which a build finds and
 * destroyObj clears.
 */
#include "game/gui3d/model/mbCommonModelDiorama.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/model/mbHomeLoadingPlate.h"
#include "game/model/cMap.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebug.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <vector>

using namespace TavroEngine;
using Tovrin1::GM::cGM;
using Tovrin1::GM::eBike;
using Tovrin1::GM::eCharaId;
using Tovrin1::GM::eWeapon;
using Tovrin1::Sys::cMisc;

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonModelDiorama, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonModelDiorama::m_bikeAnim, &mbCommonModelDiorama::m_charaAnim,
                 &mbCommonModelDiorama::m_cubemap, &mbCommonModelDiorama::m_cameraSize,
                 &mbCommonModelDiorama::m_cameraTargetOffset, &mbCommonModelDiorama::m_weapon,
                 &mbCommonModelDiorama::m_chara, &mbCommonModelDiorama::m_bike, &mbCommonModelDiorama::m_cameraTarget,
                 &mbCommonModelDiorama::m_update, &mbCommonModelDiorama::m_bikeLight,
                 &mbCommonModelDiorama::m_bikeLightDelay, &mbCommonModelDiorama::m_homeLoadingPrefab,
                 &mbCommonModelDiorama::m_homeLoadingScript, &mbCommonModelDiorama::m_showLoadingWaitTime_sec,
                 &mbCommonModelDiorama::m_showLoadingWaitTimeMax_sec>();
}

// Unlike the base's Awake, this one leaves the camera's depth alone.
void mbCommonModelDiorama::Awake() {
    m_bikeLightDelay = 0;
    m_weapon = eWeapon::None;
    m_chara = eCharaId::None;
    m_bike = eBike::None;
    m_cameraTarget = nullptr;
    // The touch collider stays, unseen.
    cMisc::SetEnableRenderer(m_touch, false);
    m_obj = nullptr;
    m_layer = Tovrin1::Sys::eLayer::mdl_player;
    m_visible = true;
    setVisibleInternal(false);
}

// Raising a flag instead of building lets several ids change before the next update at the cost of
// one build.
void mbCommonModelDiorama::setChara(const eCharaId& id) {
    if (id != m_chara) {
        m_chara = id;
        m_update = true;
    }
}
void mbCommonModelDiorama::setWeapon(const eWeapon& id) {
    if (id != m_weapon) {
        m_weapon = id;
        m_update = true;
    }
}
void mbCommonModelDiorama::setBike(const eBike& id) {
    if (id != m_bike) {
        m_bike = id;
        m_update = true;
    }
}

void mbCommonModelDiorama::Update() {
    // Counted before createObj can run, so the 2 set by a build in this update is not shortened at
    // once: the next update makes it 1 and the one after makes it 0 and lights the bike.
    if (m_bikeLightDelay > 0 && --m_bikeLightDelay == 0)
        enableBikeLight(m_bikeLight, true);
    if (m_update)
        createObj();
    // Runs only above zero. A maximum of 0 would therefore never bring the plate up.
    if (m_showLoadingWaitTime_sec > 0) {
        m_showLoadingWaitTime_sec -= Time::deltaTime();
        if (m_showLoadingWaitTime_sec <= 0) {
            createHomeLoadingObj();
            m_showLoadingWaitTime_sec = -1;
        }
    }
    updateTouch();
}

// Aiming after the updates and the animation lets the camera follow the pose of this very frame.
// With the default offset, a target at (0, 1, 0) is looked at as (0, 1.09, -0.13) from (-1, 1.09,
// -0.13).
void mbCommonModelDiorama::LateUpdate() {
    if (m_cameraTarget == nullptr || m_camera == nullptr)
        return;
    const Vector3 target = m_cameraTarget->transform()->position() + m_cameraTargetOffset;
    Obj<Transform> cam = m_camera->transform();
    cam->set_position(target - Vector3(1, 0, 0));
    cam->LookAt(target, Vector3(0, 1, 0));
}

void mbCommonModelDiorama::createObj() {
    // Cleared even if the display is hidden and nothing gets built: showing it calls createObj
    // directly, so the changed ids are not lost.
    m_update = false;
    if (m_weapon == eWeapon::None || m_chara == eCharaId::None || m_bike == eBike::None) {
        destroyObj();
        // Only an idle countdown is started, so ids arriving one by one do not prolong a wait
        // already running.
        if (m_showLoadingWaitTime_sec < 0)
            m_showLoadingWaitTime_sec = m_showLoadingWaitTimeMax_sec;
        return;
    }
    if (!m_visible || m_root == nullptr)
        return; // built when shown
    destroyObj();
    // The new set starts unturned and without a drag in progress.
    initTouch();
    if (cCommonModelLinks::ConstructPlayerModel)
        cCommonModelLinks::ConstructPlayerModel(m_root, m_chara, m_bike, m_weapon, true);
    const std::vector<Obj<Behaviour>> shadows = cCommonModelLinks::Shadows(m_root, false);
    if (!shadows.empty() && cCommonModelLinks::MarkCommonModelShadow)
        cCommonModelLinks::MarkCommonModelShadow(shadows.front());
    if (Obj<GameObject> bike = cMisc::FindGameObjectIn(m_root, System::String(u"bike")); bike != nullptr)
        Tovrin1::GM::cMap::SetReflection(bike, m_cubemap);
    // Looked up again in each build because the old target went with the old set. If it is not
    // found, LateUpdate does nothing and the camera stays where it was.
    m_cameraTarget = cMisc::FindGameObjectIn(m_root, System::String(u"body_core"));
    Tovrin1_Debug::cDebug::Assert(m_cameraTarget != nullptr, "no cameraTarget");
    // The camera's mask draws this one layer, so parts left on another would not be seen.
    cMisc::SetLayerRecursively(m_root, m_layer);

    // Index 1 for category 2, otherwise 0. A null or too short clip array yields null, in which
    // case no clip is added to that object.
    const size_t clip = cGM::Category(m_bike) == 2 ? 1 : 0;
    const auto clipOf = [clip](const Ref<System::Array<Obj<AnimationClip>>>& clips) -> Obj<AnimationClip> {
        return clips != nullptr && int64_t(clip) < int64_t(clips->Length()) ? (*clips)[int32_t(clip)] : nullptr;
    };
    const Ref<System::Array<Obj<Animation>>> anims = m_root->GetComponentsInChildren<Animation>(false);
    for (const Obj<Animation>& anim : *anims) {
        const System::String name = anim->gameObject()->name();
        Obj<AnimationClip> stand = name == System::String(u"bike")        ? clipOf(m_bikeAnim)
                                   : name == System::String(u"character") ? clipOf(m_charaAnim)
                                                                          : nullptr;
        // Bike and rider get different clips under the same name, so one playAnim call starts
        // both.
        if (stand != nullptr)
            anim->AddClip(stand, System::String(u"STAND"));
    }
    playAnim(System::String(u"STAND"));
    setupCamera();

    // The turn and the lift add to the root's current pose: each build raises it by a further 0.005.
    Obj<Transform> root = m_root->transform();
    root->set_eulerAngles(root->eulerAngles() + Vector3(0, -30, 0));
    root->set_position(root->position() + Vector3(0, 0.005f, 0));

    // The lights are collected from the fresh set and kept dark until the countdown in Update
    // ends.
    m_bikeLight = findBikeLight(m_root);
    enableBikeLight(m_bikeLight, false);
    m_bikeLightDelay = 2;
    if (m_homeLoadingScript != nullptr) {
        m_homeLoadingScript->FadeOut();
        // The plate destroys itself after its fade; letting go of it here allows a later wait to
        // create another.
        m_homeLoadingScript = nullptr;
    }
    // Stops a wait still running, or the plate would appear over the finished set.
    m_showLoadingWaitTime_sec = -1;
    // The players' runs read which set stands (the rider, the bike and the weapon by model id).
    PrintfConsole("Diorama: %s on %s with %s\n", cGM::Name(m_chara).c_str(), cGM::Name(m_bike).c_str(),
                  cGM::Name(m_weapon).c_str());
}

// The set is held as children of the root, not in m_obj, so this override clears the root itself.
void mbCommonModelDiorama::destroyObj() {
    if (m_root != nullptr) {
        Obj<Transform> root = m_root->transform();
        for (int32_t i = root->childCount() - 1; i >= 0; --i)
            Object::Destroy(root->GetChild(i)->gameObject());
        // Destruction takes effect only at the end of the frame. Detaching empties the root now,
        // so the searches of a build that follows do not pick up old parts.
        root->DetachChildren();
    }
    m_cameraTarget = nullptr;
    // With no lights held, a countdown still pending from the old set switches nothing on.
    m_bikeLight = nullptr;
}

// Needs no size: the framing follows from the field of view and the distance of one unit kept by
// LateUpdate, which show about 0.39 units of height at the target.
void mbCommonModelDiorama::setupCamera() {
    if (m_camera == nullptr)
        return;
    m_camera->set_orthographic(false);
    m_camera->set_cullingMask(int32_t(1u << uint32_t(m_layer)));
    m_camera->set_fieldOfView(22.2f);
}

// Components without a state of this name are passed over and keep what they were playing.
void mbCommonModelDiorama::playAnim(const System::String& name) {
    if (m_root == nullptr)
        return;
    const Ref<System::Array<Obj<Animation>>> anims = m_root->GetComponentsInChildren<Animation>(false);
    for (const Obj<Animation>& anim : *anims)
        if (anim->GetState(name) != nullptr)
            anim->Play(name);
}

// Matches by the start of the name, so a suffix after either prefix is allowed. The search skips
// inactive objects, and the result is an empty array, not null, when nothing matches.
Ref<System::Array<Obj<GameObject>>> mbCommonModelDiorama::findBikeLight(const Obj<GameObject>& obj) {
    std::vector<Obj<GameObject>> lights;
    if (obj != nullptr) {
        const Ref<System::Array<Obj<Transform>>> ts = obj->GetComponentsInChildren<Transform>(false);
        for (const Obj<Transform>& t : *ts) {
            const System::String name = t->gameObject()->name();
            if (name.View().starts_with(u"eff_frontlight") || name.View().starts_with(u"eff_taillight"))
                lights.push_back(t->gameObject());
        }
    }
    Ref<System::Array<Obj<GameObject>>> array = MakeRef<System::Array<Obj<GameObject>>>(int32_t(lights.size()));
    for (size_t i = 0; i < lights.size(); ++i)
        (*array)[int32_t(i)] = lights[i];
    return array;
}

void mbCommonModelDiorama::enableBikeLight(const Ref<System::Array<Obj<GameObject>>>& lights, bool f) {
    if (lights == nullptr)
        return;
    for (const Obj<GameObject>& light : *lights)
        enableBikeLight(light, f);
}

// Disabled renderers hide particles already in the air, and stopped emission adds no new ones. The
// object itself stays active.
void mbCommonModelDiorama::enableBikeLight(const Obj<GameObject>& obj, bool f) {
    if (obj == nullptr)
        return;
    const Ref<System::Array<Obj<Renderer>>> rs = obj->GetComponentsInChildren<Renderer>(false);
    for (const Obj<Renderer>& r : *rs)
        r->set_enabled(f);
    const Ref<System::Array<Obj<ParticleSystem>>> ps = obj->GetComponentsInChildren<ParticleSystem>(false);
    for (const Obj<ParticleSystem>& p : *ps)
        p->set_enableEmission(f);
}

void mbCommonModelDiorama::createHomeLoadingObj() {
    if (m_homeLoadingScript != nullptr || m_homeLoadingPrefab == nullptr)
        return;
    // A completed build is the only other place that sets the camera up, and the plate may show
    // before the first one.
    setupCamera();
    Obj<GameObject> plate = Object::Instantiate(m_homeLoadingPrefab);
    if (plate == nullptr)
        return;
    // Parented to the display and not to m_root, whose children destroyObj destroys.
    plate->transform()->set_parent(transform());
    m_homeLoadingScript = plate->GetComponent<mbHomeLoadingPlate>();
    if (m_homeLoadingScript != nullptr)
        m_homeLoadingScript->SetObjPosition();
    PrintfConsole("Diorama: the loading plate shows\n");
}
