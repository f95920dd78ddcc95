/*
 * Runs five attacks of a bike-riding boss as coroutines: a shell with a ring, a flame cone, a
 * needle gun, a rush and a spin that throws fireballs. A main coroutine per attack moves the boss
 * and triggers animation, while helper coroutines started beside it handle effects, hits and
 * guides. They share m_DistanceMin, which starts at LARGE_NUM, shrinks as the player comes near,
 * drops to 0 on a hit and is finally passed to Grade. Positions exist in two scales: map units,
 * and world units that are lane size times x and 0.3 times z. preload must have run for the
 * effects to exist.
 */
#include "game/boss/types/cBoss057Behaviour.h"

#include "game/boss/cBossRiderImpl.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/bullet/cChaseBulletBoss057.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/ParticlePlayback.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

// Explicit instantiation: the template's members are compiled here, which is why the Impl header
// is included in this source file.
template class cBossRiderOf<cBoss057Behaviour>;

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// ---- set-up ----

void cBoss057Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded stays as it was, so a later call can still do
    // the work.
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    // The effect prefabs are fetched once and kept until unload. The sound object above stands
    // outside this guard, so it is fetched again, by the current SE_NAME, whenever preload gets
    // this far.
    if (!m_Loaded) {
        const std::string p = EFFPATH;
        m_Bomb_Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_Bomb.prefab");
        m_MuzzleSmoke_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_MuzzleSmoke_00.prefab");
        m_AttackRange_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_AttackRange_00.prefab");
        m_MolotovCocktail_heap_00Org =
            cResources::LoadGameObject(p + "Eff_Boss015_Type001_MolotovCocktail_heap_00.prefab");
        m_MolotovCocktail_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_MolotovCocktail_00.prefab");
        m_NeedleGun_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_NeedleGun_00.prefab");
        m_NeedleGunSign_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_NeedleGunSign_00.prefab");
        m_RollingAttack_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_RollingAttack_00.prefab");
        m_RollingAttack_01Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_RollingAttack_01.prefab");
        m_Rush_ConfuMark_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_Rush_ConfuMark_00.prefab");
        m_FireBall_ShootOut_00Org = cResources::LoadGameObject(p + "Eff_Boss015_Type001_FireBall_ShootOut_00.prefab");
        m_Loaded = true;
    }
    C::cChaseBullet0571::preload();
    C::cChaseBullet0572::preload();
    C::cChaseBullet0573::preload();
}

void cBoss057Behaviour::unload() {
    m_SeObjOrg = m_Bomb_Org = m_MuzzleSmoke_00Org = m_AttackRange_00Org = m_MolotovCocktail_heap_00Org =
        m_MolotovCocktail_00Org = m_NeedleGun_00Org = m_NeedleGunSign_00Org = m_RollingAttack_00Org =
            m_RollingAttack_01Org = m_Rush_ConfuMark_00Org = m_FireBall_ShootOut_00Org = nullptr;
    // Must be reset together with the pointers: if it stayed true, the next preload would skip the
    // effects and leave them null.
    m_Loaded = false;
    C::cChaseBullet0571::unload();
    C::cChaseBullet0572::unload();
    C::cChaseBullet0573::unload();
}

// Both wheels take the same m_TireAngle as an absolute rotation about x, so nothing adds up here
// from frame to frame. Either wheel may be missing.
void cBoss057Behaviour::LateUpdate() {
    if (m_FrontTireObj != nullptr)
        m_FrontTireObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0));
    if (m_RearTireObj != nullptr)
        m_RearTireObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(m_TireAngle, 0, 0));
}

void cBoss057Behaviour::DeathTrigger() {
    // A player at the boss's own x or at a greater one gives STATE_DEATH_L. A smaller x, or no
    // map, gives STATE_DEATH_R.
    SetAnimTrigger(m_MakeMap != nullptr && m_MakeMap->GetPlayerX() >= m_X ? STATE_DEATH_L : STATE_DEATH_R);
}

// ---- pieces ----

void cBoss057Behaviour::Grade(float cool) {
    // m_DistanceMin must be final by now. Its unit depends on the attack: a difference of tangents
    // for the flames, a sideways distance for the needles, a ground distance for the rush. The
    // limit passed as cool has to be in the same unit.
    if (m_MakeMap != nullptr)
        cBossForms::GradeDodge(*this, m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

Obj<GameObject> cBoss057Behaviour::ControlEffect(const Obj<GameObject>& prefab) {
    // A missing control object does not stop the effect: Effect is then called with a null parent.
    return Effect(prefab, m_ControlObject != nullptr ? m_ControlObject->transform() : nullptr);
}

// Only asks the first fade component found to stop; the object itself stays. Callers wait out
// their fade time and then destroy it, so the particles can die away first.
void cBoss057Behaviour::StopFade(const Obj<GameObject>& o) {
    if (o == nullptr)
        return;
    if (const Obj<Eff_EnemyEffFade> f = o->GetComponentInChildren<Eff_EnemyEffFade>(); f != nullptr)
        f->m_EffStop = true;
}

// Gives the muzzle's position in the control object's space, in world-sized units; callers divide
// x by the lane size and z by 0.3 to get map units. On false, pos is left untouched and must not
// be used.
bool cBoss057Behaviour::MuzzleLocal(Vector3& pos) const {
    if (m_MuzzlePosObject == nullptr || m_ControlObject == nullptr)
        return false;
    pos = m_ControlObject->transform()->InverseTransformPoint(m_MuzzlePosObject->transform()->position());
    return true;
}

// Lands one hit by hanging an effect with attack data on the player. The interval belongs to the
// caller's loop and must be exactly 0 for a hit to count; it is set to every afterwards, so a
// player who stays in the danger area is hit at that rhythm and not once a frame.
void cBoss057Behaviour::MarkPlayer(K kind, K decel, float& interval, float every) {
    if (m_MakeMap == nullptr || m_MakeMap->get_PlayerInvincible() || interval != 0 || m_Bomb_Org == nullptr ||
        m_MakeMap->GetPlayer() == nullptr)
        return;
    const Obj<TavroEngine::Transform> pt = m_MakeMap->GetPlayer()->transform();
    const Obj<GameObject> bomb = TavroEngine::Object::Instantiate(m_Bomb_Org, pt->position(), pt->rotation());
    bomb->set_name(u"bomb");
    // Parented so that the hit effect and its attack data travel with the player.
    bomb->transform()->set_parent(pt);
    const Obj<cChaseAttackInfo> info = bomb->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    // The cast to int drops the fraction: a stage value of 12.7 slows by 12.
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(decel)));
    // Zero marks a hit and it sticks, because the callers only ever lower the value with std::min
    // and never record a negative one.
    m_DistanceMin = 0;
    interval = every;
    ++m_Hits;
}

float cBoss057Behaviour::RingSpeedSetting(float var1) {
    // Zero or a negative value falls back to 5, and the rest is held between 0.1 and 20: 0.05
    // becomes 0.1 and 50 becomes 20. The floor matters because the ring's waits are divided by
    // this speed.
    return std::clamp(var1 > 0 ? var1 : 5.0f, 0.1f, 20.0f);
}

// Tests a point in the control object's space against a cone that opens along negative x. The
// margin is the point's slope minus the cone's, so negative means inside. With tanSita 0.7, a
// player at x -10 and z 3 gives 0.3 - 0.7 = -0.4, a hit; at z 9 it gives 0.9 - 0.7 = 0.2, a miss.
bool cBoss057Behaviour::ConeMargin(float px, float pz, float length, float tanSita, float& margin) {
    // Points behind the tip, beyond the length or within 0.01 of the tip are left out, which also
    // keeps the division below away from zero. The margin is not written in that case.
    if (!(-length < px && px < -0.01f))
        return false;
    margin = std::fabs(pz) / -px - tanSita;
    return true;
}

// Plans the rush in world units: a straight line from the boss through the player, ATK_D_LENGTH
// long, cut short at the z wall or at a side wall. The far end does not depend on how close the
// player is, so the boss runs on past them.
cBoss057Behaviour::RushAim cBoss057Behaviour::AimRush(float bx, float bz, float px, float pz) const {
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    const float wallX = ATK_D_LIMIT_X * sx, wallZ = ATK_D_LIMIT_Z2 * sz;
    float vx = px - bx, vz = pz - bz;
    const float len = std::sqrt(vx * vx + vz * vz);
    // If the boss stands on the player there is no direction. The zero vector then makes the
    // target the boss's own place, and neither wall test below can pass.
    if (len > 0.00001f) {
        vx /= len;
        vz /= len;
    } else
        vx = vz = 0;
    RushAim r{bx + vx * ATK_D_LENGTH, bz + vz * ATK_D_LENGTH, ATK_D_WAIT2, false, false};
    // The z wall is tried first and counts only if the line meets it between the side walls. k is
    // the share of the path up to the wall: from bz 6 straight towards a wall at 2 with length 10,
    // k = (2 - 6) / -10 = 0.4. The check on vz keeps that division away from zero.
    if (std::fabs(vz) > 0.01f && r.tz < wallZ) {
        const float k = (wallZ - bz) / (vz * ATK_D_LENGTH);
        const float xw = bx + k * vx * ATK_D_LENGTH;
        if (-wallX < xw && xw < wallX) {
            r.tx = xw;
            r.tz = wallZ;
            r.zClipped = true;
        }
    }
    // Reached when the z wall did not cut the path, including when the line would meet it outside
    // the side walls. sideClipped does more than shorten the path: ActionTypeAtkD uses it to
    // choose the easing and to decide whether the boss may be stunned.
    if (!r.zClipped && std::fabs(vx) > 0.01f) {
        if (r.tx < -wallX) {
            const float k = (-bx - wallX) / (vx * ATK_D_LENGTH);
            r.tx = -wallX;
            r.tz = bz + k * vz * ATK_D_LENGTH;
            r.sideClipped = true;
        } else if (r.tx > wallX) {
            const float k = (wallX - bx) / (vx * ATK_D_LENGTH);
            r.tx = wallX;
            r.tz = bz + k * vz * ATK_D_LENGTH;
            r.sideClipped = true;
        }
    }
    if (r.zClipped || r.sideClipped)
        r.time = r.time * std::sqrt((r.tx - bx) * (r.tx - bx) + (r.tz - bz) * (r.tz - bz)) / ATK_D_LENGTH;
    // Keeps a rush that starts right beside a wall from being over almost at once.
    r.time = std::max(r.time, ATK_D_MIN_TIME);
    return r;
}

// ---- the guides ----

#define TAVRO_057_GUIDE(NAME, MARK)                                                                                    \
    IEnumerator cBoss057Behaviour::NAME(float wait) {                                                                  \
        co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);                                                           \
        ShowGuide(int32_t(MARK));                                                                                      \
    }
// Each guide is a coroutine of its own, so its delay runs beside the attack that starts it and
// does not hold it up. The rush has none here; CheckAtkD shows its guide from the rush clock.
TAVRO_057_GUIDE(ActionTypeAtkA1, ATK_A_TUTORIAL_MARK)
TAVRO_057_GUIDE(ActionTypeAtkB5, ATK_B_TUTORIAL_MARK)
TAVRO_057_GUIDE(ActionTypeAtkC4, ATK_C_TUTORIAL_MARK)
TAVRO_057_GUIDE(ActionTypeAtkE1, ATK_E_TUTORIAL_MARK)
#undef TAVRO_057_GUIDE

// ---- attack A: the explosive and its ring ----

IEnumerator cBoss057Behaviour::ActionTypeAtkA() {
    ATK_A_RING_SPEED = RingSpeedSetting(cMakeMap::GetStageParam(K::BOSSVAR_001));
    co_yield Run(Opening(A::ACTION_ATTACK_A));
    // This draw also decides where the shell goes, since the shot below is entered with the
    // muzzle's x as both its first and its second x.
    const float tx = TavroEngine::Random::Range(-ATK_A_BOMB_X, ATK_A_BOMB_X);
    co_yield Run(ActionMoveXZ(tx, ATK_A_POS_Z, ATK_A_POS_Z_SPD));
    SetAnimTrigger(STATE_ATTACK01);
    // Cleared before the shell exists. A flag left over from an earlier landing would make
    // ActionTypeAtkA2 release the ring at once.
    m_BombFlag = false;
    co_yield Run(TrackHold(ATK_A_WAIT1, nullptr, ATK_A_POS_Z));
    // The hold ended because the boss died, so the attack stops here without firing or closing.
    if (m_HoldDead)
        co_return;
    PlayAudio(SE_G_SHOT, nullptr);
    Ref<C::cChaseBullet0571> shell;
    Obj<GameObject> smoke;
    Vector3 muzzle;
    if (MuzzleLocal(muzzle)) {
        shell = MakeRef<C::cChaseBullet0571>(m_MakeMap->gameObject());
        // Turns the muzzle's offset into map units and adds the boss's place. m_Z is relative to
        // GetBossZ, so both are needed for z; an offset of 0.6 in z adds 0.6 / 0.3 = 2 units.
        const float x1 = m_X + muzzle.x / cMakeMap::GetLaneSize();
        const float y1 = muzzle.y;
        const float z1 = m_MakeMap->GetBossZ() + m_Z + muzzle.z / 0.3f;
        shell->TOP_Y = ATK_A_BULLET_TOP_Y;
        shell->LIFE_SPAN1 = ATK_A_BULLET_LIFE1;
        shell->LIFE_SPAN2 = ATK_A_BULLET_LIFE2;
        shell->BULLET_SPEED = ATK_A_BOMB_SPEED;
        const float tz = TavroEngine::Random::Range(ATK_A_BOMB_Z1, ATK_A_BOMB_Z2);
        const bool made =
            shell->EntryDirect(m_MakeMap->transform(), x1, y1, z1, x1, m_MakeMap->GetBossZ() + tz) != nullptr;
        // Listed whatever the entry gave: the stage drops an entry without an object in its next pass.
        m_MakeMap->AddBullets(shell);
        // Setting the local reference to null tells ActionTypeAtkA2 that no landing will come, so
        // it ends without waiting.
        if (made)
            ++m_Shots;
        else
            shell = nullptr;
        if (m_MuzzleSmoke_00Org != nullptr) {
            const auto mt = m_MuzzlePosObject->transform();
            smoke = TavroEngine::Object::Instantiate(m_MuzzleSmoke_00Org, mt->position(), mt->rotation());
            smoke->transform()->set_parent(m_ControlObject->transform());
        }
    } else
        Logger::error("cBoss057Behaviour: attack A without its muzzle or control object; no shot");
    // Runs beside the hold below, so the boss can close this attack without waiting for the ring
    // or its judgement.
    StartCoroutine(ActionTypeAtkA2(shell));
    co_yield Run(TrackHold(ATK_A_WAIT2, nullptr, ATK_A_POS_Z));
    if (m_HoldDead)
        co_return;
    if (smoke != nullptr)
        TavroEngine::Object::Destroy(smoke);
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss057Behaviour::ActionTypeAtkA2(Ref<C::cChaseBullet0571> shell) {
    // The waits below are divided by this speed to keep the guide and the judgement in step with
    // the ring: at twice the speed both come after half the time.
    const float ringSpeed = ATK_A_RING_SPEED0 * ATK_A_RING_SPEED;
    m_DistanceMin = LARGE_NUM;
    // Waiting for a shell that is gone (never made, or removed without landing) would wait for ever, and the next
    // attack's landing would release this ring and judgement beside its own: the wait ends without a ring.
    while (!m_BombFlag) {
        // The flag is tested before this, so a shell that has landed and is already gone still
        // releases its ring.
        if (shell == nullptr || shell->m_State == C::cChaseEnemy::eAIState::AI_STATE_NONE) {
            Logger::info("cBoss057Behaviour: the explosive is gone without landing; no ring");
            co_return;
        }
        co_yield nullptr;
    }
    SetAnimTrigger(STATE_LOOP_OFF);
    StartCoroutine(ActionTypeAtkA1(ATK_A_TUTORIAL / ringSpeed));
    // m_BombX and m_BombZ are read only now, after the flag has gone up, because they place the
    // ring's centre.
    const Ref<C::cChaseBullet0572> ring = MakeRef<C::cChaseBullet0572>(m_MakeMap->gameObject());
    ring->COLLISION_SCALE = ATK_A_COLLISION_SCALE;
    ring->COLLISION_RADIUS = ATK_A_COLLISION_RADIUS;
    const bool made = ring->EntryDirect(m_MakeMap->transform(), m_BombX, 0, m_BombZ, ringSpeed) != nullptr;
    m_MakeMap->AddBullets(ring);
    if (made) {
        // Listed twice, so the stage steps the ring twice a frame: it tests the player twice a frame and spends its
        // life (5 s / ring speed) in half the time.
        m_MakeMap->AddBullets(ring);
        ++m_Rings;
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_JUDGE_TIME / ringSpeed);
    Grade(ATK_A_COOL);
}

// ---- attack B: the flame cone ----

IEnumerator cBoss057Behaviour::ActionTypeAtkB() {
    // Fills the tuning fields before anything below uses them; the helper coroutines read the same
    // fields when they start, so this has to come first.
    cBossForms::ReadStageTuning({{K::BOSSVAR_002, 7.0f, 0.1f, 20.0f, &ATK_B_Z_SPEED1},
                                 {K::BOSSVAR_003, 3.0f, 0.1f, 20.0f, &ATK_B_Z_SPEED2},
                                 {K::BOSSVAR_004, 4.0f, 0.01f, 10.0f, &ATK_B_WAIT2},
                                 {K::BOSSVAR_005, 20.0f, 0.1f, 50.0f, &ATK_B_RANGE_LEN},
                                 {K::BOSSVAR_006, 70.0f, 0.1f, 160.0f, &ATK_B_RANGE_ANG},
                                 {K::BOSSVAR_007, 3.0f, 0.01f, 10.0f, &ATK_B_ATTACK_TIME},
                                 {K::BOSSVAR_008, 2.0f, 0.01f, 10.0f, &ATK_B_WAIT3}});
    co_yield Run(Opening(A::ACTION_ATTACK_B));
    // The z passed is worked out from the boss's present place, so only x is a new goal here.
    co_yield Run(ActionMoveXZ(ATK_B_POS_X, m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ(), ATK_B_POS_Z_SPD));
    SetAnimTrigger(STATE_ATTACK02);
    co_yield Run(ActionTypeAtkB4(ATK_B_WAIT1, ATK_B_Z_SPEED1));
    // The warning phase: the heap and the range marker last for ATK_B_WAIT2, the same time the
    // boss keeps following below. ActionTypeAtkB2 must run before ActionTypeAtkB3, because it sets
    // the m_TanSita that the flames are measured with.
    StartCoroutine(ActionTypeAtkB1());
    StartCoroutine(ActionTypeAtkB2());
    co_yield Run(ActionTypeAtkB4(ATK_B_WAIT2, ATK_B_Z_SPEED1));
    SetAnimTrigger(STATE_LOOP_OFF);
    StartCoroutine(ActionTypeAtkB3());
    StartCoroutine(ActionTypeAtkB5(ATK_B_TUTORIAL));
    // The flames last for this same ATK_B_ATTACK_TIME, during which the boss follows at its second
    // speed.
    co_yield Run(ActionTypeAtkB4(ATK_B_ATTACK_TIME, ATK_B_Z_SPEED2));
    SetAnimTrigger(STATE_LOOP_OFF);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT3);
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss057Behaviour::ActionTypeAtkB4(float waitTime, float moveSpeed) {
    float t = waitTime;
    const float po = cMakeMap::GetPlayerOffset();
    // This is a distance per frame; it is not multiplied by the frame time.
    const float step = moveSpeed * ATK_B_Z_SPEED0;
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        const float target = m_MakeMap->GetPlayerZ() - po;
        float z = m_Z - po + m_MakeMap->GetBossZ();
        cMakeMap::ApproximateValue(z, target, step);
        m_Z = po + z - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield nullptr;
    }
}

IEnumerator cBoss057Behaviour::ActionTypeAtkB1() {
    const Obj<GameObject> heap = ControlEffect(m_MolotovCocktail_heap_00Org);
    if (heap != nullptr)
        heap->transform()->set_localPosition(ATK_B_HEAP_POS);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT2);
    // Fades just as the flames begin, since both are timed by ATK_B_WAIT2.
    StopFade(heap);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_FADE);
    if (heap != nullptr)
        TavroEngine::Object::Destroy(heap);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkB2() {
    const Obj<GameObject> marker = ControlEffect(m_AttackRange_00Org);
    if (marker != nullptr && marker->transform()->childCount() > 0) {
        // Half the angle in radians (0.017453292 is pi / 180), because the cone spreads to both
        // sides of its axis. ConeMargin later tests against this same value, so the marker and the
        // hit area agree.
        m_TanSita = std::tan(ATK_B_RANGE_ANG * 0.5f * 0.017453292f);
        // The width at the far end is twice the length times the tangent: a length of 20 at 70
        // degrees gives 2 * 20 * 0.7, about 28.
        marker->transform()->GetChild(0)->set_localScale(
            Vector3(2.0f * ATK_B_RANGE_LEN * m_TanSita, 1.0f, ATK_B_RANGE_LEN));
        const auto anims = marker->GetComponentsInChildren<TavroEngine::Animator>(true);
        // Stretches the marker's animation over the warning: with ATK_B_WAIT2 at 4 the speed is
        // 0.25, and a clip of one second fills the four seconds.
        for (int32_t i = 0; i < anims->Length(); ++i)
            (*anims)[i]->set_speed(1.0f / ATK_B_WAIT2);
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT2 + ATK_B_FADE);
    if (marker != nullptr)
        TavroEngine::Object::Destroy(marker);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkB3() {
    const Obj<GameObject> flame = ControlEffect(m_MolotovCocktail_00Org);
    if (flame != nullptr)
        if (const Obj<Eff_MolotovCocktailControl> c = flame->GetComponentInChildren<Eff_MolotovCocktailControl>();
            c != nullptr) {
            c->m_angle = ATK_B_RANGE_ANG;
            c->m_pLife = ATK_B_RANGE_LEN0 * ATK_B_RANGE_LEN;
        }
    PlayAudio(SE_L_SHOT_LOOP, nullptr);
    m_DistanceMin = LARGE_NUM;
    float t = ATK_B_ATTACK_TIME, interval = 0;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // Stops at exactly 0, which MarkPlayer requires: 0.02 left and a frame of 0.033 would
        // otherwise give -0.013 and block further hits.
        if (interval > 0)
            interval = std::max(interval - dt, 0.0f);
        // Without the control object there is no cone to measure against: the flames hit nothing.
        if (m_ControlObject != nullptr && m_MakeMap->GetPlayer() != nullptr) {
            const Vector3 p =
                m_ControlObject->transform()->InverseTransformPoint(m_MakeMap->GetPlayer()->transform()->position());
            float margin = 0;
            // A player outside the cone's length range changes nothing. Within it, a miss records
            // how narrowly the cone's edge was cleared and an inside position is a hit.
            if (ConeMargin(p.x, p.z, ATK_B_RANGE_LEN, m_TanSita, margin)) {
                if (margin >= 0)
                    m_DistanceMin = std::min(m_DistanceMin, margin);
                else
                    MarkPlayer(K::BOSS_ATTACK_B, K::BOSS_DECELERATION_B, interval, ATK_B_HIT_INTERVAL);
            }
        }
        co_yield nullptr;
    }
    StopAudio(SE_L_SHOT_LOOP);
    StopFade(flame);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_FADE);
    if (flame != nullptr)
        TavroEngine::Object::Destroy(flame);
    // Judged after the fade; ATK_B_COOL is compared on the scale of ConeMargin, so it is a slope
    // and not a distance.
    Grade(ATK_B_COOL);
}

// ---- attack C: the needle gun ----

IEnumerator cBoss057Behaviour::ActionTypeAtkC() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_009, 7.0f, 0.1f, 20.0f, &ATK_C_X_SPEED1},
                                 {K::BOSSVAR_010, 3.0f, 0.1f, 20.0f, &ATK_C_X_SPEED2},
                                 {K::BOSSVAR_011, 4.0f, 0.01f, 10.0f, &ATK_C_WAIT2},
                                 {K::BOSSVAR_012, 3.0f, 0.01f, 10.0f, &ATK_C_ATTACK_TIME},
                                 {K::BOSSVAR_013, 2.0f, 0.01f, 10.0f, &ATK_C_WAIT3}});
    co_yield Run(Opening(A::ACTION_ATTACK_C));
    co_yield Run(ActionMoveZ(ATK_C_POS_Z1, ATK_C_POS_Z1_SPD));
    SetAnimTrigger(STATE_ATTACK03);
    // The three helpers start together and count from this moment. The gun waits ATK_C_WAIT1 +
    // ATK_C_WAIT2, exactly as long as the first steering run below, so it opens fire when the boss
    // changes to its second speed.
    StartCoroutine(ActionTypeAtkC1());
    StartCoroutine(ActionTypeAtkC2());
    StartCoroutine(ActionTypeAtkC4(ATK_C_WAIT1 + ATK_C_WAIT2 + ATK_C_TUTORIAL));
    co_yield Run(ActionTypeAtkC3(ATK_C_WAIT1 + ATK_C_WAIT2, ATK_C_X_SPEED1));
    SetAnimTrigger(STATE_LOOP_OFF);
    co_yield Run(ActionTypeAtkC3(ATK_C_ATTACK_TIME, ATK_C_X_SPEED2));
    SetAnimTrigger(STATE_LOOP_OFF);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT3);
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss057Behaviour::ActionTypeAtkC1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT1);
    const Obj<GameObject> sign = ControlEffect(m_NeedleGunSign_00Org);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT2);
    // The sign begins to fade at the moment the gun in ActionTypeAtkC2 starts.
    StopFade(sign);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_FADE);
    if (sign != nullptr)
        TavroEngine::Object::Destroy(sign);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkC2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT1 + ATK_C_WAIT2);
    m_DistanceMin = LARGE_NUM;
    const Obj<GameObject> gun = ControlEffect(m_NeedleGun_00Org);
    PlayAudio(SE_N_SHOT_LOOP, nullptr);
    float t = ATK_C_ATTACK_TIME, interval = 0;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        if (interval > 0)
            interval = std::max(interval - dt, 0.0f);
        if (m_ControlObject != nullptr && m_MakeMap->GetPlayer() != nullptr) {
            // Only the sideways distance in the control object's space counts, so the needles
            // cover a strip of ATK_C_HIT_RANGE to either side, however far ahead the player is.
            const float d = std::fabs(
                m_ControlObject->transform()->InverseTransformPoint(m_MakeMap->GetPlayer()->transform()->position()).x);
            if (d >= ATK_C_HIT_RANGE)
                m_DistanceMin = std::min(m_DistanceMin, d);
            else
                MarkPlayer(K::BOSS_ATTACK_C, K::BOSS_DECELERATION_C, interval, ATK_C_HIT_INTERVAL);
        }
        co_yield nullptr;
    }
    StopAudio(SE_N_SHOT_LOOP);
    StopFade(gun);
    // Recorded misses are never below the hit range, so the cool allowance is added on top of it.
    // With a range of 1 and an allowance of 0.5 the limit is 1.5, and a miss by 1.3 lies under it.
    Grade(ATK_C_HIT_RANGE + ATK_C_COOL);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_FADE);
    if (gun != nullptr)
        TavroEngine::Object::Destroy(gun);
}

// Steers the boss's x towards the player and feeds the animator a lean that matches the movement.
IEnumerator cBoss057Behaviour::ActionTypeAtkC3(float waitTime, float moveSpeed) {
    float t = waitTime;
    const float step = moveSpeed * ATK_C_X_SPEED0;
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        float x = m_X;
        cMakeMap::ApproximateValue(x, m_MakeMap->GetPlayerX(), step);
        // The lean fades over the last ATK_C_DIR_FADETIME seconds: with 0.4, at 0.1 left it is
        // 0.25. In the final pass t is 0 or less, so the lean ends at 0. A fade time of 0 skips
        // the division and gives full lean until the time is up.
        const float fade = ATK_C_DIR_FADETIME > 0 ? std::clamp(t, 0.0f, ATK_C_DIR_FADETIME) / ATK_C_DIR_FADETIME
                           : t > 0                ? 1.0f
                                                  : 0.0f;
        // Taken from this frame's movement, so it has to be worked out before m_X receives the new
        // x.
        const float dir = std::clamp((x - m_X) * ATK_C_DIR_SCALE, -1.0f, 1.0f);
        SetAnimFloat(STATE_DIRECTION, dir * fade);
        m_X = x;
        ResetCollision2D();
        co_yield nullptr;
    }
}

// ---- attack D: the rush ----

void cBoss057Behaviour::CheckAtkD(float& curTime, float deltaTime) {
    // Fires the rush's timed events by testing the span from the old clock to the new one, so a
    // long frame cannot jump over a mark: from 0.48 to 0.53 it still passes one at 0.50. The
    // wind-up and the rush share one clock, so a mark may fall in either.
    const float next = curTime + deltaTime;
    if (ClockPasses(curTime, next, ATK_D_MO_TIME))
        SetAnimTrigger(STATE_LOOP_OFF);
    if (ClockPasses(curTime, next, ATK_D_EF1_TIME) && m_RollingAttack_01Org != nullptr && m_MuzzlePosObject != nullptr)
        m_RollingAttack1Obj = Effect(m_RollingAttack_01Org, m_MuzzlePosObject->transform());
    if (ClockPasses(curTime, next, ATK_D_EF_TIME) && m_RollingAttack_00Org != nullptr) {
        m_RollingAttackObj = Effect(m_RollingAttack_00Org, transform());
        // The attack data sits on this effect, which makes it the part that strikes the player.
        // The other rolling effect, placed at the muzzle, carries none.
        const Obj<cChaseAttackInfo> info = m_RollingAttackObj->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_D;
        info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_D)));
    }
    if (ClockPasses(curTime, next, ATK_D_TUTORIAL))
        ShowGuide(int32_t(ATK_D_TUTORIAL_MARK));
    curTime = next;
}

void cBoss057Behaviour::RushCollisionOff(bool& on) {
    // The caller's flag drops even without an effect object, so the rush stops recording
    // distances. Otherwise the colliders are switched off, those on inactive children too, and
    // both effects fade; ActionTypeAtkD destroys them later.
    on = false;
    if (m_RollingAttackObj == nullptr)
        return;
    const auto cols = m_RollingAttackObj->GetComponentsInChildren<TavroEngine::Collider>(true);
    for (int32_t i = 0; i < cols->Length(); ++i)
        (*cols)[i]->set_enabled(false);
    StopFade(m_RollingAttackObj);
    StopFade(m_RollingAttack1Obj);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkD() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_014, 10.0f, 0.1f, 10.0f, &ATK_D_SPEED}, {K::BOSSVAR_015, 3.0f, 0.01f, 10.0f, &ATK_D_PIYO_WAIT}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_D;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    // Stays on through the wind-up, the rush and the recovery, and is taken back just before the
    // action ends.
    SetNotCollision2D(true);
    SetAnimTrigger(STATE_ATTACK04);
    float clock = 0;
    const float holdX = m_X, holdZ = m_Z;
    for (float t = ATK_D_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // Puts the boss back each frame, so the wind-up ends where it began even if something else
        // moved it.
        m_X = holdX;
        m_Z = holdZ;
        CheckAtkD(clock, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    const float px = m_MakeMap->GetPlayerX() * sx;
    // The player's z is limited to 10 map units beyond the player offset before scaling. With
    // offset 5 and a player at 18, the aim is at 15 * 0.3 = 4.5.
    const float pz =
        std::clamp(m_MakeMap->GetPlayerZ(), cMakeMap::GetPlayerOffset(), cMakeMap::GetPlayerOffset() + 10.0f) * sz;
    const float bx = m_X * sx, bz = (m_Z + m_MakeMap->GetBossZ()) * sz;
    const RushAim aim = AimRush(bx, bz, px, pz);
    m_DistanceMin = LARGE_NUM;
    const float total = aim.time;
    // A rush into a side wall keeps gaining speed until the impact; any other one slows down at
    // its end.
    const auto ease = cChaseInterpolate::EaseFunction(aim.sideClipped ? cChaseInterpolate::EaseType::EaseInQuad
                                                                      : cChaseInterpolate::EaseType::EaseInOutQuad);
    bool collisionOn = true, semiAuto = false;
    for (float t = total; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The last frame usually overshoots: with a total of 1 and t at -0.01 the raw rate is
        // 1.01. The clamp makes the boss stop exactly on the target.
        const float rate = Mathf::Clamp01((total - t) / total);
        const float x2 = ease(bx, aim.tx - bx, rate, 1.0f), z2 = ease(bz, aim.tz - bz, rate, 1.0f);
        m_X = x2 / sx;
        // The path was fixed in world units, so the current GetBossZ is subtracted each frame to
        // keep the boss on it while the map position advances.
        m_Z = z2 / sz - m_MakeMap->GetBossZ();
        ResetCollision2D();
        const float dx = m_MakeMap->GetPlayerX() * sx - x2, dz = m_MakeMap->GetPlayerZ() * sz - z2;
        const float d = std::sqrt(dx * dx + dz * dz);
        const bool jumping = m_MakeMap->IsJumping();
        // A jump under semi-automatic input wipes the recorded distance and stops further
        // recording, so the dodge is not measured as a close one.
        if (jumping && m_MakeMap->get_InputSemiAuto()) {
            m_DistanceMin = LARGE_NUM;
            semiAuto = true;
        }
        // Comes after the semi-automatic reset on purpose of order: a player who is taking damage
        // or using up a barrier counts as hit, whatever was set above.
        if (m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0)
            m_DistanceMin = 0;
        // Jumping over the boss within ATK_D_RADIUS ends the danger for the rest of this rush, so
        // landing again does not strike the player.
        if (collisionOn && m_RollingAttackObj != nullptr && jumping && d < ATK_D_RADIUS)
            RushCollisionOff(collisionOn);
        // Distances count only while the player is on the ground, can be hurt and has not been
        // hit, and the rush can still strike.
        if (!semiAuto && collisionOn && !m_MakeMap->get_PlayerInvincible() && m_DistanceMin > 0 && !jumping)
            m_DistanceMin = std::min(m_DistanceMin, d);
        CheckAtkD(clock, dt);
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (collisionOn && m_RollingAttackObj != nullptr)
        RushCollisionOff(collisionOn);
    float t = 0;
    // The boss is stunned only if it ran into a side wall without hitting the player. A hit, the z
    // wall or an open end leads to the normal recovery.
    if (aim.sideClipped && m_DistanceMin > 0) {
        StopAudio(SE_SPIN1_LOOP);
        t = ATK_D_PIYO_WAIT;
        StartCoroutine(ActionTypeAtkD1(ATK_D_PIYO_WAIT));
    } else {
        SetAnimTrigger(STATE_LOOP_OFF);
        t = ATK_D_AFTER_WAIT;
    }
    // Judged as the rush ends, before the recovery, so movement during the recovery cannot change
    // the result.
    Grade(ATK_D_COOL);
    while (t > 0) {
        t -= TavroEngine::Time::deltaTime();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    if (m_RollingAttackObj != nullptr)
        TavroEngine::Object::Destroy(m_RollingAttackObj);
    if (m_RollingAttack1Obj != nullptr)
        TavroEngine::Object::Destroy(m_RollingAttack1Obj);
    m_RollingAttackObj = m_RollingAttack1Obj = nullptr;
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkD1(float waitTime) {
    ++m_Stuns;
    SetAnimTrigger(STATE_DAMAGE_SPIN);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_D_PIYO_WAIT0);
    const Obj<GameObject> mark = Effect(m_Rush_ConfuMark_00Org, transform());
    PlayAudio(SE_CRASH, nullptr);
    PlayAudio(SE_STUN_LOOP, nullptr);
    // The reference is kept across the wait, so the flag is cleared on the same object it was set
    // on.
    const Ref<C::cChaseEnemy> boss = m_MakeMap != nullptr ? m_MakeMap->GetBoss() : nullptr;
    if (boss != nullptr)
        boss->m_Unconscious = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(waitTime);
    if (mark != nullptr)
        TavroEngine::Object::Destroy(mark);
    StopAudio(SE_STUN_LOOP);
    if (boss != nullptr)
        boss->m_Unconscious = false;
    SetAnimTrigger(STATE_SPIN_OFF);
}

// ---- attack E: the spin and its fireballs ----

IEnumerator cBoss057Behaviour::ActionTypeAtkE() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_016, 0.25f, 0.01f, 1.0f, &ATK_E_GUN_INTERVAL},
                                 {K::BOSSVAR_017, 10.0f, 0.1f, 30.0f, &ATK_E_GUN_SPEED},
                                 {K::BOSSVAR_018, 2.0f, 0.01f, 10.0f, &ATK_E_WAIT2}});
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_E_POS_Z1, ATK_E_POS_Z1_SPD));
    // The list is rebuilt for each spin, so it holds just the riders switched off by this one,
    // including those on inactive children.
    m_Riders.clear();
    const auto riders = gameObject()->GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < riders->Length(); ++i) {
        (*riders)[i]->set_enabled(false);
        m_Riders.push_back((*riders)[i]);
    }
    SetAnimTrigger(TavroEngine::Random::Range(0, 2) == 0 ? STATE_ATTACK05L : STATE_ATTACK05R);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT1);
    // The firing starts ATK_E_WAIT3 after this point and runs on its own, so the two waits below
    // time the boss's action and not the end of the fireballs.
    StartCoroutine(ActionTypeAtkE2());
    StartCoroutine(ActionTypeAtkE1(ATK_E_TUTORIAL));
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_ROTATE_TIME);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT2);
    co_yield Run(ClosingAfterFrame());
}

IEnumerator cBoss057Behaviour::ActionTypeAtkE3() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT4);
    PlayAudio(SE_SPIN_LOOP, nullptr);
}

IEnumerator cBoss057Behaviour::ActionTypeAtkE2() {
    StartCoroutine(ActionTypeAtkE3());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT3);
    m_DistanceMin = LARGE_NUM;
    // Starts the count of live fireballs afresh; the wait near the end depends on it.
    m_BulletNum = 0;
    // One map unit is a lane size in x but 0.3 in z, so the same speed is divided differently for
    // each axis. This keeps the fireballs equally fast in the world in whichever direction they
    // leave.
    const float sx = ATK_E_GUN_SPEED0 * ATK_E_GUN_SPEED / cMakeMap::GetLaneSize();
    const float sz = ATK_E_GUN_SPEED0 * ATK_E_GUN_SPEED / 0.3f;
    float t = ATK_E_ROTATE_TIME, gap = 0;
    while (t > 0) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        Vector3 muzzle;
        // The gap shrinks only in frames that do not fire: with an interval of 0.25 and frames of
        // 0.125, two frames bring it to 0 and the third fires. Without a muzzle nothing is fired
        // and the gap still runs down.
        if (gap <= 0 && MuzzleLocal(muzzle)) {
            // The name is how the cleanup at the end of this coroutine finds these effects again
            // among the control object's children.
            if (m_FireBall_ShootOut_00Org != nullptr)
                ControlEffect(m_FireBall_ShootOut_00Org)->set_name(u"ShootOut");
            const Ref<C::cChaseBullet0573> shot = MakeRef<C::cChaseBullet0573>(m_MakeMap->gameObject());
            const float x1 = m_X + muzzle.x / cMakeMap::GetLaneSize(), y1 = muzzle.y;
            const float z1 = muzzle.z / 0.3f + m_MakeMap->GetBossZ() + m_Z;
            // The shot leaves along the muzzle's up axis, flattened to the ground and brought back
            // to length 1, so a tilted muzzle does not slow it. A muzzle pointing straight up
            // gives no ground direction and no ground speed.
            const Vector3 up =
                m_ControlObject->transform()->InverseTransformDirection(m_MuzzlePosObject->transform()->up());
            float dx = up.x, dz = up.z;
            if (const float len = std::sqrt(dx * dx + dz * dz); len > 0.00001f) {
                dx /= len;
                dz /= len;
            } else
                dx = dz = 0;
            const Obj<GameObject> o = shot->EntryDirect(m_MakeMap->transform(), x1, y1, z1, sx * dx, sz * dz);
            m_MakeMap->AddBullets(shot);
            if (o != nullptr) {
                PlayAudio(SE_F_SHOT, o);
                // Listed twice, so the stage steps the fireball twice a frame: it flies at twice its speed and spends
                // its life in half the time. It counts itself once, and the stage lets go of it once.
                m_MakeMap->AddBullets(shot);
                ++m_Shots;
                // Set only for a fireball that was really made; after a failed entry the gap stays
                // at 0 and the next frame tries again.
                gap = ATK_E_GUN_INTERVAL;
            }
        } else
            gap = std::max(gap - dt, 0.0f);
        co_yield nullptr;
    }
    StopAudio(SE_SPIN_LOOP);
    // The fireballs outlive the spin, so the judgement waits until the count is back at 0.
    while (m_BulletNum > 0)
        co_yield nullptr;
    if (m_ControlObject != nullptr) {
        const auto t2 = m_ControlObject->transform();
        // Counting down keeps the indices still to be visited valid if a destroyed child leaves
        // the list at once.
        for (int32_t i = t2->childCount() - 1; i >= 0; --i)
            if (const auto c = t2->GetChild(i); c->gameObject()->name() == u"ShootOut")
                TavroEngine::Object::Destroy(c->gameObject());
    }
    Grade(ATK_E_COOL);
}

// Makes the class known to the script runtime under its own name. Within this block C means the
// class and not the Chase namespace alias used above.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss057Behaviour, "", "Tovrin1.dll") {
    using C = cBoss057Behaviour;
    // Fields are given by member pointer, so a renamed or removed member breaks the build here and
    // not at run time. m_Loaded, m_Riders and the loaded prefabs are not in the list.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::RIGHT_HAND, &C::BIKE_BODY_NAME, &C::SE_NAME, &C::SE_ENGINE_LOOP,
                &C::SE_G_SHOT, &C::SE_G_HIT, &C::SE_L_SHOT_LOOP, &C::SE_N_SHOT_LOOP, &C::SE_CRASH, &C::SE_STUN_LOOP,
                &C::SE_SPIN1_LOOP, &C::SE_SPIN_LOOP, &C::SE_F_SHOT, &C::SE_SWORD_HIT, &C::STATE_ATTACK01,
                &C::STATE_ATTACK02, &C::STATE_ATTACK03, &C::STATE_ATTACK04, &C::STATE_ATTACK05L, &C::STATE_ATTACK05R,
                &C::STATE_DAMAGE_SPIN, &C::STATE_SPIN_OFF, &C::STATE_LOOP_OFF, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R,
                &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::STATE_DIRECTION>()
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1,
                &C::ATK_A_WAIT2, &C::ATK_A_POS_Z, &C::ATK_A_POS_Z_SPD, &C::ATK_A_BULLET_Y1, &C::ATK_A_BULLET_TOP_Y,
                &C::ATK_A_BULLET_LIFE1, &C::ATK_A_BULLET_LIFE2, &C::ATK_A_BOMB_SPEED, &C::ATK_A_TUTORIAL,
                &C::ATK_A_JUDGE_TIME, &C::ATK_A_RING_SPEED0, &C::ATK_A_RING_SPEED, &C::ATK_A_TUTORIAL_MARK,
                &C::ATK_A_COLLISION_SCALE, &C::ATK_A_COLLISION_RADIUS, &C::ATK_A_COOL, &C::ATK_A_BOMB_X,
                &C::ATK_A_BOMB_Z1, &C::ATK_A_BOMB_Z2, &C::ATK_B_POS_X, &C::ATK_B_POS_Z_SPD, &C::ATK_B_WAIT1,
                &C::ATK_B_HEAP_POS, &C::ATK_B_Z_SPEED0, &C::ATK_B_Z_SPEED1, &C::ATK_B_Z_SPEED2, &C::ATK_B_WAIT2,
                &C::ATK_B_RANGE_LEN0, &C::ATK_B_RANGE_LEN, &C::ATK_B_RANGE_ANG, &C::ATK_B_ATTACK_TIME, &C::ATK_B_WAIT3,
                &C::ATK_B_TUTORIAL, &C::ATK_B_ROAD_W, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_COOL, &C::ATK_B_Z_LIMIT,
                &C::ATK_B_FADE, &C::ATK_B_HIT_INTERVAL, &C::ATK_C_POS_Z1, &C::ATK_C_POS_Z1_SPD, &C::ATK_C_WAIT1,
                &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_X_SPEED0, &C::ATK_C_X_SPEED1, &C::ATK_C_X_SPEED2,
                &C::ATK_C_WAIT2, &C::ATK_C_ATTACK_TIME, &C::ATK_C_WAIT3, &C::ATK_C_FADE, &C::ATK_C_COOL,
                &C::ATK_C_HIT_RANGE, &C::ATK_C_HIT_INTERVAL, &C::ATK_C_DIR_SCALE, &C::ATK_C_DIR_FADETIME,
                &C::ATK_D_WAIT1, &C::ATK_D_WAIT2, &C::ATK_D_MO_TIME, &C::ATK_D_EF1_TIME, &C::ATK_D_EF_TIME,
                &C::ATK_D_SE_TIME, &C::ATK_D_SPEED, &C::ATK_D_AFTER_WAIT, &C::ATK_D_PIYO_WAIT, &C::ATK_D_PIYO_WAIT0,
                &C::ATK_D_MIN_TIME, &C::ATK_D_LENGTH, &C::ATK_D_LIMIT_X, &C::ATK_D_LIMIT_Z2, &C::ATK_D_RADIUS,
                &C::ATK_D_COOL, &C::ATK_D_POS_Z1, &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_E_WAIT1,
                &C::ATK_E_WAIT3, &C::ATK_E_WAIT4, &C::ATK_E_GUN_SPEED0, &C::ATK_E_GUN_INTERVAL, &C::ATK_E_GUN_SPEED,
                &C::ATK_E_WAIT2, &C::ATK_E_ROTATE_TIME, &C::ATK_E_COOL, &C::ATK_E_POS_Z1, &C::ATK_E_POS_Z1_SPD,
                &C::ATK_E_TUTORIAL, &C::ATK_E_TUTORIAL_MARK, &C::ATK_E_EF_POS_Y, &C::m_DistanceMin, &C::m_FrontTireObj,
                &C::m_RearTireObj, &C::m_TireAngle, &C::m_MuzzlePosObject, &C::m_BombFlag, &C::m_BombX, &C::m_BombZ,
                &C::m_BulletNum>()
        .Field<&C::m_BikeAnim>(kFieldPrivate)
        .Field<&C::m_TanSita>(kFieldPrivate)
        .Field<&C::m_RollingAttackObj>(kFieldPrivate)
        .Field<&C::m_RollingAttack1Obj>(kFieldPrivate);
    // Only these two methods are registered here; the attack coroutines are started from C++
    // within this class.
    klass.Method<&C::unload>();
    klass.Method<&C::LateUpdate>();
}
