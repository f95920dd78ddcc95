// Boot to title, headless, on the built test world: the boot scene's behaviour and the game manager run frame by
// frame against the asset server and the test game server on loopback (chosen by settings). The player's level
// loading is stood in for by the scene manager's loader seam, which records the scenes asked for.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <variant>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/Allocation.h"
#include "engine/render/api/CameraApi.h"
#include "engine/bundles/CachingManager.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ServerSettings.h"
#include "engine/player/WWW.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptAsset.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/text/TextModule.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/network/NetworkSettings.h"
#include "game/network/transport/Cipher.h"
#include "game/network/transport/HttpClient.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/sys/cWWWResources.h"
#include "game/sys/mbEntryMain.h"
#include "game/sys/mbGameManager.h"
#include "game/sys/mbStartupMain.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUIModule.h"
#include "engine/gui/api/GUIElementScripting.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UILocalize.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UISprite.h"
#include "platform/ios/AlertView.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/assetserver/AssetServer.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/gameserver/TestGameServer.h"

// The content's player resources include animation clips (the common button's "Tap"): the builder needs their
// class registered in this program.
const bool g_GameSysTestsAnimation = (InitializeAnimationModule(), true);

namespace GameSysBootTest {

namespace fs = std::filesystem;
using namespace Tovrin1::Sys;
using Tovrin1_Debug::cDebugSetting;

IAudio* const g_BootTestAudio = InitializeAudioModule();
// The built world carries the UI kit's dynamic font, which needs the text module's font class.
const bool g_BootTestText = (InitializeTextModule(), true);
// The start-up scene shows its progress in a GUI text element.
const bool g_BootTestGUI = (InitializeGUIModule(), true);
// The built world's common button carries a legacy clip: the animation classes are registered (for the whole program).
const bool g_BootTestAnimation = (InitializeAnimationModule(), true);

// The preference store: typed entries in memory, standing in for the platform's.
std::map<std::string, std::variant<int32_t, float, std::string>> s_BootPrefs;
template <class T> bool ReadBootPref(const char* key, T* value) {
    auto found = s_BootPrefs.find(key);
    if (found == s_BootPrefs.end() || !std::holds_alternative<T>(found->second))
        return false;
    *value = std::get<T>(found->second);
    return true;
}
PlayerPrefs::Store& BootPrefsStore() {
    static PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getInt = &ReadBootPref<int32_t>;
        s.getFloat = &ReadBootPref<float>;
        s.getString = &ReadBootPref<std::string>;
        s.setInt = [](const char* key, int32_t value) { return s_BootPrefs[key] = value, true; };
        s.setFloat = [](const char* key, float value) { return s_BootPrefs[key] = value, true; };
        s.setString = [](const char* key, const char* value) { return s_BootPrefs[key] = std::string(value), true; };
        s.hasKey = [](const char* key) { return s_BootPrefs.count(key) != 0; };
        s.deleteKey = [](const char* key) { s_BootPrefs.erase(key); };
        s.deleteAll = [] { s_BootPrefs.clear(); };
        return s;
    }();
    return store;
}

constexpr const char* kBootPayloadKey = "3e81a2c7d09b4f6e";

class BootToTitleTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        // The screen the platform's start-up makes: the game manager turns it to the landscape sides.
        InitScreenManager(TAVRO_NEW(::ScreenManager, kMemManager)());
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
        (void)s_RenderBindings;
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        BuiltContentWorld& world = TheBuiltContentWorld();
        ASSERT_TRUE(world.built) << world.error;
        m_Manager = StartTestScriptRuntime(true);
        InitializeWebRequests();
        SetCachingRootPath((fs::path(m_Folder.Path()) / "TavroCache").string());
        GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
        GetCachingManager().GetCurrentCache().WaitForIndex();

        // The production asset server and the store-review one, both on loopback, chosen by settings.
        assets = std::make_unique<AssetServer>();
        review = std::make_unique<AssetServer>();
        std::string error;
        ASSERT_TRUE(assets->LoadManifest(world.server.string(), &error)) << error;
        ASSERT_TRUE(review->LoadManifest(world.server.string(), &error)) << error;
        assets->SetStrict(true);
        setenv("TAVRO_ASSET_SERVER_URL_14", assets->BaseUrl().c_str(), 1);
        setenv("TAVRO_ASSET_SERVER_URL_12", review->BaseUrl().c_str(), 1);
        ReloadServerSettings();

        Preferences::SetBackend({});
        s_BootPrefs.clear();
        PlayerPrefs::SetStore(&BootPrefsStore());
        gv::Create();
        NetworkSettings::SetPayloadKey(kBootPayloadKey);
        Cipher::Create();
        game = std::make_unique<TestGameServer>(kBootPayloadKey);
        GameConfig::SetGameServerUrl(game->BaseUrl());
        SetLaunchVersions({}, false);

        cSceneManager::Loader loader;
        loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
        loader.loadLevel = [this](const std::string& name) { loadedScenes.push_back(name); };
        loader.levelCount = [] { return int32_t(cSceneManager::s_residentScene.size()); };
        cSceneManager::SetLoader(loader);
        // The 2D layer's GUI shader, which the game's built-in levels carry: the caution quad is drawn with it.
        ::Shader* shader =
            ::Shader::CreateShaderFromText(Gui3DTests::ContentText("shaders/GUI3D_AlphaBlendBack.shader"));
        ASSERT_NE(shader, nullptr);
        m_GuiShaderID = shader->GetInstanceID();
        GetScriptMapper().AddShader(shader);
    }

    void TearDown() override {
        // The clean-up of unused assets may have taken the shader already.
        if (auto* shader = dynamic_cast<::Shader*>(Object::IDToPointer(m_GuiShaderID))) {
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
        }
        db.reset();
        if (cResources::instance() != nullptr)
            cResources::Remove();
        RunFrames([] { return !cResources::IsUnloadUnusedAssets() || (cResources::Update(), false); }, 5);
        cResident::Remove();
        ios::DismissAllAlerts();
        cVersion::Reset();
        cVersion::SetCommonErrorHandler(nullptr);
        cLocalization::Reset();
        cParam::Reset();
        cSceneManager::Remove();
        cSceneManager::SetLoader({});
        cDebugSetting::Reset();
        PlayerPrefs::SetStore(nullptr);
        TavroLibs::Network::HttpClient::DisposeAll();
        game.reset();
        Cipher::Destroy();
        gv::Destroy();
        assets.reset();
        review.reset();
        unsetenv("TAVRO_ASSET_SERVER_URL_14");
        unsetenv("TAVRO_ASSET_SERVER_URL_12");
        ReloadServerSettings();
        ReleaseScreenManager();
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

    // The launch reply's bundle list: the manifest's versions, with `raised` added to the named bundles'.
    void SetLaunchVersions(const std::map<std::string, int32_t>& raised, bool appleJudging) {
        std::vector<std::pair<std::string, int32_t>> list;
        for (const ContentManifestEntry& e : TheBuiltContentWorld().manifest.bundles) {
            auto it = raised.find(e.name);
            list.emplace_back(e.md5, e.version + (it == raised.end() ? 0 : it->second));
        }
        game->SetLaunchBundles(list, appleJudging);
    }

    // Frames in the player loop's order (transport and web streams, the loading thread's results, the game's
    // server client, behaviours and coroutines), each 0.02 s of game time; bounded by real time.
    bool RunFrames(const std::function<bool()>& done, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            UpdateWebRequests();
            GetPreloadManager().UpdatePreloadingSingleStep(false);
            TavroLibs::Network::HttpClient::UpdateAll();
            if (db != nullptr) {
                db->Update();
                Tovrin1::Network::CommitBarrier::UpdateAll();
            }
            Frame();
            if (!loadedScenes.empty() && reportedLoads < loadedScenes.size()) {
                // The engine sends the level-loaded message after a load.
                ++reportedLoads;
                if (mbGameManager::get_instance() != nullptr)
                    mbGameManager::get_instance()->OnLevelWasLoaded(2);
            }
            trackCaution();
            if (done())
                return true;
            WWWTransportWait(2);
        }
        return false;
    }

    // The boot scene: the game manager object, then the entry behaviour.
    void LoadBootScene() {
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        entry = AddScript(mbEntryMain::StaticClass(), "Entry");
        ASSERT_NE(entry, nullptr);
        auto* main = dynamic_cast<mbEntryMain*>(entry->GetInstance());
        ASSERT_NE(main, nullptr);
        cautionImage = TavroEngine::Texture2D::Create(4, 4);
        main->m_caution = cautionImage;
    }

    bool ReachesTitle() {
        return RunFrames([this] {
            return std::find(loadedScenes.begin(), loadedScenes.end(), "QRT_Title") != loadedScenes.end() &&
                   mbGameManager::IsReady();
        });
    }

    void trackCaution() {
        if (entry == nullptr)
            return;
        auto* main = dynamic_cast<mbEntryMain*>(entry->GetInstance());
        const bool shown = main != nullptr && main->cautionObject() != nullptr;
        if (shown && cautionShownAt < 0) {
            cautionShownAt = clock.time;
            // The caution object is a quad that draws the scene's image.
            Obj<TavroEngine::Renderer> quad = main->cautionObject()->GetComponent<TavroEngine::Renderer>();
            cautionDrawsImage = quad != nullptr && quad->sharedMaterial() != nullptr &&
                                quad->sharedMaterial()->mainTexture() == Obj<TavroEngine::Texture>(cautionImage);
        }
        if (!shown && cautionShownAt >= 0 && cautionGoneAt < 0)
            cautionGoneAt = clock.time;
    }

    // The requests in order, except that the three bundles asked for together are sorted (they download in
    // parallel, so they may arrive in any order).
    std::vector<std::string> Targets(const AssetServer& server) const {
        std::vector<std::string> out;
        for (const AssetServer::LogEntry& e : server.Log())
            out.push_back(e.target);
        if (out.size() >= 4)
            std::sort(out.begin() + 1, out.begin() + 4);
        return out;
    }
    // The version bundle first, then localisation, parameters and resident bundles.
    std::vector<std::string> StartUpTargets() const {
        std::vector<std::string> out{ExpectedTarget("Localization"), ExpectedTarget("Param"),
                                     ExpectedTarget("Resident")};
        std::sort(out.begin(), out.end());
        out.insert(out.begin(), ExpectedTarget("version"));
        return out;
    }

    std::string ExpectedTarget(const std::string& name, int32_t raise = 0) const {
        const ContentManifestEntry* e = TheBuiltContentWorld().manifest.FindByName(name);
        if (e == nullptr)
            return "missing " + name;
        char version[16];
        std::snprintf(version, sizeof version, "%010d", e->version + raise);
        return "/iOS/" + e->md5 + "?" + version;
    }

    // Where the start-up stands, for failure messages.
    std::string State() const {
        std::string scenes;
        for (const std::string& s : loadedScenes)
            scenes += s + " ";
        return "launch sent " + std::to_string(LaunchCount()) + ", launch done " +
               std::to_string(cVersion::IsDoneLaunch()) + ", versions done " + std::to_string(cVersion::IsDone()) +
               ", localisation " + std::to_string(cLocalization::IsDone()) + ", param " +
               std::to_string(cParam::IsDone()) + ", resident " + std::to_string(cResident::IsDone()) + ", ready " +
               std::to_string(mbGameManager::IsReady()) + ", scenes " + scenes + ", alerts " +
               std::to_string(ios::ShownAlertCount()) + ", downloads " + std::to_string(assets->Log().size()) +
               RequestLog();
    }

    void FailTwoBundlesThenRetry(const std::string& a, const AssetServer::Fault& faultA, const std::string& b,
                                 const AssetServer::Fault& faultB);

    std::string RequestLog() const {
        std::string out;
        for (const AssetServer::LogEntry& e : assets->Log())
            out += "\n  " + e.target + " " + std::to_string(e.status) + " " + e.fault;
        return out;
    }

    int LaunchCount() const {
        int n = 0;
        for (const TestGameServer::Received& r : game->Requests())
            n += r.path == "/launch";
        return n;
    }

    TempDirectory m_Folder;
    ScriptRuntimeManager* m_Manager = nullptr;
    std::unique_ptr<AssetServer> assets, review;
    std::unique_ptr<TestGameServer> game;
    std::vector<std::string> loadedScenes;
    size_t reportedLoads = 0;
    std::unique_ptr<Database> db;
    ::ScriptBehaviour* entry = nullptr;
    double cautionShownAt = -1, cautionGoneAt = -1;
    Obj<TavroEngine::Texture2D> cautionImage;
    int32_t m_GuiShaderID = 0;
    bool cautionDrawsImage = false;
};

TEST_F(BootToTitleTest, BootsToTheTitleWithExactlyTheStartUpRequests) {
    LoadBootScene();
    // A main camera in the boot scene is cleared to black behind the caution image.
    Obj<TavroEngine::GameObject> cameraObject = TavroEngine::GameObject::Create(System::String(u"Main Camera"));
    cameraObject->set_tag(System::String(u"MainCamera"));
    Obj<TavroEngine::Camera> camera = cameraObject->AddComponent<TavroEngine::Camera>();
    camera->set_clearFlags(TavroEngine::CameraClearFlags::Skybox);
    camera->set_backgroundColor(TavroEngine::Color(0.5f, 0.6f, 0.8f, 1));
    ASSERT_TRUE(ReachesTitle()) << State();
    EXPECT_EQ(camera->clearFlags(), TavroEngine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), TavroEngine::Color(0, 0, 0, 1));
    EXPECT_EQ(cDebugSetting::serverIs(), Tovrin1_Debug::eServerIs::PRODUCT);
    EXPECT_TRUE(cDebugSetting::isQRTMenu());
    // The game manager's start turned the screen to follow the device between the two landscape sides only.
    EXPECT_EQ(GetScreenManager()->RequestedOrientationBase(), int32_t(ScreenManager::kAutoRotation));
    EXPECT_EQ(GetScreenManager()->AllowedOrientations(),
              uint32_t(ScreenManager::kAllowLandscapeLeft | ScreenManager::kAllowLandscapeRight));
    EXPECT_EQ(LaunchCount(), 1);
    EXPECT_EQ(game->Requests().size(), 1u) << "the launch request alone";
    EXPECT_EQ(Targets(*assets), StartUpTargets());
    for (const AssetServer::LogEntry& e : assets->Log())
        EXPECT_EQ(e.status, 200) << e.target;
    EXPECT_TRUE(review->Log().empty());

    // The caution image was shown for the fades and the two seconds at least.
    ASSERT_GE(cautionShownAt, 0);
    ASSERT_GE(cautionGoneAt, 0);
    EXPECT_TRUE(cautionDrawsImage);
    EXPECT_GE(cautionGoneAt - cautionShownAt, 2.25);
    // The full localisation replaced the early table; its bundle was let go, the resident bundle stays.
    EXPECT_EQ(Localization::Get("Title_TapToStart") != "Title_TapToStart", true);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Localization"));
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Param"));
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Resident"));

    // A second run of the start-up downloads nothing: every bundle comes from the cache.
    const size_t downloads = assets->Log().size();
    mbGameManager::Startup();
    EXPECT_FALSE(mbGameManager::IsReady()) << "the ready flag drops until the sequence ends again";
    ASSERT_TRUE(RunFrames([] { return mbGameManager::IsReady(); }));
    EXPECT_EQ(assets->Log().size(), downloads);
    EXPECT_EQ(LaunchCount(), 2);
}

TEST_F(BootToTitleTest, ARaisedVersionInTheLaunchReplyFetchesThatBundleAlone) {
    assets->SetStrict(false);
    LoadBootScene();
    ASSERT_TRUE(ReachesTitle()) << State();
    const size_t first = assets->Log().size();
    ASSERT_EQ(first, 4u);

    SetLaunchVersions({{"Param", 1}}, false);
    mbGameManager::Startup();
    ASSERT_TRUE(RunFrames([] { return mbGameManager::IsReady(); }));
    const std::vector<std::string> targets = Targets(*assets);
    ASSERT_EQ(targets.size(), first + 1);
    EXPECT_EQ(targets.back(), ExpectedTarget("Param", 1));
}

// The tables the start-up loads (the early one, then the bundle's) feed localised labels; switching the language
// re-labels them through the broadcast and stores the choice.
TEST_F(BootToTitleTest, TheLoadedTablesFeedLocalisedLabelsAndALanguageSwitchRelabelsThem) {
    LoadBootScene();
    ASSERT_TRUE(ReachesTitle()) << State();
    Obj<TavroEngine::GameObject> rootObject = TavroEngine::GameObject::Create(System::String(u"UI Root"));
    rootObject->AddComponent<UIRoot>();
    Obj<TavroEngine::GameObject> labelObject = TavroEngine::GameObject::Create(System::String(u"TapToStart"));
    labelObject->transform()->set_parent(rootObject->transform());
    Obj<UILabel> label = labelObject->AddComponent<UILabel>();
    labelObject->AddComponent<UILocalize>()->key = System::String(u"Title_TapToStart");
    ASSERT_TRUE(RunFrames([&] { return !System::String::IsNullOrEmpty(label->text()); }, 5));
    Localization::set_language(System::String(u"English"));
    EXPECT_EQ(label->text().ToUTF8(), "Tap to start");
    Localization::set_language(System::String(u"Japanese"));
    EXPECT_EQ(label->text().ToUTF8(), "\xE3\x82\xBF\xE3\x83\x83\xE3\x83\x97\xE3\x81\x97\xE3\x81\xA6\xE3\x82\xB9"
                                      "\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88");
    ASSERT_TRUE(std::holds_alternative<std::string>(s_BootPrefs["Language"]));
    EXPECT_EQ(std::get<std::string>(s_BootPrefs["Language"]), "Japanese");
    TavroEngine::Object::DestroyImmediate(rootObject);
}

TEST_F(BootToTitleTest, TheStoreReviewSwitchMovesLaterRequestsToTheReviewServer) {
    SetLaunchVersions({}, true);
    LoadBootScene();
    ASSERT_TRUE(ReachesTitle()) << State();
    EXPECT_EQ(cDebugSetting::serverIs(), Tovrin1_Debug::eServerIs::EXAMIN);
    EXPECT_TRUE(assets->Log().empty());
    EXPECT_EQ(Targets(*review), StartUpTargets());
}

TEST_F(BootToTitleTest, WithTheNetworkOffNoLaunchIsSent) {
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(cDebugSetting::NETWORK_OFF), 1);
    LoadBootScene();
    ASSERT_TRUE(ReachesTitle()) << State();
    EXPECT_EQ(LaunchCount(), 0);
    EXPECT_TRUE(game->Requests().empty());
}

// Two bundles of the start-up fail: one alert collects both; its button, tapped as the input script taps it,
// retries both and the start-up completes.
void BootToTitleTest::FailTwoBundlesThenRetry(const std::string& a, const AssetServer::Fault& faultA,
                                              const std::string& b, const AssetServer::Fault& faultB) {
    assets->InjectFault(cWWW::Encode(a + ".tavro3d"), faultA);
    assets->InjectFault(cWWW::Encode(b + ".tavro3d"), faultB);
    LoadBootScene();
    ASSERT_TRUE(RunFrames([] {
        return mbGameManager::get_instance() != nullptr && mbGameManager::get_instance()->failedDownloadCount() == 2;
    })) << State();
    ASSERT_EQ(ios::ShownAlertCount(), 1u);
    ASSERT_NE(ios::FrontAlert(), nullptr);
    EXPECT_EQ(ios::FrontAlert()->message, Localization::Get("Error_WWW_Failed").ToUTF8());
    EXPECT_FALSE(mbGameManager::IsReady());

    // A request of the failed round may still be on its way to the server; the counts are taken once it has arrived.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunFrames([&] { return std::chrono::steady_clock::now() >= settle; });
    // The server is put right before the user answers.
    assets->ClearFaults();
    const int beforeA = assets->CountRequests(cWWW::Encode(a + ".tavro3d"));
    const int beforeB = assets->CountRequests(cWWW::Encode(b + ".tavro3d"));
    ASSERT_TRUE(ios::TapAlertButton(0));
    ASSERT_TRUE(ReachesTitle()) << State();
    EXPECT_EQ(assets->CountRequests(cWWW::Encode(a + ".tavro3d")), beforeA + 1);
    EXPECT_EQ(assets->CountRequests(cWWW::Encode(b + ".tavro3d")), beforeB + 1);
    EXPECT_EQ(ios::ShownAlertCount(), 0u);
    EXPECT_EQ(mbGameManager::get_instance()->failedDownloadCount(), 0u);
}

TEST_F(BootToTitleTest, NotFoundAndTruncatedBundlesShareOneAlertWhosePressRetriesBoth) {
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    AssetServer::Fault truncated;
    truncated.kind = AssetServer::FaultKind::kTruncate;
    truncated.bytes = 40;
    FailTwoBundlesThenRetry("Param", notFound, "Resident", truncated);
}

TEST_F(BootToTitleTest, ACorruptBundleAndAMissingOneShareOneAlertWhosePressRetriesBoth) {
    // The engine fetches a stream that does not parse once more by itself; here every copy is corrupt until the
    // server is put right.
    AssetServer::Fault corrupt;
    corrupt.kind = AssetServer::FaultKind::kCorrupt;
    corrupt.region = AssetServer::CorruptRegion::kHeader;
    corrupt.count = -1;
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    FailTwoBundlesThenRetry("Localization", corrupt, "Resident", notFound);
}

TEST_F(BootToTitleTest, AFailedLaunchGoesToTheCommonErrorAndIsSentAgain) {
    TestGameServer::Fault fault;
    fault.kind = TestGameServer::Fault::Kind::HttpStatus;
    fault.value = 500;
    game->InjectFault("/launch", fault);
    LoadBootScene();
    ASSERT_TRUE(RunFrames([] { return ios::ShownAlertCount() == 1; }));
    EXPECT_EQ(LaunchCount(), 1);
    EXPECT_FALSE(cVersion::IsDoneLaunch()) << "the caution screen stays up";
    EXPECT_TRUE(loadedScenes.empty());

    ASSERT_TRUE(ios::TapAlertButton(0));
    ASSERT_TRUE(ReachesTitle()) << State();
    EXPECT_EQ(LaunchCount(), 2);
}

TEST_F(BootToTitleTest, ReturningToTheTitleDropsTheSessionAndTheBundleCache) {
    LoadBootScene();
    ASSERT_TRUE(ReachesTitle()) << State();
    TavroEngine::PlayerPrefs::SetString(System::String::FromUTF8("support_url"), System::String::FromUTF8("x"));
    ASSERT_NE(gv::Instance(), nullptr);
    const size_t downloads = assets->Log().size();

    cCommonError::ChangeSceneTitle();
    EXPECT_EQ(gv::Instance(), nullptr) << "the session values are gone";
    EXPECT_FALSE(TavroEngine::PlayerPrefs::HasKey(System::String::FromUTF8("support_url")));
    ASSERT_TRUE(RunFrames([this] { return loadedScenes.size() == 2; }));
    EXPECT_EQ(loadedScenes.back(), "QRT_Title");

    // Every bundle is downloaded again: the cache was cleaned. (The title scene brings the session values back.)
    gv::Create();
    mbGameManager::Startup();
    ASSERT_TRUE(RunFrames([] { return mbGameManager::IsReady(); })) << State();
    EXPECT_EQ(assets->Log().size(), downloads + 4);
}

// The second way in: "Startup" logs in, creates the character of a new user once, and moves on.
TEST_F(BootToTitleTest, TheStartUpSceneLogsInAndCreatesANewUsersCharacterOnce) {
    TavroLibs::File::SetDataFolder(m_Folder.Path());
    GameConfig::SetDbAuthKey("0xBootTestPassphrase0123456789abc");
    db = std::make_unique<Database>();
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::PRODUCT);
    ::ScriptBehaviour* native = AddScript(mbStartupMain::StaticClass(), "Startup");
    ASSERT_NE(native, nullptr);
    auto* startup = dynamic_cast<mbStartupMain*>(native->GetInstance());
    ASSERT_NE(startup, nullptr);
    // The progress line is shown in the scene object's GUI text element.
    Obj<TavroEngine::GUIText> line = startup->gameObject()->AddComponent<TavroEngine::GUIText>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(RunFrames([this] { return !loadedScenes.empty(); })) << State() << " stat " << int(startup->stat());
    auto* shown = static_cast<::GUIText*>(Object::IDToPointer(line->GetInstanceID()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "Create Character...");
    EXPECT_EQ(startup->text(), "Create Character...");
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"StartupTitle"});
    EXPECT_EQ(startup->stat(), mbStartupMain::eStat::CREATE_CHARA_OK);
    int logins = 0, creations = 0;
    for (const TestGameServer::Received& r : game->Requests()) {
        logins += r.path == "/login";
        if (r.path == "/create_character") {
            ++creations;
            EXPECT_NE(r.outerJson.find("TestUser01"), std::string::npos);
        }
    }
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(creations, 1);
    EXPECT_TRUE(game->CharacterCreated());
}

// The built world's boot level carries the game's own behaviours (one script asset per class, in mainData) and the
// entry behaviour's caution image; a field the class does not have, or that cannot hold the asset, is refused.
TEST_F(BootToTitleTest, TheBuiltBootLevelCarriesTheGameBehavioursAndTheirFieldAssets) {
    SetBaseDirectory((TheBuiltContentWorld().server.parent_path() / "player" / "Data").string());
    std::map<int32_t, int> counts;
    for (int32_t localID = 1; localID < 512; ++localID)
        ++counts[GetPersistentManager()->GetClassIDFromPathAndLocalID("mainData", localID)];
    SetBaseDirectory(m_Folder.Path());
    EXPECT_EQ(counts[ScriptAsset::kClassID], 49)
        << "GlobalInitializer, Startup, mbGameManager, mbEntryMain, mbStartupMain (the Startup level; the "
           "title's and the Startup level's keep-alive loader, BootLoader; the "
           "DebugSetting level's behaviour is the chase library's, not linked here), SocialPlatforms, Purchase, "
           "PushNotification, TrackingLauncher, "
           "NowLoading and its "
           "collider's UIWidget, the title's classes (UI_Title, MessageBox, "
           "UpdateMessageBox, and of the UI kit UIRoot, LoomUtilScalableUIRoot, UICamera, UISprite, UILabel, "
           "UILocalize, UIInput, UIToggle), the story chat level's sound store (mbAudioStore) and the menu scene's "
           "(MenuController, BgmController, GlobalMenuController, CommonInformation, GlobalFilter, IconMessageBox, "
           "UIButton, ButtonSound, "
           "UniqueObjectLoader, CampaignLoginBonus, ChapterClear, AchievementBar, CollaborationMenu, "
           "EventAchieveReward, LoginBonus, CustomEquipment, ShopMessageBox, the status bar's UI_TopPlayerStatus and "
           "UISlider), the roulette "
           "scenes' menus (UIPanel, UIScrollView, UIGrid, UI_ShopJem, UI_MissionClearRewardsDetail), the duel's raid "
           "ranking window (UI_RaidRankingWindow), of the "
           "classes this program links";
    EXPECT_EQ(counts[ScriptBehaviour::kClassID], 11)
        << "with the push service's and the tracking client's launchers, the loading indicator and its collider's "
           "panel and widget";
    EXPECT_EQ(counts[GameObject::kClassID], 13) << "the boot level's roots (with the game manager's camera, music "
                                                   "and effect players, the platform game service's user, the "
                                                   "store's purchase object, the push service, the tracking "
                                                   "client's launcher and the loading indicator with its "
                                                   "collider), no sample scene";
    EXPECT_EQ(counts[Texture2D::kClassID], 1) << "the caution image";

    const fs::path src = fs::path(m_Folder.Path()) / "src";
    const struct {
        const char* fields;
        const char* reason;
    } cases[] = {
        {R"({"m_caution": {"text": "x"}})",
         "Entry (mbEntryMain): field m_caution: a PPtr<$Texture2D> cannot hold a TextAsset"},
        {R"({"m_nothing": {"text": "x"}})", "field m_nothing: the class mbEntryMain has no such field"},
        {R"({"m_caution": {"object": "Entry"}})",
         "field m_caution: \"Entry\" has nothing that fits a PPtr<$Texture2D>"},
        {R"({"m_caution": {"object": "Elsewhere"}})", "field m_caution: no object at \"Elsewhere\""},
    };
    for (const auto& c : cases) {
        fs::create_directories(src);
        std::ofstream(src / "content.json")
            << R"({"appVersion": 10700, "player": {"scenes": ["00Entry"], "levels": {"00Entry": [
                 {"name": "Entry", "behaviours": [{"class": "mbEntryMain", "fields": )"
            << c.fields << "}]}]}}}";
        ContentBuildReport report;
        std::string error;
        EXPECT_FALSE(BuildContent(src.string(), (fs::path(m_Folder.Path()) / "out").string(), report, error))
            << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
}

// The built "Startup" level (the player's second, in level0: the first lives in mainData) shows the progress line:
// its start-up object carries a GUI text element.
TEST_F(BootToTitleTest, TheBuiltStartupLevelHasAGuiTextForItsProgressLine) {
    SetBaseDirectory((TheBuiltContentWorld().server.parent_path() / "player" / "Data").string());
    std::map<int32_t, int> counts;
    for (int32_t localID = 1; localID < 128; ++localID)
        ++counts[GetPersistentManager()->GetClassIDFromPathAndLocalID("level0", localID)];
    SetBaseDirectory(m_Folder.Path());
    EXPECT_EQ(counts[::GUIText::kClassID], 1);
    EXPECT_EQ(counts[GameObject::kClassID], 2) << "the start-up object and the keep-alive loader";
}

// ---- menu-side downloads over the same servers

TEST_F(BootToTitleTest, WebResourcesDownloadAFixedNumberAtATime) {
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::PRODUCT);
    Ref<cWWWResources> resources = MakeRef<cWWWResources>(cWWW::DefaultUrl(), 0);
    EXPECT_EQ(resources->OneTimeLoadNumber(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back("banner" + std::to_string(i) + ".png");
    resources->loadTextureList(&names);
    resources->loadTextureList(&names); // waiting and running names are not asked twice
    EXPECT_EQ(resources->waitingCount(), 6u);
    EXPECT_TRUE(resources->isLoading());
    ASSERT_TRUE(RunFrames([&] { return !resources->isLoading(); }));
    // None of them is on the server: each failure is logged and skipped, and the next name takes its place. The
    // server logs after it has answered, so its last line may trail the client's last failure by a moment.
    EXPECT_TRUE(RunFrames([&] { return assets->Log().size() >= 10u; }, 5));
    EXPECT_EQ(assets->Log().size(), 10u);
    EXPECT_EQ(resources->getTexture("banner0.png"), nullptr);
    resources->releaseAll();
}

// A loose image of the world (not a bundle) arrives as a texture, asked for with its listed version: a request
// through the bundle cache would answer no texture.
TEST_F(BootToTitleTest, AWorldImageArrivesAsATexture) {
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::PRODUCT);
    const ContentManifest& manifest = TheBuiltContentWorld().manifest;
    const ContentManifestEntry* file = manifest.FindFileByName("user_icon/icon_Tev_00.png");
    ASSERT_NE(file, nullptr);
    cVersion::SetAssetBundleList({{VersionKeyOf(file->name, manifest.appVersion), file->version}});
    assets->SetStrict(true);
    Ref<cWWWResources> resources = MakeRef<cWWWResources>(cWWW::DefaultUrl(), 4);
    const std::vector<std::string> names = {file->name};
    resources->loadTextureList(&names);
    ASSERT_TRUE(RunFrames([&] { return !resources->isLoading(); }));
    const Obj<TavroEngine::Texture2D> texture = resources->getTexture(file->name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 100);
    EXPECT_TRUE(RunFrames([&] { return assets->CountRequests(file->md5) == 1; }, 5));
    const std::vector<AssetServer::LogEntry> log = assets->Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 200);
    EXPECT_EQ(log[0].version, "0000000001");
    resources->releaseAll();
    EXPECT_EQ(resources->getTexture(file->name), nullptr);
}

TEST_F(BootToTitleTest, AFailedIconAnswersTheFirstRequestOnly) {
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::PRODUCT);
    int failed = 0, succeeded = 0;
    for (int i = 0; i < 3; ++i) {
        Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8("item"));
        created.push_back(go.GetInstanceID());
        go->AddComponent<UISprite>();
        AssetBundleHelper::Instance()->loadIcon(
            go, std::string("iOrbium0099"), [&](const Obj<TavroEngine::GameObject>&) { ++succeeded; },
            [&] { ++failed; });
    }
    EXPECT_EQ(AssetBundleHelper::Instance()->pendingNames(), 1u) << "one download for the name";
    ASSERT_TRUE(RunFrames([&] { return failed > 0; })) << failed;
    EXPECT_EQ(succeeded, 0);
    // The server logs after it has answered.
    EXPECT_TRUE(RunFrames([&] { return assets->Log().size() == 1; }, 5));
    EXPECT_EQ(failed, 1) << "the two later requests are dropped with the name's list";
    EXPECT_EQ(AssetBundleHelper::Instance() != nullptr ? AssetBundleHelper::Instance()->pendingNames() : 0u, 0u);
    EXPECT_TRUE(AssetBundleHelper::AtlasCaches().empty());

    // A built icon carries its atlas: the request succeeds and the sprite shows the icon's row of it.
    assets->SetStrict(false);
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String::FromUTF8("item"));
    created.push_back(go.GetInstanceID());
    Obj<UISprite> sprite = go->AddComponent<UISprite>();
    failed = 0;
    succeeded = 0;
    std::map<std::string, int32_t> versions;
    for (const ContentManifestEntry& e : TheBuiltContentWorld().manifest.bundles)
        versions[e.md5] = e.version;
    cVersion::SetAssetBundleList(versions);
    AssetBundleHelper::Instance()->loadIcon(
        go, std::string("iOrbium0001"), [&](const Obj<TavroEngine::GameObject>&) { ++succeeded; }, [&] { ++failed; });
    ASSERT_TRUE(RunFrames([&] { return succeeded == 1; }));
    EXPECT_EQ(failed, 0);
    ASSERT_NE(sprite->atlas(), nullptr);
    EXPECT_EQ(sprite->spriteName(), System::String(u"iOrbium0001"));
    EXPECT_NE(sprite->atlas()->GetSprite(sprite->spriteName()), nullptr);
    EXPECT_FALSE(AssetBundleHelper::AtlasCaches().empty());

    // A data row names its icon: the cached one is served at once. A row with no name fails without a download.
    Obj<TavroEngine::GameObject> other = TavroEngine::GameObject::Create(System::String::FromUTF8("item"));
    created.push_back(other.GetInstanceID());
    Obj<UISprite> otherSprite = other->AddComponent<UISprite>();
    Tovrin1::Model::Orbium row;
    row.set_AssetName("iOrbium0001");
    AssetBundleHelper::Instance()->loadIcon(other, row, nullptr, [&] { ++failed; });
    EXPECT_EQ(otherSprite->atlas(), sprite->atlas());
    EXPECT_EQ(otherSprite->spriteName(), System::String(u"iOrbium0001"));
    succeeded = 0;
    AssetBundleHelper::Instance()->loadIcon(
        other, Tovrin1::Model::Orbium(), [&](const Obj<TavroEngine::GameObject>&) { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(AssetBundleHelper::Instance()->pendingNames(), 0u);
    EXPECT_EQ(otherSprite->spriteName(), System::String(u"iOrbium0001")) << "the failed request leaves the sprite";

    // The waiting requests are filled in the form of the call that started the download: a sprite call fills
    // sprites; a material waiting with it is answered but keeps its texture.
    Obj<TavroEngine::GameObject> third = TavroEngine::GameObject::Create(System::String::FromUTF8("item"));
    created.push_back(third.GetInstanceID());
    Obj<UISprite> thirdSprite = third->AddComponent<UISprite>();
    const Obj<TavroEngine::Material> material =
        TavroEngine::Material::Create(TavroEngine::Shader::Find(System::String::FromUTF8("GUI3D/Alpha Blend Back")));
    ASSERT_NE(material, nullptr);
    succeeded = 0;
    AssetBundleHelper::Instance()->loadSprite(third, std::string("iOrbium0002"),
                                              [&](const Obj<TavroEngine::GameObject>&) { ++succeeded; });
    AssetBundleHelper::Instance()->loadTexture(material, std::string("iOrbium0002"),
                                               [&](const Obj<TavroEngine::GameObject>&) { ++succeeded; });
    ASSERT_TRUE(RunFrames([&] { return succeeded == 2; }));
    EXPECT_EQ(thirdSprite->spriteName(), System::String(u"iOrbium0002"));
    EXPECT_EQ(material->mainTexture(), nullptr);
}

} // namespace GameSysBootTest
