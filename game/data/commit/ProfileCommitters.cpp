/*
 * Turns achievement, config, costume, icon and nationality rows into single statements, leaving
 * staging, failure handling and execution to CommitterBase. Three of the row types are built by
 * their own create functions, while config and nationality are filled field by field here.
 * Removals share DeleteByIntegerKeys with the mission tables.
 */
#include "game/data/commit/ProfileCommitters.h"

#include "game/data/commit/MissionCommitters.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/ProfileRows.h"

namespace Tovrin1::Network {

using TavroLibs::SqlBuilder;
using namespace Tovrin1::Model;

namespace {
// Row can be any type with TableName and serialize; the row's own serialized columns decide what
// is written.
template <class Row> std::vector<std::string> ReplaceRow(const Row& row) {
    return {SqlBuilder::replace(row.TableName(), row.serialize())};
}
} // namespace

std::vector<std::string> AchievementCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Achievement().TableName(), row, {"id"})};
}
std::vector<std::string> AchievementCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRow(Achievement::createAchievement(row));
}

std::vector<std::string> ConfigCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Config().TableName(), row, {"key"})};
}
std::vector<std::string> ConfigCommitter::createUpdateSql(const ReplyMap& row) {
    Config config;
    // Key and value are both taken in text form, not as decimal text like the ids elsewhere.
    config.Key = Reply::TextForm(row["key"]);
    config.Value = Reply::TextForm(row["value"]);
    return ReplaceRow(config);
}

std::vector<std::string> CostumeCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Costume().TableName(), row, {"id"})};
}
// An exception from createCostume passes through getSql to commit, which then drops the whole
// table's rows.
std::vector<std::string> CostumeCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRow(Costume::createCostume(row));
}

std::vector<std::string> UserIconCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(UserIcon().TableName(), row, {"id"})};
}
std::vector<std::string> UserIconCommitter::createUpdateSql(const ReplyMap& row) {
    return ReplaceRow(UserIcon::createUserIcon(row));
}

std::vector<std::string> NationalityCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Nationality().TableName(), row, {"id"})};
}
std::vector<std::string> NationalityCommitter::createUpdateSql(const ReplyMap& row) {
    Nationality nationality;
    nationality.Id = Reply::DecimalText(row["nationality_id"]);
    nationality.Name = Reply::DecimalText(row["name"]);
    return ReplaceRow(nationality);
}

} // namespace Tovrin1::Network
