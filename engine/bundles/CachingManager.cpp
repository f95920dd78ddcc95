/*
 * Keeps downloaded data on disk as one folder per entry, each with an "__info" file holding its
 * timestamp and file names. A Cache indexes its folders by time on a background scan thread,
 * counts their bytes and deletes from the oldest end when room is needed. The manager owns the
 * current Cache and replaces it as a whole when another is chosen. The index and byte count are
 * shared between the scan and callers under the cache's mutex, so a thread holding that mutex must
 * not wait for the scan.
 */
#include "engine/bundles/CachingManager.h"
#include "engine/core/utility/Guid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <system_error>

#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/files/FileSystem.h"
#include "engine/core/log/Log.h"
#include "engine/core/threads/BackgroundWork.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/StringUtilities.h"

namespace fs = std::filesystem;

namespace {

// Unused entries are kept for 150 days.
constexpr int32_t kDefaultCacheExpirationDelay = 12960000;

// Guards both the pointer below and the string it points to; readers get a copy, so no reference
// outlives the lock.
std::mutex gCachingRootMutex;
// Null until the root is set or first asked for, which tells "not decided yet" from a root that is
// decided but empty.
std::string* gCachingRoot = nullptr;
std::atomic<CachingAbsoluteURLSource> gAbsoluteURLSource{nullptr};

// An empty part gives the other part unchanged, so no stray slash appears: "a" and "b" as well as
// "a/" and "b" give "a/b".
std::string JoinCachePath(const std::string& a, const std::string& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    if (a.back() == '/')
        return a + b;
    return a + "/" + b;
}

// Strict reading: the number must run to the end of the text, so "12x", an empty text and a value
// out of range all fail and leave `value` alone.
bool ParseInt64(const std::string& text, int64_t& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    value = parsed;
    return true;
}

// A piece's decimal value, as the info file's reader takes it: the leading digits (with a sign), the rest ignored;
// a piece without any gives 0.
int64_t DecimalValue(const std::string& text) {
    // strtoll reports an out-of-range value through errno but does not clear it on success, so an
    // old error would otherwise turn a good number into 0.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0 ? int64_t(parsed) : 0;
}

// The file layer's retry: the open and up to four further attempts.
constexpr int kInfoOpenAttempts = 5;
std::atomic<void (*)()> gInfoRetryPause{nullptr};

// Writes one of the cache's info files whole through a temporary name, user-only; false on any failure. The open is
// tried again up to four times, 0.2 s apart; a failed write is not retried (the temporary file is removed and the old file
// stays as it was). Backups skip it: the mark is set as soon as the file exists and moves with the rename.
bool WriteWholeFile(const std::string& path, const std::string& text) {
    // The temporary file lies beside its target, so the rename stays within one file system and
    // readers see either the old file or the whole new one.
    const std::string temporary = path + ".part";
    int fd = -1;
    for (int attempt = 0; attempt < kInfoOpenAttempts && fd < 0; ++attempt) {
        if (attempt > 0) {
            if (void (*pause)() = gInfoRetryPause.load())
                pause();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // Truncation drops whatever an interrupted earlier write left under the temporary name.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return false;
    MarkExcludedFromBackup(temporary);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // The close result counts too, since some file systems report a failed write only there; the
    // rename must not publish such a file.
    const bool closed = ::close(fd) == 0;
    if (written == text.size() && closed && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

// Fails for a file that cannot be opened or holds more than `limit` bytes. In the second case
// `text` keeps the part read so far, so callers must not use it after false.
bool ReadWholeFile(const std::string& path, std::string& text, size_t limit) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    text.clear();
    char buffer[4096];
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text.size() + n > limit) {
            ok = false;
            break;
        }
        text.append(buffer, n);
    }
    std::fclose(file);
    return ok;
}

// A path that does not exist counts as deleted, because remove_all reports no error for it.
bool DeleteCacheFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

} // namespace

// Adds up file lengths through all subfolders; a folder that cannot be listed adds 0. Symbolic
// links are neither followed nor counted, so a link back to a parent cannot cause endless
// recursion.
uint64_t GetDirectorySize(const std::string& path) {
    std::set<std::string> entries;
    if (!ListDirectoryEntries(path, entries))
        return 0;
    uint64_t size = 0;
    for (const std::string& entry : entries) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(entry, error);
        if (fs::is_directory(status)) {
            size += GetDirectorySize(entry);
        } else if (fs::is_regular_file(status)) {
            const std::uintmax_t length = fs::file_size(entry, error);
            if (!error)
                size += uint64_t(length);
        }
    }
    return size;
}

void SetCacheInfoRetryPause(void (*pause)()) {
    gInfoRetryPause = pause;
}

// --- Info files ------------------------------------------------------------------------------------------------

bool ParseCacheEntryInfo(const std::string& text, bool wantNames, CacheEntryInfo& info) {
    // The text's non-blank lines (blank pieces are dropped).
    const std::vector<std::string> lines = SplitString(text, '\n');
    // An entry's info starts with a negative number, while the cache's own "__info" starts with
    // its expiration time, so the sign keeps one from being read as the other. Time and name count
    // must follow.
    if (lines.empty() || DecimalValue(lines[0]) >= 0 || lines.size() < 3)
        return false;
    info.time = DecimalValue(lines[1]);
    const int64_t count = DecimalValue(lines[2]);
    if (!wantNames)
        return true;
    // The count comes from disk and is checked before it is used as an iterator offset: with 5
    // lines at most 2 names can follow the 3 header lines. Further lines are ignored.
    if (lines.size() < 4 || count < 0 || uint64_t(count) > lines.size() - 3)
        return false;
    info.names.assign(lines.begin() + 3, lines.begin() + 3 + count);
    std::set<std::string> seen;
    // One unsafe or repeated name rejects the whole entry. `info` has already been filled by then,
    // so its content means nothing after false.
    for (const std::string& name : info.names)
        if (!IsSafeWebStreamFileName(name) || !seen.insert(name).second)
            return false;
    return true;
}

// With null `names` just the header is checked, so a timestamp can be read from an entry whose
// name list is damaged. The outputs are written after every check has passed.
bool ReadCacheInfo(const std::string& folder, int64_t* time, std::vector<std::string>* names) {
    std::string text;
    // A real entry lists a directory of at most one block; anything much larger is no info file of ours.
    if (!ReadWholeFile(JoinCachePath(folder, "__info"), text, 1 << 20))
        return false;
    CacheEntryInfo info;
    if (!ParseCacheEntryInfo(text, names != nullptr, info))
        return false;
    if (time != nullptr)
        *time = info.time;
    if (names != nullptr)
        *names = std::move(info.names);
    return true;
}

size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names) {
    return WriteCacheInfo(folder, names, CacheTimeNow());
}

// Returns the bytes written, or 0 on failure. Time 1000 and the single name "a" give "-1", "1000",
// "1" and "a", each with a newline: 3 + 5 + 2 + 2 = 12 bytes.
size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names, int64_t time) {
    std::string text = FormatString("-1\n%lld\n%d\n", (long long)time, int(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    return WriteWholeFile(JoinCachePath(folder, "__info"), text) ? text.size() : 0;
}

int64_t CacheTimeNow() {
    return int64_t(std::time(nullptr));
}

// --- Paths -----------------------------------------------------------------------------------------------------

void SetCachingRootPath(const std::string& path) {
    // Replaces the root for later path lookups; paths already handed out or stored in an index
    // keep the old one.
    std::lock_guard<std::mutex> lock(gCachingRootMutex);
    if (gCachingRoot == nullptr)
        gCachingRoot = new std::string();
    *gCachingRoot = path;
}

std::string GetCachingRootPath() {
    std::lock_guard<std::mutex> lock(gCachingRootMutex);
    // The default is worked out once and then kept, so a later change of the platform hook or of
    // HOME has no effect.
    if (gCachingRoot == nullptr) {
        // The platform's user library folder; a platform that reports none leaves the root empty. Without a
        // platform layer (tools) the library folder is "Library" in the home folder.
        std::string library;
        if (std::string(*libraryPath)() = GetApplicationPlatformHooks().libraryPath)
            library = libraryPath();
        else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
            library = JoinCachePath(home, "Library");
        gCachingRoot = new std::string(library.empty() ? std::string() : JoinCachePath(library, "TavroCache"));
    }
    return *gCachingRoot;
}

void SetCachingAbsoluteURLSource(CachingAbsoluteURLSource source) {
    gAbsoluteURLSource = source;
}

// Without `create` this is plain text joining and says nothing about whether the folder exists.
// With it, missing parents are made as well, and an empty string means the folder could not be
// made.
std::string GetCachingFolderPath(const std::string& relative, bool create) {
    const std::string root = GetCachingRootPath();
    if (relative.empty() && !create)
        return root;
    const std::string path = JoinCachePath(root, relative);
    if (create) {
        std::error_code error;
        fs::create_directories(path, error);
        if (error || !fs::is_directory(path, error))
            return std::string();
    }
    return path;
}

std::string GetCacheTempFolder() {
    const std::string temp = GetCachingFolderPath("Temp", true);
    if (temp.empty())
        return std::string();
    // mkdir fails on an existing name, so success means that this call made the folder and no
    // other caller was given it. A failed attempt is repeated with a new GUID, eight times at
    // most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string path = JoinCachePath(temp, GUIDToString(CreateGUID()));
        if (::mkdir(path.c_str(), 0700) == 0)
            return path;
    }
    return std::string();
}

// A rename cannot cross file systems and fails there instead of copying, so both paths should lie
// under the same root.
bool MoveFileOrDirectory(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A missing path counts as unlocked, so the in-use test is asked just about paths that exist.
bool IsFileOrDirectoryLocked(const std::string& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return false;
    return IsFileOrDirectoryInUse(path);
}

void CleanCacheTempFolder() {
    const std::string temp = GetCachingFolderPath("Temp", false);
    std::error_code error;
    if (!fs::is_directory(temp, error))
        return;
    // Folders are collected first and deleted after the loop, so the directory is not changed
    // while it is being iterated.
    std::vector<std::string> doomed;
    for (fs::directory_iterator it(temp, error), end; !error && it != end; it.increment(error)) {
        const std::string lock = JoinCachePath(it->path().string(), "__lock");
        std::error_code statError;
        // A writer may hold another file of its folder as well as "__lock": any locked file keeps the folder.
        if (fs::is_regular_file(fs::symlink_status(lock, statError)) && IsFileOrDirectoryLocked(it->path().string()))
            continue; // a live writer (or one whose files cannot be opened) keeps its folder
        doomed.push_back(it->path().string());
    }
    for (const std::string& path : doomed)
        DeleteCacheFolder(path);
}

// --- Cache -----------------------------------------------------------------------------------------------------

Cache::Cache()
    : m_ExpirationTime(std::numeric_limits<int32_t>::max()), m_MaximumBytes(std::numeric_limits<int64_t>::max()),
      m_ExpirationDelay(kDefaultCacheExpirationDelay) {}

// The scan thread works on this object's members, and destroying a std::thread that is still
// joinable ends the program, so it is joined here.
Cache::~Cache() {
    StopScan();
}

// The scan looks at the flag between entries, so this can wait for one whole entry to be measured.
// The flag is cleared after the join; otherwise the next scan would quit at once.
void Cache::StopScan() {
    m_QuitScan = true;
    if (m_IndexThread.joinable())
        m_IndexThread.join();
    m_QuitScan = false;
}

void Cache::WaitForIndex() {
    if (m_IndexThread.joinable())
        m_IndexThread.join();
}

// Can be called again on the same object: an earlier scan is stopped before the name it reads
// changes. Without `scan` the cache is ready at once and the index is left as it was.
void Cache::Init(const std::string& name, bool scan) {
    StopScan();
    m_Name = name;
    // This is the value for a cache without a readable info file; a stored expiration replaces it
    // below.
    m_ExpirationTime = CacheTimeNow() + m_ExpirationDelay;
    // Only the expiration is used; the oldest time is rebuilt by the scan.
    int64_t expiration = 0, oldest = 0;
    if (ReadCacheInfoFile(GetCachingFolderPath(name, false), &expiration, &oldest))
        m_ExpirationTime = expiration;
    if (!scan) {
        m_Ready = true;
        return;
    }
    // Cleared before the thread starts, because the scan sets it to true at its end and a later
    // clear could overwrite that.
    m_Ready = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_UsedBytes = 0;
        m_Index.clear();
    }
    // The scan counts as background work, so a virtual clock does not run ahead of the cache becoming ready.
    m_IndexThread = std::thread([this, work = BackgroundWork("download cache scan")]() mutable {
        ScanThread();
        work.Release();
    });
}

void Cache::ScanThread() {
    std::set<std::string> entries;
    ListDirectoryEntries(GetCachingFolderPath(m_Name, false), entries);
    for (const std::string& entry : entries) {
        if (m_QuitScan)
            break;
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(entry, error)))
            continue; // the cache's own __info
        // The folder is measured before AddEntry takes the mutex, so callers asking for sizes are
        // not held up by the walk over the disk.
        AddEntry(entry, GetDirectorySize(entry));
    }
    // Held over the info file as well, since writing it reads the oldest time from the index. A
    // scan told to quit also gets here and marks the cache ready with the entries found so far.
    std::lock_guard<std::mutex> lock(m_Mutex);
    WriteCacheInfoFile(false);
    m_Ready = true;
}

std::string Cache::GetFolderPath(const std::string& entryName, bool create) const {
    return GetCachingFolderPath(JoinCachePath(m_Name, entryName), create);
}

// The folder name is a hash of the URL's last part without its query, plus the version if it is
// not 0: "dir/b.bundle?x=1" with version 5 hashes "b.bundle@5". Equal last parts in different
// directories therefore share a folder, unless the absolute URL text is appended.
std::string Cache::URLToFolderName(const std::string& url, int32_t version) const {
    const size_t slash = url.rfind('/');
    std::string text = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t query = text.find('?');
    if (query != std::string::npos)
        text.resize(query);
    if (m_AppendAbsoluteURL) {
        if (const CachingAbsoluteURLSource source = gAbsoluteURLSource.load())
            text += source();
    }
    if (version != 0)
        text += FormatString("@%d", version);
    return Sha1HexDigest(text.data(), text.size());
}

void Cache::AddEntry(const std::string& path, uint64_t size) {
    int64_t time = 0;
    if (!ReadCacheInfo(path, &time, nullptr))
        time = 0;
    // With the default delay of 12960000 s and a present time of 20000000, the limit is 7040000:
    // an entry of time 7000000 is deleted, one of 7100000 stays. Time 0 means no readable info;
    // such an entry is kept but sorts first, so it is the first candidate for eviction.
    if (time > 0 && time < CacheTimeNow() - m_ExpirationDelay) {
        DeleteCacheFolder(path);
        return;
    }
    CacheEntry entry;
    entry.path = path;
    entry.size = size;
    entry.time = time;
    const size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t at = last.rfind('@');
    if (at != std::string::npos)
        entry.version = std::atoi(last.c_str() + at + 1);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An entry added again under the same path replaces its old record, so its bytes are not
    // counted twice.
    ForgetEntryLocked(path);
    m_UsedBytes += int64_t(entry.size);
    m_Index.emplace(time, std::move(entry));
}

// The caller must hold m_Mutex. The index is keyed by time, so finding a path means walking all of
// it; erase hands back the next position.
void Cache::ForgetEntryLocked(const std::string& path) {
    for (auto it = m_Index.begin(); it != m_Index.end();) {
        if (it->second.path == path) {
            m_UsedBytes -= int64_t(it->second.size);
            it = m_Index.erase(it);
        } else {
            ++it;
        }
    }
}

// The record and its bytes are dropped first, whatever becomes of the folder; the result reports
// the deletion alone.
bool Cache::RemoveEntry(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    ForgetEntryLocked(path);
    return DeleteCacheFolder(path);
}

// Touches neither the index nor the byte count, unlike RemoveEntry.
bool Cache::DeleteEntryFolder(const std::string& path) {
    return DeleteCacheFolder(path);
}

void Cache::UpdateTimestamp(const std::string& path, int64_t time) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it) {
        if (it->second.path != path)
            continue;
        // The time is the index key and cannot be changed in place, so the entry is moved out,
        // erased and inserted again. The erase ends the iterator's validity, hence the return
        // straight after. The info file on disk is not rewritten here.
        CacheEntry entry = std::move(it->second);
        m_Index.erase(it);
        entry.time = time;
        m_Index.emplace(time, std::move(entry));
        return;
    }
}

// Evicts from the oldest entry on until `needed` bytes are free. With a maximum of 100, 90 used
// and 30 needed, dropping entries of 15 and 10 raises the free space from 10 to 25 to 35, and the
// loop stops. Locked entries are passed over, and evictions already made stand even when the
// result is false.
bool Cache::FreeSpace(int64_t needed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end() && m_MaximumBytes - m_UsedBytes < needed;) {
        std::error_code error;
        // A folder that has vanished from disk still occupies space in the count, so its record is
        // dropped without a deletion.
        const bool gone = !fs::exists(fs::symlink_status(it->second.path, error));
        if (gone || (!IsFileOrDirectoryLocked(it->second.path) && DeleteCacheFolder(it->second.path))) {
            m_UsedBytes -= int64_t(it->second.size);
            it = m_Index.erase(it);
        } else {
            ++it;
        }
    }
    return m_MaximumBytes - m_UsedBytes >= needed;
}

bool Cache::CleanCache() {
    // A running scan must end before the mutex is taken: it needs the same mutex to finish, so
    // joining it under the lock would deadlock, and it could otherwise add entries after the
    // clearing.
    if (!IsReady()) {
        m_QuitScan = true;
        WaitForIndex();
        m_QuitScan = false;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string folder = GetCachingFolderPath(m_Name, false);
    std::error_code error;
    if (fs::exists(fs::symlink_status(folder, error))) {
        // A locked cache is left whole, with its index and byte count still matching the disk.
        if (IsFileOrDirectoryLocked(folder) || !DeleteCacheFolder(folder))
            return false;
    }
    m_UsedBytes = 0;
    m_Index.clear();
    return true;
}

// Reads the index, so it must run under m_Mutex or while no scan is running, as in
// SetCurrentCache. A cache whose folder does not exist yet gets no file, and the folder is not
// created for it.
void Cache::WriteCacheInfoFile(bool renew) {
    if (renew)
        m_ExpirationTime = CacheTimeNow() + m_ExpirationDelay;
    const std::string folder = GetCachingFolderPath(m_Name, false);
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    const int64_t oldest = m_Index.empty() ? 0 : m_Index.begin()->first;
    WriteWholeFile(JoinCachePath(folder, "__info"),
                   FormatString("%llu\n%d\n%llu\n", (unsigned long long)m_ExpirationTime.load(), 1,
                                (unsigned long long)oldest));
}

bool Cache::ReadCacheInfoFile(const std::string& folder, int64_t* expiration, int64_t* oldest) {
    std::string text;
    if (!ReadWholeFile(JoinCachePath(folder, "__info"), text, 4096))
        return false;
    std::vector<std::string> lines;
    // Blank lines are kept, unlike in the entry parser, because the third value is found by its
    // position. A last line without a newline is taken up to the end of the text.
    for (size_t at = 0; at <= text.size() && lines.size() < 3;) {
        const size_t stop = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, stop - at));
        at = stop + 1;
    }
    int64_t first = 0, third = 0;
    if (lines.empty() || !ParseInt64(lines[0], first))
        return false;
    // Just the first line is required; a missing or unreadable oldest time becomes 0.
    if (lines.size() < 3 || !ParseInt64(lines[2], third))
        third = 0;
    if (expiration != nullptr)
        *expiration = first;
    if (oldest != nullptr)
        *oldest = third;
    return true;
}

// Lowering the limit deletes nothing by itself; entries go at the next FreeSpace call that needs
// room.
void Cache::SetMaximumDiskSpace(int64_t bytes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MaximumBytes = bytes;
}

int64_t Cache::GetMaximumDiskSpace() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MaximumBytes;
}

int64_t Cache::GetUsedDiskSpace() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_UsedBytes;
}

// Negative when the limit has been set below what is already used.
int64_t Cache::GetFreeSpace() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MaximumBytes - m_UsedBytes;
}

// Returns copies in index order, oldest first, so the caller can go through them without the lock
// while the cache changes.
std::vector<CacheEntry> Cache::GetEntries() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<CacheEntry> entries;
    for (const auto& [time, entry] : m_Index)
        entries.push_back(entry);
    return entries;
}

// --- Manager ---------------------------------------------------------------------------------------------------

CachingManager::CachingManager() {
    SetCurrentCache("Shared", std::numeric_limits<int64_t>::max(), false);
    CleanCacheTempFolder();
    m_Enabled = true;
}

void CachingManager::SetCurrentCache(const std::string& name, int64_t maximumBytes, bool appendAbsoluteURL) {
    // The old cache is destroyed first, which joins its scan, so two scans do not work on the same
    // folder when the name is unchanged.
    m_Current.reset();
    m_Current = std::make_unique<Cache>();
    std::error_code error;
    if (fs::is_directory(GetCachingFolderPath(name, false), error)) {
        // Renewed in the folder before the index is read.
        Cache& cache = *m_Current;
        // Without a scan no thread exists yet, so the info file can be written without the lock.
        // The index is still empty and the oldest time is stored as 0 until the scan below writes
        // the real one.
        cache.Init(name, false);
        cache.WriteCacheInfoFile(true);
    }
    m_Current->SetMaximumDiskSpace(maximumBytes);
    m_Current->SetAppendAbsoluteURL(appendAbsoluteURL);
    // Comes last, so the limit and the URL setting are in place before the scan starts; it also
    // reads back the expiration just renewed.
    m_Current->Init(name, true);
}

namespace {
CachingManager* s_CachingManager = nullptr;
}

// The first call builds the manager, which starts the scan of the "Shared" cache and clears
// abandoned temporary folders.
CachingManager& GetCachingManager() {
    if (s_CachingManager == nullptr)
        s_CachingManager = new CachingManager();
    return *s_CachingManager;
}

void StopDownloadCacheWorker() {
    // Stops the scan only if a manager exists, so that shutting down does not create one and start
    // a new scan.
    if (s_CachingManager != nullptr)
        s_CachingManager->GetCurrentCache().StopScan();
}
