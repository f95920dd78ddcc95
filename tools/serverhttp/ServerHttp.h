#pragma once

// What the loopback servers share of HTTP/1.1 (tools/assetserver, tools/gameserver, tools/deviceservices): each
// serves a request per connection and closes it, and each must stay fair and bounded under hostile clients.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server_http {

// The body length a request head announces (0 without one). False, for a 400 at once, when a Content-Length is not
// a plain decimal number, passes `maxBody` or comes twice, or when the head names a Transfer-Encoding at all: these
// servers frame a body by its length only, and a head that gives two framings (two lengths, or a length beside
// "chunked") is the form request smuggling plays on.
bool RequestBodyLength(const std::string& head, size_t maxBody, size_t& length);

// The value of a header (first of the name, case-insensitive, blanks trimmed); "" without one.
std::string HeaderValue(const std::string& head, const char* name);

// How a request head is read: at most `maxBytes` before its blank line, within `timeout` of the start of the read;
// while `pressed` is set (connections wait for a slot), within `pressedTimeout` of the connection's arrival, so a
// silent or trickling client gives its slot to one that is waiting. `stop` ends the read at once.
struct HeadLimits {
    HeadLimits() = default;
    HeadLimits(size_t maxHead, const std::atomic<bool>* pressedFlag, const std::atomic<bool>* stopFlag)
        : maxBytes(maxHead), pressed(pressedFlag), stop(stopFlag) {}
    size_t maxBytes = 64 * 1024;
    std::chrono::milliseconds timeout{10000};
    std::chrono::milliseconds pressedTimeout{250};
    const std::atomic<bool>* pressed = nullptr;
    const std::atomic<bool>* stop = nullptr;
};

struct HeadRead {
    enum Outcome { kComplete, kTooLarge, kCutShort, kGaveWay };
    Outcome outcome = kCutShort;
    std::string bytes;              // what arrived (a complete head may have part of the body behind it)
    size_t headEnd = std::string::npos; // offset of the blank line's "\r\n\r\n"
};

// Reads from `socket` until the head's blank line, the size bound, the time bound, the client's end or `stop`.
HeadRead ReadRequestHead(int socket, const HeadLimits& limits, std::chrono::steady_clock::time_point accepted);

// A whole request: its head (HeadLimits), then the body its Content-Length frames (RequestBodyLength, up to
// `maxBody`), all within limits.timeout of the start.
struct Request {
    enum Outcome { kRead, kTooLarge, kCutShort, kGaveWay, kBadFraming };
    Outcome outcome = kCutShort;
    std::string head; // up to the blank line
    std::string body;
};
Request ReadRequest(int socket, const HeadLimits& limits, size_t maxBody,
                    std::chrono::steady_clock::time_point accepted);

// Reads more of the body into `bytes` until it holds `total` bytes, the deadline passes, the client ends or `stop`
// is set; true when it holds them.
bool ReadRequestBody(int socket, std::string& bytes, size_t total, std::chrono::steady_clock::time_point deadline,
                     const std::atomic<bool>* stop);

// A text of a request (a target, a header's value) cut for a log line: at most `maxBytes`, with "...(N bytes)" in
// place of the rest, so a hostile request cannot make every line of the log as long as its head.
std::string CutForLog(const std::string& text, size_t maxBytes = 256);

// A server's connection slots: each connection is served on a thread of its own and holds a slot until its serving
// ends. The accept loop waits a bounded time for a free slot; meanwhile `Pressed` is set, so that a slot whose head
// is slow to come gives way (HeadLimits::pressed). Finished threads are joined as the loop goes on.
class ConnectionPool {
public:
    explicit ConnectionPool(size_t slots) : m_Slots(slots) {}
    ~ConnectionPool() { Reap(true); }
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // Joins the finished threads (all of them, waiting, with `all`), then waits up to `wait` for a free slot, or
    // until `stop` is set (WakeAll); false when no slot came.
    bool WaitForSlot(std::chrono::milliseconds wait, const std::atomic<bool>& stop);
    // Serves on a thread of its own, holding a slot until `serve` returns (a thread that only refuses its
    // connection holds none: `holdsSlot` false).
    void Start(std::function<void()> serve, bool holdsSlot = true);
    void Reap(bool all);
    // Wakes a wait for a slot (a server that stops has set its stop flag first).
    void WakeAll();
    // Slots held now; threads running now (those holding no slot too).
    size_t Busy() const;
    size_t Running() const;
    const std::atomic<bool>& Pressed() const { return m_Pressed; }

private:
    size_t BusyLocked() const;
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
        bool holdsSlot = true;
    };
    size_t m_Slots;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Ended;
    std::vector<Connection> m_Connections;
    std::atomic<bool> m_Pressed{false};
};

// A server's accept loop, until `stop`: each connection accepted on `listenSocket` waits up to `slotWait` for a slot
// of `pool`; without one it goes to `refuse` (on this thread, which then closes it); with one, `admit` (on this
// thread, at once) gives what serves it on its own thread (socket and arrival moment given; it closes the socket).
using ServeConnection = std::function<void()>;
void AcceptConnections(int listenSocket, ConnectionPool& pool, const std::atomic<bool>& stop,
                       std::chrono::milliseconds slotWait, const std::function<void(int)>& refuse,
                       const std::function<ServeConnection(int, std::chrono::steady_clock::time_point)>& admit);

// The newest records, bounded by count and by bytes: what a record costs is its owner's measure (its texts and the
// parsed data it holds). The newest record is always kept, whatever its size.
template <typename Record> class KeptRecords {
public:
    KeptRecords(size_t maxCount, size_t maxBytes) : m_MaxCount(maxCount), m_MaxBytes(maxBytes) {}

    void Push(Record record, size_t bytes) {
        m_Records.push_back(Entry{std::move(record), bytes});
        m_Bytes += bytes;
        Trim();
    }
    void SetMaxBytes(size_t bytes) {
        m_MaxBytes = bytes;
        Trim();
    }
    size_t Bytes() const { return m_Bytes; }
    size_t Size() const { return m_Records.size(); }
    template <typename F> void ForEach(F&& f) const {
        for (const Entry& entry : m_Records)
            f(entry.record);
    }

private:
    struct Entry {
        Record record;
        size_t bytes;
    };
    void Trim() {
        while (m_Records.size() > 1 && (m_Records.size() > m_MaxCount || m_Bytes > m_MaxBytes)) {
            m_Bytes -= m_Records.front().bytes;
            m_Records.pop_front();
        }
    }
    std::deque<Entry> m_Records;
    size_t m_MaxCount;
    size_t m_MaxBytes;
    size_t m_Bytes = 0;
};

} // namespace server_http
