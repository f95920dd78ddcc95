/*
 * Answers a device's store, tracking, installation, push and game-centre requests over HTTP on a
 * loopback port, with replies its owner sets up, and records what clients asked. The constructor
 * starts a thread that accepts connections and hands them to Handle. Handle reads one request,
 * lets Route change the state and choose the reply, waits while replies are held, and sends
 * through Answer. m_Lock guards the set-up and the records, which connection threads share with
 * the public setters and getters; the log sink has a lock of its own.
 */
#include "tools/deviceservices/DeviceServicesServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/ios/Base64.h"
#include "platform/ios/ServiceClient.h"

namespace {

// The limits Handle gives ReadRequest: 16384 bytes of header and 1048576 bytes of body.
constexpr size_t kDeviceServerMaxHeader = 16 * 1024;
constexpr size_t kDeviceServerMaxBody = 1 << 20;


// A missing member and one that is not a string both give an empty string, so callers treat empty
// as "not given".
std::string MemberText(const ios::JsonValue& object, const char* key) {
    const ios::JsonValue* v = object.Find(key);
    return v != nullptr && v->type == ios::JsonValue::Type::kString ? v->string : std::string();
}

// True only for a JSON true: a missing member, a number or the string "true" all count as false.
bool MemberTrue(const ios::JsonValue& object, const char* key) {
    const ios::JsonValue* v = object.Find(key);
    return v != nullptr && v->type == ios::JsonValue::Type::kBool && v->boolean;
}

} // namespace

DeviceServicesServer::DeviceServicesServer() {
    m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several servers can run side by side;
    // getsockname below reads back which one it chose.
    address.sin_port = 0;
    int one = 1;
    setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(m_Listen, 64) == 0) {
        socklen_t length = sizeof address;
        getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    // Started last, because Serve uses the listening socket straight away.
    m_Thread = std::thread([this] { Serve(); });
}

DeviceServicesServer::~DeviceServicesServer() {
    // Must come before the joins: a handler waiting in Handle watches only m_Hold, not m_Stop, so
    // setting the stop flag alone would leave it asleep.
    ReleaseReplies();
    m_Stop = true;
    m_Connections.WakeAll();
    m_Thread.join();
    m_Connections.Reap(true);
    // Closed only after the accepting thread has ended, so that thread never works on a closed
    // descriptor or on a reused number.
    close(m_Listen);
}

// From here on requests are still routed and recorded, but their replies wait until
// ReleaseReplies. A caller can thus look at the state while a client is still waiting.
void DeviceServicesServer::HoldReplies() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Hold = true;
}

void DeviceServicesServer::ReleaseReplies() {
    {
        // The flag changes under the lock so that a handler between testing it and falling asleep
        // cannot miss the wake-up. The notify comes after the block, so woken threads do not run
        // straight into a held lock.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Hold = false;
    }
    m_Released.notify_all();
}

std::string DeviceServicesServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

void DeviceServicesServer::Serve() {
    server_http::AcceptConnections(
        m_Listen, m_Connections, m_Stop, std::chrono::seconds(2),
        [](int fd) {
            static const char kBusy[] = "HTTP/1.1 503 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // The size less one leaves out the string's terminating zero. MSG_NOSIGNAL turns a
            // client that has gone away into an error return instead of a SIGPIPE that would end
            // the process.
            send(fd, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL);
        },
        [this](int fd, std::chrono::steady_clock::time_point accepted) -> server_http::ServeConnection {
            // A client that does not read its reply holds its thread no longer than this.
            timeval timeout{2, 0};
            setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            return [this, fd, accepted] {
                // Handle returns early in several places, so the descriptor is closed here, once,
                // whichever way it ends.
                Handle(fd, accepted);
                close(fd);
            };
        });
}

void DeviceServicesServer::Handle(int fd, std::chrono::steady_clock::time_point accepted) {
    const server_http::Request request = server_http::ReadRequest(
        fd, {kDeviceServerMaxHeader, &m_Connections.Pressed(), &m_Stop}, kDeviceServerMaxBody, accepted);
    // Answered before the head is looked at, with an empty path in the log line. Route is not
    // reached, so Paths() does not show such a connection.
    if (request.outcome == server_http::Request::kGaveWay)
        return Answer(fd, "", 408, "", "{}");
    const std::string& head = request.head;
    size_t space1 = head.find(' ');
    size_t space2 = head.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos)
        return; // cut short, too large, or no request line: no request
    // For "POST /store/finish HTTP/1.1" the spaces are at 4 and 18: the method is the first 4
    // characters and the path the 13 from position 5.
    std::string method = head.substr(0, space1);
    std::string path = head.substr(space1 + 1, space2 - space1 - 1);
    // The request line is readable here, so the log line can carry the path; the request itself is
    // neither routed nor recorded.
    if (request.outcome == server_http::Request::kBadFraming)
        return Answer(fd, path, 400, "", "{\"code\":400}");
    if (request.outcome != server_http::Request::kRead)
        return;
    const std::string& body = request.body;
    std::string reply, note;
    // Called before the lock below is taken: Route locks m_Lock itself, and a std::mutex cannot be
    // locked twice by one thread.
    int status = Route(method, path, body, reply, note);
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        // The wait gives up m_Lock while it sleeps, so other requests and the getters go on
        // working during a hold.
        m_Released.wait(lock, [this] { return !m_Hold; });
    }
    Answer(fd, path, status, note, reply);
}

// Sends one complete JSON response. Content-Length is counted from `reply`, and "Connection:
// close" tells the client that no second request is served on this connection.
void DeviceServicesServer::Answer(int fd, const std::string& path, int status, const std::string& note,
                                  const std::string& reply) {
    std::string response = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
                           "Content-Length: " + std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
    {
        // Logged before the reply goes out: a client that has its reply (and a script that stops the server once
        // its client has ended) finds the line.
        std::lock_guard<std::mutex> lock(m_SinkLock);
        // The sink runs under m_SinkLock, so its lines come one at a time and never under m_Lock.
        // It must not call SetLogSink, which takes the same lock.
        if (m_LogSink)
            m_LogSink(server_http::CutForLog(path) + " http=" + std::to_string(status) + note);
    }
    size_t sent = 0;
    while (sent < response.size()) {
        // send may take only part of the data, so the loop goes on from `sent`. An error, or the
        // send timeout set in Serve, ends it with the rest unsent.
        ssize_t n = send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

// Once this returns, the previous sink is neither running nor called again, so what it refers to
// may be destroyed. An empty function turns logging off.
void DeviceServicesServer::SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(m_SinkLock);
    m_LogSink = std::move(sink);
}

// Returns the HTTP status, with the JSON body in `reply` and, for some paths, text for the log
// line in `note`, which starts with a space because Answer appends it directly. The lock is held
// throughout, so a request's reads and changes form one step for the other threads.
int DeviceServicesServer::Route(const std::string& method, const std::string& path, const std::string& body,
                                std::string& reply, std::string& note) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Recorded before any check, so Paths() also lists requests that are then refused with 405,
    // 400 or 404.
    m_Paths.push_back(path);
    if (method != "POST") {
        reply = "{}";
        return 405;
    }
    if (path.rfind("/gamecenter/", 0) == 0) {
        ios::JsonValue gcRequest;
        std::string gcError;
        // Some operations take no arguments, so an empty body, and also one that does not parse,
        // becomes an empty object rather than a 400.
        if (!ios::ParseJson(body.empty() ? "{}" : body, gcRequest, gcError))
            gcRequest = ios::JsonObject();
        // 12 is the length of "/gamecenter/": "/gamecenter/score" is passed on as "score".
        return RouteGameCenter(path.substr(12), gcRequest, reply);
    }
    if (path == "/HWStats.cgi") {
        // Kept as raw text and handled ahead of the JSON parsing below, so a report in another
        // format is accepted too.
        m_Reports.push_back(body);
        reply = "{}";
        return 200;
    }
    ios::JsonValue request;
    std::string error;
    // The paths from here on need a JSON object. The check comes first, so an unknown path with a
    // malformed body gets 400, not 404.
    if (!ios::ParseJson(body, request, error) || request.type != ios::JsonValue::Type::kObject) {
        reply = "{\"code\":400}";
        return 400;
    }
    using ios::JsonArray, ios::JsonObject, ios::JsonSet, ios::JsonString, ios::JsonNumber;
    if (path == "/store/products") {
        // Set by FailNextProductsRequest. Any value from 0 up means a failure is waiting, and the
        // reset to -1 makes it hit one request only.
        if (m_FailProducts >= 0) {
            ios::JsonValue failure = JsonObject();
            JsonSet(failure, "code", JsonNumber(m_FailProducts));
            JsonSet(failure, "domain", JsonString("SKErrorDomain"));
            m_FailProducts = -1;
            reply = ios::WriteJson(failure);
            return 500;
        }
        ios::JsonValue products = JsonArray(), invalid = JsonArray();
        // With only product "a" set up, a request for "a" and "b" returns an entry for "a" and
        // lists "b" as invalid. Without "product_ids" both lists are empty.
        if (const ios::JsonValue* ids = request.Find("product_ids"))
            for (const ios::JsonValue& id : ids->array) {
                bool found = false;
                for (const Product& p : m_Products)
                    if (p.identifier == id.string) {
                        ios::JsonValue entry = JsonObject();
                        JsonSet(entry, "productIdentifier", JsonString(p.identifier));
                        JsonSet(entry, "localizedTitle", JsonString(p.title));
                        JsonSet(entry, "localizedDescription", JsonString(p.description));
                        JsonSet(entry, "price", JsonNumber(p.price));
                        JsonSet(entry, "priceLocale", JsonString(p.locale));
                        products.array.push_back(entry);
                        found = true;
                    }
                if (!found)
                    invalid.array.push_back(JsonString(id.string));
            }
        ios::JsonValue out = JsonObject();
        JsonSet(out, "products", products);
        JsonSet(out, "invalidProductIdentifiers", invalid);
        reply = ios::WriteJson(out);
        return 200;
    }
    if (path == "/store/payments") {
        ++m_Payments;
        std::string productId = MemberText(request, "product_id");
        // A product with no entry in m_Outcomes gets the default PaymentOutcome.
        PaymentOutcome outcome;
        if (auto it = m_Outcomes.find(productId); it != m_Outcomes.end())
            outcome = it->second;
        // Failed payments use up a number as well, so no two payments on this server share a
        // transaction identifier.
        const std::string transaction = "T" + std::to_string(m_NextTransaction++);
        note = " product=" + productId + " transaction=" + transaction + " state=" + std::to_string(outcome.state);
        ios::JsonValue out = JsonObject();
        JsonSet(out, "transactionState", JsonNumber(outcome.state));
        JsonSet(out, "transactionIdentifier", JsonString(transaction));
        JsonSet(out, "transactionDate", JsonString("2026-12-17 12:00:00 +0000"));
        // State 2 is the failed one and carries an error; any other state carries the receipt, in
        // Base64 because its bytes need not be valid JSON text.
        if (outcome.state == 2) {
            ios::JsonValue e = JsonObject();
            JsonSet(e, "code", JsonNumber(outcome.errorCode));
            JsonSet(e, "domain", JsonString("SKErrorDomain"));
            JsonSet(out, "error", e);
        } else {
            JsonSet(out, "transactionReceipt", JsonString(ios::Base64Encode(outcome.receipt)));
        }
        reply = ios::WriteJson(out);
        return 200;
    }
    if (path == "/store/finish") {
        // Stored as sent and not compared with the payments made; a request without the identifier
        // adds an empty string.
        m_Finished.push_back(MemberText(request, "transactionIdentifier"));
        note = " transaction=" + m_Finished.back();
        reply = "{}";
        return 200;
    }
    if (path == "/tracking/start") {
        const ios::JsonValue* id = request.Find("app_id");
        if (id == nullptr || id->type != ios::JsonValue::Type::kNumber) {
            reply = "{\"code\":400}";
            return 400;
        }
        const ios::JsonValue* debug = request.Find("debug");
        const bool debugInfo = debug != nullptr && debug->type == ios::JsonValue::Type::kBool && debug->boolean;
        // app_id 42 with app_key "k" and debug true is recorded as "42/k/debug". The cast to an
        // integer keeps to_string from writing "42.000000".
        m_TrackingStarts.push_back(std::to_string(int64_t(id->number)) + "/" + MemberText(request, "app_key") +
                                   (debugInfo ? "/debug" : ""));
        note = " start=" + m_TrackingStarts.back();
        reply = "{}";
        return 200;
    }
    if (path == "/tracking/events") {
        // The ad-attribution tracker's reports: one event id each, a number.
        const ios::JsonValue* id = request.Find("event_id");
        if (id == nullptr || id->type != ios::JsonValue::Type::kNumber) {
            reply = "{\"code\":400}";
            return 400;
        }
        m_TrackingEvents.push_back(int64_t(id->number));
        note = " event=" + std::to_string(m_TrackingEvents.back());
        reply = "{}";
        return 200;
    }
    if (path == "/tracking/payments") {
        const ios::JsonValue* quantity = request.Find("quantity");
        const ios::JsonValue* price = request.Find("price");
        if (quantity == nullptr || quantity->type != ios::JsonValue::Type::kNumber || price == nullptr ||
            price->type != ios::JsonValue::Type::kNumber) {
            reply = "{\"code\":400}";
            return 400;
        }
        // Two of "gem" in EUR at price 199 become "gem/2/EUR/199"; the casts drop any fraction.
        m_TrackingPayments.push_back(MemberText(request, "item_name") + "/" + std::to_string(int64_t(quantity->number)) +
                                     "/" + MemberText(request, "currency") + "/" +
                                     std::to_string(int64_t(price->number)));
        note = " payment=" + m_TrackingPayments.back();
        reply = "{}";
        return 200;
    }
    if (path == "/backend/installations") {
        std::string objectId = MemberText(request, "objectId");
        // An objectId means an update of a known record; without one a new record is made.
        if (!objectId.empty()) {
            auto it = m_Installations.find(objectId);
            if (it == m_Installations.end()) {
                reply = "{\"code\":404001}";
                return 404;
            }
            // The record is replaced, not merged: a member the update leaves out is gone
            // afterwards.
            it->second = request;
        } else {
            std::string token = MemberText(request, "deviceToken");
            // A new record may not reuse the device token of an existing one. Records without a
            // token are exempt, so any number of them can be added.
            for (const auto& [id, record] : m_Installations)
                if (!token.empty() && MemberText(record, "deviceToken") == token) {
                    reply = "{\"code\":409001}";
                    return 409;
                }
            objectId = "I" + std::to_string(m_NextObject++);
            // The id is written into the record as well, so the query path below returns it with
            // the rest.
            JsonSet(request, "objectId", JsonString(objectId));
            m_Installations[objectId] = request;
        }
        reply = "{\"objectId\":";
        ios::AppendJsonString(reply, objectId);
        reply += "}";
        return 200;
    }
    if (path == "/backend/installations/query") {
        std::string token = MemberText(request, "deviceToken");
        ios::JsonValue results = JsonArray();
        // Returns whole records. With no token in the request, the records that have none match,
        // since both sides read as empty.
        for (const auto& [id, record] : m_Installations)
            if (MemberText(record, "deviceToken") == token)
                results.array.push_back(record);
        ios::JsonValue out = JsonObject();
        JsonSet(out, "results", results);
        reply = ios::WriteJson(out);
        return 200;
    }
    if (path == "/backend/push") {
        Push push;
        push.body = request;
        const ios::JsonValue* where = request.Find("where");
        for (const auto& [id, record] : m_Installations) {
            // The conditions under "where" must all hold. An empty "where" object therefore
            // selects every installation, while a request without "where" selects none.
            bool match = where != nullptr;
            if (match)
                for (const auto& [key, condition] : where->object) {
                    if (key == "objectId") {
                        // The id is compared with the map key. With ["I1","I3"] under "$in", I2 is
                        // left out; without "$in" nothing is listed and no record matches.
                        const ios::JsonValue* in = condition.Find("$in");
                        bool listed = false;
                        if (in != nullptr)
                            for (const ios::JsonValue& v : in->array)
                                listed = listed || v.string == id;
                        match = match && listed;
                    } else if (condition.type == ios::JsonValue::Type::kBool) {
                        // A member the record lacks reads as false, so a condition of false also
                        // selects records that never set it.
                        match = match && MemberTrue(record, key.c_str()) == condition.boolean;
                    } else {
                        match = match && MemberText(record, key.c_str()) == condition.string;
                    }
                }
            if (match)
                push.recipients.push_back(id);
        }
        // Recorded even with no recipients, so Pushes() shows each push request that reached this
        // path.
        m_Pushes.push_back(push);
        reply = "{}";
        return 200;
    }
    reply = "{\"code\":404}";
    return 404;
}

void DeviceServicesServer::AddProduct(Product product) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Products.push_back(std::move(product));
}
// Applies to each later payment for the product until it is set again; it is not used up by one
// payment.
void DeviceServicesServer::SetPaymentOutcome(const std::string& productId, PaymentOutcome outcome) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Outcomes[productId] = std::move(outcome);
}
void DeviceServicesServer::FailNextAchievementsLoad() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_FailAchievements = true;
}
// `code` must be 0 or more: a negative value leaves no failure waiting.
void DeviceServicesServer::FailNextProductsRequest(int code) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_FailProducts = code;
}
// Like the other getters, returns a copy made under the lock, so the caller can go through it
// while requests keep arriving.
std::vector<std::string> DeviceServicesServer::FinishedTransactions() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Finished;
}
std::vector<std::string> DeviceServicesServer::TrackingStarts() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_TrackingStarts;
}
std::vector<int64_t> DeviceServicesServer::TrackingEvents() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_TrackingEvents;
}
std::vector<std::string> DeviceServicesServer::TrackingPayments() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_TrackingPayments;
}
int DeviceServicesServer::PaymentCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Payments;
}
std::map<std::string, ios::JsonValue> DeviceServicesServer::Installations() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Installations;
}
// Adds a record directly, without the device-token check of the HTTP path. The id comes from the
// same counter, so the two ways cannot collide, and it overwrites any objectId already in
// `record`.
std::string DeviceServicesServer::AddInstallation(ios::JsonValue record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::string objectId = "I" + std::to_string(m_NextObject++);
    ios::JsonSet(record, "objectId", ios::JsonString(objectId));
    m_Installations[objectId] = std::move(record);
    return objectId;
}
std::vector<DeviceServicesServer::Push> DeviceServicesServer::Pushes() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Pushes;
}
std::vector<std::string> DeviceServicesServer::HardwareReports() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Reports;
}
std::vector<std::string> DeviceServicesServer::Paths() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Paths;
}

// Runs with m_Lock already held by Route and must not lock it again. A branch that succeeds fills
// `out` and falls through to the shared 200 at the end; refusals set their own reply and return at
// once.
int DeviceServicesServer::RouteGameCenter(const std::string& op, const ios::JsonValue& request, std::string& reply) {
    using ios::JsonArray, ios::JsonObject, ios::JsonSet, ios::JsonString, ios::JsonNumber, ios::JsonBool;
    auto playerJson = [](const GcPlayer& p, bool isFriend) {
        ios::JsonValue v = JsonObject();
        JsonSet(v, "playerID", JsonString(p.id));
        JsonSet(v, "alias", JsonString(p.alias));
        JsonSet(v, "isFriend", JsonBool(isFriend));
        return v;
    };
    ios::JsonValue out = JsonObject();
    if (op == "authenticate") {
        if (!m_CanAuthenticate) {
            reply = "{\"code\":2}";
            return 401;
        }
        // The player's members sit at the top level of the reply, with "underage" added beside
        // them.
        out = playerJson(m_LocalPlayer, false);
        JsonSet(out, "underage", JsonBool(false));
    } else if (op == "friends") {
        ios::JsonValue ids = JsonArray();
        for (const auto& [p, isFriend] : m_GcPlayers)
            if (isFriend)
                ids.array.push_back(JsonString(p.id));
        JsonSet(out, "ids", ids);
    } else if (op == "players") {
        ios::JsonValue players = JsonArray();
        // The reply follows the order of the requested ids, and ids that match no added player are
        // left out without an error. The local player is found only if AddGcPlayer was called for
        // it as well.
        if (const ios::JsonValue* ids = request.Find("ids"))
            for (const ios::JsonValue& id : ids->array)
                for (const auto& [p, isFriend] : m_GcPlayers)
                    if (p.id == id.string)
                        players.array.push_back(playerJson(p, isFriend));
        JsonSet(out, "players", players);
    } else if (op == "photo") {
        const std::string id = MemberText(request, "playerID");
        // An added player with the same id takes precedence over the local one. An unknown player
        // and one without a photo both end in the 404 below.
        std::string png = id == m_LocalPlayer.id ? m_LocalPlayer.photoPng : std::string();
        for (const auto& [p, isFriend] : m_GcPlayers)
            if (p.id == id)
                png = p.photoPng;
        if (png.empty()) {
            reply = "{\"code\":404}";
            return 404;
        }
        JsonSet(out, "png", JsonString(ios::Base64Encode(png)));
    } else if (op == "achievements") {
        if (m_FailAchievements) {
            // Cleared on use, so the next load succeeds again.
            m_FailAchievements = false;
            reply = "{\"code\":500}";
            return 500;
        }
        ios::JsonValue list = JsonArray();
        for (const auto& [id, percent] : m_Achievements) {
            ios::JsonValue a = JsonObject();
            JsonSet(a, "identifier", JsonString(id));
            JsonSet(a, "percentComplete", JsonNumber(percent));
            JsonSet(a, "lastReportedDate", JsonNumber(1700000000));
            list.array.push_back(a);
        }
        JsonSet(out, "achievements", list);
    } else if (op == "descriptions") {
        ios::JsonValue list = JsonArray();
        for (const auto& [id, title] : m_Descriptions) {
            ios::JsonValue d = JsonObject();
            JsonSet(d, "identifier", JsonString(id));
            JsonSet(d, "title", JsonString(title));
            JsonSet(d, "maximumPoints", JsonNumber(10));
            list.array.push_back(d);
        }
        JsonSet(out, "descriptions", list);
    } else if (op == "description-image") {
        // Holds only descriptions that were added with a non-empty image; the others get 404.
        const auto found = m_DescriptionImages.find(MemberText(request, "identifier"));
        if (found == m_DescriptionImages.end()) {
            reply = "{\"code\":404}";
            return 404;
        }
        JsonSet(out, "png", JsonString(ios::Base64Encode(found->second)));
    } else if (op == "report") {
        const std::string id = MemberText(request, "identifier");
        const ios::JsonValue* percent = request.Find("percentComplete");
        const double p = percent != nullptr ? percent->number : 0;
        const ios::JsonValue* banner = request.Find("showsCompletionBanner");
        const bool withBanner = banner != nullptr && banner->type == ios::JsonValue::Type::kBool && banner->boolean;
        // A report of 62.5 for "win" with the banner on is noted as "win=62 banner", while the
        // achievement list keeps 62.5.
        m_GcReports.push_back(id + "=" + std::to_string(int(p)) + (withBanner ? " banner" : ""));
        bool found = false;
        for (auto& entry : m_Achievements)
            if (entry.first == id) {
                // The latest report wins even if it is lower than the stored percentage; an id not
                // yet listed is appended below.
                entry.second = p;
                found = true;
            }
        if (!found)
            m_Achievements.emplace_back(id, p);
    } else if (op == "reset") {
        m_Achievements.clear();
    } else if (op == "score") {
        const std::string category = MemberText(request, "category");
        const ios::JsonValue* value = request.Find("value");
        const int64_t v = value != nullptr ? int64_t(value->number) : 0;
        m_GcReports.push_back(category + "=" + std::to_string(v));
        // Each submission becomes a row of its own, so one player can appear on a board several
        // times.
        m_Scores[category].push_back({m_LocalPlayer.id, v});
    } else if (op == "leaderboard") {
        const std::string category = MemberText(request, "category");
        // A copy is sorted, so the stored order of submission stays. operator[] makes an unknown
        // category an empty board rather than an error.
        std::vector<GcScore> scores = m_Scores[category];
        // Highest first; the stable sort leaves equal scores in the order they were submitted.
        std::stable_sort(scores.begin(), scores.end(), [](const GcScore& a, const GcScore& b) { return a.value > b.value; });
        const ios::JsonValue* from = request.Find("from");
        const ios::JsonValue* count = request.Find("count");
        // "from" counts from 1. On a board of 90, 70, 70, 50, from 2 with count 2 gives first = 1
        // and n = 2: the two 70s, ranked 2 and 3. Without "from" the list starts at the top, and
        // without "count" it runs to the end.
        const size_t first = from != nullptr && from->number >= 1 ? size_t(from->number) - 1 : 0;
        const size_t n = count != nullptr && count->number >= 0 ? size_t(count->number) : scores.size();
        ios::JsonValue list = JsonArray();
        for (size_t i = first; i < scores.size() && i < first + n; ++i) {
            ios::JsonValue sc = JsonObject();
            JsonSet(sc, "playerID", JsonString(scores[i].playerId));
            JsonSet(sc, "value", JsonNumber(double(scores[i].value)));
            JsonSet(sc, "rank", JsonNumber(double(i + 1)));
            JsonSet(sc, "date", JsonNumber(1700000000));
            if (scores[i].formatted)
                JsonSet(sc, "formattedValue", JsonString(std::to_string(scores[i].value)));
            list.array.push_back(sc);
            // The rows run from best to worst, so the first hit is the local player's best score
            // in the requested range. With no row of theirs in that range, "localScore" is absent.
            if (scores[i].playerId == m_LocalPlayer.id && out.Find("localScore") == nullptr)
                JsonSet(out, "localScore", sc);
        }
        JsonSet(out, "scores", list);
        // The size of the whole board, not of the range returned.
        JsonSet(out, "maxRange", JsonNumber(double(scores.size())));
        JsonSet(out, "title", JsonString(category + " board"));
    } else {
        reply = "{\"code\":404}";
        return 404;
    }
    reply = ios::WriteJson(out);
    return 200;
}

// With canAuthenticate false, "authenticate" answers 401; the other operations do not look at the
// flag.
void DeviceServicesServer::SetLocalPlayer(GcPlayer player, bool canAuthenticate) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_LocalPlayer = std::move(player);
    m_CanAuthenticate = canAuthenticate;
}
void DeviceServicesServer::AddGcPlayer(GcPlayer player, bool isFriend) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_GcPlayers.emplace_back(std::move(player), isFriend);
}
// Appends without looking for an existing entry, so set each id once or the list shows it twice.
void DeviceServicesServer::SetAchievement(const std::string& id, double percent) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Achievements.emplace_back(id, percent);
}
void DeviceServicesServer::AddAchievementDescription(const std::string& id, const std::string& title,
                                                     const std::string& imagePng) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Descriptions.emplace_back(id, title);
    // With an empty image nothing is stored, and "description-image" answers 404 unless an earlier
    // call gave one for this id.
    if (!imagePng.empty())
        m_DescriptionImages[id] = imagePng;
}
void DeviceServicesServer::AddScore(const std::string& category, GcScore score) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Scores[category].push_back(std::move(score));
}
// Achievement and score reports share this list, in order of arrival.
std::vector<std::string> DeviceServicesServer::GcReports() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_GcReports;
}
