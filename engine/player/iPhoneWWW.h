#pragma once

#include <cstdint>
#include <string>

#include "engine/player/WWW.h"

class TavroWWWConnectionDelegate;

// The download kind of web request: carried by the HTTP transport (Classes/Tavro/WWWConnection), which reports to it
// between frames. A post when data of length greater than 0 is given, a get otherwise. A status outside 200 to 299
// ends the request with the error "<status>: <reason>"; a failed connection ends it with the transport's text.
// Either way the request is done then.
class iPhoneWWW final : public WWW {
public:
    iPhoneWWW(const char* url, const void* postData, int32_t postLength, const WWWHeaderMap& headers);

    const uint8_t* GetData() override;
    size_t GetSize() override;
    void Cancel() override;
    float GetProgress() const override;
    const char* GetError() const override { return m_HasError ? m_Error.c_str() : nullptr; }
    const char* GetUrl() const override { return m_Url.c_str(); }
    std::string GetResponseHeaders() const override { return m_ResponseHeaders; }
    bool HasDownloadedOrMayBlock() override { return m_Done; }
    int32_t GetType() const override { return kDownload; }
    bool IsDone() const override { return m_Done; }

    int32_t GetStatus() const { return m_Status; }

    // The transport's events.
    void OnStatusError(int32_t status, const char* reason);
    void OnResponse(int32_t status, uint32_t expectedLength, const char* headers);
    void OnData(size_t received, uint32_t expectedLength);
    void OnFinished();
    void OnFailure(const char* error);

private:
    ~iPhoneWWW() override;
    void SetError(std::string text);

    TavroWWWConnectionDelegate* m_Handle = nullptr;
    std::string m_Url;
    std::string m_Error;
    std::string m_ResponseHeaders;
    bool m_HasError = false;
    bool m_Done = false;
    int32_t m_Status = 0;
    uint32_t m_ExpectedLength = 0;
    size_t m_Received = 0;
};
