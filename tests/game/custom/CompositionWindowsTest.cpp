// The composition screens' windows: the strengthen screen's bulk check box follows the mode of the visit (the menu
// keeps the screen object between visits, and entering it stacked resets bulk mode, so a tick left from the last
// visit must go); the ways-to-pay window's shortage rows close up, so a lone Kor row stands first; the wait for the
// material rows shows the loading indicator after a server preview and the invisible filter after a cached one; the
// presentation is made once the veil is on.

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_Bike_OverLimit.h"
#include "game/custom/UI_Custom_Bike_Strengthen.h"
#include "game/data/db/Database.h"
#include "game/data/model/BikeRows.h"
#include "game/uikit/UIGrid.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/network/CallResponses.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIToggle.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

class CompositionWindowsTest : public TitleTest {
protected:
    // The scene's full-screen filter.
    Obj<GlobalFilter> MakeFilter() {
        Obj<TavroEngine::GameObject> cover = MakeGroup("GlobalFilter", Obj<TavroEngine::GameObject>());
        cover->SetActive(false);
        Obj<GlobalFilter> filter = cover->AddComponent<GlobalFilter>();
        filter->filter = MakeGroup("filter", cover);
        filter->spriteGlay = filter->filter->AddComponent<UISprite>();
        cover->SetActive(true);
        return filter;
    }
};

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

TEST_F(CompositionWindowsTest, TheRowsWaitIsCoveredByTheLoadingIndicatorOnlyAfterAServerPreview) {
    Obj<TavroEngine::GameObject> indicator = MakeGroup("NowLoading", Obj<TavroEngine::GameObject>());
    Obj<NowLoading> loading = indicator->AddComponent<NowLoading>();
    loading->collider = MakeGroup("Collider", indicator);
    Obj<GlobalFilter> filter = MakeFilter();
    ASSERT_EQ(NowLoading::Instance(), loading);
    ASSERT_EQ(GlobalFilter::Instance(), filter);

    // The status panel and the gauge the preview makes, as bare objects.
    TestPrefabStore prefabs;
    prefabs.Install();
    prefabs.Register("Prefabs/UI/UI_BikeStatus", MakeGroup("UI_BikeStatus", Obj<TavroEngine::GameObject>()));
    prefabs.Register("Prefabs/UI/UI_Fever", MakeGroup("UI_Fever", Obj<TavroEngine::GameObject>()));
    Obj<TavroEngine::GameObject> go = MakeGroup("Menu_Custom_Bike_Strengthen", Obj<TavroEngine::GameObject>());
    Obj<UI_Custom_Bike_Strengthen> screen = go->AddComponent<UI_Custom_Bike_Strengthen>();
    screen->materialScrollView = MakeGroup("Materials", go);
    screen->materialScrollView->AddComponent<UIScrollView>();
    screen->materialParent = MakeGroup("Grid", screen->materialScrollView);
    screen->materialParent->AddComponent<UIGrid>();
    gv* g = gv::Instance();
    ASSERT_NE(g, nullptr);
    g->CustomSelectedBike = std::make_shared<Tovrin1::Model::Bike>();
    g->CustomSelectedBike->Id = std::string("51");
    g->IsBulkStrengthen = false;
    g->PreCompositionResult.reset(); // entered stacked: nothing cached
    g->SharedKey = std::string("0123456789abcdef"); // the request is sealed as a logged-in player's
    auto preview = std::make_shared<Tovrin1::Network::PreCompositionResponse>();
    preview->PreBikeResult = std::make_shared<Tovrin1::Network::PreBikeValue>();
    preview->PreBikeResult->Level = 1;

    // From the server: the request is asked for, then its reply arrives.
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_TRUE(screen->IsDispNowLoading);
    const int32_t before = loading->ShowCount();
    screen->onPreComposition(preview);
    EXPECT_EQ(loading->ShowCount(), before + 1);
    EXPECT_FALSE(filter->isShowing());
    screen->onPreComposition(preview); // a second preview before the list: still one cover
    EXPECT_EQ(loading->ShowCount(), before + 1);
    screen->onGetConsumptionItemList({});
    EXPECT_EQ(loading->ShowCount(), before);

    // Back on the screen with this visit's preview kept: the invisible filter, and the indicator untouched.
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_FALSE(screen->IsDispNowLoading);
    EXPECT_TRUE(filter->isShowing());
    EXPECT_EQ(loading->ShowCount(), before);
    screen->onGetConsumptionItemList({});
    EXPECT_FALSE(filter->isShowing());
    EXPECT_EQ(loading->ShowCount(), before);
    prefabs.Uninstall();
}

TEST_F(CompositionWindowsTest, ThePresentationIsMadeOnceTheVeilIsOn) {
    Obj<GlobalFilter> filter = MakeFilter();
    Tovrin1::Custom::CompositionFrame frame;
    bool veiled = false;
    const Obj<TavroEngine::GameObject> made = MakeGroup("Presentation", Obj<TavroEngine::GameObject>());
    frame.startDirection([&] {
        veiled = filter->isShowing();
        return made;
    });
    EXPECT_TRUE(veiled);
    EXPECT_TRUE(frame.IsRunDirection);
    EXPECT_EQ(frame.DirectionObject, made);
    frame.endDirection();
    EXPECT_FALSE(filter->isShowing());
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
