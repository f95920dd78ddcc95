/*
 * Keeps preferences in one static map and hands the engine a table of functions that read and
 * write it.
 */
#include "tests/game/uikit/KitPrefsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/utility/PlayerPrefs.h"

namespace UIKitTests {
namespace {

std::map<std::string, std::variant<int32_t, float, std::string>> s_Values;

// A value stored under another type counts as missing: after setInt, getFloat on that key returns
// false and leaves `value` untouched.
template <class T> bool Read(const char* key, T* value) {
    auto found = s_Values.find(key);
    if (found == s_Values.end() || !std::holds_alternative<T>(found->second))
        return false;
    *value = std::get<T>(found->second);
    return true;
}

const PlayerPrefs::Store& MemoryStore() {
    static const PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getInt = &Read<int32_t>;
        s.getFloat = &Read<float>;
        s.getString = &Read<std::string>;
        // The comma operator stores first and then yields true, so a write always reports success;
        // a new type replaces the old value.
        s.setInt = [](const char* key, int32_t value) { return s_Values[key] = value, true; };
        s.setFloat = [](const char* key, float value) { return s_Values[key] = value, true; };
        s.setString = [](const char* key, const char* value) { return s_Values[key] = std::string(value), true; };
        s.hasKey = [](const char* key) { return s_Values.count(key) != 0; };
        s.deleteKey = [](const char* key) { s_Values.erase(key); };
        s.deleteAll = [] { s_Values.clear(); };
        s.sync = [] { return true; };
        return s;
    }();
    return store;
}

} // namespace

void InstallMemoryPrefs() {
    s_Values.clear();
    PlayerPrefs::SetStore(&MemoryStore());
}

void RemoveMemoryPrefs() {
    // The store is taken out first, so nothing reads through it while the map is emptied.
    PlayerPrefs::SetStore(nullptr);
    s_Values.clear();
}

} // namespace UIKitTests
