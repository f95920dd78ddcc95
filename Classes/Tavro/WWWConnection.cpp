#include "Classes/Tavro/WWWConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <strings.h>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/threads/BackgroundWork.h"
#include "platform/ios/NetworkLibraries.h"

namespace {

// The first data buffer is sized from the announced length, but a server's word is not allowed to reserve more.
constexpr uint32_t kMaxInitialCapacity = 16u << 20;
constexpr uint32_t kDefaultInitialCapacity = 1024;
constexpr long kMaxRedirects = 16;
constexpr long kConnectTimeoutSeconds = 60;
// A transfer that moves no byte for this long fails, as an idle time-out.
constexpr long kIdleTimeoutSeconds = 60;

WWWTransportCallbacks gCallbacks;
uint64_t gDefaultBodyLimit = kWWWTransportDefaultBodyLimit;

struct TransportEngine {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::vector<TavroWWWConnectionDelegate*> requests; // every live handle, in start order
    uint64_t nextId = 1;
};

TransportEngine& Engine() {
    static TransportEngine engine;
    return engine;
}

bool PumpTransfers(int waitMs);

bool StartEngine() {
    TransportEngine& engine = Engine();
    if (engine.multi != nullptr)
        return true;
    if (!ios::InitNetworkLibraries()) {
        ErrorString("HTTP transport: libcurl could not be initialised");
        return false;
    }
    engine.multi = curl_multi_init();
    if (engine.multi == nullptr) {
        ErrorString("HTTP transport: libcurl could not be initialised");
        return false;
    }
    // Cookies, name look-ups and TLS sessions are shared by all requests of the process, as the platform's URL
    // loading shares them. Everything runs on the main thread, so the share needs no lock.
    if (engine.share == nullptr && (engine.share = curl_share_init()) != nullptr) {
        curl_share_setopt(engine.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(engine.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(engine.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    AddBackgroundWorkPump(&PumpTransfers);
    return true;
}

const char* ReasonPhrase(int32_t status) {
    switch (status) {
    case 300:
        return "multiple choices";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 303:
        return "see other";
    case 304:
        return "not modified";
    case 305:
        return "use proxy";
    case 307:
        return "temporary redirect";
    case 308:
        return "permanent redirect";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 402:
        return "payment required";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 406:
        return "unacceptable";
    case 407:
        return "proxy authentication required";
    case 408:
        return "request timed out";
    case 409:
        return "conflict";
    case 410:
        return "no longer exists";
    case 411:
        return "length required";
    case 412:
        return "precondition failed";
    case 413:
        return "request too large";
    case 414:
        return "requested URL too long";
    case 415:
        return "unsupported media type";
    case 416:
        return "requested range not satisfiable";
    case 417:
        return "expectation failed";
    case 429:
        return "too many requests";
    case 500:
        return "internal server error";
    case 501:
        return "unimplemented";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    case 505:
        return "unsupported version";
    default:
        break;
    }
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    return "server error";
}

bool IsTokenChar(unsigned char c) {
    return c > 32 && c < 127 && std::strchr("()<>@,;:\\\"/[]?={}", c) == nullptr;
}

bool IsValidHeaderName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); });
}

bool IsValidHeaderValue(const std::string& value) {
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Where the header `name` starts in header lines "Name: value\n" (names compared without case), or npos.
size_t FindHeaderLine(const std::string& headerText, const std::string& name) {
    size_t start = 0;
    while (start < headerText.size()) {
        size_t end = headerText.find('\n', start);
        if (end == std::string::npos)
            end = headerText.size();
        if (end - start >= name.size() + 2 && strncasecmp(headerText.c_str() + start, name.c_str(), name.size()) == 0 &&
            headerText.compare(start + name.size(), 2, ": ") == 0)
            return start;
        start = end + 1;
    }
    return std::string::npos;
}

bool HasHeader(const std::string& headerText, const char* name) {
    return FindHeaderLine(headerText, name) != std::string::npos;
}

void TrimLineEnd(std::string& text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}

} // namespace

// One request: the curl transfer, the body received so far and the events waiting for the next update.
class TavroWWWConnectionDelegate {
public:
    TavroWWWConnectionDelegate(void* udata, uint64_t id) : m_UData(udata), m_Id(id) {}
    virtual ~TavroWWWConnectionDelegate() { Cleanup(); }
    TavroWWWConnectionDelegate(const TavroWWWConnectionDelegate&) = delete;
    TavroWWWConnectionDelegate& operator=(const TavroWWWConnectionDelegate&) = delete;

    // The URL to request: the given one without user and password, which are kept to answer a challenge. False
    // (and the request failed) when it cannot be used.
    bool InitWithURL(const char* url) { return PrepareURL(url); }
    // Starts the request the provider built (URL, method, header fields), with a copy of the body for a POST.
    bool Start(const WWWURLRequest& request, const void* body, int32_t length);
    void Fail(const std::string& message);
    void Cleanup();
    void OnTransferDone(CURLcode result);
    void Deliver();
    // Leaves the transfer engine without another callback (process shut-down).
    void Detach();

    const void* Bytes() const { return m_Data.empty() ? nullptr : m_Data.data(); }
    size_t Length() const { return m_Data.size(); }
    const char* URL() const { return m_Url.c_str(); }
    void RequestAbort() { m_ShouldAbort = true; }
    void SetBodyLimit(uint64_t bytes) { m_BodyLimit = bytes; }
    uint64_t Id() const { return m_Id; }
    bool HasPendingWork() const { return m_InMulti || !m_Events.empty(); }
    // Still transferring, and someone waits for the outcome (an aborted request may idle until its server closes).
    bool IsTransferring() const { return m_InMulti && !m_ShouldAbort; }
    bool IsDelivering() const { return m_Delivering; }
    // The request has ended before it started (a URL, header or class that cannot be used).
    bool HasFailed() const { return m_Cancelled; }
    void RequestDestroyAfterDelivery() { m_DestroyRequested = true; }
    bool IsDestroyRequested() const { return m_DestroyRequested; }

protected:
    enum class ChallengeKind { kServerTrust, kCredentials };
    // The optional hook of a delegate class: sees every authentication challenge first and sets `handled` when it
    // took care of it. The base class has none.
    virtual void HandleAuthenticationChallenge(ChallengeKind, bool* handled) { (void)handled; }

private:
    // An authentication challenge: the hook first; a server-trust challenge is then left to the standard trust
    // evaluation (peer and host-name checks, which libcurl has made by the time the server answers). A credential
    // challenge the hook did not handle is answered once with the URL's credentials (libcurl offers them once) and
    // otherwise cancelled when the transfer ends (IsRefusedChallenge); one the hook handled is left to the transfer.
    void OnAuthenticationChallenge(ChallengeKind kind) {
        bool handled = false;
        HandleAuthenticationChallenge(kind, &handled);
    }

    enum class EventKind { kStatusError, kResponse, kData, kUploadProgress, kFinished, kFailure };
    struct Event {
        explicit Event(EventKind eventKind) : kind(eventKind) {}
        EventKind kind;
        int32_t status = 0;
        uint32_t expectedLength = 0;
        int64_t amount = 0;
        int64_t total = 0;
        bool hasText = false;
        std::string text;
    };

    static size_t HeaderCallback(char* buffer, size_t size, size_t count, void* user);
    void AddHeaderField(const std::string& name, const std::string& value);
    void RebuildHeaderText();
    static size_t WriteCallback(char* buffer, size_t size, size_t count, void* user);
    static int ProgressCallback(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                                curl_off_t uploaded);

    bool PrepareURL(const char* url);
    // Queues the status error (if any) and the response of the final HTTP response; false when the status failed.
    bool DeliverResponseOnce();
    // Whether the reply whose headers just ended is the one the request ends with (checked at the headers' end).
    bool IsFinalResponse() const;
    // Whether the reply whose headers arrived, of HTTP status `code`, is an authentication challenge.
    bool IsChallenge(long code) const;
    // Whether the final reply, of HTTP status `code`, is an authentication challenge left unanswered.
    bool IsRefusedChallenge(long code) const;
    void Queue(Event event) { m_Events.push_back(std::move(event)); }

    void* m_UData;
    uint64_t m_Id;
    CURL* m_Easy = nullptr;
    curl_slist* m_RequestHeaders = nullptr;
    bool m_InMulti = false;
    std::string m_Url;
    std::string m_User;
    std::string m_Password;

    // The current response's header dictionary (in arrival order of the names) and its text, "name: value\n" per
    // entry.
    std::vector<std::pair<std::string, std::string>> m_HeaderFields;
    size_t m_LastHeaderField = 0; // the entry a folded continuation line extends
    std::string m_HeaderText;
    bool m_HeadersComplete = false;
    bool m_ResponseDelivered = false;
    bool m_Cancelled = false; // no further event: failed status, abort, shut-down
    bool m_ShouldAbort = false;
    bool m_ServerTrustChallenged = false;
    int32_t m_Status = 0;
    uint32_t m_EstimatedLength = 0;
    curl_off_t m_AnnouncedLength = -1; // the final response's Content-Length in full, -1 without one
    uint64_t m_BodyLimit = gDefaultBodyLimit;
    std::vector<uint8_t> m_Data;
    curl_off_t m_LastUploaded = -1;

    std::deque<Event> m_Events;
    bool m_Delivering = false;
    bool m_DestroyRequested = false;
    char m_ErrorBuffer[CURL_ERROR_SIZE] = {};
};

bool TavroWWWConnectionDelegate::PrepareURL(const char* url) {
    if (url == nullptr) {
        Fail("Invalid URL");
        return false;
    }
    CURLU* parsed = curl_url();
    if (parsed == nullptr || curl_url_set(parsed, CURLUPART_URL, url, 0) != CURLUE_OK) {
        curl_url_cleanup(parsed);
        Fail("Invalid URL");
        return false;
    }
    char* scheme = nullptr;
    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
    const bool supported = scheme != nullptr && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0 ||
                                                 strcasecmp(scheme, "file") == 0);
    curl_free(scheme);
    if (!supported) {
        curl_url_cleanup(parsed);
        Fail("Unsupported URL scheme");
        return false;
    }
    char* user = nullptr;
    char* password = nullptr;
    const bool hasUser = curl_url_get(parsed, CURLUPART_USER, &user, CURLU_URLDECODE) == CURLUE_OK;
    curl_url_get(parsed, CURLUPART_PASSWORD, &password, CURLU_URLDECODE);
    if (hasUser) {
        // The credentials never travel in the URL: they only answer the server's challenge. Everything else of the
        // URL (query and fragment included) stays as it was.
        m_User = user != nullptr ? user : "";
        m_Password = password != nullptr ? password : "";
        curl_url_set(parsed, CURLUPART_USER, nullptr, 0);
        curl_url_set(parsed, CURLUPART_PASSWORD, nullptr, 0);
        char* rebuilt = nullptr;
        if (curl_url_get(parsed, CURLUPART_URL, &rebuilt, 0) == CURLUE_OK && rebuilt != nullptr)
            m_Url = rebuilt;
        curl_free(rebuilt);
    } else {
        m_Url = url;
    }
    curl_free(user);
    curl_free(password);
    curl_url_cleanup(parsed);
    if (m_Url.empty()) {
        Fail("Invalid URL");
        return false;
    }
    return true;
}

WWWHeaders DictionaryFromStringMap(const std::map<std::string, std::string>& map) {
    WWWHeaders dictionary;
    for (const auto& [key, value] : map)
        dictionary.emplace(key, value);
    return dictionary;
}

bool TavroWWWConnectionDelegate::Start(const WWWURLRequest& request, const void* body, int32_t length) {
    const WWWHeaders& headers = request.headers;
    const bool post = request.method == "POST";
    if (post && (length < 0 || (body == nullptr && length > 0))) {
        ErrorString("HTTP transport: invalid request body");
        Fail("Invalid request body");
        return false;
    }
    for (const auto& [name, value] : headers) {
        if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
            // Name only: values may carry credentials.
            std::string message = "HTTP transport: refused request header '" + name + "'";
            if (!IsValidHeaderName(name))
                message = "HTTP transport: refused a request header with an invalid name";
            ErrorString(message.c_str());
            Fail("Invalid request header");
            return false;
        }
        if (post && strcasecmp(name.c_str(), "Content-Length") == 0)
            continue; // set from the body below
        // "Name;" is how libcurl sends a header with an empty value ("Name:" would remove it).
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* appended = curl_slist_append(m_RequestHeaders, line.c_str());
        if (appended == nullptr) {
            Fail("Out of memory");
            return false;
        }
        m_RequestHeaders = appended;
    }
    if (post) {
        // The body goes out at once, without waiting for a "100 Continue" the server may never send.
        if (curl_slist* appended = curl_slist_append(m_RequestHeaders, "Expect:"))
            m_RequestHeaders = appended;
    }

    if (!StartEngine()) {
        Fail("HTTP transport unavailable");
        return false;
    }
    m_Easy = curl_easy_init();
    if (m_Easy == nullptr) {
        Fail("HTTP transport unavailable");
        return false;
    }
    CURL* easy = m_Easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // cookie engine on, nothing read from disk
    if (Engine().share != nullptr)
        curl_easy_setopt(easy, CURLOPT_SHARE, Engine().share);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (m_RequestHeaders != nullptr)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_RequestHeaders);
    if (!m_User.empty() && !m_Password.empty()) {
        // Sent only after the server asks (and never to another host after a redirect).
        curl_easy_setopt(easy, CURLOPT_USERNAME, m_User.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, m_Password.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, length > 0 ? static_cast<const char*>(body) : "");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(Engine().multi, easy) != CURLM_OK) {
        Fail("HTTP transport unavailable");
        return false;
    }
    m_InMulti = true;
    return true;
}

void TavroWWWConnectionDelegate::Fail(const std::string& message) {
    Event event(EventKind::kFailure);
    event.hasText = true;
    event.text = message;
    Queue(std::move(event));
    m_Cancelled = true;
}

void TavroWWWConnectionDelegate::Detach() {
    if (m_InMulti && Engine().multi != nullptr)
        curl_multi_remove_handle(Engine().multi, m_Easy);
    m_InMulti = false;
    m_Cancelled = true;
    m_Events.clear();
}

void TavroWWWConnectionDelegate::Cleanup() {
    Detach();
    if (m_Easy != nullptr)
        curl_easy_cleanup(m_Easy);
    m_Easy = nullptr;
    curl_slist_free_all(m_RequestHeaders);
    m_RequestHeaders = nullptr;
    std::vector<uint8_t>().swap(m_Data);
}

size_t TavroWWWConnectionDelegate::HeaderCallback(char* buffer, size_t size, size_t count, void* user) {
    auto* self = static_cast<TavroWWWConnectionDelegate*>(user);
    const size_t bytes = size * count;
    std::string line(buffer, bytes);
    TrimLineEnd(line);
    if (line.compare(0, 5, "HTTP/") == 0) {
        // A new response (after an interim one or a redirect): only the last one's headers count.
        self->m_HeaderText.clear();
        self->m_HeaderFields.clear();
        self->m_LastHeaderField = 0;
        self->m_HeadersComplete = false;
        // A server that answers over TLS has passed the trust evaluation: its challenge is seen once per request.
        const char* scheme = nullptr;
        curl_easy_getinfo(self->m_Easy, CURLINFO_SCHEME, &scheme);
        if (!self->m_ServerTrustChallenged && scheme != nullptr && strcasecmp(scheme, "https") == 0) {
            self->m_ServerTrustChallenged = true;
            self->OnAuthenticationChallenge(ChallengeKind::kServerTrust);
        }
    } else if (line.empty()) {
        self->m_HeadersComplete = true;
        long code = 0;
        curl_easy_getinfo(self->m_Easy, CURLINFO_RESPONSE_CODE, &code);
        if (self->IsChallenge(code))
            self->OnAuthenticationChallenge(ChallengeKind::kCredentials);
        // The response reaches the engine as soon as its headers are complete, not with the first body byte: a
        // slow body must not keep the status, the expected length and the header text from it. A failed status
        // stops the transfer here (the connection is cancelled, nothing follows).
        if (self->IsFinalResponse() && !self->m_Cancelled && !self->DeliverResponseOnce())
            return bytes == 0 ? 1 : 0;
    } else if (line[0] == ' ' || line[0] == '\t') {
        // A folded continuation belongs to the previous header.
        if (self->m_LastHeaderField < self->m_HeaderFields.size()) {
            std::string& value = self->m_HeaderFields[self->m_LastHeaderField].second;
            value += ' ';
            value += line.substr(line.find_first_not_of(" \t"));
            self->RebuildHeaderText();
        }
    } else {
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const size_t valueStart = line.find_first_not_of(" \t", colon + 1);
            self->AddHeaderField(line.substr(0, colon),
                                 valueStart != std::string::npos ? line.substr(valueStart) : std::string());
        }
    }
    return bytes;
}

void TavroWWWConnectionDelegate::AddHeaderField(const std::string& name, const std::string& value) {
    // The response's header dictionary has one entry per name (names match whatever their case): a repeated header
    // joins the entry's value after ", ", as a header list's items are joined.
    for (size_t i = 0; i < m_HeaderFields.size(); ++i) {
        if (strcasecmp(m_HeaderFields[i].first.c_str(), name.c_str()) == 0) {
            m_HeaderFields[i].second += ", ";
            m_HeaderFields[i].second += value;
            m_LastHeaderField = i;
            RebuildHeaderText();
            return;
        }
    }
    m_LastHeaderField = m_HeaderFields.size();
    m_HeaderFields.emplace_back(name, value);
    RebuildHeaderText();
}

void TavroWWWConnectionDelegate::RebuildHeaderText() {
    m_HeaderText.clear();
    m_HeaderText.reserve(1024);
    for (const auto& [name, value] : m_HeaderFields) {
        m_HeaderText += name;
        m_HeaderText += ": ";
        m_HeaderText += value;
        m_HeaderText += '\n';
    }
}

bool TavroWWWConnectionDelegate::IsFinalResponse() const {
    if (m_ResponseDelivered)
        return false;
    long code = 0;
    curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &code);
    // An interim reply is followed by the real one; a redirect is followed (or fails with the transfer's error);
    // a challenge may still be answered with the URL's credentials, which only the transfer's end tells.
    if (code < 200)
        return false;
    if (code >= 300 && code < 400 && HasHeader(m_HeaderText, "Location"))
        return false;
    return !IsChallenge(code);
}

bool TavroWWWConnectionDelegate::IsChallenge(long code) const {
    // A reply of this code that names a scheme is a challenge.
    return (code == 401 && HasHeader(m_HeaderText, "WWW-Authenticate")) ||
           (code == 407 && HasHeader(m_HeaderText, "Proxy-Authenticate"));
}

bool TavroWWWConnectionDelegate::IsRefusedChallenge(long code) const {
    // The URL's credentials answer the first challenge only (libcurl offers them once and gives up on a second);
    // without user and password every challenge is cancelled. Either way a challenge that is still the final reply
    // is one the request does not answer.
    return IsChallenge(code);
}

bool TavroWWWConnectionDelegate::DeliverResponseOnce() {
    if (m_ResponseDelivered)
        return !m_Cancelled;
    m_ResponseDelivered = true;
    const char* scheme = nullptr;
    curl_easy_getinfo(m_Easy, CURLINFO_SCHEME, &scheme);
    const bool http = scheme != nullptr && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    m_Status = 200;
    m_EstimatedLength = 0;
    bool failed = false;
    if (http) {
        long code = 0;
        curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &code);
        if (IsRefusedChallenge(code)) {
            // The challenge is cancelled: the request fails as the cancel makes it fail, with no status error and
            // no response of the 401 (or 407) that carried it.
            Fail(kWWWTransportChallengeCancelledError);
            return false;
        }
        m_Status = static_cast<int32_t>(code);
        curl_off_t length = -1;
        curl_easy_getinfo(m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        m_AnnouncedLength = length;
        m_EstimatedLength = length > 0 ? static_cast<uint32_t>(static_cast<uint64_t>(length) & 0xffffffffu) : 0;
        if (static_cast<uint32_t>(m_Status - 200) >= 100) {
            Event error(EventKind::kStatusError);
            error.status = m_Status;
            error.hasText = true;
            error.text = ReasonPhrase(m_Status);
            Queue(std::move(error));
            failed = true;
        }
    }
    Event response(EventKind::kResponse);
    response.status = m_Status;
    response.expectedLength = m_EstimatedLength;
    response.hasText = http;
    if (http)
        response.text = m_HeaderText;
    Queue(std::move(response));
    if (failed)
        m_Cancelled = true;
    return !failed;
}

size_t TavroWWWConnectionDelegate::WriteCallback(char* buffer, size_t size, size_t count, void* user) {
    auto* self = static_cast<TavroWWWConnectionDelegate*>(user);
    const size_t bytes = size * count;
    if (self->m_Cancelled || !self->DeliverResponseOnce())
        return bytes == 0 ? 1 : 0; // anything but `bytes` stops the transfer
    if ((self->m_AnnouncedLength > 0 && uint64_t(self->m_AnnouncedLength) > self->m_BodyLimit) ||
        uint64_t(self->m_Data.size()) + bytes > self->m_BodyLimit) {
        // What arrived so far stays (bounded by the limit); the transfer stops here and the request fails.
        WarningString(("HTTP transport: reply over " + std::to_string(self->m_BodyLimit) + " bytes, stopped").c_str());
        self->Fail(kWWWTransportTooLargeError);
        return bytes == 0 ? 1 : 0;
    }
    if (self->m_Data.empty() && self->m_Data.capacity() == 0) {
        const uint32_t capacity = self->m_EstimatedLength != 0 ? std::min(self->m_EstimatedLength, kMaxInitialCapacity)
                                                               : kDefaultInitialCapacity;
        self->m_Data.reserve(capacity);
    }
    self->m_Data.insert(self->m_Data.end(), reinterpret_cast<const uint8_t*>(buffer),
                        reinterpret_cast<const uint8_t*>(buffer) + bytes);
    // One data event per arriving chunk, with the total so far.
    Event data(EventKind::kData);
    data.amount = static_cast<int64_t>(self->m_Data.size());
    data.expectedLength = self->m_EstimatedLength;
    self->Queue(std::move(data));
    if (self->m_ShouldAbort) {
        // The chunk that met the abort is kept and reported; nothing follows it.
        self->m_Cancelled = true;
        return bytes == 0 ? 1 : 0;
    }
    return bytes;
}

int TavroWWWConnectionDelegate::ProgressCallback(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal,
                                                 curl_off_t uploaded) {
    auto* self = static_cast<TavroWWWConnectionDelegate*>(user);
    if (self->m_Cancelled)
        return 1;
    if (uploadTotal > 0 && uploaded != self->m_LastUploaded && uploaded > 0) {
        // One event for every advance of the body written so far.
        self->m_LastUploaded = uploaded;
        Event progress(EventKind::kUploadProgress);
        progress.amount = uploaded;
        progress.total = uploadTotal;
        self->Queue(std::move(progress));
    }
    return 0;
}

void TavroWWWConnectionDelegate::OnTransferDone(CURLcode result) {
    curl_multi_remove_handle(Engine().multi, m_Easy);
    m_InMulti = false;
    if (m_Cancelled)
        return;
    if (result == CURLE_OK) {
        if (DeliverResponseOnce())
            Queue(Event(EventKind::kFinished));
        m_Cancelled = true;
        return;
    }
    // A redirect that could not be followed (a scheme other than HTTP's, a target that does not answer) fails with
    // the transfer's own error: its 302 was once reported as the outcome ("302: found"), as if the server had
    // failed. The redirect's own headers are the last complete ones (a target that never answered adds none).
    const bool redirectNotFollowed = m_HeadersComplete && !m_ResponseDelivered && HasHeader(m_HeaderText, "Location");
    // A complete response whose body then failed still reports the response first, as it would have arrived.
    if (!redirectNotFollowed && m_HeadersComplete && !DeliverResponseOnce()) {
        m_Cancelled = true;
        return;
    }
    Fail(m_ErrorBuffer[0] != '\0' ? std::string(m_ErrorBuffer) : std::string(curl_easy_strerror(result)));
}

void TavroWWWConnectionDelegate::Deliver() {
    m_Delivering = true;
    while (!m_Events.empty() && !m_DestroyRequested) {
        const Event event = std::move(m_Events.front());
        m_Events.pop_front();
        const char* text = event.hasText ? event.text.c_str() : nullptr;
        switch (event.kind) {
        case EventKind::kStatusError:
            if (gCallbacks.onStatusError != nullptr)
                gCallbacks.onStatusError(m_UData, event.status, text);
            break;
        case EventKind::kResponse:
            if (gCallbacks.onResponse != nullptr)
                gCallbacks.onResponse(m_UData, event.status, event.expectedLength, text);
            break;
        case EventKind::kData:
            if (gCallbacks.onData != nullptr)
                gCallbacks.onData(m_UData, static_cast<size_t>(event.amount), event.expectedLength);
            break;
        case EventKind::kUploadProgress:
            if (gCallbacks.onUploadProgress != nullptr)
                gCallbacks.onUploadProgress(m_UData, event.amount, event.total);
            break;
        case EventKind::kFinished:
            if (gCallbacks.onFinished != nullptr)
                gCallbacks.onFinished(m_UData);
            break;
        case EventKind::kFailure:
            if (gCallbacks.onFailure != nullptr)
                gCallbacks.onFailure(m_UData, text);
            break;
        }
    }
    m_Delivering = false;
}

// The delegate class for servers with a self-signed certificate: its hook marks server-trust challenges as handled
// and leaves the certificate to the standard trust evaluation (it supplies no credential of its own), so an
// untrusted certificate fails as with the base class. Other challenges are left unhandled.
class TavroWWWConnectionSelfSignedCertDelegate : public TavroWWWConnectionDelegate {
public:
    using TavroWWWConnectionDelegate::TavroWWWConnectionDelegate;

protected:
    void HandleAuthenticationChallenge(ChallengeKind kind, bool* handled) override {
        if (kind == ChallengeKind::kServerTrust)
            *handled = true;
    }
};

// Sets, in this order, the URL, the method and every header field of the dictionary; no time-out, cache policy or
// other option (the transport's defaults apply).
WWWURLRequest TavroWWWRequestDefaultProvider::MakeRequest(const std::string& method, const std::string& url,
                                                          const WWWHeaders& headers) const {
    WWWURLRequest request;
    request.url = url;
    request.method = method;
    request.headers = headers;
    return request;
}

namespace {

constexpr const char* kWWWConnectionSourceFile = "Classes/Tavro/WWWConnection";

template <class T> TavroWWWConnectionDelegate* MakeDelegate(void* udata, uint64_t id) {
    return TAVRO_NEW(T, kMemCurl)(udata, id);
}

// The delegate classes by name: the base class and its subclasses.
struct DelegateClass {
    const char* name;
    TavroWWWConnectionDelegate* (*make)(void* udata, uint64_t id);
};
const DelegateClass kDelegateClasses[] = {
    {"TavroWWWConnectionDelegate", &MakeDelegate<TavroWWWConnectionDelegate>},
    {"TavroWWWConnectionSelfSignedCertDelegate", &MakeDelegate<TavroWWWConnectionSelfSignedCertDelegate>},
};

const DelegateClass* FindDelegateClass(const char* name) {
    for (const DelegateClass& entry : kDelegateClasses)
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

// The classes that build requests, by name.
const TavroWWWRequestProvider* FindRequestProvider(const char* name) {
    static const TavroWWWRequestDefaultProvider defaultProvider;
    if (name != nullptr && std::strcmp(name, "TavroWWWRequestDefaultProvider") == 0)
        return &defaultProvider;
    return nullptr;
}

// A new delegate of the class named by WWWDelegateClassName, for `url`. A name that is not one of the delegate
// classes is reported as the assertion it is, and the request (of the base class) fails with that text.
TavroWWWConnectionDelegate* NewDelegateWithURL(const char* url, void* udata) {
    TransportEngine& engine = Engine();
    const DelegateClass* found = FindDelegateClass(WWWDelegateClassName);
    TavroWWWConnectionDelegate* delegate =
        found != nullptr ? found->make(udata, engine.nextId++) : MakeDelegate<TavroWWWConnectionDelegate>(udata, engine.nextId++);
    if (delegate == nullptr)
        return nullptr;
    engine.requests.push_back(delegate);
    if (found == nullptr) {
        DebugStringToFile(kWWWDelegateClassAssertion, 0, kWWWConnectionSourceFile, 85, kAssert);
        delegate->Fail(kWWWDelegateClassAssertion);
        return delegate;
    }
    delegate->InitWithURL(url);
    return delegate;
}

// The request the provider named by WWWRequestProviderClassName builds; the provider is looked up on first use and
// kept for the life of the process. Null (reported as the assertion) when the name is no provider.
const TavroWWWRequestProvider* RequestProvider() {
    static const TavroWWWRequestProvider* provider = FindRequestProvider(WWWRequestProviderClassName);
    return provider;
}

WWWTransportHandle StartRequest(const char* method, void* udata, const WWWHeaders& headers, const char* url,
                                const void* body, int32_t length) {
    TavroWWWConnectionDelegate* delegate = NewDelegateWithURL(url, udata);
    if (delegate == nullptr || delegate->HasFailed())
        return delegate;
    const TavroWWWRequestProvider* provider = RequestProvider();
    if (provider == nullptr) {
        DebugStringToFile(kWWWRequestProviderAssertion, 0, kWWWConnectionSourceFile, 101, kAssert);
        delegate->Fail(kWWWRequestProviderAssertion);
        return delegate;
    }
    const WWWURLRequest request = provider->MakeRequest(method, delegate->URL(), headers);
    delegate->Start(request, body, length);
    return delegate;
}

TavroWWWConnectionDelegate* FindById(uint64_t id) {
    for (TavroWWWConnectionDelegate* request : Engine().requests)
        if (request->Id() == id)
            return request;
    return nullptr;
}

void FreeRequest(TavroWWWConnectionDelegate* request) {
    std::vector<TavroWWWConnectionDelegate*>& requests = Engine().requests;
    requests.erase(std::remove(requests.begin(), requests.end(), request), requests.end());
    // Through the base: the delegate classes have a virtual destructor.
    TAVRO_DELETE(request, kMemCurl);
}

} // namespace

void SetWWWTransportCallbacks(const WWWTransportCallbacks& callbacks) {
    gCallbacks = callbacks;
}

WWWTransportHandle WWWTransportStartGet(void* udata, const WWWHeaders& headers, const char* url) {
    return StartRequest("GET", udata, headers, url, nullptr, 0);
}

WWWTransportHandle WWWTransportStartPost(void* udata, const WWWHeaders& headers, const char* url, const void* body,
                                         int32_t length) {
    return StartRequest("POST", udata, headers, url, body, length);
}

void WWWTransportDestroy(WWWTransportHandle handle) {
    if (handle == nullptr)
        return;
    if (handle->IsDelivering()) {
        // Destroyed from inside one of its own callbacks: freed once the delivery loop lets go of it.
        handle->Detach();
        handle->RequestDestroyAfterDelivery();
        return;
    }
    FreeRequest(handle);
}

const void* WWWTransportGetBytes(WWWTransportHandle handle) {
    return handle != nullptr ? handle->Bytes() : nullptr;
}

size_t WWWTransportGetLength(WWWTransportHandle handle) {
    return handle != nullptr ? handle->Length() : 0;
}

const char* WWWTransportGetURL(WWWTransportHandle handle) {
    return handle != nullptr ? handle->URL() : "";
}

void WWWTransportSetBodyLimit(WWWTransportHandle handle, uint64_t bytes) {
    if (handle != nullptr)
        handle->SetBodyLimit(bytes);
}

void SetWWWTransportDefaultBodyLimit(uint64_t bytes) {
    gDefaultBodyLimit = bytes;
}

uint64_t GetWWWTransportDefaultBodyLimit() {
    return gDefaultBodyLimit;
}

void WWWTransportAbort(WWWTransportHandle handle) {
    if (handle != nullptr)
        handle->RequestAbort();
}

namespace {

// Moves every transfer on without blocking; what arrives is queued for the next delivery.
void PerformTransfers() {
    TransportEngine& engine = Engine();
    if (engine.multi == nullptr)
        return;
    int running = 0;
    curl_multi_perform(engine.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(engine.multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        TavroWWWConnectionDelegate* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (request != nullptr)
            request->OnTransferDone(message->data.result);
    }
}

bool AnyTransferring() {
    return std::any_of(Engine().requests.begin(), Engine().requests.end(),
                       [](const TavroWWWConnectionDelegate* request) { return request->IsTransferring(); });
}

// The virtual clock's wait: transfers run to their end between frames and their events wait for the next update,
// so a reply is delivered on the frame after its request however long the server took.
bool PumpTransfers(int waitMs) {
    TransportEngine& engine = Engine();
    if (engine.multi == nullptr || !AnyTransferring())
        return false;
    PerformTransfers();
    if (!AnyTransferring())
        return false;
    curl_multi_poll(engine.multi, nullptr, 0, std::max(0, waitMs), nullptr);
    PerformTransfers();
    return AnyTransferring();
}

} // namespace

void WWWTransportUpdate() {
    TransportEngine& engine = Engine();
    // A callback that runs the update again would deliver the rest of the events out of order.
    static bool updating = false;
    if (updating)
        return;
    updating = true;
    PerformTransfers();
    // Callbacks may start or destroy requests: walk a snapshot by id and look each one up again.
    std::vector<uint64_t> ids;
    ids.reserve(engine.requests.size());
    for (TavroWWWConnectionDelegate* request : engine.requests)
        ids.push_back(request->Id());
    for (uint64_t id : ids) {
        TavroWWWConnectionDelegate* request = FindById(id);
        if (request == nullptr)
            continue;
        request->Deliver();
        if (request->IsDestroyRequested())
            FreeRequest(request);
    }
    updating = false;
}

void WWWTransportWait(int timeoutMs) {
    TransportEngine& engine = Engine();
    if (engine.multi == nullptr || WWWTransportGetPendingCount() == 0)
        return;
    curl_multi_poll(engine.multi, nullptr, 0, std::max(0, timeoutMs), nullptr);
}

int WWWTransportGetPendingCount() {
    int count = 0;
    for (const TavroWWWConnectionDelegate* request : Engine().requests)
        if (request->HasPendingWork())
            ++count;
    return count;
}

void WWWTransportShutdown() {
    TransportEngine& engine = Engine();
    for (TavroWWWConnectionDelegate* request : engine.requests)
        request->Detach();
    RemoveBackgroundWorkPump(&PumpTransfers);
    if (engine.multi != nullptr)
        curl_multi_cleanup(engine.multi);
    engine.multi = nullptr;
    // Requests still held keep their share until destroyed; the share goes with the process then.
    if (engine.share != nullptr && engine.requests.empty()) {
        curl_share_cleanup(engine.share);
        engine.share = nullptr;
    }
}
