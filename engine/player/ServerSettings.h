#pragma once

// Where the player finds its servers, read from one settings file that the game-server client and the game's
// download service both use, so a test or the run script points the whole player at loopback servers without a code
// edit. The file is "servers.json" in the player's home folder (platform home, $TAVRO_HOME), or the file
// $TAVRO_SERVER_SETTINGS names:
//
//   {"assetServers": ["http://127.0.0.1:8001/", ...],   up to 15 base URLs by server index (null: unset)
//    "gameServer": "http://127.0.0.1:8002/api",           the game server's base address
//    "preferences": {"key9": 0, "ket6": 0, "key16": 14}}  preference keys preset at start-up (integers or texts)
//
// An asset-server URL must be an "http://" or "https://" URL ending in "/"; an entry of another form is refused with
// the file. The environment overrides single entries: $TAVRO_ASSET_SERVER_URL_<index> and $TAVRO_GAME_SERVER_URL.
// Nothing here names an outside host: an unset server stays unset. Read once, on first use; main thread.

#include <array>
#include <string>
#include <utility>
#include <vector>

struct ServerSettings {
    static constexpr int kServerCount = 15;
    std::array<std::string, kServerCount> assetServerUrls; // "" when unset
    std::string gameServerUrl;                             // "" when unset
    struct Preference {
        std::string key;
        bool isText = false;
        long long number = 0;
        std::string text;
    };
    std::vector<Preference> preferences;
};

// Parses one settings text. False with the reason for malformed JSON, a URL of the wrong form, an index out of range
// or a preference key that is empty or holds control characters.
bool ParseServerSettings(const std::string& text, ServerSettings& out, std::string& error);

// The file's path: $TAVRO_SERVER_SETTINGS, else "servers.json" in the home folder.
std::string ServerSettingsPath();

// The settings in force: the file (when present and valid; a bad file is logged and ignored), then the
// environment's overrides. Loaded on the first call; ReloadServerSettings reads again (tests).
const ServerSettings& GetServerSettings();
void ReloadServerSettings();

// Writes the settings' preference keys into the preference store (once the store is installed; the shell calls it
// at start-up). Answers how many were written.
int ApplyServerSettingsPreferences();
