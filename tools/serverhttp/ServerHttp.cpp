/*
 * Reads HTTP requests from sockets and runs each admitted connection on its own thread, within a
 * limited number of slots. AcceptConnections takes a socket, waits for a slot in the
 * ConnectionPool, then either refuses the socket or starts a thread for it. ReadRequest collects
 * the head, derives the body length from it and then reads the body. Socket waits are short polls,
 * so stop flags and deadlines are noticed between them. The pool's mutex guards its connection
 * list, and a finishing thread signals the condition variable that slot waiters sleep on.
 */
#include "tools/serverhttp/ServerHttp.h"

#include <cctype>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server_http {

namespace {

// The longest one poll sleeps, and so roughly how late a stop flag or a passed deadline can be
// noticed on a quiet socket.
constexpr int kPollMs = 20;

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// `from` may equal the text's size, as with a header line ending in its colon; the result is then
// empty.
std::string Trimmed(const std::string& text, size_t from) {
    size_t first = from, last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    return text.substr(first, last - first);
}

// Calls f(lower-case name, line, colon) for each header line of the head (the request line skipped); stops when f
// returns false.
template <typename F> bool ForEachHeader(const std::string& head, F&& f) {
    // The head comes without its closing blank line, so the last header has no line end after it:
    // `end` is then npos, the rest of the text is the line, and the loop finishes. Lines without a
    // colon are skipped.
    for (size_t pos = head.find("\r\n"); pos != std::string::npos;) {
        const size_t start = pos + 2;
        const size_t end = head.find("\r\n", start);
        const std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        pos = end;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        if (!f(Lower(line.substr(0, colon)), line, colon))
            return false;
    }
    return true;
}

} // namespace

// Use `length` only when this returns true. No Content-Length header means success with 0; any
// Transfer-Encoding header, a repeated Content-Length (even with an equal value), an empty value
// or a non-digit gives false.
bool RequestBodyLength(const std::string& head, size_t maxBody, size_t& length) {
    length = 0;
    bool seen = false;
    return ForEachHeader(head, [&](const std::string& name, const std::string& line, size_t colon) {
        if (name == "transfer-encoding")
            return false;
        if (name != "content-length")
            return true;
        if (seen)
            return false;
        seen = true;
        const std::string value = Trimmed(line, colon + 1);
        if (value.empty())
            return false;
        size_t parsed = 0;
        for (char c : value) {
            if (c < '0' || c > '9')
                return false;
            parsed = parsed * 10 + size_t(c - '0');
            // Checked after every digit, so a long run of digits stops early instead of growing
            // until it wraps. With maxBody 1000, "10010" is refused at its fourth digit, when
            // parsed is 1001.
            if (parsed > maxBody)
                return false;
        }
        length = parsed;
        return true;
    });
}

// The first header with the name wins, in any letter case. An absent header and an empty one both
// give an empty string.
std::string HeaderValue(const std::string& head, const char* name) {
    const std::string wanted = Lower(name);
    std::string value;
    ForEachHeader(head, [&](const std::string& lower, const std::string& line, size_t colon) {
        if (lower != wanted)
            return true;
        value = Trimmed(line, colon + 1);
        return false;
    });
    return value;
}

// On kComplete, headEnd is the offset of the blank line's "\r\n\r\n", and `bytes` may already hold
// the start of the body after it, since recv takes whatever has arrived.
HeadRead ReadRequestHead(int socket, const HeadLimits& limits, std::chrono::steady_clock::time_point accepted) {
    HeadRead read;
    const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
    // Counted from the connection's arrival: a wait in line for the slot is part of the head's time.
    const auto pressedDeadline = accepted + limits.pressedTimeout;
    char buffer[4096];
    for (;;) {
        read.headEnd = read.bytes.find("\r\n\r\n");
        if (read.headEnd != std::string::npos) {
            read.outcome = read.headEnd > limits.maxBytes ? HeadRead::kTooLarge : HeadRead::kComplete;
            return read;
        }
        // The 3 spares allow for a partly received terminator. With maxBytes 100, 103 bytes may
        // end in "\r\n\r" of a head exactly 100 long; at 104 without a terminator, any head end
        // still to come lies past 100.
        if (read.bytes.size() > limits.maxBytes + 3) {
            read.outcome = HeadRead::kTooLarge;
            return read;
        }
        if ((limits.stop != nullptr && limits.stop->load()) || std::chrono::steady_clock::now() >= deadline) {
            read.outcome = HeadRead::kCutShort;
            return read;
        }
        pollfd descriptor{socket, POLLIN, 0};
        if (::poll(&descriptor, 1, kPollMs) <= 0) {
            // Only a head that is not coming gives way: bytes that have arrived (a request that waited in line for
            // its slot) are read first.
            if (limits.pressed != nullptr && limits.pressed->load() &&
                std::chrono::steady_clock::now() >= pressedDeadline) {
                read.outcome = HeadRead::kGaveWay;
                return read;
            }
            continue;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero means the peer closed its side, negative an error; in both cases the head cannot be
        // completed.
        if (n <= 0) {
            read.outcome = HeadRead::kCutShort;
            return read;
        }
        read.bytes.append(buffer, size_t(n));
    }
}

// `total` counts from the start of `bytes`, head included, so bytes that came with the head count
// and may satisfy it without a read. The last recv can take `bytes` past `total`.
bool ReadRequestBody(int socket, std::string& bytes, size_t total, std::chrono::steady_clock::time_point deadline,
                     const std::atomic<bool>* stop) {
    char buffer[8192];
    while (bytes.size() < total) {
        if ((stop != nullptr && stop->load()) || std::chrono::steady_clock::now() >= deadline)
            return false;
        pollfd descriptor{socket, POLLIN, 0};
        if (::poll(&descriptor, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        bytes.append(buffer, size_t(n));
    }
    return true;
}

Request ReadRequest(int socket, const HeadLimits& limits, size_t maxBody,
                    std::chrono::steady_clock::time_point accepted) {
    // Taken before the head is read, so head and body share one timeout: a slow head leaves less
    // time for the body.
    const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
    HeadRead head = ReadRequestHead(socket, limits, accepted);
    Request request;
    switch (head.outcome) {
    case HeadRead::kComplete:
        break;
    case HeadRead::kTooLarge:
        request.outcome = Request::kTooLarge;
        return request;
    case HeadRead::kGaveWay:
        request.outcome = Request::kGaveWay;
        return request;
    case HeadRead::kCutShort:
        request.outcome = Request::kCutShort;
        return request;
    }
    request.head = head.bytes.substr(0, head.headEnd);
    size_t length = 0;
    if (!RequestBodyLength(request.head, maxBody, length)) {
        request.outcome = Request::kBadFraming;
        return request;
    }
    // The 4 is the length of "\r\n\r\n". With headEnd 100 and a length of 20, reading goes on to
    // 124 bytes and the body is the 20 bytes from offset 104. Anything after that is dropped.
    if (!ReadRequestBody(socket, head.bytes, head.headEnd + 4 + length, deadline, limits.stop)) {
        request.outcome = Request::kCutShort;
        return request;
    }
    request.body = head.bytes.substr(head.headEnd + 4, length);
    request.outcome = Request::kRead;
    return request;
}

// The limit applies to the kept text, not the result: "abcdefgh" cut at 4 becomes "abcd...(8
// bytes)".
std::string CutForLog(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    return text.substr(0, maxBytes) + "...(" + std::to_string(text.size()) + " bytes)";
}

// With `all` set, running connections are taken too and this blocks until they end, so they need
// to have been told to stop first.
void ConnectionPool::Reap(bool all) {
    std::vector<Connection> finished;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto it = m_Connections.begin(); it != m_Connections.end();) {
            if (all || it->done->load()) {
                finished.push_back(std::move(*it));
                it = m_Connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined after the mutex is released: a connection's thread locks it to set its done flag, so
    // joining under the lock would deadlock.
    for (Connection& c : finished)
        c.thread.join();
}

// The caller must hold m_Mutex. A finished connection frees its slot here at once, even before
// Reap joins it.
size_t ConnectionPool::BusyLocked() const {
    size_t busy = 0;
    for (const Connection& c : m_Connections)
        busy += c.holdsSlot && !c.done->load() ? 1 : 0;
    return busy;
}

size_t ConnectionPool::Running() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    size_t running = 0;
    for (const Connection& c : m_Connections)
        running += c.done->load() ? 0 : 1;
    return running;
}

size_t ConnectionPool::Busy() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return BusyLocked();
}

// True reserves nothing: the slot is taken only when Start adds the connection, so one thread
// should make both calls in turn.
bool ConnectionPool::WaitForSlot(std::chrono::milliseconds wait, const std::atomic<bool>& stop) {
    Reap(false);
    std::unique_lock<std::mutex> lock(m_Mutex);
    // A stop also ends the wait, which is why the results below test `stop` again before reporting
    // room.
    const auto free = [&] { return BusyLocked() < m_Slots || stop.load(); };
    if (free())
        return !stop.load();
    m_Pressed = true;
    const bool room = m_Ended.wait_for(lock, wait, free);
    m_Pressed = false;
    return room && !stop.load();
}

void ConnectionPool::Start(std::function<void()> serve, bool holdsSlot) {
    // Shared between the thread and its Connection, so the flag stays valid while Reap moves the
    // Connection elsewhere.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Connections.push_back({std::thread([this, done, serve = std::move(serve)] {
                                 // An exception leaving `serve` would terminate the process, as
                                 // nothing above it on this thread catches it.
                                 serve();
                                 {
                                     // Under the mutex a wait for a slot checks with, so the wake-up cannot fall
                                     // between its check and its wait.
                                     std::lock_guard<std::mutex> hold(m_Mutex);
                                     done->store(true);
                                 }
                                 m_Ended.notify_all();
                             }),
                             done, holdsSlot});
}

// Set the stop flag before calling this; it only wakes the waiters to look again.
void ConnectionPool::WakeAll() {
    {
        // Passing through the mutex puts the caller's stop flag before a waiter's next check.
        std::lock_guard<std::mutex> lock(m_Mutex);
    }
    m_Ended.notify_all();
}

void AcceptConnections(int listenSocket, ConnectionPool& pool, const std::atomic<bool>& stop,
                       std::chrono::milliseconds slotWait, const std::function<void(int)>& refuse,
                       const std::function<ServeConnection(int, std::chrono::steady_clock::time_point)>& admit) {
    while (!stop) {
        pollfd descriptor{listenSocket, POLLIN, 0};
        if (::poll(&descriptor, 1, kPollMs) <= 0)
            continue;
        const int socket = ::accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        // Taken before the wait for a slot, so that time in line counts towards the pressed
        // deadline in ReadRequestHead.
        const auto accepted = std::chrono::steady_clock::now();
        // Nothing else is accepted during this wait; new connections stay in the listen queue. A
        // stop during the wait also leads to the refusal.
        if (!pool.WaitForSlot(slotWait, stop)) {
            refuse(socket);
            ::close(socket);
            continue;
        }
        // `admit` runs on this thread and only what it returns runs on the new one. The socket is
        // not closed here on this path, so closing it falls to the admitted side.
        pool.Start(admit(socket, accepted));
    }
}

} // namespace server_http
