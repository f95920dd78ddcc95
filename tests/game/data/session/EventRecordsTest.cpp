/*
 * Builds event records from JSON replies and checks their derived values: the remaining fever
 * time, ranking figures and quota lists. The fever record depends on the global session object,
 * taking its span from there when built and the clock when queried. That object must therefore
 * exist with FeverTimeSpan set before the record is made.
 */
#include "game/data/session/EventRecords.h"
#include "game/data/session/gv.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

TEST(EventRecordsTest, FeverTimeAgainstTheServerClock) {
    gv::Destroy();
    gv& g = gv::Create();
    g.FeverTimeSpan = 1800;
    ReplyMap fever = ReplyFromJson(R"({"friend_count":"3","point":12,"start_date":"2020/01/01 12:00:00"})");
    FeverTime f(&fever);
    EXPECT_EQ(f.FeverSpan.Ticks(), 1800 * System::TimeSpan::TicksPerSecond);
    // The text is the span minus the elapsed time. At 12:10:05, 605 of 1800 seconds have passed,
    // leaving 1195, or 19:55. The end itself still counts as running. 65 seconds past it, minutes
    // and seconds each carry a minus sign. A clock one day before the start also counts as
    // running, with the text held at the full 30:00.
    struct Case {
        const char* now;
        bool running;
        const char* text;
    } cases[] = {{"2020/01/01 12:10:05", true, "19:55"},
                 {"2020/01/01 12:30:00", true, "00:00"},
                 {"2020/01/01 12:31:05", false, "-01:-05"},
                 {"2019/12/31 12:00:00", true, "30:00"}};
    for (const Case& c : cases) {
        g.Now = std::make_shared<TimeNow>();
        g.Now->set_ServerTime(System::DateTime::Parse(System::String::FromUTF8(c.now)));
        g.Now->differenceTime.reset(); // the clock stands still for the table
        EXPECT_EQ(f.isFever(), c.running) << c.now;
        EXPECT_EQ(f.getFeverSpanString(), c.text) << c.now;
    }
    gv::Destroy();
    // The record looks up the session's clock at each query, so it cannot answer once the session
    // is destroyed.
    EXPECT_THROW(f.isFever(), System::NullReferenceException);
}

TEST(EventRecordsTest, RankingAndQuotas) {
    ReplyMap ranking = ReplyFromJson(R"({"ranking_event_state":1,"total_ranking_start_rank":["1",10],
        "my_ranking":4,"my_point":"1200","my_group":2,"is_result_announcement":false})");
    RankingEventInfo r(&ranking);
    EXPECT_EQ(r.MyPoint, 1200);
    // List entries may be text or numbers; both become integers.
    EXPECT_EQ(*r.TotalRankingStartRank, (std::vector<int64_t>{1, 10}));
    // A key missing from the reply leaves a null list, whereas a default-built record holds an
    // empty one.
    EXPECT_FALSE(r.DailyRankingStartRank);
    EXPECT_TRUE(RankingEventInfo().DailyRankingStartRank->empty());
    // my_point is accepted as text, but my_ranking must be a number.
    ReplyMap textRank = With(ranking, "my_ranking", "4");
    EXPECT_THROW(RankingEventInfo{&textRank}, System::InvalidCastException);

    ReplyMap quotas = ReplyFromJson(R"({"2":[{"quota_id":5,"quota_count":1,"quota_count_to":3,"is_achieved":false,
        "items":[{"item_id":1,"item_type":"6","item_name":"n","item_asset_bundle_name":"a","item_rarity":2,
        "item_count":1,"item_icon_background":3,"icon_background":7}]},
        {"quota_id":6,"quota_count":1,"quota_count_to":3,"is_achieved":true,"items":"none"}]})");
    EventQuotaData q(&quotas);
    // There are five slots whatever the reply holds. Its key "2" selects index 2, and the other
    // slots stay empty.
    ASSERT_EQ(q.QuotaData.size(), 5u);
    ASSERT_EQ(q.QuotaData[2].size(), 2u);
    EXPECT_TRUE(q.QuotaData[0].empty());
    EXPECT_EQ(q.QuotaData[2][0]->QuotaType, GameEnum::QuotaType::RankingEvent);
    EXPECT_EQ(q.QuotaData[2][0]->Items[0]->ItemIconBackground, GameEnum::IconBackground::NormalRarity3);
    EXPECT_EQ(q.QuotaData[2][0]->Items[0]->ItemType, GameEnum::Item::Weapon);
    // Text in place of the item list gives an empty list, not an exception.
    EXPECT_TRUE(q.QuotaData[2][1]->Items.empty());
}
