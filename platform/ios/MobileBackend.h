#pragma once

// The mobile-backend client: the current device's installation record, installation queries and pushes, over the
// services' HTTP server (ServiceClient.h). Saves and sends run on the services' worker thread; their completions
// run there too (as the hosted client's do on its own threads), never on the main thread. Without a services URL
// every save fails with code 0. Device tokens and payloads are never logged.
//
// Also the application icon's badge number, which the push code clears.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ios/JsonValue.h"

namespace ios {

struct BackendError {
    int64_t code = 0; // 409001: an installation with this device token exists already
    std::string message;
};
using BackendCompletion = std::function<void(const std::optional<BackendError>& error)>;

// The client's keys, chosen by the application at start-up (settings, never constants of the client).
void SetBackendKeys(std::string applicationKey, std::string clientKey);
std::string BackendApplicationKey();

class Installation {
public:
    static Installation& Current();

    // Any thread.
    void SetValue(const std::string& key, JsonValue value);
    std::optional<JsonValue> Value(const std::string& key) const;
    // The token as lower-case hexadecimal of the token bytes.
    void SetDeviceTokenFromData(const std::vector<uint8_t>& token);
    std::string DeviceToken() const;
    std::string ObjectId() const; // empty until the backend gave one
    void SetObjectId(const std::string& objectId);
    JsonValue Snapshot() const;
    // Saves a copy of the record as it is now; the completion (may be empty) runs on the worker thread.
    void SaveInBackground(BackendCompletion completion = {});
    // Forgets everything (a new process, tests).
    void Reset();

private:
    mutable std::mutex* m_Lock;
    JsonValue m_Record;
    Installation();
};

// Synchronous (call it off the main thread): the first installation whose device token is `token`.
std::optional<JsonValue> FindFirstInstallationWithDeviceToken(const std::string& token, BackendError* error);

// Sends a push in the background: `data` dictionary, message text and the installation condition (`where`).
void SendPushInBackground(JsonValue data, std::string message, JsonValue where, bool immediate);

void SetApplicationIconBadgeNumber(int32_t number);
int32_t ApplicationIconBadgeNumber();

} // namespace ios
