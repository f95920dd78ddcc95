// The test game server seen from a plain loopback client: its answers come from the fixture folder it is given, and
// each request leaves one log line with the path and the reply's codes, never a session id or key.
#include <gtest/gtest.h>

#include "game/data/model/RaidRows.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/LoopbackSocket.h"
#include "tests/support/TempDirectory.h"
#include "tools/gameserver/TestGameServer.h"

namespace GameServerProgramTest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "0123456789abcdef";

struct HttpReply {
    int status = 0;
    std::string body;
};

// Sends `request` as it is and reads the reply until the server closes the connection.
HttpReply Exchange(int port, const std::string& request) {
    HttpReply reply;
    const std::string data = ExchangeLoopback(port, request);
    const size_t head = data.find("\r\n\r\n");
    if (data.rfind("HTTP/1.1 ", 0) == 0 && head != std::string::npos) {
        reply.status = std::atoi(data.c_str() + 9);
        reply.body = data.substr(head + 4);
    }
    return reply;
}

std::string PostRequest(const std::string& path, const std::string& form) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(form.size()) +
           "\r\n\r\n" + form;
}

HttpReply Post(int port, const std::string& path, const std::string& form) {
    return Exchange(port, PostRequest(path, form));
}

std::string Inflate(const std::string& bytes) {
    z_stream z{};
    inflateInit2(&z, -15);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// The escapes the client's form writes for Base64 (lower-case hex digits).
std::string FormEscape(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '+' ? "%2b" : c == '/' ? "%2f" : c == '=' ? "%3d" : std::string(1, c);
    return out;
}

// A client of one player: the plain calls carry their data as it is, the session calls sealed with the shared key.
class Client {
public:
    explicit Client(const TestGameServer& server) : server(server) {}

    std::string lastServerTime; // the "server_time" of the last reply

    // The reply's "result" (decoded), with its "result_code" in `code`.
    ReplyMap Call(const std::string& path, const std::string& dataJson, int& code, bool session = true) {
        ReplyMap outer;
        ReplyValue data;
        std::string error;
        EXPECT_TRUE(ParseReplyJson(dataJson, data, error)) << error;
        if (session) {
            outer.Set("session_id", sessionId);
            outer.Set("data", TestGameServer::Base64(TestGameServer::AesEcb(sharedKey, dataJson, true)));
        } else {
            outer.Set("data", data);
        }
        const std::string param =
            TestGameServer::Base64(TestGameServer::AesEcb(kKey, WriteReplyJson(ReplyValue(outer)), true));
        const HttpReply http = Post(server.Port(), path, "param=" + FormEscape(param));
        code = -1;
        if (http.status != 200 || http.body.size() % 16 != 0) // a fault's body is no reply
            return {};
        ReplyValue reply;
        EXPECT_TRUE(ParseReplyJson(Inflate(TestGameServer::AesEcb(kKey, http.body, false)), reply, error)) << error;
        if (!reply.AsMap())
            return {};
        code = int(*(*reply.AsMap())["result_code"].AsInt());
        if (const ReplyValue* time = reply.AsMap()->Find("server_time"); time != nullptr && time->AsText())
            lastServerTime = *time->AsText();
        const ReplyValue& result = (*reply.AsMap())["result"];
        if (const std::string* sealed = result.AsText()) {
            std::string bytes;
            EXPECT_TRUE(TestGameServer::UnBase64(*sealed, bytes));
            ReplyValue inner;
            EXPECT_TRUE(ParseReplyJson(Inflate(TestGameServer::AesEcb(sharedKey, bytes, false)), inner, error));
            return inner.AsMap() ? *inner.AsMap() : ReplyMap();
        }
        ReplyMap map = result.AsMap() ? *result.AsMap() : ReplyMap();
        if (path == "/login" && code == 0) {
            sessionId = *map["session_id"].AsText();
            sharedKey = *map["shared_key"].AsText();
        }
        return map;
    }

    std::string sessionId = "none", sharedKey = "0000000000000000";

private:
    const TestGameServer& server;
};

// A client on the session `server` opened at its start, as the world tests' drivers sign in.
Client SessionClient(TestGameServer& server) {
    server.OpenSession("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    Client client(server);
    client.sessionId = "0123456789abcdef0123456789abcdef";
    client.sharedKey = "fedcba9876543210";
    return client;
}

// The shipped fixtures with some files replaced.
GameFixtures FixturesWith(const std::string& folder, const std::map<std::string, std::string>& files) {
    fs::copy(DefaultGameFixtureFolder(), folder, fs::copy_options::recursive);
    for (const auto& [name, text] : files)
        std::ofstream(fs::path(folder) / name) << text;
    GameFixtures fixtures;
    std::string error;
    EXPECT_TRUE(LoadGameFixtures(folder, fixtures, error)) << error;
    return fixtures;
}

} // namespace

// The missions, the player's gems and the items come from the folder the server is given.
TEST(TestGameServerTest, AnswersFromItsFixtureFolder) {
    TempDirectory folder;
    TestGameServer server(
        kKey,
        FixturesWith(
            folder.Path(),
            {{"missions.json",
              R"([{"id": 2001, "name": 7, "clear_count": 5}, {"id": 2002, "name": 8, "clear_count": 0}])"},
             // The chapters' and the event missions' missions come after the first file's: none here.
             {"mission_chapters.json", "[]"},
             {"mission_events.json", "[]"},
             {"users.json", R"([{"id": 3, "name": "", "experience": 40, "crystal": 6, "kor": 12, "level": 2}])"}}));
    Client client(server);
    int code = -1;
    client.Call("/login", "{}", code, false);
    ASSERT_EQ(code, 0);
    ReplyMap created = client.Call("/create_character", R"({"name": "Ada"})", code, false);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(WriteReplyJson(created["user"]), WriteReplyJson(ReplyValue(ReplyMap()
                                                                             .Set("id", 3)
                                                                             .Set("name", "Ada")
                                                                             .Set("experience", 40)
                                                                             .Set("crystal", 6)
                                                                             .Set("kor", 12)
                                                                             .Set("level", 2))));
    client.Call("/login", "{}", code, false);

    const ReplyMap missions = client.Call("/get_mission", "{}", code);
    ASSERT_EQ(code, 0);
    const ReplyList& progress = *missions["tables"].AsMap()->Find("mission_progress")->AsList();
    ASSERT_EQ(progress.size(), 1u);
    const ReplyList& rows = *(*progress[0].AsMap())["mission"].AsList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(*(*rows[0].AsMap())["id"].AsInt(), 2001);
    EXPECT_EQ(*(*rows[0].AsMap())["clear_count"].AsInt(), 5);
    EXPECT_EQ(*(*rows[1].AsMap())["name"].AsInt(), 8);

    client.Call("/start_mission", R"({"mission_id": 1001})", code); // a mission of the shipped fixtures only
    EXPECT_EQ(code, 71);
    client.Call("/start_mission", R"({"mission_id": 2001})", code);
    EXPECT_EQ(code, 0);
    client.Call("/end_mission", R"({"mission_id": 2001, "clear_time": 9})", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.ClearCount(2001), 6);

    // An item the fixtures do not list takes the first item row's description under its own ids.
    const ReplyMap added =
        client.Call("/add_reward", R"({"select_pockets": [{"item_id": 33, "item_count": 2}]})", code);
    ASSERT_EQ(code, 0);
    const ReplyList& items = *added["tables"].AsMap()->Find("user_item")->AsList();
    ASSERT_EQ(items.size(), 2u);
    const ReplyMap& gained = *items[1].AsMap();
    EXPECT_EQ(*gained["id"].AsInt(), 330);
    EXPECT_EQ(*gained["item_id"].AsInt(), 33);
    EXPECT_EQ(*gained["count"].AsInt(), 2);
    EXPECT_EQ(*gained["name"].AsInt(), *(*items[0].AsMap())["name"].AsInt());

    // A call replies.json lists answers with its members; one it does not list is unknown.
    const ReplyMap ranking = client.Call("/get_ranking", "{}", code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ranking.ContainsKey("my_ranking_index"));
    client.Call("/no_such_call", "{}", code);
    EXPECT_EQ(code, 5);
}

TEST(TestGameServerTest, LogsEveryRequestWithItsCodesAndNoSecrets) {
    TestGameServer server(kKey);
    std::mutex sunkMutex;
    std::vector<std::string> sunk;
    server.SetLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(sunkMutex);
        sunk.push_back(line);
    });
    TestGameServer::Fault status;
    status.kind = TestGameServer::Fault::Kind::HttpStatus;
    status.value = 500;
    server.InjectFault("/launch", status);
    TestGameServer::Fault garbage;
    garbage.kind = TestGameServer::Fault::Kind::Garbage;
    server.InjectFault("/keep_alive", garbage);

    Client client(server);
    int code = -1;
    client.Call("/launch", "{}", code, false);
    client.Call("/launch", "{}", code, false);
    client.Call("/sync_user_data", "{}", code); // before login
    client.Call("/login", "{}", code, false);
    client.Call("/sync_user_data", "{}", code);
    client.Call("/keep_alive", "{}", code);
    client.Call("/get_mission?session_id=" + client.sessionId + "&key=%00x", "{}", code);
    Post(server.Port(), "/login", "not a form");

    const std::vector<std::string> expected = {
        "/launch http=500 result=none fault=http-status",
        "/launch http=200 result=0",
        "/sync_user_data http=200 result=4", // before login nothing opens the sealed data
        "/login http=200 result=0",
        "/sync_user_data http=200 result=0",
        "/keep_alive http=200 result=none fault=garbage",
        "/get_mission http=200 result=5", // the query is not part of the call's name
        "/login http=400 result=none",
    };
    EXPECT_EQ(server.LogLines(), expected);
    {
        std::lock_guard<std::mutex> lock(sunkMutex);
        EXPECT_EQ(sunk, expected);
    }
    for (const std::string& line : server.LogLines()) {
        EXPECT_EQ(line.find(client.sessionId), std::string::npos) << line;
        EXPECT_EQ(line.find(client.sharedKey), std::string::npos) << line;
    }
}

// Large requests cannot grow the server: the kept tail is bounded by what it holds (texts and parsed maps) as well as
// by its count (the newest request always stays), while the log keeps a line for every call.
TEST(TestGameServerTest, KeptRequestsAreBoundedByTheirSize) {
    TestGameServer server(kKey);
    constexpr size_t kBound = 2u << 20;
    server.SetKeptRequestBytes(kBound);
    Client client(server);
    int code = -1;
    const std::string pad(400 * 1024, 'p');
    for (int i = 0; i < 12; ++i) {
        client.Call("/launch", R"({"n": )" + std::to_string(i) + R"(, "pad": ")" + pad + R"("})", code, false);
        ASSERT_EQ(code, 0) << i;
    }
    const std::vector<TestGameServer::Received> kept = server.Requests();
    size_t bytes = 0;
    for (const TestGameServer::Received& r : kept)
        bytes += r.path.size() + r.outerJson.size();
    EXPECT_LE(bytes, kBound);
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), 12u);
    const ReplyValue* n = kept.back().data.Find("n");
    ASSERT_TRUE(n != nullptr && n->AsInt() != nullptr);
    EXPECT_EQ(*n->AsInt(), 11) << "the newest is kept";
    EXPECT_EQ(server.LogLines().size(), 12u);

    server.SetKeptRequestBytes(1); // below one request: the newest still stays
    EXPECT_EQ(server.Requests().size(), 1u);

    // What a kept request holds counts its parsed maps as well as its text: a list of numbers parses to many times
    // the bytes of its text, and a tail bounded by text alone grew to eight times its bound.
    TestGameServer maps(kKey);
    constexpr size_t kMapsBound = 4u << 20;
    maps.SetKeptRequestBytes(kMapsBound);
    Client mapsClient(maps);
    std::string numbers = "[0";
    for (int i = 1; i < 100000; ++i)
        numbers += ",0";
    numbers += "]";
    for (int i = 0; i < 8; ++i) {
        mapsClient.Call("/launch", R"({"n": )" + std::to_string(i) + R"(, "pad": )" + numbers + "}", code, false);
        ASSERT_EQ(code, 0) << i;
    }
    const std::vector<TestGameServer::Received> keptMaps = maps.Requests();
    EXPECT_GT(maps.KeptRequestBytes(), 8 * numbers.size());
    EXPECT_GT(TestGameServer::RequestFootprint(keptMaps.back()), 8 * numbers.size()) << "the parsed list is counted";
    EXPECT_EQ(keptMaps.size(), 1u) << "each request holds more than the bound: the newest alone stays";
}

// Silent clients, and clients whose head stops half way, hold no slot that a call needs: while a connection waits for
// one, a slot whose head has not come gives way (408). Each call beside a full house of them is served; each of a
// crowd of calls that arrive at once is answered (they wait to be accepted, none is reset).
TEST(TestGameServerTest, SilentClientsGiveWayAndACrowdOfCallsIsServed) {
    TestGameServer server(kKey);
    const std::string launch =
        "param=" + FormEscape(TestGameServer::Base64(TestGameServer::AesEcb(kKey, "{\"data\": {}}", true)));
    std::vector<int> holders;
    for (int i = 0; i < TestGameServer::kMaxConnections + 6; ++i) {
        const int s = ConnectLoopbackSocket(server.Port());
        ASSERT_GE(s, 0);
        if (i % 2 == 1)
            ::send(s, "POST /launch HTTP/1.1\r\nHo", 26, MSG_NOSIGNAL);
        holders.push_back(s);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Post(server.Port(), "/launch", launch).status, 200) << i;
    for (int s : holders)
        ::close(s);

    std::vector<int> statuses(200, 0);
    std::vector<std::thread> crowd;
    for (size_t i = 0; i < statuses.size(); ++i)
        crowd.emplace_back([&, i] { statuses[i] = Post(server.Port(), "/launch", launch).status; });
    for (std::thread& t : crowd)
        t.join();
    // Each is answered, none reset (on a loaded machine a client slow to send its head while others wait may be
    // told 408, or 503 after its wait: an answer all the same).
    size_t served = 0;
    for (size_t i = 0; i < statuses.size(); ++i) {
        EXPECT_TRUE(statuses[i] == 200 || statuses[i] == 408 || statuses[i] == 503) << i << ": " << statuses[i];
        served += statuses[i] == 200 ? 1 : 0;
    }
    EXPECT_GT(served, 0u);
}

// A refusal of 0 lets its call through unmarked, so that a test places a refusal after calls that succeed; the state
// line follows what each call changed.
TEST(TestGameServerTest, ARefusalOfZeroLetsItsCallThroughAndTheStateLineFollowsTheCalls) {
    TestGameServer server(kKey);
    server.SetGifts(TestGameServer::WorldGiftBox());
    for (int code : {0, 37})
        server.InjectFault("/receive_gift", {TestGameServer::Fault::Kind::ResultCode, code});
    Client client(server);
    int code = -1;
    client.Call("/login", "{}", code, false);
    client.Call("/create_character", R"({"name": "Ada"})", code, false);
    const std::string before = server.StateLine();
    EXPECT_NE((" " + before + " ").find(" gifts=4 "), std::string::npos) << before;
    EXPECT_NE((" " + before + " ").find(" name=Ada "), std::string::npos) << before;
    client.Call("/receive_gift", R"({"gift_ids": [11]})", code);
    EXPECT_EQ(code, 0);
    client.Call("/receive_gift", R"({"gift_ids": [12]})", code);
    EXPECT_EQ(code, 37);
    client.Call("/change_introduction", R"({"introduction": "Ride safe"})", code);
    const std::vector<std::string> lines = server.LogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "/receive_gift http=200 result=0");
    EXPECT_EQ(lines[lines.size() - 2], "/receive_gift http=200 result=37 fault=result-code");
    const std::string after = server.StateLine();
    EXPECT_NE((" " + after + " ").find(" gifts=3 "), std::string::npos) << after;
    EXPECT_NE((" " + after + " ").find(" comment=Ride_safe "), std::string::npos) << "spaces as '_': " << after;
}

// An orbium gift received gives the player an orbium row of its kind (its id following the gift's), which a weapon's
// slots then take and every synchronisation sends; a gift received twice gives nothing more, and a slot naming an
// orbium the player lacks is refused.
TEST(TestGameServerTest, AnOrbiumGiftGivesARowTheSlotsTakeAndTheSynchronisationSends) {
    TestGameServer server(kKey);
    server.AddOrbiumGifts();
    Client client = SessionClient(server);
    int code = -1;
    ReplyMap received = client.Call("/receive_gift", R"({"gift_ids": [42, 41]})", code);
    ASSERT_EQ(code, 0);
    const ReplyValue* rows = received["tables"].AsMap() ? received["tables"].AsMap()->Find("user_orbium") : nullptr;
    ASSERT_TRUE(rows != nullptr && rows->AsList() != nullptr);
    std::map<int64_t, int64_t> kinds; // row id -> orbium id
    std::map<int64_t, std::string> icons;
    for (const ReplyValue& row : *rows->AsList()) {
        kinds[*row.AsMap()->Find("id")->AsInt()] = *row.AsMap()->Find("orbium_id")->AsInt();
        icons[*row.AsMap()->Find("id")->AsInt()] = *row.AsMap()->Find("asset_bundle_name")->AsText() + " " +
                                                  std::to_string(*row.AsMap()->Find("rarity")->AsInt());
    }
    EXPECT_EQ(kinds, (std::map<int64_t, int64_t>{{701, 10}, {702, 13}}));
    // Each row shows its gift's icon and rarity (orbium_gifts.json), not the template row's plain square.
    EXPECT_EQ(icons, (std::map<int64_t, std::string>{{701, "iOrbium0010 2"}, {702, "iOrbium0013 2"}}));
    // Each attacks with its kind's element (the wind orb air, 5: its "attack_element_6"; the gravity orb gravity, 7),
    // at its attack power, and recharges in seconds (its recovery time in milliseconds): the template's placeholder
    // figures showed "NONE" and "Ready again after 0.00".
    for (const ReplyValue& row : *rows->AsList()) {
        const ReplyMap& m = *row.AsMap();
        const int64_t element = *m.Find("orbium_id")->AsInt() == 10 ? 5 : 7;
        for (int64_t e = 0; e < 10; ++e) {
            const ReplyValue* v = m.Find("attack_element_" + std::to_string(e + 1));
            ASSERT_TRUE(v != nullptr && v->AsInt() != nullptr) << e;
            EXPECT_EQ(*v->AsInt(), e == element ? *m.Find("attack_power")->AsInt() : 0) << WriteReplyJson(row);
        }
        EXPECT_GE(*m.Find("recovery_time")->AsInt(), 1000) << WriteReplyJson(row);
    }

    client.Call("/receive_gift", R"({"gift_ids": [41]})", code);
    EXPECT_EQ(code, 37);
    const struct {
        const char* slots;
        int code;
    } equips[] = {
        {R"({"weapon_id": 103, "equip_orbium_list": [{"slot_number": 1, "orbium_id": 799}]})", 60},
        {R"({"weapon_id": 103, "equip_orbium_list": [{"slot_number": 1, "orbium_id": 702},
             {"slot_number": 2, "orbium_id": 701}]})",
         0},
    };
    for (const auto& e : equips) {
        client.Call("/change_equip_orbium", e.slots, code);
        EXPECT_EQ(code, e.code) << e.slots;
    }

    ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_EQ(code, 0);
    const ReplyValue* orbium = synced["tables"].AsMap()->Find("user_orbium");
    ASSERT_TRUE(orbium != nullptr && orbium->AsList() != nullptr);
    ASSERT_EQ(orbium->AsList()->size(), 2u); // the second receive made no row
    for (const ReplyValue& row : *orbium->AsList())
        EXPECT_TRUE(*row.AsMap()->Find("is_equipped")->AsBool()) << WriteReplyJson(row);
    for (const ReplyValue& weapon : *synced["tables"].AsMap()->Find("user_weapon")->AsList())
        if (*weapon.AsMap()->Find("id")->AsInt() == 103) {
            EXPECT_EQ(*weapon.AsMap()->Find("equipped_orbium_id_1")->AsInt(), 702);
            EXPECT_EQ(*weapon.AsMap()->Find("equipped_orbium_id_2")->AsInt(), 701);
        }
}

// The server as a person plays it (no test switches): what the operations' replies say is what the player's record
// holds afterwards. The orbium received as gifts are strengthened (the base up a level per step of experience fed,
// the fed rows gone, the box's count down by them); a weapon's strengthen preview names the levels, Kor and materials the
// strengthening then pays with the materials held; a parts pack won on a roulette is a material of its own; a
// material sells at its own price.
TEST(TestGameServerTest, ThePlayersOperationsChangeTheRecordTheirRepliesShow) {
    TestGameServer server(kKey);
    server.AddOrbiumGifts();
    Client client = SessionClient(server);
    int code = -1;
    client.Call("/receive_gift", R"({"gift_ids": [41, 42, 43]})", code);
    ASSERT_EQ(code, 0);
    auto whole = [](const ReplyMap& row, const char* key) { return *row[key].AsInt(); };
    auto synced = [&] {
        int c = -1;
        ReplyMap s = client.Call("/sync_user_data", "{}", c);
        EXPECT_EQ(c, 0);
        return s;
    };
    auto orbiumRows = [](const ReplyMap& sync) {
        std::map<int64_t, ReplyMap> byId;
        for (const ReplyValue& row : *(*sync["tables"].AsMap())["user_orbium"].AsList())
            byId[*(*row.AsMap())["id"].AsInt()] = *row.AsMap();
        return byId;
    };
    auto item = [](const ReplyMap& sync, int64_t itemId) {
        for (const ReplyValue& row : *(*sync["tables"].AsMap())["user_item"].AsList())
            if (*(*row.AsMap())["item_id"].AsInt() == itemId)
                return *row.AsMap();
        return ReplyMap();
    };

    // The orbium: 701 fed 702 and 703.
    const ReplyMap preview = client.Call(
        "/pre_composition",
        R"({"id": "701", "custom_category": 3, "custom_execute_type": 2, "addition": {"orbium_id_list": [702, 703]}})",
        code);
    ASSERT_EQ(code, 0);
    // One experience and twenty fed over steps of two: up to the cap, the bar full.
    EXPECT_EQ(whole(*preview["orbium_strengthen_value"].AsMap(), "level"), 4);
    EXPECT_EQ(whole(*preview["orbium_strengthen_value"].AsMap(), "experience"), 2);
    const ReplyMap fed = client.Call("/strengthen_orbium", R"({"target_orbium_id": 701, "orbium_ids": [702, 703]})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(whole(*(*fed["strengthen_orbium"].AsList())[0].AsMap(), "level"), 4);
    EXPECT_EQ(whole(fed, "quality"), 0) << "a plain success";
    EXPECT_EQ(whole(*fed["user"].AsMap(), "orbium_count"), 1);
    ReplyMap sync = synced();
    std::map<int64_t, ReplyMap> orbium = orbiumRows(sync);
    ASSERT_EQ(orbium.size(), 1u);
    EXPECT_EQ(whole(orbium[701], "level"), 4);

    // The weapon: Ember Sabre (101, level 12) a level up for two steel bolts (301, nine held) and 500 Kor.
    const int64_t kor = server.Kor();
    const ReplyMap weaponPreview =
        client.Call("/pre_composition", R"({"id": "101", "custom_category": 1, "custom_execute_type": 2})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap& value = *weaponPreview["weapon_strengthen_value"].AsMap();
    EXPECT_EQ(whole(value, "level"), 1);
    EXPECT_EQ(*value["strengthen_cost"].AsText(), "500");
    const ReplyMap& needed = *(*value["strengthen_material_info"].AsList())[0].AsMap();
    EXPECT_EQ(whole(needed, "item_id"), 301);
    EXPECT_EQ(whole(needed, "count"), 2);
    const ReplyMap strengthened =
        client.Call("/strengthen_weapon", R"({"user_weapon_id": 101, "add_level": 1, "is_use_ticket": false})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(whole(*(*strengthened["user_weapon"].AsList())[0].AsMap(), "level"), 13);
    sync = synced();
    EXPECT_EQ(whole(item(sync, 301), "count"), 7);
    EXPECT_EQ(server.Kor(), kor - 500);

    // A parts pack (ingredient 21, type 7) and the soft currency claimed from a roulette's pockets.
    client.Call("/add_reward",
                R"({"select_pockets": [{"item_id": 21, "item_count": 2, "item_type": 7},
                                       {"item_id": 0, "item_count": 300, "item_type": 1}]})",
                code);
    ASSERT_EQ(code, 0);
    sync = synced();
    const ReplyMap pack = item(sync, 21);
    ASSERT_FALSE(pack.Entries().empty()) << "the pack is among the player's items";
    EXPECT_EQ(whole(pack, "name"), 9321);
    EXPECT_EQ(whole(pack, "use_type"), 1) << "a general material";
    EXPECT_EQ(whole(pack, "material_type"), 0);
    EXPECT_EQ(whole(pack, "count"), 2);
    EXPECT_EQ(whole(pack, "id"), 210);

    // The sale: a star shard (row 3040) and the pack, each at its own price.
    const int64_t before = server.Kor();
    client.Call("/sell_material", R"({"sell_materials": [{"id": 3040, "count": 1}, {"id": 210, "count": 1}]})", code);
    ASSERT_EQ(code, 0);
    sync = synced();
    EXPECT_EQ(server.Kor(), before + whole(item(sync, 304), "price") + whole(pack, "price"));
    EXPECT_EQ(whole(item(sync, 304), "price"), 2500);
    EXPECT_EQ(whole(item(sync, 304), "count"), 3);
    EXPECT_EQ(whole(item(sync, 21), "count"), 1);
    EXPECT_EQ(whole(item(sync, 302), "count"), 40) << "the grains of sand a person holds";
}

// An exchange's log line names the entry time as it was sent (what the world runs check its form by), and only a
// time: other text is not written into the log.
TEST(TestGameServerTest, AnExchangeLogLineCarriesItsEntryTime) {
    TestGameServer server(kKey);
    Client client(server);
    int code = -1;
    client.Call("/login", "{}", code, false);
    client.Call("/gem_exchange_item", R"({"id": "9", "shop_entry_time": "2026/12/17 10-00-00"})", code);
    client.Call("/gem_exchange_item", R"({"id": "9", "shop_entry_time": "2026/12/17\n/login http=200"})", code);
    client.Call("/keep_alive", "{}", code);
    const std::vector<std::string> lines = server.LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "/gem_exchange_item http=200 result=0 entry=\"2026/12/17 10-00-00\"");
    EXPECT_EQ(lines[2], "/gem_exchange_item http=200 result=0 entry=\"(not a time)\"");
    EXPECT_EQ(lines[3], "/keep_alive http=200 result=0") << "a note belongs to its own call's line";
}

// A session opened at start (the program's --session) serves sealed calls without a login; other
// sessions are refused.
TEST(TestGameServerTest, ASessionOpenedAtStartServesAMissionStartWithoutALogin) {
    TestGameServer server(kKey);
    server.OpenSession("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    Client client(server);
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 1001})", code);
    EXPECT_EQ(code, 4) << "data sealed with another key is not opened";
    client.sessionId = "0123456789abcdef0123456789abcdef";
    client.sharedKey = "fedcba9876543210";
    const ReplyMap started = client.Call("/start_mission", R"({"mission_id": 1001})", code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(started.ContainsKey("rare_drop"));
    EXPECT_EQ(server.LogLines(),
              (std::vector<std::string>{"/start_mission http=200 result=4", "/start_mission http=200 result=0"}));
}

TEST(TestGameServerTest, TheDuelMissionStartsWithItsDuelMembers) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap started = client.Call("/start_mission", R"({"mission_id": 1901})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*started["demo_on_start"].AsInt(), 1);
    EXPECT_EQ(*started["unison_supporter"].AsInt(), 32);
    EXPECT_EQ(*started["boss_hp"].AsInt(), 1500);
    ASSERT_NE(started["dmg_coefficient_qte_perfect"].AsReal(), nullptr);
    EXPECT_DOUBLE_EQ(*started["dmg_coefficient_qte_perfect"].AsReal(), 1.5);
    EXPECT_DOUBLE_EQ(*started["dmg_coefficient_qte_good"].AsReal(), 1.2);
    EXPECT_DOUBLE_EQ(*started["dmg_coefficient_qte_guard"].AsReal(), 0.7);
    EXPECT_TRUE(started.ContainsKey("rare_drop")) << "the shared members are there too";
    const ReplyList& mission = *started["tables"].AsMap()->Find("mission")->AsList();
    EXPECT_EQ(*(*mission[0].AsMap())["demo_on_start"].AsInt(), 1);
    client.Call("/end_mission", R"({"mission_id": 1901, "clear_time": 9})", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.ClearCount(1901), 1);
    // Another mission's start carries none of them.
    const ReplyMap plain = client.Call("/start_mission", R"({"mission_id": 1001})", code);
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(plain.ContainsKey("unison_supporter"));
}

// The start's tables carry the started mission's boss and enemy rows (the enemies by chase type, with the gauge
// points of a kill), and no other mission's.
TEST(TestGameServerTest, TheMissionStartCarriesItsBossAndEnemyRows) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const auto rows = [](const ReplyMap& reply, const char* table) {
        return *reply["tables"].AsMap()->Find(table)->AsList();
    };
    const ReplyMap started = client.Call("/start_mission", R"({"mission_id": 1001})", code);
    ASSERT_EQ(code, 0);
    std::vector<std::pair<int64_t, int64_t>> enemies;
    for (const ReplyValue& row : rows(started, "enemy")) {
        EXPECT_EQ(*(*row.AsMap())["mission_id"].AsInt(), 1001);
        enemies.emplace_back(*(*row.AsMap())["enemy_id"].AsInt(), *(*row.AsMap())["limit_point"].AsInt());
    }
    EXPECT_EQ(enemies, (std::vector<std::pair<int64_t, int64_t>>{{1, 20}, {2, 30}, {3, 25}}));
    ASSERT_EQ(rows(started, "boss").size(), 1u);
    EXPECT_EQ(*(*rows(started, "boss")[0].AsMap())["hp"].AsInt(), 9000);
    const ReplyMap duel = client.Call("/start_mission", R"({"mission_id": 1901})", code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(rows(duel, "enemy").empty());
}

// A normal mission starts with the rows of the enemy types its stage fields: each type's defence on that stage and
// the gauge points of its kill.
TEST(TestGameServerTest, TheEnemyStagesStartWithTheirTypesRows) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const auto start = [&](int64_t mission) {
        server.RefillGasoline();
        const ReplyMap started =
            client.Call("/start_mission", "{\"mission_id\": " + std::to_string(mission) + "}", code);
        EXPECT_EQ(code, 0);
        std::vector<std::array<int64_t, 3>> rows;
        if (code == 0)
            for (const ReplyValue& row : *started["tables"].AsMap()->Find("enemy")->AsList()) {
                const ReplyMap& m = *row.AsMap();
                rows.push_back({*m["enemy_id"].AsInt(), *m["defence_power"].AsInt(), *m["limit_point"].AsInt()});
            }
        return rows;
    };
    using Rows = std::vector<std::array<int64_t, 3>>;
    struct Row {
        int64_t mission;
        Rows types;
    };
    // The rows are the stage's own types and nothing else: a boss's stage fields none, a convoy's riders come
    // without defence or gauge points.
    for (const Row& r :
         {Row{50010004, {{4, 10, 14}}},
          Row{50010015, {{28, 6, 38}, {29, 6, 39}, {30, 4, 40}, {32, 4, 42}, {33, 4, 43}, {46, 6, 56}, {44, 8, 54}}},
          Row{50010009, {{4, 10, 14}, {11, 6, 21}, {14, 4, 24}, {17, 12, 27}, {24, 10, 34}, {27, 9, 37}}},
          Row{50010014, {{24, 0, 0}}}, Row{50010003, {}}, Row{50010006, {}}, Row{50010013, {}}}) {
        SCOPED_TRACE(r.mission);
        EXPECT_EQ(start(r.mission), r.types);
    }
}

// The gem-spending box's purposes at the login's prices, counts and largest limits (10 gems each; 10 places; bike box
// 40 of 50, orbium 100 of 100): each changes the record until its limit, then answers its own code; the material
// extensions are not sold, and short gems answer 40.
TEST(TestGameServerTest, TheShopBoxsPurposesChangeTheRecordUntilTheirLimits) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    const struct {
        int purpose, code;
        const char* field; // the record's field the call changed, and its value after
        int64_t value, gems;
    } rows[] = {
        {2, 0, "gasoline", 20, 20},
        {2, 228, nullptr, 0, 20},
        {9, 0, "limited_bike_count", 50, 10},
        {9, 234, nullptr, 0, 10},
        {3, 235, nullptr, 0, 10},
        {10, 41, nullptr, 0, 10},
        {4, 41, nullptr, 0, 10},
        {7, 0, "limited_weapon_count", 70, 0},
        {7, 40, nullptr, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.purpose) + " " + std::to_string(row.code));
        int code = -1;
        const ReplyMap reply = client.Call("/use_crystal", "{\"purpose\": " + std::to_string(row.purpose) + "}", code);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(server.Crystal(), row.gems);
        if (row.field == nullptr)
            continue;
        ASSERT_NE(reply.Find("user"), nullptr);
        EXPECT_EQ(TestGameServer::WholeOf(*reply.Find("user")->AsMap()->Find(row.field)), row.value);
        EXPECT_EQ(*reply.Find("free_jem")->AsInt(), row.gems);
    }
}

// A weapon box extension widens the box and leaves its count alone: the record keeps counting the weapons the
// player holds (before, the extension pinned the fixture record's own count, and "7 of 60" became "1 of 70"), also
// in the records of the calls after it.
TEST(TestGameServerTest, AWeaponBoxExtensionKeepsTheWeaponsHeld) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const auto weapons = [](const ReplyMap& reply) {
        const ReplyValue* user = reply.Find("user");
        return user != nullptr && user->AsMap() != nullptr
                   ? std::array<int64_t, 2>{TestGameServer::WholeOf(*user->AsMap()->Find("weapon_count")),
                                            TestGameServer::WholeOf(*user->AsMap()->Find("limited_weapon_count"))}
                   : std::array<int64_t, 2>{-1, -1};
    };
    const std::array<int64_t, 2> before = weapons(client.Call("/create_character", R"({"name": "Ada"})", code));
    ASSERT_EQ(code, 0);
    ASSERT_GT(before[0], 1); // more than the fixture record's own "weapon_count"
    EXPECT_EQ(weapons(client.Call("/use_crystal", R"({"purpose": 7})", code)),
              (std::array<int64_t, 2>{before[0], before[1] + 10}));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(weapons(client.Call("/use_crystal", R"({"purpose": 9})", code)),
              (std::array<int64_t, 2>{before[0], before[1] + 10}));
}

TEST(TestGameServerTest, DuelContinueCostsThePriceAndRaidCallsAnswerTheRaidsState) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    // The fixture player has 30 gems and the continue costs 5: six continues, then "not enough".
    for (int i = 0; i < 6; ++i) {
        const ReplyMap paid = client.Call("/use_crystal", R"({"purpose": 1})", code);
        ASSERT_EQ(code, 0) << i;
        EXPECT_EQ(*paid["free_jem"].AsInt(), 25 - 5 * i);
    }
    client.Call("/use_crystal", R"({"purpose": 1})", code);
    EXPECT_EQ(code, 39);
    for (const int state : {260, 261, 262, 263}) {
        server.SetRaidState(77, state);
        client.Call("/use_crystal", R"({"purpose": 1, "user_raid_id": 77})", code);
        EXPECT_EQ(code, state);
        client.Call("/send_rescue", R"({"user_raid_id": 77})", code);
        EXPECT_EQ(code, state);
    }
    server.SetRaidState(77, 0);
    const ReplyMap sent = client.Call("/send_rescue", R"({"user_raid_id": 77})", code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sent.ContainsKey("user"));
    client.Call("/retire_mission", "{}", code);
    EXPECT_EQ(code, 0);
}

} // namespace GameServerProgramTest

namespace GameServerProgramTest {

// A chapter mission's wheel stops where the server draws it by its row's pocket weights: over many ends every
// weighted pocket comes up, the heavier ones more often, a weightless one never; the same seed gives the same draws,
// the bare end of an interrupted mission repeats its draw, and the weights stay the server's own.
TEST(TestGameServerTest, TheRewardRouletteStopsWhereItsWeightsDraw) {
    TempDirectory folder;
    // Mission 50010001's row with pocket 4 weightless and pocket 0 nine times pocket 9's weight.
    const std::string rewardRows =
        R"([{"mission_id": 50010001, "reward": [], "stoppable_count": 1,
             "pocket_weights": [9, 3, 3, 3, 0, 3, 3, 3, 3, 1]}])";
    int servers = 0;
    const auto ends = [&](uint64_t seed, int count, std::map<int64_t, int>* tally) {
        TestGameServer server(kKey, FixturesWith(folder.Path() + "/" + std::to_string(++servers),
                                                 {{"roulette_rewards.json", rewardRows}}));
        server.SetDrawSeed(seed);
        Client client = SessionClient(server);
        std::vector<int64_t> stops;
        for (int n = 0; n < count; ++n) {
            int code = -1;
            server.RefillGasoline();
            client.Call("/start_mission", R"({"mission_id": 50010001})", code);
            EXPECT_EQ(code, 0);
            const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 50010001, "clear_time": 9})", code);
            EXPECT_EQ(code, 0);
            EXPECT_FALSE(ended.ContainsKey("pocket_weights"));
            EXPECT_FALSE(ended.ContainsKey("stoppable_count"));
            const ReplyList& hits = *ended["hit_pockets"].AsList();
            EXPECT_EQ(hits.size(), 1u);
            EXPECT_EQ(*ended["hit_pocket"].AsInt(), *hits.front().AsInt());
            stops.push_back(*hits.front().AsInt());
            if (tally != nullptr)
                ++(*tally)[stops.back()];
        }
        return stops;
    };
    std::map<int64_t, int> tally;
    const std::vector<int64_t> stops = ends(7, 600, &tally);
    EXPECT_EQ(tally.count(4), 0u) << "a pocket of weight 0";
    for (int64_t pocket : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_GT(tally[pocket], 0) << "pocket " << pocket;
    // Expected 174 of 600 for pocket 0 and 19 for pocket 9.
    EXPECT_GT(tally[0], 120);
    EXPECT_LT(tally[9], 50);
    EXPECT_GT(tally[0], 3 * tally[9]);
    EXPECT_EQ(ends(7, 20, nullptr), std::vector<int64_t>(stops.begin(), stops.begin() + 20)) << "seeded";

    // The interrupted mission's bare end repeats the stop its end drew.
    TestGameServer server(kKey, FixturesWith(folder.Path() + "/bare", {{"roulette_rewards.json", rewardRows}}));
    TestGameServer::LoginSwitches switches;
    switches.rouletteInterruptMissionId = 50010001;
    server.SetLoginSwitches(switches);
    Client client = SessionClient(server);
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 50010001})", code);
    const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 50010001, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap bare = client.Call("/end_mission", "{}", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(WriteReplyJson(bare["hit_pockets"]), WriteReplyJson(ended["hit_pockets"]));
}

// A cleared mission keeps its points and its best rank: each end adds its add_mission_point to the mission's points
// (the reply's mission_point says the points before it, where the result's gauge starts), its clear rank is kept
// unless an earlier one was better, and the end's mission row and the mission list's row say the points after it
// (they stayed the fixture row's 0 and "-").
TEST(TestGameServerTest, AClearedMissionKeepsItsPointsAndBestRank) {
    TempDirectory folder;
    // Mission 50010001's row starts, as every mission a new player has not ridden, at 0 points and no rank; its
    // ends add 4 points at rank 3 (A: a clear in 9 of its 30 s without damage and three kills, 13 of 20).
    TestGameServer server(kKey, FixturesWith(folder.Path() + "/f", {{"roulette_rewards.json",
                                                                     R"([{"mission_id": 50010001, "reward": [],
                                                                         "add_mission_point": 4}])"}}));
    Client client = SessionClient(server);
    int code = -1;
    const auto row = [](const ReplyList& rows) {
        for (const ReplyValue& v : rows)
            if (const ReplyMap* m = v.AsMap(); m != nullptr && TestGameServer::WholeOf(*m->Find("id")) == 50010001)
                return std::array<int64_t, 2>{TestGameServer::WholeOf(*m->Find("mission_point")),
                                              TestGameServer::WholeOf(*m->Find("clear_rank"))};
        return std::array<int64_t, 2>{-1, -1};
    };
    const auto listed = [&] {
        const ReplyMap got = client.Call("/get_mission", "{}", code);
        const ReplyMap& progress = *(*got["tables"].AsMap()->Find("mission_progress")->AsList())[0].AsMap();
        return row(*progress.Find("mission")->AsList());
    };
    EXPECT_EQ(listed(), (std::array<int64_t, 2>{0, 0}));
    for (int64_t points : {4, 8}) {
        SCOPED_TRACE(points);
        client.Call("/start_mission", R"({"mission_id": 50010001})", code);
        ASSERT_EQ(code, 0);
        const ReplyMap ended =
            client.Call("/end_mission", R"({"mission_id": 50010001, "clear_time": 9, "defeat_enemy_count": 3})", code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(TestGameServer::WholeOf(*ended.Find("mission_point")), points - 4);
        EXPECT_EQ(TestGameServer::WholeOf(*ended.Find("add_mission_point")), 4);
        EXPECT_EQ(row(*ended["tables"].AsMap()->Find("mission")->AsList()), (std::array<int64_t, 2>{points, 3}));
        EXPECT_EQ(listed(), (std::array<int64_t, 2>{points, 3}));
    }
}

// The draw of several stoppable pockets: distinct, never a weightless one, and pocket 0 when no pocket has a weight.
TEST(TestGameServerTest, DrawsDistinctPocketsByWeight) {
    std::mt19937_64 random(3);
    const auto weights = [](std::vector<int64_t> w) {
        ReplyList list;
        for (int64_t v : w)
            list.push_back(ReplyValue(v));
        return ReplyValue(list);
    };
    for (int n = 0; n < 50; ++n) {
        std::vector<int64_t> drawn = DrawPockets(weights({1, 0, 5, 0, 2, 0, 0, 7, 0, 1}), 3, random);
        ASSERT_EQ(drawn.size(), 3u);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "distinct";
        for (int64_t pocket : drawn)
            EXPECT_TRUE(pocket == 0 || pocket == 2 || pocket == 4 || pocket == 7 || pocket == 9) << pocket;
    }
    // More stops asked than pockets with a weight: only those; none with a weight, or a negative one: pocket 0.
    EXPECT_EQ(DrawPockets(weights({0, 0, 0, 4, 0, 0, 0, 0, 0, 0}), 3, random), std::vector<int64_t>{3});
    EXPECT_EQ(DrawPockets(weights({0, 0, -5, 0, 0, 0, 0, 0, 0, 0}), 1, random), std::vector<int64_t>{0});
    EXPECT_EQ(DrawPockets(ReplyValue(), 1, random), std::vector<int64_t>{0});
}

// Mission 1001 ends with its roulette row (ten pockets, a bonus item, a rare drop, three stoppable pockets), the
// claim of three pockets costs that row's total for two added ones, the bare end of the interrupted mission brings
// the same row, and the synchronisation lists the paid roulettes.
TEST(TestGameServerTest, TheRewardRoulettesRowsEndTheMissionAndPriceTheClaim) {
    TestGameServer server(kKey);
    server.OpenSession("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    TestGameServer::LoginSwitches switches;
    switches.rouletteInterruptMissionId = 1001;
    server.SetLoginSwitches(switches);
    Client client(server);
    client.sessionId = "0123456789abcdef0123456789abcdef";
    client.sharedKey = "fedcba9876543210";
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 1001})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 1001, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    const auto hits = [](const ReplyMap& r) {
        std::vector<int64_t> v;
        for (const ReplyValue& h : *r["hit_pockets"].AsList())
            v.push_back(*h.AsInt());
        return v;
    };
    EXPECT_EQ(ended["reward"].AsList()->size(), 10u);
    EXPECT_EQ(hits(ended), (std::vector<int64_t>{2, 5, 7}));
    EXPECT_EQ(*ended["hit_pocket"].AsInt(), 2);
    EXPECT_EQ(*ended["is_item_bonus"].AsBool(), true);
    EXPECT_EQ(ended["rare_drop"].AsList()->size(), 1u);

    // The claim credits each pocket by its kind: gems (2) to the free gems, Kor (1) to the purse, an item to the
    // items; a negative count is refused.
    const int64_t gems = server.Crystal();
    const int64_t kor = server.Kor();
    client.Call("/add_reward", R"({"select_pockets": [{"item_id": 0, "item_count": -3, "item_type": 2}]})", code);
    EXPECT_EQ(code, 198);
    client.Call("/add_reward",
                R"({"select_pockets": [{"item_id": 0, "item_count": 3, "item_type": 2},
                                       {"item_id": 0, "item_count": 300, "item_type": 1},
                                       {"item_id": 21, "item_count": 2, "item_type": 7}]})",
                code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(server.Crystal(), gems - 12 + 3) << "the row's total for two added pockets, then the gems won";
    EXPECT_EQ(server.Kor(), kor + 300);

    const ReplyMap bare = client.Call("/end_mission", "{}", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(hits(bare), (std::vector<int64_t>{2, 5, 7}));

    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_EQ(code, 0);
    // Rows the client's roulette table takes: numeric ids and name, a boolean campaign flag.
    std::vector<std::string> ids;
    for (const ReplyValue& row : *(*synced["tables"].AsMap())["roulette"].AsList()) {
        const Tovrin1::Model::RouletteInfo info = Tovrin1::Model::RouletteInfo::createRouletteInfo(*row.AsMap());
        ids.push_back(info.Id ? *info.Id : std::string());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"101", "102", "103"}));
}

// A claim costs what the end reply priced it at: a mission whose roulette row names no prices shows the fixture
// reply's, and the claim is charged those (it was charged nothing while the roulette showed the price spent), so the
// gems the roulette leaves are the ones the next reply carries.
TEST(TestGameServerTest, ARouletteClaimCostsThePriceItsEndReplyShowed) {
    TestGameServer server(kKey);
    server.OpenSession("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    Client client(server);
    client.sessionId = "0123456789abcdef0123456789abcdef";
    client.sharedKey = "fedcba9876543210";
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 50010003})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 50010003, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    const int64_t shown = TestGameServer::WholeOf(ended["roulette_use_gem_2"]);
    ASSERT_GT(shown, 0);
    const int64_t gems = server.Crystal();
    const ReplyMap claimed = client.Call("/add_reward",
                                         R"({"select_pockets": [{"item_id": 21, "item_count": 6, "item_type": 7},
                                                                {"item_id": 23, "item_count": 1, "item_type": 7},
                                                                {"item_id": 0, "item_count": 3, "item_type": 2}]})",
                                         code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(server.Crystal(), gems - shown + 3) << "two added pockets at the shown price, then the gems won";
    EXPECT_EQ(*claimed["free_jem"].AsInt(), server.Crystal());
    EXPECT_EQ(*(*claimed["user"].AsMap())["crystal"].AsInt(), server.Crystal());

    // The forced tutorial's prologue hands over every pocket of its roulette for nothing.
    TestGameServer fresh(kKey);
    Client newcomer(fresh);
    newcomer.Call("/login", "{}", code, false);
    newcomer.Call("/create_character", R"({"name": "Ada"})", code, false);
    newcomer.Call("/login", "{}", code, false);
    newcomer.Call("/start_mission", R"({"mission_id": 50010001})", code);
    ASSERT_EQ(code, 0);
    newcomer.Call("/end_mission", R"({"mission_id": 50010001, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    const int64_t before = fresh.Crystal();
    std::string all = R"({"select_pockets": [)";
    for (int i = 0; i < 10; ++i)
        all += std::string(i ? "," : "") + R"({"item_id": 0, "item_count": )" + (i == 1 ? "6" : "300") +
               R"(, "item_type": )" + (i == 1 ? "2" : "1") + "}";
    newcomer.Call("/add_reward", all + "]}", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(fresh.Crystal(), before + 6);
}

// A reward roulette's prizes are credited as their kinds: the Blue orbium pocket (kind 4) becomes rows of the orbium box
// named as its pocket is ("Blue orbium", 930013) with the icon the wheel drew for it (the icon loader's name of its kind
// and id: the blue one, where id 1 drew the red icon under the blue name), never an item of its id (which the material
// list showed as a second roulette ticket); the bracing plate is an item of its own, not the roulette ticket.
TEST(TestGameServerTest, ARouletteOrbiumPrizeReachesTheOrbiumBox) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 1001})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 1001, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    std::string id;
    for (const ReplyValue& pocket : *ended["reward"].AsList())
        if (*(*pocket.AsMap())["name"].AsText() == "Roulette_Prize_Orbium_01")
            id = *(*pocket.AsMap())["item_id"].AsText();
    ASSERT_FALSE(id.empty()) << "the wheel holds the Blue orbium";
    char icon[16];
    std::snprintf(icon, sizeof icon, "iOrbium%04d", std::stoi(id));
    const std::string before = server.StateLine();
    const ReplyMap claimed = client.Call("/add_reward",
                                         R"({"select_pockets": [{"item_id": )" + id +
                                             R"(, "item_count": 1, "item_type": 4}, {"item_id": )" + id +
                                             R"(, "item_count": 2, "item_type": 4}]})",
                                         code);
    ASSERT_EQ(code, 0);
    const ReplyValue* orbium = (*claimed["tables"].AsMap()).Find("user_orbium");
    ASSERT_NE(orbium, nullptr);
    ASSERT_EQ(orbium->AsList()->size(), 3u);
    for (const ReplyValue& row : *orbium->AsList()) {
        EXPECT_EQ(TestGameServer::WholeOf((*row.AsMap())["orbium_id"]), std::stoi(id));
        EXPECT_EQ(TestGameServer::WholeOf((*row.AsMap())["name"]), 930013); // "Blue orbium", a number as rows give it
        EXPECT_EQ(*(*row.AsMap())["asset_bundle_name"].AsText(), icon) << "the icon the wheel drew";
        EXPECT_EQ(*(*row.AsMap())["asset_bundle_name"].AsText(), "iOrbium0002"); // the blue icon
        EXPECT_EQ(TestGameServer::WholeOf((*row.AsMap())["level"]), 1);
    }
    for (const ReplyValue& item : *(*claimed["tables"].AsMap())["user_item"].AsList())
        EXPECT_NE(TestGameServer::WholeOf((*item.AsMap())["item_id"]), std::stoi(id)) << "an orbium credited as an item";
    const std::string after = server.StateLine();
    EXPECT_NE((" " + after + " ").find(" orbium=3 "), std::string::npos) << after;
    const auto held = [](const std::string& line) { return line.substr(line.find(" held=")); };
    EXPECT_EQ(held(after), held(before));
    // The synchronisation carries them on.
    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_NE((*synced["tables"].AsMap()).Find("user_orbium"), nullptr);
    EXPECT_EQ((*synced["tables"].AsMap())["user_orbium"].AsList()->size(), 3u);

    // The wheel's material, the bracing plate, is an item of its own (13, "Bracing plate"): the roulette tickets
    // (item 12) stay at the four held.
    client.Call("/start_mission", R"({"mission_id": 1001})", code);
    client.Call("/end_mission", R"({"mission_id": 1001, "clear_time": 9})", code);
    const ReplyMap plates = client.Call(
        "/add_reward", R"({"select_pockets": [{"item_id": 13, "item_count": 2, "item_type": 9}]})", code);
    ASSERT_EQ(code, 0);
    EXPECT_NE((" " + server.StateLine() + " ").find(" held=12:4,13:2,"), std::string::npos) << server.StateLine();
    bool plate = false;
    for (const ReplyValue& item : *(*plates["tables"].AsMap())["user_item"].AsList())
        if (TestGameServer::WholeOf((*item.AsMap())["item_id"]) == 13) {
            plate = true;
            EXPECT_EQ(TestGameServer::WholeOf((*item.AsMap())["name"]), 9313);
            EXPECT_EQ(TestGameServer::WholeOf((*item.AsMap())["count"]), 2);
        }
    EXPECT_TRUE(plate);
}

// A player who keeps the tutorial is sent the world's first mission (the first chapter mission, not a protocol row
// of missions.json) as the prologue; its start, its end and its reward move the forced tutorial on, the reward ends
// it. Another mission moves nothing; a player who skipped is past the tutorial from the start.
TEST(TestGameServerTest, TheProloguesStartEndAndRewardCarryTheForcedTutorialToItsEnd) {
    const auto tutorial = [](const ReplyMap& reply) {
        const ReplyMap& t = *(*reply["user"].AsMap())["tutorial_force_progress"].AsList()->front().AsMap();
        return std::pair{*t["is_force"].AsBool(), *t["force_progress"].AsInt()};
    };
    for (const bool skip : {false, true}) {
        TestGameServer server(kKey);
        Client client(server);
        int code = -1;
        client.Call("/login", "{}", code, false);
        const ReplyMap created =
            client.Call("/create_character", skip ? R"({"name": "Ada", "tutorial_skip": true})" : R"({"name": "Ada"})",
                        code, false);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(*created["first_mission_id"].AsInt(), 50010001);
        EXPECT_EQ(server.FirstMissionBundle(), "mission0001") << "a bundle the world builds";
        const ReplyMap login = client.Call("/login", "{}", code, false);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(login.ContainsKey("first_mission_id"), !skip);
        EXPECT_EQ(*login["tutorial_progress"].AsInt(), skip ? 3 : 0);
        if (skip) {
            EXPECT_EQ(tutorial(login), std::pair(false, int64_t(24)));
            continue;
        }
        EXPECT_EQ(tutorial(login), std::pair(true, int64_t(0)));

        // The protocol mission moves nothing.
        ASSERT_EQ((client.Call("/start_mission", R"({"mission_id": 1001})", code), code), 0);
        EXPECT_EQ(tutorial(client.Call("/end_mission", R"({"mission_id": 1001, "clear_time": 9})", code)),
                  std::pair(true, int64_t(0)));

        EXPECT_EQ(tutorial(client.Call("/start_mission", R"({"mission_id": 50010001})", code)),
                  std::pair(true, int64_t(1)));
        EXPECT_EQ(tutorial(client.Call("/end_mission", R"({"mission_id": 50010001, "clear_time": 9})", code)),
                  std::pair(true, int64_t(2)));
        EXPECT_EQ(
            tutorial(client.Call("/add_reward", R"({"select_pockets": [{"item_id": 12, "item_count": 2}]})", code)),
            std::pair(false, int64_t(24)));
        ASSERT_EQ(code, 0);
        const ReplyMap again = client.Call("/login", "{}", code, false);
        EXPECT_EQ(*again["tutorial_progress"].AsInt(), 3) << "past the tutorial at the next login";
        EXPECT_FALSE(again.ContainsKey("first_mission_id"));
    }
}

// A prologue left in its reward roulette: the restart's bare end gives its result, the claim ends the tutorial.
TEST(TestGameServerTest, AProloguesInterruptedRouletteEndsTheForcedTutorialWithItsClaim) {
    TestGameServer server(kKey);
    TestGameServer::LoginSwitches switches;
    switches.rouletteInterruptMissionId = 50010001;
    server.SetLoginSwitches(switches);
    Client client(server);
    int code = -1;
    client.Call("/login", "{}", code, false);
    client.Call("/create_character", R"({"name": "Ada"})", code, false);
    client.Call("/login", "{}", code, false);
    client.Call("/start_mission", R"({"mission_id": 50010001})", code);
    ASSERT_EQ(code, 0);
    const auto tutorial = [](const ReplyMap& reply) {
        const ReplyMap& t = *(*reply["user"].AsMap())["tutorial_force_progress"].AsList()->front().AsMap();
        return std::pair{*t["is_force"].AsBool(), *t["force_progress"].AsInt()};
    };
    EXPECT_EQ(tutorial(client.Call("/end_mission", "{}", code)), std::pair(true, int64_t(2)));
    EXPECT_EQ(tutorial(client.Call("/add_reward", R"({"select_pockets": [{"item_id": 12, "item_count": 2}]})", code)),
              std::pair(false, int64_t(24)));
}

// A request the server cannot read is answered 400 and the server goes on answering: a Content-Length that is no
// number, one past any number's range, one over the request limit, two of them, one beside a Transfer-Encoding,
// and form bodies with bad '%' escapes.
TEST(TestGameServerTest, ARequestItCannotReadIsAnswered400AndTheServerGoesOn) {
    TestGameServer server(kKey);
    const std::string head = "POST /launch HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string launch =
        "param=" + FormEscape(TestGameServer::Base64(TestGameServer::AesEcb(kKey, "{\"data\": {}}", true)));
    ASSERT_EQ(Post(server.Port(), "/launch", launch).status, 200);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"non-numeric length", head + "Content-Length: abc\r\n\r\nparam=x"},
        {"length past any number", head + "Content-Length: 99999999999999999999999999\r\n\r\nparam=x"},
        {"negative length", head + "Content-Length: -5\r\n\r\nparam=x"},
        {"length over the limit", head + "Content-Length: 2000000000\r\n\r\nparam=x"},
        {"empty length", head + "Content-Length:\r\n\r\n"},
        // Two lengths: which one frames the body is the question request smuggling plays on.
        {"two lengths", head + "Content-Length: 7\r\ncontent-length: 7\r\n\r\nparam=x"},
        // A length beside "chunked" (a readable launch call behind them) is the other form of the same question.
        {"length and chunked", head + "Content-Length: " + std::to_string(launch.size()) +
                                   "\r\nTransfer-Encoding: chunked\r\n\r\n" + launch},
        {"chunked and length", head + "transfer-encoding: chunked\r\nContent-Length: " +
                                   std::to_string(launch.size()) + "\r\n\r\n" + launch},
        {"escape of non-hex digits", PostRequest("/launch", "param=%zz")},
        {"escape cut short", PostRequest("/launch", "param=AAAA%4")},
        {"escape with one hex digit", PostRequest("/launch", "param=%4g")},
        {"lone percent", PostRequest("/launch", "param=%")},
    };
    for (const auto& [name, request] : cases)
        EXPECT_EQ(Exchange(server.Port(), request).status, 400) << name;
    Client client(server);
    int code = -1;
    client.Call("/launch", "{}", code, false);
    EXPECT_EQ(code, 0) << "the server still answers";
}

// The body limit is the one limit a request's size meets: a body of exactly 1 MiB, under a head of its own, is
// served; one byte more is refused at its head.
TEST(TestGameServerTest, ABodyOfExactlyTheLimitIsServedAndOneByteMoreIsNot) {
    constexpr size_t kLimit = 1u << 20;
    TestGameServer server(kKey);
    // The launch call's data, padded with blanks inside its JSON to just under the limit once sealed and escaped; the
    // last bytes are made up by escaping plain letters ("%41" for "A": two bytes more each, the same after
    // decoding).
    // (The form's size is "param=", a multiple of 4 and two bytes per escape: always even, as the limit is.)
    auto formOf = [](size_t pad) {
        const std::string json = "{\"data\": {}" + std::string(pad, ' ') + "}";
        return "param=" + FormEscape(TestGameServer::Base64(TestGameServer::AesEcb(kKey, json, true)));
    };
    const size_t first = kLimit / 2;
    size_t pad = first * (kLimit - 256) / formOf(first).size() / 16 * 16;
    std::string form = formOf(pad);
    for (int steps = 0; steps < 100 && (form.size() > kLimit || kLimit - form.size() >= 64); ++steps)
        form = formOf(pad = form.size() > kLimit ? pad - 16 : pad + 16);
    ASSERT_LE(form.size(), kLimit);
    ASSERT_LT(kLimit - form.size(), 64u);
    for (size_t i = 6; form.size() < kLimit; ++i)
        if (form[i] == '%') {
            i += 2; // an escape already
        } else if (form[i] >= 'A' && form[i] <= 'Z') {
            const char hex[] = "0123456789ABCDEF";
            form.replace(i, 1, std::string("%") + hex[form[i] >> 4] + hex[form[i] & 15]);
            i += 2;
        }
    ASSERT_EQ(form.size(), kLimit);
    EXPECT_EQ(Post(server.Port(), "/launch", form).status, 200);
    EXPECT_EQ(Post(server.Port(), "/launch", form + "A").status, 400);
}

namespace {
// A line of /proc/self/status ("VmRSS", "Threads") as a number (kB for sizes).
long ProcessStatus(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// The process's memory mappings: a thread left unjoined keeps two (its stack and the guard below it).
long MappingCount() {
    std::ifstream maps("/proc/self/maps");
    long count = 0;
    for (std::string line; std::getline(maps, line);)
        ++count;
    return count;
}
} // namespace

// Many requests, many at once, on loopback: every one is answered, the connection threads are joined as they end
// (no stack is left mapped per request, the resident memory stays flat once the kept records are full), and the
// server holds no thread beyond the ones in service.
TEST(TestGameServerTest, ALoadOfRequestsIsAnsweredInFlatMemory) {
    // Twice the warm-up: the requests after it are enough to show a leak many times over the margins below, and
    // each request is a connection and a server thread (some 0.35 ms of CPU).
    constexpr int kRequests = 24000, kClients = 64, kWarmUp = 12000;
    TestGameServer server(kKey);
    ReplyMap outer;
    outer.Set("data", ReplyMap());
    const std::string request =
        PostRequest("/launch", "param=" + FormEscape(TestGameServer::Base64(
                                              TestGameServer::AesEcb(kKey, WriteReplyJson(ReplyValue(outer)), true))));
    std::atomic<int> next{0}, answered{0}, lost{0};
    std::atomic<long> residentAfterWarmUp{-1}, mappingsAfterWarmUp{-1};
    const long threadsBefore = ProcessStatus("Threads");
    auto client = [&] {
        for (int i; (i = next.fetch_add(1)) < kRequests;) {
            const HttpReply reply = Exchange(server.Port(), request);
            (reply.status == 200 && !reply.body.empty() ? answered : lost).fetch_add(1);
            // Past the newest 10,000 records the server keeps, its memory has no reason left to grow.
            if (i == kWarmUp) {
                residentAfterWarmUp = ProcessStatus("VmRSS");
                mappingsAfterWarmUp = MappingCount();
            }
        }
    };
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back(client);
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(answered.load(), kRequests);
    EXPECT_EQ(lost.load(), 0);
    // 12,000 requests after the warm-up: a stack left behind by each would add 24,000 mappings and far more than
    // these margins of resident memory.
    EXPECT_LT(MappingCount() - mappingsAfterWarmUp.load(), 1000) << "mappings gained";
    EXPECT_LT(ProcessStatus("VmRSS") - residentAfterWarmUp.load(), 64L * 1024) << "kB of resident memory gained";
    // The accept loop joins ended threads as the next connection comes; one more request leaves at most itself. On a
    // slow machine the last connections' threads may still be finishing their replies, so the count is given a few
    // seconds to settle (a thread left behind per request would never settle).
    long threadsLeft = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        EXPECT_EQ(Post(server.Port(), "/launch", "x").status, 400);
        threadsLeft = ProcessStatus("Threads") - threadsBefore;
        if (threadsLeft <= 1)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LE(threadsLeft, 1) << "connection threads left behind";
    EXPECT_EQ(server.LogLines().size(), 10000u) << "the newest lines are kept, not every one";
}

} // namespace GameServerProgramTest

namespace GameServerProgramTest {
namespace {

// The customisation calls in order, a row each: the call, its fields, the result code, and the player's record after
// (the active preset, its equipped weapon, the customisation tutorial still pending).
TEST(TestGameServerTest, CustomisationCallsChangeThePresetsAndTheTutorial) {
    TestGameServer server(kKey);
    server.SetCustomTutorialPending();
    Client client = SessionClient(server);
    struct Row {
        const char* path;
        const char* data;
        int code;
        int64_t preset; // set_preset_num after (-1: not checked, no record in a refusal)
        int64_t weapon; // equip_weapon_id after
        bool tutorial;  // is_show_custom_tutorial after
    };
    const Row rows[] = {
        {"/update_tutorial_progress", R"({"tutorial_type": 3})", 0, 0, 8, true}, // another tutorial: nothing here
        {"/change_equip_preset", R"({"preset_num": 5})", 259, -1, 0, false},     // only five presets
        {"/change_equip_preset", R"({"preset_num": -1})", 259, -1, 0, false},
        {"/change_equip_preset", R"({})", 259, -1, 0, false},
        {"/change_equip_preset", R"({"preset_num": 2})", 0, 2, 102, true}, // the third: the second custom row
        {"/update_tutorial_progress", R"({"tutorial_type": 0})", 0, 2, 102, false},
        {"/change_equip_preset", R"({"preset_num": 0})", 0, 0, 9, false}, // the fixture player's own preset
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        int code = -1;
        const ReplyMap reply = client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
        if (row.preset < 0)
            continue;
        const ReplyMap& user = *reply["user"].AsMap();
        EXPECT_EQ(*user["set_preset_num"].AsInt(), row.preset);
        EXPECT_EQ(*user["equip_weapon_id"].AsInt(), row.weapon);
        EXPECT_EQ(user["preset_list"].AsList()->size(), 5u);
        const ReplyMap& tutorial = *(*user["tutorial_force_progress"].AsList())[0].AsMap();
        EXPECT_EQ(*tutorial["is_show_custom_tutorial"].AsBool(), row.tutorial);
        EXPECT_EQ(*tutorial["is_show_custom_bike_strengthen"].AsBool(), row.tutorial);
    }
    // A bike change: a bike the player lacks (40), a preset outside the five (259), then the active preset's bike.
    int bikeCode = -1;
    client.Call("/change_equip_bike", R"({"user_bike_id": "999", "select_preset": 0})", bikeCode);
    EXPECT_EQ(bikeCode, 40);
    client.Call("/change_equip_bike", R"({"user_bike_id": "202", "select_preset": 7})", bikeCode);
    EXPECT_EQ(bikeCode, 259);
    const ReplyMap swapped =
        client.Call("/change_equip_bike", R"({"user_bike_id": "202", "select_preset": 0})", bikeCode);
    ASSERT_EQ(bikeCode, 0);
    EXPECT_EQ(*(*(*swapped["equip_bike"].AsList())[0].AsMap())["id"].AsInt(), 202);
    const ReplyMap& rider = *swapped["user"].AsMap();
    EXPECT_EQ(*rider["equip_bike_id"].AsInt(), 202) << "the active preset's bike is ridden";
    EXPECT_EQ(*(*(*rider["preset_list"].AsList())[0].AsMap())["equip_bike_id"].AsInt(), 202);
    // The synchronisation lists every weapon and bike the presets name.
    int code = -1;
    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_EQ(code, 0);
    const ReplyMap& tables = *synced["tables"].AsMap();
    EXPECT_EQ(tables["user_weapon"].AsList()->size(), 7u);
    EXPECT_EQ(tables["user_bike"].AsList()->size(), 8u);
}

// The customisation operations, a row per call in the order a player makes them: the bike strengthening's preview
// (normal, bulk, a missing bike) and the strengthening (its refusals, then with materials and Kor), the material
// sale (its refusals, then every piece of a count past 2^31 for a total past 2^32), the weapon change. After each
// row, the player's Kor, the first and second customisation materials and the first fixture bike's level.
TEST(TestGameServerTest, CustomisationOperationsChangeTheRowsTheyName) {
    TestGameServer server(kKey);
    server.SetCustomHoard();
    Client client = SessionClient(server);
    struct Row {
        const char* path;
        const char* data;
        int code;
        int64_t kor, bolts, sand, level; // after the call
    };
    constexpr int64_t kSand = 3000000000;
    const Row rows[] = {
        {"/pre_composition", R"({"id": "999", "custom_category": 2, "custom_execute_type": 2})", 45, 4000, 9, kSand,
         12},
        {"/pre_composition", R"({"id": "77", "custom_category": 2, "custom_execute_type": 2})", 0, 4000, 9, kSand, 12},
        {"/pre_composition",
         R"({"id": "77", "custom_category": 2, "custom_execute_type": 2, "addition": {"is_bulk": 1}})", 0, 4000, 9,
         kSand, 12},
        {"/strengthen_bike", R"({"user_bike_id": "999", "add_level": 1})", 45, 4000, 9, kSand, 12},
        {"/strengthen_bike", R"({"user_bike_id": "77", "add_level": 29})", 192, 4000, 9, kSand, 12}, // past 40
        {"/strengthen_bike", R"({"user_bike_id": "77", "add_level": 5})", 203, 4000, 9, kSand, 12},  // 10 bolts
        {"/strengthen_bike", R"({"user_bike_id": "77", "add_level": 1, "is_use_ticket": true, "ticket_type": 6})", 245,
         4000, 9, kSand, 12},
        {"/strengthen_bike", R"({"user_bike_id": "77", "add_level": 1, "is_use_ticket": true, "ticket_type": 4})", 244,
         4000, 9, kSand, 12}, // no material is missing
        {"/strengthen_bike", R"({"user_bike_id": "77", "add_level": 2, "is_use_ticket": false, "ticket_type": 0})", 0,
         3000, 5, kSand, 14},
        {"/sell_material", R"({"sell_materials": []})", 183, 3000, 5, kSand, 14},
        {"/sell_material", R"({"sell_materials": [{"id": 3010, "count": 6}]})", 183, 3000, 5, kSand, 14},
        {"/sell_material", R"({"sell_materials": [{"id": 4242, "count": 1}]})", 183, 3000, 5, kSand, 14},
        {"/sell_material", R"({"sell_materials": [{"id": 3010, "count": 1}, {"id": 3020, "count": 3000000000}]})", 0,
         3000 + 120 + 9000000000, 4, 0, 14},
    };
    auto itemCount = [](const ReplyMap& tables, int64_t itemId) -> int64_t {
        for (const ReplyValue& row : *tables["user_item"].AsList())
            if (*(*row.AsMap())["item_id"].AsInt() == itemId)
                return *(*row.AsMap())["count"].AsInt();
        return -1;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        int code = -1;
        const ReplyMap reply = client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
        int syncCode = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", syncCode);
        ASSERT_EQ(syncCode, 0);
        const ReplyMap& tables = *synced["tables"].AsMap();
        EXPECT_EQ(itemCount(tables, 301), row.bolts);
        EXPECT_EQ(itemCount(tables, 302), row.sand);
        const ReplyMap& bike = *(*tables["user_bike"].AsList())[0].AsMap();
        EXPECT_EQ(*bike["id"].AsInt(), 77);
        EXPECT_EQ(*bike["level"].AsInt(), row.level);
        int userCode = -1;
        const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", userCode);
        EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), row.kor);
        if (row.code != 0)
            continue;
        if (std::string(row.path) == "/pre_composition") {
            const ReplyMap& value = *reply["bike_strengthen_value"].AsMap();
            const bool bulk = std::string(row.data).find("is_bulk") != std::string::npos;
            EXPECT_EQ(*value["level"].AsInt(), bulk ? 4 : 1);
            const ReplyMap& material = *(*value["strengthen_material_info"].AsList())[0].AsMap();
            EXPECT_EQ(*material["item_id"].AsInt(), 301);
            EXPECT_EQ(*material["count"].AsInt(), bulk ? 8 : 2);
        }
        if (std::string(row.path) == "/strengthen_bike") {
            EXPECT_EQ(*(*(*reply["user_bike"].AsList())[0].AsMap())["level"].AsInt(), 14);
        }
    }
    // The weapon change: a weapon the player lacks (48), a preset outside the five (259), then the active preset's.
    int code = -1;
    client.Call("/change_equip_weapon", R"({"user_weapon_id": "999", "select_preset": 0})", code);
    EXPECT_EQ(code, 48);
    client.Call("/change_equip_weapon", R"({"user_weapon_id": "103", "select_preset": 5})", code);
    EXPECT_EQ(code, 259);
    const ReplyMap changed =
        client.Call("/change_equip_weapon", R"({"user_weapon_id": "103", "select_preset": 0})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*(*(*changed["equip_weapon"].AsList())[0].AsMap())["id"].AsInt(), 103);
    EXPECT_EQ(*(*changed["user"].AsMap())["equip_weapon_id"].AsInt(), 103);
    // The weapon strengthening on the same rules: a missing weapon (48), past its cap (193), then one level.
    client.Call("/pre_composition", R"({"id": "999", "custom_category": 1, "custom_execute_type": 2})", code);
    EXPECT_EQ(code, 48);
    const ReplyMap preview =
        client.Call("/pre_composition", R"({"id": "101", "custom_category": 1, "custom_execute_type": 2})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*(*preview["weapon_strengthen_value"].AsMap())["level"].AsInt(), 1);
    client.Call("/strengthen_weapon", R"({"user_weapon_id": 101, "add_level": 19})", code);
    EXPECT_EQ(code, 193);
    const ReplyMap strengthened = client.Call("/strengthen_weapon", R"({"user_weapon_id": 101, "add_level": 1})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*(*(*strengthened["user_weapon"].AsList())[0].AsMap())["level"].AsInt(), 13);
    EXPECT_EQ(*(*strengthened["user"].AsMap())["kor"].AsInt(), 3000 + 120 + 9000000000 - 500);
}

TEST(TestGameServerTest, CustomOrbiumIsSyncedAndItsMarksChange) {
    TestGameServer server(kKey);
    server.SetCustomOrbium();
    Client client = SessionClient(server);
    auto orbium = [&]() {
        int code = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        EXPECT_EQ(code, 0);
        std::map<int64_t, ReplyMap> byId;
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_orbium"].AsList())
            byId[*(*row.AsMap())["id"].AsInt()] = *row.AsMap();
        return byId;
    };
    auto flag = [](const ReplyMap& row, const char* key) { return *row[key].AsBool(); };
    std::map<int64_t, ReplyMap> held = orbium();
    ASSERT_EQ(held.size(), 4u);
    EXPECT_TRUE(flag(held[601], "protected"));
    EXPECT_TRUE(flag(held[602], "is_equipped"));
    EXPECT_EQ(*held[603]["orbium_id"].AsInt(), *held[604]["orbium_id"].AsInt());
    EXPECT_EQ(*held[604]["level"].AsInt(), *held[604]["max_level"].AsInt());
    struct Row {
        const char *path, *data;
        int code;
        bool protected601, equipped602; // after the call
    };
    const Row rows[] = {
        {"/change_protected_orbium", R"({"user_orbium_id": "999"})", 60, true, true},
        {"/change_protected_orbium", R"({"user_orbium_id": "601"})", 0, false, true},
        {"/remove_all_equip_orbium", R"({"user_orbium_id": "999"})", 60, false, true},
        {"/remove_all_equip_orbium", R"({"user_orbium_id": "602"})", 0, false, false},
    };
    // 602 sits on weapon 103 in two slots; its removal empties both.
    auto slotsOf103 = [&]() {
        int code = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_weapon"].AsList())
            if (*(*row.AsMap())["id"].AsInt() == 103)
                return std::to_string(*(*row.AsMap())["equipped_orbium_id_1"].AsInt()) + " " +
                       std::to_string(*(*row.AsMap())["equipped_orbium_id_3"].AsInt());
        return std::string("none");
    };
    EXPECT_EQ(slotsOf103(), "602 602");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        int code = -1;
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
        held = orbium();
        EXPECT_EQ(flag(held[601], "protected"), row.protected601);
        EXPECT_EQ(flag(held[602], "is_equipped"), row.equipped602);
    }
    EXPECT_EQ(slotsOf103(), "0 0");
    // The sale: every orbium named must be held and unprotected, or nothing is sold; the prices (8 each) go to the
    // Kor and the rows are gone.
    int code = -1;
    const int64_t korBefore =
        *(*client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code)["user"].AsMap())["kor"].AsInt();
    const Row sales[] = {
        {"/sell_orbium", R"({"user_orbium_ids": []})", 61, true, false},
        {"/sell_orbium", R"({"user_orbium_ids": [603, 999]})", 60, true, false},
        {"/sell_orbium", R"({"user_orbium_ids": [603, 601]})", 104, true, false}, // 601 a favourite again
        {"/sell_orbium", R"({"user_orbium_ids": [603, 604]})", 0, true, false},
    };
    client.Call("/change_protected_orbium", R"({"user_orbium_id": "601"})", code);
    for (const Row& row : sales) {
        SCOPED_TRACE(row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    held = orbium();
    EXPECT_EQ(held.size(), 2u) << "603 and 604 sold, and only at the last call";
    EXPECT_EQ(held.count(603), 0u);
    const int64_t korAfter =
        *(*client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code)["user"].AsMap())["kor"].AsInt();
    EXPECT_EQ(korAfter - korBefore, 16);
}

TEST(TestGameServerTest, CustomOrbiumIsStrengthenedAndEvolved) {
    // 601 (kind 10, level 3 of 4, a favourite), 602 (kind 11, level 2, equipped), 603 and 604 (kind 12 at their cap);
    // each fixture orbium gives 10 experience to a base of its element and costs the base 11 kor; one evolution
    // ticket is held.
    TestGameServer server(kKey);
    server.SetCustomOrbium();
    Client client = SessionClient(server);
    auto held = [&]() {
        int code = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        std::map<int64_t, ReplyMap> byId;
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_orbium"].AsList())
            byId[*(*row.AsMap())["id"].AsInt()] = *row.AsMap();
        return byId;
    };
    auto kor = [&]() {
        int code = -1;
        return *(*client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code)["user"].AsMap())["kor"]
                    .AsInt();
    };
    auto num = [](const ReplyMap& row, const char* key) { return *row[key].AsInt(); };

    int code = -1;
    const ReplyMap preview = client.Call(
        "/pre_composition",
        R"({"id": "601", "custom_category": 3, "custom_execute_type": 2, "addition": {"orbium_id_list": [603, 604]}})",
        code);
    ASSERT_EQ(code, 0);
    const ReplyMap& fed = *preview["orbium_strengthen_value"].AsMap();
    EXPECT_EQ(num(fed, "level"), 4) << "twenty experience over steps of two: held at the cap";
    EXPECT_EQ(num(fed, "experience"), 2) << "the bar full at the cap";
    EXPECT_EQ(held().size(), 4u) << "a preview commits nothing";

    struct Row {
        const char *path, *data;
        int code;
        size_t heldAfter;
        int64_t korSpent;
    };
    const Row rows[] = {
        {"/pre_composition", R"({"id": "601", "custom_category": 3, "custom_execute_type": 5})", 204, 4, 0},
        {"/pre_composition", R"({"id": "999", "custom_category": 3, "custom_execute_type": 5})", 60, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 999, "orbium_ids": [603]})", 60, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": []})", 232, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [601]})", 78, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [603, 603]})", 78, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [1, 2, 3, 4, 5, 6]})", 78, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [602, 999]})", 60, 4, 0},
        {"/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [602]})", 0, 3, 11},
        {"/evolve_orbium", R"({"orbium_id": 603, "is_use_ticket": true, "ticket_type": 10})", 247, 3, 0},
        {"/evolve_orbium", R"({"orbium_id": 603, "material_orbium_id": 601, "is_use_ticket": false})", 206, 3, 0},
        {"/evolve_orbium", R"({"orbium_id": 603, "material_orbium_id": 999, "is_use_ticket": false})", 60, 3, 0},
        {"/evolve_orbium", R"({"orbium_id": 603, "is_use_ticket": true, "ticket_type": 11})", 0, 3, 0},
        {"/evolve_orbium", R"({"orbium_id": 603, "is_use_ticket": true, "ticket_type": 11})", 204, 3, 0},
        {"/evolve_orbium", R"({"orbium_id": 604, "is_use_ticket": true, "ticket_type": 11})", 247, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        const int64_t before = kor();
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(held().size(), row.heldAfter);
        EXPECT_EQ(before - kor(), row.korSpent);
    }
    std::map<int64_t, ReplyMap> after = held();
    EXPECT_EQ(num(after[601], "level"), 4);
    EXPECT_EQ(num(after[601], "experience"), 2);
    EXPECT_EQ(after.count(602), 0u) << "fed to 601";
    EXPECT_EQ(num(after[603], "level"), 1);
    EXPECT_EQ(num(after[603], "max_level"), 8);
    EXPECT_EQ(num(after[603], "name"), 306);
    EXPECT_NE(num(after[603], "orbium_id"), num(after[604], "orbium_id")) << "evolved into another kind";
}

TEST(TestGameServerTest, CustomOrbiumEvolvesWithASameKindOrbiumAtItsCap) {
    TestGameServer server(kKey);
    server.SetCustomOrbium();
    server.SetCustomGreatSuccess(true);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap preview =
        client.Call("/pre_composition", R"({"id": "603", "custom_category": 3, "custom_execute_type": 5})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*(*preview["orbium_evolve_value"].AsMap())["evolve_limit_level"].AsInt(), 8);
    const ReplyMap reply =
        client.Call("/evolve_orbium", R"({"orbium_id": 603, "material_orbium_id": 604, "is_use_ticket": false})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*reply["quality"].AsInt(), 1);
    const ReplyList& changed = *(*reply["tables"].AsMap())["user_orbium"].AsList();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(*(*changed[0].AsMap())["id"].AsInt(), 603);
    EXPECT_EQ(*(*changed[1].AsMap())["id"].AsInt(), 604);
    EXPECT_TRUE(*(*changed[1].AsMap())["deleted"].AsBool());
    EXPECT_EQ(*(*reply["evolve_orbium"].AsList())[0].AsMap()->Find("level")->AsInt(), 1);
}

// A stage of the customisation tutorial left pending alone: the record names only it; the strengthening tutorial's
// list is the unequipped orbium; its first strengthening ends the stage and, as the last one, the tutorial; the
// equipping stage ends with saved slots. An unknown stage is refused; the skip still clears every stage.
TEST(TestGameServerTest, CustomTutorialStageEndsWithItsOperation) {
    TestGameServer server(kKey);
    server.SetCustomOrbium();
    EXPECT_FALSE(server.SetCustomTutorialStage("orbium"));
    ASSERT_TRUE(server.SetCustomTutorialStage("orbium-strengthen"));
    Client client = SessionClient(server);
    auto flags = [](const ReplyMap& reply) {
        const ReplyMap& t = *(*(*reply["user"].AsMap())["tutorial_force_progress"].AsList())[0].AsMap();
        std::string f;
        for (const char* key :
             {"is_show_custom_tutorial", "is_show_custom_weapon_strengthen", "is_show_custom_equip_orbium",
              "is_show_custom_bike_strengthen", "is_show_custom_orbium_strengthen"})
            f += *t[key].AsBool() ? '1' : '0';
        return f;
    };
    int code = -1;
    EXPECT_EQ(flags(client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code)), "10001");
    const ReplyMap list = client.Call("/get_tutorial_orbium", "{}", code);
    ASSERT_EQ(code, 0);
    std::vector<int64_t> ids;
    for (const ReplyValue& row : *list["orbium"].AsList())
        ids.push_back(*(*row.AsMap())["id"].AsInt());
    EXPECT_EQ(ids, (std::vector<int64_t>{601, 603, 604})) << "602 sits on a weapon";
    client.Call("/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": []})", code);
    EXPECT_EQ(code, 232);
    EXPECT_EQ(flags(client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code)), "10001")
        << "a refused strengthening leaves the stage";
    EXPECT_EQ(flags(client.Call("/strengthen_orbium", R"({"target_orbium_id": 601, "orbium_ids": [603]})", code)),
              "00000");
    EXPECT_EQ(code, 0);

    // The equipping stage: the record names the first orbium on no weapon; saved slots end it.
    TestGameServer equipping(kKey);
    equipping.SetCustomWeaponOrbium();
    ASSERT_TRUE(equipping.SetCustomTutorialStage("equip-orbium"));
    Client slots = SessionClient(equipping);
    const ReplyMap before = slots.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code);
    EXPECT_EQ(flags(before), "10100");
    EXPECT_EQ(
        *(*(*(*before["user"].AsMap())["tutorial_force_progress"].AsList())[0].AsMap())["equip_orbium_id"].AsInt(),
        601);
    EXPECT_EQ(
        flags(slots.Call("/change_equip_orbium",
                         R"({"weapon_id": 8, "equip_orbium_list": [{"slot_number": 1, "orbium_id": 601}]})", code)),
        "00000");
    EXPECT_EQ(code, 0);

    TestGameServer skipped(kKey);
    ASSERT_TRUE(skipped.SetCustomTutorialStage("bike-strengthen"));
    Client other = SessionClient(skipped);
    EXPECT_EQ(flags(other.Call("/update_tutorial_progress", R"({"tutorial_type": 0})", code)), "00000");
}

// The favourite mark of a weapon flips with each call and goes back in its row; a weapon the player lacks is 48.
TEST(TestGameServerTest, WeaponFavouriteFlips) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    for (bool expected : {true, false}) {
        const ReplyMap reply = client.Call("/change_favorite_weapon", R"({"user_weapon_id": "102"})", code);
        ASSERT_EQ(code, 0);
        const ReplyMap& row = *(*(*reply["tables"].AsMap())["user_weapon"].AsList())[0].AsMap();
        EXPECT_EQ(*row["id"].AsInt(), 102);
        EXPECT_EQ(*row["protected"].AsBool(), expected);
    }
    client.Call("/change_favorite_weapon", R"({"user_weapon_id": "999"})", code);
    EXPECT_EQ(code, 48);
}

TEST(TestGameServerTest, MaterialSourcesNameMissionsOfEachCategory) {
    // A customisation material drops in the first two chapter missions, two daily chapters' missions and an event
    // mission, listed out of order, each with its enemies (2 a boss, 1 another, 0 none); other items keep the
    // fixture reply (no sources).
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap reply = client.Call("/get_way_of_take_material", R"({"item_id": "301"})", code);
    ASSERT_EQ(code, 0);
    const ReplyList& rows = *(*reply["tables"].AsMap())["way_of_take_material"].AsList();
    struct Source {
        int64_t mission, category, chapter, enemy1, enemy2;
        const char* asset2;
    };
    const Source expected[] = {{59000901, 2, 0, 1, 1, "iEnemy0002"},
                               {50010002, 0, 1, 2, 1, "iEnemy0001"},
                               {50010004, 1, 72, 1, 0, ""},
                               {50010001, 0, 1, 1, 2, "iBoss0001"},
                               {50010003, 1, 71, 2, 2, "iBoss0001"}};
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].mission);
        const ReplyMap& row = *rows[i].AsMap();
        EXPECT_EQ(*row["mission_id"].AsInt(), expected[i].mission);
        EXPECT_EQ(*row["item_id"].AsInt(), 301);
        EXPECT_EQ(*row["mission_category"].AsInt(), expected[i].category);
        EXPECT_EQ(*row["chapter_id"].AsInt(), expected[i].chapter);
        EXPECT_EQ(*row["enemy_type_1"].AsInt(), expected[i].enemy1);
        EXPECT_EQ(*row["enemy_type_2"].AsInt(), expected[i].enemy2);
        EXPECT_EQ(*row["enemy_asset_bundle_name_2"].AsText(), expected[i].asset2);
    }
    const ReplyMap other = client.Call("/get_way_of_take_material", R"({"item_id": "12"})", code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE((*other["tables"].AsMap())["way_of_take_material"].AsList()->empty());
}

TEST(TestGameServerTest, StrengthenShortagesAskForMoreThanIsHeld) {
    // With the shortages a level takes two bolts (one held), a veyl stone never held and 20,000 Kor (4,000 held);
    // the strengthen tickets pay for it all the same.
    TestGameServer server(kKey);
    server.SetCustomTickets();
    server.SetCustomShortage();
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap preview =
        client.Call("/pre_composition", R"({"id": "101", "custom_category": 1, "custom_execute_type": 2})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap& value = *preview["weapon_strengthen_value"].AsMap();
    EXPECT_EQ(*value["strengthen_cost"].AsText(), "20000");
    const ReplyList& materials = *value["strengthen_material_info"].AsList();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(*(*materials[0].AsMap())["item_id"].AsInt(), 301);
    EXPECT_EQ(*(*materials[1].AsMap())["item_id"].AsInt(), 401);
    EXPECT_EQ(*(*materials[1].AsMap())["count"].AsInt(), 1);
    struct Row {
        const char* data;
        int code;
    };
    const Row rows[] = {
        {R"({"user_weapon_id": 101, "add_level": 1, "is_use_ticket": false, "ticket_type": 0})", 40},
        {R"({"user_weapon_id": 101, "add_level": 1, "is_use_ticket": true, "ticket_type": 4})", 40},
        {R"({"user_weapon_id": 101, "add_level": 1, "is_use_ticket": true, "ticket_type": 5})", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        client.Call("/strengthen_weapon", row.data, code);
        EXPECT_EQ(code, row.code);
    }
}

TEST(TestGameServerTest, BikeOverLimitTakesATicketOrASameKindBike) {
    // The stock: bike 205 of bike 202's kind at its level, a bike over-limit ticket (901), two general ones (902),
    // 14,000 kor. Bike 202 stands at its cap (40 of 60); each over-limit raises it by 10 for 5,000 kor.
    TestGameServer server(kKey);
    server.SetCustomStock();
    Client client = SessionClient(server);
    struct Row {
        const char* path;
        const char* data;
        int code;
        int64_t kor, bikeTickets, generalTickets, overLimit; // after the call; overLimit of bike 202
        bool materialHeld;                                   // bike 205 still the player's
    };
    const Row rows[] = {
        {"/pre_composition", R"({"id": "202", "custom_category": 2, "custom_execute_type": 4})", 0, 14000, 1, 2, 0,
         true},
        {"/over_limit_bike", R"({"over_limit_bike_id": "999", "material_bike_id": "0", "is_use_ticket": true,
          "ticket_type": 9})",
         45, 14000, 1, 2, 0, true},
        {"/over_limit_bike", R"({"over_limit_bike_id": "201", "material_bike_id": "0", "is_use_ticket": true,
          "ticket_type": 9})",
         206, 14000, 1, 2, 0, true}, // below its cap
        {"/over_limit_bike", R"({"over_limit_bike_id": "202", "material_bike_id": "0", "is_use_ticket": true,
          "ticket_type": 8})",
         246, 14000, 1, 2, 0, true}, // a weapon's ticket
        {"/over_limit_bike", R"({"over_limit_bike_id": "202", "material_bike_id": "201", "is_use_ticket": false,
          "ticket_type": 0})",
         206, 14000, 1, 2, 0, true}, // another kind
        {"/over_limit_bike", R"({"over_limit_bike_id": "202", "material_bike_id": "0", "is_use_ticket": true,
          "ticket_type": 9})",
         0, 9000, 0, 2, 10, true},
        {"/over_limit_bike", R"({"over_limit_bike_id": "202", "material_bike_id": "0", "is_use_ticket": true,
          "ticket_type": 9})",
         206, 9000, 0, 2, 10, true}, // no longer at its cap
    };
    auto itemCount = [](const ReplyMap& tables, int64_t itemId) -> int64_t {
        for (const ReplyValue& row : *tables["user_item"].AsList())
            if (*(*row.AsMap())["item_id"].AsInt() == itemId)
                return *(*row.AsMap())["count"].AsInt();
        return -1;
    };
    auto bikes = [](const ReplyMap& tables) {
        std::map<int64_t, ReplyMap> byId;
        for (const ReplyValue& row : *tables["user_bike"].AsList())
            byId[*(*row.AsMap())["id"].AsInt()] = *row.AsMap();
        return byId;
    };
    auto check = [&](Client& client, const Row& row, const ReplyMap& reply) {
        int syncCode = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", syncCode);
        ASSERT_EQ(syncCode, 0);
        const ReplyMap& tables = *synced["tables"].AsMap();
        EXPECT_EQ(itemCount(tables, 901), row.bikeTickets);
        EXPECT_EQ(itemCount(tables, 902), row.generalTickets);
        const auto held = bikes(tables);
        EXPECT_EQ(*held.at(202)["over_limit_level"].AsInt(), row.overLimit);
        EXPECT_EQ(held.count(205) == 1, row.materialHeld);
        int userCode = -1;
        const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", userCode);
        EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), row.kor);
        if (row.code == 0 && std::string(row.path) == "/pre_composition") {
            EXPECT_EQ(*(*reply["bike_over_limit_value"].AsMap())["limit_level"].AsInt(), 10);
        }
        if (row.code == 0 && std::string(row.path) == "/over_limit_bike") {
            EXPECT_EQ(*(*(*reply["over_limit_bike"].AsList())[0].AsMap())["over_limit_level"].AsInt(), row.overLimit);
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        int code = -1;
        const ReplyMap reply = client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
        check(client, row, reply);
    }
    // The weapon's over-limit on the same rules: 48 a missing weapon, 246 the bike's ticket, then its own ticket
    // (903) and weapon 102's cap from 31 to 41 and its rarity from SR to SR+ for 3,000 kor; the material way takes
    // its twin 105.
    int weaponCode = -1;
    const ReplyMap weaponPreview =
        client.Call("/pre_composition", R"({"id": "102", "custom_category": 1, "custom_execute_type": 4})", weaponCode);
    ASSERT_EQ(weaponCode, 0);
    EXPECT_EQ(*(*weaponPreview["weapon_over_limit_value"].AsMap())["limit_level"].AsInt(), 10);
    EXPECT_EQ(*(*weaponPreview["weapon_over_limit_value"].AsMap())["rarity"].AsInt(), 1); // SR to SR+
    client.Call("/over_limit_weapon", R"({"over_limit_weapon_id": "999", "is_use_ticket": true, "ticket_type": 8})",
                weaponCode);
    EXPECT_EQ(weaponCode, 48);
    client.Call("/over_limit_weapon", R"({"over_limit_weapon_id": "102", "is_use_ticket": true, "ticket_type": 9})",
                weaponCode);
    EXPECT_EQ(weaponCode, 246);
    const ReplyMap weapon =
        client.Call("/over_limit_weapon", R"({"over_limit_weapon_id": "102", "is_use_ticket": true, "ticket_type": 8})",
                    weaponCode);
    ASSERT_EQ(weaponCode, 0);
    EXPECT_EQ(*(*(*weapon["over_limit_weapon"].AsList())[0].AsMap())["over_limit_level"].AsInt(), 11);
    EXPECT_EQ(*(*(*weapon["over_limit_weapon"].AsList())[0].AsMap())["rarity"].AsInt(), 6);
    EXPECT_EQ(*(*weapon["user"].AsMap())["kor"].AsInt(), 6000);
    client.Call("/over_limit_weapon", R"({"over_limit_weapon_id": "102", "is_use_ticket": true, "ticket_type": 8})",
                weaponCode);
    EXPECT_EQ(weaponCode, 201); // no longer at its cap

    // A fresh server: the material way takes bike 205 (its row marked deleted in the reply), then Kor is short.
    TestGameServer second(kKey);
    second.SetCustomStock();
    Client other = SessionClient(second);
    int code = -1;
    const ReplyMap reply =
        other.Call("/over_limit_bike",
                   R"({"over_limit_bike_id": "202", "material_bike_id": "205", "is_use_ticket": false})", code);
    ASSERT_EQ(code, 0);
    bool deleted = false;
    for (const ReplyValue& row : *(*reply["tables"].AsMap())["user_bike"].AsList())
        if (*(*row.AsMap())["id"].AsInt() == 205) {
            const bool* flag = (*row.AsMap())["deleted"].AsBool();
            deleted = flag != nullptr && *flag;
        }
    EXPECT_TRUE(deleted);
    check(other, {"", "", 0, 9000, 1, 2, 10, false}, reply);
}

// Without the switch the player's record names no customisation tutorial part (the other roads' players).
TEST(TestGameServerTest, WithoutTheSwitchNoCustomisationTutorialIsPending) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap reply = client.Call("/update_tutorial_progress", R"({"tutorial_type": 0})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap& tutorial = *(*(*reply["user"].AsMap())["tutorial_force_progress"].AsList())[0].AsMap();
    EXPECT_FALSE(tutorial.ContainsKey("is_show_custom_tutorial"));
}

// The login bonus comes with the first login of each server day, its round's seven days with today's count. A new
// player's login comes before the character, which has no bonus: the character's creation brings that day's. Today's
// bonus is credited as it is handed over, and the record of the reply that brings it already holds it.
TEST(TestGameServerTest, TheLoginBonusComesOnceAServerDay) {
    TestGameServer server(kKey);
    server.SetLoginBonusDay(5);
    Client client(server);
    int code = -1;
    const int64_t kor = server.Kor(), gems = server.Crystal();
    const auto held = [](const ReplyMap& reply) {
        const ReplyMap& user = *reply["user"].AsMap();
        return std::pair(TestGameServer::WholeOf(user["kor"]), TestGameServer::WholeOf(user["crystal"]));
    };
    EXPECT_EQ(client.Call("/login", "{}", code, false).Find("login_bonus"), nullptr) << "no character yet";
    const ReplyMap first = client.Call("/create_character", R"({"name": "Ada"})", code, false);
    ASSERT_EQ(code, 0);
    ASSERT_NE(first.Find("login_bonus"), nullptr) << "the new player's first day";
    const ReplyMap& bonus = *first["login_bonus"].AsMap();
    EXPECT_EQ(TestGameServer::WholeOf(bonus["day_count"]), 5);
    ASSERT_EQ(bonus["bonus_list"].AsList()->size(), 7u);
    EXPECT_EQ((*bonus["bonus_list"].AsList())[4].AsList()->size(), 2u);
    // Day 5: Kor 500 and 5 gems.
    EXPECT_EQ(held(first), std::pair(kor + 500, gems + 5)) << "the creation's record holds the bonus";
    EXPECT_EQ(std::pair(server.Kor(), server.Crystal()), std::pair(kor + 500, gems + 5));
    const ReplyMap again = client.Call("/login", "{}", code, false);
    EXPECT_EQ(again.Find("login_bonus"), nullptr) << "the same day";
    EXPECT_EQ(held(again), std::pair(kor + 500, gems + 5)) << "credited once";
    server.SetServerTime("2026/12/18 00:00:00");
    const ReplyMap next = client.Call("/login", "{}", code, false);
    ASSERT_NE(next.Find("login_bonus"), nullptr) << "the next day";
    EXPECT_EQ(TestGameServer::WholeOf((*next["login_bonus"].AsMap())["day_count"]), 6) << "the round's next day";
    EXPECT_EQ(held(next), std::pair(kor + 1100, gems + 5)) << "day 6: Kor 600";
    EXPECT_EQ(TestGameServer::WholeOf(next["free_jem"]), gems + 5);
    for (const char* day : {"2026/12/19 08:00:00", "2026/12/20 08:00:00"})
        server.SetServerTime(day), client.Call("/login", "{}", code, false);
    server.SetServerTime("2026/12/21 08:00:00");
    const ReplyMap round = client.Call("/login", "{}", code, false);
    ASSERT_NE(round.Find("login_bonus"), nullptr);
    EXPECT_EQ(TestGameServer::WholeOf((*round["login_bonus"].AsMap())["day_count"]), 2) << "after the seventh, a new round";
}

// The running clock (a person in a window) moves every reply's time on with the wall clock from the time set; the
// fixed clock tells the same time at every call.
TEST(TestGameServerTest, TheRunningClockMovesTheRepliesTimeOn) {
    TestGameServer server(kKey);
    Client client(server);
    int code = -1;
    server.SetServerTime("2026/12/17 23:59:59");
    const auto timeOfLaunch = [&] {
        client.Call("/launch", "{}", code, false);
        return client.lastServerTime;
    };
    EXPECT_EQ(timeOfLaunch(), "2026/12/17 23:59:59");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(timeOfLaunch(), "2026/12/17 23:59:59") << "fixed";
    server.SetServerClockRunning(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(timeOfLaunch(), "2026/12/18 00:00:00") << "a second on, into the next day";
    server.SetServerTime("2027/01/15 10:00:00");
    EXPECT_EQ(timeOfLaunch(), "2027/01/15 10:00:00") << "a time set runs on from itself";
}

// A server keeping its state in a file (a person's play in a window) starts again with the player the last run left:
// the character, what its calls changed, the day's login bonus already given and the clock on from the last call.
// A file that is not a state file is refused by line with nothing played; a last line cut short is left out and the
// calls after it start lines of their own.
TEST(TestGameServerTest, AKeptStateFileCarriesThePlayerIntoTheNextRun) {
    TempDirectory folder;
    const std::string kept = folder.Path() + "/state";
    const auto serverOn = [&](const std::string& file, std::string& error) {
        auto server = std::make_unique<TestGameServer>(kKey);
        server->SetGifts(TestGameServer::WorldGiftBox());
        server->SetLoginBonusDay(5);
        server->SetServerClockRunning(true);
        EXPECT_TRUE(server->KeepState(file, error) || !error.empty());
        return server;
    };
    std::string error;
    std::string left;
    {
        auto first = serverOn(kept, error);
        ASSERT_TRUE(error.empty()) << error;
        Client client(*first);
        int code = -1;
        client.Call("/login", "{}", code, false);
        ASSERT_NE(client.Call("/create_character", R"({"name": "Ada"})", code, false).Find("login_bonus"), nullptr);
        client.Call("/receive_gift", R"({"gift_ids": [11]})", code);
        ASSERT_EQ(code, 0);
        client.Call("/change_introduction", R"({"introduction": "Ride safe"})", code);
        first->SetServerTime("2026/12/18 09:00:00");
        client.Call("/login", "{}", code, false);
        left = first->StateLine();
        EXPECT_NE((" " + left + " ").find(" gifts=3 "), std::string::npos) << left;
    }
    auto second = serverOn(kept, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(second->CharacterCreated());
    EXPECT_EQ(second->StateLine(), left);
    Client client(*second);
    int code = -1;
    EXPECT_EQ(client.Call("/login", "{}", code, false).Find("login_bonus"), nullptr) << "the 18th's bonus was given";
    EXPECT_GE(client.lastServerTime, "2026/12/18 09:00:00") << "the clock went back";
    client.Call("/change_introduction", R"({"introduction": "Again"})", code);
    second.reset();

    // A server killed as it wrote its last line: that call is left out, the next run's calls start a line.
    std::ofstream(kept, std::ios::app) << "2026/12/18 09:00:05\t/change_introduction\t{\"introd";
    second = serverOn(kept, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_NE((" " + second->StateLine() + " ").find(" comment=Again "), std::string::npos) << second->StateLine();
    Client third(*second);
    third.Call("/login", "{}", code, false);
    third.Call("/change_introduction", R"({"introduction": "Third"})", code);
    second.reset();
    second = serverOn(kept, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_NE((" " + second->StateLine() + " ").find(" comment=Third "), std::string::npos) << second->StateLine();
    second.reset();

    // Not a state file: refused by line, nothing played, the file left as it was.
    for (const std::string& text : {std::string("2026/12/18 09:00:00\t/login\t{}\nnot a call\n"),
                                    std::string("a file of something else, no line break")}) {
        const std::string other = folder.Path() + "/other";
        std::ofstream(other, std::ios::trunc) << text;
        error.clear();
        auto refused = serverOn(other, error);
        EXPECT_NE(error.find(other + " line "), std::string::npos) << error;
        EXPECT_FALSE(refused->CharacterCreated());
        std::ifstream in(other);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

} // namespace

TEST(TestGameServerTest, BikeCreationAndDecompositionPayAndGiveMaterials) {
    TestGameServer server(kKey);
    server.SetCustomGreatSuccess(true);
    Client client = SessionClient(server);
    // The designs reach the player in the synchronisation.
    int code = -1;
    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_EQ(code, 0);
    ASSERT_NE((*synced["tables"].AsMap()).Find("unlock_bike"), nullptr);
    EXPECT_EQ((*synced["tables"].AsMap())["unlock_bike"].AsList()->size(), 3u);
    const ReplyMap preview =
        client.Call("/pre_composition", R"({"id": "501", "custom_category": 2, "custom_execute_type": 1})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*preview["success"].AsText(), "25");
    struct Row {
        const char* data;
        int code;
        int64_t kor, bolts; // after the call
    };
    const Row rows[] = {
        {R"({"unlock_bike_id": "999"})", 191, 4000, 9}, // no such design
        {R"({"unlock_bike_id": "502"})", 191, 4000, 9}, // closed
        {R"({"unlock_bike_id": "503"})", 203, 4000, 9}, // three of a material held once
        {R"({"unlock_bike_id": "501"})", 0, 2500, 7},   // 1500 kor, two bolts and five sand
        {R"({"unlock_bike_id": "501"})", 0, 1000, 5},   // again
        {R"({"unlock_bike_id": "501"})", 40, 1000, 5},  // 1500 kor asked, 1000 held
    };
    int64_t made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        const ReplyMap reply = client.Call("/create_bike", row.data, code);
        EXPECT_EQ(code, row.code);
        int userCode = -1;
        const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", userCode);
        EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), row.kor);
        const ReplyMap after = client.Call("/sync_user_data", "{}", userCode);
        const ReplyMap& tables = *after["tables"].AsMap();
        for (const ReplyValue& item : *tables["user_item"].AsList()) {
            if (*(*item.AsMap())["item_id"].AsInt() == 301) {
                EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), row.bolts);
            }
        }
        if (row.code != 0)
            continue;
        ++made;
        EXPECT_EQ(*reply["quality"].AsInt(), 1); // the great-success switch
        const ReplyMap& bike = *(*reply["user_bike"].AsList())[0].AsMap();
        EXPECT_EQ(*bike["id"].AsInt(), 259 + made);
        EXPECT_EQ(*bike["name"].AsInt(), 7501);
        EXPECT_EQ(*bike["hit_point"].AsInt(), 780);
        EXPECT_EQ(*bike["defence_element_3"].AsInt(), 0); // the design's elements, not the template bike's
        const ReplyList& owned = *tables["user_bike"].AsList();
        EXPECT_EQ(*(*owned.back().AsMap())["id"].AsInt(), 259 + made);
    }
    // Taking a bike apart: a bike the player lacks (45), the equipped bike and a preset's bike (196), then a made
    // bike, which gives half its design's materials back and is gone.
    struct Apart {
        const char* data;
        int code;
        int64_t bolts; // after the call
    };
    const Apart aparts[] = {
        {R"({"user_bike_id": "999"})", 45, 5},  {R"({"user_bike_id": "77"})", 196, 5},
        {R"({"user_bike_id": "201"})", 196, 5}, {R"({"user_bike_id": "260"})", 0, 6},
        {R"({"user_bike_id": "260"})", 45, 6},
    };
    for (const Apart& a : aparts) {
        SCOPED_TRACE(a.data);
        const ReplyMap reply = client.Call("/decompose_bike", a.data, code);
        EXPECT_EQ(code, a.code);
        int syncCode = -1;
        const ReplyMap after = client.Call("/sync_user_data", "{}", syncCode);
        const ReplyMap& tables = *after["tables"].AsMap();
        for (const ReplyValue& item : *tables["user_item"].AsList()) {
            if (*(*item.AsMap())["item_id"].AsInt() == 301) {
                EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), a.bolts);
            }
        }
        if (a.code != 0)
            continue;
        EXPECT_EQ(*reply["quality"].AsInt(), 1); // the great-success switch holds for the decomposition too
        const ReplyList& got = *reply["get_user_item"].AsList();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(*(*got[0].AsMap())["count"].AsInt(), 1); // half of two bolts
        EXPECT_EQ(*(*got[1].AsMap())["count"].AsInt(), 2); // half of five sand
        for (const ReplyValue& bike : *tables["user_bike"].AsList())
            EXPECT_NE(*(*bike.AsMap())["id"].AsInt(), 260);
    }
}

TEST(TestGameServerTest, VeylCompositionPreviewAndBlendChangeTheBike) {
    TestGameServer server(kKey);
    server.SetCustomVeylItems();
    Client client = SessionClient(server);
    int code = -1;
    struct Row {
        const char* path;
        const char* data;
        int code;
    };
    const Row rows[] = {
        {"/pre_composition", R"({"id": "999", "custom_category": 2, "custom_execute_type": 6})", 45},
        {"/pre_composition",
         R"({"id": "204", "custom_category": 2, "custom_execute_type": 6, "addition": {"material": {"item_type": 9,
            "user_item_id": 1}}})",
         250},
        {"/veyl_compose_bike", R"({"user_bike_id": "77", "user_material_id": "4010"})", 251},  // no blends left
        {"/veyl_compose_bike", R"({"user_bike_id": "204"})", 250},                             // no stone named
        {"/veyl_compose_bike", R"({"user_bike_id": "204", "user_material_id": "4040"})", 203}, // needs none: refused
        {"/veyl_compose_bike", R"({"user_bike_id": "204", "user_material_id": "4010", "user_support_item_id": "5010"})",
         249}, // a booster not held
        {"/veyl_compose_bike", R"({"user_bike_id": "204", "user_material_id": "4010"})", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    const ReplyMap preview = client.Call(
        "/pre_composition",
        R"({"id": "204", "custom_category": 2, "custom_execute_type": 6, "addition": {"material": {"item_type": 9,
            "user_item_id": 4010}}})",
        code);
    ASSERT_EQ(code, 0);
    const ReplyMap& value = *preview["veyl_composition_value"].AsMap();
    EXPECT_EQ(*value["element"].AsInt(), 2);
    const ReplyList& params = *value["composition_param"].AsList();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(*(*params[0].AsMap())["support_item_id"].AsText(), "0");
    EXPECT_EQ(*(*params[0].AsMap())["cost"].AsInt(), 1200);
    // The blend: one stone spent (two held), 1200 kor, the bike's blends and frames counted and a blend added.
    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    const ReplyMap& tables = *synced["tables"].AsMap();
    for (const ReplyValue& item : *tables["user_item"].AsList()) {
        if (*(*item.AsMap())["item_id"].AsInt() == 401) {
            EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), 1);
        }
    }
    bool seen = false;
    for (const ReplyValue& row : *tables["user_bike"].AsList()) {
        const ReplyMap& bike = *row.AsMap();
        if (*bike["id"].AsInt() != 204)
            continue;
        seen = true;
        EXPECT_EQ(*bike["veyl_composition_count"].AsInt(), 1);
        EXPECT_EQ(*bike["veyl_composition_frame_count"].AsInt(), 1);
        ASSERT_EQ(bike["veyl_composition_param"].AsList()->size(), 1u);
        EXPECT_EQ(*(*(*bike["veyl_composition_param"].AsList())[0].AsMap())["id"].AsInt(), 900);
    }
    EXPECT_TRUE(seen);
    const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code);
    EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), 4000 - 1200);

    // The blend taken off again: the bike, then the tool, then the blend are checked; one tool is spent.
    const Row removals[] = {
        {"/veyl_decompose_bike",
         R"({"user_bike_id": "999", "user_bike_veyl_id": "900", "user_release_item_id": "4050"})", 45},
        {"/veyl_decompose_bike",
         R"({"user_bike_id": "204", "user_bike_veyl_id": "900", "user_release_item_id": "4010"})",
         253}, // a stone is no release tool
        {"/veyl_decompose_bike",
         R"({"user_bike_id": "204", "user_bike_veyl_id": "901", "user_release_item_id": "4050"})", 249},
        {"/veyl_decompose_bike",
         R"({"user_bike_id": "204", "user_bike_veyl_id": "900", "user_release_item_id": "4050"})", 0},
        {"/veyl_decompose_bike",
         R"({"user_bike_id": "204", "user_bike_veyl_id": "900", "user_release_item_id": "4050"})", 249}, // already off
    };
    for (const Row& row : removals) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    const ReplyMap after = client.Call("/sync_user_data", "{}", code);
    for (const ReplyValue& item : *(*after["tables"].AsMap())["user_item"].AsList()) {
        if (*(*item.AsMap())["item_id"].AsInt() == 405) {
            EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), 1);
        }
    }
    for (const ReplyValue& row : *(*after["tables"].AsMap())["user_bike"].AsList()) {
        const ReplyMap& bike = *row.AsMap();
        if (*bike["id"].AsInt() != 204)
            continue;
        EXPECT_EQ(*bike["veyl_composition_frame_count"].AsInt(), 0);
        EXPECT_EQ(*bike["veyl_composition_count"].AsInt(), 1) << "the endurance spent stays spent";
        EXPECT_TRUE(bike["veyl_composition_param"].AsList()->empty());
    }
}

// A weapon's orbium slots: Storm Axe (103) starts with 602 in its first slot; "/change_equip_orbium" sets all four
// or refuses and leaves them (48 no such weapon, 60 no such orbium, 54 a slot not released, 55 an orbium twice, 56
// two of a kind not to be equipped twice); the equipped marks follow the slots.
TEST(TestGameServerTest, WeaponOrbiumSlotsChangeOrAreRefusedWhole) {
    TestGameServer server(kKey);
    server.SetCustomWeaponOrbium();
    Client client = SessionClient(server);
    auto state = [&](int64_t weaponId) {
        int code = -1;
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        EXPECT_EQ(code, 0);
        std::string slots;
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_weapon"].AsList())
            if (TestGameServer::WholeOf((*row.AsMap())["id"]) == weaponId)
                for (int i = 1; i <= 4; ++i)
                    slots += std::to_string(
                                 TestGameServer::WholeOf((*row.AsMap())["equipped_orbium_id_" + std::to_string(i)])) +
                             " ";
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_orbium"].AsList())
            if (*(*row.AsMap())["is_equipped"].AsBool())
                slots += "+" + std::to_string(*(*row.AsMap())["id"].AsInt());
        return slots;
    };
    EXPECT_EQ(state(103), "602 0 0 0 +602");
    auto slots = [](int weapon, int a, int b, int c, int d) {
        return "{\"weapon_id\": " + std::to_string(weapon) + ", \"equip_orbium_list\": [{\"slot_number\": 1, " +
               "\"orbium_id\": " + std::to_string(a) + "}, {\"slot_number\": 2, \"orbium_id\": " + std::to_string(b) +
               "}, {\"slot_number\": 3, \"orbium_id\": " + std::to_string(c) +
               "}, {\"slot_number\": 4, \"orbium_id\": " + std::to_string(d) + "}]}";
    };
    struct Row {
        std::string data;
        int code;
        int64_t weapon;
        const char* after;
    };
    const Row rows[] = {
        {slots(999, 601, 0, 0, 0), 48, 103, "602 0 0 0 +602"},
        {slots(103, 888, 0, 0, 0), 60, 103, "602 0 0 0 +602"},
        {slots(101, 0, 601, 0, 0), 54, 101, "0 0 0 0 +602"}, // Ember Sabre: only its first slot released
        {slots(103, 601, 601, 0, 0), 55, 103, "602 0 0 0 +602"},
        {slots(103, 603, 604, 0, 0), 56, 103, "602 0 0 0 +602"},
        {slots(103, 0, 603, 602, 0), 0, 103, "0 603 602 0 +602+603"},
        {slots(103, 601, 603, 0, 0), 0, 103, "601 603 0 0 +601+603"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        int code = -1;
        const ReplyMap reply = client.Call("/change_equip_orbium", row.data, code);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(state(row.weapon), row.after);
        if (row.code == 0) {
            EXPECT_EQ(
                TestGameServer::WholeOf((*(*(*reply["tables"].AsMap())["user_weapon"].AsList())[0].AsMap())["id"]),
                103);
        }
    }
}

// A weapon made and taken apart: the designs reach the player in the synchronisation; the preview answers the
// design's rate; "/create_weapon" pays Kor and materials (169 unknown or closed, 40 Kor short); "/decompose_weapon"
// gives the made weapon's materials back.
TEST(TestGameServerTest, WeaponCreationAndDecompositionPayAndGiveMaterials) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
    ASSERT_EQ(code, 0);
    ASSERT_NE((*synced["tables"].AsMap()).Find("unlock_weapon"), nullptr);
    EXPECT_EQ((*synced["tables"].AsMap())["unlock_weapon"].AsList()->size(), 2u);
    const ReplyMap preview =
        client.Call("/pre_composition", R"({"id": "801", "custom_category": 1, "custom_execute_type": 1})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(*preview["success"].AsText(), "30");
    struct Row {
        const char* data;
        int code;
        int64_t kor, bolts; // after the call
    };
    const Row rows[] = {
        {R"({"unlock_weapon_id": "999"})", 169, 4000, 9}, // no such design
        {R"({"unlock_weapon_id": "802"})", 169, 4000, 9}, // closed
        {R"({"unlock_weapon_id": "801"})", 0, 2800, 7},   // 1200 kor, two bolts
        {R"({"unlock_weapon_id": "801"})", 0, 1600, 5},   {R"({"unlock_weapon_id": "801"})", 0, 400, 3},
        {R"({"unlock_weapon_id": "801"})", 40, 400, 3}, // 1200 asked, 400 held
    };
    int64_t made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        const ReplyMap reply = client.Call("/create_weapon", row.data, code);
        EXPECT_EQ(code, row.code);
        int userCode = -1;
        const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", userCode);
        EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), row.kor);
        const ReplyMap after = client.Call("/sync_user_data", "{}", userCode);
        for (const ReplyValue& item : *(*after["tables"].AsMap())["user_item"].AsList())
            if (*(*item.AsMap())["item_id"].AsInt() == 301) {
                EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), row.bolts);
            }
        if (row.code != 0)
            continue;
        const ReplyMap& weapon = *(*reply["user_weapon"].AsList())[0].AsMap();
        EXPECT_EQ(*weapon["id"].AsInt(), 150 + made++);
        EXPECT_EQ(*weapon["name"].AsInt(), 6104);
        EXPECT_EQ(*weapon["attack_power"].AsInt(), 100);
        // Taken apart it gives back half of each material, at least one piece.
        const ReplyList& back = *weapon["decomposition_material_info"].AsList();
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(*(*back[0].AsMap())["count"].AsInt(), 1);
        EXPECT_EQ(*(*back[1].AsMap())["count"].AsInt(), 2);
    }
    // Taking a weapon apart: one the player lacks (48), the equipped one and a preset's (196), then a made one,
    // which gives one bolt back and is gone, and one the player had from the start, which gives its own materials
    // back (a bolt and two grains of sand, under their own names) as a made one does.
    struct Apart {
        const char* data;
        int code;
        int64_t bolts; // after the call
    };
    const Apart aparts[] = {
        {R"({"user_weapon_id": "999"})", 48, 3},  {R"({"user_weapon_id": "8"})", 196, 3},
        {R"({"user_weapon_id": "101"})", 196, 3}, {R"({"user_weapon_id": "150"})", 0, 4},
        {R"({"user_weapon_id": "150"})", 48, 4},  {R"({"user_weapon_id": "90"})", 0, 5},
    };
    for (const Apart& a : aparts) {
        SCOPED_TRACE(a.data);
        const ReplyMap reply = client.Call("/decompose_weapon", a.data, code);
        EXPECT_EQ(code, a.code);
        int syncCode = -1;
        const ReplyMap after = client.Call("/sync_user_data", "{}", syncCode);
        for (const ReplyValue& item : *(*after["tables"].AsMap())["user_item"].AsList())
            if (*(*item.AsMap())["item_id"].AsInt() == 301) {
                EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), a.bolts);
            }
        if (a.code != 0)
            continue;
        const ReplyList& got = *reply["get_user_item"].AsList();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(*(*got[0].AsMap())["name"].AsInt(), 9301);
        EXPECT_EQ(*(*got[1].AsMap())["name"].AsInt(), 9302);
        const std::string sent = a.data;
        const int64_t gone = std::stoll(sent.substr(sent.find(": \"") + 3)); // the weapon id the call names
        for (const ReplyValue& weapon : *(*after["tables"].AsMap())["user_weapon"].AsList())
            EXPECT_NE(TestGameServer::WholeOf((*weapon.AsMap())["id"]), gone);
    }
}

} // namespace GameServerProgramTest

namespace GameServerProgramTest {

// With the switch, a gift receipt that succeeds lists the equipment to work on; a refused receipt, or one without
// the switch, lists none.
TEST(TestGameServerTest, GiftReceiptsListTheCustomisableEquipmentWithTheSwitch) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "with the switch" : "without");
        TestGameServer server(kKey);
        server.SetGifts(TestGameServer::WorldGiftBox());
        if (on)
            server.SetCustomEquipment();
        Client client = SessionClient(server);
        int code = -1;
        const ReplyMap refused = client.Call("/receive_gift", R"({"gift_ids": [999]})", code);
        EXPECT_EQ(code, 37);
        EXPECT_EQ(refused.Find("custom_equipment"), nullptr);
        const ReplyMap received = client.Call("/receive_gift", R"({"gift_ids": [11]})", code);
        EXPECT_EQ(code, 0);
        const ReplyValue* listed = received.Find("custom_equipment");
        if (!on) {
            EXPECT_EQ(listed, nullptr);
            continue;
        }
        ASSERT_NE(listed, nullptr);
        std::vector<std::string> rows;
        for (const ReplyValue& row : *listed->AsList()) {
            const ReplyMap& m = *row.AsMap();
            rows.push_back(std::to_string(*m["item_type"].AsInt()) + ":" + std::to_string(*m["id"].AsInt()) + ":" +
                           std::to_string(*m["custom_type"].AsInt()) + (*m["kor_shortage"].AsBool() ? ":short" : ""));
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"6:102:2:short", "5:201:2", "5:501:1"}));
    }
}

// The weapon's blend and its removal on the same rules as the bike's: the weapon, then frames, endurance, the stone,
// a booster and Kor are checked; the blend adds to the weapon's thunder attack.
TEST(TestGameServerTest, VeylCompositionPreviewAndBlendChangeTheWeapon) {
    TestGameServer server(kKey);
    server.SetCustomVeylItems();
    Client client = SessionClient(server);
    int code = -1;
    struct Row {
        const char* path;
        const char* data;
        int code;
    };
    const Row rows[] = {
        {"/pre_composition", R"({"id": "999", "custom_category": 1, "custom_execute_type": 6})", 48},
        {"/pre_composition",
         R"({"id": "102", "custom_category": 1, "custom_execute_type": 6, "addition": {"material": {"item_type": 9,
            "user_item_id": 1}}})",
         250},
        {"/pre_composition",
         R"({"id": "102", "custom_category": 1, "custom_execute_type": 6, "addition": {"material": {"item_type": 9,
            "user_item_id": 4010}}})",
         0},
        {"/veyl_compose_weapon", R"({"user_weapon_id": "999", "user_material_id": "4010"})", 48},
        {"/veyl_compose_weapon", R"({"user_weapon_id": "101", "user_material_id": "4010"})", 251}, // no blends left
        {"/veyl_compose_weapon", R"({"user_weapon_id": "102"})", 250},                             // no stone named
        {"/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_material_id": "4040"})", 203}, // needs none
        {"/veyl_compose_weapon",
         R"({"user_weapon_id": "102", "user_material_id": "4010", "user_support_item_id": "5010"})", 249},
        {"/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_material_id": "4010"})", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    auto weapon102 = [&] {
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        for (const ReplyValue& row : *(*synced["tables"].AsMap())["user_weapon"].AsList())
            if (*(*row.AsMap())["id"].AsInt() == 102)
                return *row.AsMap();
        ADD_FAILURE() << "no weapon 102";
        return ReplyMap();
    };
    const ReplyMap blended = weapon102();
    EXPECT_EQ(*blended["veyl_composition_count"].AsInt(), 1);
    EXPECT_EQ(*blended["veyl_composition_frame_count"].AsInt(), 1);
    EXPECT_EQ(*blended["attack_element_3"].AsInt(), 30);
    ASSERT_EQ(blended["veyl_composition_param"].AsList()->size(), 1u);
    EXPECT_EQ(*(*(*blended["veyl_composition_param"].AsList())[0].AsMap())["id"].AsInt(), 900);
    const ReplyMap user = client.Call("/update_tutorial_progress", R"({"tutorial_type": 3})", code);
    EXPECT_EQ(*(*user["user"].AsMap())["kor"].AsInt(), 4000 - 1200);

    // Taken off again: the weapon, then the tool, then the blend are checked; its attack and frame go, one tool
    // is spent and the endurance stays spent.
    const Row removals[] = {
        {"/veyl_decompose_weapon",
         R"({"user_weapon_id": "999", "user_weapon_veyl_id": "900", "user_release_item_id": "4050"})", 48},
        {"/veyl_decompose_weapon",
         R"({"user_weapon_id": "102", "user_weapon_veyl_id": "900", "user_release_item_id": "4010"})", 253},
        {"/veyl_decompose_weapon",
         R"({"user_weapon_id": "102", "user_weapon_veyl_id": "901", "user_release_item_id": "4050"})", 249},
        {"/veyl_decompose_weapon",
         R"({"user_weapon_id": "102", "user_weapon_veyl_id": "900", "user_release_item_id": "4050"})", 0},
        {"/veyl_decompose_weapon",
         R"({"user_weapon_id": "102", "user_weapon_veyl_id": "900", "user_release_item_id": "4050"})", 249},
    };
    for (const Row& row : removals) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    const ReplyMap freed = weapon102();
    EXPECT_EQ(*freed["veyl_composition_frame_count"].AsInt(), 0);
    EXPECT_EQ(*freed["veyl_composition_count"].AsInt(), 1);
    EXPECT_EQ(*freed["attack_element_3"].AsInt(), 0);
    EXPECT_TRUE(freed["veyl_composition_param"].AsList()->empty());
    const ReplyMap after = client.Call("/sync_user_data", "{}", code);
    for (const ReplyValue& item : *(*after["tables"].AsMap())["user_item"].AsList())
        if (*(*item.AsMap())["item_id"].AsInt() == 405) {
            EXPECT_EQ(*(*item.AsMap())["count"].AsInt(), 1);
        }
}

// An orbium as the catalyst: the preview and the blend ask for a held orbium (60) that is not protected (196); the
// blend uses it up (its row goes back deleted, the box counts one less).
TEST(TestGameServerTest, VeylCompositionWithAnOrbiumUsesItUp) {
    TestGameServer server(kKey);
    server.SetCustomOrbium();
    Client client = SessionClient(server);
    int code = -1;
    struct Row {
        const char* path;
        const char* data;
        int code;
    };
    const Row rows[] = {
        {"/pre_composition",
         R"({"id": "102", "custom_category": 1, "custom_execute_type": 6, "addition": {"material": {"item_type": 4,
            "user_item_id": 999}}})",
         250},
        {"/pre_composition",
         R"({"id": "102", "custom_category": 1, "custom_execute_type": 6, "addition": {"material": {"item_type": 4,
            "user_item_id": 603}}})",
         0},
        {"/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_orbium_id": "999"})", 60},
        {"/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_orbium_id": "601"})", 196},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.data);
        client.Call(row.path, row.data, code);
        EXPECT_EQ(code, row.code);
    }
    const ReplyMap blended =
        client.Call("/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_orbium_id": "603"})", code);
    ASSERT_EQ(code, 0);
    const ReplyList& gone = *(*blended["tables"].AsMap())["user_orbium"].AsList();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(*(*gone[0].AsMap())["id"].AsInt(), 603);
    EXPECT_TRUE(*(*gone[0].AsMap())["deleted"].AsBool());
    EXPECT_EQ(*(*blended["user"].AsMap())["orbium_count"].AsInt(), 3);
    client.Call("/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_orbium_id": "603"})", code);
    EXPECT_EQ(code, 60) << "a used orbium is gone";
}

} // namespace GameServerProgramTest

namespace GameServerProgramTest {

// A mission's end credits the Kor its reply gives, and its reply's user record already holds it; a refused end and
// the bare end asked again after a restart (whose first end was answered) credit nothing.
TEST(TestGameServerTest, AMissionsEndCreditsItsKorToThePurse) {
    TestGameServer server(kKey);
    server.OpenSession("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    TestGameServer::LoginSwitches switches;
    switches.rouletteInterruptMissionId = 1001;
    server.SetLoginSwitches(switches);
    Client client(server);
    client.sessionId = "0123456789abcdef0123456789abcdef";
    client.sharedKey = "fedcba9876543210";
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 1001})", code);
    ASSERT_EQ(code, 0);
    const int64_t before = server.Kor();
    client.Call("/end_mission", R"({"mission_id": 1002, "clear_time": 9})", code);
    EXPECT_EQ(code, 72);
    EXPECT_EQ(server.Kor(), before) << "a refused end";
    const ReplyMap ended = client.Call("/end_mission", R"({"mission_id": 1001, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    const int64_t gained = *ended["add_kor"].AsInt();
    EXPECT_GT(gained, 0);
    EXPECT_EQ(server.Kor(), before + gained);
    EXPECT_EQ(*(*ended["user"].AsMap())["kor"].AsInt(), before + gained) << "the reply's own record";
    client.Call("/end_mission", "{}", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(server.Kor(), before + gained) << "the bare end asked again";
}

} // namespace GameServerProgramTest

namespace GameServerProgramTest {

namespace {
// The value of `key` in a reply's player record.
int64_t RecordWhole(const ReplyMap& reply, const char* key) {
    const ReplyValue* user = reply.Find("user");
    const ReplyValue* v = user != nullptr && user->AsMap() != nullptr ? user->AsMap()->Find(key) : nullptr;
    return v != nullptr ? TestGameServer::WholeOf(*v) : -1;
}
} // namespace

// A new player has ridden nothing: every mission the lists send, of every category, has no points and no rank (the
// first harbour mission came with 7 points, which its daily list showed as 007/120).
TEST(TestGameServerTest, ANewPlayersMissionsHaveNoPointsOrRank) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const ReplyMap got = client.Call("/get_mission", "{}", code);
    ASSERT_EQ(code, 0);
    int rows = 0;
    for (const ReplyValue& progress : *got["tables"].AsMap()->Find("mission_progress")->AsList())
        for (const ReplyValue& row : *(*progress.AsMap())["mission"].AsList()) {
            const ReplyMap& m = *row.AsMap();
            SCOPED_TRACE(TestGameServer::WholeOf(m["id"]));
            EXPECT_EQ(TestGameServer::WholeOf(m["mission_point"]), 0);
            EXPECT_EQ(TestGameServer::WholeOf(m["clear_rank"]), 0);
            ++rows;
        }
    EXPECT_GT(rows, 20);
}

// A mission's first clear hands over its first-clear reward (the first_rank_reward its Rewards tab lists: Kor 300 for
// the first harbour mission, 350 for the second chapter's) with the end's own Kor, in the end reply's record; a later
// clear brings the end's Kor alone.
TEST(TestGameServerTest, AMissionsFirstClearCreditsItsFirstClearReward) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    for (const auto& [mission, first] : {std::pair(50010001, 300), std::pair(50010006, 350)}) {
        SCOPED_TRACE(mission);
        const std::string id = R"({"mission_id": )" + std::to_string(mission);
        for (int clear = 0; clear < 2; ++clear) {
            server.RefillGasoline();
            client.Call("/start_mission", id + "}", code);
            ASSERT_EQ(code, 0);
            const int64_t before = server.Kor(), gems = server.Crystal();
            const ReplyMap ended = client.Call("/end_mission", id + R"(, "clear_time": 9})", code);
            ASSERT_EQ(code, 0);
            const int64_t gained = TestGameServer::WholeOf(ended["add_kor"]) + (clear == 0 ? first : 0);
            EXPECT_EQ(server.Kor(), before + gained) << "clear " << clear;
            EXPECT_EQ(RecordWhole(ended, "kor"), before + gained) << "the end reply's own record";
            EXPECT_EQ(server.Crystal(), gems);
        }
    }
}

// A mission's start spends its gasoline (its row's stamina): the record says when the tank is full again (a unit per
// the login's 300 s) and how much it holds now; the tank refills with the server clock, a start costing more than it
// holds is refused (47, the game's cue for the refill offer) and spends nothing, and the gem refill fills it at once.
TEST(TestGameServerTest, AMissionsStartSpendsItsGasoline) {
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    const auto fullAt = [](const ReplyMap& reply) {
        const ReplyValue* v = reply["user"].AsMap()->Find("recover_gasoline_time");
        return v != nullptr && v->AsText() != nullptr ? *v->AsText() : std::string("none");
    };
    const ReplyMap synced = client.Call("/keep_alive", "{}", code);
    EXPECT_EQ(fullAt(synced), "none") << "a full tank names no time";
    const ReplyMap first = client.Call("/start_mission", R"({"mission_id": 50010006})", code); // 6 gasoline
    ASSERT_EQ(code, 0);
    EXPECT_EQ(fullAt(first), "2026/12/17 10:30:00");
    EXPECT_EQ(RecordWhole(first, "gasoline"), 14);
    client.Call("/end_mission", R"({"mission_id": 50010006, "clear_time": 9})", code);
    server.SetServerTime("2026/12/17 10:12:00"); // 12 minutes on: two units and more back
    const ReplyMap second = client.Call("/start_mission", R"({"mission_id": 50010001})", code); // 5 more
    ASSERT_EQ(code, 0);
    EXPECT_EQ(fullAt(second), "2026/12/17 10:55:00");
    EXPECT_EQ(RecordWhole(second, "gasoline"), 11) << "18 minutes of 300 s units missing, rounded up";
    client.Call("/start_mission", R"({"mission_id": 50010006})", code);
    ASSERT_EQ(code, 0);
    client.Call("/start_mission", R"({"mission_id": 50010006})", code);
    EXPECT_EQ(code, 47) << "6 asked of 5";
    EXPECT_EQ(RecordWhole(client.Call("/keep_alive", "{}", code), "gasoline"), 5) << "a refused start spends nothing";
    client.Call("/start_mission", R"({"mission_id": 50010001})", code);
    ASSERT_EQ(code, 0) << "5 of 5";
    const ReplyMap empty = client.Call("/keep_alive", "{}", code);
    EXPECT_EQ(fullAt(empty), "2026/12/17 11:50:00") << "the last unit still refilling, 20 units missing";
    EXPECT_EQ(RecordWhole(empty, "gasoline"), 0);
    client.Call("/start_mission", R"({"mission_id": 50010001})", code);
    EXPECT_EQ(code, 47) << "an empty tank";
    const ReplyMap refilled = client.Call("/use_crystal", R"({"purpose": 2})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(fullAt(refilled), "none");
    EXPECT_EQ(RecordWhole(refilled, "gasoline"), 20);
    server.SetServerTime("2026/12/17 13:00:00");
    client.Call("/start_mission", R"({"mission_id": 50010001})", code);
    server.SetServerTime("2026/12/17 13:25:00");
    EXPECT_EQ(fullAt(client.Call("/keep_alive", "{}", code)), "none") << "refilled by the clock";
}

// An event mission's quota reward (event mission 10, at 9 of its 10: 1,500 Kor and 5 gems) is the player's as the end
// announces it, in the end's own record; a serial code the server does not know is refused (219) and puts nothing in
// the box, also on a server that knows no code at all.
TEST(TestGameServerTest, AnnouncedRewardsReachThePlayer) {
    TestGameServer server(kKey);
    server.SetGifts({});
    Client client = SessionClient(server);
    int code = -1;
    client.Call("/start_mission", R"({"mission_id": 59001001, "event_mission_id": 10})", code);
    ASSERT_EQ(code, 0);
    const int64_t kor = server.Kor(), gems = server.Crystal();
    const ReplyMap ended =
        client.Call("/end_mission", R"({"mission_id": 59001001, "event_mission_id": 10, "clear_time": 9})", code);
    ASSERT_EQ(code, 0);
    ASSERT_NE(ended.Find("event_mission_reward_gifts"), nullptr);
    EXPECT_EQ(server.Kor(), kor + TestGameServer::WholeOf(ended["add_kor"]) + 1500);
    EXPECT_EQ(server.Crystal(), gems + 5);
    EXPECT_EQ(RecordWhole(ended, "kor"), server.Kor());
    EXPECT_EQ(RecordWhole(ended, "crystal"), server.Crystal());
    for (const bool knowsOne : {false, true}) {
        SCOPED_TRACE(knowsOne ? "a server with a code" : "a server with none");
        if (knowsOne)
            server.SetSerialCode("TAVRO2027", TestGameServer::WorldSerialPresents());
        const ReplyMap refused = client.Call("/input_serial_code", R"({"input_code": "NOSUCHCODE"})", code);
        EXPECT_EQ(code, 219);
        EXPECT_EQ(refused.Find("get_gifts"), nullptr);
        EXPECT_EQ(server.GiftsWaiting(), 0);
    }
    client.Call("/input_serial_code", R"({"input_code": "TAVRO2027"})", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(server.GiftsWaiting(), 2);
}

// A raid battle costs gasoline too: the player's own raid its mission's stamina, a rescue the rescued raid's
// "gasoline"; with too little left it is refused as a mission is, the raid untouched.
TEST(TestGameServerTest, ARaidBattleSpendsItsGasoline) {
    TestGameServer server(kKey);
    server.SetRaids(true);
    Client client = SessionClient(server);
    int code = -1;
    for (int n = 0; n < 2; ++n) { // 20 - 2 x 8
        client.Call("/start_mission", R"({"mission_id": 50010016})", code);
        ASSERT_EQ(code, 0);
    }
    client.Call("/start_mission", R"({"user_raid_id": 40})", code); // mission 50010003: 5
    EXPECT_EQ(code, 47) << "5 asked of 4";
    EXPECT_EQ(RecordWhole(client.Call("/keep_alive", "{}", code), "gasoline"), 4);
    const ReplyMap rescued = client.Call("/start_mission", R"({"user_raid_id": 50})", code);
    ASSERT_EQ(code, 0) << "the rescue's 3 of 4";
    EXPECT_EQ(RecordWhole(rescued, "gasoline"), 1);
    client.Call("/use_crystal", R"({"purpose": 2})", code);
    ASSERT_EQ(code, 0);
    const ReplyMap own = client.Call("/start_mission", R"({"user_raid_id": 40})", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(RecordWhole(own, "gasoline"), 15);
}

// An end's clear rank is the one its evaluation earns (score over the most, summed: 0.8 S, 0.65 A, 0.5 B, else C),
// so the result's badge and the mission list's rank tell the score the same reply shows.
TEST(TestGameServerTest, AnEndsClearRankIsTheOneItsEvaluationEarns) {
    TempDirectory folder;
    const struct {
        int64_t mission;
        const char* evaluation;
        int64_t rank;
    } cases[] = {{50010001, R"([{"evaluation_type": "4", "score": 10, "max_score": 20}])", 2},
                 {50010002, R"([{"evaluation_type": "4", "score": 13, "max_score": 20}])", 3},
                 {50010003, R"([{"evaluation_type": "1", "score": 8, "max_score": 10},
                               {"evaluation_type": "2", "score": 0, "max_score": 0}])", 4},
                 {50010004, R"([{"evaluation_type": "1", "score": 2, "max_score": 10},
                               {"evaluation_type": "2", "score": 2, "max_score": 10}])", 1}};
    std::string rows = "[";
    for (const auto& c : cases)
        rows += std::string(rows.size() > 1 ? "," : "") + R"({"mission_id": )" + std::to_string(c.mission) +
                R"(, "reward": [], "evaluation_parameter": )" + c.evaluation + "}";
    TestGameServer server(kKey, FixturesWith(folder.Path() + "/f", {{"roulette_rewards.json", rows + "]"}}));
    Client client = SessionClient(server);
    int code = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        const std::string id = R"({"mission_id": )" + std::to_string(c.mission);
        client.Call("/start_mission", id + "}", code);
        const ReplyMap ended = client.Call("/end_mission", id + R"(, "clear_time": 9})", code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(TestGameServer::WholeOf(ended["clear_rank"]), c.rank);
        for (const ReplyValue& row : *ended["tables"].AsMap()->Find("mission")->AsList())
            EXPECT_EQ(TestGameServer::WholeOf((*row.AsMap())["clear_rank"]), c.rank) << "the mission row's rank";
    }
}

// Without an evaluation of the mission's own, an end is evaluated on the play its request tells of: the lines of the
// result page its goal takes (a boss fight's, an escort's, or the clear time, damage, kills and cool actions of any
// other), 5 points each, and the clear rank their sum earns.
TEST(TestGameServerTest, AnEndIsEvaluatedOnThePlayItTellsOf) {
    const struct {
        const char* what;
        int64_t mission;
        const char* play;
        std::vector<std::array<int64_t, 2>> lines; // evaluation type, score
        int64_t rank;
    } cases[] = {
        // Harbour 2 (kill goal, 30 s limit): 5 s, no damage, 4 kills, 3 cool and 2 nice actions.
        {"fast, unhurt",
         50010002,
         R"("clear_time": 5.2, "damaged_rate": 0.0, "defeat_enemy_count": 4, "cool_action_count": 3,
            "nice_action_count": 2)",
         {{0, 5}, {1, 5}, {3, 4}, {2, 5}},
         4},
        // 27 of 30 s, 42 % of the HP lost, the 2 kills the goal asks, nothing cool.
        {"slow, hurt",
         50010002,
         R"("clear_time": 27.0, "damaged_rate": 42.5, "defeat_enemy_count": 2)",
         {{0, 1}, {1, 0}, {3, 2}, {2, 0}},
         1},
        // A clear past the time limit with more than all the HP lost earns nothing on either line.
        {"past the limit",
         50010001,
         R"("clear_time": 31.0, "damaged_rate": 130.0, "defeat_enemy_count": 9)",
         {{0, 0}, {1, 0}, {3, 5}, {2, 0}},
         1},
        // Harbour 3's boss (180 s limit): 60 s, half the HP lost, a hardest hit of 4200: the boss page's lines.
        {"boss, half the HP lost",
         50010003,
         R"("clear_time": 60.0, "damaged_rate": 50.0, "max_damage": 4200, "defeat_enemy_count": 7,
            "cool_action_count": 6)",
         {{0, 5}, {1, 0}, {5, 4}},
         2},
        // Figures out of any range (a clock beyond a double's reach below and above, a hit past 64 bits) score
        // their line's least or most, not an undefined number.
        {"out of range",
         50010003,
         R"("clear_time": -1e308, "damaged_rate": -5.0, "max_damage": 1e300)",
         {{0, 5}, {1, 5}, {5, 5}},
         4},
        {"out of range, late",
         50010003,
         R"("clear_time": 1e308, "damaged_rate": 1e308, "max_damage": -1e300)",
         {{0, 0}, {1, 0}, {5, 0}},
         1},
        // Glass Canyon 4's escort: 3 kills, the escort 15 % hurt, the rider unhurt.
        {"escort",
         50010014,
         R"("clear_time": 80.0, "damaged_rate": 0.0, "target_damaged_rate": 15.0,
            "defeat_enemy_count": 3)",
         {{3, 3}, {6, 3}, {1, 5}},
         3},
    };
    TestGameServer server(kKey);
    Client client = SessionClient(server);
    int code = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = R"({"mission_id": )" + std::to_string(c.mission);
        server.RefillGasoline();
        client.Call("/start_mission", id + "}", code);
        const ReplyMap ended = client.Call("/end_mission", id + ", " + c.play + "}", code);
        ASSERT_EQ(code, 0);
        std::vector<std::array<int64_t, 2>> lines;
        for (const ReplyValue& e : *ended.Find("evaluation_parameter")->AsList()) {
            const ReplyMap& m = *e.AsMap();
            EXPECT_EQ(TestGameServer::WholeOf(*m.Find("max_score")), 5);
            lines.push_back(
                {TestGameServer::WholeOf(*m.Find("evaluation_type")), TestGameServer::WholeOf(*m.Find("score"))});
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(TestGameServer::WholeOf(ended["clear_rank"]), c.rank);
    }
}

// A person's window runs the server with no test switch and keeps its record: the creations, the decompositions, the
// over-limit and the veyl composition pay, consume and give on the player's own rows, and the next run starts from
// them. The numbers are the replies' rules: a bike of design 501 for 1,500 Kor, two bolts and five grains of sand; a
// weapon of design 801 for 1,200 Kor and the same; a made weapon taken apart gives one bolt and two grains back; an
// over-limit without a second weapon of the kind or a ticket is refused with nothing paid; a veyl blend with a
// received orbium costs 1,200 Kor and the orbium; a veyl release without a release tool is refused.
TEST(TestGameServerTest, ThePlainServerKeepsWhatTheCustomisationOperationsDid) {
    TempDirectory folder;
    const std::string kept = folder.Path() + "/state";
    const auto serverOn = [&] {
        auto server = std::make_unique<TestGameServer>(kKey);
        server->AddOrbiumGifts();
        std::string error;
        EXPECT_TRUE(server->KeepState(kept, error)) << error;
        return server;
    };
    const auto word = [](const std::string& line, const std::string& key) {
        const size_t at = (" " + line).find(" " + key + "=");
        return at == std::string::npos ? std::string("?") : line.substr(at, line.find(' ', at) - at);
    };
    std::string left;
    {
        auto server = serverOn();
        Client client(*server);
        int code = -1;
        client.Call("/login", "{}", code, false);
        client.Call("/create_character", R"({"name": "Ada"})", code, false);
        ASSERT_EQ(code, 0);
        client.Call("/receive_gift", R"({"gift_ids": [41, 42]})", code);
        ASSERT_EQ(code, 0);
        const std::string start = server->StateLine();
        ASSERT_EQ(word(start, "kor"), "kor=4000") << start;
        ASSERT_EQ(word(start, "held"), "held=12:4,301:9,302:40,303:1,304:4") << start;
        struct Step {
            const char* path;
            const char* data;
            int code;
            const char* kor;
            const char* held;
        };
        const Step steps[] = {
            {"/create_bike", R"({"unlock_bike_id": "501"})", 0, "kor=2500", "held=12:4,301:7,302:35,303:1,304:4"},
            {"/create_weapon", R"({"unlock_weapon_id": "801"})", 0, "kor=1300", "held=12:4,301:5,302:30,303:1,304:4"},
            {"/decompose_weapon", R"({"user_weapon_id": "150"})", 0, "kor=1300", "held=12:4,301:6,302:32,303:1,304:4"},
            {"/over_limit_weapon",
             R"({"over_limit_weapon_id": "102", "material_weapon_id": "101", "is_use_ticket": false,
                 "ticket_type": 0})",
             201, "kor=1300", "held=12:4,301:6,302:32,303:1,304:4"},
            {"/veyl_compose_weapon", R"({"user_weapon_id": "102", "user_orbium_id": "701"})", 0, "kor=100",
             "held=12:4,301:6,302:32,303:1,304:4"},
            {"/veyl_decompose_weapon",
             R"({"user_weapon_id": "102", "user_weapon_veyl_id": "900", "user_release_item_id": "4050"})", 253,
             "kor=100", "held=12:4,301:6,302:32,303:1,304:4"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.path);
            client.Call(step.path, step.data, code);
            EXPECT_EQ(code, step.code);
            const std::string line = server->StateLine();
            EXPECT_EQ(word(line, "kor"), step.kor) << line;
            EXPECT_EQ(word(line, "held"), step.held) << line;
        }
        left = server->StateLine();
        EXPECT_EQ(word(left, "bikes"), "bikes=" + std::to_string(std::stoi(word(start, "bikes").substr(6)) + 1));
        EXPECT_EQ(word(left, "weapons"), word(start, "weapons"));
        EXPECT_EQ(word(left, "made_bikes"), "made_bikes=1");
        EXPECT_EQ(word(left, "veyl_blends"), "veyl_blends=1");
        EXPECT_EQ(word(left, "orbium"), "orbium=1") << "the orbium the blend used up";
        // The synchronisation sends the rows as the calls left them: the made bike, weapon 102's blend.
        const ReplyMap synced = client.Call("/sync_user_data", "{}", code);
        bool madeBike = false;
        for (const ReplyValue& bike : *(*synced["tables"].AsMap())["user_bike"].AsList())
            madeBike = madeBike || *(*bike.AsMap())["id"].AsInt() == 260;
        EXPECT_TRUE(madeBike);
        for (const ReplyValue& weapon : *(*synced["tables"].AsMap())["user_weapon"].AsList())
            if (*(*weapon.AsMap())["id"].AsInt() == 102) {
                EXPECT_EQ((*weapon.AsMap())["veyl_composition_param"].AsList()->size(), 1u);
            }
    }
    auto again = serverOn();
    EXPECT_EQ(again->StateLine(), left);
}

} // namespace GameServerProgramTest
