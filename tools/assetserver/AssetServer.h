#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/serverhttp/ServerHttp.h"

// A local asset server for development and tests: HTTP/1.1 on 127.0.0.1 only (an ephemeral port unless one is
// given), serving asset bundles by the game's URL scheme, "<base>/iOS/<file name>?<ten-digit version>": the file
// name is looked up among the bundles set with SetBundle (or read at start from a folder's "iOS" subfolder); the
// version query is logged and otherwise ignored, so a version bump is served the current bytes. Every request is
// logged. Faults can be injected per file name (or for every name with "*") for the next N requests: an error
// status, a truncated body (the full length announced, then the connection closed), slow delivery in small pieces,
// a corrupted byte, or a body without end (the file, then filler, chunked without a length: a hostile server). Each connection serves one request on its own thread; every wait is bounded, and the
// destructor stops everything.
//
// With a manifest (LoadManifest) the server answers from it alone: a name is served only when the manifest lists it
// as a server file name (32 lower-case hex digits) of a bundle or of a loose file, with the bytes read and checked (size, CRC-32) at load; in strict
// mode a request whose version query is not the manifest's version, in ten digits, is answered 404. No request ever
// becomes a path. Connections are capped: one beyond the cap waits (beside the accept loop, which never waits) half a
// second for a slot, then has its request head read (bounded) on a thread of its own and is answered 503, never
// reset. While connections wait, a slot whose request head has not arrived within a quarter second gives way (408,
// fault "head"), so silent or trickling clients cannot hold the server. Request heads are limited in size and time.
// A log sink receives one JSON line per request: path, name, version, the "X-Tavro-Version" header, status, bytes,
// fault.
//
// Tests start it themselves; the program tools/assetserver serves a folder by hand (see main.cpp for its options).
class AssetServer {
public:
    enum class FaultKind { kNone, kStatus, kTruncate, kSlow, kCorrupt, kEndless };
    // Where a corruption lands: the byte at `bytes`; the header (the header-size field, so the header no longer
    // parses); the data area (a byte in the middle of the LZMA data, or of the plain data); a file (the last byte
    // of the stream, inside the last file of a plain stream).
    enum class CorruptRegion { kOffset, kHeader, kData, kFile };
    struct Fault {
        FaultKind kind = FaultKind::kNone;
        int status = 500; // kStatus; with count N the name fails N times, then is served
        // kTruncate: bytes sent; kSlow: bytes per piece; kCorrupt: offset of the flipped byte; kEndless: where the
        // body ends after all (0: it never does, until the client goes away or the server stops)
        size_t bytes = 0;
        int delayMs = 0;  // kSlow: pause between pieces
        int count = 1;    // how many requests it applies to (-1: all)
        CorruptRegion region = CorruptRegion::kOffset;
    };
    struct LogEntry {
        std::string method;
        std::string target;
        std::string name;         // the file name asked for, "" when the path is not of the scheme
        std::string version;      // the query, "" without one
        std::string tavroVersion; // the request's "X-Tavro-Version" header, "" without one
        int status = 0;
        size_t bytesSent = 0;
        std::string fault; // "", "status", "truncate", "slow", "corrupt", "endless", "busy" (refused over the cap),
                           // "head" (a request head that never ended)
    };
    static constexpr int kMaxConnections = 32;
    // Requests kept in memory (Log, CountRequests), the newest, at most this many and this many bytes (each counted
    // by its texts, which are cut to kLoggedTextBytes); the log file has them all.
    static constexpr size_t kKeptLogEntries = 10000;
    static constexpr size_t kKeptLogBytes = 8u << 20;
    // What an entry keeps (and the log file and echo print) of a request's target, method, version or header value:
    // a head of tens of kilobytes would otherwise make every entry and line as long.
    static constexpr size_t kLoggedTextBytes = 256;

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

    // Serves exactly what `serverFolder`/manifest.json lists (bundles set before are dropped). False with the reason
    // when the manifest or a file is missing, or a file's size or CRC-32 differs from the manifest.
    bool LoadManifest(const std::string& serverFolder, std::string* error = nullptr);
    // Strict: 404 for a version query that is not the manifest's version in ten digits (manifest mode only).
    void SetStrict(bool strict) { m_Strict = strict; }
    // Each request as one JSON line, written and flushed as it ends; null for none.
    void SetLogFile(std::FILE* file);
    static std::string LogLineJson(const LogEntry& entry);

    // The newest kKeptLogEntries requests, after those still being served have finished (waiting at most 2 s for
    // them).
    std::vector<LogEntry> Log() const;
    // Connections being served now (finished ones count until the accept loop reaps them).
    int ConnectionCount() const;
    // Requests for one name among those Log keeps (after those still being served have finished, as for Log).
    int CountRequests(const std::string& name) const;
    // Also print each request on standard output (the program does), as EchoLine gives it.
    void SetEcho(bool echo) { m_Echo = echo; }
    // "<method> <target> -> <status> (<n> bytes[, fault <kind>])" and a newline; bytes of the request that are not
    // printable ASCII (and the backslash) appear as \xNN.
    static std::string EchoLine(const LogEntry& entry);
    // How long a request head may take to reach its blank line (10 s unless set); a head cut short by it, or by the
    // client, is answered 408 with fault "head".
    void SetHeadTimeout(int milliseconds) { m_HeadTimeoutMs = milliseconds; }
    // Waits (at most two seconds) until the requests in service have ended and been logged: a client holds its
    // reply before the server's thread writes the request's entry.
    void FinishRequestsInService() const { WaitForRequestsInService(); }

private:
    void AcceptLoop();
    void Serve(int socket, std::chrono::steady_clock::time_point accepted);
    Fault TakeFault(const std::string& name);

    int m_ListenSocket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Echo{false};
    std::atomic<int> m_HeadTimeoutMs{10000};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::vector<uint8_t>> m_Bundles;
    std::map<std::string, Fault> m_Faults;
    server_http::KeptRecords<LogEntry> m_Log{kKeptLogEntries, kKeptLogBytes};
    void Record(LogEntry entry); // under m_Mutex
    void RefuseBusy(int connection);
    void WaitForRequestsInService() const;
    server_http::ConnectionPool m_Connections{size_t(kMaxConnections)}; // refusals hold no slot
    // Connections accepted while every slot was taken, in arrival order, with the moment they came.
    struct Waiting {
        int socket;
        std::chrono::steady_clock::time_point since;
    };
    std::deque<Waiting> m_Waiting; // the accept loop's own
    // Set while connections wait for a slot: a slot whose head has not arrived soon gives way then.
    std::atomic<bool> m_SlotsWanted{false};
    void AdmitWaiting();
    std::map<std::string, int32_t> m_ManifestVersions; // server file name -> version, in manifest mode
    bool m_ManifestMode = false;
    std::atomic<bool> m_Strict{false};
    std::FILE* m_LogFile = nullptr;
};
