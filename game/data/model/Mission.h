/*
 * Carries a mission between the server's reply map and a database row, using the ModelBase
 * overrides for table name, schema, serialize and deserialize. Details such as the course list,
 * creatable equipment, recommended items, bosses and rewards sit behind shared pointers that start
 * null, so code must test them before reading. Copying a Mission copies those pointers, not what
 * they point to: a change made through one copy shows in the other.
 */
#pragma once

// Row of table "mission": one mission the player can see, with the equipment its rewards let the player create,
// the recommended rewards, the chase stage's limit points and rates and the reward list text. Built from a
// server record by Mission(map) (the mission committer and the mission reply), read back by deserialize.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

#include <memory>

namespace Tovrin1::Model {

class Mission : public ModelBase, public IAssetBundleIcon {
public:
    // Text rather than a number, because mission ids are held as NString; a null EventMissionId is
    // a different value from this one.
    static constexpr const char* Not_Event_Mission_Id = "0";

    class CreatableEquipment : public IAssetBundleIcon {
    public:
        CreatableEquipment() = default;
        explicit CreatableEquipment(const ReplyMap* data);
        void set_AssetName(NString v) override { assetName = std::move(v); }
        NString AssetName() const override { return assetName; }
        int64_t MaterialName = 0;
        int64_t Name = 0;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;

    private:
        // Starts as a present string, while Mission's own assetName starts null; Col::Text writes
        // the first as text and the second as SQL NULL.
        NString assetName = std::string();
    };

    class RecommendItem : public IAssetBundleIcon {
    public:
        RecommendItem() = default;
        explicit RecommendItem(const ReplyMap* data);
        void set_AssetName(NString v) override { assetName = std::move(v); }
        NString AssetName() const override { return assetName; }
        int64_t Name = 0;
        GameEnum::Item ItemType = GameEnum::Item::None;
        GameEnum::Rarity Rarity = GameEnum::Rarity::None;
        GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
        int64_t Count = 0;

    private:
        NString assetName = std::string();
    };

    struct Course {
        Course() = default;
        explicit Course(const ReplyMap& data);
        ReplyMap createTable() const;
        int64_t Index = 0;
        int64_t Unit = 0;
    };

    // The constructor removes the default one, so a vector of these cannot grow through resize(n);
    // each entry is made with its id and weight.
    struct LotteryReward {
        LotteryReward(NString id, int64_t weight) : Id(std::move(id)), Weight(weight) {}
        NString Id;
        int64_t Weight = 0;
    };

    Mission() = default;
    explicit Mission(const ReplyMap& dic);

    std::string TableName() const override { return "mission"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id;
    GameEnum::MissionCategory Category = GameEnum::MissionCategory::Normal;
    NString ChapterId;
    GameEnum::MissionTheme Theme = GameEnum::MissionTheme::None;
    NString Name, Description;
    int64_t Gasoline = 0, ClearCount = 0, PlayCount = 0;
    GameEnum::ClearRank ClearRank = GameEnum::ClearRank::None;
    int64_t MissionPoint = 0, MissionThresholdPoint = 0, DemoOnStart = 0;
    // Null and an empty vector are distinct states here, so test the pointer before asking for the
    // size.
    std::shared_ptr<std::vector<Course>> CourseGroup;
    NString EventMissionId;
    std::shared_ptr<CreatableEquipment> CreatableFromFirstReward, CreatableFromClearReward, CreatableFromItemBonus;
    std::shared_ptr<RecommendItem> RecommendFromFirstReward, RecommendFromClearReward;
    int64_t Kor = 0, Experience = 0, OrbiumExperience = 0;
    int64_t GimmickNiceLimitPoint = 0, GimmickCoolLimitPoint = 0, BossAttackNiceLimitPoint = 0,
            BossAttackCoolLimitPoint = 0;
    float MissionLimitRate = 0, WeakElementLimitRate = 0, StrongElementLimitRate = 0;
    NString RewardJsonString;
    std::shared_ptr<std::vector<std::string>> BossList;
    std::shared_ptr<std::vector<LotteryReward>> LotteryRewards;
    std::shared_ptr<std::vector<std::string>> ClearRewards;

protected:
    // ModelBase::Schemas calls this with a null list on a const object. The override has to build
    // its own list and pass that to ModelBase::setSchema, which throws on null.
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;

private:
    NString assetName;
};

// Float text of the row classes: shortest round-trip decimal, read back by a float parse.
std::string FloatText(float value);
float ParseFloatText(const NString& text);

} // namespace Tovrin1::Model
