/*
 * Loads the boss's sound prefab, starts the running loop and supplies a short timed attack A and
 * the death; the remaining behaviour comes from the header and the shared forms. preload has to
 * run before Start, because Start wires the sound object that preload stores in a static shared by
 * the instances. Attack A raises m_ActionRunning on its first line and hands over to EndAction
 * when its timer runs out.
 */
#include "game/boss/types/cBoss014Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

using TavroEngine::GameObject;

// The member definitions come from cBossFormsOfImpl.h and are instantiated here, so units that see
// just the class header can link to them.
template class cBossFormsOf<cBoss014Behaviour>;

void cBoss014Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = Tovrin1::Sys::cResources::Load("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab",
                                                &ScriptClassOf<GameObject>())
                     .As<GameObject>();
    m_Loaded = true;
}

void cBoss014Behaviour::unload() {
    m_SeObjOrg = nullptr;
    m_Loaded = false;
}

void cBoss014Behaviour::Start() {
    StartOnControl(STATE_RESTART, m_ControlObject);
    // The loop is requested only once the sound object is wired; otherwise Start goes on without
    // it.
    if (WireSoundObject(m_SeObjOrg)) {
        PlayAudio(SE_RUN_LOOP, nullptr);
    }
    m_LastYDeg = -180.0f;
    m_AimRate = 1.0f;
    m_AimWait = AIM_WAIT;
    set_IllSize(1);
}

IEnumerator cBoss014Behaviour::ActionTypeAtkA() {
    m_ActionRunning = true;
    m_Action = eAction::ACTION_ATTACK_A;
    co_yield nullptr;
    // A fixed tenth of a second (ATK_A_WAIT1 is not read).
    for (float time1 = 0.1f; time1 > 0;) {
        time1 -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    cBossForms::EndAction(*this);
}

IEnumerator cBoss014Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss014Behaviour, "", "Tovrin1.dll") {
    using C = cBoss014Behaviour;
    klass
        .Fields<&C::SE_NAME, &C::SE_SWORD_HIT, &C::SE_RUN_LOOP, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE,
                &C::STATE_ATTACK001, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_A_WAIT1, &C::ATK_B_WAIT1,
                &C::ATK_B_WAIT2, &C::AIM_WAIT>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYDeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::ATK_RS_AIMON_TIME>();
    klass.Method<&cBoss014Behaviour::unload>();
}
