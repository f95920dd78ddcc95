/*
 * Checks that preference calls made through Preferences arrive in a PlayerPrefs store backed by a
 * plain map, and that deleting a cache database succeeds once the engine hooks are installed. The
 * store's functions capture nothing, so the map they share sits at file scope. The store has to be
 * registered and the hooks installed before the first preference call. At the end the backend,
 * hooks and store are reset, because they outlive a single test.
 */
#include "game/data/session/EngineHooks.h"

#include "engine/core/utility/PlayerPrefs.h"
#include "game/data/db/Database.h"
#include "game/data/session/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace {

std::map<std::string, std::variant<int32_t, float, std::string>> g_HookPrefs;

// Writes through value just when the key exists and holds exactly type T. Asked for "support_url"
// as int32_t, it finds the string alternative, returns false and leaves the caller's variable
// alone, so the default 7 comes back.
template <class T> bool ReadHookPref(const char* key, T* value) {
    auto found = g_HookPrefs.find(key);
    if (found == g_HookPrefs.end() || !std::holds_alternative<T>(found->second))
        return false;
    *value = std::get<T>(found->second);
    return true;
}

} // namespace

TEST(EngineHooksTest, PreferencesReachThePlayerPreferenceStore) {
    g_HookPrefs.clear();
    PlayerPrefs::Store store;
    store.getInt = &ReadHookPref<int32_t>;
    store.getFloat = &ReadHookPref<float>;
    store.getString = &ReadHookPref<std::string>;
    // The comma operator stores first and then yields true, the success result the setter must
    // return.
    store.setInt = [](const char* key, int32_t value) { return g_HookPrefs[key] = value, true; };
    store.setFloat = [](const char* key, float value) { return g_HookPrefs[key] = value, true; };
    store.setString = [](const char* key, const char* value) { return g_HookPrefs[key] = std::string(value), true; };
    store.hasKey = [](const char* key) { return g_HookPrefs.count(key) != 0; };
    store.deleteKey = [](const char* key) { g_HookPrefs.erase(key); };
    store.deleteAll = [] { g_HookPrefs.clear(); };
    PlayerPrefs::SetStore(&store);

    GameDataHooks::InstallEngineHooks();
    Preferences::SetString("support_url", "https://example.invalid/help");
    EXPECT_EQ(std::get<std::string>(g_HookPrefs.at("support_url")), "https://example.invalid/help");
    EXPECT_TRUE(Preferences::HasKey("support_url"));
    Preferences::SetInt("is_all_receipt", 1);
    EXPECT_EQ(Preferences::GetInt("is_all_receipt", 7), 1);
    EXPECT_EQ(Preferences::GetInt("support_url", 7), 7); // a text entry is no integer
    Preferences::DeleteKey("support_url");
    EXPECT_FALSE(Preferences::HasKey("support_url"));
    EXPECT_EQ(Preferences::GetString("support_url", "none"), "none");

    // Removing the cache database also cleans the download cache (nothing cached here: it succeeds quietly).
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavro-hooks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TavroLibs::File::SetDataFolder(folder.string());
    {
        // The inner scope destroys the Database before its folder is removed.
        Database db;
        EXPECT_TRUE(db.delete_());
    }
    std::filesystem::remove_all(folder);
    Preferences::SetBackend({});
    Database::SetHooks({});
    // The registered store is a local variable, so its address must be withdrawn before it goes
    // out of scope.
    PlayerPrefs::SetStore(nullptr);
}
