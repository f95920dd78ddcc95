/*
 * Declares row classes that carry one table each between a server reply, memory and the database.
 * A static create function builds the object, from a reply or, for Config, from a key and a value;
 * serialize() and deserialize() then move it to and from columns. TableName() and the protected
 * setSchema() describe the table to ModelBase. The objects hold plain values and share no state
 * with each other.
 */
#pragma once

// Three small tables of the player's profile: achievements, the key-value config and owned costumes.

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"

namespace Tovrin1::Model {

class Achievement : public ModelBase {
public:
    static Achievement createAchievement(const ReplyMap& dic);
    std::string TableName() const override { return "achievement"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;

    // Ids are kept as nullable text, not as numbers, and this holds for the other classes here as
    // well.
    NString Id;
    GameEnum::AchievementType Type = GameEnum::AchievementType::None;
    // Progress towards the goal is CurrentCount out of ConditionCount. Nothing here compares the
    // two; IsClear is set separately.
    int64_t ConditionCount = 0, Point = 0, CurrentCount = 0;
    bool IsClear = false, IsReceipt = false;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

class Config : public ModelBase {
public:
    // Takes both strings by value and moves them into the row; either may be null.
    static Config createConfig(NString key, NString value);
    std::string TableName() const override { return "config"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;

    NString Key, Value;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

class Costume : public ModelBase {
public:
    static Costume createCostume(const ReplyMap& dic);
    std::string TableName() const override { return "costume"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;

    // Id and CostumeId come from separate reply keys and are not interchangeable.
    NString Id, CostumeId, Name, AssetName;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

} // namespace Tovrin1::Model

namespace Tovrin1::Model {

// A minimal player row (id and name) with its own factory; not the signed-in player's record (::User).
class User : public ModelBase {
public:
    static User createUser(const ReplyMap& param);
    std::string TableName() const override { return "user"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    NString Id, Name;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

// An icon the player owns and can show.
class UserIcon : public ModelBase, public IAssetBundleIcon {
public:
    static UserIcon createUserIcon(const ReplyMap& dic);
    std::string TableName() const override { return "user_icon"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    NString Id, IconId, Name;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;

private:
    // Private, so that outside code reaches it through the IAssetBundleIcon accessors.
    NString assetName;
};

// Its id is read from nationality_id in a reply but from id in a stored row.
class Nationality : public ModelBase {
public:
    static Nationality createNationality(const ReplyMap& dic);
    std::string TableName() const override { return "nationality"; }
    std::vector<TavroLibs::Column> serialize() const override;
    void deserialize(const RowMap& row) override;
    NString Id, Name;

protected:
    void setSchema(const std::vector<TavroLibs::Schema>* list) const override;
};

} // namespace Tovrin1::Model
