// The older screens' resident parts on stand-in prefabs made in place: the back bar (taps and the back key through
// one back action, the veto, the disabled bar, the tap area, the close sequence), the menu bar's rules (disabled
// buttons, badges, scenes), the user status panel's texts and gauge, the message line's placeholder, and the common
// screen's open flags. Taps come from an input file; scene changes go through the scene manager on a recording
// loader.

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/render/api/TextureApi.h"
#include "game/duel/c2dResourceManager.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonMenu.h"
#include "game/gui3d/old/cCommonMessage.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/old/cCommonModel.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/data/session/gv.h"
#include "game/gui3d/old/mbOldSceneMains.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cInput.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "game/sys/mbGameManager.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Tovrin1::Common;
using namespace Tovrin1::Sys;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

Obj<TavroEngine::AnimationClip> Clip(const char* name, float seconds) {
    ::AnimationClip* clip = animfixtures::NewClip(name);
    animfixtures::AddPositionCurve(
        *clip, "none", animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {seconds, Vector3f(0, 0, 0)}}));
    clip->ClipWasModified(false);
    return Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip));
}

// A root with the part's open and close clips (0.25 s each).
Obj<GameObject> PartRoot(const char16_t* name, const char* part) {
    Obj<GameObject> root = GameObject::Create(System::String(name));
    Obj<TavroEngine::Animation> anim = root->AddComponent<TavroEngine::Animation>();
    anim->set_playAutomatically(false);
    anim->set_wrapMode(TavroEngine::WrapMode::Once);
    anim->AddClip(Clip("open", 0.25f), System::String::FromUTF8(std::string(part) + "Open"));
    anim->AddClip(Clip("close", 0.25f), System::String::FromUTF8(std::string(part) + "Close"));
    return root;
}

// A plane of w x h about its centre at (x, y) under `parent`.
Obj<GameObject> Plane(const Obj<GameObject>& parent, const char16_t* name, float w, float h, float x, float y) {
    Obj<GameObject> plane = cObjUtil::GenerateColorPlane(w, h, TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
    plane->set_name(System::String(name));
    plane->transform()->set_parent(parent->transform());
    plane->transform()->set_localPosition(Vector3(x, y, 0));
    return plane;
}

class OldScreenPartsTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(m_Input.Start(m_Temp.Path()));
        cButtonReceiver::Setup();
        cResources::Setup();
        cSceneManager::Init();
        cSceneManager::Loader loader;
        loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
        loader.loadLevel = [this](const std::string& name) { m_Loaded.push_back(name); };
        loader.levelCount = [] { return 11; };
        cSceneManager::SetLoader(loader);
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        cSysInfo::set_sysMemory(eSysMemory::_2G);
        Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
        Tovrin1::GM::cPlayerWealth::setup();
        cEscape::set_disable(cEscape::eDisableFlag::NONE);
        m_Sound.Start();
    }
    void TearDown() override {
        m_Sound.Stop();
        Gui3DTests::UninstallTestFont();
        // The game manager's wake set these up as the game's start does; the game removes them only when it
        // reboots, so the fixture does it here (a later suite of this program found this one's icon manager).
        CallService(SysServices().pauseRemove);
        CallService(SysServices().texObjRemove);
        CallService(SysServices().iconManagerRemove);
        cCommonScreen::Remove();
        cCommonBack::Remove();
        cEscape::SetFunc(nullptr);
        cEscape::set_disable(cEscape::eDisableFlag::NONE);
        Tovrin1::GM::cPlayerWealth::remove();
        cSceneManager::SetLoader({});
        cSceneManager::Remove();
        cResources::Remove();
        cButtonReceiver::Remove();
        Tovrin1_Debug::cDebugSetting::Reset();
        m_Input.Stop();
        Gui3DTest::TearDown();
    }
    void Register(const char* path, const Obj<GameObject>& prefab) {
        prefab->SetActive(false);
        cResources::RegistLoadedAssets(std::string("Old_") + path, {{path, prefab}});
    }
    // The back bar: a 100 x 40 plate centred at (200, 100).
    Obj<GameObject> BackPrefab() {
        Obj<GameObject> root = PartRoot(u"CommonBack", "CommonBack");
        Obj<GameObject> plate = Plane(root, u"Plate", 100, 40, 200, 100);
        plate->AddComponent<mbCommonBackItem>();
        Register(cCommonBack::RES_PATH, root);
        return root;
    }
    // The menu bar: six 60 x 40 buttons in a row at y 100, x 100, 170, ... (captions 1 to 6) on a backdrop; from
    // caption 0, a seventh at x 30 first.
    void MenuPrefab(int32_t firstCaption = 1) {
        Obj<GameObject> root = PartRoot(u"CommonMenu", "CommonMenu");
        root->AddComponent<mbCommonMenu>();
        for (int32_t c = firstCaption; c <= 6; ++c) {
            Obj<GameObject> button = Plane(root, u"Button", 60, 40, 30.0f + 70.0f * float(c), 100);
            button->AddComponent<mbCommonMenuItem>()->m_caption = c;
            Plane(button, u"NewIcon", 10, 10, 20, 10);
        }
        // The backdrop plate behind the row, reaching past the last button to x 520.
        Plane(root, u"Back", 460, 50, 290, 100)->AddComponent<mbCommonMenuBack>();
        Register(cCommonMenu::RES_PATH, root);
    }
    void MessagePrefab() {
        Obj<GameObject> root = PartRoot(u"CommonMessage", "CommonMessage");
        Obj<GameObject> plate = Plane(root, u"Plate", 300, 30, 0, 0);
        plate->AddComponent<mbCommonMessageItem>();
        Obj<GameObject> text = GameObject::Create(System::String(u"Text"));
        text->transform()->set_parent(plate->transform());
        text->transform()->set_localPosition(Vector3(-140, 3, -1));
        Register(cCommonMessage::RES_PATH, root);
    }
    // The status panel: its gauge a plane of 166 x 10 whose left edge is at x 0.
    void StatusPrefab() {
        Obj<GameObject> root = PartRoot(u"UserStatus", "UserStatus");
        Obj<mbUserStatus> map = root->AddComponent<mbUserStatus>();
        map->m_name = GameObject::Create(System::String(u"Name"));
        map->m_level = GameObject::Create(System::String(u"Level"));
        map->m_crystal = GameObject::Create(System::String(u"Crystal"));
        map->m_stamina = GameObject::Create(System::String(u"Stamina"));
        map->m_kor = GameObject::Create(System::String(u"Kor"));
        for (const Obj<GameObject>& o : {map->m_name, map->m_level, map->m_crystal, map->m_stamina, map->m_kor})
            o->transform()->set_parent(root->transform());
        map->m_gauge = cObjUtil::GenerateColorPlane(166, 10, TavroEngine::Color(1, 1, 1, 1), eOriginIs::LEFT_MIDDLE);
        map->m_gauge->transform()->set_parent(root->transform());
        Plane(root, u"Frame", 300, 90, 0, 0)->AddComponent<mbUserStatusFrame>();
        Register(cUserStatus::RES_PATH, root);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            AdvanceTime(1.0 / 60);
            m_Input.Deliver();
            cButtonReceiver::Update();
            Frame();
        }
    }
    // The 2D camera centres the design space on the wider screen: the shift is read from the first registered
    // button's screen rectangle, whose centre lies at design x `centre`.
    void MeasureOffset(float centre) {
        const Ref<cButtonReceiver::cButton>& b = cButtonReceiver::instance()->buttons().front();
        m_Offset = b->m_wRect.x() + b->m_wRect.width() / 2 - centre;
    }
    float X(float x) const { return x + m_Offset; }
    std::string Tap(int frame, float x, float y) {
        return GameSysTests::ScriptedInput::Touch(frame, "began", x, y) +
               GameSysTests::ScriptedInput::Touch(frame + 1, "ended", x, y);
    }

    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Input;
    Gui3DTests::OfflineSound m_Sound;
    std::vector<std::string> m_Loaded;
    float m_Offset = 0;
};

// ---- back bar ----

TEST_F(OldScreenPartsTest, BackBarTapAndBackKeyRunOneBackActionEach) {
    BackPrefab();
    cCommonBack::Open("FriendTop", false);
    const Ref<cCommonBack> bar = cCommonBack::instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->obj()->activeSelf());
    EXPECT_TRUE(cCommonBack::IsOpen());
    int vetoCalls = 0;
    cCommonBack::SetCallback([&](const std::string& scene, bool fade) {
        ++vetoCalls;
        EXPECT_EQ(scene, "FriendTop");
        EXPECT_FALSE(fade);
        return vetoCalls > 1; // the first back is refused
    });
    // Frame 2: a tap 1 unit right of the plate (inside the grown area); frame 10: 3 units right (outside).
    Step();
    MeasureOffset(200);
    ASSERT_TRUE(m_Input.Load(Tap(2, X(251), 100) + Tap(10, X(253), 100)));
    Step(14);
    EXPECT_EQ(vetoCalls, 1) << "the tap 1 unit off the plate counts, the one 3 units off does not";
    EXPECT_FALSE(cSceneManager::IsChangeScene()) << "a refused back changes nothing";
    EXPECT_TRUE(cCommonBack::IsOpen());
    EXPECT_TRUE(bar->selectCB() != nullptr) << "the refusing callback stays";

    cEscape::Exec(); // the back key's path
    Step(3);
    EXPECT_EQ(vetoCalls, 2);
    EXPECT_TRUE(cSceneManager::IsChangeScene()) << "the change to the bar's scene runs";
    EXPECT_FALSE(cCommonBack::IsOpen());
    EXPECT_TRUE(bar->selectCB() == nullptr);
    // This loop does not run the clips by time: the close clip is ended by hand.
    const Obj<TavroEngine::Animation> anim = bar->obj()->GetComponent<TavroEngine::Animation>();
    EXPECT_TRUE(anim->isPlaying());
    Step(5);
    EXPECT_TRUE(bar->obj()->activeSelf()) << "shown while the close clip plays";
    anim->Stop();
    Step(2);
    EXPECT_FALSE(bar->obj()->activeSelf()) << "hidden once the close clip has ended";
}

TEST_F(OldScreenPartsTest, ADisabledBarIsDimmedDeafAndBlocksTheBackKey) {
    Obj<GameObject> prefab = BackPrefab();
    cCommonBack::Open("FriendTop", false);
    const Ref<cCommonBack> bar = cCommonBack::instance();
    cCommonBack::Disable();
    const Obj<mbCommonBackItem> item =
        bar->obj()->transform()->GetChild(0)->gameObject()->GetComponent<mbCommonBackItem>();
    EXPECT_FLOAT_EQ(item->m_materialColor.a, 0.25f);
    EXPECT_NE(uint32_t(cEscape::disable()) & uint32_t(cEscape::eDisableFlag::BACK), 0u);
    Step();
    MeasureOffset(200);
    ASSERT_TRUE(m_Input.Load(Tap(2, X(200), 100)));
    Step(4);
    cEscape::Exec();
    Step(3);
    EXPECT_FALSE(cSceneManager::IsChangeScene());
    cCommonBack::Enable();
    EXPECT_FLOAT_EQ(item->m_materialColor.a, 1.0f);
    EXPECT_EQ(uint32_t(cEscape::disable()) & uint32_t(cEscape::eDisableFlag::BACK), 0u);

    // SetZ moves the depth only.
    const Vector3 before = bar->obj()->transform()->position();
    cCommonBack::SetZ(-50);
    const Vector3 after = bar->obj()->transform()->position();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.z, -50);
}

TEST_F(OldScreenPartsTest, CloseShowsAClosedBarAndAReopenDuringTheCloseClipKeepsItShown) {
    BackPrefab();
    cCommonBack::Close(); // never opened: shown, nothing played
    const Ref<cCommonBack> bar = cCommonBack::instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->obj()->activeSelf());
    EXPECT_FALSE(bar->obj()->GetComponent<TavroEngine::Animation>()->isPlaying());
    Step(30);
    EXPECT_TRUE(bar->obj()->activeSelf()) << "visible until hidden";

    cCommonBack::Open("HomeTop", true);
    Step(20);
    cCommonBack::Close();
    Step(5); // the close clip plays
    cCommonBack::Open("HomeTop", true);
    bar->obj()->GetComponent<TavroEngine::Animation>()->Stop();
    Step(5);
    EXPECT_TRUE(bar->obj()->activeSelf()) << "the pending close does not hide a reopened bar";
    EXPECT_TRUE(cCommonBack::IsOpen());
}

TEST_F(OldScreenPartsTest, AMissingPrefabStoresNoPartAndTheNextCallTriesAgain) {
    LogCapture log;
    cCommonBack::Setup();
    cCommonMessage::Setup();
    cUserStatus::Setup();
    EXPECT_EQ(cCommonBack::instance(), nullptr);
    EXPECT_EQ(cCommonMessage::instance(), nullptr);
    EXPECT_EQ(cUserStatus::instance(), nullptr);
    EXPECT_TRUE(log.Contains("ASSERT:no prefab"));
    EXPECT_TRUE(log.Contains("ASSERT:missing resource"));
    BackPrefab();
    cCommonBack::Setup();
    EXPECT_NE(cCommonBack::instance(), nullptr);
}

// ---- menu bar ----

TEST_F(OldScreenPartsTest, MenuBarRules) {
    // Scenes of the captions.
    const std::vector<std::pair<eCaption, const char*>> scenes = {
        {eCaption::NONE, "HomeTop"},  {eCaption::HOME, "HomeTop"},      {eCaption::MISSION, "MissionSelect"},
        {eCaption::CUSTOM, "Custom"}, {eCaption::GACHA, "CrystalShop"}, {eCaption::FRIEND, "FriendTop"},
        {eCaption::ETC, "EtcTop"},    {eCaption::MAX, "HomeTop"},       {eCaption(-1), "HomeTop"}};
    for (const auto& [cap, scene] : scenes)
        EXPECT_EQ(cCommonMenu::GetSceneName(cap), scene) << int(cap);

    // Close and Hide before the bar exists create nothing.
    cCommonMenu::Close();
    cCommonMenu::Hide();
    EXPECT_EQ(cCommonMenu::instance(), nullptr);
    EXPECT_FALSE(cCommonMenu::IsOpen());

    MenuPrefab();
    // Disabled buttons by the screen's caption: its own and always gacha, friends and etc.
    const std::vector<std::pair<eCaption, uint32_t>> disabled = {{eCaption::HOME, 2 | 16 | 32 | 64},
                                                                 {eCaption::MISSION, 4 | 16 | 32 | 64},
                                                                 {eCaption::FRIEND, 16 | 32 | 64},
                                                                 {eCaption::NONE, 16 | 32 | 64}};
    for (const auto& [cap, flags] : disabled) {
        cCommonMenu::SetDisableCaption(cap);
        const Ref<cCommonMenu> bar = cCommonMenu::instance();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(uint32_t(bar->disableCaption()), flags) << int(cap);
    }

    // The badge: worked out from the boxes at every show; ShowNew is lost at the next show.
    Tovrin1::GM::cPlayerWealth::Instance()->WeaponBox.NewSign = true;
    cCommonMenu::Open();
    const Ref<cCommonMenu> bar = cCommonMenu::instance();
    EXPECT_EQ(uint32_t(bar->visibleNew()), uint32_t(eCaptionFlag::CUSTOM));
    Tovrin1::GM::cPlayerWealth::Instance()->WeaponBox.NewSign = false;
    cCommonMenu::ShowNew(eCaption::MISSION);
    EXPECT_TRUE(bar->visibleNew_HasFlag(eCaptionFlag::MISSION | eCaptionFlag::CUSTOM));
    cCommonMenu::HideNew(eCaption::CUSTOM);
    EXPECT_EQ(uint32_t(bar->visibleNew()), uint32_t(eCaptionFlag::MISSION));
    cCommonMenu::Show();
    EXPECT_EQ(uint32_t(bar->visibleNew()), 0u);
    Tovrin1::GM::cPlayerWealth::Instance()->OrbiumBox.NewSign = true;
    cCommonMenu::Show();
    EXPECT_EQ(uint32_t(bar->visibleNew()), uint32_t(eCaptionFlag::CUSTOM));
}

TEST_F(OldScreenPartsTest, OnTheHomeScreenOnlyMissionAndCustomReactAndAVetoKeepsTheScene) {
    MenuPrefab();
    cCommonScreen::set_caption(eCaption::HOME);
    cCommonMenu::Open();
    Step();
    MeasureOffset(100); // the first button's centre
    std::vector<eCaption> asked;
    cCommonMenu::SetCallback([&](eCaption cap) {
        asked.push_back(cap);
        return false;
    });
    // Buttons at x 100 (home), 170 (mission), 240 (custom), 310 (gacha), 380 (friend), 450 (etc).
    ASSERT_TRUE(m_Input.Load(Tap(2, X(100), 100) + Tap(6, X(310), 100) + Tap(10, X(380), 100) + Tap(14, X(450), 100) +
                             Tap(18, X(170), 100) + Tap(22, X(240), 100)));
    Step(26);
    EXPECT_EQ(asked, (std::vector<eCaption>{eCaption::MISSION, eCaption::CUSTOM}));
    EXPECT_FALSE(cSceneManager::IsChangeScene());
    EXPECT_TRUE(cCommonMenu::instance()->selectCB() != nullptr);

    // The backdrop is registered too (every child of the bar is), and a tap on it beside the buttons does nothing.
    EXPECT_EQ(cButtonReceiver::instance()->buttons().size(), 7u);
    ASSERT_TRUE(m_Input.Load(Tap(1, X(505), 100)));
    Step(3);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(cSceneManager::IsChangeScene());

    cCommonMenu::SetCallback([](eCaption) { return true; });
    ASSERT_TRUE(m_Input.Load(Tap(1, X(240), 100)));
    Step(3);
    EXPECT_TRUE(cSceneManager::IsChangeScene());
    EXPECT_TRUE(cCommonMenu::instance()->selectCB() == nullptr);
    EXPECT_TRUE(cCommonMenu::IsOpen()) << "a selection does not close the bar";
}

// A button's own start puts it at rest, whatever its state after the wake.
TEST_F(OldScreenPartsTest, MenuButtonsStartAtRest) {
    MenuPrefab();
    cCommonMenu::Open();
    const Ref<System::Array<Obj<mbCommonMenuItem>>> items =
        cCommonMenu::instance()->obj()->GetComponentsInChildren<mbCommonMenuItem>(true);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Length(), 6);
    for (const Obj<mbCommonMenuItem>& item : *items) {
        item->m_buttonStat = mbButtonBase::STAT_RETURNING;
        item->m_buttonTime = 5;
    }
    Step();
    for (const Obj<mbCommonMenuItem>& item : *items) {
        EXPECT_EQ(item->m_buttonStat, mbButtonBase::STAT_IDLE);
        EXPECT_EQ(item->m_buttonTime, 0);
    }
}

// A button of caption 0 takes slot 0 and is registered like the others; a tap on it goes to the home.
TEST_F(OldScreenPartsTest, AMenuButtonOfCaptionZeroIsRegistered) {
    MenuPrefab(0);
    cCommonMenu::Open();
    Step();
    ASSERT_EQ(cButtonReceiver::instance()->buttons().size(), 8u);
    MeasureOffset(30);
    ASSERT_TRUE(m_Input.Load(Tap(1, X(30), 100)));
    Step(3);
    EXPECT_TRUE(cSceneManager::IsChangeScene());
}

// ---- user status ----

TEST_F(OldScreenPartsTest, StatusTexts) {
    const std::vector<std::pair<int32_t, const char*>> levels = {{0, "1"},     {1, "1"},      {57, "57"},
                                                                 {999, "999"}, {1000, "999"}, {-5, "1"}};
    for (const auto& [v, text] : levels)
        EXPECT_EQ(cUserStatus::LevelText(v), text) << v;
    const std::vector<std::pair<int32_t, const char*>> counts = {{0, "0"}, {-1, "0"}, {30, "30"}, {1500, "999"}};
    for (const auto& [v, text] : counts)
        EXPECT_EQ(cUserStatus::CountText(v), text) << v;
    const std::vector<std::pair<int64_t, const char*>> kor = {
        {-3, "0"}, {0, "0"}, {123456789012, "123456789012"}, {1'000'000'000'000'000, "99999999999999"}};
    for (const auto& [v, text] : kor)
        EXPECT_EQ(cUserStatus::KorText(v), text) << v;
}

TEST_F(OldScreenPartsTest, TheGaugeStretchesFromItsLeftEdge) {
    cUserStatus::Hide();
    cUserStatus::Close();
    cUserStatus::Reflesh();
    EXPECT_EQ(cUserStatus::instance(), nullptr) << "nothing is made before Setup, Open or Show";
    StatusPrefab();
    const std::shared_ptr<Tovrin1::GM::cUserData>& user = Tovrin1::GM::cUserData::instance();
    user->name = "RIDER";
    user->level = 0;
    user->set_crystal(1500);
    user->stamina = 30;
    user->staminaMax = 60;
    user->set_kor(-4);
    cUserStatus::Open();
    const Ref<cUserStatus> panel = cUserStatus::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shown(panel->script()->m_level), "1");
    EXPECT_EQ(panel->shown(panel->script()->m_crystal), "999");
    EXPECT_EQ(panel->shown(panel->script()->m_stamina), "30");
    EXPECT_EQ(panel->shown(panel->script()->m_kor), "0");
    const auto width = [&] {
        const Ref<System::Array<Vector3>> v = cMisc::GetSharedMesh(panel->script()->m_gauge)->vertices();
        const Ref<System::Array<TavroEngine::Vector2>> uv = cMisc::GetSharedMesh(panel->script()->m_gauge)->uv();
        return std::pair<float, float>((*v)[1].x - (*v)[0].x, ((*uv)[1].x - (*uv)[0].x) * 540);
    };
    EXPECT_NEAR(width().first, 83, 1e-4);
    EXPECT_NEAR(width().second, 83, 1e-3);
    // The panel shows the player's record of the 2D-layer mode: on the older screens' road a signed-in session
    // does not hide what the local record holds (the crystal shop's purchase adds there) ...
    gv::Create().My = std::make_shared<::User>();
    gv::Instance()->My->Crystal = 30;
    gv::Instance()->My->Kor = 2100;
    user->set_crystal(40);
    user->set_kor(500);
    cUserStatus::Reflesh();
    EXPECT_EQ(panel->shown(panel->script()->m_crystal), "40");
    EXPECT_EQ(panel->shown(panel->script()->m_kor), "500");
    // ... and on the title's road the record's gems and Kor are the session's.
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    cUserStatus::Reflesh();
    EXPECT_EQ(panel->shown(panel->script()->m_crystal), "30");
    EXPECT_EQ(panel->shown(panel->script()->m_kor), "2100");
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
    gv::Destroy();
    const std::vector<std::pair<float, float>> rates = {{2.0f, 166}, {0.0f, 0}, {1.0f, 166}, {NAN, 0}, {-1.0f, 0}};
    for (const auto& [rate, w] : rates) {
        panel->setGauge(rate);
        EXPECT_NEAR(width().first, w, 1e-4) << rate;
        EXPECT_NEAR(width().second, w, 1e-3) << rate;
    }
}

// ---- message line and common screen ----

TEST_F(OldScreenPartsTest, TheMessageTakesThePlaceholdersPlaceAndAClosedLineKeepsItsText) {
    ASSERT_TRUE(Gui3DTests::InstallTestFont());
    MessagePrefab();
    cCommonMessage::SetMessage("FRIENDS");
    const Ref<cCommonMessage> line = cCommonMessage::instance();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(cMisc::FindGameObjectIn(line->obj(), System::String(u"Text")), nullptr) << "the placeholder is gone";
    ASSERT_NE(line->textObject(), nullptr);
    EXPECT_EQ(line->textObject()->transform()->parent()->gameObject()->name(), System::String(u"Plate"));
    EXPECT_EQ(line->textObject()->transform()->localPosition(), Vector3(-140, 3, -1));
    EXPECT_FALSE(line->obj()->activeSelf());
    cCommonMessage::Open();
    EXPECT_TRUE(line->obj()->activeSelf());
    EXPECT_EQ(line->message(), "FRIENDS");
    // A text wider than the plate is rebuilt in place at its own size: it grows right from the placeholder.
    const Obj<GameObject> text = line->textObject();
    cCommonMessage::SetMessage(std::string(40, 'W'));
    const Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(text);
    ASSERT_NE(mesh, nullptr);
    mesh->RecalculateBounds();
    EXPECT_GT(mesh->bounds().size().x, 300.0f) << "wider than the plate";
    EXPECT_NEAR(mesh->bounds().min().x, 0, 2.0f) << "the left edge stays at the placeholder";
    EXPECT_EQ(text->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(text->transform()->localPosition(), Vector3(-140, 3, -1));
}

TEST_F(OldScreenPartsTest, CommonScreenOpenFlags) {
    EXPECT_TRUE(cCommonScreen::HasFlag(eCommonScreenFlag(3), eCommonScreenFlag(2)));
    EXPECT_FALSE(cCommonScreen::HasFlag(eCommonScreenFlag(1), eCommonScreenFlag(3)));
    EXPECT_TRUE(cCommonScreen::HasFlag(eCommonScreenFlag(0), eCommonScreenFlag::DEFAULT));
    MenuPrefab();
    MessagePrefab();
    StatusPrefab();
    std::vector<std::string> model;
    cCommonScreen::s_model.showChara = [&] { model.push_back("show"); };
    cCommonScreen::s_model.hideChara = [&] { model.push_back("hide"); };
    cCommonScreen::Open();
    EXPECT_TRUE(cCommonMenu::IsOpen());
    EXPECT_TRUE(cUserStatus::instance()->isOpen());
    cCommonScreen::Open(eCommonScreenFlag::NO_COMMON_MENU | eCommonScreenFlag::NO_USER_STATUS);
    EXPECT_FALSE(cCommonMenu::IsOpen());
    EXPECT_TRUE(cCommonMessage::instance()->isOpen());
    EXPECT_FALSE(cUserStatus::instance()->isOpen());
    EXPECT_EQ(model, (std::vector<std::string>{"show", "show"}));
    cCommonScreen::Open(eCommonScreenFlag::NO_CHARA_MODEL);
    EXPECT_EQ(model.back(), "hide");
    cCommonScreen::set_caption(eCaption::HOME);
    EXPECT_EQ(uint32_t(cCommonMenu::instance()->disableCaption()), 2u | 16u | 32u | 64u);
    cCommonScreen::set_message("HOME");
    EXPECT_EQ(cCommonMessage::instance()->message(), "HOME");
    cCommonScreen::s_model = {};
    cCommonScreen::Remove();
    EXPECT_EQ(cCommonMenu::instance(), nullptr);
    EXPECT_EQ(cCommonMessage::instance(), nullptr);
    EXPECT_EQ(cUserStatus::instance(), nullptr);
}

// The older home top frees the duel's 2D textures when it starts, and shows its parts without a back bar.
TEST_F(OldScreenPartsTest, TheHomeTopReleasesTheDuelTexturesAndRemovesTheBackBar) {
    BackPrefab();
    MenuPrefab();
    MessagePrefab();
    StatusPrefab();
    for (const char* part : {"top", "middle", "bottom", "knob"}) {
        const std::string path = std::string("Assets/ABResources/Home/scrollbar/scrollbar_") + part + ".prefab";
        Obj<GameObject> prefab = GameObject::Create(System::String::FromUTF8(part));
        prefab->SetActive(false);
        cResources::RegistLoadedAssets(std::string("Home_scrollbar_") + part, {{path, prefab}});
    }
    cCommonBack::Open("FriendTop", true);
    using Tovrin1::Duel::c2dResourceManager;
    c2dResourceManager::s_Textures[1] = TavroEngine::Texture2D::Create(4, 4);
    c2dResourceManager::s_Textures[12] = TavroEngine::Texture2D::Create(4, 4);
    ASSERT_NE(AddScript(mbHomeTopMain::StaticClass(), "HomeTop"), nullptr);
    Step();
    for (const Obj<TavroEngine::Texture>& t : c2dResourceManager::s_Textures)
        EXPECT_EQ(t, nullptr);
    EXPECT_EQ(cCommonBack::instance(), nullptr);
    EXPECT_TRUE(cCommonMenu::IsOpen());
    EXPECT_EQ(uint32_t(cCommonMenu::instance()->disableCaption()), 2u | 16u | 32u | 64u);
}

} // namespace

namespace {

// ---- rider model viewer ----

TEST_F(OldScreenPartsTest, TheRiderViewerShowsAndHidesItsPartsAndOpeningTakesItsLayersFromTheMainCamera) {
    cCommonModel::ShowChara();
    cCommonModel::Hide();
    EXPECT_EQ(cCommonModel::instance(), nullptr) << "showing the rider does not make the viewer";
    EXPECT_FALSE(cCommonModel::IsOpen());

    Obj<GameObject> root = GameObject::Create(System::String(u"CommonModel"));
    Obj<mbCommonModel> model = root->AddComponent<mbCommonModel>();
    const auto child = [&](const char16_t* name) {
        Obj<GameObject> o = GameObject::Create(System::String(name));
        o->transform()->set_parent(root->transform());
        return o;
    };
    model->m_ChObj = child(u"Chara");
    model->m_ChCamera = child(u"ChCamera");
    model->m_ChCamera->AddComponent<TavroEngine::Camera>();
    model->m_ChStage = child(u"Stage");
    model->m_BgObj = child(u"Bg");
    model->m_BgCamera = child(u"BgCamera");
    model->m_BgCamera->AddComponent<TavroEngine::Camera>();
    Register(cCommonModel::RES_PATH, root);
    Obj<GameObject> mainCamera = GameObject::Create(System::String(u"Main"));
    mainCamera->set_tag(System::String(u"MainCamera"));
    Obj<TavroEngine::Camera> main = mainCamera->AddComponent<TavroEngine::Camera>();
    main->set_cullingMask(-1);

    // The duel's builder stands in as a recorder: the rider is built once, at the viewer's start, from the first
    // rider, bike and weapon with the builder's whole set-up.
    static std::vector<std::string> s_built;
    s_built.clear();
    cCommonModelLinks::ConstructPlayerModel = [](const Obj<GameObject>& at, Tovrin1::GM::eCharaId chara,
                                                 Tovrin1::GM::eBike bike, Tovrin1::GM::eWeapon weapon, bool only) {
        s_built.push_back(at->name().ToUTF8() + " " + std::to_string(int(chara)) + " " + std::to_string(int(bike)) +
                          " " + std::to_string(int(weapon)) + (only ? " model only" : " whole"));
    };
    cCommonModel::Setup();
    const Ref<cCommonModel> viewer = cCommonModel::instance();
    ASSERT_NE(viewer, nullptr);
    viewer->obj()->SetActive(true); // the stand-in prefab is kept inactive; a bundle's is active
    Step(2);
    cCommonModelLinks::ConstructPlayerModel = nullptr;
    EXPECT_EQ(s_built, (std::vector<std::string>{"Chara 1 1 1 whole"}));
    const Obj<mbCommonModel> shown = viewer->obj()->GetComponent<mbCommonModel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->m_ChCamera->activeSelf()) << "made hidden";
    cCommonModel::Open();
    EXPECT_TRUE(cCommonModel::IsOpen());
    EXPECT_TRUE(shown->m_ChCamera->activeSelf());
    EXPECT_TRUE(shown->m_BgObj->activeSelf());
    const int32_t layers = (1 << cCommonModel::chLayer()) | (1 << cCommonModel::bgLayer());
    EXPECT_EQ(main->cullingMask() & layers, 0);
    Step(2);
    EXPECT_EQ(shown->m_ChCamera->GetComponent<TavroEngine::Camera>()->cullingMask(), 1 << cCommonModel::chLayer());
    EXPECT_EQ(shown->m_BgCamera->GetComponent<TavroEngine::Camera>()->cullingMask(), 1 << cCommonModel::bgLayer());
    EXPECT_EQ(shown->m_ChStage->layer(), cCommonModel::chLayer());

    // The common screen's flags reach the rider; the backdrop stays.
    cCommonModel::InstallCommonScreenHooks();
    MenuPrefab();
    MessagePrefab();
    StatusPrefab();
    cCommonScreen::Open(eCommonScreenFlag::NO_CHARA_MODEL);
    EXPECT_FALSE(shown->m_ChCamera->activeSelf());
    EXPECT_FALSE(shown->m_ChStage->activeSelf());
    EXPECT_TRUE(shown->m_BgCamera->activeSelf());
    cCommonScreen::Close();
    EXPECT_FALSE(cCommonModel::IsOpen());
    EXPECT_EQ(main->cullingMask() & layers, 0) << "closing does not give the layers back";
    cCommonScreen::Remove();
    EXPECT_EQ(cCommonModel::instance(), nullptr);
    cCommonScreen::s_model = {};
}

} // namespace
