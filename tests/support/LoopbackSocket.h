#pragma once

// Raw HTTP over loopback for the tests of the loopback servers: requests sent exactly as written (hostile ones too).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A connected socket to 127.0.0.1:port, or -1.
inline int ConnectLoopbackSocket(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// Sends `request` as it is and reads until the server closes the connection; "" when it cannot connect.
inline std::string ExchangeLoopback(int port, const std::string& request) {
    const int s = ConnectLoopbackSocket(port);
    if (s < 0)
        return "";
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    std::string data;
    char buffer[8192];
    for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;)
        data.append(buffer, size_t(n));
    ::close(s);
    return data;
}
