// The lists' own sort and filter windows, each opened on a window object inside a host: the options it builds (their
// values in order, the label keys shown, the option prefab), what a tap sends the host, a second opening leaving one
// set, and the favourite-first switches. The windows store nothing, so no preference entry may appear. And the veyl
// stone list's placeholder entry.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/script/api/PlayerPrefs.h"
#include "game/custom/CustomOptionWindows.h"
#include "game/custom/UI_Custom_VeylCompose_SelectVeylStone.h"
#include "game/custom/UI_VeylComposeOrbiumItem.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/screens/SocialOptionWindows.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {

// A host as far as the windows see it: every message it gets, with its value as a number (-1 for none).
class OptionHostProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(OptionHostProbe, MyScriptBehaviour)
public:
    // The two lists run in parallel: record appends to both, so values[i] belongs to messages[i].
    // A test that compares the values has to clear both lists first, or the entries of an earlier
    // window stay in front.
    std::vector<std::string> messages;
    std::vector<int32_t> values;

    // The value arrives as a plain object, so this one handler serves sort windows of every kind,
    // and the filter handler below takes both material and item kinds.
    void onChangeActiveSort(Ref<System::Object> value) { record("onChangeActiveSort", value); }
    void onChangeActiveFilter(Ref<System::Object> value) { record("onChangeActiveFilter", value); }
    void onClick_SortPriorFavoriteOn() { record("onClick_SortPriorFavoriteOn", nullptr); }
    void onClick_SortPriorFavoriteOff() { record("onClick_SortPriorFavoriteOff", nullptr); }

private:
    // The cast yields null for a missing value and also for a box that is not a Boxed<int32_t>,
    // and both are recorded as -1. No expected value is -1, so neither can pass for the value of a
    // tap.
    void record(const char* message, const Ref<System::Object>& value) {
        messages.push_back(message);
        const auto* boxed = dynamic_cast<const System::Boxed<int32_t>*>(value.Get());
        values.push_back(boxed != nullptr ? boxed->value : -1);
    }
};

TAVRO_REGISTER_SCRIPT_CLASS(OptionHostProbe, "CustomTests", "Tovrin1.dll") {
    // The windows reach these handlers by name, so a handler added to the probe has to be listed
    // here as well.
    klass.Methods<&OptionHostProbe::onChangeActiveSort, &OptionHostProbe::onChangeActiveFilter,
                  &OptionHostProbe::onClick_SortPriorFavoriteOn, &OptionHostProbe::onClick_SortPriorFavoriteOff>();
}

namespace {

using S = GridBase::SortType;
using M = GridBase::MaterialFilterType;
using I = GridBase::ItemFilterType;

// Passing false keeps the child's local placement under its new parent in place of its world
// position.
Obj<GameObject> Child(const Obj<GameObject>& parent, const std::string& name) {
    Obj<GameObject> go = GameObject::Create(System::String(name.c_str()));
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// What a window is given by its prefab: the column it fills, its host, and the grid and label of a favourite switch.
struct Wiring {
    // Within a test the host stays the same, while the column, the grid and the label are new for
    // each window made.
    Obj<GameObject> column, host, grid;
    Obj<UILabel> favorite;
};

class OptionWindowsTest : public GridTest {
protected:
    // The option prefabs are registered before any window is made, because a window builds its
    // options from them as soon as it is activated.
    void SetUp() override {
        GridTest::SetUp();
        // Each option prefab carries a marker child named after it, so a cell tells which prefab it came from.
        for (const char* prefab :
             {"UI_WeaponFilterItem", "UI_MaterialFilterItem", "UI_FriendSortItem", "UI_GiftFilterItem"}) {
            Obj<GameObject> item = GameObject::Create(System::String(prefab));
            Obj<UI_FilterItem> cell = item->AddComponent<UI_FilterItem>();
            cell->label = Child(item, "Label")->AddComponent<UILabel>();
            // The built cells are renamed "Sort" or "Filter", so the prefab's own name is lost on
            // them. The name of a child is not touched, and the test looks it up with Find.
            Child(item, prefab);
            RegisterPrefab(std::string("Prefabs/UI/") + prefab, item);
        }
        // One host serves the whole test. The windows hang under it and send to it, so its record
        // grows from window to window until a test clears it.
        host = GameObject::Create(System::String("Host"))->AddComponent<OptionHostProbe>();
    }

    // A window object `name` under the host, inactive as its prefab holds it, with its column and (for a favourite
    // switch) a grid of kind Grid and a label showing "prefab".
    template <class Window, class Grid = OrbiumGrid>
    Obj<Window> MakeWindow(const std::function<void(Window&, const Wiring&)>& wire) {
        Obj<GameObject> go = Child(host->gameObject(), "Window");
        // The object is switched off before the component is added, so the window does not open
        // yet. By the time a test activates it, the wire function has filled its fields; opened at
        // once, it would have no column to fill and no host to tell.
        go->SetActive(false);
        Obj<Window> window = go->AddComponent<Window>();
        Wiring w;
        w.column = Child(go, "Column");
        w.column->AddComponent<UIGrid>();
        w.host = host->gameObject();
        // A grid and a label are made for each window, and the wire function hands over only what
        // that window has fields for. The grid travels as a plain object, so the compiler cannot
        // notice a wrong kind: Grid has to be the kind whose flag the window switches.
        w.grid = MakeGrid<Grid>("ListGrid")->gameObject();
        w.favorite = Child(go, "Favorite")->AddComponent<UILabel>();
        // A marker text: a label that still reads "prefab" later on has not been written by the
        // window.
        w.favorite->set_text(System::String("prefab"));
        wire(*window, w);
        // The fixture remembers the latest window only. Cells reads this column, so a test that
        // needs an earlier window's objects has to copy the wiring before making the next one.
        wiring = w;
        return window;
    }

    // The column's active cells.
    std::vector<Obj<UI_FilterItem>> Cells() const {
        // Goes through the column in child order, which is the order the expected values are
        // compared in. Inactive children are passed over because a reopened window's old cells
        // remain children until the frame ends.
        std::vector<Obj<UI_FilterItem>> cells;
        Obj<Transform> t = wiring.column->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf())
                cells.push_back(t->GetChild(i)->GetComponent<UI_FilterItem>());
        return cells;
    }

    Obj<OptionHostProbe> host;
    Wiring wiring;
};

// The value a cell carries, whichever kind of option it is.
int32_t ValueOf(const UI_FilterItem& cell, char kind) {
    // A cell has a field for each kind of option, and the letter says which one the window fills.
    // Any letter other than 'S' or 'M' reads the item kind.
    return kind == 'S' ? int32_t(cell.sort) : kind == 'M' ? int32_t(cell.materialType) : int32_t(cell.itemType);
}

// One window with all that is expected of it. The test indexes values and keys by the same cell
// number, so the two lists must be equally long.
struct Case {
    const char* window;
    // A function and not a finished window, so that each window is made when its turn comes.
    // Making them all in advance would leave the fixture's wiring at the last one, and Cells would
    // read the wrong column.
    std::function<Obj<TavroEngine::GameObject>()> open; // makes the window, inactive
    char kind;                                          // 'S' sort keys, 'M' material kinds, 'I' item kinds
    // The numbers belong to a different enumeration for each kind: 1 is labelled rarity in a sort
    // window, general in the material filter and gem in the gift filter.
    std::vector<int32_t> values;                        // in the order offered
    std::vector<const char*> keys;
    // The name of the marker child to find on each cell, not the name of the cell itself.
    const char* prefab;
    const char* cellName;
    const char* message;
};

} // namespace

// Each window goes through the same steps: open, check the cells in order, tap each one, reopen.
// For UI_UnlockWeaponSortWindow this means three cells with the values 1, 11 and 12, and then
// three onChangeActiveSort messages carrying the same three numbers.
TEST_F(OptionWindowsTest, EachWindowOffersItsOptionsAndForwardsATap) {
    // The windows are wired by field name alone, so one generic lambda serves every window type
    // that has these fields, and a window lacking one of them fails to compile.
    auto sortParent = [](auto& w, const Wiring& x) { w.sortParent = x.column, w.target = x.host; };
    // The orbium windows also take the list's grid and the favourite label, under the names
    // sortTarget and favoriteValue.
    auto orbium = [](auto& w, const Wiring& x) {
        w.sortParent = x.column, w.target = x.host, w.sortTarget = x.grid, w.favoriteValue = x.favorite;
    };
    // Here the column's field is filterParent. UI_FriendSortWindow is wired this way too, although
    // what it offers are sort keys.
    auto filterParent = [](auto& w, const Wiring& x) { w.filterParent = x.column, w.target = x.host; };
    // The last case has empty lists: that window must open without building a cell. Its prefab,
    // cell name and message are then never compared with anything.
    const std::vector<Case> cases = {
        {"UI_UnlockWeaponSortWindow",
         [&] { return MakeWindow<UI_UnlockWeaponSortWindow>(sortParent)->gameObject(); },
         'S',
         {1, 11, 12},
         {"Label_Sort_Rarity", "Label_Sort_AttackPower", "Label_Sort_AttackingSpeed"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_SelectOrbiumSortWindow",
         [&] { return MakeWindow<UI_SelectOrbiumSortWindow>(orbium)->gameObject(); },
         'S',
         {10, 1, 8, 14},
         {"Label_Sort_GetTiming", "Label_Sort_Rarity", "Label_Sort_Level", "Label_Sort_Category"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_SellOrbiumSortWindow",
         [&] { return MakeWindow<UI_SellOrbiumSortWindow>(orbium)->gameObject(); },
         'S',
         {1, 14, 21},
         {"Label_Sort_Rarity", "Label_Sort_Category", "Label_Sort_Price"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_StrengthenOrbiumSortWindow",
         [&] { return MakeWindow<UI_StrengthenOrbiumSortWindow>(orbium)->gameObject(); },
         'S',
         {10, 1, 8, 14},
         {"Label_Sort_GetTiming", "Label_Sort_Rarity", "Label_Sort_Level", "Label_Sort_Category"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_SellMaterialSortWindow",
         [&] { return MakeWindow<UI_SellMaterialSortWindow>(sortParent)->gameObject(); },
         'S',
         {1, 14, 21},
         {"Label_Sort_Rarity", "Label_Sort_Category", "Label_Sort_Price"},
         "UI_MaterialFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_StrengthenBikeSortWindow",
         [&] {
             // The bike window has its own names for the grid and the label, bikeParent and
             // favoriteOnOff, so the orbium wiring does not fit it.
             return MakeWindow<UI_StrengthenBikeSortWindow, BikeGrid>([](auto& w, const Wiring& x) {
                        w.sortParent = x.column, w.target = x.host, w.bikeParent = x.grid, w.favoriteOnOff = x.favorite;
                    })
                 ->gameObject();
         },
         'S',
         {10, 1, 8, 17, 18, 19, 20},
         {"Label_Sort_GetTiming", "Label_Sort_Rarity", "Label_Sort_Level", "Label_Sort_HitPoint", "Label_Sort_Handling",
          "Label_Sort_Acceleration", "Label_Sort_Defence"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_StrengthenWeaponSortWindow",
         [&] {
             // Like the bike window except that the grid goes into weaponParent and has to be a
             // StrengthenWeaponGrid.
             return MakeWindow<UI_StrengthenWeaponSortWindow, StrengthenWeaponGrid>([](auto& w, const Wiring& x) {
                        w.sortParent = x.column, w.target = x.host, w.weaponParent = x.grid,
                        w.favoriteOnOff = x.favorite;
                    })
                 ->gameObject();
         },
         'S',
         {10, 1, 8, 11, 12},
         {"Label_Sort_GetTiming", "Label_Sort_Rarity", "Label_Sort_Level", "Label_Sort_AttackPower",
          "Label_Sort_AttackingSpeed"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_ChangeEquipWeaponSortWindow",
         [&] {
             // The options are the same five as in the strengthen window, in the same order; what
             // differs is the kind of grid, a ChangeEquipWeaponGrid.
             return MakeWindow<UI_ChangeEquipWeaponSortWindow, ChangeEquipWeaponGrid>([](auto& w, const Wiring& x) {
                        w.sortParent = x.column, w.target = x.host, w.weaponParent = x.grid,
                        w.favoriteOnOff = x.favorite;
                    })
                 ->gameObject();
         },
         'S',
         {10, 1, 8, 11, 12},
         {"Label_Sort_GetTiming", "Label_Sort_Rarity", "Label_Sort_Level", "Label_Sort_AttackPower",
          "Label_Sort_AttackingSpeed"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_CreateBikeSortWindow",
         [&] { return MakeWindow<UI_CreateBikeSortWindow>(sortParent)->gameObject(); },
         'S',
         {1, 17, 18, 19, 20},
         {"Label_Sort_Rarity", "Label_Sort_HitPoint", "Label_Sort_Handling", "Label_Sort_Acceleration",
          "Label_Sort_Defence"},
         "UI_WeaponFilterItem",
         "Sort",
         "onChangeActiveSort"},
        {"UI_SelectMaterialFilterWindow",
         [&] { return MakeWindow<UI_SelectMaterialFilterWindow>(filterParent)->gameObject(); },
         'M',
         {0, 1, 2, 3},
         {"Label_Filter_Material_All", "Label_Filter_Material_General", "Label_Filter_Material_Weapon",
          "Label_Filter_Material_Bike"},
         "UI_MaterialFilterItem",
         "Filter",
         "onChangeActiveFilter"},
        {"UI_FriendSortWindow",
         [&] { return MakeWindow<UI_FriendSortWindow>(filterParent)->gameObject(); },
         'S',
         {6, 5, 8},
         {"Label_Sort_Entry", "Label_Sort_Login", "Label_Sort_Level"},
         "UI_FriendSortItem",
         "Sort",
         "onChangeActiveSort"},
        // Costumes, consumables and icons are never offered; the crystal is labelled a gem.
        {"UI_GiftFilterWindow",
         [&] { return MakeWindow<UI_GiftFilterWindow>(filterParent)->gameObject(); },
         'I',
         {10, 1, 0, 5, 4, 3, 8, 9},
         {"Label_Filter_Item_None", "Label_Filter_Item_Gem", "Label_Filter_Item_Kor", "Label_Filter_Item_Weapon",
          "Label_Filter_Item_Bike", "Label_Filter_Item_Orbium", "Label_Filter_Item_Material",
          "Label_Filter_Item_Supporter"},
         "UI_GiftFilterItem",
         "Filter",
         "onChangeActiveFilter"},
        {"UI_MultiSellMaterialFilterWindow",
         [&] { return MakeWindow<UI_MultiSellMaterialFilterWindow>(filterParent)->gameObject(); },
         'M',
         {},
         {},
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // All cases share one host, so both of its lists are emptied; otherwise the taps of the
        // previous window would be compared as well.
        host->messages.clear();
        host->values.clear();
        Obj<GameObject> window = c.open();
        // Activating the object is what opens the window and builds its options.
        window->SetActive(true);
        std::vector<Obj<UI_FilterItem>> cells = Cells();
        // Ends the test on a mismatch, since the loop below indexes the expected values and keys
        // by cell and one cell too many would read past their end.
        ASSERT_EQ(cells.size(), c.values.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ValueOf(*cells[i], c.kind), c.values[i]);
            EXPECT_EQ(cells[i]->label->text().ToUTF8(), c.keys[i]);
            EXPECT_EQ(cells[i]->gameObject()->name().ToUTF8(), c.cellName);
            EXPECT_NE(cells[i]->transform()->Find(System::String(c.prefab)), nullptr) << "the option prefab";
            // The cells are tapped in the order they stand, so after the loop the host's record
            // can be compared with the expected values as a whole.
            cells[i]->onClick_Filter();
        }
        // The expected list is one message repeated once per option, such as four times
        // onChangeActiveFilter for the material filter. With no options it is empty, so the host
        // must have heard nothing.
        EXPECT_EQ(host->messages, std::vector<std::string>(c.values.size(), c.message));
        EXPECT_EQ(host->values, c.values) << "each tap sends its value as its enumeration";
        EXPECT_TRUE(window->activeSelf()) << "a window does not close itself";

        // Opened again: the old set is off at once and gone at the end of the frame.
        window->SetActive(false);
        window->SetActive(true);
        // Cells counts active children only. Reopening a window of three options leaves six
        // children in the column until the frame ends, three of them off, and this must still come
        // to three.
        EXPECT_EQ(Cells().size(), c.values.size());
        Step();
        // childCount includes inactive children, so an old set that was merely switched off and
        // not removed would show here.
        EXPECT_EQ(wiring.column->transform()->childCount(), int32_t(c.values.size()));
        window->SetActive(false);
    }
    // Looked at once after all the windows, because a stored entry would stay in the preferences
    // whichever window had written it.
    for (const char* key : {"HaveMaterialsort_type1", "HaveOrbiumsort_type1", "HaveWeaponsort_type1",
                            "HaveBikesort_type1", "CreateWeaponsort_type1"})
        EXPECT_FALSE(TavroEngine::PlayerPrefs::HasKey(System::String(key))) << key << ": the windows store nothing";
}

// Each window is opened on a fresh grid whose flag starts off. A toggle is checked in two places,
// the flag on the grid and the text of the label, while the separate on and off buttons are
// checked by what reaches the host or by nothing changing.
TEST_F(OptionWindowsTest, FavouriteSwitchesFlipTheGridFlagAndItsLabel) {
    // The orbium windows write the label on opening; the bike and weapon strengthen windows only after a toggle.
    Obj<UI_StrengthenOrbiumSortWindow> orbium = MakeWindow<UI_StrengthenOrbiumSortWindow>([](auto& w, const Wiring& x) {
        w.sortParent = x.column, w.target = x.host, w.sortTarget = x.grid, w.favoriteValue = x.favorite;
    });
    // The next MakeWindow call overwrites the fixture's wiring; this copy keeps hold of the orbium
    // window's own grid and label.
    const Wiring orbiumWiring = wiring;
    orbium->gameObject()->SetActive(true);
    Obj<OrbiumGrid> orbiumGrid = orbiumWiring.grid->GetComponent<OrbiumGrid>();
    // The flag is still off, so opening alone has replaced the marker text "prefab" with the off
    // key.
    EXPECT_EQ(orbiumWiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOff");
    orbium->onClick_Favorite();
    EXPECT_TRUE(orbiumGrid->FavoritePrior);
    EXPECT_EQ(orbiumWiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOn");
    orbium->gameObject()->SetActive(false);
    orbium->gameObject()->SetActive(true);
    EXPECT_EQ(orbiumWiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOn") << "the flag outlives the window";
    orbium->onClick_Favorite();
    EXPECT_FALSE(orbiumGrid->FavoritePrior);
    EXPECT_EQ(orbiumWiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOff");

    Obj<UI_StrengthenWeaponSortWindow> weapon =
        MakeWindow<UI_StrengthenWeaponSortWindow, StrengthenWeaponGrid>([](auto& w, const Wiring& x) {
            w.sortParent = x.column, w.target = x.host, w.weaponParent = x.grid, w.favoriteOnOff = x.favorite;
        });
    weapon->gameObject()->SetActive(true);
    // The wiring is the weapon window's by now, so this is its grid and not the orbium one.
    Obj<StrengthenWeaponGrid> weaponGrid = wiring.grid->GetComponent<StrengthenWeaponGrid>();
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "prefab");
    weapon->onClick_FavoriteOn();
    weapon->onClick_FavoriteOff();
    EXPECT_FALSE(weaponGrid->FavoritePrior) << "its on and off buttons change nothing";
    // The marker text is still there, so neither button has written the label either.
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "prefab");
    weapon->onClick_Favorite();
    EXPECT_TRUE(weaponGrid->FavoritePrior);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOn");
    weapon->onClick_Favorite();
    EXPECT_FALSE(weaponGrid->FavoritePrior);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOff");

    Obj<UI_StrengthenBikeSortWindow> bike =
        MakeWindow<UI_StrengthenBikeSortWindow, BikeGrid>([](auto& w, const Wiring& x) {
            w.sortParent = x.column, w.target = x.host, w.bikeParent = x.grid, w.favoriteOnOff = x.favorite;
        });
    bike->gameObject()->SetActive(true);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "prefab");
    bike->onClick_Favorite();
    EXPECT_TRUE(wiring.grid->GetComponent<BikeGrid>()->FavoritePrior);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOn");

    // The preset weapon choice's window: its on and off buttons are the host's messages, its toggle the flag of the
    // ChangeEquipWeaponGrid it is given (the label written only after a toggle).
    Obj<UI_ChangeEquipWeaponSortWindow> change =
        MakeWindow<UI_ChangeEquipWeaponSortWindow, ChangeEquipWeaponGrid>([](auto& w, const Wiring& x) {
            w.sortParent = x.column, w.target = x.host, w.weaponParent = x.grid, w.favoriteOnOff = x.favorite;
        });
    change->gameObject()->SetActive(true);
    Obj<ChangeEquipWeaponGrid> changeGrid = wiring.grid->GetComponent<ChangeEquipWeaponGrid>();
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "prefab");
    // Drops whatever earlier windows sent, so that the list compared below holds the messages of
    // these two buttons alone.
    host->messages.clear();
    change->onClick_FavoriteOn();
    change->onClick_FavoriteOff();
    EXPECT_EQ(host->messages,
              (std::vector<std::string>{"onClick_SortPriorFavoriteOn", "onClick_SortPriorFavoriteOff"}));
    // The buttons only told the host, so the grid's flag has not moved. This grid spells the field
    // favoritePrior, where the other grids have FavoritePrior.
    EXPECT_FALSE(changeGrid->favoritePrior);
    change->onClick_Favorite();
    EXPECT_TRUE(changeGrid->favoritePrior);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOn");
    change->onClick_Favorite();
    EXPECT_FALSE(changeGrid->favoritePrior);
    EXPECT_EQ(wiring.favorite->text().ToUTF8(), "Label_Common_FavoriteOff");

    // The bike designs' picker: its favourite buttons send nothing.
    Obj<UI_CreateBikeSortWindow> create = MakeWindow<UI_CreateBikeSortWindow>(
        [](auto& w, const Wiring& x) { w.sortParent = x.column, w.target = x.host; });
    create->gameObject()->SetActive(true);
    // The host still holds the two messages of the window before, and without this the check for
    // an empty list would fail.
    host->messages.clear();
    create->onClick_FavoriteOn();
    create->onClick_FavoriteOff();
    EXPECT_TRUE(host->messages.empty());

    // The weapon designs' window leaves the flag to its host.
    Obj<UI_UnlockWeaponSortWindow> unlock = MakeWindow<UI_UnlockWeaponSortWindow>(
        [](auto& w, const Wiring& x) { w.sortParent = x.column, w.target = x.host; });
    unlock->gameObject()->SetActive(true);
    host->messages.clear();
    unlock->onClick_FavoriteOn();
    unlock->onClick_FavoriteOff();
    // This window was wired without a grid or a label, so the two messages, in the order of the
    // presses, are what its buttons are judged by.
    EXPECT_EQ(host->messages,
              (std::vector<std::string>{"onClick_SortPriorFavoriteOn", "onClick_SortPriorFavoriteOff"}));
}

} // namespace ModelDisplayTests

namespace ModelDisplayTests {

// A veyl stone or orbium list entry made as a placeholder holds its row and nothing else: never selectable, so a tap
// on it sends nothing; the full entry of the same row is selectable and reports itself. Both are made as objects
// named by their place and the row's id.
class StonePickProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(StonePickProbe, MyScriptBehaviour)
public:
    int32_t picks = 0;
    // Adds 1 for a real entry and 0 for null, so a message that carries no entry does not count as
    // a pick.
    void selectOrbiumItem(Obj<UI_VeylComposeVeylStoneItem> item) { picks += item != nullptr; }
};
TAVRO_REGISTER_SCRIPT_CLASS(StonePickProbe, "CustomTests", "Tovrin1.dll") {
    klass.Method<&StonePickProbe::selectOrbiumItem>();
}
// Both kinds of entry send a message of the same name but pass their own type, so each kind gets
// its own probe on its own object.
class OrbiumPickProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(OrbiumPickProbe, MyScriptBehaviour)
public:
    int32_t picks = 0;
    void selectOrbiumItem(Obj<UI_VeylComposeOrbiumItem> item) { picks += item != nullptr; }
};
TAVRO_REGISTER_SCRIPT_CLASS(OrbiumPickProbe, "CustomTests", "Tovrin1.dll") {
    klass.Method<&OrbiumPickProbe::selectOrbiumItem>();
}

class VeylStoneItemTest : public GridTest {
protected:
    // A full entry prefab with its icon sprite.
    template <class Item> void RegisterEntry(const char* path, const char* name) {
        Obj<GameObject> full = GameObject::Create(System::String(name));
        Obj<GameObject> icon = GameObject::Create(System::String("Icon"));
        icon->transform()->SetParent(full->transform(), false);
        Obj<UISprite> sprite = icon->AddComponent<UISprite>();
        // One entry class keeps its icon as a sprite and another as an object. The type of the
        // field picks the branch at compile time, and the branch not taken is discarded inside the
        // template, so the assignment that does not fit is never compiled. The component is added
        // within the branch, once either way.
        if constexpr (std::is_same_v<decltype(Item::icon), Obj<UISprite>>)
            full->AddComponent<Item>()->icon = sprite;
        else
            full->AddComponent<Item>()->icon = icon;
        RegisterPrefab(path, full);
    }
};

// Each row is made twice through create, first as a placeholder and then as the full entry. The
// object name is the place in three digits and the row's id, so place 3 with id 4010 gives
// "003_4010", and place 5 with id 702 gives "005_702".
TEST_F(VeylStoneItemTest, PlaceholdersHoldTheirRowAndAreNeverPicked) {
    RegisterPrefab("Prefabs/UI/UI_DummyItem", GameObject::Create(System::String("UI_DummyItem")));
    RegisterEntry<UI_VeylComposeVeylStoneItem>("Prefabs/UI/UI_VeylComposeVeylStoneItem", "UI_VeylComposeVeylStoneItem");
    RegisterEntry<UI_VeylComposeOrbiumItem>("Prefabs/UI/UI_VeylComposeOrbiumItem", "UI_VeylComposeOrbiumItem");
    Obj<GameObject> parent = GameObject::Create(System::String("Grid"));

    Obj<StonePickProbe> stones = GameObject::Create(System::String("Screen"))->AddComponent<StonePickProbe>();
    Tovrin1::Model::Item stone;
    stone.Id = std::string("4010");
    stone.VeylCatalystType = decltype(stone.VeylCatalystType)(1); // a veyl stone
    stone.Count = 2;
    stone.NeedCount = 1;
    // The placeholder has to come first, because the probe's count adds up over both turns: it is
    // 0 after the placeholder's tap and 1 after the full entry's. The other way round it would
    // already stand at 1 when the placeholder is checked.
    for (const bool isDummy : {true, false}) {
        SCOPED_TRACE(isDummy);
        const Obj<GameObject> go = UI_VeylComposeVeylStoneItem::create(parent, stones->gameObject(), stone, 3, isDummy);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name().ToUTF8(), "003_4010");
        // A placeholder carries the same component as the full entry, which is how it can be asked
        // for its row.
        const Obj<UI_VeylComposeVeylStoneItem> entry = go->GetComponent<UI_VeylComposeVeylStoneItem>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->IsDummy, isDummy);
        // Asserted before the next line reads the id through it.
        ASSERT_NE(entry->MaterialData(), nullptr);
        EXPECT_EQ(entry->MaterialData()->Id, std::string("4010"));
        EXPECT_EQ(entry->IsSelect, !isDummy);
        // The handler is called directly, whether or not the entry is selectable, so it is the
        // entry itself that has to hold the message back.
        entry->onClick_SelectMaterialItem();
        EXPECT_EQ(stones->picks, isDummy ? 0 : 1);
    }

    Obj<OrbiumPickProbe> orbiums = GameObject::Create(System::String("Screen"))->AddComponent<OrbiumPickProbe>();
    Tovrin1::Model::Orbium orbium;
    orbium.Id = std::string("702");
    orbium.VeylCatalystType = GameEnum::VeylCatalystType::Orbium;
    orbium.AssetBundleName = std::string("ob1"); // its icon there already (no download)
    // The atlas is filed under the same name as the row's AssetBundleName, since that name is the
    // key it is looked up by.
    AssetBundleHelper::AtlasCaches()["ob1"] = GameObject::Create(System::String(u"Icons"))->AddComponent<UIAtlas>();
    for (const bool isDummy : {true, false}) {
        SCOPED_TRACE(isDummy);
        const Obj<GameObject> go = UI_VeylComposeOrbiumItem::create(parent, orbiums->gameObject(), orbium, 5, isDummy);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name().ToUTF8(), "005_702");
        const Obj<UI_VeylComposeOrbiumItem> entry = go->GetComponent<UI_VeylComposeOrbiumItem>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->IsDummy, isDummy);
        ASSERT_NE(entry->OrbiumData(), nullptr);
        EXPECT_EQ(entry->OrbiumData()->Id, std::string("702"));
        EXPECT_EQ(entry->IsSelect, !isDummy);
        entry->onClick_SelectOrbiumItem();
        EXPECT_EQ(orbiums->picks, isDummy ? 0 : 1);
    }
    // The cache is static and outlives the test, so it is emptied to keep this atlas from turning
    // up in later ones.
    AssetBundleHelper::AtlasCaches().clear();
}

} // namespace ModelDisplayTests
