#include "engine/audio/AudioWebStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/player/WWW.h"

namespace {

// The handle of an open web stream: the request (held by its clip for as long as the kit reads it), the read
// position and the estimated size.
struct WebStreamHandle {
    uint32_t reserved; // always 0
    WWW* request;
    unsigned position;
    unsigned estimatedSize;
};

// The request's bytes are read under its own lock: the kit's stream thread calls in while the download goes on.
class RequestLock {
public:
    explicit RequestLock(WWW& request) : m_Request(request) { m_Request.LockPartialData(); }
    ~RequestLock() { m_Request.UnlockPartialData(); }
    RequestLock(const RequestLock&) = delete;
    RequestLock& operator=(const RequestLock&) = delete;

private:
    WWW& m_Request;
};

} // namespace

sound::Result WebStreamOpen(const char* name, int, unsigned* fileSize, void** handle, void** userData) {
    WWW* request = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (request == nullptr || handle == nullptr)
        return sound::kErrInvalidParameter;
    RequestLock lock(*request);
    const size_t downloaded = request->GetSize();
    if (downloaded == 0 || request->GetData() == nullptr)
        return sound::kErrNotReady;
    const double progress = request->GetProgress();
    unsigned estimate = std::numeric_limits<unsigned>::max();
    if (request->IsDone()) {
        estimate = unsigned(std::min<size_t>(downloaded, estimate));
    } else if (progress > 0.0 && std::isfinite(progress)) {
        // Computed in double and clamped to the field: a tiny progress must not overflow the conversion.
        const double size = (1.0 / progress) * double(downloaded);
        estimate = size >= double(estimate) ? estimate : unsigned(size);
    }
    auto* record = new WebStreamHandle{0, request, 0, estimate};
    if (fileSize != nullptr)
        *fileSize = estimate;
    *handle = record;
    if (userData != nullptr)
        *userData = nullptr;
    return sound::kOk;
}

sound::Result WebStreamClose(void* handle, void*) {
    if (handle == nullptr)
        return sound::kErrInvalidParameter;
    delete static_cast<WebStreamHandle*>(handle);
    return sound::kOk;
}

sound::Result WebStreamRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void*) {
    if (handle == nullptr || bytesRead == nullptr)
        return sound::kErrInvalidParameter;
    auto* record = static_cast<WebStreamHandle*>(handle);
    *bytesRead = 0;
    RequestLock lock(*record->request);
    const bool done = record->request->IsDone();
    const uint8_t* data = record->request->GetData();
    const size_t downloaded = record->request->GetSize();
    if (downloaded < record->position || (downloaded == record->position && !done && size > 0))
        return sound::kErrNotReady;
    const size_t available = downloaded - record->position;
    const unsigned n = unsigned(std::min<size_t>(available, size));
    if (n > 0)
        std::memcpy(buffer, data + record->position, n);
    record->position += n;
    *bytesRead = n;
    if (n < size)
        return done ? sound::kErrFileEndOfFile : sound::kErrNotReady;
    return sound::kOk;
}

sound::Result WebStreamSeek(void* handle, unsigned position, void*) {
    if (handle == nullptr)
        return sound::kErrInvalidParameter;
    auto* record = static_cast<WebStreamHandle*>(handle);
    RequestLock lock(*record->request);
    if (position > record->request->GetSize() || position > record->estimatedSize)
        return sound::kErrFileCouldNotSeek;
    record->position = position;
    return sound::kOk;
}
