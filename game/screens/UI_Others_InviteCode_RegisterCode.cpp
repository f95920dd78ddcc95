/*
 * Takes a typed code through a local check, a network request and the update of the session's
 * invite values. onClick_InviteCode refuses or stores the code and send passes it on; the reply
 * comes back through Listener to onInputInviteCode or onInputInviteCodeFailed. On success
 * showResult writes the code into the session and calls setData again, which redraws from
 * IsInputInviteCode. That session flag, not a field of the screen, decides between the entry form
 * and the registered view, so it has to be set before setData runs.
 */
#include "game/screens/UI_Others_InviteCode_RegisterCode.h"

#include <string>

#include "game/data/session/GameConfig.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/PlatformServices.h"
#include "game/network/RequestHelper.h"
#include "game/screens/CodeEntryKit.h"
#include "game/screens/InviteCodeKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/SendSocialMessage.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Network::RequestHelper;
using Screen = UI_Others_InviteCode_RegisterCode;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode_RegisterCode, "", "Tovrin1.dll") {
    klass.Fields<&Screen::inviteCode, &Screen::message, &Screen::inputGuide, &Screen::reward, &Screen::icon,
                 &Screen::iconBackground, &Screen::rarity, &Screen::rewardName, &Screen::registButton,
                 &Screen::iconAtlas>();
    klass.Method<&Screen::onSubmit_InputInviteCode>();
    klass.Method<&Screen::onClick_InviteCode>();
    klass.Method<&Screen::onClick_Back>();
}

namespace {
String InviteKey(const char16_t* key) {
    return Localization::Get(key);
}
void InviteShow(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
} // namespace

// Adapts the network layer's reply interface to the screen. It forwards the outcome only, dropping
// the response object: showResult takes the reward from the session values instead. The screen is
// checked for null before each call.
class Screen::Listener : public Tovrin1::Network::InputInviteCodeListener::IEventListener {
public:
    explicit Listener(Obj<Screen> screen) : m_Screen(std::move(screen)) {}
    void onInputInviteCode(Tovrin1::Network::InputInviteCodeResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onInputInviteCode();
    }
    void onInputInviteCodeFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onInputInviteCodeFailed(code);
    }

private:
    Obj<Screen> m_Screen;
};

void Screen::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(this), [](Screen& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    const gv* g = gv::Instance();
    // Only the first entry of the reward list is used. It has to be chosen before setData, which
    // decides from it whether to show the reward panel. Null here means the login left no reward,
    // and showResult looks again after the reply.
    InviteRewardData = g != nullptr && g->InviteInfo != nullptr && g->InviteInfo->InputInviteCordReward != nullptr &&
                               !g->InviteInfo->InputInviteCordReward->empty()
                           ? g->InviteInfo->InputInviteCordReward->front()
                           : nullptr;
    setData();
    startFadeIn();
}

// Redraws the whole form from the session and may be called repeatedly: on entry and again after a
// successful registration. Each branch sets the guide, the message, the button and the reward
// panel, so nothing of the other state is left over.
void Screen::setData() {
    const gv* g = gv::Instance();
    const InviteInfoData* info = g != nullptr ? g->InviteInfo.get() : nullptr;
    if (info != nullptr && info->IsInputInviteCode) {
        if (inviteCode != nullptr) {
            // Registered: the field goes away with its guide and the message says the code is registered.
            inviteCode->set_value(String::Format(InviteKey(u"Label_Menu_Otehrs_InviteCode_RegisterCode_IsInputLabel"),
                                                 String::FromUTF8(info->InputInviteCode.value_or(""))));
            // The same field object is reactivated in the entry branch below, so the two states
            // stay reversible.
            inviteCode->gameObject()->SetActive(false);
        }
        InviteShow(inputGuide, false);
        if (message != nullptr)
            message->set_text(InviteKey(u"Message_Menu_Others_InviteCodeRegisterCode_Completed"));
        InviteShow(reward, false);
        if (registButton != nullptr)
            registButton->set_isEnabled(false);
        // Leaves before the reward part, so InviteRewardName is not filled for a registered code;
        // showResult relies on having set it itself.
        return;
    }
    if (inviteCode != nullptr) {
        // Entering the screen starts with a blank field; a code typed earlier but not registered
        // is not kept.
        inviteCode->set_value(String::Empty());
        inviteCode->gameObject()->SetActive(true);
        inviteCode->set_enabled(true);
    }
    InviteShow(inputGuide, true);
    if (message != nullptr)
        message->set_text(InviteKey(u"Label_Menu_Others_InviteCode_RegisterCode_InputMessage"));
    if (registButton != nullptr)
        registButton->set_isEnabled(true);
    // With no reward known the code can still be entered; only the panel is hidden, and its
    // widgets are left unfilled.
    if (InviteRewardData == nullptr) {
        InviteShow(reward, false);
        return;
    }
    InviteShow(reward, true);
    const RewardData& r = *InviteRewardData;
    // The currencies keep the menus' own pictures; any other reward (a weapon, a costume, a material) shows its
    // own icon, as the friend-invite screen does for its next reward.
    if (!::InviteRewardIcon(icon, iconAtlas, r) && icon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(icon->gameObject(), r);
    // The leading :: is needed: inside the class the plain name means the String member, which
    // hides the function. The name is kept because the success box uses it later.
    InviteRewardName = ::InviteRewardName(r);
    if (iconBackground != nullptr)
        iconBackground->set_spriteName(MenuHelper::getIconBgSpriteName(r.ItemType, GameEnum::Rarity(r.Rarity),
                                                                       GameEnum::IconBackground(r.IconBackground)));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(r.Rarity)));
    if (rewardName != nullptr)
        rewardName->set_text(String::Format(InviteKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardName"),
                                            InviteRewardName, r.Count));
}

// Submitting from the keyboard only tidies the field; the request goes out from the button, in
// onClick_InviteCode.
void Screen::onSubmit_InputInviteCode() {
    CodeEntryKit::DropLineBreaks(inviteCode);
}

// The own code is tested first, and only when it is known. Without the length test, an empty entry
// would equal an empty own code and get the wrong message. With own code "ABC12", typing "ABC12"
// gives the own-code error; three spaces have length 3 but trim to 0 and give the empty error;
// "XYZ34" returns null and is sent.
const char16_t* Screen::LocalRefusal(const String& code, const String& ownCode) {
    if (ownCode.Length() > 0 && code == ownCode)
        return u"Error_Registed_My_InviteCode";
    if (code.Length() == 0 || MenuHelper::trimStringSpace(code).Length() == 0)
        return u"Error_InviteCode_Input_String_Empty";
    return nullptr;
}

void Screen::onClick_InviteCode() {
    Logger::info("Click => InviteCode");
    const String code = CodeEntryKit::FieldText(inviteCode);
    const gv* g = gv::Instance();
    // A missing session or user gives an empty own code, which switches the own-code test off and
    // leaves that case to the server.
    const String own = String::FromUTF8(g != nullptr && g->My != nullptr ? g->My->InviteCode.value_or("") : "");
    // The key serves both as the message and as the reason. It is compared as text below because
    // equal string literals need not share one address.
    if (const char16_t* refusal = LocalRefusal(code, own)) {
        CodeEntryKit::ErrorBox(refusal);
        // The own code is cleared; a blank one stays as typed.
        if (refusal == std::u16string_view(u"Error_Registed_My_InviteCode") && inviteCode != nullptr)
            inviteCode->set_value(String::Empty());
        return;
    }
    m_LastCode = code;
    send();
}

void Screen::send() {
    // Made on the first send and reused for later ones; it carries no data of a single request, so
    // that is enough.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<Screen>(this));
    RequestHelper::inputInviteCode(m_Listener, m_LastCode.ToUTF8());
}

void Screen::onInputInviteCode() {
    Logger::info("===call onInputInviteCodeSuccess===");
    showResult();
    // Reported whether or not the box showed: the code is registered either way.
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Invite);
}

void Screen::showResult() {
    if (!gameObject()->activeInHierarchy())
        return;
    // Must be read before setData, which replaces the field's value with the formatted registered
    // label. Read afterwards, that label would be stored as the code.
    const String code = CodeEntryKit::FieldText(inviteCode);
    if (gv* g = gv::Instance()) {
        // Known only from the reply when the login announced none.
        if (InviteRewardData == nullptr && g->InviteInfo != nullptr &&
            g->InviteInfo->InputInviteCordReward != nullptr && !g->InviteInfo->InputInviteCordReward->empty()) {
            InviteRewardData = g->InviteInfo->InputInviteCordReward->front();
            // setData will take its registered branch and return early, so the name for the
            // message below has to be set here.
            InviteRewardName = ::InviteRewardName(*InviteRewardData);
        }
        // A session without an invite record gets one, otherwise the registration could not be
        // remembered and setData would show the entry form again.
        if (g->InviteInfo == nullptr)
            g->InviteInfo = std::make_shared<InviteInfoData>();
        g->InviteInfo->IsInputInviteCode = true;
        g->InviteInfo->InputInviteCode = code.ToUTF8();
    }
    setData();
    // Shared by both boxes. Only Yes leads to the gift box; any other answer leaves the player on
    // this screen, which already shows the registered state.
    const auto toGiftBox = [](MessageBox::Selected s) {
        if (s == MessageBox::Selected::Yes)
            if (Obj<MenuController> menus = MenuController::Instance())
                menus->select(String(u"Menu_Home_GiftBox"), true);
    };
    const String yes(u"Label_Menu_Others_InviteCode_RegisterCode_MessageGoGiftBox");
    const String no(u"Label_Menu_Others_InviteCode_RegisterCode_MessageClose");
    if (InviteRewardData != nullptr) {
        if (Obj<IconMessageBox> box = IconMessageBox::Instance()) {
            const RewardData& r = *InviteRewardData;
            // The message is formatted here, so the box takes it as text; the reward's picture with no marks.
            box->openText(String::Empty(),
                          String::Format(InviteKey(u"Message_Menu_Others_InviteCodeRegisterCode_RegisterFinished"),
                                         InviteRewardName, r.Count),
                          IconMessageBox::Kind::YesNo, toGiftBox, IconMessageBox::Selected::No,
                          String(IconMessageBox::Default_Ok_Text), yes, no);
            // Called after openText so the picture belongs to the message just opened; item type,
            // rarity and background come from the same reward as the text.
            box->setIcon(r.ItemType, r, GameEnum::Rarity(r.Rarity), GameEnum::IconBackground(r.IconBackground));
            box->setIconInfo(false, false, false, false);
        }
        return;
    }
    // Without a reward from the server there is no picture to show: the plain box says the code is registered.
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String::Empty(), InviteKey(u"Message_Menu_Others_InviteCodeRegisterCode_Completed"),
                  MessageBox::Kind::YesNo, toGiftBox, MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), yes,
                  no);
}

// Codes 113 to 120 and the single codes 221, 231 and 240 have their own messages. For example, 118
// gives the limit-exceeded key, while 121 falls to the default and returns null, which leaves the
// wording to the common dialog.
const char16_t* Screen::FailureKey(int errorCode) {
    switch (errorCode) {
    case 113:
        return u"Error_Invite_Event_Not_Found";
    case 114:
        return u"Error_Invite_Restricted_Player";
    case 115:
        return u"Error_Invite_Restricted_Log_Update_Failed";
    case 116:
        return u"Error_Invite_Code_Not_Available";
    case 117:
        return u"Error_Invite_Reward_Already_Acquired";
    case 118:
        return u"Error_Invite_Limit_Count_Exceeded";
    case 119:
        return u"Error_Invite_Log_Update_Failed";
    case 120:
        return u"Error_Invite_Reward_Receive_Failed";
    case 221:
        return u"Message_Menu_Others_InviteCode_AlreadyRegistered";
    case 231:
        return u"Error_Invalid_Word";
    case 240:
        return u"Error_Invite_Reward_Invite_Mutually";
    default:
        return nullptr;
    }
}

// Leaves the session's invite values and the form as they are, so IsInputInviteCode does not
// change and the button stays usable.
void Screen::onInputInviteCodeFailed(int errorCode) {
    // A registration is sent once per tap: the common dialog's Retry sends nothing again (it is logged with the
    // other choices), the player taps the button again with the code still in the field.
    CodeEntryKit::AnswerFailure(errorCode, FailureKey(errorCode), "UI_Others_InviteCode_RegisterCode",
                                [] { return false; });
}

void Screen::onClick_Back() {
    Logger::info("Click => Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
