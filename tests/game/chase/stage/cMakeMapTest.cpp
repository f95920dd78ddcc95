// The stage manager: its program-start state, accessors, frame order, mission goals and scene changes.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/mbChasePrevent.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/mbDuelMode.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/enemy/ChaseTestEnemy.h"
#include "tests/game/chase/skills/SkillTemplates.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <algorithm>
#include <cmath>

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::eChaseEntry;
using Tovrin1::Duel::eDuelScene;
using Tovrin1::GM::eMissionGoal;

// Goes through instance() each time, so after cBattleParam::remove() it gives the new record and
// not the one that a running stage still holds.
Tovrin1::GM::cBattleParam& Battle() {
    return *Tovrin1::GM::cBattleParam::instance();
}

// Counts exact matches and returns int, so the result compares with plain literals without mixing
// signed and unsigned types.
int Count(const std::vector<std::string>& list, const std::string& value) {
    return int(std::count(list.begin(), list.end(), value));
}

// The statics as the program starts, read while this file's statics are made (after the stage manager's own, which
// its header defines), so the check holds whichever tests of the program ran before it.
struct ProgramStartStatics {
    std::string missionName = cMakeMap::m_MissionName;
    std::string defaultEntryName = cMakeMap::m_DefaultEntryName;
    std::string defaultBossAI = cMakeMap::m_DefaultBossAI;
    eMissionGoal missionGoal = cMakeMap::m_MissionGoal;
    float timeLimit = cMakeMap::TIME_LIMIT;
    Tovrin1::Map::eMap mapID = cMakeMap::m_MapID;
    std::string mapPath = cMakeMap::m_MapPath;
    size_t partsCount = cMakeMap::m_PartsIdx.size();
};
// The strings and numbers are copied by value, so what the tests later write into the stage
// manager's statics does not show here.
const ProgramStartStatics kAtStart;

} // namespace

TEST(ChaseStageProgramStart, ReadsTheDefaultTablesWithGoalBossTimeLimit180AndTheShippedMap) {
    EXPECT_EQ(kAtStart.missionName, "mission0001");
    EXPECT_EQ(kAtStart.defaultEntryName, "entry0001");
    EXPECT_EQ(kAtStart.defaultBossAI, "bossai0001");
    // These two are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(cMakeMap::m_DefaultMapName, "map001");
    EXPECT_STREQ(cMakeMap::m_DefaultStageParam, "StageParam0001");
    EXPECT_EQ(kAtStart.missionGoal, eMissionGoal::BOSS);
    EXPECT_EQ(kAtStart.timeLimit, 180.0f);
    // A fresh stage manager's map; the stages that are built name theirs.
    EXPECT_EQ(kAtStart.mapID, Tovrin1::Map::eMap::m001003);
    EXPECT_EQ(kAtStart.mapPath, "MapParts/BG/m001/003/");
    EXPECT_EQ(int(Tovrin1::Map::eMap::m001003), 3);
    EXPECT_EQ(int(Tovrin1::Map::eMap::m008003), 24);
    EXPECT_EQ(kAtStart.partsCount, size_t(cMakeMap::MAP_PARTS_NUM));
    // A continue is one value under both names.
    EXPECT_EQ(eChaseEntry::Continue, eChaseEntry::Continue_HP0);
    EXPECT_EQ(int(eChaseEntry::Continue), 4);
    // The kill goal before any mission sets one: one enemy 8, none defeated yet (this suite runs in its own process).
    ASSERT_EQ(cMakeMap::m_GoalEnemy.size(), 1u);
    EXPECT_EQ(cMakeMap::m_GoalEnemy[0]->enemyId, 8);
    EXPECT_EQ(cMakeMap::m_GoalEnemy[0]->goalCount, 1);
    EXPECT_EQ(cMakeMap::m_GoalEnemy[0]->defeatedCount, 0);
}

// A slot is energy / 360 held at 1: 180 gives 0.5, 359 stays just below full, and 5000 gives no
// more than 360 does.
TEST(ChaseStageModel, EnergySlotsAndChainKillLevels) {
    using Tovrin1::GM::cBattlePlayerParam;
    EXPECT_EQ(cBattlePlayerParam::GetSlot(0), 0.0f);
    EXPECT_EQ(cBattlePlayerParam::GetSlot(180), 0.5f);
    EXPECT_EQ(cBattlePlayerParam::GetSlot(359), 359.0f / 360.0f);
    EXPECT_EQ(cBattlePlayerParam::GetSlot(360), 1.0f);
    EXPECT_EQ(cBattlePlayerParam::GetSlot(5000), 1.0f);
    // A rank is given on exact counts, not on reaching a threshold: 3 gives level 1, 10 to 50 in
    // tens give levels 2 to 6, and further tens stay at 6. Counts in between, such as 4, 45 or 55,
    // give 0.
    const struct {
        int count, level;
    } kills[] = {{0, 0},  {2, 0},  {3, 1},  {4, 0},  {10, 2}, {20, 3}, {30, 4},
                 {40, 5}, {45, 0}, {50, 6}, {55, 0}, {60, 6}, {70, 6}, {1000, 6}};
    for (const auto& k : kills)
        EXPECT_EQ(int(cBattlePlayerParam::getChainKill(k.count)), k.level) << k.count << " kills";
}

class cMakeMapTest : public ChaseStageTest {
protected:
    // A built stage whose race has begun (the opening's fade-in and ready-go are over).
    void StartRace() {
        // The argument asks for a stage with a course; without one the set-up stops before it
        // makes the player and the race could not begin.
        BuildStage(true);
        // The opening runs through the stage's set-up, which writes statics such as TIME_LIMIT.
        // Tests therefore set the goal and the stage parameters before StartRace, and limits,
        // clocks and hit points after it.
        ASSERT_TRUE(StepUntil([this] { return mm->IsRaceStatRace(); })) << "the opening ends in the race";
    }
};

TEST_F(cMakeMapTest, TimeHelpersStopAtZeroAndAtTheTarget) {
    // The helpers read Time::deltaTime(), so this one frame of 0.1 s fixes the time step for the
    // whole test. No stage is needed.
    Step(0.1);
    ASSERT_FLOAT_EQ(TavroEngine::Time::deltaTime(), 0.1f);
    // ReduceTime takes deltaTime * scale off the value in place: 1.0 - 0.1 * 2 = 0.8. For 0.01 the
    // result would be -0.09, so the value is set to 0 and the call returns true. Landing on
    // exactly 0 returns false.
    const struct {
        float val, scale;
        bool expired;
        float after;
    } reduce[] = {
        {0.0f, 1.0f, false, 0.0f},   // a timer of 0 is not running
        {-1.0f, 1.0f, false, -1.0f}, // nor a negative one, which is left alone
        {0.01f, 1.0f, true, 0.0f},   // overshot in this frame: expires once, at 0
        {0.1f, 1.0f, false, 0.0f},   // reaches 0 exactly: not below, so not expired yet
        {1.0f, 2.0f, false, 0.8f},
    };
    for (const auto& r : reduce) {
        float v = r.val;
        EXPECT_EQ(cMakeMap::ReduceTime(v, r.scale), r.expired) << r.val;
        EXPECT_NEAR(v, r.after, 1e-6f) << r.val;
    }
    // The first call leaves the timer at 0, which counts as not running, so the second call has
    // nothing to expire.
    float expired = 0.01f;
    ASSERT_TRUE(cMakeMap::ReduceTime(expired, 1.0f));
    EXPECT_FALSE(cMakeMap::ReduceTime(expired, 1.0f)) << "true only in the frame it expires";

    // DecreaseTime returns the new value and leaves its argument alone. It also turns a negative
    // time into 0, where ReduceTime keeps it negative.
    EXPECT_EQ(cMakeMap::DecreaseTime(0, 1), 0.0f);
    EXPECT_EQ(cMakeMap::DecreaseTime(-3, 1), 0.0f);
    EXPECT_EQ(cMakeMap::DecreaseTime(0.05f, 1), 0.0f);
    EXPECT_NEAR(cMakeMap::DecreaseTime(1, 2), 0.8f, 1e-6f);

    // One call moves the value by step * 30 * deltaTime, here 1 * 30 * 0.1 = 3. A step of 100
    // would move it by 300, so it stops at the target from either side.
    const struct {
        float val, target, step, after;
    } approx[] = {
        {0, 10, 1, 3},     // 30 units per second per unit of step
        {10, 0, 1, 7},     // downwards alike
        {10, 9, 100, 9},   // a large step lands on the target, never past it
        {-5, -4, 100, -4}, // from below too
        {2, 2, 1, 2},      // nothing when equal
    };
    for (const auto& a : approx) {
        // ApproximateValue writes through a reference, so it works on a copy and the row stays
        // intact for the message.
        float v = a.val;
        cMakeMap::ApproximateValue(v, a.target, a.step);
        EXPECT_NEAR(v, a.after, 1e-5f) << a.val << " to " << a.target;
    }
}

TEST_F(cMakeMapTest, AccessorsComputeFromTheStageState) {
    StartRace();
    // Course piece sums clamp only the upper end (a 50-piece course).
    mm->m_MapFrameSum.assign(size_t(cMakeMap::MAP_PARTS_NUM), 0);
    // Piece i gets the sum i * 100, so the sum shows which piece was read: index 1000 is cut to
    // the last piece, 49, and gives 4900. Only the upper end is tried, as a negative index is not
    // clamped.
    for (int i = 0; i < cMakeMap::MAP_PARTS_NUM; ++i)
        mm->m_MapFrameSum[size_t(i)] = i * 100;
    EXPECT_EQ(mm->GetMapFrameSum(1000), 4900);
    EXPECT_EQ(mm->GetMapFrameSum(3), 300);

    // The distance to the boss counts on a fresh start only.
    EXPECT_EQ(mm->get_DistanceToBoss(), 0.0f) << "no boss";
    // A boss without a game object is enough here, as the distance is worked out from its m_Z and
    // the stage's boss distance.
    Ref<Tovrin1::Chase::cChaseEnemy> boss = MakeRef<Tovrin1::Chase::cChaseEnemy>();
    boss->m_Z = 10;
    mm->set_ChaseBoss(boss);
    mm->m_DuelBossDistance = 110;
    const struct {
        eChaseEntry entry;
        float distance;
    } entries[] = {{eChaseEntry::None, 30.0f},        {eChaseEntry::MissionStart, 30.0f},
                   {eChaseEntry::PlayerAttack, 0.0f}, {eChaseEntry::EnemyAttack, 0.0f},
                   {eChaseEntry::Continue, 0.0f},     {eChaseEntry::Continue_Fail, 0.0f}};
    // The reservation is read again on each call, so changing the static between calls is enough
    // and the stage need not be rebuilt.
    for (const auto& e : entries) {
        cMakeMap::s_EntryReservation = e.entry;
        EXPECT_NEAR(mm->get_DistanceToBoss(), e.distance, 1e-4f) << int(e.entry);
    }

    // Lowering the boss's gauge extends the time limit.
    cMakeMap::TIME_LIMIT = 180;
    Battle().enemy.peakburst = 20;
    mm->ReduceBossPeakburst(5);
    EXPECT_EQ(cMakeMap::TIME_LIMIT, 185.0f);
    EXPECT_EQ(mm->get_BossPeakburst(), 15.0f);

    // The player is invincible whenever the race is not running, whatever the debug setting.
    const struct {
        eRaceStat stat;
        bool setting, invincible;
    } states[] = {{eRaceStat::INIT, false, true},
                  {eRaceStat::OPENING, false, true},
                  {eRaceStat::RACE, false, false},
                  {eRaceStat::RACE, true, true},
                  {eRaceStat::CLOSING, false, true}};
    for (const auto& s : states) {
        mm->m_raceStat = s.stat;
        mm->m_PlayerInvincible = s.setting;
        EXPECT_EQ(mm->get_PlayerInvincible(), s.invincible) << int(s.stat) << " " << s.setting;
    }

    // Goals that count time only, and goals that show the time left.
    const struct {
        eMissionGoal goal;
        bool timeOnly, restTime;
    } goals[] = {{eMissionGoal::NONE, false, false},     {eMissionGoal::ENEMY, true, true},
                 {eMissionGoal::BOSS, true, true},       {eMissionGoal::CONVOY, false, false},
                 {eMissionGoal::ARRIVAL, false, false},  {eMissionGoal::TIMELIMIT, false, true},
                 {eMissionGoal::SURVIVAL, false, false}, {eMissionGoal::COLLECT, false, false}};
    for (const auto& g : goals) {
        cMakeMap::m_MissionGoal = g.goal;
        EXPECT_EQ(cMakeMap::IsMissionGoalTimeOnly(), g.timeOnly) << int(g.goal);
        EXPECT_EQ(cMakeMap::IsShowRestTime(), g.restTime) << int(g.goal);
    }
}

TEST_F(cMakeMapTest, SetCoolLeavesTheCoolCollidersOfABossMission) {
    StartRace();
    const Obj<TavroEngine::GameObject> gate = TavroEngine::GameObject::Create("gate");
    std::vector<Obj<TavroEngine::GameObject>> cool;
    for (const char* name : {"hitCool0", "hitCool1", "hitCool2"}) {
        cool.push_back(TavroEngine::GameObject::Create(name));
        cool.back()->transform()->set_parent(gate->transform());
    }
    // It hangs under hitCool0 and so drops out of the active hierarchy when that one is switched
    // off. activeSelf() reads its own flag, which shows whether SetCool itself touched it.
    const Obj<TavroEngine::GameObject> other = TavroEngine::GameObject::Create("hitCool3");
    other->transform()->set_parent(cool[0]->transform());

    // The boss goal has to come first: the second call switches the colliders off, and nothing in
    // this test switches them on again.
    cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
    mm->SetCool(gate);
    for (const auto& c : cool)
        EXPECT_TRUE(c->activeSelf());

    cMakeMap::m_MissionGoal = eMissionGoal::ARRIVAL;
    mm->SetCool(gate);
    for (const auto& c : cool)
        EXPECT_FALSE(c->activeSelf()) << c->name().ToUTF8();
    EXPECT_TRUE(other->activeSelf()) << "names are compared exactly";
}

// The stage runs its set-up in the first frame, so the player exists after it but has not been
// stepped and the clock still reads 0. Stepping starts one frame later, which is why the player's
// count trails the stage's by one.
TEST_F(cMakeMapTest, TheFirstFrameOnlyCountsAndTheSecondStepsThePlayer) {
    BuildStage(true);
    Step();
    EXPECT_EQ(mm->m_updateCount, 1);
    ASSERT_NE(mm->get_ChasePlayer(), nullptr) << "the set-up made the player";
    EXPECT_EQ(mm->get_ChasePlayer()->m_UpdateCount, 0);
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f);
    Step();
    EXPECT_EQ(mm->m_updateCount, 2);
    EXPECT_EQ(mm->get_ChasePlayer()->m_UpdateCount, 1);
    // The least player stands on lane 0 with its 2D body.
    EXPECT_EQ(mm->get_ChasePlayer()->LaneNow, 0.0f);
    ASSERT_NE(mm->get_ChasePlayer()->Collision2D, nullptr);
    EXPECT_EQ(mm->get_ChasePlayer()->Collision2D->layer(), cMakeMap::LAYER_HIT2D_0);
}

TEST_F(cMakeMapTest, TheOpeningHoldsTheClocksUntilTheRaceBegins) {
    BuildStage(true);
    Step();
    Step();
    ASSERT_EQ(mm->m_raceStat, eRaceStat::OPENING);
    // The limit is shorter than one frame of 1/60 s, so a clock that ran for a single frame of the
    // opening would soon lose the stage and load a scene. It is set after the first frame, because
    // the set-up writes the limit itself.
    cMakeMap::TIME_LIMIT = 0.01f;
    cMakeMap::m_MissionGoal = eMissionGoal::TIMELIMIT;
    for (int i = 0; i < 5 && mm->m_raceStat == eRaceStat::OPENING; ++i)
        Step();
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f) << "no clock runs in the opening";
    EXPECT_EQ(loadedScenes.size(), 0u);
}

TEST_F(cMakeMapTest, TheTimeLimitEndsAtMostOnceAndOnlyPastTheLimit) {
    cMakeMap::m_MissionGoal = eMissionGoal::TIMELIMIT;
    StartRace();
    cMakeMap::TIME_LIMIT = 30.0f;
    // The limit is tested before the frame adds its time. At exactly 30 the first frame passes and
    // the clock then moves to about 30.017; the second frame finds it past the limit and loses.
    cMakeMap::m_ChaseTime = 30.0f;
    Step();
    EXPECT_EQ(mm->m_raceStat, eRaceStat::RACE) << "equal to the limit is not past it";
    EXPECT_GT(cMakeMap::m_ChaseTime, 30.0f);
    Step();
    EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
    EXPECT_EQ(Tovrin1::Duel::mbDuelMode::SceneReservation, eDuelScene::Lose);
    const float stopped = cMakeMap::m_ChaseTime;
    // Two seconds of frames let the fade end and the scene change. A second request made while
    // closing would show up in the count.
    for (int i = 0; i < 120; ++i)
        Step();
    EXPECT_EQ(Count(loadedScenes, "Duel"), 1) << "one scene change";
    EXPECT_EQ(loadedScenes.size(), 1u);
    EXPECT_EQ(cMakeMap::m_ChaseTime, stopped) << "the clocks stop when the stage closes";
}

// Each goal's test, from a running race: what ends the stage and how.
TEST_F(cMakeMapTest, EachGoalEndsTheStageByItsOwnTest) {
    enum class Ending { None, LoseFade, LoseSlow, Win };
    struct Case {
        const char* name;
        eMissionGoal goal;
        int64_t hp, ehp;
        float chaseTime, goalLine, toGoal;
        bool tutorial;
        Ending ending;
    };
    // The columns follow Case: player and enemy hit points, clock, goal line, distance left,
    // tutorial flag and ending. 181 is one second past the default limit of 180. A goal line of 0
    // means there is none, and a distance of 0 or less means it was reached. For CONVOY the enemy
    // hit points are the escort's.
    const Case cases[] = {
        {"enemy: hit points out", eMissionGoal::ENEMY, 0, 1, 0, 0, 0, false, Ending::LoseFade},
        {"enemy: time out", eMissionGoal::ENEMY, 1, 1, 181, 0, 0, false, Ending::LoseFade},
        {"boss: both out, the player first", eMissionGoal::BOSS, 0, 0, 0, 0, 0, false, Ending::LoseFade},
        {"boss: beaten", eMissionGoal::BOSS, 1, 0, 0, 0, 0, false, Ending::Win},
        {"boss: time out", eMissionGoal::BOSS, 1, 1, 181, 0, 0, false, Ending::LoseFade},
        {"boss: a forced tutorial never loses on time", eMissionGoal::BOSS, 1, 1, 181, 0, 0, true, Ending::None},
        {"convoy: the escort out", eMissionGoal::CONVOY, 1, 0, 0, 0, 0, false, Ending::LoseSlow},
        {"convoy: no boss, no arrival", eMissionGoal::CONVOY, 1, 1, 0, 100, -1, false, Ending::None},
        {"arrival: at the goal line", eMissionGoal::ARRIVAL, 1, 1, 0, 100, 0, false, Ending::Win},
        {"arrival: no goal line", eMissionGoal::ARRIVAL, 1, 1, 0, 0, 0, false, Ending::None},
        {"arrival: time does not count", eMissionGoal::ARRIVAL, 1, 1, 181, 100, 5, false, Ending::None},
        {"arrival2: hit points out", eMissionGoal::ARRIVAL2, 0, 1, 0, 100, 5, false, Ending::LoseFade},
        {"survival: at the goal line", eMissionGoal::SURVIVAL, 1, 1, 0, 100, -2, false, Ending::Win},
        {"time limit: at the goal line", eMissionGoal::TIMELIMIT, 1, 1, 0, 100, 0, false, Ending::Win},
        {"time limit: time out", eMissionGoal::TIMELIMIT, 1, 1, 181, 100, 5, false, Ending::LoseFade},
        {"none: no test", eMissionGoal::NONE, 0, 0, 181, 100, 0, false, Ending::None},
        {"collect: no test", eMissionGoal::COLLECT, 0, 0, 181, 100, 0, false, Ending::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The goal goes in before the race starts so that the set-up runs with it. The values
        // below wait until the race is running, so that the opening cannot change them before the
        // one frame under test.
        cMakeMap::m_MissionGoal = c.goal;
        StartRace();
        Battle().player.hp = c.hp;
        Battle().enemy.hp = c.ehp;
        Battle().tutorialForce = c.tutorial;
        cMakeMap::m_ChaseTime = c.chaseTime;
        mm->m_GoalLine = c.goalLine;
        mm->m_DistanceToGoal = c.toGoal;
        // A projectile in flight and a special burst better than the battle's best: a win clears the one and keeps
        // the other, every other ending leaves both.
        const Ref<Tovrin1::Chase::cChaseEnemy> shot = MakeRef<Tovrin1::Chase::cChaseEnemy009>();
        // EntryEnemy puts the projectile under the stage before it is listed, so the frame can
        // treat it like one that was fired.
        shot->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
        mm->m_Bullets.push_back(shot);
        mm->m_LimitBurstDefeatCount = 6;
        Battle().limitBurstDefeatCount = 2;
        Step();
        const bool won = c.ending == Ending::Win;
        EXPECT_EQ(mm->m_Bullets.empty(), won);
        EXPECT_EQ(Battle().limitBurstDefeatCount, won ? 6 : 2);
        // A race that goes on loads no scene, so the checks below, which wait for one, are
        // skipped.
        if (c.ending == Ending::None) {
            EXPECT_EQ(mm->m_raceStat, eRaceStat::RACE);
            continue;
        }
        EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
        // A lose by fade starts the screen's fade-out at once; the slow lose changes to white at its end.
        EXPECT_EQ(Tovrin1::Sys::cScreen::IsFadeExec(), c.ending == Ending::LoseFade);
        ASSERT_TRUE(StepUntil([this] { return !loadedScenes.empty(); }, 400));
        // Ten more frames after the first load give a repeated request time to appear before the
        // count is checked.
        for (int i = 0; i < 10; ++i)
            Step();
        EXPECT_EQ(Count(loadedScenes, "Duel"), 1);
        // The win is reserved as LiteWin because these cases set up no mission with a complete
        // demo.
        EXPECT_EQ(Tovrin1::Duel::mbDuelMode::SceneReservation,
                  c.ending == Ending::Win ? eDuelScene::LiteWin : eDuelScene::Lose);
        EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f) << "the winning run's slow motion ends with the scene";
    }
}

TEST_F(cMakeMapTest, AWinStoresTheClockInHundredthsOrTheLimit) {
    // 12.3456 becomes 12.34, so the clock is cut and not rounded, which would give 12.35. 190.5
    // lies past the limit and is stored as the limit, 180.
    const struct { float chaseTime, stored; } cases[] = {{12.3456f, 12.34f}, {180.0f, 180.0f}, {190.5f, 180.0f}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        StartRace();
        cMakeMap::m_ChaseTime = c.chaseTime;
        mm->StopTimeWin();
        EXPECT_NEAR(cMakeMap::m_ChaseTime, c.stored, 1e-4f) << c.chaseTime;
        EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
        // The stage is already CLOSING, so this call returns without touching the stored clock.
        mm->StopTimeWin();
        EXPECT_NEAR(cMakeMap::m_ChaseTime, c.stored, 1e-4f) << "a second ending starts nothing";
    }
}

TEST_F(cMakeMapTest, TheBossSpecialAttackEndsTheChaseOnceAndNeverWhileClosing) {
    StartRace();
    Battle().enemy.peakburst = 40;
    // The call does its work at once, without a frame: it empties the gauge, closes the stage and
    // reserves both the duel scene and the entry for coming back. The frames further down are
    // needed only for the scene change.
    EXPECT_TRUE(mm->BossPeakburstAction());
    EXPECT_EQ(Battle().enemy.peakburst, 0.0f);
    EXPECT_EQ(cMakeMap::m_LastDuel, 1);
    EXPECT_EQ(mm->m_raceStat, eRaceStat::CLOSING);
    EXPECT_EQ(Tovrin1::Duel::mbDuelMode::SceneReservation, eDuelScene::EnemyAttack);
    EXPECT_EQ(cMakeMap::s_EntryReservation, eChaseEntry::EnemyAttack) << "the return starts after the boss won";
    ASSERT_NE(Tovrin1::Duel::mbPeakburstCaption::Instance, nullptr);
    EXPECT_FALSE(Tovrin1::Duel::mbPeakburstCaption::Instance->isPlayer());
    EXPECT_FALSE(mm->BossPeakburstAction()) << "closing refuses";
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(Count(loadedScenes, "Duel"), 1);
}

TEST_F(cMakeMapTest, ABossBroughtDownIsNotGivenItsSpecial) {
    StartRace();
    Battle().enemy.peakburst = 40;
    // With the boss at 0 hit points the special is refused before anything is changed, so the
    // gauge keeps its 40 and the race state stays as it was. Emptying the gauge first would lose
    // it for nothing.
    Battle().enemy.hp = 0;
    EXPECT_FALSE(mm->BossPeakburstAction());
    EXPECT_EQ(mm->m_raceStat, eRaceStat::RACE) << "the chase runs on to the boss's death";
    EXPECT_EQ(Battle().enemy.peakburst, 40.0f);
}

TEST_F(cMakeMapTest, TheStageKeepsTheBattleRecordItWokeWith) {
    using Tovrin1::GM::cBattleParam;
    StartRace();
    // The shared pointer keeps the first record alive past remove(), so the test can still read
    // what the stage writes into it.
    const std::shared_ptr<cBattleParam> woken = cBattleParam::instance();
    woken->player.energy = 10;
    woken->enemy.peakburst = 40;
    cBattleParam::remove(); // a record made after the stage woke is not the stage's
    mm->AddEnergy(5);
    EXPECT_EQ(woken->player.energy, 15);
    // Battle() makes a fresh record here. Its energy of 0 shows that the 5 points went to the
    // stage's record, which went from 10 to 15.
    EXPECT_EQ(Battle().player.energy, 0);
    EXPECT_EQ(mm->get_BossPeakburst(), 40.0f);
    EXPECT_TRUE(mm->BossPeakburstAction());
    EXPECT_EQ(woken->enemy.peakburst, 0.0f);
}

TEST_F(cMakeMapTest, WakingLeavesTheMapRootToTheCourseSetUp) {
    // The map root is static and an earlier test may have left one, so it is cleared to make the
    // null check after waking mean something.
    cMakeMap::m_MapRoot = nullptr;
    BuildStage(true); // the stage manager wakes on "MapRoot"
    EXPECT_EQ(cMakeMap::m_MapRoot, nullptr);
    Step();
    EXPECT_EQ(cMakeMap::m_MapRoot, GameObject::Find("MapRoot")) << "the course set-up finds it";
}

TEST_F(cMakeMapTest, TheBossSpecialGaugeFillsOverTheBossLimitBurstTime) {
    using Tovrin1::Chase::cChaseEnemy;
    // A second of race fills a sixtieth of the gauge, or a tenth under a stage parameter of 10 s; the gauge stands
    // without a boss or on a goal other than the boss.
    const struct {
        float param;
        eMissionGoal goal;
        bool boss;
        float afterOneSecond;
    } cases[] = {{0, eMissionGoal::BOSS, true, 1.0f / 60.0f},
                 {10, eMissionGoal::BOSS, true, 0.1f},
                 {0, eMissionGoal::BOSS, false, 0},
                 {0, eMissionGoal::TIMELIMIT, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " " << int(c.goal) << " " << c.boss);
        TearDown();
        SetUp();
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create("params");
        const Obj<cChaseStageParams> params = holder->AddComponent<cChaseStageParams>();
        // The stage parameters are a table of kind and value pairs; m_Size says how many entries
        // count. One entry is enough here, and a value of 0 acts as if the kind were not given, so
        // the default of 60 s applies.
        params->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(1);
        Ref<cChaseStageParam> p = MakeRef<cChaseStageParam>();
        p->m_Kind = eStageParamKind::BOSS_LB_TIME;
        p->m_Value = c.param;
        (*params->m_Data)[0] = p;
        params->m_Size = 1;
        cMakeMap::m_StageParam = params;
        cMakeMap::m_MissionGoal = c.goal;
        StartRace();
        cMakeMap::m_CircuitCource = false;
        // The boss is set once the race runs, and the gauge is zeroed after that, so exactly the
        // 60 frames below are measured.
        if (c.boss)
            mm->set_ChaseBoss(MakeRef<cChaseEnemy>(TavroEngine::GameObject::Create("boss")));
        Battle().enemy.peakburst = 0;
        // 60 frames of 1/60 s make one second: 1/60 of the gauge by default, 1/10 for a parameter
        // of 10.
        for (int i = 0; i < 60; ++i)
            Step();
        EXPECT_NEAR(Battle().enemy.peakburst, c.afterOneSecond, 1e-4f);
        // The boss and the static table belong to this case, so both are let go before the next
        // one tears the stage down.
        mm->set_ChaseBoss(nullptr);
        cMakeMap::m_StageParam = nullptr;
    }
}

// The time limit is the stage's, or the default at a fresh start: an earlier mission's 30 s does not carry over to
// a stage that names none; a return from a duel keeps the limit the stage had.
TEST_F(cMakeMapTest, AFreshStartTakesTheStagesTimeLimitOrTheDefault) {
    using Tovrin1::Chase::eChaseEntry;
    const struct {
        float param;
        eChaseEntry entry;
        float expected;
    } cases[] = {{0, eChaseEntry::MissionStart, 180.0f},
                 {45, eChaseEntry::MissionStart, 45.0f},
                 {0, eChaseEntry::None, 180.0f},
                 {0, eChaseEntry::EnemyAttack, 30.0f},
                 {0, eChaseEntry::Continue_HP0, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.param << " " << int(c.entry));
        TearDown();
        SetUp();
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create("params");
        const Obj<cChaseStageParams> params = holder->AddComponent<cChaseStageParams>();
        params->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(1);
        Ref<cChaseStageParam> p = MakeRef<cChaseStageParam>();
        p->m_Kind = eStageParamKind::STAGE_TIME_LIMIT;
        p->m_Value = c.param;
        (*params->m_Data)[0] = p;
        params->m_Size = 1;
        cMakeMap::m_StageParam = params;
        // 30 differs from the default and from the 45 in the table, so the result shows which
        // source won: a fresh start gives 180 or 45, while a return from a duel or a continue
        // leaves the 30.
        cMakeMap::TIME_LIMIT = 30.0f; // an earlier stage's
        cMakeMap::s_EntryReservation = c.entry;
        BuildStage(true);
        for (int i = 0; i < 5; ++i)
            Step(); // the stage's start reads its tables
        EXPECT_FLOAT_EQ(cMakeMap::TIME_LIMIT, c.expected);
        cMakeMap::m_StageParam = nullptr;
        cMakeMap::s_EntryReservation = eChaseEntry::None;
    }
    // The last case ends with 30 in the static, so the default is put back for the tests that
    // follow.
    cMakeMap::TIME_LIMIT = cMakeMap::DEFAULT_TIME_LIMIT;
}

TEST_F(cMakeMapTest, GoneEnemiesLeaveOnePerFrameAndGoneProjectilesAllAtOnce) {
    StartRace();
    using Tovrin1::Chase::cChaseEnemy;
    std::vector<Ref<cChaseEnemy>> enemies, bullets;
    // Enemies and projectiles are made alike but kept in separate lists. get_EnemyAlive() counts
    // the first list only, so it gives 3 and not 6.
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(MakeRef<Tovrin1::Chase::cChaseEnemy009>());
        enemies.back()->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
        mm->AddChaseEnemies(enemies.back());
        bullets.push_back(MakeRef<Tovrin1::Chase::cChaseEnemy009>());
        bullets.back()->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
        mm->m_Bullets.push_back(bullets.back());
    }
    EXPECT_EQ(mm->get_EnemyAlive(), 3);
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemies[size_t(i)]->m_UpdateCount, 1);
        EXPECT_EQ(bullets[size_t(i)]->m_UpdateCount, 1);
    }
    enemies[1]->set_Targeted(true);
    // The second enemy is tapped on purpose: gone enemies leave from the front of the list, so it
    // stays listed one frame longer than the first.
    mm->get_ChasePlayer()->TappedEnemy = enemies[1];
    // Only the game objects are destroyed. The vectors above still hold the enemy objects, so the
    // test can read them after the stage has dropped them.
    for (size_t i : {size_t(0), size_t(1)}) {
        TavroEngine::Object::DestroyImmediate(enemies[i]->GetObject());
        TavroEngine::Object::DestroyImmediate(bullets[i]->GetObject());
    }
    Step();
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 2u) << "one gone enemy leaves this frame";
    EXPECT_EQ(mm->m_Bullets.size(), 1u) << "every gone projectile leaves";
    // The enemy behind the gone ones is still stepped in the frame that removes an entry, so a
    // removal costs it no frame.
    EXPECT_EQ(enemies[2]->m_UpdateCount, 2);
    EXPECT_EQ(mm->get_ChasePlayer()->TappedEnemy, enemies[1]) << "the tapped enemy is still listed";
    Step();
    EXPECT_EQ(mm->get_ChaseEnemies().size(), 1u) << "the second leaves in the next frame";
    EXPECT_EQ(mm->get_ChasePlayer()->TappedEnemy, nullptr) << "a tapped enemy that leaves is no longer tapped";
    EXPECT_EQ(mm->get_ChaseEnemies()[0], enemies[2]);
}

TEST_F(cMakeMapTest, TheCourseSpeedComesFromTheSpeedTableAndFollowsTheGear) {
    StartRace();
    EXPECT_FLOAT_EQ(mm->m_MinSpeed, 0.6f);
    EXPECT_FLOAT_EQ(mm->m_MaxSpeed, 1.4f);
    EXPECT_FLOAT_EQ(mm->m_RateSpeed, 1.25f);
    EXPECT_EQ(mm->m_CameraSpeedStep, 0.02f);
    // A full gear asks for the top speed; the course speed climbs to it by its step.
    cChaseCamera::m_GearTime = cChaseCamera::GEAR_TIME_LIMIT;
    Step();
    EXPECT_FLOAT_EQ(mm->get_CameraSpeedTarget(), 1.4f);
    const float before = mm->get_CameraSpeed();
    Step();
    EXPECT_GT(mm->get_CameraSpeed(), before);
    // The speed climbs by 0.02 * 30 / 60 = 0.01 a frame, so even the whole way from 0.6 to 1.4
    // takes about 80 frames, well within the 300 allowed.
    EXPECT_TRUE(StepUntil([this] { return mm->get_CameraSpeed() == mm->get_CameraSpeedTarget(); }, 300));
    // Slowing down goes ten times as fast.
    camera->DecSpeedByKMPH(1000);
    Step();
    const float drop = 1.4f - mm->get_CameraSpeed();
    EXPECT_NEAR(drop, 10 * 0.02f * 30 * (1.0f / 60.0f), 1e-4f);
}

TEST_F(cMakeMapTest, TheBossDistanceFollowsItsTargetByItsStep) {
    StartRace();
    // The distance moves from the old value towards the new one by step * 30 * time: 0.2 * 30 / 60
    // = 0.1, so one frame gives 100.1. FlashBossZ skips the rest of the way and lands on 120.
    mm->m_DuelBossDistance = 120;
    mm->m_DuelBossDistanceOld = 100;
    mm->m_DuelBossDistanceStep = 0.2f;
    Step();
    EXPECT_NEAR(mm->GetBossZ(), 100 + 0.2f * 30 / 60.0f, 1e-4f);
    EXPECT_FALSE(mm->DistanceBossFixed());
    mm->FlashBossZ();
    EXPECT_TRUE(mm->DistanceBossFixed());
    EXPECT_EQ(mm->GetBossZ(), 120.0f);
}

TEST_F(cMakeMapTest, ASetupThatCannotFinishNeverSteps) {
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Create("MapRoot");
    // The stage is put together by hand instead of through BuildStage, so that it wakes without
    // the camera it needs. mm is still set, because the checks read the stage through it.
    mm = root->AddComponent<cMakeMap>(); // no chase camera on the stage object
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(mm->m_updateCount, 5) << "the frame still counts (pause and retire work)";
    EXPECT_EQ(mm->get_ChasePlayer(), nullptr);
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f);
}

TEST_F(cMakeMapTest, ASupportersRegenerationRaisesBothBarriersOnTheFirstTurnOnly) {
    using Tovrin1::GM::cSupportSkill;
    const auto skill = [](int32_t id, std::vector<int64_t> values) {
        cSupportSkill s;
        s.id = id;
        s.values = std::move(values);
        return s;
    };
    // The third value is the barriers' strength and the fourth their duration in seconds. The
    // floors are 1 and 2: a strength of 0 becomes 1, and a duration of 1 becomes 2. Id 9 with
    // fewer than four values raises nothing, so the list is not read past its end.
    const struct {
        const char* name;
        cSupportSkill skill;
        int turnsBefore;
        bool barriers;
        int64_t hp;
        float duration;
    } cases[] = {
        {"regeneration, first turn", skill(9, {50, 3, 800, 7}), 0, true, 800, 7.0f},
        {"strength and duration have floors", skill(9, {50, 3, 0, 1}), 0, true, 1, 2.0f},
        {"another skill", skill(8, {50, 3, 800, 7}), 0, false, 0, 0},
        {"a later turn", skill(9, {50, 3, 800, 7}), 2, false, 0, 0},
        {"too few values from the server", skill(9, {50, 3, 800}), 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The barriers keep their state in statics, so a barrier left from the previous case would
        // otherwise count as one raised in this one.
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
        // The turn counter has to be advanced before the stage is built, since the skill is
        // applied during its set-up.
        for (int i = 0; i < c.turnsBefore; ++i)
            Battle().RoundStart();
        Battle().supportSkill = {c.skill};
        // The templates must be registered before the first frame, in which the set-up creates the
        // barriers from them.
        RegisterBarrierTemplates();
        BuildStage(true);
        Step();
        Step(); // the barriers' behaviours raise them in their start
        EXPECT_EQ(cChaseOrbium0012Beh::m_BarrierParam != nullptr, c.barriers);
        EXPECT_EQ(cChaseOrbium0013Beh::m_BarrierParam != nullptr, c.barriers);
        EXPECT_EQ(mm->m_SSOrbiumAction.size(), c.barriers ? 2u : 0u);
        if (!c.barriers)
            continue;
        EXPECT_EQ(cChaseOrbium0012Beh::m_HP, c.hp);
        EXPECT_EQ(cChaseOrbium0013Beh::m_MaxHP, c.hp);
        EXPECT_EQ(cChaseOrbium0012Beh::m_ID, 20);
        EXPECT_EQ(cChaseOrbium0013Beh::m_ID, 116);
        EXPECT_EQ(mm->m_SSOrbiumAction[0]->index, -1);
        // A few frames have already run since the barrier was raised; the tolerance of 0.05 s
        // covers three of them.
        EXPECT_NEAR(cChaseOrbium0013Beh::m_TimeLeft, c.duration, 0.05f);
        // The barrier absorbs what it holds and passes the rest.
        EXPECT_EQ(cChaseOrbium0012Beh::SetDamage(c.hp + 5), 5);
        EXPECT_EQ(cChaseOrbium0012Beh::m_HP, 0);
        // It falls when its time is up.
        for (int i = 0; i < int(c.duration * 60) + 10; ++i)
            Step();
        EXPECT_EQ(cChaseOrbium0013Beh::m_HP, 0);
    }
    cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
}

TEST_F(cMakeMapTest, StageParametersSetTheTimeLimitAndTheSecondStartCamera) {
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::STAGE_TIME_LIMIT), 0.0f) << "no table read yet";
    EXPECT_EQ(cMakeMap::GetStageParam(eStageParamKind::START_CAMERA_MODE), 0.0f);
    // Without a table the write must be ignored and not reach through a null pointer.
    cMakeMap::SetStageParam(eStageParamKind::STAGE_TIME_LIMIT, 5); // nothing to set

    // Limits of 0 and 1 both leave the default of 180; 90 is taken. The second start camera needs
    // its parameter at 1, a mission start and a goal that is not BOSS: the second row lacks the
    // mission start, the third has the boss goal, and the fourth has the parameter at 0.
    const struct {
        float limitParam, cameraParam;
        eMissionGoal goal;
        eChaseEntry entry;
        float limit;
        bool startCamera2;
    } cases[] = {
        {90, 1, eMissionGoal::ARRIVAL, eChaseEntry::MissionStart, 90, true},
        {1, 1, eMissionGoal::ARRIVAL, eChaseEntry::None, 180, false}, // 1 is no limit; only a mission start
        {0, 1, eMissionGoal::BOSS, eChaseEntry::MissionStart, 180, false},
        {0, 0, eMissionGoal::TIMELIMIT, eChaseEntry::MissionStart, 180, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        cMakeMap::m_MissionGoal = c.goal;
        cMakeMap::s_EntryReservation = c.entry;
        const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create("params");
        const Obj<cChaseStageParams> params = holder->AddComponent<cChaseStageParams>();
        params->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(2);
        const std::pair<eStageParamKind, float> values[] = {{eStageParamKind::STAGE_TIME_LIMIT, c.limitParam},
                                                            {eStageParamKind::START_CAMERA_MODE, c.cameraParam}};
        for (int i = 0; i < 2; ++i) {
            Ref<cChaseStageParam> p = MakeRef<cChaseStageParam>();
            p->m_Kind = values[i].first;
            p->m_Value = values[i].second;
            (*params->m_Data)[i] = p;
        }
        params->m_Size = 2;
        cMakeMap::m_StageParam = params;
        BuildStage(true);
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_EQ(cMakeMap::TIME_LIMIT, c.limit) << c.limitParam;
        EXPECT_EQ(camera->get_SpecialCameraAction(), c.startCamera2) << int(c.goal) << " " << int(c.entry);
        cMakeMap::m_StageParam = nullptr;
    }
}

TEST_F(cMakeMapTest, TheEntryChaseSettingStartsTheRaceWithoutTheOpening) {
    Tovrin1_Debug::cDebugSetting::set_entrySelect("Chase");
    BuildStage(true);
    Step();
    // The setting is global and is read during the first frame, so it is cleared right after it,
    // before a failing check could leave it set for other tests.
    Tovrin1_Debug::cDebugSetting::set_entrySelect("");
    EXPECT_EQ(mm->m_raceStat, eRaceStat::RACE) << "set during the set-up";
    // The second frame is a normal race frame, so the clock must already run although no opening
    // was played.
    Step();
    EXPECT_GT(cMakeMap::m_ChaseTime, 0.0f);
}

TEST_F(cMakeMapTest, AContinueKeepsThePlaceOfATimeGoalButClearsWhatTheLossLeft) {
    // These statics stand as a lost ride would leave them: piece 5, check point 3 and 42 s on the
    // clock. The set-up must keep the first and reset the other two.
    cMakeMap::s_EntryReservation = eChaseEntry::Continue;
    cMakeMap::m_MissionGoal = eMissionGoal::BOSS;
    cMakeMap::m_animIdx = 5;
    cMakeMap::m_CheckPoint = 3;
    cMakeMap::m_ChaseTime = 42;
    BuildStage(true);
    Step();
    EXPECT_EQ(cMakeMap::m_animIdx, 6) << "a boss mission is not re-positioned (the index is the next clip's)";
    EXPECT_EQ(cMakeMap::m_CheckPoint, 0);
    EXPECT_EQ(mm->get_PlayerMapIdx(), 0);
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f);
    EXPECT_EQ(mm->get_ChasePlayer()->HealSum, 0);
}

// A continue of a distance goal starts just behind where the ride was lost, found along the pieces' clips (one
// second each here), however near the goal that was.
TEST_F(cMakeMapTest, AContinueOfADistanceGoalStartsJustBehindWhereTheRideWasLost) {
    using Tovrin1::Chase::cChaseItem;
    using Tovrin1::Chase::eItemKind;
    // A goal at step 18 is frame 18 * 30 = 540. The metres left are divided by 0.3 to get frames
    // (19.5 m gives 65), and 25 more are taken off so that the ride starts a little earlier. 60
    // frames make one second, which is one piece's clip, so 7.5 s lies in piece 7 and the index
    // then points to 8.
    const struct {
        float distanceLeft; // metres to the goal when the ride was lost
        int32_t animIdx;    // the index after the set-up: the next clip's
        const char* what;
    } cases[] = {
        {19.5f, 8, "t = (540 - 65 - 25) / 60 = 7.5 s: piece 7, half a clip in"},
        {127.5f, 2, "t = (540 - 425 - 25) / 60 = 1.5 s: piece 1"},
        {160.5f, 5, "t <= 0: no piece qualifies, the piece kept"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        cMakeMap::s_EntryReservation = eChaseEntry::Continue;
        cMakeMap::m_MissionGoal = eMissionGoal::ARRIVAL;
        // Piece 4 is where the ride stood. It matches neither of the first two results, and the
        // third case keeps it: 160.5 / 0.3 = 535 gives 540 - 535 - 25 = -20, which is before the
        // first clip.
        cMakeMap::m_animIdx = 4;
        cMakeMap::m_DistanceToGoalCopy = c.distanceLeft;
        // The goal line at step 18: 540 frames.
        cChaseItem::_data()[1] = MakeRef<System::Array<Ref<cChaseItem>>>(
            std::initializer_list<Ref<cChaseItem>>{MakeRef<cChaseItem>(eItemKind::GOAL01, 2, 18, 0, 0)});
        BuildStage(true);
        // The key contains m_MapPath, which the built stage sets, so this has to come after
        // BuildStage. It must still come before the first frame, in which the set-up looks for the
        // goal's prefab.
        Tovrin1::Sys::cResources::RegistLoadedAssets(
            "test_goal", {{std::string(cMakeMap::CHASE) + cMakeMap::m_MapPath + "gimic/Eff_GoalLine_00.prefab",
                           TavroEngine::GameObject::Create("GoalPrefab")}});
        Step();
        // An ASSERT, because without the goal line at 540 the expected pieces below would mean
        // nothing.
        ASSERT_EQ(mm->m_GoalLine, 540) << c.what;
        EXPECT_EQ(cMakeMap::m_animIdx, c.animIdx) << c.what;
        // The distance and the item table are static; left as they are, they would give later
        // stages this goal.
        cMakeMap::m_DistanceToGoalCopy = 0;
        cChaseItem::ResetTables();
    }
}

TEST_F(cMakeMapTest, ALaterTurnStartsFourPiecesBackAroundTheRing) {
    // Turn 2 of the mission, last left at piece 1 of a 10-piece course.
    Battle().RoundStart();
    Battle().RoundStart();
    // Four pieces back from piece 1 is -3, which wraps on the 10-piece ring to 7. That clip starts
    // during the set-up, so the stored index is already 8.
    cMakeMap::m_animIdx = 1;
    BuildStage(true);
    Step();
    EXPECT_EQ(cMakeMap::m_animIdx, 8) << "piece 7 plays first; the index is the next clip's";
    ASSERT_NE(cMakeMap::m_RootCamera, nullptr);
    const TavroEngine::Vector3 anchor = cMakeMap::m_RootCamera->transform()->position();
    const TavroEngine::Vector3 piece7 = mm->GetMaps()[7]->transform()->position();
    EXPECT_NEAR((anchor - piece7).magnitude(), 0.0f, 1e-4f) << "the rail camera's anchor stands on piece 7";
    Step();
    EXPECT_EQ(mm->get_ChasePlayer()->m_UpdateCount, 1) << "the stage runs";

    // The rail camera is the rig root's child: the next piece moves the root only, the rail keeps its own pose.
    ASSERT_NE(cMakeMap::m_RailCamera, nullptr);
    EXPECT_TRUE(cMakeMap::IsParent(cMakeMap::m_RailCamera->transform(), "RootCamera"));
    // A pose that is not zero, so that resetting or overwriting the rail's own pose on the piece
    // change would be noticed.
    const TavroEngine::Vector3 own(0, 1.5f, -2);
    cMakeMap::m_RailCamera->transform()->set_localPosition(own);
    // The stage goes on to the next piece when the clip no longer plays, so stopping it saves the
    // test from running out a whole clip.
    cMakeMap::m_CameraAnim->Stop(); // the clip of piece 7 has ended
    Step();
    ASSERT_EQ(cMakeMap::m_animIdx, 9);
    const TavroEngine::Vector3 piece8 = mm->GetMaps()[8]->transform()->position();
    EXPECT_NEAR((cMakeMap::m_RootCamera->transform()->position() - piece8).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((cMakeMap::m_RailCamera->transform()->localPosition() - own).magnitude(), 0.0f, 1e-4f);
}

TEST_F(cMakeMapTest, TheCameraGuardUnderTheRigRootStartsSwitchedOffAndALaterStageReplacesTheRig) {
    BuildStage(true);
    // The rig root's prefab carries the guard, as the content's RootCamera does.
    const Obj<TavroEngine::GameObject> prefab = TavroEngine::GameObject::Find("RootCameraPrefab");
    ASSERT_NE(prefab, nullptr);
    const Obj<TavroEngine::GameObject> guard = TavroEngine::GameObject::Create("Prevent");
    guard->transform()->set_parent(prefab->transform());
    guard->AddComponent<mbChasePrevent>();
    Step();
    ASSERT_NE(cMakeMap::m_Prevent, nullptr);
    EXPECT_TRUE(cMakeMap::IsParent(cMakeMap::m_Prevent->transform(), "RootCamera"))
        << "the instance's, not the prefab's";
    EXPECT_FALSE(cMakeMap::m_Prevent->enabled());
    // Both directions are tried, because the guard starts off and a call that could only switch it
    // off would otherwise go unnoticed.
    cMakeMap::PreventEnable(true);
    EXPECT_TRUE(cMakeMap::m_Prevent->enabled());
    cMakeMap::PreventEnable(false);
    EXPECT_FALSE(cMakeMap::m_Prevent->enabled());

    // A later stage of the mission (the rig root survives scene loads) replaces the rig root and its guard.
    const int32_t first = cMakeMap::m_RootCamera->GetInstanceID();
    // One flag per kind of course piece; the later stage uses kind 0 only, which is enough for
    // FloorSetup to succeed.
    std::vector<bool> kinds(cMakeMap::MAP_PARTS_KIND, false);
    kinds[0] = true;
    ASSERT_TRUE(cMakeMap::FloorSetup(kinds));
    ASSERT_NE(cMakeMap::m_RootCamera, nullptr);
    EXPECT_NE(cMakeMap::m_RootCamera->GetInstanceID(), first);
    EXPECT_EQ(Obj<TavroEngine::GameObject>::FromInstanceID(first), nullptr) << "the old rig root is gone";
    ASSERT_NE(cMakeMap::m_Prevent, nullptr);
    EXPECT_TRUE(cMakeMap::IsParent(cMakeMap::m_Prevent->transform(), "RootCamera"));
}

TEST_F(cMakeMapTest, AStageWithoutACourseNeverStepsButStillCounts) {
    // Without a course the set-up cannot finish. The frame counter still rises, but the player is
    // not made and the clock stays at 0, just as on a stage without its camera.
    BuildStage(false);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(mm->m_updateCount, 5);
    EXPECT_EQ(mm->get_ChasePlayer(), nullptr) << "the set-up stopped before the player";
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f);
}

TEST_F(cMakeMapTest, TheMissionFlowsHandOverPreparesAFreshMission) {
    // The statics are filled with what an earlier mission could leave, so the resets checked below
    // cannot pass merely because the values were empty already.
    cMakeMap::m_ChaseTime = 50;
    cMakeMap::RareDropVal1 = 3;
    cMakeMap::m_MissionBinary = MakeRef<cChaseMissionBinary>();
    cMakeMap::m_StageBinary = MakeRef<cChaseStageBinary>();
    cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::ENERGY00;
    cMissionStartBridge::HandOverToChase("mission0002", eMissionGoal::TIMELIMIT, Tovrin1::Map::eMap::m002001, false);
    EXPECT_EQ(cMakeMap::s_EntryReservation, eChaseEntry::MissionStart);
    EXPECT_EQ(cMakeMap::m_MissionGoal, eMissionGoal::TIMELIMIT);
    EXPECT_EQ(cMakeMap::m_MapID, Tovrin1::Map::eMap::m002001);
    EXPECT_FALSE(cMakeMap::m_CircuitCource);
    // Both tables have to be dropped, so that the next stage reads those of the new mission and
    // does not go on with the old ones.
    EXPECT_EQ(cMakeMap::m_MissionBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_StageBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_BossKind, Tovrin1::Chase::eItemKind::NONE);
    EXPECT_EQ(cMakeMap::m_ChaseTime, 0.0f);
    EXPECT_EQ(cMakeMap::RareDropVal1, 0);
    // The next stage reads the queued mission.
    BuildStage();
    // The hand-over only queues the mission's name. The stage's first frame moves it to
    // m_MissionName and empties the queue, so a later stage does not take the same entry again.
    Step();
    EXPECT_EQ(cMakeMap::m_MissionName, "mission0002");
    EXPECT_TRUE(cMakeMap::m_NextMission.empty());
    EXPECT_EQ(Tovrin1::GM::cBattleParamSub::Mission(), "mission0002");
}

} // namespace ChaseStageTests
