#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where a body that leaves its bytes in the streamed image finds them later.
struct StreamedDataInfo {
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
};

// The bytes of a "resG", "res" or "resS" file beside a serialized file. A loaded image holds the whole file; a
// stream-only image ("resS") keeps only its path.
class ResourceImage {
public:
    ResourceImage(const std::string& path, bool streamOnly);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }

private:
    uint8_t* m_Data;
    size_t m_Size;
    std::string m_Path;
};
