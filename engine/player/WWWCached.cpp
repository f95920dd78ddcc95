#include "engine/player/WWWCached.h"

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"

namespace {

const char* const kCachedDataError = "WWWCached data can only be accessed using the assetBundle property!";

} // namespace

WWWCached::WWWCached(const char* url, int32_t version, uint32_t crc)
    : m_Url(url != nullptr ? url : ""), m_Version(version), m_CRC(crc) {
    // No cache lookup can be queued while the download cache keeps no bundles: the request downloads.
    PrintfConsole("starting www download: %s\n", m_Url.c_str());
    m_Download = WWW::Create(m_Url.c_str(), nullptr, -1, WWWHeaderMap(), true, version, crc);
}

WWWCached::~WWWCached() {
    if (m_Download != nullptr)
        m_Download->Release();
}

const uint8_t* WWWCached::GetData() {
    ErrorString(kCachedDataError);
    return nullptr;
}

size_t WWWCached::GetSize() {
    ErrorString(kCachedDataError);
    return 0;
}

void WWWCached::Cancel() {
    if (m_Download != nullptr)
        m_Download->Cancel();
}

float WWWCached::GetProgress() const {
    return m_Download != nullptr ? m_Download->GetProgress() : 1.0f;
}

const char* WWWCached::GetError() const {
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

std::string WWWCached::GetResponseHeaders() const {
    return m_Download != nullptr ? m_Download->GetResponseHeaders() : std::string();
}

bool WWWCached::HasDownloadedOrMayBlock() {
    if (const char* error = GetError()) {
        const std::string message = FormatString(
            "You are trying to load data from a www stream which had the following error when downloading.\n%s", error);
        ErrorString(message.c_str());
        return false;
    }
    return m_Download != nullptr && m_Download->HasDownloadedOrMayBlock();
}

bool WWWCached::IsDone() const {
    return m_Download == nullptr || m_Download->IsDone();
}
