// The debug settings menu's controls as one table: every control writes its own key of the store with the value
// the store's type gives it, every persisted switch of the store has a control (but the two the menu leaves out),
// the menu shows copies loaded on wake, a refused choice is not shown as selected, and the number inputs parse
// and clamp.

#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/AsyncOperation.h"
#include "game/debug/cDumpSettings.h"
#include "game/debug/mbDebugSettingMain.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/game/uikit/KitPrefsStore.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

// The audio page reads the audio module's output facts.
IAudio* const g_DebugMenuTestAudio = InitializeAudioModule();

namespace {

using Tovrin1_Debug::cDebugSetting;
using Control = mbDebugSettingMain::Control;
using eKind = Control::eKind;

// On the script loop: the store reads its keys through the script API's preferences.
class DebugSettingMenuTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        UIKitTests::InstallMemoryPrefs();
        cDebugSetting::Reset();
        cDebugSetting::Init();
    }
    void TearDown() override {
        cDebugSetting::Reset();
        UIKitTests::RemoveMemoryPrefs();
        ScriptLoopTest::TearDown();
    }
};

// A value other than the control's current one, inside its range.
float Other(const Control& c) {
    const float now = c.get();
    switch (c.kind) {
    case eKind::TOGGLE:
        return now != 0 ? 0.0f : 1.0f;
    case eKind::GRID:
    case eKind::INT:
        return now == c.max ? c.min : std::floor(c.max == c.min ? c.min : now + 1 <= c.max ? now + 1 : c.min);
    case eKind::FLOAT:
        return now == c.max ? c.min : c.max;
    }
    return now;
}

TEST_F(DebugSettingMenuTest, EveryControlWritesItsKeyAsTheStoreTypesIt) {
    std::set<std::string> keys;
    for (const Control& c : mbDebugSettingMain::Controls()) {
        SCOPED_TRACE(c.label);
        float next = Other(c);
        // The server grids: a choice the store takes (it refuses LOC and the current value).
        if (c.kind == eKind::GRID && c.max == 14 && next == 0)
            next = 9;
        c.set(next);
        EXPECT_FLOAT_EQ(c.get(), next);
        if (c.key == nullptr)
            continue;
        keys.insert(c.key);
        switch (c.kind) {
        case eKind::TOGGLE:
        case eKind::GRID:
        case eKind::INT:
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), int32_t(next)) << c.key;
            break;
        case eKind::FLOAT:
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1), next) << c.key;
            break;
        }
    }
    // Every persisted switch but the two the menu offers no control for (key13 htmlFrom, key18 isNererOff).
    std::set<std::string> expected = {"ket6"};
    for (int i = 1; i <= 38; ++i)
        expected.insert("key" + std::to_string(i));
    for (const char* unused : {"key5", "key6", "key11", "key15", "key30", "key13", "key18"})
        expected.erase(unused);
    EXPECT_EQ(keys, expected);
}

// The typed accessors keep an enumeration as its integer, so a value written by one reads back through GetInt.
TEST_F(DebugSettingMenuTest, TypedAccessorsStoreEnumerationsAsIntegers) {
    using namespace Tovrin1_Debug;
    EXPECT_EQ(cDebugSetting::getServerIs("k_server", eServerIs::STG), eServerIs::STG);
    cDebugSetting::setServerIs("k_server", eServerIs::EXAMIN);
    cDebugSetting::setAssetBundleFrom("k_from", eAssetBundleFrom::STREAMING_ASSETS);
    cDebugSetting::setFastBloomIs("k_bloom", eFastBloomIs::OFF);
    EXPECT_EQ(cDebugSetting::getInt("k_server", -1), 12);
    EXPECT_EQ(cDebugSetting::getInt("k_from", -1), 1);
    EXPECT_EQ(cDebugSetting::getInt("k_bloom", -1), 2);
    EXPECT_EQ(cDebugSetting::getServerIs("k_server", eServerIs::TEST), eServerIs::EXAMIN);
    EXPECT_EQ(cDebugSetting::getAssetBundleFrom("k_from", eAssetBundleFrom::INCLUSION),
              eAssetBundleFrom::STREAMING_ASSETS);
    EXPECT_EQ(cDebugSetting::getFastBloomIs("k_bloom", eFastBloomIs::ON), eFastBloomIs::OFF);
}

// The menu's way to the title runs the game manager's start-up first and changes to the title only once the
// manager reports ready (the title needs what the start-up loads).
TEST_F(DebugSettingMenuTest, TheTitleIsEnteredOnlyOnceTheGameManagerIsReady) {
    using namespace Tovrin1::Sys;
    g_installSysServicesOnWake = false;
    cSceneManager::Loader loader;
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [](const std::string&) {};
    loader.levelCount = [] { return 11; };
    cSceneManager::SetLoader(loader);
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    ::ScriptBehaviour* native = AddScript(mbDebugSettingMain::StaticClass(), "DebugSetting");
    ASSERT_NE(native, nullptr);
    auto* menu = dynamic_cast<mbDebugSettingMain*>(native->GetInstance());
    ASSERT_NE(menu, nullptr);
    mbGameManager::set_IsReady(true);
    menu->StartCoroutine(mbDebugSettingMain::LogoCautionSeq());
    EXPECT_FALSE(mbGameManager::IsReady()) << "the start-up began";
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(cDebugSetting::isQRTMenu()) << "not before the manager is ready";
    EXPECT_FALSE(cSceneManager::IsChangeScene());
    mbGameManager::set_IsReady(true);
    Frame();
    EXPECT_TRUE(cDebugSetting::isQRTMenu());
    EXPECT_TRUE(cSceneManager::IsChangeScene()) << "the change to the title runs";
    SysServices() = cSysServices();
    cSceneManager::SetLoader({});
    cSceneManager::Remove();
    g_installSysServicesOnWake = true;
}

// The menu shows working copies loaded when it wakes: a store change made elsewhere afterwards is not shown, an
// edit through the menu is, and a game-server choice the store refuses ("LOC") is not shown as taken.
TEST_F(DebugSettingMenuTest, TheMenuShowsItsCopiesLoadedOnWakeAndWhatTheStoreKept) {
    const std::vector<Control>& controls = mbDebugSettingMain::Controls();
    auto rowOf = [&](const std::string& label) {
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i].label == label)
                return i;
        ADD_FAILURE() << "no control " << label;
        return size_t(0);
    };
    const size_t fps = rowOf("FPS INDICATE"), server = rowOf("API-SERVER:"), tap = rowOf("tapRoom");
    ::ScriptBehaviour* native = AddScript(mbDebugSettingMain::StaticClass(), "DebugSetting");
    ASSERT_NE(native, nullptr);
    auto* menu = dynamic_cast<mbDebugSettingMain*>(native->GetInstance());
    ASSERT_NE(menu, nullptr);
    const float fpsAtWake = controls[fps].get(), tapAtWake = controls[tap].get();
    EXPECT_FLOAT_EQ(menu->shown(fps), fpsAtWake);
    EXPECT_FLOAT_EQ(menu->shown(tap), tapAtWake);

    controls[fps].set(fpsAtWake != 0 ? 0.0f : 1.0f); // elsewhere
    controls[tap].set(tapAtWake + 5);
    EXPECT_FLOAT_EQ(menu->shown(fps), fpsAtWake) << "a change made elsewhere is not shown";
    EXPECT_FLOAT_EQ(menu->shown(tap), tapAtWake);

    menu->apply(tap, 40);
    EXPECT_FLOAT_EQ(menu->shown(tap), 40);
    EXPECT_FLOAT_EQ(controls[tap].get(), 40);

    const float serverBefore = controls[server].get();
    menu->apply(server, 0); // LOC
    EXPECT_FLOAT_EQ(menu->shown(server), serverBefore) << "the refused choice is not shown as taken";
    menu->apply(server, 7); // TST2
    EXPECT_FLOAT_EQ(menu->shown(server), 7);
    EXPECT_FLOAT_EQ(controls[server].get(), 7);
}

TEST_F(DebugSettingMenuTest, NumberInputsParseAndClamp) {
    struct Case {
        const char* text;
        float current, min, max, expected;
    };
    for (const Case& c : {Case{"0.5", 0.02f, 0.01f, 0.2f, 0.2f}, Case{"abc", 0.05f, 0.01f, 0.2f, 0.05f},
                          Case{"0.001", 0.05f, 0.01f, 0.2f, 0.01f}, Case{"0.1", 0.05f, 0.01f, 0.2f, 0.1f},
                          Case{"nan", 0.05f, 0.01f, 0.2f, 0.05f}})
        EXPECT_FLOAT_EQ(mbDebugSettingMain::ParseFloat(c.text, c.current, c.min, c.max), c.expected) << c.text;
    EXPECT_EQ(mbDebugSettingMain::ParseInt("99", 22, 1, 60), 60);
    EXPECT_EQ(mbDebugSettingMain::ParseInt("x", 22, 1, 60), 22);
    EXPECT_EQ(mbDebugSettingMain::ParseInt("0", 22, 1, 60), 1);
}

} // namespace

namespace {

using namespace Tovrin1_Debug;

TEST_F(DebugSettingMenuTest, MemorySizesReadWholeMebibytes) {
    const std::pair<int64_t, const char*> cases[] = {{0, "0 (0.0 MB)"},
                                                     {1048575, "1048575 (0.0 MB)"},
                                                     {1572864, "1572864 (1.0 MB)"},
                                                     {5242880, "5242880 (5.0 MB)"},
                                                     {-1048577, "-1048577 (-1.0 MB)"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(cDumpCaching::StrOfMemSize(bytes), text) << bytes;
}

TEST_F(DebugSettingMenuTest, PagesByKind) {
    for (int32_t kind = 0; kind <= 13; ++kind) {
        const bool built = (kind >= 1 && kind <= 9) || kind == 12;
        EXPECT_EQ(CreateDump(kind) != nullptr, built) << kind;
    }
    cDumpPlayerPrefsSettings prefs;
    EXPECT_FALSE(prefs.IsExit()) << "a tool page ends by its own button";
}

std::vector<std::string> Labels(const std::vector<cDumpTwoColumns::Row>& rows) {
    std::vector<std::string> labels;
    for (const auto& row : rows)
        labels.push_back(row[0]);
    return labels;
}
std::string ValueOf(const std::vector<cDumpTwoColumns::Row>& rows, const std::string& label) {
    for (const auto& row : rows)
        if (row[0] == label)
            return row[1];
    return "(no row)";
}

// The snapshot pages' rows in their order, and values in their default text forms: enumerations by member name,
// booleans as True/False, colours in their text form, a missing skybox as None.
TEST_F(DebugSettingMenuTest, SnapshotPagesListTheirRowsInOrderWithTheirValuesAsText) {
    const struct {
        std::unique_ptr<cDumpTwoColumns> page;
        std::vector<std::string> labels;
        std::vector<std::pair<std::string, std::string>> values;
    } cases[] = {
        {std::make_unique<cDumpApplication>(),
         {"absoluteURL",
          "backgroundLoadingPriority",
          "dataPath",
          "persistentDataPath",
          "streamingAssetsPath",
          "temporaryCachePath",
          "internetReachability",
          "isEditor",
          "isWebPlayer",
          "isLoadingLevel",
          "isPlaying",
          "levelCount",
          "loadedLevel",
          "loadedLevelName",
          "platform",
          "runInBackground",
          "srcValue",
          "streamedBytes",
          "systemLanguage",
          "targetFrameRate",
          "tavroVersion",
          "webSecurityEnabled"},
         {{"platform", "IPhonePlayer"},
          {"isEditor", "False"},
          {"streamedBytes", "0"},
          {"tavroVersion", TavroEngine::Application::tavroVersion().ToUTF8()},
          {"systemLanguage", "Unknown"},
          {"internetReachability", "NotReachable"}}},
        {std::make_unique<cDumpAudioSettings>(),
         {"driverCaps", "dspTime", "outputSampleRate", "speakerMode"},
         {{"speakerMode", "Stereo"}}},
        {std::make_unique<cDumpRenderSettings>(),
         {"ambientLight", "flareStrength", "fog", "fogColor", "fogDensity", "fogStartDistance", "fogEndDistance",
          "fogMode", "haloStrength", "skybox"},
         {{"skybox", "None"}, {"fog", "False"}, {"fogColor", "RGBA(0.000, 0.000, 0.000, 0.000)"}}},
        {std::make_unique<cDumpiPhoneSettings>(),
         {"generation", "uniqueIdentifier", "name", "model", "systemName"},
         {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Labels(c.page->list()), c.labels) << c.labels[0];
        for (const auto& [label, value] : c.values)
            EXPECT_EQ(ValueOf(c.page->list(), label), value) << label;
    }
    const std::string generation = ValueOf(cDumpiPhoneSettings().list(), "generation");
    EXPECT_TRUE(!generation.empty() && !std::isdigit(static_cast<unsigned char>(generation[0]))) << generation;
}

// The quality page: a column of labels and one per level (name row the level's name, each row the level's own
// value, read by making the level active), and the level in use before it opened is in use again after.
class DumpQualityTest : public DebugSettingMenuTest {
protected:
    void SetUp() override {
        DebugSettingMenuTest::SetUp();
        m_Settings = static_cast<::QualitySettings*>(
            ::Object::Produce(::QualitySettings::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        m_Settings->Reset();
        m_Saved = GetManagerPtrFromContext(kQualitySettingsSlot);
        SetManagerPtrInContext(kQualitySettingsSlot, m_Settings);
    }
    void TearDown() override {
        SetManagerPtrInContext(kQualitySettingsSlot, m_Saved);
        DestroySingleObject(m_Settings);
        DebugSettingMenuTest::TearDown();
    }
    ::QualitySettings* m_Settings = nullptr;
    ::Object* m_Saved = nullptr;
};

TEST_F(DumpQualityTest, OneColumnPerLevelEachWithItsOwnValuesAndTheLevelInUseKept) {
    for (const int32_t levels : {1, 3}) {
        std::vector<QualitySetting> settings(static_cast<size_t>(levels));
        for (int32_t i = 0; i < levels; ++i) {
            settings[size_t(i)].name = "Level" + std::to_string(i);
            settings[size_t(i)].pixelLightCount = 10 + i;
            settings[size_t(i)].softVegetation = i == 1;
        }
        m_Settings->SetLevels(settings);
        TavroEngine::QualitySettings::SetQualityLevel(levels - 1, true);
        const cDumpQualitySettings page;
        EXPECT_EQ(page.m_size, levels);
        ASSERT_EQ(page.list().size(), 17u);
        EXPECT_EQ(page.list()[0][0], "name");
        EXPECT_EQ(page.list()[16][0], "vSyncCount");
        for (const auto& row : page.list())
            EXPECT_EQ(row.size(), size_t(levels + 1)) << row[0];
        for (int32_t i = 0; i < levels; ++i) {
            EXPECT_EQ(page.list()[0][size_t(i + 1)], "Level" + std::to_string(i));
            EXPECT_EQ(page.list()[11][0], "pixelLightCount");
            EXPECT_EQ(page.list()[11][size_t(i + 1)], std::to_string(10 + i));
            EXPECT_EQ(page.list()[15][size_t(i + 1)], i == 1 ? "True" : "False");
        }
        EXPECT_EQ(TavroEngine::QualitySettings::GetQualityLevel(), levels - 1) << "the level in use kept";
    }
}

// The streaming-assets page lists the files directly inside the folder (not its folders), each with its index and
// full path; an empty or missing folder lists nothing; it ends by its "EXIT" button only.
TEST_F(DebugSettingMenuTest, StreamingAssetsListTheFilesOfTheFolder) {
    static std::string s_Bundle;
    s_Bundle = (std::filesystem::temp_directory_path() / ("dump-assets-" + std::to_string(::getpid()))).string();
    const std::filesystem::path raw = std::filesystem::path(s_Bundle) / "Data" / "Raw";
    ApplicationPlatformHooks hooks;
    hooks.applicationBundlePath = [] { return s_Bundle; };
    SetApplicationPlatformHooks(hooks);
    EXPECT_TRUE(cDumpStreamingAssets().list().empty()) << "no folder";
    std::filesystem::create_directories(raw / "sub");
    EXPECT_TRUE(cDumpStreamingAssets().list().empty()) << "only a folder";
    for (const char* name : {"a.bin", "b.txt"})
        std::ofstream(raw / name) << "x";
    std::ofstream(raw / "sub" / "deep.bin") << "x";
    cDumpStreamingAssets page;
    ASSERT_EQ(page.list().size(), 2u);
    std::set<std::string> paths;
    for (size_t i = 0; i < page.list().size(); ++i) {
        EXPECT_EQ(page.list()[i][0], std::to_string(i));
        paths.insert(page.list()[i][1]);
    }
    EXPECT_EQ(paths, (std::set<std::string>{(raw / "a.bin").string(), (raw / "b.txt").string()}));
    EXPECT_FALSE(page.IsExit());
    page.m_exit = true;
    EXPECT_TRUE(page.IsExit());
    SetApplicationPlatformHooks(ApplicationPlatformHooks());
    std::filesystem::remove_all(s_Bundle);
}

TEST_F(DebugSettingMenuTest, PreferenceFlagsStoreZeroOrGoAway) {
    cDumpPlayerPrefsSettings::SetFlag(cDumpPlayerPrefsSettings::FIRST_LAUNCH, true);
    EXPECT_TRUE(PlayerPrefs::HasKey("1stLaunch"));
    EXPECT_EQ(PlayerPrefs::GetInt("1stLaunch", -1), 0);
    cDumpPlayerPrefsSettings::SetFlag(cDumpPlayerPrefsSettings::FIRST_LAUNCH, false);
    EXPECT_FALSE(PlayerPrefs::HasKey("1stLaunch"));
}

TEST_F(DebugSettingMenuTest, ItemGrantsGoToTheLocalModelUpToTheBoxesCapacity) {
    Tovrin1::GM::cPlayerWealth::setup();
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth>& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    EXPECT_EQ(cDumpItemSettings::GrantMaterials(), 100);
    ASSERT_EQ(wealth->IngredientBox.ingredients().size(), 100u);
    EXPECT_EQ(wealth->IngredientBox.ingredients()[0]->getID(), 2);
    EXPECT_EQ(wealth->IngredientBox.ingredients()[10]->getID(), 1);
    EXPECT_EQ(wealth->IngredientBox.ingredients()[99]->getID(), 20);
    const int64_t kor = Tovrin1::GM::cUserData::instance()->kor();
    cDumpItemSettings::GrantKor();
    cDumpItemSettings::GrantKor();
    EXPECT_EQ(Tovrin1::GM::cUserData::instance()->kor(), kor + 20000);
    Tovrin1::GM::cUserData::instance()->set_kor(kor);

    // Sixteen presses fill 1,008 of the weapon box's 1,024 places; the seventeenth adds 16 and logs the other 47.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cDumpItemSettings::GrantWeapons(), 63);
    EXPECT_EQ(cDumpItemSettings::GrantWeapons(), 16);
    EXPECT_EQ(wealth->WeaponBox.weapons().size(), 1024u);
    EXPECT_EQ(wealth->WeaponBox.weapons()[1023]->getID(), 16);
    for (size_t i = 0; i < wealth->WeaponBox.weapons().size(); ++i) // granted weapons carry no server serial
        ASSERT_EQ(wealth->WeaponBox.weapons()[i]->getSerial(), -1) << i;
    EXPECT_EQ(cDumpItemSettings::GrantWeapons(), 0);
    // Eight orbium presses give 992; the ninth adds 32.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cDumpItemSettings::GrantOrbiums(), 124);
    EXPECT_EQ(cDumpItemSettings::GrantOrbiums(), 32);
    EXPECT_EQ(wealth->OrbiumBox.orbiums().size(), 1024u);
    Tovrin1::GM::cPlayerWealth::remove();
}

} // namespace

#include "game/debug/mbLocalizeCheck.h"

namespace {

TEST(LocalizeCheckTest, KeysRunInColumnsOfTenUnderTheSlider) {
    EXPECT_EQ(mbLocalizeCheck::ColumnMax(25), 2);
    EXPECT_EQ(mbLocalizeCheck::ColumnMax(9), 0);
    struct Case {
        float top;
        int32_t column, count, first, end;
    };
    for (const Case& c :
         {Case{0, 0, 25, 0, 10}, Case{0, 1, 25, 10, 20}, Case{0, 2, 25, 20, 25}, Case{2.7f, 0, 25, 20, 25},
          Case{2, 1, 25, 25, 25}, Case{2, 2, 25, 25, 25}, Case{13, 0, 200, 130, 140}})
        EXPECT_EQ(mbLocalizeCheck::ColumnKeys(c.top, c.column, c.count), std::make_pair(c.first, c.end))
            << c.top << " " << c.column;
    const std::u16string key45(45, u'k');
    EXPECT_EQ(mbLocalizeCheck::adjustLength(key45, 40).size(), 40u);
    EXPECT_EQ(mbLocalizeCheck::adjustLength(u"short", 40), u"short");
}

} // namespace
