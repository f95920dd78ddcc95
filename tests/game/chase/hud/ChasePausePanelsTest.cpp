// The chase's pause panels as the pause manager drives them: buttons registered only while shown and only once, the
// pause and play buttons never shown together, choices latched and cleared by their read, and the factory leaving
// out a panel whose prefab is not loaded.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/chase/hud/cPausePanels.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/hud/ChaseHudFixture.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/LogCapture.h"

namespace ChaseHudTests {

using Tovrin1::Sys::cButtonInfo;
using Tovrin1::Sys::cButtonReceiver;
using Tovrin1::Sys::eButtonStat;
using namespace Tovrin1::Chase;

// Drives the pause panels against a live layout and button receiver. A case registers the prefabs
// it needs, shows or hides a panel, then runs the callback the receiver holds for one of the
// panel's buttons, as a touch would. The receiver's button list is the state the cases share with
// the panels: its size tells how many buttons are registered at that moment. The fixture sets up
// the layout before the receiver and removes them in the opposite order, before the base class
// tears down.
class ChasePausePanelsTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        MakeTestChaseDuelAtlas();
        Tovrin1::Sys::cLayout::Setup();
        Tovrin1::Sys::cLayout::instance()->Update();
        cButtonReceiver::Setup();
    }
    void TearDown() override {
        cButtonReceiver::Remove();
        Tovrin1::Sys::cLayout::Remove();
        DropHud();
        Gui3DTest::TearDown();
    }
    // Goes through the receiver's instance, so it can be used only between SetUp and TearDown.
    static size_t Registered() { return cButtonReceiver::instance()->buttons().size(); }
    // Matches the button by object identity and returns what its callback returns. A button that
    // is not registered gives false, so an expected true also proves that the button was
    // registered.
    static bool Tap(const Obj<TavroEngine::GameObject>& button, eButtonStat stat = eButtonStat::TAP) {
        for (const auto& b : cButtonReceiver::instance()->buttons())
            if (b->m_info->m_obj == button) {
                // A fresh info carries the wanted state, so the entry stored in the receiver keeps
                // its own.
                cButtonInfo info(button);
                info.m_stat = stat;
                return b->m_callback(info);
            }
        return false;
    }
};

// The mission's start asks for the panels before the scene's bundles are loaded: none is made then, and nothing is
// reported missing.
TEST_F(ChasePausePanelsTest, WithoutItsPrefabAPanelIsLeftOut) {
    // The same factory object is asked before and after the prefabs are registered, which shows
    // that it looks for them at each call and not when it is made.
    const cPausePanelFactory factory = ChasePausePanelFactory();
    {
        LogCapture log;
        EXPECT_EQ(factory.icon(), nullptr);
        EXPECT_EQ(factory.menu(), nullptr);
        EXPECT_EQ(factory.retire(), nullptr);
        EXPECT_EQ(factory.rareDrop(), nullptr);
        EXPECT_EQ(factory.config(), nullptr);
        EXPECT_FALSE(log.Contains("no prefab")) << log.Text();
    }
    RegisterPausePrefabs();
    EXPECT_NE(factory.icon(), nullptr);
    EXPECT_NE(factory.menu(), nullptr);
    EXPECT_NE(factory.retire(), nullptr);
}

// The pause's rare-drop counters start at zero whatever the stage has taken: the retire question's counts flash as
// they come up from nothing, and a count that stays puts nothing new.
TEST_F(ChasePausePanelsTest, ThePausesRareCountersStartAtZero) {
    // The two counters come from separate prefabs, whose paths differ only in the number: the
    // common path followed by 1.prefab and 2.prefab.
    for (int n : {1, 2}) {
        const Obj<GameObject> root = GameObject::Create(u"counter");
        root->AddComponent<mbRareDropTopPanel>()->m_Effect = GameObject::Create(u"effect");
        RegisterPrefab(std::string(cRareDropTopPanel::PREFAB_PATH) + std::to_string(n) + ".prefab", root);
    }
    // These are the same counts that SetValue gets below. A panel that started from the stage's
    // counts would see 2 and 1 as no change and would not flash at all.
    cMakeMap::RareDropVal1 = 2;
    cMakeMap::RareDropVal2 = 1;
    const Ref<iRareDropTopPanel> panel = ChasePausePanelFactory().rareDrop();
    ASSERT_NE(panel, nullptr);
    const auto* view = dynamic_cast<cRareDropTopPanel*>(panel.Get());
    ASSERT_NE(view, nullptr);
    const Obj<mbRareDropTopPanel> top1 = view->get_obj1()->GetComponent<mbRareDropTopPanel>();
    const Obj<mbRareDropTopPanel> top2 = view->get_obj2()->GetComponent<mbRareDropTopPanel>();
    // From 0 to 2 and from 0 to 1: each counter flashes once, however far its count rises.
    panel->SetValue(2, 1);
    EXPECT_EQ(top1->flashes, 1) << "up from 0";
    EXPECT_EQ(top2->flashes, 1) << "up from 0";
    panel->SetValue(2, 1);
    EXPECT_EQ(top1->flashes + top2->flashes, 2) << "unchanged counts flash no more";
    // The counts are static and outlive the case, so they go back to zero for the cases that
    // follow.
    cMakeMap::RareDropVal1 = cMakeMap::RareDropVal2 = 0;
    panel->Destroy();
}

TEST_F(ChasePausePanelsTest, ThePauseAndPlayButtonsTakeTurnsAndLatchTheirTaps) {
    RegisterPausePrefabs();
    cPauseButtonPanel panel;
    ASSERT_NE(panel.m_obj, nullptr);
    ASSERT_NE(panel.m_back, nullptr);
    EXPECT_FALSE(panel.m_obj->activeSelf()) << "hidden after construction";
    EXPECT_EQ(Registered(), 0u);
    panel.setVisible(true);
    panel.setVisible(true);
    EXPECT_EQ(Registered(), 1u) << "shown twice, registered once";
    // The callback returns true for a touch as well, but the latch stays clear until the state is
    // TAP.
    EXPECT_TRUE(Tap(panel.m_obj, eButtonStat::TOUCH)) << "every event is taken";
    EXPECT_FALSE(panel.isTap()) << "only a tap sets the flag";
    EXPECT_TRUE(Tap(panel.m_obj));
    EXPECT_TRUE(panel.isTap());
    EXPECT_FALSE(panel.isTap()) << "read and cleared";

    // One call does the whole exchange: the pause button leaves the receiver and the play button
    // enters it, so the count stays at 1.
    panel.setBackVisible(true);
    EXPECT_FALSE(panel.m_obj->activeSelf()) << "the play button takes the pause button's place";
    EXPECT_TRUE(panel.m_back->activeSelf());
    EXPECT_EQ(Registered(), 1u) << "the pause button was released";
    EXPECT_TRUE(Tap(panel.m_back));
    EXPECT_TRUE(panel.isBackTap());
    panel.setVisible(true);
    EXPECT_FALSE(panel.m_back->activeSelf());
    EXPECT_EQ(Registered(), 1u);
    // The pause button is still registered here, so Destroy has to release it without a
    // setVisible(false) before it.
    panel.Destroy();
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(ChasePausePanelsTest, MenuAndRetireChoicesAreReadOnce) {
    RegisterPausePrefabs();
    cPauseMenuPanel menu;
    ASSERT_NE(menu.m_script, nullptr);
    menu.setVisible(true);
    EXPECT_EQ(Registered(), 2u);
    EXPECT_TRUE(Tap(menu.m_script->m_retireButton));
    // The first read returns the latched choice and resets it, so the second gives NONE until
    // another button is tapped.
    EXPECT_EQ(menu.select(), ePauseMenu::RETIRE);
    EXPECT_EQ(menu.select(), ePauseMenu::NONE);
    EXPECT_TRUE(Tap(menu.m_script->m_configButton));
    EXPECT_EQ(menu.select(), ePauseMenu::CONFIG);
    menu.setVisible(false);
    EXPECT_EQ(Registered(), 0u) << "a hidden menu takes no touches";

    // The menu has been hidden by now, so the receiver's list holds the retire panel's buttons
    // alone.
    cPauseRetirePanel retire;
    retire.setVisible(true);
    EXPECT_TRUE(Tap(retire.m_script->m_decideButton));
    EXPECT_EQ(retire.select(), ePauseRetire::DECIDE);
    EXPECT_TRUE(Tap(retire.m_script->m_cancelButton));
    EXPECT_EQ(retire.select(), ePauseRetire::CANCEL);
    EXPECT_EQ(retire.select(), ePauseRetire::NONE);
    retire.setVisible(false);
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(ChasePausePanelsTest, TheMenuMakesItsGoalViewOnceRaisedAndInPauseMode) {
    RegisterPausePrefabs();
    cPauseMenuPanel menu;
    menu.setVisible(true);
    ASSERT_NE(menu.m_goalView, nullptr);
    const Obj<mbMissionGoalView> first = menu.m_goalView;
    EXPECT_FALSE(first->m_AutoMode);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 20) << "raised by 20 over the pause layout";
    EXPECT_EQ(first->transform()->parent(), menu.root()->transform());
    // Hiding must leave the goal view in place: showing the menu again has to find the object
    // remembered in first.
    menu.setVisible(false);
    menu.setVisible(true);
    EXPECT_EQ(menu.m_goalView, first) << "made the first time only";
    menu.Destroy();
}

} // namespace ChaseHudTests
