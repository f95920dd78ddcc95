#include "game/mission/cMissionContinueBridge.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"

#include <gtest/gtest.h>

using Tovrin1::GM::cBattleParam;

// A raid's continue reports the damage so far; the boss then fights on from the hit points the reply gives as its
// new start, so the end does not report that damage a second time. Outside a raid, or without them, it is left.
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
        cMissionStartBridge::isRaid = c.raid;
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
        cMissionStartBridge::Reset();
        cMissionContinueBridge::Reset();
        cBattleParam::Reset();
        gv::Destroy();
    }
}
