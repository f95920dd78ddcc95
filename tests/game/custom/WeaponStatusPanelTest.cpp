// The weapon status panel refilled in place: a refill with another weapon leaves nothing of the last one behind (a
// slot the new weapon lacks loses the delta the old weapon's preview gave it), and the panel keeps the deltas it
// shows and the frame rows it made.

#include "game/custom/UI_VeylStatusItem.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

using Tovrin1::Network::PreWeaponValue;

namespace ModelDisplayTests {

namespace {

class WeaponStatusPanelTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        panel = GameObject::Create(System::String("UI_WeaponStatus"))->AddComponent<UI_WeaponStatus>();
        // The icon already shows the weapon's icon, so no download starts.
        panel->icon = GameObject::Create(System::String("Icon"));
        panel->icon->AddComponent<UISprite>()->set_spriteName(System::String("ic1"));
        panel->orbiumValue = MakeRef<System::Array<Obj<UILabel>>>(4);
        panel->orbiumAddValue = MakeRef<System::Array<Obj<UILabel>>>(4);
        for (int32_t i = 0; i < 4; ++i) {
            (*panel->orbiumValue)[i] = GameObject::Create(System::String("Value"))->AddComponent<UILabel>();
            (*panel->orbiumAddValue)[i] = GameObject::Create(System::String("Delta"))->AddComponent<UILabel>();
        }
    }
    static Weapon Slots(int64_t maxSlots) {
        return MakeWeapon("w1", [maxSlots](Weapon& w) {
            w.AssetBundleName = std::string("ic1");
            w.MaxOrbiumSlotNum = maxSlots;
            w.OrbiumRelease1 = maxSlots >= 1;
            w.OrbiumRelease2 = maxSlots >= 2;
            w.OrbiumRelease3 = maxSlots >= 3;
            w.OrbiumRelease4 = maxSlots >= 4;
        });
    }
    Obj<UILabel> Delta(int32_t i) const { return (*panel->orbiumAddValue)[i]; }

    Obj<UI_WeaponStatus> panel;
};

TEST_F(WeaponStatusPanelTest, ARefillClearsTheDeltaOfASlotTheNewWeaponLacks) {
    PreWeaponValue add;
    add.OrbiumPerformance4 = 5;
    panel->setData(Slots(4), &add, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
    ASSERT_EQ(Delta(3)->text().ToUTF8(), "+ 5");
    ASSERT_TRUE(Delta(3)->gameObject()->activeSelf());

    panel->setData(Slots(2), nullptr, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
    for (int32_t i : {2, 3}) {
        EXPECT_EQ((*panel->orbiumValue)[i]->text().ToUTF8(), "") << "slot " << i + 1;
        EXPECT_EQ(Delta(i)->text().ToUTF8(), "") << "slot " << i + 1;
        EXPECT_FALSE(Delta(i)->gameObject()->activeSelf()) << "slot " << i + 1;
    }
}

TEST_F(WeaponStatusPanelTest, KeepsTheShownDeltasAndTheFrameRowsOfTheLastFill) {
    const Obj<GameObject> row = GameObject::Create(System::String("UI_VeylStatusItem"));
    row->AddComponent<UI_VeylStatusItem>();
    RegisterPrefab("Prefabs/UI/UI_VeylStatusItem", row);
    panel->veylParent = GameObject::Create(System::String("Grid"));
    Weapon w = Slots(1);
    w.VeylCompositionLimitFrameCount = 2;
    w.VeylCompositionParams.resize(2);

    PreWeaponValue add;
    add.AttackPower = 7;
    panel->setData(w, &add, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
    ASSERT_NE(panel->AddValue, nullptr);
    EXPECT_EQ(panel->AddValue->AttackPower, 7);
    ASSERT_EQ(panel->createList.size(), 2u);
    for (const Obj<GameObject>& r : panel->createList)
        EXPECT_EQ(r->transform()->parent(), panel->veylParent->transform());
    EXPECT_EQ(panel->listCreateIndex, panel->initializeListCount);

    w.VeylCompositionLimitFrameCount = 0;
    panel->setData(w, nullptr, false, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
    EXPECT_EQ(panel->AddValue, nullptr);
    EXPECT_TRUE(panel->createList.empty());
}

TEST_F(WeaponStatusPanelTest, TheFavouriteFlipReachesTheCallersOwnRow) {
    // The selected-weapon screen's row: the favourite reply flips the row the panel sent, which must be this one,
    // or the screen's later steps (the equip comparison) show the old mark.
    gv::Create();
    const auto row = std::make_shared<Weapon>(Slots(1));
    panel->setData(row, nullptr, true, UI_WeaponStatus::DefaultTab::BaseStatus, 0);
    EXPECT_EQ(panel->WeaponData, row);
    // The reply's handling: the row sent is flipped and becomes the selected weapon.
    panel->WeaponData->Protected = !panel->WeaponData->Protected;
    gv::Instance()->CustomSelectedWeapon = panel->WeaponData;
    panel->onChangeFavoriteWeapon();
    EXPECT_TRUE(row->Protected);
    EXPECT_EQ(gv::Instance()->CustomSelectedWeapon, row);
    EXPECT_EQ(panel->WeaponData, row);
    gv::Destroy();
}

} // namespace

} // namespace ModelDisplayTests
