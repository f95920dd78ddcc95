// The pause service with recording panels, the sound services on the offline output and the test game server:
// pausing freezes game time, darkens to half, pauses effects and voices and keeps the music; resuming restores them
// at once, while the picture lightens; a retire goes to the server (or straight back to the menu outside the title flow) and a
// failed one comes back to the confirmation. Menu clips that are missing never leave time frozen.

#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/TimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/Mission.h"
#include "game/network/RequestHelper.h"
#include "game/sys/Layers.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cInput.h"
#include "game/sys/cBgm.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVoice.h"
#include "game/sys/mbGameManager.h"
#include "tests/game/network/NetworkTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <chrono>
#include <deque>

namespace PauseServiceTestCases {

using namespace Tovrin1::Sys;
using namespace Tovrin1::Chase;
using TavroEngine::AudioClip;
using Stat = cPauseManager::eStat;

struct FakeIcon : iPauseButtonPanel {
    bool visible = false, backVisible = false, tap = false, backTap = false, destroyed = false;
    void setVisible(bool f) override { visible = f; }
    void setBackVisible(bool f) override { backVisible = f; }
    // A hidden button takes no touches (the heads-up display's panel releases it), so its tap never reaches here.
    bool isTap() override { return std::exchange(tap, false) && visible; }
    bool isBackTap() override { return std::exchange(backTap, false); }
    bool isTouch(const TavroEngine::Vector3& pos) override { return (visible || backVisible) && pos.x < 10; }
    Obj<TavroEngine::GameObject> object; // the button's object, when the test gives it one
    Obj<TavroEngine::GameObject> root() override { return object; }
    void Destroy() override { destroyed = true; }
};
struct FakeMenu : iPauseMenuPanel {
    bool visible = false;
    ePauseMenu choice = ePauseMenu::NONE;
    Ref<System::Array<Obj<AudioClip>>> clips;
    void setVisible(bool f) override { visible = f; }
    ePauseMenu select() override { return std::exchange(choice, ePauseMenu::NONE); }
    Ref<System::Array<Obj<AudioClip>>> Se() override { return clips; }
    Obj<TavroEngine::GameObject> root() override { return nullptr; }
    void Destroy() override {}
};
struct FakeRetire : iPauseRetirePanel {
    bool visible = false;
    ePauseRetire choice = ePauseRetire::NONE;
    void setVisible(bool f) override { visible = f; }
    ePauseRetire select() override { return std::exchange(choice, ePauseRetire::NONE); }
    Obj<TavroEngine::GameObject> root() override { return nullptr; }
    void Destroy() override {}
};
struct FakeRareDrop : iRareDropTopPanel {
    int32_t val1 = -1, val2 = -1;
    float z = 0;
    void SetValue(int32_t a, int32_t b) override { val1 = a, val2 = b; }
    void setZ(float value) override { z = value; }
    Obj<TavroEngine::GameObject> get_obj() override { return nullptr; }
    void Destroy() override {}
};
struct FakeConfig : iPauseConfigPanel {
    bool running = false;
    ePauseConfig choice = ePauseConfig::None;
    void start() override { running = true; }
    void end() override { running = false; }
    ePauseConfig select() override { return std::exchange(choice, ePauseConfig::None); }
    Obj<AudioClip> toggleSe() override { return nullptr; }
    void Destroy() override {}
};

struct FakeFade : iPauseFade {
    FakeFade(float z, Obj<TavroEngine::GameObject> plane) : z(z), plane(std::move(plane)) {}
    float z, level = 0;
    int updates = 0;
    Obj<TavroEngine::GameObject> plane;
    void fadeStart(const TavroEngine::Color&, float alpha, float) override { level = alpha; }
    void fadeSet(const TavroEngine::Color&, float alpha) override { level = alpha; }
    bool isFade() override { return level > 0; }
    float alpha() override { return level; }
    float alpha() const { return level; }
    void Update() override { ++updates; }
    void Destroy() override {}
    Obj<TavroEngine::GameObject> obj() override { return plane; }
};

// The network test fixture's set-up, used inside a script-loop test: database, session store, cipher and the test
// game server on loopback.
struct PauseNetwork : NetworkFixture {
    void TestBody() override {}
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    using NetworkFixture::Frame;
    using NetworkFixture::server;
};

class PauseServiceTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
        ASSERT_NE(AddScript(mbGameManager::StaticClass(), "GameManager"), nullptr);
        Frame();
        guiRoot = cGUIRoot::root();
        cSe::Init(NewObject("SePlayer"));
        {
            LogCapture quiet; // no voice table here
            cVoice::Init(cVoice::CreatePlayerObject());
        }
        cPauseManager::SetPanelFactory({[this] { return Ref<iPauseButtonPanel>(icon); },
                                        [this] { return Ref<iPauseMenuPanel>(menu); },
                                        [this] { return Ref<iPauseRetirePanel>(retire); },
                                        [this] { return Ref<iRareDropTopPanel>(rareDrop); },
                                        [this] { return Ref<iPauseConfigPanel>(config); }});
        cPauseManager::Links links;
        links.isScreenFade = [this] { return screenFade; };
        links.getEscape = [this] { return std::exchange(escape, false); };
        links.pushLayer = [this] { ++layers; };
        links.popLayer = [this] { --layers; };
        links.nowLoadingShow = [this] { ++loading; };
        links.nowLoadingHide = [this] { loading = std::max(0, loading - 1); };
        links.nowLoadingIsShowing = [this] { return loading > 0; };
        links.changeScene = [this](const std::string& name) { scenes.push_back(name); };
        links.menuSceneToBack = [] { return std::string("QRT_MissionSelect"); };
        links.missionEnd = [this] {
            ++missionEnds;
            cPauseManager::End();
        };
        links.rareDropValues = [this] { return std::make_pair(drops, 2); };
        links.processCommonError = [this](int32_t code, std::function<void(int32_t)> done) {
            errors.push_back(code);
            pendingError = std::move(done);
        };
        links.changeSceneTitle = [this] { scenes.push_back("QRT_Title"); };
        links.mission = [this] { return &mission; };
        cPauseManager::SetLinks(links);
        mission.Id = "1001";
        menu->clips = MakeRef<System::Array<Obj<AudioClip>>>(std::initializer_list<Obj<AudioClip>>{
            NewClip("pause_open", 0.5f), NewClip("pause_general", 0.5f), NewClip("pause_back", 0.5f),
            NewClip("pause_yes", 0.5f), NewClip("pause_no", 0.5f)});
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        cPauseManager::Setup();
        cPauseManager::Start();
        cPauseManager::set_enable(true);
    }
    void TearDown() override {
        cPauseManager::Remove();
        cPauseManager::SetLinks({});
        cPauseManager::SetPanelFactory({});
        cPauseManager::SetFadeFactory({});
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(false);
        if (net != nullptr)
            net->Close();
        SoundServicesTest::TearDown();
    }
    // One game frame: time, behaviours and coroutines, then the services in the game manager's order.
    void GameFrame(float dt = 0.05f) {
        Step(dt);
        cSe::Update();
        cBgm::Update();
        cPauseManager::Update();
        if (net != nullptr)
            net->Frame();
    }
    // Frames until `done` holds: at most `limit` frames, or, with the server, up to a minute of real time (the
    // database's key derivation is slow on a loaded machine; a passing run returns at once).
    template <class F> bool FramesUntil(F done, int limit = 400) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; net != nullptr ? std::chrono::steady_clock::now() < deadline : i < limit; ++i) {
            if (done())
                return true;
            GameFrame();
            if (net != nullptr)
                WWWTransportWait(2);
        }
        return done();
    }
    Ref<cPauseManager> Pause() { return cPauseManager::instance(); }
    // The theme (level 0.0625) playing as the first piece of the music table.
    void PlayTheme() {
        RegisterBundle("music", {{"Sound/Bgm/theme", NewClip("theme", 0.0625f)}});
        Obj<cBgmSpecObject> table = TavroEngine::ScriptableObject::CreateInstance<cBgmSpecObject>();
        assets.push_back(table->GetInstanceID());
        Ref<cBgmSpec> theme = MakeRef<cBgmSpec>();
        theme->clip0 = System::String(u"theme");
        table->m_resourceDir1 = System::String(u"Sound/Bgm");
        table->m_spec = MakeRef<System::Array<Ref<cBgmSpec>>>(std::initializer_list<Ref<cBgmSpec>>{theme});
        AddBuiltin("Param/BgmSpecObject", table.As<TavroEngine::Object>());
        cBgm::Init(NewObject("BgmPlayer"));
        cBgm::Play(eBgmId::BGM_001, 0.0f, false);
    }
    float GuiScale() { return guiRoot->transform()->localScale().x; }
    void OpenPause() {
        GameFrame();
        ASSERT_EQ(Pause()->stat(), Stat::ICON);
        icon->tap = true;
        GameFrame();
        ASSERT_EQ(Pause()->stat(), Stat::MENU);
    }

    Ref<FakeIcon> icon = MakeRef<FakeIcon>();
    Ref<FakeMenu> menu = MakeRef<FakeMenu>();
    Ref<FakeRetire> retire = MakeRef<FakeRetire>();
    Ref<FakeRareDrop> rareDrop = MakeRef<FakeRareDrop>();
    Ref<FakeConfig> config = MakeRef<FakeConfig>();
    Obj<TavroEngine::GameObject> guiRoot;
    Tovrin1::Model::Mission mission;
    bool screenFade = false, escape = false;
    int layers = 0, loading = 0, missionEnds = 0, drops = 0;
    std::vector<std::string> scenes;
    std::vector<int32_t> errors;
    std::function<void(int32_t)> pendingError;
    std::unique_ptr<PauseNetwork> net;
};

TEST_F(PauseServiceTest, PauseFreezesTimeDarkensKeepsMusicAndResumes) {
    // Music, a looping effect and a voice line are sounding.
    PlayTheme();
    Ref<cSePlayer> engine = cSe::PlaySlot(NewClip("engine", 0.125f), true, 1.0f);
    Ref<cVoicePlayer> line = cVoice::Play(NewClip("line", 0.25f));
    GameFrame();
    EXPECT_TRUE(icon->visible);
    EXPECT_FALSE(cPauseManager::isPause());

    icon->tap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::MENU);
    EXPECT_TRUE(cPauseManager::isPause());
    EXPECT_TRUE(cPauseManager::isPauseMenu());
    EXPECT_EQ(TavroEngine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(menu->visible);
    EXPECT_FALSE(icon->visible);
    EXPECT_TRUE(icon->backVisible);
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(GuiScale(), 0.0f) << "the normal 2D root is hidden";
    EXPECT_TRUE(engine->isPause());
    EXPECT_TRUE(line->isPause());
    EXPECT_TRUE(cBgm::isPlaying());
    // Heard now: the music and the menu's opening clip; the effect and the voice are held.
    EXPECT_FLOAT_EQ(MixLevel(), 0.0625f + 0.5f);

    // The darkening moves on real time while game time stands.
    GameFrame();
    GameFrame();
    GameFrame();
    EXPECT_FLOAT_EQ(Pause()->fade()->alpha(), cPauseManager::FADE_ALPHA);
    EXPECT_EQ(TavroEngine::Time::deltaTime(), 0.0f);
    EXPECT_TRUE(cBgm::isPlaying());

    // Back button: resume.
    icon->backTap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON);
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(layers, 0);
    EXPECT_EQ(GuiScale(), 1.0f);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(line->isPlaying());
    // Game time stands and the pause holds while the picture lightens; both end with the lightening.
    EXPECT_EQ(TavroEngine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(cPauseManager::isPause());
    EXPECT_GT(Pause()->fade()->alpha(), 0.0f) << "the picture still lightens";
    EXPECT_TRUE(FramesUntil([this] { return Pause()->fade()->alpha() == 0.0f; }, 4));
    GameFrame();
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(cPauseManager::isPause());

    // The icon is held back for half a second of game time after a resume from the menu.
    EXPECT_FALSE(icon->visible);
    EXPECT_GT(Pause()->pauseWaitTime(), 0.0f);
    icon->tap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON) << "a tap within the wait starts nothing";
    EXPECT_FALSE(icon->tap) << "and is used up";
    EXPECT_TRUE(FramesUntil([this] { return icon->visible; }, 20));
}

// The panels belong to the scene they were made in: once a later scene took the button's object (the duel, result
// and menus between two chases), the next start makes the whole set again, so the next chase's pause has its button
// and menu, not only the darkening.
TEST_F(PauseServiceTest, PanelsAnEarlierSceneTookAreMadeAgainAtTheNextStart) {
    cPauseManager::Remove();
    icon->destroyed = false;
    icon->object = NewObject("PauseButton");
    cPauseManager::Start();
    ASSERT_EQ(Pause()->icon(), icon);
    EXPECT_TRUE(Pause()->panelsLive());
    cPauseManager::Start();
    EXPECT_EQ(Pause()->icon(), icon) << "live panels are kept";
    EXPECT_FALSE(icon->destroyed);

    TavroEngine::Object::DestroyImmediate(icon->object);
    EXPECT_FALSE(Pause()->panelsLive());
    Ref<FakeIcon> lost = icon;
    icon = MakeRef<FakeIcon>();
    cPauseManager::Start();
    EXPECT_TRUE(lost->destroyed);
    EXPECT_EQ(Pause()->icon(), icon);
    EXPECT_TRUE(Pause()->panelsLive());
    cPauseManager::set_enable(true);
    GameFrame();
    icon->tap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::MENU);
    EXPECT_TRUE(menu->visible);
}

// From the input script: a tap on the pause icon (a button of the 2D layer whose tap reaches the icon's flag, as
// the heads-up display's button does) pauses; the scripted back key resumes.
TEST_F(PauseServiceTest, TheInputScriptPausesWithATapAndResumesWithTheBackKey) {
    TempDirectory temp;
    GameSysTests::ScriptedInput input;
    ASSERT_TRUE(input.Start(temp.Path()));
    cScreen::SetSize(1136, 640);
    cButtonReceiver::Setup();
    Obj<TavroEngine::GameObject> iconButton = NewObject("PauseIcon");
    iconButton->transform()->set_position({500, 280, eGUI3Dz::PAUSE_ICON});
    cButtonReceiver::Regist(iconButton, TavroEngine::Bounds({0, 0, 0}, {80, 80, 0}), [this](cButtonInfo& info) {
        if (info.m_stat == eButtonStat::TAP)
            (icon->backVisible ? icon->backTap : icon->tap) = true;
        return true;
    });
    // The input hand-over and the touch registry, then the frame; the back key reaches the service's link.
    auto frame = [&] {
        input.Deliver();
        cButtonReceiver::Update();
        escape = escape || cInput::GetEscape();
        GameFrame();
    };
    const std::string backKey = "{\"frame\": 12, \"type\": \"key\", \"key\": \"escape\", \"down\": true}\n"
                                "{\"frame\": 13, \"type\": \"key\", \"key\": \"escape\", \"down\": false}\n";
    ASSERT_TRUE(input.Load(GameSysTests::ScriptedInput::Touch(2, "began", 480, 270) +
                           GameSysTests::ScriptedInput::Touch(3, "ended", 480, 270) + backKey));
    PlayTheme();
    frame();
    ASSERT_TRUE(icon->visible);
    EXPECT_FALSE(cPauseManager::isPause());

    for (int i = 0; i < 3 && !cPauseManager::isPause(); ++i)
        frame();
    ASSERT_EQ(Pause()->stat(), Stat::MENU) << "the tap paused";
    EXPECT_EQ(TavroEngine::Time::timeScale(), 0.0f);
    while (input.frame() < 11)
        frame();
    EXPECT_FLOAT_EQ(Pause()->fade()->alpha(), cPauseManager::FADE_ALPHA);
    EXPECT_EQ(TavroEngine::Time::deltaTime(), 0.0f);
    EXPECT_TRUE(cBgm::isPlaying()) << "the music keeps playing";
    EXPECT_FLOAT_EQ(MixLevel(), 0.0625f + 0.5f) << "the music and the menu's opening clip";

    frame(); // 12: the back key goes down
    frame(); // 13: and up
    EXPECT_EQ(Pause()->stat(), Stat::ICON) << "the back key resumed";
    for (int i = 0; i < 6 && TavroEngine::Time::timeScale() != 1.0f; ++i)
        frame();
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(cPauseManager::isPause());
    cButtonReceiver::Remove();
    cScreen::SetSize(0, 0);
    input.Stop();
}

TEST_F(PauseServiceTest, MissingMenuClipsNeverLeaveTimeFrozen) {
    const struct {
        const char* name;
        Ref<System::Array<Obj<AudioClip>>> clips;
    } rows[] = {
        {"no clip array", nullptr},
        {"an empty array", MakeRef<System::Array<Obj<AudioClip>>>(0)},
        {"only the opening clip", MakeRef<System::Array<Obj<AudioClip>>>(
                                      std::initializer_list<Obj<AudioClip>>{NewClip("pause_open", 0.5f)})},
        {"null clips", MakeRef<System::Array<Obj<AudioClip>>>(5)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        menu->clips = row.clips;
        OpenPause();
        menu->choice = ePauseMenu::RETIRE;
        GameFrame();
        ASSERT_TRUE(retire->visible);
        retire->choice = ePauseRetire::CANCEL;
        GameFrame();
        escape = true; // the back key in the menu resumes
        GameFrame();
        EXPECT_TRUE(FramesUntil([] { return TavroEngine::Time::timeScale() == 1.0f; }, 6));
        EXPECT_EQ(layers, 0);
        FramesUntil([this] { return Pause()->pauseWaitTime() <= 0; }, 20);
    }
}

TEST_F(PauseServiceTest, TheIconWaitsForFadesAndTheModeSwitch) {
    screenFade = true;
    GameFrame();
    EXPECT_FALSE(icon->visible);
    icon->tap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON) << "a tap during a screen fade starts nothing";
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON) << "and was consumed";
    // The back key needs only the icon's wait to be over: it opens the pause during a fade all the same.
    escape = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::MENU) << "the back key during a screen fade";
    escape = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON);
    screenFade = false;
    EXPECT_GT(Pause()->pauseWaitTime(), 0.0f);
    escape = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON) << "within the wait after a resume the back key starts nothing";
    EXPECT_FALSE(icon->visible);
    FramesUntil([this] { return Pause()->pauseWaitTime() <= 0; }, 40);
    GameFrame();
    EXPECT_TRUE(icon->visible);

    cPauseManager::set_enable(false);
    EXPECT_EQ(Pause()->stat(), Stat::DISABLE);
    escape = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::DISABLE);
    escape = false;

    // The switch turned off while the menu is open: on resume the icon stays hidden.
    cPauseManager::set_enable(true);
    OpenPause();
    cPauseManager::set_enable(false);
    EXPECT_TRUE(menu->visible);
    menu->choice = ePauseMenu::CONFIG;
    GameFrame();
    EXPECT_TRUE(config->running);
    EXPECT_EQ(layers, 1);
    icon->backTap = true; // from the settings: continue the mission, without the icon's wait
    GameFrame();
    EXPECT_FALSE(config->running);
    EXPECT_EQ(Pause()->stat(), Stat::DISABLE);
    EXPECT_LE(Pause()->pauseWaitTime(), 0.0f);
    EXPECT_EQ(layers, 0);
}

TEST_F(PauseServiceTest, AFreezeRemembersTheLastRunningTimeScale) {
    TavroEngine::Time::set_timeScale(0.5f);
    OpenPause();
    icon->backTap = true;
    GameFrame();
    EXPECT_TRUE(FramesUntil([] { return TavroEngine::Time::timeScale() == 0.5f; }, 4));
    FramesUntil([this] { return Pause()->pauseWaitTime() <= 0; }, 40);

    TavroEngine::Time::set_timeScale(0.0f); // time already stands when the pause opens
    OpenPause();
    icon->backTap = true;
    GameFrame();
    EXPECT_TRUE(FramesUntil([] { return TavroEngine::Time::timeScale() == 0.5f; }, 4));

    cPauseManager::Reset();
    EXPECT_EQ(Pause()->stat(), Stat::DISABLE);
    EXPECT_EQ(TavroEngine::Time::timeScale(), 1.0f);
}

TEST_F(PauseServiceTest, RetireOutsideTheTitleFlowLeavesAtOnceWithoutARequest) {
    OpenPause();
    menu->choice = ePauseMenu::RETIRE;
    drops = 3;
    GameFrame();
    EXPECT_TRUE(retire->visible);
    EXPECT_EQ(rareDrop->val1, 3);
    retire->choice = ePauseRetire::DECIDE;
    GameFrame();
    EXPECT_EQ(scenes, std::vector<std::string>{"QRT_MissionSelect"});
    EXPECT_EQ(missionEnds, 1);
    EXPECT_TRUE(icon->destroyed) << "ending the mission ends the panels";
    EXPECT_EQ(Pause()->icon(), nullptr);
    EXPECT_EQ(layers, 0);
}

// The retire question takes the back key as its cancel (keep riding), and no key confirms it: with the game's own
// links and a real keyboard, a Return pressed on the question leaves nothing; only its decide button retires.
TEST_F(PauseServiceTest, TheRetireQuestionTakesTheBackKeyAndNoKeyConfirmsIt) {
    OpenPause();
    menu->choice = ePauseMenu::RETIRE;
    GameFrame();
    ASSERT_TRUE(retire->visible);
    escape = true;
    GameFrame();
    EXPECT_FALSE(retire->visible) << "Escape keeps riding";
    EXPECT_TRUE(menu->visible);
    EXPECT_TRUE(scenes.empty());

    // The installation's links, with this fixture's neighbours laid over the ones it names.
    struct KeepServices {
        cSysServices kept = SysServices();
        ~KeepServices() { SysServices() = kept; }
    } keep;
    const cPauseManager::Links mine = cPauseManager::links();
    cPauseManager::SetLinks({});
    InstallSysServices(nullptr);
    cPauseManager::Links links = cPauseManager::links();
    links.isScreenFade = mine.isScreenFade;
    links.getEscape = mine.getEscape;
    links.pushLayer = mine.pushLayer;
    links.popLayer = mine.popLayer;
    links.nowLoadingShow = mine.nowLoadingShow;
    links.nowLoadingHide = mine.nowLoadingHide;
    links.nowLoadingIsShowing = mine.nowLoadingIsShowing;
    links.changeScene = mine.changeScene;
    links.menuSceneToBack = mine.menuSceneToBack;
    links.missionEnd = mine.missionEnd;
    links.rareDropValues = mine.rareDropValues;
    links.processCommonError = mine.processCommonError;
    links.changeSceneTitle = mine.changeSceneTitle;
    links.mission = mine.mission;
    links.addResident = nullptr;
    cPauseManager::SetLinks(links);
    TempDirectory temp;
    GameSysTests::ScriptedInput input;
    ASSERT_TRUE(input.Start(temp.Path()));
    ASSERT_TRUE(input.Load("{\"frame\": 2, \"type\": \"key\", \"key\": \"return\", \"down\": true}\n"
                           "{\"frame\": 3, \"type\": \"key\", \"key\": \"return\", \"down\": false}\n"
                           "{\"frame\": 4, \"type\": \"key\", \"key\": \"enter\", \"down\": true}\n"
                           "{\"frame\": 5, \"type\": \"key\", \"key\": \"enter\", \"down\": false}\n"));
    menu->choice = ePauseMenu::RETIRE;
    input.Deliver();
    GameFrame();
    ASSERT_TRUE(retire->visible);
    while (input.frame() < 7) {
        input.Deliver();
        GameFrame();
    }
    EXPECT_TRUE(scenes.empty()) << "Return confirms nothing";
    EXPECT_TRUE(retire->visible);
    retire->choice = ePauseRetire::DECIDE;
    GameFrame();
    EXPECT_EQ(scenes, std::vector<std::string>{"QRT_MissionSelect"}) << "the decide button leaves";
    EXPECT_EQ(missionEnds, 1);
    input.Stop();
}

// The system layer's own links: the retire question hides the loading indicator and a confirmed retire shows it
// (the indicator of the boot objects), and the panels with the darkening plane hang under the resident root, so
// hiding the normal root while paused leaves them drawn. Leaving the stage covers it with an opaque plane at the
// centre of the 2D layer, standing alone at the scene's top.
TEST_F(PauseServiceTest, TheSystemLayerLinksTheLoadingIndicatorAndTheResidentRoot) {
    cPauseManager::Remove();
    cPauseManager::Links& links = cPauseManager::links();
    links.nowLoadingShow = links.nowLoadingHide = nullptr;
    links.nowLoadingIsShowing = nullptr;
    links.addResident = nullptr;
    // The installation's other slots are let go afterwards (the next tests' game manager would start them).
    struct KeepServices {
        cSysServices kept = SysServices();
        ~KeepServices() { SysServices() = kept; }
    } keep;
    InstallSysServices(nullptr);
    ASSERT_TRUE(links.nowLoadingShow && links.nowLoadingHide && links.nowLoadingIsShowing && links.addResident);
    ASSERT_NE(AddScript(NowLoading::StaticClass(), "NowLoading"), nullptr);
    Obj<NowLoading> loading = NowLoading::Instance();
    ASSERT_NE(loading, nullptr);
    loading->collider = NewObject("Collider");
    Frame();
    cLayout::Setup();
    // Fade planes with objects of their own (the 2D layer's quads are not set up here).
    std::vector<Ref<FakeFade>> fades;
    cPauseManager::SetFadeFactory([this, &fades](float z) {
        fades.push_back(MakeRef<FakeFade>(z, NewObject("Fade3D")));
        return Ref<iPauseFade>(fades.back());
    });
    Obj<TavroEngine::GameObject> iconObject = NewObject("PauseButton");
    icon->object = iconObject;
    cPauseManager::Setup();
    cPauseManager::Start();
    cPauseManager::set_enable(true);
    const Obj<TavroEngine::Transform> resident = cGUIRoot::residentRoot()->transform();
    EXPECT_EQ(iconObject->transform()->parent(), resident);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]->z, -790);
    EXPECT_EQ(fades[0]->plane->transform()->parent(), resident) << "the darkening plane is made with the panels";

    cGUIRoot::root()->SetActive(false); // hidden or not, the normal root is the one the pause shrinks
    OpenPause();
    EXPECT_EQ(GuiScale(), 0.0f);
    cGUIRoot::root()->SetActive(true);
    loading->show(); // left showing by an earlier step
    menu->choice = ePauseMenu::RETIRE;
    GameFrame();
    ASSERT_TRUE(retire->visible);
    EXPECT_FALSE(loading->isShowing()) << "the question hides the indicator";
    // What a confirmed retire in the title flow shows (its request and failure go through the same links).
    links.nowLoadingShow();
    EXPECT_TRUE(loading->isShowing() && links.nowLoadingIsShowing());
    links.nowLoadingHide();
    EXPECT_FALSE(links.nowLoadingIsShowing());

    // Outside the title flow: the mission ends, and an opaque plane at the centre of the 2D layer, standing alone
    // at the scene's top, covers the stage until the next scene.
    retire->choice = ePauseRetire::DECIDE;
    GameFrame();
    ASSERT_EQ(scenes.size(), 1u);
    ASSERT_EQ(fades.size(), 2u);
    const FakeFade& cover = *fades[1];
    EXPECT_EQ(cover.z, -999);
    EXPECT_EQ(cover.alpha(), 1.0f);
    EXPECT_EQ(cover.updates, 1);
    EXPECT_TRUE(cover.plane->activeSelf());
    EXPECT_EQ(cover.plane->transform()->parent(), nullptr);
    EXPECT_EQ(cover.plane->transform()->localScale(), TavroEngine::Vector3(1, 1, 1));
    EXPECT_EQ(cover.plane->transform()->localPosition(),
              cLayout::instance()->GetPosition(eLayout::CENTER, 426, 320, -999));
    cPauseManager::Remove();
    cPauseManager::SetFadeFactory({});
    cLayout::Remove();
}

TEST_F(PauseServiceTest, BackupHidesTheTopLevel2DObjectsExceptThePauseOnes) {
    const int32_t gui = Tovrin1::Sys::eLayer::GUI3D;
    Obj<TavroEngine::GameObject> hud = NewObject("Hud"), pausePanel = NewObject("PauseMenu"),
                                 nested = NewObject("Nested"), world = NewObject("Road");
    for (const auto& o : {hud, pausePanel, nested}) {
        o->set_layer(gui);
        o->transform()->set_parent(guiRoot->transform());
    }
    nested->transform()->set_parent(hud->transform());
    Pause()->backup();
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_TRUE(nested->activeSelf()) << "its parent is not a GUI root";
    EXPECT_TRUE(world->activeSelf()) << "another layer";
    Pause()->recover();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(Pause()->backupList().empty());
}

class PauseRetireTest : public PauseServiceTest {
protected:
    void SetUp() override {
        PauseServiceTest::SetUp();
        net = std::make_unique<PauseNetwork>();
        net->Open();
        // A player with a session on the test server.
        struct LoginCaller : Tovrin1::Network::LoginListener::IEventListener {
            int done = 0;
            void onLogin(Tovrin1::Network::LoginResponse*) override { ++done; }
            void onLoginFailed(int) override { ++done; }
        };
        struct CreateCaller : Tovrin1::Network::CreateCharacterListener::IEventListener {
            int done = 0;
            void onCreateCharacter(Tovrin1::Network::CreateCharacterResponse*) override { ++done; }
            void onCreateCharacterFailed(int) override { ++done; }
        };
        auto login = std::make_shared<LoginCaller>();
        auto created = std::make_shared<CreateCaller>();
        Tovrin1::Network::RequestHelper::login(login, false);
        ASSERT_TRUE(FramesUntil([&] { return login->done == 1; }));
        Tovrin1::Network::RequestHelper::createCharacter(created, std::string("Rider"), false);
        ASSERT_TRUE(FramesUntil([&] { return created->done == 1; }));
        Tovrin1::Network::RequestHelper::login(login, true);
        ASSERT_TRUE(FramesUntil([&] { return login->done == 2; }));
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    }
    size_t RetireRequests() {
        size_t n = 0;
        for (const TestGameServer::Received& r : net->server->Requests())
            n += r.path == "/retire_mission";
        return n;
    }
    void Confirm() {
        OpenPause();
        menu->choice = ePauseMenu::RETIRE;
        GameFrame();
        retire->choice = ePauseRetire::DECIDE;
        GameFrame();
    }
};

TEST_F(PauseRetireTest, ARetireGoesToTheServerAndLeavesForTheMenu) {
    Confirm();
    EXPECT_EQ(Pause()->res(), cPauseManager::eRetireRes::EXEC);
    EXPECT_EQ(loading, 1);
    ASSERT_TRUE(FramesUntil([this] { return !scenes.empty(); }));
    ASSERT_EQ(RetireRequests(), 1u);
    const std::vector<TestGameServer::Received> requests = net->server->Requests(); // a copy: held for the read
    const int64_t* missionId = requests.back().data["mission_id"].AsInt();
    ASSERT_NE(missionId, nullptr);
    EXPECT_EQ(*missionId, 1001);
    EXPECT_EQ(Pause()->res(), cPauseManager::eRetireRes::DONE);
    EXPECT_EQ(scenes, std::vector<std::string>{"QRT_MissionSelect"});
    EXPECT_EQ(missionEnds, 1);
    GameFrame();
    EXPECT_EQ(layers, 0);
}

TEST_F(PauseRetireTest, AFailedRetireShowsTheConfirmationAgainOrReturnsToTheTitle) {
    net->server->InjectFault("/retire_mission", {TestGameServer::Fault::Kind::ResultCode, 47});
    Confirm();
    ASSERT_TRUE(FramesUntil([this] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<int32_t>{47});
    EXPECT_EQ(loading, 0) << "the indicator is hidden before the dialog";
    drops = 5;
    pendingError(1); // retry
    GameFrame();
    EXPECT_TRUE(retire->visible) << "the confirmation again";
    EXPECT_EQ(rareDrop->val1, 5) << "with fresh rare-drop counts";
    icon->backTap = true;
    GameFrame();
    EXPECT_EQ(Pause()->stat(), Stat::ICON);
    EXPECT_EQ(layers, 0);
    EXPECT_TRUE(FramesUntil([] { return TavroEngine::Time::timeScale() == 1.0f; }, 4));

    // A title-kind error leaves for the title.
    FramesUntil([this] { return Pause()->pauseWaitTime() <= 0 && icon->visible; }, 40);
    net->server->InjectFault("/retire_mission", {TestGameServer::Fault::Kind::ResultCode, 48});
    Confirm();
    ASSERT_TRUE(FramesUntil([this] { return errors.size() == 2; }));
    pendingError(2);
    GameFrame();
    EXPECT_EQ(scenes, std::vector<std::string>{"QRT_Title"});
    EXPECT_EQ(RetireRequests(), 2u);
}

// The game's own installation gives the pause its back key: the escape key (a phone's back key, the window's Escape)
// answers true on the frame it comes up, from the input script as from a person's keyboard.
TEST(PauseBackKeyTest, TheSystemLayerGivesThePauseTheEscapeKey) {
    cPauseManager::SetLinks({});
    TempDirectory temp;
    GameSysTests::ScriptedInput input;
    ASSERT_TRUE(input.Start(temp.Path()));
    InstallSysServices(nullptr);
    ASSERT_TRUE(cPauseManager::links().getEscape) << "the pause has no back key";
    EXPECT_TRUE(cPauseManager::links().pushLayer && cPauseManager::links().popLayer)
        << "the open pause is a touch-button layer of its own";
    ASSERT_TRUE(input.Load("{\"frame\": 2, \"type\": \"key\", \"key\": \"escape\", \"down\": true}\n"
                           "{\"frame\": 4, \"type\": \"key\", \"key\": \"escape\", \"down\": false}\n"
                           "{\"frame\": 6, \"type\": \"key\", \"key\": \"a\", \"down\": true}\n"
                           "{\"frame\": 7, \"type\": \"key\", \"key\": \"a\", \"down\": false}\n"));
    std::vector<int64_t> backFrames;
    while (input.frame() < 8) {
        input.Deliver();
        if (cPauseManager::links().getEscape())
            backFrames.push_back(input.frame());
    }
    EXPECT_EQ(backFrames, std::vector<int64_t>{4}) << "only Escape's release (A steers in the chase)";
    input.Stop();
    cPauseManager::SetLinks({});
    cPauseManager::SetPanelFactory({});
}

} // namespace PauseServiceTestCases
