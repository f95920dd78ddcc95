/*
 * Runs the rider's attack as a chain of coroutines, ActionAppear, ActionMove1, ActionMove2 and
 * ActionRush, and removes the rider when the last one ends. A phase that finds
 * checkStopEnemyUpdate() true returns early, which ends only that phase, so ActionAttack1 repeats
 * the test after each one before going on. The phases share the mover, and each of the two moves
 * leaves it at rest for the next. The turn and rush effects are kept in fields so that both the
 * rush and Update can take them away.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy044.h"

#include "engine/script/api/Random.h"
#include "game/chase/bullet/cChaseBulletRiders.h"
#include "game/chase/enemy/types/cChaseEnemy044.h"
#include "game/chase/enemybehaviours/mbChaseEnemyBikerImpl.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy044;

void mbChaseEnemy044::preload() {
    if (m_Loaded)
        return;
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_001/Eff_ne010_Type001_";
    m_TurnEffectOrg = LoadEnemyPrefab(ne + "Rush_smoke_00.prefab");
    m_RushEffect00Org = LoadEnemyPrefab(ne + "Rush_00.prefab");
    // Set last; until unload clears it, further calls return at the top and load nothing.
    m_Loaded = true;
}

void mbChaseEnemy044::unload() {
    m_SeObjOrg = m_InEffect00Org = m_TurnEffectOrg = m_RushEffect00Org = nullptr;
    m_Loaded = false;
}

void mbChaseEnemy044::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // m_closedRace lets this block run once, on the first frame on which the rider is stopped and
    // the race is closing. destroyRushEffect may be called here with no rush under way, as it does
    // nothing for a null effect.
    if (checkStopEnemyUpdate() && !m_closedRace && m_MakeMap->IsRaceStatClosing()) {
        m_closedRace = true;
        if (cChaseEnemy044* e = LogicObject(); e != nullptr)
            e->SetFadeIn(false);
        destroyShadow();
        destroyRushEffect();
    }
}

IEnumerator mbChaseEnemy044::ActionAttack1() {
    co_yield StartCoroutine(ActionAppear());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove1());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove2());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionRush());
    if (checkStopEnemyUpdate())
        co_return;
    // Reached only when all four phases ran without a stop; a stopped rider is not removed from
    // here.
    if (cChaseEnemy044* e = LogicObject(); e != nullptr)
        e->SetEai(cChaseEnemy044::EAI_KILL);
}

IEnumerator mbChaseEnemy044::ActionMove1() {
    // The condition both steers and tests: each pass aims at the player's present depth, and the
    // loop ends when setDirection returns false.
    while (setDirection(m_MakeMap->GetPlayerZ(), ATK01_MOVE_SPD1)) {
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    if (Mover() != nullptr)
        Mover()->SetDirection(0, 0);
}

IEnumerator mbChaseEnemy044::ActionMove2Wait() {
    float timer = ATK1_MOVE2_WAIT;
    // Time spent frozen is not counted, since CheckFreeze holds the pass while the timer stands
    // still.
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy044::ActionMove2() {
    const float w = ATK_INTERVAL_MAP_WIDTH;
    float timer = ATK01_WAIT1;
    // The target lies 0.1 past the edge so that the strict test against w below can come true:
    // with w at 1.5 the rider heads for 1.6 or -1.6. A roll of 1 picks the negative side, 0 the
    // positive.
    float targetX = TavroEngine::Random::Range(0, 2) == 1 ? -(w + 0.1f) : w + 0.1f;
    StartCoroutine(changeBikeDirectionCoroutine(targetX > 0 ? 1.0f : -1.0f, false));
    while (timer > 0) {
        // In the last BIKE_DIRECTION_CHANGE_TIME_SEC of the weave the bike's direction is brought
        // back to 0, ahead of the rush.
        if (timer < BIKE_DIRECTION_CHANGE_TIME_SEC)
            StartCoroutine(changeBikeDirectionCoroutine(0, true));
        timer -= TavroEngine::Time::deltaTime();
        setSpeed(targetX, m_MakeMap->GetPlayerZ(), ATK01_MOVE_SPD2X, ATK01_MOVE_SPD2Z);
        if (m_X > w || m_X < -w) {
            StartCoroutine(changeBikeDirectionCoroutine(0, false));
            co_yield StartCoroutine(ActionMove2Wait());
            // The pause counts against the weave's time. With the defaults of 4.0 and 2.0, a rider
            // reaching the edge after 1 s has 3 s left, and the pause takes that to 1 s. When less
            // is left than the pause takes, the timer goes below zero and the loop ends.
            timer -= ATK1_MOVE2_WAIT;
            // The other edge (kept when the rider is back inside the band).
            if (m_X > w)
                targetX = -(w + 0.1f);
            else if (m_X < -w)
                targetX = w + 0.1f;
            // A stop during the pause ends only ActionMove2Wait, so it has to be tested again
            // here.
            if (checkStopEnemyUpdate())
                co_return;
            StartCoroutine(changeBikeDirectionCoroutine(targetX > 0 ? 1.0f : -1.0f, false));
            continue;
        }
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    if (const Obj<cChaseMove2D> mover = Mover(); mover != nullptr) {
        // The target is released as well as the direction, so the mover does not go on towards the
        // edge between the phases.
        mover->m_UseTarget = false;
        mover->SetDirection(0, 0);
    }
}

IEnumerator mbChaseEnemy044::ActionRush() {
    cChaseEnemy044* e = LogicObject();
    const Obj<cChaseMove2D> mover = Mover();
    if (e == nullptr || mover == nullptr)
        co_return;
    PlayAudio(SE_SPEED_UP, nullptr);
    // The depth is fixed once while X follows the player: from m_Z 5 with the default distance of
    // 20 the dash ends at 25, wherever the player moves meanwhile.
    const float targetZ = m_Z + ATK01_MOVE_DIST;
    mover->SetTargetEnemy(m_MakeMap->GetPlayerX(), targetZ, ATK1_MOVE_SPD3, ATK1_MOVE_SPD3);
    // The flag is read after the wait and before the target is set again, which is how the loop
    // notices that the mover has let go of its target.
    while (mover->m_UseTarget) {
        mover->SetTargetEnemy(m_MakeMap->GetPlayerX(), targetZ, ATK1_MOVE_SPD3, ATK1_MOVE_SPD3);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
    // The turn: no damage motion from here on, no wall-attack reach.
    m_damageMotionEnable = false;
    e->m_WallAttackLimit = 0;
    PlayAudio(SE_TURN, nullptr);
    createTurnEffect();
    mover->SetDirection(0, 0);
    SetAnimationParameter(STATE_RUSH, true);
    bool hit = false;
    // The rush effect carries the attack, so it is held back until the animator has reached the
    // rush motion.
    while (!checkCurrentAnimation(ATK_RUSH_MOTION_KINETRA_NAME)) {
        if (checkStopEnemyUpdate()) {
            destroyTurnEffect();
            co_return;
        }
        co_yield nullptr;
    }
    PlayAudio(SE_RUSH, nullptr);
    destroyTurnEffect();
    createRushEffect();
    // X is now the rider's own, so the rush keeps its lane and no longer follows the player. The
    // target lies 10 beyond POS_Z_LIMIT so that the mover still has a way to go when the loop's
    // depth test ends the rush.
    mover->SetTargetEnemy(m_X, POS_Z_LIMIT - 10.0f, ATK01_MOVE_SPD4, ATK01_MOVE_SPD4);
    while (m_Z > POS_Z_LIMIT) {
        // The player in its damage state is knocked sideways, once a rush.
        if (!hit && m_MakeMap->get_DamageCameraCount() > 0) {
            // Set before the player is looked up, so the one push is used up even if there is no
            // player.
            hit = true;
            if (m_MakeMap->get_ChasePlayer() != nullptr)
                m_MakeMap->get_ChasePlayer()->LaneAdd =
                    KnockLaneAdd(TavroEngine::Random::Range(0, 2), ATK1_HIT_PLAYER_MOVE_DIST, m_MakeMap->GetPlayerX());
        }
        if (checkStopEnemyUpdate()) {
            destroyRushEffect();
            co_return;
        }
        if (mover->m_Freeze) {
            // Frozen in the rush: the attack goes, the rush goes on slower.
            destroyRushEffect();
            // This loop does not call CheckFreeze. Clearing the flag lets the rider move on and
            // keeps this branch from running again until the next freeze.
            mover->m_Freeze = false;
            mover->SetTargetEnemy(m_X, POS_Z_LIMIT - 10.0f, 5.0f, 5.0f);
        }
        co_yield nullptr;
    }
    destroyRushEffect();
}

void mbChaseEnemy044::createTurnEffect() {
    if (m_TurnEffectOrg != nullptr)
        m_turnEffect = SpawnHere(m_TurnEffectOrg);
}

void mbChaseEnemy044::destroyTurnEffect() {
    if (m_turnEffect != nullptr)
        TavroEngine::Object::Destroy(m_turnEffect);
    // Cleared so that a second call finds nothing to destroy.
    m_turnEffect = nullptr;
}

void mbChaseEnemy044::createRushEffect() {
    // The flash comes before the prefab test, so it is fired even when the rush prefab is not
    // loaded.
    createRushShootOutEffect();
    if (m_RushEffect00Org == nullptr)
        return;
    m_rushEffect = SpawnHere(m_RushEffect00Org);
    m_rushEffect->transform()->set_localEulerAngles(TavroEngine::Vector3(0, 180.0f, 0));
    // The attack lives on the effect object, so destroying the effect also ends the attack.
    m_rushEffect->AddComponent<cChaseAttackInfo>()->m_Kind = eStageParamKind::ENEMY_044_ATTACK1;
}

void mbChaseEnemy044::destroyRushEffect() {
    if (m_rushEffect != nullptr)
        TavroEngine::Object::Destroy(m_rushEffect);
    m_rushEffect = nullptr;
}

void mbChaseEnemy044::createRushShootOutEffect() {
    const Ref<Tovrin1::Chase::cChaseBulletE0441> bullet =
        MakeRef<Tovrin1::Chase::cChaseBulletE0441>(m_MakeMap->gameObject());
    // When EntryDirect returns null the bullet is not handed to the map and goes away with this
    // local reference.
    if (bullet->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_Z) != nullptr)
        m_MakeMap->AddBullets(bullet);
}

// Generates the biker base's members for this class here, from the bodies in the Impl header.
template class mbChaseEnemyBikerOf<mbChaseEnemy044>;

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy044, "", "Tovrin1.dll") {
    using C = mbChaseEnemy044;
    klass.Fields<&C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_RUSH, &C::SE_SPEED_UP, &C::SE_TURN, &C::SE_DEAD,
                 &C::STATE_DAMAGE_R, &C::STATE_DAMAGE_L, &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_RUSH,
                 &C::STATE_STOP_RUSH, &C::STATE_DIRECTION, &C::ATK01_MOVE_SPD1, &C::ATK01_MOVE_SPD2X,
                 &C::ATK01_MOVE_SPD2Z, &C::ATK01_WAIT1, &C::ATK01_MOVE_DIST, &C::ATK01_MOVE_SPD4,
                 &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK1_MOVE2_WAIT, &C::ATK1_MOVE_SPD3,
                 &C::ATK_RUSH_MOTION_KINETRA_NAME, &C::ATK1_HIT_PLAYER_MOVE_DIST, &C::DEAD_SPEED, &C::POS_Z_LIMIT,
                 &C::ATK_INTERVAL_MAP_WIDTH, &C::m_MakeMap, &C::m_SeBody, &C::m_Anims>();
    // Public to scripts but not serialized, unlike the tuning above: the logic object is supplied
    // at run time.
    klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized);
    klass
        .Fields<&C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned, &C::m_ScaleX, &C::m_ScaleZ, &C::m_damageMotionEnable,
                &C::m_turnEffect, &C::m_rushEffect, &C::m_restrictChangeBikeDirection, &C::m_currentTargetBikeDirection,
                &C::BIKE_DIRECTION_CHANGE_TIME_SEC, &C::m_deadedEnemy, &C::m_closedRace>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
