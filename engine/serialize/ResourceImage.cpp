#include "engine/serialize/ResourceImage.h"

#include "engine/core/files/File.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"

ResourceImage::ResourceImage(const std::string& path, bool streamOnly) : m_Data(nullptr), m_Size(0) {
    if (streamOnly) {
        m_Path = path;
        return;
    }
    File file;
    const bool opened = file.Open(path, File::kReadMode, File::kSilentReturnOnOpenFail);
    const int64_t length = opened ? GetFileLength(path) : -1;
    size_t read = 0;
    if (length > 0) {
        m_Data = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(kMemResource, static_cast<size_t>(length)));
        if (m_Data != nullptr)
            read = file.ReadAt(0, m_Data, static_cast<size_t>(length));
    }
    // The partly filled buffer is kept, as the loader expects, but the image claims only the bytes it got.
    m_Size = read;
    if (length < 0 || read != static_cast<size_t>(length))
        ErrorString("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage() { TAVRO_FREE(kMemResource, m_Data); }
