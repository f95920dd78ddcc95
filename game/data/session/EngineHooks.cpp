/*
 * Connects the preference and database layers to the engine by handing each a set of callbacks.
 * Installing them reads and clears nothing; the work happens when a callback is called. Failed
 * writes and an incomplete cache clean are logged as warnings and not reported to the caller.
 */
#include "game/data/session/EngineHooks.h"

#include "engine/core/log/Log.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/bundles/CachingManager.h"
#include "game/data/db/Database.h"
#include "game/data/session/Preferences.h"

namespace GameDataHooks {

void InstallEngineHooks() {
    Preferences::Backend backend;
    backend.getString = [](const std::string& key) -> std::optional<std::string> {
        // Keeps a missing key apart from a stored empty string, which is returned as a value.
        if (!PlayerPrefs::HasKey(key.c_str()))
            return std::nullopt;
        return PlayerPrefs::GetString(key.c_str());
    };
    backend.setString = [](const std::string& key, const std::string& value) {
        if (!PlayerPrefs::SetString(key.c_str(), value.c_str()))
            WarningString(("[Preferences] could not store " + key).c_str());
    };
    backend.deleteKey = [](const std::string& key) { PlayerPrefs::DeleteKey(key.c_str()); };
    backend.getInt = [](const std::string& key) -> std::optional<int32_t> {
        // The store answers the default for an entry of another kind: two defaults tell whether it holds an int.
        int32_t a = PlayerPrefs::GetInt(key.c_str(), 0), b = PlayerPrefs::GetInt(key.c_str(), 1);
        // A stored 7 reads as 7 and 7 and is returned; a missing key reads as 0 and 1 and gives
        // nullopt. With one default, a stored 0 would look missing.
        if (a != b)
            return std::nullopt;
        return a;
    };
    backend.setInt = [](const std::string& key, int32_t value) {
        if (!PlayerPrefs::SetInt(key.c_str(), value))
            WarningString(("[Preferences] could not store " + key).c_str());
    };
    Preferences::SetBackend(std::move(backend));

    Database::SetHooks({[] {
        if (!GetCachingManager().GetCurrentCache().CleanCache())
            WarningString("[Database] the download cache was not fully cleaned");
    }});
}

} // namespace GameDataHooks
