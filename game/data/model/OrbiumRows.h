#pragma once

// The player's orbium (table "orbium") and the short row of an orbium another player has equipped
// ("other_user_orbium").

#include "game/data/model/FieldRow.h"
#include "game/data/model/GameEnum.h"

namespace Tovrin1::Model {

class Orbium : public FieldRow, public IAssetBundleIcon {
public:
    static constexpr int ElementCount = 10;
    static constexpr const char* EmptyOrbiumId = "0";
    static Orbium createOrbium(const ReplyMap& dic);

    void set_AssetName(NString v) override { AssetBundleName = std::move(v); }
    NString AssetName() const override { return AssetBundleName; }
    // The creation date, or the current local time when none is held.
    System::DateTime CreationDate() const;
    void set_CreationDate(const System::DateTime& value) { creationDate = DateTimeText(value); }
    // The element with the largest attack value (the lowest on ties; None when all are 0).
    GameEnum::Element Element() const;
    // The larger of the attack power and the main element's value.
    int64_t EffectValue() const;
    bool isAttackEffectType() const;
    bool isSameKindOrbium(const Orbium& other) const;

    NString Id, UserId, OrbiumId, Sort, Name;
    int64_t Exp = 0, NextExp = 0, Level = 0, MaxLevel = 0;
    int64_t Rank = 0; // no reply key and no column: stays 0
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    int64_t AttackPower = 0;
    GameEnum::OrbiumEffectType EffectType = GameEnum::OrbiumEffectType::None;
    int64_t EffectDescription = 0, RecoveryTime = 0;
    NString AssetBundleName;
    bool Protected = false, IsEquipped = false, IsNew = false, IsSell = false;
    int64_t SellPrice = 0, StrengthenAddExp = 0, StrengthenAddExpSameElement = 0, StrengthenCost = 0;
    bool IsEvolve = false;
    int64_t EvolveCost = 0;
    NString creationDate;
    int64_t LimitPoint = 0;
    NString VeylComposeEffect;
    GameEnum::VeylCatalystType VeylCatalystType = GameEnum::VeylCatalystType::None;
    int64_t VeylCatalystRank = 0, Probability = 0, Duration = 0, Value2 = 0, Value3 = 0;
    bool IsImpossiblePluralEquip = false;
    std::vector<std::string> SameKindOrbiumIdList;
    int64_t AttackElement[ElementCount] = {};

protected:
    const RowLayout& layout() const override;
};

class OtherUserOrbium : public FieldRow {
public:
    static OtherUserOrbium createOtherUserOrbium(const ReplyMap& dic, NString userId);
    NString Id, UserId, OrbiumId, Name;
    int64_t Hp = 0, Attack = 0, Level = 0, SkillLevel = 0;

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model
