#include "game/custom/OrbiumCells.h"

#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/CustomRules.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/uikit/UILabel.h"

#include <cstdio>
#include <cstdlib>

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

Obj<GameObject> OrbiumCellObject(const char16_t* prefab, const Obj<GameObject>& parent,
                                 const Tovrin1::Model::Orbium& orbium, int32_t index, bool isDummy) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", index);
    const String cellName = String::FromUTF8(prefix) + Text(orbium.Id);
    if (!isDummy)
        return PrefabFactory::create(String(prefab), cellName, parent, true);
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_DummyItem"), cellName, parent, true);
    if (go != nullptr)
        if (Obj<UI_DummyItem> dummy = go->GetComponent<UI_DummyItem>())
            dummy->setSpriteSize(parent);
    return go;
}

bool OrbiumPlaceholderDue(bool& isCreated, bool& updateDelay, const Obj<GameObject>& placeholder) {
    if (isCreated)
        return false;
    const bool sawFirstFrame = updateDelay;
    updateDelay = true;
    if (placeholder == nullptr || !PlaceholderTurns(sawFirstFrame, placeholder->transform()->position().y))
        return false;
    isCreated = true; // turns once, even if the full cell cannot be made
    return true;
}

void ReplaceOrbiumPlaceholder(const Obj<GameObject>& placeholder, const Obj<GameObject>& full,
                              Ref<System::Object> fullCell, const Obj<GameObject>& target) {
    if (full != nullptr) {
        full->transform()->set_localPosition(placeholder->transform()->localPosition());
        if (target != nullptr)
            target->SendMessage(String(u"onCreate_Item"), fullCell,
                                TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    DelayedDestroy::destroy(placeholder, 0);
}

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
        grid->FavoritePrior = SortFilterOn(0);
        grid->OrbiumFilter = SortFilterOn(1) ? GridBase::OrbiumFilterType::IsEvolve : GridBase::OrbiumFilterType::All;
    }
}

void ChangeOrbiumSort(const Obj<UILabel>& sortLabel, const Obj<OrbiumGrid>& grid, Ref<GridBase::SortInfo> sortInfo) {
    ApplyOrbiumSort(sortLabel, grid, std::move(sortInfo));
    if (grid != nullptr)
        grid->Reposition();
}

} // namespace Tovrin1::Custom
