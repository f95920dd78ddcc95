#pragma once

// Committers of the profile tables: "user_achievement", "config" and "user_costume".

#include "game/data/commit/Committer.h"

namespace Tovrin1::Network {

class AchievementCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

// Writes take the text form of "key" and "value"; a removal reads "key" as an integer.
class ConfigCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class CostumeCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

class UserIconCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

// Fills the row from "nationality_id" and "name" without the factory's assertions.
class NationalityCommitter : public CommitterBase {
protected:
    std::vector<std::string> createDeleteSql(const ReplyMap& row) override;
    std::vector<std::string> createUpdateSql(const ReplyMap& row) override;
};

} // namespace Tovrin1::Network
