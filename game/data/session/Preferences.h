#pragma once

// The preference entries the data layer reads and clears ("support_url", "server_time_all", "is_all_receipt",
// ...). The store behind them is set at start-up (the game installs the engine's preference store); until then,
// and in tests, entries live in memory. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Preferences {
public:
    struct Backend {
        std::function<std::optional<std::string>(const std::string& key)> getString;
        std::function<void(const std::string& key, const std::string& value)> setString;
        std::function<void(const std::string& key)> deleteKey;
        std::function<std::optional<int32_t>(const std::string& key)> getInt;
        std::function<void(const std::string& key, int32_t value)> setInt;
    };
    // An empty backend returns to the in-memory store (which is then empty).
    static void SetBackend(Backend backend);

    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    static bool HasKey(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
};
