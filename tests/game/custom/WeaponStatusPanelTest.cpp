// The weapon status panel refilled in place: a refill with another weapon leaves nothing of the last one behind (a
// slot the new weapon lacks loses the delta the old weapon's preview gave it), and the panel keeps the deltas it
// shows and the frame rows it made. The comparison popup refills its two panels on a later opening, and Change hides
// it before its one message.

#include "game/custom/UI_VeylStatusItem.h"
#include "game/custom/UI_WeaponStatus.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

using Tovrin1::Network::PreWeaponValue;

// The screen that opened the comparison.
class ComparisonOpener : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ComparisonOpener, MyScriptBehaviour)
public:
    void onClick_StatusComparisonChange() { heard.push_back(popup != nullptr && popup->activeSelf()); }
    Obj<TavroEngine::GameObject> popup;
    std::vector<bool> heard; // whether the popup was still shown at each message
};
TAVRO_REGISTER_SCRIPT_CLASS(ComparisonOpener, "", "Tovrin1.dll") {
    klass.Method<&ComparisonOpener::onClick_StatusComparisonChange>();
}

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

TEST_F(WeaponStatusPanelTest, TheComparisonReusesItsPanelsAndChangeSendsOnceAfterHiding) {
    // The full panel's prefab: its icon already the weapons' (no download), one object per tab.
    const Obj<GameObject> prefab = GameObject::Create(System::String("UI_WeaponStatus"));
    const Obj<UI_WeaponStatus> full = prefab->AddComponent<UI_WeaponStatus>();
    full->icon = GameObject::Create(System::String("Icon"));
    full->icon->transform()->SetParent(prefab->transform(), false);
    full->icon->AddComponent<UISprite>()->set_spriteName(System::String("ic1"));
    full->baseStatus = MakeRef<System::Array<Obj<GameObject>>>(1);
    full->specialStatus = MakeRef<System::Array<Obj<GameObject>>>(1);
    (*full->baseStatus)[0] = GameObject::Create(System::String("Base"));
    (*full->specialStatus)[0] = GameObject::Create(System::String("Special"));
    for (const Obj<GameObject>& tab : {(*full->baseStatus)[0], (*full->specialStatus)[0]})
        tab->transform()->SetParent(prefab->transform(), false);
    RegisterPrefab("Prefabs/UI/UI_WeaponStatus", prefab);

    const Obj<GameObject> screen = GameObject::Create(System::String("Screen"));
    const Obj<ComparisonOpener> opener = screen->AddComponent<ComparisonOpener>();
    const Obj<GameObject> popupObject = GameObject::Create(System::String("UI_WeaponStatusComparison"));
    const Obj<UI_WeaponStatusComparison> popup = popupObject->AddComponent<UI_WeaponStatusComparison>();
    opener->popup = popupObject;
    popup->Target = screen;
    popup->equipedStatusParent = GameObject::Create(System::String("Equiped"));
    popup->selectedStatusParent = GameObject::Create(System::String("Selected"));
    popup->icon = GameObject::Create(System::String("Icon"));
    popup->icon->AddComponent<UISprite>()->set_spriteName(System::String("ic1"));

    popup->setData(Slots(1), Slots(2));
    const Obj<GameObject> before = popup->BeforeWeaponWindow, after = popup->AfterWeaponWindow;
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    before->GetComponent<UI_WeaponStatus>()->showSpecialStatus(); // the player looked
    // The second opening, other weapons: the same two panels, refilled, back on the base tab.
    popup->setData(MakeWeapon("w7", [](Weapon& w) { w.AssetBundleName = std::string("ic1"); }),
                   MakeWeapon("w8", [](Weapon& w) { w.AssetBundleName = std::string("ic1"); }));
    EXPECT_EQ(popup->BeforeWeaponWindow, before);
    EXPECT_EQ(popup->AfterWeaponWindow, after);
    EXPECT_EQ(popup->equipedStatusParent->transform()->childCount(), 1);
    const Obj<UI_WeaponStatus> refilled = before->GetComponent<UI_WeaponStatus>();
    ASSERT_NE(refilled->WeaponData, nullptr);
    EXPECT_EQ(refilled->WeaponData->Id, std::string("w7"));
    EXPECT_EQ(after->GetComponent<UI_WeaponStatus>()->WeaponData->Id, std::string("w8"));
    EXPECT_EQ(refilled->AddValue, nullptr);
    EXPECT_FALSE(refilled->EnableButton);
    EXPECT_TRUE((*refilled->baseStatus)[0]->activeSelf());
    EXPECT_FALSE((*refilled->specialStatus)[0]->activeSelf());

    popup->onClick_Change();
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(opener->heard, (std::vector<bool>{false})) << "one message, the popup already hidden";
}

} // namespace

} // namespace ModelDisplayTests
