#pragma once

// Settings of the game-server client, read once from the environment or set by start-up code, each defaulting to
// the value the game ships with:
// - the payload key (TAVRO_PAYLOAD_KEY): 16 characters that key the AES of every request and reply; client and
//   server must agree. Never logged.
// - the application version text and number the requests carry.
// The caps guard against a hostile or broken server: reply bodies beyond MaxReplyBytes end the exchange as a
// failure, and no reply inflates beyond MaxInflatedBytes.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

class NetworkSettings {
public:
    static std::string PayloadKey();
    static void SetPayloadKey(std::string key);

    static constexpr size_t MaxReplyBytes = 8u << 20;
    static constexpr size_t MaxInflatedBytes = 32u << 20;

    // Plain http is allowed only to the loopback host (127.0.0.1, ::1, localhost); everything else must be https.
    static bool IsAllowedUrl(const std::string& url);
};
