// The strengthening's orbium cell made from its prefab: its look by what the orbium is (the one being strengthened,
// a favourite, a plain one) and by its pick number, the cost text, and what its tap tells the screen; the costume
// list's entry made from its prefab and the message its tap sends.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/custom/UI_Custom_Orbium_Strengthen.h"
#include "game/custom/UI_MultiSellMaterialItem.h"
#include "game/custom/UI_SelectCostumeItem.h"
#include "game/data/session/gv.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

// The screen the cells report to.
class OrbiumCellScreen : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(OrbiumCellScreen, MyScriptBehaviour)
public:
    // The handlers only record, in order of arrival, so a test can check the message, its sender
    // and that nothing else came. The sender is kept as its GameObject, which is what the tests
    // compare with the tapped cell.
    void addSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item) { heard.push_back({"add", item->gameObject()}); }
    void removeSelectOrbiumItem(Obj<UI_StrengthenOrbiumItem> item) { heard.push_back({"remove", item->gameObject()}); }
    void onClick_SelectCostumeItem(Obj<UI_SelectCostumeItem> item) { heard.push_back({"costume", item->gameObject()}); }
    void onClick_ItemPlusMinus(int64_t change) { changes.push_back(change); }
    std::vector<int64_t> changes;
    struct Heard {
        std::string message;
        Obj<TavroEngine::GameObject> from; // the cell that spoke
    };
    std::vector<Heard> heard;
};
TAVRO_REGISTER_SCRIPT_CLASS(OrbiumCellScreen, "", "Tovrin1.dll") {
    // Cells are handed the screen's GameObject and not its component type, so the handlers are
    // registered here as methods of the script class. A handler added above for a new message
    // needs its own line here too.
    klass.Method<&OrbiumCellScreen::addSelectOrbiumItem>();
    klass.Method<&OrbiumCellScreen::removeSelectOrbiumItem>();
    klass.Method<&OrbiumCellScreen::onClick_SelectCostumeItem>();
    klass.Method<&OrbiumCellScreen::onClick_ItemPlusMinus>();
}

namespace ModelDisplayTests {

namespace {

using Tovrin1::Model::Orbium;

// Turns the engine's string into a std::string, so it can be compared with plain literals and
// printed readably when an expectation fails.
std::string U(const System::String& s) {
    return s.ToUTF8();
}

// Makes a named object under the parent. Passing false for active gives a mark that starts hidden,
// so a test that later finds it shown knows the cell's own code turned it on.
Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name, bool active = true) {
    const Obj<GameObject> go = GameObject::Create(System::String(name));
    go->transform()->set_parent(parent->transform());
    go->SetActive(active);
    return go;
}

class OrbiumStrengthenItemTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The texts come from the project's own localization table, so expectations such as "Blue
        // orb" for key 305 depend on its English column. If loading fails, the ASSERT ends SetUp
        // and the test body doesn't run.
        std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/content/text/Localization.csv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(Localization::LoadCSV(text.str()));
        Localization::set_language(u"English");
        // The session has to exist before the selected orbium can be stored in it a few lines
        // below.
        gv::Create();
        auto base = std::make_shared<Orbium>();
        base->Id = std::string("601");
        // Orbium 601 is the one being strengthened. A cell made with this id takes the base look,
        // and the tests use other ids, such as 603 or 345, for the rest.
        gv::Instance()->CustomSelectedOrbium = base;
        // The orbium icons are there already (no download).
        AssetBundleHelper::AtlasCaches()["ob1"] = GameObject::Create(System::String(u"Icons"))->AddComponent<UIAtlas>();

        // The cell as its prefab holds it: the veils and marks off, the pick sprite names for five picks.
        const Obj<GameObject> cell = GameObject::Create(System::String(u"UI_StrengthenOrbiumItem"));
        const Obj<UI_StrengthenOrbiumItem> item = cell->AddComponent<UI_StrengthenOrbiumItem>();
        item->iconBg = Child(cell, u"IconBg")->AddComponent<UISprite>();
        item->icon = Child(cell, u"Icon");
        item->icon->AddComponent<UISprite>();
        item->isEquip = Child(cell, u"Equip", false);
        item->isProtect = Child(cell, u"Protect", false);
        item->isNew = Child(cell, u"New", false);
        item->rarity = Child(cell, u"Rarity")->AddComponent<UISprite>();
        item->name = Child(cell, u"Name")->AddComponent<UILabel>();
        item->level = Child(cell, u"Level")->AddComponent<UILabel>();
        item->cost = Child(cell, u"Cost")->AddComponent<UILabel>();
        item->baseFilter = Child(cell, u"BaseFilter", false);
        item->selectFilter = Child(cell, u"SelectFilter", false);
        item->protectFilter = Child(cell, u"ProtectFilter", false);
        item->baseIcon = Child(cell, u"BaseIcon", false)->AddComponent<UISprite>();
        item->selectIcon = Child(cell, u"SelectIcon", false)->AddComponent<UISprite>();
        // Pick numbers start at 1 while the array starts at 0: pick 3 shows "pick3", the element
        // at index 2. With five names, 5 is the highest pick the cases use.
        item->selectIconName = MakeRef<System::Array<System::String>>(
            std::initializer_list<System::String>{u"pick1", u"pick2", u"pick3", u"pick4", u"pick5"});
        // Registered only once all its parts are in place, since the cells the tests make through
        // create start from this prefab.
        RegisterPrefab("Prefabs/UI/UI_StrengthenOrbiumItem", cell);

        const Obj<GameObject> costume = GameObject::Create(System::String(u"UI_SelectCostumeItem"));
        const Obj<UI_SelectCostumeItem> entry = costume->AddComponent<UI_SelectCostumeItem>();
        entry->icon = Child(costume, u"Icon")->AddComponent<UISprite>();
        entry->name = Child(costume, u"Name")->AddComponent<UILabel>();
        entry->newObject = Child(costume, u"New"); // on in the prefab: made entries start without it
        RegisterPrefab("Prefabs/UI/UI_SelectCostumeItem", costume);

        // Screen and grid are made anew for each test, so the recorded messages start out empty.
        screen = GameObject::Create(System::String(u"Screen"))->AddComponent<OrbiumCellScreen>();
        grid = GameObject::Create(System::String(u"Grid"));
    }
    void TearDown() override {
        // The atlas cache is reached through a static call and isn't owned by the fixture, so the
        // icon added in SetUp would otherwise still be there for the next test.
        AssetBundleHelper::AtlasCaches().clear();
        gv::Destroy();
        Localization::Clear();
        GridTest::TearDown();
    }

    // Makes a cell through create, as the tests need it: under the grid, reporting to the screen.
    // Only the id, favourite flag, cost and place vary; name, level 2 and maximum 4 are fixed,
    // which gives "Blue orb" and "Lv 2 of 4". The result can be checked for null before use.
    Obj<UI_StrengthenOrbiumItem> Make(const std::string& id, bool favourite, int64_t cost, int32_t index = 0) {
        Orbium o;
        o.Id = id;
        o.OrbiumId = std::string("1");
        o.Name = "305"; // "Blue orb"
        o.set_AssetName("ob1");
        o.Protected = favourite;
        o.Level = 2;
        o.MaxLevel = 4;
        o.StrengthenCost = cost;
        return UI_StrengthenOrbiumItem::create(grid, screen->gameObject(), o, index);
    }

    Obj<OrbiumCellScreen> screen;
    Obj<GameObject> grid;
};

// Goes through the looks a cell can have and checks that the tap agrees with each one: a plain
// cell asks to be added, a picked one to be removed, and the base and a favourite send nothing.
TEST_F(OrbiumStrengthenItemTest, ACellShowsWhatItsOrbiumIsAndItsPickAndItsTapFollows) {
    struct Case {
        const char* what;
        const char* id;
        bool favourite;
        int32_t pick;
        // One baseLook flag stands for three things that must change together: IsBase, the base
        // filter and the base icon.
        bool baseLook, protectVeil, pickVeil;
        const char* pickSprite; // shown on the pick mark; null when the mark is off
        const char* heard;      // the tap's message; null for none
    };
    // Being the base outranks being a favourite: 601 with the favourite flag set shows the base
    // look and no protect veil. A pick of -1 isn't passed to the cell; it selects the
    // picked-then-released path in the loop.
    const Case cases[] = {
        {"plain", "603", false, 0, false, false, false, nullptr, "add"},
        {"favourite", "605", true, 0, false, true, false, nullptr, nullptr},
        {"the base", "601", false, 0, true, false, false, nullptr, nullptr},
        {"the base, a favourite", "601", true, 0, true, false, false, nullptr, nullptr},
        {"first pick", "603", false, 1, false, false, true, "pick1", "remove"},
        {"third pick", "603", false, 3, false, false, true, "pick3", "remove"},
        {"fifth pick", "603", false, 5, false, false, true, "pick5", "remove"},
        {"picked, then out", "603", false, -1, false, false, false, nullptr, "add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Obj<UI_StrengthenOrbiumItem> cell = Make(c.id, c.favourite, 40);
        ASSERT_NE(cell, nullptr);
        // Setting 0 after 2 must undo the veil and the mark as well as the number, so the cell
        // looks plain and its next tap sends "add" again. A pick of 0 in the table makes no call
        // at all and tests the cell as it was made.
        if (c.pick < 0) { // picked as second, then taken out again
            cell->setSelectNumber(2);
            cell->setSelectNumber(0);
        } else if (c.pick > 0) {
            cell->setSelectNumber(c.pick);
        }
        EXPECT_EQ(cell->IsBase, c.baseLook);
        EXPECT_EQ(cell->baseFilter->activeSelf(), c.baseLook);
        EXPECT_EQ(cell->baseIcon->gameObject()->activeSelf(), c.baseLook);
        EXPECT_EQ(cell->protectFilter->activeSelf(), c.protectVeil);
        EXPECT_EQ(cell->selectFilter->activeSelf(), c.pickVeil);
        EXPECT_EQ(cell->selectIcon->gameObject()->activeSelf(), c.pickSprite != nullptr);
        // The sprite name is compared only while the mark is shown; a hidden mark may keep any
        // name.
        if (c.pickSprite != nullptr) {
            EXPECT_EQ(U(cell->selectIcon->spriteName()), c.pickSprite);
        }

        // All cases share one screen, so messages from earlier cells are dropped before the tap is
        // counted.
        screen->heard.clear();
        cell->onClick_StrengthenOrbiumItem();
        if (c.heard == nullptr) {
            EXPECT_TRUE(screen->heard.empty());
        } else {
            // An ASSERT, because the next lines read element 0, which doesn't exist when no
            // message came.
            ASSERT_EQ(screen->heard.size(), 1u);
            EXPECT_EQ(screen->heard[0].message, c.heard);
            EXPECT_EQ(screen->heard[0].from, cell->gameObject());
        }
        // Removes the cell at once, so the next case doesn't start with earlier cells still
        // around.
        GameObject::DestroyImmediate(cell->gameObject());
    }
}

// A material sale row made for the list: named by its place and row as the orbium cells are, and its target set
// before the fill, so the fill's report of no change (0) reaches the screen.
TEST_F(OrbiumStrengthenItemTest, AMaterialSaleRowIsNamedByItsPlaceAndReportsItsFillToTheScreen) {
    const Obj<GameObject> prefab = GameObject::Create(System::String(u"UI_MultiSellMaterialItem"));
    const Obj<UI_MultiSellMaterialItem> shape = prefab->AddComponent<UI_MultiSellMaterialItem>();
    // The icon already shows the material's, so no download starts.
    shape->icon = Child(prefab, u"Icon");
    shape->icon->AddComponent<UISprite>()->set_spriteName(System::String(u"ic3010"));
    RegisterPrefab("Prefabs/UI/UI_MultiSellMaterialItem", prefab);
    Tovrin1::Model::Item sand;
    sand.Id = std::string("3010");
    sand.set_AssetName(std::string("ic3010"));
    sand.Price = 300;
    sand.Count = 7;
    // The last argument is the place, written with three digits in front of the item's id: 7 and
    // "3010" give "007_3010".
    const Obj<UI_MultiSellMaterialItem> row = UI_MultiSellMaterialItem::create(grid, screen->gameObject(), sand, 7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(U(row->gameObject()->name()), "007_3010");
    // Compares the whole list, so a missing report, a second one or a change other than 0 all
    // fail.
    EXPECT_EQ(screen->changes, std::vector<int64_t>{0});
}

// A fill leaves the pick veil and mark as they are; only the screen's numbering moves them.
TEST_F(OrbiumStrengthenItemTest, AFillLeavesThePickVeilToTheScreen) {
    const Obj<UI_StrengthenOrbiumItem> cell = Make("345", false, 1200);
    ASSERT_NE(cell, nullptr);
    cell->setSelectNumber(2);
    Orbium o;
    o.Id = std::string("346");
    o.OrbiumId = std::string("1");
    o.set_AssetName("ob1");
    // Fills the existing cell directly with another orbium instead of going through create. The
    // cell holds pick 2 at this point, and the fill must not clear it.
    cell->setOrbiumData(o);
    EXPECT_TRUE(cell->selectFilter->activeSelf());
    EXPECT_TRUE(cell->selectIcon->gameObject()->activeSelf());
    EXPECT_EQ(U(cell->selectIcon->spriteName()), "pick2");
}

TEST_F(OrbiumStrengthenItemTest, ACellIsNamedByItsPlaceAndRowAndShowsItsCostInKor) {
    // Place 7 and id 345 give the name "007_345", and the cost 1200 gets a thousands separator.
    const Obj<UI_StrengthenOrbiumItem> cheap = Make("345", false, 1200, 7);
    ASSERT_NE(cheap, nullptr);
    EXPECT_EQ(U(cheap->gameObject()->name()), "007_345");
    EXPECT_EQ(U(cheap->cost->text()), "1,200 KOR");
    EXPECT_EQ(U(cheap->name->text()), "Blue orb");
    EXPECT_EQ(U(cheap->level->text()), "Lv 2 of 4");
    // A cost past the 32-bit range is shown whole.
    const Obj<UI_StrengthenOrbiumItem> dear = Make("346", false, 3000000000LL, 8);
    // 3,000,000,000 is above the signed 32-bit maximum of 2,147,483,647; narrowed to 32 bits it
    // would typically come out as -1,294,967,296.
    EXPECT_EQ(U(dear->cost->text()), "3,000,000,000 KOR");
}

TEST_F(OrbiumStrengthenItemTest, ACostumeEntryIsMadeUnderItsParentAndItsTapNamesItself) {
    const Obj<UI_SelectCostumeItem> entry = UI_SelectCostumeItem::create(grid, screen->gameObject());
    ASSERT_NE(entry, nullptr);
    // Unlike the orbium cells, the entry has no place or id in its name.
    EXPECT_EQ(U(entry->gameObject()->name()), "UI_SelectCostumeItem");
    EXPECT_EQ(entry->transform()->parent(), grid->transform());
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    EXPECT_EQ(entry->Target, screen->gameObject());
    // The prefab's mark is on, so finding it off shows that making the entry turned it off.
    EXPECT_FALSE(entry->newObject->activeSelf());
    entry->onClick_SelectCostumeItem();
    ASSERT_EQ(screen->heard.size(), 1u);
    EXPECT_EQ(screen->heard[0].message, "costume");
    // The sender must be the made entry and not the prefab it came from.
    EXPECT_EQ(screen->heard[0].from, entry->gameObject());
}

} // namespace

} // namespace ModelDisplayTests
