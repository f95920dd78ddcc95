#include "engine/serialize/ResourceImage.h"

#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"

ResourceImage::ResourceImage(const std::string& path, bool streamOnly) : m_Data(nullptr), m_Size(0) {
    if (streamOnly) {
        m_Path = path;
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    long length = -1;
    if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    size_t read = 0;
    if (length > 0) {
        m_Data = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemResource, static_cast<size_t>(length)));
        if (m_Data != nullptr) {
            m_Size = static_cast<size_t>(length);
            if (std::fseek(file, 0, SEEK_SET) == 0)
                read = std::fread(m_Data, 1, m_Size, file);
        }
    }
    if (file != nullptr)
        std::fclose(file);
    // The partly filled buffer is kept, as the loader expects, but the image claims only the bytes it got.
    if (length < 0 || read != static_cast<size_t>(length < 0 ? 0 : length)) {
        ErrorString("Resource image couldn't be loaded completely");
        m_Size = read;
    }
}

ResourceImage::~ResourceImage() { TAVRO_FREE(kMemResource, m_Data); }
