/*
 * Fills the screen once, in onEnter, from the session's invite values, and leaves the labels alone
 * afterwards. NextTier picks the reward tier to advertise, and its threshold minus the current
 * count gives the number of invites still needed. The share handlers read the player's code again
 * at the moment of the tap and put it into a localised message for each channel. The copy handler
 * takes the bare code instead.
 */
#include "game/screens/UI_Others_InviteCode_InviteFriend.h"

#include <string>

#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/screens/InviteCodeKit.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/SendSocialMessage.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "platform/ios/ServiceEvents.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode_InviteFriend, "", "Tovrin1.dll") {
    using F = UI_Others_InviteCode_InviteFriend;
    klass.Fields<&F::inviteCode, &F::inviteCount, &F::icon, &F::iconBackground, &F::rarity, &F::nextRewardCount,
                 &F::nextRewardName, &F::facebookButton, &F::iconAtlas>();
    klass.Method<&F::onClick_Line>();
    klass.Method<&F::onClick_Facebook>();
    klass.Method<&F::onClick_Email>();
    klass.Method<&F::onClick_Sms>();
    klass.Method<&F::onClick_CopyInviteCode>();
    klass.Method<&F::onClick_Reward>();
    klass.Method<&F::onClick_Back>();
}

// Stops at the first match, so the result is the nearest tier only when the list rises by
// threshold. With thresholds 1, 3 and 5 and a count of 3, the test 3 > 3 fails and the tier of 5
// is returned. Null entries are skipped. The pointer is not owning: it stays valid only while the
// list's shared_ptr keeps the tier, so use it at once and do not store it.
const InviteRewardData*
UI_Others_InviteCode_InviteFriend::NextTier(const std::vector<std::shared_ptr<InviteRewardData>>& tiers,
                                            int64_t inviteCount) {
    for (const auto& tier : tiers)
        if (tier != nullptr && tier->InviteCount > inviteCount)
            return tier.get();
    return nullptr;
}

void UI_Others_InviteCode_InviteFriend::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InviteCodeKit::InvHubHeaderBack(this);
    const gv* g = gv::Instance();
    // Read once, so the count label, the tier choice and the remaining number all agree.
    const int64_t count = InviteCodeKit::InvHubCount();
    InviteCodeKit::InvHubLabel(
        inviteCount,
        String::Format(InviteCodeKit::InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_InviteCountValue"), count,
                       g != nullptr ? g->InviteLimit : 0));
    InviteCodeKit::InvHubLabel(inviteCode, String::FromUTF8(InviteCodeKit::InvHubOwnCode()));
    // A missing session, invite record or tier list gives null here, which then shows the same
    // text as having reached every tier.
    const InviteRewardData* next = g != nullptr && g->InviteInfo != nullptr && g->InviteInfo->InviteReward != nullptr
                                       ? NextTier(*g->InviteInfo->InviteReward, count)
                                       : nullptr;
    if (next != nullptr) {
        // NextTier demands a threshold strictly above the count, so this difference is at least 1:
        // a threshold of 5 with a count of 3 shows 2.
        InviteCodeKit::InvHubLabel(
            nextRewardCount,
            String::Format(InviteCodeKit::InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardCount"),
                           next->InviteCount - count));
        // Only the tier's first reward is pictured, although a tier can hold several; the reward
        // list screen makes a row for each.
        if (!next->Rewards.empty() && next->Rewards.front() != nullptr) {
            const RewardData& r = *next->Rewards.front();
            // InviteRewardIcon gets the first try with the atlas; when it returns false the
            // picture is loaded by asset name, and a reward without a name passes an empty one.
            if (!InviteRewardIcon(icon, iconAtlas, r) && icon != nullptr)
                if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
                    helper->loadIcon(icon->gameObject(), r.AssetName().value_or(""));
            if (iconBackground != nullptr)
                iconBackground->set_spriteName(MenuHelper::getIconBgSpriteName(
                    r.ItemType, GameEnum::Rarity(r.Rarity), GameEnum::IconBackground(r.IconBackground)));
            if (rarity != nullptr)
                rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(r.Rarity)));
            InviteCodeKit::InvHubLabel(
                nextRewardName,
                String::Format(InviteCodeKit::InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardName"),
                               InviteRewardName(r), r.Count));
        }
    } else {
        InviteCodeKit::InvHubLabel(
            nextRewardCount,
            InviteCodeKit::InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardCountFinish"));
    }
    // Without session values the button is hidden, as it is when UsableFacebook is false.
    if (facebookButton != nullptr)
        facebookButton->SetActive(g != nullptr && g->UsableFacebook);
    startFadeIn();
}

void UI_Others_InviteCode_InviteFriend::onClick_Line() {
    Logger::info("Click => Line");
    // The code goes into the localised body first, and InvHubShareText is applied to the finished
    // message, code included.
    Tovrin1::Sys::SendSocialMessage::sendLine(InviteCodeKit::InvHubShareText(String::Format(
        InviteCodeKit::InvHubKey(u"Message_Inherit_Line_Body"), String::FromUTF8(InviteCodeKit::InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Facebook() {
    Logger::info("Click => Facebook");
    Tovrin1::Sys::SendSocialMessage::sendFacebook(InviteCodeKit::InvHubShareText(String::Format(
        InviteCodeKit::InvHubKey(u"Message_Inherit_Facebook_Body"), String::FromUTF8(InviteCodeKit::InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Email() {
    Logger::info("Click => Email");
    // Mail takes a title besides the body; the title is used as it stands and only the body
    // receives the code.
    Tovrin1::Sys::SendSocialMessage::sendEMail(
        InviteCodeKit::InvHubShareText(InviteCodeKit::InvHubKey(u"Message_Inherit_Email_Title")),
        InviteCodeKit::InvHubShareText(String::Format(InviteCodeKit::InvHubKey(u"Message_Inherit_Email_Body"),
                                                      String::FromUTF8(InviteCodeKit::InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Sms() {
    Logger::info("Click => Sms");
    Tovrin1::Sys::SendSocialMessage::sendSms(InviteCodeKit::InvHubShareText(String::Format(
        InviteCodeKit::InvHubKey(u"Message_Inherit_Sms_Body"), String::FromUTF8(InviteCodeKit::InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_CopyInviteCode() {
    // The clipboard gets the code alone, without message text, so it can be pasted straight into
    // the registration field. This comes before the box lookup, so the copy happens even when
    // there is no box to confirm it.
    Tovrin1::Sys::Clipboard::setText(InviteCodeKit::InvHubOwnCode());
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String::Empty(), InviteCodeKit::InvHubKey(u"Message_Menu_Others_InviteCode_CopyCode"),
                  MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(u"Label_MessageBox_Ok"),
                  String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}

void UI_Others_InviteCode_InviteFriend::onClick_Reward() {
    InviteCodeKit::InvHubSelect("Click => Reward", u"Menu_Others_InviteCodeReward");
}

void UI_Others_InviteCode_InviteFriend::onClick_Back() {
    InviteCodeKit::InvHubBack("Click => Back");
}
