/*
 * Checks how JSON text becomes asset server URLs, a game server URL and a list of preferences, and
 * how a settings file and environment variables are combined. The first two tests hand literals
 * straight to the parser, while the last works on the process-wide settings. Those are read again
 * on ReloadServerSettings, so the last test reloads after changing the file or a variable and
 * before looking at the result.
 */
#include "engine/player/ServerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/TempDirectory.h"

TEST(ServerSettings, ReadsServersAndPresetPreferences) {
    ServerSettings s;
    std::string error;
    // A null entry still takes up its place in the list. The second URL is the thirteenth entry
    // and lands at index 12, and the repeated first URL is the fifteenth and lands at index 14.
    ASSERT_TRUE(ParseServerSettings(R"({"assetServers": [null, "http://127.0.0.1:4001/", null, null, null, null, null,
        null, null, null, null, null, "http://127.0.0.1:4002/assets/", null, "http://127.0.0.1:4001/"],
        "gameServer": "http://127.0.0.1:4003/api", "preferences": {"key9": 0, "ket6": 1, "note": "x"}})",
                                    s, error))
        << error;
    EXPECT_EQ(s.assetServerUrls[0], "");
    EXPECT_EQ(s.assetServerUrls[1], "http://127.0.0.1:4001/");
    EXPECT_EQ(s.assetServerUrls[12], "http://127.0.0.1:4002/assets/");
    EXPECT_EQ(s.assetServerUrls[14], "http://127.0.0.1:4001/");
    EXPECT_EQ(s.gameServerUrl, "http://127.0.0.1:4003/api");
    // Preferences keep the order of the document, so the checks below can go by index.
    ASSERT_EQ(s.preferences.size(), 3u);
    EXPECT_EQ(s.preferences[0].key, "key9");
    EXPECT_EQ(s.preferences[1].number, 1);
    EXPECT_TRUE(s.preferences[2].isText);
}

TEST(ServerSettings, RefusesMalformedSettingsWithAReason) {
    // The long row has fifteen nulls before its URL, making sixteen entries, one more than the
    // parser takes.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"assetServers": ["http://127.0.0.1:4001"]})", "ending in"}, // no final "/"
        {R"({"assetServers": ["ftp://127.0.0.1/"]})", "http"},           // another scheme
        {R"({"assetServers": ["http://a b/"]})", "http"},                // a blank inside
        {R"({"assetServers": [1]})", "http"},
        {R"({"assetServers": [null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,
            "http://x/"]})",
         "at most 15"},
        {R"({"gameServer": "127.0.0.1:4003"})", "gameServer"},
        {R"({"preferences": {"": 1}})", "plain key"},
        {R"({"preferences": {"key9": 1.5}})", "whole number"},
        {R"({"preferences": {"key9": true}})", "whole number"},
        {R"([])", "object"},
        {R"({"assetServers": )", ""},
    };
    for (const auto& c : cases) {
        // Fresh settings and a fresh error for each row, so a message left by an earlier row
        // cannot satisfy the check.
        ServerSettings s;
        std::string error;
        EXPECT_FALSE(ParseServerSettings(c.json, s, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}

TEST(ServerSettings, TheFileThenTheEnvironment) {
    TempDirectory folder;
    const std::string path = folder.Path() + "/servers.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reload reads it.
    std::ofstream(path) << R"({"assetServers": ["http://127.0.0.1:1/"], "gameServer": "http://127.0.0.1:2/api"})";
    setenv("TAVRO_SERVER_SETTINGS", path.c_str(), 1);
    // The file fills index 0 and the variable index 14, so finding both after the reload shows
    // that the sources are merged slot by slot.
    setenv("TAVRO_ASSET_SERVER_URL_14", "http://127.0.0.1:3/", 1);
    unsetenv("TAVRO_GAME_SERVER_URL");
    ReloadServerSettings();
    EXPECT_EQ(ServerSettingsPath(), path);
    EXPECT_EQ(GetServerSettings().assetServerUrls[0], "http://127.0.0.1:1/");
    EXPECT_EQ(GetServerSettings().assetServerUrls[14], "http://127.0.0.1:3/");
    EXPECT_EQ(GetServerSettings().gameServerUrl, "http://127.0.0.1:2/api");

    // A bad file is ignored as a whole (and logged); nothing names an outside host.
    std::ofstream(path, std::ios::trunc) << R"({"assetServers": ["nope"]})";
    unsetenv("TAVRO_ASSET_SERVER_URL_14");
    ReloadServerSettings();
    for (const std::string& url : GetServerSettings().assetServerUrls)
        EXPECT_EQ(url, "");
    EXPECT_EQ(GetServerSettings().gameServerUrl, "");
    // The settings outlive this test, so they are reloaded once the variable is gone and no longer
    // refer to this test's file.
    unsetenv("TAVRO_SERVER_SETTINGS");
    ReloadServerSettings();
}
