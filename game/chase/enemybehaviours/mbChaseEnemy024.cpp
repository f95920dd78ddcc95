// mbChaseEnemy024's own moves: the jump onto the course with its landing, the jump-in shot (variant 01) and the
// grenade drift (variant 02). The frame, the shared moves and variants 03 to 05 are the riders' (RidersImpl.h).

#include "game/chase/enemy/types/cChaseEnemy024.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRidersImpl.h"

using Tovrin1::Chase::cChaseEnemy;
using Tovrin1::Chase::eItemKind;

void mbChaseEnemy024::preload() {
    if (m_Loaded)
        return;
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne009_001/";
    m_LaserDrum_00Org = LoadEnemyPrefab(ne + "Eff_ne009_001_LaserDrum_Demo_00.prefab");
    LoadAria();
    m_Jump_out_00Org = LoadEnemyPrefabUntyped(ne + "Eff_ne009_001_Boss_Jump_out_00.prefab");
    LoadShared(ne, "Eff_ne009_001");
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_Loaded = true;
}

void mbChaseEnemy024::unload() {
    m_LaserDrum_00Org = m_Jump_out_00Org = nullptr;
    ClearShared();
}

// Also false for a rider with HP left once the race leaves its running state, so the coroutines
// that test it stop at the race's close as well as at a death. A missing map counts the same.
bool mbChaseEnemy024::IsAlive() const {
    return m_MakeMap != nullptr && m_MakeMap->IsRaceStatRace() && HP() > 0;
}

IEnumerator mbChaseEnemy024::AttackRoutine(eItemKind kind) {
    switch (kind) {
    case eItemKind::ENEMY_024_01:
        return ActionAttack1();
    case eItemKind::ENEMY_024_02:
        return ActionAttack2();
    case eItemKind::ENEMY_024_03:
        return ActionAttack3();
    case eItemKind::ENEMY_024_04:
        return ActionAttack4();
    case eItemKind::ENEMY_024_05:
        return ActionAttack5();
    default:
        return {};
    }
}

// ActionJumpIn starts this without waiting for it. The jump flag is dropped after 0.43 s and the
// landing effect comes 0.47 s later, about 0.9 s in all; a change to JUMP_IN_WAIT1 does not move
// these times.
IEnumerator mbChaseEnemy024::ActionJumpInLanding() {
    SetAnimBool(STATE_ENABLE_JUMP2, true);
    SetAnimFloat(STATE_SPEED, 1);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.43333334f);
    SetAnimBool(STATE_ENABLE_JUMP2, false);
    SetAnimFloat(STATE_SPEED, 0);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(0.46666667f);
    SpawnHere(m_Jump_out_00Org);
}

// Writes m_X and m_Z directly in two eased legs: to JUMP_IN_X2 and JUMP_IN_Z2, then from the place
// reached on to targetZ. JUMP_IN_X2 and JUMP_IN_WAIT2 act as further parameters, so a caller sets
// them first. It returns early when the rider is no longer alive, which looks the same as
// arriving, so the caller must test again.
IEnumerator mbChaseEnemy024::ActionJumpIn(float targetZ) {
    using RiderDetail::Ease;
    using RiderDetail::kInOutQuad;
    float time1 = JUMP_IN_WAIT1;
    float x1 = JUMP_IN_X1, x2 = JUMP_IN_X2, z1 = JUMP_IN_Z1, z2 = JUMP_IN_Z2;
    StartCoroutine(ActionJumpInLanding());
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        // The last frame usually takes time1 below zero: with a wait of 1 and time1 at -0.02 the
        // raw rate is 1.02, and the clamp lets the leg end exactly on its target.
        const float rate = TavroEngine::Mathf::Clamp01((JUMP_IN_WAIT1 - time1) / JUMP_IN_WAIT1);
        m_X = Ease(kInOutQuad, x1, x2 - x1, rate, 1);
        m_Z = Ease(kInOutQuad, z1, z2 - z1, rate, 1);
        ResetCollision2D();
        if (!IsAlive())
            co_return;
        co_yield StartCoroutine(CheckWallAttack());
    }
    x1 = m_X;
    x2 = JUMP_IN_X2;
    z1 = m_Z;
    z2 = targetZ;
    time1 = JUMP_IN_WAIT2;
    while (time1 > 0) {
        time1 -= TavroEngine::Time::deltaTime();
        const float rate = TavroEngine::Mathf::Clamp01((JUMP_IN_WAIT2 - time1) / JUMP_IN_WAIT2);
        m_X = Ease(kInOutQuad, x1, x2 - x1, rate, 1);
        m_Z = Ease(kInOutQuad, z1, z2 - z1, rate, 1);
        // The lean: in over the first 30 %, held over the middle, out over the last 30 %.
        const float dir = rate < 0.3f    ? Ease(kInOutQuad, 0, -1, rate, 0.3f)
                          : rate <= 0.7f ? -1.0f
                                         : Ease(kInOutQuad, -1, 1, rate - 0.7f, 0.3f);
        // At a rate of 0.15 the in-out curve is at its middle and gives -0.5; at 0.85 it gives
        // -0.5 again on the way back to 0.
        SetAnimFloat(STATE_DIR, dir);
        if (!IsAlive())
            co_return;
        ResetCollision2D();
        co_yield StartCoroutine(CheckWallAttack());
    }
}

IEnumerator mbChaseEnemy024::ActionAttack1() {
    m_Enemy->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    JUMP_IN_X2 = ATK1_POS_X1;
    m_Enemy->SetCollision2D(false);
    // Started before the jump-in and not awaited, so the shot's clock counts from the start of the
    // jump, not from the landing.
    StartCoroutine(ActionAttack1A());
    JUMP_IN_WAIT2 = ATK1_JUMP_IN_WAIT2;
    co_yield StartCoroutine(ActionJumpIn(ATK1_POS_Z1));
    if (!IsAlive()) {
        co_yield StartCoroutine(ActionDead());
        co_return;
    }
    co_yield nullptr;
    const float dir = TavroEngine::Mathf::Sign(ATK1_POS_X2 - ATK1_POS_X1);
    while (m_Z < ATK1_POS_Z2 - 1.0f) {
        SetAnimFloat(STATE_DIR, dir);
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(ATK1_POS_X2, ATK1_POS_Z2, 0.1f, ATK1_SPEED_Z);
        if (!IsAlive()) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield StartCoroutine(CheckWallAttack());
    }
    while (m_Z < ATK1_POS_Z2 + 119.0f) {
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(ATK1_POS_X2, ATK1_POS_Z2 + 120.0f, 0.1f, ATK1_SPEED_Z);
        if (!IsAlive()) {
            co_yield StartCoroutine(ActionDead());
            co_return;
        }
        co_yield nullptr;
    }
    EndEnemy();
}

// Splits ATK1_FIRE_TIME so that the animation leads the shot by ATK1_ACT_FIRE_TIME: for 2.0 and
// 0.5 it waits 1.5, triggers, waits 0.5 and fires at 2.0. If the lead is the longer one, the first
// wait is skipped. Life is tested after each wait, as the rider may have died during it.
IEnumerator mbChaseEnemy024::ActionAttack1A() {
    float t = ATK1_FIRE_TIME - ATK1_ACT_FIRE_TIME;
    if (t > 0) {
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
        if (!IsAlive())
            co_return;
    }
    SetAnimTrigger(STATE_ATTACK01);
    t = ATK1_ACT_FIRE_TIME;
    if (t > 0) {
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
        if (!IsAlive())
            co_return;
    }
    const Ref<Tovrin1::Chase::cChaseBulletE0244> shot =
        MakeRef<Tovrin1::Chase::cChaseBulletE0244>(m_MakeMap->gameObject());
    shot->BULLET_SPEED = ATK1_BULLET_SPEED;
    shot->EntryDirect(m_MakeMap->transform(), m_X >= 0 ? 1.5f : -1.5f, 0, m_Z, this);
    m_MakeMap->AddBullets(shot);
}

void mbChaseEnemy024::CheckAtk2(int32_t& fireCount, float& curTime, float deltaTime) {
    const float c = curTime, n = curTime + deltaTime;
    if (c < ATK2_ACT_TIME && ATK2_ACT_TIME <= n)
        SetAnimTrigger(STATE_ATTACK02);
    if (c < ATK2_FIRE_INTERVAL && ATK2_FIRE_INTERVAL <= n) {
        const TavroEngine::Vector3 start(m_X + ATK2_FIRE_POS_X, ATK2_FIRE_POS_Y, m_Z + ATK2_FIRE_POS_Z);
        const TavroEngine::Vector3 end(m_MakeMap->GetPlayerX(), ATK2_TARGET_POS_Y,
                                       m_MakeMap->GetPlayerZ() + ATK2_TARGET_POS_Z);
        const TavroEngine::Vector3 mid((start.x + end.x) * 0.5f, ATK2_FIRE_TOP_Y, (start.z + end.z) * 0.5f);
        const Ref<Tovrin1::Chase::cChaseBulletE0241> g =
            MakeRef<Tovrin1::Chase::cChaseBulletE0241>(m_MakeMap->gameObject());
        g->EntryDirect(m_MakeMap->transform(), start, mid, end, ATK2_THROWING_TIME1, ATK2_THROWING_TIME2, this);
        m_MakeMap->AddBullets(g);
        // The overshoot is dropped, so an interval of 2.0 passed at 2.03 does not shorten the next
        // one. The return keeps the assignment at the end from undoing this reset.
        curTime = 0;
        --fireCount;
        return;
    }
    curTime = n;
}

IEnumerator mbChaseEnemy024::ActionAttack2() {
    m_Enemy->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    // Must be set before CheckAtk2 reads it: an interval of 2.0 and a lead of 0.5 start the
    // animation at 1.5. A lead as long as the interval gives 0, which the clock never crosses, so
    // no throw animation plays.
    ATK2_ACT_TIME = ATK2_FIRE_INTERVAL - ATK2_ACT_FIRE_TIME;
    if (ATK2_JUMP) {
        JUMP_IN_X2 = ATK2_POS_X1;
        co_yield StartCoroutine(ActionJumpIn(ATK2_POS_Z1));
    } else {
        MOVE_IN_WAIT = JUMP_IN_WAIT2;
        co_yield StartCoroutine(ActionMoveIn(ATK2_POS_Z1, 0.05f));
    }
    if (checkStopEnemyUpdate())
        co_return;
    co_yield nullptr;
    int32_t fireCount = ATK2_FIRE_NUM;
    float curTime = 0;
    // The ride toward smaller Z, not the grenade count, decides the end: with fireCount at 0 the
    // rider rides on, and grenades not thrown by then are dropped.
    while (m_Z > ATK2_POS_Z2 + 1.0f) {
        if (fireCount >= 1)
            CheckAtk2(fireCount, curTime, TavroEngine::Time::deltaTime());
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(ATK2_POS_X2, ATK2_POS_Z2, 0.1f, ATK2_SPEED_Z);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckWallAttack());
    }
    EndEnemy();
}

// The logic class sets the animators through the shared shape.
template class mbChaseEnemyRiderOf<mbChaseEnemy024, 2400>;
