/*
 * Keeps the figures of a download cache behind a mutex and empties its folder on request.
 * CachingManager holds a single Cache and forwards its queries to it, so it takes no lock of its
 * own. The Cache methods defined here lock a non-recursive mutex on entry and hold it until they
 * return, so none of them may call another one on the same cache.
 */
#include "engine/player/CachingManager.h"

#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

// Unused entries are kept for 150 days.
constexpr int32_t kDefaultExpirationDelay = 150 * 24 * 60 * 60;

} // namespace

Cache::Cache(std::string name, int64_t maximumDiskSpace)
    : m_Name(std::move(name)), m_MaximumDiskSpace(maximumDiskSpace), m_ExpirationDelay(kDefaultExpirationDelay) {}

// The copy is made while the lock is held; a reference would let another thread's SetPath change
// the string under the reader.
std::string Cache::GetPath() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Path;
}

void Cache::SetPath(std::string path) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Path = std::move(path);
}

int64_t Cache::GetMaximumDiskSpace() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MaximumDiskSpace;
}

int64_t Cache::GetUsedDiskSpace() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_UsedDiskSpace;
}

void Cache::SetUsedDiskSpace(int64_t bytes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Keeping the figure at 0 or above also keeps maximum - used in GetCachingDiskSpaceFree from
    // overflowing when the maximum is the largest int64_t.
    m_UsedDiskSpace = bytes < 0 ? 0 : bytes;
}

int32_t Cache::GetExpirationDelay() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ExpirationDelay;
}

void Cache::SetExpirationDelay(int32_t seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ExpirationDelay = seconds;
}

bool Cache::IsReady() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Ready;
}

bool Cache::CleanCache() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Path.empty()) {
        namespace fs = std::filesystem;
        std::error_code error;
        // The folder's own entries are deleted, never the folder or anything outside it (links are removed,
        // not followed).
        std::vector<fs::path> entries;
        // The names are gathered before anything is deleted, because whether a directory iterator
        // notices entries removed during its walk is unspecified.
        for (fs::directory_iterator it(m_Path, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
        // A folder that does not exist counts as already empty: the list stays empty and the used
        // space is reset below.
        if (error && error != std::errc::no_such_file_or_directory) {
            ErrorString(
                FormatString("Cache: could not list '%s': %s", m_Path.c_str(), error.message().c_str()).c_str());
            return false;
        }
        bool removedAll = true;
        for (const fs::path& entry : entries) {
            // A successful call clears the error code, so a failure has to be remembered in
            // removedAll while the remaining entries are still tried.
            fs::remove_all(entry, error);
            if (error) {
                ErrorString(
                    FormatString("Cache: could not delete '%s': %s", entry.c_str(), error.message().c_str()).c_str());
                removedAll = false;
            }
        }
        if (!removedAll)
            return false;
    }
    m_UsedDiskSpace = 0;
    return true;
}

CachingManager::CachingManager() : m_Shared("Shared", std::numeric_limits<int64_t>::max()) {}

int64_t CachingManager::GetCachingDiskSpaceFree() {
    // The two figures are read under separate locks, so a change in between can give a slightly
    // stale answer, but not a negative one.
    const int64_t used = m_Shared.GetUsedDiskSpace();
    const int64_t maximum = m_Shared.GetMaximumDiskSpace();
    return used >= maximum ? 0 : maximum - used;
}

int64_t CachingManager::GetMaximumDiskSpaceAvailable() {
    return m_Shared.GetMaximumDiskSpace();
}

int64_t CachingManager::GetCachingDiskSpaceUsed() {
    return m_Shared.GetUsedDiskSpace();
}

int32_t CachingManager::GetExpirationDelay() {
    return m_Shared.GetExpirationDelay();
}

bool CachingManager::GetIsReady() {
    return m_Shared.IsReady();
}

CachingManager& GetCachingManager() {
    static CachingManager* manager = new CachingManager();
    return *manager;
}
