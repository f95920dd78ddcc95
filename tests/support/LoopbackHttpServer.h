#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of HTTP clients. Each connection serves one
// request on its own thread and is closed after the response. Every wait is bounded, so a client that misbehaves
// cannot hang a test; the destructor stops everything.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target; // path and query as sent
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // The value of the first header of that name (any case), or empty.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };

    struct Response {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        // Sent with a Content-Length, unless `chunks` is used.
        std::string body;
        // Sent with chunked transfer encoding (no length announced), in this order.
        std::vector<std::string> chunks;
        // Before every chunk after the first, wait for Release() (or the server stopping).
        bool waitBetweenChunks = false;
        // Sent chunked, after `chunks`: one chunk per call, until it answers false, the client goes away or the
        // server stops (a hostile server's reply that does not end).
        std::function<bool(std::string& chunk)> stream;
    };

    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsRunning() const { return m_ListenSocket >= 0; }
    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const;
    std::vector<Request> Requests() const;
    // Lets one waiting chunk go out.
    void Release();

private:
    void AcceptLoop();
    void Serve(int socket);
    bool WaitForRelease();

    Handler m_Handler;
    int m_ListenSocket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Released;
    int m_Releases = 0;
    std::vector<Request> m_Requests;
    std::vector<std::thread> m_Connections;
};
