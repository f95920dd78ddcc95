/*
 * Runs a simpler tank boss on the tank frame, supplying its projectile set, its far attack A and
 * its death. The attack slides the boss to its place while the gun follows the player, holds, then
 * fires at where the player is at that moment. One m_Clock runs through both the aim and the hold,
 * and CheckAtkA uses it to show the warning signal. The steps are not tested for death here, so
 * whatever ends the boss has to stop the coroutine from outside.
 */
#include "game/boss/types/cBoss006Behaviour.h"

#include "game/boss/cBossTankImpl.h"

#include "engine/audio/api/Audio.h"
#include "game/boss/types/cChaseBoss006.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using namespace Tovrin1::Chase;

template class cBossTankOf<cBoss006Behaviour>;

void cBoss006Behaviour::PreloadShots() {
    // Boss 005's set without cChaseBullet0057, the aim mark, which this boss's far attack A does
    // not make. The list in unload has to match.
    cChaseBullet0051::preload();
    cChaseBullet0052::preload();
    cChaseBullet0053::preload();
    cChaseBullet0054::preload();
    cChaseBullet0055::preload();
    cChaseBullet0056::preload();
}

void cBoss006Behaviour::unload() {
    UnloadEffects();
    cChaseBullet0051::unload();
    cChaseBullet0052::unload();
    cChaseBullet0053::unload();
    cChaseBullet0054::unload();
    cChaseBullet0055::unload();
    cChaseBullet0056::unload();
    m_Loaded = false;
}

Ref<cChaseBoss006> cBoss006Behaviour::Entity() const {
    return RefAs<cChaseBoss006>(m_ChaseEnemy);
}

// Uses the sideways difference alone: 2 to the right gives 0.5, and from 4 on the result stays at
// 1, however near or far ahead the player is.
float cBoss006Behaviour::AimValue(float playerX, float bossX) {
    return std::clamp((playerX - bossX) * 0.25f, -1.0f, 1.0f);
}

void cBoss006Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    // Compares the times on both sides of the step, so the signal fires on the frame that crosses
    // ATK_A_SIGNAL_TIME.
    if (ClockPasses(curTime, n, ATK_A_SIGNAL_TIME)) {
        const Ref<cChaseBoss006> e = Entity();
        EffectAt(m_Signal_00Org, e != nullptr ? e->m_BatteryBObj : nullptr);
        ++m_Signals;
    }
    curTime = n;
}

// ---- far attack A: the shell at the player ----

IEnumerator cBoss006Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_POS_Z));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    SetTireSmoke(false);
    const Ref<cChaseBoss006> e = Entity();
    const Obj<GameObject> turn = EffectAt(m_TireTurnSmoke_00Org, e != nullptr ? e->GetShadow() : nullptr);
    if (turn != nullptr)
        turn->transform()->set_localScale(Vector3(1, 1, 1));
    m_Clock = 0;
    const float x1 = m_X, z1 = m_Z;
    float z2 = FrontZ(ATK_A_POS_Z);
    for (float t = ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // m_X is pinned to x1 in every pass, so after the opening the aim changes with the
        // player's movement alone.
        m_Angle2 = AimValue(m_MakeMap->GetPlayerX(), m_X);
        // Nine tenths of the old value remain per frame: toward a target of 0.5 it goes 0.05,
        // 0.095 and so on when starting from 0. It is not reset here, so the gun starts from
        // wherever the value stood.
        m_Angle1 = 0.9f * m_Angle1 + 0.1f * m_Angle2;
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_ATTACK001DIR, -m_Angle1);
        CheckAtkA(m_Clock, dt);
        // Clamped because t ends at or below 0; the last step therefore puts the boss exactly on
        // z2.
        const float rate = ATK_A_WAIT1 > 0 ? std::clamp(1 - t / ATK_A_WAIT1, 0.0f, 1.0f) : 1.0f;
        m_X = x1;
        z2 = FrontZ(ATK_A_POS_Z);
        m_Z = z1 + (z2 - z1) * rate;
        co_yield Run(Step());
    }
    if (turn != nullptr)
        TavroEngine::Object::Destroy(turn);
    SetTireSmoke(true);
    // The clock runs on from the aim: a signal time within the hold shows it there.
    co_yield Run(HoldAt(ATK_A_WAIT2, x1, z2, &cBoss006Behaviour::CheckAtkA));
    // The player's place is read after the hold, so moving during the hold shifts the target too,
    // unlike boss 005's shell, which goes to a mark fixed earlier.
    Shell<cChaseBullet0051>(0, 0, 0, false, m_MakeMap->GetPlayerX(), m_MakeMap->GetPlayerZ());
    co_yield nullptr;
    Closing();
}

// ---- death ----

IEnumerator cBoss006Behaviour::Death() {
    // The mid fade on the control object (when the fades loaded), held where it fell for 10 s; the body's own fades
    // are not run backwards.
    Logger::info("=========== Action Dead");
    // The large fade is just tested for being loaded; the one handed over is the mid fade, or null
    // without it.
    return cBossForms::StandardDeath(*this, m_FadeInL_00Org != nullptr ? m_FadeInM_00Org : nullptr, m_ControlObject,
                                     m_LastZ, false, false);
}

// m_AudioClip, m_oldName and m_oldLayer are this class's own additions to the list; most of the
// others are inherited from the frame.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss006Behaviour, "", "Tovrin1.dll") {
    using C = cBoss006Behaviour;
    klass
        .Fields<&C::m_AudioClip, &C::STATE_ATTACK001, &C::STATE_ATTACK001DIR, &C::STATE_ATTACK002, &C::STATE_DAMAGE_L,
                &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK003, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_SIGNAL_TIME,
                &C::ATK_A_POS_Z, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3, &C::ATK_B_MUZZLE_SCALE,
                &C::ATK_B_POS_Z, &C::ATK_B_SUPPORT_LIFE, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_WAIT3,
                &C::ATK_NA_POS_Z, &C::ATK_NA_POS_Z2, &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2,
                &C::ATK_NA_BULLET_TOP_Y>()
        .Field<&C::m_Angle1>(kFieldPrivate)
        .Field<&C::m_Angle2>(kFieldPrivate)
        .Field<&C::m_TireSmokeObj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_oldName>(kFieldPrivate)
        .Field<&C::m_oldLayer>(kFieldPrivate);
    klass.Method<&cBoss006Behaviour::unload>();
}
