// What the weapon composition screens keep up while they fade out, and what the over-limit material screen puts
// away when it opens: the weapon creation screen and its list leave their fever gauge to fade with them (the bike's
// creation screen takes its gauge down at once); the list's gauge is made for the list; a veyl box left open by the
// material screen's last visit is shut on the next entry.

#include <gtest/gtest.h>

#include "game/custom/UI_Custom_Bike_Create.h"
#include "game/custom/UI_Custom_Weapon_Create.h"
#include "game/custom/UI_Custom_Weapon_CreateList.h"
#include "game/custom/UI_Custom_Weapon_OverLimitWeaponMaterial.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_VeylMessageBox.h"
#include "game/network/RequestHelper.h"
#include "tests/game/screens/PrefabStore.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

class CompositionLeaveTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        prefabs.Install();
        const Obj<GameObject> fever = MakeGroup("Prefab", Obj<GameObject>());
        fever->AddComponent<UI_Fever>();
        prefabs.Register("Prefabs/UI/UI_Fever", fever);
    }
    void TearDown() override {
        prefabs.Uninstall();
        TitleTest::TearDown();
    }
    // A creation screen with a gauge and a material up, left at once: the children left under each.
    template <class Screen> std::pair<int32_t, int32_t> LeaveCreation() {
        const Obj<Screen> screen = MakeGroup("Screen", Obj<GameObject>())->template AddComponent<Screen>();
        screen->feverParent = MakeGroup("Fever", screen->gameObject());
        screen->materialParent = MakeGroup("Materials", screen->gameObject());
        MakeGroup("Gauge", screen->feverParent);
        MakeGroup("Material", screen->materialParent);
        screen->onLeave(MenuContents::CompleteEventHandler());
        Step();
        return {screen->feverParent->transform()->childCount(), screen->materialParent->transform()->childCount()};
    }
    TestPrefabStore prefabs;
};

TEST_F(CompositionLeaveTest, TheWeaponCreationScreensLeaveTheirGaugeToFadeOut) {
    EXPECT_EQ(LeaveCreation<UI_Custom_Weapon_Create>(), (std::pair<int32_t, int32_t>{1, 0}));
    EXPECT_EQ(LeaveCreation<UI_Custom_Bike_Create>(), (std::pair<int32_t, int32_t>{0, 0}));

    Tovrin1::Network::RequestHelper::createDefaultTable();
    const Obj<UI_Custom_Weapon_CreateList> list =
        MakeGroup("Menu_Custom_Weapon_CreateList", Obj<GameObject>())->AddComponent<UI_Custom_Weapon_CreateList>();
    list->feverParent = MakeGroup("Fever", list->gameObject());
    list->onEnter(MenuContents::CompleteEventHandler());
    ASSERT_EQ(list->feverParent->transform()->childCount(), 1);
    const Obj<UI_Fever> gauge = list->feverParent->transform()->GetChild(0)->gameObject()->GetComponent<UI_Fever>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->Target, list->gameObject());
    list->onLeave(MenuContents::CompleteEventHandler());
    Step();
    EXPECT_EQ(list->feverParent->transform()->childCount(), 1);
}

TEST_F(CompositionLeaveTest, TheOverLimitMaterialScreenOpensWithItsVeylBoxShut) {
    const Obj<UI_Custom_Weapon_OverLimitWeaponMaterial> screen =
        MakeGroup("Menu_Custom_Weapon_OverLimitWeaponMaterial", Obj<GameObject>())
            ->AddComponent<UI_Custom_Weapon_OverLimitWeaponMaterial>();
    screen->veylMessageBox = MakeGroup("VeylBox", screen->gameObject())->AddComponent<UI_WeaponVeylMessageBox>();
    ASSERT_TRUE(screen->veylMessageBox->gameObject()->activeSelf());
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_FALSE(screen->veylMessageBox->gameObject()->activeSelf());
}

} // namespace
} // namespace TitleTests
