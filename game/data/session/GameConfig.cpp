/*
 * Supplies the game's addresses, version text and key settings. Changeable settings live in
 * function-local statics that take their environment value or shipped default on first use and can
 * be replaced by the setters afterwards. One mutex guards these slots, and readers get copies, so
 * no reference to a slot leaves the lock. Address methods join a host from its slot with a fixed
 * path; the two portal formats also pass through PortalFormat, which fills in the UUID and type
 * id. The product server address has its own order of precedence: an explicit setting, then the
 * player's server settings, then loopback.
 */
#include "game/data/session/GameConfig.h"

#include "engine/player/ServerSettings.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/DebugUtils.h"
#include "game/data/util/Logger.h"
#include "game/data/util/UriEscape.h"
#include "platform/runtime/Exception.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace {

// The shipped passphrase ("0x" and 32 letters and digits); replaced by the setting when one is given.
constexpr const char* kShippedDbAuthKey = "0x7Qm2Rk9VbT4nWc8LpX3sHd6JfZ1gYa5E";

// The shipped block-cipher key (16 lowercase letters); nothing reads it.
constexpr const char* kShippedCipherKey = "qzmvhtrkwplsdnfy";

// Guards the passphrase, host and server address slots. The slot functions return references and
// do not lock, so their callers must hold this mutex. It is not recursive: calling Host or
// Db_Auth_Key while holding it would deadlock.
std::mutex& ConfigMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset and gives the fallback.
    return value && *value ? value : fallback;
}

std::string& DbAuthKeySlot() {
    // The environment is consulted on the first call only; changing the variable later has no
    // effect, whereas SetDbAuthKey still replaces the value.
    static std::string key = FromEnvironment("TAVRO_DB_AUTH_KEY", kShippedDbAuthKey);
    return key;
}

// Host settings by name, each read from TAVRO_<name> once.
std::map<std::string, std::string>& HostSlots() {
    // STORE_URL holds a complete address, scheme included; the other four hold bare hosts that the
    // address methods place between scheme and path.
    static std::map<std::string, std::string> hosts = {
        {"OFFICIAL_SITE", FromEnvironment("TAVRO_OFFICIAL_SITE_HOST", "www.tovrin1-game.test")},
        {"PORTAL", FromEnvironment("TAVRO_PORTAL_HOST", "portway.tovrin1-game.test")},
        {"SUPPORT", FromEnvironment("TAVRO_SUPPORT_HOST", "support.tovrin1-game.test")},
        {"HELP", FromEnvironment("TAVRO_HELP_HOST", "help.tovrin1-game.test")},
        {"STORE_URL", FromEnvironment("TAVRO_STORE_URL", "https://apps.store.test/app/tovrin1")},
    };
    return hosts;
}

// Set by start-up code or a test; unset, the player's server settings decide.
std::optional<std::string>& GameServerUrlSlot() {
    static std::optional<std::string> url;
    return url;
}

std::string Host(const char* name) {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    // Returns a copy made under the lock. The subscript inserts an empty entry for an unknown
    // name, so a misspelt name yields an empty host instead of an error.
    return HostSlots()[name];
}

// The portal formats: {0} the UUID, {1} the type id.
std::string PortalFormat(const std::string& format, const std::string& uuid) {
    // One pass over the format; inserted text is not scanned again, so braces in a UUID are never
    // taken for a placeholder. "UUID={0}&type={1}" with "ab" becomes "UUID=ab&type=1".
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += EscapeUriData(uuid); // a server's id: escaped, it cannot change the query
            // Two here plus the loop's own step skip the three characters of the placeholder.
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += std::to_string(GameConfig::Portway_Type_Id);
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

std::string GameConfig::Game_Server_Url_Of(ServerEnvironment environment) {
    // Indexed by the enum value, so the order must match ServerEnvironment. The "product" entry is
    // not used for an address, as that case returns earlier, but it keeps "staging2" at index 13.
    static const char* const names[] = {
        "development", "sdevelopment2", "sdevelopment3", "cdevelopment2", "cdevelopment3", "staging", "test",
        "test2",       "test3",         "check",         "jdg",           "pre",           "product", "staging2"};
    if (environment == ServerEnvironment::Product) {
        {
            // The inner scope releases the mutex before GetServerSettings is called, so the lock
            // is not held during that lookup.
            std::lock_guard<std::mutex> lock(ConfigMutex());
            if (GameServerUrlSlot())
                return *GameServerUrlSlot();
        }
        // The player's server settings file (or TAVRO_GAME_SERVER_URL) is the one place the address comes from, so
        // the run scripts point every request at their loopback server; unset, no outside host is named.
        const std::string configured = GetServerSettings().gameServerUrl;
        return configured.empty() ? "http://127.0.0.1/api" : configured;
    }
    return std::string("http://") + names[int32_t(environment)] + ".api.tovrin1-game.test/api";
}

std::string GameConfig::Game_Server_Url() {
    return Game_Server_Url_Of(ServerEnvironment::Product);
}
std::string GameConfig::Official_Site_Url() {
    return "http://" + Host("OFFICIAL_SITE") + "/";
}
std::string GameConfig::Use_Policy_Url() {
    return "http://" + Host("OFFICIAL_SITE") + "/terms/";
}
std::string GameConfig::Portway_Emark_Url() {
    return "http://" + Host("PORTAL") + "/?utm_source=tovrin1&utm_medium=app";
}
std::string GameConfig::Support_Url() {
    return "https://" + Host("SUPPORT") + "/main.php?la=0&id=10121";
}
std::string GameConfig::Help_Url() {
    return "http://" + Host("HELP") + "/";
}
std::string GameConfig::Store_Url() {
    return Host("STORE_URL");
}
std::string GameConfig::Portway_Inherit_Url_String() {
    // Still a format: the placeholders stay in the returned text until getInhertUrl fills them.
    return "https://" + Host("PORTAL") + "/acct/35/update/top?UUID={0}&type={1}";
}
std::string GameConfig::Portway_DataBackup_Url_String() {
    return "https://" + Host("PORTAL") + "/acct/35/reg/top?UUID={0}&type={1}";
}

std::string GameConfig::VersionText(int32_t version) {
    // Each step removes the part already found: 10700 gives major 1, then 700 / 100 = 7, then 0,
    // hence "1.7.0"; 12345 gives "1.23.45". Minor and patch have two decimal digits each.
    int32_t major = version / 10000;
    int32_t minor = (version - major * 10000) / 100;
    int32_t patch = version - major * 10000 - minor * 100;
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

void GameConfig::setConnectServerUrl(const std::string& url) {
    Logger::info("[GameConfig] Not supported SetConnectServerUrl() for product build => " + url);
}

std::string GameConfig::getInhertUrl(const std::string& uuid) {
    return PortalFormat(Portway_Inherit_Url_String(), uuid);
}

std::string GameConfig::getDataBackupUrl() {
    gv* g = gv::Instance();
    if (!g || !g->My)
        throw System::NullReferenceException();
    // The UUID is an optional that the next statement dereferences, so it has to hold a value by
    // then.
    DebugUtils::Assert(g->My->Uuid.has_value());
    return PortalFormat(Portway_DataBackup_Url_String(), *g->My->Uuid);
}

std::string GameConfig::Cipher_Key() {
    // Initialised once and then constant, which is why this getter needs no lock.
    static const std::string key = FromEnvironment("TAVRO_CIPHER_KEY", kShippedCipherKey);
    return key;
}

std::string GameConfig::Db_Auth_Key() {
    // The database worker may read while start-up code sets the passphrase, so the copy is made
    // under the lock.
    std::lock_guard<std::mutex> lock(ConfigMutex());
    return DbAuthKeySlot();
}

void GameConfig::SetDbAuthKey(std::string passphrase) {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    DbAuthKeySlot() = std::move(passphrase);
}

void GameConfig::SetGameServerUrl(std::string url) {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    // Empty clears the slot instead of being stored, because a set slot is returned as it is and
    // would give requests an empty base address.
    if (url.empty())
        GameServerUrlSlot().reset();
    else
        GameServerUrlSlot() = std::move(url);
}

void GameConfig::SetHost(const std::string& name, std::string host) {
    std::lock_guard<std::mutex> lock(ConfigMutex());
    // HostSlots loads the environment values first, so a host set here wins even when this is the
    // first access. A name outside the five known ones is stored but read by no address method.
    HostSlots()[name] = std::move(host);
}
