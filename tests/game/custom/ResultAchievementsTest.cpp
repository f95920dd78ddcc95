// Every bike and weapon result screen announces the achievements its operation cleared when it is entered (the
// reply's user record sets the flag and the count), and stays quiet when none were cleared; the model result screens
// leave their status panel up to fade out with them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/custom/UI_Custom_Bike_ResultCreate.h"
#include "game/custom/UI_Custom_Bike_ResultDecomposition.h"
#include "game/custom/UI_Custom_Bike_ResultOverLimit.h"
#include "game/custom/UI_Custom_Bike_ResultStrengthen.h"
#include "game/custom/UI_Custom_Bike_VeylComposeResult.h"
#include "game/custom/UI_Custom_Weapon_ResultCreate.h"
#include "game/custom/UI_Custom_Weapon_ResultDecomposition.h"
#include "game/custom/UI_Custom_Weapon_ResultOverLimit.h"
#include "game/custom/UI_Custom_Weapon_ResultStrengthen.h"
#include "game/custom/UI_Custom_Weapon_VeylComposeResult.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

// Wraps entering or leaving a screen in a closure, so that screens of different types fit in one
// table and run through the same checks. Enter and EnterWithList make the screen while the table
// is built and only enter it when called; LeaveWithPanel makes its screen inside the call.
class ResultAchievementsTest : public TitleTest {
protected:
    // The closure holds the screen by its Obj handle, so each call enters the same screen again.
    // The achievements test relies on this to enter it once with the flag off and once with it on.
    template <class Screen> std::function<void()> Enter(const char* name) {
        const Obj<Screen> screen = MakeGroup(name, Obj<TavroEngine::GameObject>())->template AddComponent<Screen>();
        return [screen] { screen->onEnter(MenuContents::CompleteEventHandler()); };
    }
    // The decomposition screens lay out their list of obtained items in a scroll view.
    template <class Screen>
    std::function<void()> EnterWithList(const char* name, Obj<TavroEngine::GameObject> Screen::*grid) {
        // The grid comes in as a pointer to member because the screens name that field
        // differently: materialParent on the bike one, parent on the weapon one. Scroll view and
        // grid must both be set before onEnter lays out the list.
        const Obj<Screen> screen = MakeGroup(name, Obj<TavroEngine::GameObject>())->template AddComponent<Screen>();
        screen->scrollView = MakeGroup("Scroll", screen->gameObject());
        screen->scrollView->template AddComponent<UIScrollView>();
        (*screen).*grid = MakeGroup("Grid", screen->scrollView);
        ((*screen).*grid)->template AddComponent<UIGrid>();
        return [screen] { screen->onEnter(MenuContents::CompleteEventHandler()); };
    }
    // A model result screen whose status parent holds a panel, left at once; the parent is returned.
    template <class Screen>
    std::pair<const char*, std::function<Obj<TavroEngine::GameObject>()>>
    LeaveWithPanel(const char* what, Obj<TavroEngine::GameObject> Screen::*parent) {
        // Captures the fixture because the objects are made when the closure runs, so it must be
        // called while the test is still running. The label travels with it as the first half of
        // the pair.
        return {what, [this, parent] {
                    const Obj<Screen> screen =
                        MakeGroup("Screen", Obj<TavroEngine::GameObject>())->template AddComponent<Screen>();
                    (*screen).*parent = MakeGroup("StatusParent", screen->gameObject());
                    // This single child is what the test counts afterwards.
                    MakeGroup("Panel", (*screen).*parent);
                    // The screen is left without having been entered, so the panel made here is
                    // the only one under the parent.
                    screen->onLeave(MenuContents::CompleteEventHandler());
                    return (*screen).*parent;
                }};
    }
};

// Enters each screen twice against one shared banner, first with the flag off and then with it on,
// and expects the banner only the second time.
TEST_F(ResultAchievementsTest, EveryBikeAndWeaponResultAnnouncesClearedAchievements) {
    const Obj<TavroEngine::GameObject> go = MakeGroup("AchievementBar", Obj<TavroEngine::GameObject>());
    const Obj<AchievementBar> bar = go->AddComponent<AchievementBar>();
    bar->message = MakeGroup("Text", go)->AddComponent<UILabel>();
    Step();
    // An ASSERT, because the next line writes through the session.
    ASSERT_NE(gv::Instance(), nullptr);
    // A new user record, whose flag and count the loop sets directly in place of a server reply.
    gv::Instance()->My = std::make_shared<User>();

    const std::vector<std::pair<const char*, std::function<void()>>> screens = {
        {"bike create", Enter<UI_Custom_Bike_ResultCreate>("Menu_Custom_Bike_ResultCreate")},
        {"bike strengthen", Enter<UI_Custom_Bike_ResultStrengthen>("Menu_Custom_Bike_ResultStrengthen")},
        {"bike over-limit", Enter<UI_Custom_Bike_ResultOverLimit>("Menu_Custom_Bike_ResultOverLimit")},
        {"bike decomposition", EnterWithList<UI_Custom_Bike_ResultDecomposition>("Menu_Custom_Bike_ResultDecomposition",
                                                           &UI_Custom_Bike_ResultDecomposition::materialParent)},
        {"weapon create", Enter<UI_Custom_Weapon_ResultCreate>("Menu_Custom_Weapon_ResultCreate")},
        {"weapon strengthen", Enter<UI_Custom_Weapon_ResultStrengthen>("Menu_Custom_Weapon_ResultStrengthen")},
        {"weapon over-limit", Enter<UI_Custom_Weapon_ResultOverLimit>("Menu_Custom_Weapon_ResultOverLimit")},
        {"weapon decomposition",
         EnterWithList<UI_Custom_Weapon_ResultDecomposition>("Menu_Custom_Weapon_ResultDecomposition",
                                                             &UI_Custom_Weapon_ResultDecomposition::parent)},
    };
    for (const auto& [what, enter] : screens) {
        SCOPED_TRACE(what);
        gv::Instance()->My->IsAchievementClear = false;
        // The previous screen's pass left the banner open; without closing it, the check that it
        // stays hidden would fail for every screen after the first.
        bar->close();
        enter();
        EXPECT_FALSE(go->activeSelf()) << "nothing cleared, no banner";

        gv::Instance()->My->IsAchievementClear = true;
        gv::Instance()->My->AchievementClearCount = 3;
        // Every screen is expected to show the same text, so the message is reset first. Otherwise
        // a screen that opened the banner without setting its text would pass on what the previous
        // one wrote.
        bar->set_Message(System::String(u""));
        enter();
        EXPECT_TRUE(go->activeSelf());
        // The number comes from AchievementClearCount, set to 3 above.
        EXPECT_EQ(bar->Message().ToUTF8(), "3 achievements cleared");
    }
}

// The status panel fades out with the screen: leaving only starts the fade, so a panel taken down then would
// vanish at once while the rest of the screen fades.
TEST_F(ResultAchievementsTest, LeavingAModelResultKeepsItsStatusPanelForTheFade) {
    // Each entry names the field holding that screen's status parent, bikeStatusParent or
    // weaponStatusParent. The veyl screens are covered here, while the decomposition screens,
    // which show a list, are not.
    const std::vector<std::pair<const char*, std::function<Obj<TavroEngine::GameObject>()>>> screens = {
        LeaveWithPanel<UI_Custom_Bike_ResultCreate>("bike create", &UI_Custom_Bike_ResultCreate::bikeStatusParent),
        LeaveWithPanel<UI_Custom_Bike_ResultStrengthen>("bike strengthen",
                                                        &UI_Custom_Bike_ResultStrengthen::bikeStatusParent),
        LeaveWithPanel<UI_Custom_Bike_ResultOverLimit>("bike over-limit",
                                                       &UI_Custom_Bike_ResultOverLimit::bikeStatusParent),
        LeaveWithPanel<UI_Custom_Bike_VeylComposeResult>("bike veyl", &UI_Custom_Bike_VeylComposeResult::bikeStatusParent),
        LeaveWithPanel<UI_Custom_Weapon_ResultCreate>("weapon create",
                                                      &UI_Custom_Weapon_ResultCreate::weaponStatusParent),
        LeaveWithPanel<UI_Custom_Weapon_ResultStrengthen>("weapon strengthen",
                                                          &UI_Custom_Weapon_ResultStrengthen::weaponStatusParent),
        LeaveWithPanel<UI_Custom_Weapon_ResultOverLimit>("weapon over-limit",
                                                         &UI_Custom_Weapon_ResultOverLimit::weaponStatusParent),
        LeaveWithPanel<UI_Custom_Weapon_VeylComposeResult>("weapon veyl",
                                                           &UI_Custom_Weapon_VeylComposeResult::weaponStatusParent),
    };
    for (const auto& [what, leave] : screens) {
        SCOPED_TRACE(what);
        const Obj<TavroEngine::GameObject> parent = leave();
        // Lets a frame pass before counting, so a removal that onLeave had only scheduled would
        // show as well.
        Step();
        // Exactly one child means the panel is still there and leaving added no other.
        EXPECT_EQ(parent->transform()->childCount(), 1);
    }
}

} // namespace
} // namespace TitleTests
