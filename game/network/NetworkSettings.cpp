/*
 * Holds the payload key in a lazily filled slot and decides which URLs the client may contact. The
 * first read fixes the key from the environment or the fallback, unless SetPayloadKey ran before
 * it; the URL check keeps no state.
 */
#include "game/network/NetworkSettings.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<std::string>& PayloadKeySetting() {
    static std::optional<std::string> value;
    return value;
}

// A variable that is set but empty counts as unset.
std::string FromEnvironment(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

std::string NetworkSettings::PayloadKey() {
    if (!PayloadKeySetting())
        PayloadKeySetting() = FromEnvironment("TAVRO_PAYLOAD_KEY", "3e81a2c7d09b4f6e");
    return *PayloadKeySetting();
}
void NetworkSettings::SetPayloadKey(std::string key) {
    PayloadKeySetting() = std::move(key);
}

bool NetworkSettings::IsAllowedUrl(const std::string& url) {
    // Must exceed the prefix's 8 characters, so a bare scheme is refused.
    if (StartsWith(url, "https://"))
        return url.size() > 8;
    if (!StartsWith(url, "http://"))
        return false;
    // The authority ends at the first '/', '?' or '#'; user information is not accepted on plain http.
    std::string rest = url.substr(7);
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos)
        return false;
    std::string host;
    // An IPv6 host holds colons itself, so the port is looked for only after the closing bracket:
    // [::1]:80 gives [::1].
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        host = authority.substr(0, close + 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':')
            return false;
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    // The whole host must match; a longer name that merely begins with localhost is refused.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}
