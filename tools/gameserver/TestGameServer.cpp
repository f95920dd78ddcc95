#include "tools/gameserver/TestGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kMaxRequestBytes = 1u << 20;

const std::vector<std::string>& PlainPaths() {
    static const std::vector<std::string> paths = {
        "/launch", "/login", "/create_character", "/get_support_page_url", "/get_inherit_unique_id", "/send_redis"};
    return paths;
}

const char* const kOrbiumRow =
    R"({"id":1,"user_id":42,"orbium_id":10,"sort":1,"name":305,"experience":1,"next_experience":2,"level":3,
        "max_level":4,"rarity":5,"effect_type":1,"effect_description":6,"recovery_time":7,"asset_bundle_name":"o",
        "protected":true,"is_equipped":false,"is_new":true,"is_sell":false,"sell_price":8,"strengthen_add_exp":9,
        "strengthen_add_exp_same_element":10,"strengthen_cost":11,"is_evolve":true,"evolve_cost":12,
        "attack_power":120})";
const char* const kSupporterRow =
    R"({"id":3,"name":1203,"description":1204,"supporter_id":21,"level":4,"rarity":5,"experience":10,
        "next_experience":20,"skill_1":301,"skill_2":"302","asset_name_icon":"sIcon","asset_name_2d":"s2d",
        "sortie_time":"2030/01/01 10:00:00","sortie_recovery_span":5400000,"talk_time":"2030/01/01 11:00:00",
        "talk_recovery_span":1500,"talk_ap":2,"talk_count_until_level_up":6,"skills":[
        {"id":3,"supporter_skill_id":1,"supporter_id":21,"name":1,"description":2,"rarity":5,"type":5,
         "effect_value":10,"level":1,"asset_name":"k","need_friendly_level":2,"learned":true,"now_use":false}]})";
const char* const kPocket =
    R"({"item_id":12,"type":9,"count":"2","rarity":2,"name":12003,"level":"1","composition_count":"0","pocket":1})";
const char* const kRouletteGems =
    R"("roulette_use_gem_1":1,"roulette_use_gem_2":2,"roulette_use_gem_3":3,"roulette_use_gem_4":4,
       "roulette_use_gem_5":5,"roulette_use_gem_6":6,"roulette_use_gem_7":7,"roulette_use_gem_8":8,
       "roulette_use_gem_9":"9")";

// Complete bike and weapon rows (the client's row factories assert their keys); "@ID@" and "@KIND@" are filled in.
const char* const kBikeRow =
    R"({"id":@ID@,"bike_id":@KIND@,"sort":5,"name":7001,"rarity":6,"level":12,"limit_level":40,"hit_point":900,
        "handling":55,"acceleration":66,"defence":100,"skill_name":801,"skill_description":802,"skill_type":3,
        "skill_value":15,"is_new":true,"protected":false,"enable_strengthen":true,"asset_bundle_name":"bk",
        "over_limit_level":0,"strengthen_limit":60,"over_limit_cost":5000,"composition_count":1,
        "veyl_composition_limit_frame_count":3,"veyl_composition_param":[],"defence_element_3":40,
        "decomposition_material_info":[{"item_id":345,"name":9001,"count":2,"rarity":3,"asset_bundle_name":"m"}],
        "anti_enemy_info":[]})";
const char* const kWeaponRow =
    R"({"id":@ID@,"weapon_id":@KIND@,"sort":3,"name":6001,"description":6002,"rarity":7,"level":20,"limit_level":50,
        "over_limit_level":1,"over_limit_cost":3000,"strengthen_limit":70,"composition_count":0,"attack_power":100,
        "attacking_count":3,"attacking_speed":12,"equipped_orbium_id_1":0,"equipped_orbium_id_2":0,
        "equipped_orbium_id_3":0,"equipped_orbium_id_4":0,"orbium_performance_1":10,"orbium_performance_2":20,
        "orbium_performance_3":30,"orbium_performance_4":40,"orbium_asset_bundle_name_1":"",
        "orbium_asset_bundle_name_2":"","orbium_asset_bundle_name_3":"","orbium_asset_bundle_name_4":"",
        "orbium_release_1":true,"orbium_release_2":false,"orbium_release_3":false,"orbium_release_4":false,
        "relesable_orbium_num":2,"is_join_1":true,"is_join_3":false,"is_new":false,"protected":false,
        "enable_strengthen":true,"asset_bundle_name":"wp","peakburst_name":1203,"peakburst_level_1":2,
        "peakburst_boss_name":999,"veyl_composition_limit_frame_count":3,"veyl_composition_param":[],
        "decomposition_material_info":[],"weapon_skill_info":[]})";
const char* const kUnlockBikeRow =
    R"({"id":@ID@,"bike_id":@KIND@,"sort":2,"name":7002,"rarity":5,"level":1,"max_level":30,"quality":4,
        "hit_point":800,"handling":50,"acceleration":60,"defence":100,"skill_name":811,"skill_description":812,
        "skill_type":2,"create_cost":20000,"is_create":true,"asset_bundle_name":"bk",
        "veyl_composition_limit_frame_count":2,"anti_enemy_info":[],"materials":[]})";

std::string Row(const char* pattern, int id, int kind) {
    std::string text = pattern;
    for (auto [key, value] : {std::pair<std::string, int>{"@ID@", id}, {"@KIND@", kind}})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), std::to_string(value));
    return text;
}
std::string BikeRow(int id, int kind = 3) {
    return Row(kBikeRow, id, kind);
}
std::string WeaponRow(int id, int kind = 5) {
    return Row(kWeaponRow, id, kind);
}

// The members each further call's reply carries besides the player's record, gem counts, "quality" and "tables"
// (JSON object text; a "tables" here replaces the default one).
const std::map<std::string, std::string>& CatalogueReplies() {
    static const std::map<std::string, std::string> replies = {
        {"/accept_friend", "{}"},
        {"/add_raid_reward",
         std::string(R"({"hit_pockets":[1,"2"],"reward":[)") + kPocket + R"(,{"type":0}],)" + kRouletteGems + "}"},
        {"/add_raid_roulette_reward", "{}"},
        {"/change_equip_bike", "{\"equip_bike\":[" + BikeRow(77, 3) + "," + BikeRow(78, 4) + "]}"},
        {"/change_equip_weapon", "{\"equip_weapon\":[" + WeaponRow(9) + "]}"},
        {"/change_equip_orbium", "{}"},
        {"/change_equip_preset", "{}"},
        {"/change_favorite_bike", "{}"},
        {"/change_favorite_weapon", "{}"},
        {"/change_introduction", "{}"},
        {"/change_name", "{}"},
        {"/change_nationality", "{}"},
        {"/change_protected_orbium", "{}"},
        {"/change_user_icon", R"({"user_icon":[{"id":5,"icon_id":6,"name":7,"asset_bundle_name":"icon_5"}]})"},
        {"/create_bike", "{\"user_bike\":[" + BikeRow(80) + "," + BikeRow(81) + R"(],"user_item":[{"id":120,"item_id":12,"name":12003,
            "use_type":6,"material_type":14,"rarity":2,"price":10,"count":1,"is_new":false,"asset_bundle_name":"i"}]})"},
        {"/create_weapon", "{\"user_weapon\":[" + WeaponRow(90) + "],\"user_material\":[]}"},
        {"/decompose_bike", R"({"user_bike":[],"user_item":[],"get_user_item":[]})"},
        {"/decompose_weapon", R"({"user_weapon":[],"user_item":[],"get_user_item":[]})"},
        {"/double_up", R"({"double_up_gem":5,"double_up_rate":2,"is_double_up_bonus":true,
            "is_double_up_bonus_multiple":false,"double_up_bonus_point":3,
            "double_up_target":[{"double_up_bonus_target_type":4,"double_up_bonus_target_id":10}]})"},
        {"/evolve_orbium", std::string(R"({"evolve_orbium":[)") + kOrbiumRow + "],\"tables\":{\"user_weapon\":[" +
                               WeaponRow(8) + "," + WeaponRow(9) + "]}}"},
        {"/extend_possession", "{}"},
        {"/finish_portway_transaction", R"({"product_id":"p.gem.100","count":"100","name":"Gems","price":"120",
            "purchase_amount":"120","is_gem":true,"is_used":false,"is_first_charge":true})"},
        {"/gem_exchange_item", "{}"},
        {"/get_assistant", R"({"assistant":[{"user":{"id":55,"user_id":42,"name":"Rin","level":30,
            "update_date":"2030/01/01 10:00:00"},"user_id":42,"name":"Rin","level":30,"introduction":"hi",
            "update_date":"2030/01/01 10:00:00","user_orbium":[]}]})"},
        {"/get_developer_payload", R"({"product_id":"p.gem.100","developer_payload":"payload-1"})"},
        {"/get_inherit_unique_id", R"({"new_id":"inherit-7"})"},
        {"/get_library", "{}"},
        {"/get_material_equipment_info", "{\"unlock_weapon\":[],\"unlock_bike\":[" + Row(kUnlockBikeRow, 3, 6) +
                                               "],\"weapon_info\":[{\"weapon\":" + WeaponRow(9) +
                                               R"(,"strengthen_material_info":[{"item_id":345,"name":9001,"count":2,
            "rarity":3,"icon_background":3,"asset_bundle_name":"m"}]}],"bike_info":[]})"},
        {"/get_mission_detail", R"({"tables":{"reward":[]}})"},
        {"/get_orbium_library", R"({"orbium_library":{"10":{"orbium":{"orbium_id":10,"name":305,"description":6,
            "rarity":5,"skill_id":1,"cost":3},"is_archived":true}}})"},
        {"/get_ranking", R"({"ranking":[{"rank":1,"name":"Rin","total_score":"900","asset_bundle_name":"a"}],
            "my_ranking_index":4})"},
        {"/get_support_page_url", R"({"support_url":"https://support.example/page"})"},
        {"/get_tutorial_orbium", std::string(R"({"orbium":[)") + kOrbiumRow + "]}"},
        {"/get_way_of_take_material", R"({"tables":{"way_of_take_material":[]}})"},
        {"/get_weapon_library", R"({"weapon_libraries":[{"weapon_id":5,"name":6,"description":7,"rarity":3,
            "skill_id":8,"attack_range":2,"is_achived":false}]})"},
        {"/input_invite_code", "{}"},
        {"/input_serial_code", R"({"get_gifts":[]})"},
        {"/over_limit_bike", "{\"over_limit_bike\":[" + BikeRow(77) + "]}"},
        {"/over_limit_weapon", "{\"over_limit_weapon\":[" + WeaponRow(9) + "]}"},
        {"/pre_composition", R"({"success":"35","weapon_strengthen_value":{"level":21,"limit_level":50,"attack_power":110,
            "attacking_speed":12,"orbium_performance_1":10,"orbium_performance_2":20,"orbium_performance_3":30,
            "orbium_performance_4":40,"is_orbium_release_1":true,"is_orbium_release_2":false,
            "is_orbium_release_3":false,"is_orbium_release_4":false,"strengthen_cost":"1200"}})"},
        {"/receive_achievement", R"({"get_ap":3})"},
        {"/receive_achievement_all", R"({"get_ap":3,"receive_count":2})"},
        {"/receive_gift", R"({"received_count":2,"tables":{"free_jem":31,"not_free_jem":1}})"},
        {"/recovery_life", "{}"},
        {"/recovery_supporter", std::string(R"({"user_supporter":)") + kSupporterRow + "}"},
        {"/reject_friend", "{}"},
        {"/remove_all_equip_orbium", "{}"},
        {"/request_cancel_friend", "{}"},
        {"/request_friend", "{}"},
        {"/request_reject_friend", "{}"},
        {"/draw_roulette", std::string(R"({"reward":[)") + kPocket + R"(],"hit_pocket":"1","is_rare":0,
            "hit_roulette_name":"gold"})"},
        {"/search_user", R"({"other_users":[]})"},
        {"/sell_material", "{}"},
        {"/sell_orbium", "{}"},
        {"/SendReceipt", "{}"},
        {"/send_redis", "{}"},
        {"/send_rescue", R"({"rescuer_title":"Help","rescuer_message":"Boss!","send_rescue":[
            {"mobile_backend_id":"inst-1"},{"mobile_backend_id":""},{"mobile_backend_id":null}]})"},
        {"/set_birthday", R"({"is_display_purchase_amount":true})"},
        {"/start_portway_transaction", R"({"portway_trans_id":4711})"},
        {"/strengthen_bike", "{\"user_bike\":[" + BikeRow(77) + "]}"},
        {"/strengthen_orbium", std::string(R"({"strengthen_orbium":[)") + kOrbiumRow + "]}"},
        {"/strengthen_weapon", "{\"user_weapon\":[" + WeaponRow(9) + "]}"},
        {"/talk_supporter", "{}"},
        {"/update_tutorial_progress", "{}"},
        {"/veyl_compose_bike", "{\"user_bike\":[" + BikeRow(77) + "]}"},
        {"/veyl_compose_weapon", "{\"user_weapon\":[" + WeaponRow(9) + "]}"},
        {"/veyl_decompose_bike", R"({"user_bike":[],"user_item":[],"get_user_item":[]})"},
        {"/veyl_decompose_weapon", R"({"user_weapon":[],"user_item":[],"get_user_item":[]})"},
    };
    return replies;
}

const std::string* CatalogueReply(const std::string& path) {
    auto it = CatalogueReplies().find(path);
    return it == CatalogueReplies().end() ? nullptr : &it->second;
}

std::string RandomHex(size_t chars) {
    std::vector<unsigned char> bytes(chars / 2);
    RAND_bytes(bytes.data(), int(bytes.size()));
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string UrlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string StripZeros(std::string s) {
    while (!s.empty() && s.back() == '\0')
        s.pop_back();
    return s;
}

bool ParseObject(const std::string& text, ReplyMap& out) {
    ReplyValue v;
    std::string error;
    if (!ParseReplyJson(text, v, error) || !v.AsMap())
        return false;
    out = *v.AsMap();
    return true;
}

bool SendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

} // namespace

std::string TestGameServer::AesEcb(const std::string& key, const std::string& data, bool encrypt) {
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_ecb()
                               : key.size() == 24 ? EVP_aes_192_ecb()
                                                  : EVP_aes_256_ecb();
    std::string in = data;
    if (encrypt)
        in.resize((in.size() + 15) / 16 * 16, '\0');
    if (in.size() % 16 != 0)
        throw std::runtime_error("not whole blocks");
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                      encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::string out(in.size() + 16, '\0');
    int n = 0, f = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &f);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(size_t(n + f));
    return out;
}

std::string TestGameServer::RawDeflate(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(data.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string TestGameServer::Base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

bool TestGameServer::UnBase64(const std::string& text, std::string& bytes) {
    if (text.size() % 4 != 0)
        return false;
    bytes.assign(text.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0)
        return false;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=')
        ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=')
        ++pad;
    bytes.resize(size_t(n) - pad);
    return true;
}

TestGameServer::TestGameServer(std::string key) : payloadKey(std::move(key)) {
    listenSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listenSocket < 0 || ::bind(listenSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenSocket, 16) != 0)
        throw std::runtime_error("test game server: cannot listen on loopback");
    socklen_t len = sizeof addr;
    ::getsockname(listenSocket, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    acceptThread = std::thread([this] { acceptLoop(); });
}

TestGameServer::~TestGameServer() {
    {
        // Set under the mutex a hanging connection waits with, or its wake-up could fall between its check and its
        // wait, and the join below would never return.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    if (acceptThread.joinable())
        acceptThread.join();
    for (std::thread& t : connections)
        if (t.joinable())
            t.join();
    if (listenSocket >= 0)
        ::close(listenSocket);
}

std::string TestGameServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

void TestGameServer::SetLaunchBundles(std::vector<std::pair<std::string, int32_t>> serverFileVersions,
                                      bool judging) {
    std::lock_guard<std::mutex> lock(mutex);
    launchBundles = std::move(serverFileVersions);
    appleJudging = judging;
    launchBundlesSet = true;
}

void TestGameServer::InjectFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex);
    faults[path].push_back(fault);
}
void TestGameServer::SetServerTime(std::string time) {
    std::lock_guard<std::mutex> lock(mutex);
    serverTime = std::move(time);
}
std::vector<TestGameServer::Received> TestGameServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}
bool TestGameServer::CharacterCreated() const {
    std::lock_guard<std::mutex> lock(mutex);
    return created;
}
int64_t TestGameServer::Crystal() const {
    std::lock_guard<std::mutex> lock(mutex);
    return crystal;
}
int64_t TestGameServer::ClearCount(int64_t missionId) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = clearCounts.find(missionId);
    return it == clearCounts.end() ? -1 : it->second;
}
std::string TestGameServer::SharedKey() const {
    std::lock_guard<std::mutex> lock(mutex);
    return sharedKey;
}

void TestGameServer::acceptLoop() {
    while (!stopping) {
        pollfd p{listenSocket, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        int socket = ::accept(listenSocket, nullptr, nullptr);
        if (socket < 0)
            continue;
        connections.emplace_back([this, socket] { serve(socket); });
    }
}

void TestGameServer::serve(int socket) {
    std::string data;
    size_t headerEnd = std::string::npos, contentLength = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buffer[8192];
    while (!stopping && std::chrono::steady_clock::now() < deadline) {
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, size_t(n));
        if (data.size() > kMaxRequestBytes)
            break;
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = data.substr(0, headerEnd);
            for (auto& c : head)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            size_t at = head.find("content-length:");
            if (at != std::string::npos)
                contentLength = std::stoul(head.substr(at + 15));
        }
    }
    Reply reply{400, "", false};
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
        std::string requestLine = data.substr(0, data.find("\r\n"));
        size_t s1 = requestLine.find(' '), s2 = requestLine.find(' ', s1 + 1);
        std::string path = requestLine.substr(s1 + 1, s2 - s1 - 1);
        reply = handle(path, data.substr(headerEnd + 4, contentLength));
    }
    if (reply.hang) {
        std::unique_lock<std::mutex> lock(mutex);
        stopped.wait(lock, [this] { return stopping.load(); });
    } else {
        std::string head =
            "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Error") +
            "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(reply.body.size()) +
            "\r\nConnection: close\r\n\r\n";
        SendAll(socket, head + reply.body);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

TestGameServer::Reply TestGameServer::handle(const std::string& path, const std::string& form) {
    // The request: param=<escaped Base64(AES(payload key, JSON))>.
    if (form.rfind("param=", 0) != 0)
        return {400, "", false};
    std::string cipherBytes;
    if (!UnBase64(UrlDecode(form.substr(6)), cipherBytes) || cipherBytes.size() % 16 != 0)
        return {400, "", false};
    Received rec;
    rec.path = path;
    rec.outerJson = StripZeros(AesEcb(payloadKey, cipherBytes, false));
    if (!ParseObject(rec.outerJson, rec.outer))
        return {400, "", false};

    bool plain = false;
    for (const std::string& p : PlainPaths())
        plain = plain || p == path;
    static const std::vector<std::string> known = {
        "/launch",        "/login",       "/create_character", "/sync_user_data", "/get_mission",   "/keep_alive",
        "/start_mission", "/use_crystal", "/end_mission",      "/add_reward",     "/retire_mission"};
    int resultCode = std::find(known.begin(), known.end(), path) == known.end() && !CatalogueReply(path) ? 5 : 0;
    std::string key;
    {
        std::lock_guard<std::mutex> lock(mutex);
        key = sharedKey;
    }
    if (const ReplyValue* data = rec.outer.Find("data")) {
        if (const ReplyMap* map = data->AsMap()) {
            rec.data = *map;
        } else if (const std::string* text = data->AsText()) {
            rec.dataWasEncrypted = true;
            std::string bytes;
            if (key.empty() || !UnBase64(*text, bytes) || bytes.size() % 16 != 0 ||
                !ParseObject(StripZeros(AesEcb(key, bytes, false)), rec.data))
                resultCode = 4; // invalid params
        }
    }
    if (!plain && resultCode == 0) {
        // Session layer: the session must be open and the data sealed with its key.
        const ReplyValue* sid = rec.outer.Find("session_id");
        std::lock_guard<std::mutex> lock(mutex);
        if (!sid || !sid->AsText() || sessionId.empty() || *sid->AsText() != sessionId)
            resultCode = 6;
        else if (!rec.dataWasEncrypted)
            resultCode = 4;
    }

    Fault fault;
    bool faulted = false;
    std::string now;
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(rec);
        auto it = faults.find(path);
        if (it != faults.end() && !it->second.empty()) {
            fault = it->second.front();
            it->second.pop_front();
            faulted = true;
        }
        now = serverTime;
    }
    if (faulted && fault.kind == Fault::Kind::HttpStatus)
        return {fault.value, "", false};
    if (faulted && fault.kind == Fault::Kind::Hang)
        return {200, "", true};
    if (faulted && fault.kind == Fault::Kind::Garbage)
        return {200, std::string(37, 'x'), false};
    if (faulted && fault.kind == Fault::Kind::NotDeflate)
        return {200, AesEcb(payloadKey, std::string(32, '\x07'), true), false};
    if (faulted && fault.kind == Fault::Kind::NotJson)
        return {200, AesEcb(payloadKey, RawDeflate("<html>busy</html>"), true), false};
    if (faulted && fault.kind == Fault::Kind::Oversize)
        return {200, std::string(size_t(fault.value), '\0'), false};
    if (faulted && fault.kind == Fault::Kind::ResultCode)
        resultCode = fault.value;

    ReplyMap result;
    if (resultCode == 0)
        result = call(path, rec.data, resultCode);
    ReplyMap reply;
    reply.Set("result_code", resultCode);
    if (!(faulted && fault.kind == Fault::Kind::MissingField))
        reply.Set("app_version", "1.4.0");
    reply.Set("server_time", now);
    if (resultCode == 0 && !plain) {
        std::lock_guard<std::mutex> lock(mutex);
        std::string sealed = faulted && fault.kind == Fault::Kind::BadSessionResult
                                 ? "not*base64"
                                 : Base64(AesEcb(sharedKey, RawDeflate(WriteReplyJson(ReplyValue(result))), true));
        reply.Set("result", sealed);
    } else {
        reply.Set("result", ReplyValue(result));
    }
    return {200, AesEcb(payloadKey, RawDeflate(WriteReplyJson(ReplyValue(reply))), true), false};
}

ReplyMap TestGameServer::userJson() const {
    ReplyValue v;
    std::string error;
    std::string json = R"({"id":11,"user_id":123456,"name":")" + playerName + R"(","level":1,"experience":)" +
                       std::to_string(experience) +
                       R"(,"next_experience":900,"orbium_count":0,"limited_orbium_count":100,"friend_count":0,
        "limited_friend_count":50,"gift_count":0,"limited_gift_count":200,"bike_count":1,"limited_bike_count":40,
        "weapon_count":1,"limited_weapon_count":60,"gasoline":7,"max_gasoline":20,"crystal":)" +
                       std::to_string(crystal) + R"(,"kor":)" + std::to_string(kor) +
                       R"(,"ap":1,"limited_ap":9,"costume":[{"id":12,"name":3401}],
        "icon":[{"id":5,"name":6,"asset_bundle_name":"icon_5"}],"nationality":81,"introduction":"",
        "equip_weapon_id":0,"equip_bike_id":77,"equip_costume_id":12,"invite_code":4711,"set_preset_num":0,
        "preset_list":[{"equip_weapon_id":9,"equip_bike_id":77}],"uuid":"u-1"})";
    ParseReplyJson(json, v, error);
    return *v.AsMap();
}

ReplyMap TestGameServer::missionJson(int64_t id) const {
    ReplyValue v;
    std::string error;
    auto it = clearCounts.find(id);
    std::string json = R"({"id":)" + std::to_string(id) + R"(,"mission_category":0,"chapter_id":11,"theme":0,
        "name":1,"description":2,"stamina":5,"clear_rank":0,"clear_count":)" +
                       std::to_string(it == clearCounts.end() ? 0 : it->second) + R"(,"play_count":0,
        "mission_point":0,"mission_threshold_point":0,"asset_bundle_name":"a","demo_on_start":0,"recommend_item":{},
        "kor":1,"experience":1,"orbium_experience":1,"reward_items":null,"clear_condition":[]})";
    ParseReplyJson(json, v, error);
    return *v.AsMap();
}

ReplyList TestGameServer::itemRows() const {
    ReplyList rows;
    for (const auto& [itemId, count] : items) {
        ReplyValue v;
        std::string error;
        ParseReplyJson(R"({"id":)" + std::to_string(itemId * 10) + R"(,"item_id":)" + std::to_string(itemId) +
                           R"(,"name":12003,"use_type":6,"material_type":14,"rarity":2,"price":10,"count":)" +
                           std::to_string(count) + R"(,"is_new":false,"asset_bundle_name":"i"})",
                       v, error);
        rows.push_back(v);
    }
    return rows;
}

ReplyMap TestGameServer::call(const std::string& path, const ReplyMap& data, int& resultCode) {
    std::lock_guard<std::mutex> lock(mutex);
    ReplyMap r;
    auto tables = [&](std::initializer_list<std::pair<const char*, ReplyList>> entries) {
        ReplyMap t;
        for (const auto& [name, rows] : entries)
            t.Set(name, ReplyValue(rows));
        r.Set("tables", ReplyValue(t));
    };
    auto feverInfo = [&] {
        ReplyMap f;
        f.Set("friend_count", "0");
        f.Set("point", "0");
        f.Set("start_date", serverTime);
        return ReplyValue(f);
    };
    if (path == "/launch") {
        ReplyMap bundles;
        if (launchBundlesSet) {
            for (const auto& [file, version] : launchBundles) {
                ReplyMap entry;
                entry.Set("version", std::to_string(version)); // as text, as the client reads it
                bundles.Set(file, ReplyValue(entry));
            }
        } else {
            ReplyMap common;
            common.Set("version", "3");
            bundles.Set("common", ReplyValue(common));
        }
        r.Set("asset_bundle", ReplyValue(bundles));
        r.Set("apple_judging", launchBundlesSet && appleJudging);
    } else if (path == "/login") {
        sessionId = RandomHex(32);
        sharedKey = RandomHex(16);
        r.Set("session_id", sessionId);
        r.Set("shared_key", sharedKey);
        r.Set("one_recover_gasoline_time", "300");
        r.Set("keep_alive_second", "120");
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        r.Set("recover_supporter_gem", "5");
        r.Set("invite_limit", "10");
        r.Set("continue_mission_gem", "5");
        for (const char* key :
             {"extend_weapon_gem", "extend_bike_gem", "extend_orbium_gem", "extend_friend_gem", "extend_weapon_count",
              "extend_bike_count", "extend_orbium_count", "extend_friend_count", "recover_gasoline_gem",
              "extend_weapon_limit", "extend_bike_limit", "extend_orbium_limit"})
            r.Set(key, "10");
        r.Set("cache_clear", int64_t(0));
        r.Set("fever_time_time", "600");
        r.Set("usable_some_cooperation", "1");
        r.Set("purchase_amount", "0");
        r.Set("tutorial_progress", int64_t(created ? 3 : 0));
        // Item descriptions: a ticket, two veyl support items (the second without its rank), one recovery item and,
        // after a gap, one the client must not read.
        ReplyValue items;
        std::string error;
        ParseReplyJson(R"({"weapon_strengthen_ticket_asset_name":"t_ws","weapon_strengthen_ticket_rarity":4,
            "veyl_support_item_id_1":"501","veyl_support_item_asset_name_1":"v1","veyl_support_item_rarity_1":3,
            "veyl_support_item_rank_1":7,"veyl_support_item_id_2":"502","veyl_support_item_asset_name_2":"v2",
            "veyl_support_item_rarity_2":4,"supporter_recovery_item_id_0":"601",
            "supporter_recovery_item_asset_name_0":"r0","supporter_recovery_item_rarity_0":2,
            "supporter_recovery_item_icon_background_0":3,"supporter_recovery_item_effect_value_0":50,
            "supporter_recovery_item_id_2":"603"})",
                       items, error);
        for (const auto& [key, value] : items.AsMap()->Entries())
            r.Set(key, value);
        if (created) {
            r.Set("user", ReplyValue(userJson()));
            r.Set("fever_info", feverInfo());
        }
        tables({{"user_item", itemRows()}});
    } else if (path == "/create_character") {
        if (created) {
            resultCode = 26; // user already created
            return {};
        }
        const ReplyValue* name = data.Find("name");
        playerName = name && name->AsText() ? *name->AsText() : "";
        created = true;
        r.Set("user", ReplyValue(userJson()));
        r.Set("first_mission_id", int64_t(1001));
        tables({});
    } else if (path == "/sync_user_data") {
        tables({{"user_item", itemRows()}});
    } else if (path == "/get_mission") {
        tables({{"mission", {ReplyValue(missionJson(1001)), ReplyValue(missionJson(1002))}}});
    } else if (path == "/keep_alive") {
        r.Set("user", ReplyValue(userJson()));
        r.Set("fever_info", feverInfo());
    } else if (path == "/start_mission") {
        const ReplyValue* id = data.Find("mission_id");
        if (!id || !id->AsInt() || !clearCounts.count(*id->AsInt())) {
            resultCode = 71; // mission not exist
            return {};
        }
        lastStartedMission = *id->AsInt();
        r.Set("user", ReplyValue(userJson()));
        ReplyValue start;
        std::string error;
        ParseReplyJson(std::string(R"({"clear_condition":[{"target_id":7,"need_value":"10","type":"1"}],
            "user_item":[],"user_supporter":[)") +
                           kSupporterRow + R"(],"weapon_skill":[{"type":2,"skill_value":5}],
            "rare_drop":[{"entry_index":3,"drop_type":1,"drop_flg":true,"drop_limit_count":2,"lap_count":1}],
            "raid_boss_parameter":[{"key":"hp","value":900}]})",
                       start, error);
        for (const auto& [key, value] : start.AsMap()->Entries())
            r.Set(key, value);
        tables({{"mission", {ReplyValue(missionJson(lastStartedMission))}}});
    } else if (path == "/use_crystal") {
        if (crystal < 5) {
            resultCode = 39; // crystal not enough
            return {};
        }
        crystal -= 5;
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
    } else if (path == "/end_mission") {
        const ReplyValue* id = data.Find("mission_id");
        if (!id || !id->AsInt() || *id->AsInt() != lastStartedMission || !data.ContainsKey("clear_time")) {
            resultCode = 72; // end mission parameter invalid
            return {};
        }
        clearCounts[lastStartedMission] += 1;
        experience += 50;
        r.Set("user", ReplyValue(userJson()));
        ReplyValue result;
        std::string error;
        ParseReplyJson(std::string(R"({"is_level_up":false,"clear_rank":"3","hit_pocket":2,"add_kor":100,
            "add_experience":50,"add_orbium_experience":5,"pre_level":1,"pre_experience":0,"pre_next_experience":900,
            "score":800,"max_score":1000,"evaluation_parameter":[{"evaluation_type":"4","score":10,"max_score":20}],
            "orbium_growth_parameter":[],"reward":[)") +
                           kPocket + R"(,{"type":0}],"is_item_bonus":false,
            "mission_point":3,"add_mission_point":1,"user_gift":[],)" +
                           kRouletteGems + "}",
                       result, error);
        for (const auto& [key, value] : result.AsMap()->Entries())
            r.Set(key, value);
        tables({{"mission", {ReplyValue(missionJson(lastStartedMission))}}});
    } else if (path == "/add_reward") {
        const ReplyValue* pockets = data.Find("select_pockets");
        if (!pockets || !pockets->AsList()) {
            resultCode = 198; // add reward invalid
            return {};
        }
        for (const ReplyValue& pocket : *pockets->AsList()) {
            const ReplyMap* p = pocket.AsMap();
            const ReplyValue* itemId = p ? p->Find("item_id") : nullptr;
            const ReplyValue* count = p ? p->Find("item_count") : nullptr;
            if (!itemId || !itemId->AsInt() || !count || !count->AsInt()) {
                resultCode = 198;
                return {};
            }
            items[*itemId->AsInt()] += *count->AsInt();
        }
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        tables({{"user_item", itemRows()}});
    } else if (path == "/retire_mission") {
        lastStartedMission = 0;
        r.Set("user", ReplyValue(userJson()));
    } else if (const std::string* extra = CatalogueReply(path)) {
        // The player's record, gem counts, a fever record, "quality" and the item rows, then the call's own members.
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        r.Set("quality", int64_t(1));
        r.Set("fever_info", feverInfo());
        tables({{"user_item", itemRows()}});
        ReplyValue members;
        std::string error;
        ParseReplyJson(*extra, members, error);
        for (const auto& [key, value] : members.AsMap()->Entries())
            r.Set(key, value);
    } else {
        resultCode = 5;
    }
    return r;
}
