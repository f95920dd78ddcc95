#pragma once

#include <cstdint>
#include <string>

// The engine's preference store (script `PlayerPrefs`): typed values under text keys kept between runs. The
// platform layer owns the database and installs its store at start-up. Without a store nothing is remembered:
// reads give the default, setters report failure and the rest does nothing.
class PlayerPrefs {
public:
    struct Store {
        // Each getter is true with the value filled when the key holds a value of that type.
        bool (*getInt)(const char* key, int32_t* value) = nullptr;
        bool (*setInt)(const char* key, int32_t value) = nullptr;
        bool (*getFloat)(const char* key, float* value) = nullptr;
        bool (*setFloat)(const char* key, float value) = nullptr;
        bool (*getString)(const char* key, std::string* value) = nullptr;
        bool (*setString)(const char* key, const char* value) = nullptr;
        bool (*hasKey)(const char* key) = nullptr;
        void (*deleteKey)(const char* key) = nullptr;
        void (*deleteAll)() = nullptr;
        // Writes the changes to disk; false when that failed.
        bool (*sync)() = nullptr;
    };

    // The engine's own keys.
    static constexpr const char* kGraphicsQualityKey = "TavroGraphicsQuality";
    static constexpr const char* kStatsDoneKey = "StatsDone";

    // Null removes the store. The record is copied.
    static void SetStore(const Store* store);
    static bool HasStore();

    // A null key reads as missing and is never written.
    static int32_t GetInt(const char* key, int32_t defaultValue = 0);
    static bool SetInt(const char* key, int32_t value);
    static float GetFloat(const char* key, float defaultValue = 0.0f);
    static bool SetFloat(const char* key, float value);
    static std::string GetString(const char* key, const std::string& defaultValue = std::string());
    static bool SetString(const char* key, const char* value);
    static bool HasKey(const char* key);
    static void DeleteKey(const char* key);
    static void DeleteAll();
    static bool Sync();
};

// A string preference: the stored text when the key holds one, else the empty string.
std::string GetPreferenceString(const char* key);
void SetPreferenceString(const char* key, const std::string& value);
// Preference truth values: "yes" and "no" stored as text (compared exactly); anything else reads as the default.
bool GetPreferenceBool(const char* key, bool defaultValue);
void SetPreferenceBool(const char* key, bool value);
