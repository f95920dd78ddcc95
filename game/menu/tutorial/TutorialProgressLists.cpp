// The tutorial's step lists and the choice among them (UI_Tutorial::startProgress). Every list is fixed here: which
// list runs depends on the player's tutorial record, the session's tutorial flags, the per-device explanation flags
// and the menu whose overlay is selected.

#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/sys/cDebugSetting.h"

namespace TutorialLists {

using StepData = UI_Tutorial::TutorialStepData;
using Type = UI_Tutorial::TutorialType;
using Pos = UI_Tutorial::Position;
using Dir = UI_Tutorial::Direction;
using Callback = UI_Tutorial::Callback;
using Progress = GameEnum::TutorialForceProgress;
using Menu = GameSetting::Menu;

// Stands for no button in the index arguments below. UI_Tutorial.cpp tests for the same value as
// kNoButton, so the two must stay equal. A button list of {kNone} draws no finger on the current
// screen.
constexpr int32_t kNone = -1;
constexpr const char* kGuide = "Tutorial_Guide_00";

// A guide message (tap to advance unless the type says otherwise).
StepData Say(Type type, std::string message, Pos pos = Pos::Top, Callback callback = nullptr) {
    return StepData(type, kGuide, std::move(message), false, pos, std::move(callback));
}
// A guide message that also points at buttons of the screen or of the common menu.
StepData SayAt(Type type, std::string message, Pos pos, int32_t common, std::vector<int32_t> buttons,
               Dir dir = Dir::Right) {
    // The buttons are filter indices of whichever overlay is current when the step is shown, not
    // of the screen on which the list was started. That is what lets one list lead the player
    // through several screens.
    return StepData(type, kGuide, std::move(message), common, std::move(buttons), false, pos, kNone, nullptr, dir);
}
// Buttons only, no message.
StepData Point(Type type, int32_t common, std::vector<int32_t> buttons, int32_t uiCommon = kNone, Dir dir = Dir::Right,
               Callback callback = nullptr) {
    // uiCommon follows UI_TutorialUICommon::ButtonFilter, so 1 means the message box's Yes button.
    StepData s(type, common, std::move(buttons), uiCommon, dir);
    s.MessageBoxCallback = std::move(callback);
    return s;
}
// An explanation page, closed by a tap, recording that it was shown.
StepData Explain(Menu menu) {
    // The callback runs when the page is closed, through advanceAfter in showStep(). Until then
    // ExplanationMenu stays unset for this menu, and startProgress() can offer the page again.
    StepData s(Type::Explanation, kNone, kNone, kNone, Dir::Right);
    s.MessageBoxCallback = [menu] { GameSetting::ExplanationMenu.set(menu, true); };
    return s;
}

Callback SetSessionFlag(bool gv::*flag) {
    // The session is looked up when the callback runs, not when the list is built, so the flag
    // goes to the session current at that moment. Without a session nothing happens.
    return [flag] {
        if (gv* g = gv::Instance(); g != nullptr)
            g->*flag = true;
    };
}

// The strengthening walk of a weapon or bike top screen: pick the item, strengthen, confirm; the last step records
// that it was shown, which the result screen's list then reads.
// The weapon walk's messages stand at the top, the bike walk's at the bottom.
std::vector<StepData> Strengthening(const std::string& messagePrefix, Pos at, bool gv::*shown) {
    // Each index belongs to another screen: 4 is ListItem1 on the top screen, 1 is Strengthen on
    // the selected item's screen, 0 is Execute on the strengthening screen, and the final 1 is Yes
    // in the message box. A ForceIconFinger step runs its callback as it is displayed, so `shown`
    // is set before the player has pressed Yes.
    return {SayAt(Type::MessageForceIconFinger, messagePrefix + "0", at, kNone, {4}),
            SayAt(Type::MessageForceIconFinger, messagePrefix + "1", at, kNone, {1}),
            Point(Type::ForceIconFinger, kNone, {0}),
            Point(Type::ForceIconFinger, kNone, {kNone}, 1, Dir::Right, SetSessionFlag(shown))};
}
// A result screen after such a walk: one word from the guide, then the finger on the common menu's custom button.
std::vector<StepData> AfterStrengthening(const char* message) {
    return {Say(Type::Message, message, Pos::Bottom), Point(Type::ForceIconFinger, 2, {kNone}, kNone, Dir::Upper)};
}

} // namespace TutorialLists

// Stores the list for menuName in CurrentProgressData; showStep() is what displays it. Outside the
// forced prologue the first matching branch ends the search, even if it then does nothing because
// a list is running, so the order of the branches is their priority. If no branch matches, the
// current list and Step stay as they are.
void UI_Tutorial::startProgress(const std::string& menuName) {
    using namespace TutorialLists;
    const TutorialData& t = Data();
    gv* g = gv::Instance();
    Logger::info("startProgress() gv....IsForce=" + std::to_string(t.IsForce) +
                 ", ForceProgress=" + std::to_string(int32_t(t.ForceProgress)));
    // Step indexes the list, so both are replaced together. A leftover Step of 6 would lie past
    // the end of a new list of two.
    auto make = [this](Progress type, std::vector<StepData> steps, bool isMissionSelect = false) {
        Step = 0;
        CurrentProgressData =
            std::make_shared<TutorialProgressData>(type, std::move(steps), isMissionSelect);
    };

    if (t.IsForce) {
        // A list for the same stage is kept along with its Step, so another call during that stage
        // does not send the player back to the first finger.
        if (CurrentProgressData != nullptr && CurrentProgressData->ProgressType == t.ForceProgress)
            return;
        Logger::info(
            "--- CurrentProgressData.ProgressType=" +
            (CurrentProgressData ? std::to_string(int32_t(CurrentProgressData->ProgressType)) : std::string("null")));
        Step = 0;
        // A forced stage beyond PrologueResult has no list here, and one left from an earlier
        // stage is dropped.
        if (t.ForceProgress > Progress::PrologueResult) {
            CurrentProgressData = nullptr;
            return;
        }
        // Index 3 is List_1 on the Menu_Mission overlay; index 0 is Ready on Menu_MissionSelect
        // and MissionStart on Menu_Mission_SupportSelect.
        make(t.ForceProgress, {Point(Type::ForceIconFinger, kNone, {3}), Point(Type::ForceIconFinger, kNone, {3}),
                               Point(Type::ForceIconFinger, kNone, {0}), Point(Type::ForceIconFinger, kNone, {0})});
        return;
    }

    // Read before any list is made. The end message, orbium limit, mission failure and weapon
    // creation branches do not consult it and replace whatever is running.
    const bool running = CurrentProgressData != nullptr; // the guarded lists never replace a running one
    const auto explained = [](Menu menu) { return GameSetting::ExplanationMenu.get(menu); };
    // Without a session each flag reads as false, so the branches that need one are passed over.
    const auto flag = [g](bool gv::*member) { return g != nullptr && g->*member; };
    const auto clearFlag = [g](bool gv::*member) {
        if (g != nullptr)
            g->*member = false;
    };
    const std::string& m = menuName;

    if (flag(&gv::IsTutorial) && flag(&gv::TutorialEndMessage)) {
        // Index 5 is Mission on the common menu.
        make(t.ForceProgress,
             {Say(Type::Message, "TutorialMessage_End_Home_0", Pos::Bottom), Point(Type::FreeIconFinger, 5, {kNone})});
        // Clearing both flags after the list is made keeps this branch from being chosen again,
        // and IsForceTutorial() no longer returns true on their account. The list itself is
        // already stored and still plays.
        clearFlag(&gv::IsTutorial);
        clearFlag(&gv::TutorialEndMessage);
    } else if (t.IsShowOrbiumOverLimit && m == "Menu_Custom_Orbium_Evolve") {
        // The callback sets the session flag once the message is closed. isShowTutorial() then
        // stops asking for this message in this session, whatever the player's record still says.
        // The next two branches work the same way.
        make(Progress::End, {Say(Type::Message, "TutorialMessage_OrbiumOverLimit_0", Pos::Bottom,
                                 SetSessionFlag(&gv::IsShowedOrbiumOverLimit))});
    } else if (t.IsShowMissionFailedAdvice) {
        make(Progress::End, {Say(Type::Message, "TutorialMessage_MissionFailedAdvice_0", Pos::Bottom,
                                 SetSessionFlag(&gv::IsShowedMissionFailedAdvice))});
    } else if (t.IsShowWeaponCreate && m == "Menu_Custom_Weapon_CreateList") {
        make(Progress::End, {Say(Type::Message, "TutorialMessage_WeaponCreate_0", Pos::Bottom,
                                 SetSessionFlag(&gv::IsShowedWeaponCreate))});
    } else if (m == "Menu_Roulette" && !explained(Menu::Roulette)) {
        if (!running)
            make(Progress::End, {Explain(Menu::Roulette)});
    } else if (m == "Menu_Custom" && (!explained(Menu::Custom) || t.IsShowCustomTutorial)) {
        if (running)
            return;
        std::vector<StepData> steps;
        // An unseen page and a pending custom tutorial can each bring the player here, alone or
        // together. The page goes first, so the guide's part begins after it is closed.
        if (!explained(Menu::Custom))
            steps.push_back(Explain(Menu::Custom));
        if (t.IsShowCustomTutorial) {
            if (!flag(&gv::IsShowedCustomTutorialSkip)) {
                // A Dummy step opens no box and draws no finger, so showing it never leads on to
                // the next one. It holds the list until showNextStep() or nextStepCount() is
                // called.
                steps.emplace_back(Type::Dummy);
                if (t.IsShowCustomWeaponStrengthen)
                    steps.push_back(Say(Type::Message, "TutorialMessage_Menu_Custom_InformationTutorial", Pos::Bottom));
            }
            // Collects the UI_TutorialCustom filters to free: Weapon is 2, Orbium 3, Bike 4. With
            // weapon and bike strengthening both pending the list is {2, 4}. Equipping an orbium
            // also goes through Weapon, as the orbium is set from the weapon's screen.
            std::vector<int32_t> open;
            if (t.IsShowCustomWeaponStrengthen || t.IsShowCustomEquipOrbium)
                open.push_back(2);
            if (t.IsShowCustomBikeStrengthen)
                open.push_back(4);
            if (t.IsShowCustomOrbiumStrengthen)
                open.push_back(3);
            steps.push_back(Point(Type::ForceButton, kNone, std::move(open)));
        }
        make(Progress::End, std::move(steps));
    } else if (m == "Menu_Shop" && !explained(Menu::Shop)) {
        if (!running)
            make(Progress::End, {Explain(Menu::Shop)});
    } else if (m == "Menu_Others" && Tovrin1_Debug::cDebugSetting::serverIs() != Tovrin1_Debug::eServerIs::EXAMIN &&
               !explained(Menu::Others)) {
        // On the EXAMIN server this page is skipped. isShowTutorial() makes the same test, and the
        // two must agree or a screen would be announced without a list.
        if (!running)
            make(Progress::End, {Explain(Menu::Others)});
    } else if ((m == "Menu_Home" || m == "Menu_Roulette") && t.IsShowMissionSelect) {
        // The final true marks the list as a mission select list, so showStep() does not hide the
        // mission finger first and clearProgress() does not touch it. The single step is passed as
        // soon as it is shown, which ends the list while the finger stays.
        if (!running)
            make(Progress::End, {Point(Type::FreeIconFinger, 5, {kNone})}, true);
    } else if (m == "Menu_Mission" && (t.IsShowMissionSelect || !explained(Menu::Mission))) {
        // The list started here continues on Menu_MissionSelect and Menu_Mission_SupportSelect,
        // which have no branch of their own. Rebuilding it on a return to this screen would lose
        // the player's place.
        if (running)
            return;
        std::vector<StepData> steps;
        if (!explained(Menu::Mission))
            steps.push_back(Explain(Menu::Mission));
        if (t.IsShowMissionSelect) {
            const Obj<UI_Tutorial> self = GetComponent<UI_Tutorial>();
            steps.push_back(Say(Type::Message, "TutorialMessage_MissionSelect_0", Pos::Bottom));
            steps.push_back(Point(Type::ForceIconFinger, kNone, {3}));
            steps.push_back(Point(Type::ForceIconFinger, kNone, {3}));
            // These are GSIconFingerParent and ConsumeGSIconFingerParent of Menu_MissionSelect.
            // They serve as places for a finger; a MessageIconFinger step does not change which
            // buttons are covered.
            steps.push_back(SayAt(Type::MessageIconFinger, "TutorialMessage_PrologueGetReward_MissionSelect_0",
                                  Pos::Bottom, kNone, {4, 5}));
            steps.push_back(SayAt(Type::MessageForceIconFinger, "TutorialMessage_PrologueGetReward_MissionSelect_1",
                                  Pos::Top, kNone, {0}));
            steps.push_back(
                Say(Type::Message, "TutorialMessage_PrologueGetReward_Mission_SupportSelect_0", Pos::Bottom));
            steps.push_back(
                Say(Type::Message, "TutorialMessage_PrologueGetReward_Mission_SupportSelect_1", Pos::Bottom));
            steps.push_back(
                Say(Type::Message, "TutorialMessage_PrologueGetReward_Mission_SupportSelect_2", Pos::Bottom));
            // Points at List1 (4) and MissionStart (0) on the support screen. A FreeIconFinger
            // step runs its callback when displayed, so the progress request goes out at that
            // moment and not when the mission is started.
            steps.push_back(Point(Type::FreeIconFinger, kNone, {4, 0}, kNone, Dir::Right, [self] {
                if (self != nullptr)
                    self->updateTutorialProgressRequestMissionSelect();
            }));
        }
        make(Progress::End, std::move(steps));
    } else if (m == "Menu_Custom_TopWeapon" && t.IsShowCustomWeaponStrengthen) {
        if (!running)
            make(Progress::End,
                 Strengthening("TutorialMessage_WeaponStrengthen_", Pos::Top, &gv::IsShowedCustomWeaponStrengthen));
    } else if ((m == "Menu_Custom_Weapon_ResultStrengthen" || m == "Menu_Custom_TopWeapon") &&
               t.IsShowCustomEquipOrbium) {
        if (running)
            return;
        std::vector<StepData> steps;
        // With the flag set, the weapon walk was shown in this session, so the list opens with a
        // message and the common menu's Back (0). Otherwise it opens by picking ListItem1 (4) on
        // the top screen. Both ways lead to the step that points at EquipOrbium.
        if (flag(&gv::IsShowedCustomWeaponStrengthen)) {
            steps.push_back(Say(Type::Message,
                                "TutorialMessage_MenuMissionChapter11GetReward_Custom_Weapon_ResultStrengthen_0",
                                Pos::Bottom));
            steps.push_back(Point(Type::ForceIconFinger, 0, {kNone}, kNone, Dir::Lower));
        } else {
            steps.push_back(Point(Type::ForceIconFinger, kNone, {4}));
        }
        const char* changeOrbium = "TutorialMessage_MenuMissionChapter12GetReward_Weapon_ChangeOrbium_";
        // Makes one decimal digit, so n must stay within 0 to 9; key(3) ends in "_3".
        const auto key = [changeOrbium](int n) { return std::string(changeOrbium) + char('0' + n); };
        steps.push_back(SayAt(Type::MessageForceIconFinger, "TutorialMessage_EquipOrbium_0", Pos::Bottom, kNone, {2}));
        for (int n = 0; n < 3; ++n)
            steps.push_back(Say(Type::Message, key(n), Pos::Bottom));
        // On the Menu_Custom_Weapon_ChangeOrbium overlay 3 is OrbiumSlot1, and the 7 of the next
        // step is ListItem1: first the slot, then the orbium that goes into it.
        steps.push_back(SayAt(Type::MessageForceIconFinger, key(3), Pos::Bottom, kNone, {3}));
        steps.push_back(Point(Type::ForceIconFinger, kNone, {7}));
        for (int n = 4; n < 6; ++n)
            steps.push_back(Say(Type::Message, key(n), Pos::Bottom));
        steps.push_back(Point(Type::ForceIconFinger, 2, {kNone}, kNone, Dir::Upper));
        make(Progress::End, std::move(steps));
    } else if (m == "Menu_Custom_TopBike" && t.IsShowCustomBikeStrengthen) {
        if (!running)
            make(Progress::End,
                 Strengthening("TutorialMessage_BikeStrengthen_", Pos::Bottom, &gv::IsShowedCustomBikeStrengthen));
    } else if (m == "Menu_Custom_Bike_ResultStrengthen" && !t.IsShowCustomBikeStrengthen &&
               flag(&gv::IsShowedCustomBikeStrengthen)) {
        if (running)
            return;
        // The flag is used up here, so coming back to the result screen does not build the closing
        // list a second time. The return above comes first and leaves the flag set while another
        // list is running.
        clearFlag(&gv::IsShowedCustomBikeStrengthen);
        make(Progress::End,
             AfterStrengthening("TutorialMessage_MenuBikeStrengthenLevel2End_Custom_Bike_ResultStrengthen_0"));
    } else if (m == "Menu_Custom_TopOrbium" && t.IsShowCustomOrbiumStrengthen) {
        // The walk goes from ListItem1 (4) on the top screen to Strengthen (0) on the selected
        // orbium, then to ListItem2 (5) on Menu_Custom_Orbium_Strengthen. The two zeros that
        // follow are Execute, which has index 0 on both Menu_Custom_Orbium_Strengthen and
        // Menu_Custom_Orbium_StrengthenMaterial. The last step points at Yes.
        if (!running)
            make(Progress::End,
                 {SayAt(Type::MessageForceIconFinger, "TutorialMessage_OrbiumStrengthen_0", Pos::Bottom, kNone, {4}),
                  SayAt(Type::MessageForceIconFinger, "TutorialMessage_OrbiumStrengthen_1", Pos::Bottom, kNone, {0}),
                  Say(Type::Message, "TutorialMessage_OrbiumStrengthen_2", Pos::Bottom),
                  SayAt(Type::MessageForceIconFinger, "TutorialMessage_OrbiumStrengthen_3", Pos::Bottom, kNone, {5}),
                  Point(Type::ForceIconFinger, kNone, {0}), Point(Type::ForceIconFinger, kNone, {0}),
                  Point(Type::ForceIconFinger, kNone, {kNone}, 1, Dir::Right,
                        SetSessionFlag(&gv::IsShowedCustomOrbiumStrengthen))});
    } else if (m == "Menu_Custom_Orbium_ResultStrengthen" && !t.IsShowCustomOrbiumStrengthen &&
               flag(&gv::IsShowedCustomOrbiumStrengthen)) {
        if (running)
            return;
        clearFlag(&gv::IsShowedCustomOrbiumStrengthen);
        make(Progress::End, AfterStrengthening("TutorialMessage_End_Custom_Orbium_ResultStrengthen_0"));
    }
}
