#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Classes/ShellClassNames.h"

// The HTTP transport: carries out the engine's web requests (asset downloads, server calls, script requests) over
// libcurl and hands every event back to the engine's request object through the installed callbacks.
//
// Driving: transfers make progress only inside WWWTransportUpdate, which the player loop calls once per frame on the
// main thread. Every callback is delivered from there, between frames, in this order per request: at most one status
// error, the response, data (the total so far; several chunks of one update are reported once), upload progress, then
// finished or failure. A request whose status is outside 200 to 299 gets the status error and the response and
// nothing more. Callbacks may start, abort and destroy requests, their own included.
//
// Safety: certificate checks stay on (peer and host name); request headers whose name is not a plain token or whose
// value holds CR, LF or NUL make the request fail without sending anything; user and password in the URL are taken out
// of it (the rest of the URL, query included, is kept) and offered only when the server asks for them, and only to
// that server. Redirects are followed for http and https only.

class TavroWWWConnectionDelegate;
using WWWTransportHandle = TavroWWWConnectionDelegate*;
// The request headers as the transport takes them: a text dictionary (of the platform's ios::Dictionary type).
using WWWHeaders = std::map<std::string, std::string>;
// A dictionary with one entry per map entry, key and value as texts: how a request object hands its header map to
// the transport.
WWWHeaders DictionaryFromStringMap(const std::map<std::string, std::string>& map);

// The classes a request is made of are looked up by name when it starts: its delegate (WWWDelegateClassName:
// TavroWWWConnectionDelegate, or its subclass TavroWWWConnectionSelfSignedCertDelegate) and the provider that builds
// the request (WWWRequestProviderClassName, looked up at the first request and kept); both names sit in the shell's
// class-name table (Classes/ShellClassNames.h). A name that is no such class is reported as the assertion below and
// the request fails with its text.
inline constexpr const char* kWWWDelegateClassAssertion = "You MUST subclass TavroWWWConnectionDelegate";
inline constexpr const char* kWWWRequestProviderAssertion = "You MUST implement TavroWWWRequestProvider protocol";

// A request as the provider builds it: URL, method and every header field.
struct WWWURLRequest {
    std::string url;
    std::string method;
    WWWHeaders headers;
};
class TavroWWWRequestProvider {
public:
    virtual ~TavroWWWRequestProvider() = default;
    virtual WWWURLRequest MakeRequest(const std::string& method, const std::string& url,
                                      const WWWHeaders& headers) const = 0;
};
class TavroWWWRequestDefaultProvider : public TavroWWWRequestProvider {
public:
    WWWURLRequest MakeRequest(const std::string& method, const std::string& url,
                              const WWWHeaders& headers) const override;
};

// The engine's side: what the transport tells the request object `udata`. A null entry drops that event.
struct WWWTransportCallbacks {
    // Status outside 200 to 299, with its reason phrase; the response follows and then nothing.
    void (*onStatusError)(void* udata, int32_t status, const char* reason) = nullptr;
    // Status (200 for a non-HTTP URL), expected body length (0 when unknown), header text ("Name: value\n" per
    // header) or null for a non-HTTP URL.
    void (*onResponse)(void* udata, int32_t status, uint32_t expectedLength, const char* headers) = nullptr;
    void (*onData)(void* udata, size_t received, uint32_t expectedLength) = nullptr;
    void (*onUploadProgress)(void* udata, int64_t written, int64_t expected) = nullptr;
    void (*onFinished)(void* udata) = nullptr;
    void (*onFailure)(void* udata, const char* error) = nullptr;
};
// Installed by the engine's web request layer at start-up; until then events are dropped.
void SetWWWTransportCallbacks(const WWWTransportCallbacks& callbacks);

// Starts a GET of `url` with `headers` (every header of the request). The handle belongs to the caller until
// WWWTransportDestroy. A URL or header that cannot be used gives a handle whose request fails at the next update.
WWWTransportHandle WWWTransportStartGet(void* udata, const WWWHeaders& headers, const char* url);
// As the GET, with method POST and a copy of `body`; "Content-Length" is set to `length` (any such header of the
// caller is replaced). A negative length, or a null body with a positive length, fails the request.
WWWTransportHandle WWWTransportStartPost(void* udata, const WWWHeaders& headers, const char* url, const void* body,
                                         int32_t length);
// Stops the transfer and frees the handle; no callback reaches `udata` afterwards. Null does nothing.
void WWWTransportDestroy(WWWTransportHandle handle);
// The body received so far: null and 0 until data arrives. The bytes stay valid until the next update or destroy.
const void* WWWTransportGetBytes(WWWTransportHandle handle);
size_t WWWTransportGetLength(WWWTransportHandle handle);
// The URL actually requested (without user and password); empty when the URL could not be parsed.
const char* WWWTransportGetURL(WWWTransportHandle handle);
// The most body bytes a request takes (every request starts with the process's default limit). A response that
// announces more, or whose body grows past it as it arrives (an endless chunked reply), fails at once with
// kWWWTransportTooLargeError and its transfer stops, so a hostile server cannot grow the process. The check runs as
// each chunk is written, whether the frames or the virtual clock's wait move the transfer on.
void WWWTransportSetBodyLimit(WWWTransportHandle handle, uint64_t bytes);
// The limit of requests started from now on (kWWWTransportDefaultBodyLimit unless set; tools and tests).
void SetWWWTransportDefaultBodyLimit(uint64_t bytes);
uint64_t GetWWWTransportDefaultBodyLimit();
// Above the largest file the game downloads (bundles are a few MiB), far below what a phone can hold twice.
inline constexpr uint64_t kWWWTransportDefaultBodyLimit = 64ull << 20;
inline constexpr const char* kWWWTransportTooLargeError = "Download too large";
// The failure of a request whose server asks for credentials it does not get: the URL named none, or the server
// refused the ones it was offered once.
inline constexpr const char* kWWWTransportChallengeCancelledError = "Authentication cancelled";
// Asks the transfer to stop: the next chunk that arrives is still kept and reported, then the transfer is cancelled
// and neither finished nor failure follows. A request that receives no more data ends normally.
void WWWTransportAbort(WWWTransportHandle handle);

// The main loop's step, once per frame on the main thread: moves every transfer on without blocking and delivers the
// callbacks that are due.
void WWWTransportUpdate();
// Waits until some transfer has something to do or `timeoutMs` passed (tools and tests that loop on updates without
// frames); returns at once when nothing is running.
void WWWTransportWait(int timeoutMs);
// Number of requests that have not delivered their last event yet.
int WWWTransportGetPendingCount();
// Process exit: cancels every running transfer (their handles stay valid until destroyed, and get no more
// callbacks) and releases the transfer engine.
void WWWTransportShutdown();
