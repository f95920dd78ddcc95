#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/FileStream.h"

// Writes the files of a web stream's directory into a fresh temporary folder of the download cache (CachingManager.h)
// and, when the stream is complete, moves the folder into place as the cache entry of the URL and version, with its
// "__info" file. While it lives, the folder holds "__lock", open and locked, so eviction, cleaning and the start-up
// clean-up of "Temp" leave it alone. A writer that is not committed deletes its folder when destroyed.
class DiskCacheWriter {
public:
    DiskCacheWriter(std::string url, int32_t version);
    ~DiskCacheWriter();
    DiskCacheWriter(const DiskCacheWriter&) = delete;
    DiskCacheWriter& operator=(const DiskCacheWriter&) = delete;

    // Asks the current cache for `totalSize` bytes (evicting old entries); sets the stream's error when it cannot.
    bool CheckSpace(FileStream& stream, uint64_t totalSize);
    // Writes the part of [position, position + length) of the data that lies in the listed files.
    void WritePiece(FileStream& stream, const std::vector<FileStream::FileEntry>& files, uint64_t position,
                    const uint8_t* data, size_t length);
    void Commit(FileStream& stream, const std::vector<FileStream::FileEntry>& files);
    // Removes the existing entry of the URL and version.
    void Abort(FileStream& stream);
    const std::string& GetTempFolder() const { return m_TempFolder; }

private:
    void CloseCurrent();

    std::string m_Url;
    int32_t m_Version;
    std::string m_TempFolder;
    int m_LockFile = -1;
    int m_DataFile = -1;
    std::string m_CurrentName;
    uint64_t m_BytesWritten = 0;
    bool m_SpaceChecked = false;
};

class CompressedFileStreamDiskCache final : public CompressedFileStream {
public:
    CompressedFileStreamDiskCache(std::string url, int32_t version) : m_Writer(std::move(url), version) {}
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Abort() override;
    int GetKind() const override { return kCompressedDiskCache; }
    const DiskCacheWriter& GetWriter() const { return m_Writer; }

protected:
    void WriteOutput(size_t length) override;

private:
    DiskCacheWriter m_Writer;
    bool m_DirectoryRead = false;
};

class UncompressedFileStreamDiskCache final : public UncompressedFileStream {
public:
    UncompressedFileStreamDiskCache(std::string url, int32_t version) : m_Writer(std::move(url), version) {}
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Feed(const uint8_t* data, size_t length) override;
    void Finish() override;
    void Abort() override;
    int GetKind() const override { return kUncompressedDiskCache; }
    bool RefreshDirectory(bool) override { return true; }
    const DiskCacheWriter& GetWriter() const { return m_Writer; }

private:
    DiskCacheWriter m_Writer;
    std::vector<uint8_t> m_Head; // the first bytes, until the directory parses
    bool m_DirectoryRead = false;
};
