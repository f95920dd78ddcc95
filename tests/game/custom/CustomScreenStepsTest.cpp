// Single steps of the customisation screens that no road shows: the bike detail's equip reply refreshes the screen
// and leaves gv's selection to its opener; the over-limit material screen hides a veyl box left open on the last
// visit; the single sale of a material held no more still asks, its stepper up to 0 and down to 1; the material
// multi-sale's back leaves the screen even with its filter window open; the veyl orbium choice
// answers the generic orbium cell's tap by opening the orbium's detail; the veyl choices' lists make a screenful and a
// line of cells at once; a material's sources stay in gv for later visits; the evolve button
// acts on the tickets held before the same-kind read is in, and its question follows the way chosen.

#include <gtest/gtest.h>

#include "game/custom/CustomList.h"
#include "game/custom/UI_Custom_Bike_OverLimitBikeMaterial.h"
#include "game/custom/UI_Custom_Bike_Selected.h"
#include "game/custom/UI_Custom_Bike_Strengthen.h"
#include "game/custom/UI_Custom_Material_Sell.h"
#include "game/custom/UI_Custom_Material_SellList.h"
#include "game/custom/UI_Custom_Material_WayOfTaken.h"
#include "game/custom/UI_Custom_Orbium_Evolve.h"
#include "game/custom/UI_Custom_VeylCompose_SelectOrbium.h"
#include "game/custom/UI_SelectOrbiumItem.h"
#include "game/custom/UI_VeylMessageBox.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

class CustomScreenStepsTest : public TitleTest {};

TEST_F(CustomScreenStepsTest, TheEquipReplyRefreshesTheDetailAndLeavesGvToItsOpener) {
    gv* g = gv::Instance();
    ASSERT_NE(g, nullptr);
    auto opened = std::make_shared<Tovrin1::Model::Bike>();
    opened->Id = std::string("52");
    opened->Level = 3;
    auto equipped = std::make_shared<Tovrin1::Model::Bike>();
    equipped->Id = std::string("51");
    g->CustomSelectedBike = opened;
    g->CurrentEquipBike = equipped;
    Obj<UI_Custom_Bike_Selected> screen =
        MakeGroup("Menu_Custom_Bike_Selected", Obj<GameObject>())->AddComponent<UI_Custom_Bike_Selected>();
    screen->BikeData = std::make_shared<Tovrin1::Model::Bike>(*opened);

    auto reply = std::make_shared<Tovrin1::Model::Bike>(*opened);
    reply->Level = 4; // the reply's row differs from the opener's
    screen->onChangeEquipBike(reply);
    ASSERT_NE(screen->BikeData, nullptr);
    EXPECT_EQ(screen->BikeData->Level, 4) << "the screen shows the reply's row";
    EXPECT_EQ(g->CustomSelectedBike, opened);
    EXPECT_EQ(g->CustomSelectedBike->Level, 3);
    EXPECT_EQ(g->CurrentEquipBike, equipped);
}

TEST_F(CustomScreenStepsTest, AVeylBoxLeftOpenIsHiddenOnTheNextVisit) {
    TestPrefabStore prefabs; // the gauge the screen makes, as a bare object
    prefabs.Install();
    prefabs.Register("Prefabs/UI/UI_Fever", MakeGroup("UI_Fever", Obj<GameObject>()));
    Obj<GameObject> go = MakeGroup("Menu_Custom_Bike_OverLimitBikeMaterial", Obj<GameObject>());
    Obj<UI_Custom_Bike_OverLimitBikeMaterial> screen = go->AddComponent<UI_Custom_Bike_OverLimitBikeMaterial>();
    screen->veylMessageBox = MakeGroup("VeylMessageBox", go)->AddComponent<UI_BikeVeylMessageBox>();
    screen->veylMessageBox->gameObject()->SetActive(true); // as the last visit left it
    gv::Instance()->CustomSelectedBike.reset();
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_FALSE(screen->veylMessageBox->gameObject()->activeSelf());
    prefabs.Uninstall();
}

TEST_F(CustomScreenStepsTest, TheSingleSaleOfAMaterialHeldNoMoreStillAsks) {
    Obj<GameObject> go = MakeGroup("Menu_Custom_Material_Sell", Obj<GameObject>());
    Obj<UI_Custom_Material_Sell> screen = go->AddComponent<UI_Custom_Material_Sell>();
    screen->icon = MakeGroup("Icon", go);
    screen->icon->AddComponent<UISprite>();
    Tovrin1::Model::Item item;
    item.Id = std::string("900001");
    item.Price = 50;
    item.Count = 0;
    screen->setData(item);
    ASSERT_EQ(screen->SetSellCount, 1);
    screen->onClick_Execute();
    EXPECT_TRUE(box->isShowing()) << "the yes/no box, whatever is held";
    box->onClick_No();
    const struct {
        void (UI_Custom_Material_Sell::*press)();
        int64_t count;
    } steps[] = {{&UI_Custom_Material_Sell::onClick_OnePlus, 0},
                 {&UI_Custom_Material_Sell::onClick_OneMinus, 1},
                 {&UI_Custom_Material_Sell::onClick_TenPlus, 0},
                 {&UI_Custom_Material_Sell::onClick_TenMinus, 1},
                 {&UI_Custom_Material_Sell::onClick_Max, 0},
                 {&UI_Custom_Material_Sell::onClick_Reset, 1}};
    for (const auto& step : steps) {
        (screen.Get()->*step.press)();
        EXPECT_EQ(screen->SetSellCount, step.count);
    }
}

TEST_F(CustomScreenStepsTest, TheEvolveButtonActsOnTheTicketsHeldBeforeTheSameKindReadIsIn) {
    Obj<GameObject> go = MakeGroup("Menu_Custom_Orbium_Evolve", Obj<GameObject>());
    Obj<UI_Custom_Orbium_Evolve> screen = go->AddComponent<UI_Custom_Orbium_Evolve>();
    screen->windowList = MakeRef<System::Array<Obj<GameObject>>>(2);
    (*screen->windowList)[0] = MakeGroup("Initial", go);
    (*screen->windowList)[1] = MakeGroup("ProcessSelect", go);
    (*screen->windowList)[1]->SetActive(false);
    screen->shortageGrid = MakeGroup("Shortage", go)->AddComponent<UIGrid>();
    screen->SelectedOrbiumData = std::make_shared<Tovrin1::Model::Orbium>();
    screen->Tickets.itemKind = 1; // an evolution ticket held; the same-kind orbium list not read yet
    screen->onClick_SelectOrbium();
    EXPECT_TRUE((*screen->windowList)[1]->activeSelf()) << "the process-select window opens at once";
    EXPECT_FALSE((*screen->windowList)[0]->activeSelf());
}

// The evolution's question follows the way chosen: the ticket's, the material's, no text for any other value.
TEST_F(CustomScreenStepsTest, TheEvolveQuestionFollowsTheWayChosen) {
    Obj<GameObject> root = MakeGroup("IconMessageBox", Obj<GameObject>());
    Obj<IconMessageBox> iconBox = root->AddComponent<IconMessageBox>();
    for (auto [field, name] : {std::pair{&iconBox->caption, "Caption"}, std::pair{&iconBox->message, "Message"},
                               std::pair{&iconBox->okLabel, "OkLabel"}, std::pair{&iconBox->yesLabel, "YesLabel"},
                               std::pair{&iconBox->noLabel, "NoLabel"}})
        *field = MakeGroup(name, root)->AddComponent<UILabel>();
    iconBox->yesNoObject = MakeGroup("YesNo", root);
    iconBox->confirmObject = MakeGroup("Confirm", root);
    iconBox->icon = MakeGroup("Icon", root);
    iconBox->icon->AddComponent<UISprite>();
    iconBox->iconBg = MakeGroup("IconBg", root)->AddComponent<UISprite>();
    iconBox->rarity = MakeGroup("Rarity", root)->AddComponent<UISprite>();
    iconBox->isEquip = MakeGroup("Equip", root);
    iconBox->isProtect = MakeGroup("Protect", root);
    iconBox->isNew = MakeGroup("New", root);
    Obj<GameObject> go = MakeGroup("Menu_Custom_Orbium_Evolve", Obj<GameObject>());
    Obj<UI_Custom_Orbium_Evolve> screen = go->AddComponent<UI_Custom_Orbium_Evolve>();
    screen->SelectedOrbiumData = std::make_shared<Tovrin1::Model::Orbium>();
    screen->SelectedOrbiumData->Level = 30;
    using P = UI_Custom_OverLimitScreen::ProcessSelectType;
    const struct {
        P way;
        const char* starts; // the message's beginning
    } rows[] = {{P::OrbiumEvoutionTicket, "Evolve "}, {P::NeedMaterial, "Use up "}, {P(2), ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.way));
        screen->overLimitConfirm(row.way);
        ASSERT_TRUE(iconBox->isShowing());
        const std::string text = iconBox->Message().ToUTF8();
        EXPECT_EQ(text.substr(0, std::string(row.starts).size()), row.starts) << text;
        if (*row.starts == 0)
            EXPECT_EQ(text, "");
        iconBox->onClick_No();
    }
}

TEST_F(CustomScreenStepsTest, TheMultiSalesBackLeavesWithTheFilterWindowOpen) {
    Obj<MenuController> menus = MakeGroup("Menus", Obj<GameObject>())->AddComponent<MenuController>();
    ASSERT_EQ(MenuController::Instance(), menus);
    // The screen below has no object here: the controller's going back shows as its stack entry used up.
    menus->set_MenuStack({System::String(u"Menu_Custom_TopMaterial")});
    Obj<GameObject> go = MakeGroup("Menu_Custom_Material_SellList", Obj<GameObject>());
    Obj<UI_Custom_Material_SellList> screen = go->AddComponent<UI_Custom_Material_SellList>();
    screen->filterWindow = MakeGroup("FilterWindow", go);
    screen->filterWindow->SetActive(true);
    screen->onClick_Back();
    EXPECT_TRUE(menus->MenuStack().empty()) << "back went to the screen below";
    EXPECT_TRUE(screen->filterWindow->activeSelf()) << "not closed in place of leaving";
}

TEST_F(CustomScreenStepsTest, TheGenericOrbiumCellsTapOpensTheOrbiumsDetail) {
    Obj<GameObject> go = MakeGroup("Menu_Custom_VeylCompose_SelectOrbium", Obj<GameObject>());
    go->AddComponent<UI_Custom_VeylCompose_SelectOrbium>();
    Obj<UI_SelectOrbiumItem> cell = MakeGroup("Cell", go)->AddComponent<UI_SelectOrbiumItem>();
    Tovrin1::Model::Orbium orbium;
    orbium.Id = std::string("71");
    cell->m_Orbium = std::make_shared<Tovrin1::Model::Orbium>(orbium);
    cell->Target = go;
    gv::Instance()->CustomSelectedOrbium.reset();
    cell->onClick_SelectOrbiumItem(); // sent to the screen by name
    ASSERT_NE(gv::Instance()->CustomSelectedOrbium, nullptr) << "the screen has no handler of that name";
    EXPECT_EQ(gv::Instance()->CustomSelectedOrbium->Id, std::string("71"));
}

TEST_F(CustomScreenStepsTest, AMaterialsSourcesAreKeptInGvAndShownFromThereAgain) {
    gv* g = gv::Instance();
    g->SharedKey = std::string("0123456789abcdef"); // a read would be sealed as a logged-in player's
    g->WayOfTakeMaterialDictionary.reset();         // a new gv
    g->CustomSelectedMaterial = std::make_shared<Tovrin1::Model::Item>();
    g->CustomSelectedMaterial->ItemId = std::string("9301");
    Obj<GameObject> go = MakeGroup("Menu_Custom_Material_WayOfTaken", Obj<GameObject>());
    Obj<UI_Custom_Material_WayOfTaken> screen = go->AddComponent<UI_Custom_Material_WayOfTaken>();
    screen->icon = MakeGroup("Icon", go);
    screen->icon->AddComponent<UISprite>();
    screen->scrollView = MakeGroup("ScrollView", go);
    screen->scrollView->AddComponent<UIScrollView>();
    screen->parent = MakeGroup("Grid", screen->scrollView);
    screen->parent->AddComponent<UIGrid>();
    screen->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_NE(g->WayOfTakeMaterialDictionary, nullptr);
    auto rows = std::make_shared<std::vector<Tovrin1::Model::WayOfTakeMaterial>>();
    screen->onGetWayOfTakeMaterial(rows); // the first read's answer
    EXPECT_EQ((*g->WayOfTakeMaterialDictionary)["9301"], rows) << "the rows themselves, under the material's id";

    // Entering again shows them without a second read.
    RunFor(0.2);
    const int reads = Count("/get_way_of_take_material");
    screen->onEnter(MenuContents::CompleteEventHandler());
    RunFor(0.2);
    EXPECT_EQ(Count("/get_way_of_take_material"), reads);
}

TEST_F(CustomScreenStepsTest, AnIncrementsTextCarriesItsSign) {
    const std::pair<int64_t, const char16_t*> rows[] = {
        {5, u"+5"}, {0, u""}, {-3, u"-3"}, {INT64_MAX, u"+9223372036854775807"}, {INT64_MIN, u"-9223372036854775808"}};
    for (const auto& [value, text] : rows)
        EXPECT_EQ(UI_Custom_Bike_Strengthen::getAddValueText(value), System::String(text)) << value;
}

TEST_F(CustomScreenStepsTest, AScreenfulAndALineOfCells) {
    struct Row {
        int32_t maxPerLine;
        float panelHeight, cellHeight;
        size_t expected;
    };
    const Row rows[] = {
        {0, 500, 200, 3},   // no line length: one cell a line; two whole lines and one more
        {4, 500, 200, 12},  // four a line
        {1, 600, 200, 4},   // exactly three lines, and one more
        {2, 150, 200, 2},   // less than a line in view
        {3, 500, 0, 3},     // no cell height: a line
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        Obj<GameObject> view = MakeGroup("ScrollView", Obj<GameObject>());
        Obj<UIPanel> panel = view->AddComponent<UIPanel>();
        panel->set_clipping(UIDrawCall::Clipping::SoftClip);
        panel->set_baseClipRegion(TavroEngine::Vector4(0, 0, 400, r.panelHeight));
        Obj<UIGrid> grid = MakeGroup("Grid", view)->AddComponent<UIGrid>();
        grid->maxPerLine = r.maxPerLine;
        grid->cellHeight = r.cellHeight;
        EXPECT_EQ(Tovrin1::Custom::ScreenfulAndALine(view, grid->gameObject()), r.expected);
    }
}

} // namespace
} // namespace TitleTests
