// The material icon cells made from their prefabs: the decomposition's material shows its count through the shared
// count text of the material screens, so the wording follows the language's row.

#include "game/custom/UI_DecomposeMaterialItem.h"
#include "game/data/model/EquipmentRecords.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

namespace ModelDisplayTests {

namespace {

class MaterialIconItemsTest : public GridTest {};

TEST_F(MaterialIconItemsTest, ADecompositionMaterialCountUsesTheCountText) {
    const Obj<GameObject> prefab = GameObject::Create(System::String("UI_DecomposeMaterialItem"));
    const Obj<UI_DecomposeMaterialItem> cell = prefab->AddComponent<UI_DecomposeMaterialItem>();
    const Obj<GameObject> count = GameObject::Create(System::String("Count"));
    count->transform()->set_parent(prefab->transform());
    cell->count = count->AddComponent<UILabel>();
    // The icon already shows the material's icon, so no download starts.
    const Obj<GameObject> icon = GameObject::Create(System::String("Icon"));
    icon->transform()->set_parent(prefab->transform());
    cell->icon = icon->AddComponent<UISprite>();
    cell->icon->set_spriteName(System::String("m301"));
    RegisterPrefab("Prefabs/UI/UI_DecomposeMaterialItem", prefab);
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nMessage_Menu_Custom_Weapon_DecompositionWeapon_ItemCount,got {0}\n"));
    Localization::set_language("English");

    Tovrin1::Model::EquipmentCompositionMaterial material;
    material.ItemId = std::string("301");
    material.set_AssetName(std::string("m301"));
    material.Count = 5000000000; // counts are 64-bit
    const Obj<UI_DecomposeMaterialItem> made =
        UI_DecomposeMaterialItem::create(GameObject::Create(System::String("Grid")), Obj<GameObject>(), material);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->count, nullptr);
    EXPECT_EQ(made->count->text().ToUTF8(), "got 5000000000");
    Localization::Clear();
}

} // namespace

} // namespace ModelDisplayTests
