// The material list's cells are made as their rows near the view and tell the screen nothing of their making (the
// material cell sends no create message, where the orbium and weapon cells do).

#include "game/custom/UI_Custom_TopMaterial.h"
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
    void onCreate_Item(Obj<UI_SelectMaterialItem>) { ++heard; }
    int heard = 0;
};
TAVRO_REGISTER_SCRIPT_CLASS(MaterialMadeProbe, "", "Tovrin1.dll") {
    klass.Method<&MaterialMadeProbe::onCreate_Item>();
}

namespace ModelDisplayTests {
namespace {

class MaterialListTest : public GridTest {};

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
    screen->materialParent = grid->gameObject();
    screen->Grid = grid;

    Tovrin1::Model::Item bolt;
    bolt.Id = std::string("3020");
    bolt.Count = 2;
    screen->onGetMaterialList({bolt});
    Step(3);
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cellObjects().size(), 1u) << "the row did not become its cell";
    EXPECT_EQ(list->cellObjects()[0]->name().ToUTF8(), "000_3020");
    EXPECT_EQ(probe->heard, 0) << "the screen was told of the cell";
}

} // namespace
} // namespace ModelDisplayTests
