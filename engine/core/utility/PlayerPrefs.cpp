/*
 * Forwards each preference call to a function table kept in one file-wide record, testing the
 * arguments and the table entry first. Each call tests its own entry, so a partly filled table
 * works for the entries it has. The record has no lock, so SetStore must not run while another
 * thread uses the preferences.
 */
#include "engine/core/utility/PlayerPrefs.h"

namespace {
// Begins with null entries, so calls made before SetStore behave as if there were no store.
PlayerPrefs::Store s_Store;
} // namespace

void PlayerPrefs::SetStore(const Store* store) {
    s_Store = store != nullptr ? *store : Store();
}

bool PlayerPrefs::HasStore() {
    // getInt alone stands for the whole table: a store without it counts as absent here even if
    // other entries are set.
    return s_Store.getInt != nullptr;
}

int32_t PlayerPrefs::GetInt(const char* key, int32_t defaultValue) {
    int32_t value = 0;
    // The local is returned only when the getter reports success, so a value left behind by a
    // failed read does not replace the default.
    if (key != nullptr && s_Store.getInt != nullptr && s_Store.getInt(key, &value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetInt(const char* key, int32_t value) {
    return key != nullptr && s_Store.setInt != nullptr && s_Store.setInt(key, value);
}

float PlayerPrefs::GetFloat(const char* key, float defaultValue) {
    float value = 0.0f;
    if (key != nullptr && s_Store.getFloat != nullptr && s_Store.getFloat(key, &value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetFloat(const char* key, float value) {
    return key != nullptr && s_Store.setFloat != nullptr && s_Store.setFloat(key, value);
}

std::string PlayerPrefs::GetString(const char* key, const std::string& defaultValue) {
    std::string value;
    if (key != nullptr && s_Store.getString != nullptr && s_Store.getString(key, &value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetString(const char* key, const char* value) {
    return key != nullptr && value != nullptr && s_Store.setString != nullptr && s_Store.setString(key, value);
}

bool PlayerPrefs::HasKey(const char* key) {
    return key != nullptr && s_Store.hasKey != nullptr && s_Store.hasKey(key);
}

void PlayerPrefs::DeleteKey(const char* key) {
    if (key != nullptr && s_Store.deleteKey != nullptr)
        s_Store.deleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (s_Store.deleteAll != nullptr)
        s_Store.deleteAll();
}

bool PlayerPrefs::Sync() {
    return s_Store.sync != nullptr && s_Store.sync();
}

std::string GetPreferenceString(const char* key) {
    return PlayerPrefs::GetString(key, std::string());
}

void SetPreferenceString(const char* key, const std::string& value) {
    // No length goes along, so the text ends at its first zero byte. The setter's result is
    // dropped.
    PlayerPrefs::SetString(key, value.c_str());
}

bool GetPreferenceBool(const char* key, bool defaultValue) {
    // A missing key reads as the empty string, which matches neither word and so gives the
    // default.
    const std::string value = GetPreferenceString(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetPreferenceBool(const char* key, bool value) {
    PlayerPrefs::SetString(key, value ? "yes" : "no");
}
