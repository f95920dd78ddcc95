/*
 * Runs a boss fight as coroutines: six attacks, a death and a restart, while a per-frame update
 * turns the control object toward the player. Each attack reads its stage tunings, plays an
 * opening, runs its main steps with side coroutines for guides and animation, and ends in Close.
 * The heading is shared through m_AimRate and m_LastYdeg: attacks that need a fixed heading set
 * the weight to 0 and ramp it back later. Hits and near misses meet in m_DistanceMin, which has to
 * be reset before an attack's danger starts. The effect templates are static and shared by every
 * instance.
 */
#include "game/boss/types/cBoss085Behaviour.h"

#include "game/boss/cBossElementalImpl.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss085.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Mathf;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
namespace C = Tovrin1::Chase;

// Explicit instantiation: the shared frame's member definitions from the Impl header are generated
// for this class in this translation unit, so that header has to be included above this line.
template class cBossElementalOf<cBoss085Behaviour>;

// ---- set-up ----

void cBoss085Behaviour::preload() {
    // Without a map nothing is loaded and m_Loaded stays as it was, so a later call with a map can
    // still do the work.
    if (m_MakeMap == nullptr)
        return;
    // This load stands before the m_Loaded gate because its path is built from the instance's
    // SE_DATA; the templates below have fixed paths and load once for all instances.
    m_SeObjOrg = cResources::LoadGameObject("Assets/ABResources/Chase/Boss/SE/" + SE_DATA.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    m_Aria_Demo_00Org = cResources::LoadGameObject(
        "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    m_ColdBreath_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss022_Type001_ColdBreath_00.prefab");
    m_IceSword_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss022_Type001_IceSword_00.prefab");
    m_Tornado_00Org = cResources::LoadGameObject(std::string(EFFPATH) + "Eff_Boss022_Type001_Tornado_00.prefab");
    C::cChaseBullet0851::preload();
    C::cChaseBullet0852::preload();
    C::cChaseBullet0853::preload();
    C::cChaseBullet0854::preload();
    m_Loaded = true;
}

// Static, so it drops the templates for every instance at once. Clearing m_Loaded is what lets the
// next preload fetch them again; left true, preload would return early with null templates.
void cBoss085Behaviour::unload() {
    m_Aria_Demo_00Org = m_ColdBreath_00Org = m_IceSword_00Org = m_Tornado_00Org = nullptr;
    C::cChaseBullet0851::unload();
    C::cChaseBullet0852::unload();
    C::cChaseBullet0853::unload();
    C::cChaseBullet0854::unload();
    m_SeObjOrg = nullptr;
    m_Loaded = false;
}

// Turns the control object after the base update. With a weight of 0 it returns before touching
// m_LastYdeg or the rotation, which leaves both to ActionAimOff and the restart.
void cBoss085Behaviour::Update() {
    cBossBehaviour::Update();
    if (m_AimRate <= 0 || m_MakeMap == nullptr || m_ControlObject == nullptr || m_MakeMap->GetPlayer() == nullptr)
        return;
    const Obj<TavroEngine::Transform> parent = m_ControlObject->transform()->parent();
    if (parent == nullptr)
        return;
    // The player is taken in the parent's space, not the control object's own, so the turn already
    // made does not feed back into the next target.
    const Vector3 l = parent->InverseTransformPoint(m_MakeMap->GetPlayer()->transform()->position());
    // 57.29578 turns radians into degrees, and -180 is the rest heading. A player straight ahead
    // at (0, -5) gives atan2(0, 5) = 0 and so -180; one at (5, -5) gives 45 and so -225.
    const float target = -std::atan2(l.x, -l.z) * 57.29578f - 180.0f;
    m_LastYdeg = AimStep(m_LastYdeg, target, TavroEngine::Time::deltaTime(), m_AimRate);
    m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYdeg, 0));
}

// ---- conventions ----

void cBoss085Behaviour::Close() {
    // Common end of the six attacks; death and restart do not pass through here and clear
    // m_ActionRunning themselves.
    SetNotCollision2D(false);
    cBossForms::EndAction(*this);
}

// Opens the chance time and holds it for t seconds, or until death is requested. The flag is set
// even when t is 0 or less, in which case no frame is spent, and it is not cleared here.
IEnumerator cBoss085Behaviour::Window(float t) {
    m_ChanceTime = true;
    while (t > 0 && m_NextAction != A::ACTION_DEAD) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
}

// Renumbers the shared grade: its values 0, 1 and 2 become 0, 2 and 1. The table has exactly three
// entries, so a further grade in cBossForms would need one here too.
int32_t cBoss085Behaviour::DodgeGrade(float d, float cool) {
    static constexpr int32_t kNumber[] = {0, 2, 1};
    return kNumber[int32_t(cBossForms::DodgeGrade(d, cool))];
}

// Records a hit as distance 0 while the damage camera or the barrier wait is counting. Loops that
// roll the freeze only above 0 must roll before calling this, or the frame of the hit would
// already be shut out.
void cBoss085Behaviour::HitMark() {
    if (m_MakeMap != nullptr && (m_MakeMap->get_DamageCameraCount() > 0 || m_MakeMap->get_BarrierWaitCount() > 0))
        m_DistanceMin = 0;
}

// Moves the boss one frame toward the player and returns false, without moving, once it is near
// enough. The inclusive flag decides the exact border: with it a distance equal to the area still
// moves, without it that distance stops.
bool cBoss085Behaviour::ChaseStep(float speed, float area, bool inclusive) {
    // Course units become world units for the distance: x by the lane size, z by 0.3. m_Z is
    // relative to the map's boss z, so the two are added before comparing with the player.
    const float sx = cMakeMap::GetLaneSize(), sz = 0.3f;
    const float dx = m_MakeMap->GetPlayerX() * sx - m_X * sx;
    const float dz = m_MakeMap->GetPlayerZ() * sz - (m_Z + m_MakeMap->GetBossZ()) * sz;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (inclusive ? len < area : len <= area)
        return false;
    // Dividing by the length makes the step speed times frame time in any direction. For dx 3, dz
    // 4, speed 10 and 0.1 s, r is 0.2 and the step 0.6 by 0.8, one world unit; the next lines turn
    // it back into course units, 0.8 becoming about 2.67 of m_Z. The area test above keeps a zero
    // length out of this division as long as the area is above 0.
    const float r = TavroEngine::Time::deltaTime() * speed / len;
    m_X += r * dx * (1.0f / sx);
    m_Z += r * dz * 3.3333333f;
    ResetCollision2D();
    return true;
}

// ---- the stage's tunings, read at each attack's start ----

void cBoss085Behaviour::TuneA() {
    // The attacks' blocks of kinds follow one another without overlap. The slip entry names only
    // its first kind, and the next attack's block starts four kinds later: 005 here, then 009 for
    // attack B. A new row has to keep clear of those four.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 45.0f, 0.1f, 72.0f, &ATK_A_EF_ANGLE},
         {K::BOSSVAR_002, 0.3f, 0.01f, 1.0f, &ATK_A_EF_INT_TIME},
         {K::BOSSVAR_003, 2.0f, 0.1f, 5.0f, &ATK_A_EF_INT_LEN},
         {K::BOSSVAR_004, 3.0f, 0.1f, 10.0f, &ATK_A_WAIT2}},
        {K::BOSSVAR_005, &ATK_A_SLIP_RATE, &ATK_A_SLIP_TIME, &ATK_A_SLIP_INTERVAL, &ATK_A_SLIP_DAMAGE});
}

void cBoss085Behaviour::TuneB() {
    // The block's first value is a count: 0.9 is 0, and the whole block takes its defaults.
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_009, 4, 1, 10, nullptr, &ATK_B_EF_NUM},
         {K::BOSSVAR_010, 3.0f, 0.01f, 10.0f, &ATK_B_EF_TIME1},
         {K::BOSSVAR_011, 2.0f, 0.01f, 10.0f, &ATK_B_EF_TIME2},
         {K::BOSSVAR_012, 0.7f, 0.01f, 3.0f, &ATK_B_EF_INTERVAL},
         {K::BOSSVAR_013, 15.0f, 0.1f, 30.0f, &ATK_B_EF_SPEED},
         {K::BOSSVAR_014, 3.0f, 0.01f, 10.0f, &ATK_B_WAIT2}},
        {K::BOSSVAR_015, &ATK_B_SLIP_RATE, &ATK_B_SLIP_TIME, &ATK_B_SLIP_INTERVAL, &ATK_B_SLIP_DAMAGE}, true);
}

void cBoss085Behaviour::TuneC() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_019, 0.7f, 0.01f, 10.0f, &ATK_C_EF_INTERVAL},
         {K::BOSSVAR_020, 4, 1, 10, nullptr, &ATK_C_EF_NUM},
         {K::BOSSVAR_021, 2.5f, 0.01f, 10.0f, &ATK_C_EF_TIME1},
         {K::BOSSVAR_022, 5.0f, 0.1f, 10.0f, &ATK_C_EF_SPEED},
         {K::BOSSVAR_023, 3.0f, 0.01f, 10.0f, &ATK_C_WAIT2}},
        {K::BOSSVAR_024, &ATK_C_SLIP_RATE, &ATK_C_SLIP_TIME, &ATK_C_SLIP_INTERVAL, &ATK_C_SLIP_DAMAGE});
}

void cBoss085Behaviour::TuneD() {
    // This attack has no tunable values of its own, only the slip settings, so the list of rows is
    // empty.
    cBossForms::ReadStageTuning(
        {}, {K::BOSSVAR_028, &ATK_D_SLIP_RATE, &ATK_D_SLIP_TIME, &ATK_D_SLIP_INTERVAL, &ATK_D_SLIP_DAMAGE});
}

void cBoss085Behaviour::TuneE() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_032, 5.0f, 0.1f, 5.0f, &ATK_E_SPEED},
         {K::BOSSVAR_033, 2.0f, 0.01f, 2.0f, &ATK_E_TIME1},
         {K::BOSSVAR_034, 3.0f, 0.01f, 3.0f, &ATK_E_WAIT2}},
        {K::BOSSVAR_035, &ATK_E_SLIP_RATE, &ATK_E_SLIP_TIME, &ATK_E_SLIP_INTERVAL, &ATK_E_SLIP_DAMAGE});
    // The stage value is a factor on the base speed. The product is stored back in the same field,
    // so it depends on the read above having just written the plain factor; multiplying without a
    // fresh read would compound from attack to attack.
    ATK_E_SPEED *= ATK_E_SPEED0;
}

void cBoss085Behaviour::TuneF() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_039, 1.0f, 0.1f, 10.0f, &ATK_F_EF_SIZE},
         {K::BOSSVAR_040, 2.0f, 0.01f, 5.0f, &ATK_F_EF_LIFE},
         {K::BOSSVAR_041, 3.0f, 0.1f, 72.0f, &ATK_F_SPEED},
         {K::BOSSVAR_042, 3.0f, 0.01f, 15.0f, &ATK_F_WAIT2}},
        {K::BOSSVAR_043, &ATK_F_SLIP_RATE, &ATK_F_SLIP_TIME, &ATK_F_SLIP_INTERVAL, &ATK_F_SLIP_DAMAGE});
    // Size and speed are scaled in place like attack E's speed, so these lines must follow the
    // read and run once for each read.
    ATK_F_EF_SIZE *= ATK_F_EF_SIZE0;
    ATK_F_SPEED *= ATK_F_SPEED0;
}

// ---- aim and voice ----

IEnumerator cBoss085Behaviour::ActionAimOn(float waitTime) {
    // Ramps the weight from 0 to 1 over waitTime: with 0.5 s, 0.1 s in gives 0.2. The last frame
    // usually takes t below 0, and the clamp holds the weight at 1. A waitTime of 0 or less skips
    // the loop and leaves the weight unchanged.
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_AimRate = Mathf::Clamp01(1.0f - t / waitTime);
        co_yield nullptr;
    }
}

IEnumerator cBoss085Behaviour::ActionAimOff(float waitTime) {
    // The weight goes to 0 at once, before the first frame passes, so that Update stops writing
    // m_LastYdeg while this coroutine blends it back to -180. Starting at -220 over 1 s, the
    // heading is -200 at the half.
    m_AimRate = 0;
    const float oldY = m_LastYdeg;
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        m_LastYdeg = Mathf::Lerp(oldY, -180.0f, (waitTime - t) / waitTime);
        if (m_ControlObject != nullptr)
            m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, m_LastYdeg, 0));
        co_yield nullptr;
    }
}

// Plays a sound after a delay counted in frame time. The name is taken by value because a
// coroutine outlives the call: the copy lives in its frame even when the caller's string is gone.
IEnumerator cBoss085Behaviour::PlayNa(System::String na, float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayAudio(na, nullptr);
}

IEnumerator cBoss085Behaviour::PlayNaForce(System::String na, float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        co_yield nullptr;
    }
    PlayAudioForce(na, nullptr);
}

// ---- attack A: the fan of ice spikes ----

int32_t cBoss085Behaviour::RingCount() const {
    // The cast cuts the fraction off: a length of 2 at an interval of 0.3 is 6.67 and gives 6
    // rings. A shorter tuned interval therefore means more rings, and a length below the interval
    // means none.
    const float n = ATK_A_EF_LENGTH / ATK_A_EF_INT_TIME;
    return int32_t(n);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkA() {
    // The tunings come first because the fan and the window below use them. The aim ramp is
    // started, not awaited, so the boss turns back to the player while the chance window is
    // already running.
    TuneA();
    co_yield Run(Opening(A::ACTION_ATTACK_A, ATK_A_START_WAIT1, ATK_A_START_WAIT2));
    co_yield Run(ActionTypeAtkA1());
    StartCoroutine(ActionAimOn(ATK_A_AIMON_TIME));
    co_yield Run(Window(ATK_A_WAIT2));
    Close();
}

IEnumerator cBoss085Behaviour::ActionTypeAtkA2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_TUTORIAL);
    ShowGuide(ATK_A_TUTORIAL_MARK);
}

// Fixes the heading, then lays rings of spikes outward from the boss along it. The attack's caller
// waits for this coroutine, which ends only when the bullet count is back at 0 and the dodge has
// been graded.
IEnumerator cBoss085Behaviour::ActionTypeAtkA1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_WAIT0);
    // The heading freezes here, one ATK_A_WAIT1 before it is read for the fan, so the player can
    // leave the line in between.
    m_AimRate = 0;
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    StartCoroutine(ActionTypeAtkA2());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_A_WAIT1);
    const float ey = m_ControlObject != nullptr ? m_ControlObject->transform()->localRotation().eulerAngles().y : 0;
    // The fan's angle step divides by one less than the spikes a ring: a ring of one spike has no fan (its step
    // would divide by 0), and a count of 0 or below makes no spike.
    const int32_t num = ATK_A_EF_NUM;
    // The fan is centred on the heading for an odd count. Five spikes over 45 degrees have a step
    // of 11.25, and half is 2, so the first stands 22.5 degrees before the middle and the last
    // 22.5 after it.
    const int32_t half = num / 2;
    const float step = num > 1 ? ATK_A_EF_ANGLE / float(num - 1) : 0.0f;
    float start = ey - float(half) * step + 180.0f;
    if (start >= 360.0f)
        start -= 360.0f;
    float radius = ATK_A_EF_START;
    const int32_t rings = RingCount();
    // Distance and bullet count are reset before the first spike enters, since the wait and the
    // grade at the end read what this series leaves in them.
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    m_Rings = 0;
    PlayAudio(SE_ICE_PILLAR, nullptr);
    for (int32_t j = 0; j < rings; ++j) {
        float spent = 0;
        bool made = false;
        for (int32_t i = 0; i < num; ++i) {
            const float ang = start + step * float(i);
            const float th = ang * 0.017453292f;
            // The spike's place in course units: the offset in x is divided by the lane size and
            // in z by 0.3, and the boss's own z needs the map's boss z added. At an angle of 360
            // the spike lies straight toward lower z.
            const float ax = m_X - std::sin(th) * radius / cMakeMap::GetLaneSize();
            const float az = m_MakeMap->GetBossZ() + m_Z - std::cos(th) * radius / 0.3f;
            // A spike outside the side limits or at or below the z limit is skipped without
            // costing a frame. The radius grows with each ring, so a ring can end up with no spike
            // at all.
            if (ax <= -ATK_A_LIMIT_X || ax >= ATK_A_LIMIT_X || az <= ATK_A_LIMIT_Z)
                continue;
            made = true;
            const Ref<C::cChaseBullet0851> pillar = MakeRef<C::cChaseBullet0851>(m_MakeMap->gameObject());
            pillar->BULLET_SPEED = 0;
            if (pillar->EntryDirect(m_MakeMap->transform(), ax, ATK_A_EF_POS_Y, az, ang) != nullptr) {
                m_MakeMap->AddBullets(pillar);
                ++m_Pillars;
            }
            // Each spike made costs a frame, and that time is taken off the pause after the ring.
            // With an interval of 0.3 and five spikes at 0.02 s, 0.1 s is spent and 0.2 s remains
            // to wait.
            spent += TavroEngine::Time::deltaTime();
            co_yield nullptr;
        }
        // A ring without any spike ends the series (a ring's frames may pass with no frame time, under a pause).
        if (!made)
            break;
        ++m_Rings;
        if (j == rings - 1)
            break;
        // The floor of 0.01 s keeps the wait positive when the ring's frames have already used up
        // the interval.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(std::max(ATK_A_EF_INT_TIME - spent, 0.01f));
        radius += ATK_A_EF_INT_LEN;
    }
    PlayAudio(SE_ICE_PILLAR_SMASH, nullptr);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK001);
    // This coroutine does not change the count after the reset; it relies on the bullets' side to
    // bring it down. If no spike was made the count is still 0 and the wait passes at once.
    while (m_BulletNum > 0)
        co_yield nullptr;
    Grade(ATK_A_COOL);
}

// ---- attack B: the spears ----

IEnumerator cBoss085Behaviour::ActionTypeAtkB() {
    TuneB();
    co_yield Run(Opening(A::ACTION_ATTACK_B, ATK_B_START_WAIT1, ATK_B_START_WAIT2));
    co_yield Run(ActionTypeAtkB1());
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1.0f);
    // Attacks B and F reuse attack A's ramp time, so changing that value alters how all three turn
    // back to the player.
    StartCoroutine(ActionAimOn(ATK_A_AIMON_TIME));
    co_yield Run(Window(ATK_B_WAIT2));
    Close();
}

// Sets the spears in a circle, one a frame, and gives each its own timetable up front. Guide,
// lock-on and second animation run beside it on their own clocks, all started at the same moment
// after ATK_B_WAIT0.
IEnumerator cBoss085Behaviour::ActionTypeAtkB1() {
    m_AimRate = 0;
    m_BulletNum = 0;
    m_BulletCount = 0;
    m_DistanceMin = LARGE_NUM;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_WAIT0);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK002);
    StartCoroutine(ActionTypeAtkB2());
    StartCoroutine(ActionTypeAtkB3());
    StartCoroutine(ActionTypeAtkB4());
    // The spears share the full circle evenly: four stand 90 degrees apart. The count must not be
    // 0 when this line is reached.
    const float step = 360.0f / float(ATK_B_EF_NUM);
    float angle = 0;
    SetRandomIndex(ATK_B_EF_NUM);
    PlayAudio(SE_SPAIR_SPIN_LOOP, nullptr);
    for (int32_t i = 0; i < ATK_B_EF_NUM; ++i) {
        // Place in the circle and firing rank are separate: i gives the angle, while the index
        // list filled by SetRandomIndex gives the rank k, so neighbours need not fire one after
        // the other.
        const int32_t k = posIdx[size_t(i)];
        const float t = ATK_B_EF_FIRE_INT * float(k);
        const Ref<C::cChaseBullet0852> spear = MakeRef<C::cChaseBullet0852>(m_MakeMap->gameObject());
        spear->OFFSET = ATK_B_EF_OFFSET;
        spear->ROT_SPEED = ATK_B_EF_ROT_SPEED;
        spear->WAIT0 = ATK_B_EF_TIME0;
        // The first wait grows by t and the second shrinks by it, so t drops out of their sum and
        // only the interval spaces the ranks. With times 3 and 2 and an interval of 0.7, rank 2
        // has a sum of 3 + 2 + 1.4 = 6.4 s whatever ATK_B_EF_FIRE_INT is.
        spear->WAIT1 = t + ATK_B_EF_TIME1;
        spear->WAIT2 = ATK_B_EF_TIME2 - t + ATK_B_EF_INTERVAL * float(k);
        spear->WAIT3 = ATK_B_EF_TIME3;
        // The speed factors divide the time: twice the speed halves this wait.
        spear->WAIT4 = ATK_B_EF_TIME4 / (ATK_B_EF_SPEED0 * ATK_B_EF_SPEED);
        spear->TOP_Y = ATK_B_EF_TOP_Y;
        spear->BOTTOM_Y = ATK_B_EF_BOTTOM_Y;
        spear->AREA = ATK_B_EF_AREA;
        spear->BULLET_SPEED = ATK_B_EF_SPEED2;
        if (spear->EntryDirect(m_MakeMap->transform(), m_X, ATK_B_EF_POS_Y, m_MakeMap->GetBossZ() + m_Z, angle) !=
            nullptr)
            m_MakeMap->AddBullets(spear);
        angle += step;
        co_yield nullptr;
    }
    // Two counters are awaited in turn: the spin sound stops when m_BulletCount is back at 0, and
    // the dodge is graded only when m_BulletNum is too.
    while (m_BulletCount >= 1)
        co_yield nullptr;
    StopAudio(SE_SPAIR_SPIN_LOOP);
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Grade(ATK_B_COOL);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkB2() {
    // The first two times add up to the sum of waits of the spear with rank 0, so ATK_B_TUTORIAL
    // shifts the guide against that moment; a negative value shows it earlier.
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_TIME1 + ATK_B_EF_TIME2 + ATK_B_TUTORIAL);
    ShowGuide(ATK_B_TUTORIAL_MARK);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkB3() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_LOCKON_TIME);
    // The player's place is copied once, at the lock-on time. Moving afterwards does not change
    // these fields until the next attack B writes them.
    m_PlayerX = m_MakeMap->GetPlayerX();
    m_PlayerZ = m_MakeMap->GetPlayerZ();
}

IEnumerator cBoss085Behaviour::ActionTypeAtkB4() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_B_EF_TIME1 + ATK_B_EF_TIME2);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK002);
}

// ---- attack C: the ice falls ----

void cBoss085Behaviour::RockGrid(int32_t& cols, int32_t& rows) const {
    // Only whole gaps count. A half width of 2.5 with a gap of 1 gives 5 columns, and a depth from
    // 12 to 28 with a gap of 5 gives 3 rows, since 16 / 5 is cut to 3.
    cols = int32_t(2.0f * ATK_C_EF_X2 / ATK_C_GAP_X);
    rows = int32_t((ATK_C_EF_Z2 - ATK_C_EF_Z1) / ATK_C_GAP_Z);
}

// Turns a cell number, counted row by row, into a place, spreading the cells so that the outer
// ones lie on the borders. With 5 columns, 3 rows, half width 2.5 and depth 12 to 28, cell 7 is
// row 1, column 2: x = 2 x 5 / 4 - 2.5 = 0 and z = 12 + 16 / 2 = 20.
void cBoss085Behaviour::RockCell(int32_t r, int32_t cols, int32_t rows, float& x, float& z) const {
    const int32_t row = cols > 0 ? r / cols : 0;
    const int32_t column = r - cols * row;
    // A single column goes to the middle and a single row to the half depth, since the spread
    // would divide by 0 there.
    x = cols >= 2 ? float(column) * 2.0f * ATK_C_EF_X2 / float(cols - 1) - ATK_C_EF_X2 : 0;
    z = rows >= 2 ? ATK_C_EF_Z1 + float(row) * (ATK_C_EF_Z2 - ATK_C_EF_Z1) / float(rows - 1)
                  : (ATK_C_EF_Z1 + ATK_C_EF_Z2) * 0.5f;
}

int32_t cBoss085Behaviour::FreeCell(int32_t r0, const std::vector<int32_t>& taken) {
    return cBossForms::FreeCell(r0, taken);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkC() {
    TuneC();
    co_yield Run(Opening(A::ACTION_ATTACK_C, ATK_C_START_WAIT1, ATK_C_START_WAIT2));
    co_yield Run(ActionMoveZ(ATK_C_POS_Z1, 1.0f));
    EffectOn(m_Aria_Demo_00Org, transform());
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
    // The flag must be cleared before the coroutine that sets it starts; left true from an earlier
    // attack C, it would end the wait below at once.
    m_ActionC1done = false;
    StartCoroutine(ActionTypeAtkC1());
    StartCoroutine(ActionTypeAtkC3());
    while (!m_ActionC1done)
        co_yield nullptr;
    m_ChanceTime = true;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_WAIT2);
    Close();
}

IEnumerator cBoss085Behaviour::ActionTypeAtkC1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_EF_WAIT1);
    m_DistanceMin = LARGE_NUM;
    m_BulletNum = 0;
    // The guide's clock starts before the first block falls, so its time is measured from that
    // fall: one fall time plus the tutorial offset.
    StartCoroutine(ActionTypeAtkC2(ATK_C_EF_TIME1 + ATK_C_TUTORIAL));
    int32_t cols = 0, rows = 0;
    RockGrid(cols, rows);
    const int32_t cells = cols * rows;
    // More blocks than cells would draw from an empty range and land beyond the grid or on taken cells: the count
    // is cut to the cells.
    int32_t num = ATK_C_EF_NUM;
    if (num > cells) {
        Logger::info("cBoss085Behaviour: " + std::to_string(num) + " ice falls for " + std::to_string(cells) +
                     " cells; " + std::to_string(std::max(cells, 0)) + " fall");
        num = std::max(cells, 0);
    }
    std::vector<int32_t> taken;
    for (int32_t i = 0; i < num; ++i) {
        const Ref<C::cChaseBullet0853> rock = MakeRef<C::cChaseBullet0853>(m_MakeMap->gameObject());
        // With i cells taken, the draw runs over the count of cells still free, and FreeCell maps
        // it to a cell not in the list. This is why the count was cut above: the range must not
        // become empty.
        const int32_t r = FreeCell(TavroEngine::Random::Range(0, cells - i), taken);
        taken.push_back(r);
        float x = 0, z = 0;
        RockCell(r, cols, rows, x, z);
        rock->SHADOW_SIZE_A = ATK_C_SHADOW_A;
        rock->SHADOW_SIZE_B = ATK_C_SHADOW_B;
        if (rock->EntryDirect(m_MakeMap->transform(), x, 0, z, ATK_C_EF_SPEED0 * ATK_C_EF_SPEED, ATK_C_EF_TIME1) !=
            nullptr)
            m_MakeMap->AddBullets(rock);
        if (i < num - 1)
            co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_C_EF_INTERVAL);
    }
    // Waits out the rest of the first block's fall time. With 2.5 s, an interval of 0.7 and four
    // blocks, the pauses took 2.1 s and 0.4 s is left; a longer series gives a negative rest and
    // no wait. The count is checked only after this.
    if (const float t = ATK_C_EF_TIME1 - ATK_C_EF_INTERVAL * float(num - 1); t > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
    while (m_BulletNum >= 1)
        co_yield nullptr;
    Grade(ATK_C_COOL);
    m_ActionC1done = true;
}

IEnumerator cBoss085Behaviour::ActionTypeAtkC2(float wait) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(wait);
    ShowGuide(ATK_C_TUTORIAL_MARK);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkC3() {
    // ATK_C_EF_TIME2 is an offset to the fall time and may be negative. When the sum is not above
    // 0, one frame still passes before the second trigger.
    if (const float t = ATK_C_EF_TIME1 + ATK_C_EF_TIME2; t > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(t);
    else
        co_yield nullptr;
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK003);
}

// ---- attack D: the cold breath ----

IEnumerator cBoss085Behaviour::ActionTypeAtkD() {
    TuneD();
    // This attack does not grade the dodge. The distance serves here as the mark that no hit has
    // been taken yet, which the breath loop needs above 0 to roll the freeze.
    m_DistanceMin = LARGE_NUM;
    co_yield Run(Opening(A::ACTION_ATTACK_D, ATK_D_START_WAIT1, ATK_D_START_WAIT2));
    co_yield Run(ActionMoveZ0(ATK_D_POS_Z0, ATK_D_POS_Z0_SPEED));
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(0.0f);
    StartCoroutine(ActionAimOff(ATK_D_AIMOFF_TIME));
    if (m_Anim != nullptr) {
        m_Anim->SetFloat(STATE_ATTACK004_DIR, 0);
        m_Anim->SetTrigger(STATE_ATTACK004);
    }
    // The breath and the guide run beside the movement below on their own timers; the movement
    // neither waits for them nor stops them.
    StartCoroutine(ActionTypeAtkD1());
    StartCoroutine(ActionTypeAtkD2());
    const float x0 = m_X, z0 = m_Z;
    for (float t = ATK_D_WAIT1; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        const float rate = Mathf::Clamp01((ATK_D_WAIT1 - t) / ATK_D_WAIT1);
        m_X = x0;
        // The sum of m_Z and the map's boss z is the place on the course, so subtracting that z
        // each frame holds the boss at a set distance even when the map's value changes. With an
        // offset of 5 and ATK_D_POS_Z 20, a boss z of 10 needs m_Z 15, and 12 needs 13.
        m_Z = Mathf::Lerp(z0, cMakeMap::GetPlayerOffset() + ATK_D_POS_Z - m_MakeMap->GetBossZ(), rate);
        ResetCollision2D();
        co_yield nullptr;
    }
    const float x1 = m_X;
    // The place is written again every frame of the hold, for the same reason as in the approach.
    // A death request ends either loop early, but the steps after them still run, so camera, aim
    // and action are given back.
    for (float t = ATK_D_WAIT2; t > 0 && m_NextAction != A::ACTION_DEAD;) {
        t -= TavroEngine::Time::deltaTime();
        m_X = x1;
        m_Z = cMakeMap::GetPlayerOffset() + ATK_D_POS_Z - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield nullptr;
    }
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK004);
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1.0f);
    StartCoroutine(ActionAimOn(ATK_D_AIMON_TIME));
    Close();
}

// Blows the breath: waits, creates the effect with its hit data, keeps it dangerous for
// ATK_D_STORM_TIME2, then switches its colliders off and removes it after ATK_D_STORM_TIME3.
IEnumerator cBoss085Behaviour::ActionTypeAtkD1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_D_STORM_TIME1);
    // Without the breath's template there is nothing to blow: its steps are skipped (the attack's movement does not
    // depend on them).
    if (m_ColdBreath_00Org == nullptr) {
        Logger::info("cBoss085Behaviour: no cold breath; attack D blows nothing");
        co_return;
    }
    m_StormObj = EffectOn(m_ColdBreath_00Org, transform());
    m_StormObj->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, 180.0f, 0));
    const Obj<cChaseCollision> cc = m_StormObj->GetComponentInChildren<cChaseCollision>();
    if (cc != nullptr)
        cc->m_Type = cChaseCollision::eType::TYPE_SLIDE;
    const Obj<cChaseAttackInfo> info = m_StormObj->AddComponent<cChaseAttackInfo>();
    info->m_Kind = K::BOSS_ATTACK_D;
    // The cast through int drops the fraction of the stage's value: 2.7 slows by 2.
    info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_D)));
    PlayAudio(SE_ROCK_BREATH_LOOP, nullptr);
    for (float t = 0; t < ATK_D_STORM_TIME2;) {
        t += TavroEngine::Time::deltaTime();
        if (m_Anim != nullptr)
            m_Anim->SetFloat(STATE_ATTACK004_DIR, Mathf::Clamp01(t / ATK_D_STORM_TIME2));
        // The roll stands before HitMark on purpose: on the first frame of a hit the distance is
        // still above 0 and the freeze is rolled, then HitMark sets it to 0 and no later frame of
        // this breath rolls again.
        if (m_MakeMap->get_DamageCameraCount() > 0 && m_DistanceMin > 0)
            RollFreeze(ATK_D_SLIP_RATE, ATK_D_SLIP_TIME, ATK_D_SLIP_INTERVAL, ATK_D_SLIP_DAMAGE);
        HitMark();
        co_yield nullptr;
    }
    StopAudio(SE_ROCK_BREATH_LOOP);
    // The colliders go off before the closing wait, so the effect can stay on screen without
    // touching the player.
    if (cc != nullptr) {
        const auto cols = cc->gameObject()->GetComponents<TavroEngine::Collider>();
        for (int32_t i = 0; i < cols->Length(); ++i)
            (*cols)[i]->set_enabled(false);
    }
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_D_STORM_TIME3);
    if (m_StormObj != nullptr) {
        TavroEngine::Object::Destroy(m_StormObj);
        m_StormObj = nullptr;
    }
}

IEnumerator cBoss085Behaviour::ActionTypeAtkD2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_D_TUTORIAL);
    ShowGuide(ATK_D_TUTORIAL_MARK);
}

// ---- attack E: the ice sword ----

IEnumerator cBoss085Behaviour::ActionTypeAtkE() {
    TuneE();
    co_yield Run(Opening(A::ACTION_ATTACK_E, ATK_E_START_WAIT1, ATK_E_START_WAIT2));
    co_yield Run(ActionTypeAtkE1());
    co_yield Run(Window(ATK_E_WAIT2));
    Close();
}

// Makes the sword, chases the player, strikes, and lets a burst rise from the blade. The same
// animation trigger is set three times: at the start, when the chase ends, and ATK_E_TIME1 after
// that.
IEnumerator cBoss085Behaviour::ActionTypeAtkE1() {
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT0);
    if (m_IceSword_00Org != nullptr && m_RightHandObj != nullptr) {
        m_IceSwordObj = EffectOn(m_IceSword_00Org, m_RightHandObj->transform());
        m_IceSwordObj->transform()->set_localPosition(Vector3(0, 0, 0));
        m_IceSwordObj->transform()->set_localRotation(
            TavroEngine::Quaternion::Euler(ATK_E_SWORD_ROT.x, ATK_E_SWORD_ROT.y, ATK_E_SWORD_ROT.z));
        // A marker child at the burst's place on the blade. It moves with the sword, and the
        // strike looks it up again by this exact name, so both strings have to match.
        const Obj<GameObject> pos = GameObject::Create(u"swordPos");
        pos->transform()->set_parent(m_IceSwordObj->transform());
        pos->transform()->set_localPosition(ATK_E_BURST_POS);
        pos->transform()->set_localRotation(TavroEngine::Quaternion::identity());
        PlayAudio(SE_ROCK_SWORD_MAKE, nullptr);
    }
    const float q = 1.0f / cMakeMap::GetLaneSize();
    const float ex = m_MakeMap->GetPlayerX() * q - m_X * q;
    const float ez = m_MakeMap->GetPlayerZ() * 3.3333333f - (m_Z + m_MakeMap->GetBossZ()) * 3.3333333f;
    // The chase lasts at least this long in total, however near the player is, because the chase
    // time is raised to it and any remainder is waited out below.
    float tmin = ATK_E_WAIT1MIN;
    float t1 = std::max(std::sqrt(ex * ex + ez * ez) / ATK_E_SPEED, tmin);
    while (t1 > 0) {
        co_yield nullptr;
        const float dt = TavroEngine::Time::deltaTime();
        t1 -= dt;
        tmin -= dt;
        if (!ChaseStep(ATK_E_SPEED, ATK_E_AREA, true))
            break;
    }
    // If the boss arrives early the minimum is still kept: with a minimum of 1 s and the player
    // reached after 0.4 s, 0.6 s is waited here before the strike.
    if (tmin > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(tmin);
    StartCoroutine(ActionTypeAtkE2());
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_TIME1);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_BREAK_TIME1);
    // Reset just before the burst, so that nothing recorded during the chase or the swing counts
    // toward the grade.
    m_DistanceMin = LARGE_NUM;
    if (m_IceSwordObj != nullptr) {
        StopFades(m_IceSwordObj);
        PlayAudio(SE_ROCK_SWORD_HIT, nullptr);
        const Ref<C::cChaseBullet0854> burst = MakeRef<C::cChaseBullet0854>(m_MakeMap->gameObject());
        const Obj<TavroEngine::Transform> sp = m_IceSwordObj->transform()->Find(u"swordPos");
        const Obj<TavroEngine::Transform> parent = transform()->parent();
        if (sp != nullptr && parent != nullptr) {
            // The marker's place in the parent's space is added to the boss's as course units, x
            // divided by the lane size and z times 3.33: 3 units along z become 10.
            const Vector3 p = parent->InverseTransformPoint(sp->position());
            if (burst->EntryDirect(m_MakeMap->transform(), m_X + p.x / cMakeMap::GetLaneSize(), 0,
                                   m_MakeMap->GetBossZ() + m_Z + p.z * 3.3333333f) != nullptr)
                m_MakeMap->AddBullets(burst);
        }
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_BREAK_TIME2);
        // The sword is checked again because a wait lies between. The field is then cleared, so a
        // later attack E that cannot make a sword finds null above and skips the burst.
        if (m_IceSwordObj != nullptr)
            TavroEngine::Object::Destroy(m_IceSwordObj);
        m_IceSwordObj = nullptr;
    }
    Grade(ATK_E_COOL);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkE2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_E_WAIT0 + ATK_E_TIME1 + ATK_E_TUTORIAL);
    ShowGuide(ATK_E_TUTORIAL_MARK);
}

// ---- attack F: the tornado ----

IEnumerator cBoss085Behaviour::ActionTypeAtkF() {
    TuneF();
    co_yield Run(Opening(A::ACTION_ATTACK_F, ATK_F_START_WAIT1, ATK_F_START_WAIT2));
    // The player's x is read once, when the move begins; the boss goes to that lane and does not
    // follow during the move.
    co_yield Run(ActionMoveXZ(m_MakeMap->GetPlayerX(), ATK_F_POS_Z1, ATK_F_POS_Z1_SPEED));
    co_yield Run(ActionTypeAtkF1());
    m_ChanceTime = true;
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(1.0f);
    StartCoroutine(ActionAimOn(ATK_A_AIMON_TIME));
    co_yield Run(Window(ATK_F_WAIT2));
    Close();
}

IEnumerator cBoss085Behaviour::ActionTypeAtkF1() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_WAIT0);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    EffectOn(m_Aria_Demo_00Org, transform());
    StartCoroutine(ActionTypeAtkF2());
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_EF_TIME);
    Obj<GameObject> tornado;
    Obj<cChaseCollision> cc;
    if (m_Tornado_00Org != nullptr && m_ControlObject != nullptr) {
        tornado = EffectOn(m_Tornado_00Org, m_ControlObject->transform());
        // Only the first child is widened, in x and z; its height stays at 1. The capsules get the
        // same factor on their radius further down, so a change to ATK_F_EF_SIZE affects both look
        // and reach.
        if (tornado->transform()->childCount() > 0)
            tornado->transform()->GetChild(0)->set_localScale(Vector3(ATK_F_EF_SIZE, 1.0f, ATK_F_EF_SIZE));
        const Obj<cChaseAttackInfo> info = tornado->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_F;
        info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_F)));
        cc = tornado->GetComponentInChildren<cChaseCollision>();
        PlayAudio(SE_ROCK_STORM_LOOP, nullptr);
        if (cc != nullptr) {
            const auto caps = cc->gameObject()->GetComponents<TavroEngine::CapsuleCollider>();
            for (int32_t i = 0; i < caps->Length(); ++i)
                (*caps)[i]->set_radius((*caps)[i]->radius() * ATK_F_EF_SIZE);
        }
    }
    m_DistanceMin = LARGE_NUM;
    for (float t = ATK_F_EF_LIFE; t > 0;) {
        co_yield nullptr;
        t -= TavroEngine::Time::deltaTime();
        // The boss itself chases, with the tornado placed on its control object. Without the
        // inclusive flag it stops at a distance equal to the area as well.
        ChaseStep(ATK_F_SPEED, ATK_F_AREA, false);
        // Once the distance is 0 the player has been hit, and neither measuring nor rolling goes
        // on. As in attack D, the roll must come before HitMark.
        if (m_DistanceMin > 0) {
            // While the player is invincible no distance is recorded, so passing close in that
            // state does not lower the minimum.
            if (!m_MakeMap->get_PlayerInvincible() && cc != nullptr && m_MakeMap->GetPlayer() != nullptr) {
                // -1 (no enabled collider) is not a distance.
                const float d =
                    cChaseCollision::GetDistance(cc->gameObject(), m_MakeMap->GetPlayer()->transform()->position());
                if (d >= 0 && d < m_DistanceMin)
                    m_DistanceMin = d;
            }
            if (m_MakeMap->get_DamageCameraCount() > 0)
                RollFreeze(ATK_F_SLIP_RATE, ATK_F_SLIP_TIME, ATK_F_SLIP_INTERVAL, ATK_F_SLIP_DAMAGE);
            HitMark();
        }
    }
    // Without the tornado the end step has nothing to stop or remove: it is skipped, the judgement still runs.
    if (tornado != nullptr) {
        StopAudio(SE_ROCK_STORM_LOOP);
        StopFades(tornado);
        const auto ccs = tornado->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < ccs->Length(); ++i)
            if (const auto c = (*ccs)[i]->gameObject()->GetComponent<TavroEngine::Collider>(); c != nullptr)
                c->set_enabled(false);
    }
    // The threshold grows with the tornado: size 2 and ATK_F_COOL 1 grade against 3. The grade is
    // taken before the fade wait, so the fading effect no longer influences it.
    Grade(ATK_F_EF_SIZE + ATK_F_COOL);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_EF_FADE);
    if (tornado != nullptr)
        TavroEngine::Object::Destroy(tornado);
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
}

IEnumerator cBoss085Behaviour::ActionTypeAtkF2() {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_F_TUTORIAL);
    ShowGuide(ATK_F_TUTORIAL_MARK);
}

// ---- death and restart ----

IEnumerator cBoss085Behaviour::ActionTypeDead() {
    // Holds the action for about ten seconds while the boss keeps moving toward m_LastZ and its
    // fades run in reverse. MoveZ is called again each frame, so the hold is also what carries the
    // move.
    m_ActionRunning = true;
    m_Action = A::ACTION_DEAD;
    MoveZ(m_LastZ, 0.5f);
    co_yield nullptr;
    if (m_ControlObject != nullptr) {
        EffectOn(m_FadeInM_00Org, m_ControlObject->transform());
        const auto fades = m_ControlObject->GetComponentsInChildren<Eff_EnemyFade2>(true);
        for (int32_t i = 0; i < fades->Length(); ++i) {
            (*fades)[i]->reverse = true;
            (*fades)[i]->m_DoStart = true;
        }
    }
    for (float t = 10.0f; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        MoveZ(m_LastZ, 0.5f);
        co_yield nullptr;
    }
    // Only a next action that is still the death itself is replaced by a random one; a different
    // request that came in during the ten seconds is kept.
    if (m_NextAction == m_Action)
        m_NextAction = A::ACTION_RANDOM;
    m_ActionRunning = false;
}

IEnumerator cBoss085Behaviour::ActionTypeRestart() {
    m_ActionRunning = true;
    m_Action = A::ACTION_RESTART;
    ++m_Restarts;
    // The stored heading is reset together with the rotation and the weight. Otherwise the aim
    // ramp at the end would let Update go on from the heading the boss had before.
    m_LastYdeg = -180.0f;
    m_AimRate = 0;
    if (m_ControlObject != nullptr)
        m_ControlObject->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, -180.0f, 0));
    SetNotCollision2D(false);
    co_yield Run(ActionTypeRestartSub());
    SetNotCollision2D(true);
    // The ramp is started, not awaited: the restart counts as finished while the boss is still
    // gaining its aim.
    StartCoroutine(ActionAimOn(ATK_RS_AIMON_TIME));
    m_ActionRunning = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss085Behaviour, "", "Tovrin1.dll") {
    using C = cBoss085Behaviour;
    // Inside this body C is the class and hides the namespace alias C used above. The entries are
    // member pointers, so renaming or removing a listed field fails to compile here, while a new
    // field goes unregistered until it is added. The counters m_Rings, m_Pillars and m_Restarts
    // are not in the list.
    klass.Fields<
        &C::STATE_ATTACK001, &C::STATE_DAMAGE, &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_ATTACK002,
        &C::STATE_ATTACK003, &C::STATE_ATTACK004, &C::STATE_ATTACK004_DIR, &C::STATE_ATTACK005, &C::STATE_ATTACK006,
        &C::SE_DATA, &C::SE_MOVE_LOOP, &C::SE_ICE_PILLAR, &C::SE_ICE_PILLAR_SMASH, &C::SE_SPAIR_MAKE,
        &C::SE_SPAIR_SPIN_LOOP, &C::SE_SPAIR_SHOT, &C::SE_SPAIR_FALL, &C::SE_SPAIR_HIT, &C::SE_ROCK_MAKE,
        &C::SE_ROCK_FALL, &C::SE_ROCK_HIT, &C::SE_ROCK_BREATH_LOOP, &C::SE_ROCK_SWORD_MAKE, &C::SE_ROCK_SWORD_HIT,
        &C::SE_ROCK_STORM_LOOP, &C::SE_SWORD_HIT, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT,
        &C::ATK_A_LIMIT_X, &C::ATK_A_LIMIT_Z, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK, &C::ATK_A_WAIT0,
        &C::ATK_A_WAIT1, &C::ATK_A_EF_POS_Y, &C::ATK_A_EF_NUM, &C::ATK_A_EF_START, &C::ATK_A_EF_LENGTH,
        &C::ATK_A_EF_ANGLE, &C::ATK_A_EF_INT_TIME, &C::ATK_A_EF_INT_LEN, &C::ATK_A_WAIT2, &C::ATK_A_SLIP_RATE,
        &C::ATK_A_SLIP_TIME, &C::ATK_A_SLIP_INTERVAL, &C::ATK_A_SLIP_DAMAGE, &C::ATK_A_COOL, &C::ATK_A_AIMOFF_TIME,
        &C::ATK_A_AIMON_TIME, &C::ATK_A_START_WAIT1, &C::ATK_A_START_WAIT2, &C::ATK_B_WAIT0, &C::ATK_B_POS_Z1,
        &C::ATK_B_POS_Z2, &C::ATK_B_TUTORIAL, &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_LOCKON_TIME, &C::ATK_B_EF_AREA,
        &C::ATK_B_EF_OFFSET, &C::ATK_B_EF_ROT_SPEED, &C::ATK_B_EF_POS_Y, &C::ATK_B_EF_TOP_Y, &C::ATK_B_EF_BOTTOM_Y,
        &C::ATK_B_EF_NUM, &C::ATK_B_EF_FIRE_INT, &C::ATK_B_EF_TIME0, &C::ATK_B_EF_TIME1, &C::ATK_B_EF_TIME2,
        &C::ATK_B_EF_TIME3, &C::ATK_B_EF_TIME4, &C::ATK_B_EF_INTERVAL, &C::ATK_B_EF_SPEED0, &C::ATK_B_EF_SPEED,
        &C::ATK_B_WAIT2, &C::ATK_B_SLIP_RATE, &C::ATK_B_SLIP_TIME, &C::ATK_B_SLIP_INTERVAL, &C::ATK_B_SLIP_DAMAGE,
        &C::ATK_B_EF_SPEED2, &C::ATK_B_COOL, &C::ATK_B_START_WAIT1, &C::ATK_B_START_WAIT2, &C::ATK_C_WAIT1,
        &C::ATK_C_POS_Z1, &C::ATK_C_TUTORIAL, &C::ATK_C_TUTORIAL_MARK, &C::ATK_C_EF_TIME2, &C::ATK_C_EF_INTERVAL,
        &C::ATK_C_EF_NUM, &C::ATK_C_EF_TIME1, &C::ATK_C_EF_SPEED0, &C::ATK_C_EF_SPEED, &C::ATK_C_WAIT2,
        &C::ATK_C_SLIP_RATE, &C::ATK_C_SLIP_TIME, &C::ATK_C_SLIP_INTERVAL, &C::ATK_C_SLIP_DAMAGE, &C::ATK_C_COOL,
        &C::ATK_C_EF_X2, &C::ATK_C_EF_Z1, &C::ATK_C_EF_Z2, &C::ATK_C_SHADOW_A, &C::ATK_C_SHADOW_B, &C::ATK_C_GAP_X,
        &C::ATK_C_GAP_Z, &C::ATK_C_EF_WAIT1, &C::ATK_C_COLLISION_SCALE, &C::ATK_C_COLLISION_RADIUS,
        &C::ATK_C_JUDGE_TIME, &C::ATK_C_DOSIN_WAIT, &C::ATK_C_START_WAIT1, &C::ATK_C_START_WAIT2,
        &C::ATK_D_POS_Z0_SPEED, &C::ATK_D_POS_Z0, &C::ATK_D_POS_Z, &C::ATK_D_KEY_WAIT, &C::ATK_D_WAIT1, &C::ATK_D_WAIT2,
        &C::ATK_D_STORM_TIME1, &C::ATK_D_STORM_TIME2, &C::ATK_D_STORM_TIME3, &C::ATK_D_AIMOFF_TIME,
        &C::ATK_D_AIMON_TIME, &C::ATK_D_TUTORIAL, &C::ATK_D_TUTORIAL_MARK, &C::ATK_D_SLIP_RATE, &C::ATK_D_SLIP_TIME,
        &C::ATK_D_SLIP_INTERVAL, &C::ATK_D_SLIP_DAMAGE, &C::ATK_D_COOL, &C::ATK_D_START_WAIT1, &C::ATK_D_START_WAIT2,
        &C::ATK_E_WAIT0, &C::ATK_E_WAIT1MIN, &C::ATK_E_TUTORIAL, &C::ATK_E_TUTORIAL_MARK, &C::ATK_E_SPEED0,
        &C::ATK_E_SPEED, &C::ATK_E_TIME1, &C::ATK_E_WAIT2, &C::ATK_E_SLIP_RATE, &C::ATK_E_SLIP_TIME,
        &C::ATK_E_SLIP_INTERVAL, &C::ATK_E_SLIP_DAMAGE, &C::ATK_E_COOL, &C::ATK_E_AREA, &C::ATK_E_BREAK_TIME1,
        &C::ATK_E_BREAK_TIME2, &C::ATK_E_START_WAIT1, &C::ATK_E_START_WAIT2, &C::ATK_E_BURST_POS, &C::ATK_E_SWORD_ROT,
        &C::ATK_F_WAIT0, &C::ATK_F_EF_TIME, &C::ATK_F_POS_Z1_SPEED, &C::ATK_F_POS_Z1, &C::ATK_F_TUTORIAL,
        &C::ATK_F_TUTORIAL_MARK, &C::ATK_F_EF_SIZE0, &C::ATK_F_EF_SIZE, &C::ATK_F_EF_LIFE, &C::ATK_F_SPEED0,
        &C::ATK_F_SPEED, &C::ATK_F_WAIT2, &C::ATK_F_SLIP_RATE, &C::ATK_F_SLIP_TIME, &C::ATK_F_SLIP_INTERVAL,
        &C::ATK_F_SLIP_DAMAGE, &C::ATK_F_COOL, &C::ATK_F_EF_FADE, &C::ATK_F_START_WAIT1, &C::ATK_F_START_WAIT2,
        &C::ATK_F_AREA, &C::ATK_RS_WARP_TIME, &C::ATK_RS_WARP_LIFE, &C::ATK_RS_AIMON_TIME, &C::DISTANCE_OFFSET,
        &C::m_DistanceMin, &C::m_BulletNum, &C::m_BulletCount, &C::m_PlayerX, &C::m_PlayerZ, &C::m_HandPosObj,
        &C::m_RightHandObj, &C::m_ControlObject, &C::m_LastZ, &C::m_LastYdeg, &C::m_AimRate, &C::m_ActionC1done,
        &C::m_StormObj, &C::m_IceSwordObj>();
    klass.Method<&C::unload>();
}
