// The sort and filter window on the owned-weapon list: stored settings in, taps on its buttons and key cells, Decide
// out to the preference file and the screen's grid; tutorial mode; stray stored values; clearing; the label tables.

#include <gtest/gtest.h>

#include <map>

#include "tests/game/uikit/KitPrefsStore.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/grids/GridTestSupport.h"

namespace ModelDisplayTests {

using TavroEngine::PlayerPrefs;
using S = GridBase::SortType;

// The owned-weapon screen as far as the window sees it: it hands the window's choice to its grid and re-lays it out.
class WeaponListProbe : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(WeaponListProbe, MyScriptBehaviour)
public:
    Obj<WeaponGrid> grid;
    // Counts the calls of onSetSort, which arrive while initializeSetting loads the settings. The
    // counter below counts onChangeActiveSort, which arrives on Decide. Keeping them apart lets a
    // test tell loading from confirming.
    int32_t setSorts = 0;
    int32_t changedSorts = 0;

    void onSetSort(Ref<GridBase::SortInfo> info) {
        ++setSorts;
        apply(info);
    }
    void onChangeActiveSort(Ref<GridBase::SortInfo> info) {
        ++changedSorts;
        apply(info);
    }

private:
    void apply(const Ref<GridBase::SortInfo>& info) {
        // The info object carries the two keys and their orders but no filters, so the flags are
        // read from the window itself. They must already be up to date when the window calls, and
        // there must be at least two of them, because entries 0 and 1 are read without a size
        // check.
        const std::vector<bool>& on = UI_SortFilterWindow::Instance()->IsFilterOn;
        grid->SortInfoData = info;
        grid->FavoritePrior = on[0];
        grid->WeaponFilter = on[1] ? GridBase::WeaponFilterType::EnableStrengthen : GridBase::WeaponFilterType::All;
        // Comes last because the layout and the grey covers depend on the settings assigned just
        // above.
        grid->Reposition();
    }
};

// The tests hand the window the screen's GameObject and not this type, so both handlers are
// registered as methods of the script class. A handler added to the probe for the window to call
// needs a line here too.
TAVRO_REGISTER_SCRIPT_CLASS(WeaponListProbe, "MenuGridTests", "Tovrin1.dll") {
    klass.Method<&WeaponListProbe::onSetSort>();
    klass.Method<&WeaponListProbe::onChangeActiveSort>();
}

namespace {

Obj<GameObject> Child(const Obj<GameObject>& parent, const char* name) {
    Obj<GameObject> go = GameObject::Create(System::String(name));
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A button under `parent` whose click runs `method` of `target`, as the window's scene object binds them.
Obj<UIButton> Button(const Obj<GameObject>& parent, const char* name, const Obj<TavroEngine::ScriptBehaviour>& target,
                     const char* method) {
    // The delegate holds the target component and the method's name as text. A misspelt name
    // therefore still compiles, and shows up only as a tap that does not have its expected effect.
    Obj<GameObject> go = Child(parent, name);
    go->AddComponent<TavroEngine::BoxCollider>();
    Obj<UIButton> button = go->AddComponent<UIButton>();
    EventDelegate::Add(button->onClick, MakeRef<EventDelegate>(target, System::String(method)));
    return button;
}

// What a tap on the button does once the event camera has found it.
void Tap(const Obj<UIButton>& button) {
    // The message goes straight to the button's object, so neither the collider nor the place on
    // screen matters to a tap in these tests.
    button->gameObject()->SendMessage(System::String("OnClick"));
}

// Names run from zero: the stem "Key" with a count of 2 gives the children "Key0" and "Key1", and
// entry i of the array is the label on child i.
Ref<System::Array<Obj<UILabel>>> Labels(const Obj<GameObject>& parent, const char* stem, int32_t count) {
    auto labels = MakeRef<System::Array<Obj<UILabel>>>(count);
    for (int32_t i = 0; i < count; ++i)
        (*labels)[i] = Child(parent, (std::string(stem) + std::to_string(i)).c_str())->AddComponent<UILabel>();
    return labels;
}

std::string Text(const Obj<UILabel>& label) {
    return label->text().ToUTF8();
}

} // namespace

// Wires a complete window by hand, next to a screen with four weapons. A test usually stores
// preferences, calls initializeSetting to load them, calls open to show the page, taps buttons,
// and then looks at the window, the preference store and the grid. Loading has to follow storing,
// as initializeSetting is where the stored values are read.
class SortWindowTest : public GridTest {
protected:
    void SetUp() override {
        // Has to run first: it creates the resource manager that RegisterPrefab writes to.
        GridTest::SetUp();
        // The cells' prefabs.
        Obj<GameObject> sortItem = GameObject::Create(System::String("UI_SortItem"));
        // An ordinary key cell shows its key as text in a label, while the element cell below
        // shows two sprites. Both have a child named "Button", which is the name KeyCell looks up.
        Obj<UI_FilterItem> cell = sortItem->AddComponent<UI_FilterItem>();
        cell->label = Child(sortItem, "Label")->AddComponent<UILabel>();
        Button(sortItem, "Button", cell, "onClick_Filter");
        RegisterPrefab("Prefabs/UI/UI_SortItem", sortItem);
        Obj<GameObject> elementItem = GameObject::Create(System::String("UI_SortElementItem"));
        Obj<UI_FilterItem> elementCell = elementItem->AddComponent<UI_FilterItem>();
        elementCell->elementIcon = Child(elementItem, "Icon")->AddComponent<UISprite>();
        elementCell->elementTextIcon = Child(elementItem, "Name")->AddComponent<UISprite>();
        Button(elementItem, "Button", elementCell, "onClick_Filter");
        RegisterPrefab("Prefabs/UI/UI_SortElementItem", elementItem);
        RegisterPrefab("Prefabs/UI/UI_DummyItem", GameObject::Create(System::String("UI_DummyItem")));

        // The window, woken inactive as the common object holds it.
        Obj<GameObject> root = GameObject::Create(System::String("UI_SortFilterWindow"));
        // The object stays inactive while its fields and buttons are filled in and is switched on
        // at the end, so that Start runs on a fully wired window.
        root->SetActive(false);
        window = root->AddComponent<UI_SortFilterWindow>();
        window->settingWindow = Child(root, "Setting");
        window->sortWindow = Child(root, "Sort");
        window->settingTitleLabel = Child(window->settingWindow, "Title")->AddComponent<UILabel>();
        // Entry 0 belongs to key 1 and entry 1 to key 2, for the order labels as well.
        window->sortLabel = Labels(window->settingWindow, "Key", 2);
        window->orderLabel = Labels(window->settingWindow, "Order", 2);
        window->filterObject = Child(window->settingWindow, "Filters");
        window->filterGrid = window->filterObject->AddComponent<UIGrid>();
        // Four rows match the four filter flags the window keeps. All of them exist from the
        // start, and open shows as many as it is given titles.
        window->filterObjectList = MakeRef<System::Array<Obj<GameObject>>>(4);
        for (int32_t i = 0; i < 4; ++i)
            (*window->filterObjectList)[i] = Child(window->filterObject, ("Row" + std::to_string(i)).c_str());
        window->filterTitleLabel = Labels(window->filterObject, "RowTitle", 4);
        window->filterLabel = Labels(window->filterObject, "RowState", 4);
        window->sortParent = Child(window->sortWindow, "Keys");
        window->sortParent->AddComponent<UIGrid>()->maxPerLine = 4;
        window->sortElementParent = Child(window->sortWindow, "Elements");
        window->sortElementParent->AddComponent<UIGrid>();
        window->sortElementObject = Child(window->sortWindow, "ElementHeading");
        window->sortElementLabel = window->sortElementObject->AddComponent<UILabel>();
        window->sortTypeNoneObject = Child(window->sortWindow, "NoKey");
        // One string serves as the map key, the object's name and the bound method, so a test
        // picks a button by the name of the handler it wants to run.
        for (const char* method :
             {"onClick_Sort1", "onClick_Sort2", "onClick_Sort1Order", "onClick_Sort2Order", "onClick_Filter1",
              "onClick_Filter2", "onClick_Filter3", "onClick_Filter4", "onClick_Initialize", "onClick_Decide"})
            buttons[method] = Button(window->settingWindow, method, window, method);
        // This button sits under the NoKey object, so it appears and disappears with it when the
        // window shows or hides that object.
        buttons["onClick_SortTypeNone"] = Button(window->sortTypeNoneObject, "None", window, "onClick_SortTypeNone");
        buttons["onClick_SortTypeCancel"] = Button(window->sortWindow, "Cancel", window, "onClick_SortTypeCancel");
        root->SetActive(true);
        Step(); // Start hides it

        // The owned-weapon screen with four weapons.
        screen = GameObject::Create(System::String("Menu_Custom_Weapon"))->AddComponent<WeaponListProbe>();
        screen->grid = MakeGrid<WeaponGrid>("WeaponGrid");
        // Weapons 2 and 4 can be strengthened, 1 and 3 cannot. With those two first and speed
        // descending, 7 and 5 put 2 before 4, then 5 and 3 put 3 before 1, giving the 2, 4, 3, 1
        // expected after Decide.
        AddWeaponItem(screen->grid, MakeWeapon("1", [](Weapon& w) { w.AttackingSpeed = 3, w.Protected = true; }));
        AddWeaponItem(screen->grid,
                      MakeWeapon("2", [](Weapon& w) { w.AttackingSpeed = 7, w.EnableStrengthen = true; }));
        AddWeaponItem(screen->grid, MakeWeapon("3", [](Weapon& w) { w.AttackingSpeed = 5, w.AttackElement[1] = 4; }));
        AddWeaponItem(screen->grid, MakeWeapon("4", [](Weapon& w) {
                          w.AttackingSpeed = 5, w.AttackElement[1] = 8, w.EnableStrengthen = true;
                      }));
    }

    // The key cell of `key` on the picking page.
    Obj<UIButton> KeyCell(S key) {
        // Ordinary cells are searched before element cells, and the first match wins. The result
        // is null when neither page part has an active cell for the key, so callers check it
        // before tapping.
        for (const Obj<GameObject>& parent : {window->sortParent, window->sortElementParent}) {
            Obj<Transform> t = parent->transform();
            for (int32_t i = 0; i < t->childCount(); ++i) {
                Obj<UI_FilterItem> cell = t->GetChild(i)->GetComponent<UI_FilterItem>();
                // The empty places have no UI_FilterItem when they come from the bare UI_DummyItem
                // prefab, hence the null test. Inactive cells are passed over because a player
                // could not tap them.
                if (cell != nullptr && cell->gameObject()->activeSelf() && cell->sort == key)
                    return cell->transform()->Find(System::String("Button"))->GetComponent<UIButton>();
            }
        }
        return nullptr;
    }

    static std::vector<S> WeaponKeys() {
        // Dummy entries keep the lines of four together: three keys and a gap, four keys, two keys
        // and two gaps, then TotalAttackPower alone. That makes 13 places, ten of them real keys.
        std::vector<S> keys = {S::GetTiming,     S::Sort,           S::Rarity,          S::Dummy, S::NowOrbiumSlot,
                               S::MaxOrbiumSlot, S::AttackingSpeed, S::AttackingCount,  S::Level, S::MaxLevel,
                               S::Dummy,         S::Dummy,          S::TotalAttackPower};
        // Walks the enumeration's numbers with both ends included, so it relies on the attack
        // elements being consecutive. They give the 11 cells the first test expects under the
        // element parent.
        for (int32_t k = int32_t(S::AttackElementPhysical); k <= int32_t(S::AttackElementNone); ++k)
            keys.push_back(S(k));
        return keys;
    }

    // The default of -100 is a value no test stores, so reading it back means the entry is absent.
    // Zero would not do, because it is a real stored value for orders and filters.
    static int32_t Stored(const char* key, int32_t missing = -100) {
        return PlayerPrefs::GetInt(System::String(key), missing);
    }

    Obj<UI_SortFilterWindow> window;
    Obj<WeaponListProbe> screen;
    // Keyed by handler name. Indexing with an unknown name adds an empty entry instead of failing,
    // and a tap on that has no button to work with.
    std::map<std::string, Obj<UIButton>> buttons;
};

TEST_F(SortWindowTest, TapsAndDecideStoreTheChoiceAndTheGridFollows) {
    EXPECT_FALSE(window->gameObject()->activeSelf()) << "hidden until opened";
    // An entry's name is the list's base key followed by the setting, here "HaveWeapon" and
    // "sort_type1". The second key, its order and three filters are left unset to show what absent
    // entries turn into.
    PlayerPrefs::SetInt(System::String("HaveWeaponsort_type1"), int32_t(S::Level));
    PlayerPrefs::SetInt(System::String("HaveWeaponorder_type1"), 1);
    PlayerPrefs::SetInt(System::String("HaveWeaponfilter0"), 1);

    // GetTiming and Ascending are the fallbacks for key 1. The stored Level and the stored order
    // 1, which means descending, take precedence over them.
    window->initializeSetting(screen->gameObject(), System::String(UI_SortFilterWindow::BaseKey_HaveWeapon),
                              S::GetTiming, OrderType::Ascending, false);
    EXPECT_EQ(screen->setSorts, 1);
    EXPECT_EQ(window->SortInfo->Type1, S::Level);
    EXPECT_EQ(window->SortInfo->OrderType1, OrderType::Descending);
    EXPECT_EQ(window->SortInfo->Type2, S::None);
    EXPECT_EQ(window->IsFilterOn, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Text((*window->sortLabel)[0]), "Label_Sort_Level");
    EXPECT_EQ(Text((*window->filterLabel)[0]), "Label_SortFilterWindow_FilterOn");
    EXPECT_TRUE(screen->grid->FavoritePrior);

    // Two titles show the first two filter rows. AttackPower as the last argument brings up the
    // element heading, which stays hidden when None is passed further down.
    window->open(screen->gameObject(), System::String("Label_SortFilterWindow_Title_Weapon"), WeaponKeys(),
                 {System::String("Label_SortFilterWindow_FilterFavorite"),
                  System::String("Label_SortFilterWindow_FilterStrengthen")},
                 S::AttackPower);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_TRUE((*window->filterObjectList)[1]->activeSelf());
    EXPECT_FALSE((*window->filterObjectList)[2]->activeSelf()) << "rows beyond the titles are hidden";
    EXPECT_TRUE(window->sortElementObject->activeSelf());

    // Key 1: attacking speed from the ordinary cells.
    Tap(buttons["onClick_Sort1"]);
    EXPECT_TRUE(window->sortWindow->activeSelf());
    EXPECT_FALSE(window->settingWindow->activeSelf());
    // The button for no key is hidden while key 1 is being picked, so the first key cannot be
    // emptied from this page. It is offered for key 2.
    EXPECT_FALSE(window->sortTypeNoneObject->activeSelf());
    EXPECT_EQ(window->sortParent->transform()->childCount(), 13) << "ten keys and three empty cells";
    EXPECT_EQ(window->sortElementParent->transform()->childCount(), 11);
    // Stops the test here if the cell is missing, as the tap on the next line would go through a
    // null button.
    ASSERT_NE(KeyCell(S::AttackingSpeed), nullptr);
    Tap(KeyCell(S::AttackingSpeed));
    EXPECT_TRUE(window->settingWindow->activeSelf());
    EXPECT_EQ(window->SortInfo->Type1, S::AttackingSpeed);
    EXPECT_EQ(Text((*window->sortLabel)[0]), "Label_Sort_AttackingSpeed");

    // Key 2: the fire element from the element cells; the button that clears key 2 shows meanwhile.
    Tap(buttons["onClick_Sort2"]);
    EXPECT_TRUE(window->sortTypeNoneObject->activeSelf());
    ASSERT_NE(KeyCell(S::AttackElementFire), nullptr);
    Tap(KeyCell(S::AttackElementFire));
    EXPECT_EQ(window->SortInfo->Type2, S::AttackElementFire);

    // Each tap flips one setting. Order 2 was absent and so ascending, and becomes descending.
    // Filter 1 was stored as on and goes off, filter 2 goes on. Buttons count from 1 and stored
    // entries from 0, so onClick_Filter2 ends up in "filter1".
    Tap(buttons["onClick_Sort2Order"]);
    Tap(buttons["onClick_Filter1"]); // favourites off
    Tap(buttons["onClick_Filter2"]); // strengthenable first
    EXPECT_EQ(Text((*window->orderLabel)[1]), "Label_SortFilterWindow_DescendingOrder");
    // The window already holds the new choice, but the screen has not been told and its grid still
    // shows the old order.
    EXPECT_EQ(screen->changedSorts, 0);
    EXPECT_EQ(Stored("HaveWeaponfilter1"), -100) << "nothing stored before Decide";

    Tap(buttons["onClick_Decide"]);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(screen->changedSorts, 1);
    EXPECT_EQ(Stored("HaveWeaponsort_type1"), int32_t(S::AttackingSpeed));
    EXPECT_EQ(Stored("HaveWeaponsort_type2"), int32_t(S::AttackElementFire));
    // Order 1 was never tapped, so this is the descending order loaded at the start, written back
    // unchanged.
    EXPECT_EQ(Stored("HaveWeaponorder_type1"), 1);
    EXPECT_EQ(Stored("HaveWeaponorder_type2"), 1);
    // Decide writes all four filters, including the two whose rows were hidden, so absent entries
    // become an explicit 0.
    for (const auto& [key, value] : std::vector<std::pair<const char*, int32_t>>{
             {"HaveWeaponfilter0", 0}, {"HaveWeaponfilter1", 1}, {"HaveWeaponfilter2", 0}, {"HaveWeaponfilter3", 0}})
        EXPECT_EQ(Stored(key), value) << key;

    // Strengthenable first, then attacking speed descending, then fire descending; the others greyed out.
    EXPECT_EQ(LaidOutNames(screen->grid), (std::vector<std::string>{"2", "4", "3", "1"}));
    // A weapon that fails the filter stays active in the layout and gets its cover switched on.
    // Weapon 2 can be strengthened and is left uncovered; weapon 1 cannot and is covered.
    Obj<Transform> grid = screen->grid->transform();
    EXPECT_FALSE(grid->Find(System::String("2"))->GetComponent<ListItemBase>()->filterObject->activeSelf());
    EXPECT_TRUE(grid->Find(System::String("1"))->GetComponent<ListItemBase>()->filterObject->activeSelf());

    // Initialize: the list's default key, both orders ascending, filters off, nothing stored yet.
    window->open(screen->gameObject(), System::String("Label_SortFilterWindow_Title_Weapon"), WeaponKeys(), {},
                 S::None);
    // With no titles the whole filter block is hidden, not just its rows.
    EXPECT_FALSE(window->filterObject->activeSelf());
    EXPECT_FALSE(window->sortElementObject->activeSelf());
    Tap(buttons["onClick_Initialize"]);
    // This is the default given to initializeSetting at the start of the test, which the window
    // has kept through the Decide and the second open.
    EXPECT_EQ(window->SortInfo->Type1, S::GetTiming);
    EXPECT_EQ(window->SortInfo->Type2, S::None);
    EXPECT_EQ(window->SortInfo->OrderType1, OrderType::Ascending);
    EXPECT_EQ(Stored("HaveWeaponsort_type1"), int32_t(S::AttackingSpeed));
}

TEST_F(SortWindowTest, TutorialStartsFromTheDefaultsAndStoresNothingBeforeDecide) {
    // These three entries differ from the defaults, so using any of them in tutorial mode would
    // show in the checks below.
    PlayerPrefs::SetInt(System::String("HaveWeaponsort_type1"), int32_t(S::Level));
    PlayerPrefs::SetInt(System::String("HaveWeaponsort_type2"), int32_t(S::Rarity));
    PlayerPrefs::SetInt(System::String("HaveWeaponfilter1"), 1);
    // The last argument turns on tutorial mode. The Descending default applies to key 1 only; key
    // 2 starts at None and ascending.
    window->initializeSetting(screen->gameObject(), System::String("HaveWeapon"), S::GetTiming, OrderType::Descending,
                              true);
    EXPECT_EQ(window->SortInfo->Type1, S::GetTiming);
    EXPECT_EQ(window->SortInfo->OrderType1, OrderType::Descending);
    EXPECT_EQ(window->SortInfo->Type2, S::None);
    EXPECT_EQ(window->SortInfo->OrderType2, OrderType::Ascending);
    EXPECT_EQ(window->IsFilterOn, (std::vector<bool>(4, false)));
    EXPECT_EQ(Stored("HaveWeaponsort_type2"), int32_t(S::Rarity)) << "the stored settings stay";
    EXPECT_EQ(Stored("HaveWeaponorder_type1"), -100) << "and nothing is written";
    window->open(screen->gameObject(), System::String("Label_SortFilterWindow_Title_Weapon"), WeaponKeys(), {},
                 S::AttackPower);
    // Opening the window must not write anything either, so the entry is checked again before the
    // tap.
    EXPECT_EQ(Stored("HaveWeaponorder_type1"), -100);
    // Decide stores the defaults although nothing was changed: Rarity, kept until now, is replaced
    // by None, and order 1 appears as 1 for descending.
    Tap(buttons["onClick_Decide"]);
    EXPECT_EQ(Stored("HaveWeaponsort_type2"), int32_t(S::None));
    EXPECT_EQ(Stored("HaveWeaponorder_type1"), 1);
}

// The preference file is not the game's: stored keys and orders are taken as they stand, so a key outside the
// enumeration labels as the empty text and an order other than 0 as descending; a filter other than 1 is off and an
// entry of another kind reads as absent. Nothing indexes a table with them.
TEST_F(SortWindowTest, StrayStoredValuesAreKeptAsStored) {
    // One stray value per case. The index says which pair of labels to look at: 0 for key 1 and
    // its order, 1 for key 2 and its order.
    struct Case {
        const char* what;
        const char* key;
        int32_t stored;
        int32_t labelIndex;     // which key's or order's label the stray value shows on
        const char* keyLabel;   // that key's label
        const char* orderLabel; // that order's label
    };
    for (const Case& c : std::vector<Case>{
             {"key 1 past the end", "sort_type1", 53, 0, "", "Label_SortFilterWindow_DescendingOrder"},
             {"key 1 negative", "sort_type1", -1, 0, "", "Label_SortFilterWindow_DescendingOrder"},
             {"key 2 far out", "sort_type2", 1 << 30, 1, "", "Label_SortFilterWindow_AscendingOrder"},
             {"order 1 of 2", "order_type1", 2, 0, "Label_Sort_GetTiming", "Label_SortFilterWindow_DescendingOrder"},
             {"order 2 negative", "order_type2", -7, 1, "Label_Sort_None", "Label_SortFilterWindow_DescendingOrder"}}) {
        // Each case needs an empty store, because Decide at the end of the previous one has
        // written a full set of settings under the same base key.
        UIKitTests::InstallMemoryPrefs();
        PlayerPrefs::SetInt(System::String("HaveBike") + System::String(c.key), c.stored);
        // Two ways for a filter to be off: a number other than 1, and a string where a number is
        // expected. Both must leave their flag false.
        PlayerPrefs::SetInt(System::String("HaveBikefilter0"), 2);
        PlayerPrefs::SetString(System::String("HaveBikefilter1"), System::String("1"));
        window->initializeSetting(screen->gameObject(), System::String("HaveBike"), S::GetTiming, OrderType::Descending,
                                  false);
        const std::string key = c.key;
        // The stray value is expected in the one field the case stores, and the default in the
        // other three. For "order 2 negative" that is GetTiming, None, 1 for descending and then
        // -7.
        EXPECT_EQ(int32_t(window->SortInfo->Type1), key == "sort_type1" ? c.stored : int32_t(S::GetTiming)) << c.what;
        EXPECT_EQ(int32_t(window->SortInfo->Type2), key == "sort_type2" ? c.stored : int32_t(S::None)) << c.what;
        EXPECT_EQ(int32_t(window->SortInfo->OrderType1), key == "order_type1" ? c.stored : 1) << c.what;
        EXPECT_EQ(int32_t(window->SortInfo->OrderType2), key == "order_type2" ? c.stored : 0) << c.what;
        EXPECT_EQ(window->IsFilterOn, (std::vector<bool>(4, false))) << c.what;
        EXPECT_EQ(Text((*window->sortLabel)[c.labelIndex]), c.keyLabel) << c.what;
        EXPECT_EQ(Text((*window->orderLabel)[c.labelIndex]), c.orderLabel) << c.what;
        // The order button still flips a stray order to ascending, and Decide stores what the window holds.
        window->open(screen->gameObject(), System::String("Label_SortFilterWindow_Title_Bike"), {}, {}, S::Defence);
        // The tap goes to the order that belongs to the case's label index. In the key cases it
        // changes an order as well, but the check after Decide reads the key's own entry.
        Tap(buttons[c.labelIndex == 0 ? "onClick_Sort1Order" : "onClick_Sort2Order"]);
        Tap(buttons["onClick_Decide"]);
        // The rfind call tests whether the name begins with "order". Those cases end as 0, since
        // the tap turned 2 or -7 into ascending. A stray key is written back as it was, so 53
        // stays 53.
        EXPECT_EQ(Stored((std::string("HaveBike") + c.key).c_str()), key.rfind("order", 0) == 0 ? 0 : c.stored)
            << c.what;
    }
    // The tables answer the empty text or name outside their ranges.
    EXPECT_EQ(UI_FilterItem::getLabel(S(53)).ToUTF8(), "");
    EXPECT_EQ(UI_FilterItem::getLabel(S(-3)).ToUTF8(), "");
    EXPECT_EQ(UI_FilterItem::getLabel(GridBase::ItemFilterType(11)).ToUTF8(), "");
    EXPECT_EQ(UI_FilterItem::getLabel(GridBase::RarityFilterType(-1)).ToUTF8(), "");
    EXPECT_EQ(UI_FilterItem::getLabel(GridBase::MaterialFilterType(99)).ToUTF8(), "");
    EXPECT_EQ(UI_FilterItem::getElementSprite(S(60)).ToUTF8(), "");
    // Level is a valid key but not an element, so it has no sprite and gets the empty name just
    // like a number outside the range.
    EXPECT_EQ(UI_FilterItem::getElementTextSprite(S::Level).ToUTF8(), "");
}

TEST_F(SortWindowTest, ClearingLeavesTheSupporterAndFriendSettings) {
    // Writes 16 entries, four settings for each of four lists. "filter4" is one past the last
    // filter the window uses, which shows that clearing removes exact names and not everything
    // that starts with the base key.
    for (const char* base : {"HaveWeapon", "CreateBike", "Supporter", "Friend"})
        for (const char* suffix : {"sort_type1", "order_type2", "filter3", "filter4"})
            PlayerPrefs::SetInt(System::String(base) + System::String(suffix), 1);
    // Called on the class, with no list named: the function itself knows which base keys to clear
    // and which to leave.
    UI_SortFilterWindow::clearSetting();
    EXPECT_FALSE(PlayerPrefs::HasKey(System::String("HaveWeaponsort_type1")));
    EXPECT_FALSE(PlayerPrefs::HasKey(System::String("CreateBikefilter3")));
    EXPECT_TRUE(PlayerPrefs::HasKey(System::String("CreateBikefilter4"))) << "four filter entries only";
    EXPECT_TRUE(PlayerPrefs::HasKey(System::String("Supportersort_type1")));
    EXPECT_TRUE(PlayerPrefs::HasKey(System::String("Friendfilter3")));
}

TEST_F(SortWindowTest, LabelTables) {
    struct Case {
        // Filled in while the table is being built, so every lookup has already run by the time
        // the loop compares the first pair.
        System::String actual;
        const char* expected;
    };
    // The keys cannot be worked out from the enumerator names: Consume gives a key ending in
    // "Costume" and Crystal one ending in "Gem". The physical element has separate attack and
    // defence icons, ending in a and b. An order outside the enumeration, here 5, reads as
    // descending.
    for (const Case& c : std::vector<Case>{
             {UI_FilterItem::labelKey(S::Dummy), ""},
             {UI_FilterItem::labelKey(S::None), "Label_Sort_None"},
             {UI_FilterItem::labelKey(S::DefenceElementNone), "Label_Sort_DefenceElementNone"},
             {UI_FilterItem::labelKey(GridBase::ItemFilterType::Consume), "Label_Filter_Item_Costume"},
             {UI_FilterItem::labelKey(GridBase::ItemFilterType::Crystal), "Label_Filter_Item_Gem"},
             {UI_FilterItem::labelKey(GridBase::RarityFilterType::Rarity_Ssrp), "Label_Filter_Rarity_Ssrp"},
             {UI_FilterItem::labelKey(GridBase::MaterialFilterType::None), "Label_Filter_Material_None"},
             {UI_FilterItem::getElementSprite(S::AttackElementPhysical), "icon_mt10a"},
             {UI_FilterItem::getElementSprite(S::DefenceElementPhysical), "icon_mt10b"},
             {UI_FilterItem::getElementTextSprite(S::DefenceElementPhysical), "ic_ele0010"},
             {UI_FilterItem::getElementSprite(S::DefenceElementNone), "icon_mt0"},
             {UI_FilterItem::getElementTextSprite(S::AttackElementHoly), "ic_ele0009"},
             {UI_SortFilterWindow::getOrderLabel(OrderType(5)), "Label_SortFilterWindow_DescendingOrder"}})
        EXPECT_EQ(c.actual.ToUTF8(), c.expected);
}

} // namespace ModelDisplayTests
