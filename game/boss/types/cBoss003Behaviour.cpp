/*
 * Runs a boss's four attacks as coroutines: each reads its tuning from the stage, opens, takes its
 * place and then holds while a clock method fires timed events. HoldAt is the shared step: it
 * places the body each frame, advances m_Clock through the given clock method and reports a death
 * through m_HoldDead, which a caller must read after a guarded hold. In the split the main body
 * and its copies run the same coroutine, and the copies write into the main body's m_DistanceMin.
 * ExecDamage routes a hit by m_AcceptPiyo first and by slot second. The effect prefabs are static,
 * so one load serves every body.
 */
#include "game/boss/types/cBoss003Behaviour.h"

#include "game/boss/cBossBladeRiderImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cChaseBoss003.h"
#include "game/chase/bullet/cChaseBulletBoss003.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
using namespace Tovrin1::Chase;

// The frame's member bodies come from cBossBladeRiderImpl.h and are instantiated here for this
// class, so that include has to stay above these two lines.
template class cBossRiderOf<cBoss003Behaviour>;
template class cBossBladeRiderOf<cBoss003Behaviour, cBossRiderOf<cBoss003Behaviour>>;

namespace {

// As HoldAt's ahead: m_Z stays at the value it had when the hold began. It is NaN like the next
// constant, so only the argument's position tells the two apart, and std::isnan has to test for it
// because NaN equals nothing.
constexpr float kNoAhead = std::numeric_limits<float>::quiet_NaN();
// As HoldAt's x: the side away from the player, taken again every frame.
constexpr float kAwayFromPlayer = std::numeric_limits<float>::quiet_NaN();

// Gives the value at `rate` (0 to 1) on the way from start to start + change. The second argument
// is a difference, not an end point, which is why callers pass x2 - x1.
float EaseInOut(float start, float change, float rate) {
    return cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad)(start, change, rate, 1);
}

// Makes an effect object carry an attack whose slowdown comes from the stage. A null object is
// skipped, so an effect that was not placed simply has no attack.
void AddAttack(const Obj<GameObject>& o, K kind, K decel) {
    if (o == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = o->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    // The stage value loses its fraction toward zero before it is stored: 2.9 becomes 2.0.
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
}

} // namespace

// ---- values ----

float cBoss003Behaviour::BladeSpeed(float stage, float current) {
    // Callers pass the field itself as `current`, so without a stage value the last speed stays in
    // force. A stage value of 25 gives 10 and 0.05 gives 0.1; the result divides later, so a
    // positive stage value must never end up as 0.
    return stage > 0 ? std::clamp(stage, 0.1f, 10.0f) : current;
}

void cBoss003Behaviour::BombValues(float a, float b, float& scale, float& interval) {
    // The first value decides for both: when it is not above 0, a set interval is replaced too.
    // Written as a negation, the test also catches NaN.
    if (!(a > 0)) {
        a = 1.0f;
        b = 0.3f;
    }
    scale = std::clamp(a, 0.1f, 10.0f);
    // A positive scale with an interval of 0 gives 0.01 here, which keeps the bombs' flight time,
    // a divisor in ActionTypeAtkB3, above zero.
    interval = std::clamp(b, 0.01f, 10.0f);
}

// ---- loading ----

void cBoss003Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    // The prefabs are static, so the first body to get here loads them for all and later bodies
    // skip the block. The bullet classes below are asked on every call.
    if (!m_Loaded) {
        m_SeObjOrg =
            cResources::LoadGameObject(std::string("Assets/ABResources/Chase/Boss/SE/") + SE_NAME.ToUTF8() + ".prefab");
        m_Aria_Demo_00Org =
            cResources::LoadGameObject(std::string(COMMON00) + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
        const std::string e = std::string(EFFPATH) + "Eff_Boss002_Type001_";
        m_Rush_ConfuMark_00Org = cResources::LoadGameObject(e + "Rush_ConfuMark_00.prefab");
        m_Rush_smoke_00Org = cResources::LoadGameObject(e + "Rush_smoke_00.prefab");
        m_Rush_01Org = cResources::LoadGameObject(e + "Rush_01.prefab");
        m_Smoke_00Org = cResources::LoadGameObject(e + "Smoke_00.prefab");
        m_Gun_01Org = cResources::LoadGameObject(e + "Gun_01.prefab");
        m_NearRollingAttack_00Org = cResources::LoadGameObject(e + "NearRollingAttack_00.prefab");
        m_NearRollingAttack_01Org = cResources::LoadGameObject(e + "NearRollingAttack_01.prefab");
        m_Loaded = true;
    }
    cChaseBullet0031::preload();
    cChaseBullet0032::preload();
    cChaseBullet0033::preload();
    cChaseBullet0034::preload();
    cChaseBullet0035::preload();
}

// Drops the shared prefabs for every body at once. Clearing m_Loaded is what makes the next
// preload fetch them again; without it the pointers would stay null.
void cBoss003Behaviour::unload() {
    m_Aria_Demo_00Org = m_Rush_ConfuMark_00Org = m_Rush_smoke_00Org = m_Rush_01Org = m_Smoke_00Org = m_Gun_01Org =
        m_NearRollingAttack_00Org = m_NearRollingAttack_01Org = nullptr;
    // The sound prefab stays: the next preload sets it again.
    m_Loaded = false;
    cChaseBullet0031::unload();
    cChaseBullet0032::unload();
    cChaseBullet0033::unload();
    cChaseBullet0034::unload();
    cChaseBullet0035::unload();
}

// ---- shared pieces ----

float cBoss003Behaviour::SideAwayFromPlayer() const {
    // A player exactly in the middle (0) counts as not right and gives 2.
    return m_MakeMap->GetPlayerX() > 0 ? -2.0f : 2.0f;
}

// With t at 0 or less no frame runs and the body is not moved. Otherwise the last frame may
// overshoot: 0.03 s at 0.016 s a frame takes two frames.
IEnumerator cBoss003Behaviour::HoldAt(float t, Clock clock, float x1, float ahead, bool guarded, bool clockFirst) {
    // Cleared on entry, so the flag speaks only for the latest hold; callers read it right after
    // their co_yield, before another hold can reset it.
    m_HoldDead = false;
    const float z1 = m_Z;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // Far attack A runs its clock first: what it throws leaves from where the boss stood after the last frame.
        if (clockFirst && clock != nullptr)
            (this->*clock)(m_Clock, dt);
        m_X = std::isnan(x1) ? SideAwayFromPlayer() : x1;
        // m_Z is kept relative to the boss's base position, so the distance from the player is
        // converted by taking GetBossZ away. It is worked out again each frame because both
        // reference points can move.
        m_Z = std::isnan(ahead) ? z1 : cMakeMap::GetPlayerOffset() + ahead - m_MakeMap->GetBossZ();
        if (!clockFirst && clock != nullptr)
            (this->*clock)(m_Clock, dt);
        ResetCollision2D();
        if (!guarded) {
            co_yield nullptr;
            continue;
        }
        // A guarded frame waits through the death check instead of a plain yield, and m_NextAction
        // is read only once that check has finished.
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

// Lets a projectile ask for a sound by field name. Names other than these two play nothing.
void cBoss003Behaviour::PlayBulletSe(std::string_view seField, const Obj<GameObject>& targetObj) {
    if (seField == "SE_WEAPON_SPIN_LOOP")
        PlayAudio(SE_WEAPON_SPIN_LOOP, targetObj);
    else if (seField == "SE_BOMB_EXPLO")
        PlayAudio(SE_BOMB_EXPLO, targetObj);
}

// ---- damage ----

void cBoss003Behaviour::ExecDamage(int64_t damageValue, int32_t flag) {
    // ExecDamage1st returns the remaining hit points and fills diff, which the split and copy
    // branches pass on in place of the raw damage.
    int64_t diff = 0;
    const int64_t hp = ExecDamage1st(damageValue, diff);
    // A killing hit disarms the split's stun first; otherwise the branch below would stun a main
    // body that has no hit points left.
    if (hp == 0)
        m_AcceptPiyo = false;
    // A hit in mid-rush takes the danger out of the rush effect: its fades are told to stop, and
    // its collisions and colliders are switched off and can no longer be locked on. The object
    // itself stays until its attack removes it.
    if (m_RushObj != nullptr) {
        const auto fades = m_RushObj->GetComponentsInChildren<Eff_EnemyEffFade>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
        const auto cs = m_RushObj->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < cs->Length(); ++i) {
            (*cs)[i]->set_enabled(false);
            (*cs)[i]->m_LockOn = (*cs)[i]->m_LockOnNext = false;
            if (const Obj<TavroEngine::Collider> c = (*cs)[i]->gameObject()->GetComponent<TavroEngine::Collider>())
                c->set_enabled(false);
        }
    }
    // Tested before the slot, and each branch returns, so one hit is handled by exactly one of the
    // three handlers. Only the main body arms this flag, in ActionTypeNAtkA.
    if (m_AcceptPiyo) {
        // The main body hit during the split: it is stunned and every copy dies with its gauge.
        SplitHit(diff, flag, false, false);
        return;
    }
    if (m_Slot != 0) {
        // A copy dies on any hit; only a weapon's sounds.
        CopyHit(flag, diff, false, false);
        return;
    }
    MainBodyHit(damageValue, flag, hp != 0, diff);
}

// ---- far attack A: the blade ----

void cBoss003Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_A_COOL_TIME))
        Judge(ATK_A_COOL);
    // The muzzle flash stands at the boss's own place and turn and rides on the control object.
    if (ClockPasses(c, n, ATK_A_GUN01_TIME) && m_ControlObject != nullptr)
        cBossForms::PlaceEffect(m_Gun_01Org, transform(), m_ControlObject->transform());
    if (ClockPasses(c, n, ATK_A_EF_TIME)) {
        const Ref<cChaseBullet0031> b = MakeRef<cChaseBullet0031>(m_MakeMap->gameObject());
        b->BULLET_SPEED = ATK_A_EF_SPEED;
        b->ORBITAL_RATE = ATK_A_EF_RATE;
        b->ORBITAL_ASPECT = ATK_A_EF_ASPECT;
        b->SUVDIVISIONS = ATK_A_EF_DIV;
        b->EASE_TYPE = ATK_A_EASE;
        // Called just before m_HandPos is read, so the blade leaves from the hand's place in this
        // frame. The x offset is divided by the lane size because m_X counts in lanes.
        HandToControl();
        if (b->EntryDirect(m_MakeMap->transform(), m_X + m_HandPos.x / cMakeMap::GetLaneSize(), m_HandPos.y,
                           m_MakeMap->GetBossZ() + m_Z + m_HandPos.z * 3.3333333f) != nullptr) {
            // Only a blade that really made an object is registered and counted as a shot.
            m_MakeMap->AddBullets(b);
            ++m_Shots;
        }
    }
    if (ClockPasses(c, n, ATK_A_TUTORIAL))
        ShowGuide(int32_t(ATK_A_TUTORIAL_MARK));
    curTime = n;
}

IEnumerator cBoss003Behaviour::ActionTypeAtkA() {
    ATK_A_EF_SPEED = BladeSpeed(cMakeMap::GetStageParam(K::BOSSVAR_001), ATK_A_EF_SPEED);
    co_yield Run(Open(A::ACTION_ATTACK_A));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, ATK_A_POS_SPD));
    SetAnimTrigger(STATE_ATTACK07);
    // Starts the dodge measurement afresh: the closest distance can only shrink during an attack,
    // so a value left from the previous one would spoil the judgement.
    m_DistanceMin = LARGE_NUM;
    m_Clock = 0;
    float x1 = m_X;
    // The blade's time away is inversely proportional to its speed: 2 gives 2.5 s, and the stage
    // limits of 0.1 and 10 give 50 s and 0.5 s.
    const float t2 = 5.0f / ATK_A_EF_SPEED;
    // Has to be set before the hold, since CheckAtkA compares the clock with it. With t2 at 2.5 s
    // and a rate of 0.5, the judgement comes 1.25 s after ATK_A_WAIT1.
    ATK_A_COOL_TIME = ATK_A_WAIT1 + t2 * ATK_A_COOL_TIME_RATE;
    co_yield Run(HoldAt(ATK_A_WAIT1 + t2, &cBoss003Behaviour::CheckAtkA, x1, ATK_A_POS_Z, true, true));
    if (m_HoldDead)
        co_return;
    SetAnimTrigger(STATE_ATTACK07_OFF);
    StartCoroutine(ActionTypeAtkA1(ATK_A_SE_CATCH));
    x1 = m_X;
    // m_Clock is not reset between the two holds, so an event timed later than the first hold
    // still fires in this one.
    co_yield Run(HoldAt(ATK_A_WAIT3, &cBoss003Behaviour::CheckAtkA, x1, ATK_A_POS_Z, true, true));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- far attack B: the bombs ----

void cBoss003Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    // The throw runs as its own coroutine because it is spread over several frames, while this
    // method has to return within one.
    if (ClockPasses(c, n, ATK_B_EF_TIME))
        StartCoroutine(ActionTypeAtkB2());
    if (ClockPasses(c, n, ATK_B_TUTORIAL))
        ShowGuide(int32_t(ATK_B_TUTORIAL_MARK));
    curTime = n;
}

IEnumerator cBoss003Behaviour::ActionTypeAtkB() {
    BombValues(cMakeMap::GetStageParam(K::BOSSVAR_002), cMakeMap::GetStageParam(K::BOSSVAR_003), ATK_B_EF_SCALE,
               ATK_B_EF_INTERVAL);
    co_yield Run(Open(A::ACTION_ATTACK_B));
    SetNotCollision2D(true);
    co_yield Run(ActionMovePX(0, ATK_B_POS_Z, ATK_B_POS_SPD));
    SetAnimTrigger(STATE_ATTACK05);
    m_DistanceMin = LARGE_NUM;
    m_Clock = 0;
    const int32_t n = ATK_B_EF_TOP != nullptr ? ATK_B_EF_TOP->Length() : 0;
    // Long enough for the last bomb: with the default times and four heights, 0.5 + 2.5 + 0.5 * 4
    // = 5 s, while the last flight ends about 4.5 s in. A null height table counts as no bombs.
    co_yield Run(HoldAt(ATK_B_WAIT1 + ATK_B_EF_TIME + ATK_B_EF_INTERVAL * float(n), &cBoss003Behaviour::CheckAtkB, m_X,
                        ATK_B_POS_Z, true));
    if (m_HoldDead)
        co_return;
    // The blast size widens the distance that is judged: the defaults give 2.0 + 1.0 * 0.5 = 2.5.
    Judge(ATK_B_COOL + ATK_B_EF_SCALE * 0.5f);
    Closing();
}

// Start and end are read once, so the whole row lies on one line even if the boss or player moves
// during the throw. One bomb starts per frame.
IEnumerator cBoss003Behaviour::ActionTypeAtkB2() {
    HandToControl();
    const float x1 = m_X + m_HandPos.x * (1.0f / cMakeMap::GetLaneSize());
    const float z1 = m_MakeMap->GetBossZ() + m_Z + m_HandPos.z * 3.3333333f;
    const float z2 = cMakeMap::GetPlayerOffset();
    const int32_t n = ATK_B_EF_TOP != nullptr ? ATK_B_EF_TOP->Length() : 0;
    for (int32_t i = 0; i < n; ++i) {
        // Splits the way to the player evenly, the last bomb landing at the player's offset: from
        // 70 to 10 with three bombs the targets are 50, 30 and 10.
        const float targetZ = z1 + (z2 - z1) * (float(i + 1) / float(n));
        StartCoroutine(ActionTypeAtkB3(i, x1, z1, targetZ));
        co_yield nullptr;
    }
}

IEnumerator cBoss003Behaviour::ActionTypeAtkB3(int32_t idx, float x1, float z1, float targetZ) {
    const Ref<cChaseBullet0032> b = MakeRef<cChaseBullet0032>(m_MakeMap->gameObject());
    // Flight time grows with the index, so the bombs land one interval apart: 0.5, 1.0 and 1.5 s
    // at the default interval. idx has to lie within ATK_B_EF_TOP, which the caller's loop
    // ensures.
    const float c = ATK_B_EF_INTERVAL * float(idx + 1);
    b->TOP_Y = (*ATK_B_EF_TOP)[idx];
    b->LIFE_SPAN2 = c;
    b->LIFE_SPAN1 = c - ATK_B_EF_TIME2;
    // Distance and time both grow with idx + 1, so every bomb of a row gets the same speed: 20
    // units in 0.5 s and 40 units in 1.0 s are both 40 a second before the factor.
    b->BULLET_SPEED = ATK_B_EF_SPEED * (z1 - targetZ) / c;
    b->BOMB_SCALE = ATK_B_EF_SCALE;
    // Registered whatever the entry gave: the stage's purge drops a bomb that made no object.
    b->EntryDirect(m_MakeMap->transform(), x1, m_HandPos.y, z1);
    m_MakeMap->AddBullets(b);
    ++m_Shots;
    // The mark follows at half of idx intervals, always before the bomb's time is up: the third
    // bomb (idx 2) flies 1.5 s and its mark appears after 0.5 s.
    if (idx >= 1)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_INTERVAL * float(idx) * 0.5f);
    const Ref<cChaseBullet0034> m = MakeRef<cChaseBullet0034>(m_MakeMap->gameObject());
    if (m->EntryDirect(m_MakeMap->transform(), x1, ATK_B_EF_MARKY, targetZ, ATK_B_EF_SCALE) != nullptr) {
        // The bomb is given its mark only when the mark has an object. Marks are registered as
        // bullets but not counted in m_Shots.
        b->m_Mark = m;
        m_MakeMap->AddBullets(m);
    }
    co_yield nullptr;
}

// ---- near attack A: the split ----

void cBoss003Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (m_Slot == 0 && ClockPasses(c, n, ATK_NA_SMOKE))
        Place(m_Rush_smoke_00Org, gameObject());
    curTime = n;
}

// Slots 1 to 4 read entries 0 to 3 of the main body's order, so SetRandomIndex has to run before
// the copies are spawned. An entry of 2 at an interval of 0.3 gives a wait of 0.6 s.
void cBoss003Behaviour::PrepareCopy(cBoss003Behaviour& copy, const Ref<cChaseEnemy>&, int32_t slot) {
    // Each copy waits its turn in the random order to rush.
    copy.ATK_NA_WAIT2B = ATK_NA_INTERVAL * float(posIdx[size_t(slot - 1)]);
}

// Run by the main body and by each copy. The main body prepares and spawns, a copy joins at the
// spread, both rush, and only the main body goes on to the judgement and the retreat.
IEnumerator cBoss003Behaviour::ActionTypeNAtkA() {
    float a = cMakeMap::GetStageParam(K::BOSSVAR_004), b = cMakeMap::GetStageParam(K::BOSSVAR_005),
          c = cMakeMap::GetStageParam(K::BOSSVAR_006), d = cMakeMap::GetStageParam(K::BOSSVAR_007);
    // The first value stands for the set: when it is not above 0, all four take their defaults,
    // even those the stage did fill in.
    if (!(a > 0)) {
        a = 10;
        b = 0.3f;
        c = 4;
        d = 10;
    }
    ATK_NA_SPEED = std::clamp(a, 0.1f, 10.0f);
    ATK_NA_INTERVAL = std::clamp(b, 0.01f, 5.0f);
    ATK_NA_PIYO_TIME = std::clamp(c, 0.01f, 10.0f);
    ATK_NA_PIYOZ = std::clamp(d, 0.1f, 20.0f);
    co_yield Run(Open(A::ACTION_NEAR_ATTACK_A));
    SetNotCollision2D(true);
    m_Clock = 0;
    const Ref<cChaseRaceView> view = m_MakeMap->get_raceView();
    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    if (m_Slot != 0) {
        if (view != nullptr)
            view->SetEnemyHp(enemy.hp, enemy.hpMax, m_Slot);
        SetAnimTrigger(STATE_ATTACK02B);
    } else {
        m_DistanceMin = LARGE_NUM;
        if (m_MakeMap->get_ChaseCamera() != nullptr)
            m_MakeMap->get_ChaseCamera()->SetBossAim(0);
        co_yield Run(ActionMoveZ(ATK_NA_POS_Z1, 1.0f));
        // The main body's lane. CopyLane gives the copies the rest: with the main body in lane 0,
        // slots 1 to 4 take -2, -1, 1 and 2.
        m_BodyX = TavroEngine::Random::Range(-2, 3);
        Place(m_Aria_Demo_00Org, gameObject());
        PlayAudio(SE_MAGIC_CAST, nullptr);
        SetAnimTrigger(STATE_ATTACK02);
        m_Clock = 0;
        co_yield Run(HoldAt(ATK_NA_WAIT1, &cBoss003Behaviour::CheckAtkNA, m_X, ATK_NA_POS_Z1, false));
        // A target lock on the boss is released before the copies appear, on both sides: the
        // player's reference and the boss's targeted flag.
        if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
            player != nullptr && player->TappedEnemy != nullptr && player->TappedEnemy == m_MakeMap->GetBoss()) {
            player->TappedEnemy = nullptr;
            m_MakeMap->GetBoss()->set_Targeted(false);
        }
        PlayAudio(SE_DIVISION, nullptr);
        SetRandomIndex(4);
        // The main body waits five intervals, 1.5 s at 0.3, while the copies wait by their place
        // in the random order.
        ATK_NA_WAIT2B = ATK_NA_INTERVAL * float(ATK_NA_BUNSIN_NUM);
        co_yield Run(SpawnCopies(&cBoss003Behaviour::PrepareCopy));
        StartCoroutine(ActionTypeNAtkA1(ATK_NA_WAIT2 + ATK_NA_TUTORIAL));
        // Armed only once the copies exist. From here until the end of the main body's rush, a hit
        // on it goes to SplitHit in ExecDamage.
        m_AcceptPiyo = true;
    }
    float x1 = m_X;
    const float x2 = ATK_NA_SCALE_X * float(m_BodyX);
    // The spread to the body's lane.
    for (float t = ATK_NA_WAIT2; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // The last step can push t below 0, so the clamp makes the spread end exactly on x2: t =
        // -0.01 of 0.5 s would otherwise give 1.02.
        const float rate = ATK_NA_WAIT2 > 0 ? std::clamp((ATK_NA_WAIT2 - t) / ATK_NA_WAIT2, 0.0f, 1.0f) : 1.0f;
        m_X = EaseInOut(x1, x2 - x1, rate);
        m_Z = cMakeMap::GetPlayerOffset() + ATK_NA_POS_Z1 - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield nullptr;
    }
    co_yield Run(HoldAt(ATK_NA_WAIT2B, nullptr, m_X, ATK_NA_POS_Z1, false));
    x1 = m_X;
    // The rush.
    const Ref<cChaseBullet0035> w = MakeRef<cChaseBullet0035>(m_MakeMap->gameObject());
    // The wave is placed in stage coordinates, so the boss's base position is added back to the
    // relative m_Z.
    if (w->EntryDirect(m_MakeMap->transform(), m_X, ATK_NA_SONIC_Y, m_Z + m_MakeMap->GetBossZ()) != nullptr) {
        m_MakeMap->AddBullets(w);
        ++m_Shots;
    }
    m_RushObj = Place(m_Rush_01Org, gameObject());
    // Each body's rush effect carries its own attack. It is kept in m_RushObj so that ExecDamage
    // can disable it when that body is hit.
    AddAttack(m_RushObj, K::BOSS_ATTACK_NA, K::BOSS_DECELERATION_NA);
    const float z1 = m_Z;
    // With the defaults 10 / 10 = 1 s. ATK_NA_SPEED is clamped to at least 0.1 above, so this
    // cannot divide by zero.
    const float rushTime = ATK_NA_WAIT2C / ATK_NA_SPEED;
    const float sx = cMakeMap::GetLaneSize(), sz = cMakeMap::GetCollision2DScaleY();
    PlayAudio(SE_RUSH, nullptr);
    // The closest approach of all bodies is gathered in the main body's component, because it
    // alone judges the dodge, once, after its own rush.
    const Obj<cBoss003Behaviour> main = m_MakeMap->GetBossBehaviour().As<cBoss003Behaviour>();
    for (float t = rushTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = std::clamp((rushTime - t) / rushTime, 0.0f, 1.0f);
        m_X = EaseInOut(x1, x2 - x1, rate);
        // The end point follows the player each frame while z1 stays fixed, so the rush still
        // arrives at ATK_NA_POS_Z2 from a player who has moved.
        const float z2 = cMakeMap::GetPlayerOffset() + ATK_NA_POS_Z2 - m_MakeMap->GetBossZ();
        m_Z = EaseInOut(z1, z2 - z1, rate);
        ResetCollision2D();
        if (main != nullptr) {
            const cMakeMap& mm = *m_MakeMap;
            // A jumping or invincible player is not measured. Once the distance is 0 it stays 0,
            // so a later body passing farther off cannot undo it.
            if (!mm.get_PlayerInvincible() && main->m_DistanceMin > 0 && !mm.IsJumping()) {
                // Lane and depth are scaled to their sizes before the root, since a step in x and
                // a step in z are not the same length.
                const float dx = mm.GetPlayerX() * sx - m_X * sx, dz = mm.GetPlayerZ() * sz - m_Z * sz;
                main->m_DistanceMin = std::min(main->m_DistanceMin, std::sqrt(dx * dx + dz * dz));
            }
            // Damage or a barrier wait overrides the measured distance with 0.
            if (mm.get_DamageCameraCount() > 0 || mm.get_BarrierWaitCount() > 0)
                main->m_DistanceMin = 0;
        }
        co_yield nullptr;
    }
    // The collision, the gauge and the slot are given up before the object is destroyed, so the
    // stage no longer lists a body that is going away. The return keeps copies out of the steps
    // below.
    if (m_Slot != 0) {
        // A copy vanishes after its rush.
        if (const Ref<cChaseBoss003> e = RefAs<cChaseBoss003>(m_MakeMap->get_ChaseBosses()[size_t(m_Slot)]))
            e->DestroyCollision2D();
        if (view != nullptr)
            view->DestroyBossGauge(m_Slot);
        m_MakeMap->SetChaseBossSlot(m_Slot, nullptr);
        // The parent goes with the body when there is one; destroying only this object would leave
        // the parent behind.
        TavroEngine::Object::Destroy(transform()->parent() != nullptr ? transform()->parent()->gameObject()
                                                                      : gameObject());
        co_return;
    }
    Judge(ATK_NA_COOL);
    // The stun chance ends with the rush: from here a hit on the main body takes the ordinary
    // path.
    m_AcceptPiyo = false;
    if (m_RushObj != nullptr)
        TavroEngine::Object::Destroy(m_RushObj);
    // ExecDamage tests this pointer on every hit, so it must not keep pointing at the destroyed
    // effect.
    m_RushObj = nullptr;
    SetAnimTrigger(STATE_ATTACK02C);
    co_yield Run(HoldAt(ATK_NA_WAIT3, nullptr, kAwayFromPlayer, ATK_NA_POS_Z2, true));
    if (m_HoldDead)
        co_return;
    {
        // Chosen once for the glide, unlike the hold before it, so the boss keeps its side even
        // when the player crosses the middle.
        const float side = SideAwayFromPlayer();
        const float zs = m_Z;
        m_HoldDead = false;
        for (float t = ATK_NA_WAIT4; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            const float rate = ATK_NA_WAIT4 > 0 ? std::clamp((ATK_NA_WAIT4 - t) / ATK_NA_WAIT4, 0.0f, 1.0f) : 1.0f;
            m_X = side;
            const float z2 = cMakeMap::GetPlayerOffset() + ATK_NA_POS_Z3 - m_MakeMap->GetBossZ();
            m_Z = EaseInOut(zs, z2 - zs, rate);
            ResetCollision2D();
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    co_yield Run(HoldAt(ATK_NA_WAIT5, nullptr, m_X, ATK_NA_POS_Z3, true));
    if (m_HoldDead)
        co_return;
    // Undoes the SetBossAim(0) from the start of the split.
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1);
    Closing();
}

// The stun that follows a split: spin in place, slide to ATK_NA_PIYOZ in front of the player, stay
// there for ATK_NA_PIYO_TIME, then recover. The loop sound and the unconscious state are set as a
// pair and lifted as a pair at the end.
IEnumerator cBoss003Behaviour::ActionTypeNAtkA2() {
    SetAnimTrigger(STATE_DAMAGE_SPIN);
    co_yield Run(HoldAt(ATK_NA_SPIN_TIME, nullptr, m_X, kNoAhead, true));
    if (m_HoldDead)
        co_return;
    const float z1 = m_Z;
    PlayAudio(SE_STUN_LOOP, nullptr);
    SetUnconscious(true);
    // A speed of 0 or less gives no slide: the first loop is skipped, so its division by t0 never
    // happens, and the boss stands at the stun distance from the next loop's first frame.
    const float t0 = ATK_NA_PIYO_SPEED > 0 ? ATK_NA_PIYO_TIME0 / ATK_NA_PIYO_SPEED : 0.0f;
    const Obj<GameObject> mark = Place(m_Rush_ConfuMark_00Org, gameObject());
    for (float t = t0; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = std::clamp((t0 - t) / t0, 0.0f, 1.0f);
        const float z2 = cMakeMap::GetPlayerOffset() + ATK_NA_PIYOZ - m_MakeMap->GetBossZ();
        m_Z = EaseInOut(z1, z2 - z1, rate);
        ResetCollision2D();
        co_yield nullptr;
        // A death request ends the stun where it stands: the death takes the boss from here.
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    for (float t = ATK_NA_PIYO_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // Recomputed each frame so the stunned boss keeps its distance while the player moves.
        m_Z = cMakeMap::GetPlayerOffset() + ATK_NA_PIYOZ - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield nullptr;
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (mark != nullptr)
        TavroEngine::Object::Destroy(mark);
    StopAudio(SE_STUN_LOOP);
    SetUnconscious(false);
    SetAnimTrigger(STATE_SPIN_OFF);
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1);
    Closing();
}

// ---- near attack B: the roll ----

void cBoss003Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NB_MO_TIME))
        SetAnimTrigger(STATE_LOOP_OFF);
    if (ClockPasses(c, n, ATK_NB_EF1_TIME))
        Place(m_NearRollingAttack_01Org, m_ControlObject);
    if (ClockPasses(c, n, ATK_NB_EF_TIME)) {
        // The fire is kept in a member because it outlives this clock: ChargeSpin hands it to the
        // charge and ChargeDone removes it.
        m_RollingAttackObj = Place(m_NearRollingAttack_00Org, gameObject());
        AddAttack(m_RollingAttackObj, K::BOSS_ATTACK_NB, K::BOSS_DECELERATION_NB);
    }
    if (ClockPasses(c, n, ATK_NB_SE_TIME))
        PlayAudio(SE_FIRE_SPIN, nullptr);
    if (ClockPasses(c, n, ATK_NB_TUTORIAL))
        ShowGuide(int32_t(ATK_NB_TUTORIAL_MARK));
    curTime = n;
}

IEnumerator cBoss003Behaviour::ActionTypeNAtkB() {
    float a = cMakeMap::GetStageParam(K::BOSSVAR_008), b = cMakeMap::GetStageParam(K::BOSSVAR_009);
    // As in the split, the first value decides for both, so a speed of 0 also replaces the stun
    // wait with 3.
    if (!(a > 0)) {
        a = 10;
        b = 3;
    }
    ATK_NB_SPEED = std::clamp(a, 0.1f, 10.0f);
    ATK_NB_PIYO_WAIT = std::clamp(b, 0.01f, 10.0f);
    co_yield Run(Open(A::ACTION_NEAR_ATTACK_B));
    SetNotCollision2D(true);
    SetAnimBool(STATE_ATTACK01, true);
    m_Clock = 0;
    // Depth is pinned, so the roll winds up where the boss stands and the forward movement is left
    // to Charge. CheckAtkNB runs only in this hold, so an event timed after ATK_NB_WAIT1 would not
    // fire.
    co_yield Run(HoldAt(ATK_NB_WAIT1, &cBoss003Behaviour::CheckAtkNB, m_X, kNoAhead, true));
    if (m_HoldDead)
        co_return;
    co_yield Run(Charge(ATK_NB_PIYO_WAIT));
}

// Clearing the pointer after the destroy makes ChargeSpin return null until the next roll places
// new fire.
void cBoss003Behaviour::ChargeDone() {
    if (m_RollingAttackObj != nullptr)
        TavroEngine::Object::Destroy(m_RollingAttackObj);
    m_RollingAttackObj = nullptr;
}

// ---- death ----

void cBoss003Behaviour::CopySmoke() {
    Place(m_Smoke_00Org, m_ControlObject);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss003Behaviour, "", "Tovrin1.dll") {
    using C = cBoss003Behaviour;
    // Inherited fields are listed through C beside the class's own. Those marked kFieldPrivate
    // hold values made while running, such as ATK_A_COOL_TIME, which far attack A computes anew
    // each time.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::RIGHT_HAND, &C::BIKE_BODY_NAME, &C::SE_NAME, &C::SE_ENGINE_LOOP,
                &C::SE_WEAPON_SPIN_LOOP, &C::SE_WEAPON_CATCH, &C::SE_BOMB_EXPLO, &C::SE_TURN, &C::SE_MAGIC_CAST,
                &C::SE_DIVISION, &C::SE_RUSH, &C::SE_SPIN, &C::SE_STUN_LOOP, &C::SE_WEAPON_STANDBY, &C::SE_FIRE_SPIN,
                &C::SE_CRASH, &C::SE_SWORD_HIT, &C::STATE_ATTACK07, &C::STATE_ATTACK07_OFF, &C::STATE_ATTACK05,
                &C::STATE_ATTACK01, &C::STATE_ATTACK02, &C::STATE_ATTACK02B, &C::STATE_ATTACK02C, &C::STATE_DAMAGE_SPIN,
                &C::STATE_SPIN_OFF, &C::STATE_LOOP_OFF, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH_L,
                &C::STATE_DEATH_R>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_POS_SPD,
                &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_SE_CATCH, &C::ATK_A_GUN01_TIME,
                &C::ATK_A_EF_TIME, &C::ATK_A_EF_POS_Y, &C::ATK_A_EF_SPEED, &C::ATK_A_EF_RATE, &C::ATK_A_EF_ASPECT,
                &C::ATK_A_COOL_TIME_RATE>()
        .Field<&C::ATK_A_COOL_TIME>(kFieldPrivate)
        .Fields<&C::ATK_A_COOL, &C::ATK_A_EASE, &C::ATK_A_EF_DIV, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK,
                &C::ATK_B_POS_Z, &C::ATK_B_POS_SPD, &C::ATK_B_WAIT1, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK,
                &C::ATK_B_EF_MARKY, &C::ATK_B_EF_TIME, &C::ATK_B_EF_SCALE, &C::ATK_B_EF_INTERVAL, &C::ATK_B_EF_TIME2,
                &C::ATK_B_EF_TOP, &C::ATK_B_EF_SPEED, &C::ATK_B_COOL, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_WAIT2B, &C::ATK_NA_WAIT2C, &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT4, &C::ATK_NA_WAIT5,
                &C::ATK_NA_SCALE_X, &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z2, &C::ATK_NA_POS_Z3, &C::ATK_NA_SONIC_Y,
                &C::ATK_NA_SMOKE, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK, &C::ATK_NA_BUNSIN, &C::ATK_NA_SPEED,
                &C::ATK_NA_INTERVAL, &C::ATK_NA_PIYO_TIME0, &C::ATK_NA_PIYO_SPEED, &C::ATK_NA_PIYO_TIME,
                &C::ATK_NA_PIYOZ, &C::ATK_NA_SPIN_TIME, &C::ATK_NA_FADE, &C::ATK_NA_COOL, &C::m_AcceptPiyo>()
        .Field<&C::m_RushObj>(kFieldPrivate)
        .Fields<&C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_MO_TIME, &C::ATK_NB_EF1_TIME, &C::ATK_NB_EF_TIME,
                &C::ATK_NB_SE_TIME, &C::ATK_NB_SPEED, &C::ATK_NB_AFTER_WAIT, &C::ATK_NB_PIYO_WAIT, &C::ATK_NB_MIN_TIME,
                &C::ATK_NB_LENGTH, &C::ATK_NB_LIMIT_X, &C::ATK_NB_LIMIT_Z2, &C::ATK_NB_RADIUS, &C::ATK_NB_COOL,
                &C::ATK_NB_POS_Z1, &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK, &C::m_DistanceMin, &C::m_BodyX>()
        .Field<&C::m_BikeAnim>(kFieldPrivate)
        .Field<&C::m_HandPos>(kFieldPrivate)
        .Field<&C::m_RollingAttackObj>(kFieldPrivate);
    klass.Method<&cBoss003Behaviour::unload>();
}
