#pragma once

#include <cstdint>
#include <string>

#include "engine/player/WWW.h"

// A download of an asset bundle meant for the download cache (kind 2). Its data is reached only through its asset
// bundle: GetData and GetSize log an error and give nothing. Until the download cache stores and finds bundles, every
// cached request downloads, through a request made with the cache flag, version and CRC.
class WWWCached final : public WWW {
public:
    WWWCached(const char* url, int32_t version, uint32_t crc);

    const uint8_t* GetData() override;
    size_t GetSize() override;
    void Cancel() override;
    float GetProgress() const override;
    const char* GetError() const override;
    const char* GetUrl() const override { return m_Url.c_str(); }
    std::string GetResponseHeaders() const override;
    // False, with the download's error logged, when the download failed.
    bool HasDownloadedOrMayBlock() override;
    int32_t GetType() const override { return kCached; }
    bool IsDone() const override;

    int32_t GetVersion() const { return m_Version; }
    uint32_t GetCRC() const { return m_CRC; }

private:
    ~WWWCached() override;

    std::string m_Url;
    int32_t m_Version;
    uint32_t m_CRC;
    WWW* m_Download = nullptr;
};
