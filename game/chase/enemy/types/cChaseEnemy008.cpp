/*
 * Steps the dash and attack A of this runner as a state machine and supplies the type's loading,
 * damage and death hooks. StepOwn takes t off m_WaitCount and moves m_State on once the count
 * falls below zero; a false return means the state was not one of its own. The effect spawned when
 * the dash is armed is kept in m_Eff_Attack, where KillingHitFaded looks for it.
 */
#include "game/chase/enemy/types/cChaseEnemy008.h"

#include "game/chase/enemy/types/cChaseEnemyRunnerImpl.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

cChaseEnemy008::cChaseEnemy008(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyRunnerOf(obj, "enemy008", 8) {}

void cChaseEnemy008::preload() {
    // The flag is static, so one load serves the whole type, and further calls return here until
    // unload lowers it.
    if (m_Loaded)
        return;
    LoadRunner();
    mbChaseEnemy008::preload();
    m_Loaded = true;
}

void cChaseEnemy008::unload() {
    ClearRunner();
    mbChaseEnemy008::unload();
    m_Loaded = false;
}

void cChaseEnemy008::DeadStep(float f) {
    Move(0, -0.1f);
    // At f = 1 a body with alpha 1 needs about 100 steps to reach 0; the clamp keeps it from going
    // negative.
    m_Alpha = std::max(0.0f, m_Alpha - 0.01f * f);
}

void cChaseEnemy008::DamageReaction() {
    if (m_Anim != nullptr && !m_Anim->GetBool(m_Beh->STATE_ATTACK_BACK))
        m_Anim->SetBool(m_Beh->STATE_DAMAGE, true);
    // Stands outside the test, so the colliders go off even when a running attack motion blocks
    // the damage motion.
    DisarmAttackColliders();
}

void cChaseEnemy008::KillingHitFaded() {
    // Null when the killing hit comes before any attack effect was spawned, for example during the
    // run-in.
    if (m_Eff_Attack == nullptr)
        return;
    const auto fades = m_Eff_Attack->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

bool cChaseEnemy008::StepOwn(float t) {
    const mbChaseEnemy008& b = *m_Beh;
    switch (m_State) {
    // ---- the dash: it runs through the frame its running time ends, then stands ----
    case AI::AI01_STATE_APPEAR:
        m_Y = 0;
        SetFadeIn(true);
        m_WaitCount = m_MoveTime;
        m_State = AI::AI01_STATE_ACCEL1;
        SpawnEffect(m_InEffect00Org);
        break;
    case AI::AI01_STATE_ACCEL1:
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                m_WaitCount = 0.54f;
                m_State = AI::AI01_STATE_ACCEL2;
            }
        }
        Move(0, m_MoveSpeedZ);
        m_Running = true;
        break;
    case AI::AI01_STATE_ACCEL2:
        if (m_WaitCount <= 0)
            break;
        Move(0, 0);
        // The attack motion 0.04 s after it stops, armed 0.5 s later.
        if (m_WaitCount > 0.5f && m_WaitCount - t <= 0.5f)
            AnimBool(b.STATE_ATTACK_BACK, true);
        // Taken off after the crossing test, which compares the count before and after this step
        // and so starts the motion once. With t = 0.03 the count goes 0.54, 0.51, 0.48: the second
        // step crosses 0.5.
        m_WaitCount -= t;
        if (m_WaitCount < 0) {
            m_FreezeCancel = true;
            m_SuctionCancel = true;
            // The following state and its waiting time go in as arguments; this case does not
            // assign them itself.
            SetAttackInfo(false, m_Z, m_BeforeAttackTime, AI::AI01_STATE_ACCEL3);
            SpawnEffect(m_Eff_Attack_00Org, &m_Eff_Attack);
        }
        break;
    case AI::AI01_STATE_ACCEL3:
        if (m_WaitCount <= 0)
            break;
        Move(0, 0);
        m_WaitCount -= t;
        if (m_WaitCount < 0) {
            Move(0, m_AttackSpeedZ);
            m_WaitCount = m_AttackTime;
            m_State = AI::AI01_STATE_RUN;
        }
        break;
    case AI::AI01_STATE_RUN:
        if (m_WaitCount <= 0)
            break;
        m_WaitCount -= t;
        Move(0, m_AttackSpeedZ);
        if (m_WaitCount < 0) {
            m_WaitCount = 1.2f;
            SetFadeIn(false);
            Move(0, 0);
            m_State = AI::AI01_STATE_DECELE;
        }
        break;
    case AI::AI01_STATE_DECELE:
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                m_WaitCount = 0;
                m_State = AI::AI_STATE_KILL;
            }
        }
        // Leaves before the CheckDead below, which the other dash states reach.
        return true;
    // ---- attack A ----
    case AI::AI_STATE_APPEAR:
        m_Y = 0;
        m_State = AI::AI_STATE_ACCEL1;
        return true;
    case AI::AI_STATE_ACCEL1:
        Move(0, b.ATTACK_A_SPEED_Z1);
        if (m_Z > 0)
            m_Running = true;
        if (m_Z > b.ATTACK_A_Z1)
            m_State = AI::AI_STATE_ACCEL2;
        break;
    case AI::AI_STATE_ACCEL2:
        // The fall back lasts while m_Z is 20 or more: at 20.0 it still moves back, at 19.9 it
        // stops and starts the 3 s wait.
        if (m_Z >= 20.0f) {
            Move(0, -b.ATTACK_A_SPEED_Z2);
        } else {
            Move(0, 0);
            m_State = AI::AI_STATE_RUN;
            m_WaitCount = 3.0f;
        }
        break;
    case AI::AI_STATE_RUN:
        if (m_WaitCount > 0) {
            m_WaitCount -= t;
            if (m_WaitCount < 0) {
                m_WaitCount = 0;
                // Only here does attack A get a sideways part, m_Xadd.
                Move(m_Xadd, -b.ATTACK_A_SPEED_Z3);
                m_State = AI::AI_STATE_DECELE;
            }
        }
        break;
    case AI::AI_STATE_DECELE:
        EaseBack(t, -0.2f);
        if (m_Z < -5.0f)
            Hide();
        return true;
    default:
        return false;
    }
    CheckDead();
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy008, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy008::preload);
    klass.Method("unload", &cChaseEnemy008::unload);
}

} // namespace Tovrin1::Chase
