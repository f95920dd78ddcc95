/*
 * Sends a preference call to the matching hook of the installed backend, or to an in-memory map
 * when that hook is empty. The choice is made anew on each call. Strings and integers live in
 * separate maps, so one key can hold both.
 */
#include "game/data/session/Preferences.h"

#include <map>

namespace {

struct PreferenceState {
    Preferences::Backend backend;
    std::map<std::string, std::string> memory;
    std::map<std::string, int32_t> memoryInts;
};

// Built on first use, so a call made during static initialisation of another source still finds it
// ready.
PreferenceState& State() {
    static PreferenceState state;
    return state;
}

} // namespace

void Preferences::SetBackend(Backend backend) {
    // The maps are emptied too, so old in-memory entries cannot reappear when an empty backend is
    // set later.
    State().backend = std::move(backend);
    State().memory.clear();
    State().memoryInts.clear();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = State();
    // The default stands in for a missing key; a stored empty string is returned as it is.
    if (s.backend.getString) return s.backend.getString(key).value_or(defaultValue);
    auto it = s.memory.find(key);
    return it == s.memory.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(const std::string& key) {
    auto& s = State();
    if (s.backend.getString) return s.backend.getString(key).has_value();
    return s.memory.count(key) != 0;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    auto& s = State();
    if (s.backend.setString) s.backend.setString(key, value);
    else s.memory[key] = value;
}

void Preferences::DeleteKey(const std::string& key) {
    auto& s = State();
    if (s.backend.deleteKey) {
        s.backend.deleteKey(key);
    } else {
        s.memory.erase(key);
        s.memoryInts.erase(key);
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
    auto& s = State();
    if (s.backend.getInt) return s.backend.getInt(key).value_or(defaultValue);
    auto it = s.memoryInts.find(key);
    return it == s.memoryInts.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    auto& s = State();
    if (s.backend.setInt) s.backend.setInt(key, value);
    else s.memoryInts[key] = value;
}
