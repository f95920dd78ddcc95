// The equip-weapon window on its grid: a weapon read answered after the window was hidden builds nothing; a sort
// answer sets the grid's keys but leaves the cells already shown as they were made; execute hides the window before
// it sends its one message.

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
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    EXPECT_TRUE(list == nullptr || list->cellObjects().empty());
}

TEST_F(OrbiumEquipWeaponWindowShownTest, ASortAnswerLeavesTheShownCellsAsTheyWereMade) {
    window->onGetWeaponList(Carrying());
    Step(3);
    const Obj<PlaceholderList> list = grid->GetComponent<PlaceholderList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cellObjects().size(), 1u);
    const Obj<UI_WeaponItem> cell = list->cellObjects()[0]->GetComponent<UI_WeaponItem>();
    ASSERT_NE(cell, nullptr);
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
