/*
 * Runs boss 021's attacks as coroutines: each one moves the boss into place, plays an animation,
 * holds for tuned times and then calls Closing. Far attack A and near attacks B and C also start a
 * helicopter coroutine that runs beside the boss's own and is not waited for. Timed events hang on
 * m_Clock, which an attack sets to zero and the check functions compare with tuned moments. A
 * death seen during a hold ends the attack at once, before Closing. Effects and projectiles come
 * from templates that preload must have loaded first.
 */
#include "game/boss/types/cBoss021Behaviour.h"

#include "game/boss/cBossRiderImpl.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/types/cChaseBossBikeTypes.h"
#include "game/chase/bullet/cChaseBulletBoss021.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <vector>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// The rider frame's bodies come from cBossRiderImpl.h; this explicit instantiation emits them for
// this boss in this unit.
template class cBossRiderOf<cBoss021Behaviour>;

namespace {

// A copy of `prefab` at `at`, parented to it; none without the template or the place.
Obj<GameObject> Under(const Obj<GameObject>& prefab, const Obj<Transform>& at) {
    return cBossForms::PlaceEffect(prefab, at);
}

// The search takes in the root itself and inactive children. With `last` set it walks the whole
// list and the last match wins; without it the first match ends the walk. If two parts are called
// muzzleR1, HeliAction1 therefore gets the second. No match gives null.
Obj<Transform> FindNamed(const Obj<GameObject>& root, const char16_t* name, bool last) {
    Obj<Transform> found;
    if (root == nullptr)
        return found;
    const auto all = root->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name) {
            found = (*all)[i];
            if (!last)
                break;
        }
    return found;
}

// The helicopter actions call this without testing their object first, so a helicopter that did
// not enter, or one with no animator, must simply do nothing here.
void Trigger(const Obj<GameObject>& heli, const char16_t* name) {
    if (heli == nullptr)
        return;
    if (const Obj<TavroEngine::Animator> anim = heli->GetComponentInChildren<TavroEngine::Animator>(); anim != nullptr)
        anim->SetTrigger(System::String(name));
}

// Covers the whole hierarchy, inactive children included. With `destroy` the components are
// removed for good, as for the mines that must not hit; without it they stay on the object, only
// disabled, as for the spin effect. A null object is accepted.
void CollidersOff(const Obj<GameObject>& o, bool destroy) {
    if (o == nullptr)
        return;
    const auto cs = o->GetComponentsInChildren<TavroEngine::Collider>(true);
    for (int32_t i = 0; i < cs->Length(); ++i) {
        if (destroy)
            TavroEngine::Object::Destroy((*cs)[i]);
        else
            (*cs)[i]->set_enabled(false);
    }
}

} // namespace

// ---- set-up ----

void cBoss021Behaviour::preload() {
    // Without a stage nothing is loaded, neither the effects nor the projectiles' own resources,
    // and m_Loaded stays as it was.
    if (m_MakeMap == nullptr)
        return;
    // The sound object stands outside the m_Loaded test and is asked for on each call; its file
    // name is built from SE_NAME.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (!m_Loaded) {
        m_Aria_Demo_00Org =
            cResources::LoadGameObject("Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/"
                                       "Eff_EnemyMagicAria_Demo_00.prefab");
        m_MuzzleSmoke_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss010_Type001_MuzzleSmoke_00.prefab");
        m_NearRushAttack_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss010_Type001_NearRushAttack_00.prefab");
        m_MachineGun_MuzzleFlash_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss010_Type001_MachineGun_MuzzleFlash_00.prefab");
        m_SpinAttack_00Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss010_Type001_SpinAttack_00.prefab");
        m_SpinAttack_01Org =
            cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss010_Type001_SpinAttack_01.prefab");
        m_Loaded = true;
    }
    // The projectile classes are preloaded on each call, whatever m_Loaded says. A class added
    // here needs its partner line in unload, and the other way round.
    C::cChaseBullet0211::preload();
    C::cChaseBullet02111::preload();
    C::cChaseBullet02112::preload();
    C::cChaseBullet0212::preload();
    C::cChaseBullet0213::preload();
    C::cChaseBullet0214::preload();
    C::cChaseBullet0215::preload();
    C::cChaseBullet0216::preload();
    C::cChaseBullet0217::preload();
    C::cChaseBullet0218::preload();
    C::cChaseBullet0219::preload();
}

void cBoss021Behaviour::unload() {
    // The templates and m_Loaded have to be cleared together: with the flag left set, the next
    // preload would skip the loading and the effects would have no template to copy.
    m_Aria_Demo_00Org = m_MuzzleSmoke_00Org = m_NearRushAttack_00Org = m_MachineGun_MuzzleFlash_00Org = nullptr;
    m_SpinAttack_00Org = m_SpinAttack_01Org = nullptr;
    m_SeObjOrg = nullptr;
    m_Loaded = false;
    C::cChaseBullet0211::unload();
    C::cChaseBullet02111::unload();
    C::cChaseBullet02112::unload();
    C::cChaseBullet0212::unload();
    C::cChaseBullet0213::unload();
    C::cChaseBullet0214::unload();
    C::cChaseBullet0215::unload();
    C::cChaseBullet0216::unload();
    C::cChaseBullet0217::unload();
    C::cChaseBullet0218::unload();
    C::cChaseBullet0219::unload();
}

// Looks for the two wheels by exact name, inactive parts included. If a name occurs twice the
// later part wins; if it is absent the field keeps what it had, and LateUpdate passes over a null
// wheel.
void cBoss021Behaviour::FindParts() {
    const auto all = gameObject()->GetComponentsInChildren<Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const System::String name = (*all)[i]->gameObject()->name();
        if (name == FRONT_TIRE)
            m_FrontTireObj = (*all)[i]->gameObject();
        else if (name == REAR_TIRE)
            m_RearTireObj = (*all)[i]->gameObject();
    }
}

float cBoss021Behaviour::NextTireAngle(float angle, float deltaTime) {
    // Rolling at 6 units a second turns a wheel by 6 * deltaTime / TireRadius radians, changed to
    // degrees here. TireRadius must not be 0.
    angle += deltaTime * RADIAN2DEGREE * 6.0f / TireRadius;
    // One full turn is taken off per call so that the number stays small: 359 plus a step of 3
    // gives 362, stored as 2.
    if (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

// Both wheels are given the same angle, and only then is it advanced for the next frame. The angle
// goes on counting even when a wheel is missing.
void cBoss021Behaviour::LateUpdate() {
    if (m_FrontTireObj != nullptr)
        m_FrontTireObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0));
    if (m_RearTireObj != nullptr)
        m_RearTireObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0));
    m_TireAngle = NextTireAngle(m_TireAngle, TavroEngine::Time::deltaTime());
}

// ---- pieces ----

void cBoss021Behaviour::GuideAt(float& curTime, float deltaTime, float at, eActionGuide guide) {
    // The moment is tested against the stretch of time this frame covers, so the guide shows once,
    // in the frame that crosses it. With the clock at 0.98, a frame of 0.03 and `at` 1.0 it shows
    // now, and the next frame starts from 1.01. The clock must be advanced after the test.
    if (ClockPasses(curTime, curTime + deltaTime, at))
        ShowGuide(int32_t(guide));
    curTime += deltaTime;
}

float cBoss021Behaviour::Ahead(float distance) const {
    // Gives a z in the boss's own terms, counted from GetBossZ() as m_Z is. With a player offset
    // of 5, a distance of 20 and a boss z of 10 the result is 15.
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

IEnumerator cBoss021Behaviour::Wait(float t) {
    // The time is taken off before the yield, so the frame in which the wait begins counts too:
    // 0.05 s at 0.02 s a frame yields three times. Zero or less yields no frame, which the callers
    // rely on when a remainder comes out negative. There is no dead check.
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
}

// The clip name is taken by value because the coroutine outlives the call that made it; a
// reference could dangle during the wait. The helicopter actions start this beside themselves, so
// the voice line's delay does not add to their own waits.
IEnumerator cBoss021Behaviour::PlayNa(System::String na, float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayAudio(na, nullptr);
}

Obj<GameObject> cBoss021Behaviour::Place(const Ref<cChaseEnemy>& shot, float x, float y, float z) {
    // Only a shot that really made an object is handed to the stage and counted in m_Shots. The
    // null result tells the caller to leave out whatever depends on the shot.
    const Obj<GameObject> o = shot->EntryDirect(m_MakeMap->transform(), x, y, z);
    if (o != nullptr) {
        m_MakeMap->AddBullets(shot);
        ++m_Shots;
    }
    return o;
}

IEnumerator cBoss021Behaviour::ActionTypeDead() {
    // Only the parts of the body showing fade out. The helicopter actions take no notice of the death; what they
    // left up stays until the mission's closing takes the stage away.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

// ---- far attack A: the helicopter's rockets ----

IEnumerator cBoss021Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A));
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, 1.0f));
    // Started, not awaited: the rockets follow HeliAction1's own waits while the boss goes on with
    // its animation and its two holds. ATK_A_WAIT1 and ATK_A_WAIT2 therefore have to be tuned
    // together with the helicopter's times.
    StartCoroutine(HeliAction1());
    SetAnimBool(STATE_ATTACK01, true);
    m_Clock = 0;
    // The place is noted once, after the move, and given to both holds, so the boss is kept at the
    // same spot through the whole attack.
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_A_WAIT1, nullptr, x1, z1));
    // The hold runs as a coroutine of its own and can end only itself, so the death comes back
    // through m_HoldDead. It has to be tested after each hold, before anything else of the attack
    // is done.
    if (m_HoldDead)
        co_return;
    SetAnimBool(STATE_ATTACK01, false);
    co_yield Run(Hold(ATK_A_WAIT2, &cBoss021Behaviour::CheckAtkA, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- far attack B: the ray balls ----

IEnumerator cBoss021Behaviour::ActionTypeAtkB() {
    co_yield Run(Opening(A::ACTION_ATTACK_B));
    co_yield Run(ActionMoveZ(ATK_B_POS_Z, 1.0f));
    Effect(m_Aria_Demo_00Org, transform());
    PlayAudio(SE_MAGIC_CIRCLE, nullptr);
    SetAnimTrigger(STATE_ATTACK04);
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_B_WAIT1, nullptr, x1, z1));
    if (m_HoldDead)
        co_return;
    // The clock starts with the first ball, not with the magic circle, so CheckAtkB's moments
    // leave out ATK_B_WAIT1. m_DistanceMin goes back to LARGE_NUM so that a distance left by an
    // earlier attack cannot count in the grading below.
    m_Clock = 0;
    m_DistanceMin = LARGE_NUM;
    for (int32_t i = 0; i < ATK_B_BULLET_NUM; ++i) {
        const Ref<C::cChaseBullet0211> ball = MakeRef<C::cChaseBullet0211>(m_MakeMap->gameObject());
        ball->BULLET_SPEED = ATK_B_BULLET_SPEED;
        ball->RANGE_WIDTH = ATK_B_BULLET_RANGE_WIDTH;
        ball->HORMING_RATE = ATK_B_BULLET_HORMING;
        // The ball's tunings are set before it enters. The stage wants an absolute z, hence
        // GetBossZ() is added to m_Z. A ball that fails to enter makes no sound and is not
        // counted, but its interval is still waited out.
        if (ball->EntryDirect(m_MakeMap->transform(), m_X, ATK_B_BULLET_Y, m_MakeMap->GetBossZ() + m_Z) != nullptr) {
            PlayAudio(SE_GUIDE_SHOT, nullptr);
            m_MakeMap->AddBullets(ball);
            ++m_Shots;
        }
        co_yield Run(Hold(ATK_B_BULLET_INTERVAL, &cBoss021Behaviour::CheckAtkB, x1, z1));
        if (m_HoldDead)
            co_return;
    }
    co_yield Run(Hold(ATK_B_WAIT2, &cBoss021Behaviour::CheckAtkB, x1, z1));
    if (m_HoldDead)
        co_return;
    // The dodge is graded once for the whole volley, after ATK_B_WAIT2 has followed the last
    // ball's interval. A death before this point leaves the attack ungraded.
    cBossForms::GradeDodge(*this, m_DistanceMin, ATK_B_BULLET_COOL, {&m_Dodges, &m_CoolDodges});
    co_yield Run(Hold(ATK_B_WAIT3, &cBoss021Behaviour::CheckAtkB, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- far attack C: the spin dash ----

void cBoss021Behaviour::PlanDash(float bx, float bz, float px, float pz, float length, float L, float Z, float& tx,
                                 float& tz, float& r) {
    // Aims from (bx, bz) through (px, pz) and goes `length` far, then cuts the path at the side
    // limits and at the near limit Z; r is the share of the length left. From (0, 10) towards (3,
    // 6) with length 10 the end is (6, 2). With L = 3 half the path remains: the end is (3, 6) and
    // r is 0.5.
    float vx = px - bx, vz = pz - bz;
    const float n = std::sqrt(vx * vx + vz * vz);
    // With the boss exactly on the target there is no direction: the end stays at the start and r
    // stays 1, so the dash takes its full time on the spot.
    if (n > 0) {
        vx /= n;
        vz /= n;
    } else {
        vx = vz = 0;
    }
    tx = bx + vx * length;
    tz = bz + vz * length;
    bool clip = false;
    // An almost straight path skips the side cut, which keeps the divisor vx * length away from
    // zero.
    if (std::fabs(vx) > 0.01f) {
        if (tx < -L) {
            const float k = (-L - bx) / (vx * length);
            tx = -L;
            tz = bz + vz * length * k;
            clip = true;
        } else if (tx > L) {
            const float k = (L - bx) / (vx * length);
            tx = L;
            tz = bz + vz * length * k;
            clip = true;
        }
    }
    // Tested after the side cut, on the z that cut left. The share k is measured from the start
    // again, so the new end lies on the same line. In the example above with Z = 8, z = 6 is too
    // near: k is 0.25, the end becomes (1.5, 8) and r 0.25.
    if (std::fabs(vz) > 0.01f && tz < Z) {
        const float k = (Z - bz) / (vz * length);
        tz = Z;
        tx = bx + vx * length * k;
        clip = true;
    }
    r = 1.0f;
    if (clip)
        r = std::sqrt((tx - bx) * (tx - bx) + (tz - bz) * (tz - bz)) / length;
}

IEnumerator cBoss021Behaviour::ActionTypeAtkC() {
    co_yield Run(Opening(A::ACTION_ATTACK_C));
    const Ref<C::cChaseBoss021> boss021 = RefAs<C::cChaseBoss021>(m_MakeMap->GetBoss());
    // The boss entity's wall attack limit is 0 while the dash runs; the old value is kept here and
    // put back just before Closing.
    const float lastWallAttackLimit = boss021 != nullptr ? boss021->m_WallAttackLimit : WALL_ATTACK_LIMIT;
    if (boss021 != nullptr)
        boss021->m_WallAttackLimit = 0;
    float posZ1 = ATK_C_POS_Z1;
    const float diffZ = m_MakeMap->GetPlayerZ() - m_MakeMap->GetBossZ();
    const float px1 = m_MakeMap->GetPlayerX();
    // Picks where the dash starts from. Over 10 units away the boss goes to ATK_C_POS_Z1, and in x
    // to 0.2 off the centre, on the side away from a player beyond 1.5. A boss already in a middle
    // player's lane steps one lane aside at random: for px1 = 0.3 to -0.7 or 1.3, since Range(0,
    // 2) gives 0 or 1. Closer than that it moves only when the player is further out on the same
    // side.
    if (std::fabs(diffZ) > 10.0f) {
        if (std::fabs(px1 - m_X) < 0.5f) {
            const float tx1 = px1 > 1.5f    ? -0.2f
                              : px1 < -1.5f ? 0.2f
                                            : px1 - 1.0f + 2.0f * float(TavroEngine::Random::Range(0, 2));
            co_yield Run(ActionMovePXZ(tx1, posZ1));
        } else if (px1 > 1.5f) {
            co_yield Run(ActionMovePXZ(-0.2f, posZ1));
        } else if (px1 < -1.5f) {
            co_yield Run(ActionMovePXZ(0.2f, posZ1));
        } else {
            co_yield Run(ActionMovePZ(posZ1));
        }
    } else if (px1 > 1.5f && m_X < px1) {
        co_yield Run(ActionMovePXZ(-0.2f, posZ1));
    } else if (px1 < -1.5f && m_X > px1) {
        co_yield Run(ActionMovePXZ(0.2f, posZ1));
    } else {
        // The boss stays where it is. The wait loop computes m_Z as player z - boss z + posZ1, so
        // this is that formula turned round and gives the present m_Z back.
        posZ1 = m_Z - m_MakeMap->GetPlayerZ() + m_MakeMap->GetBossZ();
    }
    SetAnimBool(STATE_ATTACK07, true);
    // The player's z is taken once. Through both waits the boss keeps its distance to this point,
    // not to where the player moves afterwards.
    const float pzo = m_MakeMap->GetPlayerZ();
    // One clock runs through the waits, the dash and the recovery, so the ATK_C event times are
    // all counted from here.
    m_Clock = 0;
    const float x1 = m_X;
    // Both waits hold the same place; they differ in length and in the animation flag, which is
    // dropped as the second begins. m_Z is worked out again each frame because GetBossZ() can
    // change.
    for (int32_t phase = 0; phase < 2; ++phase) {
        if (phase == 1)
            SetAnimBool(STATE_ATTACK07, false);
        for (float t = phase == 0 ? ATK_C_WAIT1 : ATK_C_WAIT2; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_X = x1;
            m_Z = pzo - m_MakeMap->GetBossZ() + posZ1;
            ResetCollision2D();
            CheckAtkC(m_Clock, dt);
            co_yield Run(ActionDeadCheck());
            if (m_NextAction == A::ACTION_DEAD)
                co_return;
        }
    }
    // Lanes and track units have different sizes, so both axes are scaled before the dash is
    // planned; otherwise its direction and length would be skewed. Results are divided by sx and
    // sz on the way back.
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    const float px = m_MakeMap->GetPlayerX() * sx;
    // The aim point is kept within 10 units from the player offset on, so a player outside that
    // stretch does not pull the dash further.
    const float pz =
        Mathf::Clamp(m_MakeMap->GetPlayerZ(), cMakeMap::GetPlayerOffset(), cMakeMap::GetPlayerOffset() + 10.0f) * sz;
    const float bx = m_X * sx, bz = (m_Z + m_MakeMap->GetBossZ()) * sz;
    float tx = 0, tz = 0, r = 1;
    PlanDash(bx, bz, px, pz, ATK_C_LENGTH, ATK_C_LIMIT_X * sx, ATK_C_LIMIT_Z2 * sz, tx, tz, r);
    addTimeC = 0;
    float timeMax = ATK_C_WAIT3;
    // A shortened dash gets a shortened time, which keeps its pace. With r = 0.5 and ATK_C_WAIT3 =
    // 2 the dash lasts 1 s and the other second goes to addTimeC, by which CheckAtkC moves the
    // clock on. That happens at ATK_C_SE_SPIN_ON, so this moment has to come after the planning.
    if (r != 1.0f) {
        timeMax = ATK_C_WAIT3 * r;
        addTimeC = ATK_C_WAIT3 * (1.0f - r);
    }
    const auto ease = cChaseInterpolate::EaseFunction(cChaseInterpolate::EaseType::EaseInOutQuad);
    bool colliderOk = true;
    for (float t = timeMax; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // In the last frame t drops to 0 or below, and the clamp turns the rate into exactly 1:
        // the dash ends on (tx, tz) without running past it, however long the frame was.
        const float rate = Mathf::Clamp01((timeMax - t) / timeMax);
        const float _bx = ease(bx, tx - bx, rate, 1.0f), _bz = ease(bz, tz - bz, rate, 1.0f);
        m_X = _bx / sx;
        m_Z = _bz / sz - m_MakeMap->GetBossZ();
        ResetCollision2D();
        CheckAtkC(m_Clock, dt);
        const float ddx = _bx - m_MakeMap->GetPlayerX() * sx, ddz = _bz - m_MakeMap->GetPlayerZ() * sz;
        // The distance uses the player's present place in scaled units, not the clamped aim point.
        // Once switched off, the colliders are not switched on again, even if the player lands
        // before the dash is over.
        if (colliderOk && m_SpinAttack01Obj != nullptr && m_MakeMap->IsJumping() &&
            std::sqrt(ddx * ddx + ddz * ddz) < ATK_C_RADIUS) {
            // A player in the air near the dash is spared.
            CollidersOff(m_SpinAttack01Obj, false);
            colliderOk = false;
        }
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    SetAnimTrigger(STATE_LOOP_OFF);
    const float x2 = m_X;
    for (float t = ATK_C_WAIT4; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x2;
        // The end of the dash is a fixed point on the track, so m_Z is worked out from tz against
        // the current boss z in each frame of the recovery.
        m_Z = tz / sz - m_MakeMap->GetBossZ();
        ResetCollision2D();
        CheckAtkC(m_Clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The fields are cleared along with the objects, as CheckAtkC and the jump test take a
    // non-null field for a live effect.
    if (m_SpinAttack00Obj != nullptr) {
        TavroEngine::Object::Destroy(m_SpinAttack00Obj);
        m_SpinAttack00Obj = nullptr;
    }
    if (m_SpinAttack01Obj != nullptr) {
        TavroEngine::Object::Destroy(m_SpinAttack01Obj);
        m_SpinAttack01Obj = nullptr;
    }
    if (boss021 != nullptr)
        boss021->m_WallAttackLimit = lastWallAttackLimit;
    Closing();
}

void cBoss021Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    float next = curTime + deltaTime;
    // Each event is tested against the stretch from curTime to next, so it happens in the one
    // frame that crosses its time. curTime is written only at the end, so the tests share the same
    // starting point.
    if (ClockPasses(curTime, next, ATK_C_EF_TIME1)) {
        const Ref<C::cChaseBoss021> boss021 = RefAs<C::cChaseBoss021>(m_MakeMap->GetBoss());
        if (boss021 != nullptr && boss021->m_EffectObject != nullptr)
            m_SpinAttack00Obj = Under(m_SpinAttack_00Org, boss021->m_EffectObject->transform());
    }
    if (ClockPasses(curTime, next, ATK_C_EF_TIME2)) {
        m_SpinAttack01Obj = Under(m_SpinAttack_01Org, transform());
        if (m_SpinAttack01Obj != nullptr) {
            if (const Obj<GameObject> player = m_MakeMap->GetPlayer(); player != nullptr) {
                // Turns the effect towards the player as seen from the boss. The local offset goes
                // through atan2(x, -z): a player straight along -z gives 0 degrees, one at x = 5,
                // z = -5 gives 45. The turn is set once and does not follow the player.
                const Vector3 p = transform()->InverseTransformPoint(player->transform()->position());
                m_SpinAttack01Obj->transform()->set_localRotation(
                    TavroEngine::Quaternion::Euler(0, 0, std::atan2(p.x, -p.z) * 57.29578f));
            }
            // The hit data goes on the effect itself, as that carries the colliders. The
            // deceleration is cut to a whole number: 2.7 becomes 2.
            const Obj<cChaseAttackInfo> info = m_SpinAttack01Obj->AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::BOSS_ATTACK_C;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_C)));
        }
    }
    if (ClockPasses(curTime, next, ATK_C_SE_SPIN_ON)) {
        PlayAudio(SE_SPIN_LOOP, nullptr);
        PlayAudio(SE_LIGHTNING, nullptr);
        // Skips the time a shortened dash did not need. With the clock at 1.00, a frame of 0.02
        // and addTimeC 0.5, next becomes 1.52, so an ATK_C_EF_TIME3 of 1.5 is met in this same
        // call. addTimeC is cleared so that it counts once.
        next += addTimeC;
        addTimeC = 0;
    } else if (ClockPasses(curTime, next, ATK_C_SE_SPIN_OFF)) {
        StopAudio(SE_SPIN_LOOP);
    }
    if (ClockPasses(curTime, next, ATK_C_EF_TIME3)) {
        // Both effects are told to fade and live on until the attack destroys them, so the second
        // one's colliders go off here: a fading effect must not hit.
        for (const Obj<GameObject>& o : {m_SpinAttack00Obj, m_SpinAttack01Obj}) {
            if (o == nullptr)
                continue; // an effect that did not load has nothing to fade
            const auto fades = o->GetComponentsInChildren<Eff_EnemyEffFade>(true);
            for (int32_t i = 0; i < fades->Length(); ++i)
                (*fades)[i]->m_EffStop = true;
        }
        CollidersOff(m_SpinAttack01Obj, false);
    }
    if (ClockPasses(curTime, next, ATK_C_TUTORIAL))
        ShowGuide(int32_t(ATK_C_TUTORIAL_MARK));
    curTime = next;
}

// ---- near attack A: the row of mines ----

IEnumerator cBoss021Behaviour::ActionTypeNAtkA() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_A));
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z0, 1.0f));
    co_yield Run(ActionMoveZ(ATK_NA_POS_Z, 1.0f));
    SetAnimTrigger(STATE_ATTACK05);
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(Hold(ATK_NA_WAIT1, nullptr, x1, z1));
    if (m_HoldDead)
        co_return;
    // The interval counts the throws (six with the defaults: 0.5 less five steps of 0.1 is still above 0).
    const float interval = ATK_NA_INTERVAL > 0 ? ATK_NA_INTERVAL : TavroEngine::Time::deltaTime();
    // Spreads the row over 4.5 lanes around the centre. A wait of 0.5 and an interval of 0.1 give
    // 5 steps of 0.9 starting at -2.25, so the six mines land at -2.25, -1.35, -0.45, 0.45, 1.35
    // and 2.25. The minimum of 1 keeps addX from dividing by zero when the interval is longer than
    // the wait.
    const int32_t bombNum = std::max(int32_t(ATK_NA_WAIT2 / interval), 1);
    const float addX = 4.5f / float(bombNum);
    float x0 = -0.5f * addX * float(bombNum);
    int32_t fireCount = 0;
    for (float time1 = ATK_NA_WAIT2; time1 > 0;) {
        const Ref<C::cChaseBullet0212> mine = MakeRef<C::cChaseBullet0212>(m_MakeMap->gameObject());
        // Both lifetimes are counted from the first throw, so the mines run out together however
        // late they were thrown: one thrown at 0.3 s with ATK_NA_BULLET_LIFE1 = 2 gets 1.7 s.
        const float laps = ATK_NA_WAIT2 - time1;
        mine->TOP_Y = ATK_NA_BULLET_TOP_Y;
        mine->LIFE_SPAN1 = ATK_NA_BULLET_LIFE1 - laps;
        mine->LIFE_SPAN2 = ATK_NA_BULLET_LIFE2 - laps;
        mine->BULLET_SPEED = ATK_NA_BOMB_SPEED;
        // Even throws go to one depth and odd throws to the other, which makes the row a zigzag.
        const float zt = fireCount % 2 == 0 ? ATK_NA_POS_ZT1 : ATK_NA_POS_ZT2;
        const Obj<GameObject> obj =
            mine->EntryDirect(m_MakeMap->transform(), m_X, ATK_NA_BULLET_Y1, m_MakeMap->GetBossZ() + m_Z, x0, zt);
        // Every mine is handed to the stage, placed or not: one that made no object is dropped by the stage's next
        // pass over its projectiles.
        m_MakeMap->AddBullets(mine);
        ++m_Shots;
        // Only the first mine of a row can hit.
        if (obj != nullptr && fireCount >= 1)
            CollidersOff(obj, true);
        ++fireCount;
        x0 += addX;
        co_yield Run(Hold(interval, nullptr, x1, z1));
        if (m_HoldDead)
            co_return;
        time1 -= interval;
    }
    m_Clock = 0;
    // The row has already used ATK_NA_WAIT2, so this remainder ends as the mines' first lifetime
    // does, and one explosion sound serves them all. The next hold takes the same stretch off, so
    // the two together last ATK_NA_WAIT3: with 0.5, 2 and 3 they are 1.5 s each.
    co_yield Run(Hold(ATK_NA_BULLET_LIFE1 - ATK_NA_WAIT2, &cBoss021Behaviour::CheckAtkNA, x1, z1));
    if (m_HoldDead)
        co_return;
    PlayAudio(SE_EXPLOSION_P_GRENADE, nullptr);
    co_yield Run(Hold(ATK_NA_WAIT3 - (ATK_NA_BULLET_LIFE1 - ATK_NA_WAIT2), &cBoss021Behaviour::CheckAtkNA, x1, z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- near attacks B and C: the helicopter's rush and its machine gun ----

IEnumerator cBoss021Behaviour::ActionTypeNAtkB() {
    // The riders stay on in this attack.
    m_ActionRunning = true;
    // These steps stand where the other attacks call Opening, so a change made to Opening does not
    // reach this attack.
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    m_Riders.clear();
    co_yield Run(ActionMoveZ(ATK_NB_POS_Z1, 1.0f));
    StartCoroutine(HeliAction2());
    SetAnimBool(STATE_ATTACK02, true);
    m_Clock = 0;
    // Both holds keep the lane the boss had when the first began.
    const float x1 = m_X;
    // TrackHold gets the same distance that ActionMoveZ was given, not the m_Z reached, which is
    // what Hold gets in the far attacks.
    co_yield Run(TrackHold(ATK_NB_WAIT1, &cBoss021Behaviour::CheckAtkNB, x1, ATK_NB_POS_Z1));
    if (m_HoldDead)
        co_return;
    SetAnimBool(STATE_ATTACK02, false);
    co_yield Run(TrackHold(ATK_NB_WAIT2, &cBoss021Behaviour::CheckAtkNB, x1, ATK_NB_POS_Z1));
    if (m_HoldDead)
        co_return;
    Closing();
}

IEnumerator cBoss021Behaviour::ActionTypeNAtkC() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_C));
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z1, 1.0f));
    StartCoroutine(HeliAction3());
    SetAnimTrigger(STATE_ATTACK03);
    // The helicopter is already running during this move, so its first waits overlap the boss's
    // way to ATK_NC_POS_Z2. After the hold the boss goes back to ATK_NC_POS_Z1 before it closes.
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z2, 1.0f));
    m_Clock = 0;
    co_yield Run(TrackHold(ATK_NC_WAIT2, &cBoss021Behaviour::CheckAtkNC, m_X, ATK_NC_POS_Z2));
    if (m_HoldDead)
        co_return;
    co_yield Run(ActionMoveZ(ATK_NC_POS_Z1, 1.0f));
    Closing();
}

// ---- the helicopter actions ----

IEnumerator cBoss021Behaviour::HeliAction1() {
    // m_HeliStarted and m_HeliEnded differ by the number of helicopter runs still under way; an
    // action that got no helicopter still counts in both when it ends.
    ++m_HeliStarted;
    co_yield Run(Wait(ATK_A_WAITH1));
    static constexpr float kXTable[3] = {-1.9f, 1.9f, 0.0f};
    Obj<Transform> muzzle[2];
    // The landing table has three places: more rockets than that are not made (logged).
    const int32_t count = std::clamp(ATK_A_BULLET_NUM, 0, 3);
    if (count != ATK_A_BULLET_NUM)
        Logger::warning("cBoss021Behaviour: ATK_A_BULLET_NUM " + std::to_string(ATK_A_BULLET_NUM) + " taken as " +
                        std::to_string(count));
    // Slots start out null. A rocket whose muzzle is missing leaves its slot empty, and the launch
    // loop passes over it.
    std::vector<Ref<C::cChaseBullet0215>> rockets(static_cast<size_t>(count));
    const Ref<C::cChaseBullet0214> heli = MakeRef<C::cChaseBullet0214>(m_MakeMap->gameObject());
    const Obj<GameObject> heliObj = heli->EntryDirect(m_MakeMap->transform(), 0, 0, 20.0f);
    if (heliObj != nullptr) {
        muzzle[0] = FindNamed(heliObj, u"muzzleR1", true);
        muzzle[1] = FindNamed(heliObj, u"muzzleL1", true);
        for (int32_t i = 0; i < count; ++i) {
            if (muzzle[i % 2] == nullptr)
                continue;
            const Ref<C::cChaseBullet0215> rocket = MakeRef<C::cChaseBullet0215>(m_MakeMap->gameObject());
            rocket->TOP_Y = ATK_A_BULLET_TOP_Y;
            rocket->LIFE_SPAN1 = ATK_A_BULLET_LIFE1;
            rocket->LIFE_SPAN2 = ATK_A_BULLET_LIFE2;
            rocket->BULLET_SPEED = ATK_A_BOMB_SPEED;
            // Later rockets get a nearer z, by the distance a bomb covers in the delay before
            // their launch. With ATK_A_BULLET_Z1 = 30, a gap of 0.2 s and a speed of 10 the three
            // get 30, 28 and 26.
            rocket->BULLET_Z = ATK_A_BULLET_Z1 - float(i) * ATK_A_WAITHINT * ATK_A_BOMB_SPEED;
            rocket->m_TargetX = kXTable[i];
            rocket->m_Target = muzzle[i % 2];
            // The rockets enter before the launch with their muzzle as target and m_Wait set; the
            // launch loop below lets them go by clearing it.
            rocket->m_Wait = true;
            Place(rocket, 0, 0, 20.0f);
            rockets[size_t(i)] = rocket;
        }
        PlayAudio(SE_HELI_LOOP, heliObj);
        Trigger(heliObj, u"Attack001_heli");
        m_MakeMap->AddBullets(heli);
    }
    co_yield Run(Wait(ATK_A_WAITH2));
    // With no gap the rockets leave in the same frame, so one shot sound stands for them all. With
    // a gap each has its own sound, and the gap is also waited after the last rocket, before
    // ATK_A_WAITH3 begins.
    if (ATK_A_WAITHINT == 0)
        PlayAudio(SE_HELI_ROCKET_SHOT, heliObj);
    for (int32_t i = 0; i < count; ++i) {
        if (muzzle[i % 2] == nullptr || rockets[size_t(i)] == nullptr)
            continue;
        Under(m_MuzzleSmoke_00Org, muzzle[i % 2]);
        rockets[size_t(i)]->m_Wait = false;
        if (ATK_A_WAITHINT > 0) {
            PlayAudio(SE_HELI_ROCKET_SHOT, heliObj);
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_WAITHINT);
        }
    }
    co_yield Run(Wait(ATK_A_WAITH3));
    StartCoroutine(PlayNa(NA_04_001_002, ATK_A_WAITH4NA));
    Trigger(heliObj, u"Loop_Off");
    co_yield Run(Wait(ATK_A_WAITH4));
    if (heliObj != nullptr)
        heli->KillSoon();
    ++m_HeliEnded;
}

IEnumerator cBoss021Behaviour::HeliAction2() {
    ++m_HeliStarted;
    co_yield Run(Wait(ATK_NB_WAITH1));
    const Ref<C::cChaseBullet0214> heli = MakeRef<C::cChaseBullet0214>(m_MakeMap->gameObject());
    Ref<C::cChaseBullet0217> hover;
    Obj<GameObject> hoverObj;
    const Obj<GameObject> heliObj = heli->EntryDirect(m_MakeMap->transform(), 0, 0, 20.0f);
    if (heliObj != nullptr) {
        PlayAudio(SE_HELI_LOOP, heliObj);
        Trigger(heliObj, u"Attack002_heli");
        m_MakeMap->AddBullets(heli);
        hover = MakeRef<C::cChaseBullet0217>(m_MakeMap->gameObject());
        // The hover projectile is tied to the helicopter's first part named "body", so the
        // helicopter has to be placed before it. If the helicopter failed, hover and hoverObj both
        // stay null.
        hover->m_Target = FindNamed(heliObj, u"body", false);
        hoverObj = Place(hover, 0, 0, 20.0f);
    }
    co_yield Run(Wait(ATK_NB_WAITH2));
    StartCoroutine(PlayNa(NA_04_002_001, ATK_NB_WAITH3NA));
    Trigger(heliObj, u"Loop_Off");
    co_yield Run(Wait(ATK_NB_WAITH3));
    if (hoverObj != nullptr) {
        // The rush effect hangs under the hover object, not under the helicopter, and carries its
        // own hit data.
        if (const Obj<GameObject> rush = Under(m_NearRushAttack_00Org, hoverObj->transform()); rush != nullptr) {
            const Obj<cChaseAttackInfo> info = rush->AddComponent<cChaseAttackInfo>();
            info->m_Kind = eStageParamKind::BOSS_ATTACK_NB;
            info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DECELERATION_NB)));
        }
        PlayAudio(SE_HELI_RUSH, heliObj);
    }
    co_yield Run(Wait(ATK_NB_WAITH4));
    if (hoverObj != nullptr) {
        // The hover's target is a part of the helicopter, so the hover is ended first and a frame
        // passes before the helicopter goes.
        hover->KillSoon();
        co_yield nullptr;
    }
    if (heliObj != nullptr)
        heli->KillSoon();
    ++m_HeliEnded;
}

IEnumerator cBoss021Behaviour::HeliAction3() {
    ++m_HeliStarted;
    co_yield Run(Wait(ATK_NC_WAITH1));
    const float posX = TavroEngine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    const Ref<C::cChaseBullet0214> heli = MakeRef<C::cChaseBullet0214>(m_MakeMap->gameObject());
    Ref<C::cChaseBullet0217> hover;
    Obj<GameObject> hoverObj;
    Obj<Transform> body;
    const Obj<GameObject> heliObj = heli->EntryDirect(m_MakeMap->transform(), posX, 0, 20.0f);
    if (heliObj != nullptr) {
        PlayAudio(SE_HELI_LOOP, heliObj);
        Trigger(heliObj, u"Attack003_heli");
        m_MakeMap->AddBullets(heli);
        body = FindNamed(heliObj, u"body", false);
        hover = MakeRef<C::cChaseBullet0217>(m_MakeMap->gameObject());
        hover->m_Target = body;
        hoverObj = Place(hover, 0, 0, 20.0f);
    }
    co_yield Run(Wait(ATK_NC_WAITH2));
    const int32_t pairs = std::max(ATK_NC_MARK_NUM, 0);
    // Marks and shots share one flat layout, two entries per pair: pair i has 2 * i and 2 * i + 1.
    // A negative setting counts as no pairs.
    std::vector<Ref<C::cChaseBullet0218>> marks(size_t(2 * pairs));
    for (int32_t i = 0; i < pairs; ++i) {
        for (int32_t x = 0; x < 2; ++x) {
            const Ref<C::cChaseBullet0218> mark = MakeRef<C::cChaseBullet0218>(m_MakeMap->gameObject());
            mark->m_Target = body;
            // Each pair lies one ATK_NC_MARK_INTZ further along the negative x of the offset, its
            // two marks on either side in z. With a start of 3, a step of 2 and a width of 0.5,
            // pair 1 gets (-5, 0, -0.5) and (-5, 0, 0.5).
            mark->m_Offset =
                Vector3(-ATK_NC_MARK_Z0 - float(i) * ATK_NC_MARK_INTZ, 0, 2.0f * ATK_NC_MARK_X * (float(x) - 0.5f));
            if (Place(mark, 0, 0, 20.0f) != nullptr)
                marks[size_t(2 * i + x)] = mark;
        }
        co_yield Run(Wait(ATK_NC_WAITH5INT));
    }
    // The marks have used part of ATK_NC_WAITH3 already; only the rest is waited, and nothing if
    // they took longer.
    co_yield Run(Wait(ATK_NC_WAITH3 - float(pairs) * ATK_NC_WAITH5INT));
    // The marks lose their target before the firing begins; the shots are then placed at each
    // mark's own m_X and m_Z.
    for (const Ref<C::cChaseBullet0218>& m : marks)
        if (m != nullptr)
            m->m_Target = nullptr;
    StartCoroutine(PlayNa(NA_04_003_001, ATK_NC_WAITH4NA));
    Trigger(heliObj, u"Loop_Off");
    co_yield Run(Wait(ATK_NC_WAITH4));
    Under(m_MachineGun_MuzzleFlash_00Org, body);
    if (heliObj != nullptr)
        PlayAudio(SE_HELI_GUN_LOOP, heliObj);
    std::vector<Ref<C::cChaseBullet0219>> shots(size_t(2 * pairs));
    int32_t bombCnt = 0;
    float time1 = ATK_NC_WAITH5;
    // Stops when the pairs or the time run out. With 1.0 s and a step of 0.3, pairs fire at 0,
    // 0.3, 0.6 and 0.9, so a fifth would not fire. With three pairs the loop leaves at 0.4, and
    // the wait after it fills up the full time.
    while (time1 > 0 && bombCnt < pairs) {
        for (int32_t x = 0; x < 2; ++x) {
            const size_t j = size_t(2 * bombCnt + x);
            // A mark that did not enter leaves nothing to fire at.
            if (marks[j] == nullptr)
                continue;
            const Ref<C::cChaseBullet0219> shot = MakeRef<C::cChaseBullet0219>(m_MakeMap->gameObject());
            if (Place(shot, marks[j]->m_X, 0, marks[j]->m_Z) != nullptr)
                shots[j] = shot;
        }
        ++bombCnt;
        if (bombCnt >= pairs)
            break;
        // An interval of 0 or less waits no frame: the pairs then all fire at once.
        if (ATK_NC_WAITH5INT > 0)
            co_yield Run(Wait(ATK_NC_WAITH5INT));
        time1 -= ATK_NC_WAITH5INT;
    }
    co_yield Run(Wait(time1));
    // Shots and marks end before the hover, and the helicopter follows a frame later, as its body
    // was the hover's target.
    for (const Ref<C::cChaseBullet0219>& s : shots)
        if (s != nullptr)
            s->KillSoon();
    for (const Ref<C::cChaseBullet0218>& m : marks)
        if (m != nullptr)
            m->KillSoon();
    if (hoverObj != nullptr)
        hover->KillSoon();
    co_yield nullptr;
    if (heliObj != nullptr)
        heli->KillSoon();
    ++m_HeliEnded;
}

// ---- restart ----

IEnumerator cBoss021Behaviour::ActionTypeRestart() {
    // The voice line by the boss's remaining hit points: the low one below 40 %.
    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    // A maximum of 0 gives a rate of 0 and so the low line, without dividing. At 39 of 100 the low
    // line plays, at exactly 40 the other.
    const float rate = enemy.hpMax > 0 ? float(enemy.hp) / float(enemy.hpMax) : 0.0f;
    // The voice line is not started here: its coroutine is handed to VoicedRestart along with its
    // own delay.
    return VoicedRestart(PlayNa(rate < 0.4f ? NA_07_002_001 : NA_07_001_001, ATK_RS_WAITNA));
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss021Behaviour, "", "Tovrin1.dll") {
    using C = cBoss021Behaviour;
    // The tunings are listed first and the private working state last, each marked kFieldPrivate.
    // The member pointers are checked by the compiler, so a renamed field has to be renamed here
    // too.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::BIKE_BODY_NAME, &C::SE_ENGINE_LOOP, &C::SE_MAGIC_CIRCLE,
                &C::SE_HELI_LOOP, &C::SE_HELI_ROCKET_SHOT, &C::SE_HELI_ROCKET_EXPLOSION, &C::SE_PYRAMID,
                &C::SE_GUIDE_SHOT, &C::SE_EXPLOSION_P_GRENADE, &C::SE_HELI_RUSH, &C::SE_HELI_GUN_LOOP, &C::SE_SPIN_LOOP,
                &C::SE_LIGHTNING, &C::SE_SWORD_HIT, &C::NA_04_001_002, &C::NA_04_002_001, &C::NA_04_003_001,
                &C::ATK_RS_WAITNA, &C::NA_07_001_001, &C::NA_07_002_001, &C::STATE_ATTACK01, &C::STATE_DAMAGE_L,
                &C::STATE_DAMAGE_R, &C::STATE_DEATH, &C::STATE_ATTACK02, &C::STATE_ATTACK03, &C::STATE_ATTACK04,
                &C::STATE_ATTACK05, &C::STATE_ATTACK07, &C::STATE_LOOP_OFF, &C::ACTION_WAIT, &C::ATK_A_POS_Z,
                &C::ATK_A_WAITH1, &C::ATK_A_WAITH2, &C::ATK_A_WAITH3, &C::ATK_A_WAITH4, &C::ATK_A_WAITH4NA,
                &C::ATK_A_WAITHINT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_BULLET_Z1, &C::ATK_A_BULLET_NUM,
                &C::ATK_A_BULLET_TOP_Y, &C::ATK_A_BULLET_LIFE1, &C::ATK_A_BULLET_LIFE2, &C::ATK_A_BOMB_SPEED,
                &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_B_POS_Z, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2,
                &C::ATK_B_WAIT3, &C::ATK_B_BULLET_NUM, &C::ATK_B_BULLET_INTERVAL, &C::ATK_B_BULLET_Y,
                &C::ATK_B_BULLET_SPEED, &C::ATK_B_BULLET_RANGE_WIDTH, &C::ATK_B_BULLET_HORMING, &C::ATK_B_BULLET_COOL,
                &C::ATK_B_PYRAMID_WAIT, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_NA_POS_Z0,
                &C::ATK_NA_POS_Z, &C::ATK_NA_POS_ZT1, &C::ATK_NA_POS_ZT2, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_WAIT3, &C::ATK_NA_INTERVAL, &C::ATK_NA_BULLET_Y1, &C::ATK_NA_BULLET_TOP_Y,
                &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2, &C::ATK_NA_BOMB_SPEED, &C::ATK_NA_TUTORIAL,
                &C::ATK_NA_TUTORIAL_MARK, &C::ATK_NB_WAITH1, &C::ATK_NB_WAITH2, &C::ATK_NB_WAITH3, &C::ATK_NB_WAITH3NA,
                &C::ATK_NB_WAITH4, &C::ATK_NB_POS_Z1, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_TUTORIAL,
                &C::ATK_NB_TUTORIAL_MARK, &C::ATK_NC_WAITH1, &C::ATK_NC_WAITH2, &C::ATK_NC_WAITH3, &C::ATK_NC_WAITH4,
                &C::ATK_NC_WAITH4NA, &C::ATK_NC_WAITH5, &C::ATK_NC_WAITH5INT, &C::ATK_NC_MARK_NUM, &C::ATK_NC_MARK_X,
                &C::ATK_NC_MARK_Z0, &C::ATK_NC_MARK_INTZ, &C::ATK_NC_POS_Z1, &C::ATK_NC_POS_Z2, &C::ATK_NC_WAIT2,
                &C::ATK_NC_TUTORIAL, &C::ATK_NC_TUTORIAL_MARK, &C::ATK_C_POS_Z1, &C::ATK_C_WAIT1, &C::ATK_C_WAIT2,
                &C::ATK_C_WAIT3, &C::ATK_C_WAIT4, &C::ATK_C_LENGTH, &C::ATK_C_LIMIT_X, &C::ATK_C_LIMIT_Z2,
                &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_EF_TIME1, &C::ATK_C_EF_TIME2,
                &C::ATK_C_SE_SPIN_ON, &C::ATK_C_SE_SPIN_OFF, &C::ATK_C_EF_TIME3, &C::ATK_C_RADIUS,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::m_DistanceMin>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_BikeAnim>(kFieldPrivate)
        .Field<&C::m_SpinAttack00Obj>(kFieldPrivate)
        .Field<&C::m_SpinAttack01Obj>(kFieldPrivate)
        .Field<&C::m_FrontTireObj>(kFieldPrivate)
        .Field<&C::m_RearTireObj>(kFieldPrivate)
        .Field<&C::m_TireAngle>(kFieldPrivate)
        .Field<&C::addTimeC>(kFieldPrivate);
    // Both methods are registered by pointer, LateUpdate among them because nothing in the attacks
    // calls it: the wheels turn only if the runtime does.
    klass.Method<&C::unload>();
    klass.Method<&C::LateUpdate>();
}
