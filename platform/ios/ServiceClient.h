#pragma once

// The phone's network services (store, mobile backend, GameCenter) are clients of one HTTP service whose base URL
// is a setting: `--services-url` / TAVRO_SERVICES_URL, or `SetServicesBaseUrl` (tests). Without a URL every service
// is absent: calls fail at once with status 0 and nothing leaves the process. Only http URLs on a loopback or named
// host are taken; request bodies and replies are never logged (they carry tokens and receipts).
//
// Calls block the calling thread (a few seconds at most), so the services run them on their own worker threads.

#include <functional>
#include <string>
#include <string_view>

#include "platform/ios/JsonValue.h"

namespace ios {

void SetServicesBaseUrl(std::string url);
// The setting; empty when the services are absent. Read from the environment on first use.
std::string ServicesBaseUrl();

struct ServiceReply {
    int status = 0; // HTTP status; 0 when no answer (absent service, transport failure)
    std::string body;
    bool ok() const { return status >= 200 && status < 300; }
};

// POST `body` (JSON) to base URL + path.
ServiceReply ServicePost(std::string_view path, std::string_view body);
// GET base URL + path.
ServiceReply ServiceGet(std::string_view path);

// Runs `task` on the services' worker thread (one thread, tasks in order). The thread is joined at exit.
void RunServiceTask(std::function<void()> task);
// Blocks until every task queued so far has run (tests).
void WaitForServiceTasks();
// Tests: each task runs at once on the calling thread, as a platform completion that answers before its request
// returns.
void SetServiceTasksInline(bool inlineTasks);

// Compact JSON text of a value (object members in their order). Numbers that are whole and within 2^53 are
// written without a fraction.
std::string WriteJson(const JsonValue& value);
void AppendJsonString(std::string& out, std::string_view text);

// Small builders for the services' bodies.
JsonValue JsonString(std::string text);
JsonValue JsonNumber(double number);
JsonValue JsonBool(bool value);
JsonValue JsonObject();
JsonValue JsonArray();
void JsonSet(JsonValue& object, std::string key, JsonValue value);

} // namespace ios
