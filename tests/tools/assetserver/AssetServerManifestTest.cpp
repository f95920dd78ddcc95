/*
 * Runs an asset server on loopback against a private copy of a built content folder and checks the
 * raw bytes it sends back. The fixture copies the folder and reads its manifest; a test then loads
 * the same folder into a server, builds request targets from manifest entries and compares replies
 * with the files on disk. A reply is read until the server closes the connection, then split into
 * status, announced length and body. LoadManifest has to succeed before bundles are asked for, and
 * faults are injected under an entry's md5, the name its file is served by.
 */
#include "tools/assetserver/AssetServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/bundles/WebStreamWriter.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/BuiltContentWorld.h"
#include "tools/assetserver/AssetManifest.h"

namespace fs = std::filesystem;

namespace {

// One parsed reply. A status of 0 means no usable reply: with connected false the connection
// failed, with connected true the bytes were not a complete HTTP/1.1 head. The announced length is
// kept apart from the body so that a reply cut short can be told from a whole one.
struct HttpReply {
    int status = 0;
    size_t announced = 0;
    std::vector<uint8_t> body;
    bool connected = false;
};

// Returns a connected socket that the caller must close, or -1 when the connection fails, in which
// case the descriptor is already closed here.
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

// Reads until the server closes (bounded by `limitMs`).
std::string ReadToClose(int s, int limitMs = 5000) {
    std::string data;
    // The steady clock keeps the limit right even if the system time is changed during a run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{s, POLLIN, 0};
        // Waiting in slices of 50 ms lets the loop look at the deadline again; a bare recv on a
        // silent connection could block past it.
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(s, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative value an error. Both end the read with whatever
        // has arrived, so a caller that must tell a reset from a close has to do its own reading,
        // as the capacity test does.
        if (n <= 0)
            break;
        data.append(buffer, size_t(n));
    }
    return data;
}

// Expects the bytes of a whole connection holding a single reply. Input without the status line
// prefix or the blank line comes back with status 0 and an empty body.
HttpReply ParseReply(const std::string& raw) {
    HttpReply reply;
    reply.connected = true;
    const size_t headEnd = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos)
        return reply;
    // The prefix "HTTP/1.1 " is nine characters long, so "HTTP/1.1 404 Not Found" is read from
    // "404" on, and atoi stops at the space.
    reply.status = std::atoi(raw.c_str() + 9);
    // A match counts only before the end of the head, so the same words inside a body are not
    // taken for the header. The number starts 16 characters on, after the name, colon and space.
    const size_t length = raw.find("Content-Length: ");
    if (length != std::string::npos && length < headEnd)
        reply.announced = std::strtoul(raw.c_str() + length + 16, nullptr, 10);
    // The body is everything after the four bytes of the blank line, whatever length was
    // announced; the truncation check depends on that.
    reply.body.assign(raw.begin() + long(headEnd) + 4, raw.end());
    return reply;
}

// A plain HTTP/1.1 GET on loopback.
HttpReply Get(int port, const std::string& target, const std::string& extraHeaders = "") {
    const int s = ConnectLoopback(port);
    if (s < 0)
        return HttpReply();
    // Extra headers must be complete lines with their own line ends, because the last "\r\n" here
    // is what forms the blank line ending the head.
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
    // Without MSG_NOSIGNAL, sending to a connection the server has already closed would raise
    // SIGPIPE and end the whole test program.
    send(s, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string raw = ReadToClose(s);
    close(s);
    return ParseReply(raw);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadServedFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test its own folder to serve and the manifest parsed from it, plus helpers that turn
// a manifest entry into its file bytes or its request target.
class AssetServerManifestTest : public BundleFixture {
protected:
    // The world is built once per test program; each test serves a copy of its server folder, since some tests
    // change or add files there.
    void SetUp() override {
        BundleFixture::SetUp();
        const BuiltContentWorld& built = TheBuiltContentWorld();
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on the copy
        // and the manifest being there.
        ASSERT_TRUE(built.built) << built.error;
        m_World = fs::path(m_Folder.Path()) / "world";
        std::error_code copied;
        fs::create_directories(m_World, copied);
        // The copy needs its parent folder to exist. A failure to create that folder shows up here
        // as a failed copy, which the next check reports.
        fs::copy(built.server, m_World / "server", fs::copy_options::recursive, copied);
        ASSERT_FALSE(copied) << copied.message();
        std::string error;
        ASSERT_TRUE(ReadContentManifest((m_World / "server" / "manifest.json").string(), m_Manifest, error)) << error;
    }
    fs::path Server() const { return m_World / "server"; }
    // The lookup result is dereferenced unchecked, so the name must be in the manifest. The
    // reference points into m_Manifest and is good only while that is left unchanged.
    const ContentManifestEntry& Entry(const char* name) const { return *m_Manifest.FindByName(name); }
    // Reads the disk on each call, so a test that alters a served file and wants the original
    // bytes must fetch them first.
    std::vector<uint8_t> Bytes(const ContentManifestEntry& e) const { return ReadServedFile(Server() / "iOS" / e.md5); }
    // Versions travel as ten digits padded with zeros: 1 becomes "0000000001". The longest int32_t
    // takes 11 characters with its sign, which fits the buffer with its terminator.
    static std::string Query(int32_t version) {
        char q[16];
        std::snprintf(q, sizeof q, "%010d", version);
        return q;
    }
    // The "/base" in front of "/iOS" differs from the targets other checks write out by hand; the
    // server answers both forms.
    std::string Target(const ContentManifestEntry& e) const { return "/base/iOS/" + e.md5 + "?" + Query(e.version); }

    fs::path m_World;
    ContentManifest m_Manifest;
};

} // namespace

TEST_F(AssetServerManifestTest, ServesWhatTheManifestListsAndNothingElse) {
    // A file in the folder that the manifest does not list is never served.
    const std::string stray(32, 'a');
    // The name is 32 characters long, like an md5 in hex, so its form alone gives no reason to
    // refuse it. The temporary stream closes at the end of the statement, so the file is complete
    // before the manifest is loaded.
    std::ofstream(Server() / "iOS" / stray) << "stray";
    AssetServer server;
    std::string error;
    ASSERT_TRUE(server.LoadManifest(Server().string(), &error)) << error;
    const ContentManifestEntry& resident = Entry("Resident");
    HttpReply ok = Get(server.Port(), Target(resident), "X-Tavro-Version: 4.6.5f1\r\n");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, Bytes(resident));
    // Four ways to ask for something unlisted: the stray file, a parent folder step, the manifest
    // by its own name, and the parent step in percent encoding.
    for (const std::string& target : {"/iOS/" + stray + "?0000000001", std::string("/iOS/../manifest.json?0000000001"),
                                      std::string("/iOS/manifest.json"), std::string("/iOS/%2e%2e%2fmanifest.json")})
        EXPECT_EQ(Get(server.Port(), target).status, 404) << target;

    // One JSON line per request, with the header the engine sends.
    const std::vector<AssetServer::LogEntry> log = server.Log();
    ASSERT_GE(log.size(), 1u);
    // Entry 0 is the first request made, the successful one; the refused targets were logged after
    // it.
    const std::string line = AssetServer::LogLineJson(log[0]);
    EXPECT_NE(line.find("\"X-Tavro-Version\":\"4.6.5f1\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"status\":200"), std::string::npos) << line;
    EXPECT_NE(line.find("\"bytes\":" + std::to_string(resident.size)), std::string::npos) << line;
    EXPECT_NE(line.find("\"version\":\"" + Query(resident.version) + "\""), std::string::npos) << line;

    // The log file gets the same lines.
    const fs::path logPath = m_World / "requests.jsonl";
    std::FILE* file = std::fopen(logPath.string().c_str(), "w");
    // The file is attached only now, so its first line belongs to the next request. It must be
    // detached before fclose, or the server would keep a closed stream, and fclose flushes the
    // line before it is read back.
    server.SetLogFile(file);
    Get(server.Port(), Target(resident));
    server.SetLogFile(nullptr);
    std::fclose(file);
    std::ifstream in(logPath);
    std::string written;
    std::getline(in, written);
    EXPECT_EQ(written.front(), '{');
    EXPECT_NE(written.find(resident.md5), std::string::npos);
}

TEST_F(AssetServerManifestTest, StrictModeRefusesVersionsTheManifestLacks) {
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(Server().string()));
    const ContentManifestEntry& e = Entry("Localization");
    const std::string base = "/iOS/" + e.md5 + "?";
    EXPECT_EQ(Get(server.Port(), base + Query(e.version + 1)).status, 200) << "lenient by default";
    server.SetStrict(true);
    // Strict mode wants the exact ten-digit text. For a version of 7, "0000000007" is served,
    // while "0000000008", the unpadded "1", a text with a letter in it and the eleven characters
    // "00000000070" are all refused.
    const struct {
        std::string query;
        int status;
    } cases[] = {{Query(e.version), 200},
                 {Query(e.version + 1), 404},
                 {"1", 404},
                 {"00000000x1", 404},
                 {Query(e.version) + "0", 404}};
    for (const auto& c : cases)
        EXPECT_EQ(Get(server.Port(), base + c.query).status, c.status) << c.query;
    EXPECT_EQ(Get(server.Port(), "/iOS/" + e.md5).status, 404) << "no version at all";
}

// The world's loose files (the icon download test's images) are served under their server file names, as they
// are, with the same strict version check as bundles; a manifest naming a loose file by a path that could lead
// out of the folder is refused whole.
TEST_F(AssetServerManifestTest, LooseFilesAreServedByServerFileNameOnly) {
    // Loose files have a lookup and a list of their own in the manifest, separate from the bundles
    // that Entry finds.
    const ContentManifestEntry* icon = m_Manifest.FindFileByName("user_icon/icon_Elvaine_00.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(m_Manifest.files.size(), 10u);
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(Server().string()));
    server.SetStrict(true);
    const HttpReply ok = Get(server.Port(), Target(*icon));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, Bytes(*icon));
    // A PNG file starts with one byte outside ASCII followed by the letters "PNG", hence bytes 1
    // to 3.
    EXPECT_EQ(std::string(ok.body.begin() + 1, ok.body.begin() + 4), "PNG");
    // Refused in turn: a wrong version, the manifest name under "/iOS/", the bare file name with a
    // version, and the manifest name from the root.
    for (const std::string& target :
         {"/iOS/" + icon->md5 + "?" + Query(icon->version + 1), std::string("/iOS/user_icon/icon_Elvaine_00.png"),
          std::string("/iOS/icon_Elvaine_00.png?0000000001"), std::string("/user_icon/icon_Elvaine_00.png")})
        EXPECT_EQ(Get(server.Port(), target).status, 404) << target;

    // The intact text is read once, before the loop overwrites the file, so each round changes one
    // name in an otherwise good manifest.
    std::ifstream in(Server() / "manifest.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& bad : {std::string("../icon_Elvaine_00.png"), std::string("/icon_Elvaine_00.png"),
                                   std::string("user_icon/./icon_Elvaine_00.png")}) {
        std::string tampered = text;
        // The quotes are part of the search, so only the complete name matches. The text has to be
        // present: replace throws if find returns npos.
        const std::string from = "\"user_icon/icon_Elvaine_00.png\"";
        tampered.replace(tampered.find(from), from.size(), "\"" + bad + "\"");
        std::ofstream(Server() / "manifest.json", std::ios::trunc) << tampered;
        AssetServer refusing;
        std::string error;
        EXPECT_FALSE(refusing.LoadManifest(Server().string(), &error)) << bad;
        EXPECT_NE(error.find("not a plain relative path"), std::string::npos) << error;
    }
}

TEST_F(AssetServerManifestTest, AFileThatDoesNotMatchTheManifestIsRefusedAtLoad) {
    const ContentManifestEntry& e = Entry("Param");
    std::vector<uint8_t> bytes = Bytes(e);
    // Flipping one bit keeps the file's size, so a comparison of sizes could not catch this
    // change; the contents have to be checked.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(Server() / "iOS" / e.md5, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    AssetServer server;
    std::string error;
    EXPECT_FALSE(server.LoadManifest(Server().string(), &error));
    EXPECT_NE(error.find("Param"), std::string::npos) << error;
    EXPECT_FALSE(server.LoadManifest((m_World / "missing").string(), &error));
}

TEST_F(AssetServerManifestTest, EachFaultReachesAPlainClient) {
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(Server().string()));
    // One entry of each stream kind is needed, because the corruption cases below cover regions of
    // both a compressed and a plain stream.
    const ContentManifestEntry& web = Entry("Resident"); // "TavroWeb"
    const ContentManifestEntry& raw = Entry("Common");   // "TavroRaw"
    const std::vector<uint8_t> webBytes = Bytes(web), rawBytes = Bytes(raw);

    // Status faults, and failing twice before serving.
    for (int status : {404, 500}) {
        AssetServer::Fault f;
        f.kind = AssetServer::FaultKind::kStatus;
        f.status = status;
        // With no count set, the fault serves one request, so the second round starts without
        // anything left from the first.
        server.InjectFault(web.md5, f);
        EXPECT_EQ(Get(server.Port(), Target(web)).status, status);
    }
    AssetServer::Fault twice;
    twice.kind = AssetServer::FaultKind::kStatus;
    // The status is left at its default, which the replies show to be 500. A count of 2 gives 500,
    // 500 and then 200.
    twice.count = 2;
    server.InjectFault(web.md5, twice);
    EXPECT_EQ(Get(server.Port(), Target(web)).status, 500);
    EXPECT_EQ(Get(server.Port(), Target(web)).status, 500);
    EXPECT_EQ(Get(server.Port(), Target(web)).status, 200);

    // Truncated: the whole length announced, a short body, then the connection closes.
    AssetServer::Fault cut;
    cut.kind = AssetServer::FaultKind::kTruncate;
    cut.bytes = 40;
    server.InjectFault(web.md5, cut);
    HttpReply truncated = Get(server.Port(), Target(web));
    EXPECT_EQ(truncated.status, 200);
    // The announced length is still that of the whole file although 40 bytes arrive, which is how
    // a client can notice the cut.
    EXPECT_EQ(truncated.announced, webBytes.size());
    EXPECT_EQ(truncated.body, std::vector<uint8_t>(webBytes.begin(), webBytes.begin() + 40));

    // Slow: the same bytes in small pieces.
    AssetServer::Fault slow;
    slow.kind = AssetServer::FaultKind::kSlow;
    // The pieces have to arrive within the 5 seconds ReadToClose allows: at 5 ms for each 100
    // bytes that is room for about 1000 pieces, or 100,000 bytes.
    slow.bytes = 100;
    slow.delayMs = 5;
    server.InjectFault(web.md5, slow);
    EXPECT_EQ(Get(server.Port(), Target(web)).body, webBytes);
    EXPECT_EQ(server.Log().back().fault, "slow");

    // Corruption in each region: the engine's reader refuses what arrives.
    std::vector<WebStreamFile> webFiles, rawFiles;
    WebStreamHeader header;
    std::string error;
    // The undamaged streams are parsed first, since the CRC expected of each damaged reply is
    // computed from these file lists.
    ASSERT_TRUE(ReadWebStream(webBytes.data(), webBytes.size(), 0, header, webFiles, error)) << error;
    ASSERT_TRUE(ReadWebStream(rawBytes.data(), rawBytes.size(), 0, header, rawFiles, error)) << error;
    const struct {
        const char* name;
        AssetServer::CorruptRegion region;
        const ContentManifestEntry* entry;
        const std::vector<WebStreamFile>* files;
    } corruptions[] = {
        {"header of a compressed stream", AssetServer::CorruptRegion::kHeader, &web, &webFiles},
        {"LZMA data", AssetServer::CorruptRegion::kData, &web, &webFiles},
        {"header of a plain stream", AssetServer::CorruptRegion::kHeader, &raw, &rawFiles},
        {"a file of a plain stream", AssetServer::CorruptRegion::kFile, &raw, &rawFiles},
    };
    for (const auto& c : corruptions) {
        AssetServer::Fault f;
        f.kind = AssetServer::FaultKind::kCorrupt;
        f.region = c.region;
        server.InjectFault(c.entry->md5, f);
        HttpReply reply = Get(server.Port(), Target(*c.entry));
        ASSERT_EQ(reply.status, 200) << c.name;
        const std::vector<uint8_t> original = Bytes(*c.entry);
        // Equal size with different bytes shows that the damage is in the content, so the reader's
        // refusal below is not due to a short reply.
        ASSERT_EQ(reply.body.size(), original.size()) << c.name;
        EXPECT_NE(reply.body, original) << c.name;
        std::vector<WebStreamFile> files;
        // The expected CRC comes from the original files, so damage inside a file can be refused
        // even where the stream's structure still reads well.
        EXPECT_FALSE(ReadWebStream(reply.body.data(), reply.body.size(), ComputeWebStreamFilesCrc(*c.files), header,
                                   files, error))
            << c.name;
        EXPECT_EQ(server.Log().back().fault, "corrupt") << c.name;
    }
    // Faults are used up: the next request is clean.
    EXPECT_EQ(Get(server.Port(), Target(web)).body, webBytes);
}

TEST_F(AssetServerManifestTest, RequestSizeAndConnectionsAreCapped) {
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(Server().string()));
    // 70 * 1024 is 71,680 characters, which makes the head too large for the server and brings a
    // 431 instead of a 404.
    const std::string huge(70 * 1024, 'x');
    EXPECT_EQ(Get(server.Port(), "/iOS/" + huge).status, 431);

    // Silent connections cannot hold the server: with every slot taken by clients that send nothing, and more of them
    // waiting, a real request is served at once and the silent ones give way.
    std::vector<int> idle;
    for (int i = 0; i < AssetServer::kMaxConnections + 8; ++i)
        idle.push_back(ConnectLoopback(server.Port()));
    // Connections are taken up in the server's own time, so the test waits for the count to rise,
    // at most 500 times 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && server.ConnectionCount() < AssetServer::kMaxConnections; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(server.ConnectionCount(), AssetServer::kMaxConnections);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Get(server.Port(), Target(Entry("Resident"))).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1500));
    for (int s : idle)
        close(s);

    // Slots busy with replies stay theirs: with every slot sending a slow reply, one more is refused once no slot
    // frees within half a second.
    AssetServer::Fault slow;
    slow.kind = AssetServer::FaultKind::kSlow;
    // One byte every 100 ms makes even a bundle of 1,000 bytes last about 100 seconds, so the
    // slots stay busy through the checks below.
    slow.bytes = 1;
    slow.delayMs = 100;
    // A count of -1 keeps the fault from being used up, as each of the connections below needs it;
    // it lasts until ClearFaults.
    slow.count = -1;
    server.InjectFault(Entry("Resident").md5, slow);
    std::vector<int> serving;
    const std::string request = "GET " + Target(Entry("Resident")) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int i = 0; i < AssetServer::kMaxConnections; ++i) {
        serving.push_back(ConnectLoopback(server.Port()));
        send(serving.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    for (int i = 0; i < 500 && server.ConnectionCount() < AssetServer::kMaxConnections; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.ConnectionCount(), AssetServer::kMaxConnections);
    // The refusal comes after about half a second of waiting for a slot, well within the 5 seconds
    // Get reads for.
    const HttpReply busy = Get(server.Port(), Target(Entry("Resident")));
    EXPECT_EQ(busy.status, 503);
    const std::vector<AssetServer::LogEntry> log = server.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const AssetServer::LogEntry& e) { return e.fault == "busy"; }))
        << "a refused connection is logged too";
    // A refused client whose head comes in two pieces gets its 503 and a clean close, not a reset: the server reads
    // the head before it answers (closing with bytes unread would reset the connection under the client's send).
    {
        const int s = ConnectLoopback(server.Port());
        ASSERT_GE(s, 0);
        const std::string first = "GET " + Target(Entry("Resident")) + " HTTP/1.1\r\n";
        const std::string rest = "Host: 127.0.0.1\r\n\r\n";
        ASSERT_EQ(send(s, first.data(), first.size(), MSG_NOSIGNAL), ssize_t(first.size()));
        // The pause makes the two pieces arrive apart, so the server sees a head without its blank
        // line first.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(send(s, rest.data(), rest.size(), MSG_NOSIGNAL), ssize_t(rest.size())) << "reset: " << errno;
        std::string raw;
        // Declared outside the loop because its last value tells a close (0) from a reset (-1). It
        // can also be 0 if nothing ever arrived, so the status check afterwards is needed too.
        ssize_t n = 0;
        char buffer[4096];
        for (int polls = 0; polls < 100; ++polls) {
            pollfd p{s, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            if ((n = recv(s, buffer, sizeof buffer, 0)) <= 0)
                break;
            raw.append(buffer, size_t(n));
        }
        close(s);
        EXPECT_EQ(n, 0) << "the connection ended with a reset, not a close";
        EXPECT_EQ(ParseReply(raw).status, 503) << raw;
    }
    // The fault has no end of its own, so it must be cleared before the retries below can get a
    // normal reply.
    server.ClearFaults();
    for (int s : serving)
        close(s);
    // Slots come back once the slow replies end.
    HttpReply again;
    // Slots free up some time after the clients close, and a request may be refused until then, so
    // it is repeated up to 100 times.
    for (int i = 0; i < 100 && again.status != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        again = Get(server.Port(), Target(Entry("Resident")));
    }
    EXPECT_EQ(again.status, 200);
}

// Many clients at once, half of them silent: every real client gets its bundle and a clean close, none a 503 or a
// reset, as the accept loop never waits for a client and a silent one gives its slot away.
TEST_F(AssetServerManifestTest, ManyClientsAtOnceHalfOfThemSilentAreAllServed) {
    AssetServer server;
    ASSERT_TRUE(server.LoadManifest(Server().string()));
    const std::string request = "GET " + Target(Entry("Resident")) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    constexpr int kSilent = 100, kReal = 100;
    std::vector<int> silent, real;
    // The receive time-out is a second guard: poll already reports a socket ready before it is
    // read, and no single recv can then hold the loop beyond 2 seconds.
    const auto connectBounded = [&] {
        const int s = ConnectLoopback(server.Port());
        if (s >= 0) {
            timeval limit{2, 0};
            setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        }
        return s;
    };
    // The silent clients connect first, so they are ahead of the real ones. A failed connection is
    // tolerated here, while for a real client it ends the test.
    for (int i = 0; i < kSilent; ++i)
        silent.push_back(connectBounded());
    for (int i = 0; i < kReal; ++i) {
        real.push_back(connectBounded());
        ASSERT_GE(real.back(), 0) << i;
        ASSERT_EQ(send(real.back(), request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size())) << i;
    }
    // Bounded well below the head time-out (10 s) that a silent client would otherwise make the others wait out.
    std::vector<std::string> replies(kReal);
    std::vector<bool> open(kReal, true);
    int resets = 0, remaining = kReal;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (remaining > 0 && std::chrono::steady_clock::now() < end) {
        std::vector<pollfd> polls;
        // The poll list holds only the clients still open, so its positions shift as they finish.
        // With clients 0 and 1 done, polls[0] belongs to client 2 and which[0] is 2.
        std::vector<size_t> which;
        for (size_t i = 0; i < size_t(kReal); ++i)
            if (open[i]) {
                polls.push_back({real[i], POLLIN, 0});
                which.push_back(i);
            }
        if (poll(polls.data(), polls.size(), 50) <= 0)
            continue;
        for (size_t k = 0; k < polls.size(); ++k) {
            // Any event counts, not just readable data, because a hang-up or an error also has to
            // reach recv to be counted.
            if (polls[k].revents == 0)
                continue;
            const size_t i = which[k];
            char buffer[8192];
            const ssize_t n = recv(real[i], buffer, sizeof buffer, 0);
            if (n > 0) {
                replies[i].append(buffer, size_t(n));
                continue;
            }
            // Zero is a clean close and a negative result is counted as a reset; either way the
            // client is finished and leaves the poll list.
            resets += n < 0 ? 1 : 0;
            open[i] = false;
            --remaining;
        }
    }
    for (int s : real)
        close(s);
    for (int s : silent)
        if (s >= 0)
            close(s);
    // Zero remaining means each real client saw its connection end before the deadline, so the
    // replies below are not cut off by this loop.
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(resets, 0);
    const size_t size = Bytes(Entry("Resident")).size();
    for (const std::string& raw : replies) {
        const HttpReply reply = ParseReply(raw);
        EXPECT_EQ(reply.status, 200) << raw.substr(0, 64);
        // The size matters only for a 200. For another status the body is compared with itself, so
        // one bad reply is reported once, by the check above.
        EXPECT_EQ(reply.body.size(), reply.status == 200 ? size : reply.body.size());
    }
}
