#pragma once

// Row of table "reward": one reward a mission can give (first-rank, bonus or clear reward), built from the
// mission-detail reply; placed on the result roulette by its pocket index and count.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

namespace Tovrin1::Model {

class Reward : public ModelBase, public IAssetBundleIcon {
public:
    Reward() = default;
    Reward(const ReplyMap& item, NString missionId);
    std::string TableName() const override { return "reward"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString ItemId;
    GameEnum::Item Type = GameEnum::Item::None;
    NString Name;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    int64_t Count = 0, Rank = 0, Level = 0, CompositionCount = 0;
    NString MissionId;
    bool IsAchieved = false, IsFirst = false, IsBonus = false;
    int64_t PocketIndex = 0, PocketCount = 0;
    bool IsRareDrop = false;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;

private:
    NString assetName;
};

} // namespace Tovrin1::Model
