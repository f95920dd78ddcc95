// Reply reading of the call responses, fed directly (no server): value forms, optional members and their defaults,
// when a reply completes, and what a reply that cannot be read leaves behind.

#include "NetworkTestSupport.h"

#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/network/PlatformServices.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"

using namespace Tovrin1::Network;

namespace {

ReplyMap Json(const std::string& text) {
    return ReplyMapFromJson(text);
}

// A mission-end reply with every required member; the members of `extra` are added or replace.
std::string EndReply(const std::string& extra) {
    // The base carries no "hit_pocket", so a reply built with empty extras does not complete; a
    // case that should complete must add one. Its two evaluation entries give the same type once
    // as the number 4 and once as the text "4", which lets one reply exercise both forms.
    ReplyMap reply =
        Json(R"({"is_level_up":true,"clear_rank":"4","add_kor":1,"add_experience":2,"add_orbium_experience":3,
        "pre_level":4,"pre_experience":5,"pre_next_experience":1200,"score":6,"max_score":7,
        "evaluation_parameter":[{"evaluation_type":4,"score":1,"max_score":2},
                                {"evaluation_type":"4","score":1,"max_score":2}],
        "orbium_growth_parameter":[{"id":1,"orbium_id":2,"asset_bundle_name":"a","pre_level":1,"pre_experience":0,
            "level":2,"experience":3,"next_experience":500}],
        "reward":[{"type":0}],"is_item_bonus":false,"mission_point":1,"add_mission_point":1,
        "roulette_use_gem_1":1,"roulette_use_gem_2":1,"roulette_use_gem_3":1,"roulette_use_gem_4":1,
        "roulette_use_gem_5":1,"roulette_use_gem_6":1,"roulette_use_gem_7":1,"roulette_use_gem_8":1,
        "roulette_use_gem_9":1})");
    // The extras are written with a leading comma, which is cut off here before the braces go
    // round them; an empty string gives "{}". The first character is dropped whatever it is, so
    // extras without that comma would lose their opening quote and fail to parse.
    ReplyMap extras = Json("{" + extra.substr(extra.empty() ? 0 : 1) + "}");
    // Merging by key rather than by joining text keeps the keys unique: an extra
    // "is_item_bonus":true takes the place of the base's false instead of standing beside it as a
    // duplicate.
    for (const auto& [key, value] : extras.Entries())
        reply.Set(key, value);
    return WriteReplyJson(ReplyValue(reply));
}

const DefaultField& Field() {
    return CommonReplyField();
}

// Fixture for feeding a reply's JSON text straight to a response object. Apply covers the usual
// path of parse, success and wait; tests that care about the exact moment of completion, or pass
// no completion, call success themselves.
class CallResponsesTest : public NetworkFixture {
protected:
    // Runs success; true when it completed exactly once. Replies that commit tables complete after the database's
    // worker thread has run, which takes a varying number of frames on a loaded machine: wait by time.
    bool Apply(ResponseBase& response, const std::string& json) {
        // Resetting first makes the count belong to this reply alone. When success throws, the
        // counter stays at 0, and that is what the tests read afterwards to show that a failed
        // reply did not complete.
        completed = 0;
        // An exception from parsing or from success leaves Apply here, before any waiting, so
        // callers can wrap the whole call in EXPECT_THROW or in the failure helpers.
        response.success([this] { ++completed; }, Field(), Json(json));
        // The result of the wait is not looked at: if it gives up, the count is still 0 and Apply
        // returns false. The wait ends at the first completion, so a second one is noticed only if
        // it has come by then.
        RunUntil([this] { return completed != 0; });
        return completed == 1;
    }
    // Written by the completion that Apply passes and by tests that call success directly. Those
    // completions capture the fixture, so a test has to wait for a pending one before it returns.
    int completed = 0;
};

} // namespace

TEST_F(CallResponsesTest, MissionEndReadsOptionalMembersWithTheirDefaults) {
    struct Case {
        const char* name;
        // Either empty or a member list that begins with a comma, as EndReply expects.
        std::string extra;
        bool completes;
        // Null for the cases that must not complete, since their response may be only partly
        // filled and has nothing to compare.
        std::function<void(const EndMissionResponse&)> check;
    } cases[] = {
        {"hit pocket alone", R"(,"hit_pocket":3)", true,
         [](const EndMissionResponse& r) {
             // The single number 3 ends up as a list of one entry, so readers of the hit pockets
             // deal with a list even when the reply names one pocket.
             EXPECT_EQ(r.HitPockets, (std::vector<int64_t>{3}));
             EXPECT_EQ(r.PostNeedExperience, 1200); // falls back to the pre-next experience
             EXPECT_EQ(r.PreNeedExperience, 0);
             EXPECT_FALSE(r.ItemBonus);
             EXPECT_EQ(r.ScoreDetails[0].Type, GameEnum::EvaluationType::ChainCount);
             EXPECT_EQ(r.ScoreDetails[1].Type, GameEnum::EvaluationType::ChainCount);
             EXPECT_EQ(r.OrbiumParams[0].PostNeedExperience, 500);
             EXPECT_EQ(r.RoulettePockets[0].Type, GameEnum::Item::None); // an empty pocket reads nothing else
         }},
        {"neither hit pocket member", "", false, nullptr},
        {"item bonus flagged but missing", R"(,"hit_pocket":1,"is_item_bonus":true)", false, nullptr},
        {"rare drops without their flag are not read", R"(,"hit_pocket":1,"rare_drop":[{"type":0}])", true,
         [](const EndMissionResponse& r) {
             EXPECT_FALSE(r.IsRareDrop);
             EXPECT_FALSE(r.RareDrops);
         }},
        {"event score as text; magnification in hundredths",
         R"(,"hit_pocket":1,"score_magnification":250,"before_event_score":"120","after_event_score":"130")", true,
         [](const EndMissionResponse& r) {
             // The reply holds whole hundredths: 250 / 100 gives 2.5.
             EXPECT_FLOAT_EQ(r.ScoreMagnification, 2.5f);
             EXPECT_EQ(r.AfterEventScore, 130);
         }},
        {"event score as a number fails", R"(,"hit_pocket":1,"before_event_score":120)", false, nullptr},
        {"a pocket whose rarity is text fails",
         R"(,"hit_pocket":1,"reward":[{"type":9,"item_id":1,"count":"12","rarity":"2","name":1,"level":1,
             "composition_count":0}])",
         false, nullptr},
    };
    // Each case gets a new response object, so optional members read by one case cannot stand in
    // for the defaults expected in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndMissionResponse response;
        ResponseBase& base = response;
        bool completes = false;
        // Throwing and never completing count alike here: either way completes stays false. A case
        // that expects failure therefore does not tell which of the two happened.
        try {
            completes = Apply(base, EndReply(c.extra));
        } catch (const System::Exception&) {
        }
        EXPECT_EQ(completes, c.completes);
        if (completes && c.check)
            c.check(response);
    }
}

TEST_F(CallResponsesTest, MissionEndFindsTheSelectedRaidAfterTheMission) {
    gv& g = *gv::Instance();
    g.SelectedRunningRaidData = std::make_shared<Tovrin1::Model::RunningRaid>();
    // The selected raid holds its id as text while the reply's rows hold theirs as numbers, so
    // finding the raid depends on "300" matching 300. Row 299 stands first in the list, so taking
    // the first row instead of the matching one would show up as 1 point rather than 70.
    g.SelectedRunningRaidData->UserRaidId = std::string("300");
    g.SelectedRunningRaidData->PointRanking = 0;
    EndMissionResponse response;
    ASSERT_TRUE(Apply(response, EndReply(R"(,"hit_pocket":1,"tables":{"end_user_raid":[
        {"user_raid_id":299,"is_kill":false,"is_over_kill":false,"point":1,"reward_state":1},
        {"user_raid_id":300,"is_kill":true,"is_over_kill":false,"point":70,"reward_state":2,"mission_id":9,
         "level":50,"name":"Boss","now_hp":0,"max_hp":100,"escape_date_time":"2030/01/01 12:00:00",
         "rescue_user_num":2,"point_ranking":4,"user_id":42,"user_name":"Rin","asset_bundle_name":"b",
         "is_end_roulette":true,"kill_date_time":"2030/01/01 11:00:00","rescue_user":[]}]})")));
    // These three values come from the row of the selected raid: "is_kill" true, "point" 70 and
    // "reward_state" 2. Row 299 has false, 1 and 1, so a mix-up of the rows would fail each of
    // them.
    EXPECT_TRUE(g.IsRaidBossKilled);
    EXPECT_EQ(g.RaidBossPoint, 70);
    EXPECT_EQ(g.RaidBossRewardState, GameEnum::RaidBossRewardState::Received);
    ASSERT_TRUE(response.BeforeRaidData);
    ASSERT_TRUE(response.AfterRaidData); // found among the ended raids
    // The cast shows that the raid after the mission is the ended kind, although the raid selected
    // before it was a running one; both are reached through a common base.
    EXPECT_TRUE(std::dynamic_pointer_cast<Tovrin1::Model::EndRaid>(response.AfterRaidData));
    // A ranking of 0 beforehand means there was none. The difference is then the marker -1 and not
    // the arithmetic one between 0 and the reply's ranking of 4.
    EXPECT_EQ(response.AfterRaidData->RankingDiff(), -1); // no ranking before
}

namespace {
// A whole player's record, as the user-record step needs it.
const std::string kUser = R"({"id":11,"user_id":123456,"name":"Rider","level":4,
        "experience":500,"next_experience":900,"orbium_count":3,"limited_orbium_count":100,"friend_count":2,
        "limited_friend_count":50,"gift_count":1,"limited_gift_count":200,"bike_count":4,"limited_bike_count":40,
        "weapon_count":5,"limited_weapon_count":60,"gasoline":7,"max_gasoline":20,"crystal":30,"kor":4000,"ap":1,
        "limited_ap":9,"costume":[{"id":12,"name":3401}],"icon":[{"id":5,"name":6,"asset_bundle_name":"icon_5"}],
        "nationality":81,"introduction":"hi","equip_weapon_id":0,"equip_bike_id":77,"equip_costume_id":12,
        "invite_code":4711,"set_preset_num":1,"preset_list":[{"equip_weapon_id":9,"equip_bike_id":77}],
        "uuid":"abc-def"})";
// What a failing reply raised: the assertion's text, "key" for a missing key, or "" when it did not fail.
template <class Run> std::string FailureOf(Run run) {
    // Handlers are tried in order, so the missing key has to be caught ahead of the general
    // System::Exception, whose handler returns the message instead. An exception of another family
    // is not caught and fails the test.
    try {
        run();
    } catch (const System::KeyNotFoundException&) {
        return "key";
    } catch (const System::Exception& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST_F(CallResponsesTest, MissionEndReportsTextAchievementIdsAndRefusesNumbers) {
    gv& g = *gv::Instance();
    g.IsUseSocialPlatforms = true;
    std::vector<std::string> unlocked;
    // The hook records ids in a local vector captured by reference, so it must be taken out again
    // before the test returns.
    Tovrin1::SocialPlatforms::Install([&](const std::string& id) { unlocked.push_back(id); });
    EndMissionResponse texts;
    // Of the three entries, the first gives "clear_001" and passes over "0" and null, the second
    // has no "achievement_id" and gives nothing, and the third gives "rank_s". Order of the reply
    // is kept, and none of the passed-over values stops the completion.
    EXPECT_TRUE(Apply(texts, EndReply(R"(,"hit_pocket":1,"social_platform_achievement":[
        {"achievement_id":["0","clear_001",null]},{"other":1},{"achievement_id":["rank_s"]}])")));
    EXPECT_EQ(unlocked, (std::vector<std::string>{"clear_001", "rank_s"}));

    unlocked.clear();
    EndMissionResponse numbers;
    // The id 12 is a number, and it is not turned into text as many other ids in these replies
    // are: the cast throws, no achievement is reported and the reply does not complete.
    EXPECT_THROW(Apply(numbers, EndReply(R"(,"hit_pocket":1,"social_platform_achievement":[
        {"achievement_id":[12]}])")),
                 System::InvalidCastException);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(completed, 0);
    // Without this the installed hook would keep a reference to the dead vector, and a later test
    // that reports an achievement would write through it. The flag set at the start is put back as
    // well.
    Tovrin1::SocialPlatforms::Install(nullptr);
    g.IsUseSocialPlatforms = false;
}

// Of replies that all carry the player's record, the tutorial progress takes it and the friend replies do not:
// they commit their rows only.
TEST_F(CallResponsesTest, FriendRepliesLeaveThePlayersRecord) {
    const std::string reply = R"({"tables":{},"user":)" + kUser + "}";
    gv& g = *gv::Instance();
    // Kept to compare by identity: equality of shared pointers means the same object, so a record
    // replaced by one with equal contents would still be noticed.
    auto before = std::make_shared<gv::User>();
    g.My = before;
    const struct {
        const char* name;
        std::shared_ptr<ResponseBase> response;
    } friends[] = {
        {"accept", std::make_shared<AcceptFriendResponse>()},
        {"reject", std::make_shared<RejectFriendResponse>()},
        {"request", std::make_shared<RequestFriendResponse>()},
        {"request cancel", std::make_shared<RequestCancelFriendResponse>()},
        {"request reject", std::make_shared<RequestRejectFriendResponse>()},
    };
    for (const auto& f : friends) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(Apply(*f.response, reply));
        EXPECT_EQ(g.My, before);
    }

    UpdateTutorialProgressResponse progress;
    ASSERT_TRUE(Apply(progress, reply));
    ASSERT_NE(g.My, before);
    // The new record really comes from the reply: 2 is the "friend_count" of kUser.
    EXPECT_EQ(g.My->FriendCount, 2);
}

// A member the reply asserts fails as an assertion; one it only reads fails as a missing key.
TEST_F(CallResponsesTest, RepliesAssertOrReadTheirMembersAsEachReplyFixes) {
    gv& g = *gv::Instance();
    g.My = std::make_shared<gv::User>();
    // Cleared first, so that finding it true after the failure proves this reply set it, from its
    // "quality" of 1.
    g.IsGreatSuccess = false;
    StrengthenWeaponResponse strengthen;
    EXPECT_EQ(FailureOf([&] {
                  Apply(strengthen, R"({"user":{"id":1},"user_weapon":[],"tables":{},"quality":1})");
              }),
              "!!!!Assetion Failed!!!!");
    EXPECT_TRUE(g.IsGreatSuccess); // set before the "kor" inside "user" is asserted
    EXPECT_EQ(completed, 0);

    EvolveOrbiumResponse evolve;
    // The player's record is complete here, so it cannot be the cause; what fails is a later
    // member that is read without being asserted, hence "key" and not the assertion's text.
    EXPECT_EQ(FailureOf([&] { Apply(evolve, R"({"user":)" + kUser + "}"); }), "key");

    // The raid reward reads its wheel without asserting it first.
    std::string gems;
    // Builds the nine members roulette_use_gem_1 to roulette_use_gem_9, each with a leading comma
    // so that they can follow the user object directly. With them present, the gem members cannot
    // be what the raid reward fails on.
    for (int i = 1; i <= 9; ++i)
        gems += R"(,"roulette_use_gem_)" + std::to_string(i) + R"(":1)";
    AddRaidRewardResponse raid;
    EXPECT_EQ(FailureOf([&] { Apply(raid, R"({"user":)" + kUser + gems + R"(,"hit_pocket":1})"); }), "key");

    // The mission detail alone passes over an empty completion.
    GetMissionDetailResponse detail;
    // Calls success directly because Apply would supply a completion, and the point here is that a
    // null one is accepted and not called.
    EXPECT_EQ(FailureOf([&] {
                  detail.success(nullptr, Field(), Json(R"({"tables":{"enemy":[]}})"));
              }),
              "");
}

TEST_F(CallResponsesTest, VeylPreviewLogsTheCountOfItsParameterList) {
    // Static so that the watcher, a lambda that captures nothing, can reach it. It outlives the
    // test, so it is cleared before use in case the test is run again in the same process.
    static std::vector<std::string> lines;
    lines.clear();
    // Each message arrives as a string view and is copied into a string of its own, because the
    // text behind the view need not outlive the call.
    Logger::setQuietWatcher([](Logger::Level, std::string_view message) { lines.emplace_back(message); });
    // The created value is discarded; the subject is the log line written while reading. Two
    // entries in "composition_param" must give a count of 2.
    PreCompositionResponse::VeylCompositionValue::create(Json(R"({"element":1,"composition_param":[
        {"support_item_id":"1","cost":1,"effect_value":[]},{"support_item_id":"2","cost":1,"effect_value":[]}]})"));
    Logger::setQuietWatcher(nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "====mparams.Count => 2"), lines.end());
}

TEST_F(CallResponsesTest, MarksFlipBeforeOrAfterTheCommitAsEachReplyFixes) {
    auto orbium = std::make_shared<Tovrin1::Model::Orbium>();
    ChangeProtectedOrbiumResponse protect;
    protect.TargetOrbium = orbium;
    int protectDone = 0;
    // Called directly, not through Apply, because Apply runs frames and would hide whether the
    // mark was set inside success or only after the commit.
    protect.success([&] { ++protectDone; }, Field(), Json(R"({"tables":{}})"));
    EXPECT_TRUE(orbium->Protected); // at once
    // Its commit completes in a later frame: wait, so that no completion reaches the response after the test.
    ASSERT_TRUE(RunUntil([&] { return protectDone == 1; }));

    auto bike = std::make_shared<Tovrin1::Model::Bike>();
    ChangeFavoriteBikeResponse favourite;
    favourite.TargetBike = bike;
    completed = 0;
    favourite.success([this] { ++completed; }, Field(), Json(R"({"tables":{"user_item":[]}})"));
    // No frame has been run between success and this line, so the completion of the commit has not
    // been handled yet. Moving the check below the wait would lose the difference from the orbium
    // reply above.
    EXPECT_FALSE(bike->Protected); // only once the commit has finished
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));
    EXPECT_TRUE(bike->Protected);
}

TEST_F(CallResponsesTest, RepliesWithoutDatabaseWorkCompleteInsideSuccess) {
    struct Case {
        const char* name;
        std::shared_ptr<ResponseBase> response;
        std::string json;
    } cases[] = {
        {"name without user", std::make_shared<ChangeNameResponse>(), "{}"},
        {"nationality with statements", std::make_shared<ChangeNationalityResponse>(), "{}"},
        {"purchase step", std::make_shared<StartPortwayTransactionResponse>(), R"({"portway_trans_id":12})"},
        // The reply of this call never completed; here it does, so its loading indicator is hidden.
        {"redis", std::make_shared<SendRedisResponse>(), "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        // The count is checked straight after success with no frame in between. Apply would not do
        // here, since it would also accept a completion that came some frames later.
        c.response->success([&] { ++done; }, Field(), Json(c.json));
        EXPECT_EQ(done, 1);
    }
}

TEST_F(CallResponsesTest, AMissingRequiredMemberStopsBeforeLaterStepsAndNeverCompletes) {
    gv& g = *gv::Instance();
    g.FreeJem = 5;
    UseCrystalResponse crystal;
    // "user" is there but has no crystal value. The 9 for the free gems is valid in itself, so a
    // reply that set the gems before checking would leave 9 instead of 5.
    EXPECT_THROW(Apply(crystal, R"({"user":{},"free_jem":9})"), System::Exception);
    EXPECT_EQ(g.FreeJem, 5); // the check runs before anything changes
    EXPECT_EQ(completed, 0);

    ReceiveGiftResponse gift;
    g.FreeJem = 5;
    // The gem balances of this reply come from inside "tables": the top-level ones are not read.
    EXPECT_TRUE(Apply(gift, R"({"received_count":1,"free_jem":99,"tables":{}})"));
    EXPECT_EQ(g.FreeJem, 5);
    // One balance without the other is refused: 7 is stored first, then the absent "not_free_jem"
    // throws. This order differs from the crystal reply above, which changes nothing before it
    // fails.
    EXPECT_THROW(Apply(gift, R"({"received_count":1,"tables":{"free_jem":7}})"), System::Exception);
    EXPECT_EQ(g.FreeJem, 7); // set before the missing partner stopped the reply
}

TEST_F(CallResponsesTest, SupporterRecoveryTakesTheOneSupporterOfItsList) {
    RequestHelper::createDefaultTable();
    gv& g = *gv::Instance();
    g.My = std::make_shared<::User>();
    const std::string supporter =
        R"({"id":11,"name":33001,"description":33002,"supporter_id":1,"level":3,"rarity":3,"experience":0,
        "next_experience":20,"skill_1":301,"skill_2":"302","asset_name_icon":"a","asset_name_2d":"b",
        "sortie_time":"2026/01/01 00:00:00","sortie_recovery_span":5400000,"talk_time":"2026/01/01 00:00:00",
        "talk_recovery_span":1500000,"talk_ap":2,"talk_count_until_level_up":6})";
    // The user object has two members only, and the reply still completes, so this reply does not
    // need the whole player's record that kUser provides for others.
    auto reply = [&](const std::string& list) {
        return R"({"user":{"crystal":7,"level":99},"free_jem":3,"not_free_jem":4,"user_supporter":)" + list + "}";
    };

    RecoverySupporterResponse one;
    EXPECT_TRUE(Apply(one, reply("[" + supporter + "]")));
    ASSERT_TRUE(one.Result);
    // The row's numeric id 11 is held as text. The select below then finds the one row that the
    // completed reply has written.
    EXPECT_EQ(*one.Result->Id, "11");
    EXPECT_EQ(g.My->Crystal, 7);
    EXPECT_EQ(db->select("supporter", {}, {}).size(), 1u);

    // Two rows (or none) stop the reply after the crystal and gem values were set, and write nothing.
    g.My->Crystal = 0;
    g.FreeJem = 0;
    RecoverySupporterResponse two;
    std::string other = supporter;
    // The first "11" in the text is the id, so this changes just that. With the new id 12, a row
    // written by mistake would add a second row; with id 11 it could replace the existing one and
    // the count of 1 would not reveal it.
    other.replace(other.find("11"), 2, "12");
    EXPECT_THROW(Apply(two, reply("[" + other + "," + other + "]")), System::Exception);
    EXPECT_EQ(g.My->Crystal, 7);
    EXPECT_EQ(g.FreeJem, 3);
    EXPECT_FALSE(two.Result);
    EXPECT_EQ(completed, 0);
    // A write handed to the database's worker would not be visible at once, so a few frames are
    // run before counting the rows again.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(db->select("supporter", {}, {}).size(), 1u);
}

TEST_F(CallResponsesTest, ARowListThatFailsKeepsTheRowsReadBeforeIt) {
    const std::string row =
        R"({"id":1,"item_id":2,"mission_category":1,"chapter_id":3,"chapter_name":4,"mission_id":5,"mission_name":6,
        "gasoline":7,"enemy_type_1":1,"enemy_id_1":8,"enemy_asset_bundle_name_1":"e1","enemy_type_2":1,"enemy_id_2":9,
        "enemy_asset_bundle_name_2":"e2"})";
    GetWayOfTakeMaterialResponse ways;
    EXPECT_TRUE(Apply(ways, R"({"tables":{"way_of_take_material":[)" + row + "]}}"));
    ASSERT_TRUE(ways.WayOfTakeMaterials);
    EXPECT_EQ(ways.WayOfTakeMaterials->size(), 1u);

    GetWayOfTakeMaterialResponse failing;
    // The second element, 5, is not a row and throws. The list is already held by the response and
    // the first row is already in it, so a caller that catches the failure sees one row, not an
    // unset list.
    EXPECT_THROW(Apply(failing, R"({"tables":{"way_of_take_material":[)" + row + ",5]}}"), System::Exception);
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(failing.WayOfTakeMaterials);
    EXPECT_EQ(failing.WayOfTakeMaterials->size(), 1u);

    GetTutorialOrbiumResponse orbium;
    // The same rule with the failing element first: the list has been created but nothing was
    // appended, so it is set and empty.
    EXPECT_THROW(Apply(orbium, R"({"orbium":[7]})"), System::Exception);
    ASSERT_TRUE(orbium.OrbiumList);
    EXPECT_TRUE(orbium.OrbiumList->empty());
}

TEST_F(CallResponsesTest, RoulettePocketsAndStartRecordsReadTheirValueForms) {
    RouletteResponse::RoulettePocket pocket(Json(R"({"item_id":5,"type":9,"count":"12","rarity":2,"name":3,
        "level":"1","composition_count":0,"pocket":"4","anti_enemy_id_end_date":"2030/01/02 03:04:05"})"));
    // The text "12" is read as a number, and so are the texts given for "level" and "pocket" in
    // the same reply. "rarity" stays a number, since the mission-end cases show that text there
    // fails.
    EXPECT_EQ(pocket.Count, 12);
    EXPECT_EQ(pocket.AntiEnemyStartDate.Year(), 2000); // absent: the first of January 2000
    EXPECT_EQ(pocket.AntiEnemyEndDate.Year(), 2030);
    EXPECT_EQ(pocket.IconBackground, GameEnum::IconBackground::KorAndGem);

    StartMissionResponse::Condition big(Json(R"({"target_id":1,"need_value":10,"type":4294967297})"));
    // 4294967297 is 2^32 + 1, so dropping the high half leaves 1, the value of Boss. A large value
    // is cut down and does not raise an overflow.
    EXPECT_EQ(big.Type, GameEnum::MissionConditionType::Boss); // the low 32 bits
    // Unlike a pocket's count, the skill value has to be a number: the text "5" is not converted
    // and throws.
    EXPECT_THROW(StartMissionResponse::WeaponSkill(Json(R"({"type":1,"skill_value":"5"})")),
                 System::InvalidCastException);
    EXPECT_EQ(StartMissionResponse::Orbium(Json(R"({"orbium_id":1,"attack_power":2})")).SkillRate, 0);

    StartMissionResponse start;
    // The keys 5 and "5" become the same key once read, and adding the second one throws. The
    // entries are not merged and the later value does not win.
    EXPECT_THROW(Apply(start, R"({"clear_condition":[],"raid_boss_parameter":[{"key":5,"value":1},
        {"key":"5","value":2}]})"),
                 System::ArgumentException);
    // Reuses the response that has just failed; "clear_condition" alone is enough to complete.
    // Note the different defaults: the rare drops are an empty list, while the weapon skills and
    // stages are unset and must be tested before use.
    ASSERT_TRUE(Apply(start, R"({"clear_condition":[]})"));
    EXPECT_TRUE(start.RareDrops.empty());
    EXPECT_FALSE(start.WeaponSkills);
    EXPECT_FALSE(start.Stages);
}

namespace {
// A weapon preview with the twelve required keys only.
const std::string kWeaponPreview = R"({"level":21,"limit_level":50,"attack_power":110,"attacking_speed":12,
    "orbium_performance_1":1,"orbium_performance_2":2,"orbium_performance_3":3,"orbium_performance_4":4,
    "is_orbium_release_1":true,"is_orbium_release_2":false,"is_orbium_release_3":false,"is_orbium_release_4":true})";
const std::string kBikePreview =
    R"({"level":3,"limit_level":40,"hit_point":900,"handling":50,"acceleration":60,"defence":70})";
// The preview map with the given members added.
ReplyMap With(const std::string& base, const std::string& members) {
    // Replaces the last character of the base, which must therefore be its closing brace with
    // nothing after it. Members are passed without a leading comma, unlike the extras of EndReply;
    // empty members give the base back unchanged.
    return Json(base.substr(0, base.size() - 1) + (members.empty() ? "}" : "," + members + "}"));
}
const std::string kSkill = R"({"id":7,"description":1,"type":2,"base_skill_value":3,"add_skill_value":4,
    "skill_value":5,"skill_release_level":6,"is_release":true})";
} // namespace

TEST_F(CallResponsesTest, WeaponAndBikePreviewsReadTheServersPrediction) {
    const PreWeaponValue plain = PreWeaponValue::create(Json(kWeaponPreview));
    EXPECT_EQ(plain.Level, 21);
    EXPECT_EQ(plain.Rarity, 0);
    EXPECT_EQ(plain.AttackingCount, 0);
    EXPECT_EQ(plain.AttackElement, (std::array<int64_t, 10>{}));
    EXPECT_TRUE(plain.IsOrbiumRelease4);
    // With no "weapon_skill_info" the skills are empty. Once the key is present, even with an
    // empty list, there are three entries, so the size tells whether the server sent the key, not
    // how many skills there are.
    EXPECT_TRUE(plain.WeaponSkills.empty());
    EXPECT_TRUE(plain.StrengthenMaterials.empty());
    EXPECT_EQ(plain.StrengthenCost, 0);

    const PreWeaponValue full = PreWeaponValue::create(
        With(kWeaponPreview, R"("attack_element_3":40,"attack_element_10":5,"weapon_skill_info":[)" + kSkill +
                                 R"(],"strengthen_material_info":[{"item_id":305,"name":1,"count":2,"rarity":3,
            "asset_bundle_name":"m"}],"strengthen_cost":1200)"));
    // The keys count from 1 and the array from 0: attack_element_3 lands at index 2 and
    // attack_element_10 at index 9, the last of the ten.
    EXPECT_EQ(full.AttackElement[2], 40);
    EXPECT_EQ(full.AttackElement[9], 5);
    // The base power plus the element values: 110 + 40 + 5 = 155.
    EXPECT_EQ(full.getTotalAttackPower(), 155);
    ASSERT_EQ(full.WeaponSkills.size(), 3u); // one parsed, padded with two empty skills
    EXPECT_EQ(full.WeaponSkills[0].Id, "7");
    EXPECT_EQ(full.WeaponSkills[2].Id, "");
    ASSERT_EQ(full.StrengthenMaterials.size(), 1u);
    EXPECT_EQ(full.StrengthenMaterials[0].ItemId, "305");
    EXPECT_EQ(int(full.StrengthenMaterials[0].IconBackground), 0);
    EXPECT_EQ(full.StrengthenCost, 1200);
    // The cost may be a number or text made of digits; both give 1200. Text with another character
    // in it, such as "12a0" further down, throws.
    EXPECT_EQ(PreWeaponValue::create(With(kWeaponPreview, R"("strengthen_cost":"1200")")).StrengthenCost, 1200);
    EXPECT_EQ(PreWeaponValue::create(With(kWeaponPreview, R"("weapon_skill_info":[])")).WeaponSkills.size(), 3u);
    // Only the first three entries are read: what follows them cannot fail the preview.
    const PreWeaponValue five = PreWeaponValue::create(With(
        kWeaponPreview, R"("weapon_skill_info":[)" + kSkill + "," + kSkill + "," + kSkill + R"(,null,"x"])"));
    ASSERT_EQ(five.WeaponSkills.size(), 3u);
    EXPECT_EQ(five.WeaponSkills[2].Id, "7");
    // A null among the first three entries does throw, whereas the null in fourth place above is
    // never reached.
    EXPECT_THROW(PreWeaponValue::create(With(kWeaponPreview, R"("weapon_skill_info":[null])")),
                 System::NullReferenceException);
    // A material element that is not a map fails as a null one does, in both previews.
    const std::string material = R"({"item_id":305,"name":1,"count":2,"rarity":3,"asset_bundle_name":"m"})";
    // A good material precedes each bad element, so the failure comes from the element and not
    // from the list itself. Even "[]", a list where a map is expected, is treated like null and
    // not as a failed cast.
    for (const char* element : {"null", "5", R"("m")", "[]"}) {
        const std::string list = R"("strengthen_material_info":[)" + material + "," + element + "]";
        EXPECT_THROW(PreWeaponValue::create(With(kWeaponPreview, list)), System::NullReferenceException) << element;
        EXPECT_THROW(PreBikeValue::create(With(kBikePreview, list)), System::NullReferenceException) << element;
    }

    // Each entry breaks a single thing. The third swaps everything before the first comma of the
    // weapon preview, that is its level of 21, for 3.5 and leaves the rest intact, so the fraction
    // is what fails and it is not rounded.
    struct Bad {
        std::string json;
        const char* why;
    } bad[] = {
        {R"({"level":1})", "required keys missing"},
        {kWeaponPreview.substr(0, kWeaponPreview.size() - 1) + R"(,"strengthen_cost":"12a0"})", "cost not digits"},
        {R"({"level":3.5)" + kWeaponPreview.substr(kWeaponPreview.find(',')), "fractional level"},
    };
    for (const Bad& b : bad)
        EXPECT_ANY_THROW(PreWeaponValue::create(Json(b.json))) << b.why;

    const PreBikeValue bike = PreBikeValue::create(Json(kBikePreview));
    EXPECT_FALSE(bike.SkillName.has_value());
    EXPECT_EQ(bike.DefenceElement, (std::array<int64_t, 10>{}));
    const PreBikeValue skilled =
        PreBikeValue::create(With(kBikePreview, R"("skill_name":12,"skill_description":340,"skill_type":2)"));
    EXPECT_EQ(skilled.SkillName, "12");
    EXPECT_EQ(skilled.SkillDescription, "340");
    EXPECT_EQ(skilled.SkillType, "2");
    // The skill's name decides whether the skill is read. With a name, the type is required and
    // its absence throws; without a name, a type standing alone is ignored, as the next check
    // shows.
    EXPECT_ANY_THROW(PreBikeValue::create(With(kBikePreview, R"("skill_name":12,"skill_description":340)")));
    EXPECT_FALSE(PreBikeValue::create(With(kBikePreview, R"("skill_type":2)")).SkillType.has_value());
}

TEST_F(CallResponsesTest, PreviewDifferencesOfTwoLocalRows) {
    // This overload of create takes two rows the client already has and gives after minus before,
    // in the same type that holds the server's predictions. Numbers are therefore gains here, not
    // totals: 12 - 10 = 2 levels and 4 - 3 = 1 rarity.
    Tovrin1::Model::Weapon before, after;
    before.Level = 10;
    after.Level = 12;
    before.Rarity = GameEnum::Rarity(3);
    after.Rarity = GameEnum::Rarity(4);
    after.AttackElement[1] = 20;
    before.OrbiumRelease1 = after.OrbiumRelease1 = true;
    after.OrbiumRelease2 = true;
    // Skills are told apart by id: "1" is in both rows and drops out, "5" and "3" remain. The ids
    // are chosen out of numeric order, so sorting the result would fail the test.
    Tovrin1::Model::Weapon::WeaponSkill shared, added1, added2;
    shared.Id = "1";
    added1.Id = "5";
    added2.Id = "3";
    before.WeaponSkills = {shared};
    after.WeaponSkills = {shared, added1, added2};
    const PreWeaponValue diff = PreWeaponValue::create(before, after);
    EXPECT_EQ(diff.Level, 2);
    EXPECT_EQ(diff.Rarity, 1);
    EXPECT_EQ(diff.AttackElement[1], 20);
    EXPECT_FALSE(diff.IsOrbiumRelease1); // already released before
    EXPECT_TRUE(diff.IsOrbiumRelease2);
    ASSERT_EQ(diff.WeaponSkills.size(), 2u); // the added skills in the result's order
    EXPECT_EQ(diff.WeaponSkills[0].Id, "5");
    EXPECT_EQ(diff.WeaponSkills[1].Id, "3");
    // Comparing a row with itself gives zeros and an empty skill list; the padding to three skills
    // seen in the server's previews does not apply to differences.
    const PreWeaponValue same = PreWeaponValue::create(after, after);
    EXPECT_EQ(same.Level, 0);
    EXPECT_TRUE(same.WeaponSkills.empty());

    Tovrin1::Model::Bike bare, skilled, other;
    skilled.SkillName = "12";
    skilled.set_SkillDescription("340");
    skilled.SkillType = "2";
    skilled.Defence = 5;
    other.SkillName = "99";
    // The skill's texts are carried over whole, since they cannot be subtracted, and only when the
    // bike had no skill before. Going from skill "99" to "12" below reports no skill name at all.
    const PreBikeValue gained = PreBikeValue::create(bare, skilled);
    EXPECT_EQ(gained.SkillName, "12");
    EXPECT_EQ(gained.SkillDescription, "340");
    EXPECT_EQ(gained.Defence, 5);
    EXPECT_FALSE(PreBikeValue::create(other, skilled).SkillName.has_value()); // both had a skill
}

TEST_F(CallResponsesTest, FavouriteWeaponReplySelectsTheWeaponOnceCommitted) {
    gv& g = *gv::Instance();
    // Emptied first so that the selection found at the end must have been made by this reply. The
    // comparison there is by identity: the selected weapon is the very object given as the target,
    // not a copy.
    g.CustomSelectedWeapon.reset();
    auto favourite = std::make_shared<Tovrin1::Model::Weapon>();
    favourite->Id = "9";
    ChangeFavoriteWeaponResponse change;
    change.TargetWeapon = favourite;
    ASSERT_TRUE(Apply(change, R"({"tables":{"user_item":[]}})"));
    EXPECT_TRUE(favourite->Protected);
    EXPECT_EQ(g.CustomSelectedWeapon, favourite);
}

TEST_F(CallResponsesTest, CompositionPreviewsReadOrbiumAndVeylValues) {
    // Only the members, without the enclosing braces, which are added where the reply is put
    // together. There is an "effect_value" but no plain attack power, which sets up the fallback
    // checked below.
    const std::string orbium = R"("name":1,"level":2,"limit_level":3,"experience":4,"next_experience":5,
        "orbium_type":1,"effect_type":2,"effect_description":6,"recovery_time":7,"evolve_name":8,"evolve_level":9,
        "evolve_limit_level":10,"evolve_experience":11,"evolve_next_experience":12,"evolve_rarity":5,
        "evolve_effect_type":3,"evolve_effect_description":77,"evolve_recovery_time":13,
        "evolve_asset_bundle_name":"ev","effect_value":40,"evolve_attack_power":50,"evolve_attack_element_1":0,
        "evolve_attack_element_2":90,"evolve_attack_element_3":90,"evolve_attack_element_4":0,
        "evolve_attack_element_5":0,"evolve_attack_element_6":0,"evolve_attack_element_7":0,
        "evolve_attack_element_8":0,"evolve_attack_element_9":0,"evolve_attack_element_10":0)";
    PreCompositionResponse preview;
    ASSERT_TRUE(Apply(preview, R"({"success":"35","orbium_evolve_value":{)" + orbium +
                                   R"(},"weapon_strengthen_value":)" + kWeaponPreview + R"(,
        "weapon_over_limit_value":)" + kWeaponPreview.substr(0, kWeaponPreview.size() - 1) + R"(,"rarity":4},
        "veyl_composition_value":{"element":3,"composition_param":[{"support_item_id":"501","cost":100,
            "effect_value":[{"rank":6,"rate":5,"add_value":30},{"rank":1,"rate":95,"add_value":1}]}]}})"));
    EXPECT_EQ(preview.GreatSuccessProb, 35);
    ASSERT_TRUE(preview.PreOrbiumResult);
    EXPECT_EQ(preview.PreOrbiumResult->AttackPower, 40); // no attack power: the effect value
    EXPECT_EQ(preview.PreOrbiumResult->EffectValue(), 40);
    EXPECT_EQ(preview.PreOrbiumResult->OrbiumType, GameEnum::OrbiumType::Recovery);
    // The result is the 90 held by evolved elements 2 and 3. It is neither the evolved attack
    // power of 50 nor the sum of the two elements, which would be 180.
    EXPECT_EQ(preview.PreOrbiumResult->EvolveEffectValue(), 90);
    EXPECT_EQ(*preview.PreOrbiumResult->EvolveEffectDescription, "77");
    ASSERT_TRUE(preview.PreWeaponResult);
    // Both weapon previews are in the reply and differ only in the rarity. The strengthening one
    // has none and would read as 0, so 4 can come only from the over-limit one.
    EXPECT_EQ(preview.PreWeaponResult->Rarity, 4); // the over-limit preview wins
    ASSERT_EQ(preview.VeylCompositionResult->Params.size(), 1u);
    EXPECT_EQ(preview.VeylCompositionResult->Params[0].Effects[0].Rank, GameEnum::VeylCompositionRank::RankA);
    EXPECT_EQ(preview.VeylCompositionResult->Element, GameEnum::Element::Freeze);

    PreCompositionResponse bad;
    EXPECT_THROW(Apply(bad, R"({"success":7,"veyl_composition_value":{"element":1,"composition_param":[
        {"support_item_id":501,"cost":1,"effect_value":[]}]}})"),
                 System::InvalidCastException); // the support item id must be text
    // The probability is read before the Veyl value and keeps its 7 after the failure, while the
    // Veyl result is assigned only once it has been read whole. The 7 is a number here, where the
    // reply above gave the text "35".
    EXPECT_EQ(bad.GreatSuccessProb, 7);
    EXPECT_FALSE(bad.VeylCompositionResult);
}

namespace {
const std::string kOtherUser =
    R"({"user_id":7,"name":"Ada","level":3,"introduction":"hi","update_date":"2026/12/17 09:30:00",
    "icon":[{"id":5,"name":6,"asset_bundle_name":"icon_5"}]})";
// The kind of failure a reply raised, or "" when it did not fail.
template <class Run> std::string KindOf(Run run) {
    // Splits failures more finely than FailureOf: a failed cast and a null reference get names of
    // their own, and an assertion still comes back as its text. The specific handlers must stay
    // ahead of the general one.
    try {
        run();
    } catch (const System::KeyNotFoundException&) {
        return "key";
    } catch (const System::InvalidCastException&) {
        return "cast";
    } catch (const System::NullReferenceException&) {
        return "null";
    } catch (const System::Exception& e) {
        return e.what();
    }
    return "";
}
} // namespace

// The found users replace the last search as soon as the reply names them, each appended as it is read: a failing
// element leaves the users before it, never the previous search's.
TEST_F(CallResponsesTest, UserSearchReplacesTheListBeforeReadingItsUsers) {
    gv& g = *gv::Instance();
    const struct {
        const char* name;
        std::string json;
        std::string failure;
        int listed; // -1: the previous search's list stays
    } cases[] = {
        {"two users", R"({"other_users":[)" + kOtherUser + "," + kOtherUser + "]}", "", 2},
        {"none found", R"({"other_users":[]})", "", 0},
        {"an element of another kind", R"({"other_users":[)" + kOtherUser + ",5]}", "cast", 1},
        {"a null element", R"({"other_users":[)" + kOtherUser + ",null]}", "null", 1},
        {"not a list", R"({"other_users":5})", "null", 0},
        {"no users member", "{}", "key", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three users, a count that no case expects, so a list left over from the previous search
        // cannot pass for a new one by its size.
        auto previous = std::make_shared<std::vector<::OtherUser>>();
        previous->emplace_back(Json(kOtherUser));
        previous->emplace_back(Json(kOtherUser));
        previous->emplace_back(Json(kOtherUser));
        g.OtherUserList = previous;
        SearchUserResponse search;
        // The inner expectation matters for the cases that return: they must also complete. In a
        // failing case the exception passes over it and KindOf names the failure.
        EXPECT_EQ(KindOf([&] { EXPECT_TRUE(Apply(search, c.json)); }), c.failure);
        ASSERT_TRUE(g.OtherUserList);
        if (c.listed < 0) {
            // When "other_users" is absent, the key lookup throws before the list is replaced, so
            // the same object stays. A value that is not a list fails later, after an empty list
            // has taken its place.
            EXPECT_EQ(g.OtherUserList, previous);
        } else {
            EXPECT_NE(g.OtherUserList, previous);
            EXPECT_EQ(g.OtherUserList->size(), size_t(c.listed));
        }
    }
}

// The wheel has no list until "reward" is read; then each pocket is appended as it is read.
TEST_F(CallResponsesTest, RouletteKeepsThePocketsReadBeforeAFailingOne) {
    gv::Instance()->My = std::make_shared<gv::User>();
    const std::string pocket =
        R"({"item_id":5,"type":9,"count":"12","rarity":2,"name":3,"level":"1","composition_count":0,"pocket":"4"})";
    // Puts the wheel into an otherwise complete reply, so a failure can be traced to "reward".
    auto reply = [&](const std::string& reward) {
        return R"({"user":)" + kUser + R"(,"free_jem":1,"not_free_jem":2,"reward":)" + reward +
               R"(,"hit_pocket":"4","is_rare":0,"tables":{}})";
    };
    RouletteResponse fresh;
    EXPECT_FALSE(fresh.RoulettePockets);

    const struct {
        const char* name;
        std::string reward;
        std::string failure;
        size_t pockets;
    } cases[] = {
        {"two pockets", "[" + pocket + "," + pocket + "]", "", 2},
        {"empty wheel", "[]", "", 0},
        {"an element of another kind", "[" + pocket + ",7]", "cast", 1},
        {"a null element", "[" + pocket + ",null]", "null", 1},
        {"not a list", "5", "null", 0},
        {"a date that is a number", R"([)" + pocket + R"(,{"item_id":5,"type":9,"count":1,"rarity":2,"name":3,
            "level":1,"composition_count":0,"anti_enemy_id_start_date":20300101,"pocket":1}])",
         "cast", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouletteResponse roulette;
        EXPECT_EQ(KindOf([&] { EXPECT_TRUE(Apply(roulette, reply(c.reward))); }), c.failure);
        // Asserted before the size is read through it. It also holds for the reward 5, which is no
        // list: the empty wheel is set up before the elements are walked, so the count there is 0,
        // not an unset list.
        ASSERT_TRUE(roulette.RoulettePockets);
        EXPECT_EQ(roulette.RoulettePockets->size(), c.pockets);
    }
    // A null date reaches the date parser as no text.
    EXPECT_THROW(RouletteResponse::RoulettePocket(Json(R"({"item_id":5,"type":9,"count":1,"rarity":2,"name":3,
        "level":1,"composition_count":0,"anti_enemy_id_end_date":null,"pocket":1})")),
                 System::ArgumentNullException);
}

// A player that is no map fails as no map, after the players before it were listed; no notice goes out.
TEST_F(CallResponsesTest, RescueKeepsThePlayersBeforeAFailingOneAndSendsNothing) {
    int sent = 0;
    // The second hook counts the notices sent; the first is left null. The counter is a local
    // captured by reference, so the hooks are replaced by empty ones at the end of the test.
    Tovrin1::PushNotification::Install(
        {nullptr, [&](const NString&, const NString&, const std::vector<std::string>&) { ++sent; }});
    const struct {
        const char* name;
        const char* second;
        std::string failure;
    } cases[] = {
        {"a number", "5", "null"},
        {"a null", "null", "null"},
        {"a player without an id", "{}", "!!!!Assetion Failed!!!!"},
        {"an id that is no text", R"({"mobile_backend_id":3})", "cast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendRescueResponse rescue;
        // The result of Apply is dropped because each case here is expected to throw; were one to
        // return, KindOf would give "" and the comparison would fail.
        EXPECT_EQ(KindOf([&] {
                      Apply(rescue, std::string(R"({"rescuer_title":"t","rescuer_message":"m","send_rescue":[
                          {"mobile_backend_id":"a1"},)") + c.second + "]}");
                  }),
                  c.failure);
        EXPECT_EQ(completed, 0);
        // The first player, "a1", was listed with its id before the second one failed. Both lists
        // stop at the same point, so they still match entry for entry.
        EXPECT_EQ(rescue.SendRescueList.size(), 1u);
        EXPECT_EQ(rescue.MobileBackendIdList, (std::vector<std::string>{"a1"}));
    }
    // Checked after the four failing replies together: having the title, the message and one valid
    // id is not enough to send, since the whole player list must be read first.
    EXPECT_EQ(sent, 0);
    Tovrin1::PushNotification::Install({});
}
