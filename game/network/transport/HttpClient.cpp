#include "game/network/transport/HttpClient.h"

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Rand.h"
#include "engine/player/WWW.h"
#include "engine/script/api/WWW.h"
#include "engine/script/api/WWWForm.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/network/IViewer.h"
#include "game/data/session/GameConfig.h"
#include "game/network/NetworkSettings.h"
#include "game/network/transport/Cipher.h"
#include "platform/runtime/Exception.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace TavroLibs::Network {

namespace {

// The script API's web request (TavroEngine::WWW) as a transfer: a post of the form body with the request's header
// table, read through isDone, progress, error, bytes and responseHeaders, and released through Dispose, which
// abandons a transfer still running.
class WWWTransfer : public HttpClient::ITransfer {
public:
    WWWTransfer(const std::string& url, const std::string& body, const HeaderTable& headers) {
        Ref<System::ByteArray> postData = MakeRef<System::ByteArray>(int32_t(body.size()));
        if (!body.empty())
            std::memcpy(postData->Data(), body.data(), body.size());
        Ref<TavroEngine::RequestHeaders> table = MakeRef<TavroEngine::RequestHeaders>();
        for (const auto& [name, value] : headers)
            table->set_Item(System::String::FromUTF8(name),
                            MakeRef<System::Boxed<System::String>>(System::String::FromUTF8(value)));
        www = MakeRef<TavroEngine::WWW>(System::String::FromUTF8(url), postData, table);
        // The size cap is the transport's, set on the engine request the handle owns: a headless run moves a
        // transfer to its end between two frames, so the per-step check of the client alone would let an endless
        // reply grow without bound.
        if (::WWW* native = Native())
            native->SetBodyLimit(NetworkSettings::MaxReplyBytes);
    }
    ~WWWTransfer() override {
        if (www != nullptr)
            www->Dispose();
    }
    bool IsDone() override { return Native() == nullptr || www->isDone(); }
    float Progress() override { return Native() != nullptr ? www->progress() : 1.0f; }
    std::string Error() override {
        if (Native() == nullptr)
            return "Request could not be started";
        const System::String e = www->error();
        return e.IsNull() ? std::string() : e.ToUTF8();
    }
    std::vector<uint8_t> Bytes() override {
        if (Native() == nullptr)
            return {};
        Ref<System::ByteArray> bytes = www->bytes();
        if (bytes == nullptr || bytes->Length() == 0)
            return {};
        return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Length());
    }
    // What has arrived so far, for the size cap while waiting: no script member gives it without copying the
    // body, so it is read from the engine request.
    size_t Size() override {
        ::WWW* native = Native();
        return native != nullptr && native->GetData() != nullptr ? native->GetSize() : 0;
    }
    HeaderTable ResponseHeaders() override {
        HeaderTable out;
        if (Native() == nullptr)
            return out;
        const Ref<TavroEngine::HeaderTable> parsed = www->responseHeaders();
        for (const auto& pair : *parsed)
            out[pair.Key.ToUTF8()] = pair.Value.ToUTF8();
        return out;
    }
    TavroEngine::WWW* Request() override { return www.Get(); }

private:
    ::WWW* Native() const { return www != nullptr ? reinterpret_cast<::WWW*>(www->m_Ptr) : nullptr; }

    Ref<TavroEngine::WWW> www;
};

HttpClient::TransferFactory& Factory() {
    static HttpClient::TransferFactory factory;
    return factory;
}
std::function<double()>& ClockFunction() {
    static std::function<double()> clock;
    return clock;
}
std::vector<std::unique_ptr<HttpClient>>& Running() {
    static std::vector<std::unique_ptr<HttpClient>> running;
    return running;
}

// A new form. Its constructor draws the 40-character boundary from the script random generator, which game play
// shares (a boss's moves, bursts, drops); a url-encoded form never sends its boundary, so the generator is left where
// it was: how many server calls a road makes (a keep-alive on its timer, a retry) does not change what the stages
// that follow draw, and a seeded headless run of one input file plays the same.
Ref<TavroEngine::WWWForm> NewForm() {
    const Rand::State saved = GetScriptingRand().GetState();
    Ref<TavroEngine::WWWForm> form = MakeRef<TavroEngine::WWWForm>();
    GetScriptingRand().SetState(saved);
    return form;
}

// The header table of a form as the request's own: its one entry, "Content-Type".
HeaderTable FormHeaders(TavroEngine::WWWForm& form) {
    HeaderTable out;
    const Ref<TavroEngine::RequestHeaders> table = form.headers();
    for (const auto& pair : *table)
        out[pair.Key.ToUTF8()] = pair.Value != nullptr ? pair.Value->ToString().ToUTF8() : std::string();
    return out;
}

std::string PathOf(const std::string& url) {
    size_t scheme = url.find("://");
    size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "/" : url.substr(slash, url.find_first_of("?#", slash) - slash);
}

} // namespace

HttpRequest::HttpRequest(std::string url) : Url(std::move(url)) {
    Header = FormHeaders(*NewForm());
}

std::string HttpRequest::generate() const {
    std::string json = WriteRequestJson(ReplyValue(Body));
    Logger::info("[HttpRequest] JSON => " + json);
    return json;
}

const std::string& HttpResponse::Header(const std::string& key) const {
    auto it = Headers.find(key);
    if (it == Headers.end())
        throw System::KeyNotFoundException();
    return it->second;
}

std::string ErrorResponse::SyntheticReply() {
    ReplyMap reply;
    reply.Set("app_version", ReplyValue(GameConfig::getVersionString()));
    // Compact text in the fixed member order.
    std::string version = WriteReplyJson(reply["app_version"]);
    return "{\"result\":{},\"result_code\":225,\"app_version\":" + version + ",\"server_time\":\"\"}";
}

ErrorResponse::ErrorResponse(std::string errorText, HeaderTable headers)
    : HttpResponse(SyntheticReply(), std::move(errorText), std::move(headers)) {
    error = true;
}

void HttpClient::SetTransferFactory(TransferFactory factory) {
    Factory() = std::move(factory);
}
void HttpClient::SetClock(std::function<double()> clock) {
    ClockFunction() = std::move(clock);
}

double HttpClient::Now() {
    if (ClockFunction())
        return ClockFunction()();
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

HttpClient::HttpClient(std::shared_ptr<HttpRequest> r, std::shared_ptr<IEventListener> t)
    : request(std::move(r)), target(std::move(t)) {}

void HttpClient::send(std::shared_ptr<HttpRequest> request, std::shared_ptr<IEventListener> target) {
    std::unique_ptr<HttpClient> client(new HttpClient(std::move(request), std::move(target)));
    HttpClient* raw = client.get();
    Running().push_back(std::move(client));
    raw->start();
}

void HttpClient::start() {
    Logger::info("[HttpClient] URL => " + request->Url);
    std::string body;
    if (!NetworkSettings::IsAllowedUrl(request->Url)) {
        WarningString(
            ("[HttpClient] refused address (plain http is for the loopback host only): " + PathOf(request->Url))
                .c_str());
        earlyError = "Address not allowed";
    } else {
        Cipher* cipher = Cipher::Instance();
        if (!cipher) {
            // Start-up has not made the cipher: the call fails instead of staying half made.
            WarningString("[HttpClient] no payload cipher; the call fails");
            earlyError = "Cipher not set";
        } else {
            std::string param = cipher->encode(request->generate());
            Logger::info("[HttpClient] Send Text => " + param);
            // The one field "param", url-encoded by the form (Base64's "+", "/" and "=" as %2b, %2f and %3d).
            Ref<TavroEngine::WWWForm> form = NewForm();
            form->AddField(System::String(u"param"), System::String::FromUTF8(param));
            const Ref<System::ByteArray> data = form->data();
            body.assign(data->begin(), data->end());
        }
    }
    if (gv* g = gv::Instance())
        g->NowloadingProgressShortCount = 0;
    if (earlyError.empty()) {
        transfer = Factory() ? Factory()(request->Url, body, request->Header)
                             : std::unique_ptr<ITransfer>(new WWWTransfer(request->Url, body, request->Header));
    }
    target->onStart(*this);
    startTime = Now();
    step();
}

bool HttpClient::step() {
    if (finished)
        return false;
    if (!earlyError.empty()) {
        finish(std::make_unique<ErrorResponse>(earlyError, HeaderTable()), false);
        return false;
    }
    if (!transfer) {
        finish(std::make_unique<ErrorResponse>("Request could not be started", HeaderTable()), false);
        return false;
    }
    if (transfer->Size() > NetworkSettings::MaxReplyBytes) {
        WarningString(("[HttpClient] reply over the size cap from " + PathOf(request->Url)).c_str());
        finish(std::make_unique<ErrorResponse>("Reply too large", HeaderTable()), false);
        return false;
    }
    bool timedOut = false;
    if (!transfer->IsDone()) {
        double elapsed = Now() - startTime;
        if (float(elapsed) > Listener_Limit_Time) {
            timedOut = true;
        } else {
            gv* g = gv::Instance();
            if (g && g->HttpRequestLoadingViewer) {
                g->NowloadingProgressShortCount += 1;
                float limit = g->NowloadingProgressDivideNum != 0
                                  ? float(g->NowloadingProgressDivideNumNow + 1) *
                                            (1.0f / float(g->NowloadingProgressDivideNum)) -
                                        0.01f
                                  : 0.99f;
                float count = g->NowloadingProgressDivide + float(g->NowloadingProgressShortCount) / 2000.0f;
                float shown = count > limit ? limit : count;
                g->HttpRequestLoadingViewer->progress(shown);
                g->NowProgress = shown;
            }
            target->onProgress(*this, transfer->Progress());
            return !finished;
        }
    }
    std::string error = transfer->Error();
    if (!timedOut && error == kWWWTransportTooLargeError) {
        WarningString(("[HttpClient] reply over the size cap from " + PathOf(request->Url)).c_str());
        finish(std::make_unique<ErrorResponse>("Reply too large", HeaderTable()), false);
        return false;
    }
    if (timedOut) {
        // Only the call's path is named: bodies and session values never reach the log.
        WarningString(("[HttpClient] " + PathOf(request->Url) + " got no reply in time").c_str());
        finish(std::make_unique<ErrorResponse>("Listener Time Out Error", HeaderTable()), false);
    } else if (!error.empty()) {
        WarningString(("[HttpClient] " + PathOf(request->Url) + " failed: " + error).c_str());
        finish(std::make_unique<ErrorResponse>(error, transfer->ResponseHeaders()), false);
    } else {
        std::vector<uint8_t> bytes = transfer->Bytes();
        Logger::info("[HttpClient] Recieve Byte Length => " + std::to_string(bytes.size()));
        std::optional<std::string> text;
        Cipher* cipher = Cipher::Instance();
        if (cipher && bytes.size() <= NetworkSettings::MaxReplyBytes)
            text = cipher->decode(bytes);
        if (!text) {
            // No reply of ours: the call fails like a broken connection instead of never completing.
            WarningString(("[HttpClient] reply from " + PathOf(request->Url) + " could not be decoded (" +
                           std::to_string(bytes.size()) + " bytes)")
                              .c_str());
            finish(std::make_unique<ErrorResponse>("Reply could not be decoded", transfer->ResponseHeaders()), false);
        } else {
            Logger::info("[HttpClient] Decoded Text => " + *text);
            finish(std::make_unique<SuccessResponse>(std::move(*text), transfer->ResponseHeaders()), true);
        }
    }
    return false;
}

void HttpClient::finish(std::unique_ptr<HttpResponse> response, bool success) {
    finished = true;
    // The transfer is released once the callback returns, and also when the callback throws.
    struct Release {
        decltype(transfer)& held;
        ~Release() { held.reset(); }
    } release{transfer};
    if (success)
        target->onSuccess(*this, *response);
    else
        target->onError(*this, *response);
}

void HttpClient::UpdateAll() {
    // Exchanges started by callbacks during this update wait for the next frame.
    size_t count = Running().size();
    for (size_t i = 0; i < count && i < Running().size(); ++i) {
        HttpClient* client = Running()[i].get();
        if (!client->finished) {
            try {
                client->step();
            } catch (...) {
                client->finished = true;
                ErrorString("[HttpClient] a reply handler failed");
            }
        }
    }
    auto& running = Running();
    running.erase(std::remove_if(running.begin(), running.end(), [](const auto& c) { return c->finished; }),
                  running.end());
}

size_t HttpClient::RunningCount() {
    return size_t(std::count_if(Running().begin(), Running().end(), [](const auto& c) { return !c->finished; }));
}

void HttpClient::DisposeAll() {
    Running().clear();
}

} // namespace TavroLibs::Network
