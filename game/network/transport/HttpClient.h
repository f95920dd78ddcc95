#pragma once

// One HTTP exchange with the game server. The server call layer (DefaultHttpRequest) hands a request to
// HttpClient::send; the client writes the request body as JSON, encrypts it with the payload cipher into the form
// field "param", posts it through the script API's web request (TavroEngine::WWW over the HTTP transport) and then
// waits, one step per frame (HttpClient::UpdateAll, called by the game's host once per frame after the transport's
// update), for at most 30 seconds. It moves the loading indicator's progress bar while it waits and reports to its
// listener, in this order: onStart once, onProgress once per frame of waiting, then exactly one of onSuccess and
// onError.
//
// Every failure reaches the listener as an ErrorResponse whose body is the synthetic reply (result code 225):
// a time-out, a transport error or HTTP status, an address that is not allowed (plain http off the loopback host),
// a reply body over the size cap, and a reply that cannot be decrypted or inflated.
//
// The time-out clock is monotonic and counts time spent suspended (CLOCK_BOOTTIME); tests install a virtual clock.
// Nothing secret is logged: the request and reply texts go only to the game's Logger, which discards them.
// Main thread only.

#include "game/data/model/ReplyValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class WWW;
}

namespace TavroLibs::Network {

using HeaderTable = std::map<std::string, std::string>;

class HttpRequest {
public:
    explicit HttpRequest(std::string url);
    virtual ~HttpRequest() = default;
    // The JSON text of Body.
    std::string generate() const;

    std::string Url;
    HeaderTable Header; // holds "Content-Type" = "application/x-www-form-urlencoded" from the start
    ReplyMap Body;
};

class ContainerHttpRequest : public HttpRequest {
public:
    explicit ContainerHttpRequest(std::string url) : HttpRequest(std::move(url)) {}
    // Puts Data into Body under "data". Called by the call layer once the request is complete.
    virtual void build() { Body.Set("data", ReplyValue(Data)); }

    ReplyMap Data;
};

class HttpResponse {
public:
    HttpResponse(std::string text, std::string error, HeaderTable headers)
        : Body(std::move(text)), Error(std::move(error)), Headers(std::move(headers)) {}
    virtual ~HttpResponse() = default;
    bool isError() const { return error; }
    // Header accessors; an absent key raises KeyNotFoundException.
    const std::string& Status() const { return Header("STATUS"); }
    const std::string& CacheControl() const { return Header("CACHE-CONTROL"); }
    const std::string& ContentType() const { return Header("CONTENT-TYPE"); }
    const std::string& Expires() const { return Header("EXPIRES"); }
    const std::string& ContentLength() const { return Header("CONTENT-LENGTH"); }

    std::string Body;
    std::string Error;
    HeaderTable Headers;

protected:
    const std::string& Header(const std::string& key) const;
    bool error = false;
};

class SuccessResponse : public HttpResponse {
public:
    SuccessResponse(std::string text, HeaderTable headers) : HttpResponse(std::move(text), "", std::move(headers)) {}
};

class ErrorResponse : public HttpResponse {
public:
    // Body is the synthetic reply: {"result":{},"result_code":225,"app_version":"<version>","server_time":""}.
    ErrorResponse(std::string errorText, HeaderTable headers);
    static std::string SyntheticReply();
};

class HttpClient {
public:
    static constexpr float Listener_Limit_Time = 30.0f;
    // Whether the headers name a Microsoft web server ("SERVER" containing "Microsoft", case as written).
    static bool isIIS(const HeaderTable& headers) {
        const auto it = headers.find("SERVER");
        return it != headers.end() && it->second.find("Microsoft") != std::string::npos;
    }

    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onStart(HttpClient& http) = 0;
        virtual void onProgress(HttpClient& http, float progress) = 0;
        virtual void onSuccess(HttpClient& http, const HttpResponse& response) = 0;
        virtual void onError(HttpClient& http, const HttpResponse& response) = 0;
    };

    // One transfer as the client sees it; the default is a post through the script API's TavroEngine::WWW.
    class ITransfer {
    public:
        virtual ~ITransfer() = default; // releases (and cancels when still running)
        virtual bool IsDone() = 0;
        virtual float Progress() = 0;
        virtual std::string Error() = 0; // empty when none
        virtual std::vector<uint8_t> Bytes() = 0;
        virtual size_t Size() = 0; // bytes received so far
        virtual HeaderTable ResponseHeaders() = 0;
        // The script request behind the transfer (null for a transfer of another kind).
        virtual TavroEngine::WWW* Request() { return nullptr; }
    };
    using TransferFactory = std::function<std::unique_ptr<ITransfer>(const std::string& url, const std::string& body,
                                                                     const HeaderTable& headers)>;
    // Null restores the engine's web requests.
    static void SetTransferFactory(TransferFactory factory);
    // Seconds on a monotonic clock; null restores CLOCK_BOOTTIME.
    static void SetClock(std::function<double()> clock);
    static double Now();

    // Starts one exchange and returns at once; the listener's onStart runs inside this call.
    static void send(std::shared_ptr<HttpRequest> request, std::shared_ptr<IEventListener> target);
    // The per-frame step of every waiting exchange (in start order).
    static void UpdateAll();
    static size_t RunningCount();
    // Drops every exchange without calling its listener (shut-down).
    static void DisposeAll();

    const HttpRequest& Request() const { return *request; }
    // The transfer's script request while the exchange waits; null before it starts, after it ends, and for a
    // transfer that is not a TavroEngine::WWW.
    TavroEngine::WWW* TransferRequest() const { return transfer ? transfer->Request() : nullptr; }

private:
    HttpClient(std::shared_ptr<HttpRequest> request, std::shared_ptr<IEventListener> target);
    void start();
    // One wait step; false once the exchange has finished.
    bool step();
    void finish(std::unique_ptr<HttpResponse> response, bool success);

    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<IEventListener> target;
    std::unique_ptr<ITransfer> transfer;
    double startTime = 0;
    std::string earlyError; // a failure found before or while waiting (address, size cap)
    bool finished = false;
};

} // namespace TavroLibs::Network
