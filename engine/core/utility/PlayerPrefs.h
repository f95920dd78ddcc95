#pragma once

#include <cstdint>

// The engine's way into the preference store, which the platform layer owns and installs. Without a store nothing
// is remembered: reads give the default and writes report failure.
class PlayerPrefs {
public:
    struct Store {
        // True with `value` filled when the key holds an integer.
        bool (*getInt)(const char* key, int32_t* value) = nullptr;
        bool (*setInt)(const char* key, int32_t value) = nullptr;
    };

    // Null removes the store. The record is copied.
    static void SetStore(const Store* store);

    static int32_t GetInt(const char* key, int32_t defaultValue);
    // False when there is no store or it refused the value.
    static bool SetInt(const char* key, int32_t value);
};
