/*
 * Builds one statement per gift or item row: a removal reads the id straight from the reply, while
 * an update goes through the model object, whose serialized columns form the REPLACE.
 */
#include "game/data/commit/ItemCommitters.h"

#include "game/data/commit/MissionCommitters.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"

namespace Tovrin1::Network {

using TavroLibs::SqlBuilder;

std::vector<std::string> GiftCommitter::createDeleteSql(const ReplyMap& row) {
    // The empty Gift exists only to supply the table name.
    return {DeleteByIntegerKeys(Model::Gift().TableName(), row, {"id"})};
}

std::vector<std::string> GiftCommitter::createUpdateSql(const ReplyMap& row) {
    Model::Gift gift = Model::Gift::createGift(row);
    return {SqlBuilder::replace(gift.TableName(), gift.serialize())};
}

std::vector<std::string> ItemCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Model::Item().TableName(), row, {"id"})};
}

// createItem reads the reply fields, so a field it refuses stops the whole table's commit.
std::vector<std::string> ItemCommitter::createUpdateSql(const ReplyMap& row) {
    Model::Item item = Model::Item::createItem(row);
    return {SqlBuilder::replace(item.TableName(), item.serialize())};
}

} // namespace Tovrin1::Network
