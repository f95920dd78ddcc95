#pragma once

// Committers of the owned-item tables: "user_gift" (gift) and "user_item" (item), removals keyed on "id".

#include "game/data/commit/Committer.h"

namespace Tovrin1::Network {

class GiftCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class ItemCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

} // namespace Tovrin1::Network
