// The older mission select's screen in process: its controller started as the scene starts it (its atlas of
// generated texture, the built-in table), frames of the script loop with scripted touches. The timings: the hint
// waits from the start-up whatever the screen's fade does, and a list follows a held touch once a 1/30-second tick.

#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Transform.h"
#include "game/custom/legacy/mbCustomTop.h"
#include "game/mission/cMissionTable.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/mission/oldselect/cMissionSelectCategory.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/mission/oldselect/cPanelCollider.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

using GameObjectApi = TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

class OldSelectSteps : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        EnsurePhysics2DModuleStarted();
        Gui3DTest::SetUp();
        Tovrin1::Sys::cResources::Setup();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update(); // the layout of the 1136 x 640 screen
        Tovrin1::Sys::cScreen::FadeSet(0);
        cMissionSelect::s_UserTestMessage = 0;
        cMissionSelect::m_MissionTable.clear();
        // The list atlas as the screen's bundle gives it.
        Obj<TavroEngine::Texture2D> atlas;
        cMissionSelect::MakeTexture0(atlas, 512);
        Tovrin1::Sys::cResources::RegistLoadedAssets("Old_Mission",
                                                     {{"Assets/ABResources/Old/Mission/msn_bn000.tga", atlas}});
    }
    void TearDown() override {
        Tovrin1::Custom::cPopupWindow::hideDialog();
        cMissionSelect::s_UserTestMessage = 0;
        Tovrin1::Sys::cScreen::FadeSet(0);
        Tovrin1::Sys::cLayout::Remove();
        Tovrin1::Sys::cResources::Remove();
        Gui3DTest::TearDown();
    }
    // One frame with a step of the 2D physics before it (the probe's touches of the panels).
    void Step(double dt) {
        AdvanceTime(dt);
        Physics2DFixedUpdate();
        Frame(1, dt);
    }
    Obj<cMissionSelect> Screen() {
        const Obj<GameObjectApi> obj = GameObjectApi::Create(System::String(u"MissionSelect"));
        return obj->AddComponent<cMissionSelect>();
    }
};

} // namespace

// The hint shows one second after the start-up even while the screen still fades (the fade-in and the hint's wait
// overlap), and the screen's steps hold still while it is up.
TEST_F(OldSelectSteps, TheHintWaitsOneSecondFromTheStartUpWhileTheScreenFades) {
    cMissionSelect::s_UserTestMessage = 2;
    const Obj<cMissionSelect> ms = Screen();
    Step(1.0 / 30);
    Tovrin1::Sys::cScreen::FadeOut(5); // a fade far longer than the wait
    for (int i = 0; i < 27; ++i)
        Step(1.0 / 30);
    ASSERT_TRUE(Tovrin1::Sys::cScreen::IsFade());
    EXPECT_FALSE(Tovrin1::Custom::cPopupWindow::isLock()) << "not before one second";
    for (int i = 0; i < 4; ++i)
        Step(1.0 / 30);
    EXPECT_TRUE(Tovrin1::Custom::cPopupWindow::isLock()) << "one second after the start-up";
    EXPECT_EQ(cMissionSelect::s_UserTestMessage, 2) << "pending until a key or touch";
}

// A held touch moves the touch probe once a 1/30-second tick: at 60 frames a second the probe follows a finger that
// moves every frame on every other frame only.
TEST_F(OldSelectSteps, AListFollowsAHeldTouchOnceATick) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    const Obj<cMissionSelect> ms = Screen();
    const auto frame = [&] {
        touches.Deliver();
        Step(1.0 / 60);
    };
    frame();
    const Obj<cMissionSelectCategory> category = ms->gameObject()->GetComponent<cMissionSelectCategory>();
    ASSERT_NE(category, nullptr);
    for (int i = 0; i < 120 && category->m_XOfs != 0; ++i) // the screen fades in, the categories slide in
        frame();
    ASSERT_TRUE(category->m_ExecMissionCategory);
    ASSERT_FLOAT_EQ(category->m_XOfs, 0) << "in place";

    // Down left of the list, then 10 units further right every frame.
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    std::string script = In::Touch(f + 1, "began", -400, 200);
    for (int i = 2; i <= 13; ++i)
        script += In::Touch(f + i, "moved", -400 + 10.0f * float(i), 200);
    ASSERT_TRUE(touches.Load(script));
    frame();
    ASSERT_TRUE(TavroEngine::Input::GetMouseButton(0));
    float last = ms->m_MouseObj->transform()->position().x;
    int moves = 0;
    for (int i = 0; i < 12; ++i) {
        frame();
        const float x = ms->m_MouseObj->transform()->position().x;
        moves += x != last ? 1 : 0;
        last = x;
    }
    EXPECT_TRUE(category->m_LastDown);
    EXPECT_EQ(moves, 6) << "one move a tick of two frames";
    touches.Stop();
}

// A tap on a category: the list leaves (its panels under "EndObject") and waits a frame before the theme list is
// built; the leaving list is drawn at alpha 1 on the theme list's first frame and fades from there.
TEST_F(OldSelectSteps, ATappedCategoryLeavesAFrameBeforeTheThemesAndFadesFromOpaque) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    const Obj<cMissionSelect> ms = Screen();
    const auto frame = [&] {
        touches.Deliver();
        Step(1.0 / 60);
        if (const auto category = ms->gameObject()->GetComponent<cMissionSelectCategory>(); category != nullptr)
            category->OnGUI();
    };
    frame();
    const Obj<cMissionSelectCategory> category = ms->gameObject()->GetComponent<cMissionSelectCategory>();
    ASSERT_NE(category, nullptr);
    for (int i = 0; i < 120 && category->m_XOfs != 0; ++i)
        frame();
    for (int i = 0; i < 4; ++i)
        frame();
    Obj<GameObjectApi> normal;
    for (const auto& panel : category->m_MissionCategoryObj)
        if (panel->name() == System::String(u"NORMAL"))
            normal = panel;
    ASSERT_NE(normal, nullptr);
    const Vector3 at = normal->GetComponent<TavroEngine::Renderer>()->bounds().center();
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", at.x, at.y) + In::Touch(f + 6, "ended", at.x, at.y)));
    int frames = 0;
    for (; frames < 30 && category->m_SelectedMissionCategory < 0; ++frames)
        frame();
    ASSERT_EQ(category->m_SelectedMissionCategory, 2) << "NORMAL, entry 2 of the table";
    // The coroutine sees the selection on the next frame and leaves.
    for (int i = 0; i < 4 && category->m_EndObj == nullptr; ++i)
        frame();
    ASSERT_NE(category->m_EndObj, nullptr);
    EXPECT_EQ(ms->m_Select, eMissionSelectMode::SELECT_MISSION_CATEGORY) << "the theme list waits a frame";
    EXPECT_EQ(normal->transform()->parent(), category->m_EndObj->transform());
    frame();
    EXPECT_EQ(ms->m_Select, eMissionSelectMode::SELECT_MISSION_THEME);
    EXPECT_FLOAT_EQ(normal->GetComponent<TavroEngine::Renderer>()->material()->color().a, 1) << "drawn opaque first";
    frame();
    EXPECT_NEAR(normal->GetComponent<TavroEngine::Renderer>()->material()->color().a, 0.9f, 1e-4f);
    touches.Stop();
}

// A mission list built after a scrolled one starts at its top: after a release its first four panels take taps (a
// first visible panel kept from the scrolled list left the new list's first panel deaf).
TEST_F(OldSelectSteps, ANewMissionListTakesTapsFromItsTop) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    const Obj<cMissionSelect> ms = Screen();
    const auto frame = [&] {
        touches.Deliver();
        Step(1.0 / 60);
    };
    frame();
    const Obj<cMissionSelectNormal> normal = ms->gameObject()->GetComponent<cMissionSelectNormal>();
    ASSERT_NE(normal, nullptr);
    frame();
    std::vector<cMissionInformationPtr> three;
    for (int i = 0; i < 3; ++i)
        three.push_back(std::make_shared<cMissionInformation>(*cMissionTable::GetDefault()));
    normal->m_topNum = 1; // as a scrolled list of five left it
    normal->SetupMission(three, ms->m_PanelRoot, 480, 200);
    for (int i = 0; i < 120 && normal->m_XOfs != 0; ++i)
        frame();
    for (int i = 0; i < 4; ++i)
        frame();
    // A press and release beside the list.
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", -500, 250) + In::Touch(f + 4, "ended", -500, 250)));
    for (int i = 0; i < 10; ++i)
        frame();
    ASSERT_EQ(normal->m_MissionObj.size(), 3u);
    for (const auto& panel : normal->m_MissionObj)
        EXPECT_TRUE(panel->GetComponentInChildren<TavroEngine::BoxCollider2D>()->enabled()) << panel->name().ToUTF8();
    touches.Stop();
}

// The mission list's tap and back step are logged through the engine's log ("SELECTED" with both ids, "BACK from
// normal" with the theme list's flag), and the list adds no line of its own.
TEST_F(OldSelectSteps, TheMissionListLogsItsTapAndItsBackStep) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    const Obj<cMissionSelect> ms = Screen();
    const auto frame = [&] {
        touches.Deliver();
        Step(1.0 / 60);
    };
    frame();
    const Obj<cMissionSelectNormal> normal = ms->gameObject()->GetComponent<cMissionSelectNormal>();
    ASSERT_NE(normal, nullptr);
    frame();
    std::vector<cMissionInformationPtr> two;
    for (int i = 0; i < 2; ++i)
        two.push_back(std::make_shared<cMissionInformation>(*cMissionTable::GetDefault()));
    ms->m_Select = eMissionSelectMode::SELECT_MISSION; // as a theme's tap leaves it
    normal->SetupMission(two, ms->m_PanelRoot, 480, 200);
    for (int i = 0; i < 120 && normal->m_XOfs != 0; ++i)
        frame();
    LogCapture log;
    normal->selectedAt(1, 4);
    EXPECT_EQ(normal->selected(), 1);
    normal->m_SelectedMission = -1;
    // The back bar pressed: the list leaves at the release.
    normal->m_Back = true;
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", -500, 250) + In::Touch(f + 3, "ended", -500, 250)));
    for (int i = 0; i < 240 && !log.Contains("BACK"); ++i)
        frame();
    // The list's lines among the rest (the bare test scene lacks the back bar's prefab and the fonts).
    std::vector<std::string> lines;
    std::istringstream text(log.Text());
    for (std::string line; std::getline(text, line);)
        for (const char* prefix : {"SELECTED", "BACK from", "Theme not found", "cMissionSelectNormal"})
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"SELECTED 1 4", "BACK from normal False"}));
    touches.Stop();
}

// The theme list's back step closes the bar but leaves the list's callback bound: a tap on the plate while it closes
// asks the theme step, which refuses it outside its own mode, instead of running the bar's own leave for "Home".
TEST_F(OldSelectSteps, TheThemeListsBackLeavesItsCallbackOnTheClosingBar) {
    TempDirectory folder;
    GameSysTests::ScriptedInput touches;
    ASSERT_TRUE(touches.Start(folder.Path()));
    // A bare back bar (no plate, no clips): enough to hold the callback.
    const Obj<GameObjectApi> barPrefab = GameObjectApi::Create(System::String(u"CommonBack"));
    barPrefab->SetActive(false);
    Tovrin1::Sys::cResources::RegistLoadedAssets(std::string("Old_") + Tovrin1::Common::cCommonBack::RES_PATH,
                                                 {{Tovrin1::Common::cCommonBack::RES_PATH, barPrefab}});
    const Obj<cMissionSelect> ms = Screen();
    const auto frame = [&] {
        touches.Deliver();
        Step(1.0 / 60);
    };
    frame();
    const Obj<cMissionSelectTheme> theme = ms->gameObject()->GetComponent<cMissionSelectTheme>();
    const Obj<cMissionSelectCategory> category = ms->gameObject()->GetComponent<cMissionSelectCategory>();
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(category, nullptr);
    for (int i = 0; i < 120 && category->m_XOfs != 0; ++i)
        frame();
    // Straight to the NORMAL category's themes, as its tap does.
    ms->m_Select = eMissionSelectMode::SELECT_MISSION_CATEGORY;
    theme->SetupMissionTheme(&category->m_mci[2]->m_Theme, ms->m_PanelRoot, 480, 200);
    for (int i = 0; i < 120 && theme->m_XOfs != 0; ++i)
        frame();
    for (int i = 0; i < 4; ++i)
        frame();
    const auto back = Tovrin1::Common::cCommonBack::instance();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->selectCB()) << "the theme list binds its callback after the slide-in";
    EXPECT_FALSE(back->selectCB()("Home", true));
    ASSERT_TRUE(theme->m_Back);
    using In = GameSysTests::ScriptedInput;
    const int64_t f = touches.frame();
    ASSERT_TRUE(touches.Load(In::Touch(f + 1, "began", -500, 250) + In::Touch(f + 3, "ended", -500, 250)));
    for (int i = 0; i < 20 && ms->m_Select != eMissionSelectMode::SELECT_MISSION_CATEGORY; ++i)
        frame();
    ASSERT_EQ(ms->m_Select, eMissionSelectMode::SELECT_MISSION_CATEGORY) << "the back step ran";
    EXPECT_FALSE(theme->m_Back);
    EXPECT_FALSE(Tovrin1::Common::cCommonBack::IsOpen());
    ASSERT_TRUE(back->selectCB()) << "the closing bar still asks the theme step";
    EXPECT_FALSE(back->selectCB()("Home", true)) << "and the theme step refuses it";
    EXPECT_FALSE(theme->m_Back) << "outside its own mode";
    touches.Stop();
    Tovrin1::Common::cCommonBack::Remove();
}
