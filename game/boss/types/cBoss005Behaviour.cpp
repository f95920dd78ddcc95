/*
 * Runs the tank boss's own two attacks, its sounds and its timed signals on top of the tank frame.
 * An attack is a coroutine: it starts with Opening, moves m_X and m_Z frame by frame, yields to
 * Step or HoldAt, gives up as soon as m_StepDead is set, and otherwise ends in Closing. The Check
 * functions share m_Clock and fire an event when a frame's step crosses its time, so where the
 * clock is reset decides when guides and signals show. Shots reach the stage by EntryDirect
 * followed by AddBullets.
 */
#include "game/boss/types/cBoss005Behaviour.h"

#include "game/boss/cBossTankImpl.h"

#include "engine/script/api/Mathf.h"
#include "game/boss/types/cChaseBoss005.h"
#include "game/chase/bullet/cChaseBulletBoss005.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using A = cBossBehaviour::eAction;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using namespace Tovrin1::Chase;

// The frame's template bodies come in with cBossTankImpl.h; this instantiates all of them for this
// boss in this one translation unit.
template class cBossTankOf<cBoss005Behaviour>;

// ---- loading and start-up ----

void cBoss005Behaviour::LoadSound() {
    // SE_NAME is a plain character pointer, so the sum has to start from a std::string; the path
    // comes out as Assets/ABResources/Chase/Boss/SE/bo_003001.prefab.
    m_SeObjOrg = cBossTankDetail::Load(std::string("Assets/ABResources/Chase/Boss/SE/") + SE_NAME + ".prefab");
}

void cBoss005Behaviour::PreloadShots() {
    // unload lists the same seven classes; a projectile added to one list belongs in the other as
    // well.
    cChaseBullet0051::preload();
    cChaseBullet0052::preload();
    cChaseBullet0053::preload();
    cChaseBullet0054::preload();
    cChaseBullet0055::preload();
    cChaseBullet0056::preload();
    cChaseBullet0057::preload();
}

void cBoss005Behaviour::unload() {
    UnloadEffects();
    m_SeObjOrg = nullptr;
    cChaseBullet0051::unload();
    cChaseBullet0052::unload();
    cChaseBullet0053::unload();
    cChaseBullet0054::unload();
    cChaseBullet0055::unload();
    cChaseBullet0056::unload();
    cChaseBullet0057::unload();
    m_Loaded = false;
}

void cBoss005Behaviour::StartSound() {
    // Without the sound prefab the whole start-up is skipped, the engine loop included.
    if (m_SeObjOrg == nullptr)
        return;
    const Obj<GameObject> body =
        TavroEngine::Object::Instantiate(m_SeObjOrg, transform()->position(), transform()->rotation());
    // The sound body becomes a sibling of the boss, not its child, so it does not follow the
    // boss's transform by itself.
    body->transform()->set_parent(transform()->parent());
    // Points the existing sound object's clip component at the new body; this happens before the
    // engine loop is started below.
    if (m_SeBody != nullptr)
        if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
            clip->m_ReferAudioObj = body;
    PlayAudio(SE_ENGINE_LOOP, nullptr);
}

Ref<cChaseBoss005> cBoss005Behaviour::Entity() const {
    return RefAs<cChaseBoss005>(m_ChaseEnemy);
}

// Straight along -z gives 0, a player at local (1, 0, -1) gives atan2(1, 1) = 45 degrees = 0.5,
// and one at (-1, 0, 0) gives -1. The value is not clamped: a player on the +z side goes past 1,
// up to 2 in size. Height is ignored.
float cBoss005Behaviour::AimAngle(Vector3 local) {
    return std::atan2(local.x, -local.z) * 57.29578f / 90.0f;
}

// ---- the guide and signal clocks ----

void cBoss005Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    // The test takes the time before and after the step, so a long frame cannot jump over the
    // moment: with a time of 0.5, a step from 0.49 to 0.51 fires it once.
    if (ClockPasses(curTime, n, ATK_A_SIGNAL_TIME)) {
        const Ref<cChaseBoss005> e = Entity();
        EffectAt(m_Signal_00Org, e != nullptr ? e->m_BatteryBObj : nullptr);
        ++m_Signals;
    }
    curTime = n;
}

// Runs during the hold before the shot, on a clock restarted there, so ATK_A_TUTORIAL counts from
// the start of that hold and not of the attack. If ATK_A_WAIT2 is shorter than it, the guide is
// not reached, as CheckAtkA takes over the clock afterwards.
void cBoss005Behaviour::CheckAtkA2(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    if (ClockPasses(curTime, n, ATK_A_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::MOVE));
    curTime = n;
}

// Handed to the frame as a member pointer by ClockB, so the signature has to stay that of Clock;
// CheckNAtkA goes out the same way through ClockNA.
void cBoss005Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    if (ClockPasses(curTime, n, ATK_B_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss005Behaviour::CheckNAtkA(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    if (ClockPasses(curTime, n, ATK_NA_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::JUMP));
    curTime = n;
}

// Called directly from ActionTypeNAtkB's hold loop, not through a frame hook.
void cBoss005Behaviour::CheckNAtkB(float& curTime, float deltaTime) {
    const float n = curTime + deltaTime;
    if (ClockPasses(curTime, n, ATK_NB_TUTORIAL))
        ShowGuide(int32_t(eActionGuide::SLIDE));
    curTime = n;
}

void cBoss005Behaviour::OnLaunch() {
    PlayAudio(SE_SUPPORT_TAKEOFF, nullptr);
}

void cBoss005Behaviour::OnNearA() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
}

// ---- far attack A: the aimed shell ----

IEnumerator cBoss005Behaviour::ActionTypeAtkA() {
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_POS_Z));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK001, true);
    // The driving smoke gives way to the turning smoke while the gun follows the player; both are
    // put back after the aiming loop.
    SetTireSmoke(false);
    const Ref<cChaseBoss005> e = Entity();
    const Obj<GameObject> turn = EffectAt(m_TireTurnSmoke_00Org, e != nullptr ? e->GetShadow() : nullptr);
    if (turn != nullptr)
        turn->transform()->set_localScale(Vector3(1, 1, 1));
    m_Clock = 0;
    // The slide starts from this fixed place; x1 also pins the lane for the whole attack.
    const float x1 = m_X, z1 = m_Z;
    float z2 = FrontZ(ATK_A_POS_Z);
    const Ref<cChaseBullet0057> mark = MakeRef<cChaseBullet0057>(m_MakeMap->gameObject());
    // Registered whatever the entry gave (the stage's purge drops a mark that made no object); the shell flies to
    // where it stands either way.
    mark->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(), 0, m_MakeMap->GetPlayerZ());
    m_MakeMap->AddBullets(mark);
    ++m_Shots;
    for (float t = ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const Obj<GameObject> player = m_MakeMap->GetPlayer();
        // Without a player or control object the last target value stays, and the smoothing below
        // goes on toward it.
        if (player != nullptr && m_ControlObject != nullptr)
            m_Angle2 = AimAngle(m_ControlObject->transform()->InverseTransformPoint(player->transform()->position()));
        // Moves a tenth of the remaining way per frame: from 0 toward a target of 1 it gives 0.1,
        // then 0.19, then 0.271, so the gun trails the player instead of snapping round.
        m_Angle1 = 0.1f * m_Angle2 + 0.9f * m_Angle1;
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_ATTACK001DIR, -m_Angle1);
        CheckAtkA(m_Clock, dt);
        // The last step usually takes t below 0, which would push the rate past 1; the clamp makes
        // the slide end exactly on z2. With a wait of 2 and 0.5 left the rate is 0.75.
        const float rate = ATK_A_WAIT1 > 0 ? std::clamp(1 - t / ATK_A_WAIT1, 0.0f, 1.0f) : 1.0f;
        m_X = x1;
        // The target is asked for again every frame while z1 stays fixed, so the slide closes on
        // the current place. The last value is kept for the two holds after the loop.
        z2 = FrontZ(ATK_A_POS_Z);
        m_Z = z1 + (z2 - z1) * rate;
        // The loop's last write here settles where the shell will land, since nothing in this
        // routine moves the mark afterwards.
        mark->m_X = m_MakeMap->GetPlayerX();
        mark->m_Z = m_MakeMap->GetPlayerZ();
        co_yield Run(Step());
        if (m_StepDead)
            co_return;
    }
    if (turn != nullptr)
        TavroEngine::Object::Destroy(turn);
    SetTireSmoke(true);
    // Restarted so that CheckAtkA2 measures from the beginning of this hold.
    m_Clock = 0;
    co_yield Run(HoldAt(ATK_A_WAIT2, x1, z2, &cBoss005Behaviour::CheckAtkA2));
    if (m_StepDead)
        co_return;
    // Aims at the mark and not at the player, so moving away during the hold just finished is what
    // dodges the shell.
    Shell<cChaseBullet0051>(ATK_A_BULLET_TOP_Y, ATK_A_BULLET_LIFE1, ATK_A_BULLET_LIFE2, true, mark->m_X, mark->m_Z);
    // The clock runs on from the hold before the shot: the signal shows a second time.
    co_yield Run(HoldAt(ATK_A_WAIT3, x1, z2, &cBoss005Behaviour::CheckAtkA));
    if (m_StepDead)
        co_return;
    co_yield nullptr;
    Closing();
}

// ---- near attack B: the second support machine ----

IEnumerator cBoss005Behaviour::ActionTypeNAtkB() {
    co_yield Run(Opening(A::ACTION_NEAR_ATTACK_B, ATK_NB_POS_Z));
    for (float t = ATK_NB_WAIT1; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        // Asked again on every step, so the boss keeps its distance while the wait runs.
        m_Z = FrontZ(ATK_NB_POS_Z);
        co_yield Run(Step());
        if (m_StepDead)
            co_return;
    }
    LaunchSmoke(ATK_NB_MUZZLE_SCALE);
    const Ref<cChaseBullet0054> b = MakeRef<cChaseBullet0054>(m_MakeMap->gameObject());
    // This boss's timings are written before EntryDirect, so the machine enters the stage with
    // them already in place.
    b->WAIT1 = ATK_NB_SUPPORT_WAIT1;
    b->WAIT2 = ATK_NB_SUPPORT_WAIT2;
    b->TARGET_POSZ = ATK_NB_SUPPORT_POS_Z;
    // Registered whatever the entry gave: the stage's purge drops a machine that made no object.
    b->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z);
    m_MakeMap->AddBullets(b);
    ++m_Shots;
    PlayAudio(SE_SUPPORT_TAKEOFF, nullptr);
    SetTireSmoke(false);
    m_Clock = 0;
    // Both holds run on one clock: with the default 1 and 4 seconds it goes from 0 to about 5, and
    // a guide time above 1 would show in the second hold. The split has no other effect on what
    // happens.
    for (const float hold : {ATK_NB_WAIT2, ATK_NB_WAIT3})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_Z = FrontZ(ATK_NB_POS_Z);
            CheckNAtkB(m_Clock, dt);
            co_yield Run(Step());
            if (m_StepDead)
                co_return;
        }
    SetTireSmoke(true);
    co_yield nullptr;
    Closing();
}

// ---- death ----

IEnumerator cBoss005Behaviour::Death() {
    // The large fade placed on the control object and the body's fades run backwards, held where it fell for 10 s.
    return cBossForms::StandardDeath(*this, m_FadeInL_01Org, m_ControlObject, m_LastZ, false);
}

// Describes the class to the script runtime. The member pointers also reach fields inherited from
// the frame, such as STATE_ATTACK001, so renaming one there breaks this list at compile time. The
// fields flagged kFieldPrivate are mostly values that change during a fight.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss005Behaviour, "", "Tovrin1.dll") {
    using C = cBoss005Behaviour;
    klass
        .Fields<&C::STATE_ATTACK001, &C::STATE_ATTACK001DIR, &C::STATE_DAMAGE_L, &C::STATE_DAMAGE_R, &C::STATE_DEATH,
                &C::STATE_RESTART, &C::STATE_ATTACK003, &C::SE_ENGINE_LOOP, &C::SE_FIRE_LOOP, &C::SE_MISSILE_HIT,
                &C::SE_SUPPORT_TAKEOFF, &C::SE_SUPPORT_FLY_LOOP, &C::SE_SUPPORT_LASER_LOOP, &C::SE_SWORD_HIT,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_KEY_WAIT, &C::ATK_A_WAIT1,
                &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_BULLET_LIFE1, &C::ATK_A_BULLET_LIFE2,
                &C::ATK_A_BULLET_TOP_Y, &C::ATK_A_SIGNAL_TIME, &C::ATK_A_POS_Z, &C::ATK_A_TUTORIAL, &C::ATK_B_KEY_WAIT,
                &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3, &C::ATK_B_MUZZLE_SCALE, &C::ATK_B_POS_Z,
                &C::ATK_B_SUPPORT_LIFE, &C::ATK_B_TUTORIAL, &C::ATK_NA_KEY_WAIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_WAIT3, &C::ATK_NA_POS_Z, &C::ATK_NA_POS_Z2, &C::ATK_NA_BULLET_LIFE1, &C::ATK_NA_BULLET_LIFE2,
                &C::ATK_NA_BULLET_TOP_Y, &C::ATK_NA_TUTORIAL, &C::ATK_NB_KEY_WAIT, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2,
                &C::ATK_NB_WAIT3, &C::ATK_NB_MUZZLE_SCALE, &C::ATK_NB_POS_Z, &C::ATK_NB_SUPPORT_POS_Z,
                &C::ATK_NB_SUPPORT_WAIT1, &C::ATK_NB_SUPPORT_WAIT2, &C::ATK_NB_TUTORIAL, &C::DISTANCE_OFFSET>()
        .Field<&C::m_Angle1>(kFieldPrivate)
        .Field<&C::m_Angle2>(kFieldPrivate)
        .Field<&C::m_TireSmokeObj>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate);
    klass.Method<&cBoss005Behaviour::unload>();
}
