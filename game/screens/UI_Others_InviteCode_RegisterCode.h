#pragma once

// The invite code registration ("Menu_Others_InviteCodeRegisterCode"): a new player types the code of the friend
// who invited them, once; their own code and a blank one are refused here; the reward is announced in the icon box
// with a way to the gift box, the invite is reported to the attribution tracker, and from then on the registered
// code shows read-only. Main thread only.

#include <memory>

#include "game/data/session/LoginRecords.h"
#include "game/menu/framework/MenuContents.h"

class UIButton;
class UIInput;
class UILabel;
class UISprite;
class UIAtlas;

class UI_Others_InviteCode_RegisterCode : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Others_InviteCode_RegisterCode, MenuContents)
public:
    Obj<UIInput> inviteCode;
    Obj<UILabel> message;
    Obj<TavroEngine::GameObject> inputGuide;
    Obj<TavroEngine::GameObject> reward;
    Obj<UISprite> icon;
    Obj<UISprite> iconBackground;
    Obj<UISprite> rarity;
    Obj<UILabel> rewardName;
    Obj<UIButton> registButton;
    Obj<UIAtlas> iconAtlas;
    std::shared_ptr<InputInviteCordRewardData> InviteRewardData;
    System::String InviteRewardName;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override { MenuContents::onLeave(std::move(handler)); }
    void setData();
    void onSubmit_InputInviteCode();
    void onClick_InviteCode();
    void onInputInviteCode();
    void showResult();
    void onInputInviteCodeFailed(int errorCode);
    void onClick_Back();

    // The local refusal of a typed code (its message key), null for a code to send: the player's own code, or blank.
    static const char16_t* LocalRefusal(const System::String& code, const System::String& ownCode);
    // The message key of a registration refused with `errorCode`, null for the common dialog's.
    static const char16_t* FailureKey(int errorCode);

private:
    void send(); // the registration of m_LastCode
    class Listener;
    std::shared_ptr<Listener> m_Listener;
    System::String m_LastCode; // the code of the last registration sent, for its retry
};
