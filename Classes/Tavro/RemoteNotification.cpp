#include "Classes/Tavro/RemoteNotification.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/log/Log.h"

namespace {

std::string s_RegistrationError;

bool ReadBool(const std::string& text, bool fallback) {
    if (text == "1" || text == "true" || text == "yes" || text == "YES")
        return true;
    if (text == "0" || text == "false" || text == "no" || text == "NO")
        return false;
    return fallback;
}

} // namespace

RemoteNotificationRecord ParseRemoteNotificationPayload(const ios::Dictionary& payload) {
    RemoteNotificationRecord record;
    for (const auto& [key, value] : payload) {
        if (key == "aps.alert" || key == "aps.alert.body") {
            // A body inside an alert dictionary wins over a plain alert text.
            if (key == "aps.alert.body" || payload.count("aps.alert.body") == 0)
                record.alertBody = value;
        } else if (key == "aps.alert.show-view") {
            record.showView = ReadBool(value, record.showView);
        } else if (key == "aps.badge") {
            char* end = nullptr;
            errno = 0;
            long long badge = std::strtoll(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || badge < INT32_MIN || badge > INT32_MAX)
                ErrorString("Remote notification: the badge is not a whole number; using 0");
            else
                record.badge = static_cast<int32_t>(badge);
        } else if (key == "aps.sound") {
            record.soundName = value;
        } else if (key.rfind("aps.", 0) != 0 && key != "aps") {
            if (!record.userInfo)
                record.userInfo.emplace();
            (*record.userInfo)[key] = value;
        }
    }
    return record;
}

void SetRemoteNotificationRegistrationError(const std::string& error) {
    s_RegistrationError = error.empty() ? "unknown error" : error;
}

const std::string& GetRemoteNotificationRegistrationError() {
    return s_RegistrationError;
}
