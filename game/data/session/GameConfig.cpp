#include "game/data/session/GameConfig.h"

#include <cstdlib>
#include <mutex>

namespace {

// The shipped passphrase ("0x" and 32 letters and digits); replaced by the setting when one is given.
constexpr const char* kShippedDbAuthKey = "0x7Qm2Rk9VbT4nWc8LpX3sHd6JfZ1gYa5E";

std::mutex& ConfigMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& DbAuthKeySlot() {
    static std::string key = [] {
        const char* fromEnvironment = std::getenv("TAVRO_DB_AUTH_KEY");
        return std::string(fromEnvironment && *fromEnvironment ? fromEnvironment : kShippedDbAuthKey);
    }();
    return key;
}

} // namespace

std::string GameConfig::Db_Auth_Key() {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    return DbAuthKeySlot();
}

void GameConfig::SetDbAuthKey(std::string passphrase) {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    DbAuthKeySlot() = std::move(passphrase);
}
