// Rare drops: which of the start-mission reply's drops reach the boss, drawing them once (by attack round in a
// raid), the stage's counters after the duel, and which barrier absorbs a hit.

#include <gtest/gtest.h>

#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/model/ReplyValue.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/mission/RaidTestSupport.h"

namespace RareDropTests {
namespace {

using GameEnum::DropType;
using Drop = Tovrin1::Network::StartMissionResponse::RareDrop;

// Builds a drop from the reply's own keys, so each test drop passes through the constructor that
// reads a ReplyMap. The limit count is fixed at 1, and entry and lap default to 0 because their
// values show up only in raids.
Drop MakeDrop(DropType type, bool isDrop, int64_t entry = 0, int64_t lap = 0) {
    return Drop(ReplyMap()
                    .Set("entry_index", entry)
                    .Set("drop_type", int64_t(type))
                    .Set("drop_flg", isDrop)
                    .Set("drop_limit_count", int64_t(1))
                    .Set("lap_count", lap));
}

// The code under test reads and writes statics: the battle parameters, the raid flag, the mission
// goal, the stored reply and the barriers' HP. They outlive a test, so set-up and tear-down both
// have to put them back.
class cRareDropParamTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        // Drops already taken are remembered between draws. Without a fresh start, a drop granted
        // in an earlier test would come back as -1 here.
        Tovrin1::GM::cBattleParam::Reset();
        cMissionStartBridge::set_isRaid(false);
        // The boss drops are taken only under this goal. A test of another mission kind overwrites
        // it after set-up.
        cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    }
    void TearDown() override {
        // Undone here and not at the end of the raid test, so a failed ASSERT there cannot leave a
        // raid selected for the next test.
        RaidTests::SelectRaid(false);
        cMissionStartBridge::s_startMissionRes = nullptr;
        cChaseOrbium0012Beh::m_HP = cChaseOrbium0013Beh::m_HP = 0;
        ChaseStageTest::TearDown();
    }
    // Returns the definite result first and the roulette result second. Each is the position of
    // the drop granted, or -1 for none, so 0 is a hit and must not be read as "nothing".
    std::pair<int32_t, int32_t> Draw(const std::shared_ptr<cRareDropParam>& rdp, int32_t dataIndex) {
        int32_t d0 = 0, d1 = 0;
        cChaseDuelCalcAdapter::drawRareDrop(rdp, dataIndex, false, d0, d1);
        return {d0, d1};
    }
    using Result = std::pair<int32_t, int32_t>;
};

TEST_F(cRareDropParamTest, ABossMissionTakesTheBossDropsOnce) {
    // Entry 9 and lap 4 are deliberately not 0: outside a raid both must be dropped, so the
    // indices and laps checked below are 0 for this item too.
    const std::vector<Drop> list = {MakeDrop(DropType::DefiniteBoss, true, 9, 4),
                                    MakeDrop(DropType::RouletteBoss, true)};
    const auto boss = std::make_shared<cRareDropParam>();
    cChaseDuelCalcAdapter::setupBossRareDropParam(boss, &list);
    EXPECT_EQ(boss->m_RareDropIndex, (std::vector<int32_t>{0, 0})) << "entry index and lap only in raids";
    EXPECT_EQ(boss->m_RareDropLap, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Draw(boss, 5), Result(0, 1)) << "definite first, roulette second";
    EXPECT_EQ(Draw(boss, 5), Result(-1, -1)) << "taken drops are not granted again";
    EXPECT_EQ(Draw(boss, 6), Result(0, 1)) << "another enemy data index has its own";

    // Only the first two reply items are looked at, and non-boss kinds among them are skipped.
    const std::vector<Drop> mixed = {MakeDrop(DropType::Definite, true), MakeDrop(DropType::RouletteBoss, true),
                                     MakeDrop(DropType::DefiniteBoss, true)};
    // Setting up the same object again replaces what the first list left. Item 0 is not a boss
    // kind and is skipped, item 1 is taken, and item 2 is out of reach although it is a boss kind.
    cChaseDuelCalcAdapter::setupBossRareDropParam(boss, &mixed);
    // The accepted drop moves up to slot 0 although it was second in the reply. Slot 1 stays
    // unused: its index -1 marks it as empty, and the type Roulette there is only the filler.
    EXPECT_EQ(boss->m_RareDropType, (std::vector<DropType>{DropType::RouletteBoss, DropType::Roulette}));
    EXPECT_EQ(boss->m_RareDropIndex, (std::vector<int32_t>{0, -1}));
}

TEST_F(cRareDropParamTest, OtherMissionsAndEmptyRepliesDrawNothing) {
    const std::vector<Drop> list = {MakeDrop(DropType::DefiniteBoss, true), MakeDrop(DropType::RouletteBoss, true)};
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    const auto boss = std::make_shared<cRareDropParam>();
    cChaseDuelCalcAdapter::setupBossRareDropParam(boss, &list);
    // Two slots exist even when no drop was accepted, both marked -1, which is why the draw below
    // finds nothing.
    EXPECT_EQ(boss->m_RareDropIndex, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(Draw(boss, 0), Result(-1, -1));

    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    // The reply has to be in place before the adapter is constructed, since the constructor fills
    // BossRareDropParam from it. This one exists but lists no drops.
    cMissionStartBridge::s_startMissionRes = std::make_shared<Tovrin1::Network::StartMissionResponse>();
    cChaseDuelCalcAdapter adapter;
    int32_t d0 = 0, d1 = 0;
    adapter.drawRareDropDuel(d0, d1);
    EXPECT_EQ(Result(d0, d1), Result(-1, -1));
    EXPECT_EQ(cMakeMap::RareDropVal1 + cMakeMap::RareDropVal2, 0);
    cChaseDuelCalcAdapter::setupBossRareDropParam(nullptr, &list); // logged, nothing else
    EXPECT_EQ(Draw(nullptr, 0), Result(-1, -1));
}

// A raid is the screens' flag with a raid selected: a flag left over with no raid selected (the global menu drops
// the selection) draws as a plain boss mission, two entries by no round; with the raid selected every entry
// counts, each with its attack round.
TEST_F(cRareDropParamTest, ARaidDrawsByAttackRound) {
    cMissionStartBridge::set_isRaid(true);
    cMissionStartBridge::s_startMissionRes = std::make_shared<Tovrin1::Network::StartMissionResponse>();
    // The last argument is the attack round the drop belongs to: 0, 1 and 2. The third drop has
    // its flag off, so round 2 has an entry but no hit.
    cMissionStartBridge::s_startMissionRes->RareDrops = {MakeDrop(DropType::DefiniteRaidBoss, true, 7, 0),
                                                         MakeDrop(DropType::RouletteRaidBoss, true, 8, 1),
                                                         MakeDrop(DropType::RouletteRaidBoss, false, 8, 2)};
    {
        // Constructed while only the flag is set: two of the three drops are taken, and the entry
        // indices 7 and 8 become 0.
        cChaseDuelCalcAdapter plain;
        ASSERT_EQ(plain.BossRareDropParam->m_RareDrop.size(), 2u);
        EXPECT_EQ(plain.BossRareDropParam->m_RareDropIndex, (std::vector<int32_t>{0, 0}));
        plain.Finalize();
    }
    // Starts the attack count and the found drops afresh. The raid must also be selected before
    // the next adapter is made, because its constructor chooses between the two ways of reading
    // the reply.
    Tovrin1::GM::cBattleParam::Reset();
    RaidTests::SelectRaid(true);
    cChaseDuelCalcAdapter adapter;
    ASSERT_EQ(adapter.BossRareDropParam->m_RareDrop.size(), 3u);
    EXPECT_EQ(adapter.BossRareDropParam->m_RareDropIndex, (std::vector<int32_t>{7, 8, 8}));
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    // Round 1 reports its roulette drop as 0 although it is second in the reply, so in a raid the
    // position is not the one in the whole list.
    const Result expected[] = {{0, -1}, {-1, 0}, {-1, -1}};
    for (int round = 0; round < 3; ++round) {
        int32_t d0 = 0, d1 = 0;
        // Each call also raises AttackCount by one, and that moves the next call on to the next
        // round. Calling it twice for one duel would skip a round's drops.
        adapter.drawRareDropDuel(d0, d1);
        EXPECT_EQ(Result(d0, d1), expected[round]) << "round " << round;
        EXPECT_EQ(battle->AttackCount, round + 1);
    }
    // The counters run opposite to the draw's results: the first counts roulette hits, while d0 is
    // the definite one. One hit of each kind over three rounds gives 1 and 1.
    EXPECT_EQ(cMakeMap::RareDropVal1, 1) << "roulette hits";
    EXPECT_EQ(cMakeMap::RareDropVal2, 1) << "definite hits";
    EXPECT_TRUE(battle->FoundDropRare(0, 0));
    EXPECT_TRUE(battle->FoundDropRare(0, 1));
    adapter.Finalize();
    EXPECT_EQ(adapter.BossRareDropParam, nullptr);
}

// Any physical or normal power sends the hit to the plain barrier, and a hit with neither goes to
// the magic one. The barrier absorbs up to its HP: 100 against 30 lets 70 through, and 100 against
// 500 lets 0 through. With both at 30 the result is still 70, not 40, so only one barrier takes a
// hit.
TEST_F(cRareDropParamTest, EachBarrierAbsorbsItsKindOfHit) {
    const struct {
        float physical, normal;
        int64_t plainHP, magicHP, passes;
    } cases[] = {
        {0, 0, 0, 30, 70},  {0, 0, 30, 0, 100},  {10, 0, 0, 30, 100}, {10, 0, 30, 0, 70},
        {0, 5, 30, 30, 70}, {-5, 2, 30, 30, 70}, {0, 0, 0, 0, 100},   {0, 0, 0, 500, 0},
    };
    for (const auto& c : cases) {
        // Both are set for every row, so no row depends on the HP the one before it left.
        cChaseOrbium0012Beh::m_HP = c.plainHP;
        cChaseOrbium0013Beh::m_HP = c.magicHP;
        EXPECT_EQ(cChaseDuelCalcAdapter::calcDamageBarrier(100, c.physical, c.normal), c.passes)
            << c.physical << "/" << c.normal << " plain " << c.plainHP << " magic " << c.magicHP;
    }
    Tovrin1::GM::cAttackParam ap;
    ap.physicPow = 0;
    ap.elementPow = {3, 0};
    cChaseOrbium0012Beh::m_HP = 10;
    EXPECT_EQ(cChaseDuelCalcAdapter::calcDamageBarrier(100, ap), 90) << "the first element power counts as normal";
}

} // namespace
} // namespace RareDropTests
