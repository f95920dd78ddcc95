/*
 * Loads the server addresses and preset preferences from a JSON file, lays environment overrides
 * on top and keeps the result in one process-wide slot. GetServerSettings fills the slot on first
 * use through ReloadServerSettings, which parses into a fresh object before replacing the old one.
 * ApplyServerSettingsPreferences later copies the preset keys into the preference store, so it has
 * to run after the store is installed.
 */
#include "engine/player/ServerSettings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log/Log.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "platform/ios/Device.h"
#include "platform/ios/JsonValue.h"

namespace {

bool IsBaseUrl(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 && url.size() > 8;
    const bool https = url.rfind("https://", 0) == 0 && url.size() > 9;
    if ((!http && !https) || url.back() != '/')
        return false;
    // Spaces and control characters are refused anywhere in the URL; bytes from 0x80 up pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

std::unique_ptr<ServerSettings>& SettingsSlot() {
    // Never destroyed: the engine's clean-up may reset it from an exit handler queued before it was made.
    static std::unique_ptr<ServerSettings>& settings = *new std::unique_ptr<ServerSettings>();
    return settings;
}

} // namespace

bool ParseServerSettings(const std::string& text, ServerSettings& out, std::string& error) {
    ios::JsonValue root;
    if (!ios::ParseJson(text, root, error))
        return false;
    if (root.type != ios::JsonValue::Type::kObject) {
        error = "the settings are not a JSON object";
        return false;
    }
    // Everything is gathered in a local object and moved to the caller at the end, so a failed
    // parse leaves `out` as it was.
    ServerSettings settings;
    if (const ios::JsonValue* list = root.Find("assetServers")) {
        // The length is checked before the loop because the list position indexes the fixed array
        // of URLs.
        if (list->type != ios::JsonValue::Type::kArray || list->array.size() > size_t(ServerSettings::kServerCount)) {
            error = "\"assetServers\" is a list of at most 15 base URLs";
            return false;
        }
        for (size_t i = 0; i < list->array.size(); ++i) {
            const ios::JsonValue& v = list->array[i];
            if (v.type == ios::JsonValue::Type::kNull)
                continue;
            if (v.type != ios::JsonValue::Type::kString || !IsBaseUrl(v.string)) {
                error = "asset server " + std::to_string(i) + " is not an http:// URL ending in \"/\"";
                return false;
            }
            settings.assetServerUrls[i] = v.string;
        }
    }
    if (const ios::JsonValue* game = root.Find("gameServer")) {
        // Only the scheme is checked here; unlike an asset server, the address needs no closing
        // slash.
        if (game->type != ios::JsonValue::Type::kString ||
            (game->string.rfind("http://", 0) != 0 && game->string.rfind("https://", 0) != 0)) {
            error = "\"gameServer\" is an http:// or https:// address";
            return false;
        }
        settings.gameServerUrl = game->string;
    }
    if (const ios::JsonValue* prefs = root.Find("preferences")) {
        if (prefs->type != ios::JsonValue::Type::kObject) {
            error = "\"preferences\" is an object of keys";
            return false;
        }
        for (const auto& [key, value] : prefs->object) {
            // A key has 1 to 64 bytes, none of them a control character. One bad key or value
            // refuses the whole text.
            bool safe = !key.empty() && key.size() <= 64;
            for (unsigned char c : key)
                safe = safe && c >= 0x20 && c != 0x7f;
            ServerSettings::Preference p;
            p.key = key;
            if (value.type == ios::JsonValue::Type::kString) {
                p.isText = true;
                p.text = value.string;
            } else if (value.type == ios::JsonValue::Type::kNumber && value.number == double((long long)value.number) &&
                       value.number >= -2147483648.0 && value.number <= 2147483647.0) {
                p.number = (long long)value.number;
            } else {
                safe = false;
            }
            if (!safe) {
                error = "preference \"" + key + "\" needs a plain key and a whole number or a text";
                return false;
            }
            settings.preferences.push_back(std::move(p));
        }
    }
    out = std::move(settings);
    return true;
}

std::string ServerSettingsPath() {
    const char* path = std::getenv("TAVRO_SERVER_SETTINGS");
    // A variable that is set but empty counts as unset.
    if (path != nullptr && *path != '\0')
        return path;
    return ios::HomeDirectory() + "/servers.json";
}

// Replaces the object in the slot, so a reference obtained earlier from GetServerSettings must not
// be used after this call.
void ReloadServerSettings() {
    auto settings = std::make_unique<ServerSettings>();
    const std::string path = ServerSettingsPath();
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened is no error: the settings start empty and the environment may
    // still fill them.
    if (in) {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!ParseServerSettings(text, *settings, error)) {
            const std::string message = "The server settings " + path + " are ignored: " + error;
            ErrorString(message.c_str());
            *settings = ServerSettings();
        }
    }
    for (int i = 0; i < ServerSettings::kServerCount; ++i) {
        const std::string name = "TAVRO_ASSET_SERVER_URL_" + std::to_string(i);
        const char* value = std::getenv(name.c_str());
        // An override of the wrong form is passed over without a message, and the file's entry for
        // that index stays.
        if (value != nullptr && IsBaseUrl(value))
            settings->assetServerUrls[i] = value;
    }
    const char* game = std::getenv("TAVRO_GAME_SERVER_URL");
    // Any text that is not empty replaces the file's address; its form is not checked.
    if (game != nullptr && *game != '\0')
        settings->gameServerUrl = game;
    SettingsSlot() = std::move(settings);
}

const ServerSettings& GetServerSettings() {
    if (!SettingsSlot())
        ReloadServerSettings();
    return *SettingsSlot();
}

int ApplyServerSettingsPreferences() {
    // Without a store nothing is written and the answer is 0; a later call can still apply the
    // keys.
    if (!PlayerPrefs::HasStore())
        return 0;
    int written = 0;
    for (const ServerSettings::Preference& p : GetServerSettings().preferences) {
        // The parser accepted only numbers within the 32-bit range, so this cast loses nothing.
        const bool ok = p.isText ? PlayerPrefs::SetString(p.key.c_str(), p.text.c_str())
                                 : PlayerPrefs::SetInt(p.key.c_str(), static_cast<int32_t>(p.number));
        written += ok ? 1 : 0;
    }
    // One sync covers all keys, and it is skipped when no write succeeded.
    if (written > 0)
        PlayerPrefs::Sync();
    return written;
}
