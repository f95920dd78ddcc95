/*
 * Wraps a stdio stream with a tracked position, and adds helpers that read, write or measure a
 * whole file by path. The tracked position lets positioned calls skip a seek they don't need.
 * Positioned and sequential calls share it, along with the record of the last direction, and end
 * in the same stream calls. The reading helpers open short-lived streams of their own, while the
 * writing helper goes through the class.
 */
#include "engine/core/files/File.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "engine/core/files/PathNames.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/log/Log.h"

namespace {
// Indexed by the open mode, so the order must match the mode constants. "r+b" keeps the contents
// and needs an existing file, while "wb" empties it.
const char* const kModeStrings[4] = {"rb", "wb", "r+b", "ab"};
constexpr int kOpenRetries = 4;
constexpr double kOpenRetryDelaySeconds = 0.2;

void LogFileError(const char* prefix, const std::string& path) {
    std::string message(prefix);
    message += path;
    ErrorString(message.c_str());
}

// Opens a path for the whole-file helpers: only regular files, so that a directory
// or a device never reports a bogus length.
FILE* OpenRegularFileForReading(const std::string& path) {
    FILE* stream = std::fopen(PathToAbsolutePath(path).c_str(), "rb");
    if (stream == nullptr)
        return nullptr;
    struct stat info;
    // The check uses the open descriptor, not the path, so it concerns the very file that will be
    // read.
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

int64_t StreamLength(FILE* stream) {
    if (fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const int64_t length = ftello(stream);
    if (fseeko(stream, 0, SEEK_SET) != 0)
        return -1;
    return length;
}
} // namespace

File::~File() {
    if (m_Stream != nullptr)
        Close();
}

bool File::Open(const std::string& path, int mode, int options) {
    Close();
    m_Path = path;
    m_LastOperation = kNoOperation;
    if (mode >= kReadMode && mode <= kAppendMode) {
        const std::string absolutePath = PathToAbsolutePath(path);
        // Retries come on top of the first attempt: five tries and four waits of 0.2 seconds, so a
        // file that never opens blocks the calling thread for about 0.8 seconds.
        for (int attempt = 0;; ++attempt) {
            m_Stream = std::fopen(absolutePath.c_str(), kModeStrings[mode]);
            if (m_Stream != nullptr || !(options & kRetryOnOpenFail) || attempt == kOpenRetries)
                break;
            Thread::Sleep(kOpenRetryDelaySeconds);
        }
    }
    if (m_Stream == nullptr) {
        if (!(options & kSilentReturnOnOpenFail))
            LogFileError("Failed to open file at path: ", path);
        return false;
    }
    m_Position = 0;
    if (mode == kAppendMode)
        m_Position = ftello(m_Stream);
    return true;
}

bool File::Close() {
    bool closed = true;
    if (m_Stream != nullptr && std::fclose(m_Stream) != 0) {
        LogFileError("Closing file ", m_Path);
        closed = false;
    }
    // The stream is gone even when fclose fails, so the pointer is dropped either way and can't be
    // closed twice.
    m_Stream = nullptr;
    m_Path.clear();
    return closed;
}

int File::GetDescriptor() const {
    return m_Stream != nullptr ? fileno(m_Stream) : -1;
}

// A stream that is both read and written needs a seek between the two directions;
// a seek to the current offset serves when the caller's position gives none.
bool File::SwitchDirection(LastOperation next) {
    const bool needsSeek = m_LastOperation != kNoOperation && m_LastOperation != next;
    m_LastOperation = next;
    if (needsSeek && fseeko(m_Stream, 0, SEEK_CUR) != 0) {
        m_Position = -1;
        return false;
    }
    return true;
}

bool File::SeekTo(int64_t offset) {
    if (offset == m_Position && offset >= 0)
        return true;
    // Negative offsets never seek successfully; an unknown position (-1) always seeks.
    if (offset < 0 || fseeko(m_Stream, offset, SEEK_SET) != 0) {
        m_Position = -1;
        return false;
    }
    m_Position = offset;
    return true;
}

size_t File::ReadFromStream(void* buffer, size_t count) {
    // A short count at the end of the file is a normal result and is returned. On a read error the
    // result is 0, even if some bytes reached the buffer.
    const size_t got = std::fread(buffer, 1, count, m_Stream);
    if (got == count || !std::ferror(m_Stream)) {
        m_Position += static_cast<int64_t>(got);
        return got;
    }
    // The stream moved by an unknown amount: make the next positioned call seek.
    std::clearerr(m_Stream);
    m_Position = -1;
    return 0;
}

size_t File::Read(void* buffer, size_t count) {
    if (m_Stream == nullptr) {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (!SwitchDirection(kReadOperation))
        return 0;
    return ReadFromStream(buffer, count);
}

size_t File::ReadAt(int64_t offset, void* buffer, size_t count) {
    if (m_Stream == nullptr) {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (!SeekTo(offset))
        return 0;
    // Still needed after SeekTo, which does nothing when the offset already matches: after writing
    // 10 bytes at 0, a read at 10 would otherwise follow the write with no seek between.
    if (!SwitchDirection(kReadOperation))
        return 0;
    return ReadFromStream(buffer, count);
}

bool File::Write(const void* data, size_t count) {
    if (m_Stream == nullptr) {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (!SwitchDirection(kWriteOperation))
        return false;
    // Success means that stdio took the bytes; some may still be buffered, and a failure to store
    // them may first show in Close.
    if (std::fwrite(data, 1, count, m_Stream) != count) {
        m_Position = -1;
        return false;
    }
    m_Position += static_cast<int64_t>(count);
    return true;
}

bool File::WriteAt(int64_t offset, const void* data, size_t count) {
    if (m_Stream == nullptr) {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    return SeekTo(offset) && Write(data, count);
}

bool ReadStringFromFile(std::string& out, const std::string& path) {
    FILE* stream = OpenRegularFileForReading(path);
    if (stream == nullptr)
        return false;
    const int64_t length = StreamLength(stream);
    if (length < 0) {
        std::fclose(stream);
        return false;
    }
    out.resize(static_cast<size_t>(length));
    const size_t got = length > 0 ? std::fread(out.data(), 1, out.size(), stream) : 0;
    std::fclose(stream);
    if (got < static_cast<size_t>(length)) {
        out.clear();
        return false;
    }
    return true;
}

bool ReadFromFile(const std::string& path, void* buffer, size_t count) {
    FILE* stream = OpenRegularFileForReading(path);
    if (stream == nullptr)
        return false;
    const int64_t length = StreamLength(stream);
    // The sign is tested before the cast, which would turn -1 into a huge length. A file shorter
    // than count fails before the buffer is touched; a longer one gives its first count bytes.
    const bool ok =
        length >= 0 && static_cast<uint64_t>(length) >= count && std::fread(buffer, 1, count, stream) == count;
    std::fclose(stream);
    return ok;
}

bool WriteBytesToFile(const void* data, size_t count, const std::string& path) {
    File file;
    if (!file.Open(path, File::kWriteMode, 0))
        return false;
    const bool written = file.Write(data, count);
    // Closing flushes the buffered bytes, so its result counts as much as the write's.
    const bool closed = file.Close();
    return written && closed;
}

// A result of 0 may mean an empty file, a missing one or one that isn't regular; the value alone
// doesn't tell them apart.
int64_t GetFileLength(const std::string& path) {
    FILE* stream = OpenRegularFileForReading(path);
    if (stream == nullptr)
        return 0;
    const int64_t length = StreamLength(stream);
    std::fclose(stream);
    return length < 0 ? 0 : length;
}
