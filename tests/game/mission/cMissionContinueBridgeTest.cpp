#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"

#include <gtest/gtest.h>

using Tovrin1::GM::cBattleParam;

// A raid's continue reports the damage so far ("boss_damage") and the server takes it off the raid (the reply's hit
// points); the boss then fights on from those hit points as its new start, so the end's "boss_damage" is only what
// came after. Left at the battle's first start, the end would report the damage before the continue a second time.
// Outside a raid, or without hit points in the reply, the battle is left.
TEST(MissionContinueBridgeTest, ARaidBossFightsOnFromTheRepliesHitPoints) {
    struct Case {
        bool raid;
        int64_t left, hp, hpMax;
    } cases[] = {{true, 3000, 3000, 3000}, {true, 0, 2000, 6000}, {false, 3000, 2000, 6000}};
    for (const Case& c : cases) {
        cMissionStartBridge::Reset();
        cMissionContinueBridge::Reset();
        cBattleParam::Reset();
        gv::Create();
        cMissionStartBridge::set_isRaid(c.raid);
        gv::Instance()->SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
        auto& battle = *cBattleParam::instance();
        battle.enemy.hpMax = 6000;
        battle.enemy.hp = 2000;
        Tovrin1::Network::ContinueMissionResponse res;
        res.RaidBossNowHp = c.left;
        cMissionContinueBridge::instance()->onContinueMission(&res);
        EXPECT_EQ(battle.enemy.hp, c.hp) << c.raid << " " << c.left;
        EXPECT_EQ(battle.enemy.hpMax, c.hpMax) << c.raid << " " << c.left;
        EXPECT_EQ(cMissionContinueBridge::error(), 0);
        const int64_t continueDamage = cMissionEndBridge::BattleResult().BossDamage;
        battle.enemy.hp -= 500; // the fight goes on
        EXPECT_EQ(cMissionEndBridge::BattleResult().BossDamage, c.raid && c.left > 0 ? 500 : continueDamage + 500)
            << c.raid << " " << c.left;
        cMissionStartBridge::Reset();
        cMissionContinueBridge::Reset();
        cBattleParam::Reset();
        gv::Destroy();
    }
}
