#include "tools/assetserver/AssetServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <zlib.h>

#include "tools/assetserver/AssetManifest.h"

namespace {

constexpr int kAssetServerPollMs = 50;
constexpr size_t kAssetServerMaxRequest = 64 * 1024;
// Over the connection cap: how long a connection waits for a slot, and then how long its head may take to arrive
// before it is answered 503.
constexpr int kAssetServerBusyWaitMs = 500;
constexpr int kAssetServerBusyHeadMs = 1000;
// While connections wait for a slot: how long a slot's request head may take before it gives way.
constexpr int kAssetServerPressedHeadMs = 250;
// Connections waiting for a slot at most; one more is refused at once (on its own thread, as every refusal).
constexpr size_t kAssetServerMaxWaiting = 256;

bool SendBytes(int socket, const char* data, size_t size) {
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// A request's bytes as echo prints them: control bytes, DEL, backslash and bytes past ASCII as \xNN, so a request
// cannot move the terminal's cursor, recolour it or forge a line of its own.
std::string Printable(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// Whether `file`, its links followed, lies inside the folder `root` (already made canonical). A link is served only
// when what it names lies inside the served folder: a link to elsewhere would hand out any file the server can read.
bool LiesInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error || root.empty())
        return false;
    return std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first == root.end();
}

bool IsServableName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

// The header-size field's offset: after the signature (9 bytes), the format version and two NUL-ended texts and the
// fifth field; 0 when the bytes do not hold it.
size_t HeaderSizeFieldOffset(const std::vector<uint8_t>& body) {
    size_t pos = 13;
    for (int text = 0; text < 2; ++text) {
        while (pos < body.size() && body[pos] != 0)
            ++pos;
        ++pos;
    }
    pos += 4;
    return pos + 4 <= body.size() ? pos : 0;
}

uint32_t ReadBigEndian32(const std::vector<uint8_t>& body, size_t pos) {
    return (uint32_t(body[pos]) << 24) | (uint32_t(body[pos + 1]) << 16) | (uint32_t(body[pos + 2]) << 8) |
           uint32_t(body[pos + 3]);
}

// The offset a corruption fault flips, or body.size() when it cannot land.
size_t CorruptionOffset(const std::vector<uint8_t>& body, const AssetServer::Fault& fault) {
    if (body.empty())
        return 0;
    const size_t field = HeaderSizeFieldOffset(body);
    switch (fault.region) {
    case AssetServer::CorruptRegion::kOffset:
        return fault.bytes;
    case AssetServer::CorruptRegion::kHeader:
        return field != 0 ? field : 0;
    case AssetServer::CorruptRegion::kData: {
        const size_t header = field != 0 ? ReadBigEndian32(body, field) : 0;
        const bool lzma = body.size() >= 8 && std::equal(body.begin(), body.begin() + 8, "TavroWeb");
        const size_t start = header + (lzma ? 13 : 0); // past the LZMA header, into the coded data
        return start < body.size() ? start + (body.size() - start) / 2 : body.size();
    }
    case AssetServer::CorruptRegion::kFile:
        return body.size() - 1;
    }
    return body.size();
}

bool TenDigits(const std::string& text, int64_t& value) {
    if (text.size() != 10)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}


const char* ReasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return status >= 500 ? "Internal Server Error" : "Error";
    }
}

} // namespace

std::string AssetServer::EchoLine(const LogEntry& entry) {
    return Printable(entry.method) + " " + Printable(entry.target) + " -> " + std::to_string(entry.status) + " (" +
           std::to_string(entry.bytesSent) + " bytes" + (entry.fault.empty() ? "" : ", fault " + entry.fault) + ")\n";
}

AssetServer::AssetServer(int port, const std::string& folder) {
    if (!folder.empty()) {
        std::error_code error;
        const std::filesystem::path served = std::filesystem::path(folder) / "iOS";
        const std::filesystem::path root = std::filesystem::canonical(served, error);
        for (std::filesystem::directory_iterator it(served, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_regular_file())
                continue;
            if (!LiesInside(root, it->path())) {
                std::fprintf(stderr, "asset server: %s is a link outside %s, not served\n",
                             Printable(it->path().filename().string()).c_str(), Printable(served.string()).c_str());
                continue;
            }
            std::ifstream file(it->path(), std::ios::binary);
            SetBundle(it->path().filename().string(),
                      std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        }
    }
    const int listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket < 0)
        return;
    const int yes = 1;
    setsockopt(listenSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from outside this machine
    address.sin_port = htons(uint16_t(port));
    socklen_t length = sizeof address;
    if (bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenSocket, 64) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenSocket);
        return;
    }
    m_ListenSocket = listenSocket;
    m_Port = ntohs(address.sin_port);
    m_AcceptThread = std::thread(&AssetServer::AcceptLoop, this);
}

AssetServer::~AssetServer() {
    m_Stop = true;
    if (m_AcceptThread.joinable())
        m_AcceptThread.join();
    m_Connections.Reap(true);
    if (m_ListenSocket >= 0)
        close(m_ListenSocket);
}

std::string AssetServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/";
}

std::string AssetServer::BundleUrl(const std::string& name, uint32_t version) const {
    char query[16];
    std::snprintf(query, sizeof query, "%010u", version);
    return BaseUrl() + "iOS/" + name + "?" + query;
}

bool AssetServer::SetBundle(const std::string& name, std::vector<uint8_t> bytes) {
    if (!IsServableName(name))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Bundles[name] = std::move(bytes);
    return true;
}

void AssetServer::RemoveBundle(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Bundles.erase(name);
}

void AssetServer::InjectFault(const std::string& name, const Fault& fault) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults[name] = fault;
}

void AssetServer::ClearFaults() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Faults.clear();
}

bool AssetServer::LoadManifest(const std::string& serverFolder, std::string* error) {
    ContentManifest manifest;
    std::string why;
    if (!ReadContentManifest((std::filesystem::path(serverFolder) / "manifest.json").string(), manifest, why)) {
        if (error)
            *error = why;
        return false;
    }
    std::map<std::string, std::vector<uint8_t>> bundles;
    std::map<std::string, int32_t> versions;
    std::error_code rootError;
    const std::filesystem::path root =
        std::filesystem::canonical(std::filesystem::path(serverFolder) / "iOS", rootError);
    // Loose files are served like bundles, under their server file names: a request never names a path.
    std::vector<ContentManifestEntry> served = manifest.bundles;
    served.insert(served.end(), manifest.files.begin(), manifest.files.end());
    for (const ContentManifestEntry& entry : served) {
        // The manifest's names are 32 hex digits (checked when read), so this path names a file in the folder; the
        // file may still be a link, followed only when it stays inside.
        const std::filesystem::path path = std::filesystem::path(serverFolder) / "iOS" / entry.md5;
        if (std::filesystem::is_symlink(path, rootError) && !LiesInside(root, path)) {
            if (error)
                *error = "the file of " + entry.name + " (" + entry.md5 + ") is a link outside the folder";
            return false;
        }
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const uint32_t crc = uint32_t(crc32(0L, bytes.data(), uInt(bytes.size())));
        if (!file.good() && !file.eof()) {
            why = "cannot read the file of " + entry.name;
        } else if (bytes.size() != entry.size || crc != entry.crc32) {
            why = "the file of " + entry.name + " (" + entry.md5 + ") does not match the manifest's size and CRC-32";
        }
        if (!why.empty()) {
            if (error)
                *error = why;
            return false;
        }
        bundles[entry.md5] = std::move(bytes);
        versions[entry.md5] = entry.version;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Bundles = std::move(bundles);
    m_ManifestVersions = std::move(versions);
    m_ManifestMode = true;
    return true;
}

void AssetServer::SetLogFile(std::FILE* file) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LogFile = file;
}

std::string AssetServer::LogLineJson(const LogEntry& entry) {
    return "{\"method\":\"" + AssetManifestJsonEscape(entry.method) + "\",\"path\":\"" +
           AssetManifestJsonEscape(entry.target) + "\",\"name\":\"" + AssetManifestJsonEscape(entry.name) +
           "\",\"version\":\"" + AssetManifestJsonEscape(entry.version) + "\",\"X-Tavro-Version\":\"" +
           AssetManifestJsonEscape(entry.tavroVersion) + "\",\"status\":" + std::to_string(entry.status) +
           ",\"bytes\":" + std::to_string(entry.bytesSent) + ",\"fault\":\"" + AssetManifestJsonEscape(entry.fault) +
           "\"}";
}

int AssetServer::ConnectionCount() const {
    return int(m_Connections.Running());
}

void AssetServer::WaitForRequestsInService() const {
    // A client is done once it holds the announced bytes, which can be before the server's thread has written the
    // entry: requests still being served get a moment (bounded, the server is on this machine) to finish first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ConnectionCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<AssetServer::LogEntry> AssetServer::Log() const {
    WaitForRequestsInService();
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<LogEntry> entries;
    m_Log.ForEach([&](const LogEntry& entry) { entries.push_back(entry); });
    return entries;
}

int AssetServer::CountRequests(const std::string& name) const {
    WaitForRequestsInService();
    std::lock_guard<std::mutex> lock(m_Mutex);
    int count = 0;
    m_Log.ForEach([&](const LogEntry& entry) { count += entry.name == name ? 1 : 0; });
    return count;
}

AssetServer::Fault AssetServer::TakeFault(const std::string& name) {
    for (const std::string& key : {name, std::string("*")}) {
        auto it = m_Faults.find(key);
        if (it == m_Faults.end() || it->second.count == 0)
            continue;
        Fault fault = it->second;
        if (it->second.count > 0 && --it->second.count == 0)
            m_Faults.erase(it);
        return fault;
    }
    return Fault();
}

void AssetServer::Record(LogEntry entry) {
    // Every line goes to the log file; memory keeps the newest kKeptLogEntries, so that a long run stays flat.
    if (m_LogFile != nullptr) {
        const std::string line = LogLineJson(entry) + "\n";
        std::fwrite(line.data(), 1, line.size(), m_LogFile);
        std::fflush(m_LogFile);
    }
    const size_t bytes = sizeof(LogEntry) + entry.method.capacity() + entry.target.capacity() +
                         entry.name.capacity() + entry.version.capacity() + entry.tavroVersion.capacity() +
                         entry.fault.capacity();
    m_Log.Push(std::move(entry), bytes);
}

void AssetServer::RefuseBusy(int connection) {
    // Over the cap and no slot freed: refused without a thread. The request head is read first (bounded in size
    // and time): a socket closed with bytes unread resets the connection, and the client would see the reset
    // rather than the 503.
    server_http::HeadLimits limits;
    limits.maxBytes = kAssetServerMaxRequest;
    limits.timeout = std::chrono::milliseconds(kAssetServerBusyHeadMs);
    limits.stop = &m_Stop;
    server_http::ReadRequestHead(connection, limits, std::chrono::steady_clock::now());
    static const char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    SendBytes(connection, kBusy, sizeof kBusy - 1);
    shutdown(connection, SHUT_WR);
    close(connection);
    LogEntry entry;
    entry.status = 503;
    entry.fault = "busy";
    std::lock_guard<std::mutex> lock(m_Mutex);
    Record(std::move(entry));
}

void AssetServer::AdmitWaiting() {
    // A free slot goes first to a waiting connection whose request has begun to arrive, then to the oldest: a silent
    // client ahead in the line does not make a real one wait. One that waited its half second is refused; a refusal
    // reads the head before it answers, on a thread of its own, so the accept loop itself never waits for a client.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto admit = [&](const Waiting& next) {
        m_Connections.Start([this, next] { Serve(next.socket, next.since); });
    };
    if (!m_Waiting.empty() && m_Connections.Busy() < size_t(kMaxConnections) && !m_Stop) {
        std::vector<pollfd> polls;
        for (const Waiting& w : m_Waiting)
            polls.push_back({w.socket, POLLIN, 0});
        if (poll(polls.data(), polls.size(), 0) > 0) {
            std::deque<Waiting> rest;
            for (size_t i = 0; i < polls.size(); ++i) {
                if (polls[i].revents != 0 && m_Connections.Busy() < size_t(kMaxConnections))
                    admit(m_Waiting[i]);
                else
                    rest.push_back(m_Waiting[i]);
            }
            m_Waiting.swap(rest);
        }
    }
    while (!m_Waiting.empty()) {
        const Waiting next = m_Waiting.front();
        const bool room = m_Connections.Busy() < size_t(kMaxConnections) && !m_Stop;
        const bool expired = m_Stop || now - next.since >= std::chrono::milliseconds(kAssetServerBusyWaitMs) ||
                             m_Waiting.size() > kAssetServerMaxWaiting;
        if (!room && !expired)
            break;
        m_Waiting.pop_front();
        if (room) {
            admit(next);
            continue;
        }
        m_Connections.Start([this, socket = next.socket] { RefuseBusy(socket); }, false);
    }
    m_SlotsWanted = !m_Waiting.empty();
}

void AssetServer::AcceptLoop() {
    while (!m_Stop) {
        pollfd descriptor{m_ListenSocket, POLLIN, 0};
        const bool waiting = m_SlotsWanted.load();
        if (poll(&descriptor, 1, waiting ? 10 : kAssetServerPollMs) > 0) {
            const int connection = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Waiting.push_back({connection, std::chrono::steady_clock::now()});
            }
        }
        m_Connections.Reap(false);
        AdmitWaiting();
    }
    // Stopping: whoever still waits is refused (at once, m_Stop cuts the head read short).
    AdmitWaiting();
}

void AssetServer::Serve(int socket, std::chrono::steady_clock::time_point accepted) {
    // The request head, read within a bounded time (sooner, counted from the connection's arrival, while
    // connections wait for a slot).
    server_http::HeadLimits limits;
    limits.maxBytes = kAssetServerMaxRequest;
    limits.timeout = std::chrono::milliseconds(m_HeadTimeoutMs.load());
    limits.pressedTimeout = std::chrono::milliseconds(kAssetServerPressedHeadMs);
    limits.pressed = &m_SlotsWanted;
    limits.stop = &m_Stop;
    const server_http::HeadRead read = server_http::ReadRequestHead(socket, limits, accepted);
    const std::string& request = read.bytes;
    LogEntry entry;
    const bool headEnded = read.outcome == server_http::HeadRead::kComplete;
    const bool tooLarge = read.outcome == server_http::HeadRead::kTooLarge;
    // A head that never reached its blank line (the time-out passed, the client stopped sending or closed) is not a
    // request, whatever its first line says.
    const bool cutShort = !headEnded && !tooLarge;
    const size_t lineEnd = request.find("\r\n");
    entry.tavroVersion = server_http::HeaderValue(request.substr(0, request.find("\r\n\r\n")), "X-Tavro-Version");
    const std::string line = request.substr(0, lineEnd);
    const size_t firstSpace = line.find(' ');
    const size_t secondSpace = line.find(' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
        entry.method = line.substr(0, firstSpace);
        entry.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    }
    std::string path = entry.target;
    const size_t query = path.find('?');
    if (query != std::string::npos) {
        entry.version = path.substr(query + 1);
        path.resize(query);
    }
    const size_t scheme = path.rfind("/iOS/");
    if (scheme != std::string::npos && IsServableName(path.substr(scheme + 5)))
        entry.name = path.substr(scheme + 5);

    std::vector<uint8_t> body;
    Fault fault;
    int status = 200;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        int64_t asked = -1;
        if (tooLarge) {
            status = 431;
        } else if (cutShort) {
            status = 408;
            entry.fault = "head";
        } else if (entry.method != "GET") {
            status = entry.method.empty() ? 400 : 405;
        } else if (entry.name.empty() || !m_Bundles.count(entry.name)) {
            status = 404;
        } else if (m_ManifestMode && m_Strict &&
                   (!TenDigits(entry.version, asked) || asked != m_ManifestVersions[entry.name])) {
            status = 404;
        } else {
            body = m_Bundles[entry.name];
            fault = TakeFault(entry.name);
        }
    }
    if (fault.kind == FaultKind::kStatus) {
        status = fault.status;
        body.clear();
        entry.fault = "status";
    }
    if (fault.kind == FaultKind::kCorrupt) {
        const size_t at = CorruptionOffset(body, fault);
        if (at < body.size()) {
            body[at] ^= 0xFF;
            entry.fault = "corrupt";
        }
    }
    const size_t announced = body.size();
    size_t toSend = body.size();
    if (fault.kind == FaultKind::kTruncate) {
        toSend = std::min(fault.bytes, body.size());
        entry.fault = "truncate";
    }
    const bool endless = fault.kind == FaultKind::kEndless && status == 200;
    const std::string head =
        "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) + "\r\nContent-Type: application/octet-stream\r\n" +
        (endless ? std::string("Transfer-Encoding: chunked") : "Content-Length: " + std::to_string(announced)) +
        "\r\nConnection: close\r\n\r\n";
    bool ok = SendBytes(socket, head.data(), head.size());
    size_t sent = 0;
    if (endless) {
        entry.fault = "endless";
        std::vector<uint8_t> piece = body;
        const std::vector<uint8_t> filler(64 * 1024, 0x5a);
        while (ok && !m_Stop && (fault.bytes == 0 || sent < fault.bytes)) {
            char size[32];
            const int length = std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            ok = piece.empty() || (SendBytes(socket, size, size_t(length)) &&
                                   SendBytes(socket, reinterpret_cast<const char*>(piece.data()), piece.size()) &&
                                   SendBytes(socket, "\r\n", 2));
            sent += ok ? piece.size() : 0;
            piece = filler;
        }
        if (ok)
            SendBytes(socket, "0\r\n\r\n", 5);
    } else if (fault.kind == FaultKind::kSlow && fault.bytes > 0) {
        entry.fault = "slow";
        while (ok && sent < toSend && !m_Stop) {
            const size_t piece = std::min(fault.bytes, toSend - sent);
            ok = SendBytes(socket, reinterpret_cast<const char*>(body.data()) + sent, piece);
            sent += ok ? piece : 0;
            if (sent < toSend)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
        }
    } else if (ok && toSend > 0) {
        ok = SendBytes(socket, reinterpret_cast<const char*>(body.data()), toSend);
        sent = ok ? toSend : 0;
    }
    entry.status = status;
    entry.bytesSent = sent;
    // What is kept and printed of the request's own texts is cut short: a head of tens of kilobytes would make
    // every entry as large.
    for (std::string* text : {&entry.method, &entry.target, &entry.name, &entry.version, &entry.tavroVersion})
        *text = server_http::CutForLog(*text, kLoggedTextBytes);
    if (m_Echo) {
        const std::string line = EchoLine(entry);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    // Logged before the connection closes, so a client that has seen the end of its reply finds the entry.
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Record(std::move(entry));
    }
    shutdown(socket, SHUT_RDWR);
    close(socket);
}
