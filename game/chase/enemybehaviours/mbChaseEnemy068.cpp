/*
 * Runs one enemy's attack as a chain of coroutines: it closes on the player's depth, weaves
 * between the road's edges, throws a bomb during a second weave, provokes the player if
 * m_hitThrowBomb is set by the end of that weave, and then leaves down the road. The throw and the
 * energy steal run beside the movement and share member flags with it, so the order in which those
 * flags change matters. The behaviour also keeps hold of its current projectile, in order to tell
 * it when the enemy dies. Every phase ends early once the enemy's updates are stopped.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy068.h"

#include "game/chase/bullet/cChaseBulletE0681.h"
#include "game/chase/enemy/types/cChaseEnemy068.h"
#include "game/chase/enemybehaviours/mbChaseEnemyProvokerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseBulletE0681;
using Tovrin1::Chase::cChaseBulletE0682;
using Tovrin1::Chase::cChaseEnemy068;

void mbChaseEnemy068::preload() {
    if (m_Loaded)
        return;
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_InEffect00Org = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_GlowtideOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne017_001/Eff_ne017_001_";
    m_ReduceEnergy00Org = LoadEnemyPrefab(ne + "EnergyDown_00.prefab");
    m_ReduceEnergy01Org = LoadEnemyPrefab(ne + "EnergyDown_01.prefab");
    // Set last, after all templates have been requested; until unload clears it, further calls
    // return at the top.
    m_Loaded = true;
}

void mbChaseEnemy068::unload() {
    // The energy templates stay referenced until the next preload replaces them.
    m_SeObjOrg = m_InEffect00Org = nullptr;
    m_Loaded = false;
}

// Splits a stolen amount into one value per trail, and the values add up to reduceValue. 23 by 5
// gives four trails with a rest of 3: 6, 6, 6, 5. 29 by 10 gives two trails with a rest of 9,
// which goes round several times: 15, 14. An amount below division, such as 3 by 5, becomes a
// single trail of 3; an amount or division below 1 gives an empty list.
std::vector<int32_t> mbChaseEnemy068::TrailValues(int32_t reduceValue, int32_t division) {
    std::vector<int32_t> out;
    if (reduceValue < 1 || division < 1)
        return out;
    const int32_t count = reduceValue / division;
    if (count == 0) {
        out.push_back(reduceValue);
        return out;
    }
    // The rest is spread one at a time over the trails, round after round, so none of the steal is lost.
    out.assign(size_t(count), division);
    int32_t rest = reduceValue - count * division;
    for (size_t i = 0; rest > 0; i = (i + 1) % out.size(), --rest)
        ++out[i];
    return out;
}

// The pillar bullet takes the bomb's place: clearing the bomb slot means setDeadForBullet will
// notify the pillar and no longer the bomb.
void mbChaseEnemy068::SetBullet0682(const Ref<cChaseBulletE0682>& bullet) {
    m_bombEffectBullet = nullptr;
    m_pillarEffectBullet = bullet;
}

void mbChaseEnemy068::setDeadForBullet() {
    if (m_bombEffectBullet != nullptr)
        m_bombEffectBullet->SetEnemyDead();
    if (m_pillarEffectBullet != nullptr)
        m_pillarEffectBullet->SetEnemyDead();
}

void mbChaseEnemy068::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // m_closedRace makes the shadow's removal happen once, although the race goes on closing over
    // many frames.
    if (checkStopEnemyUpdate() && m_MakeMap->IsRaceStatClosing() && !m_closedRace) {
        m_closedRace = true;
        destroyShadow();
    }
}

#define TAVRO_STOP_TEST()                                                                                              \
    if (checkStopEnemyUpdate())                                                                                        \
    co_return

IEnumerator mbChaseEnemy068::ActionAttack1() {
    co_yield StartCoroutine(ActionAppear());
    TAVRO_STOP_TEST();
    co_yield StartCoroutine(ActionMove1());
    TAVRO_STOP_TEST();
    co_yield StartCoroutine(ActionMove2(ATK01_MOVE2_TIME));
    TAVRO_STOP_TEST();
    // The throw runs beside the second weave.
    StartCoroutine(ActionThrowBomb());
    // Waiting for this weave, not for the throw, sets the pace: the sequence goes on when the
    // weave's time is up, whatever state the throw has reached.
    co_yield StartCoroutine(ActionMove2(ATK01_MOVE3_TIME));
    TAVRO_STOP_TEST();
    StartCoroutine(changeBikeDirectionCoroutine(0, false));
    // Read once, after the second weave. A bomb that hits later no longer brings on the
    // provocation.
    if (m_hitThrowBomb) {
        co_yield StartCoroutine(ActionProvoke());
        TAVRO_STOP_TEST();
    }
    co_yield StartCoroutine(ActionMove3());
    TAVRO_STOP_TEST();
    if (cChaseEnemy068* e = LogicObject(); e != nullptr)
        e->SetEai(cChaseEnemy068::EAI_KILL);
}

IEnumerator mbChaseEnemy068::ActionMove1() {
    while (true) {
        // There is no time limit: the approach lasts until setDirection reports the player's depth
        // as reached, or the enemy is stopped.
        if (!setDirection(m_MakeMap->GetPlayerZ(), ATK01_MOVE1_SPD)) {
            if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
                m->SetDirection(0, 0);
            co_return;
        }
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy068::ActionMove2(float timeMax) {
    const float w = ATK_INTERVAL_MAP_WIDTH;
    float timer = timeMax;
    // A value below -10000 means that no side has been chosen yet. targetX is a member, so the
    // second weave goes on towards the side the first was heading for. The targets lie 0.1 outside
    // the edge, because the edge test below needs m_X to pass w: with w 2.5 the target is 2.6 or
    // -2.6.
    if (targetX < -10000.0f)
        targetX = TavroEngine::Random::Range(0, 2) != 0 ? -(w + 0.1f) : w + 0.1f;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        // The last second straightens the bike and locks it until the throw.
        if (timer < BIKE_DIRECTION_CHANGE_TIME_SEC)
            StartCoroutine(changeBikeDirectionCoroutine(0, true));
        StartCoroutine(changeBikeDirectionCoroutine(targetX > 0 ? 1.0f : -1.0f, false));
        setSpeed(targetX, m_MakeMap->GetPlayerZ(), ATK01_MOVE2_SPD_X, ATK01_MOVE2_SPD_Z);
        if (m_X > w || m_X < -w) {
            // At the edge: a pause, then across to the other one.
            StartCoroutine(changeBikeDirectionCoroutine(0, false));
            co_yield StartCoroutine(ActionMove2Wait());
            // The pause ran on its own timer, so its length is taken off here: with 3 s left and a
            // pause of 1 s, 2 s of weaving remain.
            timer -= ATK1_MOVE2_WAIT;
            // m_X is tested again, since it may have changed during the pause. If it is back
            // inside the edges, targetX stays and the enemy heads for the same edge again.
            if (m_X > w)
                targetX = -(w + 0.1f);
            else if (m_X < -w)
                targetX = w + 0.1f;
            TAVRO_STOP_TEST();
            continue;
        }
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
    }
    // Without this the mover would keep the last weave velocity into the next phase.
    if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
        m->m_UseTarget = false;
        m->SetDirection(0, 0);
    }
}

IEnumerator mbChaseEnemy068::ActionMove2Wait() {
    for (float timer = ATK1_MOVE2_WAIT; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        // Held frames do not shorten the pause; CheckFreeze returns only after the hold.
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy068::ActionThrowBomb() {
    // A negative first weave time switches the throw off altogether.
    if (ATK01_MOVE2_TIME < 0)
        co_return;
    m_motionDamageEnable = false;
    SetAnimationParameter(STATE_ATTACK, true);
    // The throw's delay is counted from the moment the animator is in the throw motion, not from
    // the request, so a slow transition does not put the bomb ahead of the arm.
    while (!checkCurrentAnimation(ATK_THROW_BOMB_MOTION_KINETRA_NAME)) {
        TAVRO_STOP_TEST();
        if (Held()) {
            m_motionDamageEnable = true;
            co_return;
        }
        co_yield nullptr;
    }
    for (float timer = ATK_BOMB_THROW_TIMING; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        // A hold before the release cancels the bomb for good, as the sequence starts this
        // coroutine once; the damage motion flag is restored first.
        if (Held()) {
            m_motionDamageEnable = true;
            co_return;
        }
        co_yield nullptr;
    }
    PlayAudio(SE_THROW_BOMB, nullptr);
    startBombEffect();
    m_motionDamageEnable = true;
    // Lifts the lock that the end of the first weave put on the bike's direction, so it can lean
    // again while weaving.
    m_restrictChangeBikeDirection = false;
}

void mbChaseEnemy068::startBombEffect() {
    if (m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0681> bullet = MakeRef<cChaseBulletE0681>(m_MakeMap->gameObject());
    bullet->PILLAR_SPEED = ATK01_ATK_SPD;
    bullet->PILLAR_ELEMENT = ATK01_ATK_ELEMENT;
    // The path is given by three points, and the middle one lies halfway between the others at the
    // top height: a start x of -1 and an end x of 2 give 0.5. The end is the player's position at
    // the moment of the throw, so a player who moves on is not followed by these points.
    const Vector3 start(m_X + ATK1_FIRE_POS_X, ATK1_FIRE_POS_Y, m_Z + ATK1_FIRE_POS_Z);
    const Vector3 end(m_MakeMap->GetPlayerX(), ATK1_TARGET_POS_Y, m_MakeMap->GetPlayerZ() + ATK1_TARGET_POS_Z);
    const Vector3 middle((start.x + end.x) / 2, ATK1_FIRE_TOP_Y, (start.z + end.z) / 2);
    // The behaviour passes itself along, which gives the bullet a way back to this enemy. Only a
    // bullet whose entry succeeded is added to the map.
    if (bullet->EntryDirect(m_MakeMap->transform(), start, middle, end, ATK1_THROWING_TIME1, ATK1_THROWING_TIME2,
                            Obj<mbChaseEnemy068>(this)) != nullptr)
        m_MakeMap->AddBullets(bullet);
}

IEnumerator mbChaseEnemy068::ActionProvoke() {
    if (ATK01_PROVOKE_TIME < 0)
        co_return;
    m_motionDamageEnable = false;
    SetAnimationParameter(STATE_PROVOKE, true);
    while (!checkCurrentAnimation(ATK_PROVOKE_MOTION_KINETRA_NAME)) {
        // Written out in place of the macro because finishedProvoke has to be raised before
        // leaving. Each exit after the negative-time test does so.
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        if (Held()) {
            co_yield StartCoroutine(CheckFreeze());
            // The hold may have replaced the provoke motion, so it is requested again; otherwise
            // this loop could wait for a state that no longer comes.
            SetAnimationParameter(STATE_PROVOKE, true);
        }
        co_yield nullptr;
    }
    // Sway and energy steal run beside the loop below, which keeps the time and watches for holds.
    StartCoroutine(MoveProvoke());
    StartCoroutine(actionReduceEnergy());
    createReduceEnergyAbsorptionEffect();
    float effectTimer = ATK_PROVOKE_EFFECT_TIMING;
    // The loop ends ATK_PROVOKE_REDUCE_ENERGY_TIME before the full provoke time: 5 s with a reduce
    // time of 1 s gives 4 s here.
    for (float timer = ATK01_PROVOKE_TIME - ATK_PROVOKE_REDUCE_ENERGY_TIME; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        effectTimer -= TavroEngine::Time::deltaTime();
        // The countdown restarts from its full value and drops the overshoot, so intervals round
        // up to whole frames: 0.5 s at 0.2 s a frame runs 0.3, 0.1, -0.1 and fires on the third
        // frame.
        if (effectTimer < 0) {
            createReduceEnergyAbsorptionEffect();
            effectTimer = ATK_PROVOKE_EFFECT_TIMING;
        }
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        // A hold ends the provocation early. The flag is raised before the wait, so it is already
        // visible to the parallel coroutines during the hold. A player at the same x as the enemy
        // selects STATE_DAMAGE_R.
        if (Held()) {
            finishedProvoke = true;
            m_motionDamageEnable = true;
            SetAnimationParameter(m_MakeMap->GetPlayerX() <= m_X ? STATE_DAMAGE_R : STATE_DAMAGE_L, true);
            co_yield StartCoroutine(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    SetAnimationParameter(STATE_STOP_PROVOKE, true);
    finishedProvoke = true;
    m_motionDamageEnable = true;
    // Gives the stop motion a second before the enemy leaves; a hold stretches this time.
    for (float timer = 1.0f; timer > 0;) {
        timer -= TavroEngine::Time::deltaTime();
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy068::ActionMove3() {
    // The target lies 10 past the removal limit, so the enemy crosses the limit while still
    // moving.
    const float target = POS_Z_LIMIT - 10.0f;
    while (true) {
        if (m_Z <= POS_Z_LIMIT) {
            if (cChaseEnemy068* e = LogicObject(); e != nullptr)
                e->SetEai(cChaseEnemy068::EAI_KILL);
            co_return;
        }
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(m_X, target, ATK01_MOVE1_SPD, ATK01_MOVE1_SPD);
        TAVRO_STOP_TEST();
        co_yield StartCoroutine(CheckFreeze());
    }
}

// The logic class plays sounds and sets the animators through the shared shape.
template class mbChaseEnemyBikerOf<mbChaseEnemy068>;

// The logic object and the projectiles' slots are run-time script objects, not stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy068, "", "Tovrin1.dll") {
    using C = mbChaseEnemy068;
    // The ATK01 values that the coroutines read are in none of these lists; only the ATK1 and ATK
    // tuning members are registered.
    klass.Fields<&C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_THROW_BOMB, &C::SE_STEAL_ENERGY, &C::SE_DEAD, &C::SE_EXPLOSION,
                 &C::SE_PILLAR_FIRE, &C::SE_PILLAR_ICE, &C::SE_PILLAR_THUNDER, &C::SE_PILLAR_WIND,
                 &C::SE_PILLAR_ICE_CRUSH, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH_L, &C::STATE_DEATH_R,
                 &C::STATE_DIRECTION, &C::STATE_ATTACK, &C::STATE_PROVOKE, &C::STATE_STOP_PROVOKE,
                 &C::ATK_RUN_MOTION_KINETRA_NAME, &C::ATK_THROW_BOMB_MOTION_KINETRA_NAME,
                 &C::ATK_PROVOKE_MOTION_KINETRA_NAME, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::ATK_BOMB_THROW_TIMING, &C::ATK_TRAIL_NUM_DIVISION, &C::ATK_PROVOKE_AMPLITUDE, &C::POS_Z_LIMIT,
                 &C::ATK1_MOVE2_WAIT, &C::ATK_INTERVAL_MAP_WIDTH, &C::ATK_PROVOKE_REDUCE_ENERGY_TIME,
                 &C::ATK_PROVOKE_EFFECT_VANISH_TIME, &C::ATK_PROVOKE_EFFECT_TIMING, &C::ATK1_FIRE_POS_X,
                 &C::ATK1_FIRE_POS_Y, &C::ATK1_FIRE_POS_Z, &C::ATK1_FIRE_TOP_Y, &C::ATK1_TARGET_POS_Y,
                 &C::ATK1_TARGET_POS_Z, &C::ATK1_THROWING_TIME1, &C::ATK1_THROWING_TIME2,
                 &C::BIKE_DIRECTION_CHANGE_TIME_SEC, &C::DEAD_SPEED, &C::m_MakeMap, &C::m_SeBody, &C::m_Anims>();
    klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_reduceEnergyEffect00, &C::m_reduceEnergyEffect01, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned,
                 &C::m_ScaleX, &C::m_ScaleZ, &C::m_motionDamageEnable, &C::m_restrictChangeBikeDirection,
                 &C::m_currentTargetBikeDirection, &C::m_enemyDeaded, &C::finishedProvoke>();
    // The sway's record is run-time state, not stored with the prefab.
    klass.Field<&C::m_provokeCalcParam>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::targetX, &C::m_closedRace, &C::m_hitThrowBomb>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
