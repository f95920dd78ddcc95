#pragma once

// The icon a roulette prize shows, registered with the icon loader before the roulette is made: kind to icon family
// (orbium, ingredient, weapon, bike, the soft currency and gems) and the prize's id. Main thread only.

#include "game/model/cRouletteData.h"
#include "game/sys/cIconManager.h"

namespace Tovrin1::Duel {

class RouletteIcons {
public:
    static Tovrin1::Sys::eIcon iconOf(GameEnum::Item type) {
        using GameEnum::Item;
        using Tovrin1::Sys::eIcon;
        switch (type) {
        case Item::Orbium:
            return eIcon::ORBIUM;
        case Item::Consume:
            return eIcon::INGREDIENT;
        case Item::Weapon:
            return eIcon::WEAPON;
        case Item::Bike:
            return eIcon::BIKE;
        case Item::Kor:
            return eIcon::KOR;
        case Item::Crystal:
            return eIcon::GEM;
        default:
            return eIcon::NONE;
        }
    }
    // Nothing for an empty entry or a kind without an icon family.
    static void loadIcon(const Tovrin1::GM::cRewardItem* item) {
        if (item == nullptr)
            return;
        if (const Tovrin1::Sys::eIcon icon = iconOf(item->ItemType); icon != Tovrin1::Sys::eIcon::NONE)
            Tovrin1::Sys::cIconManager::RegistLoad(icon, item->ID);
    }
};

} // namespace Tovrin1::Duel
