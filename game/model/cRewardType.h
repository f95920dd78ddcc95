#pragma once

// The reward kinds the reward screens tell apart (eRewardType) and how a roulette entry maps onto them, with the
// entry's name key. Free functions beside cRewardItem, so the record itself stays a plain set of fields.

#include "game/model/cRouletteData.h"

namespace Tovrin1::GM {

enum class eRewardType : int32_t {
    None = 0,
    Orbium = 1,
    Ingredient = 2,
    Bike = 3,
    Weapon = 4,
    Kor = 5,
    Gem = 6,
    Costume = 7,
    Icon = 8,
    Material = 9,
    Supporter = 10,
    AchievementPoint = 11,
};

// How a reward was drawn: an ordinary pocket item, a treasure, a rare drop.
enum class eItemRareType : int32_t { NORMAL = 0, SPECIAL = 1, RARE_DROP = 2 };

inline eRewardType RewardTypeOf(GameEnum::Item item) {
    switch (item) {
    case GameEnum::Item::Orbium: return eRewardType::Orbium;
    case GameEnum::Item::Consume: return eRewardType::Ingredient;
    case GameEnum::Item::Bike: return eRewardType::Bike;
    case GameEnum::Item::Weapon: return eRewardType::Weapon;
    case GameEnum::Item::Kor: return eRewardType::Kor;
    case GameEnum::Item::Crystal: return eRewardType::Gem;
    case GameEnum::Item::Costume: return eRewardType::Costume;
    case GameEnum::Item::Icon: return eRewardType::Icon;
    case GameEnum::Item::Material: return eRewardType::Material;
    case GameEnum::Item::Supporter: return eRewardType::Supporter;
    case GameEnum::Item::AchievementPoint: return eRewardType::AchievementPoint;
    default: return eRewardType::None;
    }
}
inline eRewardType get_Type(const cRewardItem& item) { return RewardTypeOf(item.ItemType); }
// The entry's name, a localisation key.
inline const std::string& getName(const cRewardItem& item) { return item.NameKey; }

} // namespace Tovrin1::GM
