// The enemy entry: the stage's enemy entries enter one a frame as the rail position nears them, a convoy mission
// holds new ones back while five are alive, and the other entries are not its matter.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eItemKind;
using Tovrin1::GM::eMissionGoal;

// Eight enemies (of the tests' own chase-object type 009) early on the course (steps 0 to 7, all within the entry
// reach at the start), an energy pick-up and one enemy far down the course.
void EnemyList() {
    std::vector<Ref<cChaseItem>> list;
    for (int z = 0; z < 8; ++z)
        list.push_back(MakeRef<cChaseItem>(eItemKind::ENEMY_009_01, 2, z, 0, -1));
    list.push_back(MakeRef<cChaseItem>(eItemKind::ENERGY00, 2, 3, 0, -1));
    list.push_back(MakeRef<cChaseItem>(eItemKind::ENEMY_009_02, 1, 19, 0, -1));
    auto pattern = MakeRef<System::Array<Ref<cChaseItem>>>(int32_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        (*pattern)[int32_t(i)] = list[i];
    cChaseItem::_data()[1] = pattern;
}

} // namespace

class mbChaseEnemyEntryTest : public ChaseStageTest {
protected:
    void TearDown() override {
        cChaseItem::ResetTables();
        ChaseStageTest::TearDown();
    }
    void Start(eMissionGoal goal) {
        cMakeMap::m_MissionGoal = goal;
        EnemyList();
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

} // namespace ChaseStageTests
