#include "platform/ios/MobileBackend.h"

#include <atomic>

#include "platform/ios/ServiceClient.h"

namespace ios {

namespace {
std::mutex g_BackendKeyLock;
std::string g_BackendApplicationKey, g_BackendClientKey;
std::atomic<int32_t> g_ApplicationBadge{0};
std::mutex g_InstallationLock;
} // namespace

void SetBackendKeys(std::string applicationKey, std::string clientKey) {
    std::lock_guard<std::mutex> lock(g_BackendKeyLock);
    g_BackendApplicationKey = std::move(applicationKey);
    g_BackendClientKey = std::move(clientKey);
}

std::string BackendApplicationKey() {
    std::lock_guard<std::mutex> lock(g_BackendKeyLock);
    return g_BackendApplicationKey;
}

Installation::Installation() : m_Lock(&g_InstallationLock), m_Record(JsonObject()) {}

Installation& Installation::Current() {
    static Installation installation;
    return installation;
}

void Installation::SetValue(const std::string& key, JsonValue value) {
    std::lock_guard<std::mutex> lock(*m_Lock);
    JsonSet(m_Record, key, std::move(value));
}

std::optional<JsonValue> Installation::Value(const std::string& key) const {
    std::lock_guard<std::mutex> lock(*m_Lock);
    if (const JsonValue* v = m_Record.Find(key))
        return *v;
    return std::nullopt;
}

void Installation::SetDeviceTokenFromData(const std::vector<uint8_t>& token) {
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (uint8_t b : token) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    SetValue("deviceToken", JsonString(text));
}

std::string Installation::DeviceToken() const {
    std::optional<JsonValue> v = Value("deviceToken");
    return v && v->type == JsonValue::Type::kString ? v->string : std::string();
}

std::string Installation::ObjectId() const {
    std::optional<JsonValue> v = Value("objectId");
    return v && v->type == JsonValue::Type::kString ? v->string : std::string();
}

void Installation::SetObjectId(const std::string& objectId) { SetValue("objectId", JsonString(objectId)); }

JsonValue Installation::Snapshot() const {
    std::lock_guard<std::mutex> lock(*m_Lock);
    return m_Record;
}

void Installation::SaveInBackground(BackendCompletion completion) {
    const std::string body = WriteJson(Snapshot());
    RunServiceTask([this, body, completion] {
        ServiceReply reply = ServicePost("/backend/installations", body);
        std::optional<BackendError> error;
        JsonValue answer;
        std::string parseError;
        const bool parsed = ParseJson(reply.body, answer, parseError) && answer.type == JsonValue::Type::kObject;
        if (reply.ok() && parsed) {
            if (const JsonValue* id = answer.Find("objectId"); id != nullptr && id->type == JsonValue::Type::kString)
                SetObjectId(id->string);
        } else {
            BackendError e;
            e.code = reply.status;
            if (parsed)
                if (const JsonValue* code = answer.Find("code"); code != nullptr && code->type == JsonValue::Type::kNumber)
                    e.code = int64_t(code->number);
            e.message = reply.status == 0 ? "the backend is out of reach" : "the backend refused the save";
            error = e;
        }
        if (completion)
            completion(error);
    });
}

void Installation::Reset() {
    std::lock_guard<std::mutex> lock(*m_Lock);
    m_Record = JsonObject();
}

std::optional<JsonValue> FindFirstInstallationWithDeviceToken(const std::string& token, BackendError* error) {
    JsonValue query = JsonObject();
    JsonSet(query, "deviceToken", JsonString(token));
    ServiceReply reply = ServicePost("/backend/installations/query", WriteJson(query));
    JsonValue answer;
    std::string parseError;
    if (reply.ok() && ParseJson(reply.body, answer, parseError))
        if (const JsonValue* results = answer.Find("results"); results != nullptr && !results->array.empty())
            return results->array.front();
    if (error != nullptr)
        *error = BackendError{reply.ok() ? 101 : reply.status, "no installation found"};
    return std::nullopt;
}

void SendPushInBackground(JsonValue data, std::string message, JsonValue where, bool immediate) {
    JsonValue body = JsonObject();
    JsonSet(body, "data", std::move(data));
    JsonSet(body, "message", JsonString(std::move(message)));
    JsonSet(body, "where", std::move(where));
    JsonSet(body, "immediateDeliveryFlag", JsonBool(immediate));
    const std::string text = WriteJson(body);
    RunServiceTask([text] { ServicePost("/backend/push", text); });
}

void SetApplicationIconBadgeNumber(int32_t number) { g_ApplicationBadge = number; }
int32_t ApplicationIconBadgeNumber() { return g_ApplicationBadge; }

} // namespace ios
