#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/memory/MemoryLabels.h"

class Object;
class WebStream;
class AudioClip;

// Request headers by name (ordered by name; a later value for the same name replaces an earlier one).
using WWWHeaderMap = std::map<std::string, std::string>;

// One web request of the engine: a download carried by the HTTP transport (kind 1) or a download meant for the
// download cache (WWWCached, kind 2). Script code reaches it through the script API's WWW object; a coroutine that
// waits on it and the asset-bundle loader hold their own references. The reference count is atomic; the request is
// destroyed on the main thread (a last release from another thread is carried out at the next web-request update),
// because the transport it owns is driven from the main loop only.
class WWW {
public:
    enum Type : int32_t { kDownload = 1, kCached = 2 };
    static constexpr int32_t kSecurityPolicyGranted = 1;

    // Starts a download of `url` with a copy of `headers`; a post when `postLength` is greater than 0, a get
    // otherwise (-1 is the plain get without data). URLs that begin with "http" get the header "X-Tavro-Version"
    // with the engine version, replacing a caller's header of that name. The caller owns the one reference.
    // `option` is carried for the callers that name it (they pass 1) and read by nothing. `cached`, `version` and
    // `crc` describe the copy the download cache should keep of the data.
    static WWW* Create(const char* url, const void* postData, int32_t postLength, const WWWHeaderMap& headers,
                       int32_t option, bool cached = false, int32_t version = 0, uint32_t crc = 0);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    void Retain();
    void Release();
    int32_t GetRetainCount() const { return m_RefCount.load(std::memory_order_acquire); }

    // The completion scripts see: with a web stream, the stream's (ready, verified or failed); otherwise the
    // platform request's own IsDone.
    static bool IsDone(const WWW& request);

    // The virtual operations, declared in their table order.

    // The downloaded bytes (null and 0 before any arrived).
    virtual const uint8_t* GetData() = 0;
    // The bytes downloaded so far, read between LockPartialData and UnlockPartialData.
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    // Seconds still to go.
    virtual double GetETA() const = 0;
    // Make the partial bytes safe to read, and end that.
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    // Stops an unfinished transfer. A cancelled request is done, with the error "Request cancelled": a coroutine
    // still waiting on it would otherwise never resume.
    virtual void Cancel() = 0;
    // 0 to 1.
    virtual float GetProgress() const = 0;
    // The request body sent, 0 to 1.
    virtual float GetUploadProgress() const = 0;
    // The error text, or null when there is none.
    virtual const char* GetError() const = 0;
    // Stores the error text (empty: none).
    virtual void SetError(const std::string& text);
    virtual const char* GetUrl() const = 0;
    // One line per header: name, ": ", value, line feed. The base answers a copy of its response headers text.
    virtual std::string GetResponseHeaders() const;
    // Whether the bytes may be read. Never waits.
    virtual bool HasDownloaded() = 0;
    // Waits until the request is usable; called after HasDownloaded answered true. It never waits for the
    // transport, which is driven from the main thread: waiting for it there would never end.
    virtual void BlockUntilDone() = 0;
    virtual int32_t GetSecurityPolicy() const { return kSecurityPolicyGranted; }
    virtual int32_t GetType() const = 0;
    // The web stream fed from this download once its first bytes were recognised as one (WebStream.h), or null.
    virtual WebStream* GetWebStream() const { return m_WebStream; }
    // With a web stream: whether it is written into the download cache; without: the cache flag.
    virtual bool IsCached() const;
    // The priority of the web stream's loading thread: stored, and applied to the thread when there is one.
    virtual void SetThreadPriority(int32_t priority);

protected:
    // Only Release deletes a request.
    virtual ~WWW();

public:
    // Whether the platform request itself finished, successfully or not (its own state only; see IsDone(request)).
    virtual bool IsDone() const = 0;

protected:
    // After each arrival of bytes and once at the end: recognises a web stream in the first bytes and hands it every
    // byte that arrived since the last call, between LockPartialData and UnlockPartialData.
    virtual void FeedWebStream(bool isDone);

public:
    // Seconds still to go at the rate the bytes came in since `startTime` (seconds since start-up; at least 0.1
    // seconds count as elapsed): +infinity while nothing arrived (not a number when the total is 0 as well).
    static double EstimateTimeRemaining(size_t received, size_t total, double startTime);

    // The asset bundle of the request, as the installed loader answers it on every call (GetAssetBundleFromWWW:
    // it waits until the request's data is complete); null when the loader gives none or none is installed.
    Object* GetAssetBundle();

    // The complete size the web stream's header announces (0 without a web stream, or from a header that gives none).
    uint32_t GetWebStreamCompleteSize() const { return m_WebStreamCompleteSize; }
    int32_t GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    int32_t GetThreadPriority() const { return m_ThreadPriority; }
    // The most body bytes this request takes (the transport's default unless set): a reply that announces or sends
    // more fails the request as it arrives. A download recognised as a web stream whose header gives its complete
    // size is held to that size as well.
    virtual void SetBodyLimit(uint64_t bytes) { (void)bytes; }

    // The audio clip this request feeds (set by the clip, cleared when the clip goes), or null.
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

protected:
    WWW();
    void ConfigureWebStream(bool cached, int32_t version, uint32_t crc);
    // The error text stored by SetError (empty while none).
    const std::string& GetErrorText() const { return m_Error; }
    void SetResponseHeaders(std::string text) { m_ResponseHeaders = std::move(text); }
    template <typename T> friend void TavroDeleteObject(T* pointer, MemLabelId label);

private:
    WebStream* m_WebStream = nullptr;
    bool m_BytesClassified = false;
    size_t m_BytesFed = 0;
    // One error text for the request: the platform request stores its transport error here too.
    std::string m_Error;
    bool m_Cached = false;
    int32_t m_CacheVersion = 0;
    uint32_t m_ExpectedCRC = 0;
    int32_t m_ThreadPriority = 2;
    // The response headers text; the platform request stores what its transport delivered here.
    std::string m_ResponseHeaders;
    std::atomic<int32_t> m_RefCount;
    uint32_t m_WebStreamCompleteSize = 0;
    AudioClip* m_AudioClip = nullptr;
};

// The asset-bundle module's half of WWW::GetAssetBundle: makes the bundle of a finished request (from the cache
// for a cached request, from the downloaded data otherwise), or null. Null uninstalls it.
using WWWAssetBundleLoader = Object* (*)(WWW& request);
void SetWWWAssetBundleLoader(WWWAssetBundleLoader loader);

// A coroutine's wait on a download: retains the download and polls it once per frame through a repeating delayed
// call of `behaviour`; when the download is done it calls function(behaviour, userData) and ends the wait, whose
// clean-up releases the download and runs cleanup(userData). The clean-up also runs when the wait is cancelled or
// the behaviour goes away first.
void WaitForDownload(WWW* download, void (*function)(Object* behaviour, void* userData), Object* behaviour,
                     void* userData, void (*cleanup)(void* userData));
// Ends the waits of `behaviourInstanceID` made with `userData` (all its waits when userData is null) without calling
// their function (their clean-ups run).
void CancelWaitForDownload(int32_t behaviourInstanceID, void* userData);

// The per-frame step of the web requests (the player loop's web-stream hook): destroys the requests whose last
// reference was dropped on another thread. Main thread only.
void UpdateWebRequests();
// Connects the requests to the HTTP transport's callbacks and installs the per-frame step; engine start-up runs it,
// and the first request runs it too.
void InitializeWebRequests();
// Requests alive (for tests and leak checks).
int GetWWWCount();
