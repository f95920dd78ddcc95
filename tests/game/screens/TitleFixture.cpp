/*
 * Builds a complete title-screen environment for each test and takes it down afterwards. SetUp
 * gives the test a private data folder and a local game server, then replaces scene loading, URL
 * opening and the mission links with recorders that tests can inspect. LoadTitle assembles the
 * screen by hand, and Frame advances the network transport and the engine together. RunFor and the
 * tap helper are built on Frame, while the query helpers read the server's log. Much of the state
 * set here is process-wide, so TearDown has to undo it before the next test.
 */
#include "tests/game/screens/TitleFixture.h"

#include "Classes/Tavro/WWWConnection.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Transform.h"
#include "game/data/commit/Committer.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/network/NetworkSettings.h"
#include "game/network/RegularHttpRequest.h"
#include "game/network/transport/Cipher.h"
#include "game/network/transport/HttpClient.h"
#include "game/screens/TitleLinks.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIToggle.h"

#include <filesystem>
#include <unistd.h>

namespace TitleTests {

using TavroEngine::GameObject;
using Tovrin1::Sys::cSceneManager;

// Static because the openURL hook is a lambda without captures and cannot reach a fixture
// instance. The list therefore outlives each test, and SetUp empties it.
std::vector<std::string> TitleTest::s_urls;

namespace {
constexpr const char* kPayloadKey = "3e81a2c7d09b4f6e";
}

void TitleTest::SetUp() {
    MenuBoxTest::SetUp();
    // The process id and test name keep concurrently running test processes, and different tests
    // in one process, out of each other's data.
    m_folder =
        (std::filesystem::temp_directory_path() / ("tavro-title-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    // A folder left by an earlier run with the same process id and test name would otherwise leak
    // its saved data into this test.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    TavroLibs::File::SetDataFolder(m_folder);
    GameConfig::SetDbAuthKey("0xTitleTestPassphrase0123456789ab");
    Preferences::SetBackend({});
    db = std::make_unique<Database>();
    gv::Create();
    // Client and server must be given the same key, or neither could read the other's payloads.
    NetworkSettings::SetPayloadKey(kPayloadKey);
    Cipher::Create();
    server = std::make_unique<TestGameServer>(kPayloadKey);
    // The address comes from the running server object, so this has to follow its construction.
    GameConfig::SetGameServerUrl(server->BaseUrl());

    m_alarmPrefab.Install();
    m_alarmPrefab.RegisterAlarm();
    // Cleared before the game manager is added below, so that it is already off when that script
    // wakes; TearDown turns it back on.
    Tovrin1::Sys::g_installSysServicesOnWake = false;
    cSceneManager::Loader loader;
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    // Records the scene name instead of loading anything. The lambda captures this fixture, so
    // TearDown must replace the loader before the fixture is destroyed.
    loader.loadLevel = [this](const std::string& name) { loaded.push_back(name); };
    loader.levelCount = [] { return int32_t(cSceneManager::s_residentScene.size()); };
    cSceneManager::SetLoader(loader);
    // A fatal failure here leaves SetUp at once. GoogleTest then skips the test body but still
    // runs TearDown, which must cope with a half-built fixture.
    ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
    Tovrin1::Sys::cSysInfo::set_sysMemory(Tovrin1::Sys::eSysMemory::_2G);
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    mbGameManager::set_IsReady(true);

    // Starts from the current hooks so that only openURL changes and the others stay in place.
    ApplicationPlatformHooks hooks = GetApplicationPlatformHooks();
    hooks.openURL = [](const char* url) { s_urls.emplace_back(url); };
    SetApplicationPlatformHooks(hooks);
    s_urls.clear();

    TitleLinks::Set({[this] { return missionStartBusy; }, [this] { ++prologueStarts; }, [this] { ++rouletteStarts; }});

    // The update box, built as the common UI carries it.
    Obj<GameObject> root = MakeGroup("UpdateMessageBox", Obj<GameObject>());
    // Kept inactive while the references are filled in, so the component first wakes with its
    // labels and button groups assigned.
    root->SetActive(false);
    updateBox = root->AddComponent<UpdateMessageBox>();
    updateBox->caption = MakeGroup("Caption", root)->AddComponent<UILabel>();
    updateBox->message = MakeGroup("Message", root)->AddComponent<UILabel>();
    updateBox->storeMessage = MakeGroup("Store", root)->AddComponent<UILabel>();
    updateBox->okLabel = MakeGroup("OkLabel", root)->AddComponent<UILabel>();
    updateBox->yesLabel = MakeGroup("YesLabel", root)->AddComponent<UILabel>();
    updateBox->noLabel = MakeGroup("NoLabel", root)->AddComponent<UILabel>();
    updateBox->yesNoObject = MakeGroup("YesNo", root);
    updateBox->confirmObject = MakeGroup("Confirm", root);
    root->SetActive(true);
    Step();
}

// Detaches the global callbacks first, since several capture this fixture, then stops the network
// clients, then the server, and finally releases the database and the folder.
void TitleTest::TearDown() {
    m_alarmPrefab.Uninstall();
    TitleLinks::Set({});
    SetApplicationPlatformHooks({});
    mbGameManager::set_IsReady(false);
    cSceneManager::SetLoader({});
    cSceneManager::Remove();
    Tovrin1::Sys::cResources::Remove();
    Tovrin1::Sys::cLayout::Remove();
    Tovrin1_Debug::cDebugSetting::Reset();
    Tovrin1::Sys::cCommonError::SetPresenter(nullptr);
    Tovrin1::Sys::cCommonError::SetTitleChange(nullptr);
    Tovrin1::Sys::g_installSysServicesOnWake = true;
    // The clients and the transport go down while the server still exists, so no request is left
    // talking to a destroyed server.
    TavroLibs::Network::HttpClient::DisposeAll();
    WWWTransportShutdown();
    server.reset();
    // The keep-alive sender's persistent object, when a title's boot loader made it.
    if (const Obj<TavroEngine::GameObject> sender = TavroEngine::GameObject::Find(System::String(u"RegularHttpRequest"));
        sender != nullptr)
        TavroEngine::Object::DestroyImmediate(sender);
    Cipher::Destroy();
    // The database goes before gv, the reverse of the order in which SetUp made them.
    db.reset();
    gv::Destroy();
    Preferences::SetBackend({});
    // Runs after the database is released, so its files are no longer in use by this fixture.
    std::filesystem::remove_all(m_folder);
    MenuBoxTest::TearDown();
}

void TitleTest::LoadTitle() {
    Obj<GameObject> go = MakeGroup("Title", Obj<GameObject>());
    // Inactive until every reference is set, as with the update box; activating it earlier would
    // wake the screen with null fields.
    go->SetActive(false);
    title = go->AddComponent<UI_Title>();
    title->filter = MakeGroup("Filter", go);
    title->touchScreen = MakeTarget("TouchScreen", 0, 0, 1136, 640);
    title->touchScreen->transform()->SetParent(go->transform(), true);
    title->touchFilter = title->touchScreen->AddComponent<UIButton>();
    title->nameInput = MakeGroup("NameInput", go);
    title->nameValue = MakeGroup("NameValue", title->nameInput)->AddComponent<UIInput>();
    title->nameValue->label = MakeGroup("NameLabel", title->nameInput)->AddComponent<UILabel>();
    title->titleScreen = MakeGroup("TitleScreen", go);
    title->titleMenu = MakeGroup("TitleMenu", go);
    // The order of the pages matters: later lines use index 0 for the menu's buttons and index 2
    // for the final confirmation's toggles and execute button.
    title->titleMenuDetail = MakeRef<System::Array<Obj<GameObject>>>(4);
    const char* pages[] = {"Menu", "InheritConfirmFirst", "InheritConfirmFinal", "InheritDeleted"};
    for (int32_t i = 0; i < 4; ++i)
        (*title->titleMenuDetail)[i] = MakeGroup(pages[i], title->titleMenu);
    title->inheritConfirmToggle = MakeRef<System::Array<Obj<UIToggle>>>(2);
    for (int32_t i = 0; i < 2; ++i)
        (*title->inheritConfirmToggle)[i] = MakeGroup("Check", (*title->titleMenuDetail)[2])->AddComponent<UIToggle>();
    Obj<GameObject> execute = MakeTarget("Execute", 0, -200, 200, 60);
    execute->transform()->SetParent((*title->titleMenuDetail)[2]->transform(), true);
    title->inheritExecuteButton = execute->AddComponent<UIButton>();
    title->version = MakeGroup("Version", go)->AddComponent<UILabel>();
    title->inheritButton = MakeGroup("InheritButton", (*title->titleMenuDetail)[0]);
    title->supportButton = MakeGroup("SupportButton", (*title->titleMenuDetail)[0]);
    title->menuButtonInfo = MakeGroup("MenuButton", go);
    title->gpgsButton = MakeGroup("Gpgs", go);
    go->SetActive(true);
    Frame(); // Start
    Frame(); // one frame later the tap layer is released
}

// The transport is updated before the engine step, so whatever it delivers is visible to scripts
// in the same frame.
void TitleTest::Frame() {
    WWWTransportUpdate();
    Step();
}

void TitleTest::RunFor(double seconds) {
    // Counts simulated time, not the clock: 0.5 seconds gives about 30 frames, give or take one
    // through rounding in the repeated addition. Zero or a negative value runs none.
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        Frame();
        WWWTransportWait(1);
    }
}

// Keeps the text before the first space of each log line. A line with no space is kept whole,
// because find then returns npos.
std::vector<std::string> TitleTest::Paths() const {
    std::vector<std::string> paths;
    for (const std::string& line : server->LogLines())
        paths.push_back(line.substr(0, line.find(' ')));
    return paths;
}

// Compares whole paths, so "/login" does not count "/login/retry". Each match adds 1, as the
// comparison converts to an integer.
int TitleTest::Count(const std::string& path) const {
    int n = 0;
    for (const std::string& p : Paths())
        n += p == path;
    return n;
}

// Later matches overwrite earlier ones, which leaves the newest request's fields. With no match
// the map is empty, the same as for a request without fields, so use Count to tell them apart.
ReplyMap TitleTest::LastData(const std::string& path) const {
    ReplyMap data;
    for (const TestGameServer::Received& r : server->Requests())
        if (r.path == path)
            data = r.data;
    return data;
}

std::string TitleTest::BoxMessage() const {
    return box->message->text().ToUTF8();
}

int TitleTest::Dialogs() {
    return TavroEngine::Object::FindObjectsOfType<CommonErrorHelper>()->Length();
}

// Makes the server answer this path with the given result code, so it must be called before the
// request it is meant to affect.
void TitleTest::InjectCode(const std::string& path, int code) {
    server->InjectFault(path, {TestGameServer::Fault::Kind::ResultCode, code});
}

// The name panel opens only after the server's reply, so frames are run until it is active or
// RunUntil's default 60 real seconds pass. A failure prints how many logins arrived, and returns
// only from this helper, not from the calling test.
void TitleTest::TapToName() {
    LoadTitle();
    title->onClick_TouchScreen();
    ASSERT_TRUE(RunUntil([this] { return title->nameInput->activeSelf(); })) << Count("/login");
}

// Writes the field directly and calls the button's handler, with no simulated typing. The title
// must already be loaded, normally through TapToName.
void TitleTest::DecideName(const char16_t* name) {
    title->nameValue->set_value(name);
    title->onClick_NameEntryDecide();
}

} // namespace TitleTests
