#pragma once

// Records that travel inside the bike and weapon rows: a decomposition material, a weapon skill, a veyl composition
// applied to the equipment and an anti-enemy bonus. The bike and weapon rows, and their creatable counterparts,
// name them as their own nested types (Bike::AntiEnemy, Weapon::AntiEnemy, ...); they are one set of records here
// because both sides read and write them alike. Compositions and anti-enemy bonuses also have a JSON object form
// (every member a string) through which a row keeps a list of them in one text column.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

#include <vector>

namespace Tovrin1::Model {

class EquipmentCompositionMaterial : public IAssetBundleIcon {
public:
    EquipmentCompositionMaterial() = default;
    // Asserts "item_id", "name", "count", "rarity", "asset_bundle_name"; "icon_background" is optional (0).
    explicit EquipmentCompositionMaterial(const ReplyMap& data);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString ItemId = std::string();
    int64_t Name = 0, Count = 0;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    NString assetName = std::string();
};

class EquipmentWeaponSkill {
public:
    EquipmentWeaponSkill() = default;
    // Asserts every key before reading any.
    explicit EquipmentWeaponSkill(const ReplyMap& dic);

    NString Id = std::string();
    int64_t Description = 0, Type = 0, BaseSkillValue = 0, AddSkillValue = 0, SkillValue = 0, ReleaseSkillLevel = 0;
    bool IsRelease = false;
};

class EquipmentVeylCompositionParam {
public:
    EquipmentVeylCompositionParam() = default;
    explicit EquipmentVeylCompositionParam(const ReplyMap& dic);
    // From the stored object form: each member's text parsed.
    void deserialize(const ReplyMap& param);
    ReplyMap createTable() const;

    int64_t Id = 0;
    NString CompositionName = std::string();
    GameEnum::Element Element = GameEnum::Element::None;
    int64_t EffectValue = 0;
    GameEnum::VeylCompositionRank CompositionRank = GameEnum::VeylCompositionRank::None;
};

class EquipmentAntiEnemy {
public:
    EquipmentAntiEnemy() = default;
    explicit EquipmentAntiEnemy(const ReplyMap& dic);
    void deserialize(const ReplyMap& param);
    ReplyMap createTable() const;

    NString AntiEnemyAssetName = std::string();
    int64_t AntiEnemyValue = 1; // a percentage; a new bonus is 1, not 0
};

// One material a creatable bike or weapon needs. A new record leaves both texts absent; an empty slot (fewer
// materials than slots in the reply) holds empty texts and zeros.
class EquipmentCreateMaterial : public IAssetBundleIcon {
public:
    EquipmentCreateMaterial() = default;
    // Reads "item_id", "asset_bundle_name", "rarity" (plain lookups) and the optional "icon_background", then "count".
    explicit EquipmentCreateMaterial(const ReplyMap& m);
    static EquipmentCreateMaterial EmptySlot(GameEnum::Rarity rarity = GameEnum::Rarity::None);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString MaterialId;
    int64_t Count = 0;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    NString assetName;
};

// Sorting of veyl compositions: by element ascending with None last, then by rank descending, then by id.
void SortVeylCompositionParams(std::vector<EquipmentVeylCompositionParam>& params);

namespace EquipmentJson {
// A list of records as the JSON array text of their object forms.
template <class Record> std::string Write(const std::vector<Record>& list) {
    ReplyList out;
    out.reserve(list.size());
    for (const Record& r : list)
        out.emplace_back(r.createTable());
    return WriteReplyJson(ReplyValue(std::move(out)));
}
} // namespace EquipmentJson

} // namespace Tovrin1::Model
