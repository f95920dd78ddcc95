#include "tools/gameserver/TestGameServer.h"

#include "tools/serverhttp/ServerHttp.h"

#include "tools/gameserver/DuelRoutes.h"
#include "tools/gameserver/Prizes.h"
#include "tools/gameserver/RaidRouletteRoutes.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <stdexcept>

namespace {

// One limit on each part of a request: its head (the request line and headers) and, apart, its body, so that a body
// of exactly the limit is served whatever its head holds.
constexpr size_t kMaxBodyBytes = 1u << 20;
constexpr size_t kMaxHeadBytes = 64u << 10;

const std::vector<std::string>& PlainPaths() {
    static const std::vector<std::string> paths = {
        "/launch", "/login", "/create_character", "/get_support_page_url", "/get_inherit_unique_id", "/send_redis"};
    return paths;
}

// The calls the server answers from its own state (with their fixture members added); every other call that
// replies.json lists answers from the fixtures alone.
const std::vector<std::string>& StatefulPaths() {
    static const std::vector<std::string> paths = {
        "/launch",        "/login",       "/create_character", "/sync_user_data", "/get_mission",   "/keep_alive",
        "/start_mission", "/use_crystal", "/end_mission",      "/add_reward",     "/retire_mission"};
    return paths;
}

bool IsStateful(const std::string& path) {
    return std::find(StatefulPaths().begin(), StatefulPaths().end(), path) != StatefulPaths().end();
}

// The path as logged: no query, printable characters only, bounded.
std::string LoggedPath(const std::string& path) {
    std::string out;
    for (char c : path.substr(0, path.find('?'))) {
        if (out.size() == 80) {
            out += "...";
            break;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '_' || c == '-' || c == '.';
        out += plain ? c : '?';
    }
    return out.empty() ? "?" : out;
}

const char* FaultName(TestGameServer::Fault::Kind kind) {
    switch (kind) {
    case TestGameServer::Fault::Kind::ResultCode:
        return "result-code";
    case TestGameServer::Fault::Kind::HttpStatus:
        return "http-status";
    case TestGameServer::Fault::Kind::Hang:
        return "hang";
    case TestGameServer::Fault::Kind::Garbage:
        return "garbage";
    case TestGameServer::Fault::Kind::NotDeflate:
        return "not-deflate";
    case TestGameServer::Fault::Kind::NotJson:
        return "not-json";
    case TestGameServer::Fault::Kind::MissingField:
        return "missing-field";
    case TestGameServer::Fault::Kind::BadSessionResult:
        return "bad-session-result";
    case TestGameServer::Fault::Kind::Oversize:
        return "oversize";
    }
    return "?";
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A form value's escapes undone; false for a '%' not followed by two hex digits (the request is refused then).
bool UrlDecode(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            if (i + 2 >= s.size())
                return false;
            const int high = HexDigit(s[i + 1]), low = HexDigit(s[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return true;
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

namespace {
GameFixtures LoadDefaultFixtures() {
    GameFixtures fixtures;
    std::string error;
    if (!LoadGameFixtures(DefaultGameFixtureFolder(), fixtures, error))
        throw std::runtime_error("test game server: " + error);
    return fixtures;
}

bool WholeNumber(const ReplyMap& row, const char* key) {
    const ReplyValue* v = row.Find(key);
    return v != nullptr && v->AsInt() != nullptr;
}
} // namespace

bool TestGameServer::CheckFixtures(const GameFixtures& f, std::string& error) {
    auto fail = [&](const std::string& table, size_t row, const std::string& what) {
        error = table + ".json: row " + std::to_string(row) + ": " + what;
        return false;
    };
    const ReplyList* users = f.Table("users");
    if (users == nullptr || users->empty()) {
        error = "users.json: no row for the player";
        return false;
    }
    for (const char* key : {"experience", "crystal", "kor"})
        if (!WholeNumber(*(*users)[0].AsMap(), key))
            return fail("users", 0, std::string("\"") + key + "\" is not a whole number");
    std::set<int64_t> seen;
    // The missions of the first rows' file, then the chapters' normal missions (mission_chapters.json).
    for (const char* table : {"missions", "mission_chapters", "mission_events"})
        if (const ReplyList* missions = f.Table(table)) {
            for (size_t i = 0; i < missions->size(); ++i) {
                const ReplyMap& row = *(*missions)[i].AsMap();
                if (!WholeNumber(row, "id") || !WholeNumber(row, "clear_count"))
                    return fail(table, i, "\"id\" and \"clear_count\" must be whole numbers");
                if (!seen.insert(*row["id"].AsInt()).second)
                    return fail(table, i, "a second mission " + std::to_string(*row["id"].AsInt()));
            }
        }
    const ReplyList* items = f.Table("items");
    if (items == nullptr || items->empty()) {
        error = "items.json: no row (the first is the pattern of new items)";
        return false;
    }
    seen.clear();
    for (size_t i = 0; i < items->size(); ++i) {
        const ReplyMap& row = *(*items)[i].AsMap();
        if (!WholeNumber(row, "item_id") || !WholeNumber(row, "count"))
            return fail("items", i, "\"item_id\" and \"count\" must be whole numbers");
        if (!seen.insert(*row["item_id"].AsInt()).second)
            return fail("items", i, "a second row for item " + std::to_string(*row["item_id"].AsInt()));
    }
    return true;
}

TestGameServer::TestGameServer(std::string key) : TestGameServer(std::move(key), LoadDefaultFixtures()) {}

TestGameServer::TestGameServer(std::string key, GameFixtures loaded)
    : payloadKey(std::move(key)), fixtures(std::move(loaded)) {
    std::string error;
    if (!CheckFixtures(fixtures, error))
        throw std::runtime_error("test game server: " + error);
    userRow = *(*fixtures.Table("users"))[0].AsMap();
    experience = *userRow["experience"].AsInt();
    crystal = *userRow["crystal"].AsInt();
    kor = *userRow["kor"].AsInt();
    for (const char* table : {"missions", "mission_chapters", "mission_events"})
        if (const ReplyList* missions = fixtures.Table(table)) {
            for (const ReplyValue& row : *missions) {
                const int64_t id = *row.AsMap()->Find("id")->AsInt();
                missionRows[id] = *row.AsMap();
                missionOrder.push_back(id);
                if (std::string_view(table) == "mission_chapters" && firstChapterMission == 0)
                    firstChapterMission = id;
                clearCounts[id] = *row.AsMap()->Find("clear_count")->AsInt();
            }
        }
    if (const ReplyList* supporters = fixtures.Table("mission_supporters"))
        for (const ReplyValue& row : *supporters)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && m->Find("id") && m->Find("id")->AsInt())
                supporterRows[*m->Find("id")->AsInt()] = *m;
    for (const ReplyValue& row : *fixtures.Table("items")) {
        const int64_t id = *row.AsMap()->Find("item_id")->AsInt();
        itemRowsById[id] = *row.AsMap();
        items[id] = *row.AsMap()->Find("count")->AsInt();
    }
    // The customisation materials (custom_materials.json), the player's as the other items are, for a player whose
    // record carries the customisation presets (a fixture folder's own player keeps only its items).
    if (const ReplyList* materials = fixtures.Table("custom_materials");
        materials != nullptr && userRow.ContainsKey("preset_list"))
        for (const ReplyValue& row : *materials)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && RequestInt(*m, "item_id") && RequestInt(*m, "count")) {
                itemRowsById[*RequestInt(*m, "item_id")] = *m;
                items[*RequestInt(*m, "item_id")] = *RequestInt(*m, "count");
            }
    // What the roulettes' parts packs and the bracing plate are (prize_items.json): descriptions only, none held, so
    // that a won prize is the player's row of its own kind, name and price, not a copy of the first item's.
    if (const ReplyList* prizes = fixtures.Table("prize_items"))
        for (const ReplyValue& row : *prizes)
            if (const ReplyMap* m = row.AsMap(); m != nullptr && RequestInt(*m, "item_id"))
                itemRowsById.emplace(*RequestInt(*m, "item_id"), *m);

    listenSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listenSocket < 0 || ::bind(listenSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenSocket, SOMAXCONN) != 0) // a burst of clients waits to be accepted rather than being reset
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
    connections.WakeAll();
    if (acceptThread.joinable())
        acceptThread.join();
    connections.Reap(true);
    if (listenSocket >= 0)
        ::close(listenSocket);
    if (keptState != nullptr)
        std::fclose(keptState);
}

int64_t TestGameServer::supporterOf(const ReplyMap& data) {
    const ReplyValue* sid = data.Find("user_supporter_id");
    if (sid == nullptr)
        return 0;
    if (sid->AsInt())
        return *sid->AsInt();
    const std::string* text = sid->AsText();
    return text != nullptr ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

bool TestGameServer::interruptPending() const {
    if (interruptDone)
        return false;
    if (switches.rouletteInterruptMissionId != 0)
        return true;
    const ReplyMap* login = fixtures.Reply("/login");
    const ReplyValue* flag = login != nullptr ? login->Find("is_roulette_interrupt") : nullptr;
    return flag != nullptr && flag->AsBool() && *flag->AsBool();
}

void TestGameServer::FinishRequestsInService() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (unlogged.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestGameServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

void TestGameServer::SetLaunchBundles(std::vector<std::pair<std::string, int32_t>> serverFileVersions, bool judging) {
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
    if (clockStarted) {
        clockBase = serverTime;
        clockStarted = std::chrono::steady_clock::now();
    }
}
void TestGameServer::SetServerClockRunning(bool running) {
    std::lock_guard<std::mutex> lock(mutex);
    clockBase = serverTime;
    if (running)
        clockStarted = std::chrono::steady_clock::now();
    else
        clockStarted.reset();
}
namespace {
// A heap block of `bytes`, as the allocator spends it (a header, 16-byte steps).
size_t Block(size_t bytes) {
    return bytes == 0 ? 0 : (bytes + 16 + 15) / 16 * 16;
}
size_t TextFootprint(const std::string& text) {
    return text.capacity() > 15 ? Block(text.capacity() + 1) : 0; // short texts live inside the string
}
size_t ValueFootprint(const ReplyValue& value);
size_t MapFootprint(const ReplyMap& map) {
    size_t bytes = Block(map.Entries().capacity() * sizeof(std::pair<std::string, ReplyValue>));
    // The index table past a few members: at most half full, four bytes a slot.
    if (map.Entries().size() > 8)
        bytes += Block(map.Entries().size() * 2 * sizeof(uint32_t));
    for (const auto& [key, value] : map.Entries())
        bytes += TextFootprint(key) + ValueFootprint(value);
    return bytes;
}
size_t ValueFootprint(const ReplyValue& value) {
    if (const std::string* text = value.AsText())
        return TextFootprint(*text);
    if (const ReplyList* list = value.AsList()) {
        size_t bytes = Block(sizeof(ReplyList) + 16) + Block(list->capacity() * sizeof(ReplyValue));
        for (const ReplyValue& item : *list)
            bytes += ValueFootprint(item);
        return bytes;
    }
    if (const ReplyMap* map = value.AsMap())
        return Block(sizeof(ReplyMap) + 16) + MapFootprint(*map);
    return 0;
}
} // namespace

size_t TestGameServer::RequestFootprint(const Received& rec) {
    return sizeof(Received) + TextFootprint(rec.path) + TextFootprint(rec.outerJson) + MapFootprint(rec.outer) +
           MapFootprint(rec.data);
}
void TestGameServer::SetKeptRequestBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    received.SetMaxBytes(bytes);
}
size_t TestGameServer::KeptRequestBytes() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received.Bytes();
}
std::vector<TestGameServer::Received> TestGameServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Received> kept;
    received.ForEach([&](const Received& rec) { kept.push_back(rec); });
    return kept;
}
bool TestGameServer::CharacterCreated() const {
    std::lock_guard<std::mutex> lock(mutex);
    return created;
}
int64_t TestGameServer::Crystal() const {
    std::lock_guard<std::mutex> lock(mutex);
    return crystal;
}
int64_t TestGameServer::Kor() const {
    std::lock_guard<std::mutex> lock(mutex);
    return kor;
}
void TestGameServer::SetCrystals(int64_t gems) {
    std::lock_guard<std::mutex> lock(mutex);
    crystal = gems;
}
int64_t TestGameServer::ClearCount(int64_t missionId) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = clearCounts.find(missionId);
    return it == clearCounts.end() ? -1 : it->second;
}
std::vector<std::string> TestGameServer::LogLines() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return {logLines.begin(), logLines.end()};
}
void TestGameServer::SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(logMutex);
    logSink = std::move(sink);
}
void TestGameServer::log(const std::string& path, int status, int resultCode, const char* fault) {
    std::string line = LoggedPath(path) + " http=" + (status > 0 ? std::to_string(status) : "none") +
                       " result=" + (resultCode >= 0 ? std::to_string(resultCode) : "none");
    if (fault != nullptr)
        line += std::string(" fault=") + fault;
    line += TakeShopLogNote();
    std::lock_guard<std::mutex> lock(logMutex);
    logLines.push_back(line);
    if (logLines.size() > kKeptRecords)
        logLines.pop_front();
    if (logSink)
        logSink(line);
}
std::string TestGameServer::SharedKey() const {
    std::lock_guard<std::mutex> lock(mutex);
    return sharedKey;
}

void TestGameServer::OpenSession(std::string id, std::string key) {
    std::lock_guard<std::mutex> lock(mutex);
    sessionId = std::move(id);
    sharedKey = std::move(key);
}

void TestGameServer::acceptLoop() {
    // At the cap, a connection waits a moment for one in service to end (a client that has its reply can be a step
    // ahead of the thread that sent it), then is refused without a thread; while it waits, a slot whose request head
    // has not come within a moment gives way (408), so silent or trickling clients cannot hold every slot.
    server_http::AcceptConnections(
        listenSocket, connections, stopping, std::chrono::seconds(2),
        [this](int socket) {
            static const std::string kBusy = "HTTP/1.1 503 Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            log("", 503, -1, "busy");
            SendAll(socket, kBusy);
        },
        [this](int socket, std::chrono::steady_clock::time_point accepted) {
            ++unlogged; // before its thread starts: FinishRequestsInService waits for it
            return [this, socket, accepted] { serve(socket, accepted); };
        });
}

void TestGameServer::serve(int socket, std::chrono::steady_clock::time_point accepted) {
    // The whole request within 10 s; its head sooner while connections wait for a slot.
    const server_http::Request request = server_http::ReadRequest(
        socket, {kMaxHeadBytes, &connections.Pressed(), &stopping}, kMaxBodyBytes, accepted);
    Reply reply{400, "", false, -1, nullptr};
    if (request.outcome == server_http::Request::kGaveWay)
        reply = {408, "", false, -1, "head"};
    std::string path;
    if (request.outcome == server_http::Request::kRead) {
        std::string requestLine = request.head.substr(0, request.head.find("\r\n"));
        size_t s1 = requestLine.find(' '), s2 = requestLine.find(' ', s1 + 1);
        path = s1 == std::string::npos ? std::string() : requestLine.substr(s1 + 1, s2 - s1 - 1);
        reply = handle(path, request.body);
    }
    // Logged before the reply goes out, so a client that has its reply finds the line.
    log(path, reply.hang ? 0 : reply.status, reply.resultCode, reply.fault);
    --unlogged;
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
        return {400, "", false, -1, nullptr};
    std::string cipherBytes, param;
    if (!UrlDecode(form.substr(6), param) || !UnBase64(param, cipherBytes) || cipherBytes.size() % 16 != 0)
        return {400, "", false, -1, nullptr};
    Received rec;
    rec.path = path;
    rec.outerJson = StripZeros(AesEcb(payloadKey, cipherBytes, false));
    if (!ParseObject(rec.outerJson, rec.outer))
        return {400, "", false, -1, nullptr};

    bool plain = false;
    for (const std::string& p : PlainPaths())
        plain = plain || p == path;
    int resultCode = !IsStateful(path) && !fixtures.Reply(path) ? 5 : 0;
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
    const size_t footprint = RequestFootprint(rec); // outside the lock: it walks every value
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.Push(rec, footprint);
        auto it = faults.find(path);
        if (it != faults.end() && !it->second.empty()) {
            fault = it->second.front();
            it->second.pop_front();
            faulted = true;
        }
        if (clockStarted) {
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - *clockStarted);
            serverTime = GiftTimeAfter(clockBase, int64_t(seconds.count()));
        }
        now = serverTime;
    }
    // A result code of 0 is a call let through as it is, queued so that a later refusal of the path has its place.
    if (faulted && fault.kind == Fault::Kind::ResultCode && fault.value == 0)
        faulted = false;
    const char* faultName = faulted ? FaultName(fault.kind) : nullptr;
    if (faulted && fault.kind == Fault::Kind::HttpStatus)
        return {fault.value, "", false, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::Hang)
        return {0, "", true, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::Garbage)
        return {200, std::string(37, 'x'), false, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::NotDeflate)
        return {200, AesEcb(payloadKey, std::string(32, '\x07'), true), false, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::NotJson)
        return {200, AesEcb(payloadKey, RawDeflate("<html>busy</html>"), true), false, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::Oversize)
        return {200, std::string(size_t(fault.value), '\0'), false, -1, faultName};
    if (faulted && fault.kind == Fault::Kind::ResultCode)
        resultCode = fault.value;

    ReplyMap result;
    if (resultCode == 0)
        result = call(path, rec.data, resultCode);
    ReplyMap reply;
    reply.Set("result_code", resultCode);
    if (!(faulted && fault.kind == Fault::Kind::MissingField)) {
        // The server accepts the client's version and names it back.
        const ReplyValue* version = rec.outer.Find("app_version");
        reply.Set("app_version", version && version->AsText() ? *version->AsText() : std::string("1.7.0"));
    }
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
    return {200, AesEcb(payloadKey, RawDeflate(WriteReplyJson(ReplyValue(reply))), true), false, resultCode, faultName};
}

ReplyMap TestGameServer::userJson() const {
    ReplyMap user = userRow;
    user.Set("name", playerName);
    user.Set("experience", experience);
    user.Set("crystal", crystal);
    user.Set("kor", kor);
    // The forced tutorial (where the player's row describes one) runs unless the player skipped it at creation.
    if (const ReplyValue* given = userRow.Find("tutorial_force_progress");
        given != nullptr && given->AsList() != nullptr && !given->AsList()->empty() &&
        (*given->AsList())[0].AsMap() != nullptr) {
        ReplyMap tutorial = *(*given->AsList())[0].AsMap();
        tutorial.Set("is_force", inForcedTutorial());
        tutorial.Set("force_progress", tutorialSkip ? kTutorialEnd : forceProgress);
        user.Set("tutorial_force_progress", ReplyValue(ReplyList{ReplyValue(tutorial)}));
    }
    customAmendUser(user);
    giftAmendUser(user);
    if (raidsOn)
        user.Set("raid_kill_count", int64_t(killedRaids.size())); // the raid bosses the player's battles killed
    return user;
}

int64_t TestGameServer::tutorialProgress() const {
    // 3 and above: created and past the tutorial; 0 with a user: created, tutorial not finished.
    return created && !inForcedTutorial() ? 3 : 0;
}

bool TestGameServer::inForcedTutorial() const {
    return !tutorialSkip && forceProgress < kTutorialEnd;
}

void TestGameServer::advanceTutorial(int64_t mission, int64_t from, int64_t to) {
    // Only the prologue moves the forced tutorial: this world has none of its later missions, so the prologue's
    // reward ends it.
    if (created && inForcedTutorial() && mission == firstMissionId() && forceProgress <= from)
        forceProgress = to;
}

std::string TestGameServer::FirstMissionBundle() const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto row = missionRows.find(firstMissionId());
    const ReplyValue* name = row != missionRows.end() ? row->second.Find("asset_bundle_name") : nullptr;
    return name != nullptr && name->AsText() != nullptr ? *name->AsText() : std::string();
}

int64_t TestGameServer::firstMissionId() const {
    // The forced tutorial's first mission (its prologue) is the world's first mission: the first of the chapters'
    // missions (mission_chapters.json). The rows of missions.json exercise the protocol and name no bundle the world
    // builds; a fixture folder without chapter missions starts its first row.
    return firstChapterMission != 0 ? firstChapterMission : missionOrder.empty() ? 0 : missionOrder.front();
}

void TestGameServer::loginSwitches(ReplyMap& r) const {
    // The notices page the home screen's information button shows in the web view.
    r.Set("information_url", std::string(InformationUrl));
    if (!giftState.inviteTiers.empty())
        r.Set("invite_info", ReplyValue(giftInviteInfo()));
    if (giftState.weaponLimitLargest >= 0)
        r.Set("extend_weapon_limit", std::to_string(giftState.weaponLimitLargest));
    if (switches.rouletteInterruptMissionId != 0) {
        r.Set("is_roulette_interrupt", true);
        r.Set("interrupt_mission_id", switches.rouletteInterruptMissionId);
    }
    if (!switches.informationUpdateTime.empty())
        r.Set("information_update_time", switches.informationUpdateTime);
    if (switches.campaignLoginBonus) {
        // Texts of login bonuses are localisation keys given as numbers (the client reads their decimal text).
        auto bonus = [](int64_t itemType, int64_t count, int64_t name) {
            ReplyMap b;
            b.Set("item_type", itemType);
            b.Set("item_id", int64_t(0));
            b.Set("name", name);
            b.Set("rarity", int64_t(1));
            b.Set("icon_background", int64_t(0));
            b.Set("count", count);
            b.Set("level", int64_t(0));
            b.Set("composition_count", int64_t(0));
            b.Set("asset_bundle_name", std::string());
            b.Set("footer", int64_t(900003));
            return ReplyValue(b);
        };
        ReplyMap campaign;
        campaign.Set("campaign_name", int64_t(900001));
        campaign.Set("today_bonus", bonus(2, 5, 900002));   // gems
        campaign.Set("next_bonus", bonus(1, 1000, 900002)); // kor
        r.Set("campaign_login_bonus", ReplyValue(campaign));
    }
    // The ranking event's record: with a bonus time the player has no standing yet; otherwise rank 1234 with 1250
    // points (the ranking event detail's next reward is the 2,000-point tier of home_events.json).
    ReplyMap ranking;
    const bool bonus = switches.bonusTimeMinutes > 0;
    ranking.Set("ranking_event_state", int64_t(1));
    // The ranks the ranking list's range window offers besides the top and the player's own.
    ranking.Set("total_ranking_start_rank",
                ReplyValue(ReplyList{ReplyValue(int64_t(1)), ReplyValue(int64_t(101)), ReplyValue(int64_t(1001))}));
    ranking.Set("daily_ranking_start_rank", ReplyValue(ReplyList{ReplyValue(int64_t(1)), ReplyValue(int64_t(101))}));
    ranking.Set("first_half_ranking_start_rank",
                ReplyValue(ReplyList{ReplyValue(int64_t(1)), ReplyValue(int64_t(501))}));
    ranking.Set("my_ranking", bonus ? int64_t(0) : int64_t(1234));
    ranking.Set("my_point", std::string(bonus ? "0" : "1250"));
    ranking.Set("my_group", int64_t(0));
    ranking.Set("is_result_announcement", switches.rankingResult);
    ranking.Set("bonus_time_start_date", serverTime);
    ranking.Set("bonus_time", switches.bonusTimeMinutes * 60);
    r.Set("ranking_event_info", ReplyValue(ranking));
}

void TestGameServer::SetLoginSwitches(LoginSwitches s) {
    std::lock_guard<std::mutex> lock(mutex);
    switches = std::move(s);
}

ReplyMap TestGameServer::missionJson(int64_t id) const {
    ReplyMap mission = missionRows.at(id);
    auto it = clearCounts.find(id);
    mission.Set("clear_count", it == clearCounts.end() ? int64_t(0) : it->second);
    if (const auto kept = missionPoints.find(id); kept != missionPoints.end())
        mission.Set("mission_point", kept->second);
    if (const auto kept = clearRanks.find(id); kept != clearRanks.end())
        mission.Set("clear_rank", kept->second);
    if (const auto played = playCounts.find(id); played != playCounts.end()) {
        const ReplyValue* listed = mission.Find("play_count");
        mission.Set("play_count", (listed != nullptr ? WholeOf(*listed) : 0) + played->second);
    }
    return mission;
}

ReplyList TestGameServer::itemRows() const {
    ReplyList rows;
    for (const auto& [itemId, count] : items) {
        auto known = itemRowsById.find(itemId);
        ReplyMap row;
        if (known != itemRowsById.end()) {
            row = known->second;
        } else {
            // An item the fixtures do not list takes the first row's description.
            row = *(*fixtures.Table("items"))[0].AsMap();
            row.Set("id", itemId * 10);
            row.Set("item_id", itemId);
        }
        row.Set("count", count);
        rows.push_back(ReplyValue(std::move(row)));
    }
    return rows;
}

void TestGameServer::addFixtureMembers(const std::string& path, ReplyMap& reply, std::string_view except) const {
    if (const ReplyMap* members = fixtures.Reply(path))
        for (const auto& [key, value] : members->Entries())
            if (key != except)
                reply.Set(key, value);
}

namespace {
// One kept call as a line of the state file: its server time, its path and its fields, tab-separated (raw tabs and
// line breaks never stand inside a JSON text, so the fields' JSON loses nothing without them).
std::string KeptCallLine(const std::string& time, const std::string& path, const ReplyMap& data) {
    std::string json = WriteReplyJson(ReplyValue(data));
    std::erase_if(json, [](char c) { return c == '\n' || c == '\t' || c == '\r'; });
    return time + '\t' + path + '\t' + json + '\n';
}
} // namespace

ReplyMap TestGameServer::call(const std::string& path, const ReplyMap& data, int& resultCode) {
    std::lock_guard<std::mutex> lock(mutex);
    ReplyMap r = route(path, data, resultCode);
    if (keptState != nullptr) {
        const std::string line = KeptCallLine(serverTime, path, data);
        std::fwrite(line.data(), 1, line.size(), keptState);
        std::fflush(keptState);
    }
    return r;
}

bool TestGameServer::KeepState(const std::string& path, std::string& error) {
    std::lock_guard<std::mutex> lock(mutex);
    if (keptState != nullptr) {
        error = "the state is already kept in a file";
        return false;
    }
    std::string text;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        const bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed) {
            error = "cannot read " + path;
            return false;
        }
    } else if (errno != ENOENT) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // Every line is checked before any is played: a file that is not a state file changes nothing and is named.
    struct Kept {
        std::string time, path;
        ReplyMap data;
    };
    std::vector<Kept> calls;
    size_t keptBytes = 0;
    for (size_t at = 0, number = 1; at < text.size(); ++number) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            // A last line cut short (a server killed while it wrote it) is left out: one that begins as a kept
            // call's time does. Anything else is not a state file, and it is left as it is.
            const std::string tail = text.substr(at, 19);
            const std::string form = "0000/00/00 00:00:00";
            for (size_t i = 0; i < tail.size(); ++i)
                if (form[i] == '0' ? !std::isdigit(static_cast<unsigned char>(tail[i])) : tail[i] != form[i]) {
                    error = path + " line " + std::to_string(number) + " is not a kept call";
                    return false;
                }
            break;
        }
        const std::string line = text.substr(at, end - at);
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        Kept kept;
        if (tab2 == std::string::npos || tab1 != 19 || line[tab1 + 1] != '/' ||
            !ParseObject(line.substr(tab2 + 1), kept.data)) {
            error = path + " line " + std::to_string(number) + " is not a kept call";
            return false;
        }
        kept.time = line.substr(0, tab1);
        kept.path = line.substr(tab1 + 1, tab2 - tab1 - 1);
        calls.push_back(std::move(kept));
        at = end + 1;
        keptBytes = at;
    }
    // The calls played again, each at the time it was answered, leave the player as the last server left it.
    const std::string timeNow = serverTime;
    for (const Kept& kept : calls) {
        serverTime = kept.time;
        int resultCode = 0;
        route(kept.path, kept.data, resultCode);
    }
    // The clock goes on from the later of the last call's time and the time set, so that a day's login bonus and
    // every countdown move on across runs rather than back.
    serverTime = !calls.empty() && calls.back().time > timeNow ? calls.back().time : timeNow;
    clockBase = serverTime;
    if (clockStarted)
        clockStarted = std::chrono::steady_clock::now();
    // A cut line is dropped from the file too, so that the next call starts a line of its own.
    if (keptBytes != text.size() && truncate(path.c_str(), off_t(keptBytes)) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    keptState = std::fopen(path.c_str(), "ab");
    if (keptState == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

ReplyMap TestGameServer::route(const std::string& path, const ReplyMap& data, int& resultCode) {
    ReplyMap r;
    endKorPending = false; // a refused end credits nothing
    auto tables = [&](std::initializer_list<std::pair<const char*, ReplyList>> entries) {
        ReplyMap t;
        for (const auto& [name, rows] : entries)
            t.Set(name, ReplyValue(rows));
        r.Set("tables", ReplyValue(t));
    };
    auto feverInfo = [&] {
        ReplyMap f;
        f.Set("friend_count", "0");
        f.Set("point", std::to_string(customState.feverPoint));
        f.Set("start_date", serverTime);
        return ReplyValue(f);
    };
    if (auto duel =
            DuelRoute(path, data, {crystal, continuePrice(), raidStates, [this] { return userJson(); }}, resultCode))
        return *duel;
    if (shopCall(path, data, r, resultCode))
        return r;
    if (customCall(path, data, r, resultCode))
        return r;
    if (giftCall(path, data, r, resultCode)) {
        customEquipmentAmend(path, r, resultCode);
        return r;
    }
    if (auto raid = RaidRouletteRoute(path, data,
                                      {crystal, kor, items, raidStates, fixtures.Reply("/add_raid_reward"),
                                       [this] { return userJson(); }, [this] { return itemRows(); }},
                                      resultCode)) {
        if (resultCode == 0)
            raidRouletteAmend(*raid);
        return *raid;
    }
    if (rankingRaidCall(path, data, r, resultCode))
        return resultCode != 0 ? ReplyMap() : r;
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
        addFixtureMembers(path, r);
        r.Set("free_jem", crystal);
        r.Set("tutorial_progress", tutorialProgress());
        if (created) {
            r.Set("user", ReplyValue(userJson()));
            r.Set("fever_info", feverInfo());
            if (inForcedTutorial())
                r.Set("first_mission_id", firstMissionId());
        }
        loginSwitches(r);
        if (created)
            giftAmendLogin(r);
        raidAmendLogin(r);
        tables({{"user_item", itemRows()}});
    } else if (path == "/create_character") {
        if (created) {
            resultCode = 26; // user already created
            return {};
        }
        const ReplyValue* name = data.Find("name");
        playerName = name && name->AsText() ? *name->AsText() : "";
        const ReplyValue* skip = data.Find("tutorial_skip");
        tutorialSkip = skip && ((skip->AsBool() && *skip->AsBool()) || (skip->AsInt() && *skip->AsInt() != 0));
        created = true;
        r.Set("user", ReplyValue(userJson()));
        r.Set("tutorial_progress", tutorialProgress());
        r.Set("first_mission_id", firstMissionId());
        if (customState.feverPoint != 0) // a fever point given at start (--fever-point) reaches a new player too
            r.Set("fever_info", feverInfo());
        // The new player's login came before the character: the character's creation is that day's first login
        // with a character, so it brings the day's login bonus.
        giftAmendLogin(r);
        tables({});
    } else if (path == "/sync_user_data") {
        // The equipped weapon, bike and costume: the fixture rows the player's record names.
        auto equipped = [&](const char* table, const char* key) {
            ReplyList rows;
            const ReplyValue* id = userRow.Find(key);
            if (const ReplyList* all = fixtures.Table(table); all != nullptr && id != nullptr && id->AsInt())
                for (const ReplyValue& row : *all)
                    if (const ReplyMap* m = row.AsMap(); m != nullptr && m->Find("id") && m->Find("id")->AsInt() &&
                                                         *m->Find("id")->AsInt() == *id->AsInt())
                        rows.push_back(row);
            return rows;
        };
        // The events running now (home screen banners) and the mission fixtures' supporters
        // (mission_supporters.json), with their sortie times as the server keeps them.
        const ReplyList* events = fixtures.Table("home_events");
        ReplyList supporters;
        for (const auto& [id, row] : supporterRows)
            supporters.push_back(ReplyValue(row));
        std::vector<std::pair<std::string, ReplyList>> synced = {
            {"user_item", itemRows()},
            {"event", events != nullptr ? *events : ReplyList()},
            {"event_mission", eventMissionRows()},
            {"daily_mission_chapter",
             fixtures.Table("daily_chapters") ? *fixtures.Table("daily_chapters") : ReplyList()},
            {"user_weapon", equipped("weapons", "equip_weapon_id")},
            {"user_bike", equipped("bikes", "equip_bike_id")},
            {"user_costume", equipped("costumes", "equip_costume_id")}};
        if (!supporters.empty())
            synced.emplace_back("user_supporter", supporters);
        // The player's orbiums (user_orbiums.json, which a fixture folder of its own gives): the rows the equipped
        // weapon's slots name by their ids.
        if (const ReplyList* orbiums = fixtures.Table("user_orbiums"); orbiums != nullptr && !orbiums->empty())
            synced.emplace_back("user_orbium", *orbiums);
        ReplyMap syncedTables;
        for (const auto& [name, rows] : synced)
            syncedTables.Set(name, ReplyValue(rows));
        customAmendSync(syncedTables);
        giftAmendSync(syncedTables);
        raidAmendSync(syncedTables);
        r.Set("tables", ReplyValue(syncedTables));
    } else if (path == "/get_mission") {
        ReplyList missions;
        for (int64_t id : missionOrder)
            missions.push_back(ReplyValue(missionJson(id)));
        // The mission state comes as one progress entry (its missions and chapters), where the client also finds
        // the forced tutorial's first mission; the chapters are those of chapters.json.
        ReplyMap progress;
        progress.Set("mission", ReplyValue(missions));
        const ReplyList* chapters = fixtures.Table("chapters");
        progress.Set("chapter", ReplyValue(chapters != nullptr ? *chapters : ReplyList{}));
        tables({{"mission_progress", ReplyList{ReplyValue(progress)}}});
    } else if (path == "/keep_alive") {
        r.Set("user", ReplyValue(userJson()));
        r.Set("fever_info", feverInfo());
        raidAmendLogin(r);
    } else if (path == "/start_mission") {
        // The raid form names the raid, whose mission it starts.
        ReplyMap raidData;
        if (const ReplyValue* raid = data.Find("user_raid_id"); raid != nullptr && !data.ContainsKey("mission_id")) {
            int64_t raidMission = 0;
            if (const int code = raidStartRefusal(WholeOf(*raid), raidMission); code != 0) {
                resultCode = code;
                return {};
            }
            raidData = data;
            raidData.Set("mission_id", raidMission);
        }
        const ReplyValue* id = (raidData.ContainsKey("mission_id") ? raidData : data).Find("mission_id");
        // A duel mission (duel_missions.json) joins the missions when it is first started and answers with its
        // duel members (start demo, unison supporter, prompt coefficients, boss HP).
        const ReplyMap* duel = nullptr;
        if (const ReplyList* duels = fixtures.Table("duel_missions"); duels && id && id->AsInt()) {
            for (const ReplyValue& row : *duels) {
                const ReplyValue* duelId = row.AsMap()->Find("id");
                const ReplyValue* mission = row.AsMap()->Find("mission");
                if (!duelId || !duelId->AsInt() || *duelId->AsInt() != *id->AsInt() || !mission || !mission->AsMap())
                    continue;
                if (!missionRows.count(*id->AsInt())) {
                    missionRows[*id->AsInt()] = *mission->AsMap();
                    clearCounts[*id->AsInt()] = 0;
                }
                if (const ReplyValue* members = row.AsMap()->Find("start_mission"))
                    duel = members->AsMap();
            }
        }
        if (!id || !id->AsInt() || !clearCounts.count(*id->AsInt())) {
            resultCode = 71; // mission not exist
            return {};
        }
        // A supporter taken along must be one of the player's and not cooling down.
        if (const ReplyValue* sid = data.Find("user_supporter_id");
            sid != nullptr && sid->AsInt() && *sid->AsInt() != 0) {
            // Supporters outside the mission fixtures are not checked.
            const auto found = supporterRows.find(*sid->AsInt());
            const ReplyValue* sortie = found != supporterRows.end() ? found->second.Find("sortie_time") : nullptr;
            if (sortie && sortie->AsText() && *sortie->AsText() > serverTime) {
                resultCode = 236; // supporter unable to sortie
                return {};
            }
            lastSupporter = *sid->AsInt();
        }
        // A mission of an event mission (mission_events.json) is started under that event mission while its
        // event runs.
        int64_t eventMission = 0;
        if (const ReplyValue* em = data.Find("event_mission_id"); em != nullptr && !em->IsNull()) {
            eventMission = WholeOf(*em);
            if (const int code = eventMissionRefusal(eventMission, *id->AsInt()); code != 0) {
                resultCode = code;
                return {};
            }
        }
        // A ride costs its gasoline: a mission's and a running raid's battle its mission row's stamina, a rescue the
        // rescued raid's own "gasoline". A tank holding less refuses the start (47), which the game answers with the
        // gem refill's offer; nothing of the start happens then.
        const int64_t raidId = raidData.ContainsKey("mission_id") ? WholeOf(*data.Find("user_raid_id")) : 0;
        int64_t cost = 0;
        bool rescue = false;
        const ReplyMap* raid = raidId != 0 ? raidOfFixtures(raidId, &rescue) : nullptr;
        if (raid != nullptr && rescue) {
            cost = raid->Find("gasoline") != nullptr ? WholeOf(*raid->Find("gasoline")) : 0;
        } else if (const auto row = missionRows.find(*id->AsInt()); row != missionRows.end()) {
            cost = row->second.Find("stamina") != nullptr ? WholeOf(*row->second.Find("stamina")) : 0;
        }
        if (!gasolineCovers(cost)) {
            resultCode = 47; // stamina not enough
            return {};
        }
        spendGasoline(cost);
        lastStartedEventMission = eventMission;
        lastStartedMission = *id->AsInt();
        playCounts[lastStartedMission] += 1; // a mission started is no longer new
        lastStartedRaid = raidId;
        advanceTutorial(lastStartedMission, 0, 1); // the prologue started
        r.Set("user", ReplyValue(userJson()));
        // The fixture's raid tuning is a raid battle's: a plain mission's start carries none (its stage would read
        // the raid's keys as its own).
        addFixtureMembers(path, r, lastStartedRaid == 0 ? "raid_boss_parameter" : "");
        // A raid battle hears of the other raids: the announcements of raid_announce.json, shown in turn in its chase;
        // and its boss fights on with the hit points the raid has left.
        if (lastStartedRaid != 0) {
            if (const ReplyList* announces = fixtures.Table("raid_announce"))
                r.Set("raid_announce", ReplyValue(*announces));
            if (const auto held = raidHitPoints.find(lastStartedRaid); held != raidHitPoints.end())
                r.Set("raid_boss_now_hp", held->second);
            else if (const ReplyMap* raid = raidOfFixtures(lastStartedRaid, nullptr);
                     raid != nullptr && raid->Find("now_hp") != nullptr)
                r.Set("raid_boss_now_hp", WholeOf(*raid->Find("now_hp")));
        }
        // The supporter row is the one taken along: a mission fixture supporter's own row, another one's the fixture
        // reply's; none without a supporter (the reply's row would become one of the player's supporters).
        if (const int64_t taken = supporterOf(data); taken == 0) {
            r.Set("user_supporter", ReplyValue(ReplyList{}));
        } else if (const auto found = supporterRows.find(taken); found != supporterRows.end()) {
            r.Set("user_supporter", ReplyValue(ReplyList{ReplyValue(found->second)}));
        }
        if (duel != nullptr)
            for (const auto& [key, value] : duel->Entries())
                r.Set(key, value);
        // The mission's boss rows (hit points, defence and element attributes) from mission_bosses.json, and its
        // enemy rows (by enemy type, with the gauge points of a kill) from mission_enemies.json.
        auto startedRows = [&](const char* table) {
            ReplyList out;
            if (const ReplyList* rows = fixtures.Table(table))
                for (const ReplyValue& row : *rows) {
                    const ReplyMap* m = row.AsMap();
                    const ReplyValue* mission = m != nullptr ? m->Find("mission_id") : nullptr;
                    if (mission != nullptr &&
                        ((mission->AsInt() && *mission->AsInt() == lastStartedMission) ||
                         (mission->AsText() && *mission->AsText() == std::to_string(lastStartedMission))))
                        out.push_back(row);
                }
            return out;
        };
        tables({{"mission", {ReplyValue(missionJson(lastStartedMission))}},
                {"boss", startedRows("mission_bosses")},
                {"enemy", startedRows("mission_enemies")}});
    } else if (path == "/recovery_supporter" && supporterRows.count(supporterOf(data))) {
        // Ends a cool-down of a mission fixture supporter: with gems (5) when no ticket is named; the supporter is
        // free from the server's now. Other supporters answer from replies.json.
        const auto found = supporterRows.find(supporterOf(data));
        const ReplyValue* sortie = found->second.Find("sortie_time");
        if (sortie == nullptr || sortie->AsText() == nullptr || *sortie->AsText() <= serverTime) {
            resultCode = 265; // already standing by
            return {};
        }
        if (!data.ContainsKey("item_id")) {
            if (crystal < 5) {
                resultCode = 39;
                return {};
            }
            crystal -= 5;
        }
        found->second.Set("sortie_time", serverTime);
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        r.Set("user_supporter", ReplyValue(ReplyList{ReplyValue(found->second)}));
    } else if (path == "/get_mission_detail" &&
               (fixtures.Table("mission_bosses") || fixtures.Table("mission_enemies"))) {
        // The fixture reply's tables, with the bosses and enemies of the asked mission (mission_bosses.json,
        // mission_enemies.json).
        addFixtureMembers(path, r);
        const ReplyValue* asked = data.Find("mission_id");
        const std::string want = asked == nullptr  ? std::string()
                                 : asked->AsText() ? *asked->AsText()
                                 : asked->AsInt()  ? std::to_string(*asked->AsInt())
                                                   : std::string();
        auto rowsOf = [&](const char* table) {
            ReplyList rows;
            if (const ReplyList* all = fixtures.Table(table))
                for (const ReplyValue& row : *all)
                    if (const ReplyMap* m = row.AsMap(); m != nullptr && m->Find("mission_id") &&
                                                         m->Find("mission_id")->AsInt() &&
                                                         std::to_string(*m->Find("mission_id")->AsInt()) == want)
                        rows.push_back(row);
            return rows;
        };
        ReplyMap detail;
        if (const ReplyValue* t = r.Find("tables"); t != nullptr && t->AsMap() != nullptr)
            detail = *t->AsMap();
        detail.Set("boss", ReplyValue(rowsOf("mission_bosses")));
        detail.Set("enemy", ReplyValue(rowsOf("mission_enemies")));
        r.Set("tables", ReplyValue(detail));
    } else if (path == "/use_crystal") {
        if (crystal < 5) {
            resultCode = 39; // crystal not enough
            return {};
        }
        crystal -= 5;
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
    } else if (path == "/end_mission" && !data.ContainsKey("mission_id") && !data.ContainsKey("user_raid_id") &&
               !data.ContainsKey("clear_time") && interruptPending()) {
        // The bare form: the interrupted mission's end, asked again after a restart; its reward is still unclaimed.
        interruptDone = true;
        // Its reward is the one claimed next; a prologue left in its roulette has its result now.
        if (switches.rouletteInterruptMissionId != 0)
            lastStartedMission = switches.rouletteInterruptMissionId;
        advanceTutorial(lastStartedMission, 1, 2);
        r.Set("user", ReplyValue(userJson()));
        addFixtureMembers(path, r);
    } else if (path == "/end_mission" && raidEnd(data, r, resultCode)) {
        if (resultCode != 0)
            return {};
    } else if (path == "/end_mission") {
        const ReplyValue* id = data.Find("mission_id");
        if (!id || !id->AsInt() || *id->AsInt() != lastStartedMission || !data.ContainsKey("clear_time")) {
            resultCode = 72; // end mission parameter invalid
            return {};
        }
        // The end of a mission started under an event mission names that event mission again.
        const ReplyValue* eventMission = data.Find("event_mission_id");
        const int64_t endedEventMission =
            eventMission != nullptr && !eventMission->IsNull() ? WholeOf(*eventMission) : 0;
        if (endedEventMission != lastStartedEventMission) {
            resultCode = 72;
            return {};
        }
        // The first clear hands over the mission's first-clear reward (the first_rank_reward of its reward list,
        // which the Rewards tab and the result's first-clear line show).
        if (clearCounts[lastStartedMission]++ == 0)
            creditFirstClearReward(lastStartedMission);
        endedMission = lastStartedMission;
        experience += 50;
        endKorPending = true;
        advanceTutorial(lastStartedMission, 1, 2); // the prologue's result
        r.Set("user", ReplyValue(userJson()));
        addFixtureMembers(path, r);
        // The result page's lines are the play this request tells of (a mission's own reward row may still name
        // an evaluation of its own).
        r.Set("evaluation_parameter", ReplyValue(EvaluatePlay(missionRows.at(lastStartedMission), data)));
        tables({{"mission", {ReplyValue(missionJson(lastStartedMission))}}});
        if (endedEventMission != 0)
            eventMissionEnd(endedEventMission, r);
        lastStartedEventMission = 0;
    } else if (path == "/add_reward") {
        const ReplyValue* pockets = data.Find("select_pockets");
        if (!pockets || !pockets->AsList()) {
            resultCode = 198; // add reward invalid
            return {};
        }
        // k picked pockets cost the end reply's "roulette_use_gem_<k-1>" (the first pick is free); a placeholder
        // (item id 0, count 0) holds a picked pocket's place and adds nothing. The end reply took a price its
        // mission's roulette row does not name from the fixture reply, and so does the charge.
        const int64_t picked = int64_t(pockets->AsList()->size());
        const std::string priceKey = "roulette_use_gem_" + std::to_string(picked - 1);
        const ReplyMap* end = rouletteEndReply();
        if (end != nullptr && end->Find(priceKey) == nullptr)
            end = fixtures.Reply("/end_mission");
        // The forced tutorial's roulette hands the prologue's player every pocket, for nothing.
        const bool prologue = created && inForcedTutorial() && lastStartedMission == firstMissionId();
        int64_t price = 0;
        if (end != nullptr && picked > 1 && !prologue)
            if (const ReplyValue* gem = end->Find(priceKey)) {
                if (gem->AsInt())
                    price = *gem->AsInt();
                else if (const std::string* text = gem->AsText(); text && !text->empty())
                    price = std::strtoll(text->c_str(), nullptr, 10);
            }
        if (price > crystal) {
            resultCode = 39; // not enough gems
            return {};
        }
        // Each pocket's prize is credited by its kind.
        std::vector<PrizeGain> gains;
        for (const ReplyValue& pocket : *pockets->AsList()) {
            const ReplyMap* p = pocket.AsMap();
            const ReplyValue* itemId = p ? p->Find("item_id") : nullptr;
            const ReplyValue* count = p ? p->Find("item_count") : nullptr;
            if (!itemId || !itemId->AsInt() || !count || !count->AsInt() || *count->AsInt() < 0) {
                resultCode = 198;
                return {};
            }
            if (*itemId->AsInt() == 0 && *count->AsInt() == 0)
                continue;
            const ReplyValue* type = p->Find("item_type");
            gains.push_back({type != nullptr ? WholeOf(*type) : 0, *itemId->AsInt(), *count->AsInt()});
        }
        crystal -= price;
        ReplyList orbium;
        for (const PrizeGain& g : gains)
            for (ReplyValue& row : creditPrize(g))
                orbium.push_back(std::move(row));
        advanceTutorial(lastStartedMission, 2, kTutorialEnd); // the prologue's reward ends the forced tutorial
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        if (orbium.empty())
            tables({{"user_item", itemRows()}});
        else
            tables({{"user_item", itemRows()}, {"user_orbium", std::move(orbium)}});
    } else if (rouletteCall(path, data, resultCode, r)) {
        if (resultCode != 0)
            return {};
    } else if (path == "/retire_mission") {
        lastStartedMission = 0;
        r.Set("user", ReplyValue(userJson()));
    } else if (fixtures.Reply(path)) {
        // The player's record, gem counts, a fever record, "quality" and the item rows, then the call's own members.
        r.Set("user", ReplyValue(userJson()));
        r.Set("free_jem", crystal);
        r.Set("not_free_jem", int64_t(0));
        r.Set("quality", int64_t(1));
        r.Set("fever_info", feverInfo());
        tables({{"user_item", itemRows()}});
        addFixtureMembers(path, r);
    } else {
        resultCode = 5;
    }
    shopAmend(path, r);
    rouletteAmend(path, data, r);
    customEquipmentAmend(path, r, resultCode);
    missionEndAmend(r);
    endKorCredit(r);
    return r;
}

void TestGameServer::creditFirstClearReward(int64_t missionId) {
    const ReplyValue* text = missionRows.at(missionId).Find("reward_items");
    ReplyValue rewards;
    std::string error;
    if (text == nullptr || text->AsText() == nullptr || !ParseReplyJson(*text->AsText(), rewards, error) ||
        rewards.AsMap() == nullptr)
        return;
    const ReplyValue* first = rewards.AsMap()->Find("first_rank_reward");
    if (first == nullptr || first->AsList() == nullptr)
        return;
    for (const ReplyValue& group : *first->AsList())
        if (group.AsList() != nullptr)
            for (const ReplyValue& reward : *group.AsList())
                if (const ReplyMap* m = reward.AsMap()) {
                    const auto whole = [m](const char* key) {
                        const ReplyValue* v = m->Find(key);
                        return v != nullptr ? WholeOf(*v) : 0;
                    };
                    creditPrize({whole("type"), whole("item_id"), std::max<int64_t>(0, whole("count"))});
                }
}

namespace {
// A played figure of an end's request: a number, a decimal text or nothing (0).
double PlayedFigure(const ReplyMap& request, const char* key) {
    const ReplyValue* v = request.Find(key);
    if (v == nullptr)
        return 0;
    if (const double* real = v->AsReal())
        return *real;
    return double(TestGameServer::WholeOf(*v));
}

// A line's points from a figure the request computed them from: clamped as a double first, as a figure beyond 64 bits
// (or not a number) has no whole value.
int64_t Points(double points) {
    if (!(points > 0))
        return 0;
    return int64_t(std::floor(std::min(points, double(TestGameServer::kEvaluationLinePoints))));
}
} // namespace

// The mission's goal is told by its clear conditions (1 a boss, 6 a raid boss, 2 an escort; the rest are ridden to
// kills, a distance or the clock), and the goal picks the result page's lines: a boss fight's page shows the clear
// time, the damage taken and the hardest hit, an escort's the kills, the escort's damage and the rider's; every other
// page the clear time, the damage taken, the kills and the cool actions. Each line is worth 5 points:
// - clear time: a point for each tenth of the time limit left (the ClearTime condition's seconds, else 180 s), so a
//   clear in half the limit or less earns all 5;
// - damage taken (the rider's or the escort's, in percent): 5 without damage, a point less for each 10 % or part of it;
// - enemies defeated: a point each, up to 5;
// - cool actions: a point for each Cool! or Nice!, up to 5;
// - hardest hit on the boss: a point for each 1,000 of its damage, up to 5.
// The page's total and the clear rank (EvaluationRank) follow from these, so the rank tells the play.
ReplyList TestGameServer::EvaluatePlay(const ReplyMap& missionRow, const ReplyMap& request) {
    bool boss = false, escort = false;
    double timeLimit = 180;
    if (const ReplyValue* conditions = missionRow.Find("clear_condition");
        conditions != nullptr && conditions->AsList() != nullptr)
        for (const ReplyValue& c : *conditions->AsList()) {
            const ReplyMap* m = c.AsMap();
            const ReplyValue* type = m != nullptr ? m->Find("type") : nullptr;
            const int64_t kind = type != nullptr ? WholeOf(*type) : -1;
            boss = boss || kind == 1 || kind == 6;
            escort = escort || kind == 2;
            if (const ReplyValue* need = m != nullptr ? m->Find("need_value") : nullptr;
                kind == 3 && need != nullptr && WholeOf(*need) > 0)
                timeLimit = double(WholeOf(*need));
        }
    const auto played = [&](const char* key) { return PlayedFigure(request, key); };
    const auto damage = [](double percent) {
        return Points(kEvaluationLinePoints - std::ceil(std::clamp(percent, 0.0, 100.0) / 10.0));
    };
    // evaluation_type: 0 clear time, 1 damage taken, 2 cool actions, 3 kills, 5 hardest hit, 6 escort's damage.
    const int64_t clearTime = Points(10.0 * (timeLimit - played("clear_time")) / timeLimit);
    const int64_t damaged = damage(played("damaged_rate"));
    const int64_t kills = Points(played("defeat_enemy_count"));
    std::vector<std::pair<int64_t, int64_t>> lines;
    if (boss)
        lines = {{0, clearTime}, {1, damaged}, {5, Points(played("max_damage") / 1000.0)}};
    else if (escort)
        lines = {{3, kills}, {6, damage(played("target_damaged_rate"))}, {1, damaged}};
    else
        lines = {{0, clearTime},
                 {1, damaged},
                 {3, kills},
                 {2, Points(played("cool_action_count") + played("nice_action_count"))}};
    ReplyList evaluation;
    for (const auto& [type, score] : lines) {
        ReplyMap e;
        e.Set("evaluation_type", std::to_string(type));
        e.Set("score", score);
        e.Set("max_score", kEvaluationLinePoints);
        evaluation.push_back(ReplyValue(std::move(e)));
    }
    return evaluation;
}

namespace {
// The rank a clear's evaluation earns: its score over its most, summed over the evaluation's entries (those with a
// most above 0), by the result's own thresholds (0.8 S, 0.65 A, 0.5 B, else C); 0 without an entry to judge by.
int64_t EvaluationRank(const ReplyValue* evaluation) {
    int64_t score = 0, most = 0;
    if (evaluation != nullptr && evaluation->AsList() != nullptr)
        for (const ReplyValue& e : *evaluation->AsList())
            if (const ReplyMap* m = e.AsMap(); m != nullptr && m->Find("max_score") != nullptr &&
                                                TestGameServer::WholeOf(*m->Find("max_score")) > 0) {
                most += TestGameServer::WholeOf(*m->Find("max_score"));
                score += m->Find("score") != nullptr ? TestGameServer::WholeOf(*m->Find("score")) : 0;
            }
    if (most <= 0)
        return 0;
    const double ratio = double(score) / double(most);
    return ratio >= 0.8 ? 4 : ratio >= 0.65 ? 3 : ratio >= 0.5 ? 2 : 1;
}
} // namespace

void TestGameServer::endKorCredit(ReplyMap& r) {
    if (!endKorPending)
        return;
    endKorPending = false;
    const ReplyValue* add = r.Find("add_kor");
    if (add == nullptr)
        return;
    kor += std::max<int64_t>(0, WholeOf(*add));
    r.Set("user", ReplyValue(userJson()));
}

// A mission's end, once every member of its reply is in (a mission's own reward row may name its points): the
// reply's mission_point says the mission's points before this end (the result's gauge fills from there by
// add_mission_point), and the points it adds go to the mission's kept points; its clear rank is the mission's best
// unless an earlier clear's was better; the reply's mission row carries both.
void TestGameServer::missionEndAmend(ReplyMap& r) {
    const int64_t id = endedMission;
    endedMission = 0;
    if (id == 0 || !missionRows.count(id))
        return;
    const auto rowWhole = [&](const char* key) {
        const ReplyValue* v = missionRows.at(id).Find(key);
        return v != nullptr ? WholeOf(*v) : 0;
    };
    const ReplyValue* add = r.Find("add_mission_point");
    int64_t& points = missionPoints.try_emplace(id, rowWhole("mission_point")).first->second;
    r.Set("mission_point", points);
    points += add != nullptr ? std::max<int64_t>(0, WholeOf(*add)) : 0;
    // The clear rank is the one its evaluation earns: the result's badge and the list's rank are the score the same
    // reply reports (a fixed rank beside it told A while the result showed C).
    if (const int64_t earned = EvaluationRank(r.Find("evaluation_parameter")); earned != 0)
        r.Set("clear_rank", std::to_string(earned));
    if (const ReplyValue* rank = r.Find("clear_rank")) {
        int64_t& best = clearRanks.try_emplace(id, rowWhole("clear_rank")).first->second;
        best = std::max(best, std::clamp<int64_t>(WholeOf(*rank), 0, 4));
    }
    if (const ReplyValue* tables = r.Find("tables"); tables != nullptr && tables->AsMap() != nullptr) {
        ReplyMap t = *tables->AsMap();
        t.Set("mission", ReplyValue(ReplyList{ReplyValue(missionJson(id))}));
        r.Set("tables", ReplyValue(t));
    }
}

int64_t TestGameServer::continuePrice() const {
    const ReplyMap* login = fixtures.Reply("/login");
    const ReplyValue* v = login != nullptr ? login->Find("continue_mission_gem") : nullptr;
    if (v == nullptr)
        return 0;
    if (v->AsInt())
        return *v->AsInt();
    const std::string* text = v->AsText();
    return text != nullptr ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

void TestGameServer::SetRaidState(int64_t userRaidId, int code) {
    std::lock_guard<std::mutex> lock(mutex);
    raidStates[userRaidId] = code;
}
