#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// An open file over a C stream with a cached position, so that sequential
// positioned reads and writes cost no seeks. Relative paths are resolved against
// the base directory. Failures are logged as errors and reported by the result.
class File {
public:
    // Open modes.
    enum Mode : int { kReadMode = 0, kWriteMode = 1, kReadWriteMode = 2, kAppendMode = 3 };
    // Open options (bit mask).
    enum Options : int { kSilentReturnOnOpenFail = 1, kRetryOnOpenFail = 2 };

    File() = default;
    // Closes a stream the owner left open rather than leaking it.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, int mode, int options = 0);
    // False when the stream could not be closed cleanly (the final flush failed, so
    // written data may be lost); the file counts as closed either way.
    bool Close();

    size_t Read(void* buffer, size_t count);
    size_t ReadAt(int64_t offset, void* buffer, size_t count);
    bool Write(const void* data, size_t count);
    bool WriteAt(int64_t offset, const void* data, size_t count);

    bool IsOpen() const { return m_Stream != nullptr; }
    // The byte offset the stream is believed to stand at; -1 when unknown.
    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    // The stream's descriptor (for advisory locks), -1 when closed.
    int GetDescriptor() const;

private:
    enum LastOperation { kNoOperation, kReadOperation, kWriteOperation };
    bool SwitchDirection(LastOperation next);
    bool SeekTo(int64_t offset);
    size_t ReadFromStream(void* buffer, size_t count);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_Stream = nullptr;
    LastOperation m_LastOperation = kNoOperation;
};

// Whole-file helpers; each opens and closes its own stream. Paths are resolved
// against the base directory. A missing file is not an error here (no message).
bool ReadStringFromFile(std::string& out, const std::string& path);
bool ReadFromFile(const std::string& path, void* buffer, size_t count);
// False when the file cannot be opened (logged) or not all bytes reached it.
bool WriteBytesToFile(const void* data, size_t count, const std::string& path);
// The length of a regular file, 0 when it cannot be opened.
int64_t GetFileLength(const std::string& path);
