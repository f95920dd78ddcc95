// Targeting, kills and hit registries: the per-frame target search, the kill and goal bookkeeping, the lists the
// collision dispatch fills during the physics step, the live projectiles and the player's handles.

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"

#include <cmath>

// The float factor comes first, so the whole product is computed in float: LaneNow 5 gives 2.0.
// m_ChasePlayer is dereferenced unchecked here and in GetPlayerZ, so callers need a player to
// exist.
float cMakeMap::GetPlayerX() const {
    return m_ChasePlayer->LaneNow * 2.0f / 5.0f;
}

float cMakeMap::GetPlayerZ() const {
    return m_ChasePlayer->PlayerOffsetZ + PLAYER_DEFAULT_Z;
}

namespace {

using Tovrin1::Chase::cChaseEnemy;

} // namespace

bool cMakeMap::IsEnemyVisible(const Ref<cChaseEnemy>& enemy) {
    // Drawn by the main camera within the last two updates: the visibility counts of its renderers add up.
    if (enemy == nullptr || enemy->GetObject() == nullptr)
        return false;
    const auto marks = enemy->GetObject()->GetComponentsInChildren<cChaseWillRender>();
    int32_t sum = 0;
    for (int32_t i = 0; i < marks->Length(); ++i)
        sum += (*marks)[i]->m_Visible;
    return sum > 0;
}

bool cMakeMap::IsBossVisible() const {
    if (GetBoss() == nullptr)
        return false;
    const Obj<TavroEngine::GameObject> boss = GetBossObj();
    if (boss == nullptr)
        return false;
    const auto marks = boss->GetComponentsInChildren<cChaseWillRender>();
    for (int32_t i = 0; i < marks->Length(); ++i)
        if ((*marks)[i]->m_Visible > 0)
            return true;
    return false;
}

// Matches by object identity against m_ChaseEnemies alone, so a boss held only in m_ChaseBoss
// answers false, as does a listed enemy with no hit points left.
bool cMakeMap::CheckEnemy(const Ref<cChaseEnemy>& tgt) const {
    if (tgt == nullptr)
        return false;
    for (const Ref<cChaseEnemy>& e : m_ChaseEnemies)
        if (e.Get() == tgt.Get())
            return tgt->CurrentHP() > 0;
    return false;
}

// Rebuilds the targeting state from nothing on each call, so results of the previous search don't
// survive it. It returns the index of the nearest visible target, BossIndexInEnemies for a boss
// (its slot goes to m_AimedSlot unless a tap overrides it), or InvalidIndexInEnemies when nothing
// qualifies.
int32_t cMakeMap::SearchEnemy() {
    float minMag = 1e9f;
    int32_t minIdx = InvalidIndexInEnemies;
    int32_t minSlot = -1;
    const Obj<TavroEngine::GameObject> body = GetPlayerBody();
    const TavroEngine::Vector3 pos = body != nullptr ? body->transform()->position() : TavroEngine::Vector3::zero();
    float wallMin = WALL_ATTACK_MIN_INIT;
    m_WallEnemy = nullptr;
    // In these pairs, entry 0 is the side below the player's lateral position and entry 1 the side
    // at or above it, as CheckEnemyOne picks them.
    m_LockOnNums = {0, 0};
    m_LockOnFly = {0, 0};
    m_EnemyDistance = {1e9f, 1e9f};
    m_NearEnemy = {nullptr, nullptr};

    for (size_t l = 0; l < m_ChaseEnemies.size(); ++l) {
        const Ref<cChaseEnemy>& e = m_ChaseEnemies[l];
        if (e == nullptr || e->CurrentHP() == 0 || e->get_Disappear())
            continue;
        if (IsEnemyVisible(e)) {
            CheckEnemyOne(wallMin, e, false);
            // minMag, minIdx and minSlot are shared with the boss loop below, so ordinary enemies
            // and bosses compete for one nearest place. Ordinary enemies pass slot 0.
            CheckEnemySub(minMag, minIdx, minSlot, pos, e, int32_t(l), 0);
        }
    }
    if (m_MissionGoal == eMissionGoal::BOSS) {
        for (size_t m = 0; m < m_ChaseBoss.size(); ++m) {
            const Ref<cChaseEnemy>& e = m_ChaseBoss[m];
            if (e != nullptr && e->GetObject() != nullptr && IsEnemyVisible(e)) {
                CheckEnemyOne(wallMin, e, true);
                CheckEnemySub(minMag, minIdx, minSlot, pos, e, BossIndexInEnemies, int32_t(m));
            }
        }
    }
    if (wallMin == WALL_ATTACK_MIN_INIT)
        m_WallEnemy = nullptr;

    // A tapped target wins the aim while it is still listed; the answer stays the nearest.
    const Ref<cChaseEnemy> tapped = m_ChasePlayer != nullptr ? m_ChasePlayer->TappedEnemy : nullptr;
    // The nearest target is the default aim. It stands when nothing was tapped or when the tapped
    // object has left both lists.
    m_AimedEnemy = minIdx;
    m_AimedSlot = minSlot;
    if (tapped != nullptr) {
        bool found = false;
        // Identity is the only test here: neither visibility nor distance matters for a tapped
        // target. Bosses are searched first, and found stops both loops.
        for (size_t m = 0; m < m_ChaseBoss.size() && !found; ++m) {
            if (m_ChaseBoss[m].Get() == tapped.Get()) {
                m_AimedEnemy = BossIndexInEnemies;
                m_AimedSlot = int32_t(m);
                found = true;
            }
        }
        for (size_t m = 0; m < m_ChaseEnemies.size() && !found; ++m) {
            if (m_ChaseEnemies[m].Get() == tapped.Get()) {
                m_AimedEnemy = int32_t(m);
                found = true;
            }
        }
    }
    return minIdx;
}

// Sorts one lock-on target into the per-side counts, the nearest enemy of its side and the wall
// candidate. wallMin carries the best wall distance from one call to the next, so SearchEnemy must
// start it at WALL_ATTACK_MIN_INIT.
void cMakeMap::CheckEnemyOne(float& wallMin, const Ref<cChaseEnemy>& e, bool boss) {
    if (!e->IsLockOn())
        return;
    if (boss) {
        // A boss's life is read from the shared battle parameters, not from the object as for
        // ordinary enemies.
        if (BattleParam().enemy.hp == 0)
            return;
    } else if (e->CurrentHP() == 0 || e->get_Disappear()) {
        return;
    }
    const float px = GetPlayerX();
    const float pz = GetPlayerZ();
    // A boss's m_Z counts from the duel distance, so that is added before the player's position is
    // taken off. With distance 30, m_Z 2 and player 10, dz is 22.
    const float dz = (boss ? m_DuelBossDistanceOld : 0.0f) + e->m_Z - pz;
    const float dx = (px - e->m_X) * LANE_SIZE;
    const float dzm = dz * FRAME_2_METER;
    // Lanes and frames are scaled by their own factors first, because the raw numbers can't be
    // mixed under one root.
    const float dist = std::sqrt(dx * dx + dzm * dzm);
    const float adz = std::fabs(dz);
    // An enemy exactly level with the player counts as side 1.
    const size_t side = e->m_X >= px ? 1 : 0;
    // A wall candidate lies between the player and the wall the player is near.
    const bool nearWall = side == 1 ? px > WALL_ATTACK_PLAYER_X : px < -WALL_ATTACK_PLAYER_X;
    // The range test and the wallMin comparison use the unscaled dz, not the scaled distance. The
    // strict comparison keeps the earlier enemy on a tie.
    if (nearWall && adz <= WALL_ATTACK_RANGE_Z && e->m_WallAttackLimit >= WALL_ATTACK_LIMIT && adz < wallMin) {
        wallMin = adz;
        m_WallEnemy = e;
    }
    m_LockOnNums[side] += 1;
    if (dist < m_EnemyDistance[side]) {
        m_EnemyDistance[side] = dist;
        m_NearEnemy[side] = e;
    }
    if (e->IsFlyType())
        m_LockOnFly[side] += 1;
}

// Uses the world distance between the objects, height included, unlike the flat distance of
// CheckEnemyOne. Equal distances keep the first one seen, so an ordinary enemy wins a tie with a
// boss.
void cMakeMap::CheckEnemySub(float& minMag, int32_t& minIdx, int32_t& minSlot, const TavroEngine::Vector3& pos,
                             const Ref<cChaseEnemy>& e, int32_t i, int32_t j) {
    const Obj<TavroEngine::GameObject> obj = e->GetObject();
    if (obj == nullptr)
        return;
    const float d = TavroEngine::Vector3::Distance(pos, obj->transform()->position());
    if (d < minMag) {
        minMag = d;
        minIdx = i;
        minSlot = j;
    }
}

// A fresh program's goal is one kill of enemy 8; the mission flow replaces it before every mission.
std::vector<Ref<cChaseGoalEnemy>> cMakeMap::m_GoalEnemy = {MakeRef<cChaseGoalEnemy>(8, 1)};

// The speed bonus and the total apply to every kill, even after the goal is met. Goal counts stop
// once m_EnemyGoal is set, and nothing in this method clears it.
void cMakeMap::CountDead(int32_t enemyId) {
    cChaseCamera::AddSpeedBySecond(ENEMY_DEAD_SPEED_BONUS);
    m_TotalDeadCount += 1;
    if (m_GoalEnemy.empty() || m_EnemyGoal)
        return;
    // One goal of any enemy counts every kill; otherwise each goal counts its own id (an id 0 counts nothing).
    if (m_GoalEnemy.size() == 1 && m_GoalEnemy[0]->enemyId == 0) {
        const Ref<cChaseGoalEnemy>& goal = m_GoalEnemy[0];
        goal->defeatedCount += 1;
        if (goal->defeatedCount >= goal->goalCount)
            m_EnemyGoal = true;
        return;
    }
    // Every goal is checked again on each kill, so goals already filled still count towards met.
    // With goals of one enemy 8 and two of enemy 3, killing 8, 3, 3 gives met 1, 1, 2, and the
    // last kill completes them.
    size_t met = 0;
    for (const Ref<cChaseGoalEnemy>& goal : m_GoalEnemy) {
        if (goal->enemyId == enemyId)
            goal->defeatedCount += 1;
        if (goal->defeatedCount >= goal->goalCount)
            ++met;
    }
    if (met >= m_GoalEnemy.size())
        m_EnemyGoal = true;
}

// A filled goal no longer marks its enemy: with one kill of enemy 8 asked for, 8 answers true
// before that kill and false after it.
bool cMakeMap::IsGoalEnemy(int32_t enemyId) const {
    if (m_MissionGoal != eMissionGoal::ENEMY || m_GoalEnemy.empty())
        return false;
    for (const Ref<cChaseGoalEnemy>& goal : m_GoalEnemy)
        if ((goal->enemyId == 0 || goal->enemyId == enemyId) && goal->defeatedCount < goal->goalCount)
            return true;
    return false;
}

Obj<cChaseAttackInfo> cMakeMap::GetAttackInfo(const Obj<TavroEngine::Transform>& t) {
    const Obj<TavroEngine::Transform> stop = m_MapRoot != nullptr ? m_MapRoot->transform() : nullptr;
    // Climbs from the given transform towards the root, so the closest tag wins over one higher
    // up. The map root itself is never examined; without one the climb ends at the topmost parent.
    // A null start gives null.
    for (Obj<TavroEngine::Transform> at = t; at != nullptr && at != stop; at = at->parent())
        if (const Obj<cChaseAttackInfo> info = at->gameObject()->GetComponent<cChaseAttackInfo>(); info != nullptr)
            return info;
    return nullptr;
}

eStageParamKind cMakeMap::GetAttackKind(const Obj<TavroEngine::Transform>& t) {
    const Obj<cChaseAttackInfo> info = GetAttackInfo(t);
    return info != nullptr ? info->m_Kind : eStageParamKind::NONE;
}

// Tags an object so that GetAttackInfo also finds the tag from its descendants, unless a nearer
// one lies between.
void cMakeMap::SetAttackInfo(const Obj<TavroEngine::GameObject>& obj, eStageParamKind kind, float decval) {
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> info = obj->AddComponent<cChaseAttackInfo>();
    info->m_Kind = kind;
    info->m_SpeedDeceleration = decval;
}

Tovrin1::GM::eChainKill cMakeMap::CountChainKill() {
    auto& param = BattleParam();
    // Counted before the rank is looked up, so the first kill after ResetChainKill is judged as 1.
    // The rank is returned even when there is no race view to show it.
    param.chainKill += 1;
    // A manager without a stage (no set-up ran) shows nothing.
    if (m_raceView != nullptr)
        m_raceView->setChainNum(param.chainKill);
    const Tovrin1::GM::eChainKill r = Tovrin1::GM::cBattlePlayerParam::getChainKill(param.chainKill);
    if (r != Tovrin1::GM::eChainKill::NONE && m_raceView != nullptr)
        m_raceView->launchChainKill(r, GetPlayer());
    return r;
}

void cMakeMap::ResetChainKill() {
    BattleParam().chainKill = 0;
}

void cMakeMap::AddBullets(const Ref<cChaseEnemy>& enemy) {
    // Null entries are stored too; CountNullBullet counts them along with projectiles whose object
    // is gone.
    m_Bullets.push_back(enemy);
    // Said for the shots and hits; the tap marks that share the list are not.
    if (enemy != nullptr && enemy->GetScriptClass().name != "cChaseMark")
        PrintfConsoleTrace("cMakeMap: shot %s\n", enemy->GetScriptClass().name.c_str());
}

int32_t cMakeMap::CountNullBullet() const {
    int32_t n = 0;
    for (const Ref<cChaseEnemy>& b : m_Bullets)
        if (b == nullptr || b->GetObject() == nullptr)
            ++n;
    return n;
}

bool cMakeMap::IsJumping() const {
    const Obj<cPlayer01Behaviour> beh = GetPlayerBehavior();
    return beh != nullptr && beh->get_IsJump();
}

bool cMakeMap::IsSliding() const {
    const Obj<cPlayer01Behaviour> beh = GetPlayerBehavior();
    return beh != nullptr && beh->get_IsSlide();
}

// Reading consumes the burst: a second call answers false until the flag is set again. While the
// player can't operate, the flag is left untouched and stays pending.
bool cMakeMap::GetHandleBurst(int32_t playerID) {
    if (playerID != 0 || !PlayerOperationOk())
        return false;
    const bool fired = m_FireLimitBurst;
    m_FireLimitBurst = false;
    return fired;
}

bool cMakeMap::GetHandleSlip(int32_t playerID) const {
    return playerID == 0 && m_ChasePlayer != nullptr && m_ChasePlayer->SlipWaitCount > 0;
}

float cMakeMap::GetHandleSpeed(int32_t playerID) const {
    // Zero at the minimum speed, growing with the excess: rate 0.5, speed 3 and minimum 1 give
    // 1.0.
    return playerID == 0 ? m_RateSpeed * (m_CameraSpeed - m_MinSpeed) : 0.0f;
}

// Player 0 is the user's player and player 1 the boss; other ids get a neutral 0.
float cMakeMap::GetHandleDir(int32_t playerID) const {
    if (playerID == 1)
        return GetBoss() != nullptr && m_BossBehaviour != nullptr ? m_BossBehaviour->HandleDir() : 0.0f;
    if (playerID == 0 && PlayerOperationOk())
        return m_ChasePlayer->SteerInputOld;
    return 0;
}

float cMakeMap::GetHandleV(int32_t playerID) const {
    if (playerID == 1) {
        const Ref<cChaseEnemy> boss = GetBoss();
        if (boss == nullptr)
            return 0;
        // 1 means jumping and -1 sliding; the jump is tested first and wins if both hold. The
        // player's branch below follows the same order.
        return boss->IsJumping() ? 1.0f : boss->IsSliding() ? -1.0f : 0.0f;
    }
    if (playerID == 0 && PlayerOperationOk())
        return get_JumpCountWait1() > 0 ? 1.0f : get_SlideCountWait1() > 0 ? -1.0f : 0.0f;
    return 0;
}

int32_t cMakeMap::GetHandleBigJump(int32_t playerID) const {
    if (playerID != 0 || !get_BigJumping())
        return 0;
    // The sign tells the kinds apart: 1 for a super jump, -1 for a big jump that isn't one. A
    // super jump reports 0 unless get_BigJumping() also holds.
    return get_SuperJumping() ? 1 : -1;
}

float cMakeMap::GetHandleVertical(int32_t playerID) const {
    return playerID == 0 ? m_ChasePlayer->GetHandleVertical() : 0.0f;
}

float cMakeMap::GetHandleAttack(int32_t playerID) const {
    return playerID == 0 && PlayerOperationOk() ? m_ChasePlayer->GetHandleAttack() : 0.0f;
}

float cMakeMap::GetHandleWallAttack(int32_t playerID) const {
    return playerID == 0 && PlayerOperationOk() ? m_ChasePlayer->GetHandleWallAttack() : 0.0f;
}

float cMakeMap::GetHandleWallCounterAttack(int32_t playerID) const {
    return playerID == 0 && PlayerOperationOk() ? m_ChasePlayer->GetHandleWallCounterAttack() : 0.0f;
}

// Empties the hit lists between physics steps. It must run after their readers, since a clear
// before them would drop that step's hits. m_Bullets is separate and keeps its entries.
void cMakeMap::ClearFrameRegistries() {
    m_ItemPlayerHit.clear();
    m_EnemyFenceHit.clear();
    m_EnemyPlayerHit.clear();
    m_EnemyPlayerWepHit.clear();
    m_BossFenceHit.clear();
}

void cMakeMap::incNiceDodgeCount(bool isCool, bool isGimmick) {
    // At most one reward a second.
    const float t = TavroEngine::Time::timeSinceLevelLoad();
    // After a reward at 10.0, a call at 10.6 is dropped whole, with no count or sound, and doesn't
    // extend the wait; one at 11.0 passes.
    if (t < m_niceDodgeTime + 1.0f)
        return;
    m_niceDodgeTime = t;
    // The reward: an emitter at the player that sends the dodge's gauge points as glowtide a tenth of a second on.
    const Ref<Tovrin1::Chase::cChaseBullet0000> reward = MakeRef<Tovrin1::Chase::cChaseBullet0000>(gameObject());
    // Only a reward that was really created joins m_Bullets. The counters, display and sound below
    // follow either way.
    if (reward->EntryDirect(transform(), GetPlayerX(), 1.0f, GetPlayerZ(), 0.1f,
                            Tovrin1::GM::cBattleParam::GetLimitPointOfNice(isCool, isGimmick), 4) != nullptr)
        AddBullets(reward);
    auto& param = BattleParam();
    if (isCool)
        param.coolActionCount += 1;
    else
        param.niceActionCount += 1;
    if (m_raceView != nullptr)
        m_raceView->launchCoolAction(isCool, GetPlayer());
    cChaseSe::PlaySlot(GetAC(eACID::SE_NICE_DODGE), false);
}
