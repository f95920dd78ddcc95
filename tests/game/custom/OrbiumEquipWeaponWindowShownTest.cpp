// The equip-weapon window on its grid: its weapons are the cells' own placeholders, which turn into full cells from
// their second frame inside the band (exactly on its edges they wait) and are told to the window; a weapon read
// answered after the window was hidden builds nothing; a sort answer sets the grid's keys but leaves the cells already
// shown as they were made; execute hides the window before it sends its one message.

#include "game/custom/UI_OrbiumEquipWeaponWindow.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

#include <gtest/gtest.h>

// The screen that opened the window.
class EquipWindowOpener : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(EquipWindowOpener, MyScriptBehaviour)
public:
    void onClick_OrbiumEquipWeaponWindowExecute() { heard.push_back(window != nullptr && window->activeSelf()); }
    Obj<TavroEngine::GameObject> window;
    std::vector<bool> heard; // whether the window was still shown at each message
};
TAVRO_REGISTER_SCRIPT_CLASS(EquipWindowOpener, "", "Tovrin1.dll") {
    klass.Method<&EquipWindowOpener::onClick_OrbiumEquipWeaponWindowExecute>();
}

namespace ModelDisplayTests {

namespace {

class OrbiumEquipWeaponWindowShownTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        const Obj<GameObject> dummy = GameObject::Create(System::String(u"UI_DummyItem"));
        dummy->AddComponent<UI_DummyItem>()->dummyRect = dummy->AddComponent<UISprite>();
        RegisterPrefab("Prefabs/UI/UI_DummyItem", dummy);
        // The weapon cell, its icon already the weapon's (no download).
        const Obj<GameObject> cell = GameObject::Create(System::String(u"UI_WeaponItem"));
        const Obj<GameObject> icon = GameObject::Create(System::String(u"Icon"));
        icon->transform()->SetParent(cell->transform(), false);
        icon->AddComponent<UISprite>()->set_spriteName(System::String(u"wp1"));
        cell->AddComponent<UI_WeaponItem>()->icon = icon;
        RegisterPrefab("Prefabs/UI/UI_WeaponItem", cell);

        grid = MakeGrid<WeaponGrid>();
        grid->maxPerLine = 1;
        grid->cellHeight = 1.125f;
        grid->SortInfoData = MakeRef<GridBase::SortInfo>();
        grid->SortInfoData->Type1 = GridBase::SortType::GetTiming;
        window = GameObject::Create(System::String(u"UI_OrbiumEquipWeaponWindow"))
                     ->AddComponent<UI_OrbiumEquipWeaponWindow>();
        window->weaponParent = grid->gameObject();
        window->Grid = grid;
        window->OrbiumData = std::make_shared<Tovrin1::Model::Orbium>();
        window->OrbiumData->Id = std::string("602");
        opener = GameObject::Create(System::String(u"Screen"))->AddComponent<EquipWindowOpener>();
        opener->window = window->gameObject();
        window->Target = opener->gameObject();
    }
    static std::vector<Weapon> Carrying() {
        return {MakeWeapon("103", [](Weapon& w) {
            w.EquippedOrbiumId1 = std::string("602");
            w.set_AssetName(std::string("wp1"));
        })};
    }
    Obj<WeaponGrid> grid;
    Obj<UI_OrbiumEquipWeaponWindow> window;
    Obj<EquipWindowOpener> opener;
};

TEST_F(OrbiumEquipWeaponWindowShownTest, AReplyAfterTheWindowWasHiddenBuildsNothing) {
    window->gameObject()->SetActive(false);
    window->onGetWeaponList(Carrying());
    Step(3);
    EXPECT_EQ(grid->transform()->childCount(), 0);
}

// Placeholders at world heights on and inside the band's edges: none turns in its first frame; from the second, those
// strictly inside make their full cell at their own place (same name) and go, and only those are told to the target.
TEST_F(OrbiumEquipWeaponWindowShownTest, APlaceholderTurnsFromItsSecondFrameStrictlyInsideTheBand) {
    struct Case {
        float y;
        bool turns;
    };
    const Case cases[] = {{1.125f, false}, {-1.125f, false}, {1.1249f, true}, {-1.1249f, true}, {0.0f, true}};
    // A plain holder (no grid to lay them out), so that each stays at the height it is given.
    const Obj<GameObject> holder = GameObject::Create(System::String(u"Holder"));
    std::vector<Obj<UI_WeaponItem>> placeholders;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Weapon w = Carrying()[0];
        w.Id = std::to_string(200 + i);
        const Obj<UI_WeaponItem> p =
            UI_WeaponItem::create(holder, window->gameObject(), w, System::String(u"onCreate_Item"), System::String(),
                                  UI_WeaponItem::DispType::TotalAttackPower, true);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->IsCreated);
        EXPECT_EQ(p->icon, nullptr) << "a placeholder is the dummy picture, not the cell";
        p->setDispType(UI_WeaponItem::DispType::AttackSpeed); // only stored
        placeholders.push_back(p);
    }
    Step(); // all of them at the band's middle
    for (const auto& p : placeholders)
        EXPECT_FALSE(p->IsCreated) << "turned in its first frame";
    for (size_t i = 0; i < std::size(cases); ++i)
        placeholders[i]->transform()->set_position(TavroEngine::Vector3(0, cases[i].y, 0));
    Step();
    Step(); // the turned placeholders are gone at the end of the frame they turned in
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "UI_WeaponItem_" + std::to_string(200 + i);
        Obj<UI_WeaponItem> found;
        for (int32_t c = 0; c < holder->transform()->childCount(); ++c)
            if (holder->transform()->GetChild(c)->gameObject()->name().ToUTF8() == name)
                found = holder->transform()->GetChild(c)->gameObject()->GetComponent<UI_WeaponItem>();
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->IsCreated, cases[i].turns) << "at y " << cases[i].y;
        if (cases[i].turns) {
            EXPECT_NE(found->icon, nullptr) << "the full cell";
            EXPECT_EQ(found->ParameterDispType, UI_WeaponItem::DispType::AttackSpeed);
            EXPECT_NEAR(found->transform()->position().y, cases[i].y, 1e-4f) << "made at the placeholder's place";
        }
    }
    EXPECT_EQ(holder->transform()->childCount(), int32_t(std::size(cases)));
}

TEST_F(OrbiumEquipWeaponWindowShownTest, ASortAnswerLeavesTheShownCellsAsTheyWereMade) {
    window->onGetWeaponList(Carrying());
    ASSERT_EQ(grid->transform()->childCount(), 1);
    const Obj<UI_WeaponItem> placeholder = grid->transform()->GetChild(0)->gameObject()->GetComponent<UI_WeaponItem>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsCreated);
    EXPECT_TRUE(System::String::IsNullOrEmpty(placeholder->OnClickMessage)) << "a tap on a weapon does nothing";
    Step(3);
    ASSERT_EQ(grid->transform()->childCount(), 1);
    const Obj<UI_WeaponItem> cell = grid->transform()->GetChild(0)->gameObject()->GetComponent<UI_WeaponItem>();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsCreated);
    const auto madeWith = cell->ParameterDispType;

    const Ref<GridBase::SortInfo> sort = MakeRef<GridBase::SortInfo>();
    sort->Type1 = GridBase::SortType::AttackingSpeed;
    window->onSetSort(sort);
    EXPECT_EQ(grid->SortInfoData, sort);
    EXPECT_EQ(cell->ParameterDispType, madeWith);
}

TEST_F(OrbiumEquipWeaponWindowShownTest, ExecuteHidesTheWindowThenSendsOnce) {
    window->onClick_Execute();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(opener->heard, (std::vector<bool>{false}));
}

} // namespace

} // namespace ModelDisplayTests
