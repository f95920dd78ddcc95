// The duel test entrance's stored choices: values outside a list fall back to its first entry, a first start takes
// character, bike and weapon 1 and no boss and writes the boss at once, the sub-menu's map, middle background and
// supporter defaults; the bundle list always ends with the duel's common bundle; the exit to the duel makes the chosen
// map the current one; the maps' display names the map list and the caption show; the entrance's demo debugger, as the
// content makes it, registers itself as the duel's debugger when it wakes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/debug/mbDuelEntrance.h"
#include "game/duel/mbDuelMode.h"
#include "game/model/MapReflection.h"
#include "game/model/cMapDB.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelDebugAwake.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "platform/ios/JsonValue.h"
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

// The authoring tool's wheel: the list under the pointer scrolls 32 a notch, enemy first where areas meet, never
// above 0 nor past its content; outside every area nothing moves.
TEST_F(DuelEntranceTest, TheWheelScrollsTheListUnderThePointerWithinItsContent) {
    cDumpDuelSettings page;
    enum { Enemy, Character, Bike, Weapon };
    const float bikeFloor = -(float(int32_t(Tovrin1::Duel::eDuelBike::Max)) * 36 - 64);
    const struct {
        float x, y, axis;
        int list;
        float scroll;
    } steps[] = {
        {300, 150, -1, Bike, -32},     {300, 150, -2, Bike, -96},      {300, 150, 5, Bike, 0},
        {300, 150, -1000, Bike, bikeFloor}, {10, 100, -1, Character, -32}, {600, 295, -1, Weapon, -32},
        {400, 500, -1, Enemy, -32},    {400, 500, 3, Enemy, 0},
    };
    for (const auto& st : steps) {
        EXPECT_TRUE(page.wheelScroll(TavroEngine::Vector2(st.x, st.y), st.axis)) << st.x << "," << st.y;
        EXPECT_EQ(page.scrollOf(st.list), st.scroll) << st.x << "," << st.y << " by " << st.axis;
    }
    const float before[] = {page.scrollOf(0), page.scrollOf(1), page.scrollOf(2), page.scrollOf(3)};
    EXPECT_FALSE(page.wheelScroll(TavroEngine::Vector2(270, 150), -1)) << "between two lists";
    EXPECT_FALSE(page.wheelScroll(TavroEngine::Vector2(400, 20), -1)) << "above the lists";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(page.scrollOf(i), before[i]);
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

TEST_F(DuelEntranceTest, TheDuelStartsOnTheChosenMapAsTheCurrentMap) {
    Store(cDumpDuelSettingsSub::KEY_MAP, 7);
    Tovrin1::Map::cMap::Release();
    const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(u"DuelEntrance");
    const Obj<Tovrin1_Debug::mbDuelEntrance> entrance = go->AddComponent<Tovrin1_Debug::mbDuelEntrance>();
    entrance->startDuel();
    ASSERT_NE(Tovrin1::Duel::mbDuelMode::Settings, nullptr);
    EXPECT_EQ(Tovrin1::Duel::mbDuelMode::Settings->MapID, 7);
    ASSERT_NE(Tovrin1::Map::cMap::Current(), nullptr);
    EXPECT_EQ(Tovrin1::Map::cMap::Current()->getID(), Tovrin1::Map::eMap::m003001);
    Tovrin1::Map::cMap::Release();
    Tovrin1::Duel::mbDuelMode::Settings = nullptr;
}

// The object is built from the content's own description of the scene, its duel components added in the order the
// content lists them: a debugger without the wake-up behaviour beside it would leave a duel started without the
// entrance's hand-over with no debugger.
TEST_F(DuelEntranceTest, TheContentsDemoDebuggerRegistersItselfWhenItWakes) {
    std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/parts/old_screens.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ios::JsonValue parts;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(text.str(), parts, error)) << error;
    const ios::JsonValue* described = nullptr;
    for (const ios::JsonValue& scene : parts.Find("sceneBundles")->array)
        if (scene.Find("scene")->string == "DuelEntrance")
            for (const ios::JsonValue& obj : scene.Find("objects")->array)
                if (obj.Find("name")->string == "DuelDemoDebugger")
                    described = &obj;
    ASSERT_NE(described, nullptr);
    Tovrin1::Duel::Common::Debugger = nullptr;
    const Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(u"DuelDemoDebugger");
    for (const ios::JsonValue& c : described->Find("components")->array) {
        if (c.Find("class")->string == "Tovrin1.Duel.mbDuelDemoDebugger")
            go->AddComponent<Tovrin1::Duel::mbDuelDemoDebugger>();
        else if (c.Find("class")->string == "Tovrin1.Duel.mbDuelDebugAwake")
            go->AddComponent<Tovrin1::Duel::mbDuelDebugAwake>();
    }
    const Obj<Tovrin1::Duel::mbDuelDemoDebugger> debugger = go->GetComponent<Tovrin1::Duel::mbDuelDemoDebugger>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_EQ(Tovrin1::Duel::Common::Debugger, debugger);
    Tovrin1::Duel::Common::Debugger = nullptr;
}

TEST_F(DuelEntranceTest, MapsAreNamedByTheirAreaAndTimeOfDay) {
    using Tovrin1::Map::eMap;
    const std::pair<eMap, const char*> rows[] = {{eMap::m001001, "港 昼"},
                                                 {eMap::m001003, "港 夜"},
                                                 {eMap::m002002, "砂の谷 夕"},
                                                 {eMap::m008003, "対戦2 夜"},
                                                 {eMap::None, ""},
                                                 {eMap::Max, ""},
                                                 {eMap(-3), ""}};
    for (const auto& [map, name] : rows)
        EXPECT_EQ(Tovrin1::Map::cMapDB::getName(map), name) << int(map);
}

} // namespace
