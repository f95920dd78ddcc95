/*
 * Runs a boss's tornado, wind and whirlwind ring attacks as coroutines, and derives laser and
 * servant settings from stage parameters. Each attack opens with CasterOpen, steps frame by frame
 * through TAVRO_031_STEP, which lets it leave early on death, and otherwise ends with CasterClose.
 * CheckAtkB and CheckAtkNB fire timed events from a clock owned by the attack, starting bullet
 * coroutines that run beside it. The wind outlives its attack: it blows until the next one runs
 * StopWind or death runs ClearWind. Effect prefabs come from preload, which needs the map to be
 * set first.
 */
#include "game/boss/types/cBoss031Behaviour.h"

#include "game/boss/cBossCasterImpl.h"

#include "engine/script/api/Random.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss031.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/EffectSpawners.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

void cBoss031Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    // The sound prefab is fetched before the m_Loaded test, so every call with a map set refreshes
    // it, while the effects and bullet types below load once until unload.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    const std::string path = EFFPATH;
    const std::string magic = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/";
    m_wind_00Org = cResources::LoadGameObject(path + "Eff_Boss004_Type004_wind_00.prefab");
    m_Laser_00Org = cResources::LoadGameObject(path + "Eff_Boss004_Type004_Laser_00.prefab");
    m_Laser_01Org = cResources::LoadGameObject(path + "Eff_Boss004_Type004_Laser_01.prefab");
    m_Aria_Demo_00Org = cResources::LoadGameObject(magic + "Eff_EnemyMagicAria_Demo_00.prefab");
    m_Aria_Loop_00Org = cResources::LoadGameObject(magic + "Eff_EnemyMagicAria_Loop_00.prefab");
    C::cChaseBullet0311::preload();
    C::cChaseBullet0312::preload();
    // The servants' type is loaded with the stage, so the near attack that summons them loads nothing mid-fight.
    C::cChaseEnemy033::preload();
    m_Loaded = true;
}

void cBoss031Behaviour::unload() {
    m_wind_00Org = m_Laser_00Org = m_Laser_01Org = m_Aria_Demo_00Org = m_Aria_Loop_00Org = m_SeObjOrg = nullptr;
    C::cChaseBullet0311::unload();
    C::cChaseBullet0312::unload();
    C::cChaseEnemy033::unload();
    // Clearing the flag matters as much as dropping the references: with it still set, the next
    // preload would return early and leave the effect prefabs null.
    m_Loaded = false;
}

void cBoss031Behaviour::ClearWind() {
    if (m_WindObj != nullptr) {
        TavroEngine::Object::Destroy(m_WindObj);
        m_WindObj = nullptr;
        StopAudio(SE_STRONGWIND_LOOP);
    }
    // The push is zeroed even when m_WindObj is null, because StopWind empties that field before
    // its one-second fade and the player is still being pushed during it.
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr) {
        m_MakeMap->get_ChasePlayer()->WindX = 0;
        m_MakeMap->get_ChasePlayer()->WindZ = 0;
    }
}

// This is a plain function that hands back another coroutine, not a coroutine itself, so ClearWind
// runs at the moment of the call and not when the result is first stepped.
IEnumerator cBoss031Behaviour::ActionTypeDead() {
    // A killing hit stops StopWind with every other coroutine: the wind would push the player on through the
    // boss's fall and the duel. It goes with the boss.
    ClearWind();
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss031Behaviour::TuneLaser() {
    // The parameter is a duration in seconds, and the speed is what makes the span from
    // ATK_A_EF2_WAIT to ATK_A_EF2_END fit it. A span of 7 with a duration of 3.5 gives a speed of
    // 2. The lower clamp also keeps the divisor above zero.
    float val1 = cMakeMap::GetStageParam(K::BOSSVAR_001);
    if (!(val1 > 0))
        val1 = 3.5f;
    val1 = std::clamp(val1, 0.01f, 10.0f);
    ATK_A_ANIM_SPEED = (ATK_A_EF2_END - ATK_A_EF2_WAIT) / val1;
}

void cBoss031Behaviour::TuneServants() {
    float v[7];
    const K kinds[7] = {K::BOSSVAR_003, K::BOSSVAR_004, K::BOSSVAR_005, K::BOSSVAR_006,
                        K::BOSSVAR_007, K::BOSSVAR_008, K::BOSSVAR_009};
    for (int i = 0; i < 7; ++i)
        v[i] = cMakeMap::GetStageParam(kinds[i]);
    // The first value decides for the whole set. If it is not positive, all seven defaults apply,
    // even where other parameters were filled in; if it is positive, the other six are taken as
    // given, zeros included.
    if (!(v[0] > 0)) {
        const float defaults[7] = {0.7f, 3, 2.0f, 1.0f, 5.0f, 1.0f, 3.0f};
        std::copy(defaults, defaults + 7, v);
    }
    ATK_NA_SERVANT_INT = v[0];
    // The cast drops the fraction, so 3.9 gives 3 servants.
    ATK_NA_SERVANT_NUM = int32_t(v[1]);
    ATK_NA_SERVANT_SPEED = v[2];
    ATK_NA_SERVANT_TIME1 = v[3];
    ATK_NA_SERVANT_TIME2 = v[4];
    ATK_NA_SERVANT_BULLET_SCALE = v[5];
    ATK_NA_SERVANT_TIME3 = v[6];
}

// Packs the servant settings as scaled integers, so whoever reads the table must divide by the
// same factors: a speed of 2.0 is stored as 20 and a time of 1.0 as 100. Digits beyond the scale
// are cut off, not rounded. The table must already hold at least six entries, since nothing is
// resized here.
void cBoss031Behaviour::ServantTable(std::vector<int32_t>& tbl) const {
    tbl[0] = int32_t(((m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ()) * 0.3f) * 10);
    tbl[1] = int32_t(ATK_NA_SERVANT_SPEED * 10);
    tbl[2] = int32_t(ATK_NA_SERVANT_TIME1 * 100);
    tbl[3] = int32_t(ATK_NA_SERVANT_TIME2 * 100);
    tbl[4] = int32_t(ATK_NA_SERVANT_BULLET_SCALE * 10);
    tbl[5] = int32_t(ATK_NA_SERVANT_TIME3 * 100);
}

// One frame of an attack loop. The macro ends in an open if, and the statement written after it,
// co_return, becomes its body. It expands to several statements, so it has to stand inside a
// braced block.
#define TAVRO_031_STEP()                                                                                               \
    ResetCollision2D();                                                                                                \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD)

// ---- far attack B: the sweep, the magic circle and the tornado ----

IEnumerator cBoss031Behaviour::ActionTypeAtkB() {
    CasterOpen(A::ACTION_ATTACK_B, 9);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_B_POS_Z1, 1.0f));
    float curTime = 0;
    const float oldX = m_X, oldZ = m_Z;
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK008);
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    // The time left is reduced before it is used, so the first pass already moves and the last may
    // go below zero; the clamp then holds the rate at 1. With a wait of 2 and 1.5 left, the rate
    // is 0.25. A wait of zero skips the loop, and with it the division.
    for (float t = ATK_B_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_B_WAIT1 - t) / ATK_B_WAIT1);
        // A pass's events (the circle and the tornado at the boss) see where the boss stood in the pass before.
        CheckAtkB(curTime, TavroEngine::Time::deltaTime());
        m_X = oldX;
        // The target is worked out again on each pass while oldZ stays fixed, so the glide still
        // ends on the right spot if the value from Ahead changes on the way.
        const float tgtZ = Ahead(ATK_B_POS_Z2);
        m_Z = ease(oldZ, tgtZ - oldZ, rate, 1.0f);
        TAVRO_031_STEP() co_return;
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_LOOP_OFF);
    // Same clock as the first loop: curTime is not reset, so event marks count from the start of
    // the sweep and may fall in either loop. The position is set again each pass to keep the boss
    // on its spot.
    for (float t = ATK_B_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        CheckAtkB(curTime, TavroEngine::Time::deltaTime());
        m_X = oldX;
        m_Z = Ahead(ATK_B_POS_Z2);
        TAVRO_031_STEP() co_return;
    }
    CasterClose();
}

void cBoss031Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_CAST)) {
        if (m_Aria_Demo_00Org != nullptr) {
            // As a child of the boss, the circle travels with it through the rest of the sweep.
            const Obj<GameObject> circle =
                TavroEngine::Object::Instantiate(m_Aria_Demo_00Org, transform()->position(), transform()->rotation());
            circle->transform()->set_parent(transform());
        }
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL))
        ShowGuide(ATK_B_TUTORIAL_MARK);
    if (Passes(curTime, deltaTime, ATK_B_EF1_WAIT))
        StartCoroutine(ActionTypeAtkB1());
    // The clock advances only after all marks were tested, so every event of a pass is checked
    // against the same slice of time.
    curTime += deltaTime;
}

IEnumerator cBoss031Behaviour::ActionTypeAtkB1() {
    const float v = cMakeMap::GetStageParam(K::BOSSVAR_002);
    // A missing or non-positive parameter becomes 7 before the clamp. Without that step, zero
    // would be clamped to 0.1 and give a crawling tornado.
    ATK_B_PILLAR_SPD = std::clamp(v > 0 ? v : 7.0f, 0.1f, 20.0f);
    // Reset before the bullet exists, so that a distance left by an earlier attack cannot carry
    // over into this one.
    m_DistanceMin = LARGE_NUM;
    const Ref<C::cChaseBullet0311> tornado = MakeRef<C::cChaseBullet0311>(m_MakeMap->gameObject());
    tornado->BULLET_SPEED = ATK_B_PILLAR_SPD0 * ATK_B_PILLAR_SPD;
    // m_Z is relative to the map's boss position, so the two are added to place the tornado. It
    // starts at height 0, unlike the ring, which starts at m_Y. If the entry fails, no sound,
    // count or grading follows.
    const Obj<GameObject> o = tornado->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z);
    if (o == nullptr)
        co_return;
    PlayAudio(SE_TORNADE_LOOP, o);
    m_MakeMap->AddBullets(tornado);
    ++m_Tornadoes;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_JUDGE_TIME);
    Grade(ATK_B_COOL);
    StopAudio(SE_TORNADE_LOOP);
}

// ---- far attack C: the wind ----

std::array<float, 4> cBoss031Behaviour::WindWeights(float w1, float w3, float w2, float w0) {
    // Mind the argument order: weights come in as sides 1, 3, 2, 0 and go out indexed by side. All
    // four are floats, so a swapped call still compiles. Passing 40, 40, 10, 10 returns {10, 40,
    // 10, 40}.
    return {std::clamp(w0, 0.0f, 100.0f), std::clamp(w1, 0.0f, 100.0f), std::clamp(w2, 0.0f, 100.0f),
            std::clamp(w3, 0.0f, 100.0f)};
}

// Totals the weights with the previous side left out, so the wind changes side whenever another
// one has weight. The array is a copy, so the caller's weights stay intact. For {10, 40, 10, 40}
// and previous side 1 the sum is 60.
float cBoss031Behaviour::WindSum(std::array<float, 4> w, int32_t previous) {
    w[size_t(previous & 3)] = 0;
    return w[0] + w[1] + w[2] + w[3];
}

// Walks the sides in the order 1, 3, 2, 0, taking each weight off r until r falls inside one. r
// must be drawn from the range up to WindSum for the same weights and previous side. With {10, 40,
// 10, 40}, previous side 1 and r = 45, side 1 counts as 0, side 3 leaves 5, and 5 is below 10, so
// side 2 is picked.
int32_t cBoss031Behaviour::PickWindSide(std::array<float, 4> w, int32_t previous, float r) {
    w[size_t(previous & 3)] = 0;
    if (w[0] + w[1] + w[2] + w[3] == 0)
        return previous;
    if (r < w[1])
        return 1;
    r -= w[1];
    if (r < w[3])
        return 3;
    r -= w[3];
    if (r < w[2])
        return 2;
    return 0;
}

// Sides 0 and 2 push along Z, 1 and 3 along X, with the lower number of each pair negative. X
// speed is divided by the lane size: speed 5 with lanes 2 wide gives {2.5, 0} for side 3.
std::array<float, 2> cBoss031Behaviour::WindOf(int32_t side, float speed, float zScale) {
    const float speedX = speed / cMakeMap::GetLaneSize(), speedZ = zScale * speed / 0.3f;
    switch (side) {
    case 0:
        return {0, -speedZ};
    case 1:
        return {-speedX, 0};
    case 2:
        return {0, speedZ};
    default:
        return {speedX, 0};
    }
}

IEnumerator cBoss031Behaviour::ActionTypeAtkC() {
    CasterOpen(A::ACTION_ATTACK_C, 9);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    // Waits for the previous wind to fade out completely, so two winds never overlap; without a
    // wind object it returns at once.
    co_yield Run(StopWind());
    float speed = cMakeMap::GetStageParam(K::BOSSVAR_013);
    // The array is indexed by side, while the parameters from BOSSVAR_014 to BOSSVAR_017 run in
    // the order 1, 3, 2, 0.
    std::array<float, 4> w = {cMakeMap::GetStageParam(K::BOSSVAR_017), cMakeMap::GetStageParam(K::BOSSVAR_014),
                              cMakeMap::GetStageParam(K::BOSSVAR_016), cMakeMap::GetStageParam(K::BOSSVAR_015)};
    // A non-positive speed replaces the weights too, so weights set without a speed have no
    // effect.
    if (!(speed > 0)) {
        speed = 5.0f;
        w = {10, 40, 10, 40};
    }
    speed = std::clamp(speed, 0.1f, 10.0f);
    w = WindWeights(w[1], w[3], w[2], w[0]);
    if (w[0] + w[1] + w[2] + w[3] == 0) {
        // No side to blow from: stopping here would leave the boss marked as running with its collision off; the attack
        // closes instead and the action cycle goes on.
        Logger::info("cBoss031Behaviour: far attack C has no side with weight; no wind");
        CasterClose();
        co_return;
    }
    // The weights are not all zero here, so a sum of zero means that only the previous side has
    // weight. m_WindSide then stays, and the wind blows from the same side again.
    if (const float sum = WindSum(w, m_WindSide); sum != 0)
        m_WindSide = PickWindSide(w, m_WindSide, TavroEngine::Random::Range(0.0f, sum));
    StartCoroutine(ActionTypeAtkC1());
    PlayAudio(SE_MAGIC_CAST, nullptr);
    for (float t = ATK_C_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        TAVRO_031_STEP() co_return;
    }
    StartCoroutine(ActionCaption(ATK_C_KEY_WAIT));
    PlayAudio(SE_STRONGWIND_LOOP, nullptr);
    const Obj<GameObject> stand = cChaseCamera::get_StandCamera();
    const Obj<TavroEngine::Transform> target = stand != nullptr ? stand->transform()->parent() : nullptr;
    if (m_wind_00Org != nullptr && target != nullptr) {
        m_WindObj = TavroEngine::Object::Instantiate(m_wind_00Org, target->position(), target->rotation());
        m_WindObj->transform()->set_parent(target);
        // Set after parenting, so the turn is relative to the camera's parent. Each side is a
        // quarter turn: side 3 gives 270 degrees.
        m_WindObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 0, float(m_WindSide) * 90.0f));
    }
    if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer(); player != nullptr) {
        // The side's own component is set (0 included, with a Z scale of 0); the other one is left as it is.
        const std::array<float, 2> wind = WindOf(m_WindSide, speed, ATK_C_WIND_Z_SCALE);
        if (m_WindSide == 0 || m_WindSide == 2)
            player->WindZ = wind[1];
        else
            player->WindX = wind[0];
    }
    ++m_Winds;
    for (float t = ATK_C_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        TAVRO_031_STEP() co_return;
    }
    // Closing the attack does not end the wind: the effect, the looping sound and the push on the
    // player go on into the following actions.
    CasterClose();
}

IEnumerator cBoss031Behaviour::ActionTypeAtkC1() {
    if (m_Aria_Loop_00Org == nullptr)
        co_return;
    Obj<GameObject> obj =
        TavroEngine::Object::Instantiate(m_Aria_Loop_00Org, transform()->position(), transform()->rotation());
    obj->transform()->set_parent(transform());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT_ARIA1);
    // The effect may have been destroyed during the wait, so it is tested again after each one
    // before it is touched.
    if (obj == nullptr)
        co_return;
    const auto loops = obj->GetComponentsInChildren<Eff_InstanceLoopStop>(true);
    // Only asks the loops to fade; the object is kept for ATK_C_WAIT_ARIA2 more seconds so that
    // the fade can be seen.
    for (int32_t i = 0; i < loops->Length(); ++i)
        (*loops)[i]->m_fadeOut = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT_ARIA2);
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
}

IEnumerator cBoss031Behaviour::StopWind() {
    if (m_WindObj == nullptr)
        co_return;
    Obj<GameObject> obj = m_WindObj;
    // Ownership moves to the local variable, so the field is free for a new wind and a second call
    // finds nothing to stop.
    m_WindObj = nullptr;
    const auto fades = obj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
    for (float t = 1.0f; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    StopAudio(SE_STRONGWIND_LOOP);
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    // The push ends only after the fade, so the player feels the wind for as long as it is
    // visible.
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr) {
        m_MakeMap->get_ChasePlayer()->WindX = 0;
        m_MakeMap->get_ChasePlayer()->WindZ = 0;
    }
    co_yield nullptr;
}

// ---- near attack B: the whirlwind ring ----

IEnumerator cBoss031Behaviour::ActionTypeNAtkB() {
    float rs = cMakeMap::GetStageParam(K::BOSSVAR_010), sl = cMakeMap::GetStageParam(K::BOSSVAR_011);
    // As with the wind, the first parameter decides for both. With a valid ring speed, a slowdown
    // time of zero is not replaced by 3 but raised to 0.01 by the clamp.
    if (!(rs > 0)) {
        rs = 5.0f;
        sl = 3.0f;
    }
    ATK_NB_RING_SPEED = std::clamp(rs, 0.1f, 20.0f);
    ATK_NB_SLOWDOWN_TIME = std::clamp(sl, 0.01f, 10.0f);
    CasterOpen(A::ACTION_NEAR_ATTACK_B, 9);
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK007);
    const float oldX = m_X;
    float curTime = 0;
    // Two holds played back to back on one clock. A faster ring shortens the first: ATK_NB_WAIT1
    // of 10 at speed 5 lasts 2 seconds. On death the co_return leaves the whole coroutine, not
    // just the inner loop.
    for (const float hold : {ATK_NB_WAIT1 / ATK_NB_RING_SPEED, ATK_NB_SLOWDOWN_TIME})
        for (float t = hold; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            CheckAtkNB(curTime, TavroEngine::Time::deltaTime());
            m_X = oldX;
            m_Z = Ahead(ATK_NB_POS_Z);
            TAVRO_031_STEP() co_return;
        }
    CasterClose();
}

void cBoss031Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_NB_EF_WAIT))
        StartCoroutine(ActionTypeNAtkB1());
    curTime += deltaTime;
}

IEnumerator cBoss031Behaviour::ActionTypeNAtkB1() {
    const float speed = ATK_NB_RING_SPEED0 * ATK_NB_RING_SPEED;
    m_DistanceMin = LARGE_NUM;
    // Started before the ring is created and left to run beside it. Dividing by the speed keeps
    // the delay in step with the ring: a difference of 6 at speed 2 becomes 3 seconds.
    StartCoroutine(ActionTypeNAtkB2((ATK_NB_TUTORIAL - ATK_NB_EF_WAIT) / speed));
    const Ref<C::cChaseBullet0312> ring = MakeRef<C::cChaseBullet0312>(m_MakeMap->gameObject());
    ring->COLLISION_SCALE = ATK_NB_COLLISION_SCALE;
    ring->COLLISION_RADIUS = ATK_NB_COLLISION_RADIUS;
    if (ring->EntryDirect(m_MakeMap->transform(), m_X, m_Y, m_MakeMap->GetBossZ() + m_Z, speed) != nullptr) {
        PlayAudio(SE_SHOCKWAVE, nullptr);
        m_MakeMap->AddBullets(ring);
        ++m_Rings;
    }
    // Grading is delayed by the same rule, so it comes at the same point of the ring's travel
    // whatever speed the stage sets.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_JUDGE_TIME / speed);
    Grade(ATK_NB_COOL);
}

#undef TAVRO_031_STEP

// Explicit instantiation: the template's member code for this class is generated here, where
// cBossCasterImpl.h is included.
template class cBossCasterOf<cBoss031Behaviour>;

// Inside this block C means the class and hides the file-wide namespace alias of the same name.
// Fields are bound by member pointer, so renaming or removing a member means changing this list
// too. Working state such as m_Loaded and the counters m_Winds, m_Tornadoes and m_Rings is not
// registered here.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss031Behaviour, "", "Tovrin1.dll") {
    using C = cBoss031Behaviour;
    klass
        .Fields<&C::SE_NAME, &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK007, &C::STATE_ATTACK003M,
                &C::STATE_ATTACK008, &C::STATE_LOOP_OFF, &C::SE_STRONGWIND_LOOP, &C::SE_TORNADE_LOOP, &C::SE_FLY_LOOP,
                &C::SE_LASER_LOOP, &C::SE_PILLAR, &C::SE_PILLAR_LOOP, &C::SE_SHOCKWAVE, &C::SE_SWORD_HIT,
                &C::SE_MAGIC_CAST, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_FIRE_INTERVAL, &C::ATK_A_EF_SCALE,
                &C::ATK_A_EF_WAIT, &C::ATK_A_EF_END, &C::ATK_A_EF2_WAIT, &C::ATK_A_EF2_END, &C::ATK_A_EF2_FADE,
                &C::ATK_A_POS_Z, &C::ATK_A_ANIM_SPEED, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_B_KEY_WAIT,
                &C::ATK_B_WAIT1, &C::ATK_B_WAIT1W, &C::ATK_B_CAST, &C::ATK_B_WAIT2, &C::ATK_B_Y2, &C::ATK_B_POS_Z1,
                &C::ATK_B_POS_Z2, &C::ATK_B_EF_POSZ1, &C::ATK_B_EF_POSZ2, &C::ATK_B_EF1_WAIT, &C::ATK_B_PILLAR_SPD0,
                &C::ATK_B_PILLAR_SPD, &C::ATK_B_JUDGE_TIME, &C::ATK_B_COOL, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK,
                &C::ATK_C_KEY_WAIT, &C::ATK_C_WAIT1, &C::ATK_C_WAIT2, &C::ATK_C_WIND_Z_SCALE, &C::ATK_C_WAIT_ARIA1,
                &C::ATK_C_WAIT_ARIA2, &C::ATK_C_POS_Z1, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2, &C::ATK_NA_POS_Z1,
                &C::ATK_NA_POS_Z2, &C::ATK_NA_EF_WAIT, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK,
                &C::ATK_NA_SERVANT_INT, &C::ATK_NA_SERVANT_NUM, &C::ATK_NA_SERVANT_SPEED, &C::ATK_NA_SERVANT_TIME1,
                &C::ATK_NA_SERVANT_TIME2, &C::ATK_NA_SERVANT_BULLET_SCALE, &C::ATK_NA_SERVANT_TIME3,
                &C::ATK_NA_SERVANT_BULLET_SPEED, &C::ATK_NA_SERVANT_KIND, &C::m_DistanceMin, &C::ATK_NB_WAIT1,
                &C::ATK_NB_WAIT2, &C::ATK_NB_EF_SCALE, &C::ATK_NB_EF_WAIT, &C::ATK_NB_EF2_WAIT, &C::ATK_NB_POS_Z,
                &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK, &C::ATK_NB_JUDGE_TIME, &C::ATK_NB_RING_SPEED0,
                &C::ATK_NB_RING_SPEED, &C::ATK_NB_SLOWDOWN_TIME, &C::ATK_NB_COLLISION_SCALE,
                &C::ATK_NB_COLLISION_RADIUS, &C::ATK_NB_COOL, &C::AIM_RATE, &C::START_SE_WAIT, &C::AIM_WAIT>()
        .Field<&C::m_WindObj>(kFieldPrivate)
        .Field<&C::m_WindSide>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_AimWait>(kFieldPrivate)
        .Field<&C::FireLaser00>(kFieldPrivate)
        .Field<&C::FireLaser01>(kFieldPrivate);
    klass.Method<&C::unload>();
}
