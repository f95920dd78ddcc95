// The strengthen screen's bulk check box follows the mode of the visit: the menu keeps the screen object between
// visits, and entering it stacked resets bulk mode, so a tick left from the last visit must go.

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_Bike_Strengthen.h"
#include "game/data/session/gv.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

class StrengthenBulkToggleTest : public TitleTest {};

TEST_F(StrengthenBulkToggleTest, TheBulkBoxShowsTheModeOfEachVisit) {
    Obj<TavroEngine::GameObject> go = MakeGroup("Menu_Custom_Bike_Strengthen", Obj<TavroEngine::GameObject>());
    Obj<UI_Custom_Bike_Strengthen> screen = go->AddComponent<UI_Custom_Bike_Strengthen>();
    screen->bulkComposition = MakeGroup("Bulk", go)->AddComponent<UIToggle>();
    ASSERT_NE(gv::Instance(), nullptr);
    for (const bool bulk : {true, false, true}) {
        gv::Instance()->IsBulkStrengthen = bulk;
        screen->bulkComposition->set_isChecked(!bulk); // as the last visit left it
        screen->onEnter(MenuContents::CompleteEventHandler());
        EXPECT_EQ(screen->bulkComposition->isChecked(), bulk);
    }
}

} // namespace
} // namespace TitleTests
