/*
 * Builds request objects directly and checks what they hold: the address in Url, the envelope
 * members in Body and the call's own members in Data, with their order and value forms. Most tests
 * run on a fixture that makes a fresh gv singleton and sets a fixed server address, since requests
 * take their address and some of their values from this shared state. Some constructors also write
 * to gv (the last started mission, the auto-play flag), so the order in which a test builds its
 * requests matters. No test here sends a request or feeds a reply.
 */
#include "game/network/Requests.h"
#include "engine/player/ServerSettings.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/RaidRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/network/NetworkSettings.h"
#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keys in the order Entries() holds them, so comparing the result with a list checks order and
// number as well as presence: a missing, extra or moved member fails.
std::vector<std::string> KeysOf(const ReplyMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map.Entries())
        keys.push_back(entry.first);
    return keys;
}

// The other members keep their defaults, which is enough for requests that are checked only for
// the row's id. The id must not be null, because a std::string is built from it.
template <class Row> Row RowWithId(const char* id) {
    Row row;
    row.Id = std::string(id);
    return row;
}

class RequestsTest : public ::testing::Test {
protected:
    // Create comes first because the next line writes through Instance(). A singleton made anew
    // for each test keeps a mission id or flag written by one test from reaching the next.
    void SetUp() override {
        gv::Create();
        gv::Instance()->SessionId = std::string("sid");
        GameConfig::SetGameServerUrl("https://game.example/api");
    }
    void TearDown() override { gv::Destroy(); }
};

} // namespace

// The player's settings file names the game server; every request's address is that base and its path, and the build
// constant the debug setting and the boot scene read is the same address.
TEST(RequestAddressTest, RequestsGoToTheSettingsFilesGameServer) {
    // This is a plain TEST because the fixture sets an address of its own, and that one would be
    // used instead of the file's.
    TempDirectory folder;
    const std::string path = folder.Path() + "/servers.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reload below reads it.
    std::ofstream(path) << R"({"gameServer": "http://127.0.0.1:4711/api"})";
    // The last argument replaces a value the variable may already have. Both environment changes
    // must come before the reload, and clearing the second variable keeps the caller's environment
    // out of the result.
    setenv("TAVRO_SERVER_SETTINGS", path.c_str(), 1);
    unsetenv("TAVRO_GAME_SERVER_URL");
    ReloadServerSettings();
    // The fixture's TearDown leaves its address in GameConfig, so an earlier test's address could
    // still be set here. With the empty one, the settings file's address applies.
    GameConfig::SetGameServerUrl("");
    gv::Create();
    gv::Instance()->SessionId = std::string("sid");

    EXPECT_EQ(GameConfig::Game_Server_Url(), "http://127.0.0.1:4711/api");
    EXPECT_EQ(UseCrystalRequest(3, nullptr).Url, "http://127.0.0.1:4711/api/use_crystal");
    GameConfig::setConnectServerUrl("http://elsewhere.test/api"); // ignored: the address stays
    EXPECT_EQ(UseCrystalRequest(3, nullptr).Url, "http://127.0.0.1:4711/api/use_crystal");

    // The environment belongs to the whole process, so the variable is removed and the settings
    // are loaded again; otherwise later tests would still see this test's server.
    gv::Destroy();
    unsetenv("TAVRO_SERVER_SETTINGS");
    ReloadServerSettings();
    EXPECT_EQ(GameConfig::Game_Server_Url(), "http://127.0.0.1/api"); // unset: loopback, no outside host
}

TEST_F(RequestsTest, FieldsInOrderWithTheirOptionalParts) {
    UseCrystalRequest buy(3, nullptr);
    EXPECT_EQ(buy.Url, "https://game.example/api/use_crystal");
    EXPECT_EQ(KeysOf(buy.Body), (std::vector<std::string>{"session_id"}));
    EXPECT_EQ(KeysOf(buy.Data), (std::vector<std::string>{"purpose", "is_use_ticket", "ticket_type"}));
    // Without a ticket the two ticket members are still sent, with 0 as the type.
    EXPECT_EQ(*buy.Data["ticket_type"].AsInt(), 0);

    gv::Instance()->LastStartedMissionId = 1001;
    Tovrin1::Model::Item ticket;
    ticket.TicketType = GameEnum::MaterialType(14);
    // The mission id is no argument of this call: it comes from LastStartedMissionId, so the 1001
    // set above appears in Data.
    UseCrystalRequest cont(1, &ticket);
    EXPECT_EQ(KeysOf(cont.Data), (std::vector<std::string>{"purpose", "is_use_ticket", "ticket_type", "mission_id"}));
    EXPECT_EQ(*cont.Data["is_use_ticket"].AsBool(), true);
    EXPECT_EQ(*cont.Data["mission_id"].AsInt(), 1001);

    const auto supporter = RowWithId<Tovrin1::Model::Supporter>("5");
    // Building the request is enough to record the mission: the text "2002" is parsed and stored
    // as LastStartedMissionId, replacing 1001. The event id is the second argument but the last
    // member in Data.
    StartMissionRequest event(std::string("2002"), std::string("77"), &supporter);
    EXPECT_EQ(KeysOf(event.Data), (std::vector<std::string>{"mission_id", "user_supporter_id", "event_mission_id"}));
    EXPECT_EQ(*event.Data["event_mission_id"].AsInt(), 77);
    EXPECT_EQ(*event.Data["user_supporter_id"].AsInt(), 5);
    EXPECT_EQ(gv::Instance()->LastStartedMissionId, 2002);
    // No supporter is sent as id 0; the member is not left out.
    StartMissionRequest alone(std::string("2003"), std::nullopt, nullptr);
    EXPECT_EQ(*alone.Data["user_supporter_id"].AsInt(), 0);

    EndMissionRequest::MissionResultBase result;
    EndMissionRequest withEvent(std::string("2002"), result, std::string("77"));
    EXPECT_EQ(*withEvent.Data["event_mission_id"].AsText(), "77"); // text here, a number when starting

    // The server time goes into Body next to the session id, so Data stays empty for this call.
    KeepAliveRequest keepAlive(std::string("2026/12/17 10-00-00"));
    EXPECT_EQ(KeysOf(keepAlive.Body), (std::vector<std::string>{"session_id", "server_time"}));
    EXPECT_TRUE(keepAlive.Data.Entries().empty());

    // Launch carries no session_id, even though the fixture has set one in gv.
    LaunchRequest launch;
    EXPECT_EQ(KeysOf(launch.Body), (std::vector<std::string>{"device_type"}));
    // AsMap gives a pointer, so the test stops here if the member is no map, before the lines
    // below dereference it.
    const ReplyMap* info = launch.Data["system_info"].AsMap();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Entries().size(), 29u);
    EXPECT_EQ(info->Entries().front().first, "device_model");
    EXPECT_EQ(info->Entries().back().first, "system_memory_size");
}

TEST_F(RequestsTest, IdsThatAreNotNumbersFailBeforeAnythingIsSent) {
    EXPECT_THROW(StartMissionRequest(std::string("12a"), std::nullopt, nullptr), System::FormatException);
    EXPECT_THROW(StartMissionRequest(std::string(""), std::nullopt, nullptr), System::FormatException);
    // Twenty digits exceed 9223372036854775807, the largest signed 64-bit value. Overflow raises
    // the same exception as a bad character; the number is neither wrapped nor cut.
    EXPECT_THROW(StartMissionRequest(std::string("99999999999999999999"), std::nullopt, nullptr),
                 System::FormatException);
    EXPECT_EQ(Tovrin1::Network::LongOf(std::string("-42")), -42);
}

namespace {
Tovrin1::Model::Orbium OrbiumWithId(const char* id) {
    Tovrin1::Model::Orbium o;
    o.Id = std::string(id);
    return o;
}
} // namespace

// The optional and derived fields of the catalogue: what each form leaves out, and how values are written.
TEST_F(RequestsTest, OptionalFieldsAndValueForms) {
    using Keys = std::vector<std::string>;
    // The case lambdas capture these rows by reference and pass on their addresses, so they are
    // declared before the table and outlive the loop. Their distinct ids, 11 to 13, show which row
    // landed where.
    Tovrin1::Model::Orbium a = OrbiumWithId("11"), b = OrbiumWithId("12"), c = OrbiumWithId("13");
    Tovrin1::Model::Item ticket;
    // The ticket has both an id and a type because the calls differ in what they send: evolving
    // sends the type, supporter recovery the item id.
    ticket.Id = std::string("40");
    ticket.TicketType = GameEnum::MaterialType::OrbiumEvoutionTicket;
    // One row per request form: make builds it only when the loop reaches the row, data is the
    // full ordered key list of Data, and check looks at values or Body. A null check means the
    // keys say enough.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ContainerHttpRequest>()> make;
        Keys data;
        std::function<void(const ContainerHttpRequest&)> check;
    } cases[] = {
        {"raid reward without rescuer",
         [] { return std::make_shared<AddRaidRewardRequest>(std::string("5"), NString()); },
         {"user_raid_id"},
         nullptr},
        {"equip preset -1 left out",
         [] { return std::make_shared<ChangeEquipBikeRequest>(RowWithId<Tovrin1::Model::Bike>("7"), -1); },
         {"user_bike_id"},
         nullptr},
        {"equip preset 0 sent",
         [] { return std::make_shared<ChangeEquipWeaponRequest>(RowWithId<Tovrin1::Model::Weapon>("7"), 0); },
         {"user_weapon_id", "select_preset"},
         [](const ContainerHttpRequest& r) { EXPECT_EQ(*r.Data["select_preset"].AsInt(), 0); }},
        {"evolve without material or ticket",
         [&] { return std::make_shared<EvolveOrbiumRequest>(a, nullptr, nullptr); },
         {"orbium_id", "material_orbium_id", "is_use_ticket", "ticket_type"},
         [](const ContainerHttpRequest& r) {
             // A missing material or ticket does not shorten the request: the keys stay and hold
             // 0, false and 0.
             EXPECT_EQ(*r.Data["material_orbium_id"].AsInt(), 0);
             EXPECT_FALSE(*r.Data["is_use_ticket"].AsBool());
             EXPECT_EQ(*r.Data["ticket_type"].AsInt(), 0);
         }},
        {"evolve with ticket",
         [&] { return std::make_shared<EvolveOrbiumRequest>(a, &b, &ticket); },
         {"orbium_id", "material_orbium_id", "is_use_ticket", "ticket_type"},
         [](const ContainerHttpRequest& r) {
             EXPECT_EQ(*r.Data["material_orbium_id"].AsInt(), 12);
             EXPECT_EQ(*r.Data["ticket_type"].AsInt(), int64_t(GameEnum::MaterialType::OrbiumEvoutionTicket));
         }},
        {"preview without id",
         [] { return std::make_shared<PreCompositionRequest>(NString(), 1, 2, std::nullopt); },
         {},
         [](const ContainerHttpRequest& r) { EXPECT_EQ(r.Body.Entries().size(), 1u); }},
        {"preview without addition sends null",
         [] { return std::make_shared<PreCompositionRequest>(std::string("9"), 3, 5, std::nullopt); },
         {"id", "custom_category", "custom_execute_type", "addition"},
         [](const ContainerHttpRequest& r) { EXPECT_TRUE(r.Data["addition"].IsNull()); }},
        {"ranking date keeps only the day",
         [] {
             // One second before midnight shows that the time is dropped and not rounded up to the
             // next day; month and day are padded to two digits.
             return std::make_shared<GetRankingRequest>(std::string("3"), 1, 2, 101,
                                                        System::DateTime(2026, 3, 4, 23, 59, 59));
         },
         {"event_id", "ranking_type", "date", "range_type", "start_rank"},
         [](const ContainerHttpRequest& r) { EXPECT_EQ(*r.Data["date"].AsText(), "2026/03/04"); }},
        {"search type as a number",
         [] { return std::make_shared<SearchUserRequest>(1, std::string("")); },
         {"search_type", "target_value"},
         [](const ContainerHttpRequest& r) {
             EXPECT_EQ(*r.Data["search_type"].AsInt(), 1);
             EXPECT_EQ(*r.Data["target_value"].AsText(), ""); // an empty text stays empty
         }},
        {"veyl compose with only the bike",
         [] {
             return std::make_shared<VeylComposeBikeRequest>(RowWithId<Tovrin1::Model::Bike>("7"), nullptr, nullptr,
                                                             nullptr);
         },
         {"user_bike_id"},
         nullptr},
        {"veyl decompose writes absent ids as null",
         [] {
             // The compose form above leaves out what it was not given; this one keeps the keys
             // and writes null.
             return std::make_shared<VeylDecomposeWeaponRequest>(RowWithId<Tovrin1::Model::Weapon>("7"), NString(),
                                                                 NString());
         },
         {"user_weapon_id", "user_weapon_veyl_id", "user_release_item_id"},
         [](const ContainerHttpRequest& r) { EXPECT_TRUE(r.Data["user_release_item_id"].IsNull()); }},
        {"strengthen weapon without list: id as a number",
         [] { return std::make_shared<StrengthenWeaponRequest>(std::string("70"), 3, nullptr); },
         {"user_weapon_id", "add_level", "is_use_ticket", "ticket_type"},
         [](const ContainerHttpRequest& r) { EXPECT_EQ(*r.Data["user_weapon_id"].AsInt(), 70); }},
        {"strengthen bike with list: id as text",
         [] {
             return std::make_shared<StrengthenBikeRequest>(
                 std::string("70"), 3, std::vector{StrengthenBikeRequest::UseMaterial{{12, 2}}}, nullptr);
         },
         {"user_bike_id", "add_level", "material", "is_use_ticket", "ticket_type"},
         [](const ContainerHttpRequest& r) {
             EXPECT_EQ(*r.Data["user_bike_id"].AsText(), "70");
             // Comparing the whole written text, tabs included, fixes the names, their order and
             // the number form at once: the pair {12, 2} is item 12, used twice.
             EXPECT_EQ(WriteReplyJson(r.Data["material"]), "[\n\t{\n\t\t\"item_id\":12,\n\t\t\"item_count\":2\n\t}\n]");
         }},
        {"equip orbium numbers slots from 1",
         [&] {
             // The rows are deliberately not in id order: slots 1, 2 and 3 should get 13, 11 and
             // 12, so sorting by id would put 11 first and fail the last check.
             return std::make_shared<ChangeEquipOrbiumRequest>(std::string("9"),
                                                               std::vector<const Tovrin1::Model::Orbium*>{&c, &a, &b});
         },
         {"weapon_id", "equip_orbium_list"},
         [](const ContainerHttpRequest& r) {
             const ReplyList& slots = *r.Data["equip_orbium_list"].AsList();
             // A failed ASSERT leaves only this lambda, which is enough to keep the loop below
             // from indexing past the end of a shorter list.
             ASSERT_EQ(slots.size(), 3u);
             for (int64_t i = 0; i < 3; ++i)
                 EXPECT_EQ(*(*slots[i].AsMap())["slot_number"].AsInt(), i + 1);
             EXPECT_EQ(*(*slots[0].AsMap())["orbium_id"].AsInt(), 13);
         }},
        {"sell the same orbium twice",
         [&] {
             return std::make_shared<SellOrbiumRequest>(std::vector<const Tovrin1::Model::Orbium*>{&a, &a});
         },
         {"user_orbium_ids"},
         [](const ContainerHttpRequest& r) {
             // Repeated rows are not merged: the id 11 goes out once for each entry.
             EXPECT_EQ(WriteReplyJson(r.Data["user_orbium_ids"]), "[\n\t11,\n\t11\n]");
         }},
        {"gift ids in list order",
         [] {
             // The ids come in as text and go out as numbers; 12 before 7 shows that they are not
             // sorted.
             return std::make_shared<ReceiveGiftRequest>(std::vector<NString>{std::string("12"), std::string("7")});
         },
         {"gift_ids"},
         [](const ContainerHttpRequest& r) { EXPECT_EQ(WriteReplyJson(r.Data["gift_ids"]), "[\n\t12,\n\t7\n]"); }},
        {"sold stacks have exactly id and count",
         [] {
             return std::make_shared<SellMaterialRequest>(std::vector<SellMaterialRequest::SellMaterial>{{5, 3}});
         },
         {"sell_materials"},
         [](const ContainerHttpRequest& r) {
             EXPECT_EQ(KeysOf(*(*r.Data["sell_materials"].AsList())[0].AsMap()), (Keys{"id", "count"}));
         }},
        {"four empty reward lists",
         [] {
             return std::make_shared<AddRaidRouletteRewardRequest>(std::string("5"), ItemList{}, ItemList{}, ItemList{},
                                                                   ItemList{}, std::string("t"));
         },
         {"user_raid_id", "select_pockets", "item_bonus", "rare_drop", "definite_rare_drop"},
         [](const ContainerHttpRequest& r) {
             // An empty list is still sent under its key, and the server time goes into Body, not
             // Data.
             EXPECT_TRUE(r.Data["rare_drop"].AsList()->empty());
             EXPECT_EQ(*r.Body["server_time"].AsText(), "t");
         }},
        {"recovery ticket sends its item id",
         [&] { return std::make_shared<RecoverySupporterRequest>(std::string("3"), &ticket); },
         {"user_supporter_id", "item_id"},
         nullptr},
        {"support page: plain, device type and server time",
         [] { return std::make_shared<GetSupportPageUrlRequest>(std::string("t")); },
         {"system_info", "app_version"},
         [](const ContainerHttpRequest& r) {
             // Like the launch call, this one sends no session_id in Body.
             EXPECT_EQ(KeysOf(r.Body), (Keys{"device_type", "server_time"}));
         }},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Held in a local because check receives only a reference. The trace line above adds the
        // case's name to failures, including those raised inside check.
        std::shared_ptr<ContainerHttpRequest> request = cs.make();
        EXPECT_EQ(KeysOf(request->Data), cs.data);
        // Calling an empty std::function throws, so rows without a check are skipped here.
        if (cs.check)
            cs.check(*request);
    }
}

// The raid forms of the stage's calls, and the bookkeeping that ties a stage's calls together.
TEST_F(RequestsTest, RaidFormsNameTheRescuedPlayerOnlyWhileRescuing) {
    gv& g = *gv::Instance();
    g.LastStartedMissionId = 1001;
    // The raid form takes no mission id. The 1001 set above makes its reset of
    // LastStartedMissionId to 0 visible.
    StartMissionRequest raidStart(std::string("300"), nullptr);
    EXPECT_EQ(g.LastStartedMissionId, 0); // so a continue in the raid sends mission 0
    EXPECT_EQ(KeysOf(raidStart.Data), (std::vector<std::string>{"user_raid_id", "user_supporter_id"}));
    ContinueMissionRequest cont(std::string("300"), 4500);
    EXPECT_EQ(KeysOf(cont.Data), (std::vector<std::string>{"purpose", "mission_id", "user_raid_id", "boss_damage"}));
    EXPECT_EQ(*cont.Data["mission_id"].AsInt(), 0);

    EndMissionRequest::MissionResultBase result;
    result.DamagedRate = 0.5f;
    result.TargetDamagedRate = 1.0f;
    // No rescue raid is selected yet, so the rescued player's key is absent. The damage rates are
    // held as fractions and sent as percentages: 0.5 becomes 50 and 1.0 becomes 100.
    EndMissionRequest own(std::string("300"), result, true);
    EXPECT_FALSE(own.Data.ContainsKey("rescue_user_id"));
    EXPECT_EQ(Reply::TextForm(own.Data["damaged_rate"]), "50");
    EXPECT_EQ(Reply::TextForm(own.Data["target_damaged_rate"]), "100");
    EXPECT_TRUE(own.Data["take_rare"].AsList()->empty());

    // From here on the same raid id gives other members: the end and retire forms read the
    // selected rescue raid from gv, not from an argument, and send its UserId "42" as a number.
    g.SelectedRescueRaidData = std::make_shared<Tovrin1::Model::RescueRaid>();
    g.SelectedRescueRaidData->UserId = std::string("42");
    EndMissionRequest rescuing(std::string("300"), result, false);
    std::vector<std::string> keys = KeysOf(rescuing.Data);
    // Only the last four keys are compared, which needs at least four to exist. They show that the
    // rescued player goes between is_kill and auto_play.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
              (std::vector<std::string>{"user_raid_id", "is_kill", "rescue_user_id", "auto_play"}));
    EXPECT_EQ(*rescuing.Data["rescue_user_id"].AsInt(), 42);
    RetireMissionRequest retire(std::string("300"));
    EXPECT_EQ(KeysOf(retire.Data), (std::vector<std::string>{"user_raid_id", "rescue_user_id"}));

    EndMissionRequest resumed;
    EXPECT_EQ(KeysOf(resumed.Data), (std::vector<std::string>{"auto_play"}));
    EXPECT_THROW(AcceptFriendRequest(std::string("x1")), System::FormatException);
}

// Every start form sets what the end forms send as "auto_play" from the player's switch for the selected mission.
TEST_F(RequestsTest, StartTakesAutoPlayFromTheMissionsSwitch) {
    Preferences::SetBackend({});
    gv& g = *gv::Instance();
    auto mission = std::make_shared<Tovrin1::Model::Mission>();
    mission->Id = std::string("1203");
    g.IsUsableAutoPlay = true;
    GameSetting::AutoPlay.set(mission.get(), true);
    // The flag starts as the opposite of the expected result, here and before the later starts
    // that should change it, so a constructor that left it alone would fail.
    g.AutoPlayUsedEvenOnce = false;

    g.MissionData = mission;
    StartMissionRequest start(*mission, nullptr);
    EXPECT_TRUE(g.AutoPlayUsedEvenOnce);
    EXPECT_TRUE(*EndMissionRequest().Data["auto_play"].AsBool());

    // The mission's switch is still on here, so the false below can come only from auto play not
    // being usable.
    g.IsUsableAutoPlay = false; // the switch is not read while auto play is not usable
    StartMissionRequest(std::string("300"), nullptr);
    EXPECT_FALSE(g.AutoPlayUsedEvenOnce);

    g.IsUsableAutoPlay = true;
    GameSetting::AutoPlay.set(mission.get(), false);
    g.AutoPlayUsedEvenOnce = true;
    // The temporary is built only for what its constructor writes to gv; this is the form with an
    // event id, after the mission and raid forms above.
    StartMissionRequest(std::string("1203"), std::string("77"), nullptr);
    EXPECT_FALSE(g.AutoPlayUsedEvenOnce);

    g.MissionData = nullptr; // nothing selected: the flag is kept
    g.AutoPlayUsedEvenOnce = true;
    StartMissionRequest(std::string("1203"), NString(), nullptr);
    EXPECT_TRUE(g.AutoPlayUsedEvenOnce);
    Preferences::SetBackend({});
}

// The payload call names its product in the log, where a failed purchase is traced.
TEST_F(RequestsTest, ThePayloadCallLogsItsProduct) {
    // The capture must exist before the request is built, because the constructor itself writes
    // the log line.
    LogCapture log;
    GetDeveloperPayloadRequest payload(std::string("gem_pack_3"));
    EXPECT_EQ(*payload.Data["product_id"].AsText(), "gem_pack_3");
    EXPECT_TRUE(log.Contains("PRODUCT ID : gem_pack_3")) << log.Text();
}

// What the server reads of a float member is the float's own shortest text, and a whole real goes without a point;
// the stored JSON columns keep their point so that they read back as reals.
TEST_F(RequestsTest, RequestRealsGoOutAsTheirShortestText) {
    // 12.3f widened to a double would print as 12.300000190734863, so the text has to come from
    // the float's own precision.
    const struct {
        float value;
        const char* sent;
    } cases[] = {{12.3f, "12.3"}, {25.0f, "25"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1e20f, "1e+20"}};
    for (const auto& c : cases)
        EXPECT_EQ(WriteRequestJson(FloatReal(c.value)), c.sent) << c.value;
    // The same value through the reply writer keeps its point, which is the difference between the
    // two writers.
    EXPECT_EQ(WriteReplyJson(FloatReal(25.0f)), "25.0");

    EndMissionRequest::MissionResultBase result;
    result.ClearTime = 12.3f;
    result.DamagedRate = 0.25f;
    EndMissionRequest end(std::string("1001"), result, true);
    const std::string json = WriteRequestJson(ReplyValue(end.Data));
    // The comma in the searched text marks the end of the number, so 12.300000190734863 would not
    // match. The rate 0.25 goes out as the percentage 25, without a point.
    EXPECT_NE(json.find("\"clear_time\":12.3,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"damaged_rate\":25,"), std::string::npos) << json;
}
