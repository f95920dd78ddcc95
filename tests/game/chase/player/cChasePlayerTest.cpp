// The least player: direct damage and the cure skill's heal keep the hit points within 0 and the maximum.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/player/cChaseOrbiumMisc.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using cChasePlayerTest = ChaseStageTest;

TEST_F(cChasePlayerTest, DirectDamageTruncatesAndStopsAtZero) {
    BuildStage(true);
    Step();
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    const struct {
        int64_t hp, damage;
        float scale;
        int64_t after;
    } cases[] = {{1000, 100, 1.5f, 850}, {1000, 3, 0.5f, 999}, {100, 500, 1, 0}, {0, 500, 1, 0}, {-5, 1, 1, -5}};
    for (const auto& c : cases) {
        player.hp = c.hp;
        mm->get_ChasePlayer()->DirectReducePlayerHP(c.damage, c.scale);
        EXPECT_EQ(player.hp, c.after) << c.hp << " - " << c.damage << " x " << c.scale;
    }
}

TEST_F(cChasePlayerTest, ASupportersCureHealsUpToTheMaximumAndCountsIt) {
    BuildStage(true);
    Step();
    auto& player = Tovrin1::GM::cBattleParam::instance()->player;
    player.hp = 900;
    const Obj<TavroEngine::GameObject> holder = TavroEngine::GameObject::Create("cure");
    const Obj<cChaseOrbium0003Beh> cure = holder->AddComponent<cChaseOrbium0003Beh>();
    cure->m_SupportSkill = true;
    cure->m_SSHealVal = 250;
    Step();
    EXPECT_EQ(player.hp, 1000) << "not above the maximum";
    EXPECT_EQ(mm->get_ChasePlayer()->HealSum, 100) << "what it healed";
}

} // namespace ChaseStageTests
