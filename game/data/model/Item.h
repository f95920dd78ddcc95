/*
 * Holds one owned item, filled from a server reply by createItem or from a database row by
 * deserialize, and written back through setSchema and serialize. The equipment a material can
 * create is a nested record with its own fields, but it has no row of its own: its values go into
 * the item's row under prefixed columns.
 */
#pragma once

// Row of table "item": an owned item (materials, tickets, veyl stones) with the equipment a material can create.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

#include <memory>

namespace Tovrin1::Model {

class Item : public ModelBase, public IAssetBundleIcon {
public:
    class CreatableEquipmentInfo : public IAssetBundleIcon {
    public:
        CreatableEquipmentInfo() = default;
        explicit CreatableEquipmentInfo(const ReplyMap* data);
        void set_AssetName(NString v) override { assetName = std::move(v); }
        NString AssetName() const override { return assetName; }
        // Both are numbers here, unlike the item's own Name, which is text.
        int64_t MaterialName = 0, Name = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        NString UnlockId = std::string();
        GameEnum::Item ItemType = GameEnum::Item::None;
        int64_t PossessionCount = 0;

    private:
        NString assetName = std::string();
    };

    static Item createItem(const ReplyMap& dic);
    std::string TableName() const override { return "item"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, ItemId, Name;
    GameEnum::ItemUseType UseType = GameEnum::ItemUseType::None;
    GameEnum::MaterialType TicketType = GameEnum::MaterialType::General;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    int64_t Price = 0, Count = 0;
    bool IsNew = false;
    // Null in a default-built Item. createItem and deserialize both set it, and serialize throws
    // while it is null. Copying an Item copies the pointer, so both copies then share one record.
    std::shared_ptr<CreatableEquipmentInfo> CreatableEquipment;
    NString VeylComposeEffect;
    int64_t NeedCount = 0;
    GameEnum::VeylCatalystType VeylCatalystType = GameEnum::VeylCatalystType::None;
    int64_t VeylCatalystRank = 0, EffectValue = 0;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;

private:
    NString assetName;
};

} // namespace Tovrin1::Model
