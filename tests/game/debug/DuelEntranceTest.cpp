// The duel test entrance's stored choices: values outside a list fall back to its first entry, a first start takes
// character, bike and weapon 1 and no boss and writes the boss at once, the sub-menu's map, middle background and
// supporter defaults; the bundle list always ends with the duel's common bundle.

#include <gtest/gtest.h>

#include "engine/script/api/PlayerPrefs.h"
#include "game/debug/mbDuelEntrance.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/game/uikit/KitPrefsStore.h"

namespace {

using TavroEngine::PlayerPrefs;
using Tovrin1_Debug::cDumpDuelSettings;
using Tovrin1_Debug::cDumpDuelSettingsSub;

class DuelEntranceTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        UIKitTests::InstallMemoryPrefs();
    }
    void TearDown() override {
        UIKitTests::RemoveMemoryPrefs();
        ScriptLoopTest::TearDown();
    }
    static int32_t Stored(const char* key) { return PlayerPrefs::GetInt(System::String::FromUTF8(key), -99); }
    static void Store(const char* key, int32_t v) { PlayerPrefs::SetInt(System::String::FromUTF8(key), v); }
};

TEST_F(DuelEntranceTest, StoredChoicesOutsideTheirListsFallBackToTheFirstEntry) {
    const std::tuple<int32_t, int32_t, int32_t> rows[] = {{0, 63, 0},  {63, 63, 63}, {64, 63, 0},
                                                          {-1, 16, 0}, {16, 16, 16}, {17, 16, 0}};
    for (const auto& [stored, last, shown] : rows)
        EXPECT_EQ(Tovrin1_Debug::ClampedChoice(stored, last), shown) << stored;
    Store(cDumpDuelSettings::KEY_BIKE, 64);
    Store(cDumpDuelSettings::KEY_ENEMY, 90);
    const cDumpDuelSettings page;
    EXPECT_EQ(page.getPlayerBike(), 0);
    EXPECT_EQ(page.getEnemy(), 0);
    EXPECT_EQ(Stored(cDumpDuelSettings::KEY_ENEMY), 0); // the value in use, written back at once
}

TEST_F(DuelEntranceTest, AFirstStartTakesTheFirstRiderAndNoBoss) {
    const cDumpDuelSettings page;
    EXPECT_EQ(page.getPlayerCharacter(), 1);
    EXPECT_EQ(page.getPlayerBike(), 1);
    EXPECT_EQ(page.getPlayerWeapon(), 1);
    EXPECT_EQ(page.getEnemy(), 0);
    EXPECT_EQ(Stored(cDumpDuelSettings::KEY_ENEMY), 0);
    EXPECT_EQ(Stored(cDumpDuelSettings::KEY_CHARACTER), -99); // written only when the page is left
    EXPECT_EQ(page.characters().size(), 17u);
    EXPECT_EQ(page.enemies().size(), 90u);
    EXPECT_EQ(page.getNextScene(), "00entry");
    EXPECT_EQ(page.playerUnion()->getUnionName(), "up001001001001001001");

    cDumpDuelSettingsSub sub;
    EXPECT_EQ(int32_t(sub.getMap()), 3);
    EXPECT_TRUE(sub.getEnableMiddleBg());
    EXPECT_EQ(sub.getSupportUnion(), nullptr);
}

TEST_F(DuelEntranceTest, TheBundleListEndsWithTheCommonBundle) {
    cDumpDuelSettings page;
    cDumpDuelSettingsSub sub;
    sub.linkCharacterSetting(&page);
    sub.changePhase(cDumpDuelSettingsSub::ePhase::AssetBundler);
    ASSERT_FALSE(sub.assetBundleList().empty());
    EXPECT_EQ(sub.assetBundleList().back(), "Duel_CommonAssets");
    EXPECT_EQ(sub.phase(), cDumpDuelSettingsSub::ePhase::AssetBundler);
}

} // namespace
