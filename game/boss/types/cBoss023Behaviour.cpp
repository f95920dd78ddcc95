/*
 * Runs a caster boss's far attack B (a magic circle, then a volley of thunder pillars) and near
 * attack B (a ring of linked sparks), and supplies tunings to the caster form for its laser and
 * servants. Each attack coroutine opens the action, moves the boss, then steps a phase clock
 * through a Check method that starts effects and guides when their marks are passed. Volley and
 * ring run as coroutines of their own: they reset the closest approach, launch bullets, wait for
 * them to reach the player and grade the dodge. Prefabs are shared statically, so preload must
 * come before any attack and unload clears them together.
 */
#include "game/boss/types/cBoss023Behaviour.h"

#include "game/boss/cBossCasterImpl.h"

#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss023.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChaseColliderShaping.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// ---- set-up ----

void cBoss023Behaviour::preload() {
    // With no map nothing is loaded and m_Loaded stays as it was, so a later call can still do the
    // work.
    if (m_MakeMap == nullptr)
        return;
    // Loaded on every call, ahead of the m_Loaded test, because the path is built from this
    // object's SE_NAME; the prefabs below do not depend on it and are loaded once until unload.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    m_FireLaser_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type003_ThunderLaser_00.prefab");
    m_FireLaser_01Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss004_Type003_ThunderLaser_01.prefab");
    m_Aria_Demo_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_FireWall_01Org = m_WarmingUp_00Org = nullptr;
    C::cChaseBullet0232::preload();
    C::cChaseBullet0233::preload();
    // The servants' type is loaded with the stage, so the near attack that summons them loads nothing mid-fight.
    C::cChaseEnemy032::preload();
    // Set last, once the prefabs and the bullet and servant types have been requested.
    m_Loaded = true;
}

// Drops the shared prefabs and the bullet and servant types that preload brought in. Clearing
// m_Loaded is what lets the next preload fill them again; without it the early return would leave
// them null.
void cBoss023Behaviour::unload() {
    m_FireLaser_00Org = m_FireLaser_01Org = m_FireWall_01Org = m_WarmingUp_00Org = m_Aria_Demo_00Org = nullptr;
    m_SeObjOrg = nullptr;
    C::cChaseBullet0232::unload();
    C::cChaseBullet0233::unload();
    C::cChaseEnemy032::unload();
    m_Loaded = false;
}

IEnumerator cBoss023Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

// ---- pieces ----

float cBoss023Behaviour::Ahead(float distance) const {
    // Turns a distance ahead of the player into a value for m_Z, which counts from the map's boss
    // z. With a player offset of 3, a distance of 30 and a boss z of 20 it gives 13, and 20 + 13
    // is again 3 + 30.
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// The action is marked as running even when there is no map or player; only the player's semi-auto
// box depends on them.
void cBoss023Behaviour::Open(eAction action, const Vector3& center, const Vector3& size) {
    m_ActionRunning = true;
    m_Action = action;
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
        if (const auto player = m_MakeMap->GetPlayerBehavior(); player != nullptr)
            player->SetSemiAutoSize(center, size);
}

// Undoes the SetNotCollision2D(true) that the attacks make after their opening wait, then ends the
// action.
void cBoss023Behaviour::Close() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Judges m_DistanceMin, so an attack must put it back to LARGE_NUM before its first bullet, or an
// earlier attack's closest approach would count in this grade.
void cBoss023Behaviour::Grade(float cool) {
    cBossForms::GradeDodge(*this, m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// The count falls as the stage value rises: 1 gives 4 pillars, 2 gives 3, 4 or more gives 1.
// Fractions are cut, so 2.5 also gives 3. Below 1 (or for NaN, which the negated test catches) the
// current count is kept.
int32_t cBoss023Behaviour::PillarCount(float var2, int32_t current) {
    if (!(var2 >= 1.0f))
        return current;
    return 5 - int32_t(std::clamp(var2, 1.0f, 4.0f));
}

// Spreads n nodes evenly in degrees, with a start that depends on n. For n = 5 the nodes stand at
// 252, 324, 36, 108 and 180. The sum stays below 720 for i < n, so one subtraction is enough. n
// must not be zero; the caller raises it to at least 1.
float cBoss023Behaviour::RingAngle(int32_t i, int32_t n) {
    float angle = float(i) * 360.0f / float(n) + 360.0f - 540.0f / float(n);
    if (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

// Ends in an open if, so the statement written after it (co_return at each use) becomes its body:
// the pass yields, checks for death, and leaves the whole attack if death is the next action. It
// works only inside a coroutine of this class.
#define TAVRO_023_YIELD                                                                                                \
    ResetCollision2D();                                                                                                \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD)


// ---- far attack A: the thunder laser (the casters' form) ----

void cBoss023Behaviour::TuneLaser() {
    // The stage value is the time the laser's span should take, and the animation speed is the
    // span divided by it. A span of 3 with a value of 2 gives 1.5; a value of 1 would give 3 and
    // is held at 2. Values below 0.1 leave the speed alone, which also keeps zero out of the
    // division.
    const float val1 = cMakeMap::GetStageParam(K::BOSSVAR_001);
    if (val1 >= 0.1f)
        ATK_A_ANIM_SPEED = std::clamp((ATK_A_EF2_END - ATK_A_EF2_WAIT) / val1, 0.5f, 2.0f);
}

// ---- far attack B: the magic circle and the thunder pillars ----

IEnumerator cBoss023Behaviour::ActionTypeAtkB() {
    // Waits, moves to the first distance, eases to the second while the cast begins, holds there,
    // then moves to the third and closes.
    Open(A::ACTION_ATTACK_B, ATK_B_SEMI_CENTER, ATK_B_SEMI_SIZE);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z1, ATK_B_POS_SPD1));
    float curTime = 0;
    // The start of the ease stays fixed, while its target is worked out again on each pass because
    // the player offset and boss z may change.
    const float oldX = m_X, oldZ = m_Z;
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    for (float t = ATK_B_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The last pass takes t to zero or below, so the clamp makes the rate exactly 1 and the
        // boss lands on the target. With a wait of 2 and 0.5 gone the rate is 0.25, which the
        // quadratic ease turns into 0.125 of the way.
        const float rate = Mathf::Clamp01((ATK_B_WAIT1 - t) / ATK_B_WAIT1);
        // A pass's events (the volley at the boss's z) see where the boss stood in the pass before.
        CheckAtkB(curTime, dt);
        m_X = oldX;
        const float tgtZ = Ahead(ATK_B_POS_Z2);
        m_Z = ease(oldZ, tgtZ - oldZ, rate, 1.0f);
        TAVRO_023_YIELD co_return;
    }
    // curTime carries on from the loop above, so an event mark later than ATK_B_WAIT1 is reached
    // during this hold.
    for (float t = ATK_B_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkB(curTime, dt);
        m_X = oldX;
        m_Z = Ahead(ATK_B_POS_Z2);
        TAVRO_023_YIELD co_return;
    }
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z3, ATK_B_POS_SPD3));
    Close();
}

void cBoss023Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_CAST)) {
        if (m_Aria_Demo_00Org != nullptr) {
            const Obj<GameObject> circle =
                TavroEngine::Object::Instantiate(m_Aria_Demo_00Org, transform()->position(), transform()->rotation());
            // Made a child of the boss so that the circle moves with it while the ease is running.
            circle->transform()->set_parent(transform());
        }
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    // Started as a separate coroutine, so its intervals and its wait for the last pillar do not
    // hold up the boss's movement.
    if (Passes(curTime, deltaTime, ATK_B_EF1_WAIT))
        StartCoroutine(ActionTypeAtkB1());
    // The clock advances only after the tests, so they all see the same step; the caller keeps the
    // value between passes.
    curTime += deltaTime;
}

IEnumerator cBoss023Behaviour::ActionTypeAtkB1() {
    const float val2 = cMakeMap::GetStageParam(K::BOSSVAR_002), val3 = cMakeMap::GetStageParam(K::BOSSVAR_003);
    // The count's stage value gates both tunings: below 1 the speed also stays as it was, whatever
    // BOSSVAR_003 holds.
    if (val2 >= 1.0f) {
        ATK_B_PILLAR_NUM = PillarCount(val2, ATK_B_PILLAR_NUM);
        // Scaled from the base speed, not from the current one, so repeated attacks do not
        // compound. A base of 10 and a value of 1.5 give 15 each time.
        ATK_B_PILLAR_SPD = val3 * ATK_B_PILLAR_SPD0;
    }
    SetRandomIndex(5);
    m_DistanceMin = LARGE_NUM;
    Ref<C::cChaseBullet0233> last;
    for (int32_t i = 0; i < ATK_B_PILLAR_NUM; ++i) {
        const Ref<C::cChaseBullet0233> pillar = MakeRef<C::cChaseBullet0233>(m_MakeMap->gameObject());
        last = pillar;
        pillar->BULLET_SPEED = ATK_B_PILLAR_SPD;
        // Turns a lane index into an x centred on the road: 0 gives -2.2, 2 gives 0 and 4 gives
        // 2.2. A volley of more than five goes through the same lane order again.
        const float x = (float(posIdx[size_t(i % 5)]) - 2.0f) * 1.1f;
        // Read anew for each pillar, so pillars launched while the boss is still easing start from
        // where it stands at that moment.
        const float z = m_MakeMap->GetBossZ() + m_Z + TavroEngine::Random::Range(ATK_B_EF_POSZ1, ATK_B_EF_POSZ2);
        // A pillar that did not enter gets no sound and is not registered with the map, but its
        // interval still passes.
        if (const Obj<GameObject> o = pillar->EntryDirect(m_MakeMap->transform(), x, 0, z); o != nullptr) {
            PlayAudio(SE_PILLAR, o);
            PlayAudio(SE_PILLAR_LOOP, o);
            m_MakeMap->AddBullets(pillar);
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_PILLAR_INT);
    }
    // The last pillar's way past the player (one that did not enter has none to wait for).
    while (last != nullptr && last->m_State != cChaseEnemy::eAIState::AI_STATE_NONE &&
           last->m_Z > cMakeMap::GetPlayerOffset())
        co_yield nullptr;
    // Leaves time after the last pillar has gone by before the closest approach is judged.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_JUDGE_TIME);
    Grade(ATK_B_COOL);
}

// ---- near attack A: the servants (the casters' form) ----

void cBoss023Behaviour::TuneServants() {
    // Defaults go in first, so values tuned for an earlier stage cannot linger when this stage has
    // no servant block. The block counts as present when BOSSVAR_005, cut to a whole number, is at
    // least 1.
    ATK_NA_SERVANT_INT = 0.7f;
    ATK_NA_SERVANT_NUM = 1;
    ATK_NA_SERVANT_TIME1 = 1.0f;
    ATK_NA_SERVANT_TIME2 = 5.0f;
    ATK_NA_SERVANT_DISCHARGE_SCALE = 1.0f;
    ATK_NA_SERVANT_DISCHARGE_TIME = 3.0f;
    ATK_NA_SERVANT_SPEED = 2.0f;
    if (int32_t(cMakeMap::GetStageParam(K::BOSSVAR_005)) >= 1) {
        // The second entry of each row repeats the default set above, so change the two together.
        // The servant count is an integer and goes through the last slot, with the float slot
        // null.
        cBossForms::ReadStageTuning({{K::BOSSVAR_005, 1, 1, 10, nullptr, &ATK_NA_SERVANT_NUM},
                                     {K::BOSSVAR_004, 0.7f, 0.01f, 3.0f, &ATK_NA_SERVANT_INT},
                                     {K::BOSSVAR_006, 1, 0.01f, 10, &ATK_NA_SERVANT_TIME1},
                                     {K::BOSSVAR_007, 5, 0.01f, 10, &ATK_NA_SERVANT_TIME2},
                                     {K::BOSSVAR_008, 1, 0.1f, 10, &ATK_NA_SERVANT_DISCHARGE_SCALE},
                                     {K::BOSSVAR_009, 3, 0.01f, 10, &ATK_NA_SERVANT_DISCHARGE_TIME},
                                     {K::BOSSVAR_010, 2, 0.1f, 20, &ATK_NA_SERVANT_SPEED}});
    }
}

// Packs the tunings as integers: speed and scale times 10, times in hundredths, so a speed of 2
// becomes 20 and 5 seconds become 500. Finer fractions are cut. The first entry is the boss's
// unscaled distance ahead of the player, the reverse of Ahead. The caller must pass a table of at
// least six entries.
void cBoss023Behaviour::ServantTable(std::vector<int32_t>& tbl) const {
    tbl[0] = int32_t(m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ());
    tbl[1] = int32_t(ATK_NA_SERVANT_SPEED * 10);
    tbl[2] = int32_t(ATK_NA_SERVANT_TIME1 * 100);
    tbl[3] = int32_t(ATK_NA_SERVANT_TIME2 * 100);
    tbl[4] = int32_t(ATK_NA_SERVANT_DISCHARGE_SCALE * 10);
    tbl[5] = int32_t(ATK_NA_SERVANT_DISCHARGE_TIME * 100);
}

// ---- near attack B: the spark ring ----

IEnumerator cBoss023Behaviour::ActionTypeNAtkB() {
    Open(A::ACTION_NEAR_ATTACK_B, ATK_NB_SEMI_CENTER, ATK_NB_SEMI_SIZE);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z, ATK_NB_POS_SPD));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    const float oldX = m_X;
    float curTime = 0;
    // Both holds share one clock and one body. With holds of 2 and 1, a mark at 2.5 falls in the
    // second. The co_return on death leaves both loops at once.
    for (const float hold : {ATK_NB_WAIT1, ATK_NB_WAIT2})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            CheckAtkNB(curTime, dt);
            m_X = oldX;
            m_Z = Ahead(ATK_NB_POS_Z);
            TAVRO_023_YIELD co_return;
        }
    Close();
}

void cBoss023Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    // The guide is shown here only if its mark is not later than the ring's launch. A later mark
    // is handled by ActionTypeNAtkB1; the two tests are exact opposites, so just one path applies.
    if (ATK_NB_TUTORIAL <= ATK_NB_EF_WAIT && Passes(curTime, deltaTime, ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    if (Passes(curTime, deltaTime, ATK_NB_EF_WAIT))
        StartCoroutine(ActionTypeNAtkB1());
    if (Passes(curTime, deltaTime, ATK_NB_EF2_WAIT) && m_FireWall_01Org != nullptr && m_ControlObject != nullptr) {
        const Obj<GameObject> wall = TavroEngine::Object::Instantiate(
            m_FireWall_01Org, m_ControlObject->transform()->position(), m_ControlObject->transform()->rotation());
        wall->transform()->set_parent(m_ControlObject->transform());
    }
    curTime += deltaTime;
}

IEnumerator cBoss023Behaviour::ActionTypeNAtkB1() {
    // Only a positive stage value replaces the ring speed, which is used as a divisor below.
    if (const float v = cMakeMap::GetStageParam(K::BOSSVAR_011); v > 0)
        ATK_NB_RING_SPEED = v;
    m_DistanceMin = LARGE_NUM;
    // At least one node, since the angles divide by n and a slot is read after the launch.
    const int32_t n = std::max(ATK_NB_RING_NUM, 1);
    std::vector<Ref<C::cChaseBullet0232>> balls(static_cast<size_t>(n));
    std::vector<Obj<GameObject>> objects(static_cast<size_t>(n));
    // The gap between launch and guide shrinks as the ring gets faster: a gap of 1 at speed 2
    // becomes 0.5.
    if (ATK_NB_EF_WAIT < ATK_NB_TUTORIAL)
        StartCoroutine(ActionTypeNAtkB2((ATK_NB_TUTORIAL - ATK_NB_EF_WAIT) / ATK_NB_RING_SPEED));
    for (int32_t i = 0; i < n; ++i) {
        const Ref<C::cChaseBullet0232> ball = MakeRef<C::cChaseBullet0232>(m_MakeMap->gameObject());
        ball->BULLET_SPEED = ATK_NB_RING_SPEED;
        // The nodes all start at the boss's position and differ only in their angle.
        objects[size_t(i)] =
            ball->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_MakeMap->GetBossZ() + m_Z, RingAngle(i, n));
        // A node that did not enter has no object to root, register or link: its slot stays empty.
        if (objects[size_t(i)] == nullptr)
            continue;
        objects[size_t(i)]->AddComponent<mbChaseRoot>();
        m_MakeMap->AddBullets(ball);
        balls[size_t(i)] = ball;
    }
    // A second pass, because each node links to the next one, which must already have been made.
    // The last links back to the first, closing the ring: with five nodes, 4 links to 0.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = i + 1 == n ? 0 : i + 1;
        if (objects[size_t(i)] == nullptr)
            continue;
        const Obj<mbChaseResize> r = objects[size_t(i)]->GetComponentInChildren<mbChaseResize>();
        if (r == nullptr)
            continue;
        const Obj<mbChaseColliderResize> c = objects[size_t(i)]->GetComponentInChildren<mbChaseColliderResize>();
        balls[size_t(i)]->m_Target = balls[size_t(j)].Get();
        const Obj<mbChaseResize> r2 =
            objects[size_t(j)] != nullptr ? objects[size_t(j)]->GetComponentInChildren<mbChaseResize>() : nullptr;
        // A missing neighbour leaves this stretch of the ring without a visual target.
        if (r2 == nullptr)
            continue;
        r->m_Target = r2->gameObject();
        // Only the stretches starting at nodes 0, 1 and 2 keep a collider; the others lose theirs
        // and are visual. With five nodes the kept ones run from 252 degrees through 324 and 36 to
        // 108. The limit of 3 does not scale with n.
        if (c != nullptr) {
            if (i < 3)
                c->m_Target = r2->gameObject();
            else
                TavroEngine::Object::Destroy(c->gameObject());
        }
    }
    PlayAudio(SE_SPARK_CIRCLE, nullptr);
    // The node a quarter of the way through the list is the one timed against the player: slot 1
    // of five, slot 2 of eight. The slot is empty if that node did not enter, and the wait below
    // then ends at once.
    const Ref<C::cChaseBullet0232> back = balls[size_t(n / 4)];
    // Waits until that node is behind the player's offset, but for about four seconds at most, so
    // a node that never gets there cannot hold back the grade.
    for (float t = 4.0f; true;) {
        t -= TavroEngine::Time::deltaTime();
        if (back == nullptr || back->m_Z < cMakeMap::GetPlayerOffset())
            break;
        co_yield nullptr;
        if (!(t > 0))
            break;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_JUDGE_TIME);
    Grade(ATK_NB_COOL);
}

#undef TAVRO_023_YIELD

// Emits the caster form's template code for this class here, where the definitions from
// cBossCasterImpl.h are visible.
template class cBossCasterOf<cBoss023Behaviour>;

// Inside this body C names the class and hides the namespace alias C used in the rest of the code.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss023Behaviour, "", "Tovrin1.dll") {
    using C = cBoss023Behaviour;
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK005, &C::STATE_ATTACK003M,
                &C::STATE_LOOP_OFF, &C::SE_FLY_LOOP, &C::SE_LASER_LOOP, &C::SE_PILLAR, &C::SE_PILLAR_LOOP,
                &C::SE_SPARK_CIRCLE, &C::SE_SWORD_HIT, &C::SE_MAGIC_CAST, &C::STATE_DEATH, &C::STATE_RESTART,
                &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT,
                &C::ATK_A_WAIT1, &C::ATK_A_FIRE_INTERVAL, &C::ATK_A_EF_SCALE, &C::ATK_A_EF_WAIT, &C::ATK_A_EF_END,
                &C::ATK_A_EF2_WAIT, &C::ATK_A_EF2_END, &C::ATK_A_EF2_FADE, &C::ATK_A_POS_SPD, &C::ATK_A_POS_Z,
                &C::ATK_A_POS_SPD2, &C::ATK_A_POS_Z2, &C::ATK_A_ANIM_SPEED, &C::ATK_A_TUTORIAL, &C::ATK_A_SEMI_CENTER,
                &C::ATK_A_SEMI_SIZE, &C::ATK_B_KEY_WAIT, &C::ATK_B_WAIT1, &C::ATK_B_WAIT1W, &C::ATK_B_CAST,
                &C::ATK_B_WAIT2, &C::ATK_B_Y2, &C::ATK_B_POS_SPD1, &C::ATK_B_POS_Z1, &C::ATK_B_POS_Z2,
                &C::ATK_B_POS_SPD3, &C::ATK_B_POS_Z3, &C::ATK_B_EF_POSZ1, &C::ATK_B_EF_POSZ2, &C::ATK_B_EF1_WAIT,
                &C::ATK_B_PILLAR_SPD0, &C::ATK_B_PILLAR_SPD, &C::ATK_B_PILLAR_NUM, &C::ATK_B_PILLAR_INT,
                &C::ATK_B_JUDGE_TIME, &C::ATK_B_COOL, &C::ATK_B_TUTORIAL, &C::ATK_B_SEMI_CENTER, &C::ATK_B_SEMI_SIZE,
                &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_POS_SPD1, &C::ATK_NA_POS_Z1,
                &C::ATK_NA_POS_Z2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_TUTORIAL, &C::ATK_NA_SERVANT_INT,
                &C::ATK_NA_SERVANT_NUM, &C::ATK_NA_SERVANT_TIME1, &C::ATK_NA_SERVANT_TIME2,
                &C::ATK_NA_SERVANT_DISCHARGE_SCALE, &C::ATK_NA_SERVANT_DISCHARGE_TIME, &C::ATK_NA_SERVANT_SPEED,
                &C::ATK_NA_SERVANT_KIND, &C::ATK_NA_SEMI_CENTER, &C::ATK_NA_SEMI_SIZE, &C::ATK_NB_KEY_WAIT,
                &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_EF_SCALE, &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF2_WAIT,
                &C::ATK_NB_POS_SPD, &C::ATK_NB_POS_Z, &C::ATK_NB_TUTORIAL, &C::ATK_NB_JUDGE_TIME, &C::ATK_NB_RING_SPEED,
                &C::ATK_NB_RING_NUM, &C::ATK_NB_COOL, &C::ATK_NB_SEMI_CENTER, &C::ATK_NB_SEMI_SIZE, &C::AIM_RATE,
                &C::START_SE_WAIT, &C::AIM_WAIT, &C::ATK_RS_AIMON_TIME, &C::m_DistanceMin>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::atkB_side>(kFieldPrivate)
        .Field<&C::FireLaser00>(kFieldPrivate)
        .Field<&C::FireLaser01>(kFieldPrivate);
    klass.Method<&C::unload>();
}
