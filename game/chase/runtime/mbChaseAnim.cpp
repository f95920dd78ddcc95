/*
 * Drives animators and legacy animations from keys, from a speed field and from a distance. Each
 * behaviour polls its condition in Update and works independently of the others. The key and speed
 * behaviours depend on Start to find their component on the same object and do nothing when it is
 * missing.
 */
#include "game/chase/runtime/mbChaseAnim.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

void mbChaseAnimKey::Start() {
    m_Beh = GetComponent<cBossBehaviour>();
    // Only for viewing a boss on its own: inside a stage the boss's behaviour drives its animator.
    if (cMakeMap::get_MapRoot() != nullptr)
        TavroEngine::Object::Destroy(Obj<mbChaseAnimKey>(this));
}

void mbChaseAnimKey::Update() {
    using TavroEngine::Input;
    if (m_Beh == nullptr || m_Beh->m_Anim == nullptr)
        return;
    const Obj<TavroEngine::Animator> anim = m_Beh->m_Anim;
    // A trigger or bool reacts only in the update where its key goes down, so holding the key does
    // not repeat it.
    if (m_Trigger != nullptr)
        for (const Ref<cChaseAnimKey>& key : *m_Trigger)
            if (key != nullptr && Input::GetKeyDown(key->m_Key))
                anim->SetTrigger(key->m_Name);
    if (m_Bool != nullptr)
        for (const Ref<cChaseAnimKey>& key : *m_Bool)
            if (key != nullptr && Input::GetKeyDown(key->m_Key))
                anim->SetBool(key->m_Name, !anim->GetBool(key->m_Name));
    if (m_Float != nullptr) {
        // Scaling by the frame time makes the change independent of the frame rate: at speed 1 and
        // 0.02 s per frame, a step is 0.02.
        const float step = TavroEngine::Time::deltaTime() * m_FloatSpeed;
        for (const Ref<cChaseAnimKey>& key : *m_Float) {
            if (key == nullptr)
                continue;
            float v = anim->GetFloat(key->m_Name);
            const bool held = Input::GetKey(key->m_Key);
            if (held && v < 1)
                v += step;
            else if (!held && v > 0)
                v -= step;
            else
                continue;
            // The clamp catches the last step: 0.95 plus 0.1 is written as 1, and 0.05 minus 0.1
            // as 0.
            anim->SetFloat(key->m_Name, TavroEngine::Mathf::Clamp(v, 0.0f, 1.0f));
        }
    }
}

void mbChaseAnimSpeed::Start() {
    m_Anim = GetComponent<TavroEngine::Animator>();
}

void mbChaseAnimSpeed::Update() {
    // Comparing with the last pushed value means that a speed set on the animator elsewhere stays
    // until m_Speed changes.
    if (m_Anim == nullptr || m_Speed == m_LastSpeed)
        return;
    m_Anim->set_speed(m_Speed);
    m_LastSpeed = m_Speed;
}

// An object may carry both component types, and each is handled if present. Null entries are
// skipped.
void mbChaseAnimTrigger::SetAnimator(bool value) {
    if (m_AnimObject == nullptr)
        return;
    for (const Obj<TavroEngine::GameObject>& obj : *m_AnimObject) {
        if (obj == nullptr)
            continue;
        if (const Obj<TavroEngine::Animation> animation = obj->GetComponent<TavroEngine::Animation>();
            animation != nullptr) {
            if (value)
                animation->Play();
            else
                animation->Stop();
        }
        if (const Obj<TavroEngine::Animator> animator = obj->GetComponent<TavroEngine::Animator>(); animator != nullptr)
            animator->set_enabled(value);
    }
}

// Fires once, since m_Triggered blocks later checks even if the object moves away again. The
// distance must be strictly smaller: with m_TriggerLen 100, a distance of 100 does not start
// anything.
void mbChaseAnimTrigger::Update() {
    if (m_ReferObject == nullptr || m_Triggered)
        return;
    const float d = TavroEngine::Vector3::Distance(m_ReferObject->transform()->position(), transform()->position());
    if (d < m_TriggerLen) {
        SetAnimator(true);
        m_Triggered = true;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseAnimKey, "", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cChaseAnimKey::m_Key, &cChaseAnimKey::m_Name>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseAnimKey, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseAnimKey::m_Trigger, &mbChaseAnimKey::m_Bool, &mbChaseAnimKey::m_Float,
                 &mbChaseAnimKey::m_FloatSpeed, &mbChaseAnimKey::m_Beh>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseAnimSpeed, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseAnimSpeed::m_Speed, &mbChaseAnimSpeed::m_LastSpeed, &mbChaseAnimSpeed::m_Anim>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseAnimTrigger, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseAnimTrigger::m_ReferObject, &mbChaseAnimTrigger::m_AnimObject,
                 &mbChaseAnimTrigger::m_TriggerLen, &mbChaseAnimTrigger::m_Triggered>();
}
