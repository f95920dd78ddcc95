// The material list's cells are made as their rows near the view and tell the screen nothing of their making (the
// material cell sends no create message, where the orbium and weapon cells do). The multi-sale lists only the
// materials held, each entry numbered by its row's place among all the rows read, held or not.

#include "game/custom/CustomList.h"
#include "game/custom/UI_Custom_Material_SellList.h"
#include "game/custom/UI_Custom_TopMaterial.h"
#include "game/custom/UI_MultiSellMaterialItem.h"
#include "game/custom/UI_SelectMaterialItem.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/MaterialGrid.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

// Beside the screen on its object: hears every "onCreate_Item" the screen is sent.
class MaterialMadeProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MaterialMadeProbe, MyScriptBehaviour)
public:
    // Counts calls without looking at the cell passed, so a message carrying a null cell would be
    // heard too.
    void onCreate_Item(Obj<UI_SelectMaterialItem>) { ++heard; }
    int heard = 0;
};
// The handler is listed here so that a message sent by name can find it. The test expects a count
// of 0, and with this entry missing that expectation would hold for the wrong reason.
TAVRO_REGISTER_SCRIPT_CLASS(MaterialMadeProbe, "", "Tovrin1.dll") {
    klass.Method<&MaterialMadeProbe::onCreate_Item>();
}

namespace ModelDisplayTests {
namespace {

class MaterialListTest : public GridTest {};

// One row, held twice, goes in through onGetMaterialList; its place 0 and id 3020 must come out as
// the cell name "000_3020". The cell is asserted before the probe's count, so a count of 0 cannot
// come from a list that made nothing.
TEST_F(MaterialListTest, TheMaterialListsCellsTellTheScreenNothingOfTheirMaking) {
    const Obj<GameObject> dummy = GameObject::Create(System::String(u"UI_DummyItem"));
    dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
    RegisterPrefab("Prefabs/UI/UI_DummyItem", dummy);
    const Obj<GameObject> cell = GameObject::Create(System::String(u"UI_SelectMaterialItem"));
    const Obj<GameObject> icon = GameObject::Create(System::String(u"Icon"));
    icon->transform()->SetParent(cell->transform(), false);
    cell->AddComponent<UI_SelectMaterialItem>()->icon = icon->AddComponent<UISprite>();
    RegisterPrefab("Prefabs/UI/UI_SelectMaterialItem", cell);
    RegisterPrefab("Prefabs/UI/UI_CustomShortcut", GameObject::Create(System::String(u"UI_CustomShortcut")));

    const Obj<MaterialGrid> grid = MakeGrid<MaterialGrid>();
    grid->maxPerLine = 1;
    grid->cellHeight = 1.125f;
    const Obj<GameObject> go = GameObject::Create(System::String(u"Menu_Custom_TopMaterial"));
    const Obj<UI_Custom_TopMaterial> screen = go->AddComponent<UI_Custom_TopMaterial>();
    const Obj<MaterialMadeProbe> probe = go->AddComponent<MaterialMadeProbe>();
    // Both fields lead to one object, the first to the grid's object and the second to its
    // component, and both are set before the rows arrive below.
    screen->materialParent = grid->gameObject();
    screen->Grid = grid;

    Tovrin1::Model::Item bolt;
    bolt.Id = std::string("3020");
    bolt.Count = 2;
    screen->onGetMaterialList({bolt});
    Step(3);
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    ASSERT_NE(list, nullptr);
    // Stops the test on a mismatch, because the next line indexes the first cell and an empty list
    // has none.
    ASSERT_EQ(list->cellObjects().size(), 1u) << "the row did not become its cell";
    EXPECT_EQ(list->cellObjects()[0]->name().ToUTF8(), "000_3020");
    EXPECT_EQ(probe->heard, 0) << "the screen was told of the cell";
}

// Sorted by count the rows stand as 3020 (0), 3021 (4), 3022 (9), at places 0, 1 and 2. Dropping
// the first after numbering leaves 001 and 002; dropping it before would give "000_3021" and
// "001_3022".
TEST_F(MaterialListTest, MultiSaleEntriesAreNumberedByTheirPlaceAmongAllRows) {
    const Obj<GameObject> dummy = GameObject::Create(System::String(u"UI_DummyItem"));
    dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
    RegisterPrefab("Prefabs/UI/UI_DummyItem", dummy);
    const Obj<GameObject> cell = GameObject::Create(System::String(u"UI_MultiSellMaterialItem"));
    const Obj<GameObject> icon = GameObject::Create(System::String(u"Icon"));
    icon->transform()->SetParent(cell->transform(), false);
    icon->AddComponent<UISprite>();
    // This cell's icon field takes the icon object, where the cell of the test above takes its
    // sprite.
    cell->AddComponent<UI_MultiSellMaterialItem>()->icon = icon;
    RegisterPrefab("Prefabs/UI/UI_MultiSellMaterialItem", cell);

    const Obj<MaterialGrid> grid = MakeGrid<MaterialGrid>();
    grid->maxPerLine = 1;
    grid->cellHeight = 1.125f;
    // The order is chosen before the rows are handed over, since the places in the names follow
    // from it.
    Tovrin1::Custom::DefaultSort(grid, GridBase::SortType::Count); // fewest first: the row held 0 times leads
    const Obj<GameObject> go = GameObject::Create(System::String(u"Menu_Custom_Material_SellList"));
    const Obj<UI_Custom_Material_SellList> screen = go->AddComponent<UI_Custom_Material_SellList>();
    screen->parent = grid->gameObject();
    screen->Grid = grid;

    std::vector<Tovrin1::Model::Item> rows(3);
    // The row held 0 times is read second, so its place 0 can only come from the sort. In reading
    // order the names would be "000_3021" and "002_3022".
    const std::pair<const char*, int64_t> held[] = {{"3021", 4}, {"3020", 0}, {"3022", 9}};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Id = std::string(held[i].first);
        rows[i].Count = held[i].second;
    }
    screen->onGetMaterialList(rows);
    Step(5);
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    // The names are gathered in the list's own order, so the comparison checks the order of the
    // cells as well as which ones exist.
    for (const Obj<GameObject>& made : list->cellObjects())
        names.push_back(made->name().ToUTF8());
    EXPECT_EQ(names, (std::vector<std::string>{"001_3021", "002_3022"})) << "no entry for 3020, which keeps place 0";
}

} // namespace
} // namespace ModelDisplayTests
