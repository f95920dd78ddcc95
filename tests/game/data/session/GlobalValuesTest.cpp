/*
 * Covers the global session object, the server clock it carries and several records built from
 * replies. The clock adds the time elapsed on an injectable engine clock to the last server time,
 * which lets a test move time by changing one variable. The session is created and destroyed
 * explicitly, and its support address is kept in the preferences, so both are reset around the
 * lifecycle test.
 */
#include "engine/player/TimeManager.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"

#include "platform/runtime/Exception.h"
#include "tests/game/data/model/ReplyTestSupport.h"

namespace {
double s_clock = 0; // the engine's real clock, driven by the test (a headless run's virtual clock drives it so)
} // namespace

TEST(GlobalValuesTest, ServerClockAdvancesFromItsReplyTimeOnTheEngineClock) {
    s_clock = 1000.0;
    // The lambda captures nothing and reads the file-level variable on each call, so later changes
    // to it move the clock.
    SetRealClockFunction([] { return s_clock; });
    TimeNow now("2015/07/04 12:00:00");
    // 90.25 seconds are 90250 milliseconds, a fraction that binary floating point holds exactly,
    // so the tick comparison needs no tolerance.
    s_clock += 90.25;
    EXPECT_EQ(now.DateTimeNow().Ticks() - now.ServerTime().Ticks(), 90250 * System::TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(now.ServerTimeString(), "2015/07/04 12-00-00");
    // Assigning the same time is not a no-op: without it the clock would still stand 90.25 seconds
    // ahead.
    now.set_ServerTime(now.ServerTime()); // restarts the elapsed time
    EXPECT_EQ(now.DateTimeNow().Ticks(), now.ServerTime().Ticks());
    s_clock += 1.0;
    EXPECT_EQ(now.DateTimeNow().Ticks() - now.ServerTime().Ticks(), System::TimeSpan::TicksPerSecond);
    TimeNow zero;
    zero.set_ServerTime(System::DateTime());
    EXPECT_EQ(zero.DateTimeNow().Ticks(), 0);
    // The clock function is global, so it is withdrawn for the tests that follow.
    SetRealClockFunction(nullptr);
}

TEST(GlobalValuesTest, RecordsFromReplies) {
    // A complete reply with each coefficient at 100 percent, from which the cases below change or
    // remove one key at a time.
    ReplyMap coefficients;
    for (const char* key : {"element_normal", "element_weak", "element_resist", "element_invalid", "element_absorb",
                            "anti_enemy_category_element_magnification", "speed_bonus_low", "speed_bonus_medium",
                            "speed_bonus_high", "wall_attack", "quick_time_event_perfect", "quick_time_event_good",
                            "quick_time_event_guard", "attack_count_bonus"})
        coefficients.Set(key, "100");
    coefficients.Set("element_weak", "200").Set("element_resist", "-50");
    DamageCoefficient d(coefficients);
    // Percent text becomes a factor: "200" / 100 is 2, and "-50" gives -0.5.
    EXPECT_FLOAT_EQ(d.ElementWeak, 2.0f);
    EXPECT_FLOAT_EQ(d.ElementResist, -0.5f);
    // The runtime's number parser: blanks, a sign and groups are a number, a word is not.
    const struct {
        const char* text;
        float factor;
    } numbers[] = {{" 200", 2.0f}, {"+50", 0.5f}, {"1,000", 10.0f}, {"12.5", 0.125f}, {"0", 0.0f}};
    for (const auto& n : numbers)
        EXPECT_FLOAT_EQ(DamageCoefficient(With(coefficients, "wall_attack", n.text)).WallAttack, n.factor) << n.text;
    EXPECT_THROW(DamageCoefficient(With(coefficients, "wall_attack", "x")), System::FormatException);
    EXPECT_THROW(DamageCoefficient(Without(coefficients, "wall_attack")), System::KeyNotFoundException);

    CustomEquipment c(ReplyFromJson(R"({"item_type":6,"id":42,"custom_type":2})"));
    // The id arrives as a number and is kept as text.
    EXPECT_EQ(*c.Id, "42");
    EXPECT_FALSE(c.KorShortage);
    ::OtherUser other(ReplyFromJson(
        R"({"user_id":77,"name":"n","level":3,"introduction":"hi","update_date":"2020/01/02 03:04:05",
            "icon":[{"id":1,"name":2,"asset_bundle_name":"a"}]})"));
    EXPECT_EQ(*other.UserId, "77");
}

TEST(GlobalValuesTest, SessionStoreLifecycleAndHelpers) {
    Preferences::SetBackend({});
    gv::Destroy();
    EXPECT_EQ(gv::Instance(), nullptr);
    gv& g = gv::Create();
    EXPECT_EQ(&g, gv::Instance());
    EXPECT_FALSE(g.isPromotionCodeProduct(std::string("p")));
    // The null entry is there on purpose: a null product key matches it, just as "p" matches its
    // own entry.
    g.PromotionCodeProductKey = std::make_shared<std::vector<NString>>(std::vector<NString>{std::nullopt, "p"});
    EXPECT_TRUE(g.isPromotionCodeProduct(std::string("p")));
    EXPECT_TRUE(g.isPromotionCodeProduct(std::nullopt));

    g.MissionBossDictionary = std::make_shared<std::map<std::string, std::vector<Tovrin1::Model::Boss>>>();
    g.BgmId = 5;
    // Starting a mission drops the boss dictionary but leaves BgmId alone.
    g.startMissionOrderliness();
    EXPECT_FALSE(g.MissionBossDictionary);
    EXPECT_EQ(g.BgmId, 5);

    ReplyMap reward = ReplyFromJson(R"({"custom_equipment":[{"item_type":6,"id":1,"custom_type":1}]})");
    g.setCustomEquipment(&reward);
    // The second call appends to the list instead of replacing it, hence two entries from the same
    // reply.
    g.setCustomEquipment(&reward);
    EXPECT_EQ(g.CustomEquipmentList->size(), 2u);
    g.resetCustomEquipment();
    // Resetting leaves an empty list, not a null pointer.
    EXPECT_TRUE(g.CustomEquipmentList && g.CustomEquipmentList->empty());

    EXPECT_EQ(g.SupportUrl(), GameConfig::Support_Url());
    g.set_SupportUrl("https://elsewhere/");
    EXPECT_EQ(g.SupportUrl(), "https://elsewhere/");
    // The address set above lives in the preferences under this key, so deleting the entry brings
    // the configured default back.
    Preferences::DeleteKey("support_url");
    EXPECT_EQ(g.SupportUrl(), GameConfig::Support_Url());

    // Destroying the session discards its fields: BgmId was 5 and is 0 in the new one.
    gv::Destroy();
    EXPECT_EQ(gv::Create().BgmId, 0);
    gv::Destroy();
}
