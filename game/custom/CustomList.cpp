/*
 * Carries what the customisation lists share around their grids: sort keys and filter labels for
 * the sort window, the reading of its answer, and the passing of that answer to a grid. A screen
 * opens a window with one of the key lists, turns the message that comes back into settings with
 * ReadSortAnswer, and gives these to the Apply function of its list. The filter switches are not
 * part of the settings; they are read from the shared window at the moment of applying. The Apply
 * functions only store settings and refresh captions and cells, so the order of the rows changes
 * when the grid is next repositioned.
 */
#include "game/custom/CustomList.h"

#include "game/custom/UI_BikeItem.h"
#include "game/custom/UI_WeaponItem.h"
#include "game/data/model/Item.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/grids/BikeGrids.h"
#include "game/menu/grids/MaterialGrid.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/grids/WeaponGrids.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"

#include <cmath>
#include <initializer_list>

namespace Tovrin1::Custom {

void LockScrollFor(const Obj<TavroEngine::GameObject>& scrollView, bool locked) {
    if (scrollView != nullptr)
        if (Obj<UIScrollView> view = scrollView->GetComponent<UIScrollView>())
            view->set_enabled(!locked);
}

// For example, a panel 500 high with cells 120 high holds 4 whole lines, so 5 cells a line give 5
// * (4 + 1) = 25. A missing panel or grid counts as no whole lines, and a missing grid as one cell
// a line, so the result is at least 1.
size_t ScreenfulAndALine(const Obj<TavroEngine::GameObject>& scrollView, const Obj<TavroEngine::GameObject>& grid) {
    const Obj<UIGrid> g = grid != nullptr ? grid->GetComponent<UIGrid>() : Obj<UIGrid>();
    const Obj<UIPanel> panel = scrollView != nullptr ? scrollView->GetComponent<UIPanel>() : Obj<UIPanel>();
    const int32_t perLine = g != nullptr && g->maxPerLine > 0 ? g->maxPerLine : 1;
    const float height = panel != nullptr ? panel->height() : 0.0f;
    const float cell = g != nullptr ? g->cellHeight : 0.0f;
    // A grid of no cell height gives a line's worth (its lines cannot be counted).
    const int64_t lines = cell > 0 && height > 0 ? int64_t(std::floor(height / cell)) : 0;
    return size_t(int64_t(perLine) * (lines + 1));
}

// The count suits Repeated: 3 orbiums become 30 cells with the switch on, and 1 leaves the rows as
// they are.
size_t OrbiumCellsPerRow() {
    return Tovrin1_Debug::cDebugSetting::isMenuDebug() ? 10 : 1;
}

void BindSortWindow(const Obj<TavroEngine::GameObject>& target, const char16_t* baseKey, GridBase::SortType first,
                    bool isTutorial) {
    if (Obj<UI_SortFilterWindow> window = UI_SortFilterWindow::Instance())
        window->initializeSetting(target, System::String(baseKey), first, GridBase::OrderType::Ascending, isTutorial);
}

void OpenSortWindow(const Obj<TavroEngine::GameObject>& target, const char16_t* title,
                    const std::vector<GridBase::SortType>& sortList, const std::vector<System::String>& filterList,
                    GridBase::SortType elementSortType) {
    Obj<UI_SortFilterWindow> window = UI_SortFilterWindow::Instance();
    if (window == nullptr)
        return;
    window->open(target, System::String(title), sortList, filterList, elementSortType);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->SetActiveWindow(window->gameObject());
}

// A null answer fails both casts and comes back as the defaults: no settings and `oneKey` false.
SortAnswer ReadSortAnswer(const Ref<System::Object>& answer) {
    SortAnswer read;
    if (auto* settings = dynamic_cast<GridBase::SortInfo*>(answer.Get()))
        read.settings = Ref<GridBase::SortInfo>(settings);
    else if (auto* key = dynamic_cast<const System::Boxed<int32_t>*>(answer.Get())) {
        // Set apart from `key`, so an answer whose number ends up as None can still be told from
        // no answer.
        read.oneKey = true;
        read.key = GridBase::SortTypeOr(key->value, GridBase::SortType::None);
    }
    return read;
}

// Only the first key changes: it takes over the direction the old first key had, and the second
// key stays even when it equals `key`.
Ref<GridBase::SortInfo> WithFirstKey(const Ref<GridBase::SortInfo>& current, GridBase::SortType key) {
    Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
    if (current != nullptr) {
        info->Type2 = current->Type2;
        info->OrderType1 = current->OrderType1;
        info->OrderType2 = current->OrderType2;
    }
    info->Type1 = key;
    return info;
}

void OpenOptionWindow(const Obj<TavroEngine::GameObject>& window) {
    if (window == nullptr)
        return;
    window->SetActive(true);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->SetActiveWindow(window);
}

bool CloseOptionWindow(const Obj<TavroEngine::GameObject>& window) {
    // A window already closed gives false, so of two calls in a row only the first reports a
    // close.
    if (window == nullptr || !window->activeSelf())
        return false;
    window->SetActive(false);
    return true;
}

System::String SortKeyLabel(GridBase::SortType key) {
    return UI_FilterItem::getLabel(key);
}

namespace {
// The numbers are cast without a check, so each must be a value of GridBase::SortType; renumbering
// that enum means changing the tables below.
std::vector<GridBase::SortType> Keys(std::initializer_list<int32_t> values) {
    std::vector<GridBase::SortType> keys;
    for (int32_t v : values)
        keys.push_back(GridBase::SortType(v));
    return keys;
}
} // namespace

// The place in the table is the place in the window, so the repeated 52 must stay: dropping one
// would move all later keys up. The vector is built on the first call and the same one is returned
// afterwards.
const std::vector<GridBase::SortType>& BikeSortList() {
    static const std::vector<GridBase::SortType> keys =
        Keys({10, 0, 1, 52, 17, 18, 19, 52, 8, 9, 52, 52, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50});
    return keys;
}

// The bike list without keys 10 and 8, filled up with 52 to the same 23 entries, so that 17 still
// stands at index 4 and 40 at index 12.
const std::vector<GridBase::SortType>& CreateBikeSortList() {
    static const std::vector<GridBase::SortType> keys =
        Keys({0, 1, 52, 52, 17, 18, 19, 52, 9, 52, 52, 52, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50});
    return keys;
}

const std::vector<GridBase::SortType>& WeaponSortList() {
    static const std::vector<GridBase::SortType> keys =
        Keys({10, 0, 1, 52, 25, 26, 12, 27, 8, 9, 52, 52, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    return keys;
}

const std::vector<GridBase::SortType>& MaterialSortList() {
    static const std::vector<GridBase::SortType> keys = Keys({10, 1, 7, 21, 14, 2});
    return keys;
}

const std::vector<GridBase::SortType>& OrbiumSortList() {
    static const std::vector<GridBase::SortType> keys =
        Keys({10, 0, 1, 21, 14, 22, 24, 23, 8, 9, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    return keys;
}

std::vector<System::String> FavoriteEvolveFilters() {
    return {System::String(u"Label_SortFilterWindow_FilterFavorite"),
            System::String(u"Label_SortFilterWindow_FilterEvolve")};
}

// The order is fixed by the readers: ApplyWeaponSort and ApplyBikeSort take switch 0 as favourites
// first and switch 1 as the strengthening filter.
std::vector<System::String> FavoriteStrengthenFilters() {
    return {System::String(u"Label_SortFilterWindow_FilterFavorite"),
            System::String(u"Label_SortFilterWindow_FilterStrengthen")};
}

bool SortFilterOn(size_t index) {
    Obj<UI_SortFilterWindow> window = UI_SortFilterWindow::Instance();
    // The size is tested before the element is read, so an index beyond the window's switches
    // counts as off.
    return window != nullptr && index < window->IsFilterOn.size() && window->IsFilterOn[index];
}

void ApplyWeaponSort(const Obj<UILabel>& caption, const Obj<WeaponGrid>& grid,
                     const Obj<TavroEngine::GameObject>& cells, const Ref<GridBase::SortInfo>& sortInfo) {
    if (sortInfo == nullptr)
        return;
    Kit::SetText(caption, UI_FilterItem::getLabel(sortInfo->Type1));
    if (grid != nullptr) {
        grid->SortInfoData = sortInfo;
        grid->FavoritePrior = SortFilterOn(0);
        // Written for the off state too, or the grid would keep the filter of an earlier answer.
        grid->WeaponFilter =
            SortFilterOn(1) ? GridBase::WeaponFilterType::EnableStrengthen : GridBase::WeaponFilterType::None;
    }
    // Outside the grid test, since the cells are found through `cells` and can change their
    // display without a grid.
    SetMadeCellsDispType<UI_WeaponItem>(cells, sortInfo->Type1);
}

void ApplyBikeSort(const Obj<UILabel>& caption, const Obj<BikeGrid>& grid, const Obj<TavroEngine::GameObject>& cells,
                   const Ref<GridBase::SortInfo>& sortInfo) {
    if (sortInfo == nullptr)
        return;
    Kit::SetText(caption, UI_FilterItem::getLabel(sortInfo->Type1));
    if (grid != nullptr) {
        grid->SortInfoData = sortInfo;
        grid->FavoritePrior = SortFilterOn(0);
        // Same switch as on the weapon list, but the off state of a bike grid is All.
        grid->BikeFilter = SortFilterOn(1) ? GridBase::BikeFilterType::IsStrengthen : GridBase::BikeFilterType::All;
    }
    SetMadeCellsDispType<UI_BikeItem>(cells, sortInfo->Type1);
}

void ApplyMaterialSort(const Obj<UILabel>& caption, const Obj<MaterialGrid>& grid,
                       const Ref<GridBase::SortInfo>& sortInfo) {
    if (sortInfo == nullptr)
        return;
    Kit::SetText(caption, UI_FilterItem::getLabel(sortInfo->Type1));
    if (grid != nullptr)
        grid->SortInfoData = sortInfo;
}

std::function<bool(const Tovrin1::Model::Item&)> MaterialHidden(const Obj<MaterialGrid>& grid) {
    // The grid is captured and tested at each call, not once when the filter is made; without a
    // grid no row is hidden.
    return [grid](const Tovrin1::Model::Item& row) {
        if (grid == nullptr)
            return false;
        MaterialGrid::Entry entry;
        // The entry only points at the caller's row, which is enough as it lives no longer than
        // this call. The empty transform stands in for a cell, because a row is judged here before
        // it has one.
        entry.row = &row;
        return grid->filterEntry(entry, Obj<TavroEngine::Transform>());
    };
}

} // namespace Tovrin1::Custom
