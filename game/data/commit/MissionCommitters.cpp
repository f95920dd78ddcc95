/*
 * Builds the statements of missions and of the lists nested in them. Nested committers serve only
 * as statement builders: they are staged and asked for getSql but never committed, so parent and
 * nested rows travel in one batch. A refusal in a nested list is thrown up to the outer commit,
 * and nothing of that reply table is written.
 */
#include "game/data/commit/MissionCommitters.h"

#include "engine/core/log/Log.h"
#include "game/data/db/SqlBuilder.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/Mission.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

using TavroLibs::Column;
using TavroLibs::SqlBuilder;
using namespace Tovrin1::Model;

// Each key serves both as reply field and as column name, so the two must match. Chapter 3 of
// category 1 gives chapter_id = '3' AND mission_category = '1'; the first condition carries no
// conjunction.
std::string DeleteByIntegerKeys(const std::string& table, const ReplyMap& row, std::initializer_list<const char*> keys) {
    std::vector<Column> where;
    for (const char* key : keys)
        where.emplace_back(key, Reply::DecimalText(row[key]), Column::ConditionType::Eq,
                           where.empty() ? Column::ConjuctionType::None : Column::ConjuctionType::And);
    return SqlBuilder::delete_(table, where);
}

namespace {
template <class Row> std::vector<std::string> Replace(const Row& row) {
    return {SqlBuilder::replace(row.TableName(), row.serialize())};
}

// Nested list of a reply row, run through another committer's getSql.
template <class C> std::vector<std::string> NestedSql(const ReplyValue& value) {
    C nested;
    nested.stage(value.AsList());
    return nested.getSql();
}

void Append(std::vector<std::string>& to, std::vector<std::string> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}
} // namespace

std::vector<std::string> ClearConditionCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(ClearCondition().TableName(), row, {"id", "type", "target_id"})};
}

std::vector<std::string> ClearConditionCommitter::createUpdateSql(const ReplyMap& row) {
    return Replace(ClearCondition::createClearCondition(row));
}

// Both columns are needed: the same chapter_id under another mission_category is a different row
// and must stay.
std::vector<std::string> ChapterCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Chapter().TableName(), row, {"chapter_id", "mission_category"})};
}

std::vector<std::string> ChapterCommitter::createUpdateSql(const ReplyMap& row) {
    Chapter chapter;
    chapter.MissionCategory = Reply::DecimalText(row["mission_category"]);
    chapter.ChapterId = Reply::DecimalText(row["chapter_id"]);
    chapter.Name = Reply::DecimalText(row["name"]);
    chapter.LimitTime = Reply::DateTimeOf(row["limit_time"]);
    chapter.IsNew = Reply::FlagFromBool(row["is_new"]);
    chapter.IsClear = Reply::FlagFromBool(row["is_clear"]);
    return Replace(chapter);
}

std::vector<std::string> MissionCommitter::createDeleteSql(const ReplyMap& row) {
    return {DeleteByIntegerKeys(Mission().TableName(), row, {"id"})};
}

std::vector<std::string> MissionCommitter::createUpdateSql(const ReplyMap& row) {
    // A mission with two conditions yields three statements, its own last.
    std::vector<std::string> statements = NestedSql<ClearConditionCommitter>(row["clear_condition"]);
    Append(statements, Replace(Mission(row)));
    return statements;
}

// An entry has no row of its own and no "deleted" flag is read from it; it only carries the two
// lists, and both must be present.
std::vector<std::string> MissionProgressCommitter::getSql() {
    if (!Data()) throw System::NullReferenceException();
    std::vector<std::string> statements;
    for (const ReplyValue& element : *Data()) {
        const ReplyMap* entry = element.AsMap();
        if (!entry) throw System::InvalidCastException();
        // Missions go ahead of chapters within an entry, and entries keep their reply order.
        std::vector<std::string> missions = NestedSql<MissionCommitter>((*entry)["mission"]);
        std::vector<std::string> chapters = NestedSql<ChapterCommitter>((*entry)["chapter"]);
        Append(statements, std::move(missions));
        Append(statements, std::move(chapters));
    }
    return statements;
}

void MissionProgressCommitter::commit() {
    std::vector<std::string> statements;
    try {
        Reply::ForgetLastKeyRead();
        statements = getSql();
    } catch (const std::exception& e) {
        // The log names the outer table, as the nested committers carry no name.
        logRefusedRow(e);
        complete(false);
        return;
    }
    executeStatements(std::move(statements));
}

} // namespace Tovrin1::Network
