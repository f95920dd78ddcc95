/*
 * Shows a campaign event on one of two page layouts and opens the menus and the web page that
 * belong to it. The layout index is worked out once in setData and then picks the matching element
 * from the parallel arrays of windows, pictures, labels, colliders and scroll views. The event is
 * read from the global values on entry and kept in EventInfoData, which the mission, web and menu
 * link buttons read later. The two information pages follow the same entry path but only keep the
 * event, without filling anything from it.
 */
#include "game/screens/UI_Home_EventDetail.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/screens/UI_Home_BossEventDetail.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::EventInfo;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_EventDetail, "", "Tovrin1.dll") {
    using D = UI_Home_EventDetail;
    klass.Fields<&D::windowObject, &D::scrollView, &D::parent, &D::banner, &D::detail, &D::detailCollider,
                 &D::WebDetailButton, &D::MenuLinkButton, &D::MenuLinkLabel, &D::DetailLabelPositionNormal,
                 &D::DetailLabelPositionSpriteNone>();
    klass.Methods<&D::onClick_Back, &D::onClick_RewardConfirm, &D::onClick_Mission, &D::onClick_Ranking,
                  &D::onClick_WebDetailPage, &D::onClick_MenuLink>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_EventDetailRanking, "", "Tovrin1.dll") {
    klass.Method<&UI_Home_EventDetailRanking::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_EventDetailReward, "", "Tovrin1.dll") {
    klass.Method<&UI_Home_EventDetailReward::onClick_Back>();
}

namespace {
void SelectMenu(const String& name) {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(name, true);
}
void Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}
// The common entry of the event screens: the header's back button to the screen's own back.
template <class Screen> void BindBack(Screen* screen) {
    // The handler takes the concrete screen type, so the template calls that screen's own
    // onClick_Back without a common virtual method.
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(
            CommonInformation::ClickBackHandler(Obj<Screen>(screen), [](Screen& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
}
bool Named(const NString& s) {
    return s.has_value() && !s->empty();
}
template <class T> Obj<T> At(const Ref<System::Array<Obj<T>>>& a, int32_t i) {
    // A missing array, an index outside it and an empty slot all come out as a null object, so
    // callers need a single null test. An array of length 1 asked for index 1 gives null.
    return a != nullptr && i >= 0 && i < a->Length() ? (*a)[i] : Obj<T>();
}
} // namespace

int32_t UI_Home_EventDetail::LayoutOf(const EventInfo& e) {
    // A menu name without a label, or a label without a name, gives layout 0, since the link
    // button needs both its target and its text.
    return Named(e.MenuName) && Named(e.MenuLabel) ? 1 : 0;
}

UI_Home_EventDetail::Picture UI_Home_EventDetail::PictureOf(const EventInfo& e) {
    // A ranking result without a picture of its own falls through to the campaign picture below,
    // so it ends up without one only when both names are missing or empty.
    if (e.EventMenuType == GameEnum::EventMenuType::EventMission_RankingResult &&
        Named(e.RankingResultCampaignAssetName))
        return {*e.RankingResultCampaignAssetName, true};
    if (!Named(e.CampaignAssetName))
        return {std::string(), false};
    return {*e.CampaignAssetName, true};
}

void UI_Home_EventDetail::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindBack(this);
    EventInfoData = EventDetailRules::ChosenEvent();
    if (EventInfoData != nullptr)
        setData(EventInfoData);
    startFadeIn();
}

void UI_Home_EventDetail::setData(const std::shared_ptr<EventInfo>& eventInfo) {
    const EventInfo& e = *eventInfo;
    const int32_t w = LayoutOf(e);
    // Every page is switched, not just the chosen one, so the layout left by an earlier event is
    // hidden when the index changes from 1 to 0.
    if (windowObject != nullptr)
        for (int32_t i = 0; i < windowObject->Length(); ++i)
            if (const Obj<TavroEngine::GameObject> page = (*windowObject)[i]; page != nullptr)
                page->SetActive(i == w);
    const Picture picture = PictureOf(e);
    const Obj<UISprite> pictureSprite = At(banner, w);
    if (pictureSprite != nullptr) {
        // The sprite name is cleared when there is no picture; otherwise the picture of the
        // previously shown event would stay on the sprite.
        if (!picture.shown)
            pictureSprite->set_spriteName(String::Empty());
        else if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadSprite(pictureSprite->gameObject(), picture.assetName);
    }
    const Obj<UILabel> text = At(detail, w);
    // The position is set in both cases because the label keeps it between events. With the
    // default positions y goes from -12 to 148, moving the text 160 units up into the space of the
    // absent picture.
    if (text != nullptr)
        text->transform()->set_localPosition(picture.shown ? DetailLabelPositionNormal : DetailLabelPositionSpriteNone);
    // A null label makes this call return at once, and a null collider only skips the fitting, so
    // a layout lacking either is tolerated.
    EventDetailRules::ShowDescription(text, At(detailCollider, w), e.Description, 0.5f);
    if (WebDetailButton != nullptr)
        WebDetailButton->SetActive(Named(e.Url));
    // This is the same condition as layout 1, so the button is visible just when the event has
    // both a menu name and a label.
    if (MenuLinkButton != nullptr)
        MenuLinkButton->SetActive(w == 1);
    if (MenuLinkLabel != nullptr)
        MenuLinkLabel->set_text(Localization::Get(String::FromUTF8(e.MenuLabel.value_or(""))));
    // Unlike the boss screen, the scroll is reset each time the data is set, also on a return to
    // the same event.
    TavroLibs::LoomUtils::resetScroll(At(scrollView, w));
}

void UI_Home_EventDetail::onClick_Back() {
    Back();
}

void UI_Home_EventDetail::onClick_RewardConfirm() {
    SelectMenu(String(u"Menu_Home_EventDetailReward"));
}

void UI_Home_EventDetail::onClick_Mission() {
    // As on the boss screen the category is written first, but here the general mission menu is
    // opened, not the event mission list.
    if (EventInfoData != nullptr)
        EventDetailRules::ChooseMissionCategory(EventInfoData->MissionCategory);
    SelectMenu(String(u"Menu_Mission"));
}

void UI_Home_EventDetail::onClick_Ranking() {
    SelectMenu(String(u"Menu_Home_EventDetailRanking"));
}

void UI_Home_EventDetail::onClick_WebDetailPage() {
    // The same test decides in setData whether the button is shown. It is repeated here because
    // the optional Url is dereferenced on the next line.
    if (EventInfoData != nullptr && Named(EventInfoData->Url))
        TavroEngine::Application::OpenURL(String::FromUTF8(*EventInfoData->Url));
}

void UI_Home_EventDetail::onClick_MenuLink() {
    // The menu name comes from the event's data and is passed to the controller as it is, so it
    // must be a name the controller knows.
    if (EventInfoData != nullptr && Named(EventInfoData->MenuName))
        SelectMenu(String::FromUTF8(*EventInfoData->MenuName));
}

void UI_Home_EventDetailRanking::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindBack(this);
    // The event is only kept here; the page fades in the same way with or without one.
    EventInfoData = EventDetailRules::ChosenEvent();
    startFadeIn();
}

void UI_Home_EventDetailRanking::onClick_Back() {
    Back();
}

void UI_Home_EventDetailReward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindBack(this);
    EventInfoData = EventDetailRules::ChosenEvent();
    startFadeIn();
}

void UI_Home_EventDetailReward::onClick_Back() {
    Back();
}
