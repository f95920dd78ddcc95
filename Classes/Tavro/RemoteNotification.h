#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ios/InputEvent.h"

// One received remote notification as the engine keeps it for scripts. This is the least the notification store
// needs; the push layer owns the record and may grow it.
struct RemoteNotificationRecord {
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string soundName;
    // Every payload entry outside "aps"; none when there was no such entry.
    std::optional<ios::Dictionary> userInfo;
};

// Builds a record from a payload. The platform's payloads are flat, so the "aps" dictionary's entries arrive as
// "aps.alert" (a text alert), "aps.alert.body", "aps.alert.show-view", "aps.badge" and "aps.sound"; other "aps."
// entries are ignored and every other entry goes to the user info. A badge that is not a whole 32-bit number is
// logged and left 0.
RemoteNotificationRecord ParseRemoteNotificationPayload(const ios::Dictionary& payload);

// The last registration failure's text, kept for scripts ("unknown error" when the failure had no text).
void SetRemoteNotificationRegistrationError(const std::string& error);
const std::string& GetRemoteNotificationRegistrationError();
