/*
 * Drives a biker enemy through a chain of coroutines: it rides in, holds a band of distance from
 * the player, provokes while energy is drained, and rides out to POS_Z_LIMIT. ActionAttack1 awaits
 * the phases in turn and tests for a stop between them. Update runs beside that chain, clears
 * effects once the enemy is stopped and starts the death. The moves work on m_X and m_Z, while
 * m_targetX, m_targetZ and touchedEdge carry the steering from one frame to the next. The
 * registrations at the end describe the class and its sway record to the engine.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy026.h"

#include "game/chase/enemy/types/cChaseEnemy026.h"
#include "game/chase/enemybehaviours/mbChaseEnemyProvokerImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <numbers>

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy026;

void mbChaseEnemy026::preload() {
    if (m_Loaded)
        return;
    m_SeObjOrg = LoadEnemyPrefab("Assets/ABResources/Chase/Enemy/SE/" + std::string(SE_NAME) + ".prefab");
    m_InEffect00Org = LoadEnemyPrefabUntyped("Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_in_00.prefab");
    m_GlowtideOrg = LoadEnemyPrefabUntyped("Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
    const std::string ne = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_003/Eff_ne010_003_";
    m_ReduceEnergy00Org = LoadEnemyPrefabUntyped(ne + "EnergyDown_00.prefab");
    m_ReduceEnergy01Org = LoadEnemyPrefabUntyped(ne + "EnergyDown_01.prefab");
    m_Loaded = true;
}

void mbChaseEnemy026::unload() {
    m_SeObjOrg = m_InEffect00Org = m_GlowtideOrg = m_ReduceEnergy00Org = m_ReduceEnergy01Org = nullptr;
    m_Loaded = false;
}

// The closing fade and the shadow's removal happen once, guarded by m_closedRace, while the drain
// effect is cleared on each stopped frame. HP is tested outside that branch, so a death is found
// in whatever phase the coroutines are. ActionDead is started on each frame that HP stays at 0, so
// it has to bear repeated starts.
void mbChaseEnemy026::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    if (checkStopEnemyUpdate()) {
        if (m_MakeMap->IsRaceStatClosing() && !m_closedRace) {
            if (cChaseEnemy026* e = LogicObject(); e != nullptr)
                e->SetFadeWhite();
            m_closedRace = true;
            destroyShadow();
        }
        destroyEnegyPlayerEffect();
    }
    if (m_Enemy != nullptr && m_Enemy->CurrentHP() == 0)
        StartCoroutine(ActionDead());
}

// ---- the ride and the station keeping ----

IEnumerator mbChaseEnemy026::ActionAttack1() {
    // A stopped phase simply returns, which its caller cannot tell from a normal end; hence the
    // test after each one, without which the next phase would begin on a stopped enemy.
    co_yield StartCoroutine(ActionAppear());
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove1(get_ATK01_MOVE_SPD1(), get_ATK01_WAIT1()));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove2(get_ATK01_MOVE_SPD2(), get_ATK01_WAIT2()));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionProvoke(get_ATK01_WAIT2()));
    if (checkStopEnemyUpdate())
        co_return;
    co_yield StartCoroutine(ActionMove3(get_ATK01_MOVE_SPD3()));
    if (checkStopEnemyUpdate())
        co_return;
    if (cChaseEnemy026* e = LogicObject(); e != nullptr)
        e->SetEai(cChaseEnemy026::EAI_KILL);
}

// The target depth is fixed on entry: m_Z 0, spd 2, m_ScaleZ 1 and time 1.5 give 30. The phase
// ends by its timer, not by arrival, and each pass takes off one frame's time, so a freeze waited
// out in CheckFreeze does not use it up.
IEnumerator mbChaseEnemy026::ActionMove1(float spd, float time) {
    float timer = time;
    const float targetZ = m_Z + spd * m_ScaleZ * time * 10.0f;
    while (timer > 0) {
        setDirection(targetZ, get_ATK01_MOVE_SPD1());
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

IEnumerator mbChaseEnemy026::ActionMove2(float spd, float time) {
    float timer = time;
    while (timer > 0) {
        // The last half second straightens the bike for good.
        if (timer < BIKE_DIRECTION_CHANGE_TIME_SEC)
            StartCoroutine(changeBikeDirectionCoroutine(0, true));
        setMoveSpdByDistance(spd);
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

// Chooses the steering by the scaled distance to the player. With an interval of 4 and a spare of
// 2, the bike approaches at full speed beyond 6, slows or stands between 4 and 6, and retreats at
// 4 or less.
void mbChaseEnemy026::setMoveSpdByDistance(float spd) {
    if (m_MakeMap == nullptr)
        return;
    const float dist = ATK_INTERVAL_DISTANCE, spare = ATK_INTERVAL_SPARE_DISTANCE;
    const float px = m_MakeMap->GetPlayerX(), pz = m_MakeMap->GetPlayerZ();
    const float dx = (px - m_X) * m_ScaleX, dz = (pz - m_Z) * m_ScaleZ;
    const float d = std::sqrt(dx * dx + dz * dz);
    float s = spd;
    if (d > dist + spare) {
        // Far: head for the player.
        m_targetX = px;
        m_targetZ = pz;
        touchedEdge = false;
    } else if (d > dist) {
        // Slow band: slower the nearer, holding its place in the band's middle.
        touchedEdge = false;
        // For the same 4 and 2, a distance of 5.5 gives half of spd, 5 gives 0 and anything nearer
        // a negative value. The test below turns all speeds under 0.1 into a halt and releases the
        // mover's target, so the bike does not creep on.
        s = spd * (d - dist - spare / 2) / (spare / 2);
        if (s < 0.1f) {
            if (const Obj<cChaseMove2D> m = Mover(); m != nullptr) {
                m->SetDirection(0, 0);
                m->m_UseTarget = false;
            }
            StartCoroutine(changeBikeDirectionCoroutine(0, false));
            return;
        }
    } else {
        // Near: away from the player, along the band's edges once it touches one.
        if (!touchedEdge) {
            // Each axis is divided by the size of the allowed area, so the way out is judged in
            // the area's proportions: an offset of (2, 5) in an area 8 wide and 10 deep becomes
            // (0.25, 0.5), then about (0.45, 0.89). The two heights must differ.
            const TavroEngine::Vector3 n =
                TavroEngine::Vector3((m_X - px) / (2 * ATK_INTERVAL_MAP_WIDTH), 0,
                                     (m_Z - pz) / (ATK_INTERVAL_MAP_HEIGHT_MAX - ATK_INTERVAL_MAP_HEIGHT_MIN))
                    .normalized();
            m_targetX = m_X + m_ScaleX * n.x;
            m_targetZ = m_Z + m_ScaleZ * n.z;
        }
        // Runs after the retreat target is set because it may replace it. Once it returns true,
        // that target is kept until the distance grows past the interval again.
        touchedEdge = setMoveSpdMapEdge();
    }
    setSpeed(m_targetX, m_targetZ, s, s / m_ScaleZ);
    // Within 0.1 of the target the bike stays upright, so it does not flip from side to side
    // around it.
    const float dir = std::fabs(m_targetX - m_X) <= 0.1f ? 0.0f : m_targetX > m_X ? 1.0f : -1.0f;
    StartCoroutine(changeBikeDirectionCoroutine(dir, false));
}

bool mbChaseEnemy026::setMoveSpdMapEdge() {
    const float w = ATK_INTERVAL_MAP_WIDTH, hmin = ATK_INTERVAL_MAP_HEIGHT_MIN, hmax = ATK_INTERVAL_MAP_HEIGHT_MAX;
    if (touchedEdge) {
        // Past either end of the depth range the bike is given its own place as target, which ends
        // the slide along the edge.
        if (m_Z > hmax || m_Z < hmin) {
            m_targetX = m_X;
            m_targetZ = m_Z;
        }
        return true;
    }
    if (m_X >= -w && m_X <= w)
        return false;
    if (m_X > w) {
        if (m_targetX < m_X)
            return true;
        m_targetX = w - 0.1f;
    } else {
        if (m_targetX > m_X)
            return true;
        m_targetX = 0.1f - w;
    }
    // Slides along the edge to the farther end. With a width of 3 and heights 2 to 10, a bike at X
    // 3.1 and Z 4 gets the target (2.9, 11). The extra 1 makes it really cross the end, where the
    // check at the top stops it.
    m_targetZ = m_Z <= (hmax + hmin) / 2 ? hmax + 1 : hmin - 1;
    return true;
}

// ---- the provoke and the drain ----

IEnumerator mbChaseEnemy026::ActionProvoke(float move2Time) {
    // Only the sign of the time counts: a negative one skips the provoke before any state is
    // changed, and zero still provokes.
    if (move2Time < 0)
        co_return;
    m_motionDamageEnable = false;
    SetAnimationParameter(STATE_PROVOKE, true);
    const auto damageSide = [this] {
        SetAnimationParameter(m_MakeMap->GetPlayerX() <= m_X ? STATE_DAMAGE_R : STATE_DAMAGE_L, true);
    };
    // The drain must not begin before the animator has really entered the provoke motion. After a
    // freeze the parameter is set again, as this loop ends only with that motion or a stop.
    while (!checkCurrentAnimation(ATK_PROVOKE_MOTION_KINETRA_NAME)) {
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        if (Held()) {
            co_yield StartCoroutine(CheckFreeze());
            SetAnimationParameter(STATE_PROVOKE, true);
        }
        co_yield nullptr;
    }
    StartCoroutine(MoveProvoke());
    StartCoroutine(actionReduceEnergy());
    createReduceEnergyAbsorptionEffect();
    float effectTimer = ATK_PROVOKE_EFFECT_TIMING;
    // ATK_PROVOKE_TIME is split in two: with 5 and a reduce time of 1, this loop runs 4 s and the
    // tail 1 s. The first effect came at once, the second follows after ATK_PROVOKE_EFFECT_TIMING,
    // and later ones about every half second.
    float timer = ATK_PROVOKE_TIME - ATK_PROVOKE_REDUCE_ENERGY_TIME;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        effectTimer -= TavroEngine::Time::deltaTime();
        if (effectTimer < 0) {
            createReduceEnergyAbsorptionEffect();
            effectTimer = 0.5f;
        }
        if (checkStopEnemyUpdate()) {
            finishedProvoke = true;
            co_return;
        }
        if (Held()) {
            // Held: the provoke is cut short.
            finishedProvoke = true;
            m_motionDamageEnable = true;
            damageSide();
            co_yield StartCoroutine(CheckFreeze());
            co_return;
        }
        co_yield nullptr;
    }
    SetAnimationParameter(STATE_PROVOKE, false);
    SetAnimationParameter(STATE_STOP_PROVOKE_BIKE, true);
    finishedProvoke = true;
    // Adding to the timer instead of setting it keeps the overshoot: -0.02 becomes 0.98, so the
    // whole provoke still lasts 5 s.
    timer += ATK_PROVOKE_REDUCE_ENERGY_TIME;
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        if (checkStopEnemyUpdate())
            co_return;
        if (Held()) {
            damageSide();
            co_yield StartCoroutine(CheckFreeze());
            checkStopEnemyUpdate();
            co_return;
        }
        co_yield nullptr;
    }
    m_motionDamageEnable = true;
}

// Cuts a drained amount into values of about one division each, with the remainder handed out one
// by one from the front: 23 by 5 gives 6, 6, 6, 5. An amount smaller than the division stays
// whole, so 3 by 5 gives a single 3; zero or negative input gives an empty list.
std::vector<int32_t> mbChaseEnemy026::TrailValues(int32_t reduceValue, int32_t division) {
    std::vector<int32_t> out;
    if (reduceValue < 1 || division < 1)
        return out;
    const int32_t count = reduceValue / division;
    if (count == 0) {
        out.push_back(reduceValue);
        return out;
    }
    int32_t rest = reduceValue - count * division;
    for (int32_t i = 0; i < count; ++i) {
        out.push_back(division + (rest > 0 ? 1 : 0));
        if (rest > 0)
            --rest;
    }
    return out;
}

// ---- the exit and the death ----

IEnumerator mbChaseEnemy026::ActionMove3(float spd) {
    while (true) {
        // Tested before moving, so a bike already at the limit is ended at once. The move keeps
        // the present m_X as target and so leaves straight along the course.
        if (m_Z <= POS_Z_LIMIT) {
            if (cChaseEnemy026* e = LogicObject(); e != nullptr)
                e->SetEai(cChaseEnemy026::EAI_KILL);
            co_return;
        }
        if (const Obj<cChaseMove2D> m = Mover(); m != nullptr)
            m->SetTargetEnemy(m_X, POS_Z_LIMIT, spd, spd);
        if (checkStopEnemyUpdate())
            co_return;
        co_yield StartCoroutine(CheckFreeze());
    }
}

// The logic class plays sounds and sets the animators through the shared shape.
template class mbChaseEnemyBikerOf<mbChaseEnemy026>;
template class mbChaseEnemyProvokerOf<mbChaseEnemy026>;

// The logic object is a run-time script object, registered as not stored; the sway state is run-time state.
TAVRO_REGISTER_SCRIPT_TYPE(sProvokeCalculateParam, "", "sProvokeCalculateParam", "Tovrin1.dll") {
    using P = sProvokeCalculateParam;
    klass.Fields<&P::firstX, &P::TIME_MAX, &P::k, &P::time, &P::dir>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy026, "", "Tovrin1.dll") {
    using C = mbChaseEnemy026;
    // The lists name members by pointer, so a renamed field must be changed here too before it
    // compiles; a new field has to be added by hand.
    klass.Fields<
        &C::SE_MOVE, &C::SE_SWORD_HIT, &C::SE_STEAL_ENERGY, &C::SE_DEAD, &C::STATE_DAMAGE_R, &C::STATE_DAMAGE_L,
        &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_PROVOKE, &C::STATE_STOP_PROVOKE_BIKE, &C::STATE_DIRECTION,
        &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ATK_PROVOKE_TIME, &C::ATK_PROVOKE_EFFECT_TIME,
        &C::ATK_PROVOKE_REDUCE_ENERGY_TIME, &C::ATK_PROVOKE_EFFECT_VANISH_TIME, &C::ATK_PROVOKE_EFFECT_TIMING,
        &C::ATK_PROVOKE_AMPLITUDE, &C::ATK_PROVOKE_MOTION_KINETRA_NAME, &C::ATK_TRAIL_NUM_DIVISION, &C::DEAD_SPEED,
        &C::POS_Z_LIMIT, &C::ATK_INTERVAL_DISTANCE, &C::ATK_INTERVAL_SPARE_DISTANCE, &C::ATK_INTERVAL_MAP_WIDTH,
        &C::ATK_INTERVAL_MAP_HEIGHT_MIN, &C::ATK_INTERVAL_MAP_HEIGHT_MAX, &C::m_MakeMap, &C::m_SeBody, &C::m_Anims>();
    klass.Field<&C::m_Enemy>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_reduceEnergyEffect00, &C::m_reduceEnergyEffect01, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned,
                 &C::m_ScaleX, &C::m_ScaleZ, &C::m_motionDamageEnable, &C::m_restrictChangeBikeDirection,
                 &C::m_currentTargetBikeDirection, &C::BIKE_DIRECTION_CHANGE_TIME_SEC, &C::m_enemyDeaded, &C::m_targetX,
                 &C::m_targetZ, &C::touchedEdge, &C::finishedProvoke>();
    // The sway's record is run-time state, not stored with the prefab.
    klass.Field<&C::m_provokeCalcParam>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&C::m_closedRace>();
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
