/*
 * Lists the weapon designs the player can pick from and opens the creation screen for the tapped
 * one. Entering sets up the gauge, the sort and the filter, then asks for the rows; their arrival
 * builds the cells and fades the screen in. Sort and filter changes are written to the grid, which
 * takes effect on the cells at the next Reposition. Cells report back by method name, once when
 * made and again when tapped.
 */
#include "game/custom/UI_Custom_Weapon_CreateList.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_Fever.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/RowMessage.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::UnlockWeapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_CreateList, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_CreateList;
    klass.Fields<&S::sortWindow, &S::scrollView, &S::parent, &S::feverParent, &S::sortLabel, &S::filterLabel,
                 &S::feverPosition>();
    // onCreate_Item and onClick_SelectUnlockWeapon are also passed to the cells as strings, so
    // renaming either means changing the string in onGetUnlockWeaponList as well.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_SelectUnlockWeapon>();
    klass.Method<&S::onClick_Filter>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
}

namespace {
// The keys the creation list offers, in the window's order (Dummy 52: an empty cell).
const std::vector<GridBase::SortType>& CreateWeaponSortList() {
    // Built on the first call and shared from then on. Entering copies it into SortList, so
    // clearing that copy on leaving does not touch this one. Position matters: the 24 values fill
    // the window's cells in order, and removing a 52 would move every later key up by one cell.
    static const std::vector<GridBase::SortType> keys = [] {
        std::vector<GridBase::SortType> k;
        for (int32_t v : {0, 1, 52, 52, 25, 26, 12, 27, 9, 52, 52, 52, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})
            k.push_back(GridBase::SortType(v));
        return k;
    }();
    return keys;
}
} // namespace

void UI_Custom_Weapon_CreateList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    ClearChildren(feverParent);
    // The gauge's charge message finds no receiver here: the list shows no great-success rate.
    UI_Fever::create(feverParent, feverPosition, gameObject());
    // Each visit starts with the filter off, whatever the last one ended with; the flag and its
    // label are reset together.
    IsFilter = false;
    SetText(filterLabel, Localization::Get(u"Label_Menu_Custom_Weapon_ChangeOrbium_FilterFavoriteOff"));
    // Stays null when the parent or its grid component is missing, which is why the handlers below
    // test Grid before using it.
    Grid = parent != nullptr ? parent->GetComponent<UnlockWeaponGrid>() : Obj<UnlockWeaponGrid>();
    SortList = CreateWeaponSortList();
    FilterList = {String(u"Label_SortFilterWindow_FilterCreate")};
    Tovrin1::Custom::DefaultSort(Grid, GridBase::SortType::Rarity);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::Rarity));
    Tovrin1::Custom::BindSortWindow(gameObject(), u"CreateWeapon", GridBase::SortType::Rarity, false);
    // The rows may arrive after the screen is destroyed, so the callback holds an object handle
    // and tests it instead of using a bare this.
    Obj<UI_Custom_Weapon_CreateList> self(this);
    RequestHelper::getUnlockWeaponList({[self](std::vector<UnlockWeapon> list) {
                                            if (self != nullptr)
                                                self->onGetUnlockWeaponList(std::move(list));
                                        },
                                        [] { Tovrin1::Custom::AnswerReadFailure(); }});
}

void UI_Custom_Weapon_CreateList::onGetUnlockWeaponList(std::vector<UnlockWeapon> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    Logger::info("[UI_Custom_Weapon_CreateList] " + std::to_string(list.size()) + " designs");
    // The cell builder captures these copies by value, so it does not depend on the screen's
    // fields when a cell is made later on.
    const Obj<TavroEngine::GameObject> target = gameObject(), cells = parent;
    const Obj<UnlockWeaponGrid> grid = Grid;
    Tovrin1::Custom::BuildRowList(
        parent, scrollView, Grid, list, target, [target, cells, grid](const UnlockWeapon& row, size_t) {
            // The sort key is read when the cell is made, not when the list is built: a cell made
            // after a sort change shows the value for the new key. Cells that already exist are
            // updated by onSetSort.
            return Tovrin1::Custom::MadeOf(UI_WeaponItem::create(
                cells, target, row, String(u"onCreate_Item"), String(u"onClick_SelectUnlockWeapon"),
                Tovrin1::Custom::WeaponDispTypeOfSort(int32_t(Tovrin1::Custom::FirstSortKey(grid)))));
        });
    // Fading in here, not in onEnter, keeps the screen hidden until its rows are set up. A failed
    // read does not come this way.
    startFadeIn();
}

// Runs for a cell once it is made and lets the grid mark it for the filter by its design. A cell
// without a design is left as it is.
void UI_Custom_Weapon_CreateList::onCreate_Item(Obj<UI_WeaponItem> item) {
    if (Grid != nullptr && item != nullptr && item->UnlockWeaponData() != nullptr)
        Grid->setEnableFilter(*item->UnlockWeaponData(), Obj<ListItemBase>(item.Get()));
}

void UI_Custom_Weapon_CreateList::onClick_SelectUnlockWeapon(Ref<RowMessage> row) {
    const std::shared_ptr<Tovrin1::Model::UnlockWeapon> design =
        row != nullptr ? row->Row<Tovrin1::Model::UnlockWeapon>() : nullptr;
    if (design == nullptr)
        return;
    Logger::info("Click => Custom_Weapon_CreateList_Select " + design->Id.value_or(""));
    // Stored before the menu change, since the creation screen takes its design from this field.
    if (gv* g = gv::Instance())
        g->UnlockSelectWeapon = design;
    Select(u"Menu_Custom_Weapon_Create");
}

void UI_Custom_Weapon_CreateList::onClick_Filter() {
    Logger::info("Click => Custom_Weapon_CreateList_Filter");
    // The label names the state now in force, not what the next tap would do: the first tap after
    // entering turns false into true, shows the "On" text and selects EnableStrengthen, and the
    // second goes back to "Off" and All.
    IsFilter = !IsFilter;
    SetText(filterLabel, Localization::Get(IsFilter ? u"Label_Menu_Custom_Weapon_ChangeOrbium_FilterFavoriteOn"
                                                    : u"Label_Menu_Custom_Weapon_ChangeOrbium_FilterFavoriteOff"));
    if (Grid == nullptr)
        return;
    Grid->WeaponFilter = IsFilter ? GridBase::WeaponFilterType::EnableStrengthen : GridBase::WeaponFilterType::All;
    Grid->Reposition();
}

void UI_Custom_Weapon_CreateList::onClick_Sort() {
    Logger::info("Click => Custom_Weapon_CreateList_Sort");
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_CreateWeapon", SortList, FilterList,
                                    GridBase::SortType::AttackPower);
}

// Takes over a sort without laying the cells out again; onChangeActiveSort adds that step for a
// change made while the list is showing. The grid keeps the same SortInfo object it is handed, not
// a copy.
void UI_Custom_Weapon_CreateList::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    SetText(sortLabel, UI_FilterItem::getLabel(sortInfo->Type1));
    if (Grid != nullptr) {
        Grid->SortInfoData = sortInfo;
        Grid->WeaponFilter = Tovrin1::Custom::SortFilterOn(0) ? GridBase::WeaponFilterType::EnableStrengthen
                                                              : GridBase::WeaponFilterType::None;
    }
    Tovrin1::Custom::SetMadeCellsDispType<UI_WeaponItem>(parent, sortInfo->Type1);
}

void UI_Custom_Weapon_CreateList::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    if (Grid != nullptr)
        Grid->Reposition();
}

void UI_Custom_Weapon_CreateList::onClick_Back() {
    Logger::info("Click => Custom_Weapon_CreateList_Back");
    // The screen's own window is used if one is assigned, otherwise the shared one. While that
    // window is open, back just closes it; the next press then leaves the menu.
    Obj<TavroEngine::GameObject> window = sortWindow;
    if (window == nullptr)
        if (Obj<UI_SortFilterWindow> shared = UI_SortFilterWindow::Instance())
            window = shared->gameObject();
    if (window != nullptr && window->activeSelf()) {
        window->SetActive(false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Weapon_CreateList::onLeave(CompleteEventHandler handler) {
    // The fever gauge stays to fade out with the list; the next visit replaces it.
    PlaceholderList::ClearOf(parent);
    SortList.clear();
    FilterList.clear();
    MenuContents::onLeave(std::move(handler));
}
