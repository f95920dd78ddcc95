#pragma once

// The reward roulette's records: one reward entry (cRewardItem: a kind, an id, a count and how it is drawn, with
// the battle-side orbium, weapon or ingredient where the kind has one) and the roulette's data (cRouletteData: the
// ten normal pockets, the hit pockets, treasures, rare drops, the recommended equipment and the mission points).
// The mission end bridge fills them from the end-of-mission reply; the roulette, the duel's result view and the
// result panels read them. Plain records; the constructors set nothing beyond the defaults. Main thread only.

#include "game/data/model/GameEnum.h"
#include "game/model/cPlayerWealth.h"
#include "game/model/cWeaponRecipeDB.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Network {
class EndMissionResponse;
}

namespace Tovrin1::GM {

class cRewardItem {
public:
    std::shared_ptr<cOrbium> Orbium;
    std::shared_ptr<cIngredientDB> Ingredient;
    std::shared_ptr<cWeapon> Weapon;
    int32_t ID = 0;
    int32_t Number = 0;
    std::string NameKey;
    std::string Name;
    int32_t Level = 0;
    int32_t CompositionCount = 0;
    bool IsAntiEnemy = false;
    GameEnum::Item ItemType = GameEnum::Item::None;
    GameEnum::ItemUseType ItemUseType = GameEnum::ItemUseType::None;
    GameEnum::Rarity ItemRarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;

    // ItemType Consume, the id, an ingredient of that id, Number = count.
    void setIngredient(int32_t id, int32_t count);
    // ItemType Orbium, a battle-side orbium of that id, Number 1.
    void setOrbium(int32_t id);
    void setParam(GameEnum::Item type, int32_t id, GameEnum::Rarity rarity, int32_t count);
    // ItemType Weapon, a battle-side weapon of that id (four orbium slots), Number 1.
    void setWeapon(int32_t id);

    // A copy of every field but the name key and the name.
    static cRewardItem copyOf(const cRewardItem& source);
    // A real prize: a kind, a count above 0 and an id (the soft currency and gems need none).
    bool checkValid() const;
    // Both name the same prize (kind and id), so their counts may be added.
    bool checkSame(const cRewardItem& other) const { return ItemType == other.ItemType && ID == other.ID; }
};

using cRewardItemPtr = std::shared_ptr<cRewardItem>;

// One double-up round of the roulette (filled by the roulette's own requests).
class cRouletteDoubleUpData {
public:
    int32_t Index = 0;
    cRewardItemPtr Item;
};

class cRouletteData {
public:
    int32_t LotteryIndex = 0;
    std::vector<int64_t> StoppableIndexes;
    std::vector<cRewardItemPtr> NormalItems;
    std::vector<cRewardItemPtr> Treasures;
    // Null when the mission gave no rare drop at all (an empty array when it gave an empty list).
    std::shared_ptr<std::vector<cRewardItemPtr>> RareDrops;
    std::vector<std::vector<cRewardItemPtr>> ChargeItems;
    cRewardItemPtr RarestItem;
    cRewardItemPtr ProductItem;
    int32_t RestRarestItem = 0;
    int32_t Flag = 0;
    int32_t AdditionBonusPoint = 0;
    int32_t CurrentBonusPoint = 0;
    int32_t MaxBonusPoint = 0;
    std::vector<int32_t> TreasureIndexes;
    std::shared_ptr<std::vector<int32_t>> RareDropIndexes;
    int32_t DoubleUpCount = 0;
    std::vector<cRouletteDoubleUpData> DoubleUpDatas;
    std::shared_ptr<Tovrin1::Network::EndMissionResponse> RaidResponse;

    // The draw belongs to a raid (it came with a raid's reply).
    bool IsRaid() const { return RaidResponse != nullptr; }
};

using cRouletteDataPtr = std::shared_ptr<cRouletteData>;

} // namespace Tovrin1::GM
