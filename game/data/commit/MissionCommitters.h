#pragma once

// Committers of the mission tables: "mission" (each row carries its "clear_condition" list, written first),
// "mission_progress" (each entry carries "mission" and "chapter" lists) and the nested chapter and clear-condition
// committers.

#include "game/data/commit/Committer.h"

namespace Tovrin1::Network {

class ClearConditionCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class ChapterCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class MissionCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class MissionProgressCommitter : public CommitterBase {
public:
    void commit() override;
    std::vector<std::string> getSql() override;

protected:
    std::vector<std::string> createDeleteSql(const ReplyMap&) override { return {}; }
    std::vector<std::string> createUpdateSql(const ReplyMap&) override { return {}; }
};

// DELETE FROM table WHERE k1 = 'decimal text' AND k2 = ... ; with each key read from the row as a 64-bit integer.
std::string DeleteByIntegerKeys(const std::string& table, const ReplyMap& row, std::initializer_list<const char*> keys);

} // namespace Tovrin1::Network
