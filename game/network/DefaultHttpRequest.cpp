/*
 * Carries one server call from a request object to its listener. Construction fills the common
 * body fields, the static send puts the call object under shared ownership, and the HTTP client
 * then reports back to that object. A successful exchange is parsed, checked for its common fields
 * and, for result code 0, passed through the virtual getResult, which is where the plain and
 * encrypted variants differ. Decoding failures become a synthetic error for the target, while
 * other result codes forward the original response.
 */
#include "game/network/DefaultHttpRequest.h"

#include "engine/core/log/Log.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/data/util/TextBase64.h"
#include "game/data/session/GameConfig.h"
#include "game/network/NetworkSettings.h"
#include "game/network/transport/Cipher.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1::Network {

namespace {

// Null and empty text stay distinct: null gives nullopt, "" gives an empty string, and any other
// non-text value throws.
NString ReadNullableText(const ReplyValue& v) {
    if (v.IsNull())
        return std::nullopt;
    if (const std::string* s = v.AsText())
        return *s;
    throw System::InvalidCastException();
}

std::string PathOfRequest(const ContainerHttpRequest& request) {
    size_t scheme = request.Url.find("://");
    // The search starts past "://" so that its slashes are not taken for the path. With "https"
    // the marker is at index 5 and the search begins at 8; without a scheme it begins at 0.
    size_t slash = request.Url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "/" : request.Url.substr(slash);
}

// The synthetic failure for a reply that came but cannot be used.
void FailUndecodable(DefaultHttpRequest& call, HttpClient& http, const char* what) {
    WarningString(("[DefaultHttpRequest] " + std::string(what) + " from " + PathOfRequest(*call.Request)).c_str());
    TavroLibs::Network::ErrorResponse failure(what, {});
    call.Target->onError(failure);
    (void)http;
}

} // namespace

std::shared_ptr<ReplyMap> ParseReplyObject(const std::string& text) {
    ReplyValue value;
    std::string error;
    if (!ParseReplyJson(text, value, error))
        return nullptr;
    const ReplyMap* map = value.AsMap();
    // The map is copied because the pointer refers into the local value, which dies on return.
    return map ? std::make_shared<ReplyMap>(*map) : nullptr;
}

// A null response is what ParseReplyObject yields for unusable text; throwing here lets onSuccess
// treat it like any other decoding failure.
DefaultHttpRequest::DefaultField::DefaultField(const ReplyMap* response) {
    if (!response)
        throw System::NullReferenceException();
    Version = ReadNullableText((*response)["app_version"]);
    const ReplyValue& code = (*response)["result_code"];
    const int64_t* c = code.AsInt();
    if (!c)
        throw System::InvalidCastException();
    // Unsigned casts keep the low 32 bits: 4294967297 becomes 1, and -1 stays -1.
    Code = int32_t(uint32_t(uint64_t(*c)));
    Time = ReadNullableText((*response)["server_time"]);
}

DefaultHttpRequest::DefaultHttpRequest(std::shared_ptr<ContainerHttpRequest> request,
                                       std::shared_ptr<IEventListener> target)
    : Request(std::move(request)), Target(std::move(target)) {
    Request->Header["Content-Type"] = "application/x-www-form-urlencoded";
    Request->Body.Set("app_version", ReplyValue(GameConfig::getVersionString()));
    gv* g = gv::Instance();
    Request->Body.Set("last_receive_time",
                      ReplyValue(g && g->LastReceiveTime ? g->LastReceiveTime->ServerTimeString() : std::string()));
    Request->Body.Set("server_time_all", ReplyValue(GameSetting::ServerTimeAll()));
    Request->build();
}

void DefaultHttpRequest::send(std::shared_ptr<ContainerHttpRequest> request, std::shared_ptr<IEventListener> target) {
    // The call must be owned by a shared_ptr before the member send runs, because that uses
    // shared_from_this.
    std::make_shared<DefaultHttpRequest>(std::move(request), std::move(target))->send();
}

void DefaultHttpRequest::send() {
    HttpClient::send(Request, shared_from_this());
}

void DefaultHttpRequest::onStart(HttpClient&) {
    Target->onStart();
}
void DefaultHttpRequest::onProgress(HttpClient&, float progress) {
    Target->onProgress(progress);
}

void DefaultHttpRequest::onSuccess(HttpClient& http, const HttpResponse& response) {
    Logger::info("Body : " + response.Body);
    std::shared_ptr<ReplyMap> parsed = ParseReplyObject(response.Body);
    // Declared outside the try so the handler can tell a decoding failure (still null) from an
    // exception thrown by the target (already set).
    std::shared_ptr<ReplyMap> result;
    int32_t code = 0;
    try {
        DefaultField field(parsed.get());
        Logger::info("Version: " + field.Version.value_or("") + ", Code: " + std::to_string(field.Code) +
                     ", Server Time: " + field.Time.value_or(""));
        code = field.Code;
        // "result" is read only for code 0, so an error reply needs just the common fields.
        if (code == 0) {
            result = getResult((*parsed)["result"]);
            if (!result)
                throw System::NullReferenceException();
            Target->onSuccess(field, *result);
            return;
        }
    } catch (const System::Exception&) {
        // Only the decoding is guarded; the target handles its own failures (see DefaultRequestListener).
        if (!result) {
            FailUndecodable(*this, http, "reply could not be read");
            return;
        }
        // The target has already been called at this point, so the exception goes on to the caller
        // instead of triggering a second callback.
        throw;
    }
    onError(http, response);
}

void DefaultHttpRequest::onError(HttpClient&, const HttpResponse& response) {
    Logger::info("Error : " + response.Error);
    Logger::info("Body : " + response.Body);
    Target->onError(response);
}

// A "result" that is not an object gives null, which onSuccess turns into a decoding failure.
std::shared_ptr<ReplyMap> DefaultHttpRequest::getResult(const ReplyValue& result) {
    const ReplyMap* map = result.AsMap();
    return map ? std::make_shared<ReplyMap>(*map) : nullptr;
}

void CipherHttpRequest::send(std::shared_ptr<ContainerHttpRequest> request, std::shared_ptr<IEventListener> target) {
    std::make_shared<CipherHttpRequest>(std::move(request), std::move(target))->send();
}

void CipherHttpRequest::send() {
    if (const ReplyValue* data = Request->Body.Find("data")) {
        gv* g = gv::Instance();
        DebugUtils::Assert(g && g->SharedKey.has_value());
        TavroLibs::Cryptography::AesCryptObject crypt(*g->SharedKey, *g->SharedKey);
        // The encrypted text replaces the plain "data" in the shared request, so sending the same
        // request twice would encrypt it twice.
        std::string json = WriteRequestJson(*data);
        Logger::info("[CipherHttpRequest] Data JSON => " + json);
        Request->Body.Set("data", ReplyValue(crypt.encrypt(json)));
    }
    // The qualified name bypasses virtual dispatch; a plain send() would recurse.
    DefaultHttpRequest::send();
}

std::shared_ptr<ReplyMap> CipherHttpRequest::getResult(const ReplyValue& result) {
    gv* g = gv::Instance();
    DebugUtils::Assert(g && g->SharedKey.has_value());
    const std::string* text = result.AsText();
    if (!text)
        throw System::NullReferenceException();
    // Pairs of backslashes are dropped, left to right without overlap.
    std::string cleaned;
    cleaned.reserve(text->size());
    for (size_t i = 0; i < text->size(); ++i) {
        // Three backslashes in a row leave one, and a lone trailing one is kept by the bounds
        // check.
        if ((*text)[i] == '\\' && i + 1 < text->size() && (*text)[i + 1] == '\\') {
            ++i;
            continue;
        }
        cleaned += (*text)[i];
    }
    TavroLibs::Cryptography::AesCryptObject crypt(*g->SharedKey, *g->SharedKey);
    std::string bytes;
    if (!TavroLibs::Base64Decode(cleaned, bytes))
        throw System::FormatException();
    std::optional<std::string> plain = crypt.decrypt(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!plain)
        throw System::FormatException();
    Logger::info("Decrypt Text : " + *plain);
    // Decrypted text that is not a JSON object gives null here, with the same outcome as the
    // exceptions above.
    return ParseReplyObject(*plain);
}

} // namespace Tovrin1::Network
