#include "engine/player/iPhoneWWW.h"

#include <algorithm>
#include <utility>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/core/utility/SystemInfo.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int32_t postLength, const WWWHeaderMap& headers,
                     bool cached, int32_t version, uint32_t crc)
    : m_Url(url != nullptr ? url : ""), m_StartTime(GetTimeSinceStartup()) {
    ConfigureWebStream(cached, version, crc);
    const WWWHeaders headerDictionary = DictionaryFromStringMap(headers);
    if (postData != nullptr && postLength > 0)
        m_Handle = WWWTransportStartPost(this, headerDictionary, m_Url.c_str(), postData, postLength);
    else
        m_Handle = WWWTransportStartGet(this, headerDictionary, m_Url.c_str());
    if (m_Handle == nullptr) {
        SetError("Out of memory");
        m_Done = true;
    }
    m_BodyLimit = GetWWWTransportDefaultBodyLimit();
}

void iPhoneWWW::SetBodyLimit(uint64_t bytes) {
    m_BodyLimit = bytes;
    WWWTransportSetBodyLimit(m_Handle, bytes);
}

iPhoneWWW::~iPhoneWWW() {
    WWWTransportDestroy(m_Handle);
}

const uint8_t* iPhoneWWW::GetData() {
    return static_cast<const uint8_t*>(WWWTransportGetBytes(m_Handle));
}

size_t iPhoneWWW::GetSize() {
    return WWWTransportGetLength(m_Handle);
}

const char* iPhoneWWW::GetUrl() const {
    return m_Handle != nullptr ? WWWTransportGetURL(m_Handle) : "";
}

void iPhoneWWW::Cancel() {
    if (m_Done)
        return;
    // The transfer stops at the next chunk that arrives (or ends by itself, or goes with the handle); the request
    // is done now all the same: a coroutine still waiting on it must not wait for a server that sends nothing more.
    WWWTransportAbort(m_Handle);
    m_Cancelled = true;
    SetError("Request cancelled");
    m_Done = true;
    // The web stream hears that no more bytes come, so its thread ends and nothing waits on it for ever.
    FeedWebStream(true);
}

float iPhoneWWW::GetProgress() const {
    if (m_Done)
        return 1.0f;
    if (m_ExpectedLength == 0)
        return 0.0f;
    return std::min(1.0f, float(double(m_Received) / double(m_ExpectedLength)));
}

void iPhoneWWW::OnStatusError(int32_t status, const char* reason) {
    if (m_Cancelled)
        return;
    m_Status = status;
    SetError(FormatString("%d: %s", int(status), reason != nullptr ? reason : ""));
    // The response follows in the same delivery and then nothing more: the request ends here.
    m_Done = true;
}

void iPhoneWWW::OnResponse(int32_t status, uint32_t expectedLength, const char* headers) {
    m_ResponseReceived = true;
    if (m_Cancelled)
        return;
    m_Status = status;
    m_ExpectedLength = expectedLength;
    if (headers != nullptr)
        SetResponseHeaders(headers);
}

void iPhoneWWW::OnUploadProgress(int64_t written, int64_t expected) {
    if (expected > 0)
        m_UploadProgress = double(float(written) / float(expected));
}

void iPhoneWWW::OnData(size_t received, uint32_t expectedLength) {
    if (m_Cancelled)
        return;
    m_Received = received;
    // The length reported with the data feeds only the estimate; progress keeps dividing by the response's.
    m_ETA = EstimateTimeRemaining(m_Received, expectedLength, m_StartTime);
    FeedWebStream(false);
    // A web stream names its complete size in its header: bytes past it can only be a server that does not stop.
    if (GetWebStream() != nullptr && !m_StreamSizeApplied) {
        m_StreamSizeApplied = true;
        const uint64_t complete = GetWebStreamCompleteSize();
        if (complete != 0 && complete < m_BodyLimit)
            SetBodyLimit(complete);
    }
}

void iPhoneWWW::OnFinished() {
    if (m_Cancelled)
        return;
    m_Done = true;
    FeedWebStream(true);
}

const char* iPhoneWWW::GetError() const {
    if (!GetErrorText().empty())
        return GetErrorText().c_str();
    if (WebStream* stream = GetWebStream(); stream != nullptr && stream->IsFailed()) {
        m_StreamError = stream->GetError();
        return m_StreamError.c_str();
    }
    return nullptr;
}

bool iPhoneWWW::HasDownloaded() {
    if (m_Done)
        return true;
    WebStream* stream = GetWebStream();
    return stream != nullptr && stream->IsDone();
}

void iPhoneWWW::BlockUntilDone() {
    // Before the transport's end the stream's thread waits for bytes that only the main thread delivers.
    if (WebStream* stream = GetWebStream(); stream != nullptr && m_Done)
        stream->BlockUntilLoaded();
}

uint32_t iPhoneWWW::GetTotalSize() const {
    if (m_ExpectedLength != 0)
        return m_ExpectedLength;
    return GetWebStream() != nullptr ? GetWebStreamCompleteSize() : 0;
}

void iPhoneWWW::OnFailure(const char* error) {
    if (m_Cancelled)
        return;
    SetError(error != nullptr && error[0] != '\0' ? error : "Unknown error");
    m_Done = true;
    FeedWebStream(true);
}
