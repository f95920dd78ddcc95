#include "game/screens/UI_Others_InviteCode.h"

#include <string>

#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/menu/widgets/UI_DummyItem.h"
#include "game/screens/UI_InformationList.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/SendSocialMessage.h"
#include "game/sys/mbWebViewObject.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/ios/ServiceEvents.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others_InviteCode::manualHeight, &UI_Others_InviteCode::topMargin,
                 &UI_Others_InviteCode::bottomMargin>();
    klass.Method<&UI_Others_InviteCode::onClick_InviteSummary>();
    klass.Method<&UI_Others_InviteCode::onClick_Back>();
    klass.Method<&UI_Others_InviteCode::onClick_InviteFriend>();
    klass.Method<&UI_Others_InviteCode::onClick_RegisterCode>();
}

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

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_InviteCode_Reward, "", "Tovrin1.dll") {
    using R = UI_Others_InviteCode_Reward;
    klass.Fields<&R::scrollView, &R::inviteRewardListParent, &R::nowCountLabel, &R::nowCount, &R::nextCountLabel,
                 &R::nextCount>();
    klass.Method<&R::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_InviteRewardItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_InviteRewardItem::inviteCount, &UI_InviteRewardItem::itemDescription, &UI_InviteRewardItem::status,
                 &UI_InviteRewardItem::iconBg, &UI_InviteRewardItem::icon, &UI_InviteRewardItem::rarity,
                 &UI_InviteRewardItem::iconAtlas>();
}

namespace {
// The names carry a prefix of their own: the screens' files share one unity build.
void InvHubSelect(const char* log, const char16_t* name) {
    Logger::info(log);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
void InvHubBack(const char* log) {
    Logger::info(log);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
void InvHubLabel(const Obj<UILabel>& label, const String& text) {
    if (label != nullptr)
        label->set_text(text);
}
String InvHubKey(const char16_t* key) {
    return Localization::Get(key);
}
int64_t InvHubCount() {
    const gv* g = gv::Instance();
    return g != nullptr && g->InviteInfo != nullptr ? g->InviteInfo->InviteCount : 0;
}
std::string InvHubOwnCode() {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr ? g->My->InviteCode.value_or("") : std::string();
}
// The text as the share senders take it: through UTF-16 and back (valid text comes back unchanged).
std::string InvHubShareText(const String& text) {
    return String::FromUTF8(text.ToUTF8()).ToUTF8();
}
template <class Screen> void InvHubHeaderBack(Screen* screen) {
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(screen), [](Screen& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
}
} // namespace

String InviteRewardName(const RewardData& reward) {
    switch (reward.ItemType) {
    case GameEnum::Item::Kor:
        return InvHubKey(u"Label_Menu_Gift_Kor");
    case GameEnum::Item::Crystal:
        return InvHubKey(u"Label_Menu_Gift_Jem");
    case GameEnum::Item::AchievementPoint:
        return InvHubKey(u"Label_Menu_Gift_AP");
    default:
        return Localization::Get(String::FromUTF8(std::to_string(reward.Name)));
    }
}

bool InviteRewardIcon(const Obj<UISprite>& icon, const Obj<UIAtlas>& atlas, const RewardData& reward) {
    const char16_t* sprite = reward.ItemType == GameEnum::Item::AchievementPoint ? u"ic_ap_l"
                             : reward.ItemType == GameEnum::Item::Crystal        ? u"ic_jem_l"
                             : reward.ItemType == GameEnum::Item::Kor            ? u"ic_kor_l"
                                                                                 : nullptr;
    if (sprite == nullptr)
        return false;
    if (icon != nullptr) {
        icon->set_atlas(atlas);
        icon->set_spriteName(String(sprite));
    }
    return true;
}

// ---- the hub ----------------------------------------------------------------------------------------------------

void UI_Others_InviteCode::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InvHubHeaderBack(this);
    startFadeIn();
}

void UI_Others_InviteCode::onClick_InviteSummary() {
    openWebView(InvHubKey(u"Url_Menu_Others_InviteCode_InviteSummary").ToUTF8());
}

void UI_Others_InviteCode::openWebView(const std::string& url) {
    if (webView == nullptr) {
        webViewObject = TavroEngine::GameObject::Create(String(u"WebView"));
        webView = webViewObject->AddComponent<mbWebViewObject>();
        webView->Init(nullptr);
        // The margins as the notices' web view takes them (no division by a layout height of 0 or less).
        const int32_t height = TavroEngine::Screen::height();
        webView->SetMargins(0, UI_InformationList::MarginPixels(height, topMargin, manualHeight), 0,
                            UI_InformationList::MarginPixels(height, bottomMargin, manualHeight));
    }
    webView->LoadURL(url);
    webView->SetVisibility(true);
    m_WebViewShown = true;
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->show(gameObject(), String(u"onClick_Back"));
}

void UI_Others_InviteCode::closeWebView() {
    if (Obj<WebViewMenu> menu = WebViewMenu::Instance())
        menu->hide();
    if (webView != nullptr)
        webView->SetVisibility(false);
    m_WebViewShown = false;
}

bool UI_Others_InviteCode::WebViewShowing() const {
    return webView != nullptr && m_WebViewShown;
}

void UI_Others_InviteCode::onClick_Back() {
    Logger::info("Click => Back");
    if (WebViewShowing()) {
        closeWebView();
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Others_InviteCode::onClick_InviteFriend() {
    InvHubSelect("Click => InviteFriend", u"Menu_Others_InviteCodeInviteFriend");
}

void UI_Others_InviteCode::onClick_RegisterCode() {
    InvHubSelect("Click => RegisterCode", u"Menu_Others_InviteCodeRegisterCode");
}

// ---- inviting friends -------------------------------------------------------------------------------------------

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
    InvHubHeaderBack(this);
    const gv* g = gv::Instance();
    const int64_t count = InvHubCount();
    InvHubLabel(inviteCount, String::Format(InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_InviteCountValue"),
                                            count, g != nullptr ? g->InviteLimit : 0));
    InvHubLabel(inviteCode, String::FromUTF8(InvHubOwnCode()));
    const InviteRewardData* next = g != nullptr && g->InviteInfo != nullptr && g->InviteInfo->InviteReward != nullptr
                                       ? NextTier(*g->InviteInfo->InviteReward, count)
                                       : nullptr;
    if (next != nullptr) {
        InvHubLabel(nextRewardCount,
                    String::Format(InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardCount"),
                                   next->InviteCount - count));
        if (!next->Rewards.empty() && next->Rewards.front() != nullptr) {
            const RewardData& r = *next->Rewards.front();
            if (!InviteRewardIcon(icon, iconAtlas, r) && icon != nullptr)
                if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
                    helper->loadIcon(icon->gameObject(), r.AssetName().value_or(""));
            if (iconBackground != nullptr)
                iconBackground->set_spriteName(MenuHelper::getIconBgSpriteName(
                    r.ItemType, GameEnum::Rarity(r.Rarity), GameEnum::IconBackground(r.IconBackground)));
            if (rarity != nullptr)
                rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(r.Rarity)));
            InvHubLabel(nextRewardName,
                        String::Format(InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardName"),
                                       InviteRewardName(r), r.Count));
        }
    } else {
        InvHubLabel(nextRewardCount, InvHubKey(u"Label_Menu_Others_InviteCode_InviteFriend_NextRewardCountFinish"));
    }
    if (facebookButton != nullptr)
        facebookButton->SetActive(g != nullptr && g->UsableFacebook);
    startFadeIn();
}

void UI_Others_InviteCode_InviteFriend::onClick_Line() {
    Logger::info("Click => Line");
    Tovrin1::Sys::SendSocialMessage::sendLine(
        InvHubShareText(String::Format(InvHubKey(u"Message_Inherit_Line_Body"), String::FromUTF8(InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Facebook() {
    Logger::info("Click => Facebook");
    Tovrin1::Sys::SendSocialMessage::sendFacebook(InvHubShareText(
        String::Format(InvHubKey(u"Message_Inherit_Facebook_Body"), String::FromUTF8(InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Email() {
    Logger::info("Click => Email");
    Tovrin1::Sys::SendSocialMessage::sendEMail(
        InvHubShareText(InvHubKey(u"Message_Inherit_Email_Title")),
        InvHubShareText(String::Format(InvHubKey(u"Message_Inherit_Email_Body"), String::FromUTF8(InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_Sms() {
    Logger::info("Click => Sms");
    Tovrin1::Sys::SendSocialMessage::sendSms(
        InvHubShareText(String::Format(InvHubKey(u"Message_Inherit_Sms_Body"), String::FromUTF8(InvHubOwnCode()))));
}

void UI_Others_InviteCode_InviteFriend::onClick_CopyInviteCode() {
    ios::SetPasteboardText(InvHubOwnCode());
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(String::Empty(), InvHubKey(u"Message_Menu_Others_InviteCode_CopyCode"), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"),
                  String(u"Label_MessageBox_No"));
}

void UI_Others_InviteCode_InviteFriend::onClick_Reward() {
    InvHubSelect("Click => Reward", u"Menu_Others_InviteCodeReward");
}

void UI_Others_InviteCode_InviteFriend::onClick_Back() {
    InvHubBack("Click => Back");
}

// ---- the reward list --------------------------------------------------------------------------------------------

int64_t UI_Others_InviteCode_Reward::InvitesLeft(int64_t inviteLimit, int64_t inviteCount) {
    return inviteLimit - inviteCount > 0 ? inviteLimit - inviteCount : 0;
}

void UI_Others_InviteCode_Reward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InvHubHeaderBack(this);
    setData();
    startFadeIn();
}

void UI_Others_InviteCode_Reward::setData() {
    if (ListUpdating)
        return;
    ListUpdating = true;
    if (!gameObject()->activeInHierarchy())
        return;
    if (inviteRewardListParent != nullptr) {
        destroyAllChilds(inviteRewardListParent);
        // The old rows are out of the grid before the new ones lay it out (its layout wakes every child).
        Obj<TavroEngine::Transform> t = inviteRewardListParent->transform();
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            t->GetChild(i)->set_parent(nullptr);
    }
    const gv* g = gv::Instance();
    const int64_t count = InvHubCount();
    InvHubLabel(nowCount, String::FromUTF8(std::to_string(count)));
    InvHubLabel(nextCount, String::FromUTF8(std::to_string(InvitesLeft(g != nullptr ? g->InviteLimit : 0, count))));
    if (g == nullptr || g->InviteInfo == nullptr || g->InviteInfo->InviteReward == nullptr)
        return;
    for (const auto& tier : *g->InviteInfo->InviteReward)
        if (tier != nullptr)
            for (const auto& reward : tier->Rewards)
                if (reward != nullptr)
                    UI_InviteRewardItem::create(gameObject(), inviteRewardListParent, *reward, tier->InviteCount);
    if (Obj<UIGrid> grid =
            inviteRewardListParent != nullptr ? inviteRewardListParent->GetComponent<UIGrid>() : Obj<UIGrid>())
        grid->Reposition();
}

void UI_Others_InviteCode_Reward::onClick_Back() {
    InvHubBack("Click => Back");
}

// ---- a reward's row ---------------------------------------------------------------------------------------------

Obj<UI_InviteRewardItem> UI_InviteRewardItem::create(const Obj<TavroEngine::GameObject>& target,
                                                     const Obj<TavroEngine::GameObject>& parent,
                                                     const RewardData& rewardData, int64_t inviteQuota) {
    Obj<TavroEngine::GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_InviteRewardItem"), String(u"UI_InviteRewardItem"), parent, true);
    Obj<UI_InviteRewardItem> item = go != nullptr ? go->GetComponent<UI_InviteRewardItem>() : nullptr;
    if (item == nullptr)
        return item;
    item->Target = target;
    item->setInviteRewardData(rewardData, inviteQuota);
    return item;
}

void UI_InviteRewardItem::setInviteRewardData(const RewardData& r, int64_t inviteQuota) {
    InvHubLabel(inviteCount, String::Format(InvHubKey(u"Menu_Other_InviteCodeReward_Invited"), inviteQuota));
    if (status != nullptr)
        status->SetActive(InvHubCount() >= inviteQuota);
    const Obj<UISprite> iconSprite = icon != nullptr ? icon->GetComponent<UISprite>() : Obj<UISprite>();
    if (!InviteRewardIcon(iconSprite, iconAtlas, r) && icon != nullptr)
        if (Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance())
            helper->loadIcon(icon, r.AssetName().value_or(""));
    if (iconBg != nullptr)
        iconBg->set_spriteName(MenuHelper::getIconBgSpriteName(r.ItemType, GameEnum::Rarity(r.Rarity),
                                                               GameEnum::IconBackground(r.IconBackground)));
    InvHubLabel(itemDescription, InviteRewardName(r) + String(u" \u00d7 ") + String::FromUTF8(std::to_string(r.Count)));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(r.Rarity)));
}
