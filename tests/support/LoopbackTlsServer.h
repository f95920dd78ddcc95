#pragma once

#include <atomic>
#include <thread>

// A TLS endpoint on 127.0.0.1 (ephemeral port) with a self-signed certificate made at start, for tests that a client
// checks certificates. It only performs handshakes: it counts the attempts and whether any completed. Every wait is
// bounded; the destructor stops it.
class LoopbackTlsServer {
public:
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    bool IsRunning() const { return m_Context != nullptr && m_ListenSocket >= 0; }
    int Port() const { return m_Port; }
    int HandshakesAttempted() const { return m_Attempts; }
    int HandshakesCompleted() const { return m_Completed; }

private:
    void AcceptLoop();

    void* m_Context = nullptr; // SSL_CTX, kept opaque so the header needs no OpenSSL
    int m_ListenSocket = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Attempts{0};
    std::atomic<int> m_Completed{0};
    std::thread m_Thread;
};
