/*
 * Stores the files of a downloaded web stream as an entry of the current asset cache. Both stream
 * classes read the directory from the first bytes, ask the cache for room once, and then hand each
 * run of bytes with its stream position to the shared writer, which splits it over files in a
 * temporary folder. Finish commits that folder: the info file is added, the folder is moved into
 * place and the cache's index is told. Abort instead removes the entry stored for the same URL and
 * version. Errors are kept in the stream, and once one is set, writing and committing stop.
 */
#include "engine/bundles/DiskCacheFileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/log/Log.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

// Largest part of a plain piece written before the received count is published again: 600000 bytes
// go out as 262144, 262144 and 75712, with progress moving after each.
constexpr size_t kDiskCacheStagingSize = 262144;

// A path that does not exist is no error to remove_all, so the answer is true then too.
bool RemoveFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return !error;
}

// Looks at the path itself and not at a link's target, so a dangling link counts as present.
bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

// There is no stream to report to here: a failure stays behind as an empty folder path or a lock
// descriptor of -1, and the first CheckSpace turns it into the stream's error.
DiskCacheWriter::DiskCacheWriter(std::string url, int32_t version) : m_Url(std::move(url)), m_Version(version) {
    m_TempFolder = GetCacheTempFolder();
    if (m_TempFolder.empty())
        return;
    const std::string lock = m_TempFolder + "/__lock";
    // The flock lasts as long as the descriptor is open, so it is kept open while files are
    // written; O_CLOEXEC keeps a started program from inheriting it and holding the lock on.
    m_LockFile = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_LockFile >= 0)
        ::flock(m_LockFile, LOCK_EX | LOCK_NB);
}

// After a successful Commit the temporary path is gone, because the folder was moved, so nothing
// is deleted here.
DiskCacheWriter::~DiskCacheWriter() {
    CloseCurrent();
    if (m_LockFile >= 0)
        ::close(m_LockFile);
    if (!m_TempFolder.empty() && FolderExists(m_TempFolder))
        RemoveFolder(m_TempFolder);
}

// Clearing the name makes the next WritePiece open its file, since it opens whenever the name
// differs from the current one.
void DiskCacheWriter::CloseCurrent() {
    if (m_DataFile >= 0)
        ::close(m_DataFile);
    m_DataFile = -1;
    m_CurrentName.clear();
}

// The first call alone asks the cache; later ones just tell whether the stream is still without
// error. Nothing is evicted when the whole size already fits.
bool DiskCacheWriter::CheckSpace(FileStream& stream, uint64_t totalSize) {
    if (m_SpaceChecked)
        return !stream.HasError();
    m_SpaceChecked = true;
    if (m_TempFolder.empty() || m_LockFile < 0) {
        stream.SetError("Couldn't write to cache file!");
        return false;
    }
    Cache& cache = GetCachingManager().GetCurrentCache();
    if (cache.GetFreeSpace() < int64_t(totalSize) && !cache.FreeSpace(int64_t(totalSize))) {
        stream.SetError("Not enough space in cache to write file.");
        return false;
    }
    return true;
}

// Traced for a file at [100, 300) and a piece of 100 bytes at position 250: from is 250 and to is
// 300, so the piece's first 50 bytes go to file offset 150, and the file is closed because its end
// was reached. A file that spans pieces stays open between calls.
void DiskCacheWriter::WritePiece(FileStream& stream, const std::vector<FileStream::FileEntry>& files,
                                 uint64_t position, const uint8_t* data, size_t length) {
    const uint64_t pieceEnd = position + length;
    // The directory's entries do not overlap (checked when it was read), so each byte goes to at most one file and
    // no entry waits for another: one pass in directory order.
    for (const FileStream::FileEntry& file : files) {
        if (file.start >= pieceEnd || file.end <= position || stream.HasError())
            continue;
        if (file.name != m_CurrentName) {
            CloseCurrent();
            const std::string path = m_TempFolder + "/" + file.name;
            // A piece that begins after the file's start continues it, and truncating then would
            // lose the bytes already written.
            const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (position <= file.start ? O_TRUNC : 0);
            m_DataFile = ::open(path.c_str(), flags, 0600);
            if (m_DataFile < 0) {
                stream.SetError("Couldn't write to cache file!");
                continue;
            }
            m_CurrentName = file.name;
        }
        const uint64_t from = std::max<uint64_t>(file.start, position);
        const uint64_t to = std::min<uint64_t>(file.end, pieceEnd);
        const uint8_t* source = data + (from - position);
        size_t left = size_t(to - from);
        off_t offset = off_t(from - file.start);
        // pwrite may take fewer bytes than asked, so the rest is offered again at the advanced
        // offset.
        while (left > 0) {
            const ssize_t n = ::pwrite(m_DataFile, source, left, offset);
            if (n <= 0) {
                ErrorString(("Cache file write failed: " + file.name).c_str());
                stream.SetError("Couldn't write to cache file!");
                break;
            }
            left -= size_t(n);
            source += n;
            offset += n;
            m_BytesWritten += uint64_t(n);
        }
        if (to == file.end)
            CloseCurrent();
    }
}

// The order matters: the info file is written before the move, so the entry does not appear in
// place without it, and the index hears of the entry only once the move has worked. A failure on
// the way leaves the temporary folder to the destructor.
void DiskCacheWriter::Commit(FileStream& stream, const std::vector<FileStream::FileEntry>& files) {
    if (stream.HasError())
        return;
    CloseCurrent();
    Cache& cache = GetCachingManager().GetCurrentCache();
    if (cache.GetFolderPath("", true).empty()) {
        stream.SetError("Couldn't write to cache file!");
        return;
    }
    std::vector<std::string> names;
    for (const FileStream::FileEntry& file : files) {
        names.push_back(file.name);
        if (file.start == file.end) {
            // Empty files get no bytes, so they are made here.
            const int fd = ::open((m_TempFolder + "/" + file.name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                stream.SetError("Couldn't write to cache file!");
                return;
            }
            ::close(fd);
        }
    }
    // No CRC here: the cached load that opens the entry checks the files against the request's CRC, and removes
    // an entry that fails it.
    const size_t infoBytes = WriteCacheInfo(m_TempFolder, names);
    if (infoBytes == 0) {
        stream.SetError("Couldn't write cache header file.");
        return;
    }
    // The size given to the index covers the info file as well as the data.
    m_BytesWritten += infoBytes;
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(m_Url, m_Version), false);
    if (FolderExists(entry) && !RemoveFolder(entry)) {
        stream.SetError("Couldn't remove existing cached file.");
        return;
    }
    ::close(m_LockFile);
    // Reset so that the destructor does not close this number again, when it may belong to another
    // file. The lock file has to go before the move, or it would travel into the finished entry.
    m_LockFile = -1;
    ::unlink((m_TempFolder + "/__lock").c_str());
    if (!MoveFileOrDirectory(m_TempFolder, entry)) {
        stream.SetError("Couldn't move cache data into place.");
        return;
    }
    // Downloads can be fetched again: device backups skip them.
    for (const std::string& name : names)
        MarkExcludedFromBackup(entry + "/" + name);
    PrintfConsole("%s cached to %s\n", m_Url.c_str(), entry.c_str());
    cache.AddEntry(entry, int64_t(m_BytesWritten));
}

// Acts on the stored entry; the temporary folder is left to the destructor. Finding no entry is
// not an error.
void DiskCacheWriter::Abort(FileStream& stream) {
    CloseCurrent();
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(m_Url, m_Version), false);
    if (FolderExists(entry) && !RemoveFolder(entry))
        stream.SetError("Couldn't remove existing cached file.");
}

// --- Compressed ------------------------------------------------------------------------------------------------

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end) {
    AppendFile(name, start, end, nullptr);
}

void CompressedFileStreamDiskCache::WriteOutput(size_t length) {
    if (!m_DirectoryRead) {
        if (!m_Writer.CheckSpace(*this, GetTotalSize()))
            return;
        // The directory lies within the first output piece.
        if (!ParseDirectory(Output(), length))
            return;
        m_DirectoryRead = true;
    }
    // Decode adds the piece to its count only after this call, so the processed size is still the
    // position of the piece's first byte.
    m_Writer.WritePiece(*this, GetFiles(), GetProcessedSize(), Output(), length);
}

void CompressedFileStreamDiskCache::Finish() {
    m_Writer.Commit(*this, GetFiles());
    CompressedFileStream::Finish();
}

void CompressedFileStreamDiskCache::Abort() {
    m_Writer.Abort(*this);
    CompressedFileStream::Abort();
}

// --- Plain -----------------------------------------------------------------------------------------------------

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end) {
    AppendFile(name, start, end, nullptr);
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* data, size_t length) {
    const uint32_t received = m_Received.load(std::memory_order_relaxed);
    if (length == 0 || HasError() || received > m_ExpectedSize)
        return;
    // A piece that runs past the expected size is written up to the end of the data and counted whole, so the
    // stream's length check reports the surplus and later pieces are ignored.
    const size_t writable = size_t(std::min<uint64_t>(length, m_ExpectedSize - received));
    const uint32_t after = uint32_t(std::min<uint64_t>(uint64_t(received) + length, UINT32_MAX));
    if (!m_DirectoryRead) {
        // The directory lies within the first block; bytes that came before it parsed are written once it has.
        const size_t keep =
            std::min<size_t>(writable, kWebStreamBlockSize - std::min<size_t>(m_Head.size(), kWebStreamBlockSize));
        m_Head.insert(m_Head.end(), data, data + keep);
        m_Received.store(after, std::memory_order_release);
        if (!ParseDirectory(m_Head.data(), m_Head.size())) {
            if (m_Head.size() >= kWebStreamBlockSize || after >= m_ExpectedSize)
                return; // the error stays: the directory cannot be read
            ClearError(); // not complete yet
            return;
        }
        m_DirectoryRead = true;
        if (!m_Writer.CheckSpace(*this, m_ExpectedSize))
            return;
        const std::vector<FileEntry> files = GetFiles();
        m_Writer.WritePiece(*this, files, 0, m_Head.data(), m_Head.size());
        // m_Head ends with this piece's first `keep` bytes, so the remainder starts at received +
        // keep in the stream.
        if (keep < writable)
            m_Writer.WritePiece(*this, files, received + keep, data + keep, writable - keep);
        std::vector<uint8_t>().swap(m_Head);
        return;
    }
    const std::vector<FileEntry> files = GetFiles();
    for (size_t done = 0; done < writable && !HasError();) {
        const size_t part = std::min(kDiskCacheStagingSize, writable - done);
        m_Writer.WritePiece(*this, files, uint64_t(received) + done, data + done, part);
        done += part;
        m_Received.store(received + uint32_t(done), std::memory_order_release);
    }
    if (writable < length)
        m_Received.store(after, std::memory_order_release);
}

// Without a directory there is nothing to store: the error set here makes Commit return at once.
void UncompressedFileStreamDiskCache::Finish() {
    if (!m_DirectoryRead && !HasError())
        SetError(kWebStreamErrorDirectory);
    m_Writer.Commit(*this, GetFiles());
}

void UncompressedFileStreamDiskCache::Abort() {
    m_Writer.Abort(*this);
}
