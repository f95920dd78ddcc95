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

    // The transport's buffer; it changes only on the main thread, so the partial bytes need no lock.
    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override { return GetData(); }
    size_t GetSize() override;
    size_t GetPartialSize() override { return GetSize(); }
    // 0 once done, else the estimate of the last data report.
    double GetETA() const override { return m_Done ? 0.0 : m_ETA; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override { return m_ResponseReceived ? 1.0f : float(m_UploadProgress); }
    // The transport's error, else the web stream's (a stream that failed its CRC, length or decoding): a download
    // whose bytes failed their check must not read as a success.
    const char* GetError() const override;
    // The URL the transport requests (user and password taken out); empty when it could not be used.
    const char* GetUrl() const override;
    // Done; or a web stream whose needed files are complete, which may be read before the transport reports its
    // end (a script that saw the request done would otherwise get no bundle).
    bool HasDownloaded() override;
    // With a web stream, once the transport delivered everything: waits for the stream's thread, which then ends
    // by itself.
    void BlockUntilDone() override;
    int32_t GetType() const override { return kDownload; }
    // The transport finished, failed or rejected the status, or the request was cancelled.
    bool IsDone() const override { return m_Done; }
    // The length the response announced; without one, the complete size the web stream's header gives; else 0.
    uint32_t GetTotalSize() const;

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

    TavroWWWConnectionDelegate* m_Handle = nullptr;
    std::string m_Url;
    mutable std::string m_StreamError;
    double m_StartTime = 0; // seconds since start-up when the request began, for the time-remaining estimate
    double m_ETA = 0;
    double m_UploadProgress = 0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
    bool m_Cancelled = false; // the transport's last report after an abort is not the request's any more
    int32_t m_Status = 0;
    size_t m_Received = 0;
    uint64_t m_BodyLimit = 0;
    bool m_StreamSizeApplied = false;
};
