#pragma once

// Build constants of the game: the application version and its text, the addresses of the game server and of the
// publisher's web pages, the database passphrase and the ad-tracking event ids. Static only; main thread, except
// Db_Auth_Key, which the database worker also reads.
//
// Settings rather than constants (read once from the environment, or set by start-up from the player's
// configuration, each defaulting to the value the game ships with):
//   - the block-cipher key: TAVRO_CIPHER_KEY;
//   - the database passphrase: TAVRO_DB_AUTH_KEY (must stay the same for an existing cache file to stay readable;
//     never logged);
//   - the product API address (Game_Server_Url): "gameServer" of the player's server settings file
//     (engine/player/ServerSettings.h; TAVRO_GAME_SERVER_URL overrides it), or SetGameServerUrl; unset, loopback
//     ("http://127.0.0.1/api"), so no outside host is named in code;
//   - the hosts of the other addresses: TAVRO_OFFICIAL_SITE_HOST, TAVRO_PORTAL_HOST, TAVRO_SUPPORT_HOST,
//     TAVRO_HELP_HOST and TAVRO_STORE_URL.
// The paths and query keys of the addresses are fixed.

#include <cstdint>
#include <string>

class GameConfig {
public:
    GameConfig() = default;

    static constexpr const char* Localization_Japanese_String = "Japanese";
    static constexpr const char* Localization_English_String = "English";
    static constexpr int32_t Portway_Type_Id = 1;
    static constexpr int32_t App_Version = 10700;                            // major * 10000 + minor * 100 + patch
    static constexpr int32_t Cipher_Mode = 2;                                // electronic codebook; nothing reads it
    static constexpr int32_t Cipher_Key_Size = 128, Cipher_Block_Size = 128; // nothing reads them

    static constexpr int32_t AdTracking_Id_Name = 18355;         // a character has been created
    static constexpr int32_t AdTracking_Id_Tutorial = 18341;     // end of the tutorial (add-reward reply)
    static constexpr int32_t AdTracking_Id_FirstPayment = 18356; // purchase-finish reply
    static constexpr int32_t AdTracking_Id_Login = 18357;        // login reply
    static constexpr int32_t AdTracking_Id_Share = 36356;        // shared by mail, message, chat or social network
    static constexpr int32_t AdTracking_Id_Invite = 36357;       // an invite code was entered

    // The server environments the debug server selection offers; only Product takes effect in this build.
    enum class ServerEnvironment : int32_t {
        Development,
        SDevelopment2,
        SDevelopment3,
        CDevelopment2,
        CDevelopment3,
        Staging,
        Test,
        Test2,
        Test3,
        Check,
        Jdg,
        Pre,
        Product,
        Staging2
    };
    // "http://<host of the environment>/api"; the product address is the setting above.
    static std::string Game_Server_Url_Of(ServerEnvironment environment);
    // The base of every request address (each request's path follows it): the product API address.
    static std::string Game_Server_Url();
    // Start-up code (or a test) fixing the product API address before the first request; "" hands the choice back
    // to the settings file.
    static void SetGameServerUrl(std::string url);

    static std::string Official_Site_Url();
    static std::string Use_Policy_Url();
    static std::string Portway_Emark_Url();
    static std::string Support_Url();
    static std::string Help_Url();
    static std::string Store_Url();
    static std::string Portway_Inherit_Url_String();
    static std::string Portway_DataBackup_Url_String();

    // "major.minor.patch" of App_Version, plain decimal (1.7.0).
    static std::string getVersionString() { return VersionText(App_Version); }
    static std::string VersionText(int32_t version);
    static int32_t Version() { return App_Version; }
    // Accepted and ignored in this build: the product address stays.
    static void setConnectServerUrl(const std::string& url);
    static std::string getInhertUrl(const std::string& uuid);
    // The signed-in player's UUID must be known (DebugUtils::Assert); no player record is a NullReferenceException.
    static std::string getDataBackupUrl();

    // 16 lowercase letters (TAVRO_CIPHER_KEY, else the shipped key); nothing reads it. Never logged.
    static std::string Cipher_Key();
    static std::string Db_Auth_Key();
    static void SetDbAuthKey(std::string passphrase);
    // Start-up may set a host setting instead of the environment (names as above, without the prefix:
    // "OFFICIAL_SITE", "PORTAL", "SUPPORT", "HELP", "STORE_URL").
    static void SetHost(const std::string& name, std::string host);
};
