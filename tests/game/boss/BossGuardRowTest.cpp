// The frame's guard over bosses 047 to 085, a row per way an attack meets a missing object: an object the attack
// checks (047's signal, which its searchlight and laser hang on) is logged and the attack runs to its end; the stage
// manager every attack uses unchecked (065's fire lasers) raises, and the guard logs the error, runs the standard
// ending and hands the boss back to the scheduler. Either way the stage's frames go on and the boss takes its next
// action.

#include <gtest/gtest.h>

#include "engine/core/math/Rand.h"
#include "game/boss/types/cBoss047Behaviour.h"
#include "game/boss/types/cBoss065Behaviour.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/boss/BossTestFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace BossTests {

using A = cBossBehaviour::eAction;

namespace {

struct GuardRow {
    const char* name;
    int32_t boss;
    A attack;
    std::vector<std::u16string> missingParts;
    // The stage manager's reference is dropped while the attack runs (and given back once it has ended).
    bool dropStage;
    std::vector<std::string> effects;
    std::vector<std::string> logged;
    // What the attack still did (047: the light at the control object, no laser).
    std::function<void(cBossBehaviour&)> after = nullptr;
};

void PrintTo(const GuardRow& row, std::ostream* os) {
    *os << row.name;
}

std::string Boss047Effect(const char* file) {
    return Tovrin1::Chase::cChaseBullet0476::EFFPATH + "Eff_Boss012_Type002_" + file + ".prefab";
}

} // namespace

class BossGuardRowTest : public BossTest, public ::testing::WithParamInterface<GuardRow> {};

TEST_P(BossGuardRowTest, AnAttackMeetingAMissingObjectEndsAndTheBossGoesOn) {
    const GuardRow& row = GetParam();
    bossNumber = row.boss;
    missingParts = row.missingParts;
    GetScriptingRand().SetSeed(1234);
    RegisterFlyerPrefab(row.effects);
    StartBossStage();
    const Obj<cBossBehaviour> beh = mm->GetBossBehaviour();
    ASSERT_NE(beh, nullptr);
    auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    enemy.hp = enemy.hpMax = 100000;
    LogCapture log;
    const double frame = 1.0 / 30.0;
    int32_t f = 0;
    for (; f < 300 && !(beh->m_ActionRunning && beh->m_Action == row.attack); ++f) {
        beh->m_NextAction = row.attack;
        SetBossDistance(80.0f);
        Step(frame);
    }
    ASSERT_TRUE(beh->m_ActionRunning && beh->m_Action == row.attack);
    beh->m_NextAction = A::ACTION_SLEEP;
    // Well into the attack, past its opening waits.
    for (int32_t i = 0; i < 8 * 30 && beh->m_ActionRunning; ++i)
        Step(frame);
    bool dropped = false;
    if (row.dropStage) {
        ASSERT_TRUE(beh->m_ActionRunning && beh->m_Action == row.attack) << "still running when the stage goes";
        beh->m_MakeMap = nullptr;
        dropped = true;
    }
    for (f = 0; f < 30 * 30 && beh->m_ActionRunning && beh->m_Action == row.attack; ++f)
        Step(frame);
    EXPECT_FALSE(beh->m_ActionRunning && beh->m_Action == row.attack) << "the attack ends";
    if (dropped) {
        EXPECT_LT(f, 3) << "at its next step";
        beh->m_MakeMap = mm;
    }
    for (const std::string& text : row.logged)
        EXPECT_TRUE(log.Contains(text)) << text;
    if (row.after)
        row.after(*beh);
    // The boss goes on: the next action asked for runs.
    bool next = false;
    for (f = 0; f < 300 && !next; ++f) {
        if (!beh->m_ActionRunning)
            beh->m_NextAction = A::ACTION_ATTACK_A;
        SetBossDistance(80.0f);
        Step(frame);
        next = beh->m_ActionRunning && beh->m_Action == A::ACTION_ATTACK_A;
    }
    EXPECT_TRUE(next) << "the boss takes its next action";
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossGuardRowTest,
    ::testing::Values(
        GuardRow{"Boss047NoSignal",
                 47,
                 A::ACTION_ATTACK_B,
                 {u"signal"},
                 false,
                 {Boss047Effect("SearchLight_00"), Boss047Effect("SearchLight_01"), Boss047Effect("Laser_00")},
                 {"attack B's first searchlight has no signal object", "attack B's laser has no signal object"},
                 [](cBossBehaviour& b) {
                     const auto& d = static_cast<cBoss047Behaviour&>(b);
                     EXPECT_EQ(d.m_Lights, 1) << "the light at the control object still shows";
                     EXPECT_EQ(d.m_Lasers, 0);
                     EXPECT_EQ(d.m_LaserObj, nullptr);
                 }},
        GuardRow{"Boss065NoStageManager",
                 65,
                 A::ACTION_ATTACK_D,
                 {},
                 true,
                 {},
                 {"cBossBehaviour: a step ended by an error",
                  "cBossBehaviour: ACTION_ATTACK_D ended by an error in one of its steps"}}),
    [](const ::testing::TestParamInfo<GuardRow>& info) { return std::string(info.param.name); });

} // namespace BossTests
