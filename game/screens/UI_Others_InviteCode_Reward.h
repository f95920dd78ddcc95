#pragma once

// The invite reward list ("Menu_Others_InviteCodeReward", from the invite-friend screen): every tier's rewards as
// UI_InviteRewardItem rows. Its data is what the login and the registration left in the session values; nothing is
// sent. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/session/LoginRecords.h"
#include "game/menu/framework/MenuContents.h"

class UIAtlas;
class UILabel;
class UISprite;

class UI_Others_InviteCode_Reward : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_InviteCode_Reward, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> inviteRewardListParent;
    Obj<UILabel> nowCountLabel;
    Obj<UILabel> nowCount;
    Obj<UILabel> nextCountLabel;
    Obj<UILabel> nextCount;
    bool ListUpdating = false;

    void onEnter(CompleteEventHandler handler) override;
    // Builds the list at most once a frame.
    void setData();
    void onClick_Back();

    // The invites still counting: the limit less the count, never below 0.
    static int64_t InvitesLeft(int64_t inviteLimit, int64_t inviteCount);

private:
    void Update() { ListUpdating = false; }
};

// One reward of one invite tier: the invites it needs, the reward's picture and name with its count, and the mark
// once the player's invites reach the tier.
class UI_InviteRewardItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_InviteRewardItem, MyScriptBehaviour)
public:
    Obj<UILabel> inviteCount;
    Obj<UILabel> itemDescription;
    Obj<TavroEngine::GameObject> status;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<UIAtlas> iconAtlas;
    Obj<TavroEngine::GameObject> Target;

    // A copy of "Prefabs/UI/UI_InviteRewardItem" named "UI_InviteRewardItem" under `parent`, filled.
    static Obj<UI_InviteRewardItem> create(const Obj<TavroEngine::GameObject>& target,
                                           const Obj<TavroEngine::GameObject>& parent, const RewardData& rewardData,
                                           int64_t inviteQuota);
    void setInviteRewardData(const RewardData& rewardData, int64_t inviteQuota);
};
