#pragma once

// The orbium picking lists' cells and sort, written once for the orbium list, the sale and strengthening lists and
// the veyl orbium selection: a cell is made full (its prefab, filled from the row), named "{index:D3}_" + the
// orbium's id, when its row of the grid's PlaceholderList nears the view. The lists' sort window offers
// the orbium keys with the favourite and evolvable switches. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/custom/CompositionRules.h"
#include "game/data/model/OrbiumRows.h"
#include "game/menu/grids/GridBase.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class OrbiumGrid;
class UILabel;

namespace Tovrin1::Custom {

// The cell's object: the prefab at `prefab` under `parent`; null when it cannot be made.
Obj<TavroEngine::GameObject> OrbiumCellObject(const char16_t* prefab, const Obj<TavroEngine::GameObject>& parent,
                                              const Tovrin1::Model::Orbium& orbium, int32_t index);

// A cell of kind `Cell` (members Target, Parent, Index), filled by `fill`; null when the prefab does not hold the
// cell.
template <class Cell>
Obj<Cell> MakeOrbiumCell(const char16_t* prefab, const Obj<TavroEngine::GameObject>& parent,
                         const Obj<TavroEngine::GameObject>& target, const Tovrin1::Model::Orbium& orbium,
                         int32_t index, void (Cell::*fill)(const Tovrin1::Model::Orbium&)) {
    const Obj<TavroEngine::GameObject> go = OrbiumCellObject(prefab, parent, orbium, index);
    if (go == nullptr)
        return {};
    Obj<Cell> cell = go->template GetComponent<Cell>();
    if (cell == nullptr)
        return cell;
    ((*cell).*fill)(orbium);
    cell->Target = target;
    cell->Parent = parent;
    cell->Index = index;
    return cell;
}

// The orbium lists' sort: the window over `target`; its answer applied to the grid (the first key's label, the
// favourite and evolvable switches); a changed answer laying the grid out again.
void OpenOrbiumSortWindow(const Obj<TavroEngine::GameObject>& target);
void ApplyOrbiumSort(const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid, Ref<GridBase::SortInfo> sortInfo);
void ChangeOrbiumSort(const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid, Ref<GridBase::SortInfo> sortInfo);
// "onChangeActiveSort" on an orbium list that also has its own key window (`keyWindow`): the shared window's settings
// as ChangeOrbiumSort, the key window's one key as ApplySortKey.
void AnswerOrbiumSort(const Obj<TavroEngine::GameObject>& keyWindow, const Obj<UILabel>& sortLabel,
                      const Obj<OrbiumGrid>& grid, const Ref<System::Object>& answer);

// The picking lists' picks (the sale's and the strengthening's cells, in picking order) beside `picks`, which
// numbers them by the orbium's row id: the numbers shown again, a pick taken out (the later ones move up), all
// taken out, and the picked rows handed on (gv.SelectOrbiumList).
int64_t OrbiumRowIdOf(const Tovrin1::Model::Orbium& o);
template <class Cell> void RenumberOrbiumPicks(const std::vector<Obj<Cell>>& picked, const OrbiumSalePicks& picks) {
    for (const Obj<Cell>& cell : picked)
        if (cell != nullptr && cell->OrbiumData() != nullptr)
            cell->setSelectNumber(picks.numberOf(OrbiumRowIdOf(*cell->OrbiumData())));
}
template <class Cell>
void DropOrbiumPick(std::vector<Obj<Cell>>& picked, OrbiumSalePicks& picks, const Obj<Cell>& item) {
    picks.remove(OrbiumRowIdOf(*item->OrbiumData()));
    picked.erase(std::remove(picked.begin(), picked.end(), item), picked.end());
    item->setSelectNumber(0);
    RenumberOrbiumPicks(picked, picks);
}
template <class Cell> void ClearOrbiumPicks(std::vector<Obj<Cell>>& picked, OrbiumSalePicks& picks) {
    for (auto it = picked.rbegin(); it != picked.rend(); ++it)
        if (*it != nullptr)
            (*it)->setSelectNumber(0);
    picked.clear();
    picks.clear();
}
template <class Cell>
std::shared_ptr<std::vector<std::shared_ptr<Tovrin1::Model::Orbium>>>
PickedOrbium(const std::vector<Obj<Cell>>& picked) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<Tovrin1::Model::Orbium>>>();
    for (const Obj<Cell>& cell : picked)
        if (cell != nullptr && cell->OrbiumData() != nullptr)
            rows->push_back(std::make_shared<Tovrin1::Model::Orbium>(*cell->OrbiumData()));
    return rows;
}

} // namespace Tovrin1::Custom
