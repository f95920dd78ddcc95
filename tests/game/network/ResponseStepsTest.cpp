// The steps replies share and the character creation reply, fed directly (no server): the value forms of flags and
// integers, a required member missing at each step (the steps before it have run, none after), the ranking event
// and raid window steps, and what an error leaves.

#include "NetworkTestSupport.h"

#include "game/data/session/EventRecords.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/SessionRecords.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "platform/runtime/Exception.h"

using namespace Tovrin1::Network;

// In a namespace of its own: this target is compiled in unity batches.
namespace ResponseStepsTests {
namespace {

ReplyValue Value(const std::string& text) {
    return ReplyValueFromJson(text);
}
ReplyMap Json(const std::string& text) {
    return ReplyMapFromJson(text);
}
const DefaultField& Field() {
    return CommonReplyField();
}

class ResponseStepsTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        gv::Instance()->Now = std::make_shared<TimeNow>();
        gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
    }
    // Runs success and waits for the completion; the count of completions (0 when success raised).
    int Apply(ResponseBase& response, const std::string& json) {
        completed = 0;
        response.success([this] { ++completed; }, Field(), Json(json));
        RunUntil([this] { return completed != 0; });
        return completed;
    }
    int completed = 0;
};

} // namespace

TEST_F(ResponseStepsTest, FlagsReadOnlyTheTextOneAndIntegersTheirOwnForm) {
    const struct {
        const char* json;
        bool flag;
    } flags[] = {{"true", false}, {"1", true}, {"\"1\"", true}, {"0", false}, {"\"true\"", false}, {"2", false}};
    for (const auto& c : flags)
        EXPECT_EQ(ReplyRead::Flag(Value(c.json)), c.flag) << c.json;
    // Digits in a string are no integer where one is read as such, but are where it is parsed from its text.
    EXPECT_THROW(ReplyRead::Integer(Value("\"12\"")), System::Exception);
    EXPECT_EQ(ReplyRead::ParsedInteger(Value("\"12\"")), 12);
    EXPECT_EQ(ReplyRead::ParsedInteger(Value("12")), 12);
}

TEST_F(ResponseStepsTest, DatesAreReadFromTextOnly) {
    EXPECT_EQ(ReplyRead::Date(Value("\"2000/1/1 0:0:0\"")), System::DateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_THROW(ReplyRead::Date(Value("20000101")), System::InvalidCastException);
    EXPECT_THROW(ReplyRead::Date(Value("null")), System::ArgumentNullException);
    EXPECT_THROW(ReplyRead::Date(Value("\"soon\"")), System::FormatException);
}

// The keep-alive reply reads "user" and "fever_info" unguarded, then the ranking event: a member missing at any
// step stops the reply there, with the steps before it done and no completion.
TEST_F(ResponseStepsTest, AMissingRequiredMemberStopsTheReplyAtItsStep) {
    const std::string user = R"("user":{"id":11,"user_id":123456,"name":"Rider","level":4,"experience":500,
        "next_experience":900,"orbium_count":3,"limited_orbium_count":100,"friend_count":2,
        "limited_friend_count":50,"gift_count":1,"limited_gift_count":200,"bike_count":4,"limited_bike_count":40,
        "weapon_count":5,"limited_weapon_count":60,"gasoline":7,"max_gasoline":20,"crystal":30,"kor":4000,"ap":1,
        "limited_ap":9,"costume":[{"id":12,"name":3401}],"icon":[{"id":5,"name":6,"asset_bundle_name":"icon_5"}],
        "nationality":81,"introduction":"hi","equip_weapon_id":0,"equip_bike_id":77,"equip_costume_id":12,
        "invite_code":4711,"set_preset_num":1,"preset_list":[{"equip_weapon_id":9,"equip_bike_id":77}],
        "uuid":"abc-def"})";
    const std::string fever = R"("fever_info":{"friend_count":"1","point":"2","start_date":"2026/12/17 09:00:00"})";
    const std::string ranking = R"("ranking_event_info":{"ranking_event_state":1,"my_ranking":3,"my_point":40,
        "my_group":1,"is_result_announcement":true,"bonus_time_start_date":"2026/12/17 11:00:00")";
    gv& g = *gv::Instance();
    const auto myBefore = std::make_shared<gv::User>();
    const auto reset = [&] {
        g.My = myBefore;
        g.RankingEventData = nullptr;
        g.IsResultAnnouncement = false;
        g.BonusTimeStartDate = System::DateTime();
    };

    reset();
    KeepAliveResponse noUser;
    EXPECT_THROW(Apply(noUser, "{" + fever + "}"), System::Exception);
    EXPECT_EQ(g.My, myBefore);
    EXPECT_EQ(completed, 0);

    reset();
    KeepAliveResponse noFever;
    EXPECT_THROW(Apply(noFever, "{" + user + "}"), System::Exception);
    EXPECT_NE(g.My, myBefore) << "the user step ran";
    EXPECT_EQ(completed, 0);

    // "bonus_time" is required inside the ranking event: its absence stops the step after the record, the
    // announcement flag and the bonus start were set.
    reset();
    KeepAliveResponse noBonusTime;
    EXPECT_THROW(Apply(noBonusTime, "{" + user + "," + fever + "," + ranking + "}}"), System::KeyNotFoundException);
    ASSERT_NE(g.RankingEventData, nullptr);
    EXPECT_TRUE(g.IsResultAnnouncement);
    EXPECT_EQ(g.BonusTimeStartDate, System::DateTime(2026, 12, 17, 11, 0, 0));
    EXPECT_EQ(completed, 0);

    // Whole, without the raid window's dates: a window that starts after it ends.
    reset();
    KeepAliveResponse whole;
    EXPECT_EQ(Apply(whole, "{" + user + "," + fever + "," + ranking + R"(,"bonus_time":600}})"), 1);
    EXPECT_EQ(g.BonusTime, System::TimeSpan::FromSeconds(600));
    EXPECT_EQ(g.RaidEnconterRateUpStartDate, System::DateTime::MaxValue());
    EXPECT_EQ(g.RaidEnconterRateUpEndDate, System::DateTime::MinValue());
}

TEST_F(ResponseStepsTest, AnErrorCompletesOnceAndWritesNothing) {
    gv& g = *gv::Instance();
    g.FirstMissionId = std::string("7");
    for (int code : {0, 1, 225, -1}) {
        CreateCharacterResponse response;
        int done = 0;
        response.error([&] { ++done; }, code);
        EXPECT_EQ(done, 1) << code;
    }
    EXPECT_EQ(g.FirstMissionId, NString(std::string("7")));
}

// An empty completion is the script's null-reference failure wherever it would be invoked: at once (error, a reply
// that completes inside success, after its members were read) or after the commit, where the call ends as failed.
TEST_F(ResponseStepsTest, AnEmptyCompletionIsTheNullReferenceFailure) {
    CreateCharacterResponse failed;
    EXPECT_THROW(failed.error(nullptr, 225), System::NullReferenceException);

    PreCompositionResponse preview;
    EXPECT_THROW(preview.success(nullptr, Field(), Json(R"({"success":35})")), System::NullReferenceException);
    EXPECT_EQ(preview.GreatSuccessProb, 35);

    RemoveAllEquipOrbiumResponse removal;
    int failures = 0;
    removal.Failure = [&] { ++failures; };
    removal.success(nullptr, Field(), Json(R"({"tables":{}})"));
    EXPECT_TRUE(RunUntil([&] { return failures != 0; }));
    EXPECT_EQ(failures, 1);
}

TEST_F(ResponseStepsTest, CharacterCreationReadsWhatItIsGivenAndClearsTheExplanationFlags) {
    using Menu = GameSetting::Menu;
    gv& g = *gv::Instance();
    const auto setAll = [] {
        for (int32_t m = int32_t(Menu::Home); m <= int32_t(Menu::Others); ++m)
            GameSetting::ExplanationMenu.set(Menu(m), true);
    };
    const auto noneSet = [] {
        for (int32_t m = int32_t(Menu::Home); m <= int32_t(Menu::Others); ++m)
            if (GameSetting::ExplanationMenu.get(Menu(m)))
                return false;
        return true;
    };
    const auto my = std::make_shared<gv::User>();
    const auto fever = g.MyFeverInfo;
    g.My = my;
    g.FirstMissionId = std::string("5");

    // Only "tables": nothing else changes, the flags are cleared and the reply completes after the commit.
    setAll();
    CreateCharacterResponse onlyTables;
    EXPECT_EQ(Apply(onlyTables, R"({"tables":{}})"), 1);
    EXPECT_EQ(g.My, my);
    EXPECT_EQ(g.MyFeverInfo, fever);
    EXPECT_EQ(g.FirstMissionId, NString(std::string("5")));
    EXPECT_TRUE(noneSet());

    // Without "tables" it still completes; a number as the first mission is taken as its text.
    CreateCharacterResponse numbered;
    EXPECT_EQ(Apply(numbered, R"({"first_mission_id":101})"), 1);
    EXPECT_EQ(g.FirstMissionId, NString(std::string("101")));

    // A member present in the wrong form, or one missing inside the login bonus, stops the reply: the flags stay.
    const struct {
        const char* name;
        const char* json;
    } broken[] = {
        {"user not an object", R"({"user":3,"tables":{}})"},
        {"fever information not an object", R"({"fever_info":"x","tables":{}})"},
        {"first mission null", R"({"first_mission_id":null,"tables":{}})"},
        {"login bonus without its day count", R"({"login_bonus":{"bonus_list":[]},"tables":{}})"},
        {"login bonus without its list", R"({"login_bonus":{"day_count":1},"tables":{}})"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.name);
        setAll();
        CreateCharacterResponse response;
        EXPECT_THROW(Apply(response, c.json), System::Exception);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(noneSet()) << "the flags are cleared only after every member was read";
    }
}

} // namespace ResponseStepsTests

namespace ResponseStepsTests {
// A mission start whose tables delete one of the mission's enemies (the row holds only its keys and "deleted") runs
// its own statements and hands the deletion to the committer: the row leaves the enemy table and the start completes.
TEST_F(ResponseStepsTest, AMissionStartThatDeletesAnEnemyRowCompletes) {
    Tovrin1::Network::RequestHelper::createDefaultTable();
    const auto enemies = [&] { return db->select("enemy", {}, {}).size(); };
    std::string row = R"({"enemy_id":3,"mission_id":1001,"entry_id":1,"name":7,"level":1,"hp":100,"defence_power":5,
        "category":1,"asset_bundle_name":"e3")";
    for (int i = 1; i <= 10; ++i)
        row += ",\"element_attribute_" + std::to_string(i) + "\":0";
    for (int i = 1; i <= 16; ++i)
        row += ",\"param_" + std::to_string(i) + "\":0";
    StartMissionResponse fill;
    ASSERT_EQ(Apply(fill, R"({"clear_condition":[],"tables":{"enemy":[)" + row + "}]}}"), 1);
    ASSERT_EQ(enemies(), 1u);
    StartMissionResponse remove;
    EXPECT_EQ(Apply(remove, R"({"clear_condition":[],"tables":{"enemy":[{"enemy_id":3,"mission_id":1001,
        "entry_id":1,"deleted":true}]}})"),
              1);
    EXPECT_EQ(enemies(), 0u);
    EXPECT_TRUE(remove.Enemies.empty());
}
} // namespace ResponseStepsTests
