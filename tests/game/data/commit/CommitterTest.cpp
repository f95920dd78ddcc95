/*
 * Turns reply rows, parsed from JSON, into SQL statements and checks them in two ways: as text, by
 * staging rows and asking for the statements, and in a real database, by running a commit barrier
 * until it calls back. The text tests need no database and see exceptions directly, while commit
 * and the barrier turn the same exceptions into a failed flag, a log line and a false result.
 * Barrier tests must create their tables first and keep calling UpdateAll, since nothing is
 * reported without it.
 */
#include "game/data/commit/MissionCommitters.h"
#include "game/data/commit/TableCommitters.h"
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/Mission.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <utility>

using namespace Tovrin1::Network;
using namespace Tovrin1::Model;

namespace {

// The conditions are pasted in as raw JSON, so the caller passes a whole list, "[]" included. The
// chapter is fixed at 11 to match kChapter.
std::string MissionJson(int id, const std::string& conditions) {
    return R"({"id":)" + std::to_string(id) + R"(,"mission_category":0,"chapter_id":11,"theme":0,"name":1,
      "description":2,"stamina":5,"clear_rank":0,"clear_count":0,"play_count":0,"mission_point":0,
      "mission_threshold_point":0,"asset_bundle_name":"a","demo_on_start":0,"recommend_item":{},"kor":1,
      "experience":1,"orbium_experience":1,"reward_items":null,"clear_condition":)" +
           conditions + "}";
}

const char* kCondition =
    R"({"id":1,"mission_id":1001,"type":0,"target_id":9,"target_name":90,"need_value":3,"icon_asset_bundle_name":"i"})";
const char* kChapter =
    R"({"mission_category":0,"chapter_id":11,"name":300,"limit_time":"2030/05/06 07:08:09","is_new":true,"is_clear":false})";

// A parse error is only recorded, not fatal, and anything that is not a list comes back as an
// empty one, so the caller goes on with no rows.
ReplyList ListFromJson(const std::string& json) {
    ReplyValue v;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(json, v, error)) << error;
    return v.AsList() ? *v.AsList() : ReplyList();
}

} // namespace

TEST(CommitterTest, StatementsKeepRowOrderWithNestedTablesFirst) {
    MissionProgressCommitter progress;
    // One entry with two missions and a chapter gives four statements: the condition nested in
    // mission 1001, mission 1001 itself, the removal of 1002, then the chapter.
    ReplyList entries = ListFromJson("[{\"mission\":[" + MissionJson(1001, std::string("[") + kCondition + "]") +
                                     R"(,{"id":1002,"deleted":true}],"chapter":[)" + kChapter + "]}]");
    // The list goes in by address and the statements are built later, in getSql, so it is a named
    // local that outlives both calls.
    progress.stage(&entries);
    std::vector<std::string> sql = progress.getSql();
    ASSERT_EQ(sql.size(), 4u);
    EXPECT_EQ(sql[0].rfind("INSERT OR REPLACE INTO clear_condition(", 0), 0u);
    EXPECT_EQ(sql[1].rfind("INSERT OR REPLACE INTO mission(", 0), 0u);
    // Values are written as Base64 of their text: MTAwMg== is "1002".
    EXPECT_EQ(sql[2], "DELETE FROM mission WHERE id = 'MTAwMg==' ;");
    EXPECT_EQ(sql[3].rfind("INSERT OR REPLACE INTO chapter(", 0), 0u);

    ReplyList removal = ListFromJson(R"([{"id":3,"type":1,"target_id":101,"deleted":true}])");
    ClearConditionCommitter conditions;
    conditions.stage(&removal);
    EXPECT_EQ(conditions.getSql(),
              std::vector<std::string>{"DELETE FROM clear_condition WHERE id = 'Mw==' AND type = 'MQ==' AND "
                                       "target_id = 'MTAx' ;"});

    MissionCommitter mission;
    // An empty condition list is accepted and adds nothing, leaving the mission's own INSERT.
    ReplyList noConditions = ListFromJson("[" + MissionJson(5, "[]") + "]");
    mission.stage(&noConditions);
    EXPECT_EQ(mission.getSql().size(), 1u);
    // The removal mark must be a real boolean. The number 1 is neither taken as true nor ignored,
    // and the error appears when the statements are built, not at stage.
    ReplyList textDeleted = ListFromJson(R"([{"id":5,"deleted":1}])");
    mission.stage(&textDeleted);
    EXPECT_THROW(mission.getSql(), System::InvalidCastException);
    // An unknown name gives an empty pointer, not an exception.
    EXPECT_FALSE(CommitterFactory::create("no_such_table"));
}

// Every committer's local table and removal keys, in order, each read as a 64-bit integer: a removal row of every
// reply table the factory knows (and of the three nested tables) gives the one DELETE on those keys.
TEST(CommitterTest, EveryTablesRemovalDeletesOnItsOwnKeys) {
    // The reply's name for a table and the local one can differ, as with user_bike and bike. The
    // order of the keys matters, because the WHERE clause is compared as exact text.
    struct Case {
        const char* replyTable;
        const char* localTable;
        std::vector<const char*> keys;
    };
    // This list is kept by hand: a committer added to the factory is not covered until it gets a
    // row here.
    const std::vector<Case> cases = {
        {"user_achievement", "achievement", {"id"}},
        {"user_bike", "bike", {"id"}},
        {"boss", "boss", {"entry_id", "mission_id"}},
        {"config", "config", {"key"}},
        {"user_costume", "costume", {"id"}},
        {"daily_mission_chapter", "daily_mission_chapter", {"chapter_id"}},
        {"end_user_raid", "end_raid", {"user_raid_id"}},
        {"enemy", "enemy", {"entry_id", "mission_id"}},
        {"event", "event", {"event_id"}},
        {"event_mission", "event_mission", {"event_mission_id"}},
        {"user_friend", "friend", {"id"}},
        {"user_friend_request", "friend_request", {"id"}},
        {"gem_exchange", "gem_exchange", {"id"}},
        {"user_gift", "gift", {"id"}},
        {"user_item", "item", {"id"}},
        {"mission", "mission", {"id"}},
        {"nationality", "nationality", {"id"}},
        {"user_orbium", "orbium", {"id"}},
        {"rescue_user_raid", "rescue_raid", {"user_raid_id"}},
        {"roulette", "roulette", {"id", "type"}},
        {"running_user_raid", "running_raid", {"user_raid_id"}},
        {"shop", "shop", {"shop_id"}},
        {"user_supporter", "supporter", {"id"}},
        {"supporter_talk", "supporter_talk", {"id"}},
        {"unlock_bike", "unlock_bike", {"id"}},
        {"unlock_weapon", "unlock_weapon", {"id"}},
        {"user_icon", "user_icon", {"id"}},
        {"way_of_take_material", "way_of_take_material", {"id", "item_id", "mission_id"}},
        {"user_weapon", "weapon", {"id"}},
        {"chapter", "chapter", {"chapter_id", "mission_category"}},
        {"clear_condition", "clear_condition", {"id", "type", "target_id"}},
        {"supporter_skill", "supporter_skill", {"id", "supporter_skill_id"}},
    };
    // Key values 12, 3, 101 in order; the statement writes them as Base64 text.
    const std::vector<std::pair<int, const char*>> values = {{12, "MTI="}, {3, "Mw=="}, {101, "MTAx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replyTable);
        std::unique_ptr<CommitterBase> committer;
        // These three are built by type, not looked up by name. Chapter and clear_condition rows,
        // for example, arrive inside mission_progress and mission rows.
        if (std::string(c.replyTable) == "chapter")
            committer = std::make_unique<ChapterCommitter>();
        else if (std::string(c.replyTable) == "clear_condition")
            committer = std::make_unique<ClearConditionCommitter>();
        else if (std::string(c.replyTable) == "supporter_skill")
            committer = std::make_unique<SupporterSkillCommitter>();
        else
            committer = CommitterFactory::create(c.replyTable);
        ASSERT_TRUE(committer);
        std::string row = R"({"deleted":true)", where;
        // For boss this gives the row {"deleted":true,"entry_id":12,"mission_id":3 and the clause
        // entry_id = 'MTI=' AND mission_id = 'Mw==' with a space at its end. The closing brace and
        // the semicolon are added below. There are three values, so a case can have three keys at
        // most.
        for (size_t i = 0; i < c.keys.size(); ++i) {
            row += std::string(",\"") + c.keys[i] + "\":" + std::to_string(values[i].first);
            where += std::string(i == 0 ? "" : "AND ") + c.keys[i] + " = '" + values[i].second + "' ";
        }
        ReplyList rows = ListFromJson("[" + row + "}]");
        committer->stage(&rows);
        EXPECT_EQ(committer->getSql(),
                  std::vector<std::string>{std::string("DELETE FROM ") + c.localTable + " WHERE " + where + ";"});
        // A key given as text is no 64-bit integer: the removal fails.
        ReplyList textKey = ListFromJson(R"([{"deleted":true,")" + std::string(c.keys[0]) + R"(":"12"}])");
        // Only the first key is present, as text. For tables with several keys the expected cast
        // error therefore also shows that the first key is read before the missing ones are looked
        // for.
        committer->stage(&textKey);
        EXPECT_THROW(committer->getSql(), System::InvalidCastException);
    }
    // The progress committer writes only the lists of its entries; a removal mark on an entry is not looked at.
    std::unique_ptr<CommitterBase> progress = CommitterFactory::create("mission_progress");
    ASSERT_TRUE(progress);
    ReplyList marked = ListFromJson(R"([{"deleted":true,"mission":[],"chapter":[]}])");
    progress->stage(&marked);
    EXPECT_TRUE(progress->getSql().empty());
}

// The nested lists a row must carry are plain lookups (a row without one fails), the event's missions only when
// present; a config write takes the text form of any value.
TEST(CommitterTest, NestedListsAreRequiredWhereTheRowCarriesThem) {
    // Runs one row through the factory's committer without a database. Exceptions from getSql pass
    // straight out, which the EXPECT_THROW lines rely on.
    const auto sqlOf = [](const char* table, const std::string& json) {
        std::unique_ptr<CommitterBase> committer = CommitterFactory::create(table);
        EXPECT_TRUE(committer);
        ReplyList rows = ListFromJson("[" + json + "]");
        committer->stage(&rows);
        return committer->getSql();
    };
    // These rows hold nothing but their id, and the error expected is the failed lookup of a key,
    // not a cast error.
    EXPECT_THROW(sqlOf("mission", R"({"id":5})"), System::KeyNotFoundException);
    EXPECT_THROW(sqlOf("user_supporter", R"({"id":3})"), System::KeyNotFoundException);
    EXPECT_THROW(sqlOf("event_mission", R"({"event_mission_id":70})"), System::KeyNotFoundException);
    const std::string event =
        R"({"event_id":7,"name":1,"description":2,"is_reward":true,"is_ranking":false,"mission_category":2,
            "event_menu_type":12,"asset_bundle_name":"ev","start_date":"2030/01/01 00:00:00",
            "end_date":"2030/01/31 00:00:00","url":"u","campaign_asset_name":"c","ranking_result_description":3,
            "first_half_end_date":"2030/01/15 00:00:00","second_half_end_date":"2030/01/30 00:00:00",
            "ranking_result_asset_bundle_name":"rr","ranking_result_campaign_asset_name":"rc","bgm_id":4})";
    // The event has no list of missions, so the single statement is its own INSERT.
    const std::vector<std::string> written = sqlOf("event", event);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("INSERT OR REPLACE INTO event(", 0), 0u);

    const std::vector<std::string> config = sqlOf("config", R"({"key":"volume","value":5})");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].rfind("INSERT OR REPLACE INTO config(", 0), 0u);
    // Unlike a removal key, which must be an integer, a config value of any kind is first turned
    // into text, and NQ== is Base64 of "5". The search covers the whole statement, so the column's
    // position is not fixed here.
    EXPECT_NE(config[0].find("'NQ=='"), std::string::npos) << "the value 5 as the text \"5\": " << config[0];
}

using CommitBarrierTest = DatabaseFixture;

TEST_F(CommitBarrierTest, ReplyTablesCommitInOrderAndFailuresDoNotHang) {
    Mission m;
    Chapter c;
    ClearCondition cc;
    // The barrier writes to the real tables, so each one the reply touches, nested ones included,
    // must exist beforehand.
    db->createDefaultTables({&m, &c, &cc});

    ReplyValue tables;
    std::string error;
    // The unknown table comes first to show that it is passed over without spoiling the result or
    // stopping the tables after it.
    ASSERT_TRUE(ParseReplyJson("{\"unknown\":[1],\"mission\":[" +
                                   MissionJson(1001, std::string("[") + kCondition + "]") +
                                   "],\"mission_progress\":[{\"mission\":[{\"id\":1001,\"deleted\":true}],"
                                   "\"chapter\":[" +
                                   kChapter + "]}]}",
                               tables, error))
        << error;
    int calls = 0;
    bool allOk = false;
    CommitBarrier::updateTables(*tables.AsMap(), [&](bool ok) {
        ++calls;
        allOk = ok;
    });
    // The callback comes from UpdateAll, so the test has to drive the barrier itself. Waiting here
    // also keeps the locals captured by reference alive until the callback has used them.
    ASSERT_TRUE(PumpUntil([&] {
        CommitBarrier::UpdateAll();
        return calls > 0;
    }));
    EXPECT_TRUE(allOk);
    // The mission written by the first table is removed by the second: document order held.
    EXPECT_EQ(db->count("mission", {}), 0);
    // The removal deletes the mission row alone; the condition written along with mission 1001
    // stays.
    EXPECT_EQ(db->count("clear_condition", {}), 1);
    EXPECT_EQ(db->count("chapter", {}), 1);

    // A refused row (no "stamina") fails its committer; the others still write and the barrier still calls back.
    ReplyMap bad = ReplyFromJson("{\"mission\":[" + MissionJson(7, "[]") + "],\"mission_progress\":[]}");
    // Mission 7 loses its stamina and is refused, while mission 8 arrives through the other
    // committer. The count of 1 below is mission 8: one failure turns the overall result false but
    // does not undo or block the other table.
    ReplyMap refused = Without(*bad["mission"].AsList()->at(0).AsMap(), "stamina");
    bad.Set("mission", ReplyList{refused});
    bad.Set("mission_progress",
            ReplyList{ReplyFromJson("{\"mission\":[" + MissionJson(8, "[]") + "],\"chapter\":[]}")});
    calls = 0;
    CommitBarrier::updateTables(bad, [&](bool ok) {
        ++calls;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        CommitBarrier::UpdateAll();
        return calls > 0;
    }));
    EXPECT_FALSE(allOk);
    EXPECT_EQ(db->count("mission", {}), 1);

    // No known table: a barrier over nothing calls back at its first check.
    calls = 0;
    CommitBarrier::updateTables(ReplyFromJson(R"({"unknown":[]})"), [&](bool ok) { calls += ok; });
    // Even with nothing to write, the callback never runs inside updateTables, so a caller can
    // finish its own setup first.
    EXPECT_EQ(calls, 0);
    CommitBarrier::UpdateAll();
    EXPECT_EQ(calls, 1);
    // A finished barrier must leave the running list, or later UpdateAll calls would go on
    // visiting it.
    EXPECT_EQ(CommitBarrier::RunningCount(), 0u);
}

// A refused row's log line names the reply table and the field that was being read: a missing member and a value
// of another kind.
TEST_F(CommitBarrierTest, ARefusedRowsLogLineNamesTheTableAndTheField) {
    Mission m;
    Chapter c;
    ClearCondition cc;
    db->createDefaultTables({&m, &c, &cc});
    // The map is copied out, because the list it comes from is a temporary that ends with this
    // statement.
    const ReplyMap row = *ListFromJson("[" + MissionJson(7, "[]") + "]").at(0).AsMap();
    ReplyMap wrongKind = row;
    // The field is present but holds text, so reading it fails on the kind of value and gives a
    // different message from a missing field.
    wrongKind.Set("stamina", ReplyValue(std::string("five")));
    const std::pair<ReplyMap, const char*> cases[] = {
        {Without(row, "stamina"), "reply table mission not written: field stamina: !!!!Assetion Failed!!!!"},
        {wrongKind,
         "reply table mission not written: field stamina: Cannot cast from source type to destination type."},
    };
    for (const auto& [refused, line] : cases) {
        // A fresh capture for each case keeps the first case's line from satisfying the second.
        LogCapture log;
        std::unique_ptr<CommitterBase> committer = CommitterFactory::create("mission");
        ASSERT_NE(committer, nullptr);
        const ReplyList rows{ReplyValue(refused)};
        // Here commit is called instead of getSql: the error must not escape but show up as Failed
        // and as the log line.
        committer->commit(&rows);
        EXPECT_TRUE(committer->Failed());
        EXPECT_TRUE(log.Contains(line)) << log.Text();
    }
}
