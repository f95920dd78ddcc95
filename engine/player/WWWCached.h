#pragma once

#include <cstdint>
#include <string>

#include "engine/player/WWW.h"

class AsyncCachedTavroWebStream;

// The request behind "load from cache or download" (kind 2): it delivers the asset bundle of a URL and version from
// the download cache when the entry is there, else downloads the web stream into the cache and opens it from there
// (or, when the cache cannot take it, keeps it in memory). Its bytes cannot be read: GetData and GetSize log an error.
// Each IsDone call advances it by at most one step, so it moves on while somebody polls it (a coroutine wait polls
// every frame); the cache lookups run on the preload manager's thread. Main thread only.
class WWWCached final : public WWW {
public:
    WWWCached(const char* url, int32_t version, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    // 0 once the bytes are in the cache or the cached load gave a bundle; else the download's, 0 without one.
    double GetETA() const override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override;
    const char* GetError() const override;
    const char* GetUrl() const override { return m_Url.c_str(); }
    // False, with the error logged, when the request failed.
    bool HasDownloaded() override;
    // Until the request is done: lets the download wait, runs the preload manager's main-thread step while a cached
    // load exists, and sleeps 0.05 s. It stops early while a download still waits for its transport, which only the
    // main thread drives (waiting for it here would never end).
    void BlockUntilDone() override;
    int32_t GetType() const override { return kCached; }
    bool IsDone() const override;
    // Forwarded to the current download only.
    void SetThreadPriority(int32_t priority) override;

    int32_t GetVersion() const { return m_Version; }
    uint32_t GetCRC() const { return m_CRC; }
    // The bundle: the download's own (kept in memory) or the cached load's; null when there is none.
    Object* GetAssetBundleOfRequest();
    // Whether the inner download of the moment writes into the cache (for tests).
    const WWW* GetDownload() const { return m_Download; }

private:
    ~WWWCached() override;
    bool Advance();
    // The bytes went into the cache, or the cached load finished with a bundle: nothing is left to download.
    bool IsFetchedOrLoaded() const;
    void StartDownload(bool cacheFlag);
    void StartCachedLoad();
    void DropCachedLoad();
    void WaitForCachedLoad();

    std::string m_Url;
    int32_t m_Version;
    uint32_t m_CRC;
    bool m_FetchedIntoCache = false;
    bool m_Done = false;
    bool m_BundleHandedOut = false;
    WWW* m_Download = nullptr;
    AsyncCachedTavroWebStream* m_CachedLoad = nullptr;
};
