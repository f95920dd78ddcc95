// The boot layer's plain parts as tables: the debug settings' defaults and stored forms, the scene table and
// scene bundle names, the web pages' addresses and margins, the localisation table, the least battle model, and
// the behaviours that need no server: the loading indicator's count, the boot loader, the payload cipher's
// installer, the game manager's resume wait and general alert, the scene change's refusal, hand IK, the start-up
// scene's text.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "Classes/Plugins/SharingPlugin.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/CameraApi.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/network/NetworkSettings.h"
#include "game/network/SystemInfo.h"
#include "game/network/transport/Cipher.h"
#include "game/data/util/Logger.h"
#include "game/sys/IKCtrl.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cHTML.h"
#include "game/sys/cInput.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbEntryMain.h"
#include "game/sys/mbGameManager.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/CoreLibrary.h"
#include "game/sys/mbStartupMain.h"
#include "game/uikit/Localization.h"
#include "platform/ios/AlertView.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "game/sys/cIconManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace GameSysBootPartsTest {

using namespace Tovrin1::Sys;
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;
using Tovrin1_Debug::eServerIs;

// The preference store of these tests, kept in memory. The variant remembers the type a value was
// written with, so a test can check the stored form as well as the value.
std::map<std::string, std::variant<int32_t, float, std::string>> s_Prefs;
// Reads a value only if it was stored with the same type. A missing key and a key of another type
// both answer false and leave the target untouched, so an int32_t 7 read as a float counts as not
// stored.
template <class T> bool ReadPref(const char* key, T* value) {
    auto found = s_Prefs.find(key);
    if (found == s_Prefs.end() || !std::holds_alternative<T>(found->second))
        return false;
    *value = std::get<T>(found->second);
    return true;
}
// Builds the table of store callbacks once and keeps it for the life of the process. PlayerPrefs
// is given its address, so it must not be a local of a fixture or a test.
PlayerPrefs::Store& PrefsStore() {
    static PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getInt = &ReadPref<int32_t>;
        s.getFloat = &ReadPref<float>;
        s.getString = &ReadPref<std::string>;
        // The comma expression writes the value and then answers true, so a write to this store
        // does not fail.
        s.setInt = [](const char* key, int32_t value) { return s_Prefs[key] = value, true; };
        s.setFloat = [](const char* key, float value) { return s_Prefs[key] = value, true; };
        // The text is copied into a std::string, so the caller's buffer need not outlive the call.
        s.setString = [](const char* key, const char* value) { return s_Prefs[key] = std::string(value), true; };
        s.hasKey = [](const char* key) { return s_Prefs.count(key) != 0; };
        s.deleteKey = [](const char* key) { s_Prefs.erase(key); };
        s.deleteAll = [] { s_Prefs.clear(); };
        return s;
    }();
    return store;
}

// Gives each test an empty store and freshly reset debug settings. Both live in process-wide
// state, so without this a value set by one test would be seen by the next.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Prefs.clear();
        PlayerPrefs::SetStore(&PrefsStore());
        // The reset comes after the store is emptied and attached, so nothing the settings read
        // afterwards can stem from an earlier test.
        cDebugSetting::Reset();
    }
    void TearDown() override {
        // The settings are reset while the store is still attached, and the store is taken away
        // last.
        cDebugSetting::Reset();
        PlayerPrefs::SetStore(nullptr);
    }
};

using GameSysDebugSettingTest = PrefsTest;

TEST_F(GameSysDebugSettingTest, AFreshInstallReadsTheShippedDefaults) {
    // The boot scene's choice before Init: the stored default is replaced by production.
    cDebugSetting::set_serverIs(eServerIs::PRODUCT);
    // The setter writes through at once, before Init has run. PRODUCT is stored as the number 14
    // under key16, and the server checks below depend on this one entry being there.
    EXPECT_EQ(std::get<int32_t>(s_Prefs["key16"]), 14);
    // Apart from key16 the store is empty, so the values below are the defaults. With 11 levels
    // and 11 resident scenes there is no extra level in the build, and scenes are taken from
    // downloads.
    cDebugSetting::Init(/*levelCount*/ 11, /*residentSceneCount*/ 11, /*isEditor*/ false);
    EXPECT_FALSE(cDebugSetting::isFpsIndicate());
    EXPECT_FALSE(cDebugSetting::isNetworkOff());
    EXPECT_FLOAT_EQ(cDebugSetting::swipeTime(), 0.02f);
    EXPECT_FLOAT_EQ(cDebugSetting::xMoveScale(), 0.6f);
    EXPECT_FLOAT_EQ(cDebugSetting::zMoveScale(), 0.25f);
    EXPECT_EQ(cDebugSetting::tapRoom(), 22);
    EXPECT_EQ(cDebugSetting::fastBloomIs(), Tovrin1_Debug::eFastBloomIs::ORDINARY);
    EXPECT_EQ(cDebugSetting::assetBundleFrom(), eAssetBundleFrom::DOWNLOAD);
    EXPECT_EQ(cDebugSetting::htmlFrom(), eAssetBundleFrom::DOWNLOAD);
    EXPECT_EQ(cDebugSetting::iconFrom(), eAssetBundleFrom::DOWNLOAD);
    EXPECT_EQ(cDebugSetting::sceneFrom(), eAssetBundleFrom::DOWNLOAD) << "no more levels than resident scenes";
    EXPECT_EQ(cDebugSetting::serverIs(), eServerIs::PRODUCT);
    EXPECT_EQ(cDebugSetting::apiServerIs(), eServerIs::PRODUCT) << "the configured game server is production's";

    // A second Init on the same store works the defaults out again. 12 levels against 11 resident
    // scenes means one extra level, which switches the scene source to INCLUSION, and the editor
    // flag does the same for the asset bundles.
    cDebugSetting::Init(12, 11, true);
    EXPECT_EQ(cDebugSetting::sceneFrom(), eAssetBundleFrom::INCLUSION) << "a build with extra levels";
    EXPECT_EQ(cDebugSetting::assetBundleFrom(), eAssetBundleFrom::INCLUSION) << "the editor's default";
}

TEST_F(GameSysDebugSettingTest, SettersStoreOnlyChangesAndBoolsReadAnyNonZero) {
    // The fresh value is already false, so this call changes nothing and key4 must stay absent.
    // The next call is a real change and stores 1.
    cDebugSetting::set_isGuiOnOff(false);
    EXPECT_EQ(s_Prefs.count("key4"), 0u) << "an unchanged value writes nothing";
    cDebugSetting::set_isGuiOnOff(true);
    EXPECT_EQ(std::get<int32_t>(s_Prefs["key4"]), 1);
    cDebugSetting::set_swipeTime(0.5f);
    EXPECT_FLOAT_EQ(std::get<float>(s_Prefs["key19"]), 0.5f);
    cDebugSetting::set_isNetworkOff(true);
    // The key is part of the stored form. Spelling it differently would leave values that are
    // already stored under ket6 unread.
    EXPECT_EQ(std::get<int32_t>(s_Prefs["ket6"]), 1) << "the network switch's key is spelled ket6";

    // Written straight into the store, past the setters, so it takes the Init below to bring it
    // in. A stored 7 reads as true, since a bool setting is any number but 0.
    s_Prefs["key35"] = int32_t(7);
    cDebugSetting::Init();
    EXPECT_TRUE(cDebugSetting::isMemIndicate());
    EXPECT_TRUE(cDebugSetting::isGuiOnOff());

    // The check says just that LOCAL is not taken over. It leaves open which server remains
    // selected.
    cDebugSetting::set_apiServerIs(eServerIs::LOCAL);
    EXPECT_NE(cDebugSetting::apiServerIs(), eServerIs::LOCAL) << "LOCAL is refused";
    // The entry is stored as a name, and the isEntry questions compare against it, so one choice
    // makes one of these two true and the other false.
    cDebugSetting::set_entrySelect("Duel");
    EXPECT_TRUE(cDebugSetting::isEntryDuel());
    EXPECT_FALSE(cDebugSetting::isEntryChase());
}

TEST_F(GameSysDebugSettingTest, DownloadSourceFollowsTheNameKind) {
    // The three sources are set apart so that the answer shows which of them was asked. Scenes and
    // icons have a source other than DOWNLOAD and give false, while the general bundle source
    // gives true.
    cDebugSetting::set_sceneFrom(eAssetBundleFrom::INCLUSION);
    cDebugSetting::set_iconFrom(eAssetBundleFrom::STREAMING_ASSETS);
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::DOWNLOAD);
    // The name decides the source. "scene_" names follow the scene source, and names such as
    // iOrbium0012 follow the icon source. Resident names are not downloaded, although the general
    // source says DOWNLOAD. "item_table" shows that a leading i alone does not make an icon, so it
    // falls to the general source.
    const struct {
        const char* name;
        bool download;
    } cases[] = {
        {"scene_HomeTop", false}, {"iOrbium0012", false},    {"iBoss0003L", false}, {"iSupportSkill0011", false},
        {"Resident", false},      {"Resident_10700", false}, {"Param", true},       {"Localization", true},
        {"item_table", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cDebugSetting::IsDownload(c.name), c.download) << c.name;
    EXPECT_NE(cDebugSetting::getApiServerUrl(eServerIs::TEST), cDebugSetting::getApiServerUrl(eServerIs::PRODUCT));
    // TEST2 and the end marker MAX have no address of their own here and answer with production's,
    // so a value outside the known servers still gives a usable address.
    EXPECT_EQ(cDebugSetting::getApiServerUrl(eServerIs::TEST2), cDebugSetting::getApiServerUrl(eServerIs::PRODUCT));
    EXPECT_EQ(cDebugSetting::getApiServerUrl(eServerIs::MAX), cDebugSetting::getApiServerUrl(eServerIs::PRODUCT));
}

TEST(GameSysSceneTableTest, ScenesComeBuiltInOrAsBundles) {
    cSceneManager::Loader loader;
    // The loader's levelCount reads this variable by reference, so changing it later stands for
    // another build without installing a new loader.
    int32_t levels = 11;
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [](const std::string&) {};
    loader.levelCount = [&] { return levels; };
    cSceneManager::SetLoader(loader);
    EXPECT_FALSE(cSceneManager::IsStreamScene("Chase")) << "in the table: always built in";
    EXPECT_TRUE(cSceneManager::IsStreamScene("HomeTop")) << "the table holds as many names as the build's levels";
    // 20 levels are more than the resident table holds, so from here on the scene source decides.
    // With 11 levels HomeTop was streamed before any source had been set in this test.
    levels = 20;
    cDebugSetting::set_sceneFrom(eAssetBundleFrom::INCLUSION);
    EXPECT_FALSE(cSceneManager::IsStreamScene("HomeTop")) << "a build with extra levels loads them locally";
    cDebugSetting::set_sceneFrom(eAssetBundleFrom::DOWNLOAD);
    EXPECT_TRUE(cSceneManager::IsStreamScene("HomeTop"));
    // The loader holds a reference to the local level count, so it is taken out before the test
    // returns.
    cSceneManager::SetLoader({});
    cDebugSetting::Reset();

    EXPECT_EQ(cSceneManager::GetStreamSceneName("HomeTop"), "scene_HomeTop.tavro3d");
    // A full asset path gives the same bundle name as the bare scene name: the folders and the
    // ".scene" ending are dropped, then the prefix and the bundle ending are added.
    EXPECT_EQ(cSceneManager::GetStreamSceneName("Assets/Scenes/Menu/HomeTop.scene"), "scene_HomeTop.tavro3d");
    EXPECT_TRUE(cSceneManager::IsStreamSceneName("scene_HomeTop.tavro3d"));
    EXPECT_FALSE(cSceneManager::ContainResidentScene("qrt_title")) << "names compare case-sensitively";
    EXPECT_TRUE(cSceneManager::ContainResidentScene("QRT_Title"));
}

TEST(GameSysHtmlTest, MarginsAndPageAddresses) {
    // The order is left, top, right, bottom, and the last two are distances from the far edges:
    // 1136 - (100 + 600) = 436 and 640 - (50 + 400) = 190.
    const std::array<int32_t, 4> m = cHTML::Margins(TavroEngine::Rect(100, 50, 600, 400), 1136, 640);
    EXPECT_EQ(m, (std::array<int32_t, 4>{100, 50, 436, 190}));
    // The right margin is cut after the subtraction: 1136 - (10.9 + 100.2) = 1024.9, which gives
    // 1024. Cutting the parts first would give 1026.
    const std::array<int32_t, 4> cut = cHTML::Margins(TavroEngine::Rect(10.9f, 0.5f, 100.2f, 10), 1136, 640);
    EXPECT_EQ(cut[0], 10) << "margins are cut towards zero";
    EXPECT_EQ(cut[2], 1024);

    cDebugSetting::set_htmlFrom(eAssetBundleFrom::DOWNLOAD);
    EXPECT_EQ(cHTML::getUrl("help/index.html"), cWWW::SERVER_URL() + "/HTML/help/index.html");
    // rfind with position 0 looks for the prefix at the start of the text and nowhere else. npos
    // means the downloaded page has no file address, and 0 further down means the local page
    // begins with one.
    EXPECT_EQ(cHTML::getUrl("a.html").rfind("file://", 0), std::string::npos);
    cDebugSetting::set_htmlFrom(eAssetBundleFrom::INCLUSION);
    const std::string local = cHTML::getUrl("a.html");
    EXPECT_EQ(local.rfind("file://localhost", 0), 0u);
    EXPECT_NE(local.find("/../../../HTML/a.html"), std::string::npos);
    // The phone (and the desktop editor) names the local host; every other platform's file address does not.
    using TavroEngine::RuntimePlatform;
    for (const auto& [platform, want] : {std::pair{RuntimePlatform::IPhonePlayer, "file://localhost/p/a.html"},
                                         std::pair{RuntimePlatform::OSXEditor, "file://localhost/p/a.html"},
                                         std::pair{RuntimePlatform::WindowsEditor, "file://localhost/p/a.html"},
                                         std::pair{RuntimePlatform::Android, "file:///p/a.html"},
                                         std::pair{RuntimePlatform::LinuxPlayer, "file:///p/a.html"}})
        EXPECT_EQ(cHTML::getUrlPlatform("/p/a.html", platform), want) << int32_t(platform);
    cDebugSetting::Reset();
    // The flag lives for the process: only the first run of this test (not a --gtest_repeat) sees it unset.
    static bool s_Ran = false;
    // std::exchange hands back the old value and sets the flag in one step, so the check inside
    // runs on the first pass and is skipped on repeats.
    if (!std::exchange(s_Ran, true)) {
        EXPECT_FALSE(cCopyHtml::IsDone());
    }
    cCopyHtml::Setup();
    EXPECT_TRUE(cCopyHtml::IsDone());
}

TEST(GameSysLocalizationTest, TablesReplaceWholeAndRefuseNonTables) {
    // Lookups read the stored language, so the selection needs a preference store.
    s_Prefs.clear();
    PlayerPrefs::SetStore(&PrefsStore());
    Localization::Clear();
    // One text covers the awkward cases of the format: both line endings, a comma inside quotes,
    // doubled quotes that stand for one quote, and a row B that ends before the English column.
    ASSERT_TRUE(Localization::LoadCSV("KEY,Japanese,English\r\nA,\"x, y\",\"say \"\"hi\"\"\"\nB,b-ja\n"));
    Localization::set_language("English");
    EXPECT_EQ(Localization::Get("A").ToUTF8(), "say \"hi\"");
    EXPECT_EQ(Localization::Get("B").ToUTF8(), "B") << "a row without the column answers its key";
    Localization::set_language("Japanese");
    EXPECT_EQ(Localization::Get("A").ToUTF8(), "x, y");
    EXPECT_EQ(Localization::Get("Nope").ToUTF8(), "Nope");
    // Both refusals must leave the loaded table alone. The lookup of A after them would answer "A"
    // if a failed load had cleared it first.
    EXPECT_FALSE(Localization::LoadCSV("")) << "an empty text is no table";
    EXPECT_FALSE(Localization::LoadCSV("KEY\nA\n")) << "a header without a language";
    EXPECT_EQ(Localization::Get("A").ToUTF8(), "x, y") << "the previous table stays";
    // The table is cleared while the preference store is still attached, because lookups read the
    // chosen language from it.
    Localization::Clear();
    PlayerPrefs::SetStore(nullptr);
}

TEST(GameSysBattleModelTest, MissionBracketsRunTheirStepsAndWeaponsAnswerSlots) {
    using namespace Tovrin1::GM;
    cBattleParam::Reset();
    std::vector<std::string> steps;
    // The steps write into a local vector by reference, so they must not run again once this test
    // has returned.
    cBattleParam::AddMissionStartStep([&] { steps.push_back("pause start"); });
    cBattleParam::AddMissionEndStep([&] { steps.push_back("pause end"); });
    // The mission data is made before the mission starts. The battle parameters then carry it
    // until MissionEnd, which sets the pointer back to null.
    cMissionData::Create(12);
    cBattleParam::MissionStart();
    EXPECT_TRUE(cBattleParam::instance()->isMission());
    cBattleParam::instance()->StageStart();
    cBattleParam::instance()->RoundStart();
    // The first start of a stage and of a round gives 0, so both are counted from zero and not
    // from one.
    EXPECT_EQ(cBattleParam::instance()->stage(), 0);
    EXPECT_EQ(cBattleParam::instance()->round(), 0);
    EXPECT_EQ(cBattleParam::instance()->mission->missionId(), 12);
    cBattleParam::MissionEnd();
    EXPECT_FALSE(cBattleParam::instance()->isMission());
    EXPECT_EQ(cBattleParam::instance()->mission, nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"pause start", "pause end"}));
    cBattleParam::Reset();

    // Three slots are numbered 0 to 2. Slot 0 is inside but empty and answers null, just as the
    // indexes 3 and -1 outside the weapon do, so a caller cannot tell the two cases apart by the
    // result.
    cWeapon weapon(3);
    weapon.setOrbium(1, std::make_shared<cOrbium>(42));
    EXPECT_EQ(weapon.getMaxPitNumber(), 3);
    EXPECT_EQ(weapon.getOrbium(0), nullptr);
    EXPECT_EQ(weapon.getOrbium(1)->getID(), 42);
    EXPECT_EQ(weapon.getOrbium(3), nullptr) << "a slot outside the weapon";
    EXPECT_EQ(weapon.getOrbium(-1), nullptr);
    cPlayerWealth::setup();
    ASSERT_NE(cPlayerWealth::Instance(), nullptr);
    EXPECT_EQ(cPlayerWealth::Instance()->CurrentWeapon, nullptr);
    // The wealth is one shared instance, so it is removed again to let later tests start without
    // one.
    cPlayerWealth::remove();
}

// ---- behaviours

class GameSysBootBehaviourTest : public ScriptLoopTest {
protected:
    // Each test starts with an empty preference store and a running script runtime. The base
    // fixture comes first, since the tests' helpers such as AddScript and Frame build on it.
    void SetUp() override {
        ScriptLoopTest::SetUp();
        s_Prefs.clear();
        PlayerPrefs::SetStore(&PrefsStore());
        // Engine objects get their script wrappers through the script runtime manager.
        m_Manager = StartTestScriptRuntime(true);
    }
    // Process-wide state is put back here: alerts, service slots, the scene manager and the debug
    // settings go first, then the script objects of the base fixture, and the runtime manager they
    // used after that. The preference store goes last, so it is still there for the steps before
    // it.
    void TearDown() override {
        ios::DismissAllAlerts();
        // Tests fill these slots with lambdas that refer to their own locals, and those are gone
        // once the test body has returned. The slots are emptied before the base fixture's
        // teardown could call into them.
        SysServices() = cSysServices();
        cSceneManager::Remove();
        cDebugSetting::Reset();
        ScriptLoopTest::TearDown();
        DestroySingleObject(m_Manager);
        FillCommonScriptingClasses(false);
        PlayerPrefs::SetStore(nullptr);
    }
    // The game manager and the boot scene's behaviour with the developer switch on (the debug top menu).
    mbEntryMain* StartDebugEntry() {
        // The game manager is added before the entry behaviour, so it exists by the time the
        // entry's first frame runs. A null result at any step is handed to the test, which asserts
        // on it.
        if (AddScript(mbGameManager::StaticClass(), "GameManager") == nullptr)
            return nullptr;
        // The switch is read from the preferences, so it is stored before the entry behaviour is
        // added. After the frame below, the behaviour stands in its top menu.
        PlayerPrefs::SetInt(mbEntryMain::DEBUG_ENTRY_KEY, 1);
        ::ScriptBehaviour* native = AddScript(mbEntryMain::StaticClass(), "Entry");
        if (native == nullptr)
            return nullptr;
        Frame();
        return dynamic_cast<mbEntryMain*>(native->GetInstance());
    }
    ScriptRuntimeManager* m_Manager = nullptr;
};

TEST_F(GameSysBootBehaviourTest, TheLoadingIndicatorCountsShowsAndHides) {
    int opens = 0, closes = 0;
    // Both service slots are filled before the behaviour is added, so the counters take in every
    // call it makes.
    SysServices().nowLoadingOpen = [&](bool) { ++opens; };
    SysServices().nowLoadingClose = [&] { ++closes; };
    Obj<TavroEngine::GameObject> colliderObject = TavroEngine::GameObject::Create(System::String::FromUTF8("Collider"));
    created.push_back(colliderObject.GetInstanceID());
    ::ScriptBehaviour* native = AddScript(NowLoading::StaticClass(), "NowLoading");
    ASSERT_NE(native, nullptr);
    Obj<NowLoading> loading = NowLoading::Instance();
    ASSERT_NE(loading, nullptr);
    // The collider is assigned before the first frame, because Start hides it there.
    loading->collider = colliderObject;
    Frame();
    EXPECT_FALSE(loading->isShowing()) << "Start hides the collider";

    // The count goes 1, 2, 1 and the collider stays shown. The next hide takes it to 0 and hides
    // it, and one more hide leaves it at 0 instead of -1, so a later show would still work.
    loading->show();
    loading->show();
    loading->hide();
    EXPECT_TRUE(loading->isShowing()) << "two shows and one hide stay shown";
    loading->hide();
    EXPECT_FALSE(loading->isShowing());
    loading->hide();
    EXPECT_EQ(loading->ShowCount(), 0) << "a surplus hide clamps the count";
    EXPECT_FALSE(loading->isShowing());
    EXPECT_EQ(opens, 2);
    // Three hides were called but two closes are counted, so not every hide reaches the service
    // slot.
    EXPECT_EQ(closes, 2);
}

TEST_F(GameSysBootBehaviourTest, TheGlobalInitializerInstallsTheCipherFromTheSettingsAndLeaves) {
    // The key must be in the settings before the initializer is added, because the cipher is built
    // from it without a frame in between.
    NetworkSettings::SetPayloadKey("0123456789abcdef");
    // Any earlier cipher is dropped first, so the instance found below can only be the one the
    // initializer installed.
    Cipher::Destroy();
    ::ScriptBehaviour* init = AddScript(GlobalInitializer::StaticClass(), "Init");
    ASSERT_NE(init, nullptr);
    ASSERT_NE(Cipher::Instance(), nullptr);
    const std::string sealed = Cipher::Instance()->encode("{}");
    // The expected text comes from a cipher object built here by hand. Comparing the encrypted
    // text itself pins down the format, which an encode and decode round trip would not.
    TavroLibs::Cryptography::AesCryptObject expected("0123456789abcdef", "0123456789abcdef");
    EXPECT_EQ(sealed, expected.encrypt("{}"));
    // The device facts carry this installation's identifier from the keychain (made once, then the same).
    const std::string uiid = *Tovrin1::SystemInfo::toHashtable()["device_unique_identifier"].AsText();
    EXPECT_EQ(uiid.size(), 36u);
    EXPECT_EQ(uiid, InstallationIdentifier());
    // The ID is noted while the object lives. Afterwards the lookup by ID can answer null, whereas
    // a kept pointer would dangle.
    const int32_t id = init->GetGameObject()->GetInstanceID();
    Frame();
    Frame();
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "it removes its own object";
    // The identifier is asked for again after the initializer is gone, so its source must not
    // depend on that object.
    EXPECT_EQ(*Tovrin1::SystemInfo::toHashtable()["device_unique_identifier"].AsText(), uiid);
    // An empty source is put back so that later tests do not inherit the one the initializer
    // installed.
    Tovrin1::SystemInfo::SetInstallationIdentifierSource({});
    Cipher::Destroy();
}

TEST_F(GameSysBootBehaviourTest, TheGameManagerWaitsFiveUpdatesAfterAResumeAndRunsAlertCallbacksOnce) {
    // Without an instance these calls have to return quietly. An alert that came up here would be
    // counted by the check that follows.
    mbGameManager::OpenWWWError(nullptr); // before the instance: nothing
    mbGameManager::OpenAlert("t", "m", "b", [] { FAIL() << "no instance, no alert"; });
    EXPECT_EQ(ios::ShownAlertCount(), 0u);

    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    ASSERT_NE(gm, nullptr);
    // The duplicate needs a frame before it has removed itself. The static instance must still be
    // the first copy then, or every later static call would go to a dying object.
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager2"), nullptr);
    Frame();
    EXPECT_EQ(mbGameManager::get_instance(), gm) << "a second copy removes itself";

    // The runtime's full collection is forced on the frames whose count is a multiple of 30, once each.
    // A time manager gives the frames their counts.
    auto* time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, time);
    std::vector<int32_t> collectedAt;
    // The 65 frames are enough for two collections and one full distance of 30 between them, which
    // the checks below compare.
    for (int i = 0; i < 65; ++i) {
        // The count moves on before the frame runs, so each frame has a number of its own. With a
        // count that stood still on a multiple of 30, every frame would qualify.
        time->AdvanceFrame();
        // The number of collections is sampled right before the frame, so a change is caused by
        // that frame and not by earlier work.
        const int32_t before = System::GC::CollectionCount();
        Frame();
        if (System::GC::CollectionCount() != before)
            collectedAt.push_back(TavroEngine::Time::frameCount());
    }
    // The context slot is cleared before the time manager is destroyed, so nothing can reach it
    // through a stale pointer.
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(time);
    ASSERT_EQ(collectedAt.size(), 2u);
    EXPECT_EQ(collectedAt[0] % 30, 0);
    EXPECT_EQ(collectedAt[1], collectedAt[0] + 30);

    // The layout it updates is the one it set up when it woke, whatever the layout's own handle says later.
    const Ref<cLayout> layout = cLayout::instance();
    ASSERT_NE(layout, nullptr);
    cLayout::Remove();
    gm->OnApplicationPause(true);
    // The size changes while the wait is on, and the layout must not follow it yet.
    cScreen::SetSize(1000, 500);
    std::vector<int32_t> waits;
    std::vector<float> widths;
    for (int i = 0; i < 6; ++i) {
        Frame();
        waits.push_back(gm->waitScreenSizeUpdate());
        widths.push_back(layout->screenRect().width());
    }
    cScreen::SetSize(0, 0);
    // The wait starts at 5 and loses one per update. It is already 0 after the fifth update, but
    // the layout is read again only by the update that finds it at 0, which is the sixth.
    EXPECT_EQ(waits, (std::vector<int32_t>{4, 3, 2, 1, 0, 0}));
    EXPECT_NE(widths[4], 1000.0f);
    EXPECT_EQ(widths[5], 1000.0f) << "the sixth update re-reads the layout";

    int called = 0;
    // The two callbacks add 1 and 10, so the sum tells what ran: 10 is the second one once, 11
    // would be both, and 20 would be the second one twice.
    mbGameManager::OpenAlert("title", "message", "OK", [&] { ++called; });
    mbGameManager::OpenAlert("title", "second", "OK", [&] { called += 10; });
    ASSERT_EQ(ios::ShownAlertCount(), 2u);
    // Both alerts are answered before the next frame. There is one place for a callback, so two
    // taps still lead to a single call.
    ASSERT_TRUE(ios::TapAlertButton(0));
    ASSERT_TRUE(ios::TapAlertButton(0));
    Frame();
    EXPECT_EQ(called, 10) << "the second alert replaced the callback; it runs once";
    mbGameManager::OpenAssetBundleMissing("Assets/Missing.prefab");
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->title, "AssetBundleMissing");
    EXPECT_EQ(ios::FrontAlert()->message, "Assets/Missing.prefab");
    ASSERT_TRUE(ios::TapAlertButton(0));
    Frame(); // no callback to run
}

namespace {
// The quiet watcher is installed as a plain function and has no object to write to, so the lines
// it sees are gathered in this variable.
std::vector<std::string> s_QuietLines;
void RecordRegistryLine(Logger::Level, std::string_view message) {
    s_QuietLines.emplace_back(message);
}
int32_t s_ProjectAssetID = 0;
// Plays the project's asset lookup. It knows a single path, and 0 means there is no asset there.
int32_t ProjectAssetAt(const char* path) {
    return std::string(path) == "Assets/Project/Thing.prefab" ? s_ProjectAssetID : 0;
}
// Tells the platform hooks that the program runs inside the authoring tool. Installing it is what
// changes the answer of Application::isEditor.
bool AuthoringHost() {
    return true;
}
} // namespace

// In the authoring tool a path no bundle brought comes from the project, is entered with one link and shows the
// missing-bundle notice (not when assets come from the project anyway); the player takes built-in resources and
// enters nothing. The registry's steps write their lines.
TEST_F(GameSysBootBehaviourTest, TheRegistryFallsBackToTheProjectOnlyInTheAuthoringTool) {
    using Tovrin1_Debug::eAssetBundleFrom;
    // The notice about a missing bundle goes through the game manager, and without an instance no
    // alert would come up.
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    Frame();
    cResources::Setup();
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::DOWNLOAD);
    GameObject* thing = NewGameObject("Thing");
    ASSERT_NE(thing, nullptr);
    s_ProjectAssetID = thing->GetInstanceID();
    // The list is emptied and the watcher attached after the registry is set up, so the comparison
    // at the end covers the loads and the dump alone.
    s_QuietLines.clear();
    Logger::setQuietWatcher(&RecordRegistryLine);
    // The hooks belong to the whole process. The saved copy is put back at the end, and the
    // changes are made to a second copy.
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks hooks = saved;
    hooks.projectAssetAtPath = &ProjectAssetAt;
    SetApplicationPlatformHooks(hooks);

    // The project lookup is installed already, but the program is not an editor yet. The null
    // answer therefore shows that the host is asked about, not merely that a lookup exists.
    EXPECT_EQ(cResources::Load("Assets/Project/Thing.prefab"), nullptr) << "the player has no project";
    EXPECT_EQ(cResources::instance()->linkCount("Assets/Project/Thing.prefab"), 0);
    EXPECT_EQ(ios::ShownAlertCount(), 0u);

    // Changing the local copy is not enough, so it is handed over again with the editor answer
    // added.
    hooks.isEditorHost = &AuthoringHost;
    SetApplicationPlatformHooks(hooks);
    ASSERT_TRUE(TavroEngine::Application::isEditor());
    {
        LogCapture log;
        Obj<TavroEngine::Object> found = cResources::Load("Assets/Project/Thing.prefab");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found.GetInstanceID(), s_ProjectAssetID);
        EXPECT_TRUE(log.Contains("AssetBundle missing:Assets/Project/Thing.prefab"));
    }
    EXPECT_EQ(cResources::instance()->linkCount("Assets/Project/Thing.prefab"), 1);
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->title, "AssetBundleMissing");
    EXPECT_EQ(ios::FrontAlert()->message, "Assets/Project/Thing.prefab");
    // The notice is closed here, so the count of 0 after the second load means that this load
    // brought no new one.
    ASSERT_TRUE(ios::TapAlertButton(0));
    EXPECT_EQ(cResources::Load("Assets/Project/Thing.prefab").GetInstanceID(), s_ProjectAssetID);
    EXPECT_EQ(ios::ShownAlertCount(), 0u) << "an entered path is served from the registry";
    EXPECT_EQ(cResources::Load("Dummy/Camera"), nullptr) << "only paths below Assets/ come from the project";

    // The path asked for next is unknown to the lookup, so the load still gives null. What differs
    // from before is the source, and with it the notice stays away.
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::INCLUSION);
    EXPECT_EQ(cResources::Load("Assets/Project/Other.prefab"), nullptr);
    EXPECT_EQ(ios::ShownAlertCount(), 0u) << "assets straight from the project: no notice";
    cResources::Dump(); // one line per entered path

    SetApplicationPlatformHooks(saved);
    Logger::setQuietWatcher(nullptr);
    // The first two Load lines are the player's failed attempt and the authoring tool's successful
    // one. The failure entered nothing, which is why the second is not reported as already loaded.
    // The dump adds a single line, since one path was entered in the whole test.
    EXPECT_EQ(s_QuietLines, (std::vector<std::string>{
                                "[cResources] Load => Assets/Project/Thing.prefab",
                                "[cResources] Load => Assets/Project/Thing.prefab",
                                "[cResources] Already Loaded => Assets/Project/Thing.prefab",
                                "[cResources] Load => Dummy/Camera",
                                "[cResources] Load => Assets/Project/Other.prefab",
                                "cResources:Assets/Project/Thing.prefab",
                            }));
    cResources::Remove();
}

// With the developer switch the boot scene opens its debug menu; a server button hands that server's own API
// address to the build configuration and selects the server.
TEST_F(GameSysBootBehaviourTest, AServerButtonHandsOnItsOwnServersAddress) {
    mbEntryMain* entry = StartDebugEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->stat(), mbEntryMain::eStat::TOP_MENU);
    // The entry's own start may write lines too, so recording begins just before the button is
    // pressed.
    s_QuietLines.clear();
    Logger::setQuietWatcher(&RecordRegistryLine);
    entry->pressServer(Tovrin1_Debug::eServerIs::TEST);
    Logger::setQuietWatcher(nullptr);
    EXPECT_EQ(cDebugSetting::serverIs(), Tovrin1_Debug::eServerIs::TEST);
    EXPECT_EQ(entry->stat(), mbEntryMain::eStat::NONE);
    // The address of the TEST server is spelled out in the expected line. Handing on the address
    // of the server selected before the press would not match it.
    const std::string handed = "[GameConfig] Not supported SetConnectServerUrl() for product build => " +
                               cDebugSetting::getApiServerUrl(Tovrin1_Debug::eServerIs::TEST);
    // The line is searched for among the recorded ones, so other messages from the same press do
    // not disturb the test.
    EXPECT_NE(std::find(s_QuietLines.begin(), s_QuietLines.end(), handed), s_QuietLines.end());
}

// A debug scene change leaves the top menu as it is while it waits (for the icons and the start-up), and a second
// press while it runs is ignored: one sound, one stored choice.
TEST_F(GameSysBootBehaviourTest, ADebugSceneChangeKeepsTheMenuAndIgnoresASecondPress) {
    int32_t sounds = 0;
    // The sound slot serves as a counter of accepted presses: a press that is ignored must not be
    // heard either.
    SysServices().sePlayOneShot = [&sounds](int32_t) { ++sounds; };
    mbEntryMain* entry = StartDebugEntry();
    ASSERT_NE(entry, nullptr);
    // Without a flag check the list holds the buttons that need no flag, and both labels used
    // below are among them.
    const std::vector<mbEntryMain::MenuButton> buttons = mbEntryMain::TopMenuButtons(nullptr);
    const auto button = [&](const std::string& label) {
        return *std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.label == label; });
    };
    entry->pressMenuButton(button("DuelDemo"));
    EXPECT_EQ(entry->stat(), mbEntryMain::eStat::TOP_MENU) << "the menu stays while the change waits";
    EXPECT_EQ(sounds, 1);
    // No frame runs between the two presses, so the first change is certain to be still waiting
    // when the second arrives.
    entry->pressMenuButton(button("Veyl"));
    EXPECT_EQ(sounds, 1) << "a second change while one runs is ignored";
    EXPECT_EQ(entry->stat(), mbEntryMain::eStat::TOP_MENU);
}

} // namespace GameSysBootPartsTest
// Forwards to BattleSetup so that a test can start it directly. It stands at global scope, which
// is why the test namespace is closed before it and opened again after it.
struct mbEntryMainAccess {
    static void BattleSetup(mbEntryMain& entry) { entry.BattleSetup(); }
};
namespace GameSysBootPartsTest {

// The boot scene's debug preparations: a chase's orbium icons are queued slot by slot, skipping empty slots and the
// ID 0; a battle's mission data comes from the default mission, and its mission, stage and round start.
TEST_F(GameSysBootBehaviourTest, TheDebugPreparationsQueueTheWeaponsOrbiumsAndStartABattle) {
    using namespace Tovrin1::GM;
    mbEntryMain::load4Chase(); // no wealth yet: nothing
    cPlayerWealth::setup();
    mbEntryMain::load4Chase(); // no weapon: nothing
    cIconManager::Setup();
    // The four slots hold 7, nothing, 0 and 3. An empty slot and the ID 0 are both passed over,
    // which leaves the icons of 7 and 3, in slot order.
    auto weapon = std::make_shared<cWeapon>(4);
    weapon->setOrbium(0, std::make_shared<cOrbium>(7));
    weapon->setOrbium(2, std::make_shared<cOrbium>(0));
    weapon->setOrbium(3, std::make_shared<cOrbium>(3));
    cPlayerWealth::Instance()->CurrentWeapon = weapon;
    mbEntryMain::load4Chase();
    // The queue is copied, so it can be compared whatever happens to the icon manager afterwards.
    const std::deque<std::string> queued = cIconManager::instance()->waiting();
    EXPECT_EQ(queued, (std::deque<std::string>{cIconManager::getName(eIcon::ORBIUM, 7, false),
                                               cIconManager::getName(eIcon::ORBIUM, 3, false)}));
    cIconManager::Remove();
    cPlayerWealth::remove();

    mbEntryMain* entry = StartDebugEntry();
    ASSERT_NE(entry, nullptr);
    cBattleParam::Reset();
    // The slot stands in for the default mission. BattleSetup has to call it before it starts the
    // mission, and the number 21 shows that the data came from here.
    SysServices().defaultMissionData = [] { cMissionData::Create(21); };
    // After this one call mission, stage and round are all running, the latter two at 0 as after a
    // first start.
    mbEntryMainAccess::BattleSetup(*entry);
    EXPECT_TRUE(cBattleParam::instance()->isMission());
    ASSERT_NE(cBattleParam::instance()->mission, nullptr);
    EXPECT_EQ(cBattleParam::instance()->mission->missionId(), 21);
    EXPECT_EQ(cBattleParam::instance()->stage(), 0);
    EXPECT_EQ(cBattleParam::instance()->round(), 0);
    cBattleParam::MissionEnd();
    cBattleParam::Reset();
}

// The debug entry's top menu: the game's rows (the test scenes' buttons only while their flags are set, each row
// filled from the left) and our own buttons in their cells, moved on to the next free cell when a test scene's button
// took theirs; no two buttons overlap and every one lies in the 853 by 640 group.
TEST(GameSysEntryMenuTest, TheTopMenuShowsTheTestScenesOnlyWhileTheirFlagsAreSet) {
    using Cells = std::vector<std::pair<std::string, std::pair<int, int>>>;
    // Turns a menu into a list of labels with their column and row. A button at x 320 and y 256
    // becomes {2, 2}, since a cell measures 160 by 128.
    const auto cells = [](const std::function<bool(const std::string&)>& available) {
        Cells out;
        for (const mbEntryMain::MenuButton& b : mbEntryMain::TopMenuButtons(available)) {
            EXPECT_EQ(b.rect.width(), 160);
            EXPECT_EQ(b.rect.height(), 128);
            out.push_back({b.label, {int(b.rect.x() / 160), int(b.rect.y() / 128)}});
        }
        // The pairs hold the column first, so they are swapped for the comparison. The list then
        // reads row by row from the left, whatever order the menu was built in.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a.second.second, a.second.first) < std::make_pair(b.second.second, b.second.first);
        });
        return out;
    };
    // The 14 buttons that need no flag, three to a row with two in the last.
    const Cells none = {{"QRT_Title", {0, 0}},    {"DebugSetting", {1, 0}},  {"Startup", {2, 0}},
                        {"LocalizeTest", {0, 1}}, {"FriendTop", {1, 1}},     {"CrystalShop", {2, 1}},
                        {"DuelDemo", {0, 2}},     {"PrefabViewer", {1, 2}},  {"TouchEffect", {2, 2}},
                        {"Veyl", {0, 3}},         {"RequestTest", {1, 3}},   {"ModelViewer", {2, 3}},
                        {"TexturePieces", {0, 4}}, {"WWWResources", {1, 4}}};
    // A missing check counts as no flag set, so it must give the same menu as a check that always
    // answers false.
    EXPECT_EQ(cells(nullptr), none);
    EXPECT_EQ(cells([](const std::string&) { return false; }), none);
    // Five test scenes join, which makes 19 buttons. They fill row 1 up to its last column and
    // take {1, 2}, so FriendTop moves from {1, 1} to {2, 2} and CrystalShop from {2, 1} to {3, 2}.
    // This pushes PrefabViewer on to {4, 2} and TouchEffect into the next row, at {1, 3}. Veyl
    // keeps its cell.
    const Cells all = {{"QRT_Title", {0, 0}},       {"DebugSetting", {1, 0}}, {"Startup", {2, 0}},
                       {"LocalizeTest", {0, 1}},    {"SysTest", {1, 1}},      {"CommonTest", {2, 1}},
                       {"ChaseTest", {3, 1}},       {"DuelTest", {4, 1}},     {"DuelDemo", {0, 2}},
                       {"Charge\nRoulette", {1, 2}}, {"FriendTop", {2, 2}},    {"CrystalShop", {3, 2}},
                       {"PrefabViewer", {4, 2}},    {"Veyl", {0, 3}},         {"TouchEffect", {1, 3}},
                       {"RequestTest", {2, 3}},     {"ModelViewer", {3, 3}},  {"TexturePieces", {0, 4}},
                       {"WWWResources", {1, 4}}};
    EXPECT_EQ(cells([](const std::string&) { return true; }), all);
    // One flag: only its button comes, in the row's next cell.
    const Cells chase = cells([](const std::string& scene) { return scene == "ChaseTest"; });
    // Index 4 follows the three buttons of row 0 and LocalizeTest. ChaseTest sits in column 1 here
    // instead of column 3, because the other test scenes leave no gaps when they are absent.
    EXPECT_EQ(chase[4], (Cells::value_type{"ChaseTest", {1, 1}}));
    EXPECT_EQ(chase.size(), none.size() + 1);
    // The full menu is the tightest case. The last column ends at 5 * 160 = 800, and the last row
    // ends at 5 * 128 = 640, exactly on the limit.
    for (const mbEntryMain::MenuButton& b : mbEntryMain::TopMenuButtons([](const std::string&) { return true; })) {
        EXPECT_LE(b.rect.xMax(), 853) << b.label;
        EXPECT_LE(b.rect.yMax(), 640) << b.label;
    }
    const auto roulette = mbEntryMain::TopMenuButtons([](const std::string& scene) { return scene == "ChargeRoulette"; });
    // The button is found by its scene, because its label is broken over two lines and differs
    // from the scene's name.
    const auto found = std::find_if(roulette.begin(), roulette.end(),
                                    [](const mbEntryMain::MenuButton& b) { return b.scene == "ChargeRoulette"; });
    ASSERT_NE(found, roulette.end());
    EXPECT_EQ(found->action, mbEntryMain::eMenuAction::CoverAndChangeScene) << "it covers the screen first";
}

// The debug aids: the indicator measures against 100 when no target rate is set, and the GUI switch turns off only
// the cameras that draw the 2D layers and nothing else, again after each scene load.
TEST_F(GameSysBootBehaviourTest, TheGameManagersIndicatorAndGuiSwitch) {
    // The value -1 stands for no target rate, and the indicator then needs a number of its own to
    // measure against.
    TavroEngine::Application::set_targetFrameRate(-1);
    cDebugSetting::set_isFpsIndicate(true);
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    Frame();
    EXPECT_EQ(gm->measuredFrameRate(), 100);
    EXPECT_EQ(gm->indicatorText(), "100.00FPS\n100.00FPS\n") << "the meter answers the target until it has measured";
    EXPECT_TRUE(mbGameManager::getIndicatorStyle() != nullptr);

    // Makes a camera that draws exactly the layers in the mask and notes its object for the
    // fixture's cleanup.
    const auto camera = [&](const char* name, int32_t mask) {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8(name));
        created.push_back(go.GetInstanceID());
        Obj<TavroEngine::Camera> c = go->AddComponent<TavroEngine::Camera>();
        c->set_cullingMask(mask);
        return c;
    };
    Obj<TavroEngine::Camera> gui = camera("Gui", 1 << 30);
    Obj<TavroEngine::Camera> both = camera("GuiDivide", (1 << 30) | (1 << 29));
    // This mask shares bit 30 with the GUI cameras but also has bit 0. Testing for a common bit
    // would switch it off wrongly, so the rule must be that no other bit is set.
    Obj<TavroEngine::Camera> mixed = camera("Mixed", (1 << 30) | 1);
    gm->ToggleGui();
    EXPECT_FALSE(gm->isGuiOn());
    EXPECT_FALSE(gui->enabled());
    EXPECT_FALSE(both->enabled());
    EXPECT_TRUE(mixed->enabled()) << "a camera that also draws the world is never touched";
    // This camera comes after the switch was turned off and is still enabled until the scene load
    // is reported.
    Obj<TavroEngine::Camera> later = camera("NextScene", 1 << 29);
    gm->OnLevelWasLoaded(1);
    EXPECT_FALSE(later->enabled()) << "a scene load applies the switch to the new cameras";
    // Turning the switch on again must also reach the camera that was disabled by the scene load
    // and not by the first toggle.
    gm->ToggleGui();
    EXPECT_TRUE(gui->enabled());
    EXPECT_TRUE(later->enabled());
    cDebugSetting::set_isFpsIndicate(false);
    // The text is made anew during the update, so it takes a frame before the changed setting
    // empties it.
    Frame();
    EXPECT_EQ(gm->indicatorText(), "");
}

TEST_F(GameSysBootBehaviourTest, ASecondSceneChangeWhileOneRunsIsRefused) {
    std::vector<std::string> loaded;
    cSceneManager::Loader loader;
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [&](const std::string& name) { loaded.push_back(name); };
    loader.levelCount = [] { return 11; };
    cSceneManager::SetLoader(loader);
    std::vector<uint32_t> backKey;
    // Both directions go into one list, a release as the complement of its flag. The order, the
    // flag and the number of calls can then be checked with a single comparison.
    SysServices().escapeDisableOn = [&](uint32_t f) { backKey.push_back(f); };
    SysServices().escapeDisableOff = [&](uint32_t f) { backKey.push_back(~f); };
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::INCLUSION);
    cSysInfo::set_sysMemory(eSysMemory::_2G); // no unloading of unused assets to wait for

    // A change without waits completes at once; with a fade it runs until the fade is over.
    cSceneManager::ChangeScene("Chase", true, false);
    EXPECT_TRUE(cScreen::IsFadeExec());
    // Asked for while the fade of the first change is still running. It must not be kept for later
    // either, as the list of loaded scenes shows.
    cSceneManager::ChangeScene("Duel", false, false);
    // The loop ends as soon as a level is loaded. The limit of 50 frames makes a change that gets
    // stuck fail the test instead of hanging it.
    for (int i = 0; i < 50 && loaded.empty(); ++i)
        Frame();
    EXPECT_EQ(loaded, std::vector<std::string>{"Chase"}) << "the second change was refused";
    EXPECT_FALSE(cSceneManager::IsChangeScene());
    // The report of the loaded level and the explicit call after it both lead to the release of
    // the back key. The list must still hold one lock and one release.
    mbGameManager::get_instance()->OnLevelWasLoaded(5);
    cSceneManager::UnloadForScene(); // released once only
    EXPECT_EQ(backKey, (std::vector<uint32_t>{cSceneManager::SCENE_CHANGE, ~cSceneManager::SCENE_CHANGE}));
    // The loader refers to the local list of loaded scenes, so it is removed before the test ends.
    cSceneManager::SetLoader({});
}

// A preload whose scene names bundles starts the level's load only once they are in: a level load held back from
// activation keeps the engine's loading queue, so bundle downloads queued behind it would never start.
TEST_F(GameSysBootBehaviourTest, APreloadStartsTheLevelOnlyOnceTheScenesBundlesAreIn) {
    std::vector<std::string> async, loaded;
    cSceneManager::Loader loader;
    // Records the name and hands back a null operation, so the test sees when a level load was
    // started without any engine load taking place.
    loader.loadLevelAsync = [&](const std::string& name) {
        async.push_back(name);
        return Ref<TavroEngine::AsyncOperation>();
    };
    loader.loadLevel = [&](const std::string& name) { loaded.push_back(name); };
    loader.levelCount = [] { return 11; };
    cSceneManager::SetLoader(loader);
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::DOWNLOAD);
    cResources::Setup();
    // The first table lists the bundles and the scenes that need them. Duel has a non-zero flag
    // word and gets something to load, while Chase has 0 and gets nothing.
    cAssetBundleAccessTable::SetTables(
        MakeRef<cAssetBundleAccessTable>(cAssetBundleAccessTable::NameList{"Sound_Se", "Duel_Views"},
                                         std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("Duel", std::vector<int32_t>{3}),
                                                                      MakeRef<cSceneFlag>("Chase", std::vector<int32_t>{0})}),
        nullptr);
    for (const bool bundles : {true, false}) {
        SCOPED_TRACE(bundles ? "bundles to load" : "nothing to load");
        async.clear();
        loaded.clear();
        cResources::Setup(); // an idle registry
        const std::string scene = bundles ? "Duel" : "Chase";
        // With nothing to load the level's load starts inside this call. With bundles it is put
        // off, and the branch below checks that.
        cSceneManager::Preload(scene);
        if (bundles) {
            EXPECT_TRUE(cResources::IsLoading());
            EXPECT_TRUE(async.empty()) << "the level's load waits for the bundles";
            // Asking whether the preload has ended is also what moves it on, so the list is
            // checked again afterwards: a question asked too early must not start the level.
            EXPECT_FALSE(cSceneManager::IsEndPreload());
            EXPECT_TRUE(async.empty());
            // A fresh registry has nothing in flight, which looks to the scene manager like
            // finished downloads.
            cResources::Setup(); // the downloads are done
        }
        // With bundles the count is still 0 although the registry is idle. The load starts with
        // the next call of IsEndPreload, so a caller has to keep asking until it answers true.
        EXPECT_EQ(async.size(), bundles ? 0u : 1u);
        EXPECT_TRUE(cSceneManager::IsEndPreload());
        EXPECT_EQ(async, std::vector<std::string>{scene});
        // Go loads the scene through the direct path and must not start the asynchronous load a
        // second time.
        cSceneManager::Go();
        EXPECT_EQ(async.size(), 1u) << "started once";
        EXPECT_EQ(loaded, std::vector<std::string>{scene});
    }
    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    cResources::Remove();
    cSceneManager::SetLoader({});
}

TEST_F(GameSysBootBehaviourTest, BuiltInContentIsReadyAtOnceAndAMissingTableKeepsTheEarlyOne) {
    cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::INCLUSION);
    cDebugSetting::set_iconFrom(eAssetBundleFrom::INCLUSION);
    cResources::Setup();
    // An early table is loaded first, so the test can tell whether a failed setup leaves it in
    // place or wipes it.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nError_Message,Early error\n"));
    Localization::set_language("English");
    {
        LogCapture log;
        cLocalization::Setup();
        EXPECT_TRUE(log.Contains("ASSERT:no TextAsset;Assets/ABResources/Text/Localization.txt"));
        // The icon manager is built here only for the line its constructor logs, and it is
        // released at the end of the block.
        const Ref<cIconManager> icons = MakeRef<cIconManager>();
        EXPECT_TRUE(log.Contains("ASSERT:no cIconAssetBundleObj")) << "built-in icons without their table";
    }
    // The missing table is logged, yet the setup counts as done. A start-up that waits for it is
    // therefore not held up.
    EXPECT_TRUE(cLocalization::IsDone());
    EXPECT_EQ(Localization::Get("Error_Message").ToUTF8(), "Early error")
        << "no table in the project: the early one stays";
    cParam::Setup();
    EXPECT_TRUE(cParam::IsDone());
    EXPECT_FALSE(cSysInfo::isHalfResolution) << "a missing white list leaves its flag";
    cResident::Setup();
    EXPECT_TRUE(cResident::IsDone());
    cResources::Remove();
    // The done flags live on after the test, so the resets keep a later test from finding the
    // setup finished already.
    cLocalization::Reset();
    cParam::Reset();
    Localization::Clear();
}

// Records the goals the hand rule sets ("L pw1", "L at 7", ...).
struct RecordingGoals : IKCtrl::IKGoals {
    std::vector<std::string> log;
    static const char* Name(TavroEngine::AvatarIKGoal g) {
        return g == TavroEngine::AvatarIKGoal::LeftHand ? "L" : "R";
    }
    // Weights are cut to whole numbers in the log, which is enough here because the rule sets 0 or
    // 1.
    void SetIKPositionWeight(TavroEngine::AvatarIKGoal g, float w) override {
        log.push_back(std::string(Name(g)) + " pw" + std::to_string(int(w)));
    }
    void SetIKRotationWeight(TavroEngine::AvatarIKGoal g, float w) override {
        log.push_back(std::string(Name(g)) + " rw" + std::to_string(int(w)));
    }
    // Just the x coordinate is recorded, so the target below differs from the origin in x alone.
    void SetIKPosition(TavroEngine::AvatarIKGoal g, TavroEngine::Vector3 p) override {
        log.push_back(std::string(Name(g)) + " at " + std::to_string(int(p.x)));
    }
};

TEST_F(GameSysBootBehaviourTest, HandsFollowTheirTargetsOnlyWhileActive) {
    ::ScriptBehaviour* native = AddScript(IKCtrl::StaticClass(), "Rider");
    ASSERT_NE(native, nullptr);
    auto* ik = dynamic_cast<IKCtrl*>(native->GetInstance());
    ASSERT_NE(ik, nullptr);
    Frame();
    EXPECT_EQ(ik->animator, nullptr);
    ik->ikActive_Left_hand = true;
    ik->OnAnimatorIK(0); // without an animator: nothing, and nothing fails

    Obj<TavroEngine::GameObject> target = TavroEngine::GameObject::Create(System::String::FromUTF8("Target"));
    created.push_back(target.GetInstanceID());
    target->transform()->set_position(TavroEngine::Vector3(7, 0, 0));
    ik->leftHandObj = target->transform();
    // An active hand without a target still gets its position weight, but no position. That is why
    // "R pw1" stands without an "R at" line.
    ik->ikActive_Right_hand = true; // no target
    RecordingGoals goals;
    ik->ApplyHands(goals);
    EXPECT_EQ(goals.log, (std::vector<std::string>{"L pw1", "L at 7", "R pw1"}));
    goals.log.clear();
    ik->ikActive_Left_hand = false;
    ik->ApplyHands(goals);
    // Letting go sets both weights of the left hand to 0 and gives no position. While the hand was
    // active its rotation weight was not touched.
    EXPECT_EQ(goals.log, (std::vector<std::string>{"L pw0", "L rw0", "R pw1"}));
}

TEST(GameSysStartupTextTest, ProgressIsCutNotRounded) {
    // 0.425 is 42.5 percent and shows 42, and 0.999 shows 99. Rounding would announce 100 percent
    // before the work is finished.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.425f, "Caching...42%"}, {0.999f, "Caching...99%"}, {1.0f, "Caching...100%"}, {0, "Caching...0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(mbStartupMain::ProgressText(c.progress), c.text) << c.progress;
}

} // namespace GameSysBootPartsTest

namespace {
// The services run in their own tests; a game manager in this program wakes with the slots its test fills.
const bool g_gameSysTestsKeepSlots = (Tovrin1::Sys::g_installSysServicesOnWake = false, true);
} // namespace

TEST(GameSysServicesTest, InstallationFillsEmptySlotsAndKeepsFilledOnes) {
    using Tovrin1::Sys::cEscape;
    using Tovrin1::Sys::cSysServices;
    using Tovrin1::Sys::SysServices;
    ASSERT_TRUE(g_gameSysTestsKeepSlots);
    SysServices() = cSysServices();
    bool fakeRan = false;
    // One slot is filled before the installation, and its flag later shows whether this function
    // was kept or replaced.
    SysServices().seStopAll = [&] { fakeRan = true; };
    Tovrin1::Sys::InstallSysServices(nullptr);
    // This refers to the live slots and not to a copy, so the calls below go through what was
    // really installed.
    const cSysServices& s = SysServices();
    EXPECT_TRUE(s.pauseSetup && s.buttonReceiverUpdate && s.iconManagerSetup && s.texObjSetup && s.bgmInit &&
                s.voiceInit && s.cameraGUI3DInit && s.fadeSet && s.whiteSet && s.whiteOut && s.fadeIsFadeExec &&
                s.inputGetTouchDown);
    EXPECT_TRUE(s.touchEffectStart && s.touchEffectUpdate && s.touchEffectEnd && s.commonSetup &&
                s.commonScreenRemove && s.nowLoadingOpen && s.nowLoadingClose && s.nowLoadingProgress &&
                s.commonButton);
    EXPECT_TRUE(s.textRenderer && s.textRenderer(Tovrin1::Sys::cTextObjParam()) != nullptr)
        << "the 2D layer linked into the program adds its own installation";
    s.seStopAll();
    EXPECT_TRUE(fakeRan) << "a filled slot is kept";
    // The flags are noted first, because other bits may be set already. Switching one flag on and
    // off again must give back exactly this value.
    const cEscape::eDisableFlag before = cEscape::disable();
    s.escapeDisableOn(uint32_t(cEscape::eDisableFlag::BACK));
    EXPECT_EQ(uint32_t(cEscape::disable()) & uint32_t(cEscape::eDisableFlag::BACK),
              uint32_t(cEscape::eDisableFlag::BACK));
    s.escapeDisableOff(uint32_t(cEscape::eDisableFlag::BACK));
    EXPECT_EQ(cEscape::disable(), before);
    SysServices() = cSysServices();
}

// The back key's path asks the screen fade the scene manager drives (whichever fade is installed), and a running
// fade drops the press.
TEST(GameSysServicesTest, TheBackKeyWaitsForTheScreenFadeThatIsInstalled) {
    using Tovrin1::Sys::cEscape;
    using Tovrin1::Sys::cSysServices;
    using Tovrin1::Sys::SysServices;
    SysServices() = cSysServices();
    bool fading = true;
    // Only the question whether a fade is running is filled in, and its answer can be changed
    // through the local variable.
    SysServices().fadeIsFade = [&] { return fading; };
    int handled = 0;
    cEscape::SetFunc([&] {
        ++handled;
        return true;
    });
    cEscape::Exec();
    EXPECT_EQ(handled, 0) << "dropped while the fade runs";
    fading = false;
    // The count ends at 1, not 2: the press made during the fade was dropped and not saved up for
    // later.
    cEscape::Exec();
    EXPECT_EQ(handled, 1);
    // The handler refers to the local counter, so it is taken out before the test returns.
    cEscape::SetFunc(nullptr);
    SysServices() = cSysServices();
}

TEST(GameSysServicesTest, EachScreenFadeGoesToItsOwnSlotWithItsSpan) {
    using Tovrin1::Sys::cScreen;
    using Tovrin1::Sys::cSysServices;
    using Tovrin1::Sys::SysServices;
    SysServices() = cSysServices();
    std::vector<std::string> calls;
    // Each slot writes its own name and its values into one list, so a call that went to the wrong
    // slot, or in the wrong order, changes the comparison.
    SysServices().fadeSet = [&](float a) { calls.push_back("black set " + std::to_string(a)); };
    SysServices().fadeOut = [&](float t) { calls.push_back("black out " + std::to_string(t)); };
    SysServices().whiteSet = [&](float a) { calls.push_back("white set " + std::to_string(a)); };
    SysServices().whiteOut = [&](float t) { calls.push_back("white out " + std::to_string(t)); };
    // The fade out records the red part and the fade in the green one. With different values in
    // the two colours this shows that the colour itself is passed on.
    SysServices().colorOut = [&](TavroEngine::Color c, float t) {
        calls.push_back("colour out " + std::to_string(c.r) + " " + std::to_string(t));
    };
    SysServices().colorIn = [&](TavroEngine::Color c, float t) {
        calls.push_back("colour in " + std::to_string(c.g) + " " + std::to_string(t));
    };
    SysServices().fadeIn = [&](float t) { calls.push_back("black in " + std::to_string(t)); };
    cScreen::WhiteSet(0.5f);
    cScreen::WhiteOut(0.5f);
    cScreen::ColorOut(TavroEngine::Color(0.25f, 0, 0, 1), 0.75f);
    cScreen::ColorIn(TavroEngine::Color(0, 0.5f, 0, 1), 1.5f);
    // Without a span the black fades take the screen fade's own half second.
    cScreen::FadeOut();
    cScreen::FadeIn();
    cScreen::FadeOut(0.125f);
    // std::to_string writes six decimals. The values used are exact as floats, so the texts can be
    // compared directly.
    EXPECT_EQ(calls, (std::vector<std::string>{"white set 0.500000", "white out 0.500000", "colour out 0.250000 0.750000",
                                               "colour in 0.500000 1.500000", "black out 0.500000",
                                               "black in 0.500000", "black out 0.125000"}));
    SysServices() = cSysServices();
}
