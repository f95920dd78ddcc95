/*
 * Fills reward entries by kind and tests whether one is a real prize; each setter overwrites only
 * its own fields, so the rest keep their earlier values.
 */
#include "game/model/cRouletteData.h"

namespace Tovrin1::GM {

void cRewardItem::setIngredient(int32_t id, int32_t count) {
    ItemType = GameEnum::Item::Consume;
    ID = id;
    Ingredient = std::make_shared<cIngredientDB>(id);
    Number = count;
}

void cRewardItem::setOrbium(int32_t id) {
    auto orbium = std::make_shared<cOrbium>();
    orbium->initialize(id, 0);
    Orbium = std::move(orbium);
    ItemType = GameEnum::Item::Orbium;
    ID = Orbium->getID();
    Number = 1;
}

void cRewardItem::setParam(GameEnum::Item type, int32_t id, GameEnum::Rarity rarity, int32_t count) {
    ItemType = type;
    ID = id;
    ItemRarity = rarity;
    Number = count;
}

void cRewardItem::setWeapon(int32_t id) {
    // Only the constructor runs, not initialize(), so the attack stays 0 and no pit counts as
    // open.
    Weapon = std::make_shared<cWeapon>(4, id);
    ItemType = GameEnum::Item::Weapon;
    ID = id;
    Number = 1;
}

cRewardItem cRewardItem::copyOf(const cRewardItem& source) {
    // The copy shares the source's orbium, ingredient and weapon objects.
    cRewardItem copy = source;
    copy.NameKey.clear();
    copy.Name.clear();
    return copy;
}

bool cRewardItem::checkValid() const {
    using GameEnum::Item;
    if (ItemType == Item::None || Number <= 0)
        return false;
    // Kor with ID 0 and Number 500 passes; a weapon with ID 0 fails.
    return ID != 0 || ItemType == Item::Kor || ItemType == Item::Crystal;
}

} // namespace Tovrin1::GM
