#include "game/data/commit/TableCommitters.h"

#include "game/data/commit/MissionCommitters.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/gv.h"

namespace Tovrin1::Network {

using TavroLibs::SqlBuilder;
using namespace Tovrin1::Model;

namespace {
template <class Row> std::vector<std::string> ReplaceRowSql(const Row& row) {
    return {SqlBuilder::replace(row.TableName(), row.serialize())};
}

// A nested list of a reply row, through another committer's getSql; its statements come first.
template <class C> void PrependNestedSql(std::vector<std::string>& to, const ReplyValue& value) {
    C nested;
    nested.stage(value.AsList());
    std::vector<std::string> more = nested.getSql();
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}
// The screens' selected raid follows a new row of the same raid.
template <class Raid> void RefreshSelectedRaid(std::shared_ptr<Raid>& selected, const Raid& row) {
    if (selected && selected->UserRaidId == row.UserRaidId)
        selected = std::make_shared<Raid>(row);
}
} // namespace

std::vector<std::string> GemExchangeCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(GemExchange().TableName(), row, {"id"})};
}
std::vector<std::string> GemExchangeCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(GemExchange::create(row));
}

std::vector<std::string> ShopItemCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(ShopItem().TableName(), row, {"shop_id"})};
}
std::vector<std::string> ShopItemCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(ShopItem::createShopItemList(row));
}

std::vector<std::string> SupporterCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Supporter().TableName(), row, {"id"})};
}
std::vector<std::string> SupporterCommitter::createUpdateSql(const ReplyMap& row) {
    std::vector<std::string> statements;
    PrependNestedSql<SupporterSkillCommitter>(statements, row["skills"]);
    statements.push_back(ReplaceRowSql(Supporter::createSupporter(row)).front());
    return statements;
}

std::vector<std::string> SupporterSkillCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(SupporterSkill().TableName(), row, {"id", "supporter_skill_id"})};
}
std::vector<std::string> SupporterSkillCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(SupporterSkill::createSupporterSkill(row));
}

std::vector<std::string> SupporterTalkCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(SupporterTalk().TableName(), row, {"id"})};
}
std::vector<std::string> SupporterTalkCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(SupporterTalk::fromCommittedRow(row));
}

std::vector<std::string> EventInfoCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(EventInfo().TableName(), row, {"event_id"})};
}
std::vector<std::string> EventInfoCommitter::createUpdateSql(const ReplyMap& row) {
    std::vector<std::string> statements;
    if (row.ContainsKey("event_mission"))
        PrependNestedSql<EventMissionCommitter>(statements, row["event_mission"]);
    EventInfo event = EventInfo::createEventInfo(row);
    statements.push_back(SqlBuilder::replace(event.TableName(), event.serialize()));
    // A ranking event's quotas are screen data held in the session store.
    if (row.ContainsKey("event_quota") && event.IsRanking && gv::Instance())
        gv::Instance()->EventQuota = std::make_shared<EventQuotaData>(row["event_quota"].AsMap());
    return statements;
}

std::vector<std::string> EventMissionCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(EventMission().TableName(), row, {"event_mission_id"})};
}
std::vector<std::string> EventMissionCommitter::createUpdateSql(const ReplyMap& row) {
    std::vector<std::string> statements;
    PrependNestedSql<MissionProgressCommitter>(statements, row["event_mission_progress"]);
    statements.push_back(ReplaceRowSql(EventMission::createEventMission(row)).front());
    return statements;
}

std::vector<std::string> FriendCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Friend().TableName(), row, {"id"})};
}
std::vector<std::string> FriendCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Friend::fromCommittedRow(row));
}

std::vector<std::string> FriendRequestCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(FriendRequest().TableName(), row, {"id"})};
}
std::vector<std::string> FriendRequestCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(FriendRequest::createFriendRequest(row));
}

std::vector<std::string> EndRaidCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(EndRaid().TableName(), row, {"user_raid_id"})};
}
std::vector<std::string> EndRaidCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(EndRaid(row));
}

std::vector<std::string> RescueRaidCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(RescueRaid().TableName(), row, {"user_raid_id"})};
}
std::vector<std::string> RescueRaidCommitter::createUpdateSql(const ReplyMap& row) {
    RescueRaid raid(row);
    if (gv* g = gv::Instance())
        RefreshSelectedRaid(g->SelectedRescueRaidData, raid);
    return ReplaceRowSql(raid);
}

std::vector<std::string> RunningRaidCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(RunningRaid().TableName(), row, {"user_raid_id"})};
}
std::vector<std::string> RunningRaidCommitter::createUpdateSql(const ReplyMap& row) {
    RunningRaid raid(row);
    if (gv* g = gv::Instance())
        RefreshSelectedRaid(g->SelectedRunningRaidData, raid);
    return ReplaceRowSql(raid);
}

std::vector<std::string> WayOfTakeMaterialCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(WayOfTakeMaterial().TableName(), row, {"id", "item_id", "mission_id"})};
}
std::vector<std::string> WayOfTakeMaterialCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(WayOfTakeMaterial::create(row));
}

std::vector<std::string> RouletteInfoCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(RouletteInfo().TableName(), row, {"id", "type"})};
}
std::vector<std::string> RouletteInfoCommitter::createUpdateSql(const ReplyMap& row) {
    RouletteInfo roulette = RouletteInfo::createRouletteInfo(row);
    // Every matching entry of the charge roulette list the screens hold becomes the new row.
    if (gv* g = gv::Instance(); g && g->ChargeRouletteInfoList)
        for (auto& entry : *g->ChargeRouletteInfoList)
            if (entry && entry->Id == roulette.Id && entry->Type == roulette.Type)
                entry = std::make_shared<RouletteInfo>(roulette);
    return ReplaceRowSql(roulette);
}

std::vector<std::string> DailyMissionChapterCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(DailyMissionChapter().TableName(), row, {"chapter_id"})};
}
std::vector<std::string> DailyMissionChapterCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(DailyMissionChapter::createDailyMissionChapter(row));
}

std::vector<std::string> EnemyCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Enemy().TableName(), row, {"entry_id", "mission_id"})};
}
std::vector<std::string> EnemyCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Enemy::createEnemy(row));
}

std::vector<std::string> BossCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Boss().TableName(), row, {"entry_id", "mission_id"})};
}
std::vector<std::string> BossCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Boss::create(row));
}

std::vector<std::string> OrbiumCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Orbium().TableName(), row, {"id"})};
}
std::vector<std::string> OrbiumCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Orbium::createOrbium(row));
}

std::vector<std::string> BikeCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Bike().TableName(), row, {"id"})};
}
std::vector<std::string> BikeCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Bike::createBike(row));
}

std::vector<std::string> UnlockBikeCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(UnlockBike().TableName(), row, {"id"})};
}
std::vector<std::string> UnlockBikeCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(UnlockBike(row));
}

std::vector<std::string> WeaponCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Weapon().TableName(), row, {"id"})};
}
std::vector<std::string> WeaponCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(Weapon::createWeapon(row));
}

std::vector<std::string> UnlockWeaponCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(UnlockWeapon().TableName(), row, {"id"})};
}
std::vector<std::string> UnlockWeaponCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRowSql(UnlockWeapon(row));
}

} // namespace Tovrin1::Network
