#pragma once

// Committers of the tables whose rows are column tables (FieldRow and the equipment rows): each turns a reply row
// into its row class's INSERT OR REPLACE and a "deleted" row into a DELETE on the table's removal keys; the supporter
// and event committers put the statements of their nested lists first.

#include "game/data/commit/Committer.h"

namespace Tovrin1::Network {

#define TAVRO_TABLE_COMMITTER(Name)                                                                                    \
    class Name : public CommitterBase {                                                                                \
    protected:                                                                                                         \
        std::vector<std::string> createDeleteSql(const ReplyMap& row) override;                                        \
        std::vector<std::string> createUpdateSql(const ReplyMap& row) override;                                        \
    };

TAVRO_TABLE_COMMITTER(GemExchangeCommitter)
TAVRO_TABLE_COMMITTER(ShopItemCommitter)
TAVRO_TABLE_COMMITTER(SupporterCommitter)
TAVRO_TABLE_COMMITTER(SupporterSkillCommitter)
TAVRO_TABLE_COMMITTER(SupporterTalkCommitter)
TAVRO_TABLE_COMMITTER(EventInfoCommitter)
TAVRO_TABLE_COMMITTER(EventMissionCommitter)
TAVRO_TABLE_COMMITTER(FriendCommitter)
TAVRO_TABLE_COMMITTER(FriendRequestCommitter)
TAVRO_TABLE_COMMITTER(EndRaidCommitter)
TAVRO_TABLE_COMMITTER(RescueRaidCommitter)
TAVRO_TABLE_COMMITTER(RunningRaidCommitter)
TAVRO_TABLE_COMMITTER(WayOfTakeMaterialCommitter)
TAVRO_TABLE_COMMITTER(RouletteInfoCommitter)
TAVRO_TABLE_COMMITTER(DailyMissionChapterCommitter)
TAVRO_TABLE_COMMITTER(EnemyCommitter)
TAVRO_TABLE_COMMITTER(BossCommitter)
TAVRO_TABLE_COMMITTER(OrbiumCommitter)
TAVRO_TABLE_COMMITTER(BikeCommitter)
TAVRO_TABLE_COMMITTER(UnlockBikeCommitter)
TAVRO_TABLE_COMMITTER(WeaponCommitter)
TAVRO_TABLE_COMMITTER(UnlockWeaponCommitter)

#undef TAVRO_TABLE_COMMITTER

} // namespace Tovrin1::Network
