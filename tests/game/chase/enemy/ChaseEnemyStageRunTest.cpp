// The stage's own entry hub running the enemies: an entry table of ENEMY_001_01, ENEMY_001_02, ENEMY_002_01,
// ENEMY_003_01 and ENEMY_003_02 spaced along the course. Each enters when the rail comes within the hub's reach of
// its distance, in table order, with the entry's whole target list (nine values for kind 01 of type 001, eight for
// type 002). They attack (the thunder balls of 001 and 003, the ram of 003) and die to weapon hits brought by the
// collision dispatch, each counted once. A list shorter than its kind reads is refused, logged once per type.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/enemy/cChaseEnemy001.h"
#include "game/chase/enemy/cChaseEnemy002.h"
#include "game/chase/enemy/cChaseEnemy003.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/enemy/ChaseEnemyFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace ChaseStageTests {

using namespace Tovrin1::Chase;
using AI = cChaseEnemy::eAIState;

class ChaseEnemyStageRunTest : public ChaseEnemyTest {};

TEST_F(ChaseEnemyStageRunTest, TheEntryTableEntersEachEnemyAtItsDistanceAndEachFightsAndDies) {
    StartRace();
    for (const auto& [kind, hp] :
         {std::pair{eStageParamKind::ENEMY_001_HP, 300.0f}, std::pair{eStageParamKind::ENEMY_002_HP, 400.0f},
          std::pair{eStageParamKind::ENEMY_003_HP, 250.0f}})
        SetParam(kind, hp);
    const Obj<mbChaseEnemyEntry> hub = mm->m_EntryEnemy;
    ASSERT_NE(hub, nullptr);
    const int32_t now = int32_t((mm->m_FrameSum + mm->m_ClipTime) * cMakeMap::SEC2FRAME);
    const int32_t reach = now + mbChaseEnemyEntry::ENTRY_AHEAD;
    hub->m_Entries = {
        {eItemKind::ENEMY_001_01, 20, reach + 10, 0, {30, 40, 3000, 10, 10, 50, 2, 30, 10}},
        {eItemKind::ENEMY_001_02, 0, reach + 40, 0, {303}},
        {eItemKind::ENEMY_002_01, 20, reach + 70, 0, {20, 30, 3000, 10, 10, 40, 2, 30}},
        {eItemKind::ENEMY_003_01, 2, reach + 130, 0, {0}},
        {eItemKind::ENEMY_003_02, 1, reach + 160, 0, {104}},
        // Short lists: refused before anything is made.
        {eItemKind::ENEMY_001_01, 20, reach + 170, 0, {30, 40}},
        {eItemKind::ENEMY_002_01, 20, reach + 180, 0, {20}},
    };
    hub->m_Next = 0;
    hub->m_LastFrame = now;
    hub->m_Entered = 0;

    LogCapture log;
    std::vector<std::string> order;
    std::vector<int32_t> enteredAt;
    int32_t frames = 0;
    for (; frames < 600 && hub->m_Next < int32_t(hub->m_Entries.size()); ++frames) {
        const size_t before = mm->get_ChaseEnemies().size();
        const int32_t next = hub->m_Next;
        Frame();
        if (hub->m_Next != next) {
            const int32_t rail = int32_t((mm->m_FrameSum + mm->m_ClipTime) * cMakeMap::SEC2FRAME);
            // Offered only once the rail came within reach of the entry's distance.
            EXPECT_GE(rail + mbChaseEnemyEntry::ENTRY_AHEAD, hub->m_Entries[size_t(next)].frame);
            if (mm->get_ChaseEnemies().size() > before) {
                order.push_back(mm->get_ChaseEnemies().back()->GetObject()->name().ToUTF8());
                enteredAt.push_back(frames);
            }
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"enemy001_01", "enemy001_02", "enemy002_01", "enemy003_01", "enemy003_02"}));
    EXPECT_EQ(hub->m_Entered, 5);
    EXPECT_TRUE(log.Contains("cChaseEnemy001: entry ENEMY_001_01 needs 9 target values"));
    EXPECT_TRUE(log.Contains("cChaseEnemy002: entry ENEMY_002_01 needs 8 target values"));
    EXPECT_TRUE(std::is_sorted(enteredAt.begin(), enteredAt.end()));

    // Let them fight: the saucers' shots and the ram's attack record.
    std::vector<Ref<cChaseEnemy>> enemies(mm->get_ChaseEnemies().begin(), mm->get_ChaseEnemies().end());
    ASSERT_EQ(enemies.size(), 5u);
    const auto* e001 = dynamic_cast<cChaseEnemy001*>(enemies[1].Get());
    const auto* e003p1 = dynamic_cast<cChaseEnemy003*>(enemies[3].Get());
    ASSERT_TRUE(e001 != nullptr && e003p1 != nullptr);
    bool ramArmed = false;
    int32_t thunderBalls = 0;
    for (int32_t f = 0; f < 400; ++f) {
        const size_t bullets = mm->GetBullets().size();
        Frame();
        ramArmed |= e003p1->GetObject() != nullptr && e003p1->GetObject()->GetComponent<cChaseAttackInfo>() != nullptr;
        for (size_t i = bullets; i < mm->GetBullets().size(); ++i)
            thunderBalls += dynamic_cast<cChaseBulletE0011*>(mm->GetBullets()[i].Get()) != nullptr;
    }
    EXPECT_TRUE(ramArmed) << "003's body is an attack object while it rams";
    EXPECT_EQ(thunderBalls, 3) << "one ball from each kind of 001 and one from 003 (pattern 2)";

    // Scripted weapon hits: each enemy still on the course takes hits until it dies; each death counts once.
    const int32_t before = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    int32_t killed = 0;
    for (const Ref<cChaseEnemy>& e : enemies) {
        if (e->GetObject() == nullptr || !e->IsAlive())
            continue;
        // Through the collision dispatch, as the player's weapon brings them.
        EXPECT_GT(WeaponHit(*e), 0) << "a hit it survives";
        EXPECT_TRUE(e->IsAlive());
        for (int32_t i = 0; i < 20 && e->IsAlive(); ++i)
            WeaponHit(*e, 10);
        EXPECT_EQ(e->m_State, AI::AI_STATE_DEAD);
        ++killed;
    }
    EXPECT_GT(killed, 0);
    EXPECT_EQ(Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount, before + killed);
    for (int f = 0; f < 60; ++f)
        Frame();
    for (const Ref<cChaseEnemy>& e : enemies)
        EXPECT_EQ(e->GetObject(), nullptr);
}

} // namespace ChaseStageTests
