/*
 * Makes orbium cell objects and carries a sort choice from its window to the grid. An answer
 * enters at AnswerOrbiumSort: a single key goes to ApplySortKey, while full settings go through
 * ChangeOrbiumSort, which applies them and lays the grid out. ApplyOrbiumSort on its own prepares
 * the grid without moving a cell.
 */
#include "game/custom/OrbiumCells.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/CustomRules.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>
#include <cstdlib>

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

Obj<GameObject> OrbiumCellObject(const char16_t* prefab, const Obj<GameObject>& parent,
                                 const Tovrin1::Model::Orbium& orbium, int32_t index) {
    // Three digits are a minimum: 7 gives "007_" and 1000 gives "1000_". The longest 32-bit value
    // with its sign, underscore and terminator takes 13 bytes, so 16 are enough.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    return PrefabFactory::create(String(prefab), String::FromUTF8(prefix) + Text(orbium.Id), parent, true);
}

// A missing id, or one that does not begin with a number, gives 0.
int64_t OrbiumRowIdOf(const Tovrin1::Model::Orbium& o) {
    return std::strtoll(o.Id.value_or("0").c_str(), nullptr, 10);
}

void OpenOrbiumSortWindow(const Obj<GameObject>& target) {
    OpenSortWindow(target, u"Label_SortFilterWindow_Title_Orbium", OrbiumSortList(), FavoriteEvolveFilters(),
                   GridBase::SortType::AttackPower);
}

void ApplyOrbiumSort(const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid, Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    SetText(sortLabel, UI_FilterItem::getLabel(sortInfo->Type1));
    if (grid != nullptr) {
        grid->SortInfoData = sortInfo;
        // The two switches are read from SortFilterOn when this runs, not from sortInfo.
        grid->FavoritePrior = SortFilterOn(0);
        grid->OrbiumFilter = SortFilterOn(1) ? GridBase::OrbiumFilterType::IsEvolve : GridBase::OrbiumFilterType::All;
    }
}

// Null settings leave label and grid settings as they were, but the grid is still laid out again.
void ChangeOrbiumSort(const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid, Ref<GridBase::SortInfo> sortInfo) {
    ApplyOrbiumSort(sortLabel, grid, std::move(sortInfo));
    if (grid != nullptr)
        grid->Reposition();
}

void AnswerOrbiumSort(const Obj<GameObject>& keyWindow, const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid,
                      const Ref<System::Object>& answer) {
    const SortAnswer read = ReadSortAnswer(answer);
    if (read.oneKey)
        ApplySortKey(keyWindow, sortLabel, grid, read.key);
    else
        ChangeOrbiumSort(sortLabel, grid, read.settings);
}

} // namespace Tovrin1::Custom
