#include "engine/core/utility/PlayerPrefs.h"

namespace {
PlayerPrefs::Store s_Store;
} // namespace

void PlayerPrefs::SetStore(const Store* store) {
    s_Store = store != nullptr ? *store : Store();
}

int32_t PlayerPrefs::GetInt(const char* key, int32_t defaultValue) {
    int32_t value = 0;
    if (s_Store.getInt != nullptr && s_Store.getInt(key, &value))
        return value;
    return defaultValue;
}

bool PlayerPrefs::SetInt(const char* key, int32_t value) {
    return s_Store.setInt != nullptr && s_Store.setInt(key, value);
}
