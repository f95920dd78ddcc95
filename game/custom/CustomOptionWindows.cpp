/*
 * Fills the sort and filter windows of the customisation lists with option buttons and passes a
 * tapped choice to a host object. Where a window has a row, its static Window() holds the options,
 * button prefab, handler name, host message and layout; OnEnable copies the options and builds the
 * buttons, and a tap goes through OptionWindow::Forward to `target`. A favourite switch either
 * sends the host a message or flips a flag on a grid component found on another object. Handlers
 * are named by string in the rows, so row strings, method names and the registration lists at the
 * end have to agree.
 */
#include "game/custom/CustomOptionWindows.h"

#include "game/data/util/Logger.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/WeaponGrids.h"
#include "platform/runtime/ScriptClassBuilder.h"

using SortType = GridBase::SortType;
using MaterialFilterType = GridBase::MaterialFilterType;
using OptionWindow::Layout;
using OptionWindow::Row;

namespace {
// Not limited to weapons: the orbium and bike sort rows use this prefab too, so a change of its
// path reaches all of them.
constexpr const char16_t* kWeaponOption = u"Prefabs/UI/UI_WeaponFilterItem";
// Shared by the material kind filter and the material sale's sort row.
constexpr const char16_t* kMaterialOption = u"Prefabs/UI/UI_MaterialFilterItem";
} // namespace

// ---- the weapon designs' order ---------------------------------------------------------------------------------

const Row<SortType>& UI_UnlockWeaponSortWindow::Window() {
    // Built on the first call and returned by reference afterwards, so opening, building and
    // forwarding all read the same row. The values go by position: options, option prefab, click
    // handler, message to the host, layout.
    static const Row<SortType> row{{SortType::Rarity, SortType::AttackPower, SortType::AttackingSpeed},
                                   kWeaponOption,
                                   u"onClick_WeaponSort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

void UI_UnlockWeaponSortWindow::OnEnable() {
    // Assignment replaces the whole list, so enabling the window again does not pile up a second
    // set of keys. It comes before createSortList, which hands the list to Build.
    sortList = Window().options;
    createSortList();
}

void UI_UnlockWeaponSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

// The row goes along with the key because it carries the message name for the host; this window
// keeps no record of the choice.
void UI_UnlockWeaponSortWindow::onClick_WeaponSort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

// The message is not this handler's own name: onClick_FavoriteOn here becomes
// onClick_SortPriorFavoriteOn at the host. The two strings must stay equal to the host's method
// names, and without a host the tap does nothing.
void UI_UnlockWeaponSortWindow::onClick_FavoriteOn() {
    if (target != nullptr)
        target->SendMessage(System::String(u"onClick_SortPriorFavoriteOn"));
}

void UI_UnlockWeaponSortWindow::onClick_FavoriteOff() {
    if (target != nullptr)
        target->SendMessage(System::String(u"onClick_SortPriorFavoriteOff"));
}

// ---- the orbium picking lists' order ---------------------------------------------------------------------------

template <class Self> void OrbiumSortWindowOf<Self>::OnEnable() {
    // Self is the concrete window, so its own static Window() is picked at compile time with no
    // virtual call. A new window of this family needs only that function, an instantiation and a
    // registration.
    sortList = Self::Window().options;
    createSortList();
    setFavoriteLabel();
}

template <class Self> void OrbiumSortWindowOf<Self>::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Self::Window(), sortList);
}

template <class Self> void OrbiumSortWindowOf<Self>::onClick_OrbiumSort(SortType sortType) {
    OptionWindow::Forward(target, Self::Window(), sortType);
}

// The flag is reached through `sortTarget`, while a sort key goes to `target`; the two references
// are set separately and serve different taps.
template <class Self> void OrbiumSortWindowOf<Self>::onClick_Favorite() {
    OptionWindow::ToggleFavorite<OrbiumGrid>(sortTarget, favoriteValue);
}

// Reads the grid's flag and writes only the label, so opening the window cannot change the order.
// A missing `sortTarget`, or one without an OrbiumGrid, leaves the label as it was.
template <class Self> void OrbiumSortWindowOf<Self>::setFavoriteLabel() {
    const Obj<OrbiumGrid> grid = sortTarget != nullptr ? sortTarget->GetComponent<OrbiumGrid>() : Obj<OrbiumGrid>();
    if (grid != nullptr)
        OptionWindow::ShowFavorite(favoriteValue, grid->FavoritePrior);
}

// The template's bodies are in this source file, so these lines create the code that other files
// link against. They have to stay below the bodies; the Window() functions may follow, since the
// header already declares them.
template class OrbiumSortWindowOf<UI_SelectOrbiumSortWindow>;
template class OrbiumSortWindowOf<UI_SellOrbiumSortWindow>;
template class OrbiumSortWindowOf<UI_StrengthenOrbiumSortWindow>;

const Row<SortType>& UI_SelectOrbiumSortWindow::Window() {
    // All three orbium rows name onClick_OrbiumSort, the handler they inherit from the shared
    // template.
    static const Row<SortType> row{{SortType::GetTiming, SortType::Rarity, SortType::Level, SortType::Category},
                                   kWeaponOption,
                                   u"onClick_OrbiumSort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

const Row<SortType>& UI_SellOrbiumSortWindow::Window() {
    // The sale offers Price and leaves out GetTiming and Level, which the other two orbium rows
    // have.
    static const Row<SortType> row{{SortType::Rarity, SortType::Category, SortType::Price},
                                   kWeaponOption,
                                   u"onClick_OrbiumSort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

const Row<SortType>& UI_StrengthenOrbiumSortWindow::Window() {
    // Equal in content to UI_SelectOrbiumSortWindow's row but a separate object, so an edit to one
    // does not reach the other.
    static const Row<SortType> row{{SortType::GetTiming, SortType::Rarity, SortType::Level, SortType::Category},
                                   kWeaponOption,
                                   u"onClick_OrbiumSort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

// ---- the material kinds -----------------------------------------------------------------------------------------

const Row<MaterialFilterType>& UI_SelectMaterialFilterWindow::Window() {
    // The one row here with ResetScroll, the sort rows all ask for Reposition. Its element type is
    // MaterialFilterType, so the host message carries a material kind and not a sort key.
    static const Row<MaterialFilterType> row{
        {MaterialFilterType::All, MaterialFilterType::General, MaterialFilterType::Weapon, MaterialFilterType::Bike},
        kMaterialOption,
        u"onClick_MaterialFilter",
        u"onChangeActiveFilter",
        Layout::ResetScroll};
    return row;
}

void UI_SelectMaterialFilterWindow::OnEnable() {
    // Same order as in the sort windows: the list is replaced first and then handed to Build.
    filterList = Window().options;
    createFilterList();
}

void UI_SelectMaterialFilterWindow::createFilterList() {
    OptionWindow::Build(gameObject(), filterParent, Window(), filterList);
}

void UI_SelectMaterialFilterWindow::onClick_MaterialFilter(MaterialFilterType filterType) {
    OptionWindow::Forward(target, Window(), filterType);
}

// ---- the material sale's order ----------------------------------------------------------------------------------

const Row<SortType>& UI_SellMaterialSortWindow::Window() {
    // Same three keys as the orbium sale, but with the material prefab and the handler
    // onClick_MaterialSort.
    static const Row<SortType> row{{SortType::Rarity, SortType::Category, SortType::Price},
                                   kMaterialOption,
                                   u"onClick_MaterialSort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

void UI_SellMaterialSortWindow::OnEnable() {
    sortList = Window().options;
    createSortList();
}

void UI_SellMaterialSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

void UI_SellMaterialSortWindow::onClick_MaterialSort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

// ---- the strengthen lists' order --------------------------------------------------------------------------------

const Row<SortType>& UI_StrengthenBikeSortWindow::Window() {
    // Seven keys, the longest row here. BikeDispTypeOfSort in the rules gives Handling,
    // Acceleration and Defence a display of their own; the other four fall back to hit points.
    static const Row<SortType> row{{SortType::GetTiming, SortType::Rarity, SortType::Level, SortType::HitPoint,
                                    SortType::Handling, SortType::Acceleration, SortType::Defence},
                                   kWeaponOption,
                                   u"onClick_Sort",
                                   u"onChangeActiveSort",
                                   Layout::Reposition};
    return row;
}

void UI_StrengthenBikeSortWindow::OnEnable() {
    sortList = Window().options;
    createSortList();
}

void UI_StrengthenBikeSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

// The handler is plain onClick_Sort in both bike windows, unlike the weapon windows'
// onClick_WeaponSort; the row's string follows that name.
void UI_StrengthenBikeSortWindow::onClick_Sort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

// The grid is looked for on `bikeParent`, not on `target`, so the switch does not pass through the
// host's sort message.
void UI_StrengthenBikeSortWindow::onClick_Favorite() {
    OptionWindow::ToggleFavorite<BikeGrid>(bikeParent, favoriteOnOff);
}

const Row<SortType>& UI_StrengthenWeaponSortWindow::Window() {
    // Adds GetTiming and Level to the three keys of the weapon designs' row.
    static const Row<SortType> row{
        {SortType::GetTiming, SortType::Rarity, SortType::Level, SortType::AttackPower, SortType::AttackingSpeed},
        kWeaponOption,
        u"onClick_WeaponSort",
        u"onChangeActiveSort",
        Layout::Reposition};
    return row;
}

void UI_StrengthenWeaponSortWindow::OnEnable() {
    sortList = Window().options;
    createSortList();
}

void UI_StrengthenWeaponSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

void UI_StrengthenWeaponSortWindow::onClick_WeaponSort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

// The template argument has to be the grid type that sits on `weaponParent`; another grid class
// there would not be found by this lookup.
void UI_StrengthenWeaponSortWindow::onClick_Favorite() {
    OptionWindow::ToggleFavorite<StrengthenWeaponGrid>(weaponParent, favoriteOnOff);
}

// ---- the preset weapon choice's order ---------------------------------------------------------------------------

const Row<SortType>& UI_ChangeEquipWeaponSortWindow::Window() {
    // Same keys and strings as the weapon strengthening's row, held separately; a key meant for
    // both lists has to be added in both places.
    static const Row<SortType> row{
        {SortType::GetTiming, SortType::Rarity, SortType::Level, SortType::AttackPower, SortType::AttackingSpeed},
        kWeaponOption,
        u"onClick_WeaponSort",
        u"onChangeActiveSort",
        Layout::Reposition};
    return row;
}

void UI_ChangeEquipWeaponSortWindow::OnEnable() {
    sortList = Window().options;
    createSortList();
}

void UI_ChangeEquipWeaponSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

void UI_ChangeEquipWeaponSortWindow::onClick_WeaponSort(SortType sortType) {
    // Logged before forwarding, as in the favourite handlers below, so the tap shows in the log
    // whatever becomes of the message.
    Logger::info("Click => ChangeEquipWeaponSortWindow_Sort");
    OptionWindow::Forward(target, Window(), sortType);
}

void UI_ChangeEquipWeaponSortWindow::onClick_FavoriteOn() {
    Logger::info("Click => ChangeEquipWeaponSortWindow_FavoriteOn");
    if (target != nullptr)
        target->SendMessage(System::String(u"onClick_SortPriorFavoriteOn"));
}

void UI_ChangeEquipWeaponSortWindow::onClick_FavoriteOff() {
    Logger::info("Click => ChangeEquipWeaponSortWindow_FavoriteOff");
    if (target != nullptr)
        target->SendMessage(System::String(u"onClick_SortPriorFavoriteOff"));
}

// Three ways in for the favourite order: the on and off handlers leave the change to the host,
// while this one changes the grid's flag directly and sends no message.
void UI_ChangeEquipWeaponSortWindow::onClick_Favorite() {
    Logger::info("Click => ChangeEquipWeaponSortWindow_Favorite");
    // An unset `weaponParent` and a parent without the grid both end as a null `grid`, so one
    // check covers the two cases.
    const Obj<ChangeEquipWeaponGrid> grid =
        weaponParent != nullptr ? weaponParent->GetComponent<ChangeEquipWeaponGrid>() : Obj<ChangeEquipWeaponGrid>();
    if (grid == nullptr)
        return;
    // Flipped before the label is written, so the label shows the new state: a flag of false
    // becomes true and ShowFavorite receives true.
    grid->favoritePrior = !grid->favoritePrior;
    OptionWindow::ShowFavorite(favoriteOnOff, grid->favoritePrior);
}

// ---- the bike designs' order -------------------------------------------------------------------------------------

const Row<SortType>& UI_CreateBikeSortWindow::Window() {
    // The bike strengthening's keys without GetTiming and Level.
    static const Row<SortType> row{
        {SortType::Rarity, SortType::HitPoint, SortType::Handling, SortType::Acceleration, SortType::Defence},
        kWeaponOption,
        u"onClick_Sort",
        u"onChangeActiveSort",
        Layout::Reposition};
    return row;
}

void UI_CreateBikeSortWindow::OnEnable() {
    sortList = Window().options;
    createSortList();
}

void UI_CreateBikeSortWindow::createSortList() {
    OptionWindow::Build(gameObject(), sortParent, Window(), sortList);
}

void UI_CreateBikeSortWindow::onClick_Sort(SortType sortType) {
    OptionWindow::Forward(target, Window(), sortType);
}

void UI_CreateBikeSortWindow::onClick_FavoriteOn() {
    Logger::info("Click => CreateBikeSortWindow_FavoriteOn");
}

void UI_CreateBikeSortWindow::onClick_FavoriteOff() {
    Logger::info("Click => CreateBikeSortWindow_FavoriteOff");
}

// ---- registration -----------------------------------------------------------------------------------------------

TAVRO_REGISTER_SCRIPT_CLASS(UI_UnlockWeaponSortWindow, "", "Tovrin1.dll") {
    using S = UI_UnlockWeaponSortWindow;
    // `sortList` is not registered, as OnEnable refills it from the row on each opening.
    klass.Fields<&S::sortParent, &S::target>();
    // onClick_WeaponSort must be in this list, since the row refers to it by that string.
    // createSortList is left out because OnEnable calls it directly.
    klass.Methods<&S::OnEnable, &S::onClick_WeaponSort, &S::onClick_FavoriteOn, &S::onClick_FavoriteOff>();
}

// One registration body for the three orbium windows, with the parameter S standing where the
// other registrations have an alias. The members belong to the template base, so a field added
// there has to be added here once.
#define TAVRO_ORBIUM_SORT_WINDOW(S)                                                                                    \
    TAVRO_REGISTER_SCRIPT_CLASS(S, "", "Tovrin1.dll") {                                                                \
        klass.Fields<&S::sortParent, &S::sortTarget, &S::target, &S::favoriteValue>();                                 \
        klass.Methods<&S::OnEnable, &S::onClick_OrbiumSort, &S::onClick_Favorite, &S::setFavoriteLabel>();             \
    }
TAVRO_ORBIUM_SORT_WINDOW(UI_SelectOrbiumSortWindow)
TAVRO_ORBIUM_SORT_WINDOW(UI_SellOrbiumSortWindow)
TAVRO_ORBIUM_SORT_WINDOW(UI_StrengthenOrbiumSortWindow)
#undef TAVRO_ORBIUM_SORT_WINDOW

TAVRO_REGISTER_SCRIPT_CLASS(UI_SelectMaterialFilterWindow, "", "Tovrin1.dll") {
    using S = UI_SelectMaterialFilterWindow;
    klass.Fields<&S::filterParent, &S::target>();
    // The row's handler string onClick_MaterialFilter refers to this entry.
    klass.Methods<&S::OnEnable, &S::onClick_MaterialFilter>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_SellMaterialSortWindow, "", "Tovrin1.dll") {
    using S = UI_SellMaterialSortWindow;
    klass.Fields<&S::sortParent, &S::sortTarget, &S::target>();
    klass.Methods<&S::OnEnable, &S::onClick_MaterialSort>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_StrengthenBikeSortWindow, "", "Tovrin1.dll") {
    using S = UI_StrengthenBikeSortWindow;
    klass.Fields<&S::sortParent, &S::target, &S::bikeParent, &S::favoriteOnOff>();
    // The same handler name is registered for UI_CreateBikeSortWindow; each class has its own
    // entry, so the two do not clash.
    klass.Methods<&S::OnEnable, &S::onClick_Sort, &S::onClick_Favorite>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_StrengthenWeaponSortWindow, "", "Tovrin1.dll") {
    using S = UI_StrengthenWeaponSortWindow;
    klass.Fields<&S::sortParent, &S::target, &S::weaponParent, &S::favoriteOnOff>();
    // The on and off handlers are the empty inline ones from the header; they must go from this
    // list if they are ever taken out of the class.
    klass.Methods<&S::OnEnable, &S::onClick_WeaponSort, &S::onClick_Favorite, &S::onClick_FavoriteOn,
                  &S::onClick_FavoriteOff>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_ChangeEquipWeaponSortWindow, "", "Tovrin1.dll") {
    using S = UI_ChangeEquipWeaponSortWindow;
    klass.Fields<&S::sortParent, &S::target, &S::weaponParent, &S::favoriteOnOff>();
    klass.Methods<&S::OnEnable, &S::onClick_WeaponSort, &S::onClick_FavoriteOn, &S::onClick_FavoriteOff,
                  &S::onClick_Favorite>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_CreateBikeSortWindow, "", "Tovrin1.dll") {
    using S = UI_CreateBikeSortWindow;
    klass.Fields<&S::sortParent, &S::target>();
    klass.Methods<&S::OnEnable, &S::onClick_Sort, &S::onClick_FavoriteOn, &S::onClick_FavoriteOff>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_MultiSellMaterialFilterWindow, "", "Tovrin1.dll") {
    using S = UI_MultiSellMaterialFilterWindow;
    klass.Fields<&S::filterParent, &S::target>();
    // No row and no option handler here: OnEnable is an empty inline body, and opening this window
    // builds nothing.
    klass.Methods<&S::OnEnable>();
}
