// Every server call the facade offers, end to end against the test game server: the path and layer the request
// takes, its data fields in order, and that the reply completes the caller's success callback once with the
// response filled in.

#include "NetworkTestSupport.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "game/data/model/EventRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/util/Logger.h"
#include "game/network/CallResponses.h"
#include "game/network/MissionResponses.h"
#include "game/network/PlatformServices.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"

using namespace Tovrin1::Network;
namespace Model = Tovrin1::Model;

namespace {

// The information lines of the call being checked (the watcher is called on the logging thread).
std::mutex quietMutex;
// Shared with the logging thread, so it is touched only under quietMutex. The loop over the calls
// empties it before each one, so a match found afterwards belongs to the call just made.
std::vector<std::string> quietLines;
// A plain function with no captures, which is why the lines it keeps and their mutex live at
// namespace scope and not in the fixture.
void KeepInfo(Logger::Level level, std::string_view message) {
    // Dropping the other levels means a row line the test looks for can be found only if it was
    // written as information, not as a warning or an error.
    if (level != Logger::Level::Info)
        return;
    std::lock_guard<std::mutex> lock(quietMutex);
    // The view is copied into an owned string, because the text behind it need not outlive this
    // call.
    quietLines.emplace_back(message);
}

// What one call's caller heard; `check` looks at the response inside the success callback, while it lives.
struct Outcome {
    // Counters and not flags, so that a second completion shows up as 2, and a success followed by
    // a failure shows up in both. The code stays -1 until a failure is heard, and the loop prints
    // it when a call did not succeed.
    int ok = 0, failed = 0, code = -1;
    // May be empty: the recorder tests it before calling, so a call with nothing particular to
    // look at needs no dummy function.
    std::function<void(ResponseBase*)> check;
};

// Builds the listener for one call by pasting its name, so a call fits only if it has a matching
// Listener::IEventListener, a Response type and the on...() and on...Failed() pair. The success
// count goes up before the check runs, so an assertion that leaves the check early still leaves
// the completion counted. The response goes on as ResponseBase*, and each check casts it back to
// the type of its own call.
#define RECORDER(Call)                                                                                                 \
    struct Call##Caller : Call##Listener::IEventListener {                                                             \
        Outcome* out = nullptr;                                                                                        \
        void on##Call(Call##Response* r) override {                                                                    \
            ++out->ok;                                                                                                 \
            if (out->check)                                                                                            \
                out->check(reinterpret_cast<ResponseBase*>(r));                                                        \
        }                                                                                                              \
        void on##Call##Failed(int c) override {                                                                        \
            ++out->failed;                                                                                             \
            out->code = c;                                                                                             \
        }                                                                                                              \
    };
// Gives LoginCaller, with onLogin and onLoginFailed. A new server call needs its line in this list
// before To<...Caller> can name its recorder; the macro is undefined after the last one.
RECORDER(Login)
RECORDER(CreateCharacter)
RECORDER(GetSupportPageUrl)
RECORDER(StartMission)
RECORDER(ContinueMission)
RECORDER(EndMission)
RECORDER(RetireMission)
RECORDER(AddRaidReward)
RECORDER(AddRaidRouletteReward)
RECORDER(SendRescue)
RECORDER(UseCrystal)
RECORDER(UpdateTutorialProgress)
RECORDER(GetTutorialOrbium)
RECORDER(ChangeUserIcon)
RECORDER(ChangeName)
RECORDER(ChangeSelfIntroduction)
RECORDER(ChangeNationality)
RECORDER(ChangeEquipPreset)
RECORDER(SetBirthday)
RECORDER(RequestFriend)
RECORDER(RequestCancelFriend)
RECORDER(AcceptFriend)
RECORDER(RequestRejectFriend)
RECORDER(RejectFriend)
RECORDER(SearchUser)
RECORDER(TalkSupporter)
RECORDER(RecoverySupporter)
RECORDER(GetAssistant)
RECORDER(CreateWeapon)
RECORDER(DecomposeWeapon)
RECORDER(CreateBike)
RECORDER(DecomposeBike)
RECORDER(ChangeEquipWeapon)
RECORDER(StrengthenWeapon)
RECORDER(ChangeFavoriteWeapon)
RECORDER(OverLimitWeapon)
RECORDER(VeylComposeWeapon)
RECORDER(VeylDecomposeWeapon)
RECORDER(ChangeEquipBike)
RECORDER(StrengthenBike)
RECORDER(ChangeFavoriteBike)
RECORDER(OverLimitBike)
RECORDER(VeylComposeBike)
RECORDER(VeylDecomposeBike)
RECORDER(PreComposition)
RECORDER(GetMaterialEquipmentInfo)
RECORDER(GetWayOfTakeMaterial)
RECORDER(SellMaterial)
RECORDER(GetOrbiumLibrary)
RECORDER(GetWeaponLibrary)
RECORDER(EvolveOrbium)
RECORDER(SellOrbium)
RECORDER(ChangeEquipOrbium)
RECORDER(ChangeProtectedOrbium)
RECORDER(StrengthenOrbium)
RECORDER(RemoveAllEquipOrbium)
RECORDER(GemExchangeItem)
RECORDER(GetDeveloperPayload)
RECORDER(SendReceipt)
RECORDER(FinishPortwayTransaction)
RECORDER(ReceiveGift)
RECORDER(ReceiveAchievement)
RECORDER(ReceiveAchievementAll)
RECORDER(InputSerialCode)
RECORDER(InputInviteCode)
RECORDER(GetInheritUniqueId)
RECORDER(SendRedis)
RECORDER(Roulette)
RECORDER(GetMissionDetail)
RECORDER(GetRanking)
#undef RECORDER

template <class Caller> std::shared_ptr<Caller> To(Outcome& out) {
    // The caller is handed over as a shared pointer and the test keeps no copy, but it points at
    // the outcome without owning it. The Outcome therefore has to stay alive until nothing can
    // call back any more.
    auto caller = std::make_shared<Caller>();
    caller->out = &out;
    return caller;
}

// Keeps the order in which the map yields its entries. Comparing the result with a literal list
// thus catches a missing, an extra and a misplaced field alike.
std::vector<std::string> DataKeysOf(const ReplyMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map.Entries())
        keys.push_back(entry.first);
    return keys;
}

// Starts each test with a player who already has a session and with the push and tracking hooks
// replaced by recorders, so that a test can look at what the client told those services.
class CatalogueRoundTripTest : public NetworkFixture {
protected:
    // The hooks go in before the first login, because the login sends the push id and reports a
    // tracking event. A fatal assertion in here makes the framework skip the test body, so no test
    // runs without a session.
    void SetUp() override {
        NetworkFixture::SetUp();
        // The first function supplies the id that the login sends as its push id. The second
        // stands for sending a push: it writes the title and the number of targets, so "Help" to
        // one target is kept as "Help:1".
        Tovrin1::PushNotification::Install(
            {[] { return NString("push-install-1"); },
             [this](const NString& title, const NString&, const std::vector<std::string>& targets) {
                 pushed.push_back(title.value_or("") + ":" + std::to_string(targets.size()));
             }});
        // The first function keeps the event ids in the order they are reported; the second keeps
        // each payment as one line of text.
        Tovrin1::AdTracker::Install({[this](int id) { events.push_back(id); },
                                     [this](const std::string& name, int, const std::string& currency, double price) {
                                         // The price is cut to a whole number, so 120.0 in JPY for
                                         // "Gems" is kept as "Gems/JPY/120".
                                         payments.push_back(name + "/" + currency + "/" + std::to_string(int(price)));
                                     }});
        // A player with a session: the first login, character creation, the second login.
        Outcome login, created;
        RequestHelper::login(To<LoginCaller>(login), false);
        // Waits for either answer, so a refused login ends the wait at once and does not run until
        // the wait gives up. Whether it succeeded is settled by the last assertion of this method.
        ASSERT_TRUE(RunUntil([&] { return login.ok + login.failed == 1; }));
        RequestHelper::createCharacter(To<CreateCharacterCaller>(created), std::string("Rider"), false);
        ASSERT_TRUE(RunUntil([&] { return created.ok + created.failed == 1; }));
        // The same Outcome serves both logins and its counters are not reset, so the second wait
        // is for a sum of 2.
        RequestHelper::login(To<LoginCaller>(login), true);
        ASSERT_TRUE(RunUntil([&] { return login.ok + login.failed == 2; }));
        // The sum alone would also accept a failed login; two successes are what the tests rely
        // on.
        ASSERT_EQ(login.ok, 2);
    }
    void TearDown() override {
        // The installed functions capture this fixture, so they are replaced by empty ones while
        // it still exists and before the base class tears down the rest.
        Tovrin1::PushNotification::Install({});
        Tovrin1::AdTracker::Install({});
        NetworkFixture::TearDown();
    }
    // Sends one call and runs frames until its caller has heard back.
    bool Run(Outcome& out, const std::function<void(Outcome&)>& send) {
        send(out);
        // Ends on "more than none" and not on "exactly one", so a call that completes twice within
        // one frame also ends the wait and is then caught by the caller's count. Returns false if
        // the wait ended without an answer.
        return RunUntil([&] { return out.ok + out.failed > 0; });
    }

    // These lists, like the events below, run on through the whole test and are not emptied
    // between calls. A check comparing a whole list therefore also says that the calls before it
    // added nothing.
    std::vector<std::string> pushed, payments;
    // Already holds the events of the two logins when a test body starts, so checks here look at
    // the last entry or count one id instead of comparing the whole list.
    std::vector<int> events;
};

} // namespace

// One walk through a table of calls over a single session, so server rows, the local database and
// the shared game values carry over from one case to the next. The order of the table matters: the
// weapon decomposed is the one created just before, and likewise the bike. A new case should go
// where its rows exist and where it does not use up those of a later one.
TEST_F(CatalogueRoundTripTest, EveryCallTakesItsPathAndFieldsAndCompletesOnce) {
    // The arguments of the calls, with only the members set that the requests or checks need. They
    // are declared ahead of the table because its functions capture them by reference and run
    // later, in the loop.
    Model::Orbium orbium1, orbium2;
    orbium1.Id = "1";
    orbium2.Id = "2";
    Model::Item ticket;
    ticket.Id = "40";
    ticket.ItemId = "400";
    ticket.TicketType = GameEnum::MaterialType::WeaponStrengthenTicket;
    Model::Supporter supporter;
    supporter.Id = "3";
    Model::UserIcon icon;
    icon.Id = "5";
    Model::Achievement achievement;
    achievement.Id = "8";
    Model::GemExchange exchange;
    exchange.Id = "6";
    Model::FriendRequest friendRequest;
    friendRequest.Id = "12";
    friendRequest.UserId = "42";
    Model::Friend someFriend;
    someFriend.UserId = "43";
    ::OtherUser other;
    other.UserId = "44";
    Model::Mission mission;
    mission.Id = "1001";
    auto gift = std::make_shared<Model::Gift>();
    gift->Id = "12";
    auto gift2 = std::make_shared<Model::Gift>();
    gift2->Id = "7";
    auto bikeMark = std::make_shared<Model::Bike>();
    bikeMark->Id = "77";
    auto weaponMark = std::make_shared<Model::Weapon>();
    weaponMark->Id = "9";
    // Starts protected, so that the favourite call has to switch it off. The bike and the orbium
    // used for the same kind of call start without the mark and have to gain it, which covers both
    // directions.
    weaponMark->Protected = true;
    // Other names for the marked objects, not copies: the equip and strengthen calls work on the
    // same bike 77 and weapon 9 that the favourite calls change.
    const Model::Bike& bike77 = *bikeMark;
    const Model::Weapon& weapon9 = *weaponMark;
    // Has the same id as the marked weapon but is a separate object, so the evolution's check can
    // tell a replaced selection from one that was left alone.
    auto selectedWeapon = std::make_shared<Model::Weapon>();
    selectedWeapon->Id = "9";
    // The creations, decompositions, over-limits and veyl calls work on the player's kept rows: a design that can be
    // made (801, 501) and the rows made from it (150, 260), the over-limit's tickets (the stock's) for weapon 102 and
    // bike 202 at their caps, a stone (row 4010) and a release tool (row 4050); the stock twice, for the Kor every one
    // of these calls pays.
    server->SetCustomGreatSuccess(true);
    server->SetCustomStock();
    server->SetCustomStock();
    server->SetCustomVeylItems();
    Model::Item weaponLimitTicket, bikeLimitTicket;
    weaponLimitTicket.Id = "9030";
    weaponLimitTicket.TicketType = GameEnum::MaterialType::WeaponOverLimitTicket;
    bikeLimitTicket.Id = "9010";
    bikeLimitTicket.TicketType = GameEnum::MaterialType::BikeOverLimitTicket;
    Model::UnlockWeapon unlockWeapon31;
    unlockWeapon31.Id = "801";
    Model::UnlockBike unlockBike32;
    unlockBike32.Id = "501";
    // Ids of rows that come into being only when the create calls run; the checks of those calls
    // expect exactly these ids, and the decompose calls then use them up.
    Model::Weapon madeWeapon, blendWeapon;
    madeWeapon.Id = "150";
    blendWeapon.Id = "102";
    Model::Bike madeBike, blendBike;
    madeBike.Id = "260";
    blendBike.Id = "204";
    Model::Item stone;
    stone.Id = "4010";
    // A copy, so turning on its mark leaves orbium1 as it was for the other calls that send it.
    auto protectedOrbium = std::make_shared<Model::Orbium>(orbium1);
    auto shopItem = std::make_shared<Model::ShopItem>();
    shopItem->Id = "p.gem.100";
    // The shared game values that replies write to. The checks read them inside the success
    // callback, so they also show that the values were in place before the caller was told.
    gv& g = *gv::Instance();

    using Keys = std::vector<std::string>;
    // One row of the table: what the server should have received, how to send it, and what to look
    // at in the reply.
    struct Case {
        const char* path;
        // Names only, in sending order. The values are not compared by the loop; a wrong value
        // shows only where the server's answer or the row's own check depends on it.
        Keys data;
        std::function<void(Outcome&)> send;
        // Null where the common checks of the loop are enough.
        std::function<void(ResponseBase*)> check;
    };
    // A text without a value, for arguments the caller leaves out. The expected fields show what
    // becomes of it: the receipt and transaction calls still send the key, whereas the raid reward
    // sends nothing but the raid id.
    const NString none;
    // Two rows share the path /use_crystal and are told apart by their fields: continuing a
    // mission sends a purpose and a mission id, enlarging a box sends the ticket fields.
    // continueMission is given no mission, so the id it sends has to come from state kept outside
    // its arguments.
    const Case cases[] = {
        {"/start_mission",
         {"mission_id", "user_supporter_id"},
         [&](Outcome& o) { RequestHelper::startMission(To<StartMissionCaller>(o), mission, &supporter); },
         [&](ResponseBase* r) {
             // An unchecked cast, here and in the other checks: it holds only because send and
             // check in one row belong to the same call. Keep the two in step when copying a row.
             auto* start = static_cast<StartMissionResponse*>(r);
             // A failed ASSERT returns from this function only, not from the test. It guards the
             // indexing below, and the loop still goes on to its common checks.
             ASSERT_EQ(start->Conditions.size(), 1u);
             EXPECT_EQ(start->Conditions[0].NeedValue, 10);
             EXPECT_EQ(start->Conditions[0].Type, GameEnum::MissionConditionType::Boss);
             ASSERT_TRUE(start->WeaponSkills);
             EXPECT_EQ(start->RareDrops.at(0).DropType, GameEnum::DropType::Roulette);
             EXPECT_FALSE(start->RaidBossParameters); // raid tuning comes with a raid's start only
             EXPECT_FALSE(start->RaidEnemyParameters);
             EXPECT_EQ(db->select("supporter", {}, {}).size(), 1u); // its own rows ran before the tables
             // The mission's boss row (mission_bosses.json): its hit points and defence reach the boss table.
             const auto bosses = db->select("boss", {}, {});
             ASSERT_EQ(bosses.size(), 1u);
             // The database hands out its values as a variant, and a number may arrive as an
             // integer or as text: 9000 and "9000" both give 9000. Any other kind gives -1, which
             // none of the expected values equals, so the comparison fails instead of throwing.
             const auto number = [](const auto& v) -> int64_t {
                 if (const auto* i = std::get_if<int64_t>(&v))
                     return *i;
                 if (const auto* t = std::get_if<std::string>(&v))
                     return std::stoll(*t);
                 return -1;
             };
             EXPECT_EQ(number(bosses[0].at("hp")), 9000);
             EXPECT_EQ(number(bosses[0].at("defence_power")), 120);
             // Its enemy rows (mission_enemies.json) reach the enemy table, by chase type with a kill's points; the
             // reply's own enemy list is left to the mission progress rows.
             std::vector<std::pair<int64_t, int64_t>> enemies;
             for (const auto& row : db->select("enemy", {}, {}))
                 enemies.emplace_back(number(row.at("id")), number(row.at("limit_point")));
             // The select asks for no order, so the pairs are sorted by id before they are
             // compared with the literal list.
             std::sort(enemies.begin(), enemies.end());
             EXPECT_EQ(enemies, (std::vector<std::pair<int64_t, int64_t>>{{1, 20}, {2, 30}, {3, 25}}));
             EXPECT_TRUE(start->Enemies.empty());
         }},
        {"/use_crystal",
         {"purpose", "mission_id"},
         [&](Outcome& o) { RequestHelper::continueMission(To<ContinueMissionCaller>(o)); },
         nullptr},
        {"/retire_mission",
         {"mission_id"},
         [&](Outcome& o) { RequestHelper::retireMission(To<RetireMissionCaller>(o), mission); },
         nullptr},
        {"/add_raid_reward",
         {"user_raid_id"},
         [&](Outcome& o) { RequestHelper::addRaidReward(To<AddRaidRewardCaller>(o), std::string("300"), none); },
         [&](ResponseBase* r) {
             // The second argument of the call has no value, and the request then carries
             // user_raid_id alone.
             auto* reward = static_cast<AddRaidRewardResponse*>(r);
             EXPECT_EQ(reward->HitPockets, (std::vector<int64_t>{1, 2}));
             // The reply names all ten pockets (those the end bridge would fill with its nameless filler too).
             ASSERT_EQ(reward->RoulettePockets.size(), 10u);
             EXPECT_EQ(reward->RoulettePockets[0].Count, 2);
             // Both hit pockets name parts pack 1, a consumable the wheel draws.
             EXPECT_EQ(reward->RoulettePockets[1].Type, GameEnum::Item::Consume);
             EXPECT_EQ(reward->RoulettePockets[1].Count, 1);
             // Read from the shared game values and not from the response: this reply also updates
             // the roulette's gem price there.
             EXPECT_EQ(g.RouletteUseGem9, 9);
         }},
        {"/add_raid_roulette_reward",
         {"user_raid_id", "select_pockets", "item_bonus", "rare_drop", "definite_rare_drop"},
         [&](Outcome& o) {
             // All four lists are empty, yet the expected fields name each of them: an empty list
             // is sent as a field and not left out.
             RequestHelper::addRaidRouletteReward(To<AddRaidRouletteRewardCaller>(o), std::string("300"), {}, {}, {},
                                                  {});
         },
         [&](ResponseBase*) { EXPECT_TRUE(g.IsAddRaidRouletteRewardFinish); }},
        {"/send_rescue",
         {"user_raid_id"},
         [&](Outcome& o) { RequestHelper::sendRescueRequest(To<SendRescueCaller>(o), std::string("300")); },
         [&](ResponseBase* r) {
             // The reply names three entries, but an entry without an id gives no push target, so
             // 3 here goes with "Help:1" in the next check.
             EXPECT_EQ(static_cast<SendRescueResponse*>(r)->SendRescueList.size(), 3u);
             EXPECT_EQ(pushed, (std::vector<std::string>{"Help:1"})); // only the one non-empty id
         }},
        {"/use_crystal",
         {"purpose", "is_use_ticket", "ticket_type"},
         // The bike box (40 of its 50): the server keeps the orbium box at its largest already.
         [&](Outcome& o) { RequestHelper::useCrystal(To<UseCrystalCaller>(o), 9, &ticket); },
         nullptr},
        {"/update_tutorial_progress",
         {"tutorial_type"},
         [&](Outcome& o) {
             RequestHelper::updateTutorialProgressRequest(To<UpdateTutorialProgressCaller>(o),
                                                          GameEnum::TutorialType(4));
         },
         nullptr},
        {"/get_tutorial_orbium",
         {},
         [&](Outcome& o) { RequestHelper::getTutorialOrbiumRequest(To<GetTutorialOrbiumCaller>(o)); },
         [&](ResponseBase* r) { EXPECT_EQ(*static_cast<GetTutorialOrbiumResponse*>(r)->OrbiumList->at(0).Id, "1"); }},
        {"/change_user_icon",
         {"user_icon_id"},
         [&](Outcome& o) { RequestHelper::changeUserIcon(To<ChangeUserIconCaller>(o), icon); },
         [&](ResponseBase*) { EXPECT_EQ(db->select("user_icon", {}, {}).size(), 1u); }},
        {"/change_name",
         {"name"},
         [&](Outcome& o) { RequestHelper::changeName(To<ChangeNameCaller>(o), std::string("Rider")); },
         nullptr},
        {"/change_introduction",
         {"introduction"},
         [&](Outcome& o) {
             RequestHelper::changeSelfIntroduction(To<ChangeSelfIntroductionCaller>(o), std::string("hi"));
         },
         nullptr},
        {"/change_nationality",
         {"nationality_id"},
         [&](Outcome& o) { RequestHelper::changeNationality(To<ChangeNationalityCaller>(o), std::string("81")); },
         nullptr},
        {"/change_equip_preset",
         {"preset_num"},
         [&](Outcome& o) { RequestHelper::changeEquipPreset(To<ChangeEquipPresetCaller>(o), 2); },
         nullptr},
        {"/set_birthday",
         {"year", "month"},
         [&](Outcome& o) { RequestHelper::setBirthday(To<SetBirthdayCaller>(o), 2000, 4); },
         [&](ResponseBase*) { EXPECT_TRUE(g.IsBirthYearMonth && g.IsDisplayPurchaseAmount); }},
        {"/request_friend",
         {"request_user_id"},
         [&](Outcome& o) { RequestHelper::requestFriend(To<RequestFriendCaller>(o), other); },
         nullptr},
        {"/request_cancel_friend",
         {"cancel_request_id"},
         [&](Outcome& o) { RequestHelper::requestCancelFriend(To<RequestCancelFriendCaller>(o), friendRequest); },
         nullptr},
        {"/accept_friend",
         {"request_id"},
         [&](Outcome& o) { RequestHelper::acceptFriend(To<AcceptFriendCaller>(o), std::string("12")); },
         nullptr},
        {"/request_reject_friend",
         {"request_id"},
         [&](Outcome& o) { RequestHelper::requestRejectFriend(To<RequestRejectFriendCaller>(o), friendRequest); },
         nullptr},
        {"/reject_friend",
         {"friend_id"},
         [&](Outcome& o) { RequestHelper::rejectFriend(To<RejectFriendCaller>(o), someFriend); },
         nullptr},
        {"/search_user",
         {"search_type", "target_value"},
         [&](Outcome& o) { RequestHelper::searchUser(To<SearchUserCaller>(o), 1, std::string("123456")); },
         [&](ResponseBase*) { EXPECT_TRUE(g.OtherUserList && g.OtherUserList->empty()); }},
        {"/talk_supporter",
         {"user_supporter_id"},
         [&](Outcome& o) { RequestHelper::talkSupporter(To<TalkSupporterCaller>(o), supporter); },
         nullptr},
        {"/recovery_supporter",
         {"user_supporter_id", "item_id"},
         [&](Outcome& o) { RequestHelper::recoverySupporter(To<RecoverySupporterCaller>(o), supporter, &ticket); },
         [&](ResponseBase* r) {
             // The request names the player's own row, "3", while the reply is checked by the
             // supporter id "21"; the two are different kinds of id.
             EXPECT_EQ(*static_cast<RecoverySupporterResponse*>(r)->Result->SupporterId, "21");
             // Still one row, as after the mission start, so the reply's supporter has not left a
             // second row beside the first.
             EXPECT_EQ(db->select("supporter", {}, {}).size(), 1u);
         }},
        {"/get_assistant",
         {},
         [&](Outcome& o) { RequestHelper::getAssistantRequest(To<GetAssistantCaller>(o)); },
         [&](ResponseBase* r) {
             EXPECT_EQ(*static_cast<GetAssistantResponse*>(r)->AssistantList->at(0).helperUser.UserId, "42");
         }},
        {"/create_weapon",
         {"unlock_weapon_id"},
         [&](Outcome& o) { RequestHelper::createWeapon(To<CreateWeaponCaller>(o), unlockWeapon31); },
         [&](ResponseBase* r) {
             // The field with this name holds the weapon just made. Its id has to be 150, because
             // the next row of the table decomposes that weapon.
             EXPECT_EQ(static_cast<CreateWeaponResponse*>(r)->DecomposeWeaopn->Id, "150");
             // Follows from the server having been told, before the loop, to grant great
             // successes.
             EXPECT_TRUE(g.IsGreatSuccess);
         }},
        {"/decompose_weapon",
         {"user_weapon_id"},
         [&](Outcome& o) { RequestHelper::DecomposeWeapon(To<DecomposeWeaponCaller>(o), madeWeapon); },
         nullptr},
        {"/create_bike",
         {"unlock_bike_id"},
         [&](Outcome& o) { RequestHelper::createNewBike(To<CreateBikeCaller>(o), unlockBike32); },
         [&](ResponseBase* r) {
             auto* bike = static_cast<CreateBikeResponse*>(r);
             // The id the following decompose call sends.
             EXPECT_EQ(bike->newBike->Id, "260");
             EXPECT_FALSE(bike->Items.empty());
         }},
        {"/decompose_bike",
         {"user_bike_id"},
         [&](Outcome& o) { RequestHelper::DecomposeBike(To<DecomposeBikeCaller>(o), madeBike); },
         nullptr},
        {"/change_equip_weapon",
         {"user_weapon_id"},
         [&](Outcome& o) { RequestHelper::changeEquipWeapon(To<ChangeEquipWeaponCaller>(o), weapon9, -1); },
         nullptr},
        {"/strengthen_weapon",
         {"user_weapon_id", "add_level", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) {
             // No material list is given and the request has no material field, unlike the bike's
             // strengthening further down, which passes a list and does send one. The ticket is
             // null as well, but both ticket fields are still sent.
             RequestHelper::strengthenWeapon(To<StrengthenWeaponCaller>(o), weapon9, 2, std::nullopt, nullptr);
         },
         [&](ResponseBase* r) { EXPECT_TRUE(static_cast<StrengthenWeaponResponse*>(r)->Result); }},
        {"/change_favorite_weapon",
         {"user_weapon_id"},
         [&](Outcome& o) { RequestHelper::changeFavoriteWeapon(To<ChangeFavoriteWeaponCaller>(o), weaponMark); },
         [&](ResponseBase*) {
             // The mark is flipped on the caller's own object, from true to false, by the time the
             // callback runs.
             EXPECT_FALSE(weaponMark->Protected);
             // Compares the pointers: the weapon whose mark was changed becomes the selected one.
             // The orbium evolution further down has to set its own selection because of this.
             EXPECT_EQ(g.CustomSelectedWeapon, weaponMark);
         }},
        {"/over_limit_weapon",
         {"over_limit_weapon_id", "material_weapon_id", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) {
             RequestHelper::overLimitWeapon(To<OverLimitWeaponCaller>(o), std::string("102"), std::string("105"),
                                            &weaponLimitTicket);
         },
         nullptr},
        {"/veyl_compose_weapon",
         {"user_weapon_id", "user_material_id"},
         [&](Outcome& o) {
             // Both null arguments leave no trace in the data, which holds only the weapon and the
             // stone given as material.
             RequestHelper::veylComposeWeapon(To<VeylComposeWeaponCaller>(o), blendWeapon, nullptr, &stone,
                                              nullptr);
         },
         nullptr},
        {"/veyl_decompose_weapon",
         {"user_weapon_id", "user_weapon_veyl_id", "user_release_item_id"},
         [&](Outcome& o) {
             // Works on the same weapon as the composition before it; the last argument is the
             // release tool's row.
             RequestHelper::veylDecomposeWeapon(To<VeylDecomposeWeaponCaller>(o), blendWeapon, std::string("900"),
                                                std::string("4050"));
         },
         nullptr},
        {"/change_equip_bike",
         {"user_bike_id", "select_preset"},
         [&](Outcome& o) { RequestHelper::changeEquipBike(To<ChangeEquipBikeCaller>(o), bike77, 0); },
         [&](ResponseBase* r) { EXPECT_EQ(static_cast<ChangeEquipBikeResponse*>(r)->NewBike->Id, "77"); }},
        {"/strengthen_bike",
         {"user_bike_id", "add_level", "material", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) {
             // One material entry, built from the pair 12 and 2. Passing a list is what brings the
             // material field into this request.
             RequestHelper::strengthenBike(To<StrengthenBikeCaller>(o), bike77, 1,
                                           std::vector{StrengthenBikeRequest::UseMaterial{{12, 2}}}, nullptr);
         },
         nullptr},
        {"/change_favorite_bike",
         {"user_bike_id"},
         [&](Outcome& o) { RequestHelper::changeFavoriteBike(To<ChangeFavoriteBikeCaller>(o), bikeMark); },
         [&](ResponseBase*) { EXPECT_TRUE(bikeMark->Protected); }},
        {"/veyl_compose_bike",
         {"user_bike_id", "user_material_id"},
         [&](Outcome& o) {
             RequestHelper::veylComposeBike(To<VeylComposeBikeCaller>(o), blendBike, nullptr, &stone, nullptr);
         },
         nullptr},
        {"/veyl_decompose_bike",
         {"user_bike_id", "user_bike_veyl_id", "user_release_item_id"},
         [&](Outcome& o) {
             RequestHelper::veylDecomposeBike(To<VeylDecomposeBikeCaller>(o), blendBike, std::string("901"),
                                              std::string("4050"));
         },
         nullptr},
        {"/over_limit_bike",
         {"over_limit_bike_id", "material_bike_id", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) {
             RequestHelper::overLimitBike(To<OverLimitBikeCaller>(o), std::string("202"), std::string("205"),
                                          &bikeLimitTicket);
         },
         nullptr},
        {"/pre_composition",
         {"id", "custom_category", "custom_execute_type", "addition"},
         [&](Outcome& o) {
             // The last argument is absent, but the addition field is expected all the same.
             RequestHelper::preComposition(To<PreCompositionCaller>(o), std::string("9"), 1, 2, std::nullopt);
         },
         [&](ResponseBase* r) {
             auto* pre = static_cast<PreCompositionResponse*>(r);
             // The server's preview of weapon 9's strengthening: one level for 500 kor and two steel bolts.
             EXPECT_EQ(pre->GreatSuccessProb, 30);
             // Exactly one of the two previews is filled, here the weapon's, since id 9 was sent
             // as a weapon. The assertion also guards the pointer used in the lines below.
             ASSERT_TRUE(pre->PreWeaponResult && !pre->PreBikeResult);
             EXPECT_EQ(pre->PreWeaponResult->Level, 1);
             EXPECT_EQ(pre->PreWeaponResult->StrengthenCost, 500);
             ASSERT_EQ(pre->PreWeaponResult->StrengthenMaterials.size(), 1u);
             EXPECT_EQ(pre->PreWeaponResult->StrengthenMaterials[0].Count, 2);
         }},
        {"/get_material_equipment_info",
         {"item_id"},
         [&](Outcome& o) {
             RequestHelper::getMaterialEquipmentInfoRequest(To<GetMaterialEquipmentInfoCaller>(o), std::string("12"));
         },
         [&](ResponseBase* r) {
             auto* info = static_cast<GetMaterialEquipmentInfoResponse*>(r);
             // Tests that all four lists are there before any is dereferenced, since a list the
             // reply left out would be a null pointer here.
             ASSERT_TRUE(info->UnlockWeapons && info->UnlockBikes && info->WeaponInfos && info->BikeInfos);
             EXPECT_TRUE(info->UnlockWeapons->empty()); // present and empty: a list, not null
             ASSERT_EQ(info->UnlockBikes->size(), 1u);
             EXPECT_EQ((*info->UnlockBikes)[0].Id, "3");
             ASSERT_EQ(info->WeaponInfos->size(), 1u);
             EXPECT_EQ((*info->WeaponInfos)[0].WeaponData->Id, "9");
             ASSERT_EQ((*info->WeaponInfos)[0].StrengthenMaterials.size(), 1u);
             EXPECT_EQ((*info->WeaponInfos)[0].StrengthenMaterials[0].ItemId, "345");
             // Cast to a number so that the comparison is with the raw value from the reply.
             EXPECT_EQ(int((*info->WeaponInfos)[0].StrengthenMaterials[0].IconBackground), 3);
         }},
        {"/get_way_of_take_material",
         {"item_id"},
         [&](Outcome& o) {
             RequestHelper::getWayOfTakeMaterialRequest(To<GetWayOfTakeMaterialCaller>(o), std::string("12"));
         },
         nullptr},
        {"/sell_material",
         {"sell_materials"},
         [&](Outcome& o) {
             RequestHelper::sellMaterial(To<SellMaterialCaller>(o), {{120, 2}});
         },
         nullptr},
        {"/get_orbium_library",
         {},
         [&](Outcome& o) { RequestHelper::getOrbiumLibrary(To<GetOrbiumLibraryCaller>(o)); },
         [&](ResponseBase* r) {
             const auto& entry = static_cast<GetOrbiumLibraryResponse*>(r)->OrbiumList->at(0);
             EXPECT_EQ(*entry.OrbiumId, "10");
             EXPECT_TRUE(entry.IsArchived);
         }},
        {"/get_weapon_library",
         {},
         [&](Outcome& o) { RequestHelper::getWeaponLibrary(To<GetWeaponLibraryCaller>(o)); },
         [&](ResponseBase* r) {
             // The range is kept as text in the library entry, so it is compared with "2" and not
             // with 2.
             EXPECT_EQ(*static_cast<GetWeaponLibraryResponse*>(r)->weaponLibraryList->at(0).AttackRange, "2");
         }},
        {"/evolve_orbium",
         {"orbium_id", "material_orbium_id", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) {
             // Set here, right before sending, because the favourite call earlier in the table
             // left another weapon selected. The check needs to know which object was selected
             // when the evolution started.
             g.CustomSelectedWeapon = selectedWeapon;
             RequestHelper::evolveOrbium(To<EvolveOrbiumCaller>(o), orbium1, nullptr, nullptr);
         },
         [&](ResponseBase*) {
             // The selection follows the weapon row of equal id among those the evolution changed.
             ASSERT_TRUE(g.CustomSelectedWeapon);
             // A different object with the same id: the selection was moved to the weapon from the
             // reply and not merely updated in place. The level 20 below can come only from that
             // new row, as the old object's level was never set.
             EXPECT_NE(g.CustomSelectedWeapon, selectedWeapon);
             EXPECT_EQ(g.CustomSelectedWeapon->Id, "9");
             EXPECT_EQ(g.CustomSelectedWeapon->Level, 20);
         }},
        {"/sell_orbium",
         {"user_orbium_ids"},
         [&](Outcome& o) {
             // The same orbium is passed twice on purpose of the duplicate: such a list still goes
             // out as the single field user_orbium_ids, and the call still completes once.
             RequestHelper::sellOrbium(To<SellOrbiumCaller>(o), {&orbium1, &orbium1});
         },
         nullptr},
        {"/change_equip_orbium",
         {"weapon_id", "equip_orbium_list"},
         [&](Outcome& o) {
             RequestHelper::changeEquipOrbium(To<ChangeEquipOrbiumCaller>(o), std::string("9"), {&orbium2, &orbium1});
         },
         nullptr},
        {"/change_protected_orbium",
         {"user_orbium_id"},
         [&](Outcome& o) { RequestHelper::changeProtectedOrbium(To<ChangeProtectedOrbiumCaller>(o), protectedOrbium); },
         [&](ResponseBase*) { EXPECT_TRUE(protectedOrbium->Protected); }},
        {"/strengthen_orbium",
         {"target_orbium_id", "orbium_ids"},
         [&](Outcome& o) { RequestHelper::strengthenOrbium(To<StrengthenOrbiumCaller>(o), orbium1, {&orbium2}); },
         [&](ResponseBase* r) {
             // The target was sent as row "1"; "10" is the id of the orbium kind that the row
             // belongs to, the same one the library lists.
             EXPECT_EQ(*static_cast<StrengthenOrbiumResponse*>(r)->StrengthenedOrbium->OrbiumId, "10");
         }},
        {"/remove_all_equip_orbium",
         {"user_orbium_id"},
         [&](Outcome& o) { RequestHelper::removeAllEquipOrbium(To<RemoveAllEquipOrbiumCaller>(o), orbium1); },
         nullptr},
        {"/gem_exchange_item",
         {"id", "shop_entry_time"},
         [&](Outcome& o) {
             RequestHelper::gemExcangeItem(To<GemExchangeItemCaller>(o), exchange, std::string("2026/12/17"));
         },
         nullptr},
        {"/get_developer_payload",
         {"product_id"},
         [&](Outcome& o) {
             RequestHelper::getDeveloperPayload(To<GetDeveloperPayloadCaller>(o), std::string("p.gem.100"));
         },
         [&](ResponseBase* r) {
             EXPECT_EQ(*static_cast<GetDeveloperPayloadResponse*>(r)->DeveloperPayload, "payload-1");
         }},
        {"/SendReceipt",
         {"product_id", "receipt", "purchase_info", "signature"},
         [&](Outcome& o) {
             // The purchase info has no value here, yet its key is expected between the receipt
             // and the signature.
             RequestHelper::sendReceipt(To<SendReceiptCaller>(o), std::string("p"), std::string("r"), none,
                                        std::string("s"));
         },
         nullptr},
        {"/finish_portway_transaction",
         {"portway_trans_id", "shop_id", "receipt", "purchase_info", "signature"},
         [&](Outcome& o) {
             // Three arguments without a value, and all three fields are still sent, so the data
             // has five keys in every case.
             RequestHelper::finishPortwayTransaction(To<FinishPortwayTransactionCaller>(o), std::string("4711"),
                                                     std::string("p.gem.100"), none, none, none);
         },
         [&](ResponseBase* r) {
             auto* finish = static_cast<FinishPortwayTransactionResponse*>(r);
             EXPECT_EQ(finish->Count, 100);
             EXPECT_EQ(g.PurchaseAmount, 120);
             // Exactly one payment since the test began. The receipt call just before it in the
             // table must therefore have reported none, and the price agrees with the purchase
             // amount of 120 checked above.
             EXPECT_EQ(payments, (std::vector<std::string>{"Gems/JPY/120"}));
             // Only the last entry is compared, because the list starts with the events of the
             // logins. It also says that nothing was reported after the first-payment event by the
             // time the caller heard back.
             EXPECT_EQ(events.back(), GameConfig::AdTracking_Id_FirstPayment);
         }},
        {"/receive_gift",
         {"gift_ids"},
         [&](Outcome& o) {
             RequestHelper::receiveGift(To<ReceiveGiftCaller>(o), {gift, gift2});
         },
         [&](ResponseBase* r) {
             // Two gifts were passed, and the reply counts both as received.
             EXPECT_EQ(static_cast<ReceiveGiftResponse*>(r)->ReceivedCount, 2);
             EXPECT_EQ(g.FreeJem, 31); // from inside "tables"
         }},
        {"/receive_achievement",
         {"id"},
         [&](Outcome& o) { RequestHelper::receiveAchievement(To<ReceiveAchievementCaller>(o), achievement); },
         nullptr},
        {"/receive_achievement_all",
         {},
         [&](Outcome& o) { RequestHelper::receiveAchievementAll(To<ReceiveAchievementAllCaller>(o)); },
         [&](ResponseBase* r) { EXPECT_EQ(static_cast<ReceiveAchievementAllResponse*>(r)->count, 2); }},
        {"/input_serial_code",
         {"input_code"},
         [&](Outcome& o) { RequestHelper::inputSerialCode(To<InputSerialCodeCaller>(o), std::string("ABC")); },
         nullptr},
        {"/input_invite_code",
         {"input_code"},
         [&](Outcome& o) { RequestHelper::inputInviteCode(To<InputInviteCodeCaller>(o), std::string("4711")); },
         nullptr},
        {"/get_inherit_unique_id",
         {"system_info"},
         [&](Outcome& o) { RequestHelper::getInheritUniqueId(To<GetInheritUniqueIdCaller>(o)); },
         [&](ResponseBase* r) { EXPECT_EQ(*static_cast<GetInheritUniqueIdResponse*>(r)->newId, "inherit-7"); }},
        {"/send_redis", {}, [&](Outcome& o) { RequestHelper::sendRedis(To<SendRedisCaller>(o)); }, nullptr},
        {"/draw_roulette",
         {"roulette_id", "is_use_ticket", "ticket_type"},
         [&](Outcome& o) { RequestHelper::roulette(To<RouletteCaller>(o), std::string("2"), nullptr); },
         [&](ResponseBase* r) {
             auto* roulette = static_cast<RouletteResponse*>(r);
             EXPECT_EQ(roulette->HitPocket, 1);
             EXPECT_EQ(roulette->RoulettePockets->at(0).AntiEnemyStartDate.Year(), 2000);
         }},
        {"/get_mission_detail",
         {"mission_id"},
         [&](Outcome& o) {
             RequestHelper::getMissionDetailRequest(To<GetMissionDetailCaller>(o), std::string("1001"));
         },
         nullptr},
        {"/get_ranking",
         {"event_id", "ranking_type", "date", "range_type", "start_rank"},
         [&](Outcome& o) {
             // The date is the last argument but the third field of the request, so the order of
             // the arguments does not show the order of the fields. Here the expected list is the
             // one to follow.
             RequestHelper::getRanking(To<GetRankingCaller>(o), std::string("3"), 1, 2, 1,
                                       System::DateTime(2026, 12, 17, 23, 59, 0));
         },
         [&](ResponseBase* r) {
             auto* ranking = static_cast<GetRankingResponse*>(r);
             EXPECT_EQ(ranking->RankingList->at(0).TotalScore, 900);
             EXPECT_EQ(ranking->MyRankingIndex, 4);
         }},
        {"/get_support_page_url",
         {"system_info", "app_version"},
         [&](Outcome& o) { RequestHelper::getSupportPageUrl(To<GetSupportPageUrlCaller>(o)); },
         [&](ResponseBase* r) {
             EXPECT_EQ(*static_cast<GetSupportPageUrlResponse*>(r)->SupportPageUrl, "https://support.example/page");
         }},
    };
    // The calls whose data goes out unencrypted and whose outer part has no session id. The loop
    // ties both properties to this one list: a path in it must have neither, and a path outside it
    // must have both.
    const std::vector<std::string> plain = {"/get_inherit_unique_id", "/send_redis", "/get_support_page_url"};
    // The server redeems only the codes it knows (it refuses any other with 219).
    server->SetSerialCode("ABC", TestGameServer::WorldSerialPresents());
    // The information line a reply writes about the row it took: its id, and for a veyl composition its name.
    const std::map<std::string, std::string> rowLines = {
        {"/change_equip_bike", "装備後のバイクID : 77"},
        {"/change_equip_weapon", "装備後の武器ID : "},
        {"/create_weapon", "装備後の武器ID : "},
        {"/veyl_compose_weapon", " NAME : "},
        {"/veyl_compose_bike", " NAME : "},
    };
    // Installed after the session is set up, so only lines from the table's calls, and from the
    // frames run for them, can reach the list.
    Logger::setQuietWatcher(&KeepInfo);
    for (const Case& c : cases) {
        // Names the path in each failure message, since all rows share the assertions below. For
        // the two /use_crystal rows the path is the same, and the differing fields have to tell
        // them apart.
        SCOPED_TRACE(c.path);
        {
            // In a block of its own, so the mutex is free again before the call is sent. Held any
            // longer, it would block the logging thread inside the watcher while this thread waits
            // for the reply.
            std::lock_guard<std::mutex> lock(quietMutex);
            quietLines.clear();
        }
        // Requests pile up over the whole test, logins included, so the number sent by this call
        // is taken as a difference.
        size_t before = server->Requests().size();
        int hides = viewer->hides;
        // A new one for each row, so the counts start at zero. The caller points into it, and it
        // lives until the end of this turn of the loop, past the extra frames below.
        Outcome out;
        out.check = c.check;
        // Stops the whole test when no answer comes: later rows build on the state left by earlier
        // ones, and their failures would say little.
        ASSERT_TRUE(Run(out, c.send));
        // A few frames more than the call needs, to give a second callback or a repeated request
        // the chance to appear. Without them the counts below would be taken the moment the first
        // answer came, and could miss it.
        for (int i = 0; i < 3; ++i)
            Frame(); // nothing more arrives
        // Has to be exactly 1: 0 means the call failed and the code is printed, 2 means the caller
        // was told twice.
        EXPECT_EQ(out.ok, 1) << "failed with " << out.code;
        EXPECT_EQ(out.failed, 0);
        // The viewer is hidden once for each call, neither left showing nor hidden twice.
        EXPECT_EQ(viewer->hides, hides + 1);
        std::vector<TestGameServer::Received> sent = server->Requests();
        // With 5 requests before the call there must be 6 now. This also makes sure that the last
        // entry, read below, belongs to this call.
        ASSERT_EQ(sent.size(), before + 1);
        // Refers into the local copy of the list, so it stays valid while the rest of the row is
        // checked.
        const TestGameServer::Received& request = sent.back();
        EXPECT_EQ(request.path, c.path);
        // Compares the whole list, so the fields must match in name, number and order.
        EXPECT_EQ(DataKeysOf(request.data), c.data);
        bool isPlain = std::find(plain.begin(), plain.end(), c.path) != plain.end();
        EXPECT_EQ(request.dataWasEncrypted, !isPlain);
        EXPECT_EQ(request.outer.ContainsKey("session_id"), !isPlain);
        // Only the five paths in the map have a line to look for; the others skip this block.
        if (auto line = rowLines.find(c.path); line != rowLines.end()) {
            // Locked again for the search, because the logging thread may still be adding lines.
            std::lock_guard<std::mutex> lock(quietMutex);
            // A wanted text that starts with a space is the middle of a longer line, so the line
            // must also begin with "ID : ". With " NAME : ", the line "ID : 102 NAME : x" matches,
            // while "x NAME : y" does not. The other texts may stand anywhere in the line.
            EXPECT_TRUE(std::any_of(quietLines.begin(), quietLines.end(), [&](const std::string& l) {
                return l.find(line->second) != std::string::npos && (line->second[0] != ' ' || l.starts_with("ID : "));
            })) << line->second;
        }
    }
    // Takes the watcher out again, so lines logged by later tests are no longer gathered here.
    Logger::setQuietWatcher(nullptr);
}

// Sends nothing itself: it looks at what the two logins of the set-up sent and at the game values
// their replies left behind.
TEST_F(CatalogueRoundTripTest, LoginSendsThePushIdAndReadsItemDescriptions) {
    // The set-up ends with the second login, so that is the last request received. It is copied
    // out and does not depend on the list it came from.
    const TestGameServer::Received login = server->Requests().back();
    ASSERT_EQ(login.path, "/login");
    // The text the push hook returned, which shows that the login asks the installed hook for its
    // id.
    EXPECT_EQ(*login.data["mobilebackend_object_id"].AsText(), "push-install-1");
    gv& g = *gv::Instance();
    EXPECT_EQ(*g.WeaponStrengthenTicket.AssetName, "t_ws");
    EXPECT_EQ(g.WeaponStrengthenTicket.Rarity, GameEnum::Rarity::Rp);
    EXPECT_EQ(*g.StrengthenTicket.AssetName, "t_st");
    EXPECT_EQ(g.BikeStrengthenTicket.Rarity, GameEnum::Rarity::Rp);
    EXPECT_EQ(*g.OverLimitTicket.AssetName, "");                            // absent: the empty text
    EXPECT_EQ(*g.VeylComposeSupportItemRank, (std::vector<int64_t>{7, 2})); // no rank member: its number
    // Two ids to go with the two ranks checked above, so the lists can be read side by side by
    // index.
    EXPECT_EQ(g.VeylComposeSupportItemId->size(), 2u);
    EXPECT_EQ(*g.SupporterRecoveryItemEffectValue, (std::vector<int64_t>{50})); // the list stops at the first gap
    EXPECT_EQ(g.SupporterRecoveryItemIconBackground->at(0), GameEnum::IconBackground(3));
    // One event for each of the two logins, the one before the character existed included.
    // Counting this id leaves room for other events in the list.
    EXPECT_EQ(std::count(events.begin(), events.end(), GameConfig::AdTracking_Id_Login), 2);
}
