/*
 * Exercises the login records: the count of days since the previous login, and the bonus, campaign
 * and invitation data read from replies. The day count compares the session clock with a date kept
 * in the preferences. A clock must be set before it is updated, and the stored date decides the
 * result.
 */
#include "game/data/session/LoginRecords.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

TEST(LoginRecordsTest, LoginIntervalCountsCalendarDays) {
    Preferences::SetBackend({});
    gv::Destroy();
    gv& g = gv::Create();
    ASSERT_TRUE(g.MyLoginInterval);
    EXPECT_THROW(g.MyLoginInterval->updateLoginInterval(), System::NullReferenceException); // no clock yet
    // Whole dates are compared, not hours: 23:00 to 00:30 across New Year is 90 minutes but counts
    // as one day. 28 February to 1 March is one day in 2015 and two in the leap year 2016. A null
    // previous login means nothing was stored, which gives 0.
    struct Case {
        const char* previous;
        const char* today;
        int32_t days;
    } cases[] = {{nullptr, "2015/03/01 10:00:00", 0},
                 {"2015/02/28 10:00:00", "2015/03/01 10:00:00", 1},
                 {"2016/02/28 10:00:00", "2016/03/01 10:00:00", 2},
                 {"2014/12/31 23:00:00", "2015/01/01 00:30:00", 1}};
    for (const Case& c : cases) {
        // Empties the store so that a row does not see the date left by the row before.
        Preferences::SetBackend({});
        if (c.previous) {
            g.Now = std::make_shared<TimeNow>(c.previous);
            g.MyLoginInterval->saveLoginTime();
        }
        g.Now = std::make_shared<TimeNow>(c.today);
        g.MyLoginInterval->updateLoginInterval();
        EXPECT_EQ(g.MyLoginInterval->IntervalDays, c.days) << c.today;
    }
    // The update also stores today's date as one number: 2015 * 10000 + 1 * 100 + 1.
    EXPECT_EQ(Preferences::GetInt("last_login"), 20150101);
    EXPECT_EQ(LoginInterval::calcDays(2000, 3, 1) - LoginInterval::calcDays(2000, 2, 29), 1);
    EXPECT_EQ(LoginInterval::calcDays(1, 1, 1), 0);
    gv::Destroy();
    Preferences::SetBackend({});
}

TEST(LoginRecordsTest, BonusAndInvitationRecords) {
    const char* bonus = R"({"item_type":2,"item_id":1,"name":300,"rarity":1,"count":5,"level":1,
        "composition_count":0,"asset_bundle_name":"gem"})";
    // The bonuses come as a list of lists, here two lists of three entries.
    ReplyValue days;
    std::string error;
    ASSERT_TRUE(ParseReplyJson(std::string("[[") + bonus + "," + bonus + "," + bonus + "],[" + bonus + "," + bonus +
                                   "," + bonus + "]]",
                               days, error));
    gv::Destroy();
    gv& g = gv::Create();
    g.setLoginBonus(days.AsList());
    ASSERT_EQ(g.LoginBonus->size(), 2u);
    EXPECT_EQ((*g.LoginBonus)[1]->size(), 3u);
    EXPECT_FALSE((*(*g.LoginBonus)[0])[0]->Footer.has_value());
    // A null list clears the earlier bonuses to an empty list.
    g.setLoginBonus(nullptr);
    EXPECT_TRUE(g.LoginBonus && g.LoginBonus->empty());
    gv::Destroy();

    ReplyMap campaign = ReplyFromJson(std::string(R"({"campaign_name":4,"today_bonus":)") + bonus + "}");
    CampaignLoginBonusData c(&campaign);
    // The campaign reply carries no next bonus, which is allowed. A bonus without its level is
    // refused below.
    EXPECT_FALSE(c.NextBonus);
    ReplyMap noLevel = Without(ReplyFromJson(bonus), "level");
    EXPECT_THROW(LoginBonusData{&noLevel}, System::KeyNotFoundException);

    ReplyMap invite = ReplyFromJson(R"({"input_invite_cord_reward":[],"invite_reward":[{"invite_count":3,"rewards":[]}],
        "invite_count":1,"is_input_invite_code":false})");
    InviteInfoData info(&invite);
    EXPECT_EQ(*info.InputInviteCode, "");
    ASSERT_EQ(info.InviteReward->size(), 1u);
    EXPECT_TRUE((*info.InviteReward)[0]->Rewards.empty());
}
