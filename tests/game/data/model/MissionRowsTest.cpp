/*
 * Follows missions, chapters, clear conditions and rewards from reply JSON to a database row and
 * back, and checks the SQL that rebuilds tables by server key. The rows are written directly with
 * a replace statement, not through the committers, so these tests cover the models' own serialize
 * and read-back. The rebuild tests first compare the statement texts and then run them as one
 * batch on a store without the tables.
 */
#include "game/data/model/Chapter.h"
#include "game/data/model/ClearCondition.h"
#include "game/data/model/Mission.h"
#include "game/data/model/Reward.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"

using namespace Tovrin1::Model;
using TavroLibs::Column;
using TavroLibs::SqlBuilder;
using Cond = Column::ConditionType;

namespace {

// "reward_items" is JSON held inside a text, not a nested object. "recommend_item" names just the
// item bonus and "creatable_equipments" just the clear reward, so the other reward kinds exercise
// the defaults.
const char* kMissionJson = R"({
  "id": 1001, "mission_category": 3, "chapter_id": 11, "theme": 1, "name": 5001, "description": "d",
  "stamina": 5, "clear_rank": 4, "clear_count": 2, "play_count": 3, "mission_point": 10,
  "mission_threshold_point": 20, "asset_bundle_name": "m1001", "demo_on_start": 1,
  "recommend_item": {"item_bonus": {"name": 7, "type": 6, "rarity": 3, "asset_bundle_name": "w", "count": 2}},
  "kor": 100, "experience": 50, "orbium_experience": 30, "reward_items": "{\"clear_reward\":[]}",
  "mission_limit_rate": 150,
  "creatable_equipments": {"clear_reward": {"material_name": 1, "name": 2, "rarity": 5, "asset_bundle_name": "c"}}
})";

// Turns the row into its columns and runs one replace statement, so a row with the same key values
// takes the place of the stored one. The table has to exist already.
template <class T> void Write(Database& db, const T& row) {
    db.execute(SqlBuilder::replace(row.TableName(), row.serialize()));
}

} // namespace

TEST(MissionRowsTest, MissionFromAReplyRecord) {
    Mission m(ReplyFromJson(kMissionJson));
    EXPECT_EQ(*m.Id, "1001");
    EXPECT_EQ(m.Category, GameEnum::MissionCategory::Raid);
    EXPECT_EQ(m.ClearRank, GameEnum::ClearRank::S);
    EXPECT_EQ(*m.Name, "5001");
    EXPECT_EQ(*m.EventMissionId, "0");
    // The reply gives the rate in percent: 150 becomes 1.5. The weak element rate is absent from
    // the fixture and becomes 0.
    EXPECT_FLOAT_EQ(m.MissionLimitRate, 1.5f);
    EXPECT_EQ(m.WeakElementLimitRate, 0.0f);
    // A reward kind missing from the reply still gets an object with default values, so callers
    // can follow these pointers without a null check.
    EXPECT_EQ(m.RecommendFromFirstReward->Name, 0);
    EXPECT_EQ(m.RecommendFromClearReward->ItemType, GameEnum::Item::Weapon);
    EXPECT_EQ(m.RecommendFromClearReward->IconBackground, GameEnum::IconBackground::KorAndGem);
    EXPECT_EQ(m.CreatableFromClearReward->Rarity, GameEnum::Rarity::Sr);
    EXPECT_EQ(m.CreatableFromFirstReward->Name, 0);
    // Both kinds are missing from the fixture, yet each has its own default object; a shared one
    // would let a change to the first show up in the second.
    EXPECT_NE(m.CreatableFromFirstReward, m.CreatableFromItemBonus);
    // Unlike the reward items above, these groups stay null when the reply leaves them out.
    EXPECT_FALSE(m.CourseGroup || m.BossList || m.LotteryRewards || m.ClearRewards);

    ReplyMap full = ReplyFromJson(kMissionJson);
    EXPECT_EQ(*Mission(With(full, "event_mission_id", 30101)).EventMissionId, "30101");
    EXPECT_THROW(Mission(Without(full, "reward_items")), System::KeyNotFoundException);
    // A null asset name has no text form: the mission is refused, not kept without its name.
    EXPECT_THROW(Mission(With(full, "asset_bundle_name", ReplyValue())), System::NullReferenceException);
    EXPECT_EQ(*Mission(With(full, "asset_bundle_name", 77)).AssetName(), "77");
    // The id is text in the row but has to be a number in the reply; the text "1001" is refused
    // although it has the same digits.
    EXPECT_THROW(Mission(With(full, "id", "1001")), System::InvalidCastException);
    EXPECT_THROW(Mission(With(full, "recommend_item", ReplyList{})), System::NullReferenceException);
    EXPECT_THROW(Mission().serialize(), System::NullReferenceException);
    Mission::Course course(ReplyFromJson(R"({"index":2,"unit":7})"));
    // Compared as written JSON, which covers the keys, their order and the kinds of the values in
    // one step.
    EXPECT_EQ(WriteReplyJson(ReplyValue(course.createTable())), WriteReplyJson(ReplyFromJson(R"({"index":2,"unit":7})")));
}

using MissionRowsDbTest = DatabaseFixture;

TEST_F(MissionRowsDbTest, RowsSurviveTheDatabaseRoundTrip) {
    Mission mission(ReplyFromJson(kMissionJson));
    // A chapter's flags arrive as the texts "1" and "0". The number 1 is refused further down, so
    // the factory does not accept both forms.
    Chapter chapter = Chapter::createChapter(ReplyFromJson(
        R"({"mission_category":0,"chapter_id":11,"name":300,"limit_time":"2030/05/06 07:08:09","is_new":"1","is_clear":"0"})"));
    ClearCondition condition = ClearCondition::createClearCondition(ReplyFromJson(
        R"({"id":1,"mission_id":1001,"type":1,"target_id":9,"target_name":90,"need_value":3,"icon_asset_bundle_name":"i"})"));
    ReplyMap rewardJson = ReplyFromJson(
        R"({"item_id":5001,"type":6,"name":77,"rarity":3,"count":1,"rank":1,"asset_bundle_name":"r","is_first":true,"is_achieved":false})");
    // The reward record has no mission id of its own; the caller passes it as the second argument,
    // and it becomes the "mission_id" used in the queries below.
    Reward reward(rewardJson, std::string("1001"));
    EXPECT_EQ(reward.Level, 1);
    EXPECT_EQ(reward.PocketCount, 1);
    EXPECT_THROW(Chapter::createChapter(With(ReplyFromJson(R"({"mission_category":0,"chapter_id":1,"name":1,
        "limit_time":"2030/1/1 0:0:0","is_new":1,"is_clear":"0"})"), "is_new", 1)), System::InvalidCastException);

    std::vector<const TavroLibs::IModel*> models = {&mission, &chapter, &condition, &reward};
    db->createDefaultTables(models);
    Write(*db, mission);
    Write(*db, chapter);
    Write(*db, condition);
    Write(*db, reward);
    // Same eight key values replace; another pocket index adds a row.
    Reward later(With(rewardJson, "count", 5), std::string("1001"));
    Write(*db, later);
    // Three writes leave two rows: the second replaced the first, and this one differs in the key
    // by its pocket index 2.
    Write(*db, Reward(With(rewardJson, "pocket_index", 2), std::string("1001")));
    EXPECT_EQ(db->count("reward", {}), 2);

    auto m = db->get<Mission>("1001");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->serialize().size(), mission.serialize().size());
    auto written = mission.serialize();
    auto read = m->serialize();
    // Each column is compared as the SQL text of its value, so a value that changed kind or lost
    // precision on the way through the database would show. The column name is printed on failure
    // to point at the field.
    for (size_t i = 1; i < written.size(); ++i) // after update_date
        EXPECT_EQ(SqlBuilder::getDataSql(read[i].Data), SqlBuilder::getDataSql(written[i].Data)) << written[i].Name;
    EXPECT_FLOAT_EQ(m->MissionLimitRate, 1.5f);

    auto chapters = db->getList<Chapter>({});
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_TRUE(chapters[0].IsNew);
    EXPECT_FALSE(chapters[0].IsClear);
    EXPECT_EQ(chapters[0].LimitTime.Ticks(), chapter.LimitTime.Ticks());

    auto conditions = db->getList<ClearCondition>({Column("mission_id", std::string("1001"), Cond::Eq)});
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(conditions[0].ConditionType, GameEnum::MissionConditionType::Boss);
    EXPECT_EQ(*conditions[0].AssetName(), "i");

    // The flag is stored as an integer, so the filter compares with 1. Rows come in pocket order:
    // the reward without a "pocket_index" sorts before the one with 2, so firsts[0] is the
    // replaced row with count 5.
    auto firsts = db->getList<Reward>({Column("mission_id", std::string("1001"), Cond::Eq),
                                       Column("is_first", int64_t(1), Cond::Eq, Column::ConjuctionType::And)},
                                      {Option(Option::Type::Order_Asc, std::string("pocket_index"))});
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0].Count, 5);
    EXPECT_EQ(firsts[0].Type, GameEnum::Item::Weapon);
    EXPECT_EQ(*firsts[0].ItemId, "5001");

    // A copy is spoiled so that the stored condition stays intact. A missing target name makes
    // serialize throw instead of writing a NULL.
    ClearCondition unset = condition;
    unset.TargetName.reset();
    EXPECT_THROW(unset.serialize(), System::NullReferenceException);
}

// Every key the server may name for a rebuild and the local tables it drops and makes again, in order.
TEST(RecreateKeysTest, EachServerKeyRebuildsItsOwnTables) {
    // The keys are the server's names and often differ from the local table names, as with
    // "skills" and "supporter_skill". The last entry covers a key that stands for two tables.
    const std::vector<std::pair<const char*, std::vector<const char*>>> keys = {
        {"user_achievement", {"achievement"}}, {"user_bike", {"bike"}}, {"clear_condition", {"clear_condition"}},
        {"config", {"config"}}, {"user_costume", {"costume"}}, {"daily_mission_chapter", {"daily_mission_chapter"}},
        {"end_user_raid", {"end_raid"}}, {"event", {"event"}}, {"event_mission", {"event_mission"}},
        {"friend", {"friend"}}, {"friend_request", {"friend_request"}}, {"gem_exchange", {"gem_exchange"}},
        {"user_gift", {"gift"}}, {"user_item", {"item"}}, {"user_orbium", {"orbium"}},
        {"nationality", {"nationality"}}, {"rescue_user_raid", {"rescue_raid"}}, {"roulette", {"roulette"}},
        {"running_user_raid", {"running_raid"}}, {"shop", {"shop"}}, {"user_supporter", {"supporter"}},
        {"skills", {"supporter_skill"}}, {"supporter_talk", {"supporter_talk"}}, {"unlock_bike", {"unlock_bike"}},
        {"unlock_weapon", {"unlock_weapon"}}, {"user_icon", {"user_icon"}},
        {"way_of_take_material", {"way_of_take_material"}}, {"user_weapon", {"weapon"}},
        {"mission_progress", {"chapter", "mission"}}};
    for (const auto& [key, tables] : keys) {
        SCOPED_TRACE(key);
        const std::vector<std::string> texts = Database::recreate(key);
        // A table takes two statements, its drop and then its create. For "mission_progress" that
        // makes four: texts 0 and 1 belong to chapter, 2 and 3 to mission.
        ASSERT_EQ(texts.size(), 2 * tables.size());
        for (size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(texts[2 * i], std::string("DROP TABLE ") + tables[i]);
            // rfind with start position 0 can match at the beginning alone, so this is a prefix
            // test; the column list after the bracket is left open.
            EXPECT_EQ(texts[2 * i + 1].rfind(std::string("CREATE TABLE IF NOT EXISTS ") + tables[i] + "(", 0), 0u);
        }
    }
    // The local names of tables the server keys differently rebuild nothing.
    for (const char* local : {"bike", "supporter_skill", "user_friend", "weapon"})
        EXPECT_TRUE(Database::recreate(local).empty()) << local;
}

TEST_F(MissionRowsDbTest, RecreateDropsAndMakesTheKeyedTablesAgain) {
    std::vector<std::string> texts = Database::recreate("mission_progress");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "DROP TABLE chapter");
    EXPECT_EQ(texts[1].rfind("CREATE TABLE IF NOT EXISTS chapter( update_date TEXT , mission_category TEXT ", 0), 0u);
    EXPECT_EQ(texts[2], "DROP TABLE mission");
    EXPECT_TRUE(Database::recreate("").empty());
    // A second request gives the same statements, so asking for them uses nothing up and changes
    // nothing in the store.
    EXPECT_EQ(Database::recreate("mission_progress"), texts);

    // Run as one batch on a store that lacks the tables: the failing drops are skipped, the creates still run.
    bool ok = false, done = false;
    // The callback writes to ok and done by reference, so the test has to pump until it has run
    // before those locals go away. A true result here means that failed drops do not fail the
    // batch.
    db->execute(texts, DatabaseResultCallback([&](bool result) {
                    ok = result;
                    done = true;
                }));
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(db->exists("chapter") && db->exists("mission"));
}
