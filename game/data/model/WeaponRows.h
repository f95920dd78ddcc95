/*
 * Holds the in-memory form of the weapon tables, each class deriving from FieldRow and giving the
 * base its columns through layout(). A Weapon starts from a reply map or from an UnlockWeapon, and
 * both factories return it by value. The two classes share array lengths and the AntiEnemy element
 * type, so those fields can be assigned across directly. Slot questions are answered from two
 * sources in the row: release flags for what is open now, and MaxOrbiumSlotNum for what can exist
 * at all.
 */
#pragma once

// The player's weapons (table "weapon"), the weapons of the creation catalogue ("unlock_weapon") and the table that
// links an orbium to a weapon slot ("weapon_orbium", created with the others; nothing writes it). A catalogue row
// can be turned into a preview weapon (Weapon::createWeapon(unlockWeapon)), which is never stored.

#include "game/data/model/EquipmentRecords.h"
#include "game/data/model/FieldRow.h"

#include <array>

namespace Tovrin1::Model {

// Declared ahead because Weapon's factory takes it by reference. The full definition must follow
// Weapon, since it uses Weapon::AntiEnemy, which needs Weapon to be complete.
class UnlockWeapon;

class Weapon : public FieldRow, public IAssetBundleIcon {
public:
    using CompositionMaterial = EquipmentCompositionMaterial;
    using WeaponSkill = EquipmentWeaponSkill;
    using WeaponVeylCompositionParam = EquipmentVeylCompositionParam;
    using AntiEnemy = EquipmentAntiEnemy;
    // These lengths are part of the std::array field types below. UnlockWeapon repeats them, and
    // changing a length in one class alone makes its arrays a different type that no longer
    // assigns to the other's.
    static constexpr int Element_Count = 10, Material_Count = 6, Skill_Count = 3, Orbium_Slot_Count = 4;

    static Weapon createWeapon(const ReplyMap& dic);
    static Weapon createWeapon(const UnlockWeapon& unlockWeapon);

    void set_AssetName(NString v) override { AssetBundleName = std::move(v); }
    NString AssetName() const override { return AssetBundleName; }
    GameEnum::Item ItemType() const { return GameEnum::Item::Weapon; }
    GameEnum::ItemUseType UseType() const { return GameEnum::ItemUseType(0); }
    // Fixed for every weapon, whatever the row holds.
    int64_t VeylCatalystRank() const { return 1; }
    // The sum of both limit counters: LimitLevel 4 with OverLimitLevel 2 gives 6. It is computed
    // on each call, so it follows changes to either field.
    int64_t CurrentLimitLevel() const { return LimitLevel + OverLimitLevel; }
    // Gives a slot number, not a count of flags: with just OrbiumRelease3 set the answer is 3.
    // UnlockWeapon keeps a stored field of the same name instead.
    int64_t UnlockOrbiumSlotNum() const { return getNowOrbiumSlot(); }
    bool IsJoin2() const { return false; }

    // The highest released slot (4 to 1), 0 when none is released.
    int32_t getNowOrbiumSlot() const;
    int32_t getMaxOrbiumSlot() const { return int32_t(MaxOrbiumSlotNum); }
    bool isReleaseOrbium1() const { return OrbiumRelease1; }
    // The optional argument is accepted but ignored here and for slots 3 and 4; the flag alone
    // decides.
    bool isReleaseOrbium2(std::optional<int64_t> = std::nullopt) const { return OrbiumRelease2; }
    bool isReleaseOrbium3(std::optional<int64_t> = std::nullopt) const { return OrbiumRelease3; }
    bool isReleaseOrbium4(std::optional<int64_t> = std::nullopt) const { return OrbiumRelease4; }
    // Slot N is closed when the slot count is below N.
    bool isClosedOrbium1() const { return MaxOrbiumSlotNum < 1; }
    // With MaxOrbiumSlotNum 2, slots 1 and 2 are not closed while 3 and 4 are. Not closed does not
    // mean released: that is a separate flag, so a slot can be neither. The default of 0 closes
    // all four.
    bool isClosedOrbium2() const { return MaxOrbiumSlotNum < 2; }
    bool isClosedOrbium3() const { return MaxOrbiumSlotNum < 3; }
    bool isClosedOrbium4() const { return MaxOrbiumSlotNum < 4; }
    bool isEquipOrbium(const NString& orbiumId) const;
    int64_t getTotalAttackPower() const;
    // The caller supplies the time, so the answer holds for that moment and should not be kept.
    bool isAntiEnemyEnable(const System::DateTime& nowTime) const;
    // Reorders the row's own list, so an index taken before the call may point to another entry
    // afterwards.
    void sortVeylCompositionParams() { SortVeylCompositionParams(VeylCompositionParams); }

    NString Id, WeaponId, Sort, Name;
    int64_t Description = 0;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    int64_t Level = 0, LimitLevel = 0, OverLimitLevel = 0, OverLimitCost = 0, StrengthenLimit = 0, CompositionCount = 0,
            AttackPower = 0, AttackingCount = 0, AttackingSpeed = 0;
    NString PeakburstName;
    int64_t PeakburstLevel1 = 0;
    NString PeakburstBossName;
    int64_t PeakburstBossLevel1 = 0;
    // The digit ties the parallel fields together: id, performance, asset name and release flag
    // ending in 2 all describe slot 2. Change them together when a slot changes.
    NString EquippedOrbiumId1, EquippedOrbiumId2, EquippedOrbiumId3, EquippedOrbiumId4;
    int64_t OrbiumPerformance1 = 0, OrbiumPerformance2 = 0, OrbiumPerformance3 = 0, OrbiumPerformance4 = 0;
    NString OrbiumAssetBundleName1, OrbiumAssetBundleName2, OrbiumAssetBundleName3, OrbiumAssetBundleName4;
    bool OrbiumRelease1 = false, OrbiumRelease2 = false, OrbiumRelease3 = false, OrbiumRelease4 = false;
    int64_t MaxOrbiumSlotNum = 0;
    std::vector<AntiEnemy> AntiEnemies;
    NString AntiEnemyDescription, AntiEnemyTarget;
    System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;
    bool IsJoin1 = false, IsJoin3 = false, IsNew = false, Protected = false, EnableStrengthen = false;
    NString AssetBundleName;
    int64_t LimitPoint = 0, VeylCompositionCount = 0, VeylCompositionLimitCount = 0, VeylCompositionFrameCount = 0,
            VeylCompositionLimitFrameCount = 0;
    std::vector<WeaponVeylCompositionParam> VeylCompositionParams;
    // The braces zero the elements; without them a default-constructed row would hold
    // indeterminate numbers.
    std::array<int64_t, Element_Count> AttackElement{};
    std::vector<CompositionMaterial> DecomposeMaterials;
    std::vector<WeaponSkill> WeaponSkills;
    std::array<int64_t, Element_Count> VeylElementCompatibility{};
    std::array<int64_t, Orbium_Slot_Count> OrbiumReleaseLevel{}, OrbiumReleaseOverLimit{};
    bool Deleted = false; // the caller's flag; no column

protected:
    const RowLayout& layout() const override;
};

class UnlockWeapon : public FieldRow, public IAssetBundleIcon {
public:
    using CreateMaterial = EquipmentCreateMaterial;
    // A separate type from Weapon::WeaponSkill, which is an alias of EquipmentWeaponSkill.
    class WeaponSkill : public IWeaponSkill {
    public:
        // Virtual calls made in a constructor reach this class's own setters, so an override in a
        // derived class would not run here.
        WeaponSkill() {
            set_Description(0);
            set_SkillValue(0);
        }
        void set_Description(int64_t value) override { description = value; }
        int64_t Description() const override { return description; }
        void set_SkillValue(int64_t value) override { skillValue = value; }
        int64_t SkillValue() const override { return skillValue; }

        // The two properties' fields, which the row's columns read and write as they do the asset name's.
        int64_t description = 0;
        int64_t BaseSkillValue = 0, AddSkillValue = 0;
        int64_t skillValue = 0;
        int64_t ReleaseSkillLevel = 0;
    };
    static constexpr int Element_Count = 10, Material_Count = 6, Skill_Count = 3, Orbium_Slot_Count = 4;

    UnlockWeapon() = default;
    // Explicit, so a reply map never turns silently into a catalogue row when passed where an
    // UnlockWeapon is expected.
    explicit UnlockWeapon(const ReplyMap& record);

    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    int64_t getTotalAttackPower() const;
    int32_t getNowOrbiumSlot() const;
    int32_t getMaxOrbiumSlot() const { return int32_t(MaxOrbiumSlotNum); }
    bool isReleaseOrbium1() const { return OrbiumRelease1; }
    bool isReleaseOrbium2() const { return OrbiumRelease2; }
    bool isReleaseOrbium3() const { return OrbiumRelease3; }
    bool isReleaseOrbium4() const { return OrbiumRelease4; }
    bool isClosedOrbium1() const { return MaxOrbiumSlotNum < 1; }
    bool isClosedOrbium2() const { return MaxOrbiumSlotNum < 2; }
    bool isClosedOrbium3() const { return MaxOrbiumSlotNum < 3; }
    bool isClosedOrbium4() const { return MaxOrbiumSlotNum < 4; }

    NString Id, WeaponId, Sort, Name;
    int64_t Level = 0, LimitLevel = 0, AttackPower = 0;
    std::array<int64_t, Element_Count> AttackElement{};
    int64_t AttackingCount = 0, AttackingSpeed = 0;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    bool IsJoin1 = false, IsJoin3 = false, IsCreate = false;
    int64_t CreateCost = 0;
    int64_t OrbiumStrengthenCorrect1 = 0, OrbiumStrengthenCorrect2 = 0, OrbiumStrengthenCorrect3 = 0,
            OrbiumStrengthenCorrect4 = 0;
    std::vector<Weapon::AntiEnemy> AntiEnemies;
    NString AntiEnemyDescription, AntiEnemyTarget;
    System::DateTime AntiEnemyStartDate, AntiEnemyEndDate;
    bool OrbiumRelease1 = false, OrbiumRelease2 = false, OrbiumRelease3 = false, OrbiumRelease4 = false;
    std::array<int64_t, Orbium_Slot_Count> OrbiumReleaseLevel{}, OrbiumReleaseOverLimit{};
    // UnlockOrbiumSlotNum is stored data here and is not derived from the release flags, so
    // setting a flag leaves it unchanged.
    int64_t MaxOrbiumSlotNum = 0, UnlockOrbiumSlotNum = 0;
    NString PeakburstName;
    int64_t PeakburstLevel1 = 0;
    NString PeakburstBossName;
    int64_t PeakburstBossLevel1 = 0;
    int64_t VeylCompositionLimitCount = 0, VeylCompositionLimitFrameCount = 0;
    std::array<int64_t, Element_Count> VeylElementCompatibility{};
    // Always Material_Count entries, and Skills always Skill_Count: size() says nothing about how
    // many are filled, and unfilled ones keep their defaults.
    std::array<CreateMaterial, Material_Count> Materials{};
    std::array<WeaponSkill, Skill_Count> Skills{};

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

class WeaponOrbium : public FieldRow {
public:
    static WeaponOrbium createWeaponOrbium(const ReplyMap& dic);
    NString Id, WeaponId, OrbiumId;
    // Slots are numbered from 1, so the default 0 names none of them.
    int64_t SlotNumber = 0;

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model
