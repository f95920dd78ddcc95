#pragma once

// Records of the login-time replies: login bonuses (daily lists and campaigns), the invitation state and its
// rewards, and the calendar days between this login and the previous one (kept in the preference "last_login").

#include "game/data/model/GameEnum.h"
#include "game/data/model/ModelBase.h"
#include "game/data/model/ReplyValue.h"

#include <memory>
#include <vector>

class LoginBonusData : public Tovrin1::Model::IAssetBundleIcon {
public:
    LoginBonusData() = default;
    explicit LoginBonusData(const ReplyMap* dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    GameEnum::Item ItemType = GameEnum::Item::None;
    NString ItemId, Name;
    GameEnum::Rarity Rarity = GameEnum::Rarity::None;
    GameEnum::IconBackground IconBackground = GameEnum::IconBackground::KorAndGem;
    int64_t Count = 0, Level = 0, CompositionCount = 0;
    NString Footer;

private:
    NString assetName;
};

class CampaignLoginBonusData {
public:
    CampaignLoginBonusData() = default;
    explicit CampaignLoginBonusData(const ReplyMap* dic);
    NString CampaignName;
    std::shared_ptr<LoginBonusData> TodayBonus, NextBonus;
};

class RewardData : public Tovrin1::Model::IAssetBundleIcon {
public:
    explicit RewardData(const ReplyMap* dic);
    void set_AssetName(NString v) override { assetName = std::move(v); }
    NString AssetName() const override { return assetName; }
    GameEnum::Item ItemType = GameEnum::Item::None;
    int64_t Name = 0, Rarity = 0, IconBackground = 0, Count = 0;

private:
    NString assetName;
};

class InputInviteCordRewardData : public RewardData {
public:
    using RewardData::RewardData;
};

class InviteRewardData {
public:
    explicit InviteRewardData(const ReplyMap* dic);
    int64_t InviteCount = 0;
    std::vector<std::shared_ptr<RewardData>> Rewards;
};

class InviteInfoData {
public:
    InviteInfoData() = default;
    explicit InviteInfoData(const ReplyMap* dic);
    int64_t InviteCount = 0;
    bool IsInputInviteCode = false;
    NString InputInviteCode;
    std::shared_ptr<std::vector<std::shared_ptr<InputInviteCordRewardData>>> InputInviteCordReward;
    std::shared_ptr<std::vector<std::shared_ptr<InviteRewardData>>> InviteReward;
};

class LoginInterval {
public:
    // Today is the date of gv's server time as the last reply set it; throws when gv or its clock is unset.
    void updateLoginInterval();
    void saveLoginTime();
    static int32_t calcDays(int32_t y, int32_t m, int32_t d);
    int32_t IntervalDays = 0;
};
