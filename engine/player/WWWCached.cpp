/*
 * Serves an asset bundle from one of two sources, a load from the cache or an inner download, and
 * uses whichever pointer is set as its state. Construction starts one of them, and from then on
 * every completion poll runs Advance, which may replace one with the other, finish the request or
 * record an error. A cache miss starts a download, and a download that went into the cache leads
 * back to a cache load. Blocking and bundle access poll the same way, so they can change the state
 * as well.
 */
#include "engine/player/WWWCached.h"

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/player/AsyncCachedTavroWebStream.h"

namespace {

const char* const kCachedDataError = "WWWCached data can only be accessed using the assetBundle property!";

} // namespace

WWWCached::WWWCached(const char* url, int32_t version, uint32_t crc)
    : m_Url(url != nullptr ? url : ""), m_Version(version), m_CRC(crc) {
    // The base fields are set as for any request: the version and expected CRC as passed.
    ConfigureWebStream(false, version, crc);
    if (GetCachingManager().GetEnabled())
        StartCachedLoad();
    // Reached with null both when caching is disabled and when no cached load could be created, so
    // the object always leaves construction with one source to poll.
    if (m_CachedLoad == nullptr)
        StartDownload(false);
}

WWWCached::~WWWCached() {
    DropCachedLoad();
    if (m_Download != nullptr)
        m_Download->Release();
}

void WWWCached::StartCachedLoad() {
    DropCachedLoad();
    m_CachedLoad = AsyncCachedTavroWebStream::Create(m_Url, m_Version, m_CRC);
}

void WWWCached::DropCachedLoad() {
    if (m_CachedLoad != nullptr)
        m_CachedLoad->Release();
    // Advance, Cancel and the destructor test this pointer, so clearing it makes a second drop
    // harmless.
    m_CachedLoad = nullptr;
}

void WWWCached::StartDownload(bool cacheFlag) {
    if (m_Download != nullptr)
        m_Download->Release();
    PrintfConsole("starting www download: %s\n", m_Url.c_str());
    // A post length of 0 makes this a plain get. The CRC reaches the web stream whatever cacheFlag
    // is, while URL and version are handed to it only when the flag is true.
    m_Download = WWW::Create(m_Url.c_str(), nullptr, 0, WWWHeaderMap(), 1, cacheFlag, m_Version, m_CRC);
    m_Download->SetThreadPriority(GetThreadPriority());
}

const uint8_t* WWWCached::GetData() {
    ErrorString(kCachedDataError);
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData() {
    ErrorString(kCachedDataError);
    return nullptr;
}

size_t WWWCached::GetSize() {
    ErrorString(kCachedDataError);
    return 0;
}

size_t WWWCached::GetPartialSize() {
    ErrorString(kCachedDataError);
    return 0;
}

// The cast lets a const query move the request on: a poll may start or release a download.
bool WWWCached::IsDone() const {
    return const_cast<WWWCached*>(this)->Advance();
}

// Usual path after a miss: one call starts a caching download, a later one finds it finished and
// starts a cached load, and a later one finds the bundle and returns true. A step that sets m_Done
// still returns false, so pollers see the end on the next call.
bool WWWCached::Advance() {
    if (m_Done)
        return true;
    if (m_Download != nullptr) {
        if (!WWW::IsDone(*m_Download))
            return false;
        const char* error = m_Download->GetError();
        // Asked only after completion, because a recognised web stream then answers for itself and
        // may differ from the flag the download was started with.
        if (!m_Download->IsCached()) {
            if (error == nullptr)
                return true; // the download itself carries the bundle
            // The text belongs to the download, so it must be copied into this request before the
            // release below.
            SetError(error);
            m_Done = true;
            m_Download->Release();
            m_Download = nullptr;
            return false;
        }
        if (error == nullptr) {
            // Remembered so that, if the new cached load gives no bundle, the next download stays
            // in memory; otherwise download and lookup could alternate forever.
            m_FetchedIntoCache = true;
            PrintfConsole("loading from cache: %s\n", m_Url.c_str());
            StartCachedLoad();
            if (m_CachedLoad == nullptr) {
                StartDownload(false);
                return false;
            }
            m_Download->Release();
            m_Download = nullptr;
            return false;
        }
        WebStream* stream = m_Download->GetWebStream();
        // Only an error of the web stream itself earns another attempt. A transport error without
        // one ends the request below. The second download is not cached, so its own failure ends
        // in the branch above and cannot repeat this.
        if (stream != nullptr && !stream->GetError().empty()) {
            // Writing the cache failed, the cached copy failed its check, or the bytes came short: one more
            // download, kept in memory.
            StartDownload(false);
            return false;
        }
        SetError(error);
        m_Done = true;
        m_Download->Release();
        m_Download = nullptr;
        return false;
    }
    if (m_CachedLoad == nullptr || !m_CachedLoad->IsDone())
        return false;
    if (const int32_t bundleID = m_CachedLoad->GetBundleInstanceID()) {
        AssetBundle* bundle = dynamic_object_cast<AssetBundle>(Object::IDToPointer(bundleID));
        // The load did give a bundle, but the object no longer exists; the request still counts as
        // done, without an error.
        if (bundle == nullptr)
            return true;
        std::string error;
        if (TestAssetBundleCompatibility(*bundle, m_Url, error))
            return true;
        SetError(error);
        m_Done = true;
        return false;
    }
    // A file in use ends the request with the load's error instead of downloading again; the text
    // is taken before the load is dropped.
    if (m_CachedLoad->IsFileInUse()) {
        SetError(m_CachedLoad->GetError());
        m_Done = true;
    } else {
        // After a first miss the download writes to the cache only if the current cache is ready.
        StartDownload(m_FetchedIntoCache ? false : GetCachingManager().GetCurrentCache().IsReady());
    }
    DropCachedLoad();
    return false;
}

// Each pass runs the preload manager's step on this thread, since merely sleeping would leave out
// the part of the load that is done here.
void WWWCached::WaitForCachedLoad() {
    while (m_CachedLoad != nullptr && !m_CachedLoad->IsDone()) {
        GetPreloadManager().UpdatePreloadingSingleStep(true);
        if (!m_CachedLoad->IsDone())
            Thread::Sleep(0.05);
    }
}

void WWWCached::BlockUntilDone() {
    while (!WWW::IsDone(*this)) {
        if (m_Download != nullptr) {
            if (!m_Download->HasDownloaded())
                return;
            m_Download->BlockUntilDone();
        }
        if (m_CachedLoad != nullptr)
            GetPreloadManager().UpdatePreloadingSingleStep(true);
        // This second poll skips the sleep when the step above has just completed the request.
        if (!WWW::IsDone(*this))
            Thread::Sleep(0.05);
    }
}

Object* WWWCached::GetAssetBundleOfRequest() {
    BlockUntilDone();
    // Still running when the wait stopped for a download the transport carries.
    if (!WWW::IsDone(*this))
        return nullptr;
    if (m_Download != nullptr && !m_Download->IsCached())
        return m_Download->GetAssetBundle();
    if (m_CachedLoad != nullptr && m_CachedLoad->GetBundleInstanceID() != 0) {
        // From here on the caller may be using the bundle, so Cancel must not unload it.
        m_BundleHandedOut = true;
        return Object::IDToPointer(m_CachedLoad->GetBundleInstanceID());
    }
    return nullptr;
}

void WWWCached::Cancel() {
    if (m_Download != nullptr)
        m_Download->Cancel();
    if (m_CachedLoad != nullptr && !m_BundleHandedOut) {
        // The load has to finish first, because its bundle ID is read next to unload a bundle
        // nobody received.
        WaitForCachedLoad();
        if (AssetBundle* bundle =
                dynamic_object_cast<AssetBundle>(Object::IDToPointer(m_CachedLoad->GetBundleInstanceID())))
            UnloadAssetBundle(*bundle, true);
    }
    // A cancelled request names why it gives no bundle: without an error it would read as a success.
    if (GetErrorText().empty())
        SetError("Request cancelled");
    m_Done = true;
}

bool WWWCached::IsFetchedOrLoaded() const {
    return m_FetchedIntoCache ||
           (m_CachedLoad != nullptr && m_CachedLoad->IsDone() && m_CachedLoad->GetBundleInstanceID() != 0);
}

float WWWCached::GetProgress() const {
    if (IsFetchedOrLoaded())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

double WWWCached::GetETA() const {
    if (IsFetchedOrLoaded())
        return 0.0;
    return m_Download != nullptr ? m_Download->GetETA() : 0.0;
}

// A cached request never uploads: it sends no body, whichever download it runs.
float WWWCached::GetUploadProgress() const {
    return 0.0f;
}

const char* WWWCached::GetError() const {
    // This request's own text wins, as it outlives the download that it may have been copied from.
    if (!GetErrorText().empty())
        return GetErrorText().c_str();
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::HasDownloaded() {
    if (const char* error = GetError()) {
        const std::string message = FormatString(
            "You are trying to load data from a www stream which had the following error when downloading.\n%s", error);
        ErrorString(message.c_str());
        return false;
    }
    // Without a download this is true even while a cache lookup runs; the waiting is left to
    // BlockUntilDone.
    return m_Download != nullptr ? m_Download->HasDownloaded() : true;
}

void WWWCached::SetThreadPriority(int32_t priority) {
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}
