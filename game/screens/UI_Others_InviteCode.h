#pragma once

// The invite programme's screens on the inviting side. The hub ("Menu_Others_InviteCode") leads to the invite-friend
// and register-code screens and shows the programme's summary page in the platform's web view (made on the first
// opening, reused after). The invite-friend screen ("Menu_Others_InviteCodeInviteFriend") shows the player's own
// code, how many players registered it, and the next reward tier; it shares the code through the platform's senders
// and copies it. The reward list ("Menu_Others_InviteCodeReward") lists every tier's rewards as UI_InviteRewardItem
// rows. Their data is what the login and the registration left in the session values; nothing is sent. Main thread
// only.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/session/LoginRecords.h"
#include "game/menu/framework/MenuContents.h"

class UIAtlas;
class UILabel;
class UISprite;
class mbWebViewObject;

class UI_Others_InviteCode : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_InviteCode, MenuContents)
public:
    int32_t manualHeight = 640;
    int32_t topMargin = 0;
    int32_t bottomMargin = 0;
    Obj<TavroEngine::GameObject> webViewObject;
    Obj<mbWebViewObject> webView;

    void onEnter(CompleteEventHandler handler) override;
    void onClick_InviteSummary();
    void openWebView(const std::string& url);
    void closeWebView();
    // Closes the summary page when it shows, else leaves the hub.
    void onClick_Back();
    void onClick_InviteFriend();
    void onClick_RegisterCode();
    bool WebViewShowing() const;

private:
    bool m_WebViewShown = false; // the platform's view answers no question about its visibility
};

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

// The name of a reward as the invite screens show it: the currencies' own words, else the reward's text key.
System::String InviteRewardName(const RewardData& reward);
// Puts the built-in picture of a kor, gem or achievement-point reward on `icon` (true), or does nothing (false).
bool InviteRewardIcon(const Obj<UISprite>& icon, const Obj<UIAtlas>& atlas, const RewardData& reward);
