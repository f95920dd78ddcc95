#pragma once

// Row of table "gift": the present box, waiting and received gifts ("received" tells them apart).

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

namespace Tovrin1::Model {

class Gift : public ModelBase, public IAssetBundleIcon {
public:
    Gift() = default;
    // The record constructor: also asserts "level" and "composition_count", reads "received" as an integer.
    explicit Gift(const ReplyMap& dic);
    static Gift createGift(const ReplyMap& dic);
    std::string TableName() const override { return "gift"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, ItemId, Name;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    int64_t Count = 0;
    GameEnum::Item ItemType = GameEnum::Item::None;
    int64_t Level = 0, CompositionCount = 0;
    System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;
    NString Message;
    System::DateTime LimitedTime, GetTime;
    bool IsReceived = false;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
    void fill(const ReplyMap& dic, bool receivedAsInteger);

private:
    NString assetName;
};

} // namespace Tovrin1::Model
