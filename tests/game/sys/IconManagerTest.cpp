// Icons: names from kinds and numbers and back, and downloads against the asset server on loopback, one at a time
// in registration order, with a failed icon retried through the game manager's alert and the icons waiting behind
// it fetched afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>

#include "Classes/Tavro/WWWConnection.h"
#include "engine/audio/AudioModule.h"
#include "engine/text/TextModule.h"
#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/core/files/PathNames.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ServerSettings.h"
#include "engine/player/WWW.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/serialize/PersistentManager.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"
#include "platform/ios/AlertView.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/TempDirectory.h"
#include "tools/assetserver/AssetManifest.h"
#include "tools/assetserver/AssetServer.h"
#include "tools/contentbuilder/ContentBuilder.h"

namespace GameSysIconTest {

namespace fs = std::filesystem;
using namespace Tovrin1::Sys;

// A name is prefix, number and suffix. The number is padded to four digits: 12 gives 0012, 12345
// stays whole, and the sign of -5 is not counted, giving -0005. Without freeId some kinds replace
// the number: support skill 8 becomes 11, support skill 9 becomes 1, and KOR 77 becomes 1. With
// freeId the number is kept as given.
TEST(GameSysIconNameTest, KindsAndNumbersMakeNames) {
    const struct {
        eIcon icon;
        int32_t id;
        bool freeId;
        const char* name;
    } cases[] = {
        {eIcon::ORBIUM, 12, false, "iOrbium0012"},
        {eIcon::BOSSL, 3, false, "iBoss0003L"},
        {eIcon::SUPPORT_SKILL, 8, false, "iSupportSkill0011"},
        {eIcon::SUPPORT_SKILL, 1, false, "iSupportSkill0001"},
        {eIcon::SUPPORT_SKILL, 1, true, "iSupportSkill0001"},
        {eIcon::SUPPORT_SKILL, 9, true, "iSupportSkill0009"},
        {eIcon::SUPPORT_SKILL, 9, false, "iSupportSkill0001"},
        {eIcon::KOR, 77, false, "iKor0001"},
        {eIcon::KOR, 77, true, "iKor0077"},
        {eIcon::WEAPON, 12345, false, "iWeapon12345"},
        {eIcon::EVENT_BANNERR2, 4, false, "iEventBanner0004R2"},
        {eIcon::CHARGE_ROULETTES, 2, false, "iChargeRoutelle0002S"},
        {eIcon::MAP, -5, false, "iMap-0005"},
        {eIcon(28), 1, false, "0001"}, // outside the table: no prefix (logged)
    };
    for (const auto& c : cases)
        EXPECT_EQ(cIconManager::getName(c.icon, c.id, c.freeId), c.name);

    EXPECT_EQ(cIconManager::GetWidth(eIcon::BOSSL), 460);
    EXPECT_EQ(cIconManager::GetHeight(eIcon::SUPPORTERb), 568);
    // A kind without a size answers 0 rather than failing.
    EXPECT_EQ(cIconManager::GetWidth(eIcon::NONE), 0);
    // The kinds' constants are the table's values.
    static_assert(cIconManager::ICON_BOSSL_WIDTH == 460 && cIconManager::ICON_SUPPORTERb_HEIGHT == 568);
    EXPECT_EQ(cIconManager::getPrefix(eIcon::USERICON), cIconManager::ICON_USER_PREFIX);
    EXPECT_EQ(cIconManager::getPrefix(eIcon::CHARGE_ROULETTES), cIconManager::ICON_CHARGE_ROULETTES_PREFIX);
    EXPECT_EQ(cIconManager::GetHeight(eIcon::EVENT_BANNERR1), cIconManager::ICON_EVENT_BANNERR1_HEIGHT);
    EXPECT_EQ(cIconManager::getIcon("iBoss0003L"), eIcon::BOSS) << "shared prefixes answer the lowest kind";
    // The prefix has to match from the first letter; "Boss" further along in the name is not
    // enough.
    EXPECT_EQ(cIconManager::getIcon("xBoss0003"), eIcon::NONE);
    EXPECT_TRUE(cIconManager::IsIconName("iGem0001"));

    // GetIconId undoes getName only for names that end in their number. "iOrbium0012" gives 12,
    // while number 0, a trailing suffix and an unknown prefix are all refused.
    const struct {
        const char* name;
        bool ok;
        eIcon icon;
        int32_t id;
    } parsed[] = {
        {"iEventBanner0003", true, eIcon::EVENT_BANNER, 3},
        {"iOrbium0012", true, eIcon::ORBIUM, 12},
        {"iOrbium0000", false, eIcon::NONE, -1},
        {"iBoss0003L", false, eIcon::NONE, -1}, // the suffix is part of the rest, which is then no number
        {"nothing", false, eIcon::NONE, -1},
    };
    for (const auto& p : parsed) {
        // The outputs start at values that no failing row expects, so a refusal that left them
        // untouched would show up. A failed parse has to write NONE and -1.
        eIcon icon = eIcon::ORBIUM;
        int32_t id = 99;
        EXPECT_EQ(cIconManager::GetIconId(p.name, icon, id), p.ok) << p.name;
        EXPECT_EQ(icon, p.icon) << p.name;
        EXPECT_EQ(id, p.id) << p.name;
    }

    // Built-in icon paths index the table by kind.
    cIconManager manager;
    EXPECT_EQ(manager.getIconPath("iBoss0001"), "") << "no table";
    // Only index 2 of the three entries is filled, which gives the lookups below a filled entry,
    // an empty one and a kind past the end. Numbers count from 1: "iOrbium0002" takes the second
    // string, at index 1, and puts the folder before it and ".prefab" after it. Numbers 3 and 0
    // fall outside the two strings and give an empty path.
    const cIconTable table = MakeRef<System::Array<Ref<cIconSpec>>>(3);
    (*table)[2] = MakeRef<cIconSpec>(
        eIcon::ORBIUM, u"Assets/Icon/Orbium/",
        MakeRef<System::Array<System::String>>(std::initializer_list<System::String>{u"first", u"second"}));
    manager.set_table(table);
    EXPECT_EQ(manager.getIconPath("iOrbium0002"), "Assets/Icon/Orbium/second.prefab");
    EXPECT_EQ(manager.getIconPath("iOrbium0003"), "");
    EXPECT_EQ(manager.getIconPath("iOrbium0000"), "");
    EXPECT_EQ(manager.getIconPath("iBoss0001"), "") << "an empty entry";
    EXPECT_EQ(manager.getIconPath("iWeapon0001"), "") << "beyond the table";
}

// The game model's enumerations name their icon kinds; user icons have no one-by-one load.
template <class E> concept IconLoadable = requires(E value) { cIconManager::RegistLoad(value); };
// Like the concept above, this asks only whether the call compiles. A missing overload makes the
// concept false instead of breaking the build, so the assertions below can also check that a call
// does not exist.
template <class E> concept IconShown = requires(E value) { cIconManager::GetMaterial(value); };
static_assert(cIconKindOf<Tovrin1::Model::eOrbium>::kind == eIcon::ORBIUM);
static_assert(cIconKindOf<Tovrin1::Model::eIngredient>::kind == eIcon::INGREDIENT);
static_assert(cIconKindOf<Tovrin1::Model::eWeapon>::kind == eIcon::WEAPON);
static_assert(cIconKindOf<Tovrin1::Model::eChaseEnemy>::kind == eIcon::ENEMY);
static_assert(cIconKindOf<Tovrin1::Model::eUserIcon>::kind == eIcon::USERICON);
static_assert(IconLoadable<Tovrin1::Model::eWeapon> && IconShown<Tovrin1::Model::eWeapon>);
// Adding a RegistLoad overload that accepts user icons would stop the build here.
static_assert(!IconLoadable<Tovrin1::Model::eUserIcon> && IconShown<Tovrin1::Model::eUserIcon>);

TEST(GameSysIconNameTest, StaticsDoNothingWithoutTheManager) {
    // The manager is static state that outlives a test, so it is removed here to make the result
    // independent of test order. Without it a registration is dropped, IsLoading answers false,
    // and the getters and GenerateObj answer null.
    cIconManager::Remove(); // an earlier test's game manager may have set one up
    cIconManager::RegistLoad(eIcon::ORBIUM, 1);
    cIconManager::RegistLoad(Tovrin1::Model::eDuelBoss::e001001);
    cIconManager::RegistLoad(Tovrin1::Model::eOrbium::Fire01);
    EXPECT_FALSE(cIconManager::IsLoading());
    EXPECT_EQ(cIconManager::GetMaterial(Tovrin1::Model::eChaseEnemy::z001001), nullptr);
    EXPECT_EQ(cIconManager::GetMaterial(eIcon::ORBIUM, 1), nullptr);
    EXPECT_EQ(cIconManager::GenerateObj(eIcon::ORBIUM, 1, eOriginIs::CENTER), nullptr);
}

// Initialized at namespace scope, so the module is set up when the program starts and not by a
// fixture.
IAudio* const g_IconTestAudio = InitializeAudioModule();
// The built world carries the UI kit's dynamic font, which needs the text module's font class.
const bool g_IconTestText = (InitializeTextModule(), true);

// Runs the real download path against a server inside the test process. SetUp serves the built
// content, points the game at that server and switches bundles and icons to downloading; a test
// then registers icons and drives the loop with RunUntil. The server's log shows what was fetched
// and in which order.
class IconDownloadTest : public ScriptLoopTest {
protected:
    void SetUp() override {
        ScriptLoopTest::SetUp();
        static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
        (void)s_RenderBindings;
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
        BuiltContentWorld& world = TheBuiltContentWorld();
        ASSERT_TRUE(world.built) << world.error;
        m_Manager = StartTestScriptRuntime(true);
        InitializeWebRequests();
        // The cache lies in the fixture's own temporary folder, so downloads of earlier tests are
        // not found in it and the first fetch of an icon reaches the server. The request counts
        // below depend on that.
        SetCachingRootPath((fs::path(m_Folder.Path()) / "TavroCache").string());
        GetCachingManager().SetCurrentCache("Shared", INT64_MAX, false);
        GetCachingManager().GetCurrentCache().WaitForIndex();
        server = std::make_unique<AssetServer>();
        std::string error;
        ASSERT_TRUE(server->LoadManifest(world.server.string(), &error)) << error;
        // The order matters: the server has to exist before its address is known, and the variable
        // has to be set before ReloadServerSettings, so that the settings hold the address when
        // cWWW is set up.
        setenv("TAVRO_ASSET_SERVER_URL_14", server->BaseUrl().c_str(), 1);
        ReloadServerSettings();
        cWWW::Setup(Tovrin1_Debug::eServerIs::PRODUCT);
        Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
        Tovrin1_Debug::cDebugSetting::set_iconFrom(Tovrin1_Debug::eAssetBundleFrom::DOWNLOAD);
        // Versions are keyed by the bundle's md5, so bundles with equal content share one entry
        // and the last version read is kept.
        std::map<std::string, int32_t> versions;
        for (const ContentManifestEntry& e : world.manifest.bundles)
            versions[e.md5] = e.version;
        cVersion::SetAssetBundleList(versions);
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        // One frame runs with the game manager in the scene before the resource and icon managers
        // are set up.
        Frame();
        cResources::Setup();
        cIconManager::Setup();
    }
    void TearDown() override {
        cIconManager::Remove();
        cResources::Remove();
        ios::DismissAllAlerts();
        cVersion::Reset();
        // With the server gone its address is of no use, so the variable is removed and the
        // settings are read again; otherwise later tests would inherit it.
        server.reset();
        unsetenv("TAVRO_ASSET_SERVER_URL_14");
        ReloadServerSettings();
        ScriptLoopTest::TearDown();
        UpdateWebRequests();
        StopPreloadManager();
        std::vector<int32_t> ids;
        // Bundles that are still loaded are collected by class and destroyed while the persistent
        // manager exists.
        Object::FindAllDerivedObjects(AssetBundle::kClassID, &ids, true);
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        CleanupPersistentManager();
        ClearBaseDirectory();
        // The script runtime manager goes after the scene and the bundles, as objects with script
        // wrappers may need it until then.
        DestroySingleObject(m_Manager);
        FillCommonScriptingClasses(false);
    }
    // Plays the part of the player's main loop until `done` holds. The condition is tested only
    // after a full pass, so at least one pass runs even if it already held. After 30 seconds the
    // answer is false, which is why callers wrap the call in ASSERT_TRUE: a stuck download ends
    // the test instead of hanging it.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            // Each pass follows the data: the transport first, then the web requests, the
            // preloading and the script frame, and last the icon manager, which can then act on
            // what arrived in the same pass.
            WWWTransportUpdate();
            UpdateWebRequests();
            GetPreloadManager().UpdatePreloadingSingleStep(false);
            Frame();
            cIconManager::Update();
            if (done())
                return true;
            // Waits briefly on the transport between passes, so the loop does not spin while the
            // server answers.
            WWWTransportWait(5);
        }
        return false;
    }
    // Gives the requests in the order the server logged them. Repeated and failed requests are
    // included, so a retry appears as a second entry.
    std::vector<std::string> RequestedNames() const {
        std::vector<std::string> out;
        for (const AssetServer::LogEntry& e : server->Log())
            out.push_back(e.name);
        return out;
    }

    // Declared before the server, so it is destroyed after it.
    TempDirectory m_Folder;
    // A plain pointer: TearDown destroys the manager by hand.
    ScriptRuntimeManager* m_Manager = nullptr;
    std::unique_ptr<AssetServer> server;
};

TEST_F(IconDownloadTest, IconsLoadOneAtATimeInOrderOfRegistration) {
    // Number 2 is registered before number 1 on purpose: the expected requests can then come only
    // from the order of registration, not from sorting by name. Kind and number make the same
    // string as the name form, which is how the third call is recognised as a repeat.
    cIconManager::RegistLoad(eIcon::ORBIUM, 2);
    cIconManager::RegistLoad("iOrbium0001");
    cIconManager::RegistLoad("iOrbium0002"); // already waiting: queued once
    Ref<cIconManager> icons = cIconManager::instance();
    EXPECT_EQ(icons->waiting().size(), 2u);
    EXPECT_TRUE(cIconManager::IsLoading());
    EXPECT_FALSE(Tovrin1::GM::cBattleParam::IsMissionReady()) << "a mission waits for the icons it registered";
    ASSERT_TRUE(RunUntil([] { return !cIconManager::IsLoading(); }));
    EXPECT_TRUE(Tovrin1::GM::cBattleParam::IsMissionReady());
    // The server knows files by their encoded names, so the expected names are the icon name plus
    // extension passed through the same Encode.
    EXPECT_EQ(RequestedNames(),
              (std::vector<std::string>{cWWW::Encode("iOrbium0002.tavro3d"), cWWW::Encode("iOrbium0001.tavro3d")}));
    // The icon prefabs carry their atlas: each is stored, with the material that draws it.
    EXPECT_TRUE(icons->isLoaded("iOrbium0001"));
    EXPECT_TRUE(icons->isLoaded("iOrbium0002"));
    EXPECT_NE(cIconManager::GetMaterial(eIcon::ORBIUM, 1), nullptr);
    // The content draws the red orbium's picture at its kind's size, so the chase's 114-pixel square shows all of it.
    const Obj<TavroEngine::Material> red = cIconManager::GetMaterial(eIcon::ORBIUM, 1);
    ASSERT_NE(red->mainTexture(), nullptr);
    EXPECT_EQ(red->mainTexture()->width(), cIconManager::GetWidth(eIcon::ORBIUM));
    EXPECT_EQ(red->mainTexture()->height(), cIconManager::GetHeight(eIcon::ORBIUM));

    // The quad maps the lower-left w x h pixels of the texture: w / W by h / H, neither stretched nor clamped.
    const struct {
        int32_t texW, texH;
        float u, v;
    } cases[] = {{114, 114, 1.0f, 1.0f}, {228, 456, 0.5f, 0.25f}, {57, 114, 2.0f, 1.0f}};
    // With a 114 by 114 quad, a 228 by 456 texture gives 114 / 228 = 0.5 and 114 / 456 = 0.25. A
    // texture 57 wide gives 114 / 57 = 2, beyond the edge, which shows that the coordinate is not
    // clamped to 1.
    for (const auto& c : cases) {
        // The loaded icon's shader is reused, so only the size of the texture differs between the
        // cases.
        const Obj<TavroEngine::Material> mat = TavroEngine::Material::Create(red->shader());
        mat->set_mainTexture(TavroEngine::Texture2D::Create(c.texW, c.texH));
        const Obj<TavroEngine::GameObject> icon = icons->generateObjSub(mat, 114, 114, "icon", eOriginIs::CENTER);
        ASSERT_NE(icon, nullptr);
        const Ref<System::Array<TavroEngine::Vector2>> uv =
            icon->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->uv();
        // The minimums start at 1 and the maximums at 0, so a mesh without coordinates would fail
        // the zero checks below instead of passing them.
        float maxU = 0, maxV = 0, minU = 1, minV = 1;
        for (int32_t i = 0; i < uv->Length(); ++i) {
            maxU = std::max(maxU, (*uv)[i].x), maxV = std::max(maxV, (*uv)[i].y);
            minU = std::min(minU, (*uv)[i].x), minV = std::min(minV, (*uv)[i].y);
        }
        EXPECT_EQ(minU, 0.0f) << c.texW;
        EXPECT_EQ(minV, 0.0f) << c.texH;
        EXPECT_FLOAT_EQ(maxU, c.u) << c.texW;
        EXPECT_FLOAT_EQ(maxV, c.v) << c.texH;
    }
}

// The end of a mission drops every loaded atlas and every waiting name: its icons are asked for again afterwards.
TEST_F(IconDownloadTest, TheEndOfAMissionClearsTheIcons) {
    // The reference is kept across MissionEnd, so the checks after it look at the same manager,
    // now emptied.
    Ref<cIconManager> icons = cIconManager::instance();
    icons->registLoad(eIcon::ORBIUM, 1);
    ASSERT_EQ(icons->waiting(), std::deque<std::string>{"iOrbium0001"}) << "the kind and number name the icon";
    ASSERT_TRUE(RunUntil([] { return !cIconManager::IsLoading(); }));
    ASSERT_TRUE(icons->isLoaded("iOrbium0001"));
    // The instance's kind form and string forms reach the same atlas; the string form's quad is 114 square.
    EXPECT_EQ(icons->getMaterial(eIcon::ORBIUM, 1), icons->getMaterial("iOrbium0001"));
    const Obj<TavroEngine::GameObject> quad = icons->generateObj("iOrbium0001", "Named", eOriginIs::CENTER);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->name(), System::String::FromUTF8("Named"));
    // The size is read from the mesh itself, so no scale on the object can account for the 114.
    const TavroEngine::Bounds box = quad->GetComponent<TavroEngine::MeshFilter>()->sharedMesh()->bounds();
    EXPECT_FLOAT_EQ(box.size().x, 114.0f);
    EXPECT_FLOAT_EQ(box.size().y, 114.0f);
    EXPECT_EQ(icons->generateObj("iOrbium0009", "Missing", eOriginIs::CENTER), nullptr) << "not loaded: no quad";
    // This icon is registered but the loop is not run, so the end of the mission meets both a
    // stored atlas and a waiting name.
    cIconManager::RegistLoad(eIcon::ORBIUM, 2);
    ASSERT_EQ(icons->waiting().size(), 1u);

    Tovrin1::GM::cBattleParam::MissionEnd();
    EXPECT_FALSE(icons->isLoaded("iOrbium0001"));
    EXPECT_TRUE(icons->waiting().empty());
    EXPECT_EQ(cIconManager::GetMaterial(eIcon::ORBIUM, 1), nullptr);
    cIconManager::RegistLoad(eIcon::ORBIUM, 1);
    // Only the result is checked and not the server's log, because a bundle fetched earlier in the
    // test can come from the download cache.
    ASSERT_TRUE(RunUntil([] { return !cIconManager::IsLoading(); }));
    EXPECT_NE(cIconManager::GetMaterial(eIcon::ORBIUM, 1), nullptr) << "registered again, it loads again";
}

// A downloaded prefab without an atlas stores nothing: the name is not taken and can be asked for again.
TEST_F(IconDownloadTest, APrefabWithoutAnAtlasStoresNothing) {
    Ref<cIconManager> icons = cIconManager::instance();
    // keepAtlas is called directly with a bare game object in place of a downloaded prefab, so
    // this test needs no transfer.
    icons->keepAtlas("iOrbium0001", TavroEngine::GameObject::Create(System::String::FromUTF8("NoAtlas")));
    EXPECT_FALSE(icons->isLoaded("iOrbium0001"));
    cIconManager::RegistLoad("iOrbium0001");
    // Registering skips names that are already stored, so one waiting name shows that keepAtlas
    // recorded nothing.
    EXPECT_EQ(icons->waiting().size(), 1u);
}

TEST_F(IconDownloadTest, AFailedIconIsRetriedThroughTheAlertAndTheRestFollow) {
    AssetServer::Fault notFound;
    notFound.kind = AssetServer::FaultKind::kStatus;
    notFound.status = 404;
    // Nothing takes the fault back later in the test, yet the retry succeeds: it applies to a
    // single request.
    server->InjectFault(cWWW::Encode("iOrbium0001.tavro3d"), notFound);
    cIconManager::RegistLoad("iOrbium0001");
    cIconManager::RegistLoad("iOrbium0002");
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    // The loop stops at the failure and not at the end of loading, because IsLoading stays true
    // until the failed icon has been retried.
    ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 1; }));
    EXPECT_EQ(ios::ShownAlertCount(), 1u);
    EXPECT_TRUE(cIconManager::IsLoading()) << "the failed icon stays in flight, the next one waits";
    EXPECT_EQ(cIconManager::instance()->waiting().size(), 1u);
    cIconManager::RegistLoad("iOrbium0001"); // in flight: neither stored nor waiting, so queued again
    EXPECT_EQ(cIconManager::instance()->waiting().size(), 2u);

    ios::DismissAllAlerts();
    // The test answers the alert itself: it takes the alert down and then calls WWWErrorCB, which
    // has the failed download fetched again.
    gm->WWWErrorCB(System::String::FromUTF8("0"));
    ASSERT_TRUE(RunUntil([] { return !cIconManager::IsLoading(); }));
    // Four fetches make three requests. Icon 1 fails with 404, is retried, then icon 2 loads, and
    // the second registration of icon 1 is served from the cache. Entry 0 of the log is therefore
    // the failed request and entry 1 the retry.
    const std::vector<std::string> names = RequestedNames();
    // The second fetch of the retried icon comes from the download cache, so the server sees it once.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], cWWW::Encode("iOrbium0001.tavro3d")) << "the retry";
    EXPECT_EQ(names[2], cWWW::Encode("iOrbium0002.tavro3d")) << "then the ones that waited";
    EXPECT_TRUE(cIconManager::instance()->waiting().empty());
    EXPECT_TRUE(cIconManager::instance()->isLoaded("iOrbium0001"));
    EXPECT_NE(cIconManager::GetMaterial(eIcon::ORBIUM, 1), nullptr);
}

// An icon whose download does not open as a bundle failed like any other: the alert, and after the retry it loads.
TEST_F(IconDownloadTest, AnIconThatOpensAsNoBundleIsRetriedThroughTheAlert) {
    const std::string served = cWWW::Encode("iOrbium0001.tavro3d");
    std::ifstream original((TheBuiltContentWorld().server / "iOS" / served).string(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a vector.
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());
    std::vector<uint8_t> notBundle;
    // The replacement is a well-formed web stream with one small file. The transfer itself
    // therefore succeeds, and the failure arises only when the content is opened as an asset
    // bundle, a different path from the 404 above.
    ASSERT_TRUE(WriteWebStream({{"readme", {1, 2, 3}}}, WebStreamWriteOptions(), notBundle));
    ASSERT_TRUE(server->SetBundle(served, notBundle));

    // The capture starts before the icon is registered, so the message logged during the download
    // is in it.
    LogCapture log;
    cIconManager::RegistLoad("iOrbium0001");
    cIconManager::RegistLoad("iOrbium0002");
    Obj<mbGameManager> gm = mbGameManager::get_instance();
    ASSERT_TRUE(RunUntil([&] { return gm->failedDownloadCount() == 1; }));
    EXPECT_EQ(ios::ShownAlertCount(), 1u);
    EXPECT_TRUE(log.Contains("[cWWW-err]not an asset bundle(iOrbium0001)")) << log.Text();
    EXPECT_TRUE(cIconManager::IsLoading()) << "not dropped: still in flight";
    EXPECT_EQ(cIconManager::instance()->waiting().size(), 1u);

    // The good bytes have to be back before WWWErrorCB starts the retry, or the retry would
    // receive the same unusable stream.
    ASSERT_TRUE(server->SetBundle(served, good));
    ios::DismissAllAlerts();
    gm->WWWErrorCB(System::String::FromUTF8("0"));
    ASSERT_TRUE(RunUntil([] { return !cIconManager::IsLoading(); }));
    // The successful retry also takes the entry off the game manager's list of failures.
    EXPECT_EQ(gm->failedDownloadCount(), 0u);
    // The icon that waited is requested exactly once: the failure ahead of it neither dropped it
    // nor started it early.
    EXPECT_EQ(server->CountRequests(cWWW::Encode("iOrbium0002.tavro3d")), 1);
}

} // namespace GameSysIconTest
