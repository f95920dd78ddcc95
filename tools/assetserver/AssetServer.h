#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A local asset server for development and tests: HTTP/1.1 on 127.0.0.1 only (an ephemeral port unless one is
// given), serving asset bundles by the game's URL scheme, "<base>/iOS/<file name>?<ten-digit version>": the file
// name is looked up among the bundles set with SetBundle (or read at start from a folder's "iOS" subfolder); the
// version query is logged and otherwise ignored, so a version bump is served the current bytes. Every request is
// logged. Faults can be injected per file name (or for every name with "*") for the next N requests: an error
// status, a truncated body (the full length announced, then the connection closed), slow delivery in small pieces,
// or a corrupted byte. Each connection serves one request on its own thread; every wait is bounded, and the
// destructor stops everything.
//
// Tests start it themselves; the program tools/assetserver (assetserver <folder> [port]) serves a folder by hand.
class AssetServer {
public:
    enum class FaultKind { kNone, kStatus, kTruncate, kSlow, kCorrupt };
    struct Fault {
        FaultKind kind = FaultKind::kNone;
        int status = 500;         // kStatus
        size_t bytes = 0;         // kTruncate: bytes sent; kSlow: bytes per piece; kCorrupt: offset of the flipped byte
        int delayMs = 0;          // kSlow: pause between pieces
        int count = 1;            // how many requests it applies to (-1: all)
    };
    struct LogEntry {
        std::string method;
        std::string target;
        std::string name;    // the file name asked for, "" when the path is not of the scheme
        std::string version; // the query, "" without one
        int status = 0;
        size_t bytesSent = 0;
        std::string fault; // "", "status", "truncate", "slow", "corrupt"
    };

    // port 0: an ephemeral port. `folder`: bundles are read from folder/iOS at start ("" for none).
    explicit AssetServer(int port = 0, const std::string& folder = "");
    ~AssetServer();
    AssetServer(const AssetServer&) = delete;
    AssetServer& operator=(const AssetServer&) = delete;

    bool IsRunning() const { return m_ListenSocket >= 0; }
    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;
    // The URL the game builds: base, "iOS/", the name, "?" and the version in ten digits.
    std::string BundleUrl(const std::string& name, uint32_t version) const;

    // Names with '/', "..", control characters or an empty name are refused.
    bool SetBundle(const std::string& name, std::vector<uint8_t> bytes);
    void RemoveBundle(const std::string& name);
    void InjectFault(const std::string& name, const Fault& fault);
    void ClearFaults();

    std::vector<LogEntry> Log() const;
    // Requests for one name.
    int CountRequests(const std::string& name) const;
    // Also print each request on standard output (the program does).
    void SetEcho(bool echo) { m_Echo = echo; }

private:
    void AcceptLoop();
    void Serve(int socket);
    Fault TakeFault(const std::string& name);

    int m_ListenSocket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Echo{false};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::vector<uint8_t>> m_Bundles;
    std::map<std::string, Fault> m_Faults;
    std::vector<LogEntry> m_Log;
    std::vector<std::thread> m_Connections;
};
