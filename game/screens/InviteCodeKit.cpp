/*
 * Chooses the name and picture of an invite reward by its item type; kinds outside the three
 * built-in ones get a name by key but no picture.
 */
#include "game/screens/InviteCodeKit.h"

#include <string>

#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"

using System::String;

String InviteRewardName(const RewardData& reward) {
    switch (reward.ItemType) {
    case GameEnum::Item::Kor:
        return InviteCodeKit::InvHubKey(u"Label_Menu_Gift_Kor");
    case GameEnum::Item::Crystal:
        return InviteCodeKit::InvHubKey(u"Label_Menu_Gift_Jem");
    case GameEnum::Item::AchievementPoint:
        return InviteCodeKit::InvHubKey(u"Label_Menu_Gift_AP");
    default:
        // The reward's Name is a number whose decimal digits are the text key: 120 looks up "120".
        return Localization::Get(String::FromUTF8(std::to_string(reward.Name)));
    }
}

bool InviteRewardIcon(const Obj<UISprite>& icon, const Obj<UIAtlas>& atlas, const RewardData& reward) {
    const char16_t* sprite = reward.ItemType == GameEnum::Item::AchievementPoint ? u"ic_ap_l"
                             : reward.ItemType == GameEnum::Item::Crystal        ? u"ic_jem_l"
                             : reward.ItemType == GameEnum::Item::Kor            ? u"ic_kor_l"
                                                                                 : nullptr;
    // Leaves `icon` untouched, so the caller can supply another picture.
    if (sprite == nullptr)
        return false;
    if (icon != nullptr) {
        icon->set_atlas(atlas);
        icon->set_spriteName(String(sprite));
    }
    // True speaks of the reward's kind; it is returned for a null `icon` too.
    return true;
}
