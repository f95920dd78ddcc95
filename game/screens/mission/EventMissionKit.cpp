/*
 * Holds the small decisions the event mission screens share, and fills a reward row's widgets from
 * a RewardItemLook. The rules depend on their arguments alone, so they need no scene or widget.
 * ShowRewardItem() leaves out the background and rarity sprites when they are null.
 */
#include "game/screens/mission/EventMissionKit.h"

#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"

#include <cstddef>
#include <string>

int32_t EventMissionRules::ShownIndex(int32_t index, size_t count) {
    if (count == 0)
        return -1;
    // With 3 entries, 2 stays 2, while 3 and -1 both give 0.
    return index >= 0 && size_t(index) < count ? index : 0;
}

bool EventMissionRules::ShowsCounters(GameEnum::EventMenuType type) {
    return type == GameEnum::EventMenuType::EventMission_BossDefeat;
}

const char* EventMissionRules::StatusKey(bool isNew, bool isClear) {
    if (isNew)
        return "Label_Menu_Mission_New";
    return isClear ? "Label_Menu_Mission_Clear" : nullptr;
}

void EventMissionKit::ShowRewardItem(const RewardItemWidgets& w, const RewardItemLook& item) {
    using GameEnum::Item;
    using MissionScreenKit::L;
    // The sprite name doubles as the test for a currency: Crystal gives "ic_jem_l" and takes the
    // atlas branch, Weapon gives null and takes its icon through loadItemIcon().
    const char* currency = item.type == Item::Kor                ? "ic_kor_l"
                           : item.type == Item::Crystal          ? "ic_jem_l"
                           : item.type == Item::AchievementPoint ? "ic_ap_l"
                                                                 : nullptr;
    System::String name;
    if (currency != nullptr) {
        if (w.icon != nullptr)
            TavroLibs::LoomUtils::setSprite(w.icon->GetComponent<UISprite>(), w.atlas, System::String(currency));
        name = L(item.type == Item::Kor       ? "Label_Menu_Gift_Kor"
                 : item.type == Item::Crystal ? "Label_Menu_Gift_Jem"
                                              : "Label_Menu_Gift_AP");
    } else {
        MenuHelper::loadItemIcon(w.icon, item.type, item.assetBundleName);
        name = L(item.name);
    }
    if (w.iconBg != nullptr)
        w.iconBg->set_spriteName(
            MenuHelper::getIconBgSpriteName(item.type, GameEnum::Rarity(item.rarity), item.background));
    MissionScreenKit::SetLabel(w.description, name + System::String(u" \u00d7 ") + MissionScreenKit::Num(item.count));
    if (w.rarity != nullptr)
        w.rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(item.rarity)));
}
