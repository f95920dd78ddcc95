// The enemy entry: the stage's enemy entries enter one a frame as the rail position nears them, a convoy mission
// holds new ones back while five are alive, the other entries are not its matter, and the start reply reaches each
// enemy by its entry index.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "game/data/model/ReplyValue.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/network/RareDropRows.h"

#include <map>

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eItemKind;
using Tovrin1::GM::eMissionGoal;

// Eight enemies (of the tests' own chase-object type 009) early on the course (steps 0 to 7, all within the entry
// reach at the start), an energy pick-up and, down the course, one enemy at each of `later` (step 19 by default).
void EnemyList(const std::vector<int>& later = {19}) {
    std::vector<Ref<cChaseItem>> list;
    for (int z = 0; z < 8; ++z)
        list.push_back(MakeRef<cChaseItem>(eItemKind::ENEMY_009_01, 2, z, 0, -1));
    list.push_back(MakeRef<cChaseItem>(eItemKind::ENERGY00, 2, 3, 0, -1));
    for (const int z : later)
        list.push_back(MakeRef<cChaseItem>(eItemKind::ENEMY_009_02, 1, z, 0, -1));
    auto pattern = MakeRef<System::Array<Ref<cChaseItem>>>(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        (*pattern)[int32_t(i)] = list[i];
    cChaseItem::_data()[1] = pattern;
}

} // namespace

class mbChaseEnemyEntryTest : public ChaseStageTest {
protected:
    void TearDown() override {
        cMissionStartBridge::s_startMissionRes = nullptr;
        cChaseItem::ResetTables();
        ChaseStageTest::TearDown();
    }
    void Start(eMissionGoal goal, const std::vector<int>& later = {19}) {
        cMakeMap::m_MissionGoal = goal;
        EnemyList(later);
        BuildStage(true);
        Step();
        entry = mm->GetComponent<mbChaseEnemyEntry>();
        ASSERT_NE(entry, nullptr) << "the stage's set-up adds it";
    }
    int Alive() {
        int n = 0;
        for (const auto& e : mm->get_ChaseEnemies())
            n += e != nullptr && e->GetObject() != nullptr ? 1 : 0;
        return n;
    }
    Obj<mbChaseEnemyEntry> entry;
};

TEST_F(mbChaseEnemyEntryTest, EnemiesEnterOneAFrameAsTheRailNearsThem) {
    Start(eMissionGoal::ENEMY);
    ASSERT_EQ(entry->m_Entries.size(), 9u) << "only the enemy entries, in course order";
    EXPECT_EQ(entry->m_Entries.back().kind, eItemKind::ENEMY_009_02);
    EXPECT_EQ(entry->m_Entries.back().frame, 19 * cMakeMap::ITEM_INTERVAL);
    const int before = entry->m_Entered;
    Step();
    EXPECT_LE(entry->m_Entered - before, 1) << "at most one a frame";
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(entry->m_Entered, 8) << "the far one waits for the rail";
    EXPECT_EQ(Alive(), 8);
    EXPECT_EQ(mm->get_ChaseEnemies().front()->GetObject()->transform()->parent(), mm->transform());
}

// The stage's set-up loads each enemy type of the stage before the first of them enters.
TEST_F(mbChaseEnemyEntryTest, TheSetUpPreloadsEveryEnemyTypeOfTheStage) {
    Start(eMissionGoal::ENEMY);
    Tovrin1::Chase::cChaseEnemy::m_EnemyIdx.clear();
    entry->Setup();
    EXPECT_EQ(Tovrin1::Chase::cChaseEnemy::m_EnemyIdx, std::vector<int32_t>{9}) << "one id, listed once";
}

TEST_F(mbChaseEnemyEntryTest, AConvoyHoldsNewEnemiesBackWhileFiveAreAlive) {
    Start(eMissionGoal::CONVOY);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(entry->m_Entered, 5);
    EXPECT_EQ(Alive(), 5);
    // One leaves: the next enters.
    TavroEngine::Object::Destroy(mm->get_ChaseEnemies().front()->GetObject());
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(entry->m_Entered, 6);
    EXPECT_EQ(Alive(), 5);
}

// Back from a duel, a later turn starts the rail four pieces back round the course: left at piece 1 of the test
// course's ten one-second pieces, it starts on piece 7, rail frame 420. The entries behind it (steps 0 to 7) were met
// before the duel and do not enter again; those ahead (steps 15 to 18, frames 450 to 540, all within reach of the
// start) keep their spacing: the first enters at once and each next one when the rail has come as near to it, not
// all together on the spot where enemies enter.
TEST_F(mbChaseEnemyEntryTest, ALaterTurnPartWayRoundEntersOnlyTheEntriesAheadAndKeepsTheirSpacing) {
    Tovrin1::GM::cBattleParam::instance()->RoundStart();
    Tovrin1::GM::cBattleParam::instance()->RoundStart();
    cMakeMap::m_animIdx = 1;
    Start(eMissionGoal::ENEMY, {15, 16, 17, 18});
    const auto rail = [&] { return int32_t((mm->m_FrameSum + mm->m_ClipTime) * cMakeMap::SEC2FRAME); };
    const int32_t start = rail();
    ASSERT_GE(start, 420);
    ASSERT_LT(start, 440) << "the turn starts on piece 7";
    const int32_t lead = 15 * cMakeMap::ITEM_INTERVAL - start;
    Step();
    EXPECT_EQ(entry->m_Entered, 1) << "the first entry ahead at once";
    // Until the rail has come as near to the last as it was to the first (the lap ends at 600).
    while (rail() < 18 * cMakeMap::ITEM_INTERVAL - lead + 5 && rail() < 590) {
        Step();
        int due = 0;
        for (const int z : {15, 16, 17, 18})
            due += z * cMakeMap::ITEM_INTERVAL - lead <= rail() ? 1 : 0;
        ASSERT_LE(entry->m_Entered, due) << "at rail frame " << rail();
        ASSERT_GE(entry->m_Entered, due - 1) << "at rail frame " << rail();
    }
    EXPECT_EQ(entry->m_Entered, 4);
    std::vector<int32_t> indices;
    for (const auto& e : mm->get_ChaseEnemies())
        indices.push_back(e->get_DataIndex());
    EXPECT_EQ(indices, (std::vector<int32_t>{9, 10, 11, 12})) << "none of the entries behind the rail";
}

// The start reply names rare drops and rare pops by the entry's index in the list: each entered enemy carries its
// index, the plain drops of its entry (boss kinds are the boss's) and whether it is a rare pop; an enemy the reply
// does not name drops nothing.
TEST_F(mbChaseEnemyEntryTest, EachEnemyTakesTheReplysRareDropsAndPopOfItsEntry) {
    using DropType = GameEnum::DropType;
    using Response = Tovrin1::Network::StartMissionResponse;
    const auto drop = RareDropRows::Drop;
    const auto pop = [](int64_t entry, bool enters) {
        return Response::RarePop(
            ReplyMap().Set("entry_index", entry).Set("entry_flg", enters).Set("entry_limit_count", int64_t(1)));
    };
    cMissionStartBridge::s_startMissionRes = std::make_shared<Response>();
    cMissionStartBridge::s_startMissionRes->RareDrops = {
        drop(2, DropType::DefiniteBoss, true, 0), drop(2, DropType::Roulette, false, 1),
        drop(5, DropType::Definite, true, 1), drop(2, DropType::Definite, true, 1),
        drop(2, DropType::Roulette, true, 2)};
    cMissionStartBridge::s_startMissionRes->RarePops = {pop(5, true), pop(3, false)};
    Start(eMissionGoal::ENEMY);
    for (int i = 0; i < 20; ++i)
        Step();
    std::map<int32_t, Ref<Tovrin1::Chase::cChaseEnemy>> byIndex;
    for (const auto& e : mm->get_ChaseEnemies())
        byIndex[e->get_DataIndex()] = e;
    ASSERT_EQ(byIndex.size(), 8u) << "every entered enemy has its own entry index";
    EXPECT_EQ(byIndex.begin()->first, 0);
    EXPECT_EQ(byIndex.rbegin()->first, 7);

    const cRareDropParam& two = *byIndex[2]->m_RareDropParam;
    EXPECT_EQ(two.m_RareDrop, (std::vector<bool>{false, true})) << "the boss kind skipped, the first two kept";
    EXPECT_EQ(two.m_RareDropType, (std::vector<DropType>{DropType::Roulette, DropType::Definite}));
    EXPECT_EQ(two.m_RareDropIndex, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(two.m_RareDropLap, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(byIndex[0]->m_RareDropParam->m_RareDropIndex, (std::vector<int32_t>{-1, -1})) << "not named";
    EXPECT_TRUE(byIndex[5]->m_RarePop);
    EXPECT_FALSE(byIndex[3]->m_RarePop) << "a rare pop that does not enter";
    EXPECT_FALSE(byIndex[2]->m_RarePop);

    // Killed, entry 2 grants its definite drop, taken once for its entry and lap.
    byIndex[2]->ExecDead();
    EXPECT_TRUE(Tovrin1::GM::cBattleParam::instance()->FoundDropRare(2, 1));
    EXPECT_NE(byIndex[2]->m_RareDropPanel1[1], nullptr) << "the definite drop's panel, at its place in the hits";
}

} // namespace ChaseStageTests
