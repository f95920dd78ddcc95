// The composition screens' windows: the strengthen screen's bulk check box follows the mode of the visit (the menu
// keeps the screen object between visits, and entering it stacked resets bulk mode, so a tick left from the last
// visit must go); the ways-to-pay window's shortage rows close up, so a lone Kor row stands first.

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_Bike_OverLimit.h"
#include "game/custom/UI_Custom_Bike_Strengthen.h"
#include "game/data/db/Database.h"
#include "game/data/model/BikeRows.h"
#include "game/uikit/UIGrid.h"
#include "game/data/session/gv.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

class CompositionWindowsTest : public TitleTest {};

TEST_F(CompositionWindowsTest, TheBulkBoxShowsTheModeOfEachVisit) {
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

TEST_F(CompositionWindowsTest, AShortKorAloneTakesTheFirstShortageRow) {
    Obj<TavroEngine::GameObject> go = MakeGroup("Menu_Custom_Bike_OverLimit", Obj<TavroEngine::GameObject>());
    Obj<UI_Custom_Bike_OverLimit> screen = go->AddComponent<UI_Custom_Bike_OverLimit>();
    screen->SelectedBikeData = std::make_shared<Tovrin1::Model::Bike>();
    screen->windowList = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(2);
    (*screen->windowList)[0] = MakeGroup("Initial", go);
    (*screen->windowList)[1] = MakeGroup("ProcessSelect", go);
    Obj<TavroEngine::GameObject> shortage = MakeGroup("Shortage", (*screen->windowList)[1]);
    screen->shortageGrid = shortage->AddComponent<UIGrid>();
    screen->shortageGrid->arrangement = UIGrid::Arrangement::Vertical;
    screen->shortageGrid->cellHeight = 26;
    screen->shortageItemList = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(2);
    for (int32_t i = 0; i < 2; ++i) {
        Obj<TavroEngine::GameObject> row = MakeGroup(i == 0 ? "Row0" : "Row1", shortage);
        row->transform()->set_localPosition(TavroEngine::Vector3(0, -26.0f * float(i), 0));
        (*screen->shortageItemList)[i] = row;
    }
    // First both rows (the grid starts and lays them out), then, on a later opening, the Kor row alone.
    screen->IsKorShort = true;
    screen->IsMaterialShort = true;
    screen->changeWindow(UI_Custom_OverLimitScreen::WindowKind::ProcessSelect);
    RunFor(0.1);
    EXPECT_FLOAT_EQ((*screen->shortageItemList)[1]->transform()->localPosition().y, -26.0f);
    screen->changeWindow(UI_Custom_OverLimitScreen::WindowKind::Initial);
    screen->IsMaterialShort = false;
    screen->changeWindow(UI_Custom_OverLimitScreen::WindowKind::ProcessSelect);
    const Obj<TavroEngine::GameObject> kor = (*screen->shortageItemList)[1];
    EXPECT_TRUE(kor->activeSelf());
    EXPECT_FALSE((*screen->shortageItemList)[0]->activeSelf());
    EXPECT_FLOAT_EQ(kor->transform()->localPosition().y, 0.0f) << "no gap above the Kor row";
}

} // namespace
} // namespace TitleTests
