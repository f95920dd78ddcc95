/*
 * Fills the boss event screen and holds the EventDetailRules helpers that the campaign, ranking
 * and collaboration screens call too. On entry the header's back button is bound to this screen,
 * the event chosen on home is read from the global values, and setData puts its picture,
 * description, reward button and list item on show before the fade-in. EventInfoData outlives a
 * visit: the next entry compares it with the newly chosen event to decide whether the scroll goes
 * back to its start, so that comparison has to come before the field is overwritten.
 */
#include "game/screens/UI_Home_BossEventDetail.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Model::EventInfo;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_BossEventDetail, "", "Tovrin1.dll") {
    klass.Fields<&UI_Home_BossEventDetail::scrollView, &UI_Home_BossEventDetail::eventItemParent,
                 &UI_Home_BossEventDetail::banner, &UI_Home_BossEventDetail::detail,
                 &UI_Home_BossEventDetail::detailCollider, &UI_Home_BossEventDetail::RewardButton,
                 &UI_Home_BossEventDetail::MissionButton>();
    klass.Method<&UI_Home_BossEventDetail::onClick_Back>();
    klass.Method<&UI_Home_BossEventDetail::onClick_RewardConfirm>();
    klass.Method<&UI_Home_BossEventDetail::onClick_Mission>();
}

EventDetailRules::ColliderBox EventDetailRules::DescriptionCollider(float textHeight, float k, const Vector3& size,
                                                                    const Vector3& center) {
    // For a text 200 high and k -0.5 the size is (880, 200, z) and the centre's y is -100, so the
    // box runs from -200 up to the origin. With k 0.5 the same text gives 0 to 200.
    return {Vector3(880.0f, textHeight, size.z), Vector3(center.x, k * textHeight, center.z)};
}

void EventDetailRules::ShowDescription(const Obj<UILabel>& detail, const Obj<TavroEngine::BoxCollider>& collider,
                                       int64_t key, float k) {
    if (detail == nullptr)
        return;
    // A key of 1203 looks up the text stored under "1203". The text has to be set and resized
    // before localSize is read below, or the collider would be measured on the previous text.
    detail->set_text(Localization::Get(String::FromUTF8(std::to_string(key))));
    detail->MakePixelPerfect();
    if (collider == nullptr)
        return;
    const ColliderBox box = DescriptionCollider(detail->localSize().y, k, collider->size(), collider->center());
    collider->set_size(box.size);
    collider->set_center(box.center);
}

bool EventDetailRules::ResetsScroll(const EventInfo* shown, const EventInfo* next) {
    if (shown == nullptr)
        return true;
    // Ids are compared, not pointers, so a different object carrying the same id still counts as
    // the same event.
    return next == nullptr || shown->Id != next->Id;
}

std::shared_ptr<EventInfo> EventDetailRules::ChosenEvent() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->EventInfoData : nullptr;
}

void EventDetailRules::ChooseMissionCategory(GameEnum::MissionCategory category) {
    if (gv* g = gv::Instance())
        g->SelectMissionCategory = category;
}

namespace {
void Select(const char16_t* name) {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(name), true);
}
} // namespace

void UI_Home_BossEventDetail::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Home_BossEventDetail>(this), [](UI_Home_BossEventDetail& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
    destroyAllChilds(eventItemParent);
    const std::shared_ptr<EventInfo> next = EventDetailRules::ChosenEvent();
    // EventInfoData still holds the event of the last entry here. Coming back with id 7 after id 7
    // keeps the scroll; id 8, a first entry or no event at all resets it.
    IsResetScroll = EventDetailRules::ResetsScroll(EventInfoData.get(), next.get());
    EventInfoData = next;
    if (EventInfoData != nullptr)
        setData(EventInfoData);
    startFadeIn();
}

void UI_Home_BossEventDetail::setData(const std::shared_ptr<EventInfo>& eventInfo) {
    const EventInfo& e = *eventInfo;
    if (banner != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadSprite(banner->gameObject(), e.LargeAssetName());
    EventDetailRules::ShowDescription(detail, detailCollider, e.Description, -0.5f);
    if (RewardButton != nullptr)
        RewardButton->SetActive(e.IsReward);
    // onEnter has cleared the parent already, but clearing again lets setData be called by itself
    // without stacking a second item.
    destroyAllChilds(eventItemParent);
    UI_EventItem::create(gameObject(), eventItemParent, eventInfo, true);
    if (IsResetScroll)
        TavroLibs::LoomUtils::resetScroll(scrollView);
}

void UI_Home_BossEventDetail::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

void UI_Home_BossEventDetail::onClick_RewardConfirm() {
    Select(u"Menu_Mission_EventMissionReward");
}

void UI_Home_BossEventDetail::onClick_Mission() {
    // The category is stored before the menu is selected, so it is in place when the mission list
    // opens. Without an event the list still opens, with the category left as it was.
    if (EventInfoData != nullptr)
        EventDetailRules::ChooseMissionCategory(EventInfoData->MissionCategory);
    Select(u"Menu_Mission_EventMissionList");
}
