/*
 * Completes TLS handshakes on loopback with a certificate made in memory, counting how many
 * clients begin and how many finish. The constructor builds the context, binds a socket and only
 * then starts the one thread, which handles connections one after another. Stop flag and counters
 * are atomics because that thread shares them with the test. Any setup failure leaves the object
 * without a thread, and IsRunning() then answers false.
 */
#include "tests/support/LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

SSL_CTX* MakeSelfSignedContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    SSL_CTX* context = nullptr;
    if (key != nullptr && certificate != nullptr) {
        // The version field counts from zero, so 2 means X.509 v3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equals subject and the key signs its own certificate, so no chain leads to a
        // trusted root.
        X509_set_issuer_name(certificate, name);
        if (X509_sign(certificate, key, EVP_sha256()) > 0) {
            context = SSL_CTX_new(TLS_server_method());
            if (context != nullptr &&
                (SSL_CTX_use_certificate(context, certificate) != 1 || SSL_CTX_use_PrivateKey(context, key) != 1)) {
                SSL_CTX_free(context);
                context = nullptr;
            }
        }
    }
    // The context holds its own references to both, so releasing them here is right on success and
    // failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return context;
}

} // namespace

LoopbackTlsServer::LoopbackTlsServer() {
    m_Context = MakeSelfSignedContext();
    if (m_Context == nullptr)
        return;
    const int listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 lets the kernel choose; getsockname reads the choice back into `address`.
    if (bind(listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listenSocket, 4) != 0 ||
        getsockname(listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenSocket);
        return;
    }
    m_ListenSocket = listenSocket;
    m_Port = ntohs(address.sin_port);
    // Started last, since the loop reads the socket and context without a lock.
    m_Thread = std::thread([this] { AcceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    m_Stop = true;
    // The join comes before the socket and context are released, because the loop still uses both.
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_ListenSocket >= 0)
        close(m_ListenSocket);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_Context));
}

void LoopbackTlsServer::AcceptLoop() {
    while (!m_Stop) {
        pollfd entry{m_ListenSocket, POLLIN, 0};
        // The 50 ms limit lets the loop notice m_Stop when nobody connects.
        if (poll(&entry, 1, 50) <= 0)
            continue;
        const int connection = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Limits each blocking read or write to 5 seconds, so a silent client cannot hold
        // SSL_accept, and with it the destructor's join, forever.
        timeval timeout{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_Context));
        if (ssl != nullptr) {
            SSL_set_fd(ssl, connection);
            ++m_Attempts;
            if (SSL_accept(ssl) == 1) {
                ++m_Completed;
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
        }
        close(connection);
    }
}
