#pragma once

// A server of our own for the phone's network services in tests: store, mobile backend and the hardware report,
// on 127.0.0.1 (an ephemeral port, never any other interface). One thread accepts; each connection is answered on a
// thread of its own (32 at a time), and every read is bounded in size and time: a request within 10 s, its head
// within a quarter second of its arrival while connections wait for a slot (408 then), so a silent or trickling
// client holds no other request. State is in memory.
//
// Routes (JSON bodies unless said otherwise):
//   POST /store/products       {"product_ids":[...]} -> {"products":[...],"invalidProductIdentifiers":[...]}
//   POST /store/payments       {"product_id","quantity"} -> the outcome set for the product (default: purchased)
//   POST /store/finish         {"transactionIdentifier"} -> recorded
//   POST /backend/installations        save (new, or update by "objectId"); a new record with a known
//                                      "deviceToken" answers 409 {"code":409001}
//   POST /backend/installations/query  {"deviceToken"} -> {"results":[record...]}
//   POST /backend/push         recorded; answers the object ids the condition selects
//   POST /tracking/start       {"app_id": N, "app_key", "debug"}: the tracking client's start, recorded as
//                              "id/key" (with "/debug" when its debug information is open)
//   POST /tracking/events      {"event_id": N}: one report of the ad-attribution tracker, recorded
//   POST /tracking/payments    {"item_name", "quantity", "currency", "price"}: one payment report, recorded as
//                              "item/quantity/currency/price"
//   POST /HWStats.cgi          the hardware report's form body, recorded
//   POST /gamecenter/...       authenticate, friends, players, photo, achievements, descriptions, description-image,
//                              report, reset, score, leaderboard (the players, achievements and scores set below)
//
// Thread-safe accessors for the tests.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ios/JsonValue.h"
#include "tools/serverhttp/ServerHttp.h"

class DeviceServicesServer {
public:
    struct Product {
        std::string identifier, title, description, locale = "en_US@currency=USD";
        double price = 0.99;
    };
    // What a payment for a product ends in.
    struct PaymentOutcome {
        int state = 1;          // 1 purchased, 2 failed
        int errorCode = 0;      // with state 2: 2 = cancelled by the user
        std::string receipt = "receipt-bytes"; // raw bytes, sent Base64-encoded
    };
    struct Push {
        ios::JsonValue body;
        std::vector<std::string> recipients; // object ids of the installations the condition selected
    };

    DeviceServicesServer();
    ~DeviceServicesServer();
    DeviceServicesServer(const DeviceServicesServer&) = delete;
    DeviceServicesServer& operator=(const DeviceServicesServer&) = delete;

    std::string BaseUrl() const;
    int Port() const { return m_Port; }

    void AddProduct(Product product);
    void SetPaymentOutcome(const std::string& productId, PaymentOutcome outcome);
    // The next products request fails with this error code (HTTP 500).
    void FailNextProductsRequest(int code);
    // The next GameCenter achievements load fails (the service answers 500).
    void FailNextAchievementsLoad();

    std::vector<std::string> FinishedTransactions() const;
    int PaymentCount() const;
    // The tracking client's starts as "id/key" ("id/key/debug"), in arrival order.
    std::vector<std::string> TrackingStarts() const;
    // The ad-attribution tracker's event ids, in arrival order.
    std::vector<int64_t> TrackingEvents() const;
    // The tracker's payment reports as "item/quantity/currency/price", in arrival order.
    std::vector<std::string> TrackingPayments() const;
    // Installations by object id.
    std::map<std::string, ios::JsonValue> Installations() const;
    // Adds an installation directly (another device, or this one from an earlier run).
    std::string AddInstallation(ios::JsonValue record);
    std::vector<Push> Pushes() const;
    std::vector<std::string> HardwareReports() const;
    // GameCenter.
    struct GcPlayer {
        std::string id, alias, photoPng; // no photo: the photo request fails
    };
    struct GcScore {
        std::string playerId;
        int64_t value = 0;
        bool formatted = true; // false: the score is listed without its formatted text
    };
    void SetLocalPlayer(GcPlayer player, bool canAuthenticate);
    void AddGcPlayer(GcPlayer player, bool isFriend);
    void SetAchievement(const std::string& id, double percent);
    // With a picture (PNG bytes) the description's image request answers it; without, that request fails.
    void AddAchievementDescription(const std::string& id, const std::string& title, const std::string& imagePng = {});
    void AddScore(const std::string& category, GcScore score);
    // Reported achievement progress and scores, in order ("id=percent", "category=value"; a report asking for the
    // completion banner "id=percent banner").
    std::vector<std::string> GcReports() const;

    // Every request's path in arrival order.
    std::vector<std::string> Paths() const;
    // While held, replies are made but not sent (the request is answered once released), so a test can look at
    // its client while a call is still in flight.
    void HoldReplies();
    void ReleaseReplies();
    // Called once per answered request, on the serving thread, just before its reply goes out (so a client that has
    // its reply finds the line): "<path> http=<status>", for a payment also its product, transaction and state, for
    // a finish its transaction, for a tracker report its event id (never a body, receipt or token). Setting a sink
    // waits for a line in progress, so the old sink is not called after this returns.
    void SetLogSink(std::function<void(const std::string&)> sink);

private:
    void Serve();
    void Handle(int fd, std::chrono::steady_clock::time_point accepted);
    // Logs the line and sends the reply.
    void Answer(int fd, const std::string& path, int status, const std::string& note, const std::string& reply);
    int Route(const std::string& method, const std::string& path, const std::string& body, std::string& reply,
              std::string& note);

    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    server_http::ConnectionPool m_Connections{32};
    std::thread m_Thread;

    mutable std::mutex m_Lock;
    std::condition_variable m_Released;
    bool m_Hold = false;
    std::mutex m_SinkLock; // held while the sink runs and while it is replaced
    std::function<void(const std::string&)> m_LogSink;
    std::vector<Product> m_Products;
    std::map<std::string, PaymentOutcome> m_Outcomes;
    int m_FailProducts = -1;
    bool m_FailAchievements = false;
    int m_Payments = 0;
    int m_NextTransaction = 1000;
    int m_NextObject = 1;
    std::vector<std::string> m_Finished;
    std::vector<std::string> m_TrackingStarts;
    std::vector<int64_t> m_TrackingEvents;
    std::vector<std::string> m_TrackingPayments;
    std::map<std::string, ios::JsonValue> m_Installations;
    std::vector<Push> m_Pushes;
    std::vector<std::string> m_Reports;
    std::vector<std::string> m_Paths;
    GcPlayer m_LocalPlayer;
    bool m_CanAuthenticate = false;
    std::vector<std::pair<GcPlayer, bool>> m_GcPlayers;
    std::vector<std::pair<std::string, double>> m_Achievements;
    std::vector<std::pair<std::string, std::string>> m_Descriptions;
    std::map<std::string, std::string> m_DescriptionImages;
    std::map<std::string, std::vector<GcScore>> m_Scores;
    std::vector<std::string> m_GcReports;

    int RouteGameCenter(const std::string& op, const ios::JsonValue& request, std::string& reply);
};
