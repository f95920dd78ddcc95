#include "game/data/commit/MissionCommitters.h"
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

ReplyList ListFromJson(const std::string& json) {
    ReplyValue v;
    std::string error;
    EXPECT_TRUE(ParseReplyJson(json, v, error)) << error;
    return v.AsList() ? *v.AsList() : ReplyList();
}

} // namespace

TEST(CommitterTest, StatementsKeepRowOrderWithNestedTablesFirst) {
    MissionProgressCommitter progress;
    ReplyList entries = ListFromJson("[{\"mission\":[" + MissionJson(1001, std::string("[") + kCondition + "]") +
                                     R"(,{"id":1002,"deleted":true}],"chapter":[)" + kChapter + "]}]");
    progress.stage(&entries);
    std::vector<std::string> sql = progress.getSql();
    ASSERT_EQ(sql.size(), 4u);
    EXPECT_EQ(sql[0].rfind("INSERT OR REPLACE INTO clear_condition(", 0), 0u);
    EXPECT_EQ(sql[1].rfind("INSERT OR REPLACE INTO mission(", 0), 0u);
    EXPECT_EQ(sql[2], "DELETE FROM mission WHERE id = 'MTAwMg==' ;");
    EXPECT_EQ(sql[3].rfind("INSERT OR REPLACE INTO chapter(", 0), 0u);

    ReplyList removal = ListFromJson(R"([{"id":3,"type":1,"target_id":101,"deleted":true}])");
    ClearConditionCommitter conditions;
    conditions.stage(&removal);
    EXPECT_EQ(conditions.getSql(),
              std::vector<std::string>{"DELETE FROM clear_condition WHERE id = 'Mw==' AND type = 'MQ==' AND "
                                       "target_id = 'MTAx' ;"});

    MissionCommitter mission;
    ReplyList noConditions = ListFromJson("[" + MissionJson(5, "[]") + "]");
    mission.stage(&noConditions);
    EXPECT_EQ(mission.getSql().size(), 1u);
    ReplyList textDeleted = ListFromJson(R"([{"id":5,"deleted":1}])");
    mission.stage(&textDeleted);
    EXPECT_THROW(mission.getSql(), System::InvalidCastException);
    EXPECT_FALSE(CommitterFactory::create("no_such_table"));
}

using CommitBarrierTest = DatabaseFixture;

TEST_F(CommitBarrierTest, ReplyTablesCommitInOrderAndFailuresDoNotHang) {
    Mission m;
    Chapter c;
    ClearCondition cc;
    db->createDefaultTables({&m, &c, &cc});

    ReplyValue tables;
    std::string error;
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
    ASSERT_TRUE(PumpUntil([&] {
        CommitBarrier::UpdateAll();
        return calls > 0;
    }));
    EXPECT_TRUE(allOk);
    // The mission written by the first table is removed by the second: document order held.
    EXPECT_EQ(db->count("mission", {}), 0);
    EXPECT_EQ(db->count("clear_condition", {}), 1);
    EXPECT_EQ(db->count("chapter", {}), 1);

    // A refused row (no "stamina") fails its committer; the others still write and the barrier still calls back.
    ReplyMap bad = ReplyFromJson("{\"mission\":[" + MissionJson(7, "[]") + "],\"mission_progress\":[]}");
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
    EXPECT_EQ(calls, 0);
    CommitBarrier::UpdateAll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CommitBarrier::RunningCount(), 0u);
}

// A refused row's log line names the reply table and the field that was being read: a missing member and a value
// of another kind.
TEST_F(CommitBarrierTest, ARefusedRowsLogLineNamesTheTableAndTheField) {
    Mission m;
    Chapter c;
    ClearCondition cc;
    db->createDefaultTables({&m, &c, &cc});
    const ReplyMap row = *ListFromJson("[" + MissionJson(7, "[]") + "]").at(0).AsMap();
    ReplyMap wrongKind = row;
    wrongKind.Set("stamina", ReplyValue(std::string("five")));
    const std::pair<ReplyMap, const char*> cases[] = {
        {Without(row, "stamina"), "reply table mission not written: field stamina: !!!!Assetion Failed!!!!"},
        {wrongKind,
         "reply table mission not written: field stamina: Cannot cast from source type to destination type."},
    };
    for (const auto& [refused, line] : cases) {
        LogCapture log;
        std::unique_ptr<CommitterBase> committer = CommitterFactory::create("mission");
        ASSERT_NE(committer, nullptr);
        const ReplyList rows{ReplyValue(refused)};
        committer->commit(&rows);
        EXPECT_TRUE(committer->Failed());
        EXPECT_TRUE(log.Contains(line)) << log.Text();
    }
}
