#pragma once

// The list mechanism of the customisation lists, written once: the rows read from the local table are sorted in
// place with the grid's row comparison (stable, so equal rows keep the table's order), the old cells are destroyed,
// one placeholder cell is made per row (the cell's own create, which turns it into the full cell inside the view's
// middle band and then sends the screen "onCreate_Item"), and the scroll view goes back to its start. A failed local
// read shows the data-read error (218), whose only way on is the title. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/GridBase.h"
#include "game/uikit/LoomUtils.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BikeGrid;
class MaterialGrid;
class UILabel;
class WeaponGrid;
namespace Tovrin1::Model {
class Item;
}

namespace Tovrin1::Custom {

// The sort window's defaults for a grid that has no window answer (yet): `first` ascending.
template <class Grid> void DefaultSort(const Obj<Grid>& grid, GridBase::SortType first) {
    if (grid == nullptr)
        return;
    Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
    info->Type1 = first;
    grid->SortInfoData = info;
}

// Binds the shared sort window to the list screen `target` under the stored settings `baseKey` ("HaveBike",
// "HaveWeapon", "HaveMaterial"); the window answers at once with "onSetSort" and the stored (or, in a tutorial, the
// default) settings. Without the window the grid keeps `first` ascending.
void BindSortWindow(const Obj<TavroEngine::GameObject>& target, const char16_t* baseKey, GridBase::SortType first,
                    bool isTutorial);
// Opens the shared sort window over the list screen `target` and makes it the active window.
void OpenSortWindow(const Obj<TavroEngine::GameObject>& target, const char16_t* title,
                    const std::vector<GridBase::SortType>& sortList, const std::vector<System::String>& filterList,
                    GridBase::SortType elementSortType);
// A sort answer as its message carries it: the shared sort window's settings, or the one key a list's own sort
// window chose (its SortType, which crosses as a number). Null settings for anything else.
struct SortAnswer {
    Ref<GridBase::SortInfo> settings;
    bool oneKey = false;
    GridBase::SortType key = GridBase::SortType::None;
};
SortAnswer ReadSortAnswer(const Ref<System::Object>& answer);
// The settings of `current` (none: the defaults) with `key` first, as a new object: the shared window's settings,
// which the grid may hold by reference, keep theirs.
Ref<GridBase::SortInfo> WithFirstKey(const Ref<GridBase::SortInfo>& current, GridBase::SortType key);
// Opens a list's own option window (its object `window`) and makes it the active window.
void OpenOptionWindow(const Obj<TavroEngine::GameObject>& window);
// The key window open: back closes it (true); false when it was not open.
bool CloseOptionWindow(const Obj<TavroEngine::GameObject>& window);
System::String SortKeyLabel(GridBase::SortType key);
// A list's own sort key window answered `key`: the window closed, `caption` showing the key, the grid's settings a
// copy with the key first (what the window switched on the grid, favourites first, stays), the grid repositioned.
// The key is the list's for the visit: nothing is stored.
template <class Grid>
void ApplySortKey(const Obj<TavroEngine::GameObject>& window, const Obj<UILabel>& caption, const Obj<Grid>& grid,
                  GridBase::SortType key) {
    Kit::Show(window, false);
    Kit::SetText(caption, SortKeyLabel(key));
    if (grid == nullptr)
        return;
    grid->SortInfoData = WithFirstKey(grid->SortInfoData, key);
    grid->Reposition();
}

// The keys each list offers in its sort window, in the window's order (Dummy is an empty cell).
const std::vector<GridBase::SortType>& BikeSortList();
const std::vector<GridBase::SortType>& CreateBikeSortList();
const std::vector<GridBase::SortType>& WeaponSortList();
const std::vector<GridBase::SortType>& MaterialSortList();
const std::vector<GridBase::SortType>& OrbiumSortList();
// The orbium list's window switches: favourites first, evolvable first.
std::vector<System::String> FavoriteEvolveFilters();
// The two filter switches of the bike and weapon lists' window: favourites first, strengthenable first.
std::vector<System::String> FavoriteStrengthenFilters();
// The window's filter switch `index` (false while the window or the switch is missing).
bool SortFilterOn(size_t index);

template <class Grid> GridBase::SortType FirstSortKey(const Obj<Grid>& grid) {
    return grid != nullptr && grid->SortInfoData != nullptr ? grid->SortInfoData->Type1 : GridBase::SortType::GetTiming;
}

template <class Grid, class Row, class Make>
void BuildList(const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& scrollView,
               const Obj<Grid>& grid, std::vector<Row>& rows, Make make) {
    Kit::ClearChildren(parent);
    if (grid != nullptr) {
        const Grid& g = *grid;
        std::stable_sort(rows.begin(), rows.end(), [&g](const Row& a, const Row& b) { return g.customSort(a, b) < 0; });
    }
    for (const Row& row : rows)
        make(row);
    TavroLibs::LoomUtils::resetScroll(scrollView, parent);
}

// The made cells of the list under `parent` show the parameter of the sort key `key` (those far from the view too);
// a row made later reads the grid's key then.
template <class Cell> void SetMadeCellsDispType(const Obj<TavroEngine::GameObject>& parent, GridBase::SortType key) {
    if (parent == nullptr)
        return;
    if (const Obj<PlaceholderList> list = parent->template GetComponent<PlaceholderList>())
        for (const Obj<TavroEngine::GameObject>& go : list->cellObjects())
            if (const Obj<Cell> cell = go->template GetComponent<Cell>())
                cell->setDispType(key);
}

// A sort window's answer on a weapon or bike list: `caption` (none: no caption) shows the first key, the grid takes
// the keys, favourites first and the strengthenable filter (the window's two switches), and the cells made under
// `cells` show the first key's parameter. Nothing without an answer.
void ApplyWeaponSort(const Obj<UILabel>& caption, const Obj<WeaponGrid>& grid,
                     const Obj<TavroEngine::GameObject>& cells, const Ref<GridBase::SortInfo>& sortInfo);
void ApplyBikeSort(const Obj<UILabel>& caption, const Obj<BikeGrid>& grid, const Obj<TavroEngine::GameObject>& cells,
                   const Ref<GridBase::SortInfo>& sortInfo);

// A sort window's answer on a material list: `caption` shows the first key and the grid takes the keys (the grid
// is not repositioned). Nothing without an answer.
void ApplyMaterialSort(const Obj<UILabel>& caption, const Obj<MaterialGrid>& grid,
                       const Ref<GridBase::SortInfo>& sortInfo);

// The material grid's filter over a row (the grid hides the materials its filter leaves out).
std::function<bool(const Tovrin1::Model::Item&)> MaterialHidden(const Obj<MaterialGrid>& grid);

// A list's scroll view during a tutorial that points at its cells: locked, so the pointed cell stays where the
// tutorial's step shows it; scrolling otherwise.
void LockScrollFor(const Obj<TavroEngine::GameObject>& scrollView, bool locked);

// A screenful and a line of cells: the grid's cells a line (`maxPerLine`, 1 when 0) times one more than the whole
// lines the scroll view's panel holds (its height over the grid's `cellHeight`). The lists on the placeholder
// schedule make this many cells at once.
size_t ScreenfulAndALine(const Obj<TavroEngine::GameObject>& scrollView, const Obj<TavroEngine::GameObject>& grid);

// With the debug menu switch on, the orbium lists show ten cells per orbium (nine before the regular one) to try a
// long list with few rows; otherwise one.
size_t OrbiumCellsPerRow();

// `rows` with each row `times` times in a run (the runs in the rows' order). A stable sort keeps each run whole,
// since its copies compare equal and no other row lies between them.
template <class Row> std::vector<Row> Repeated(const std::vector<Row>& rows, size_t times) {
    if (times <= 1)
        return rows;
    std::vector<Row> out;
    out.reserve(rows.size() * times);
    for (const Row& row : rows)
        out.insert(out.end(), times, row);
    return out;
}

// A made cell as the placeholder list takes it: its object and its behaviour (nothing for a cell not made).
template <class Cell> PlaceholderList::Made MadeOf(const Obj<Cell>& cell) {
    if (cell == nullptr)
        return {};
    return {cell->gameObject(), Ref<System::Object>(cell.Get())};
}
// The same for a cell whose create returns its object.
template <class Cell> PlaceholderList::Made MadeOfCell(const Obj<TavroEngine::GameObject>& go) {
    return MadeOf(go != nullptr ? go->template GetComponent<Cell>() : Obj<Cell>());
}

// A material list's full cell: the prefab "Prefabs/UI/" + `cellClass` under `parent`, named by its place in three
// digits, "_" and the material's id (as the orbium cells are), its members Parent, Target and Index set and then
// filled by the cell's fill (`fill`, each cell's own), so a fill that reports to the target reaches it; null when the
// prefab does not hold the cell.
template <class Cell, class Row>
Obj<Cell> MakeMaterialCell(const char16_t* cellClass, const Obj<TavroEngine::GameObject>& parent,
                           const Obj<TavroEngine::GameObject>& target, const Row& material, int32_t index,
                           void (Cell::*fill)(const Row&)) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    const System::String name = System::String::FromUTF8(prefix) + Kit::Text(material.Id);
    const Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(System::String(u"Prefabs/UI/") + System::String(cellClass), name, parent, true);
    Obj<Cell> cell = go != nullptr ? go->template GetComponent<Cell>() : Obj<Cell>();
    if (cell == nullptr)
        return cell;
    cell->Parent = parent;
    cell->Target = target;
    cell->Index = index;
    ((*cell).*fill)(material);
    return cell;
}

// The same list with its placeholders as rows of the grid's PlaceholderList: `make(row)` makes a row's full cell
// (returning its object and behaviour) when it turns, and the list sends `target` "onCreate_Item" with it. The
// grid's later Reposition (a sort or filter change) orders the rows by the grid's row comparison; `hidden` (may be
// empty) leaves rows out as the grid's filter does. `madeAtOnce` puts the list on the placeholder schedule
// (PlaceholderList.h) with that many rows made at once.
template <class Grid, class Row, class Make>
void BuildRowList(const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& scrollView,
                  const Obj<Grid>& grid, std::vector<Row>& rows, const Obj<TavroEngine::GameObject>& target, Make make,
                  std::function<bool(const Row&)> hidden = {}, std::optional<size_t> madeAtOnce = std::nullopt) {
    const Obj<PlaceholderList> list = PlaceholderList::Of(parent);
    if (list == nullptr)
        return;
    if (grid != nullptr) {
        const Grid& g = *grid;
        std::stable_sort(rows.begin(), rows.end(), [&g](const Row& a, const Row& b) { return g.customSort(a, b) < 0; });
    }
    const auto kept = std::make_shared<const std::vector<Row>>(rows);
    PlaceholderList::Rules rules;
    rules.make = [kept, make](size_t i) { return make((*kept)[i], i); };
    if (grid != nullptr)
        rules.compare = [kept, grid](size_t a, size_t b) {
            return grid != nullptr ? grid->customSort((*kept)[a], (*kept)[b]) : 0;
        };
    if (hidden != nullptr)
        rules.hidden = [kept, hidden](size_t i) { return hidden((*kept)[i]); };
    rules.madeAtOnce = madeAtOnce;
    list->build(scrollView, kept->size(), std::move(rules), target, System::String(u"onCreate_Item"));
}

// The same for rows already in their order, under a grid that does not sort.
template <class Row, class Make>
void BuildCellList(const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& scrollView,
                   std::vector<Row> rows, const Obj<TavroEngine::GameObject>& target, Make make) {
    const Obj<PlaceholderList> list = PlaceholderList::Of(parent);
    if (list == nullptr)
        return;
    const auto kept = std::make_shared<const std::vector<Row>>(std::move(rows));
    PlaceholderList::Rules rules;
    rules.make = [kept, make](size_t i) { return make((*kept)[i], i); };
    list->build(scrollView, kept->size(), std::move(rules), target, System::String(u"onCreate_Item"));
}

} // namespace Tovrin1::Custom
