/*
 * Answers the small questions the rest of the chase asks about the running stage, and passes
 * requests on to the part that owns the data. Player queries, setters and sounds go to
 * m_ChasePlayer, which must be set before they are called, as the forwarders do not check it. Boss
 * queries read slot 0 of m_ChaseBoss and mostly accept an empty slot, giving null, 0 or false.
 * Camera getters ask cChaseCamera and need neither. A few calls do more than pass on: they move
 * the time limit, record the last voice or count a new enemy.
 */
#include "game/chase/stage/cMakeMap.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"

#include <algorithm>
#include <string>

namespace {

// Every object in the hierarchy below (and including) `t`, depth first.
template <class F> void ForEachInHierarchy(const Obj<TavroEngine::Transform>& t, const F& f) {
    // The visit comes before childCount is read, so `f` may switch `t` off and its children are
    // still reached. The count is then fixed for the loop: `f` must not add or remove siblings of
    // the transform it is given.
    f(t);
    const int32_t count = t->childCount();
    for (int32_t i = 0; i < count; ++i)
        ForEachInHierarchy(t->GetChild(i), f);
}

} // namespace

bool cMakeMap::IsMissionGoalTimeOnly() {
    return m_MissionGoal == eMissionGoal::ENEMY || m_MissionGoal == eMissionGoal::BOSS;
}

// The two goals of IsMissionGoalTimeOnly plus TIMELIMIT: under TIMELIMIT this is true while the
// other is false.
bool cMakeMap::IsShowRestTime() {
    return m_MissionGoal == eMissionGoal::ENEMY || m_MissionGoal == eMissionGoal::BOSS ||
           m_MissionGoal == eMissionGoal::TIMELIMIT;
}

// The flag counts during RACE alone. In the other race states the answer is true even after the
// flag was cleared.
bool cMakeMap::get_PlayerInvincible() const {
    return m_raceStat != eRaceStat::RACE || m_PlayerInvincible;
}

// AssembleCourse fills the table with the frames that lie before each piece. Pieces of 60, 90 and
// 60 frames give 0, 60, 150, so idx 1 returns 60 and idx 7 is clamped to the last entry, 150.
int32_t cMakeMap::GetMapFrameSum(int32_t idx) const {
    if (m_MapFrameSum.empty())
        return 0;
    // Only the upper end is clamped: callers pass 0 or more.
    return m_MapFrameSum[size_t(std::min(idx, int32_t(m_MapFrameSum.size()) - 1))];
}

// List and count grow together; the null check guards just the trace, which reads the enemy's
// fields. The c_str() pointers belong to temporaries that live until the call ends, so they must
// stay inside the argument list.
void cMakeMap::AddChaseEnemies(const Ref<cChaseEnemy>& enemy) {
    m_ChaseEnemies.push_back(enemy);
    ++m_EnemyAlive;
    // The defence is the mission's row for the type ("-": the mission gives none).
    if (enemy != nullptr)
        PrintfConsoleTrace(
            "cMakeMap: enemy %s entered x %.2f z %.2f hp %lld defence %s\n",
            enemy->GetObject() != nullptr ? enemy->GetObject()->name().ToUTF8().c_str() : "-", double(enemy->m_X),
            double(enemy->m_Z), (long long)enemy->m_HP,
            enemy->m_DefenceParam != nullptr ? std::to_string(int64_t(enemy->m_DefenceParam->physicDef)).c_str() : "-");
}

Ref<cMakeMap::cChaseEnemy> cMakeMap::get_ChaseBoss() const {
    return m_ChaseBoss[0];
}
Ref<cMakeMap::cChaseEnemy> cMakeMap::GetBoss() const {
    return m_ChaseBoss[0];
}
// Takes the slots after the first, up to the size of m_ChaseBoss. Slot 0 is the boss the getters
// here read and is ignored here; set_ChaseBoss writes it.
void cMakeMap::SetChaseBossSlot(int32_t slot, const Ref<cChaseEnemy>& e) {
    if (slot >= 1 && slot < int32_t(m_ChaseBoss.size()))
        m_ChaseBoss[size_t(slot)] = e;
}

void cMakeMap::set_ChaseBoss(const Ref<cChaseEnemy>& value) {
    m_ChaseBoss[0] = value;
}

Obj<TavroEngine::GameObject> cMakeMap::GetBossObj() const {
    if (m_ChaseBoss[0] == nullptr)
        return nullptr;
    return m_ChaseBoss[0]->GetObject();
}

float cMakeMap::get_DistanceToBoss() const {
    if (m_ChaseBoss[0] == nullptr)
        return 0;
    // With an entry reserved other than MissionStart the distance reads 0, even when a boss is
    // present.
    if (s_EntryReservation != eChaseEntry::None && s_EntryReservation != eChaseEntry::MissionStart)
        return 0;
    // The sum is in course frames until the factor turns it into metres. A boss standing at
    // PLAYER_DEFAULT_Z adds nothing, which leaves m_DuelBossDistance alone.
    return (m_DuelBossDistance + m_ChaseBoss[0]->m_Z - PLAYER_DEFAULT_Z) * FRAME_2_METER;
}

// Compares the Old distance, not the one get_DistanceToBoss uses. A distance equal to the boss's
// threshold does not count as broken.
bool cMakeMap::get_PlayerLimitIsBreak() const {
    return m_ChaseBoss[0] != nullptr && m_DuelBossDistanceOld < m_ChaseBoss[0]->m_PeakburstDistance;
}

// BarrierHit runs on each call with true, also when the shield is already up, and needs
// m_BossBehaviour to be set. False just clears the flag.
void cMakeMap::set_BossShield(bool value) {
    if (value)
        m_BossBehaviour->BarrierHit();
    m_BossShield = value;
}

bool cMakeMap::get_BossNotCollision2D() const {
    if (m_BossBehaviour == nullptr)
        return false;
    return m_BossBehaviour->get_NotCollision2D();
}

// The stage's own m_btlEnemy comes first; the shared battle parameters answer when it is null.
float cMakeMap::get_BossPeakburst() const {
    return m_btlEnemy != nullptr ? m_btlEnemy->peakburst : Tovrin1::GM::cBattleParam::instance()->enemy.peakburst;
}

// With val 10 the gauge is given -10 and TIME_LIMIT grows by 10; a negative val works the other
// way on both.
void cMakeMap::ReduceBossPeakburst(float val) {
    BattleParam().enemy.addPeakburst(-val);
    // Lowering the boss's gauge extends the time limit by as much.
    TIME_LIMIT += val;
}

Obj<TavroEngine::GameObject> cMakeMap::GetPlayerBase(int32_t index) const {
    return m_BikeBase.at(size_t(index));
}

// The hips' height over the player object. As a difference of two world heights it does not depend
// on how high the road lies.
float cMakeMap::GetPlayerY() const {
    return m_ChasePlayer->GetPlayerHips()->transform()->position().y -
           m_ChasePlayer->GetPlayer()->transform()->position().y;
}

float cMakeMap::GetPlayerBodyOffsetY() const {
    return get_JumpCountWait1() > 0 ? 1.0f : 0.4f;
}

// Asks the cMakeMap found on m_MapRoot, which need not be this one. DestroyAll clears m_MapRoot,
// so after the teardown the answer is false.
bool cMakeMap::PlayerNoOp() {
    if (m_MapRoot == nullptr)
        return false;
    const Obj<cMakeMap> makeMap = m_MapRoot->GetComponent<cMakeMap>();
    if (makeMap == nullptr)
        return false;
    return makeMap->m_ChasePlayer->NoOpWaitCount > 0;
}

void cMakeMap::SetCool(const Obj<TavroEngine::GameObject>& obj) const {
    if (m_MissionGoal == eMissionGoal::BOSS)
        return;
    // Walks transforms, so marks that are already inactive, or lie under one just hidden, are
    // reached too. The three names must match exactly.
    ForEachInHierarchy(obj->transform(), [](const Obj<TavroEngine::Transform>& t) {
        const std::string name = t->gameObject()->name().ToUTF8();
        if (name == "hitCool0" || name == "hitCool1" || name == "hitCool2")
            t->gameObject()->SetActive(false);
    });
}

std::string cMakeMap::get_SE_MAP_WALL_ATK_LOOP() const {
    return m_ChasePlayer->HaveSuperWallAttack() ? "se_super_wall_atk_loop" : "se_wall_atk_loop";
}

namespace {

// Gives null for a missing list and for an index outside it: three clips accept 0 to 2. The entry
// itself may be null as well, so callers check the result.
Obj<TavroEngine::AudioClip> ClipOf(const Obj<cChaseAudioClip>& list, int32_t index) {
    if (list == nullptr || list->m_AudioClip == nullptr || index < 0 || index >= list->m_AudioClip->Length())
        return nullptr;
    return (*list->m_AudioClip)[index];
}

} // namespace

// The enum value is the index into the clip list, so the order of eACID and that of the list must
// change together. GetBikeAC does the same with its own enum and list.
Obj<TavroEngine::AudioClip> cMakeMap::GetAC(eACID val) const {
    return ClipOf(m_AudioClip, int32_t(val));
}

Obj<TavroEngine::AudioClip> cMakeMap::GetBikeAC(eACIDbike val) const {
    return ClipOf(m_BikeAudioClip, int32_t(val));
}

void cMakeMap::PlayVoice(eVoicePlayer id) {
    // Recorded before the voice object is looked up, so m_LastVoice holds the request even when
    // nothing can play it. SetupName leaves m_PlayerVoice null when its prefab is not found.
    m_LastVoice = id;
    const Obj<mbChasePlayVoice> voice =
        m_PlayerVoice != nullptr ? m_PlayerVoice->GetComponent<mbChasePlayVoice>() : nullptr;
    if (voice == nullptr)
        return;
    // A request is these two fields and nothing is queued: a second call overwrites the set number
    // of the first.
    voice->m_PlaySet = int32_t(id);
    voice->m_Play = true;
}

Obj<TavroEngine::GameObject> cMakeMap::get_MainCamera() {
    return cChaseCamera::get_MainCamera();
}
Obj<TavroEngine::GameObject> cMakeMap::get_SubCamera() {
    return cChaseCamera::get_SubCamera();
}
Obj<TavroEngine::GameObject> cMakeMap::get_TrueCamera() {
    return cChaseCamera::get_TrueCamera();
}
Obj<TavroEngine::GameObject> cMakeMap::get_StandCamera() {
    return cChaseCamera::get_StandCamera();
}

// Player forwarders.
#define TAVRO_CHASE_FORWARD(type, name)                                                                                \
    type cMakeMap::get_##name() const {                                                                                \
        return m_ChasePlayer->name;                                                                                    \
    }                                                                                                                  \
    void cMakeMap::set_##name(type value) {                                                                            \
        m_ChasePlayer->name = value;                                                                                   \
    }
// Goes through the player's own accessors, unlike the forwarders below, which read and write the
// field directly.
bool cMakeMap::get_ForceSlide() const {
    return m_ChasePlayer->get_ForceSlide();
}
void cMakeMap::set_ForceSlide(bool value) {
    m_ChasePlayer->set_ForceSlide(value);
}
// This pair works on the field itself, while get_DamageCameraCount asks the player's method of
// that name.
float cMakeMap::get_DamageCameraCountW() const {
    return m_ChasePlayer->DamageCameraCount;
}
void cMakeMap::set_DamageCameraCountW(float value) {
    m_ChasePlayer->DamageCameraCount = value;
}
// Each line defines a getter and a setter. The name serves both as the field in cChasePlayer and
// as the accessor's suffix, so renaming the field renames the stage's accessors.
TAVRO_CHASE_FORWARD(float, JumpCountWait1)
TAVRO_CHASE_FORWARD(float, JumpCountWait2)
TAVRO_CHASE_FORWARD(bool, BigJumping)
TAVRO_CHASE_FORWARD(bool, SuperJumping)
TAVRO_CHASE_FORWARD(float, SlideCountWait1)
TAVRO_CHASE_FORWARD(float, JumpYOrg)
TAVRO_CHASE_FORWARD(float, NoOpWaitCount)
TAVRO_CHASE_FORWARD(float, WallHitCameraCount)
TAVRO_CHASE_FORWARD(float, JumpCountHeight)
TAVRO_CHASE_FORWARD(bool, GoodSliding)
TAVRO_CHASE_FORWARD(bool, BigJumpAction)
TAVRO_CHASE_FORWARD(bool, InputJump)
TAVRO_CHASE_FORWARD(bool, InputSlide)
TAVRO_CHASE_FORWARD(bool, InputSemiAuto)
TAVRO_CHASE_FORWARD(float, PushBike)
#undef TAVRO_CHASE_FORWARD

bool cMakeMap::get_ForceSlideWait() const {
    return m_ChasePlayer->get_ForceSlideWait();
}
float cMakeMap::get_DamageCameraCount() const {
    return m_ChasePlayer->get_DamageCameraCount();
}
float cMakeMap::get_BarrierWaitCount() const {
    return m_ChasePlayer->BarrierWaitCount;
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayer() const {
    return m_ChasePlayer->GetPlayer();
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayerControl() const {
    return m_ChasePlayer->GetPlayerControl();
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayerBody() const {
    return m_ChasePlayer->GetPlayerBody();
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayerHole() const {
    return m_ChasePlayer->GetPlayerHole();
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayerHips() const {
    return m_ChasePlayer->GetPlayerHips();
}
Obj<TavroEngine::GameObject> cMakeMap::GetPlayerBike001() const {
    return m_ChasePlayer->GetPlayerBike001();
}
Obj<TavroEngine::GameObject> cMakeMap::GetSwordRoot() const {
    return m_ChasePlayer->GetSwordRoot();
}
Obj<cPlayer01Behaviour> cMakeMap::GetPlayerBehavior() const {
    return m_ChasePlayer->GetPlayerBehavior();
}
void cMakeMap::PlaySe_BikeSlide() {
    m_ChasePlayer->PlaySe_BikeSlide();
}
void cMakeMap::StopSe_BikeSpin() {
    m_ChasePlayer->StopSe_BikeSpin();
}
void cMakeMap::PlaySe_BikeSpin() {
    m_ChasePlayer->PlaySe_BikeSpin();
}
void cMakeMap::StopSe_BikeWallHit() {
    m_ChasePlayer->StopSe_BikeWallHit();
}
void cMakeMap::CollisionCheckPlayerFence(float ctime) {
    m_ChasePlayer->CollisionCheckPlayerFence(ctime);
}
void cMakeMap::JumpParamSetup() {
    m_ChasePlayer->JumpParamSetup();
}
