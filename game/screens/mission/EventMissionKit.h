#pragma once

// What the event mission screens share: their rules (apart from the widgets, so that tables can hold them), the
// progress counters, and the header's back and the menu's back. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/uikit/UILabel.h"

#include <cstddef>
#include <cstdint>

class UIAtlas;
class UISprite;

namespace EventMissionRules {
// The entry a pull-down index shows: the index itself inside a list of `count`, else the first (0); -1 for an
// empty list.
int32_t ShownIndex(int32_t index, size_t count);
// Whether the event's screens show the progress counters (bosses beaten so far, the next reward's count): only a
// boss-defeat event has them.
bool ShowsCounters(GameEnum::EventMenuType type);
// The status label of an event mission item: "Label_Menu_Mission_New" for a new one, else
// "Label_Menu_Mission_Clear" for a cleared one, else none (the status stays hidden).
const char* StatusKey(bool isNew, bool isClear);
} // namespace EventMissionRules

namespace EventMissionKit {

// The progress counters of a boss-defeat event (what has been beaten so far, what the next reward takes); hidden
// for any other event.
inline void FillCounters(GameEnum::EventMenuType type, const Tovrin1::Model::EventMission& mission,
                         const Obj<TavroEngine::GameObject>& panel, const Obj<UILabel>& nowLabel,
                         const Obj<UILabel>& now, const Obj<UILabel>& nextLabel, const Obj<UILabel>& next) {
    const bool shown = EventMissionRules::ShowsCounters(type);
    MissionScreenKit::Show(panel, shown);
    if (!shown)
        return;
    MissionScreenKit::SetLabel(nowLabel, MenuHelper::getLabelEventMissionPurpose(type));
    MissionScreenKit::SetLabel(now, MissionScreenKit::Num(mission.Count));
    MissionScreenKit::SetLabel(nextLabel, MissionScreenKit::L("Label_EventMission_NextCount"));
    MissionScreenKit::SetLabel(next, MissionScreenKit::Num(mission.NextRewardCount));
}

// A reward row's item, as the event mission and the ranking reward rows fill it alike: a currency (Kor, gems,
// achievement points) shows its icon from `atlas` and its name, any other item its bundle's icon and its localised
// name; then the icon background, "NAME × COUNT" and the rarity.
struct RewardItemWidgets {
    Obj<TavroEngine::GameObject> icon;
    Obj<UIAtlas> atlas;
    Obj<UISprite> iconBg;
    Obj<UILabel> description;
    Obj<UISprite> rarity;
};
struct RewardItemLook {
    GameEnum::Item type = GameEnum::Item::None;
    NString name, assetBundleName;
    int64_t rarity = 0;
    GameEnum::IconBackground background = GameEnum::IconBackground::KorAndGem;
    int64_t count = 0;
};
// The look of a quota item of either record (the event mission's or the ranking's).
template <class QuotaItem> RewardItemLook RewardItemLookOf(const QuotaItem& item) {
    return {item.ItemType, item.ItemName, item.ItemAssetBundleName, item.ItemRarity, item.ItemIconBackground,
            item.ItemCount};
}
void ShowRewardItem(const RewardItemWidgets& w, const RewardItemLook& item);

inline void InstallBack(const Obj<CommonInformation>& info, CommonInformation::ClickBackHandler handler) {
    if (info == nullptr)
        return;
    info->setClickBackHandler(std::move(handler));
    info->setCommonBackActive();
}

inline void Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

} // namespace EventMissionKit
