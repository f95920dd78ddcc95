#pragma once

// Build constants of the game that the data layer needs. The database passphrase is a setting: read once from the
// environment (TAVRO_DB_AUTH_KEY) or set by the start-up code from the player's configuration, defaulting to the
// value the game ships with. It must stay the same for an existing cache file to remain readable, and it is never
// logged.

#include <string>

class GameConfig {
public:
    static std::string Db_Auth_Key();
    static void SetDbAuthKey(std::string passphrase);
};
