// The asset server against requests and folders that try to get more out of it than the bundles it serves: links
// out of its folder, request bytes that would drive the terminal it echoes to, and request heads that never end.
#include "tools/assetserver/AssetServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace AssetServerHostileRequest {

namespace fs = std::filesystem;

namespace {

int ConnectLoopback(int port) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// Sends `request` and reads until the server closes (bounded); the reply's status, 0 for none.
int StatusOf(int port, const std::string& request, std::string* body = nullptr) {
    const int s = ConnectLoopback(port);
    if (s < 0)
        return 0;
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string data;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{s, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(s, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, size_t(n));
    }
    close(s);
    const size_t head = data.find("\r\n\r\n");
    if (data.rfind("HTTP/1.1 ", 0) != 0 || head == std::string::npos)
        return 0;
    if (body != nullptr)
        *body = data.substr(head + 4);
    return std::atoi(data.c_str() + 9);
}

std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace

// In folder mode a file is served, and so is a link to a file inside the folder; a link that leads out of it (to a
// file, or through a linked folder) is not.
TEST(AssetServerHostileRequestTest, FolderModeServesNoLinkThatLeadsOutOfItsFolder) {
    TempDirectory temp;
    const fs::path root(temp.Path()), world = root / "world", served = world / "iOS";
    fs::create_directories(served);
    fs::create_directories(root / "private");
    std::ofstream(root / "private" / "secret") << "not for the game";
    std::ofstream(served / "bundle") << "bundle bytes";
    fs::create_symlink(served / "bundle", served / "alias");
    fs::create_symlink(root / "private" / "secret", served / "outside");
    fs::create_symlink("../../private/secret", served / "relative");
    AssetServer server(0, world.string());
    ASSERT_TRUE(server.IsRunning());
    std::string body;
    EXPECT_EQ(StatusOf(server.Port(), Get("/iOS/bundle?0000000001"), &body), 200);
    EXPECT_EQ(body, "bundle bytes");
    EXPECT_EQ(StatusOf(server.Port(), Get("/iOS/alias?0000000001"), &body), 200) << "a link inside the folder";
    EXPECT_EQ(body, "bundle bytes");
    for (const char* name : {"outside", "relative"})
        EXPECT_EQ(StatusOf(server.Port(), Get(std::string("/iOS/") + name + "?0000000001")), 404) << name;
}

// What echo prints of a request: a request's control bytes (an escape sequence, a carriage return, a line of its
// own) and bytes past ASCII appear as \xNN; plain text as it is.
TEST(AssetServerHostileRequestTest, EchoPrintsControlBytesEscaped) {
    AssetServer::LogEntry entry;
    entry.method = "GET";
    entry.target = "/iOS/\x1b[2J\rforged\n200 OK\x7f\xc3\xa9\\";
    entry.status = 404;
    EXPECT_EQ(AssetServer::EchoLine(entry),
              "GET /iOS/\\x1b[2J\\x0dforged\\x0a200 OK\\x7f\\xc3\\xa9\\x5c -> 404 (0 bytes)\n");
    entry.target = "/iOS/name?0000000001";
    entry.status = 200;
    entry.bytesSent = 12;
    entry.fault = "slow";
    EXPECT_EQ(AssetServer::EchoLine(entry), "GET /iOS/name?0000000001 -> 200 (12 bytes, fault slow)\n");
}

// A head whose blank line never comes is refused once the head time-out has passed, however well its request line
// names a bundle; the same request ended properly is served.
TEST(AssetServerHostileRequestTest, ARequestHeadWithoutItsBlankLineIsRefusedAfterTheTimeOut) {
    AssetServer server;
    ASSERT_TRUE(server.SetBundle("bundle", {'b'}));
    server.SetHeadTimeout(200);
    EXPECT_EQ(StatusOf(server.Port(), "GET /iOS/bundle?0000000001 HTTP/1.1\r\nHost: 127.0.0.1\r\n"), 408);
    EXPECT_EQ(server.Log().back().fault, "head");
    EXPECT_EQ(StatusOf(server.Port(), Get("/iOS/bundle?0000000001")), 200);
}

} // namespace AssetServerHostileRequest

namespace AssetServerHostileRequest {

// A server writing its log file into a folder of its own.
struct LoggedServer {
    TempDirectory folder;
    fs::path path = fs::path(folder.Path()) / "requests.jsonl";
    std::FILE* file = std::fopen(path.string().c_str(), "w");
    AssetServer server;
    LoggedServer() { server.SetLogFile(file); }
    ~LoggedServer() { Close(); }
    void Close() {
        server.SetLogFile(nullptr);
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
    }
};

// A long run keeps a bounded tail of its requests in memory, the newest, while its log file gets every line.
TEST(AssetServerHostileRequestTest, ALongRunKeepsTheNewestRequestsAndLogsThemAll) {
    LoggedServer logged;
    AssetServer& server = logged.server;
    const fs::path& logPath = logged.path;
    const int total = int(AssetServer::kKeptLogEntries) + 50;
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(StatusOf(server.Port(), Get("/iOS/request-" + std::to_string(i))), 404) << i;
    const std::vector<AssetServer::LogEntry> log = server.Log();
    logged.Close();
    ASSERT_EQ(log.size(), AssetServer::kKeptLogEntries);
    EXPECT_EQ(log.front().target, "/iOS/request-50");
    EXPECT_EQ(log.back().target, "/iOS/request-" + std::to_string(total - 1));
    std::ifstream in(logPath);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, total);
}

// Requests with heads of tens of kilobytes (a long target, a long header) are kept and logged cut short: what the
// server holds and writes grows with the number of requests, not with their size.
TEST(AssetServerHostileRequestTest, LongTargetsAndHeadersAreKeptAndLoggedCutShort) {
    LoggedServer logged;
    AssetServer& server = logged.server;
    const fs::path& logPath = logged.path;
    const std::string target = "/iOS/" + std::string(8000, 'n') + "?" + std::string(4000, '1');
    const std::string header = std::string(50000, 'v');
    constexpr int kRequests = 100;
    for (int i = 0; i < kRequests; ++i)
        ASSERT_EQ(StatusOf(server.Port(), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Tavro-Version: " +
                                              header + "\r\n\r\n"),
                  404)
            << i;
    const std::vector<AssetServer::LogEntry> log = server.Log();
    logged.Close();
    ASSERT_EQ(log.size(), size_t(kRequests));
    const size_t most = AssetServer::kLoggedTextBytes + 32; // with the note of the length cut
    for (const AssetServer::LogEntry& entry : log) {
        EXPECT_LE(entry.target.size(), most);
        EXPECT_LE(entry.name.size(), most);
        EXPECT_LE(entry.version.size(), most);
        EXPECT_LE(entry.tavroVersion.size(), most);
        EXPECT_EQ(entry.target.rfind(target.substr(0, AssetServer::kLoggedTextBytes), 0), 0u);
        EXPECT_NE(entry.target.find("(" + std::to_string(target.size()) + " bytes)"), std::string::npos);
    }
    EXPECT_LT(fs::file_size(logPath), size_t(kRequests) * 2048);
}

} // namespace AssetServerHostileRequest
