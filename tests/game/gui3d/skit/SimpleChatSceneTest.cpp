// The story chat scene run frame by frame: a skit from the localisation tables advanced by scripted taps (each line
// shown until its tap), the skip button pressed while the backdrop opens, and the test selector when no skit was
// prepared. Scene changes are recorded by the scene manager's loader; sounds are heard on the audio module's offline
// output, where the scene's clips are constants (tap 0.125, skip 0.5), so the mixed level counts what was played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/api/Audio.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/player/TouchTracking.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/gui3d/skit/mbChatComponents.h"
#include "game/gui3d/skit/mbSkit.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "tests/game/gui3d/OfflineSound.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/TempDirectory.h"

namespace SimpleChatSceneTests {

using namespace Tovrin1::Skit;
using namespace Tovrin1::Sys;
using System::String;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

// The default limit of 600 steps in StepUntil is therefore ten seconds of scene time.
constexpr double kFrame = 1.0 / 60;
// Both levels are exact binary fractions, so their sums compare cleanly. Up to three taps add up
// to 0.375, which cannot be mistaken for one skip at 0.5; a fourth tap would make the two
// indistinguishable.
constexpr float kTapLevel = 0.125f, kSkipLevel = 0.5f;

// This outlives each test, so SetUp empties it before the store is installed; otherwise a language
// chosen by one test would carry over into the next.
std::string s_Language;
// The store is a function-local static because SetStore is given its address, which has to stay
// valid while the store is installed. Keys are ignored: one string answers for every key.
PlayerPrefs::Store& Prefs() {
    static PlayerPrefs::Store store = [] {
        PlayerPrefs::Store s;
        s.getString = [](const char*, std::string* value) {
            // An empty string reports that nothing is stored and leaves the output untouched.
            // Otherwise the comma expression first assigns the value and then yields true.
            return !s_Language.empty() && (*value = s_Language, true);
        };
        s.setString = [](const char*, const char* value) { return s_Language = value, true; };
        return s;
    }();
    return store;
}

// An atlas behaviour over a plain material with the named images, each `w` x `h` pixels.
Obj<mbAtlas> MakeAtlas(const char* name, const std::vector<const char16_t*>& images, int32_t w, int32_t h) {
    Obj<mbAtlas> atlas = GameObject::Create(String::FromUTF8(name))->AddComponent<mbAtlas>();
    atlas->m_texWid = 512;
    atlas->m_texHei = 512;
    atlas->m_material = TavroEngine::Material::Create(TavroEngine::Shader::Find(u"GUI3D/Alpha Blend Back"));
    atlas->m_info = MakeRef<System::Collections::Generic::List<Ref<cAtlasInfo>>>();
    // All images share the same coordinates and size, so a test can tell them apart by name but
    // not by where they lie on the page.
    for (const char16_t* image : images)
        atlas->m_info->Add(MakeRef<cAtlasInfo>(String(image), 0, 0, 0.25f, 0.25f, w, h));
    return atlas;
}

// A test sets mbSkit::SkitData if it wants a prepared skit, creates the scene, then drives it with
// Step, StepUntil and Tap. Results are read from the scene's own state, from m_Loaded and from the
// sound level.
class SimpleChatSceneTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        ASSERT_TRUE(Gui3DTests::InstallTestFont());
        ASSERT_TRUE(m_Input.Start(m_Temp.Path()));
        s_Language.clear();
        PlayerPrefs::SetStore(&Prefs());
        ASSERT_TRUE(Localization::LoadCSV("KEY,English\n"
                                          "skit_message_999001_03_001,ONE\n"
                                          "skit_message_999001_01_002,TWO\n"
                                          "skit_message_999001_03_003,THREE\n"
                                          "skit_message_999002_02_001,OTHER\n"
                                          "skit_character_name_03,KAELO\n"));
        Localization::set_language("English");
        cLayout::Setup();
        cButtonReceiver::Setup();
        cResources::Setup();
        cSceneManager::Init();
        // The asynchronous load hands back a null operation and loads nothing; the plain load only
        // records the name. The lambda captures this fixture, so TearDown has to replace the
        // loader before the fixture goes away.
        cSceneManager::Loader loader;
        loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
        loader.loadLevel = [this](const std::string& name) { m_Loaded.push_back(name); };
        loader.levelCount = [] { return 11; };
        cSceneManager::SetLoader(loader);
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        // Set after the manager wakes: no unloading of unused assets to wait for, no bundle downloads.
        cSysInfo::set_sysMemory(eSysMemory::_2G);
        cDebugSetting::set_assetBundleFrom(eAssetBundleFrom::INCLUSION);
        cDebugSetting::set_iconFrom(eAssetBundleFrom::INCLUSION);
        m_SkitAtlas = MakeAtlas(
            "SkitAtlas",
            {u"ev_win_left", u"ev_win_center", u"ev_tap", u"ev_tapf", u"ev_name_center", u"ev_name_right", u"ic_skip"},
            64, 64);
        // NextScene is static, so it is set for every test and cleared in TearDown. A test that
        // expects "Duel" relies on this line.
        mbSkit::NextScene = "Duel";

        m_Sound.Start();
    }
    // SkitData and NextScene are static and the managers are shared by the whole program, so what
    // SetUp or a test put there is undone here, with the base class's TearDown last.
    void TearDown() override {
        m_Sound.Stop();
        mbSkit::SkitData = nullptr;
        mbSkit::NextScene.clear();
        cSceneManager::SetLoader({});
        cSceneManager::Remove();
        // What the game manager's start made: the session values, the icon loader and the pause manager outlive
        // its object, and the next test of the program would find them.
        gv::Destroy();
        cIconManager::Remove();
        Tovrin1::Sys::cPauseManager::Remove();
        cResources::Remove();
        cButtonReceiver::Remove();
        cLayout::Remove();
        cDebugSetting::Reset();
        Localization::Clear();
        PlayerPrefs::SetStore(nullptr);
        m_Input.Stop();
        Gui3DTests::UninstallTestFont();
        Gui3DTest::TearDown();
    }

    // The atlas and the sounds are assigned after the component is added but before any frame
    // runs. SkitData should be set before the first Step, as a scene without it goes to the
    // selector when DebugStart is on.
    Obj<mbSkit> StartScene() {
        Obj<GameObject> root = GameObject::Create(u"SimpleChat");
        Obj<mbSkit> skit = root->AddComponent<mbSkit>();
        skit->m_SkitAtlas = m_SkitAtlas;
        skit->m_AudioStore = MakeAudioStore(root);
        return skit;
    }
    // The scene's sound store with the two clips it plays, each a constant level for two seconds.
    Obj<Tovrin1::Common::mbAudioStore> MakeAudioStore(const Obj<GameObject>& root) {
        Obj<Tovrin1::Common::mbAudioStore> store = root->AddComponent<Tovrin1::Common::mbAudioStore>();
        store->m_AudioClips =
            MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(std::initializer_list<Obj<TavroEngine::AudioClip>>{
                m_Sound.NewClip("se_ui_tap_general", kTapLevel), m_Sound.NewClip("se_ui_skip", kSkipLevel)});
        return store;
    }
    float Heard() { return m_Sound.Heard(); }

    // The order matters: time moves first, then the frame's touches are delivered and the button
    // receiver digests them, and only then do the frame's scripts run, so they see this frame's
    // input.
    void Step() {
        AdvanceTime(kFrame);
        m_Input.Deliver();
        cButtonReceiver::Update();
        Frame(1, kFrame);
    }
    // The condition is tested before the first step, so nothing runs if it already holds. It is
    // evaluated again at the end, so a condition met by the very last step still counts as
    // success.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }
    // A tap anywhere (away from the skip button), released in the next frame but one.
    void Tap(float x = 0, float y = 0) {
        // The touch is scheduled for the frame after the current one, which the first Step below
        // reaches; the second Step carries on to the release. A failed assertion here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(m_Input.Load(GameSysTests::ScriptedInput::Tap(m_Input.frame() + 1, x, y)));
        Step();
        Step();
    }
    // The skip button's centre in the 2D layer's world.
    static Vector3 Centre(const Obj<GameObject>& obj) { return cMisc::GetRendererBounds(obj).center(); }

    GameSysTests::ScriptedInput m_Input;
    TempDirectory m_Temp;
    Obj<mbAtlas> m_SkitAtlas;
    std::vector<std::string> m_Loaded;
    Gui3DTests::OfflineSound m_Sound;
};

TEST_F(SimpleChatSceneTest, ThreeTapsShowThreeLinesThenEverythingClosesAndTheNextSceneLoads) {
    // With eMap::None there is no backdrop in this run, so the test is about the lines and the
    // window alone.
    mbSkit::SkitData = MakeRef<cSkitData>(999001, eMap::None);
    Obj<mbSkit> skit = StartScene();
    ASSERT_TRUE(StepUntil([&] { return skit->step() == mbSkit::eStep::Lines; }));
    EXPECT_EQ(skit->lineIndex(), 0);
    EXPECT_EQ(skit->m_Window->shownText(), String(u"ONE"));
    EXPECT_TRUE(skit->m_Window->isOpening());
    EXPECT_EQ(skit->m_Window->m_CurrentCharacterID, Tovrin1::GM::eSupporter::Kaelo);
    // The result is not checked here; if the window never finished opening, the height expected on
    // the next line would fail instead.
    StepUntil([&] { return !skit->m_Window->isOpening(); });
    EXPECT_FLOAT_EQ(skit->m_Window->transform()->localScale().y, 1);

    // A line stays until it is tapped: ten seconds untouched leave the first line showing.
    for (int i = 0; i < 600; ++i)
        Step();
    EXPECT_EQ(skit->lineIndex(), 0);
    EXPECT_EQ(skit->m_Window->shownText(), String(u"ONE"));
    EXPECT_TRUE(m_Loaded.empty());
    EXPECT_FLOAT_EQ(Heard(), 0) << "no sound before the first tap";
    Tap();
    Step();
    EXPECT_EQ(skit->lineIndex(), 1);
    EXPECT_EQ(skit->m_Window->shownText(), String(u"TWO"));
    EXPECT_EQ(skit->m_Charcter->m_CurrentCharacterID, Tovrin1::GM::eSupporter::Nera) << "the speaker's portrait";
    EXPECT_FLOAT_EQ(Heard(), kTapLevel);
    // Two fingers down and one lifted is no tap; lifting the last one is.
    using GameSysTests::ScriptedInput;
    SetMultiTouchEnabled(true);
    // Both fingers go down in frame f, the first lifts in f + 2 and the second in f + 4. They are
    // loaded as one script so that the frames are counted from the same start.
    const int64_t f = m_Input.frame() + 1;
    // Turns a scripted line into one for finger 1 by replacing its last closing brace with the
    // extra field and a new brace.
    auto second = [](std::string line) { return line.replace(line.rfind('}'), 1, ", \"finger\": 1}"); };
    ASSERT_TRUE(m_Input.Load(ScriptedInput::Touch(f, "began", 0, 0) + second(ScriptedInput::Touch(f, "began", 50, 0)) +
                             ScriptedInput::Touch(f + 2, "ended", 0, 0) +
                             second(ScriptedInput::Touch(f + 4, "ended", 50, 0))));
    // Four steps cover frames f to f + 3, which includes the first finger's release and one frame
    // after it. The two further steps below cover the second release at f + 4 and the frame that
    // follows.
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(skit->lineIndex(), 1) << "a release with two fingers on the screen";
    Step();
    Step();
    SetMultiTouchEnabled(false);
    EXPECT_EQ(skit->lineIndex(), 2);
    EXPECT_EQ(skit->m_Window->shownText(), String(u"THREE"));
    EXPECT_FLOAT_EQ(Heard(), 2 * kTapLevel);
    EXPECT_EQ(skit->m_Window->m_CurrentCharacterID, Tovrin1::GM::eSupporter::Kaelo);
    EXPECT_TRUE(m_Loaded.empty());
    Tap();
    ASSERT_TRUE(StepUntil([&] { return !m_Loaded.empty(); }));
    // Half a second more is run after the request, so that a scene asking again on later frames
    // would show up as a second entry in m_Loaded.
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(m_Loaded, std::vector<std::string>{"Duel"}) << "requested once";
    EXPECT_FLOAT_EQ(Heard(), 3 * kTapLevel) << "one tap sound per line";
    EXPECT_FLOAT_EQ(skit->m_Window->transform()->localScale().y, 0) << "the window closed";
    EXPECT_EQ(skit->step(), mbSkit::eStep::Done);
}

TEST_F(SimpleChatSceneTest, SkippingWhileTheBackdropOpensClosesWithoutTheWindow) {
    Obj<mbAtlas> back = MakeAtlas("SkitBack_m001001", {u"plate0", u"plate1", u"plate2", u"plate3"}, 200, 640);
    // The bundle is registered under the name that BackAssetName is expected to give, with the
    // prefab under its full path. The four images in the atlas become the four plates counted
    // below.
    cResources::RegistLoadedAssets("SkitBack_m001001",
                                   {{"Assets/Fixdata/Skit/atlas/SkitBack_m001001.prefab", back->gameObject()}});
    mbSkit::SkitData = MakeRef<cSkitData>(999001, eMap::m001001);
    Obj<mbSkit> skit = StartScene();
    // The name is still empty although SkitData already holds the map; it is filled in once the
    // scene has been stepped.
    EXPECT_EQ(skit->BackAssetName(), "");
    ASSERT_TRUE(StepUntil([&] { return skit->step() == mbSkit::eStep::Opening; }));
    EXPECT_EQ(skit->BackAssetName(), "SkitBack_m001001");
    ASSERT_EQ(skit->m_Scenery->m_Plates.size(), 4u);
    EXPECT_TRUE(skit->m_Scenery->isOpening());
    const Vector3 button = Centre(skit->m_Attachment->m_SkipButton);
    Tap(button.x, button.y);
    EXPECT_TRUE(skit->m_Attachment->isSkipped());
    // A second press on the same spot must do nothing: another skip sound would raise the level to
    // 1, and a tap sound would raise it to 0.625.
    Tap(button.x, button.y);
    Step();
    ASSERT_TRUE(StepUntil([&] { return !m_Loaded.empty(); }));
    EXPECT_EQ(m_Loaded, std::vector<std::string>{"Duel"});
    EXPECT_FLOAT_EQ(Heard(), kSkipLevel) << "pressed twice, heard once, no tap sound";
    EXPECT_EQ(skit->lineIndex(), -1) << "no line was shown";
    EXPECT_FLOAT_EQ(skit->m_Window->transform()->localScale().y, 0) << "the window never opened";
}

TEST_F(SimpleChatSceneTest, WithoutASkitTheSelectorOffersTheTestSkitsAndAStandAloneStartReturnsToTheBootScene) {
    Obj<mbSkit> skit = StartScene();
    // DebugStart has to be set before the first Step, which is when the scene chooses between
    // playing and selecting.
    skit->DebugStart = true;
    Step();
    ASSERT_TRUE(skit->m_Debug);
    EXPECT_EQ(skit->step(), mbSkit::eStep::Selecting);
    // Each skit in the localisation table appears once, even though 999001 has three message keys.
    EXPECT_EQ(skit->m_DebugViewList, (std::vector<String>{u"skit_message_999001", u"skit_message_999002"}));
    ASSERT_EQ(skit->m_DebugMapList.size(), 25u);
    EXPECT_EQ(skit->m_DebugMapList[24], String(u"m008003"));
    EXPECT_EQ(skit->m_MapID, eMap::m001001);
    Step();
    EXPECT_EQ(skit->step(), mbSkit::eStep::Selecting) << "waits while the selector shows";

    // Index 1 is skit 999002, whose single line explains both the one entry in single_datas and
    // the single Tap that ends the scene. The map stays at the selector's initial m001001.
    skit->m_DebugSelect = 1;
    skit->startSelected();
    ASSERT_NE(mbSkit::SkitData, nullptr);
    EXPECT_EQ(mbSkit::SkitData->map_id, eMap::m001001);
    EXPECT_EQ(mbSkit::SkitData->single_datas.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return skit->step() == mbSkit::eStep::Lines; }));
    EXPECT_EQ(mbSkit::NextScene, "00Entry") << "the boot scene's name as it is spelt";
    Tap();
    ASSERT_TRUE(StepUntil([&] { return !m_Loaded.empty(); }));
    EXPECT_EQ(m_Loaded, std::vector<std::string>{"00Entry"});
}

TEST_F(SimpleChatSceneTest, AnEmptySkitStillPlaysAndMovesOn) {
    // On a 1024 x 768 screen the layout scales the scene object once.
    cScreen::SetSize(1024, 768);
    // The layout is set up again because SetUp did so for the earlier screen size. The scale must
    // differ from 1, since 1 applied twice is still 1 and the checks at the end could not tell
    // once from twice.
    cLayout::Setup();
    const float scale = cLayout::instance()->guiScale();
    ASSERT_NE(scale, 1.0f);
    mbSkit::setupTestData();
    ASSERT_NE(mbSkit::SkitData, nullptr);
    EXPECT_TRUE(mbSkit::SkitData->single_datas.empty());
    // startSkit creates the scene object itself, so StartScene is not used and only the atlas is
    // supplied by hand. No tap is sent: with no lines to wait on, the scene has to reach the next
    // one unaided.
    Obj<mbSkit> skit = mbSkit::startSkit();
    ASSERT_NE(skit, nullptr);
    EXPECT_EQ(skit->gameObject()->name(), String(u"SimpleChat"));
    skit->m_SkitAtlas = m_SkitAtlas;
    ASSERT_TRUE(StepUntil([&] { return !m_Loaded.empty(); }));
    EXPECT_EQ(m_Loaded, std::vector<std::string>{"Duel"});
    EXPECT_FLOAT_EQ(skit->transform()->localScale().x, scale);
    EXPECT_FLOAT_EQ(skit->transform()->localScale().y, scale);
}

} // namespace SimpleChatSceneTests
