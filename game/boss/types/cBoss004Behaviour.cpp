/*
 * Drives one chase boss through four attacks, its stun and its damage, as coroutines that move it
 * by writing m_X (lanes) and m_Z (distance from the stage's boss Z). Each attack reads its tuning
 * from stage parameters, then runs timed phases; the far attacks and the spinning charge hand a
 * CheckAtk method to their hold loop, which fires cues as m_Clock passes them. A hold reports a
 * death through m_HoldDead, so its caller has to test that flag before going on. The formation
 * runs the same coroutine for the real body in slot 0 and for its copies, and m_AcceptPiyo decides
 * whether a hit on the body stuns it. Prefabs have to be loaded by preload before an attack can
 * show its effects.
 */
#include "game/boss/types/cBoss004Behaviour.h"

#include "game/boss/cBossBladeRiderImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/types/cChaseBoss004.h"
#include "game/chase/bullet/cChaseBulletBoss004.h"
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
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;
using namespace Tovrin1::Chase;

// Explicit instantiation emits the members of both base templates in this translation unit, which
// is why the Impl header with their bodies is included above. The second line names the first
// template as its own base, so the two have to keep matching arguments.
template class cBossRiderOf<cBoss004Behaviour>;
template class cBossBladeRiderOf<cBoss004Behaviour, cBossRiderOf<cBoss004Behaviour>>;

namespace {

// Lanes per road-width unit (1 / 2.6, the lane width).
constexpr float kLanes = 0.3846154f;

} // namespace

// ---- values ----

int32_t cBoss004Behaviour::NextCorner(int32_t corner, bool cw) {
    // The tables walk the rectangle's edges and never its diagonals: 0, 1, 3, 2 and back to 0 one
    // way, 0, 2, 3, 1 and back the other. Each is the inverse of the other, so changing one entry
    // means changing both tables.
    static constexpr int32_t ccwNext[4] = {1, 3, 0, 2};
    static constexpr int32_t cwNext[4] = {2, 0, 3, 1};
    // An index outside 0 to 3 is pulled to the nearest corner, so the table lookup stays in
    // bounds: 7 is treated as corner 3.
    const int32_t i = std::clamp(corner, 0, 3);
    return cw ? cwNext[i] : ccwNext[i];
}

// Bit 0 of the index picks the side and bit 1 the depth: corner 1 is right at Z1, corner 2 is left
// at Z2. The Z is relative to the player's offset, not to the stage's boss Z; the formation
// converts it.
Vector3 cBoss004Behaviour::Corner(int32_t corner) const {
    const bool right = corner == 1 || corner == 3;
    const bool far = corner >= 2;
    return Vector3(right ? ATK_NA_BUN_POS_X : -ATK_NA_BUN_POS_X, 0, far ? ATK_NA_BUN_POS_Z2 : ATK_NA_BUN_POS_Z1);
}

cBoss004Behaviour::Row cBoss004Behaviour::BombRow(float range, float gap, int32_t count, float roadWidth) {
    Row r{count, 2 * range + gap * float(count - 1), (range - 0.5f * roadWidth) * kLanes};
    if (r.width > roadWidth) {
        // A gap of 0 or less cannot space the row out: only one bomb fits (the division would give no count).
        const float q = gap > 0 ? (roadWidth - 2 * range) / gap : -1.0f;
        // A quotient that is not finite is replaced before the cast, because converting it to an
        // integer is undefined in C++.
        const int32_t n = std::isfinite(q) ? int32_t(q) : -1;
        // The test on q is needed besides the one on n: the cast truncates toward zero, so a q of
        // -0.5 gives n = 0 although even one bomb is wider than the road. The count then becomes
        // 1.
        r.count = n >= 0 && q >= 0 ? n + 1 : 1;
        r.width = 2 * range + gap * float(r.count - 1);
    }
    return r;
}

// Counts the steps the formation takes, by the same arithmetic as the loop in ActionTypeNAtkA: the
// first step costs wait2, later ones wait3 / speed. For time 10, wait2 2, wait3 4 and speed 2, 8 s
// remain after the first step and four steps of 2 s follow, so the result is 5. A time of 0 or
// less gives 0. Change both loops together.
int32_t cBoss004Behaviour::FormationSteps(float time, float wait2, float wait3, float speed) {
    int32_t k = 0;
    for (double remaining = time; remaining > 0; ++k)
        remaining -= k == 0 ? wait2 : wait3 / speed;
    return k;
}

// ---- loading ----

void cBoss004Behaviour::preload() {
    // Without a stage nothing is loaded and m_Loaded keeps its value, so a later call can still do
    // the work.
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg =
        cResources::LoadGameObject(std::string("Assets/ABResources/Chase/Boss/SE/") + SE_NAME.ToUTF8() + ".prefab");
    m_Aria_Demo_00Org =
        cResources::LoadGameObject(std::string(COMMON00) + "MagicSet/MagicAria/Eff_EnemyMagicAria_Demo_00.prefab");
    const std::string e = std::string(EFFPATH) + "Eff_Boss002_Type002_";
    m_Gun_01Org = cResources::LoadGameObject(e + "Gun_01.prefab");
    m_Rush_ConfuMark_00Org = cResources::LoadGameObject(e + "Rush_ConfuMark_00.prefab");
    m_SpinAttack_00Org = cResources::LoadGameObject(e + "SpinAttack_00.prefab");
    m_SpinAttack_01Org = cResources::LoadGameObject(e + "SpinAttack_01.prefab");
    m_Smoke_00Org = cResources::LoadGameObject(e + "Smoke_00.prefab");
    m_Loaded = true;
    cChaseBullet0041::preload();
    cChaseBullet0042::preload();
    cChaseBullet0043::preload();
    cChaseBullet0044::preload();
    cChaseBullet0045::preload();
}

void cBoss004Behaviour::unload() {
    // The stun mark and the sound prefab stay: every preload loads them again.
    m_Aria_Demo_00Org = m_Gun_01Org = m_SpinAttack_00Org = m_SpinAttack_01Org = m_Smoke_00Org = nullptr;
    // The bullet classes are released in step with this boss, mirroring the calls at the end of
    // preload; a bullet type added to one list belongs in the other too.
    m_Loaded = false;
    cChaseBullet0041::unload();
    cChaseBullet0042::unload();
    cChaseBullet0043::unload();
    cChaseBullet0044::unload();
    cChaseBullet0045::unload();
}

void cBoss004Behaviour::StartControl() {
    // The body's control object is its slot's entity's.
    if (m_MakeMap != nullptr && m_Slot >= 0 && m_Slot < 5)
        if (const Ref<cChaseEnemy> e = m_MakeMap->get_ChaseBosses()[size_t(m_Slot)])
            m_ControlObject = e->GetControlObject();
}

void cBoss004Behaviour::StartDone() {
    // The player's semi-auto box takes the boss's size.
    if (m_MakeMap != nullptr && m_MakeMap->get_ChasePlayer() != nullptr)
        if (const auto player = m_MakeMap->GetPlayerBehavior(); player != nullptr)
            player->SetSemiAutoSize(SEMI_CENTER_BOSS, SEMI_SIZE_BOSS);
}

// ---- shared pieces ----

IEnumerator cBoss004Behaviour::HoldWhile(float t, Clock clock, float x1, float z1,
                                         bool (cBoss004Behaviour::*more)() const) {
    // A coroutine cannot hand back a result, so the outcome is left in this field. It is cleared
    // on entry, so a death seen by an earlier hold is not taken for one in this hold.
    m_HoldDead = false;
    // The optional condition is tested before each pass, so a phase can end before its time is up,
    // or not run at all.
    while (t > 0 && (more == nullptr || (this->*more)())) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        // The position is written again on each pass, which pins the boss to the spot given by the
        // caller even if something else moved it in between.
        m_X = x1;
        m_Z = z1;
        // The clock method receives m_Clock by reference and advances it itself. With no clock
        // given, m_Clock stands still during the hold.
        if (clock != nullptr)
            (this->*clock)(m_Clock, dt);
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

// Works like HoldWhile, but keeps the boss at a fixed distance from the player instead of at a
// fixed m_Z. With untilCaught set it also ends once m_WaitCount has dropped to ATK_A_CATCH_TIME.
IEnumerator cBoss004Behaviour::KeepAhead(float t, float x1, bool untilCaught) {
    m_HoldDead = false;
    while (t > 0 && (!untilCaught || m_WaitCount > ATK_A_CATCH_TIME)) {
        const float dt = TavroEngine::Time::deltaTime();
        t -= dt;
        CheckAtkA(m_Clock, dt);
        m_X = x1;
        // m_Z counts from the stage's boss Z, so the wanted road position is converted on each
        // pass. With a player offset of 100, ATK_A_POS_Z of 20 and a boss Z of 90, m_Z becomes 30,
        // which is road position 120.
        m_Z = cMakeMap::GetPlayerOffset() + ATK_A_POS_Z - m_MakeMap->GetBossZ();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD) {
            m_HoldDead = true;
            co_return;
        }
    }
}

// The formation turns the aim off when the body starts to split; both its normal end and the stun
// turn it on again. A new way out of the formation has to do the same.
void cBoss004Behaviour::SetBossAim(int32_t on) {
    if (m_MakeMap->get_ChaseCamera() != nullptr)
        m_MakeMap->get_ChaseCamera()->SetBossAim(float(on));
}

// Lets bullets name a sound by its field name while the clip itself stays a member of this class.
// A name not listed here plays nothing.
void cBoss004Behaviour::PlayBulletSe(std::string_view seField, const Obj<GameObject>& targetObj) {
    if (seField == "SE_WEAPON_SPIN_LOOP")
        PlayAudio(SE_WEAPON_SPIN_LOOP, targetObj);
    else if (seField == "SE_LIGHTNING")
        PlayAudio(SE_LIGHTNING, targetObj);
    else if (seField == "SE_LIGHTNING_LOOP")
        PlayAudio(SE_LIGHTNING_LOOP, targetObj);
    else if (seField == "SE_THUNDER")
        PlayAudio(SE_THUNDER, targetObj);
}

// ---- damage ----

void cBoss004Behaviour::ExecDamage(int64_t damageValue, int32_t flag) {
    // Stays 0 for the copies: only slot 0 goes through ExecDamage1st, which fills in the amount.
    int64_t applied = 0;
    bool alive = true;
    if (m_Slot == 0) {
        // This runs before the stun test below, so that a killing hit in the formation clears
        // m_AcceptPiyo and goes on to MainBodyHit instead of starting a stun on a dead boss.
        alive = ExecDamage1st(damageValue, applied) != 0;
        if (!alive)
            m_AcceptPiyo = false;
    }
    // The stage's boss slots, or none without a stage (the hit then touches no copy, tap or side; logged).
    static const std::array<Ref<cChaseEnemy>, 5> kNoBosses;
    // The fallback array is static so that the reference stays valid for the whole call when there
    // is no stage.
    const auto& bosses = m_MakeMap != nullptr ? m_MakeMap->get_ChaseBosses() : kNoBosses;
    if (m_MakeMap == nullptr)
        Logger::error("cBoss004Behaviour: a hit without a stage; the copies and the tap are left alone");
    // The cast turns a negative slot into a huge index, so the one size test rejects both ends of
    // the range and yields null.
    const auto slotEntry = [&](int32_t slot) { return size_t(slot) < bosses.size() ? bosses[size_t(slot)] : nullptr; };
    if (m_MakeMap != nullptr && m_Slot >= 1 && m_Slot < 5)
        if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
            player != nullptr && player->TappedEnemy != nullptr && player->TappedEnemy == slotEntry(m_Slot)) {
            // The player may still be locked on to the copy that is about to vanish, so the lock
            // and its target mark are dropped before the hit is handled.
            player->TappedEnemy = nullptr;
            if (m_ChaseEnemy != nullptr)
                m_ChaseEnemy->set_Targeted(false);
        }
    if (m_AcceptPiyo) {
        // The real body hit in the formation: it is stunned and every copy is dispelled with its gauge, every
        // collider of it off (one already dying is left to its death).
        SplitHit(applied, flag, true, true);
        return;
    }
    if (m_Slot != 0) {
        // A copy vanishes on any hit, every collider of it off; the boss loses nothing.
        CopyHit(flag, applied, true, true);
        return;
    }
    MainBodyHit(damageValue, flag, alive, applied);
}

// ---- far attack A: the spinning weapon ----

void cBoss004Behaviour::CheckAtkA(float& curTime, float deltaTime) {
    // Each cue is tested against the whole step from c to n, not for an exact time, so the cues do
    // not depend on the frame rate. The clock is written back only at the end, which lets all cues
    // of one pass see the same step.
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_A_COOL_TIME))
        Judge(ATK_A_COOL);
    if (ClockPasses(c, n, ATK_A_GUN01_TIME) && m_Gun_01Org != nullptr && m_ControlObject != nullptr) {
        const Obj<GameObject> e =
            TavroEngine::Object::Instantiate(m_Gun_01Org, transform()->position(), transform()->rotation());
        e->transform()->set_parent(m_ControlObject->transform());
    }
    if (ClockPasses(c, n, ATK_A_EF_TIME)) {
        const Ref<cChaseBullet0041> w = MakeRef<cChaseBullet0041>(m_MakeMap->gameObject());
        w->BULLET_SPEED = ATK_A_EF_SPEED;
        w->ORBITAL_RATE = ATK_A_EF_RATE;
        w->ORBITAL_ASPECT = ATK_A_EF_ASPECT;
        w->SUVDIVISIONS = ATK_A_EF_DIV;
        w->EASE_TYPE = ATK_A_EASE;
        // Runs just before m_HandPos is read for the throw position below.
        HandToControl();
        // The hand offset is converted to the units of the entry: x is divided by the lane size
        // because m_X is in lanes, and z is scaled and added to the boss's road position. The
        // weapon is registered and counted as a shot only if the entry produced an object.
        if (w->EntryDirect(m_MakeMap->transform(), m_X + m_HandPos.x * (1.0f / cMakeMap::GetLaneSize()), m_HandPos.y,
                           m_MakeMap->GetBossZ() + m_Z + m_HandPos.z * 3.3333333f) != nullptr) {
            m_MakeMap->AddBullets(w);
            ++m_Shots;
        }
    }
    if (ClockPasses(c, n, ATK_A_TUTORIAL))
        ShowGuide(int32_t(ATK_A_TUTORIAL_MARK));
    curTime = n;
}

IEnumerator cBoss004Behaviour::ActionTypeAtkA() {
    const float v = cMakeMap::GetStageParam(K::BOSSVAR_001);
    // A parameter of 0 or less selects 3. The lower bound also protects the division for the
    // flight time: speed 3 gives 5 / 3, about 1.67 s, and the limits 0.1 and 10 give 50 s and 0.5
    // s.
    ATK_A_EF_SPEED = std::clamp(v > 0 ? v : 3.0f, 0.1f, 10.0f);
    co_yield Run(Open(A::ACTION_ATTACK_A));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ(ATK_A_POS_Z, ATK_A_POS_SPD));
    SetAnimTrigger(STATE_ATTACK07);
    m_DistanceMin = LARGE_NUM;
    const float flight = 5.0f / ATK_A_EF_SPEED;
    // KeepAhead compares this with ATK_A_CATCH_TIME, so it has to be set to the full flight before
    // the throw phase starts, or a value left from an earlier throw could end the phase at once.
    m_WaitCount = flight;
    // Cue times count from the start of the throw animation. The clock is not reset for the catch
    // phase, so a cue later than the throw phase can still fire there.
    m_Clock = 0;
    float x1 = m_X;
    // The moment of the judgement scales with the flight, so a slower weapon is judged later. It
    // is set before KeepAhead because CheckAtkA reads it on each pass.
    ATK_A_COOL_TIME = ATK_A_WAIT1 + flight * ATK_A_COOL_TIME_RATE;
    // The throw phase ends when the weapon is back or after its flight and ATK_A_WAIT1, whichever comes first.
    co_yield Run(KeepAhead(flight + ATK_A_WAIT1, x1, true));
    if (m_HoldDead)
        co_return;
    SetAnimTrigger(STATE_ATTACK07_OFF);
    // Started alongside rather than awaited, so the boss goes on keeping its distance while it
    // runs.
    StartCoroutine(ActionTypeAtkA1(ATK_A_SE_CATCH));
    x1 = m_X;
    co_yield Run(KeepAhead(ATK_A_WAIT3, x1, false));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- far attack B: the row of lightning caltrops ----

void cBoss004Behaviour::CheckAtkB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_B_TUTORIAL))
        ShowGuide(int32_t(ATK_B_TUTORIAL_MARK));
    curTime = n;
}

IEnumerator cBoss004Behaviour::ActionTypeAtkB() {
    float s[6];
    // The six values come from consecutive parameters starting at BOSSVAR_002, so the order of the
    // enumerators matters here.
    for (int32_t i = 0; i < 6; ++i)
        s[i] = cMakeMap::GetStageParam(K(int32_t(K::BOSSVAR_002) + i));
    // The first value decides for the whole set: if it is not above 0, all six are replaced, even
    // those the stage did fill in. The negated comparison catches a NaN as well.
    if (!(s[0] > 0)) {
        const float d[6] = {1, 5, 9, 3, 70, 10};
        std::copy(d, d + 6, s);
    }
    ATK_B_BOMB_RANGE = s[0];
    ATK_B_BOMB_MINGAP = s[1];
    ATK_B_BOMB_SPEED = s[2];
    ATK_B_BOMB_NUM = int32_t(s[3]);
    ATK_B_SLIP_RATE = s[4];
    ATK_B_SLIP_TIME = s[5];
    co_yield Run(Open(A::ACTION_ATTACK_B));
    SetNotCollision2D(true);
    // The list is emptied first so that it holds just the components switched off in this run. The
    // search includes inactive children.
    m_Riders.clear();
    const auto riders = gameObject()->GetComponentsInChildren<cPlayerBehaviour>(true);
    for (int32_t i = 0; i < riders->Length(); ++i) {
        (*riders)[i]->set_enabled(false);
        m_Riders.push_back((*riders)[i]);
    }
    co_yield Run(ActionMoveZ(ATK_B_POS_Z0, 1.0f));
    if (m_Aria_Demo_00Org != nullptr) {
        Place(m_Aria_Demo_00Org, gameObject());
        PlayAudio(SE_MAGIC_CAST, nullptr);
    }
    SetAnimTrigger(STATE_ATTACK05);
    const Row row = BombRow(ATK_B_BOMB_RANGE, ATK_B_BOMB_MINGAP, ATK_B_BOMB_NUM, ATK_B_ROAD_W);
    ATK_B_BOMB_NUM = row.count;
    // A count of 0 or less from the stage throws nothing (there is no first gap to set).
    if (ATK_B_BOMB_NUM < 1)
        Logger::error("cBoss004Behaviour: far attack B with " + std::to_string(ATK_B_BOMB_NUM) + " bombs throws none");
    std::vector<float> gaps(size_t(std::max(ATK_B_BOMB_NUM, 0)), 0.0f);
    // Spare is the road left over once the row has its minimum gaps. If it is not positive, the
    // random gaps stay 0 and the bombs stand at their minimum spacing.
    const float spare = ATK_B_ROAD_W - row.width;
    if (spare > 0) {
        float left = spare;
        for (float& g : gaps) {
            // Each gap is drawn from what the earlier ones left, so together they cannot push the
            // last bomb off the road. With a spare of 3 and a first draw of 1, the second can be
            // at most 1.99.
            g = TavroEngine::Random::Range(0.0f, left - 0.01f);
            left -= g;
        }
    }
    const float x1 = m_X, z1 = m_Z;
    co_yield Run(HoldWhile(ATK_B_WAIT1, nullptr, x1, z1, nullptr));
    if (m_HoldDead)
        co_return;
    m_DistanceMin = LARGE_NUM;
    m_BulletCount = 0;
    // Serves to measure how long the throwing has taken; the hold after the loop still runs for up
    // to the full ATK_B_WAIT2.
    float countdown = ATK_B_WAIT2;
    float x0 = row.firstX;
    for (int32_t i = 0; i < ATK_B_BOMB_NUM; ++i) {
        countdown -= TavroEngine::Time::deltaTime();
        const Ref<cChaseBullet0042> b = MakeRef<cChaseBullet0042>(m_MakeMap->gameObject());
        // The random gap goes in before the bomb and the minimum gap after it. For range 1, gap 5,
        // a road of 10 and draws of 1 and 1.5, the centres lie at -3 and 3.5 road units, or about
        // -1.15 and 1.35 lanes.
        x0 += kLanes * gaps[size_t(i)];
        const float elapsed = ATK_B_WAIT2 - countdown;
        b->TOP_Y = ATK_B_BULLET_TOP_Y;
        // One bomb is thrown per pass, so a later one gets a shorter first life and they all reach
        // its end together. At 0.02 s a pass, the first loses 0.02 s and the third 0.06 s.
        b->LIFE_SPAN1 = ATK_B_BULLET_LIFE1 - elapsed;
        b->BULLET_SPEED = ATK_B_BOMB_SPEED0 * ATK_B_BOMB_SPEED;
        b->BULLET_SCALE = 2 * ATK_B_BOMB_RANGE;
        b->SCALE_TIME = ATK_B_SCALE_TIME;
        b->EASE_TYPE = ATK_B_EASE;
        b->Z_LIMIT = ATK_B_Z_LIMIT;
        // Registered whatever the entry gave: the stage's purge drops a caltrop that made no object.
        b->EntryDirect(m_MakeMap->transform(), m_X, ATK_B_BULLET_Y1, ATK_B_BULLET_Z1 + (m_MakeMap->GetBossZ() + m_Z),
                       x0, ATK_B_POS_ZT);
        m_MakeMap->AddBullets(b);
        ++m_Shots;
        x0 += kLanes * ATK_B_BOMB_MINGAP;
        // Besides looking for a death, this yield spreads the throws over time. The position is
        // not pinned again until the hold that follows.
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    // The clock starts after the last throw and runs on through both holds below, so
    // ATK_B_TUTORIAL may fall in either of them.
    m_Clock = 0;
    co_yield Run(HoldWhile(ATK_B_WAIT2, &cBoss004Behaviour::CheckAtkB, x1, z1, &cBoss004Behaviour::BombsOnRoad));
    if (m_HoldDead)
        co_return;
    Judge(ATK_B_BOMB_RANGE + ATK_B_COOL);
    co_yield Run(HoldWhile(ATK_B_WAIT3, &cBoss004Behaviour::CheckAtkB, x1, z1, nullptr));
    if (m_HoldDead)
        co_return;
    Closing();
}

// ---- near attack A: the formation ----

void cBoss004Behaviour::PrepareCopy(cBoss004Behaviour& copy, const Ref<cChaseEnemy>& entity, int32_t) {
    // The copies go round the same way and pass through the player until the formation's first step is done.
    copy.m_CW = m_CW;
    // This flag and the entity's own 2D collision go off as a pair here, and the formation's
    // second step turns both back.
    copy.m_ThroughCollision = true;
    entity->SetCollision2D(false);
}

// Fades AVEX_SCALE from 0.5 down to 0 beside the running attack; halfway through it is 0.25. A
// waitTime of 0 or less skips the loop, so nothing is divided and the scale is left untouched.
IEnumerator cBoss004Behaviour::ActionTypeNAtkA4(float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        AVEX_SCALE = 0.5f * std::clamp(t / waitTime, 0.0f, 1.0f);
        co_yield nullptr;
    }
}

// The reverse of ActionTypeNAtkA4: raises AVEX_SCALE from 0 back to 0.5 once the formation has
// ended normally.
IEnumerator cBoss004Behaviour::ActionTypeNAtkA5(float waitTime) {
    for (float t = waitTime; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        AVEX_SCALE = 0.5f * std::clamp((waitTime - t) / waitTime, 0.0f, 1.0f);
        co_yield nullptr;
    }
}

// Throws bombs beside the formation movement, for the body and for each copy that runs the attack.
// It keeps its own time budget of ATK_NA_BUNSIN_TIME, counted in planned waits instead of measured
// frames.
IEnumerator cBoss004Behaviour::ActionTypeNAtkA3() {
    float remaining = ATK_NA_BUNSIN_TIME;
    // The random first wait keeps the body and its copies from all throwing at the same moment.
    float w = TavroEngine::Random::Range(0.01f, ATK_NA_BOMB_INT0);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(w);
    while (true) {
        remaining -= w;
        // The budget is checked before the throwing animation, not after it, so a throw once begun
        // is completed even if ATK_NA_BOMB_FIRE uses up the rest.
        if (remaining <= 0)
            co_return;
        SetAnimTrigger(STATE_ATTACK08);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(ATK_NA_BOMB_FIRE);
        remaining -= ATK_NA_BOMB_FIRE;
        const Ref<cChaseBullet0044> b = MakeRef<cChaseBullet0044>(m_MakeMap->gameObject());
        b->LIFE_SPAN1 = ATK_NA_BOMB_TIME1;
        b->LIFE_SPAN2 = ATK_NA_BOMB_TIME2;
        // The player's position is read after the wind-up, so the bomb goes to where the player is
        // at the release, not at the start of the animation.
        if (b->EntryDirect(m_MakeMap->transform(), m_X, ATK_NA_BOMB_Y1, m_Z + m_MakeMap->GetBossZ(),
                           m_MakeMap->GetPlayerX(), m_MakeMap->GetPlayerZ()) != nullptr) {
            m_MakeMap->AddBullets(b);
            ++m_Shots;
        }
        // The wind-up is taken off the drawn interval, so that the interval spans throw to throw:
        // a draw of 3 s with a wind-up of 0.5 s waits 2.5 s here. The floor of 0.01 keeps the wait
        // positive when the draw is shorter than the wind-up.
        w = std::max(TavroEngine::Random::Range(ATK_NA_BOMB_INT1, ATK_NA_BOMB_INT2) - ATK_NA_BOMB_FIRE, 0.01f);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(w);
    }
}

IEnumerator cBoss004Behaviour::ActionTypeNAtkA() {
    float v[5];
    for (int32_t i = 0; i < 5; ++i)
        v[i] = cMakeMap::GetStageParam(K(int32_t(K::BOSSVAR_008) + i));
    // As in far attack B, the first value decides for the whole set. The defaults are speed 5,
    // bomb intervals of 1 to 5 s, a formation of 10 s and a stun of 4 s.
    if (!(v[0] > 0)) {
        const float d[5] = {5, 1, 5, 10, 4};
        std::copy(d, d + 5, v);
    }
    // The lower bound of 0.1 matters for the formation loop: the speed divides ATK_NA_WAIT3 to
    // give the step time.
    ATK_NA_BUNSIN_SPEED = std::clamp(v[0], 0.1f, 10.0f);
    ATK_NA_BOMB_INT1 = std::clamp(v[1], 0.01f, 5.0f);
    ATK_NA_BOMB_INT2 = std::clamp(v[2], 0.01f, 10.0f);
    ATK_NA_BUNSIN_TIME = std::clamp(v[3], 0.01f, 20.0f);
    ATK_NA_PIYO_TIME = std::clamp(v[4], 0.01f, 10.0f);
    m_ActionRunning = true;
    m_Action = A::ACTION_NEAR_ATTACK_A;
    StartCoroutine(ActionTypeNAtkA4(ATK_NA_NOBANK_TIME1));
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    m_Clock = 0;
    const Ref<cChaseRaceView> view = m_MakeMap->get_raceView();
    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    // A copy shows the boss's own health on the gauge of its slot, so the gauges do not give the
    // real body away. The casting, the split and the spawning below belong to slot 0.
    if (m_Slot != 0) {
        if (view != nullptr)
            view->SetEnemyHp(enemy.hp, enemy.hpMax, m_Slot);
    } else {
        m_DistanceMin = LARGE_NUM;
        SetBossAim(0);
        // The direction is drawn once by the body and handed to the copies in PrepareCopy; if each
        // drew its own, they would cross on the way round.
        m_CW = TavroEngine::Random::Range(0, 2) == 1;
        m_BodyX = TavroEngine::Random::Range(0, 4);
        Place(m_Aria_Demo_00Org, gameObject());
        PlayAudio(SE_MAGIC_CAST, nullptr);
        SetAnimTrigger(STATE_ATTACK04);
        for (float t = ATK_NA_WAIT1; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            m_Clock += TavroEngine::Time::deltaTime();
            ResetCollision2D();
            co_yield nullptr;
        }
        const Ref<cChaseEnemy> main = m_MakeMap->GetBoss();
        if (const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
            player != nullptr && player->TappedEnemy != nullptr && player->TappedEnemy == main) {
            // The player's lock on the boss is released before the split, or it would point out
            // which of the bodies is the real one.
            player->TappedEnemy = nullptr;
            if (m_ChaseEnemy != nullptr)
                m_ChaseEnemy->set_Targeted(false);
        }
        m_ThroughCollision = true;
        if (main != nullptr)
            main->SetCollision2D(false);
        PlayAudio(SE_DIVISION, nullptr);
        SetRandomIndex(3);
        // The split's smoke where the boss stood, at scale 1.
        const Ref<cChaseBullet0043> smoke = MakeRef<cChaseBullet0043>(m_MakeMap->gameObject());
        if (smoke->EntryDirect(m_MakeMap->transform(), m_X, ATK_NA_SMOKE_Y, m_Z + m_MakeMap->GetBossZ(), 1.0f) !=
            nullptr)
            m_MakeMap->AddBullets(smoke);
        co_yield Run(SpawnCopies(&cBoss004Behaviour::PrepareCopy));
        StartCoroutine(ActionTypeNAtkA1(ATK_NA_WAIT2 + ATK_NA_TUTORIAL));
    }
    StartCoroutine(ActionTypeNAtkA3());
    // Set once the copies exist. From here until the last step, a hit on the body that does not
    // kill it takes the stun path in ExecDamage.
    if (m_Slot == 0)
        m_AcceptPiyo = true;
    float stepTime = ATK_NA_WAIT2;
    auto ease = cChaseInterpolate::EaseFunction(ATK_NA_EASE1);
    const Ref<cChaseEnemy> body =
        m_Slot >= 0 && m_Slot < 5 ? m_MakeMap->get_ChaseBosses()[size_t(m_Slot)] : Ref<cChaseEnemy>();
    int32_t k = 0;
    // The time left is summed in double: in float, 10 s less 0.1 s steps drifts above 0 for one step too many.
    for (double remaining = ATK_NA_BUNSIN_TIME; remaining > 0; ++k) {
        // The first step carries the body from where it stood to its first corner, with its own
        // duration and easing. From the second step on it circles at the stage's speed and can be
        // collided with again: an ATK_NA_WAIT3 of 1 at speed 5 would give steps of 0.2 s.
        if (k == 1) {
            ease = cChaseInterpolate::EaseFunction(ATK_NA_EASE2);
            stepTime = ATK_NA_WAIT3 / ATK_NA_BUNSIN_SPEED;
            m_ThroughCollision = false;
            if (body != nullptr)
                body->SetCollision2D(true);
        }
        // The start point is converted to a distance from the player's offset, the frame the
        // corners use. With m_Z 30, a boss Z of 90 and an offset of 100, z1 is 20.
        const float x1 = m_X, z1 = m_Z - cMakeMap::GetPlayerOffset() + m_MakeMap->GetBossZ();
        const Vector3 to = Corner(m_BodyX);
        for (float t = stepTime; t > 0;) {
            t -= TavroEngine::Time::deltaTime();
            const float rate = stepTime > 0 ? std::clamp((stepTime - t) / stepTime, 0.0f, 1.0f) : 1.0f;
            m_X = ease(x1, to.x - x1, rate, 1);
            // Converted back with the current offsets on each pass, so the formation travels along
            // with the player while a step is in progress.
            m_Z = ease(z1, to.z - z1, rate, 1) + cMakeMap::GetPlayerOffset() - m_MakeMap->GetBossZ();
            ResetCollision2D();
            co_yield nullptr;
        }
        ++m_Steps;
        m_BodyX = NextCorner(m_BodyX, m_CW);
        // The planned step time is subtracted, not the frame time really spent, so the number of
        // steps depends on the tuning values alone and matches FormationSteps.
        remaining -= stepTime;
    }
    // A copy ends its life here without being hit: its gauge goes, its last Z is stored and the
    // death action takes over. What follows is for the real body.
    if (m_Slot != 0) {
        if (view != nullptr)
            view->DestroyBossGauge(m_Slot);
        m_LastZ = m_Z;
        StartAction(A::ACTION_DEAD);
        co_return;
    }
    // The chance to stun ends with the last step; a hit during the closing wait is handled as a
    // normal one.
    m_AcceptPiyo = false;
    for (float t = ATK_NA_WAIT5; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        ResetCollision2D();
        co_yield Run(ActionDeadCheck());
        if (m_NextAction == A::ACTION_DEAD)
            co_return;
    }
    StartCoroutine(ActionTypeNAtkA5(ATK_NA_NOBANK_TIME2));
    SetBossAim(1);
    Closing();
}

// The stun of the real body: a spin at the spot where it was hit, then ATK_NA_PIYO_TIME helpless.
// A death in the spin returns before the mark, the looping sound and the unconscious state are
// set, so none of them has to be undone on that path.
IEnumerator cBoss004Behaviour::ActionTypeNAtkA2() {
    SetAnimTrigger(STATE_DAMAGE_SPIN);
    co_yield Run(HoldWhile(ATK_NA_SPIN_TIME, nullptr, m_X, m_Z, nullptr));
    if (m_HoldDead)
        co_return;
    PlayAudio(SE_STUN_LOOP, nullptr);
    SetUnconscious(true);
    const Obj<GameObject> mark = Place(m_Rush_ConfuMark_00Org, gameObject());
    for (float t = ATK_NA_PIYO_TIME; t > 0;) {
        t -= TavroEngine::Time::deltaTime();
        ResetCollision2D();
        co_yield nullptr;
    }
    if (mark != nullptr)
        TavroEngine::Object::Destroy(mark);
    StopAudio(SE_STUN_LOOP);
    SetUnconscious(false);
    SetAnimTrigger(STATE_SPIN_OFF);
    // A hit in the first formation step stops the attack before it gives the body its 2D collision back: the stun
    // gives it back, or the boss would pass through the player for the rest of the fight.
    m_ThroughCollision = false;
    if (const Ref<cChaseEnemy> main = m_MakeMap->GetBoss())
        main->SetCollision2D(true);
    // The lean in curves stays where the stopped bank fade left it: nothing in the stun brings it back.
    SetBossAim(1);
    Closing();
}

// ---- near attack B: the spinning charge ----

void cBoss004Behaviour::CheckAtkNB(float& curTime, float deltaTime) {
    const float c = curTime, n = c + deltaTime;
    if (ClockPasses(c, n, ATK_NB_MO_TIME))
        SetAnimTrigger(STATE_LOOP_OFF);
    // The numbers cross: the 00 prefab fills m_SpinAttack01Obj and hangs on the boss entity's
    // effect object, while the 01 prefab fills m_SpinAttack00Obj and hangs on this object.
    if (ClockPasses(c, n, ATK_NB_EF1_TIME) && m_SpinAttack_00Org != nullptr)
        if (const Ref<cChaseBoss004> boss = RefAs<cChaseBoss004>(m_MakeMap->GetBoss());
            boss != nullptr && boss->m_EffectObject != nullptr)
            m_SpinAttack01Obj = Place(m_SpinAttack_00Org, boss->m_EffectObject);
    if (ClockPasses(c, n, ATK_NB_EF_TIME) && m_SpinAttack_01Org != nullptr) {
        m_SpinAttack00Obj = Place(m_SpinAttack_01Org, gameObject());
        // This effect also carries the attack data, so the kind and the deceleration live as long
        // as the effect object does. The cast drops any fraction of the parameter: 30.7 becomes
        // 30.
        const Obj<cChaseAttackInfo> info = m_SpinAttack00Obj->AddComponent<cChaseAttackInfo>();
        info->m_Kind = K::BOSS_ATTACK_NB;
        info->m_SpeedDeceleration = float(int32_t(cMakeMap::GetStageParam(K::BOSS_DECELERATION_NB)));
    }
    if (ClockPasses(c, n, ATK_NB_SE_TIME))
        PlayAudio(SE_FIRE_SPIN, nullptr);
    if (ClockPasses(c, n, ATK_NB_TUTORIAL))
        ShowGuide(int32_t(ATK_NB_TUTORIAL_MARK));
    curTime = n;
}

void cBoss004Behaviour::ChargeFaded() {
    for (const Obj<GameObject>& o : {m_SpinAttack00Obj, m_SpinAttack01Obj}) {
        // Nothing fades unless m_SpinAttack00Obj exists, even if the other effect is present.
        if (o == nullptr || m_SpinAttack00Obj == nullptr)
            continue;
        const auto fades = o->GetComponentsInChildren<Eff_EnemyEffFade>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            (*fades)[i]->m_EffStop = true;
    }
}

void cBoss004Behaviour::ChargeDone() {
    if (m_SpinAttack00Obj != nullptr)
        TavroEngine::Object::Destroy(m_SpinAttack00Obj);
    if (m_SpinAttack01Obj != nullptr)
        TavroEngine::Object::Destroy(m_SpinAttack01Obj);
    // Clearing both references makes a second call harmless and lets ChargeFaded skip its loop
    // body afterwards.
    m_SpinAttack00Obj = m_SpinAttack01Obj = nullptr;
}

IEnumerator cBoss004Behaviour::ActionTypeNAtkB() {
    // The first parameter is used only as a switch: if it is not above 0, the wait from the second
    // is ignored and 3 s is used. The clamp applies in both cases.
    float gate = cMakeMap::GetStageParam(K::BOSSVAR_014), wait = cMakeMap::GetStageParam(K::BOSSVAR_015);
    if (!(gate > 0))
        wait = 3;
    ATK_NB_PIYO_WAIT = std::clamp(wait, 0.01f, 10.0f);
    co_yield Run(Open(A::ACTION_NEAR_ATTACK_B));
    SetNotCollision2D(true);
    SetAnimBool(STATE_ATTACK01, true);
    // Has to precede the hold, since CheckAtkNB measures its cues, the two effects among them,
    // from this point.
    m_Clock = 0;
    co_yield Run(HoldWhile(ATK_NB_WAIT1, &cBoss004Behaviour::CheckAtkNB, m_X, m_Z, nullptr));
    if (m_HoldDead)
        co_return;
    co_yield Run(Charge(ATK_NB_PIYO_WAIT));
}

// ---- death ----

void cBoss004Behaviour::CopySmoke() {
    // The sound depends on the prefab too, so after unload a copy disappears without smoke or
    // noise.
    if (m_Smoke_00Org != nullptr) {
        Place(m_Smoke_00Org, m_ControlObject);
        PlayAudio(SE_SMOKE, nullptr);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss004Behaviour, "", "Tovrin1.dll") {
    using C = cBoss004Behaviour;
    // Fields are registered through member pointers, so renaming one here without the header fails
    // to compile. The private ones are added one at a time to carry their flag. Working state such
    // as m_Clock, m_HoldDead and m_Riders is not registered.
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::RIGHT_HAND, &C::BIKE_BODY_NAME, &C::SE_NAME, &C::SE_ENGINE_LOOP,
                &C::SE_WEAPON_SPIN_LOOP, &C::SE_WEAPON_CATCH, &C::SE_BOMB_EXPLO, &C::SE_LIGHTNING,
                &C::SE_LIGHTNING_LOOP, &C::SE_TURN, &C::SE_MAGIC_CAST, &C::SE_DIVISION, &C::SE_SPIN, &C::SE_STUN_LOOP,
                &C::SE_THUNDER, &C::SE_SMOKE, &C::SE_WEAPON_STANDBY, &C::SE_FIRE_SPIN, &C::SE_CRASH, &C::SE_SWORD_HIT,
                &C::STATE_ATTACK07, &C::STATE_ATTACK07_OFF, &C::STATE_ATTACK05, &C::STATE_ATTACK01, &C::STATE_ATTACK04,
                &C::STATE_ATTACK08, &C::STATE_DAMAGE_SPIN, &C::STATE_SPIN_OFF, &C::STATE_LOOP_OFF, &C::STATE_DAMAGE_L,
                &C::STATE_DAMAGE_R, &C::STATE_DEATH_L, &C::STATE_DEATH_R, &C::m_ControlObject, &C::m_LastZ,
                &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_A_POS_Z, &C::ATK_A_POS_SPD,
                &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_WAIT3, &C::ATK_A_SE_CATCH, &C::ATK_A_GUN01_TIME,
                &C::ATK_A_EF_TIME, &C::ATK_A_EF_POS_Y, &C::ATK_A_EF_SPEED, &C::ATK_A_EF_RATE, &C::ATK_A_EF_ASPECT,
                &C::ATK_A_CATCH_TIME, &C::ATK_A_COOL_TIME_RATE>()
        .Field<&C::ATK_A_COOL_TIME>(kFieldPrivate)
        .Fields<&C::ATK_A_COOL, &C::ATK_A_EASE, &C::ATK_A_EF_DIV, &C::ATK_A_TUTORIAL, &C::ATK_A_TUTORIAL_MARK,
                &C::ATK_B_POS_Z0, &C::ATK_B_POS_Z, &C::ATK_B_POS_ZT, &C::ATK_B_WAIT1, &C::ATK_B_WAIT2, &C::ATK_B_WAIT3,
                &C::ATK_B_BULLET_Y1, &C::ATK_B_BULLET_Z1, &C::ATK_B_BULLET_TOP_Y, &C::ATK_B_BULLET_LIFE1,
                &C::ATK_B_BULLET_LIFE2, &C::ATK_B_EASE, &C::ATK_B_BOMB_RANGE, &C::ATK_B_BOMB_MINGAP,
                &C::ATK_B_BOMB_SPEED0, &C::ATK_B_BOMB_SPEED, &C::ATK_B_BOMB_NUM, &C::ATK_B_SLIP_RATE,
                &C::ATK_B_SLIP_TIME, &C::ATK_B_SCALE_TIME, &C::ATK_B_TUTORIAL, &C::ATK_B_ROAD_W,
                &C::ATK_B_TUTORIAL_MARK, &C::ATK_B_COOL, &C::ATK_B_Z_LIMIT, &C::ATK_NA_WAIT1, &C::ATK_NA_WAIT2,
                &C::ATK_NA_WAIT3, &C::ATK_NA_WAIT5, &C::ATK_NA_BUN_POS_X, &C::ATK_NA_BUN_POS_Z1, &C::ATK_NA_BUN_POS_Z2,
                &C::ATK_NA_SMOKE_Y, &C::ATK_NA_TUTORIAL, &C::ATK_NA_TUTORIAL_MARK, &C::ATK_NA_BUNSIN,
                &C::ATK_NA_BOMB_INT0, &C::ATK_NA_BUNSIN_SPEED, &C::ATK_NA_BOMB_INT1, &C::ATK_NA_BOMB_INT2,
                &C::ATK_NA_BUNSIN_TIME, &C::ATK_NA_PIYO_TIME, &C::ATK_NA_BOMB_SPEED0, &C::ATK_NA_BOMB_SPEED,
                &C::ATK_NA_BOMB_Y1, &C::ATK_NA_BOMB_FIRE, &C::ATK_NA_BOMB_TIME1, &C::ATK_NA_BOMB_TIME2,
                &C::ATK_NA_PIYO_TIME0, &C::ATK_NA_PIYO_SPEED, &C::ATK_NA_SPIN_TIME, &C::ATK_NA_FADE, &C::ATK_NA_FADE2,
                &C::ATK_NA_COOL, &C::m_AcceptPiyo>()
        .Field<&C::m_RushObj>(kFieldPrivate)
        .Fields<&C::ATK_NA_EASE1, &C::ATK_NA_EASE2, &C::ATK_NA_NOBANK_TIME1, &C::ATK_NA_NOBANK_TIME2, &C::ATK_NB_WAIT1,
                &C::ATK_NB_WAIT2, &C::ATK_NB_MO_TIME, &C::ATK_NB_EF1_TIME, &C::ATK_NB_EF_TIME, &C::ATK_NB_SE_TIME,
                &C::ATK_NB_SPEED, &C::ATK_NB_AFTER_WAIT, &C::ATK_NB_PIYO_WAIT, &C::ATK_NB_MIN_TIME, &C::ATK_NB_LENGTH,
                &C::ATK_NB_LIMIT_X, &C::ATK_NB_LIMIT_Z2, &C::ATK_NB_RADIUS, &C::ATK_NB_COOL, &C::ATK_NB_POS_Z1,
                &C::ATK_NB_TUTORIAL, &C::ATK_NB_TUTORIAL_MARK, &C::m_DistanceMin, &C::m_BulletCount, &C::m_BodyX,
                &C::m_CW, &C::m_WaitCount>()
        .Field<&C::m_BikeAnim>(kFieldPrivate)
        .Fields<&C::SEMI_CENTER_BOSS, &C::SEMI_SIZE_BOSS>()
        .Field<&C::m_HandPos>(kFieldPrivate)
        .Field<&C::m_SpinAttack00Obj>(kFieldPrivate)
        .Field<&C::m_SpinAttack01Obj>(kFieldPrivate);
    klass.Method<&cBoss004Behaviour::unload>();
}
