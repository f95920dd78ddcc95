// "CommonModel2" in a menu scene made in code, on the built test world: the models' bundles download from the asset
// server on loopback through the bundle registry, the bike shows in its rectangle and turns by a drag there, two
// requests in a row fetch each bundle once and release the first unshown, and the diorama assembles the rider, bike
// and weapon the player has equipped: the test game server's sync names them, the local database holds them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/AudioModule.h"
#include "engine/bundles/CachingManager.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/InputManager.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ServerSettings.h"
#include "engine/player/WWW.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/text/TextModule.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDiorama.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "game/network/NetworkSettings.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/network/transport/Cipher.h"
#include "game/network/transport/HttpClient.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"
#include "platform/ios/AlertView.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/assetserver/AssetServer.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/gameserver/TestGameServer.h"

namespace ModelWorldTests {

namespace fs = std::filesystem;
using namespace Tovrin1::Sys;
using Tovrin1::GM::cGM;
using Tovrin1::GM::eBike;

// The content builder stores sounds as audio clips and the UI kit's dynamic font: their modules register the classes.
IAudio* const g_ModelWorldAudio = InitializeAudioModule();
const bool g_ModelWorldText = (InitializeTextModule(), true);

using namespace Tovrin1::Network;

// The calls of the log-in and the sync, counted.
struct Caller : LoginListener::IEventListener,
                CreateCharacterListener::IEventListener,
                SyncUserDataListener::IEventListener {
    std::map<std::string, int> ok, failed;
    void onLogin(LoginResponse*) override { ++ok["login"]; }
    void onLoginFailed(int) override { ++failed["login"]; }
    void onCreateCharacter(CreateCharacterResponse*) override { ++ok["create_character"]; }
    void onCreateCharacterFailed(int) override { ++failed["create_character"]; }
    void onSyncUserData(SyncUserDataResponse*) override { ++ok["sync_user_data"]; }
    void onSyncUserDataFailed(int) override { ++failed["sync_user_data"]; }
};

constexpr const char* kPayloadKey = "3e81a2c7d09b4f6e";

class CommonModelWorldTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted(); // the touch colliders, before the script runtime looks up its classes
        ScriptLoopTest::SetUp();
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), RegisterPhysicsBindings(), true);
        (void)s_RenderBindings;
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        BuiltContentWorld& world = TheBuiltContentWorld();
        ASSERT_TRUE(world.built) << world.error;
        m_Manager = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Manager->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            LogCapture quiet; // script API classes of modules this program does not link are reported
            m_Manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Manager);
        m_Input = static_cast<InputManager*>(
            ::Object::Produce(InputManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        SetManagerPtrInContext(kInputManagerSlot, m_Input);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(CameraRect{0, 0, 1136, 640});
        cScreen::SetSize(1136, 640);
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
        std::map<std::string, int32_t> versions;
        for (const ContentManifestEntry& e : world.manifest.bundles)
            versions[e.md5] = e.version;
        cVersion::SetAssetBundleList(versions);

        // The player's data: the local database and the test game server on loopback.
        TavroLibs::File::SetDataFolder(m_Folder.Path());
        GameConfig::SetDbAuthKey("0xModelTestPassphrase0123456789ab");
        Preferences::SetBackend({});
        db = std::make_unique<Database>();
        gv::Create();
        NetworkSettings::SetPayloadKey(kPayloadKey);
        Cipher::Create();
        game = std::make_unique<TestGameServer>(kPayloadKey);
        GameConfig::SetGameServerUrl(game->BaseUrl());

        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        Frame();
        cSysInfo::set_sysMemory(eSysMemory::_2G);
        cResources::Setup();
        Tovrin1::Duel::InstallCommonModelLinks();
        facade = ModelDisplayTests::MakeCommonModel2Scene();
        Frame();
    }

    void TearDown() override {
        cCommonModelLinks::ConstructPlayerModel = nullptr;
        cCommonModelLinks::FindShadows = nullptr;
        cCommonModelLinks::MarkCommonModelShadow = nullptr;
        cCommonModelLinks::AddAutoKill = nullptr;
        if (cResources::instance() != nullptr)
            cResources::Remove();
        // The game manager's icon service outlives the scene; left behind with this world's server gone, a later
        // suite in the same process waited on its loading for good.
        cIconManager::Remove();
        RunUntil([] { return !cResources::IsUnloadUnusedAssets() || (cResources::Update(), false); });
        ios::DismissAllAlerts();
        cVersion::Reset();
        TavroLibs::Network::HttpClient::DisposeAll();
        game.reset();
        Cipher::Destroy();
        db.reset();
        gv::Destroy();
        Preferences::SetBackend({});
        server.reset();
        unsetenv("TAVRO_ASSET_SERVER_URL_14");
        ReloadServerSettings();
        cScreen::SetSize(0, 0);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SetManagerPtrInContext(kInputManagerSlot, nullptr);
        DestroySingleObject(m_Input);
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

    // Frames in the player loop's order (transport, web streams, loading results, behaviours, the registry), bounded.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            WWWTransportUpdate();
            UpdateWebRequests();
            GetPreloadManager().UpdatePreloadingSingleStep(false);
            TavroLibs::Network::HttpClient::UpdateAll();
            if (db != nullptr) {
                db->Update();
                CommitBarrier::UpdateAll();
            }
            Frame();
            m_Input->ClearFrameInput();
            cResources::Update();
            if (done())
                return true;
            WWWTransportWait(5);
        }
        return false;
    }
    void Hold(float x, float y) {
        m_Input->SetKeyState(323, true);
        m_Input->mousePosition[0] = x;
        m_Input->mousePosition[1] = y;
    }
    // How often the asset server was asked for a bundle.
    int Requests(const std::string& bundle) const {
        const ContentManifestEntry* e = TheBuiltContentWorld().manifest.FindByName(bundle);
        int count = 0;
        for (const AssetServer::LogEntry& entry : server->Log())
            count += e != nullptr && entry.target.find(e->md5) != std::string::npos;
        return count;
    }

    // Log-in as a new player, character creation, log-in again and the sync, as the title screen does.
    void LogInAndSync() {
        auto caller = std::make_shared<Caller>();
        RequestHelper::login(caller, false);
        ASSERT_TRUE(RunUntil([&] { return caller->ok["login"] + caller->failed["login"] == 1; }));
        RequestHelper::createCharacter(caller, std::string("Rider"), false);
        ASSERT_TRUE(RunUntil([&] { return caller->ok["create_character"] + caller->failed["create_character"] == 1; }));
        RequestHelper::login(caller, true);
        ASSERT_TRUE(RunUntil([&] { return caller->ok["login"] + caller->failed["login"] == 2; }));
        RequestHelper::syncUserDataRequest(caller);
        ASSERT_TRUE(RunUntil([&] { return caller->ok["sync_user_data"] + caller->failed["sync_user_data"] == 1; }));
        ASSERT_EQ(caller->ok["login"], 2);
        ASSERT_EQ(caller->ok["sync_user_data"], 1);
        ASSERT_TRUE(RunUntil([] { return CommitBarrier::RunningCount() == 0; }));
    }

    TempDirectory m_Folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<TestGameServer> game;
    ScriptRuntimeManager* m_Manager = nullptr;
    InputManager* m_Input = nullptr;
    CameraRect m_SavedWindow;
    std::unique_ptr<AssetServer> server;
    Obj<mbCommonModel2> facade;
};

TEST_F(CommonModelWorldTest, BikesDownloadOnceShowInTheirRectangleAndTurnByADrag) {
    facade->setMode(eCommonModel2::BIKE);
    facade->setBike("29", true); // b002001
    facade->setBike("3", true);  // b001003, asked before the first arrived
    ASSERT_TRUE(RunUntil([this] { return facade->m_load.empty(); })) << "both bundles arrive and are served";
    EXPECT_EQ(facade->m_nowBike, eBike(3));
    ASSERT_NE(facade->getLocalObj(), nullptr);
    EXPECT_FALSE(cResources::IsRegistAssetBundle("Duel_b002001")) << "the first request's bundle is released";
    EXPECT_TRUE(cResources::IsRegistAssetBundle("Duel_b001003"));
    EXPECT_EQ(Requests("Duel_b002001"), 1);
    EXPECT_EQ(Requests("Duel_b001003"), 1);
    EXPECT_NE(cMisc::FindGameObjectIn(facade->getLocalObj(), System::String(u"eff_frontlight")), nullptr)
        << "the generated bike came from its bundle";

    // The screen's model area: the right half of the screen; the camera shows the fitted model there.
    Obj<TavroEngine::Camera> camera = facade->getLocalCamera();
    camera->set_rect(TavroEngine::Rect(0.5f, 0, 0.5f, 1));
    EXPECT_TRUE(camera->orthographic());
    EXPECT_GT(camera->orthographicSize(), 0.3f) << "fitted to a bike of about 1.8 x 1.2 units";
    Obj<TavroEngine::Transform> rot = facade->getLocalRotObj()->transform();
    for (float x : {852.0f, 862.0f}) { // the middle of the right half, then 10 pixels on
        Hold(x, 320);
        RunUntil([] { return true; });
    }
    EXPECT_NEAR(rot->eulerAngles().y, 360 - 5.4f, 1e-3);
    for (float x : {284.0f, 294.0f}) { // the left half is another screen area: nothing turns
        Hold(x, 320);
        RunUntil([] { return true; });
    }
    EXPECT_NEAR(rot->eulerAngles().y, 360 - 5.4f, 1e-3);

    // Asked again after the mode was left, the registered bundle is not fetched again.
    facade->setMode(eCommonModel2::NONE);
    facade->setMode(eCommonModel2::BIKE);
    facade->setBike("3", true);
    ASSERT_TRUE(RunUntil([this] { return !facade->isLoading(); }));
    EXPECT_EQ(Requests("Duel_b001003"), 1);
}

TEST_F(CommonModelWorldTest, TheDioramaAssemblesTheEquippedRiderBikeAndWeapon) {
    LogInAndSync();
    // The home screen's order: the mode, then the equipped weapon, bike and costume from the local database.
    facade->setMode(eCommonModel2::DIORAMA);
    facade->setEquipWeapon();
    facade->setEquipBike();
    facade->setEquipChara();
    ASSERT_TRUE(RunUntil([this] {
        return facade->m_nowWeapon != Tovrin1::GM::eWeapon::None && facade->m_nowBike != eBike::None &&
               facade->m_nowChara != Tovrin1::GM::eCharaId::None && !facade->m_diorama->m_update;
    })) << "weapon "
        << int(facade->m_nextWeapon) << ", bike " << int(facade->m_nextBike);
    // users.json equips weapon row 8 (w001005), bike row 77 (b001003) and costume row 12 (p001001).
    EXPECT_EQ(cGM::Name(facade->m_nowWeapon), "w001005");
    EXPECT_EQ(cGM::Name(facade->m_nowBike), "b001003");
    EXPECT_EQ(cGM::Name(facade->m_nowChara), "p001001");
    EXPECT_EQ(facade->m_nowWeaponIDStr, "8");
    for (const char* bundle : {"Duel_w001005", "Duel_b001003", "Duel_p001001"})
        EXPECT_EQ(Requests(bundle), 1) << bundle;
    Obj<mbCommonModelDiorama> diorama = facade->m_diorama;
    Obj<TavroEngine::GameObject> root = diorama->m_root;
    Obj<TavroEngine::GameObject> rider = cMisc::FindGameObjectIn(root, System::String(u"character"));
    ASSERT_NE(rider, nullptr);
    EXPECT_NE(cMisc::FindGameObjectIn(root, System::String(u"bike")), nullptr);
    Obj<TavroEngine::GameObject> weapon = cMisc::FindGameObjectIn(root, System::String(u"wpn"));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform()->parent()->gameObject()->name().ToUTF8(), "weapon_point");
    EXPECT_EQ(diorama->m_cameraTarget, cMisc::FindGameObjectIn(rider, System::String(u"body_core")));
    EXPECT_EQ(diorama->m_bikeLight->Length(), 2) << "front and tail light of the generated bike";
    EXPECT_EQ(rider->layer(), 15);
}

} // namespace ModelWorldTests
