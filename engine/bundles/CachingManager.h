#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The download cache of asset bundles. Under the caching root (the user's Library folder joined with "TavroCache")
// each cache is a folder ("Shared" is the one the player uses) holding one entry folder per downloaded URL and
// version, named by the SHA-1 of the URL's last path component (without its query) and "@<version>". An entry holds
// the bundle's files and an "__info" file (a negative format marker, the last-use time, the file count and the
// names). Downloads are written into a temporary folder under "Temp" that holds an open, locked "__lock" file and is
// moved into place when complete (DiskCacheFileStream.h).
//
// The index of entries, ordered by last use, is built by one thread per cache at the first use of the manager; every
// change of the index and of the byte counts happens under the cache's lock. Names read from an "__info" file are
// checked like the names of a stream's directory before they are joined to a path.

struct CacheEntryInfo {
    int64_t time = 0;
    std::vector<std::string> names;
};
// Parses an entry's "__info" text; with `wantNames` the names are read (and must be safe and distinct) too.
bool ParseCacheEntryInfo(const std::string& text, bool wantNames, CacheEntryInfo& info);
bool ReadCacheInfo(const std::string& folder, int64_t* time, std::vector<std::string>* names);
// Bytes written (0 on failure); the file is user-only and written whole through a temporary name, so a failed write
// never leaves a torn file. The open is tried up to four times, 0.2 s apart (a backup or a scan may hold the folder).
size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names, int64_t time);
// The same, stamped with the current time (CacheTimeNow).
size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names);
// Bytes of all files below a folder (the file layer's listing rules; links are not followed); 0 for a path that is
// no folder or cannot be listed. 64-bit: an entry of several GiB must not wrap.
uint64_t GetDirectorySize(const std::string& path);
// Tests count the info-file open attempts through the pause between them (null: the real 0.2 s sleep).
void SetCacheInfoRetryPause(void (*pause)());

// Seconds since 1970.
int64_t CacheTimeNow();

// The caching root; tests and the player set it before the manager's first use ("" = relative to the working folder).
void SetCachingRootPath(const std::string& path);
std::string GetCachingRootPath();
// root / relative (the root itself for an empty relative path without create); with create the folder and its parents
// are made, and a failure answers "".
std::string GetCachingFolderPath(const std::string& relative, bool create);
// A new folder root / "Temp" / 32 hex digits; "" on failure.
std::string GetCacheTempFolder();
bool MoveFileOrDirectory(const std::string& from, const std::string& to);
// A folder is locked when a file below it is; a file when it cannot be opened or another holds its lock.
bool IsFileOrDirectoryLocked(const std::string& path);
// Deletes temporary folders that no live writer holds (no "__lock", or nothing locked below the folder).
void CleanCacheTempFolder();

struct CacheEntry {
    std::string path;
    uint64_t size = 0;
    int32_t version = 0;
    int64_t time = 0;
};

class Cache {
public:
    Cache();
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Names the cache, reads its cache info file and, with `scan`, starts the index thread.
    void Init(const std::string& name, bool scan);
    const std::string& GetName() const { return m_Name; }
    std::string GetFolderPath(const std::string& entryName, bool create) const;
    std::string URLToFolderName(const std::string& url, int32_t version) const;

    // Adds (or, for a path already listed, replaces) the entry of a folder just written.
    void AddEntry(const std::string& path, uint64_t size);
    // Deletes an entry's folder and forgets it: an entry that failed its check or cannot be opened is not kept, so
    // the next request downloads again. False when the folder could not be deleted.
    bool RemoveEntry(const std::string& path);
    // Deletes an entry's folder but keeps it indexed: eviction forgets it once it finds the folder gone.
    bool DeleteEntryFolder(const std::string& path);
    // Moves the first entry with exactly this path to its place for the new last-use time; nothing when not indexed.
    void UpdateTimestamp(const std::string& path, int64_t time);
    // Evicts the least recently used entries that are not locked until `needed` bytes fit.
    bool FreeSpace(int64_t needed);
    // Deletes the cache folder unless a file in it is locked; stops a running scan first.
    bool CleanCache();
    void WriteCacheInfoFile(bool renew);
    // Reads a cache folder's "__info" (expiration time, format 1, oldest entry's last-use time): false, with neither
    // out value touched, when the file is missing or its first line is no number. A missing or unreadable third line
    // reads as 0 (no entry).
    static bool ReadCacheInfoFile(const std::string& folder, int64_t* expiration, int64_t* oldest);

    void SetMaximumDiskSpace(int64_t bytes);
    void SetAppendAbsoluteURL(bool append) { m_AppendAbsoluteURL = append; }
    void SetExpirationDelay(int32_t seconds) { m_ExpirationDelay = seconds; }
    int64_t GetMaximumDiskSpace() const;
    int64_t GetUsedDiskSpace() const;
    int64_t GetFreeSpace() const;
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    int64_t GetExpirationTime() const { return m_ExpirationTime; }
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    // Blocks until the index thread ended (tests and shut-down).
    void WaitForIndex();
    // Asks the index thread to stop and joins it.
    void StopScan();
    std::vector<CacheEntry> GetEntries() const;

private:
    void ScanThread();
    void ForgetEntryLocked(const std::string& path);

    bool m_AppendAbsoluteURL = true;
    std::string m_Name;
    std::atomic<int64_t> m_ExpirationTime;
    int64_t m_UsedBytes = 0;
    int64_t m_MaximumBytes;
    std::atomic<int32_t> m_ExpirationDelay;
    std::thread m_IndexThread;
    std::atomic<bool> m_QuitScan{false};
    mutable std::mutex m_Mutex;
    std::atomic<bool> m_Ready{false};
    std::multimap<int64_t, CacheEntry> m_Index; // by last-use time; equal times in insertion order
};

// The player's caches: one current cache, "Shared", of unlimited size. Made on first use (main thread).
class CachingManager {
public:
    CachingManager();
    // Replaces the current cache (the old one's scan is stopped) and starts the new one's index.
    void SetCurrentCache(const std::string& name, int64_t maximumBytes, bool appendAbsoluteURL);
    Cache& GetCurrentCache() { return *m_Current; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    int64_t GetSpaceFree() { return m_Current->GetFreeSpace(); }
    int64_t GetMaximumAvailableDiskSpace() { return m_Current->GetMaximumDiskSpace(); }
    int64_t GetSpaceOccupied() { return m_Current->GetUsedDiskSpace(); }
    int32_t GetExpirationDelay() { return m_Current->GetExpirationDelay(); }
    bool GetReady() { return m_Current->IsReady(); }
    bool CleanCache() { return m_Current->CleanCache(); }

private:
    std::unique_ptr<Cache> m_Current;
    bool m_Enabled = false;
};

CachingManager& GetCachingManager();
// The current cache's index thread stopped and joined (world destruction); nothing when no cache was made.
void StopDownloadCacheWorker();
// Where a cache that appends the application's absolute URL to its entry names (not "Shared") reads it: the player
// settings' m_AbsoluteURL, whose source the player installs at start-up. None installed: nothing is appended. The
// source may be asked from the loading thread; the URL is set before the first download and not changed after.
using CachingAbsoluteURLSource = std::string (*)();
void SetCachingAbsoluteURLSource(CachingAbsoluteURLSource source);
