// The weapon list's rows arriving after the player has left build no cells, but the list still places its common
// objects (fever gauge, shortcut bar, weapon box), so the screen is whole when it is shown again.

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_TopWeapon.h"
#include "game/data/model/WeaponRows.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

class WeaponListLateRowsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        prefabs.Install();
        for (const char* path : {"Prefabs/UI/UI_Fever", "Prefabs/UI/UI_CustomShortcut", "Prefabs/UI/UI_CustomBox",
                                 "Prefabs/UI/UI_DummyItem"})
            prefabs.Register(path, MakeGroup("Prefab", Obj<TavroEngine::GameObject>()));
    }
    void TearDown() override {
        prefabs.Uninstall();
        TitleTest::TearDown();
    }
    TestPrefabStore prefabs;
};

TEST_F(WeaponListLateRowsTest, RowsAfterLeavingStillPlaceTheCommonObjects) {
    const Obj<TavroEngine::GameObject> go = MakeGroup("Menu_Custom_TopWeapon", Obj<TavroEngine::GameObject>());
    const Obj<UI_Custom_TopWeapon> screen = go->AddComponent<UI_Custom_TopWeapon>();
    screen->feverParent = MakeGroup("Fever", go);
    screen->customShortcutParent = MakeGroup("Shortcut", go);
    screen->customBoxParent = MakeGroup("Box", go);
    screen->weaponParent = MakeGroup("Weapons", go);
    go->SetActive(false); // the player has left

    screen->onGetWeaponList({Tovrin1::Model::Weapon()});
    EXPECT_EQ(screen->weaponParent->transform()->childCount(), 0) << "no cells for a list not shown";
    EXPECT_EQ(screen->feverParent->transform()->childCount(), 1);
    EXPECT_EQ(screen->customShortcutParent->transform()->childCount(), 1);
    EXPECT_EQ(screen->customBoxParent->transform()->childCount(), 1);
}

} // namespace
} // namespace TitleTests
