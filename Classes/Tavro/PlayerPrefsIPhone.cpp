/*
 * Connects PlayerPrefs to the user-defaults database. Install hands over one function per
 * operation. Reads pass through Lookup, which gives a typed value or nothing, and each getter
 * accepts only its own kind. Writes and single deletions go to the database under the rewritten
 * key, and no state is kept here.
 */
#include "Classes/Tavro/PlayerPrefsIPhone.h"

#include <cstring>
#include <optional>

#include "engine/core/utility/PlayerPrefs.h"
#include "platform/ios/UserDefaults.h"

namespace PlayerPrefsIPhone {
namespace {

// Distinct keys can meet in one entry: "a@b" and "a_b" are both stored as "a_b", so the later
// write wins.
std::string StoreKey(const char* key) {
    std::string result(key != nullptr ? key : "");
    for (char& c : result)
        if (c == '@')
            c = '_';
    return result;
}

// Null gives nothing, just as a missing key does, so the getters and HasKey need no null check for
// the key.
std::optional<ios::PreferenceValue> Lookup(const char* key) {
    if (key == nullptr)
        return std::nullopt;
    return ios::UserDefaults::Standard().ObjectForKey(StoreKey(key));
}

} // namespace

void Install() {
    PlayerPrefs::Store store;
    store.getInt = &GetInt;
    store.setInt = &SetInt;
    store.getFloat = &GetFloat;
    store.setFloat = &SetFloat;
    store.getString = &GetString;
    store.setString = &SetString;
    store.hasKey = &HasKey;
    store.deleteKey = &DeleteKey;
    store.deleteAll = &DeleteAll;
    store.sync = &Sync;
    PlayerPrefs::SetStore(&store);
}

bool SetInt(const char* key, int32_t value) {
    if (key == nullptr)
        return false;
    ios::UserDefaults::Standard().SetInteger(StoreKey(key), value);
    return true;
}

bool SetFloat(const char* key, float value) {
    if (key == nullptr)
        return false;
    ios::UserDefaults::Standard().SetFloat(StoreKey(key), value);
    return true;
}

bool SetString(const char* key, const char* value) {
    if (key == nullptr || value == nullptr)
        return false;
    ios::UserDefaults::Standard().SetString(StoreKey(key), value);
    return true;
}

bool GetInt(const char* key, int32_t* value) {
    std::optional<ios::PreferenceValue> stored = Lookup(key);
    // For a missing key or another kind, the caller's value is left untouched; the other getters
    // do the same.
    if (!stored || !stored->IsIntegerType())
        return false;
    *value = static_cast<int32_t>(stored->integer);
    return true;
}

bool GetFloat(const char* key, float* value) {
    std::optional<ios::PreferenceValue> stored = Lookup(key);
    if (!stored || !stored->IsFloatType())
        return false;
    *value = static_cast<float>(stored->real);
    return true;
}

bool GetString(const char* key, std::string* value) {
    std::optional<ios::PreferenceValue> stored = Lookup(key);
    if (!stored || stored->kind != ios::PreferenceValue::Kind::kString)
        return false;
    *value = stored->text;
    return true;
}

bool HasKey(const char* key) {
    // True for a value of any kind, so GetInt can still fail on a key that is present.
    return Lookup(key).has_value();
}

void DeleteKey(const char* key) {
    if (key != nullptr)
        ios::UserDefaults::Standard().RemoveObjectForKey(StoreKey(key));
}

void DeleteAll() {
    // Stored keys are used as they are, without StoreKey: rewriting an "a@b" that other code wrote
    // would miss that entry.
    ios::UserDefaults& defaults = ios::UserDefaults::Standard();
    // Every key goes, the engine's own ones and those other parts of the application wrote directly.
    for (const std::string& key : defaults.Keys())
        defaults.RemoveObjectForKey(key);
}

bool Sync() {
    return ios::UserDefaults::Standard().Synchronize();
}

} // namespace PlayerPrefsIPhone
