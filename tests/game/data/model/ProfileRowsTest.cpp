/*
 * Commits achievements, config entries, costumes, icons and nationalities through the commit
 * barrier and reads them back, while the player row is written directly with a replace statement.
 * The tables are created first, and each commit is pumped until its callback reports the result.
 * Further checks call the factories alone to pin which kinds of value they refuse.
 */
#include "game/data/commit/Committer.h"
#include "game/data/model/ProfileRows.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/game/data/model/ReplyTestSupport.h"

using namespace Tovrin1::Model;

using ProfileRowsTest = DatabaseFixture;

TEST_F(ProfileRowsTest, AchievementsConfigAndCostumesThroughTheirCommitters) {
    Achievement a;
    Config c;
    Costume co;
    db->createDefaultTables({&a, &c, &co});
    // Achievement flags are numbers, and 1 alone means true, so the 2 in the second record reads
    // as false. The two config records share a key and the later value wins, which also covers a
    // number and a text as values. The costume's numeric asset name 12 is kept as the text "12".
    ReplyMap tables = ReplyFromJson(R"({
      "user_achievement":[{"id":1,"type":29,"condition_count":10,"point":5,"current_count":10,"is_clear":1,"is_receipt":0},
                          {"id":2,"type":3,"condition_count":1,"point":1,"current_count":0,"is_clear":2,"is_receipt":1}],
      "config":[{"key":"server_time","value":5},{"key":"server_time","value":"later"}],
      "user_costume":[{"id":7,"costume_id":70,"name":700,"asset_bundle_name":12}]})");
    bool done = false, allOk = false;
    Tovrin1::Network::CommitBarrier::updateTables(tables, [&](bool ok) {
        done = true;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    EXPECT_TRUE(allOk);
    auto achievements = db->getList<Achievement>({}, {Option(Option::Type::Order_Asc, std::string("id"))});
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_EQ(achievements[0].Type, GameEnum::AchievementType::AchieveAll);
    EXPECT_TRUE(achievements[0].IsClear);
    EXPECT_FALSE(achievements[0].IsReceipt);
    EXPECT_FALSE(achievements[1].IsClear); // 2 is not 1
    auto config = db->get<Config>({TavroLibs::Column("key", std::string("server_time"),
                                                     TavroLibs::Column::ConditionType::Eq)});
    ASSERT_TRUE(config);
    EXPECT_EQ(*config->Value, "later");
    auto costume = db->get<Costume>("7");
    ASSERT_TRUE(costume);
    EXPECT_EQ(*costume->AssetName, "12");

    EXPECT_THROW(Costume::createCostume(ReplyFromJson(R"({"id":7,"costume_id":70,"name":"x","asset_bundle_name":"a"})")),
                 System::InvalidCastException);
    // The boolean true is refused for "is_clear": this factory wants the number form, the reverse
    // of the gift factory's "received".
    EXPECT_THROW(Achievement::createAchievement(ReplyFromJson(
                     R"({"id":1,"type":1,"condition_count":1,"point":1,"current_count":1,"is_clear":true,"is_receipt":0})")),
                 System::InvalidCastException);
}

TEST_F(ProfileRowsTest, IconsNationalitiesAndThePlayerRow) {
    UserIcon icon;
    Nationality nationality;
    Tovrin1::Model::User user;
    db->createDefaultTables({&icon, &nationality, &user});
    // The second nationality is a removal of id 5, which was never stored. The commit still
    // reports success, so removing an absent row is not an error.
    ReplyMap tables = ReplyFromJson(R"({"user_icon":[{"id":1,"icon_id":10,"name":3,"asset_bundle_name":7}],
        "nationality":[{"nationality_id":81,"name":810},{"id":5,"deleted":true}]})");
    bool done = false, allOk = false;
    Tovrin1::Network::CommitBarrier::updateTables(tables, [&](bool ok) {
        done = true;
        allOk = ok;
    });
    ASSERT_TRUE(PumpUntil([&] {
        Tovrin1::Network::CommitBarrier::UpdateAll();
        return done;
    }));
    EXPECT_TRUE(allOk);
    auto icons = db->getList<UserIcon>({});
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(*icons[0].Name, "3");
    EXPECT_EQ(*icons[0].AssetName(), "7");
    EXPECT_EQ(*db->get<Nationality>("81")->Name, "810");

    db->execute(TavroLibs::SqlBuilder::replace("user", Tovrin1::Model::User::createUser(
                                                           ReplyFromJson(R"({"id":1001,"name":"Rider"})")).serialize()));
    EXPECT_EQ(*db->get<Tovrin1::Model::User>("1001")->Name, "Rider");
    EXPECT_THROW(Tovrin1::Model::User::createUser(ReplyFromJson(R"({"name":"x"})")), System::KeyNotFoundException);
    // Written out instead of using EXPECT_THROW because the message is checked as well. The record
    // has "id" but no "nationality_id", and the text must match exactly, spelling included.
    try {
        Nationality::createNationality(ReplyFromJson(R"({"id":1,"name":2})"));
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "!!!!Assetion Failed!!!!");
    }
}
