/*
 * Declares row types that hold plain public fields and describe their storage through an
 * overridden layout(). A static factory default-builds a row and fills it from one map of a server
 * reply, using that layout for names, conversions and required keys. The same layout describes the
 * stored columns, so a field without a column there is neither filled by the common reader nor
 * saved. ReceivedGift is the exception: it relies on Gift and adds its own key check. Rows with an
 * icon keep the asset name private and expose it through IAssetBundleIcon.
 */
#pragma once

// Rows of the shop, exchange, notice and supporter tables, and the device's key-value store. Each is its fields
// and one column table (FieldRow); the factories take one entry of a server reply.

#include "game/data/model/FieldRow.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Gift.h"

namespace Tovrin1::Model {

// One exchange offer with its sale periods. The periods are a list inside the row but share a
// single JSON column, so they are loaded and saved together with the offer.
class GemExchange : public FieldRow, public IAssetBundleIcon {
public:
    // One period. The default constructor exists for reading stored periods, which are filled by
    // deserialize afterwards; the explicit one is for reply entries.
    struct SaleDate {
        SaleDate() = default;
        explicit SaleDate(const ReplyMap& dic); // asserts both keys
        void deserialize(const ReplyMap& param);
        ReplyMap createTable() const;
        System::DateTime SaleStartDate, SaleEndDate;
    };

    static GemExchange create(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    // True when `time` lies in a sale period (both bounds inside).
    bool isSale(const System::DateTime& time) const;

    NString Id;
    int64_t Price = 0, SalePrice = 0, Count = 0;
    bool IsPack = false;
    NString ItemName;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    // This initial value matters: the reply key is optional, and without it the field keeps
    // KorAndGem.
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    GameEnum::Item ItemType = GameEnum::Item::None;
    NString MasterId;
    std::vector<SaleDate> SaleDates;

protected:
    const RowLayout& layout() const override;

private:
    // Private, yet bound to a column, since layout() is a member and may take its address. Outside
    // code goes through AssetName and set_AssetName.
    NString assetName;
};

// Course objects of a mission, keyed by entry and mission.
class Gimmick : public FieldRow {
public:
    // The layout spells out one column per parameter, param_1 to param_3. Raising this number
    // alone would add array elements that are neither read nor saved.
    static constexpr int Param_Count = 3;
    static Gimmick createGimmick(const ReplyMap& dic);

    NString Id, MissionId;
    int64_t Type = 0;
    NString EntryId;
    // Group is stored as enemy_group, while the reply calls it group.
    int64_t UnitStart = 0, UnitEnd = 0, Group = 0, Lane = 0, Place = 0, Delay = 0, Behavior = 0, Argument = 0;
    bool RefFlag = false, RefExFlag = false, OnFlag = false;
    int64_t Priority = 0;
    int64_t Param[Param_Count] = {};

protected:
    const RowLayout& layout() const override;
};

class Information : public FieldRow {
public:
    static Information createInformation(const ReplyMap& dic);
    NString Id, Title, Description;
    int64_t Priority = 0;
    System::DateTime StartDate, EndDate;

protected:
    const RowLayout& layout() const override;
};

class KeepAliveStore : public FieldRow {
public:
    KeepAliveStore() = default;
    // Takes both strings by value and moves them in, so a caller passing temporaries pays for no
    // extra copy.
    KeepAliveStore(NString key, NString value) : Key(std::move(key)), Value(std::move(value)) {}
    static KeepAliveStore createKeepAliveStore(const ReplyMap& dic);
    NString Key, Value;

protected:
    const RowLayout& layout() const override;
};

// The received part of table "gift": a Gift read through its own class; both factories read "received" as an
// integer and leave "level" and "composition_count" optional.
class ReceivedGift : public Gift {
public:
    // Leaves a blank gift without running the key check; the check belongs to the constructor that
    // takes a reply map.
    ReceivedGift() = default;
    explicit ReceivedGift(const ReplyMap& dic);
    static ReceivedGift createGift(const ReplyMap& dic);
};

class ShopItem : public FieldRow, public IAssetBundleIcon {
public:
    static constexpr int64_t Shop_Item_Type_Gem = 0;
    static ShopItem createShopItemList(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    // Id is held in the column shop_id, not id as in the other tables with a single key.
    NString Id, Name, Description;
    int64_t Price = 0, DiscountPrice = 0, Count = 0, ExtraCount = 0;
    NString ProductKey;
    System::DateTime StartDate, EndDate;
    bool IsDiscount = false;
    int64_t ItemType = 0;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

// The asset name of a material is set by its factory and not read from the reply, so a
// default-built Material has none until set_AssetName is called or a stored row is read.
class Material : public FieldRow, public IAssetBundleIcon {
public:
    static Material createMaterial(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, MaterialId, Name, Description;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::MaterialType Type = GameEnum::MaterialType::General;
    GameEnum::AddEffectType EffectType = GameEnum::AddEffectType::Attack;
    int64_t EffectValue = 0, Price = 0, Count = 0;
    bool IsNew = false, IsAchieved = false;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

class Supporter : public FieldRow, public IAssetBundleIcon {
public:
    static Supporter createSupporter(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, SupporterId, Name, Description;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    int64_t Level = 0, Exp = 0, NextExp = 0;
    NString Skill1, Skill2, AssetName2D;
    System::DateTime SortieTime;
    // The reply sends milliseconds; the factory multiplies by 10,000, so one second is 10,000,000
    // here.
    int64_t SortieRecoverySpan = 0; // a duration in 100-nanosecond ticks
    System::DateTime TalkTime;
    int64_t TalkRecoverySpan = 0; // ticks
    int64_t TalkAP = 0, TalkCountUntilLevelUp = 0;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

class SupporterSkill : public FieldRow, public IAssetBundleIcon {
public:
    static SupporterSkill createSupporterSkill(const ReplyMap& dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }

    NString Id, SupporterSkillId, SupporterId, Name, Description;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::SupporterSkillType SkillType = GameEnum::SupporterSkillType::None;
    // EffectValue2 to EffectValue4 stay 0 when the reply leaves them out.
    int64_t EffectValue = 0, EffectValue2 = 0, EffectValue3 = 0, EffectValue4 = 0, Level = 0, NeedFriendlyLevel = 0;
    bool IsLearned = false, IsNowUse = false;

protected:
    const RowLayout& layout() const override;

private:
    NString assetName;
};

// Has two factories over one layout. createSupporterTalk is for server replies and insists on the
// five keys; the other accepts a map with keys missing from that list.
class SupporterTalk : public FieldRow {
public:
    static SupporterTalk createSupporterTalk(const ReplyMap& dic);
    // The committer's form: the same conversions without the key assertions.
    static SupporterTalk fromCommittedRow(const ReplyMap& dic);

    NString Id, SupporterId;
    int64_t FriendlyLevel = 0;
    GameEnum::SupporterTalkState TalkState = GameEnum::SupporterTalkState::None;
    NString Message;

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model

namespace Tovrin1::Model {

// One material line of a creatable bike or weapon ("count" an INTEGER column). No reply table writes them.
class UnlockBikeMaterial : public FieldRow {
public:
    static UnlockBikeMaterial createUnlockBikeMaterial(const ReplyMap& map);
    NString Id, BikeMterialGroupId, MaterialId;
    int64_t Count = 0;

protected:
    const RowLayout& layout() const override;
};

// The counterpart of UnlockBikeMaterial for weapons: it refers to the weapon itself, where the
// bike line refers to a material group.
class UnlockWeaponMaterial : public FieldRow {
public:
    static UnlockWeaponMaterial createUnlockWeaponMaterial(const ReplyMap& record);
    NString Id, WeaponId, MaterialId;
    int64_t Count = 0;

protected:
    const RowLayout& layout() const override;
};

} // namespace Tovrin1::Model
