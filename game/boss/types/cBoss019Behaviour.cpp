/*
 * Runs a boss's two attacks and its death as coroutines. Both attacks share one opening, which
 * moves the boss to the attack's distance, starts the circle, sound and animation, and zeroes a
 * clock. Attack A then sets up three waiting bullets and frees them one at a time, while attack B
 * just stands for a second. Their pauses go through one hold that pins the boss in place and
 * advances the clock, so release times count from the end of the opening.
 */
#include "game/boss/types/cBoss019Behaviour.h"

#include "game/boss/cBossRiderImpl.h"

#include "engine/script/api/Debug.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// The frame is instantiated implicitly: this class uses only the forms it names (no sound body, no rider opening).

cBoss019Behaviour::cBoss019Behaviour()
    : bulletPos(MakeRef<System::Array<Vector3>>(
          std::initializer_list<Vector3>{Vector3(0, 6, 0), Vector3(-1, 4, 0), Vector3(1, 4, 0)})) {}

void cBoss019Behaviour::preload() {
    // The flag covers only the circle's template and is set even when the load yields null, so
    // another try needs unload first.
    if (!m_Loaded) {
        m_Eff_Aria_Demo_00Org = Tovrin1::Sys::cResources::LoadGameObject(ARIA_PATH);
        m_Loaded = true;
    }
    Tovrin1::Chase::cChaseBullet0011::preload();
    Tovrin1::Chase::cChaseBullet0012::preload();
}

void cBoss019Behaviour::unload() {
    m_Eff_Aria_Demo_00Org = nullptr;
    m_Loaded = false;
    Tovrin1::Chase::cChaseBullet0011::unload();
    Tovrin1::Chase::cChaseBullet0012::unload();
}

void cBoss019Behaviour::PlayClip(int32_t index) {
    // A missing clip plays nothing.
    if (m_AudioClip == nullptr || m_AudioClip->Length() <= index || (*m_AudioClip)[index] == nullptr)
        return;
    cChaseSe::PlayAtObj(gameObject(), (*m_AudioClip)[index], false, false);
}

// Uses clip 4, so an array of four or fewer stays silent, and plays it at the control object, not
// the boss's own.
void cBoss019Behaviour::HitSound() {
    if (m_AudioClip == nullptr || m_AudioClip->Length() <= 4 || (*m_AudioClip)[4] == nullptr ||
        m_ControlObject == nullptr)
        return;
    cChaseSe::PlayAtObj(m_ControlObject, (*m_AudioClip)[4], false, false);
}

// Time is taken off before the yield, so a hold ends on a whole frame: 0.5 s at 0.2 s a frame
// takes three frames and adds 0.6 to the clock. Zero or less yields no frame.
IEnumerator cBoss019Behaviour::Hold(float t, float x1, float z1) {
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_AttackClock += dt;
        m_X = x1;
        m_Z = z1;
        ResetCollision2D();
        co_yield nullptr;
    }
}

IEnumerator cBoss019Behaviour::Opening(eAction action, float posZ) {
    m_ActionRunning = true;
    m_Action = action;
    // Stays set when the opening ends; each attack clears it before EndAction.
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(posZ, 1.0f));
    // The circle stays with the boss; a template that did not load is left out.
    Effect(m_Eff_Aria_Demo_00Org, transform());
    PlayClip(0);
    SetAnimTrigger(STATE_ATTACK01);
    m_AttackClock = 0;
}

IEnumerator cBoss019Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_POS_Z));
    // Read after the opening, because its move changes the boss's place.
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(0.5f, x1, z1));
    Ref<Tovrin1::Chase::cChaseBullet0011> bullets[3];
    for (int32_t i = 0; i < 3; ++i) {
        const Vector3 at = bulletPos != nullptr && bulletPos->Length() > i ? (*bulletPos)[i] : Vector3(0, 0, 0);
        const Ref<Tovrin1::Chase::cChaseBullet0011> shot =
            MakeRef<Tovrin1::Chase::cChaseBullet0011>(m_MakeMap->gameObject());
        // Offsets add to the boss's place: with m_X at 0.5, the default ones give x 0.5, -0.5 and
        // 1.5.
        if (shot->EntryDirect(m_MakeMap->transform(), m_X + at.x, at.y, m_MakeMap->GetBossZ() + m_Z + at.z, 0) ==
            nullptr)
            continue; // a failed entry leaves its slot empty
        m_MakeMap->AddBullets(shot);
        ++m_Shots;
        bullets[i] = shot;
        shot->m_Wait = true;
    }
    co_yield Run(Hold(1.5f, x1, z1));
    m_Releases.clear();
    for (int32_t j = 0; j < 3; ++j) {
        // An empty slot releases nothing; its sound and its wait keep the attack's timing.
        if (bullets[j] != nullptr)
            bullets[j]->m_Wait = false;
        // Nominally 2.0, 2.5 and 3.0 on the clock, plus the holds' frame overshoot.
        m_Releases.push_back(m_AttackClock);
        PlayClip(1);
        co_yield Run(Hold(0.5f, x1, z1));
    }
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

IEnumerator cBoss019Behaviour::ActionTypeAtkB() {
    co_yield Run(Opening(A::ACTION_ATTACK_B, ATK_B_POS_Z));
    co_yield Run(Hold(1.0f, m_X, m_Z));
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Not a coroutine itself: the log line is written at the call, before the returned death takes its
// first step.
IEnumerator cBoss019Behaviour::ActionTypeDead() {
    Logger::info("=========== Action Dead");
    // The mid-size fade at the control object; the body itself does not fade.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, true, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss019Behaviour, "", "Tovrin1.dll") {
    using C = cBoss019Behaviour;
    klass
        .Fields<&C::m_AudioClip, &C::STATE_ATTACK01, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH_L,
                &C::STATE_DEATH_R, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_A_POS_Z, &C::ATK_B_POS_Z>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::bulletPos>(kFieldPrivate)
        .Field<&C::m_BikeAnim>(kFieldPrivate);
    klass.Method<&C::unload>();
}
