#pragma once

// Enemy and boss rows of a mission (tables "enemy" and "boss", one row per entry), with their responses per element.

#include "game/data/model/FieldRow.h"
#include "game/data/model/GameEnum.h"

namespace Tovrin1::Model {

class Enemy : public FieldRow, public IAssetBundleIcon {
public:
    static constexpr int ElementCount = 10; // members of GameEnum::Element
    static constexpr int Param_Count = 16;
    static Enemy createEnemy(const ReplyMap& map);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, MissionId, Name;
    int64_t Hp = 0, Level = 0, DefencePower = 0;
    GameEnum::ElementAttribute ElementAttribute[ElementCount] = {};
    int64_t Category = 0;
    int64_t Param[Param_Count] = {};
    int64_t LimitPoint = 0;
    bool IsRareEnemy = false, IsDefeated = false;
    NString EntryId;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

class Boss : public FieldRow, public IAssetBundleIcon {
public:
    static constexpr int ElementCount = 10;
    static Boss create(const ReplyMap& map);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, MissionId, Name;
    int64_t Level = 0, Speed = 0, Hp = 0, DefencePower = 0;
    GameEnum::EnemyCategory Category = GameEnum::EnemyCategory::None;
    GameEnum::ElementAttribute ElementAttribute[ElementCount] = {};
    NString EntryId;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

// One orbium slot of a duel boss: a row class by its base and table name, but without columns; it lives in memory
// only (no schema list: Schemas raises NullReferenceException; serialize gives no columns; deserialize does nothing).
class DuelBossOrbium : public ModelBase {
public:
    static DuelBossOrbium createBossOrbium(const ReplyMap& map);
    std::string TableName() const override { return "duel_boss_orbium"; }
    std::vector<TavroLibs::Column> serialize() const override { return {}; }
    void deserialize(const RowMap&) override {}

    int64_t SlotNo = 0;
    NString OrbiumId, OrbiumName;
    int64_t Rarity = 0, Attack = 0, SkillRate = 0;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>*) const override {}
};

// A dropped item as a reply names it (no table row).
class DropItem : public IAssetBundleIcon {
public:
    DropItem() = default;
    // Asserts "name", "rarity", "asset_bundle_name".
    explicit DropItem(const ReplyMap& map);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    int64_t Name = 0; // the name number itself
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;

private:
    NString assetName;
};

// Sets the responses named by the reply's numbered keys ("weak_attribute_1", ...): for each position, weak, strong,
// invalid, absorption in turn, the later winning. An element number outside the array is an
// IndexOutOfRangeException (one beyond 32 bits an OverflowException).
void ReadElementResponses(const ReplyMap& map, GameEnum::ElementAttribute (&out)[10]);

} // namespace Tovrin1::Model
