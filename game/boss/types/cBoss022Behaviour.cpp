/*
 * Runs one boss's fight: it loads the prefabs, turns the body toward the player frame by frame,
 * and plays six attacks, a restart and a death as coroutines. An attack reads its stage tuning,
 * waits, moves into place and then holds, while its CheckAtk method advances a local clock and
 * releases effects, voices and projectiles at set times. Side coroutines run beside the holds to
 * throw the dark balls, to judge dodges and to slow the game's time. They share m_BulletNum,
 * m_DistanceMin, m_Stain and m_SlowRestore, so the resets at their start matter. The prefabs come
 * from preload, and an attack that runs to its end closes through EndAction.
 */
#include "game/boss/types/cBoss022Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/script/api/Random.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss022.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Chase::eActionGuide;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// ---- set-up ----

void cBoss022Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded keeps its value, so a later call can still do
    // the work.
    if (m_MakeMap == nullptr)
        return;
    // The sound prefab stands ahead of the m_Loaded gate and is asked for on every call that has a
    // map; the effects and bullets below it are loaded once, until unload clears the flag.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_DATA.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    // The effect files carry the number 011, not 022, so a search of the assets for this boss's
    // own number does not find them.
    const std::string e = std::string(EFFPATH) + "Eff_Boss011_Type001_";
    m_Attack_SwordLine_01Org = cResources::LoadGameObject(e + "Attack_SwordLine_01.prefab");
    m_Attack_Swordshine_00Org = cResources::LoadGameObject(e + "Attack_Swordshine_00.prefab");
    m_FarAttack2_Dash_00Org = cResources::LoadGameObject(e + "FarAttack2_Dash_00.prefab");
    m_FarAttack2_Kick_00Org = cResources::LoadGameObject(e + "FarAttack2_Kick_00.prefab");
    m_FarAttack3_Charge_00Org = cResources::LoadGameObject(e + "FarAttack3_Charge_00.prefab");
    m_FarAttack3_Shot_00Org = cResources::LoadGameObject(e + "FarAttack3_Shot_00.prefab");
    m_BackStep_00Org = cResources::LoadGameObject(e + "BackStep_00.prefab");
    m_EarthHand_00Org = cResources::LoadGameObject(e + "Earth_Hand_00.prefab");
    m_Warp_00Org = cResources::LoadGameObject(e + "Warp_00.prefab");
    C::cChaseBullet0220::preload();
    C::cChaseBullet0221::preload();
    C::cChaseBullet0222::preload();
    C::cChaseBullet0223::preload();
    C::cChaseBullet0224::preload();
    C::cChaseBullet0225::preload();
    C::cChaseBullet0226::preload();
    m_Loaded = true;
}

// Mirror of preload: a bullet class or prefab added there needs its counterpart here. Clearing
// m_Loaded is what lets the next preload fetch the effects again after their references were
// dropped.
void cBoss022Behaviour::unload() {
    C::cChaseBullet0220::unload();
    C::cChaseBullet0221::unload();
    C::cChaseBullet0222::unload();
    C::cChaseBullet0223::unload();
    C::cChaseBullet0224::unload();
    C::cChaseBullet0225::unload();
    C::cChaseBullet0226::unload();
    m_Attack_SwordLine_01Org = m_Attack_Swordshine_00Org = m_FarAttack2_Dash_00Org = m_FarAttack2_Kick_00Org = nullptr;
    m_FarAttack3_Charge_00Org = m_FarAttack3_Shot_00Org = m_BackStep_00Org = m_EarthHand_00Org = nullptr;
    m_Warp_00Org = m_SeObjOrg = nullptr;
    m_Loaded = false;
}

void cBoss022Behaviour::Start() {
    m_BodyRadius = 0.5f;
    StartOnControl(STATE_RESTART, m_ControlObject);
    // The engine of the move loop starts only once the sound object is wired, because the loop is
    // played through it.
    if (WireSoundObject(m_SeObjOrg)) {
        PlayAudio(SE_MOVE_LOOP, nullptr);
    }
    // -180 is the angle Update computes for a player straight down the parent's negative z axis,
    // so the first frames of aiming start without a swing. An aim rate of 1 gives the turn its
    // full speed.
    m_LastYdeg = -180.0f;
    m_AimRate = 1.0f;
    set_IllSize(1);
}

// Eases the body's yaw toward the player after the base update. An aim rate of zero or less leaves
// the rotation untouched, which is how the restart holds a fixed pose.
void cBoss022Behaviour::Update() {
    cBossBehaviour::Update();
    if (!(m_AimRate > 0) || m_MakeMap == nullptr || m_ControlObject == nullptr)
        return;
    const Obj<GameObject> player = m_MakeMap->GetPlayer();
    const Obj<TavroEngine::Transform> parent = m_ControlObject->transform()->parent();
    if (player == nullptr || parent == nullptr)
        return;
    // The angle is taken in the space of the control object's parent, since the result is written
    // as a local rotation; a turn of that parent therefore does not upset the aim.
    const Vector3 p = parent->InverseTransformPoint(player->transform()->position());
    // A player at local (0, -10) gives atan2(0, 10) = 0 and a target of -180. At (10, -10) the arc
    // is 45 degrees and the target -225; at (-10, -10) it is -135.
    const float target = -57.29578f * std::atan2(p.x, -p.z) - 180.0f;
    // The share of the turn is clamped before the aim rate scales it. A frame of 1/60 second gives
    // 0.25, or 0.125 at an aim rate of 0.5; from 1/15 second upward the clamp holds it at 1, so a
    // long frame cannot overshoot.
    m_LastYdeg = TurnToward(m_LastYdeg, target, Mathf::Clamp01(TavroEngine::Time::deltaTime() * 15.0f) * m_AimRate);
    m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYdeg, 0));
}

// ---- small routines ----

IEnumerator cBoss022Behaviour::PlayNa(System::String na, float waitTime) {
    // Counts down by frame time, so the line starts on the first frame at or past waitTime. A wait
    // of zero or less skips the loop and plays the line without yielding.
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayAudio(na, nullptr);
}

// The same countdown as PlayNa, but the line goes out through PlayAudioForce.
IEnumerator cBoss022Behaviour::PlayNaForce(System::String na, float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayAudioForce(na, nullptr);
}

// Turns a distance ahead of the player's offset into a value for m_Z, which counts from GetBossZ.
// With an offset of 5, a distance of 30 and a boss z of 20 it answers 15; projectiles add GetBossZ
// back and get 35.
float cBoss022Behaviour::Ahead(float distance) const {
    return cMakeMap::GetPlayerOffset() + distance - m_MakeMap->GetBossZ();
}

// The three effect helpers differ only in the transforms they hand to PlaceEffect: here the boss
// and its parent, in OnBoss the boss and the control object, in AtControl the control object
// twice. The last two answer null without a control object.
Obj<GameObject> cBoss022Behaviour::AtBoss(const Obj<GameObject>& prefab) {
    return cBossForms::PlaceEffect(prefab, transform(), transform()->parent());
}

Obj<GameObject> cBoss022Behaviour::OnBoss(const Obj<GameObject>& prefab) {
    return m_ControlObject != nullptr ? cBossForms::PlaceEffect(prefab, transform(), m_ControlObject->transform())
                                      : nullptr;
}

Obj<GameObject> cBoss022Behaviour::AtControl(const Obj<GameObject>& prefab) {
    return m_ControlObject != nullptr
               ? cBossForms::PlaceEffect(prefab, m_ControlObject->transform(), m_ControlObject->transform())
               : nullptr;
}

// Registers a projectile with the map only if its object was placed, and tells the caller which it
// was. The object comes from EntryDirect, evaluated as an argument before this body runs, so a
// projectile's speeds and times must be set before the call.
bool cBoss022Behaviour::Enter(const Ref<cChaseEnemy>& shot, const Obj<GameObject>& object) {
    if (object == nullptr)
        return false;
    m_MakeMap->AddBullets(shot);
    return true;
}

// Takes back the SetNotCollision2D(true) that the attacks set after their opening wait, then runs
// the shared ending. An attack that ends through the dead check leaves by co_return and does not
// pass here.
void cBoss022Behaviour::EndAction() {
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Judges by the closest distance recorded in m_DistanceMin, so the caller must have reset that to
// LARGE_NUM before its projectiles flew. The two counters are passed by address for the shared
// code to update.
void cBoss022Behaviour::Grade(float cool) {
    cBossForms::GradeDodge(*this, m_DistanceMin, cool, {&m_Dodges, &m_CoolDodges});
}

// The result is cast to eBossDodgeGrade, so the numbers must stay in step with that enum. A hit
// outranks everything. With cool at 0.3, a share of 0.2 left gives 2, while 0.3 or 0.5 gives 1;
// semi-automatic input holds the grade at 1.
int32_t cBoss022Behaviour::SlideGrade(bool hit, bool semi, float rateLeft, float cool) {
    if (hit)
        return 0;
    return rateLeft < cool && !semi ? 2 : 1;
}

// ---- stage tunings ----

void cBoss022Behaviour::TuneAtkA() {
    // The tunings are read at the start of an attack and land in member fields. The speed here is
    // a factor on ATK_A_BULLET_SPEED0, not a speed of its own: a base of 3 and a factor of 10 send
    // the crack off at 30.
    cBossForms::ReadStageTuning({{K::BOSSVAR_001, 10, 0.1f, 30, &ATK_A_BULLET_SPEED}});
}
void cBoss022Behaviour::TuneAtkB() {
    // ATK_B_SLOW_OFF is a divisor in ActionTypeAtkB1 and also sets the window there, so it has to
    // stay above zero.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_002, 2, 0.01f, 5, &ATK_B_SLOW_OFF}, {K::BOSSVAR_003, 3, 0.1f, 5, &ATK_B_WAIT3}});
}
void cBoss022Behaviour::TuneAtkC() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_004, 10, 0.1f, 30, &ATK_C_BULLET_SPEED}});
}
void cBoss022Behaviour::TuneNAtkA() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_005, 10, 0.1f, 30, &ATK_NA_BULLET_SPEED}});
}
void cBoss022Behaviour::TuneNAtkB() {
    // ATK_NB_BULLET_SPEED3 and ATK_NB_BULLET_SPEED2 are the two ends of the random range drawn for
    // a ball, in that order. ATK_NB_BULLET_WAIT goes to the balls and also delays the slide guide
    // by the same amount.
    cBossForms::ReadStageTuning({{K::BOSSVAR_006, 10, 0.1f, 30, &ATK_NB_BULLET_WAIT},
                                 {K::BOSSVAR_007, 10, 0.1f, 30, &ATK_NB_BULLET_SPEED2},
                                 {K::BOSSVAR_008, 5, 0.1f, 30, &ATK_NB_BULLET_SPEED3},
                                 {K::BOSSVAR_009, 3, 0.1f, 30, &ATK_NB_WAIT2}});
}
void cBoss022Behaviour::TuneNAtkC() {
    // These values reach further than the spot itself: the tornado's time and life also lengthen
    // the attack's second hold, its time moves the spot's start earlier, and the stain scale
    // widens the distance used for the grade.
    cBossForms::ReadStageTuning({{K::BOSSVAR_010, 1.5f, 0.01f, 5, &ATK_NC_TORNADE_TIME},
                                 {K::BOSSVAR_011, 1, 0.1f, 10, &ATK_NC_STAIN_SCALE},
                                 {K::BOSSVAR_012, 1, 0.01f, 5, &ATK_NC_TORNADE_LIFE},
                                 {K::BOSSVAR_013, 3, 0.01f, 5, &ATK_NC_WAIT2}});
}

// The frame step of a hold: the class's clock, the collision reset, the dead check; true when the boss died.
#define TAVRO_022_STEP(CHECK, RESET)                                                                                   \
    CHECK(curTime, dt);                                                                                                \
    if (RESET)                                                                                                         \
        ResetCollision2D();                                                                                            \
    co_yield Run(ActionDeadCheck());                                                                                   \
    if (m_NextAction == A::ACTION_DEAD)                                                                                \
        co_return;

// ---- far attack A: the road crack ----

IEnumerator cBoss022Behaviour::ActionTypeAtkA() {
    TuneAtkA();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, ATK_A_POS_Z_SPD));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    // The clock starts with the animation, after the wait and the move, so the times in the check
    // method count from the trigger. It is passed by reference and lives as long as this one
    // attack.
    float curTime = 0;
    // The pose reached by the move is written back every held frame, overriding whatever else
    // shifted the boss. Here m_Z itself is frozen, whereas far attack C and near attack A
    // recompute it from the player's offset.
    const float x1 = m_X, z1 = m_Z;
    for (float t = ATK_A_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        m_X = x1;
        m_Z = z1;
        // The macro uses curTime and dt by name, so both must be in scope. It holds this loop's
        // only co_yield, and its co_return on death leaves the whole attack, not just the loop.
        TAVRO_022_STEP(CheckAtkA, true)
    }
    co_yield nullptr;
    EndAction();
}

// The clock is advanced after the last test, so the tests of one frame all judge the same step.
// With the clock at 0.48 and a step of 0.05, a time of 0.5 falls inside that step. A time beyond
// the end of the hold is not reached, because nothing calls this any more.
void cBoss022Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_A_SWISH_TIME))
        AtBoss(m_Attack_SwordLine_01Org);
    if (Passes(curTime, deltaTime, ATK_A_SHINE_TIME))
        AtBoss(m_Attack_Swordshine_00Org);
    if (Passes(curTime, deltaTime, ATK_A_NA_TIME))
        PlayAudio(NA_04_003_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_A_SCRATCH_TIME)) {
        const Ref<C::cChaseBullet0220> crack = MakeRef<C::cChaseBullet0220>(m_MakeMap->gameObject());
        crack->BULLET_SPEED = ATK_A_BULLET_SPEED0 * ATK_A_BULLET_SPEED;
        // The crack enters at x 0 rather than at m_X, so the boss's side position does not shift
        // it.
        const Obj<GameObject> o =
            crack->EntryDirect(m_MakeMap->transform(), 0, ATK_A_BULLET_Y, m_MakeMap->GetBossZ() + m_Z);
        // Enter's test is written out here because the fire sound needs the placed object; with no
        // object, neither sound plays and nothing is registered.
        if (o != nullptr) {
            PlayAudio(SE_SCRATCH_ROAD, nullptr);
            PlayAudio(SE_SHOCKWAVE_FIRE, o);
            m_MakeMap->AddBullets(crack);
        }
    }
    if (Passes(curTime, deltaTime, ATK_A_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime += deltaTime;
}

// ---- far attack B: the dash under slow motion ----

IEnumerator cBoss022Behaviour::ActionTypeAtkB() {
    TuneAtkB();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    // The player's x is read once for this move. The hold that follows closes the gap left by a
    // player who has moved since.
    co_yield Run(ActionMovePXZ(m_MakeMap->GetPlayerX(), ATK_B_POS_Z1));
    // Started beside the attack rather than awaited, so the aim fades while the boss already winds
    // up.
    StartCoroutine(ActionAimOff(ATK_B_AIMOFF_TIME));
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, true);
    const auto ease = cChaseInterpolate::EaseFunction(ATK_B_EASE);
    float curTime = 0;
    const float x1 = m_X;
    for (float t = ATK_B_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_B_WAIT1 - t) / ATK_B_WAIT1);
        // The end point is the player's current x, so the boss is on the player's line at rate 1
        // wherever the player went. The last step takes t below zero, and the clamp keeps the rate
        // from passing 1.
        m_X = Mathf::Lerp(x1, m_MakeMap->GetPlayerX(), rate);
        m_Z = Ahead(ATK_B_POS_Z1);
        TAVRO_022_STEP(CheckAtkB, true)
    }
    // The dash is worked out in road coordinates and turned into m_Z only at the end. The start
    // and the player's own shift are fixed here; the end point is rebuilt every frame from the
    // current offset.
    const float z1 = cMakeMap::GetPlayerOffset() + ATK_B_POS_Z1;
    const float shift = m_MakeMap->get_ChasePlayer() != nullptr ? m_MakeMap->get_ChasePlayer()->PlayerOffsetZ : 0.0f;
    for (float t = ATK_B_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_B_WAIT2 - t) / ATK_B_WAIT2);
        m_X = m_MakeMap->GetPlayerX();
        const float z2 = shift + cMakeMap::GetPlayerOffset() + ATK_B_POS_Z2;
        // The ease takes start, change, progress and a duration of 1; without one the path is
        // linear. From 35 to 7 at a rate of 0.5 that gives 21, and a boss z of 20 leaves m_Z at 1.
        m_Z = (ease != nullptr ? ease(z1, z2 - z1, rate, 1.0f) : Mathf::Lerp(z1, z2, rate)) - m_MakeMap->GetBossZ();
        TAVRO_022_STEP(CheckAtkB, true)
    }
    if (m_Anim != nullptr)
        m_Anim->SetBool(STATE_ATTACK002, false);
    StartCoroutine(ActionAimOn(ATK_B_AIMON_TIME));
    // The recovery writes no position, so the boss stays at the m_X and m_Z the dash ended on. The
    // same clock runs on, and late entries of CheckAtkB can still come due.
    for (float t = ATK_B_WAIT3; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        TAVRO_022_STEP(CheckAtkB, true)
    }
    co_yield nullptr;
    EndAction();
}

void cBoss022Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_B_DASH_TIME))
        OnBoss(m_FarAttack2_Dash_00Org);
    if (Passes(curTime, deltaTime, ATK_B_KICK_TIME))
        OnBoss(m_FarAttack2_Kick_00Org);
    // The slow window needs its own coroutine because it watches for a slide over many frames
    // while this clock goes on.
    if (Passes(curTime, deltaTime, ATK_B_SLOW_ON))
        StartCoroutine(ActionTypeAtkB1());
    if (Passes(curTime, deltaTime, ATK_B_SLASH_TIME)) {
        const Ref<C::cChaseBullet0221> slash = MakeRef<C::cChaseBullet0221>(m_MakeMap->gameObject());
        Enter(slash, slash->EntryDirect(m_MakeMap->transform(), m_X, ATK_B_SLASH_Y, m_MakeMap->GetBossZ() + m_Z));
    }
    if (Passes(curTime, deltaTime, ATK_B_NA1_TIME))
        PlayAudio(NA_04_006_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_B_NA2_TIME))
        PlayAudio(NA_04_006_002, nullptr);
    if (Passes(curTime, deltaTime, ATK_B_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime += deltaTime;
}

// A negative m_SlowRestore means that no window is open. That makes a repeated call harmless,
// which matters because both the window's end and the death come here.
void cBoss022Behaviour::RestoreTimeScale() {
    if (m_SlowRestore < 0)
        return;
    TavroEngine::Time::set_timeScale(m_SlowRestore);
    m_SlowRestore = -1;
}

IEnumerator cBoss022Behaviour::ActionTypeAtkB1() {
    // A window still open (a second one started inside it) keeps the scale read before the first.
    const float old = m_SlowRestore >= 0 ? m_SlowRestore : TavroEngine::Time::timeScale();
    m_SlowRestore = old;
    ++m_SlowWindows;
    // Scale and window are reciprocal. With ATK_B_SLOW_TIME at 1 and ATK_B_SLOW_OFF at 2, time
    // runs at half its former pace and the window starts at 2.
    TavroEngine::Time::set_timeScale(old * ATK_B_SLOW_TIME / ATK_B_SLOW_OFF);
    const float window = ATK_B_SLOW_OFF / ATK_B_SLOW_TIME;
    float t = window;
    bool hit = false, semi = false;
    while (t > 0) {
        co_yield nullptr;
        // Both flags latch: a hit or a semi-automatic slide seen in one frame still counts when
        // the window closes. The yield comes first, so sampling begins after the frame that opened
        // it.
        hit = hit || m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0;
        semi = semi || (m_MakeMap->IsSliding() && m_MakeMap->get_InputSemiAuto());
        t -= TavroEngine::Time::deltaTime();
        // A slide ends the window early and leaves the rest in t. With 0.5 left of a window of 2,
        // SlideGrade is given 0.25, so a later slide yields a smaller share.
        if (m_MakeMap->IsSliding())
            break;
    }
    cBossForms::CreditDodge(*this, eBossDodgeGrade(SlideGrade(hit, semi, t / window, ATK_B_BULLET_COOL)),
                            {&m_Dodges, &m_CoolDodges});
    RestoreTimeScale();
}

// ---- far attack C and near attack A: the charged shot, the earth hand and the ice wave ----

IEnumerator cBoss022Behaviour::ActionTypeAtkC() {
    TuneAtkC();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_C_POS_Z1, ATK_C_POS_Z1_SPEED));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
    float curTime = 0;
    const float x1 = m_X;
    // Both holds feed one clock: waits of 1 and 2 let CheckAtkC run to about 3, and a time past
    // the first wait falls in the second. Ahead is asked again every frame, which keeps the
    // distance to the player's offset.
    for (const float hold : {ATK_C_WAIT1, ATK_C_WAIT2})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_X = x1;
            m_Z = Ahead(ATK_C_POS_Z1);
            TAVRO_022_STEP(CheckAtkC, true)
        }
    co_yield nullptr;
    EndAction();
}

void cBoss022Behaviour::CheckAtkC(float& curTime, float deltaTime) {
    // The charge and shot effects are kept in members so that a later step can destroy them. An
    // off time must not come before its on time, because the reference would still be null and the
    // effect would then stay.
    if (Passes(curTime, deltaTime, ATK_C_CHARGE_TIME))
        m_ChargeObj = AtBoss(m_FarAttack3_Charge_00Org);
    if (Passes(curTime, deltaTime, ATK_C_CHARGE_OFF) && m_ChargeObj != nullptr) {
        TavroEngine::Object::Destroy(m_ChargeObj);
        m_ChargeObj = nullptr;
    }
    if (Passes(curTime, deltaTime, ATK_C_SHOT_TIME))
        m_ShotObj = AtBoss(m_FarAttack3_Shot_00Org);
    if (Passes(curTime, deltaTime, ATK_C_SHOT_OFF) && m_ShotObj != nullptr) {
        TavroEngine::Object::Destroy(m_ShotObj);
        m_ShotObj = nullptr;
    }
    if (Passes(curTime, deltaTime, ATK_C_BULLET_TIME)) {
        const Ref<C::cChaseBullet0222> shot = MakeRef<C::cChaseBullet0222>(m_MakeMap->gameObject());
        shot->BULLET_SPEED = ATK_C_BULLET_SPEED0 * ATK_C_BULLET_SPEED;
        Enter(shot, shot->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z));
    }
    if (Passes(curTime, deltaTime, ATK_C_NA_TIME))
        PlayAudio(NA_04_004_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_C_TUTORIAL))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

IEnumerator cBoss022Behaviour::ActionTypeNAtkA() {
    TuneNAtkA();
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_NA_POS_Z1, ATK_NA_POS_Z1_SPEED));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    float curTime = 0;
    const float x1 = m_X;
    for (const float hold : {ATK_NA_WAIT1, ATK_NA_WAIT2})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            m_X = x1;
            m_Z = Ahead(ATK_NA_POS_Z1);
            TAVRO_022_STEP(CheckAtkNA, true)
        }
    co_yield nullptr;
    EndAction();
}

void cBoss022Behaviour::CheckAtkNA(float& curTime, float deltaTime) {
    // The prefab test covers the whole step: without the hand there is no smoke sound and no
    // camera call either.
    if (Passes(curTime, deltaTime, ATK_NA_HAND_TIME) && m_EarthHand_00Org != nullptr) {
        PlayAudio(SE_WHITE_SMOKE, nullptr);
        AtControl(m_EarthHand_00Org);
        m_MakeMap->set_BossCamera(ATK_NA_DOSIN_WAIT);
    }
    if (Passes(curTime, deltaTime, ATK_NA_BULLET_TIME)) {
        PlayAudio(SE_ICE_PILLAR, nullptr);
        const Ref<C::cChaseBullet0223> wave = MakeRef<C::cChaseBullet0223>(m_MakeMap->gameObject());
        wave->BULLET_SPEED = ATK_NA_BULLET_SPEED0 * ATK_NA_BULLET_SPEED;
        Enter(wave, wave->EntryDirect(m_MakeMap->transform(), m_X, 0, m_MakeMap->GetBossZ() + m_Z));
    }
    if (Passes(curTime, deltaTime, ATK_NA_NA_TIME))
        PlayAudio(NA_04_005_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_NA_TUTORIAL))
        ShowGuide(eActionGuide::JUMP);
    curTime += deltaTime;
}

// ---- near attack B: the dark balls ----

IEnumerator cBoss022Behaviour::ActionTypeNAtkB() {
    TuneNAtkB();
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_B;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_NB_POS_Z1, ATK_NB_POS_Z1_SPEED));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    const auto ease = cChaseInterpolate::EaseFunction(ATK_NB_EASE);
    float curTime = 0;
    const float x1 = m_X;
    // The start is fixed in road coordinates while the end follows the player's offset, as in the
    // dash of far attack B, so the back step eases between the two without a jump.
    const float z1 = cMakeMap::GetPlayerOffset() + ATK_NB_POS_Z1;
    for (float t = ATK_NB_WAIT1; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        const float rate = Mathf::Clamp01((ATK_NB_WAIT1 - t) / ATK_NB_WAIT1);
        m_X = x1;
        const float z2 = cMakeMap::GetPlayerOffset() + ATK_NB_POS_Z2;
        m_Z = (ease != nullptr ? ease(z1, z2 - z1, rate, 1.0f) : Mathf::Lerp(z1, z2, rate)) - m_MakeMap->GetBossZ();
        TAVRO_022_STEP(CheckAtkNB, true)
    }
    // Holds the attack open until the ball coroutine has graded the dodge and cleared its flag,
    // with the clock still running for the voice and the guide. The throw must begin within the
    // first hold; otherwise the flag is still false here and the loop is passed at once.
    while (m_ActionTypeNAtkB1) {
        CheckAtkNB(curTime, TavroEngine::Time::deltaTime());
        co_yield nullptr;
    }
    for (float t = ATK_NB_WAIT2; t > 0;) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        TAVRO_022_STEP(CheckAtkNB, false)
    }
    co_yield nullptr;
    EndAction();
}

void cBoss022Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    if (Passes(curTime, deltaTime, ATK_NB_BACK_TIME))
        AtControl(m_BackStep_00Org);
    if (Passes(curTime, deltaTime, ATK_NB_BULLET_TIME))
        StartCoroutine(ActionTypeNAtkB1());
    if (Passes(curTime, deltaTime, ATK_NB_NA_TIME))
        PlayAudio(NA_04_002_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_NB_BULLET_WAIT + ATK_NB_TUTORIAL))
        ShowGuide(eActionGuide::SLIDE);
    curTime += deltaTime;
}

// The flag stays up from the first ball until the grade. The distance and the count are reset
// before a ball exists, so nothing left from an earlier attack enters this judgement.
IEnumerator cBoss022Behaviour::ActionTypeNAtkB1() {
    m_ActionTypeNAtkB1 = true;
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    PlayAudio(SE_DARKBALL, nullptr);
    for (int32_t i = 0; i < ATK_NB_BULLET_NUM; ++i) {
        const Ref<C::cChaseBullet0224> ball = MakeRef<C::cChaseBullet0224>(m_MakeMap->gameObject());
        ball->BULLET_SPEED =
            ATK_NB_BULLET_SPEED1 * TavroEngine::Random::Range(ATK_NB_BULLET_SPEED3, ATK_NB_BULLET_SPEED2);
        // Splits the width into equal slices and aims a ball at the middle of its slice. A width
        // of 4 with 4 balls gives 1.5, 0.5, -0.5 and -1.5, balanced around 0.
        ball->TARGET_X = ATK_NB_BULLET_WID / 2 - (ATK_NB_BULLET_WID / float(ATK_NB_BULLET_NUM)) * (float(i) + 0.5f);
        // Later balls get less time, which cancels their later throw. With a step of 2 and an
        // interval of 0.25, ball 3 leaves at about 0.75 and has 1.25, so it ends near 2 like ball
        // 0. The step must exceed the interval times the last index, or the time is no longer
        // positive.
        ball->TARGET_TIME = ATK_NB_BULLET_STEP - ATK_NB_BULLET_INTERVAL * float(i);
        // The start speed grows as the interval shrinks: a step of 2, a base of 3 and an interval
        // of 0.25 give 24. A zero interval falls back to the base instead of dividing by zero.
        ball->BULLET_SPEED0 = ATK_NB_BULLET_INTERVAL != 0
                                  ? ATK_NB_BULLET_STEP * ATK_NB_BULLET_SPEED0 / ATK_NB_BULLET_INTERVAL
                                  : ATK_NB_BULLET_SPEED0;
        ball->BULLET_WAIT = ATK_NB_BULLET_WAIT;
        Enter(ball, ball->EntryDirect(m_MakeMap->transform(), 0, ATK_NB_BULLET_Y, m_MakeMap->GetBossZ() + m_Z));
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NB_BULLET_INTERVAL);
    }
    // The wait after the last throw has already passed, so the count is first read one interval
    // after that ball entered. The grade has to wait until the count is back at zero, since a ball
    // in flight may still come closer.
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Grade(ATK_NB_COOL);
    m_ActionTypeNAtkB1 = false;
}

// ---- near attack C: the black spot and its tornado ----

IEnumerator cBoss022Behaviour::ActionTypeNAtkC() {
    TuneNAtkC();
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_C;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMovePXZ(m_MakeMap->GetPlayerX(), ATK_NC_POS_Z1));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    float curTime = 0;
    // The second hold is stretched by the tornado's time and life so that the attack outlasts it:
    // 3 + 1 + 1.5 gives 5.5. The boss is not pinned here, and the step skips the collision reset.
    for (const float hold : {ATK_NC_WAIT1, ATK_NC_WAIT2 + ATK_NC_TORNADE_LIFE + ATK_NC_TORNADE_TIME})
        for (float t = hold; t > 0;) {
            const float dt = TavroEngine::Time::deltaTime();
            t -= dt;
            TAVRO_022_STEP(CheckAtkNC, false)
        }
    co_yield nullptr;
    EndAction();
}

void cBoss022Behaviour::CheckAtkNC(float& curTime, float deltaTime) {
    // Bringing the entries forward by the tornado's time keeps ATK_NC_BULLET_TIME fixed while the
    // spot gets its lead. At 2 with a lead of 1.5, the spot is laid at 0.5. A lead longer than an
    // entry's time would put that entry before the clock's start.
    const float shift = ATK_NC_TORNADE_TIME;
    if (Passes(curTime, deltaTime, ATK_NC_BULLET_TIME - shift)) {
        // Cleared before the judge starts, so the judge cannot mistake an earlier spot for this
        // one. It yields before it first looks at m_Stain, which leaves the rest of this step to
        // place the new spot; if Enter fails, the null tells the judge to stop.
        m_Stain = nullptr;
        StartCoroutine(ActionTypeNAtkC1());
        PlayAudio(SE_BLACK_SPOT, nullptr);
        const Ref<C::cChaseBullet0225> stain = MakeRef<C::cChaseBullet0225>(m_MakeMap->gameObject());
        stain->TORNADE_TIME = ATK_NC_TORNADE_TIME;
        stain->TORNADE_LIFE = ATK_NC_TORNADE_LIFE;
        stain->BULLET_SPEED = ATK_NC_BULLET_SPEED;
        if (Enter(stain, stain->EntryDirect(m_MakeMap->transform(), m_MakeMap->GetPlayerX(), 0, m_MakeMap->GetPlayerZ(),
                                            ATK_NC_STAIN_SCALE)))
            m_Stain = stain;
    }
    if (Passes(curTime, deltaTime, ATK_NC_NA_TIME - shift))
        PlayAudio(NA_04_001_001, nullptr);
    if (Passes(curTime, deltaTime, ATK_NC_TUTORIAL - shift))
        ShowGuide(eActionGuide::MOVE);
    curTime += deltaTime;
}

IEnumerator cBoss022Behaviour::ActionTypeNAtkC1() {
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    while (m_BulletNum == 0) {
        co_yield nullptr;
        // A spot that was not placed, or is gone without raising its tornado, leaves nothing to judge: the judgement
        // ends without a grade instead of waiting for ever (and grading the next attack's tornado twice).
        const auto* stain = dynamic_cast<C::cChaseBullet0225*>(m_Stain.Get());
        // The count is tested again because it may have risen during the yield, in which case the
        // spot's state no longer matters.
        if (m_BulletNum == 0 &&
            (stain == nullptr || (stain->m_State == cChaseEnemy::eAIState::AI_STATE_NONE && !stain->m_Raised))) {
            Logger::info("cBoss022Behaviour: near attack C's spot raised no tornado; no dodge judged");
            co_return;
        }
    }
    while (m_BulletNum >= 1)
        co_yield nullptr;
    // The limit grows with the size of the spot: a base of 0.5, a scale of 2 and a radius of 1
    // make it 2.5.
    Grade(ATK_NC_COOL + ATK_NC_STAIN_SCALE * ATK_NC_STAIN_RADIUS);
}

#undef TAVRO_022_STEP

// ---- restart and death ----

IEnumerator cBoss022Behaviour::ActionTypeRestart() {
    // The body straight back with the aim off, the warp beside the voiced restart, then the aim fades in.
    m_LastYdeg = -180.0f;
    // At rate 0 Update leaves the yaw alone, so the rotation set below lasts through the restart.
    // m_LastYdeg holds the same angle, and the turn resumes from there without a jump.
    m_AimRate = 0;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, -180.0f, 0));
    // The warp runs on its own timer, while the voiced restart is awaited; the aim is released
    // only after the latter has finished.
    StartCoroutine(ActionTypeRestart2());
    co_yield Run(VoicedRestart(PlayNa(NA_07_003_001, ATK_RS_WAITNA)));
    StartCoroutine(ActionAimOn(ATK_RS_AIMON_TIME));
}

IEnumerator cBoss022Behaviour::ActionTypeRestart2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_RS_WARP_TIME);
    // The warp is held in a local, so this coroutine has to destroy it itself once its life is
    // over; a warp that was not placed still costs the wait but is not destroyed.
    if (m_Warp_00Org != nullptr && m_ControlObject != nullptr) {
        const Obj<GameObject> warp = AtControl(m_Warp_00Org);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_RS_WARP_LIFE);
        if (warp != nullptr)
            TavroEngine::Object::Destroy(warp);
    }
    co_yield nullptr;
}

IEnumerator cBoss022Behaviour::ActionTypeDead() {
    // The killing hit stopped the slow-motion window with every coroutine: the game's time goes back to its pace.
    RestoreTimeScale();
    // With no co_yield of its own this is an ordinary function that hands on the standard death's
    // coroutine. The time scale is therefore already restored when the call returns, before the
    // caller runs the death.
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss022Behaviour, "", "Tovrin1.dll") {
    using C = cBoss022Behaviour;
    // Inside this body C is the behaviour class and hides the file's alias for the Chase
    // namespace. The list names members by pointer, so a removed or renamed field stops the build
    // here; the running state further down is marked private.
    klass
        .Fields<&C::STATE_ATTACK001, &C::STATE_DAMAGE, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK002,
                &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK005, &C::STATE_ATTACK006, &C::SE_DATA,
                &C::SE_MOVE_LOOP, &C::SE_SCRATCH_ROAD, &C::SE_SHOCKWAVE_FIRE, &C::SE_WHITE_SMOKE, &C::SE_ICE_PILLAR,
                &C::SE_DARKBALL, &C::SE_BLACK_SPOT, &C::SE_SWORD_HIT, &C::NA_04_001_001, &C::NA_04_002_001,
                &C::NA_04_003_001, &C::NA_04_004_001, &C::NA_04_005_001, &C::NA_04_006_001, &C::NA_04_006_002,
                &C::NA_07_003_001, &C::NA_07_004_001, &C::ATK_RS_WAITNA, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_SWISH_TIME, &C::ATK_A_SHINE_TIME, &C::ATK_A_NA_TIME,
                &C::ATK_A_SCRATCH_TIME, &C::ATK_A_BULLET_SPEED0, &C::ATK_A_BULLET_SPEED, &C::ATK_A_BULLET_Y,
                &C::ATK_A_POS_Z, &C::ATK_A_POS_Z_SPD, &C::ATK_A_TUTORIAL, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2,
                &C::ATK_B_WAIT3, &C::ATK_B_DASH_TIME, &C::ATK_B_KICK_TIME, &C::ATK_B_SLOW_ON, &C::ATK_B_SLOW_OFF,
                &C::ATK_B_SLOW_TIME, &C::ATK_B_SLASH_TIME, &C::ATK_B_SLASH_Y, &C::ATK_B_POS_Z1, &C::ATK_B_POS_Z2,
                &C::ATK_B_TUTORIAL, &C::ATK_B_NA1_TIME, &C::ATK_B_NA2_TIME, &C::ATK_B_BULLET_COOL,
                &C::ATK_B_AIMOFF_TIME, &C::ATK_B_AIMON_TIME, &C::ATK_B_EASE, &C::ATK_C_WAIT1, &C::ATK_C_WAIT2,
                &C::ATK_C_CHARGE_TIME, &C::ATK_C_CHARGE_OFF, &C::ATK_C_SHOT_TIME, &C::ATK_C_SHOT_OFF,
                &C::ATK_C_BULLET_TIME, &C::ATK_C_BULLET_SPEED0, &C::ATK_C_BULLET_SPEED, &C::ATK_C_POS_Z1,
                &C::ATK_C_POS_Z1_SPEED, &C::ATK_C_NA_TIME, &C::ATK_C_TUTORIAL, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_HAND_TIME, &C::ATK_NA_BULLET_TIME, &C::ATK_NA_BULLET_SPEED0, &C::ATK_NA_BULLET_SPEED,
                &C::ATK_NA_POS_Z1, &C::ATK_NA_POS_Z1_SPEED, &C::ATK_NA_NA_TIME, &C::ATK_NA_TUTORIAL,
                &C::ATK_NA_DOSIN_WAIT, &C::ATK_NB_WAIT1, &C::ATK_NB_WAIT2, &C::ATK_NB_BACK_TIME, &C::ATK_NB_BULLET_TIME,
                &C::ATK_NB_BULLET_INTERVAL, &C::ATK_NB_BULLET_Y, &C::ATK_NB_BULLET_STEP, &C::ATK_NB_BULLET_NUM,
                &C::ATK_NB_BULLET_WID, &C::ATK_NB_BULLET_WAIT, &C::ATK_NB_BULLET_SPEED0, &C::ATK_NB_BULLET_SPEED1,
                &C::ATK_NB_BULLET_SPEED2, &C::ATK_NB_BULLET_SPEED3, &C::ATK_NB_POS_Z1, &C::ATK_NB_POS_Z1_SPEED,
                &C::ATK_NB_POS_Z2, &C::ATK_NB_NA_TIME, &C::ATK_NB_TUTORIAL, &C::ATK_NB_EASE, &C::ATK_NB_COOL,
                &C::ATK_NC_WAIT1, &C::ATK_NC_WAIT2, &C::ATK_NC_BULLET_TIME, &C::ATK_NC_BULLET_SPEED,
                &C::ATK_NC_STAIN_RADIUS, &C::ATK_NC_TORNADE_TIME, &C::ATK_NC_STAIN_SCALE, &C::ATK_NC_TORNADE_LIFE,
                &C::ATK_NC_POS_Z1, &C::ATK_NC_NA_TIME, &C::ATK_NC_TUTORIAL, &C::ATK_NC_COOL, &C::ATK_DEAD_NA_TIME,
                &C::ATK_RS_WARP_TIME, &C::ATK_RS_WARP_LIFE, &C::ATK_RS_AIMON_TIME, &C::DISTANCE_OFFSET,
                &C::SE_TORNADO_LOOP>()
        .Field<&C::m_DistanceMin>(kFieldPrivate)
        .Field<&C::m_BulletNum>(kFieldPrivate)
        .Field<&C::m_ControlObject>(kFieldPrivate)
        .Field<&C::m_LastZ>(kFieldPrivate)
        .Field<&C::m_LastYdeg>(kFieldPrivate)
        .Field<&C::m_AimRate>(kFieldPrivate)
        .Field<&C::m_ChargeObj>(kFieldPrivate)
        .Field<&C::m_ShotObj>(kFieldPrivate)
        .Field<&C::m_ActionTypeNAtkB1>(kFieldPrivate);
    klass.Method<&C::unload>();
}
