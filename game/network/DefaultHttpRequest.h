#pragma once

// The server call layer: one call object per server call between the request object and the HTTP client.
// DefaultHttpRequest (the plain layer) completes the request body ("app_version", "last_receive_time",
// "server_time_all", "data") and sends it; CipherHttpRequest (the session layer) also encrypts "data" with the
// session's shared key (gv::SharedKey), and decrypts the reply's "result" with it (Base64 of AES-ECB of a raw
// DEFLATE stream). The reply's common fields (DefaultField) and its result code decide between the target's
// onSuccess (code 0) and onError (any other code, or a failed exchange with the synthetic code 225).
//
// A reply that cannot be parsed, lacks a common field, or whose session "result" cannot be decoded ends the call
// through onError with the synthetic reply (code 225): the call always completes.
// Main thread only.

#include "game/data/model/ReplyValue.h"
#include "game/network/transport/HttpClient.h"

#include <memory>

namespace Tovrin1::Network {

using TavroLibs::Network::ContainerHttpRequest;
using TavroLibs::Network::HttpClient;
using TavroLibs::Network::HttpResponse;

class DefaultHttpRequest : public HttpClient::IEventListener, public std::enable_shared_from_this<DefaultHttpRequest> {
public:
    // The common fields of every reply. Each must be present ("result_code" a JSON integer taken at its low 32
    // bits, the two texts strings or null): KeyNotFoundException or InvalidCastException otherwise.
    class DefaultField {
    public:
        explicit DefaultField(const ReplyMap* response);
        NString Version;
        int32_t Code = 0;
        NString Time;
    };

    class IEventListener {
    public:
        virtual ~IEventListener() = default;
        virtual void onStart() = 0;
        virtual void onProgress(float progress) = 0;
        virtual void onSuccess(const DefaultField& field, const ReplyMap& result) = 0;
        virtual void onError(const HttpResponse& response) = 0;
    };

    DefaultHttpRequest(std::shared_ptr<ContainerHttpRequest> request, std::shared_ptr<IEventListener> target);
    ~DefaultHttpRequest() override = default;

    static void send(std::shared_ptr<ContainerHttpRequest> request, std::shared_ptr<IEventListener> target);
    static bool isError(const DefaultField& data) { return data.Code != 0; }

    void onStart(HttpClient& http) override;
    void onProgress(HttpClient& http, float progress) override;
    void onSuccess(HttpClient& http, const HttpResponse& response) override;
    void onError(HttpClient& http, const HttpResponse& response) override;

    virtual std::shared_ptr<ReplyMap> getResult(const ReplyValue& result);
    virtual void send();

    std::shared_ptr<ContainerHttpRequest> Request;
    std::shared_ptr<IEventListener> Target;
};

class CipherHttpRequest : public DefaultHttpRequest {
public:
    using DefaultHttpRequest::DefaultHttpRequest;
    static void send(std::shared_ptr<ContainerHttpRequest> request, std::shared_ptr<IEventListener> target);
    std::shared_ptr<ReplyMap> getResult(const ReplyValue& result) override;
    void send() override;
};

// Parses a reply text into its top-level object; null when the text is not a JSON object.
std::shared_ptr<ReplyMap> ParseReplyObject(const std::string& text);

} // namespace Tovrin1::Network
