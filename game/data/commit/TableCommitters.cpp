#include "game/data/commit/TableCommitters.h"

#include "game/data/commit/MissionCommitters.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/StoreRows.h"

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

} // namespace Tovrin1::Network
