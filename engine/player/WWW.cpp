#include "engine/player/WWW.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/core/utility/EngineVersion.h"
#include "engine/bundles/WebStream.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/player/PlayerHooks.h"
#include "engine/player/iPhoneWWW.h"

namespace {

std::atomic<int> gWWWCount{0};
WWWAssetBundleLoader gAssetBundleLoader = nullptr;

// Requests whose last reference went on another thread wait here for the main thread.
struct PendingDestroys {
    std::mutex mutex;
    std::vector<WWW*> requests;
};
PendingDestroys& GetPendingDestroys() {
    static PendingDestroys* pending = new PendingDestroys();
    return *pending;
}

iPhoneWWW* Download(void* udata) {
    return static_cast<iPhoneWWW*>(udata);
}

void InstallTransportCallbacks() {
    WWWTransportCallbacks callbacks;
    callbacks.onStatusError = [](void* u, int32_t status, const char* reason) {
        Download(u)->OnStatusError(status, reason);
    };
    callbacks.onResponse = [](void* u, int32_t status, uint32_t length, const char* headers) {
        Download(u)->OnResponse(status, length, headers);
    };
    callbacks.onData = [](void* u, size_t received, uint32_t length) { Download(u)->OnData(received, length); };
    callbacks.onUploadProgress = [](void* u, int64_t written, int64_t expected) {
        Download(u)->OnUploadProgress(written, expected);
    };
    callbacks.onFinished = [](void* u) { Download(u)->OnFinished(); };
    callbacks.onFailure = [](void* u, const char* error) { Download(u)->OnFailure(error); };
    SetWWWTransportCallbacks(callbacks);
}

// --- Coroutine waits -------------------------------------------------------------------------------------------

struct DownloadWait {
    WWW* download;
    void (*function)(Object* behaviour, void* userData);
    void* userData;
    void (*cleanup)(void* userData);
};

void EndDownloadWait(void* data) {
    DownloadWait* wait = static_cast<DownloadWait*>(data);
    wait->download->Release();
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    TAVRO_DELETE(wait, kMemNetwork);
}

bool MatchWait(void* data, void* record) {
    return data == record;
}

bool MatchWaitUserData(void* data, void* userData) {
    return static_cast<DownloadWait*>(data)->userData == userData;
}

void PollDownload(Object* behaviour, void* data) {
    DownloadWait* wait = static_cast<DownloadWait*>(data);
    if (!WWW::IsDone(*wait->download))
        return;
    // The wait ends before the resume function runs, not after it: the resumed code may stop this behaviour's
    // coroutines (which frees this record) and start a new wait whose record can take the freed address, and a
    // cancel by record after the call would then end that new wait. Its clean-up still releases the download, and
    // the caller's clean-up runs after the caller's function.
    const auto function = wait->function;
    const auto cleanup = wait->cleanup;
    void* userData = wait->userData;
    wait->cleanup = nullptr;
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(behaviour->GetInstanceID(), &PollDownload, &MatchWait, wait);
    function(behaviour, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

} // namespace

WWW::WWW() : m_RefCount(1) {
    ++gWWWCount;
}

double WWW::EstimateTimeRemaining(size_t received, size_t total, double startTime) {
    const double elapsed = std::max(GetTimeSinceStartup() - startTime, 0.1);
    const double rate = double(received) / elapsed;
    const double remaining = total > received ? double(total - received) : 0.0;
    return remaining / rate;
}

WWW::~WWW() {
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    --gWWWCount;
}

void WWW::ConfigureWebStream(bool cached, int32_t version, uint32_t crc) {
    m_Cached = cached;
    m_CacheVersion = version;
    m_ExpectedCRC = crc;
}

bool WWW::IsDone(const WWW& request) {
    if (WebStream* stream = request.GetWebStream())
        return stream->IsDone();
    return request.IsDone();
}

void WWW::SetError(const std::string& text) {
    m_Error = text;
}

std::string WWW::GetResponseHeaders() const {
    return m_ResponseHeaders;
}

bool WWW::IsCached() const {
    return m_WebStream != nullptr ? m_WebStream->IsCached() : m_Cached;
}

void WWW::SetThreadPriority(int32_t priority) {
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priority);
}

void WWW::FeedWebStream(bool isDone) {
    if (!m_BytesClassified) {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        WebStreamHeader header;
        const int result = data != nullptr ? ParseWebStreamHeader(header, data, data + size) : kWebStreamHeaderIncomplete;
        UnlockPartialData();
        if (result == kWebStreamNotAWebStream) {
            m_BytesClassified = true;
        } else if (result == kWebStreamHeaderOK) {
            WebStream::SetRequestRelease([](WWW* request) { request->Release(); });
            m_WebStream = TAVRO_NEW(WebStream, kMemFile)(m_Cached ? GetUrl() : nullptr, m_Cached ? m_CacheVersion : 0,
                                                       m_ExpectedCRC);
            m_WebStream->SetThreadPriority(m_ThreadPriority);
            m_WebStreamCompleteSize = header.completeFileSize;
            m_WebStream->Retain();
            m_BytesClassified = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const uint8_t* data = GetPartialData();
    const size_t size = GetPartialSize();
    if (size >= m_BytesFed) {
        m_WebStream->FeedDownloadData(data + m_BytesFed, size - m_BytesFed, isDone);
        m_BytesFed = size;
    }
    UnlockPartialData();
    // A virtual clock lets the stream's thread take in what it was fed before anything looks at the stream.
    SyncBackgroundWork();
}

WWW* WWW::Create(const char* url, const void* postData, int32_t postLength, const WWWHeaderMap& headers, int32_t,
                 bool cached, int32_t version, uint32_t crc) {
    // The transport's callbacks must be in place before the request starts; the per-frame step stays the player
    // loop's.
    InitializeWebRequests();
    const char* text = url != nullptr ? url : "";
    WWWHeaderMap requestHeaders = headers;
    if (std::strlen(text) > 3 && std::strncmp(text, "http", 4) == 0)
        requestHeaders["X-Tavro-Version"] = kEngineVersionNumber;
    return TAVRO_NEW(iPhoneWWW, kMemNetwork)(text, postData, postLength, requestHeaders, cached, version, crc);
}

void WWW::Retain() {
    m_RefCount.fetch_add(1, std::memory_order_relaxed);
}

void WWW::Release() {
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (!Thread::CurrentThreadIsMainThread()) {
        PendingDestroys& pending = GetPendingDestroys();
        std::lock_guard<std::mutex> lock(pending.mutex);
        pending.requests.push_back(this);
        return;
    }
    TAVRO_DELETE(this, kMemNetwork);
}

Object* WWW::GetAssetBundle() {
    // Every read asks the bundle module, which waits for the request itself and answers the stream's bundle again
    // while it lives: nothing is remembered here, so a read that gave null is tried again and a bundle unloaded in
    // the meantime is opened anew.
    return gAssetBundleLoader != nullptr ? gAssetBundleLoader(*this) : nullptr;
}

void SetWWWAssetBundleLoader(WWWAssetBundleLoader loader) {
    gAssetBundleLoader = loader;
}

void WaitForDownload(WWW* download, void (*function)(Object* behaviour, void* userData), Object* behaviour,
                     void* userData, void (*cleanup)(void* userData)) {
    DownloadWait* wait = TAVRO_NEW(DownloadWait, kMemNetwork)(DownloadWait{download, function, userData, cleanup});
    download->Retain();
    // Polled every frame from the next one on; the repeat rate -1 keeps the call due while the frame rule holds
    // it back until then.
    CallDelayed(&PollDownload, behaviour != nullptr ? behaviour->GetInstanceID() : 0, 0.0f, wait, -1.0f,
                &EndDownloadWait, kWaitForNextFrame | kRunDynamicFrameRate);
}

void CancelWaitForDownload(int32_t behaviourInstanceID, void* userData) {
    if (DelayedCallManager* manager = FindDelayedCallManager())
        manager->CancelCallDelayed(behaviourInstanceID, &PollDownload, userData != nullptr ? &MatchWaitUserData : nullptr,
                                   userData);
}

void UpdateWebRequests() {
    UpdateWebStreams();
    std::vector<WWW*> requests;
    {
        PendingDestroys& pending = GetPendingDestroys();
        std::lock_guard<std::mutex> lock(pending.mutex);
        requests.swap(pending.requests);
    }
    for (WWW* request : requests)
        TAVRO_DELETE(request, kMemNetwork);
}

void InitializeWebRequests() {
    static std::once_flag once;
    std::call_once(once, [] {
        InstallTransportCallbacks();
        GetPlayerHooks().updateWebStreams = &UpdateWebRequests;
        if (gAssetBundleLoader == nullptr)
            gAssetBundleLoader = &GetAssetBundleFromWWW;
    });
}

int GetWWWCount() {
    return gWWWCount.load();
}
