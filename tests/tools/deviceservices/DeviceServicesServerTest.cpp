#include "tools/deviceservices/DeviceServicesServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackSocket.h"

namespace {

int Connect(int port) {
    return ConnectLoopbackSocket(port);
}

// The reply's status (0 without a reply).
int Exchange(int port, const std::string& request) {
    const std::string data = ExchangeLoopback(port, request);
    return data.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(data.c_str() + 9) : 0;
}

std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// Connections are served side by side: a client that sends its head a byte at a time holds no other request (one
// such client once held a purchase until it stopped). Its trickle goes on until the purchase is answered, for half
// a minute at most: the purchase must be answered while it still trickles. Silent clients beyond the slots give way
// to a call too.
TEST(DeviceServicesServerTest, SlowClientsHoldNoOtherRequest) {
    DeviceServicesServer server;
    std::atomic<bool> answered{false};
    std::atomic<bool> trickledToTheEnd{false};
    std::thread trickler([&] {
        const int s = Connect(server.Port());
        const std::string head = "POST /store/products HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (size_t i = 0; !answered && std::chrono::steady_clock::now() < end; ++i) {
            ::send(s, &head[i % head.size()], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        trickledToTheEnd = !answered;
        ::close(s);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its first bytes are in
    EXPECT_EQ(Exchange(server.Port(), Post("/store/payments", R"({"product_id": "gem1", "quantity": 1})")), 200);
    answered = true;
    trickler.join();
    EXPECT_FALSE(trickledToTheEnd) << "the purchase waited for the slow client";

    std::vector<int> silent;
    for (int i = 0; i < 40; ++i)
        silent.push_back(Connect(server.Port()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Exchange(server.Port(), Post("/store/products", R"({"product_ids": []})")), 200) << i;
    for (int s : silent)
        ::close(s);
}

// The body is framed by its length alone: two lengths, or a length beside a Transfer-Encoding, are answered 400, and
// the server goes on.
TEST(DeviceServicesServerTest, ARequestWithTwoFramingsIsRefused) {
    DeviceServicesServer server;
    const std::string body = R"({"product_ids": []})";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    EXPECT_EQ(Exchange(server.Port(), Post("/store/products", body, length)), 400);
    EXPECT_EQ(Exchange(server.Port(), Post("/store/products", body, "Transfer-Encoding: chunked\r\n")), 400);
    EXPECT_EQ(Exchange(server.Port(), Post("/store/products", body)), 200);
}
