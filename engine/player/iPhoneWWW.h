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
    iPhoneWWW(const char* url, const void* postData, int32_t postLength, const WWWHeaderMap& headers,
              bool cached = false, int32_t version = 0, uint32_t crc = 0);

    const uint8_t* GetData() override;
    size_t GetSize() override;
    void Cancel() override;
    float GetProgress() const override;
    // 0 once done, else the estimate of the last progress report.
    double GetETA() const override { return m_Done ? 0.0 : WWW::GetETA(); }
    float GetUploadProgress() const override { return m_ResponseReceived ? 1.0f : float(m_UploadProgress); }
    // The transport's error, else the web stream's (a stream that failed its CRC, length or decoding).
    const char* GetError() const override;
    // The URL the transport requests (user and password taken out); empty when it could not be used.
    const char* GetUrl() const override;
    std::string GetResponseHeaders() const override { return m_ResponseHeaders; }
    bool HasDownloadedOrMayBlock() override;
    int32_t GetType() const override { return kDownload; }
    // With a web stream: when the stream is done (ready, verified or failed), unless the transport failed.
    bool IsDone() const override;

    void SetBodyLimit(uint64_t bytes) override;

    int32_t GetStatus() const { return m_Status; }

    // The transport's events.
    void OnStatusError(int32_t status, const char* reason);
    void OnResponse(int32_t status, uint32_t expectedLength, const char* headers);
    void OnData(size_t received, uint32_t expectedLength);
    void OnUploadProgress(int64_t written, int64_t expected);
    void OnFinished();
    void OnFailure(const char* error);

private:
    ~iPhoneWWW() override;
    void SetError(std::string text);

    TavroWWWConnectionDelegate* m_Handle = nullptr;
    std::string m_Url;
    std::string m_Error;
    std::string m_ResponseHeaders;
    mutable std::string m_StreamError;
    bool m_HasError = false;
    bool m_Done = false;
    bool m_ResponseReceived = false;
    bool m_Cancelled = false; // the transport's last report after an abort is not the request's any more
    double m_UploadProgress = 0;
    int32_t m_Status = 0;
    uint32_t m_ExpectedLength = 0;
    size_t m_Received = 0;
    uint64_t m_BodyLimit = 0;
    double m_StartTime = 0; // seconds since start-up when the request began, for the time-remaining estimate
    bool m_StreamSizeApplied = false;
};
