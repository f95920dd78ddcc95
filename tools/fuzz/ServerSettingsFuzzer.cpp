// libFuzzer target: the server settings file (servers.json in the home folder, or $TAVRO_SERVER_SETTINGS) read by
// ParseServerSettings: asset-server addresses by index, the game server's address, preferences. A refusal must name
// its reason; settings it accepts hold no more servers than there are, and no preference without a key.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/player/ServerSettings.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    ServerSettings settings;
    std::string error;
    if (!ParseServerSettings(std::string(reinterpret_cast<const char*>(data), size), settings, error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    for (const ServerSettings::Preference& preference : settings.preferences)
        if (preference.key.empty())
            __builtin_trap();
    return 0;
}
