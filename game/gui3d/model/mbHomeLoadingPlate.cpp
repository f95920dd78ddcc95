/*
 * Runs the plate through two stages: Update restarts the show clip whenever it ends, and after
 * FadeOut the end of the fade clip makes Update destroy the plate. m_startedFadeOut marks the
 * second stage and is never reset, while m_StartFadeOut is a request that Update turns into a
 * FadeOut call. The shadow object leaves the plate's hierarchy in Awake, so FadeOut and
 * DestroyObject destroy it separately.
 */
#include "game/gui3d/model/mbHomeLoadingPlate.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

TAVRO_REGISTER_SCRIPT_CLASS(mbHomeLoadingPlate, "", "Tovrin1.dll") {
    klass.Fields<&mbHomeLoadingPlate::m_ColorScript, &mbHomeLoadingPlate::m_shadowObj,
                 &mbHomeLoadingPlate::m_FadeOutKillTime_sec, &mbHomeLoadingPlate::m_StartFadeOut,
                 &mbHomeLoadingPlate::m_startedFadeOut>();
}

void mbHomeLoadingPlate::Awake() {
    if (m_shadowObj != nullptr)
        m_shadowObj->transform()->set_parent(transform()->parent());
    // The plate's parts colour their meshes while it shows; its own colour behaviour waits for the fade.
    const Ref<System::Array<Obj<mbAnimMaterialColor>>> colours = GetComponentsInChildren<mbAnimMaterialColor>(true);
    for (const Obj<mbAnimMaterialColor>& colour : *colours)
        if (colour != m_ColorScript)
            colour->set_enabled(true);
    mbAnimMaterialColor::ChangeToAnimMeshColor(gameObject());
}

void mbHomeLoadingPlate::Start() {
    // FadeOut may come before the engine's first Start, and the show clip must not replace the
    // fade then.
    if (!m_startedFadeOut)
        if (Obj<Animation> anim = GetComponent<Animation>(); anim != nullptr)
            anim->Play(System::String(u"ShowHomeLoading"));
    // Update calls Start for each repeat, so this runs again too; with the shadow behaviour
    // already gone it ends early.
    StartCoroutine(disableShadowScriptDelay());
}

void mbHomeLoadingPlate::Update() {
    Obj<Animation> anim = GetComponent<Animation>();
    if (anim == nullptr) {
        // With no animation there is no clip whose end could remove the plate, so it goes at once.
        DestroyObject();
        return;
    }
    if (!anim->isPlaying()) {
        if (m_startedFadeOut) {
            DestroyObject();
            return;
        }
        Start(); // the show clip repeats
    }
    if (m_StartFadeOut) {
        FadeOut();
        m_StartFadeOut = false;
    }
}

void mbHomeLoadingPlate::FadeOut() {
    if (m_startedFadeOut)
        return;
    m_startedFadeOut = true;
    Obj<Animation> anim = GetComponent<Animation>();
    if (anim != nullptr)
        anim->Stop();
    const Ref<System::Array<Obj<mbAnimMaterialColor>>> colours = GetComponentsInChildren<mbAnimMaterialColor>(true);
    for (const Obj<mbAnimMaterialColor>& colour : *colours)
        colour->set_enabled(false);
    if (m_ColorScript != nullptr)
        m_ColorScript->ChangeToAnimMeshColor();
    if (anim != nullptr)
        anim->Play(System::String(u"FadeHomeLoading"));
    if (cCommonModelLinks::AddAutoKill)
        cCommonModelLinks::AddAutoKill(gameObject(), m_FadeOutKillTime_sec);
    if (m_shadowObj != nullptr)
        Object::Destroy(m_shadowObj);
    // Cleared so that DestroyObject does not destroy it again and a waiting coroutine can tell
    // that it is gone.
    m_shadowObj = nullptr;
}

void mbHomeLoadingPlate::DestroyObject() {
    if (m_shadowObj != nullptr)
        Object::Destroy(m_shadowObj);
    m_shadowObj = nullptr;
    Object::Destroy(gameObject());
}

void mbHomeLoadingPlate::SetObjPosition() {
    Obj<Transform> t = transform();
    t->set_localEulerAngles(Vector3(0, 120, 0));
    t->set_localScale(Vector3(0.0005f, 0.0005f, 1));
    t->set_localPosition(Vector3(-1.155f, 0.159f, 0.597f));
}

// Lets the shadow behaviour run for one frame, then removes it along with the child named
// "shadow_00" and that child's material.
IEnumerator mbHomeLoadingPlate::disableShadowScriptDelay() {
    if (m_shadowObj == nullptr)
        co_return;
    Obj<Behaviour> shadow;
    for (const Obj<Behaviour>& s : cCommonModelLinks::Shadows(m_shadowObj, true))
        if (s->gameObject() == m_shadowObj) {
            shadow = s;
            break;
        }
    if (shadow == nullptr)
        co_return;
    shadow->set_enabled(true);
    co_yield nullptr;
    // The behaviour may have been destroyed during the wait, so it is tested again, as is
    // m_shadowObj below.
    if (shadow != nullptr) {
        shadow->set_enabled(false);
        Object::Destroy(shadow);
    }
    if (m_shadowObj == nullptr)
        co_return;
    Obj<Transform> parent = m_shadowObj->transform();
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        Obj<GameObject> child = parent->GetChild(i)->gameObject();
        if (child->name() != System::String(u"shadow_00"))
            continue;
        // Reading material gives the renderer its own copy, which is not freed with the object and
        // has to be destroyed explicitly.
        if (Obj<Renderer> r = child->GetComponent<Renderer>(); r != nullptr)
            Object::Destroy(r->material());
        Object::Destroy(child);
        break;
    }
}
