// The customisation screen's tutorial walked by taps: entering "Menu_Custom" with the customisation flags set builds
// its list, the guide's message is tapped away, and the button restriction leaves exactly the listed buttons open.

#include <gtest/gtest.h>

#include "game/data/session/GameSetting.h"
#include "game/sys/cSysServices.h"
#include "tests/game/menu/tutorial/TutorialFixture.h"

namespace TutorialTests {

TEST_F(TutorialTest, TheCustomScreensButtonRestrictionLeavesOnlyItsButtonsOpen) {
    TutorialData& record = Record();
    record.IsShowCustomTutorial = record.IsShowCustomWeaponStrengthen = true;
    record.IsShowCustomBikeStrengthen = record.IsShowCustomOrbiumStrengthen = true;
    GameSetting::ExplanationMenu.set(GameSetting::Menu::Custom, true);

    // What the menu controller does once the screen has entered.
    ASSERT_TRUE(tutorial->isShowTutorial("Menu_Custom"));
    controller->select("Menu_Custom");
    EXPECT_EQ(Signature(),
              "Dummy, Message \"TutorialMessage_Menu_Custom_InformationTutorial\"@Bottom, ForceButton[2 4 3]");
    EXPECT_EQ(controller->CurrentMenuName(), "Menu_Custom");
    EXPECT_EQ(Covered(custom), "hidden") << "the dummy step hides the screen's overlay";
    EXPECT_EQ(Covered(controller->commonMenu), "0 1 2 3 4 5 6 7 8") << "and blocks the whole menu bar";

    tutorial->showNextStep(); // the screen's own check moves past the dummy step
    ASSERT_TRUE(box->isOpen());
    EXPECT_EQ(box->Kind, TutorialMessageBox::TutorialMessageBoxKind::Tap);
    TapMessageWindow();
    EXPECT_FALSE(box->isOpen());
    ASSERT_EQ(tutorial->Step, 2);

    EXPECT_EQ(Covered(custom), "0 1 5 6") << "buttons 2, 4 and 3 open";
    EXPECT_EQ(Covered(controller->commonMenu), "0 1 2 3 4 5 6 7 8");
    EXPECT_EQ(Covered(controller->uiCommon), "hidden");
    EXPECT_TRUE(tutorial->IconFinger.empty()) << "a button restriction points no finger";

    // The loading indicator hides the step while it shows and brings the same step back.
    Tovrin1::Sys::RunSysServicesInstallers();
    Tovrin1::Sys::SysServices().tutorialHideStep();
    EXPECT_EQ(Covered(custom), "hidden");
    EXPECT_EQ(Covered(controller->commonMenu), "hidden");
    Tovrin1::Sys::SysServices().tutorialShowStep();
    EXPECT_EQ(Covered(custom), "0 1 5 6");
    // So does a message box (hide when it opens, show(true) when it closes).
    tutorial->hideStep();
    EXPECT_EQ(Covered(custom), "hidden");
    tutorial->showStep(true);
    EXPECT_EQ(Covered(custom), "0 1 5 6");
    EXPECT_EQ(tutorial->Step, 2);

    for (int32_t blocked : {0, 1, 5, 6}) {
        TapCustomButton(blocked);
        EXPECT_EQ(customButtons[size_t(blocked)]->clicks, 0) << "button " << blocked << " lies under its filter";
    }
    EXPECT_EQ(tutorial->Step, 2) << "taps on covered buttons do nothing";
    EXPECT_EQ(UIInputTests::EventsOf("CustomButton").size(), 0u);

    TapCustomButton(4);
    EXPECT_EQ(customButtons[4]->clicks, 1);
    EXPECT_FALSE(tutorial->isPlayingTutorial()) << "the open button advanced past the last step";
    EXPECT_EQ(controller->CurrentMenuName(), "");
    EXPECT_FALSE(custom->gameObject()->activeSelf()) << "the overlay is left at the end";
}

} // namespace TutorialTests
