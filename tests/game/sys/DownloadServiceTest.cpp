// The download service and the bundle registry against the asset server on loopback: versioned URLs through the
// engine's cache, a second run served from the cache, a raised version fetched alone, failed downloads gathered
// into one alert whose answer retries them, and a bundle without its asset list refused.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/audio/AudioModule.h"
#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleBuilder.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ServerSettings.h"
#include "engine/player/WWW.h"
#include "engine/render/bindings/DeviceFactsHooks.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/text/TextModule.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "platform/ios/AlertView.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/assetserver/AssetServer.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace GameSysDownloadTest {

namespace fs = std::filesystem;
using namespace Tovrin1::Sys;

// The content builder stores sounds as audio clips: the audio module registers their class.
IAudio* const g_GameSysTestAudio = InitializeAudioModule();
// The built world carries the UI kit's dynamic font, which needs the text module's font class.
const bool g_GameSysTestText = (InitializeTextModule(), true);

class DownloadServiceTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        // The graphics script API's internal calls (a text asset's bytes): registered once, as its library is not
        // linked whole here.
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
        (void)s_RenderBindings;
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        BuiltContentWorld& world = TheBuiltContentWorld();
        ASSERT_TRUE(world.built) << world.error;
        // The script runtime manager maps engine classes (made after the world, whose build resets the managers) to
        // their script classes (bundles, text assets).
        m_Manager = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Manager->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet; // script API classes that do not exist yet are reported
            m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Manager);
        InitializeWebRequests();
        SetCachingRootPath((fs::path(m_Folder.Path()) / "TavroCache").string());
        GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
        GetCachingManager().GetCurrentCache().WaitForIndex();

        server = std::make_unique<AssetServer>();
        std::string error;
        ASSERT_TRUE(server->LoadManifest(world.server.string(), &error)) << error;
        setenv("TAVRO_ASSET_SERVER_URL_14", server->BaseUrl().c_str(), 1);
        ReloadServerSettings();
        cWWW::Setup(Tovrin1_Debug::eServerIs::PRODUCT);
        Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
        Tovrin1_Debug::cDebugSetting::set_iconFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);

        std::map<std::string, int32_t> versions;
        for (const ContentManifestEntry& e : world.manifest.bundles)
            versions[e.md5] = e.version;
        cVersion::SetAssetBundleList(versions);

        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        Frame();
        ASSERT_NE(mbGameManager::get_instance(), nullptr);
        // The game manager classifies the device when it wakes; these tests run with the parallel download slots.
        cSysInfo::set_sysMemory(eSysMemory::_2G);
        cResources::Setup();
    }

    void TearDown() override {
        if (cResources::instance() != nullptr)
            cResources::Remove();
        RunUntil([] { return !cResources::IsUnloadUnusedAssets() || (cResources::Update(), false); });
        ios::DismissAllAlerts();
        cVersion::Reset();
        server.reset();
        unsetenv("TAVRO_ASSET_SERVER_URL_14");
        ReloadServerSettings();
        ScriptLoopTest::TearDown();
        UpdateWebRequests();
        StopPreloadManager();
        std::vector<int32_t> ids;
        Object::FindAllDerivedObjects(AssetBundle::kClassID, &ids, true);
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        CleanupPersistentManager();
        ClearBaseDirectory();
        DestroySingleObject(m_Manager);
        FillCommonScriptingClasses(false);
    }

    // Frames in the player loop's order: the transport and web streams, the loading thread's results, then the
    // behaviours and coroutines, and the registry's step (bounded).
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            UpdateWebRequests();
            GetPreloadManager().UpdatePreloadingSingleStep(false);
            Frame();
            cResources::Update();
            if (done())
                return true;
            WWWTransportWait(5);
        }
        return false;
    }

    bool LoadBundles(const std::vector<std::string>& names) {
        cResources::RegistAssetBundleLoad(names);
        return RunUntil([] { return !cResources::IsLoading(); });
    }

    std::vector<std::string> RequestedTargets() const {
        std::vector<std::string> out;
        for (const AssetServer::LogEntry& e : server->Log())
            out.push_back(e.target);
        return out;
    }

    TempDirectory m_Folder;
    ScriptRuntimeManager* m_Manager = nullptr;
    std::unique_ptr<AssetServer> server;
};

TEST_F(DownloadServiceTest, BundlesDownloadThroughTheCacheAndRegisterTheirAssets) {
    server->SetStrict(true);
    ASSERT_TRUE(LoadBundles({"Resident", "Localization"}));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization"));
    const ContentManifestEntry* resident = TheBuiltContentWorld().manifest.FindByName("Resident");
    ASSERT_NE(resident, nullptr);
    char version[16];
    std::snprintf(version, sizeof version, "%010d", resident->version);
    const std::vector<std::string> targets = RequestedTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/iOS/" + resident->md5 + "?" + version), targets.end());
    for (const AssetServer::LogEntry& e : server->Log())
        EXPECT_EQ(e.status, 200) << e.target;

    Obj<TavroEngine::Object> text = cResources::Load("Assets/ABResources/Text/Localization.txt");
    ASSERT_NE(text, nullptr) << "assets load by their full project path";
    EXPECT_EQ(cResources::instance()->linkCount("Assets/ABResources/Text/Localization.txt"), 1);
    EXPECT_EQ(cResources::FindFile("Localization.txt"), "Assets/ABResources/Text/Localization.txt");
    EXPECT_EQ(cResources::Load("Assets/ABResources/Text/Localization.txt", &ScriptClassOf<TavroEngine::Object>()),
              nullptr)
        << "a typed load matches the exact class only";
    EXPECT_EQ(cResources::Load("Assets/NotRegistered.txt"), nullptr);

    // The same bundles again, from a fresh registry: the cache serves them, nothing is downloaded.
    cResources::RemoveAssetBundle(std::vector<std::string>{"Resident", "Localization"});
    EXPECT_EQ(cResources::Load("Assets/ABResources/Text/Localization.txt"), nullptr);
    ASSERT_TRUE(LoadBundles({"Resident", "Localization"}));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization"));
    EXPECT_EQ(server->Log().size(), 2u) << "a second run downloads nothing";
}

TEST_F(DownloadServiceTest, ARaisedVersionFetchesThatBundleAlone) {
    ASSERT_TRUE(LoadBundles({"Resident", "Localization"}));
    ASSERT_EQ(server->Log().size(), 2u);
    cResources::RemoveAssetBundle(std::vector<std::string>{"Resident", "Localization"});

    std::map<std::string, int32_t> versions(cVersion::assetBundleList()->begin(), cVersion::assetBundleList()->end());
    const std::string localization = cWWW::Encode("Localization.tavro3d");
    versions[localization] += 1;
    cVersion::SetAssetBundleList(versions);
    ASSERT_TRUE(LoadBundles({"Resident", "Localization"}));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization"));
    const std::vector<AssetServer::LogEntry> log = server->Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].name, localization);
    char version[16];
    std::snprintf(version, sizeof version, "%010d", versions[localization]);
    EXPECT_EQ(log[2].version, version);
}

TEST_F(DownloadServiceTest, FailedDownloadsShareOneAlertWhoseAnswerRetriesThemAll) {
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    server->InjectFault(cWWW::Encode("Resident.tavro3d"), notFound);
    AssetServer::Fault truncated;
    truncated.kind = AssetServer::FaultKind::kTruncate;
    truncated.bytes = 40;
    server->InjectFault(cWWW::Encode("Localization.tavro3d"), truncated);

    cResources::RegistAssetBundleLoad(std::vector<std::string>{"Resident", "Localization"});
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 2; }));
    EXPECT_EQ(ios::ShownAlertCount(), 1u) << "one alert for all failures";
    EXPECT_TRUE(cResources::IsLoading()) << "a failed bundle keeps its slot until it succeeds";
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Resident"));

    ios::DismissAllAlerts();
    gm->WWWErrorCB(System::String::FromUTF8("0"));
    ASSERT_TRUE(RunUntil([] { return !cResources::IsLoading(); }));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization"));
    EXPECT_EQ(gm->failedDownloadCount(), 0u);
}

// A download with its own error callback is finished once it failed; a retry starts a new request and leaves that
// flag as it was, so a caller waiting for `isDone` is not sent back to waiting by the retry alone.
TEST_F(DownloadServiceTest, ARetryLeavesTheFinishedFlagAsItWas) {
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    server->InjectFault(cWWW::Encode("Resident.tavro3d"), notFound);
    int failures = 0, successes = 0;
    Ref<cWWW> download = MakeRef<cWWW>(cWWW::DefaultUrl(), "Resident.tavro3d", [&successes](cWWW*) { ++successes; },
                                       [&failures](cWWW*) { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return failures == 1; }));
    EXPECT_TRUE(download->isDone());
    download->retry();
    EXPECT_TRUE(download->isDone()) << "a retry does not touch the finished flag";
    ASSERT_TRUE(RunUntil([&] { return successes == 1; })) << "the retry made a new request (the fault was once)";
    download->Dispose();
}

// An asset server whose reply does not end (the bundle, then filler without a length) cannot grow the player: the
// download is cut where the bundle's own header says the file ends, and it is a failed download with the alert's
// retry, which then loads the bundle.
TEST_F(DownloadServiceTest, AnEndlessBundleReplyIsCutOffAsAFailedDownload) {
    AssetServer::Fault endless;
    endless.kind = AssetServer::FaultKind::kEndless;
    endless.bytes = size_t(256) << 20; // a bound for a client that has none
    const std::string localization = cWWW::Encode("Localization.tavro3d");
    server->InjectFault(localization, endless);

    cResources::RegistAssetBundleLoad(std::vector<std::string>{"Localization"});
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 1; }));
    EXPECT_EQ(ios::ShownAlertCount(), 1u);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Localization"));
    const ContentManifestEntry* entry = TheBuiltContentWorld().manifest.FindByName("Localization");
    ASSERT_NE(entry, nullptr);
    bool seen = false;
    for (const AssetServer::LogEntry& e : server->Log()) {
        if (e.fault != "endless")
            continue;
        seen = true;
        EXPECT_LT(e.bytesSent, size_t(entry->size) + (16u << 20)) << "the download stopped near the bundle's size";
    }
    EXPECT_TRUE(seen);

    ios::DismissAllAlerts();
    gm->WWWErrorCB(System::String::FromUTF8("0"));
    ASSERT_TRUE(RunUntil([] { return !cResources::IsLoading(); }));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization"));
}

// However often a bundle fails, and whatever the error, its alert is the one-button alert (no back-key pass, no
// other way): each press retries, without a limit, and the bundle comes once the server gives it.
TEST_F(DownloadServiceTest, EveryFailureAlertHasOneButtonThatRetries) {
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    notFound.count = -1;
    const std::string resident = cWWW::Encode("Resident.tavro3d");
    server->InjectFault(resident, notFound);
    mbGameManager::set_IsReady(true); // past the start-up, too
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    const auto text = [](const char* key) { return Localization::Get(System::String::FromUTF8(key)).ToUTF8(); };
    const auto asked = [&] {
        size_t n = 0;
        for (const AssetServer::LogEntry& e : server->Log())
            n += e.name == resident;
        return n;
    };
    cResources::RegistAssetBundleLoad("Resident");
    for (int round = 1; round <= 4; ++round) {
        ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 1; })) << round;
        ASSERT_EQ(ios::ShownAlertCount(), 1u) << round;
        EXPECT_EQ(ios::FrontAlert()->title, text("Error_Message"));
        EXPECT_EQ(ios::FrontAlert()->message, text("Error_WWW_Failed"));
        EXPECT_EQ(ios::FrontAlert()->buttonTitles, std::vector<std::string>{text("Label_MessageBox_Ok")}) << round;
        EXPECT_FALSE(ios::FrontAlert()->backKeyPassesOn) << round;
        EXPECT_EQ(asked(), size_t(round));
        if (round == 4)
            server->ClearFaults();
        ios::DismissAllAlerts();
        gm->WWWErrorCB(System::String::FromUTF8(round == 2 ? "-1" : "0")); // any answer retries
        EXPECT_EQ(gm->failedDownloadCount(), 0u);
    }
    ASSERT_TRUE(RunUntil([] { return !cResources::IsLoading(); }));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    mbGameManager::set_IsReady(false);
}

TEST_F(DownloadServiceTest, ABundleWithoutItsAssetListIsAFailedDownload) {
    // A bundle that holds a text asset, but no "AssetList".
    TextAsset* other = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    other->SetName("Other");
    other->SetScript("not a list");
    AssetBundleBuildInput input;
    input.fileName = "CAB-NoList";
    input.assets = {{"Other", other}};
    WebStreamWriteOptions options;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildAssetBundle(input, options, bytes, &error)) << error;
    DestroySingleObject(other);
    ASSERT_TRUE(server->SetBundle(cWWW::Encode("NoList.tavro3d"), bytes));

    cResources::RegistAssetBundleLoad("NoList");
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 1; }));
    EXPECT_FALSE(cResources::IsRegistAssetBundle("NoList")) << "never registered";
    EXPECT_TRUE(cResources::IsLoading());
    EXPECT_EQ(ios::ShownAlertCount(), 1u);
}

// The parameter bundle comes down, its white lists are checked against the device, and it is released again.
TEST_F(DownloadServiceTest, TheParameterBundleIsCheckedAndReleased) {
    DeviceFactsHooks hooks;
    hooks.physicalMemoryMB = [] { return 2048; };
    hooks.deviceModel = [] { return std::string("iPad4,2"); };
    SetDeviceFactsHooks(hooks);
    cSysInfo::Setup();
    LogCapture quiet; // the access tables are placeholders in the built content
    cParam::Setup();
    EXPECT_FALSE(cParam::IsDone());
    ASSERT_TRUE(RunUntil([] { return cParam::IsDone(); }));
    SetDeviceFactsHooks({});
    EXPECT_TRUE(cSysInfo::isFastBloom) << "\"iPad 4\" on the fast-bloom list";
    EXPECT_FALSE(cSysInfo::isHalfResolution);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Param"));
    const std::vector<std::string> targets = RequestedTargets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_NE(targets[0].find(TheBuiltContentWorld().manifest.FindByName("Param")->md5), std::string::npos);
}

// A button tapped from the input script changes the scene: the next scene's bundles come down and are registered
// before its level loads, and once it is in, the bundles it does not use are released.
TEST_F(DownloadServiceTest, SceneChangesFromTheInputScriptRegisterAndReleaseBundles) {
    GameSysTests::ScriptedInput input;
    fs::create_directories(m_Folder.Path() + "/input");
    ASSERT_TRUE(input.Start(m_Folder.Path() + "/input"));
    cScreen::SetSize(1136, 640);
    cButtonReceiver::Setup();
    cSceneManager::Init();
    const Tovrin1_Debug::eAssetBundleFrom sceneFrom = Tovrin1_Debug::cDebugSetting::sceneFrom();
    Tovrin1_Debug::cDebugSetting::set_sceneFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION); // levels built in
    std::vector<std::string> loaded;
    cSceneManager::Loader loader;
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [&](const std::string& name) { loaded.push_back(name); };
    loader.levelCount = [] { return int32_t(cSceneManager::s_residentScene.size()) + 2; }; // more than resident
    cSceneManager::SetLoader(loader);
    // Scene A uses "Localization", scene B "Resident".
    auto table = MakeRef<cAssetBundleAccessTable>(
        cAssetBundleAccessTable::NameList{"Localization", "Resident"},
        std::vector<Ref<cSceneFlag>>{MakeRef<cSceneFlag>("SceneA", std::vector<int32_t>{0b01}),
                                     MakeRef<cSceneFlag>("SceneB", std::vector<int32_t>{0b10})});
    cAssetBundleAccessTable::SetTables(table, nullptr);

    const char* const scenes[] = {"SceneA", "SceneB"};
    size_t taps = 0;
    Obj<TavroEngine::GameObject> button = TavroEngine::GameObject::Create(System::String(u"SceneButton"));
    button->transform()->set_position({0, 0, -100});
    cButtonReceiver::Regist(button, TavroEngine::Bounds({0, 0, 0}, {200, 200, 0}), [&](cButtonInfo& info) {
        if (info.m_stat == eButtonStat::TAP && taps < 2)
            cSceneManager::ChangeScene(scenes[taps++], false, false);
        return true;
    });
    // Each frame after the game's own steps: the script's input, then the touch registry.
    auto withInput = [&](const std::function<bool()>& done) {
        return [&input, done] {
            input.Deliver();
            cButtonReceiver::Update();
            return done();
        };
    };

    ASSERT_TRUE(input.Load(GameSysTests::ScriptedInput::Tap(1, 0, 0)));
    ASSERT_TRUE(RunUntil(withInput([&] { return loaded.size() == 1; })));
    EXPECT_EQ(loaded[0], "SceneA");
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization")) << "registered before the level loads";
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Resident"));
    mbGameManager::get_instance()->OnLevelWasLoaded(5);

    ASSERT_TRUE(input.Load(GameSysTests::ScriptedInput::Tap(input.frame() + 1, 0, 0)));
    ASSERT_TRUE(RunUntil(withInput([&] { return loaded.size() == 2; })));
    EXPECT_EQ(loaded[1], "SceneB");
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Localization")) << "held until the next scene is in";
    mbGameManager::get_instance()->OnLevelWasLoaded(6);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Localization")) << "released: scene B does not use it";
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    EXPECT_EQ(server->Log().size(), 2u) << "one download per bundle";

    cAssetBundleAccessTable::SetTables(nullptr, nullptr);
    cSceneManager::SetLoader({});
    Tovrin1_Debug::cDebugSetting::set_sceneFrom(sceneFrom);
    cButtonReceiver::Remove();
    cScreen::SetSize(0, 0);
    input.Stop();
}

// On the way to the home and mission-select screens the scene manager also registers the player's duel bundles
// (the duel answers them through the system layer's slot); other scenes do not.
TEST_F(DownloadServiceTest, TheHomeAndMissionSelectPreloadsRegisterThePlayersDuelBundles) {
    int32_t asked = 0;
    SysServices().playerDuelBundles = [&asked] {
        ++asked;
        return std::vector<std::string>{"Resident"};
    };
    cSceneManager::Preload1("Chase");
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(cResources::IsLoading());
    cSceneManager::Preload1("HomeTop");
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(RunUntil([] { return !cResources::IsLoading(); }));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));
    cSceneManager::Preload1("MissionSelect");
    EXPECT_EQ(asked, 2);
    // No bundles when the content is built in.
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    cSceneManager::Preload1("HomeTop");
    EXPECT_EQ(asked, 2);
    SysServices().playerDuelBundles = nullptr;
}

} // namespace GameSysDownloadTest
