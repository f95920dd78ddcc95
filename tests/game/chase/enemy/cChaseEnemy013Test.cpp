// Enemy type 013, the running beast of the same design as 021: pattern 2 as a trace row (up from behind, alongside
// drifting across, back) against the worked depths and times, and its deaths: a damaging hit kills it whatever its
// hit points in the states that watch for a kill, a fence too.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/script/api/GameObject.h"
#include "game/chase/enemy/types/cChaseEnemy013.h"
#include "game/chase/enemy/types/cChaseEnemy021.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class cChaseEnemy013Test : public ChaseEnemyTest {
protected:
    Ref<cChaseEnemy013> Enter013(eItemKind kind, int32_t posX, bool group = false) {
        const Ref<cChaseEnemy013> e = RefAs<cChaseEnemy013>(cChaseEnemy::CreateEnemy(13, mm->gameObject()));
        if (e == nullptr || e->EntryEnemy(mm->transform(), kind, posX, group, 0, {}) == nullptr)
            return nullptr;
        mm->AddChaseEnemies(e);
        return e;
    }
};

TEST_F(cChaseEnemy013Test, Pattern2RunsAlongsideDriftingAndFallsBack) {
    StartRace();
    const Ref<cChaseEnemy013> e = Enter013(eItemKind::ENEMY_013_02, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_EnemyId, 13) << "goals, hit points and kill counts look the type up by this id";
    EXPECT_FLOAT_EQ(e->m_X, 2.0f) << "alone, away from the player at lane 0";
    EXPECT_FLOAT_EQ(e->m_Z, -10.0f);
    float xAtRun = 0, xAtEnd = 0, zAtAccel2 = 0, zAtRun = 0, zHidden = 0, minZ = 1e9f;
    int32_t runFrames = 0;
    AI prev = e->m_State;
    for (int32_t f = 0; f < 900 && e->m_State != AI::AI_STATE_NONE; ++f) {
        Frame();
        TraceFrame(f);
        minZ = std::min(minZ, e->m_Z);
        if (e->m_State == AI::AI_STATE_ACCEL2 && prev == AI::AI_STATE_ACCEL1)
            zAtAccel2 = e->m_Z;
        if (e->m_State == AI::AI_STATE_RUN && prev != AI::AI_STATE_RUN) {
            xAtRun = e->m_X;
            zAtRun = e->m_Z;
        }
        if (e->m_State == AI::AI_STATE_RUN)
            ++runFrames;
        if (e->m_State == AI::AI_STATE_DECELE && prev == AI::AI_STATE_RUN)
            xAtEnd = e->m_X;
        if (e->m_State == AI::AI_STATE_KILL && prev == AI::AI_STATE_DECELE)
            zHidden = e->m_Z;
        prev = e->m_State;
    }
    // The worked values: forward beyond 30, back below 20, three seconds alongside, hidden behind -5.
    EXPECT_GT(zAtAccel2, 30.0f);
    EXPECT_LT(zAtAccel2, 31.0f);
    EXPECT_LT(zAtRun, 20.0f);
    EXPECT_GT(zAtRun, 19.0f);
    EXPECT_NEAR(runFrames, 90, 1) << "3 s at 30 frames a second";
    EXPECT_LT(xAtEnd, xAtRun) << "from the right side it drifts left while alongside";
    EXPECT_LT(zHidden, -5.0f);
    EXPECT_GT(zHidden, -6.0f);
    EXPECT_GE(minZ, -10.0f);
    EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    CompareGolden("enemy013_pattern2");
}

// 013's appear wait runs down with the frames whatever the race does; 021, of the same design, waits for the race.
TEST_F(cChaseEnemy013Test, TheAppearWaitRunsDownOutsideTheRaceToo) {
    StartRace();
    const Ref<cChaseEnemy013> beast = Enter013(eItemKind::ENEMY_013_02, 1);
    const Ref<cChaseEnemy021> other = RefAs<cChaseEnemy021>(cChaseEnemy::CreateEnemy(21, mm->gameObject()));
    ASSERT_NE(beast, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->EntryEnemy(mm->transform(), eItemKind::ENEMY_021_02, 1, false, 0, {}), nullptr);
    mm->m_raceStat = eRaceStat::CLOSING;
    beast->m_AppearWait = other->m_AppearWait = 1.0f;
    for (int32_t f = 0; f < 15; ++f)
        Step(1.0 / 30.0); // the stage's frame updates its enemies
    EXPECT_NEAR(beast->m_AppearWait, 0.5f, 1e-3f);
    EXPECT_EQ(other->m_AppearWait, 1.0f);
}

// A damaging hit of the player's weapon kills it in the states where the machine watches for a kill, whatever its
// hit points; a skill, a limit burst or a wall attack only reports to the mark; falling back or still rising, it
// cannot be killed.
TEST_F(cChaseEnemy013Test, DamageKillsOnlyInTheKillableStatesWithTheHitsCause) {
    using Cause = cChaseEnemy::eCauseOfDeath;
    const struct {
        eItemKind kind;
        AI state;
        eStageParamKind hit;
        Cause cause; // NONE: it lives on
    } table[] = {
        {eItemKind::ENEMY_013_01, AI::AI_STATE_ACCEL1, eStageParamKind::PLAYER_WEAPON, Cause::HIT_TO_WEAPON},
        {eItemKind::ENEMY_013_01, AI::AI_STATE_ACCEL2, eStageParamKind::PLAYER_WEAPON, Cause::HIT_TO_WEAPON},
        {eItemKind::ENEMY_013_02, AI::AI_STATE_RUN, eStageParamKind::PLAYER_WEAPON, Cause::HIT_TO_WEAPON},
        {eItemKind::ENEMY_013_04, AI::AI02_STATE_DECELE, eStageParamKind::PLAYER_WEAPON, Cause::HIT_TO_WEAPON},
        {eItemKind::ENEMY_013_01, AI::AI_STATE_ACCEL2, eStageParamKind::ORBIUM_ATTACK, Cause::NOTHING},
        {eItemKind::ENEMY_013_02, AI::AI_STATE_RUN, eStageParamKind::LIMIT_BURST, Cause::NOTHING},
        {eItemKind::ENEMY_013_04, AI::AI02_STATE_DECELE, eStageParamKind::WALL_ATTACK, Cause::NOTHING},
        {eItemKind::ENEMY_013_03, AI::AI_STATE_DECELE, eStageParamKind::PLAYER_WEAPON, Cause::NOTHING},
        {eItemKind::ENEMY_013_04, AI::AI02_STATE_RUN, eStageParamKind::PLAYER_WEAPON, Cause::NOTHING},
    };
    StartRace();
    for (const auto& row : table) {
        const Ref<cChaseEnemy013> e = Enter013(row.kind, 1, true);
        ASSERT_NE(e, nullptr);
        for (int32_t f = 0; f < 600 && e->m_State != row.state; ++f)
            Frame();
        ASSERT_EQ(e->m_State, row.state) << int(row.state);
        e->m_LastDamageKind = row.hit;
        Hit(*e, 10);
        if (row.cause == Cause::NOTHING) {
            EXPECT_EQ(e->m_State, row.state) << int(row.state);
            EXPECT_EQ(e->GetCauseOfDeath(), Cause::NOTHING);
        } else {
            EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD) << int(row.state);
            EXPECT_EQ(e->GetCauseOfDeath(), row.cause) << int(row.state);
        }
        for (int32_t f = 0; f < 600 && e->m_State != AI::AI_STATE_NONE; ++f)
            Frame();
        EXPECT_EQ(e->m_State, AI::AI_STATE_NONE);
    }
}

// With its real hit points (one), a skill or a limit burst that takes them all first still leaves the beast to the
// player's weapon: the next weapon hit kills it.
TEST_F(cChaseEnemy013Test, AWeaponHitKillsItAfterASkillTookItsHitPoints) {
    StartRace();
    for (const eStageParamKind first : {eStageParamKind::ORBIUM_ATTACK, eStageParamKind::LIMIT_BURST}) {
        const Ref<cChaseEnemy013> e = Enter013(eItemKind::ENEMY_013_01, 1, true);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->m_MaxHP, 1);
        for (int32_t f = 0; f < 600 && e->m_State != AI::AI_STATE_ACCEL2; ++f)
            Frame();
        ASSERT_EQ(e->m_State, AI::AI_STATE_ACCEL2);
        const Obj<TavroEngine::GameObject> skill = TavroEngine::GameObject::Create(u"skill");
        const Obj<cChaseAttackInfo> cai = skill->AddComponent<cChaseAttackInfo>();
        cai->m_Kind = first;
        e->ExecuteDamage(cai, true, false, 0);
        EXPECT_EQ(e->m_State, AI::AI_STATE_ACCEL2) << int(first) << ": a skill does not kill it";
        EXPECT_GT(e->m_HP, 0) << int(first);
        EXPECT_GT(WeaponHit(*e), 0) << int(first);
        EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD) << int(first);
        EXPECT_EQ(e->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON) << int(first);
        for (int32_t f = 0; f < 600 && e->m_State != AI::AI_STATE_NONE; ++f)
            Frame();
    }
}

TEST_F(cChaseEnemy013Test, AWeaponHitKillsItAndAFenceToo) {
    StartRace();
    SetParam(eStageParamKind::ENEMY_011_PARTICLE, 2);
    const Ref<cChaseEnemy013> a = Enter013(eItemKind::ENEMY_013_01, 1, true);
    const Ref<cChaseEnemy013> b = Enter013(eItemKind::ENEMY_013_04, 3);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    a->m_HP = 100000;
    for (int32_t f = 0; f < 20; ++f)
        Frame();
    const int32_t defeated = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    EXPECT_GT(WeaponHit(*a), 0);
    EXPECT_EQ(a->m_State, AI::AI_STATE_DEAD) << "one hit, whatever its hit points";
    EXPECT_EQ(a->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON);
    // The kill is the weapon list's: the hit points stay as the hit left them.
    EXPECT_GT(a->m_HP, 0);
    // A fence counts where the beast watches for one: once it runs back.
    while (b->m_State != AI::AI02_STATE_DECELE)
        Frame();
    mm->GetEnemyFenceHit().push_back(b->GetObject()->GetComponentInChildren<cChaseCollision>()->gameObject());
    const auto hp = b->m_HP;
    b->CheckDead();
    EXPECT_EQ(b->GetCauseOfDeath(), cChaseEnemy::eCauseOfDeath::HIT_TO_FENCE);
    EXPECT_EQ(mm->GetEnemyFenceHit().size(), 1u) << "the entry stays for the frame's later readers";
    EXPECT_EQ(b->m_HP, hp) << "its hit points are not what killed it";
    EXPECT_EQ(a->get_IllSize(), 0) << "013 keeps the default status-effect size";
    Frame();
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, defeated + 2);
    for (int32_t f = 0; f < 60; ++f)
        Frame();
    EXPECT_EQ(a->m_State, AI::AI_STATE_NONE);
    EXPECT_EQ(b->m_State, AI::AI_STATE_NONE);
}

} // namespace ChaseStageTests
