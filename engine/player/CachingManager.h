#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// One download cache: its name, its size limit, the space its files use and how long unused entries are kept.
// The folder is empty until the download cache that writes bundles into it is set up; an empty cache cleans by
// forgetting its figures. All figures are read and changed under the cache's lock.
class Cache {
public:
    explicit Cache(std::string name, int64_t maximumDiskSpace);

    const std::string& GetName() const { return m_Name; }
    // The folder whose contents the cache owns; empty for none.
    std::string GetPath() const;
    void SetPath(std::string path);

    int64_t GetMaximumDiskSpace() const;
    int64_t GetUsedDiskSpace() const;
    // What the cache's files take now (the download cache reports what it writes and deletes).
    void SetUsedDiskSpace(int64_t bytes);
    int32_t GetExpirationDelay() const;
    void SetExpirationDelay(int32_t seconds);
    // Whether the cache has read its index.
    bool IsReady() const;

    // Deletes the contents of the cache folder; on success the used space is 0 and the index empty. False (and
    // nothing forgotten) when something could not be deleted.
    bool CleanCache();

private:
    mutable std::mutex m_Mutex;
    std::string m_Name;
    std::string m_Path;
    int64_t m_MaximumDiskSpace;
    int64_t m_UsedDiskSpace = 0;
    int32_t m_ExpirationDelay;
    bool m_Ready = true;
};

// The download caches of the player: one current cache, "Shared", of unlimited size.
class CachingManager {
public:
    CachingManager();

    bool GetEnabled() const { return m_Enabled; }
    Cache& GetCurrentCache() { return m_Shared; }

    int64_t GetCachingDiskSpaceFree();
    int64_t GetMaximumDiskSpaceAvailable();
    int64_t GetCachingDiskSpaceUsed();
    int32_t GetExpirationDelay();
    bool GetIsReady();

private:
    Cache m_Shared;
    bool m_Enabled = true;
};

// Made on first use; lives for the whole run.
CachingManager& GetCachingManager();
