#include "platform/ios/ServiceClient.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/threads/BackgroundWork.h"
#include "platform/ios/NetworkLibraries.h"

namespace ios {

namespace {
std::mutex g_ServiceUrlLock;
bool g_ServiceUrlRead = false;
std::string g_ServiceUrl;

size_t ServiceClientWrite(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::string*>(user);
    // Replies are small JSON texts; a runaway reply is cut off rather than held.
    if (out->size() + size * count > (16u << 20))
        return 0;
    out->append(data, size * count);
    return size * count;
}

ServiceReply ServiceRequest(std::string_view path, const std::string_view* body) {
    ServiceReply reply;
    std::string base = ServicesBaseUrl();
    if (base.empty())
        return reply;
    if (!InitNetworkLibraries())
        return reply;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return reply;
    std::string url = base + std::string(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ServiceClientWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_slist* headers = nullptr;
    if (body != nullptr) {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body->size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, std::string(*body).c_str());
    }
    if (curl_easy_perform(curl) == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        reply.status = int(status);
    } else {
        reply.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

void AppendJson(std::string& out, const JsonValue& value) {
    switch (value.type) {
    case JsonValue::Type::kNull:
        out += "null";
        break;
    case JsonValue::Type::kBool:
        out += value.boolean ? "true" : "false";
        break;
    case JsonValue::Type::kNumber: {
        char buffer[40];
        double n = value.number;
        if (!std::isfinite(n))
            out += "null";
        else if (n == std::floor(n) && std::fabs(n) <= 9007199254740992.0)
            out += (std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(n)), buffer);
        else
            out += (std::snprintf(buffer, sizeof buffer, "%.17g", n), buffer);
        break;
    }
    case JsonValue::Type::kString:
        AppendJsonString(out, value.string);
        break;
    case JsonValue::Type::kArray:
        out += '[';
        for (size_t i = 0; i < value.array.size(); ++i) {
            if (i != 0)
                out += ',';
            AppendJson(out, value.array[i]);
        }
        out += ']';
        break;
    case JsonValue::Type::kObject:
        out += '{';
        for (size_t i = 0; i < value.object.size(); ++i) {
            if (i != 0)
                out += ',';
            AppendJsonString(out, value.object[i].first);
            out += ':';
            AppendJson(out, value.object[i].second);
        }
        out += '}';
        break;
    }
}
class ServiceWorker {
public:
    ~ServiceWorker() {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Stop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    void Run(std::function<void()> task) {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Thread.joinable())
            m_Thread = std::thread([this] { Loop(); });
        m_Tasks.push_back(std::move(task));
        ++m_Queued;
        m_Wake.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m_Lock);
        const uint64_t target = m_Queued;
        m_Done.wait(lock, [&] { return m_Finished >= target; });
    }

private:
    void Loop() {
        std::unique_lock<std::mutex> lock(m_Lock);
        for (;;) {
            m_Wake.wait(lock, [&] { return m_Stop || !m_Tasks.empty(); });
            if (m_Tasks.empty())
                return;
            std::function<void()> task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            ++m_Finished;
            m_Done.notify_all();
        }
    }
    std::mutex m_Lock;
    std::condition_variable m_Wake, m_Done;
    std::deque<std::function<void()>> m_Tasks;
    uint64_t m_Queued = 0, m_Finished = 0;
    bool m_Stop = false;
    std::thread m_Thread;
};

ServiceWorker& GetServiceWorker() {
    static ServiceWorker worker;
    return worker;
}

std::atomic<bool> g_ServiceTasksInline{false};

} // namespace

void RunServiceTask(std::function<void()> task) {
    if (g_ServiceTasksInline.load()) {
        task();
        return;
    }
    // A virtual clock waits for the request; its answer reaches the main thread through the run loop before the
    // token goes.
    auto work = std::make_shared<BackgroundWork>("device service request");
    GetServiceWorker().Run([task = std::move(task), work]() {
        task();
        work->Release();
    });
}
void WaitForServiceTasks() { GetServiceWorker().Wait(); }
void SetServiceTasksInline(bool inlineTasks) { g_ServiceTasksInline.store(inlineTasks); }

void SetServicesBaseUrl(std::string url) {
    std::lock_guard<std::mutex> lock(g_ServiceUrlLock);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    g_ServiceUrl = std::move(url);
    g_ServiceUrlRead = true;
}

std::string ServicesBaseUrl() {
    std::lock_guard<std::mutex> lock(g_ServiceUrlLock);
    if (!g_ServiceUrlRead) {
        g_ServiceUrlRead = true;
        if (const char* env = std::getenv("TAVRO_SERVICES_URL"))
            g_ServiceUrl = env;
        while (!g_ServiceUrl.empty() && g_ServiceUrl.back() == '/')
            g_ServiceUrl.pop_back();
    }
    return g_ServiceUrl;
}

ServiceReply ServicePost(std::string_view path, std::string_view body) { return ServiceRequest(path, &body); }
ServiceReply ServiceGet(std::string_view path) { return ServiceRequest(path, nullptr); }

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

std::string WriteJson(const JsonValue& value) {
    std::string out;
    AppendJson(out, value);
    return out;
}

JsonValue JsonString(std::string text) {
    JsonValue v;
    v.type = JsonValue::Type::kString;
    v.string = std::move(text);
    return v;
}
JsonValue JsonNumber(double number) {
    JsonValue v;
    v.type = JsonValue::Type::kNumber;
    v.number = number;
    return v;
}
JsonValue JsonBool(bool value) {
    JsonValue v;
    v.type = JsonValue::Type::kBool;
    v.boolean = value;
    return v;
}
JsonValue JsonObject() {
    JsonValue v;
    v.type = JsonValue::Type::kObject;
    return v;
}
JsonValue JsonArray() {
    JsonValue v;
    v.type = JsonValue::Type::kArray;
    return v;
}
void JsonSet(JsonValue& object, std::string key, JsonValue value) {
    for (auto& member : object.object)
        if (member.first == key) {
            member.second = std::move(value);
            return;
        }
    object.object.emplace_back(std::move(key), std::move(value));
}

} // namespace ios
