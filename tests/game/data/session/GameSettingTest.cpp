// Build constants and the player's options over an empty in-memory preference store.
#include "game/data/session/GameSetting.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

namespace {

// Preferences, the session object and the platform hooks are all global, so each test starts with
// an empty store and a new session and puts them back afterwards. Resetting the hooks matters
// because one test installs a language function.
class GameSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::SetBackend({}); // a fresh in-memory store
        gv::Create();
    }
    void TearDown() override {
        gv::Destroy();
        Preferences::SetBackend({});
        SetApplicationPlatformHooks({});
    }
};

// A plain function, so that its address can serve as the systemLanguage hook.
int32_t JapaneseDevice() {
    return 22;
}

} // namespace

TEST(GameConfigTest, VersionTextAndAddresses) {
    EXPECT_EQ(GameConfig::getVersionString(), "1.7.0");
    // Two decimal digits each for the minor and patch parts: 21005 is 2 * 10000 + 10 * 100 + 5.
    EXPECT_EQ(GameConfig::VersionText(21005), "2.10.5");
    EXPECT_EQ(GameConfig::Version(), 10700);

    std::string product = GameConfig::Game_Server_Url();
    GameConfig::setConnectServerUrl("http://elsewhere.test/api");
    EXPECT_EQ(GameConfig::Game_Server_Url(), product); // ignored in this build
    EXPECT_EQ(product.substr(product.size() - 4), "/api");
    const std::string key = GameConfig::Cipher_Key();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);

    // The host is looked up by name when an address is built, so this replacement shows up in both
    // account addresses below.
    GameConfig::SetHost("PORTAL", "portal.example.test");
    EXPECT_EQ(GameConfig::getInhertUrl("U-1"), "https://portal.example.test/acct/35/update/top?UUID=U-1&type=1");
    // The id is the server's text: a separator or a space in it stays inside the UUID value.
    EXPECT_EQ(GameConfig::getInhertUrl("a&type=9#x y/\xc3\xa9"),
              "https://portal.example.test/acct/35/update/top?UUID=a%26type%3D9%23x%20y%2F%C3%A9&type=1");
    EXPECT_NE(GameConfig::Support_Url().find("/main.php?la=0&id=10121"), std::string::npos);

    // Unlike the first address, which is handed its id, this one reads the id from the player
    // record in the session. The three steps go from no session, to a record without an id, to a
    // usable id.
    EXPECT_THROW(GameConfig::getDataBackupUrl(), System::NullReferenceException); // no gv, no player record
    gv::Create();
    gv::Instance()->My = std::make_shared<::User>();
    EXPECT_THROW(GameConfig::getDataBackupUrl(), System::Exception); // no UUID
    gv::Instance()->My->Uuid = "U-2";
    EXPECT_EQ(GameConfig::getDataBackupUrl(), "https://portal.example.test/acct/35/reg/top?UUID=U-2&type=1");
    // The id is escaped here as well: the question mark becomes %3F and cannot start a new query
    // part.
    gv::Instance()->My->Uuid = "U?2";
    EXPECT_EQ(GameConfig::getDataBackupUrl(), "https://portal.example.test/acct/35/reg/top?UUID=U%3F2&type=1");
    gv::Destroy();
}

TEST_F(GameSettingTest, EmptyStoreDefaults) {
    EXPECT_EQ(GameSetting::BgmVolume(), 100);
    EXPECT_EQ(GameSetting::SeVolume(), 100);
    EXPECT_EQ(GameSetting::VoiceVolume(), 100);
    EXPECT_FALSE(GameSetting::GyroSensor());
    EXPECT_TRUE(GameSetting::PushNotification());
    EXPECT_TRUE(GameSetting::PushRescue());
    EXPECT_FALSE(GameSetting::PushNotificationOsSetting());
    EXPECT_EQ(GameSetting::ServerTimeAll(), "");
    EXPECT_EQ(GameSetting::LocalizationLanguage(), "English");
    ApplicationPlatformHooks hooks;
    hooks.systemLanguage = &JapaneseDevice;
    SetApplicationPlatformHooks(hooks);
    EXPECT_EQ(GameSetting::LocalizationLanguage(), "Japanese");
    // Relies on the menu values running without gaps from 0 to Others. With nothing stored, each
    // explanation counts as still to be shown.
    for (int m = 0; m <= int(GameSetting::Menu::Others); ++m)
        EXPECT_TRUE(GameSetting::ExplanationMenu.get(GameSetting::Menu(m)));

    GameSetting::ExplanationMenu.set(GameSetting::Menu::Shop, false);
    // The default of -1 tells a stored 0 apart from a missing key. The key ends in the menu
    // entry's name.
    EXPECT_EQ(Preferences::GetInt("tutorial_explanation_Shop", -1), 0);
    EXPECT_FALSE(GameSetting::ExplanationMenu.get(GameSetting::Menu::Shop));
    // A nonzero value is not enough to switch the sensor on.
    Preferences::SetInt("gyro_sensor", 2); // neither 0 nor 1
    EXPECT_FALSE(GameSetting::GyroSensor());
}

// PushRescue takes the value of PushNotification as long as it has no entry of its own. Once
// stored, its own value wins in both directions: on while the master is off, then off while the
// master is on.
TEST_F(GameSettingTest, RescuePushFollowsTheMasterSwitchUntilStored) {
    GameSetting::set_PushNotification(false);
    EXPECT_FALSE(GameSetting::PushRescue());
    GameSetting::set_PushRescue(true);
    EXPECT_TRUE(GameSetting::PushRescue());
    GameSetting::set_PushNotification(true);
    GameSetting::set_PushRescue(false);
    EXPECT_FALSE(GameSetting::PushRescue());
}

TEST_F(GameSettingTest, AutoPlayFlags) {
    gv& g = *gv::Instance();
    Tovrin1::Model::Mission normal;
    normal.Id = "1203";
    Tovrin1::Model::Mission raid;
    raid.Id = "9";
    raid.Category = GameEnum::MissionCategory::Raid;

    // Storing works even while auto play is not usable, and only reading is blocked. Turning
    // IsUsableAutoPlay on below therefore reveals the value without a second set.
    GameSetting::AutoPlay.set(&normal, true);
    EXPECT_FALSE(GameSetting::AutoPlay.get(&normal)); // not usable: nothing read
    EXPECT_FALSE(GameSetting::IsAutoPlayEnabled(nullptr));
    g.IsUsableAutoPlay = true;
    EXPECT_TRUE(GameSetting::AutoPlay.get(&normal));
    // The key is built from the mission's id, so each ordinary mission has its own flag.
    EXPECT_EQ(Preferences::GetInt("auto_play_1203", -1), 1);
    EXPECT_TRUE(g.AutoPlayUsedEvenOnce);
    GameSetting::AutoPlay.set(&normal, false);
    EXPECT_FALSE(GameSetting::AutoPlay.get(&normal));
    EXPECT_TRUE(g.AutoPlayUsedEvenOnce); // stays once set

    // The raid flag belongs to the raid period.
    g.RaidStartDate = System::DateTime(2030, 4, 1, 12, 0, 0);
    // The start date has to be in place before the flag is stored, because the flag is tied to it.
    // Moving the date from April to May then makes the flag read as off, although nobody cleared
    // it.
    GameSetting::AutoPlay.set(&raid, true);
    EXPECT_TRUE(GameSetting::AutoPlay.get(&raid));
    g.RaidStartDate = System::DateTime(2030, 5, 1, 12, 0, 0);
    EXPECT_FALSE(GameSetting::AutoPlay.get(&raid));
    // Reading the flag of a null mission throws here, with auto play usable. IsAutoPlayEnabled
    // returned false for null earlier, while it was not usable.
    EXPECT_THROW(GameSetting::AutoPlay.get(nullptr), System::NullReferenceException);

    // A stored flag is not required: this mission's flag was switched off above, yet one clear is
    // enough to enable it.
    EXPECT_FALSE(GameSetting::IsAutoPlayEnabled(&normal));
    normal.ClearCount = 1;
    EXPECT_TRUE(GameSetting::IsAutoPlayEnabled(&normal));
    // A raid mission is judged by the player's RaidKillCount, not by its own ClearCount, so a
    // player record must exist before the question is asked.
    g.My = std::make_shared<::User>();
    EXPECT_FALSE(GameSetting::IsAutoPlayEnabled(&raid));
    g.My->RaidKillCount = 1;
    EXPECT_TRUE(GameSetting::IsAutoPlayEnabled(&raid));
}
