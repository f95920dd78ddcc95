#pragma once

// The player's bikes (table "bike") and the bikes of the creation catalogue (table "unlock_bike"). A catalogue row
// can be turned into a display bike (Bike::createBike(unlockBike)) for screens that show a bike not owned yet; such
// a bike has no decomposition materials and is never stored.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/FieldRow.h"

#include <array>

namespace Tovrin1::Model {

class UnlockBike;

// A thing with a skill text of its own (the bike's skill description, a numeric localisation key as text).
class IBikeSkill {
public:
    virtual ~IBikeSkill() = default;
    virtual void set_SkillDescription(NString v) = 0;
    virtual NString SkillDescription() const = 0;
};

class Bike : public FieldRow, public IAssetBundleIcon, public IBikeSkill {
public:
    using BikeVeylCompositionParam = EquipmentVeylCompositionParam;
    using CompositionMaterial = EquipmentCompositionMaterial;
    using AntiEnemy = EquipmentAntiEnemy;
    static constexpr int Element_Count = 10, Material_Count = 6, Speed_Count = 4;

    static Bike createBike(const ReplyMap& dic);
    static Bike createBike(const UnlockBike& unlockBike);

    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    void set_SkillDescription(NString v) override { skillDescription = std::move(v); }
    NString SkillDescription() const override { return skillDescription; }
    GameEnum::Item ItemType() const { return GameEnum::Item::Bike; }
    GameEnum::ItemUseType UseType() const { return GameEnum::ItemUseType(0); }
    int64_t VeylCatalystRank() const { return 1; }
    int64_t CurrentLimitLevel() const { return LimitLevel + OverLimitLevel; }

    // Defence plus the ten element values (64-bit, wrapping).
    int64_t getTotalDefence() const;
    // Both ends of the period count as inside.
    bool isAntiEnemyEnable(const System::DateTime& nowTime) const;
    void sortVeylCompositionParams() { SortVeylCompositionParams(VeylCompositionParams); }

    NString Id, BikeId, Sort, Name;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    int64_t Level = 0, LimitLevel = 0, OverLimitLevel = 0, Quality = 0;
    int64_t HitPoint = 0, Handling = 0, Acceleration = 0, Defence = 0;
    std::array<int64_t, Element_Count> DefenceElement{};
    bool Equipped = false;
    NString SkillName, SkillType;
    int64_t SkillValue = 0, OverLimitCost = 0, StrengthenLimit = 0, CompositionCount = 0;
    int64_t VeylCompositionCount = 0, VeylCompositionLimitCount = 0, VeylCompositionFrameCount = 0,
            VeylCompositionLimitFrameCount = 0;
    std::array<int64_t, Element_Count> VeylElementCompatibility{};
    std::vector<CompositionMaterial> DecompositionMaterials;
    std::vector<BikeVeylCompositionParam> VeylCompositionParams;
    bool IsNew = false, Protected = false, EnableStrengthen = false;
    int64_t LimitPoint = 0;
    std::array<float, Speed_Count> SpeedLimitRate{};
    std::vector<AntiEnemy> AntiEnemies;
    NString AntiEnemyDescription, AntiEnemyTarget;
    System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName, skillDescription;
};

class UnlockBike : public FieldRow, public IAssetBundleIcon {
public:
    using CreateMaterial = EquipmentCreateMaterial;
    static constexpr int Element_Count = 10, Material_Count = 6;

    UnlockBike() = default;
    // One catalogue entry of a reply.
    explicit UnlockBike(const ReplyMap& map);

    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    void set_SkillDescription(NString v) { skillDescription = std::move(v); }
    NString SkillDescription() const { return skillDescription; }
    int64_t getTotalDefence() const;

    NString Id, BikeId, Sort, Name;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    int64_t Level = 0, MaxLevel = 0, Quality = 0, HitPoint = 0, Handling = 0, Acceleration = 0, Defence = 0;
    NString SkillName, SkillType;
    int64_t SkillValue = 0, CreateCost = 0;
    bool IsCreate = false;
    bool Equipped = false; // no column
    int64_t VeylCompositionLimitCount = 0, VeylCompositionLimitFrameCount = 0;
    std::vector<Bike::AntiEnemy> AntiEnemies;
    NString AntiEnemyDescription, AntiEnemyTarget;
    System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;
    std::array<int64_t, Element_Count> DefenceElement{};
    std::array<int64_t, Element_Count> VeylElementCompatibility{};
    std::array<CreateMaterial, Material_Count> Materials{};

protected:
    const RowLayout& layout() const override;

private:
    NString assetName, skillDescription;
};

} // namespace Tovrin1::Model
