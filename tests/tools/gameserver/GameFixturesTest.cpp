/*
 * Checks the JSON fixture files the test game server answers from, in two groups of tests. The
 * first three tests and the source-fixture test load the shipped folder through LoadGameFixtures
 * and compare rows across tables that must agree, reading numbers through WholeOf. The others
 * write small folders of their own, to pin down how tables and row references load and which error
 * a bad file gives. Refusal comes in two stages: LoadGameFixtures rejects files it cannot read or
 * resolve, and TestGameServer::CheckFixtures rejects a set that loads but that a server cannot run
 * on. Rows and lists are held as pointers into the loaded GameFixtures, so that object has to
 * outlive them in each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"
#include "tools/gameserver/GameFixtures.h"
#include "tools/gameserver/TestGameServer.h"

namespace GameFixturesFileTest {

namespace fs = std::filesystem;

namespace {

// Writes each text byte for byte (binary mode, so line ends stay as given) directly under the
// folder, which must already exist because opening an ofstream creates no directories.
void WriteFixtureFiles(const std::string& folder, const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) {
        std::ofstream out(fs::path(folder) / name, std::ios::binary);
        out << text;
    }
}

// A value that is no map records a test failure and yields an empty map, so the caller can go on
// to its next check instead of dereferencing null. The fallback is static because the result is a
// reference that must outlive the call; otherwise the reference points into v and is valid only as
// long as v is.
const ReplyMap& MapOf(const ReplyValue& v) {
    EXPECT_NE(v.AsMap(), nullptr);
    static const ReplyMap empty;
    return v.AsMap() ? *v.AsMap() : empty;
}

} // namespace

// What a chapter mission's page promises is what its ride gives: the Rewards tab's clear rewards are the ten pockets
// of the mission's roulette row (kind, item, count, each at its pocket), and its first-clear reward is the one the
// outline and the result's first-clear line show (the tab listed gems and an orbium no wheel held at those counts).
TEST(GameFixturesTest, AChapterMissionsRewardsAreItsRoulettesPocketsAndItsFirstClearReward) {
    GameFixtures fixtures;
    std::string error;
    ASSERT_TRUE(LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error)) << error;
    std::map<int64_t, const ReplyMap*> wheels;
    // Keyed by mission id; if two rows named one mission, the later row would replace the earlier.
    for (const ReplyValue& row : *fixtures.Table("roulette_rewards"))
        wheels[TestGameServer::WholeOf(MapOf(row)["mission_id"])] = row.AsMap();
    // An absent member reads as -1, so in the lists below a reward without a count shows as "x-1"
    // instead of stopping the test.
    const auto whole = [](const ReplyMap& m, const char* key) {
        return m.Find(key) != nullptr ? TestGameServer::WholeOf(*m.Find(key)) : -1;
    };
    int missions = 0;
    for (const ReplyValue& row : *fixtures.Table("mission_chapters")) {
        const ReplyMap& mission = MapOf(row);
        SCOPED_TRACE(whole(mission, "id"));
        // Must stop the test here: the wheels[...] lookup below would insert a null pointer for an
        // unknown mission and then dereference it.
        ASSERT_EQ(wheels.count(whole(mission, "id")), 1u);
        ReplyValue rewards;
        // The row carries its rewards as JSON text inside a string member, so they need a parse of
        // their own before they can be walked.
        ASSERT_TRUE(ParseReplyJson(*mission.Find("reward_items")->AsText(), rewards, error)) << error;
        // Both sides become lines of the form "pocket: type/item xcount", for example "3: 7/21
        // x2", so a mismatch prints readably. The vectors are compared in order: the mission must
        // list its rewards in the same order as the wheel lists its pockets.
        std::vector<std::string> listed, held;
        // clear_reward is a list of groups, each itself a list; the groups are flattened into one
        // run of lines.
        for (const ReplyValue& group : *MapOf(rewards)["clear_reward"].AsList())
            for (const ReplyValue& r : *group.AsList())
                listed.push_back(std::to_string(whole(MapOf(r), "pocket_index")) + ": " +
                                 std::to_string(whole(MapOf(r), "type")) + "/" +
                                 std::to_string(whole(MapOf(r), "item_id")) + " x" +
                                 std::to_string(whole(MapOf(r), "count")));
        // The wheel calls the position "pocket" where the mission's reward calls it
        // "pocket_index".
        for (const ReplyValue& p : *(*wheels[whole(mission, "id")])["reward"].AsList())
            held.push_back(std::to_string(whole(MapOf(p), "pocket")) + ": " + std::to_string(whole(MapOf(p), "type")) +
                           "/" + std::to_string(whole(MapOf(p), "item_id")) + " x" +
                           std::to_string(whole(MapOf(p), "count")));
        EXPECT_EQ(listed, held);
        // first_rank_reward has the same list-of-groups shape; the first reward of the first group
        // is the one compared.
        const ReplyMap& first = MapOf((*(*MapOf(rewards)["first_rank_reward"].AsList())[0].AsList())[0]);
        const ReplyMap& shown = MapOf(MapOf(mission["recommend_item"])["first_rank_reward"]);
        EXPECT_EQ(whole(shown, "type"), whole(first, "type"));
        EXPECT_EQ(whole(shown, "count"), whole(first, "count"));
        // Two missing counts would both read -1 and pass the equality above; this rejects them,
        // and a reward of zero as well.
        EXPECT_GT(whole(shown, "count"), 0);
        ++missions;
    }
    // An empty or shrunken table would let the loop pass without checking much, so a minimum
    // number of missions is required.
    EXPECT_GT(missions, 20);
}

// One item id is one item: every item a wheel hands out (a material or a parts pack, on the reward roulettes, the
// fixture end and spin) is described among the fixtures' items and is no roulette ticket, and every ticket a paid
// roulette takes is one (item 12 was both the ticket and mission 1001's bracing plate, listed as "Roulette ticket").
TEST(GameFixturesTest, APrizeItemAndARouletteTicketAreItemsOfTheirOwn) {
    GameFixtures fixtures;
    std::string error;
    ASSERT_TRUE(LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error)) << error;
    const auto whole = [](const ReplyMap& m, const char* key) {
        return m.Find(key) != nullptr ? TestGameServer::WholeOf(*m.Find(key)) : -1;
    };
    // Two different numberings: kRouletteTicket is a value of an item row's "material_type", while
    // kIngredient and kMaterial are values of a wheel pocket's "type".
    constexpr int64_t kRouletteTicket = 14, kIngredient = 7, kMaterial = 9;
    std::map<int64_t, int64_t> kinds; // item id -> material type
    // An id present in several of these tables keeps the material type of the last one read, so
    // custom_materials wins over items.
    for (const char* table : {"items", "prize_items", "custom_materials"})
        for (const ReplyValue& row : *fixtures.Table(table))
            kinds[whole(MapOf(row), "item_id")] = whole(MapOf(row), "material_type");
    std::vector<const ReplyValue*> wheels;
    // A roulette row may lack any of these three lists; only those present are collected.
    for (const ReplyValue& row : *fixtures.Table("roulette_rewards"))
        for (const char* list : {"reward", "item_bonus", "rare_drop"})
            if (const ReplyValue* v = MapOf(row).Find(list))
                wheels.push_back(v);
    // Find may give null here and for the replies below; the loop over the wheels skips null
    // entries and values that are no list.
    for (const ReplyValue& row : *fixtures.Table("charge_roulettes"))
        wheels.push_back(MapOf(row).Find("reward"));
    for (const char* reply : {"/end_mission", "/draw_roulette"})
        wheels.push_back(fixtures.Reply(reply)->Find("reward"));
    int prizes = 0;
    for (const ReplyValue* wheel : wheels)
        if (wheel != nullptr && wheel->AsList() != nullptr)
            for (const ReplyValue& pocket : *wheel->AsList()) {
                const int64_t type = whole(MapOf(pocket), "type"), id = whole(MapOf(pocket), "item_id");
                // Pockets of other kinds are passed over, since their item_id is not looked up
                // among the item rows.
                if (type != kIngredient && type != kMaterial)
                    continue;
                SCOPED_TRACE(WriteReplyJson(pocket));
                ++prizes;
                // Checked before the lookup on the next line, because kinds[id] would insert an
                // unknown id with type 0, which differs from the ticket type and would pass.
                ASSERT_EQ(kinds.count(id), 1u) << "a prize no item row describes";
                EXPECT_NE(kinds[id], kRouletteTicket);
            }
    EXPECT_GT(prizes, 20);
    // A ticket_id that is absent (-1) or 0 means there is no ticket to check for this roulette.
    for (const ReplyValue& row : *fixtures.Table("charge_roulettes"))
        if (const int64_t ticket = whole(MapOf(row), "ticket_id"); ticket > 0) {
            ASSERT_EQ(kinds.count(ticket), 1u);
            EXPECT_EQ(kinds[ticket], kRouletteTicket);
        }
}

// A raid fought on a boss mission is that mission's boss: its row in the raid history names the boss the mission's
// page and its chase name (raid 40, fought on Harbour 3, was listed as another boss beside the harbour's picture).
TEST(GameFixturesTest, ARaidOnABossMissionNamesThatBoss) {
    GameFixtures fixtures;
    std::string error;
    ASSERT_TRUE(LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error)) << error;
    const auto whole = [](const ReplyMap& m, const char* key) {
        return m.Find(key) != nullptr ? TestGameServer::WholeOf(*m.Find(key)) : -1;
    };
    std::map<int64_t, int64_t> bossNames; // mission -> its boss's name id
    // Boss rows without a name are left out, so raids on their missions are skipped below rather
    // than compared with -1.
    for (const ReplyValue& row : *fixtures.Table("mission_bosses"))
        if (MapOf(row).Find("name") != nullptr)
            bossNames[whole(MapOf(row), "mission_id")] = whole(MapOf(row), "name");
    int onBossMissions = 0;
    for (const char* table : {"raid_running", "raid_rescue", "raid_end"})
        for (const ReplyValue& row : *fixtures.Table(table)) {
            const ReplyMap& raid = MapOf(row);
            const auto boss = bossNames.find(whole(raid, "mission_id"));
            if (boss == bossNames.end())
                continue;
            SCOPED_TRACE(WriteReplyJson(row));
            ++onBossMissions;
            EXPECT_EQ(whole(raid, "name"), boss->second);
        }
    // Raids on missions outside the boss table are skipped, so at least one match is needed for
    // the test to have compared anything.
    EXPECT_GT(onBossMissions, 0);
}

// The shipped fixtures load, suit the server, and a row named in several replies is the one row of its table.
TEST(GameFixturesTest, SourceFixturesLoadWithEveryReferenceResolved) {
    GameFixtures fixtures;
    std::string error;
    ASSERT_TRUE(LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error)) << error;
    ASSERT_TRUE(TestGameServer::CheckFixtures(fixtures, error)) << error;
    ASSERT_NE(fixtures.Table("bikes"), nullptr);
    // Relies on bike 78 being the second row of bikes.json; the assertion after it stops the test
    // if the rows are reordered.
    const ReplyValue& bike78 = (*fixtures.Table("bikes"))[1];
    ASSERT_EQ(*MapOf(bike78)["id"].AsInt(), 78);
    const ReplyMap* equip = fixtures.Reply("/change_equip_bike");
    ASSERT_NE(equip, nullptr);
    // Comparing the written JSON covers every member of the row, not just its id.
    EXPECT_EQ(WriteReplyJson((*equip)["equip_bike"].AsList()->at(1)), WriteReplyJson(bike78));
    // Searching the written text finds a reference left unresolved at any depth of a reply.
    for (const auto& [path, members] : fixtures.replies)
        EXPECT_EQ(WriteReplyJson(ReplyValue(members)).find("$row"), std::string::npos) << path;
}

// The reference picks its row by "code" rather than "id": code "b" matches the second bike, so the
// list's first entry must come out with id 7. The null member "x" must survive loading as a key
// that is present.
TEST(GameFixturesTest, TablesAndResolvedRepliesFromAFolder) {
    TempDirectory folder;
    fs::create_directory(fs::path(folder.Path()) / "nested.json"); // a folder, not a table
    WriteFixtureFiles(folder.Path(),
                      {{"bikes.json", R"([{"id": 6, "code": "a"}, {"id": 7, "code": "b"}])"},
                       {"notes.txt", "not read"},
                       {"replies.json", R"({"/a": {"n": 1, "list": [{"$row": "bikes", "code": "b"}, {"x": null}]}})"}});
    GameFixtures fixtures;
    std::string error;
    ASSERT_TRUE(LoadGameFixtures(folder.Path(), fixtures, error)) << error;
    // Only bikes.json becomes a table: replies.json fills the replies, and the text file and the
    // folder with a .json name are passed over.
    EXPECT_EQ(fixtures.tables.size(), 1u);
    ASSERT_NE(fixtures.Reply("/a"), nullptr);
    EXPECT_EQ(fixtures.Reply("/b"), nullptr);
    const ReplyMap& a = *fixtures.Reply("/a");
    EXPECT_EQ(*a["n"].AsInt(), 1);
    const ReplyList& list = *a["list"].AsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*MapOf(list[0])["id"].AsInt(), 7);
    EXPECT_TRUE(MapOf(list[1]).ContainsKey("x"));
}

// Every refusal names the file and, where there is one, the row or the place in the reply; nothing is kept.
TEST(GameFixturesTest, ErrorsNameTheFileAndTheRow) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> expected; // parts of the error
    };
    // Id 6 appears twice and 7 not at all, which gives the ambiguous and the dangling reference
    // below.
    const std::string bikes = R"([{"id": 6}, {"id": 6}, {"id": 8}])";
    // Rows and list positions count from 0: the 3 in "[{}, 3]" is row 1, and "/a.x[1]" is the
    // second entry of member x of call /a. The oversized file is an otherwise valid empty array,
    // its two brackets taking it two bytes past kMaxFixtureFileBytes, so size alone is what
    // refuses it.
    const std::vector<Case> cases = {
        {"malformed", {{"missions.json", "[{"}}, {"missions.json: "}},
        {"not an array", {{"missions.json", "{}"}}, {"missions.json: not an array of rows"}},
        {"row not an object", {{"missions.json", "[{}, 3]"}}, {"missions.json: row 1: not an object"}},
        {"reference in a table",
         {{"missions.json", R"([{"b": {"$row": "bikes", "id": 8}}])"}},
         {"missions.json: row 0:", "replies.json only"}},
        {"dangling reference",
         {{"bikes.json", bikes}, {"replies.json", R"({"/a": {"x": [1, {"$row": "bikes", "id": 7}]}})"}},
         {"replies.json: /a.x[1]: no row with id 7 in bikes.json"}},
        {"ambiguous reference",
         {{"bikes.json", bikes}, {"replies.json", R"({"/a": {"b": {"$row": "bikes", "id": 6}}})"}},
         {"replies.json: /a.b: more than one row with id 6 in bikes.json"}},
        {"unknown table",
         {{"replies.json", R"({"/a": {"b": {"$row": "cars", "id": 6}}})"}},
         {"/a.b: no table \"cars\""}},
        {"reference without a key",
         {{"bikes.json", bikes}, {"replies.json", R"({"/a": {"b": {"$row": "bikes"}}})"}},
         {"/a.b: a reference is"}},
        {"call without a slash", {{"replies.json", R"({"a": {}})"}}, {"replies.json: a: a call path"}},
        {"replies not an object", {{"replies.json", "[]"}}, {"replies.json: not an object"}},
        {"file name", {{"Bikes.json", "[]"}}, {"Bikes.json: a fixture file's name"}},
        {"oversized file",
         {{"big.json", "[" + std::string(kMaxFixtureFileBytes, ' ') + "]"}},
         {"big.json: larger than"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no file of an earlier case can change the error.
        TempDirectory folder;
        WriteFixtureFiles(folder.Path(), c.files);
        GameFixtures fixtures;
        std::string error;
        EXPECT_FALSE(LoadGameFixtures(folder.Path(), fixtures, error));
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    // A folder that cannot be listed is an error too, not an empty set of fixtures.
    GameFixtures fixtures;
    std::string error;
    EXPECT_FALSE(LoadGameFixtures("/nonexistent/fixtures", fixtures, error));
    EXPECT_NE(error.find("/nonexistent/fixtures: cannot list"), std::string::npos) << error;
}

TEST(GameFixturesTest, TheServerRefusesFixturesItCannotServe) {
    // A minimal player and item table; most cases below pair one of them with a single broken or
    // missing file, so the expected error has one cause.
    const std::string user = R"([{"id": 1, "experience": 0, "crystal": 3, "kor": 9}])";
    const std::string items = R"([{"id": 10, "item_id": 1, "count": 2}])";
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* expected;
    };
    // A missing users.json and an items.json with an empty array give the same kind of message,
    // "no row". For the doubled mission 5 the error names row 1, the repeat, not the first
    // occurrence.
    const std::vector<Case> cases = {
        {"no player", {{"items.json", items}}, "users.json: no row"},
        {"gems as text",
         {{"users.json", R"([{"experience": 0, "crystal": "3", "kor": 9}])"}, {"items.json", items}},
         "users.json: row 0: \"crystal\" is not a whole number"},
        {"mission twice",
         {{"users.json", user},
          {"items.json", items},
          {"missions.json", R"([{"id": 5, "clear_count": 0}, {"id": 5, "clear_count": 1}])"}},
         "missions.json: row 1: a second mission 5"},
        {"no items", {{"users.json", user}, {"items.json", "[]"}}, "items.json: no row"},
        {"item without a count",
         {{"users.json", user}, {"items.json", R"([{"item_id": 1}])"}},
         "items.json: row 0: \"item_id\" and \"count\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory folder;
        WriteFixtureFiles(folder.Path(), c.files);
        GameFixtures fixtures;
        std::string error;
        // Loading has to succeed: these files are well formed, and only the server's own check
        // finds what is wrong with them.
        ASSERT_TRUE(LoadGameFixtures(folder.Path(), fixtures, error)) << error;
        EXPECT_FALSE(TestGameServer::CheckFixtures(fixtures, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The constructor refuses the same fixtures by throwing, so a server cannot be started on
        // them even if the caller has not run CheckFixtures first.
        EXPECT_THROW(TestGameServer("0123456789abcdef", fixtures), std::runtime_error);
    }
}

} // namespace GameFixturesFileTest
