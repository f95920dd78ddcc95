// The store and mobile-backend stand-in as a program, for running the player against loopback services (the world
// tests point the player at it with TAVRO_SERVICES_URL).
//
//   deviceservices [--fixtures <folder>] [--lifetime SECONDS] [--log FILE]
// The store sells the products of the shop rows of the game server's fixtures (content/fixtures/shop.json by
// default: "product_key", "name" and "price"), so every offer the game lists can be paid. Every request is printed
// as one line (DeviceServicesServer::SetLogSink: the path, the HTTP status, a payment's product, transaction and
// state, a finish's transaction; never a body or receipt), and also appended to the --log file. Prints
// "listening on <base address>" first; stops on a signal or when its lifetime (default 3600 seconds; 0: until the
// process that started it ends) ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/deviceservices/DeviceServicesServer.h"
#include "tools/gameserver/GameFixtures.h"
#include "tools/gameserver/RequestLineServer.h"

namespace {
const ReplyValue* Member(const ReplyValue& row, const char* key) {
    return row.AsMap() != nullptr ? row.AsMap()->Find(key) : nullptr;
}
std::string MemberText(const ReplyValue& row, const char* key) {
    const ReplyValue* v = Member(row, key);
    if (v == nullptr)
        return "";
    if (v->AsText())
        return *v->AsText();
    return v->AsInt() ? std::to_string(*v->AsInt()) : "";
}
} // namespace

int main(int argc, char** argv) {
    std::string fixtureFolder = DefaultGameFixtureFolder(), logPath;
    int64_t lifetime = 3600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--fixtures" || arg == "--lifetime" || arg == "--log") && i + 1 < argc) {
            const std::string value = argv[++i];
            std::string error;
            if (arg == "--fixtures") {
                fixtureFolder = value;
            } else if (arg == "--lifetime") {
                if (!ParseNumericOption(arg, value, 0, kMaxServerLifetime, lifetime, error)) {
                    std::fprintf(stderr, "deviceservices: %s\n", error.c_str());
                    return 2;
                }
            } else {
                logPath = value;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--fixtures <folder>] [--lifetime SECONDS] [--log FILE]\n", argv[0]);
            return 2;
        }
    }
    GameFixtures fixtures;
    std::string error;
    if (!LoadGameFixtures(fixtureFolder, fixtures, error)) {
        std::fprintf(stderr, "deviceservices: %s\n", error.c_str());
        return 1;
    }
    DeviceServicesServer server;
    if (const ReplyList* shop = fixtures.Table("shop")) {
        for (const ReplyValue& row : *shop) {
            const std::string key = MemberText(row, "product_key");
            const ReplyValue* price = Member(row, "price");
            if (key.empty()) {
                std::fprintf(stderr, "deviceservices: a shop row without a product key\n");
                return 1;
            }
            server.AddProduct({key, MemberText(row, "name"), "", "ja_JP@currency=JPY",
                               price != nullptr && price->AsInt() ? double(*price->AsInt()) : 0.0});
        }
    }
    return ServeRequestLines("deviceservices", server.BaseUrl(), logPath, lifetime,
                             [&server](RequestLineSink sink) { server.SetLogSink(std::move(sink)); });
}
