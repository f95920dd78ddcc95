#pragma once

// The invite-friend screen ("Menu_Others_InviteCodeInviteFriend", from the invite hub): the player's own code, how
// many players registered it, and the next reward tier; it shares the code through the platform's senders and copies
// it. Its data is what the login and the registration left in the session values; nothing is sent. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/session/LoginRecords.h"
#include "game/menu/framework/MenuContents.h"

class UIAtlas;
class UILabel;
class UISprite;

class UI_Others_InviteCode_InviteFriend : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_InviteCode_InviteFriend, MenuContents)
public:
    Obj<UILabel> inviteCode;
    Obj<UILabel> inviteCount;
    Obj<UISprite> icon;
    Obj<UISprite> iconBackground;
    Obj<UISprite> rarity;
    Obj<UILabel> nextRewardCount;
    Obj<UILabel> nextRewardName;
    Obj<TavroEngine::GameObject> facebookButton;
    Obj<UIAtlas> iconAtlas;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_Line();
    void onClick_Facebook();
    void onClick_Email();
    void onClick_Sms();
    void onClick_CopyInviteCode();
    void onClick_Reward();
    void onClick_Back();

    // The first tier, in list order, whose threshold lies above `inviteCount`; null when every tier is reached.
    static const InviteRewardData* NextTier(const std::vector<std::shared_ptr<InviteRewardData>>& tiers,
                                            int64_t inviteCount);
};
