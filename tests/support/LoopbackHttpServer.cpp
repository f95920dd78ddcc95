/*
 * Serves HTTP/1.1 on the loopback interface so that tests can talk to a real socket. The
 * constructor opens the port and starts the accept thread, which gives each connection a thread of
 * its own; there Serve reads one request, records it, asks the handler for a response and writes
 * it. m_Mutex guards the recorded requests, the connection threads and the release count. Waits on
 * sockets are cut into short polls so that m_Stop is noticed and the destructor's joins can
 * finish.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPollMs = 50;
constexpr auto kReadLimit = std::chrono::seconds(10);
constexpr auto kReleaseLimit = std::chrono::seconds(10);
constexpr size_t kMaxRequestBytes = 1 << 20;

// send may accept just part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
// client that hung up into a false result; otherwise SIGPIPE could end the test process.
bool SendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

} // namespace

// Names compare without regard to case and the first match wins. An absent header and an empty one
// both give an empty string; HasHeader tells them apart.
std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::string();
}

bool LoopbackHttpServer::Request::HasHeader(const std::string& name) const {
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler)) {
    const int listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running at once do not collide;
    // getsockname then reads the choice back for Url.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listenSocket, 16) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenSocket);
        return;
    }
    // Set before the thread starts, because AcceptLoop reads it at once.
    m_ListenSocket = listenSocket;
    m_Port = ntohs(address.sin_port);
    m_AcceptThread = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_Stop = true;
    m_Released.notify_all();
    // Once this thread has ended no connection can be added, so the list taken below is complete.
    if (m_AcceptThread.joinable())
        m_AcceptThread.join();
    std::vector<std::thread> connections;
    {
        // The threads are moved out and joined without the lock, since Serve and WaitForRelease
        // need it to finish.
        std::lock_guard<std::mutex> lock(m_Mutex);
        connections.swap(m_Connections);
    }
    for (std::thread& connection : connections)
        connection.join();
    if (m_ListenSocket >= 0)
        close(m_ListenSocket);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Releases are counted, so one that arrives before the wait is kept, and two let two waits
        // pass.
        ++m_Releases;
    }
    m_Released.notify_all();
}

bool LoopbackHttpServer::WaitForRelease() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Stopping also ends the wait; that case and a timeout both return false, and the caller then
    // drops the connection.
    const bool released = m_Released.wait_for(lock, kReleaseLimit, [this] { return m_Stop || m_Releases > 0; });
    if (!released || m_Stop)
        return false;
    --m_Releases;
    return true;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!m_Stop) {
        pollfd entry{m_ListenSocket, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) <= 0)
            continue;
        const int connection = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Connections.emplace_back([this, connection] {
            Serve(connection);
            close(connection);
        });
    }
}

void LoopbackHttpServer::Serve(int socket) {
    // Read the head, then as much body as Content-Length announces.
    std::string data;
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    const auto deadline = std::chrono::steady_clock::now() + kReadLimit;
    while (!m_Stop && std::chrono::steady_clock::now() < deadline && data.size() < kMaxRequestBytes) {
        // The 4 is the blank line after the head: a head of 60 bytes with a body of 10 is complete
        // at 74 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted)
            break;
        pollfd entry{socket, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        data.append(buffer, static_cast<size_t>(n));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = data.substr(0, headEnd);
            // The leading line break ties the match to the start of a header line. It is part of
            // the 17 characters skipped below to reach the number.
            const size_t found = head.find("\r\nContent-Length:");
            const size_t foundLower = head.find("\r\ncontent-length:");
            const size_t at = found != std::string::npos ? found : foundLower;
            if (at != std::string::npos)
                wanted = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        }
    }
    if (headEnd == std::string::npos || m_Stop)
        return;

    Request request;
    const std::string head = data.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
    request.body = data.substr(headEnd + 4, wanted);
    {
        // Recorded before the handler runs, so a test can see the request while the handler still
        // blocks.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
    }

    const Response response = m_Handler(request);
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    const bool chunked = !response.chunks.empty() || response.stream;
    if (chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (!chunked) {
        // Replies to HEAD and those with status 204 or 304 carry no body, so the client would take
        // one for stray data.
        if (request.method != "HEAD" && response.status != 304 && response.status != 204)
            out += response.body;
        SendAll(socket, out);
        return;
    }
    for (size_t i = 0; i < response.chunks.size(); ++i) {
        if (i > 0 && response.waitBetweenChunks && !WaitForRelease())
            return;
        char size[32];
        // Chunk sizes are hexadecimal: 26 bytes are announced as 1a. The first chunk goes out
        // together with the head still held in out.
        std::snprintf(size, sizeof(size), "%zx\r\n", response.chunks[i].size());
        out += size + response.chunks[i] + "\r\n";
        if (!SendAll(socket, out))
            return;
        out.clear();
    }
    if (response.stream) {
        // What is ready goes out before the stream is asked for its first chunk (a reply whose body is slow).
        if (!out.empty() && !SendAll(socket, out))
            return;
        out.clear();
        std::string chunk;
        while (!m_Stop) {
            chunk.clear();
            if (!response.stream(chunk))
                break;
            // A chunk of size zero would mark the end of the reply, so an empty result just asks
            // the stream again.
            if (chunk.empty())
                continue;
            char size[32];
            std::snprintf(size, sizeof(size), "%zx\r\n", chunk.size());
            if (!SendAll(socket, out + size + chunk + "\r\n"))
                return;
            out.clear();
        }
        // Leaving without the closing zero chunk lets the client see that the reply was cut off.
        if (m_Stop)
            return;
    }
    SendAll(socket, out + "0\r\n\r\n");
}
