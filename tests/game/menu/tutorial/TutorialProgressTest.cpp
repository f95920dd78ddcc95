// Which step list the tutorial builds for which player record, session flags, shown explanations and menu; when it
// shows at all and where the forced tutorial starts; and how the step engine walks, skips and ends a list.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/player/LoadedLevel.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/GameSetting.h"
#include "game/menu/framework/GlobalMenuController.h"
#include "game/menu/framework/MenuController.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/UIButton.h"
#include "tests/game/menu/tutorial/TutorialFixture.h"

namespace TutorialTests {
namespace {
using Progress = GameEnum::TutorialForceProgress;
using Menu = GameSetting::Menu;

// Marks the five menus as already explained, so that no list starts with an Explanation step. A
// case that wants one sets its own menu back to false afterwards.
void ExplainAll() {
    for (Menu m : {Menu::Roulette, Menu::Custom, Menu::Mission, Menu::Shop, Menu::Others})
        GameSetting::ExplanationMenu.set(m, true);
}

// One run of startProgress: `given` changes a freshly reset record and session, `menu` is the
// screen entered, and `expected` is the Signature of the list that results.
struct ListCase {
    const char* what;
    std::function<void(TutorialData&, gv&)> given;
    const char* menu;
    bool running; // a guided list already runs (one Dummy step at Step 0)
    const char* expected;
};
} // namespace

// What each way of making a step leaves in the fields it does not take, as one line per step: type, guide, message,
// position, callback, common button, UI-common button, screen buttons, next page, direction.
TEST(TutorialStepDataTest, EachConstructorLeavesTheFieldsItDoesNotTake) {
    using Step = UI_Tutorial::TutorialStepData;
    using Type = UI_Tutorial::TutorialType;
    using Pos = UI_Tutorial::Position;
    using Dir = UI_Tutorial::Direction;
    // Unlike Signature, this prints -1 entries, so a list holding -1 ("[-1]") can be told from an
    // empty one ("[]"). The position is printed for every step too, which shows its default.
    const auto line = [](const Step& s) {
        std::string list;
        for (int32_t i : s.EnableButtonIndexList)
            list += (list.empty() ? "" : ",") + std::to_string(i);
        return std::to_string(int32_t(s.Type)) + " '" + s.Guide + "' '" + s.Message + "' " +
               std::to_string(int32_t(s.MessagePosition)) + (s.MessageBoxCallback ? " cb " : " - ") +
               std::to_string(s.EnableCommonButtonIndex) + " " + std::to_string(s.EnableUICommonButtonIndex) + " [" +
               list + "] " + (s.IsNextPage ? "next " : "") + std::to_string(int32_t(s.IconFingerDirection));
    };
    // The callback does nothing; the rows only show whether a step holds one ("cb") or not ("-").
    const UI_Tutorial::Callback cb = [] {};
    // In the ForceIconFinger row the arguments 5, {3, 0}, 2 come out as "5 2 [3,0]": the common
    // button is given first and the UI-common button after the screen buttons, but both are
    // printed ahead of the list. The texts stay empty and the position stays 0, which is Top. In
    // the Explanation row a single screen button of -1 becomes a list with one entry.
    const struct {
        Step step;
        const char* expected;
    } rows[] = {
        {Step(Type::MessageForceIconFinger, "G", "M", 2, {4, 5}, true, Pos::Bottom, 1, cb, Dir::Lower),
         "3 'G' 'M' 2 cb 2 1 [4,5] next 3"},
        {Step(Type::Message, "G", "M", false, Pos::Center, cb), "0 'G' 'M' 1 cb -1 -1 [] 0"},
        {Step(Type::ForceIconFinger, 5, std::vector<int32_t>{3, 0}, 2, Dir::Upper), "1 '' '' 0 - 5 2 [3,0] 2"},
        {Step(Type::Explanation, -1, -1, -1, Dir::Left), "4 '' '' 0 - -1 -1 [-1] 1"},
        {Step(Type::Dummy), "7 '' '' 0 - -1 -1 [] 0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(line(row.step), row.expected);
    const UI_Tutorial::TutorialProgressData progress(Progress::PrologueStart, {Step(Type::Dummy)}, true);
    EXPECT_EQ(progress.ProgressType, Progress::PrologueStart);
    EXPECT_EQ(progress.StepList.size(), 1u);
    EXPECT_TRUE(progress.IsMissionSelect);
}

// Runs startProgress once per case and compares the whole list, so a change in the order, buttons,
// direction or message position of any step shows up. The cases cover both the choice of a list
// and what happens to one that is already running.
TEST_F(TutorialTest, EachBranchBuildsItsListOrLeavesTheRunningOne) {
    // The signature of the list seeded for `running` cases. No other case expects a lone Dummy, so
    // seeing it means startProgress left the running list alone.
    const char* kRunning = "Dummy";
    // The `running` cases set the precedence. The end message and the failure advice replace a
    // running list, a forced progress from the prologue's reward on removes it, and the custom
    // screen's own list gives way to it. The failure advice also wins over the weapon list,
    // although both flags are set in that case.
    const ListCase cases[] = {
        {"forced, prologue",
         [](TutorialData& t, gv&) {
             t.IsForce = true;
             t.ForceProgress = Progress::Start;
         },
         "Menu_Mission", false, "ForceIconFinger[3], ForceIconFinger[3], ForceIconFinger[0], ForceIconFinger[0]"},
        {"forced from the prologue's reward on: cleared",
         [](TutorialData& t, gv&) {
             t.IsForce = true;
             t.ForceProgress = Progress::PrologueGetReward;
         },
         "Menu_Home", true, "none"},
        {"end of the forced tutorial", [](TutorialData&, gv& g) { g.IsTutorial = g.TutorialEndMessage = true; },
         "Menu_Friend", true, R"(Message "TutorialMessage_End_Home_0"@Bottom, FreeIconFinger c5)"},
        {"mission-failure advice before the screen's own list",
         [](TutorialData& t, gv&) { t.IsShowMissionFailedAdvice = t.IsShowCustomWeaponStrengthen = true; },
         "Menu_Custom_TopWeapon", true, R"(Message "TutorialMessage_MissionFailedAdvice_0"@Bottom)"},
        {"custom screen, nothing to show", [](TutorialData&, gv&) {}, "Menu_Custom", true, kRunning},
        {"custom screen, guarded", [](TutorialData& t, gv&) { t.IsShowCustomTutorial = true; }, "Menu_Custom", true,
         kRunning},
        {"custom screen, every flag and a new device",
         [](TutorialData& t, gv&) {
             GameSetting::ExplanationMenu.set(Menu::Custom, false);
             t.IsShowCustomTutorial = t.IsShowCustomWeaponStrengthen = t.IsShowCustomEquipOrbium = true;
             t.IsShowCustomBikeStrengthen = t.IsShowCustomOrbiumStrengthen = true;
         },
         "Menu_Custom", false,
         R"(Explanation, Dummy, Message "TutorialMessage_Menu_Custom_InformationTutorial"@Bottom, ForceButton[2 4 3])"},
        {"custom screen, skip shown, orbium only",
         [](TutorialData& t, gv& g) {
             t.IsShowCustomTutorial = t.IsShowCustomOrbiumStrengthen = g.IsShowedCustomTutorialSkip = true;
         },
         "Menu_Custom", false, "ForceButton[3]"},
        {"roulette explained: the mission-select hint", [](TutorialData& t, gv&) { t.IsShowMissionSelect = true; },
         "Menu_Roulette", false, "FreeIconFinger c5"},
        {"shop explanation", [](TutorialData&, gv&) { GameSetting::ExplanationMenu.set(Menu::Shop, false); },
         "Menu_Shop", false, "Explanation"},
        {"others on the review server",
         [](TutorialData&, gv&) {
             GameSetting::ExplanationMenu.set(Menu::Others, false);
             Tovrin1_Debug::cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::EXAMIN);
         },
         "Menu_Others", false, "none"},
        {"mission screen, new device, mission select",
         [](TutorialData& t, gv&) {
             GameSetting::ExplanationMenu.set(Menu::Mission, false);
             t.IsShowMissionSelect = true;
         },
         "Menu_Mission", false,
         R"(Explanation, Message "TutorialMessage_MissionSelect_0"@Bottom, ForceIconFinger[3], ForceIconFinger[3], )"
         R"(MessageIconFinger "TutorialMessage_PrologueGetReward_MissionSelect_0"@Bottom[4 5], )"
         R"(MessageForceIconFinger "TutorialMessage_PrologueGetReward_MissionSelect_1"@Top[0], )"
         R"(Message "TutorialMessage_PrologueGetReward_Mission_SupportSelect_0"@Bottom, )"
         R"(Message "TutorialMessage_PrologueGetReward_Mission_SupportSelect_1"@Bottom, )"
         R"(Message "TutorialMessage_PrologueGetReward_Mission_SupportSelect_2"@Bottom, FreeIconFinger[4 0])"},
        {"weapon strengthening", [](TutorialData& t, gv&) { t.IsShowCustomWeaponStrengthen = true; },
         "Menu_Custom_TopWeapon", false,
         // The weapon walk gives no position: its messages stand at the top.
         R"(MessageForceIconFinger "TutorialMessage_WeaponStrengthen_0"@Top[4], )"
         R"(MessageForceIconFinger "TutorialMessage_WeaponStrengthen_1"@Top[1], ForceIconFinger[0], ForceIconFinger u1)"},
        {"orbium equipping after a strengthening",
         [](TutorialData& t, gv& g) { t.IsShowCustomEquipOrbium = g.IsShowedCustomWeaponStrengthen = true; },
         "Menu_Custom_Weapon_ResultStrengthen", false,
         R"(Message "TutorialMessage_MenuMissionChapter11GetReward_Custom_Weapon_ResultStrengthen_0"@Bottom, )"
         R"(ForceIconFinger c0 Lower, MessageForceIconFinger "TutorialMessage_EquipOrbium_0"@Bottom[2], )"
         R"(Message "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_0"@Bottom, )"
         R"(Message "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_1"@Bottom, )"
         R"(Message "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_2"@Bottom, )"
         R"(MessageForceIconFinger "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_3"@Bottom[3], )"
         R"(ForceIconFinger[7], Message "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_4"@Bottom, )"
         R"(Message "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_5"@Bottom, ForceIconFinger c2 Upper)"},
        {"bike strengthening", [](TutorialData& t, gv&) { t.IsShowCustomBikeStrengthen = true; }, "Menu_Custom_TopBike",
         false,
         R"(MessageForceIconFinger "TutorialMessage_BikeStrengthen_0"@Bottom[4], )"
         R"(MessageForceIconFinger "TutorialMessage_BikeStrengthen_1"@Bottom[1], ForceIconFinger[0], ForceIconFinger u1)"},
        {"bike result after its strengthening", [](TutorialData&, gv& g) { g.IsShowedCustomBikeStrengthen = true; },
         "Menu_Custom_Bike_ResultStrengthen", false,
         R"(Message "TutorialMessage_MenuBikeStrengthenLevel2End_Custom_Bike_ResultStrengthen_0"@Bottom, )"
         R"(ForceIconFinger c2 Upper)"},
        {"orbium strengthening", [](TutorialData& t, gv&) { t.IsShowCustomOrbiumStrengthen = true; },
         "Menu_Custom_TopOrbium", false,
         R"(MessageForceIconFinger "TutorialMessage_OrbiumStrengthen_0"@Bottom[4], )"
         R"(MessageForceIconFinger "TutorialMessage_OrbiumStrengthen_1"@Bottom[0], )"
         R"(Message "TutorialMessage_OrbiumStrengthen_2"@Bottom, )"
         R"(MessageForceIconFinger "TutorialMessage_OrbiumStrengthen_3"@Bottom[5], ForceIconFinger[0], ForceIconFinger[0], )"
         R"(ForceIconFinger u1)"},
    };
    // All cases share one tutorial and one session, so everything a case can change is put back
    // first. `given` runs after the reset and can therefore override any of it.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        *gv::Instance()->My->Tutorial = TutorialData();
        // Session flags are cleared one by one because the session object stays the same for all
        // cases, while the player record is replaced whole. A case that sets another session flag
        // needs it added here.
        Session().IsTutorial = Session().TutorialEndMessage = Session().IsShowedCustomTutorialSkip = false;
        Session().IsShowedCustomWeaponStrengthen = Session().IsShowedCustomBikeStrengthen = false;
        Tovrin1_Debug::cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::LOCAL);
        ExplainAll();
        // Without this the list of the case before would count as a running one, and the branches
        // that give way to it would build nothing.
        tutorial->CurrentProgressData = nullptr;
        tutorial->Step = 0;
        // Seeds a list that is neither forced nor a mission-select one: its type is End and its
        // only step a Dummy, with Step at 0.
        if (c.running) {
            tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
                GameEnum::TutorialForceProgress::End, std::vector<UI_Tutorial::TutorialStepData>{}, false);
            tutorial->CurrentProgressData->StepList.emplace_back(UI_Tutorial::TutorialType::Dummy);
        }
        c.given(Record(), Session());
        tutorial->startProgress(c.menu);
        EXPECT_EQ(Signature(), c.expected);
    }
    // The server setting is static and outlives the fixture, so it is put back whatever the last
    // case left in it.
    Tovrin1_Debug::cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::LOCAL);
}

// Follows what a list leaves behind apart from its steps: the progress type it is tagged with, the
// mission-select mark, and the session flags that are used up when it is built.
TEST_F(TutorialTest, ListsCarryTheirProgressTypeAndClearTheFlagsTheyRead) {
    ExplainAll();
    Session().IsTutorial = Session().TutorialEndMessage = true;
    // The end list takes over the record's position as its type, so a value other than End is used
    // here to tell a copied type from a default one.
    Record().ForceProgress = Progress::MenuOrbiumEquipped1;
    tutorial->startProgress("Menu_Home");
    EXPECT_EQ(tutorial->CurrentProgressData->ProgressType, Progress::MenuOrbiumEquipped1);
    // Both flags are used up by building the list, so the next screen entered does not build the
    // end message again.
    EXPECT_FALSE(Session().IsTutorial || Session().TutorialEndMessage);

    // The forced list of the same position is kept, with its step.
    Record().IsForce = true;
    Record().ForceProgress = Progress::PrologueStart;
    tutorial->startProgress("Menu_Mission");
    // Moved by hand to the middle of the list, so that a restart from the first step would be seen
    // after the second call.
    tutorial->Step = 2;
    tutorial->startProgress("Menu_Mission");
    EXPECT_EQ(tutorial->Step, 2);
    EXPECT_EQ(tutorial->CurrentProgressData->ProgressType, Progress::PrologueStart);

    // Replacing the record also drops IsForce, so the home screen now reaches the mission-select
    // branch instead of the forced one.
    Record() = TutorialData();
    Record().IsShowMissionSelect = true;
    tutorial->CurrentProgressData = nullptr;
    tutorial->startProgress("Menu_Home");
    EXPECT_TRUE(tutorial->CurrentProgressData->IsMissionSelect);
    // A list that does not belong to the forced tutorial is tagged End.
    EXPECT_EQ(tutorial->CurrentProgressData->ProgressType, Progress::End);

    // Only the session flag of the finished strengthening asks for this list. The record still has
    // IsShowMissionSelect set from above, and the result screen builds its own list regardless.
    Session().IsShowedCustomOrbiumStrengthen = true;
    tutorial->CurrentProgressData = nullptr;
    tutorial->startProgress("Menu_Custom_Orbium_ResultStrengthen");
    EXPECT_FALSE(Session().IsShowedCustomOrbiumStrengthen) << "the result list clears the flag it chains on";
    EXPECT_EQ(Signature(),
              "Message \"TutorialMessage_End_Custom_Orbium_ResultStrengthen_0\"@Bottom, ForceIconFinger c2 Upper");
}

// Checks two decisions made before any list exists: whether entering a menu shows the tutorial at
// all, and which menu the forced tutorial opens with.
TEST_F(TutorialTest, WhenTheTutorialShowsAndWhereTheForcedOneStarts) {
    ExplainAll();
    struct Row {
        std::function<void(TutorialData&, gv&)> given;
        const char* menu;
        bool shows;
    };
    // Some rows come in pairs that differ in one flag. The failure advice shows after a failed
    // mission and not without one; the mission-select hint shows on the support screen until the
    // session notes it as shown.
    const Row rows[] = {
        {[](TutorialData&, gv&) {}, "Menu_Custom", false},
        {[](TutorialData&, gv& g) { g.IsTutorial = true; }, "Menu_Friend", true},
        {[](TutorialData& t, gv&) { t.IsShowCustomEquipOrbium = true; }, "Menu_Shop", true},
        {[](TutorialData& t, gv&) { t.IsShowCustomWeaponStrengthen = true; }, "Menu_Custom_Weapon_Selected", true},
        {[](TutorialData& t, gv& g) {
             t.IsShowMissionFailedAdvice = true;
             g.IsMissionFailed = true;
         },
         "Menu_Mission", true},
        {[](TutorialData& t, gv&) { t.IsShowMissionFailedAdvice = true; }, "Menu_Mission", false},
        {[](TutorialData& t, gv& g) { t.IsShowMissionSelect = g.IsShowedMissionSelect = true; },
         "Menu_Mission_SupportSelect", false},
        {[](TutorialData& t, gv&) { t.IsShowMissionSelect = true; }, "Menu_Mission_SupportSelect", true},
        {[](TutorialData&, gv& g) { g.IsShowedCustomBikeStrengthen = true; }, "Menu_Custom_Bike_ResultStrengthen",
         true},
        {[](TutorialData&, gv&) { GameSetting::ExplanationMenu.set(Menu::Others, false); }, "Menu_Others", true},
    };
    // Resets the record and the session flags the rows use, but not the explanation flags. The row
    // that marks Others as unexplained stands last, so no other row runs with that setting.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.menu);
        Record() = TutorialData();
        Session().IsTutorial = Session().IsMissionFailed = Session().IsShowedMissionSelect = false;
        Session().IsShowedCustomBikeStrengthen = false;
        r.given(Record(), Session());
        EXPECT_EQ(tutorial->isShowTutorial(r.menu), r.shows);
    }

    struct Start {
        Progress progress;
        bool weaponStrengthen, equipOrbium;
        const char* menu;
    };
    // The position decides, not the flags alone: with weapon strengthening off and orbium
    // equipping on, Start leads to the mission screen, MenuMissionChapter11Start to the home and
    // PrologueGetReward to the weapon list.
    for (const Start& s :
         {Start{Progress::Start, false, true, "Menu_Mission"},
          Start{Progress::PrologueResult, false, false, "Menu_Mission"},
          Start{Progress::MenuMissionChapter11Start, false, true, "Menu_Home"},
          Start{Progress::PrologueGetReward, false, true, "Menu_Custom_TopWeapon"},
          Start{Progress::End, true, true, "Menu_Home"}, Start{Progress::End, false, false, "Menu_Home"}}) {
        // Each row writes all three fields, so nothing carries over from the row before and no
        // reset is needed.
        Record().ForceProgress = s.progress;
        Record().IsShowCustomWeaponStrengthen = s.weaponStrengthen;
        Record().IsShowCustomEquipOrbium = s.equipOrbium;
        EXPECT_EQ(tutorial->getStartMenu(), s.menu) << int32_t(s.progress);
    }
}

// Walks one forced list of four finger steps (buttons 3, 3, 0, 0) by calling the engine directly
// instead of tapping, then runs past its end in several ways.
TEST_F(TutorialTest, TheEngineSkipsAndEndsListsAndPointsItsFingers) {
    Record().IsForce = true;
    Record().ForceProgress = Progress::Start;
    // Entering the overlay is enough to build the list and show its first step; showStep is not
    // called here.
    controller->select("Menu_Mission");
    ASSERT_EQ(tutorial->Step, 0);
    EXPECT_EQ(Covered(mission), "0 1 2 4 5 6 7 8") << "only button 3 open";
    ASSERT_EQ(tutorial->IconFinger.size(), 1u);
    Obj<TavroEngine::GameObject> finger = tutorial->IconFinger[0];
    // The finger hangs on the filter's parent. Filter 3 itself is inactive, because its button is
    // open, and would hide a finger placed under it.
    EXPECT_EQ(finger->transform()->parent(), mission->getFilterObjectParent(3)->transform());
    // The step gives no direction, so the image for Right is on and the others are off; the tween
    // on "Finger" runs to show the tapping.
    EXPECT_TRUE(finger->transform()->Find(System::String(u"Right"))->gameObject()->activeSelf());
    EXPECT_FALSE(finger->transform()->Find(System::String(u"Upper"))->gameObject()->activeSelf());
    EXPECT_TRUE(finger->transform()->Find(System::String(u"Finger"))->GetComponent<TweenPosition>()->enabled());

    tutorial->hideIconFinger(5); // past the list: nothing
    EXPECT_EQ(tutorial->IconFinger.size(), 1u);
    tutorial->nextStepCount(2);
    EXPECT_EQ(tutorial->Step, 2) << "a count of 2 skips a step";
    // The advance takes the old finger away without putting up the next step's, so showStep is
    // called below to display it.
    EXPECT_TRUE(tutorial->IconFinger.empty());
    tutorial->showStep(false);
    // Step 2 points at button 0, so filter 0 is now the open one and filter 3 covers its button
    // again.
    EXPECT_EQ(Covered(mission), "1 2 3 4 5 6 7 8");

    // The four steps have indices 0 to 3, so 4 is the first value past the end. The argument of
    // showStep decides what happens there: false keeps the progress, true clears it and leaves the
    // overlay.
    tutorial->Step = 4;
    tutorial->showStep(false);
    EXPECT_TRUE(tutorial->isPlayingTutorial()) << "past the end without clearing: the list stays";
    tutorial->showStep(true);
    EXPECT_FALSE(tutorial->isPlayingTutorial());
    EXPECT_EQ(controller->CurrentMenuName(), "");

    // A jump past the end ends the list as reaching it does.
    Record().ForceProgress = Progress::PrologueStart;
    controller->select("Menu_Mission");
    tutorial->nextStepCount(7);
    EXPECT_FALSE(tutorial->isPlayingTutorial());

    // A screen's button advancing while the guide's message is up: closing the message runs its callback, which
    // moves on and ends this one-step list; the button's advance then finds no list and stops there.
    tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
                GameEnum::TutorialForceProgress::End, std::vector<UI_Tutorial::TutorialStepData>{}, false);
    tutorial->CurrentProgressData->StepList.emplace_back(UI_Tutorial::TutorialType::Message); // a guide message
    // Step is not set by hand: the list that ended just before has put it back to 0, otherwise
    // this call would look past the single step and open no box.
    tutorial->showStep(true);
    ASSERT_TRUE(box->isOpen());
    tutorial->nextStepCount(1);
    EXPECT_FALSE(tutorial->isPlayingTutorial());
    // The end of the list put Step back to 0, and the button's own advance added nothing on top.
    EXPECT_EQ(tutorial->Step, 0);
}

// The shipped finger has no position tween of its own: a tweening finger gets its tap, moving towards the button at
// the item's origin and back; a still one stays where it is.
TEST_F(TutorialTest, ATweeningFingerTapsTowardsItsButtonAndAStillOneStays) {
    // Builds a finger item whose finger rests at y = -40, with the item's origin standing for the
    // button. It returns the finger rather than the item, since the finger is what moves.
    const auto make = [this](bool isTween) {
        Obj<TavroEngine::GameObject> root = MakeObject("Item");
        Obj<UI_TutorialIconFingerItem> item = root->AddComponent<UI_TutorialIconFingerItem>();
        item->iconFingers = MakeRef<UI_TutorialIconFingerItem::ObjectList>();
        Obj<TavroEngine::GameObject> finger = MakeObject("Finger");
        finger->transform()->set_parent(root->transform());
        finger->transform()->set_localPosition(TavroEngine::Vector3(0, -40, 0));
        item->iconFingers->Add(finger);
        item->initialize(isTween, UI_TutorialIconFingerItem::Direction::Upper);
        return finger;
    };
    Obj<TavroEngine::GameObject> tapping = make(true), still = make(false);
    // Without tweening no tween component is added, so nothing can move the finger.
    EXPECT_EQ(still->GetComponent<TweenPosition>(), nullptr);
    float nearest = -40, farthest = -40;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float y = tapping->transform()->localPosition().y;
        nearest = std::max(nearest, y);
        farthest = std::min(farthest, y);
        // The finger is offset from the button in y alone, so a tap towards the button must leave
        // x at 0 in every frame.
        EXPECT_FLOAT_EQ(tapping->transform()->localPosition().x, 0) << "along its own line only";
        EXPECT_FLOAT_EQ(still->transform()->localPosition().y, -40);
    }
    // The rest position is -40 and the button is at 0. A peak between -30 and 0 means the finger
    // covers more than 10 of the 40 units but not all of them.
    EXPECT_GT(nearest, -30) << "it comes towards the button";
    EXPECT_LT(nearest, 0) << "without reaching it";
    EXPECT_LT(farthest, -38) << "and goes back";
}

// The separate finger over the bar's mission button: the home's mission-select hint (a one-step list) puts it up and
// ends at once, leaving it; another list's end shows it again unless the orbium change is the screen shown.
TEST_F(TutorialTest, TheMissionFingerOutlivesItsHintAndReturnsAfterOtherLists) {
    // The bar must exist with its mission button before the home is entered, because the hint
    // attaches its finger to that button during the select call.
    Obj<GlobalMenuController> bar = MakeObject("GlobalMenu")->AddComponent<GlobalMenuController>();
    bar->missionButton = MakeObject("Mission")->AddComponent<UIButton>();
    Obj<MenuController> menus = MakeObject("MenuController")->AddComponent<MenuController>();
    ExplainAll();
    Record().IsShowMissionSelect = true;
    controller->select("Menu_Home");
    // The list is gone although nothing was tapped, so what follows checks a finger that no
    // running step owns.
    EXPECT_EQ(tutorial->CurrentProgressData, nullptr) << "advanced at once past its only step";
    ASSERT_NE(tutorial->MissionIconFinger, nullptr);
    EXPECT_TRUE(tutorial->MissionIconFinger->activeSelf());
    EXPECT_EQ(tutorial->MissionIconFinger->transform()->parent(), bar->missionButton->transform());
    EXPECT_TRUE(tutorial->MissionIconFinger->transform()->Find(System::String(u"Upper"))->gameObject()->activeSelf());

    // Ends a list without steps, so that only the handling at the end of a list runs. The flag
    // tells whether it counts as a mission-select list.
    const auto endList = [this](bool missionSelect) {
        tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
            Progress::End, std::vector<UI_Tutorial::TutorialStepData>{}, missionSelect);
        tutorial->clearProgress();
    };
    // The finger stays hidden after the end of a mission-select list and on the orbium change
    // screen; an ordinary list that ends on another screen brings it back.
    const struct {
        const char* menu;
        bool missionSelect;
        bool shown;
    } rows[] = {
        {"Menu_Custom_Weapon_ChangeOrbium", false, false},
        {"Menu_Custom", true, false},
        {"Menu_Custom", false, true},
    };
    for (const auto& row : rows) {
        // With false the finger is hidden but kept, so every row starts from an inactive finger
        // that can still be shown. With true, as used after the loop, it is removed.
        tutorial->hideMissionIconFinger(false);
        // The name of the screen shown is read from the menu controller, so it has to be set
        // before the list ends.
        menus->set_CurrentMenuName(System::String::FromUTF8(row.menu));
        endList(row.missionSelect);
        EXPECT_EQ(tutorial->MissionIconFinger->activeSelf(), row.shown) << row.menu << " " << row.missionSelect;
    }
    tutorial->hideMissionIconFinger(true);
    endList(false);
    EXPECT_EQ(tutorial->MissionIconFinger, nullptr) << "an end shows an existing finger, never makes one";
}

// During the forced tutorial the support choice hides its second finger and blocks the list's first row.
TEST_F(TutorialTest, TheSupportChoiceDropsItsSecondFingerAndBlocksItsFirstRow) {
    // The forced start list puts up one finger on whichever overlay is entered, which gives the
    // support screen its first finger here.
    Record().IsForce = true;
    Record().ForceProgress = Progress::Start; // its first step: a finger on button 3
    controller->select("Menu_Mission_SupportSelect");
    ASSERT_EQ(tutorial->IconFinger.size(), 1u);
    // Added by hand, so that there is a second finger for hideSupportSelect to remove.
    tutorial->showIconFinger(supportSelect->getFilterObjectParent(1), true, UI_Tutorial::Direction::Right);
    // Clears every filter first, so whatever is covered afterwards was covered by
    // hideSupportSelect.
    supportSelect->setActiveButtonFilters(false);
    Record().IsForce = false;
    tutorial->hideSupportSelect();
    EXPECT_EQ(Covered(supportSelect), "") << "only while forced";
    Record().IsForce = true;
    tutorial->hideSupportSelect();
    EXPECT_EQ(Covered(supportSelect), "4");
    // A destroyed object goes away with the frame, so one step has to pass before the handle
    // compares equal to null.
    Step();
    // Removing a finger leaves its entry in the list as null: the size stays 2, and code that
    // walks the list has to skip such entries.
    ASSERT_EQ(tutorial->IconFinger.size(), 2u);
    EXPECT_NE(tutorial->IconFinger[0], nullptr);
    EXPECT_EQ(tutorial->IconFinger[1], nullptr) << "the second finger is gone";
}

TEST_F(TutorialTest, AnExplanationPageWaitsForATapOnItsFilter) {
    Obj<TavroEngine::GameObject> page = MakeObject("Explanation");
    // Set before the screen is entered, because the step opens the page as soon as it is shown.
    mission->explanation = page;
    page->SetActive(false);
    ExplainAll();
    GameSetting::ExplanationMenu.set(Menu::Mission, false);
    controller->select("Menu_Mission");
    ASSERT_TRUE(tutorial->isExplanationStep());
    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(box->filterWindow->activeSelf());
    EXPECT_EQ(Covered(controller->commonMenu), "0 1 2 3 4 5 6 7 8");
    // The screen's centre is clear of the mission filters, which lie at y = -120, so the tap
    // reaches the full-screen filter window.
    Tap(0, 0);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(GameSetting::ExplanationMenu.get(Menu::Mission)) << "the step's callback ran";
    // With the other flags unset the explanation is the only step, so closing it also ends the
    // list.
    EXPECT_FALSE(tutorial->isPlayingTutorial());
}

TEST_F(TutorialTest, TheMessageBoxRunsItsCallbackOnceOnARealClose) {
    int runs = 0;
    // Assigned directly while the box has never been opened, to show that a callback being present
    // is not enough for it to run.
    box->Callback = [&runs] { ++runs; };
    box->close(false);
    EXPECT_EQ(runs, 0) << "a closed box runs nothing";
    TutorialMessageBox::info(System::String(u"Guide"), System::String(u"Reward {0} of {1}"), [&runs] { ++runs; },
                             TutorialMessageBox::TutorialMessageBoxPosition::Bottom,
                             {System::String(u"3"), System::String(u"5")});
    EXPECT_TRUE(box->isOpen());
    // This is the close used while a step is hidden for a while: the box goes away but has to know
    // later what to run.
    box->close(true);
    EXPECT_EQ(runs, 0) << "a temporary close keeps the callback";
    EXPECT_TRUE(bool(box->Callback));
    // A callback that opens the box again (the next step) leaves its own callback in place.
    bool second = false;
    TutorialMessageBox::infoNoTap(
        System::String(u"Guide"), System::String(u"Next"),
        [&] {
            // Runs from inside close. The callback sets a new one by opening the box again, so
            // close must not clear the callback after running it, or the second message would lose
            // its own.
            ++runs;
            TutorialMessageBox::info(
                System::String(u"Guide"), System::String(u"Again"), [&second] { second = true; },
                TutorialMessageBox::TutorialMessageBoxPosition::Top);
        },
        TutorialMessageBox::TutorialMessageBoxPosition::Center);
    EXPECT_FALSE(box->messageWindowButton->isEnabled()) << "a message without tap keeps its button off";
    box->close(false);
    // Three callbacks that add to `runs` have been set by now, and only the last ran; the first
    // two were replaced before a real close.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(box->isOpen());
    TapMessageWindow();
    EXPECT_TRUE(second);
    EXPECT_FALSE(box->isOpen());
    // After a real close with nothing reopened, no callback remains that a further close could run
    // again.
    EXPECT_FALSE(bool(box->Callback));
}

// Covers the two kinds of lookup: overlays by menu name and filters by index, each also with a
// value that matches nothing.
TEST_F(TutorialTest, OverlaysSwitchByNameAndFreeButtonsByIndex) {
    Record().IsForce = true; // a progress to show: an overlay entered without one is left at once
    Record().ForceProgress = Progress::Start;
    controller->select("Menu_Home");
    EXPECT_TRUE(home->gameObject()->activeSelf());
    controller->select("Menu_Nowhere");
    EXPECT_FALSE(home->gameObject()->activeSelf()) << "a name without an overlay leaves none shown";
    EXPECT_EQ(controller->CurrentMenuName(), "");

    // The overlay has seven filters, 0 to 6, so 9 matches none of them. Such an index blocks the
    // whole screen rather than leaving it open.
    custom->setEnableButtonFilters(9);
    EXPECT_EQ(Covered(custom), "0 1 2 3 4 5 6") << "an index out of range covers every button";
    custom->setEnableButtonFilters(std::vector<int32_t>{});
    EXPECT_EQ(Covered(custom), "0 1 2 3 4 5 6");
    // The listed buttons are opened whatever their order in the list, here 6 before 0.
    custom->setEnableButtonFilters(std::vector<int32_t>{6, 0});
    EXPECT_EQ(Covered(custom), "1 2 3 4 5");

    using F = UI_TutorialUICommon::ButtonFilter;
    const Obj<UI_TutorialUICommon> ui = controller->uiCommon;
    // OK leaves no filter active, Yes leaves filter 2 and No leaves filter 1. The value -1, which
    // steps use for no button, hides the whole overlay.
    for (auto [filter, covered] :
         {std::pair{F::OK, ""}, std::pair{F::Yes, "2"}, std::pair{F::No, "1"}, std::pair{F(-1), "hidden"}}) {
        // Switches all filters on before each round, so the result depends on the chosen button
        // and not on the round before.
        ui->setActiveButtonFilters(true);
        ui->setEnableButtonFilters(filter);
        EXPECT_EQ(Covered(ui), covered) << int32_t(filter);
    }
    // Turned on explicitly, so that finish has something visible to hide.
    controller->commonMenu->set_Enable(true);
    controller->finish();
    EXPECT_FALSE(controller->commonMenu->gameObject()->activeSelf()) << "with no overlay shown, finish hides both";
}

} // namespace TutorialTests

namespace TutorialTests {
namespace {

// The finger the home's last tutorial step points at the bar's mission button outlives the menu scene with the
// tutorial: a scene other than the menus' (the paid roulette) hides it and holds every later showing back (the
// loading indicator's end shows the step again), so it is not drawn over that scene; the menu scene's load shows the
// step once more, with one finger.
TEST_F(TutorialTest, AnotherScenesLoadHidesTheStepUntilTheMenuSceneComesBack) {
    using StepData = UI_Tutorial::TutorialStepData;
    using Type = UI_Tutorial::TutorialType;
    // A single finger on common button 5. It is set directly because only hiding and showing
    // matter here, not how the list is chosen.
    tutorial->CurrentProgressData = std::make_shared<UI_Tutorial::TutorialProgressData>(
        Progress::End, std::vector<StepData>{StepData(Type::FreeIconFinger, 5, -1, -1, UI_Tutorial::Direction::Right)},
        false);
    tutorial->Step = 0;
    // Counts living fingers only: a destroyed one stays in the list as a null entry, so the list's
    // size would be too high.
    const auto fingers = [this] {
        return std::count_if(tutorial->IconFinger.begin(), tutorial->IconFinger.end(),
                             [](const Obj<TavroEngine::GameObject>& f) { return f != nullptr; });
    };
    // Stands in for a scene load: it fills in the loaded level and then calls the tutorial's
    // handler. The index passed is -1 throughout, so the scenes can be told apart by name alone.
    // The step afterwards lets destroyed fingers disappear before they are counted.
    const auto load = [this](const char* scene) {
        LoadedLevel& level = GetLoadedLevel();
        level.streamed = true;
        level.levelName = scene;
        tutorial->OnLevelWasLoaded(-1);
        Step();
    };
    tutorial->showStep(true);
    Step();
    ASSERT_EQ(fingers(), 1);
    load("ChargeRoulette");
    EXPECT_EQ(fingers(), 0) << "hidden in the roulette's scene";
    tutorial->showStep(false); // the loading indicator goes
    Step();
    EXPECT_EQ(fingers(), 0) << "held back there";
    EXPECT_NE(tutorial->CurrentProgressData, nullptr) << "the progress waits";
    load("QRT_MainMenu");
    EXPECT_EQ(fingers(), 1) << "back with the menus";
    // Repeated on purpose: showing the step again has to replace the finger that is already up.
    load("QRT_MainMenu");
    EXPECT_EQ(fingers(), 1) << "a load of the menus over the menus adds none";
    // The loaded level is global, so the scene name set here would otherwise reach the tests that
    // follow.
    ResetLoadedLevel(-1);
}

} // namespace
} // namespace TutorialTests
