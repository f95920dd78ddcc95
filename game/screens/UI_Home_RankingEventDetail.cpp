/*
 * Runs the two ranking event screens: the running event with the player's standing and next reward
 * tier, and the announcement of its results. The running screen fills itself in two steps: onEnter
 * sends a request for the event's missions, and the reply, if it belongs to the current entry,
 * stores the selected mission, calls setData and starts the fade-in. The results screen needs no
 * request and does all of it directly in onEnter. Both read the player's rank and points from the
 * ranking record in the global values, and their buttons leave the mission category there for the
 * menu they open.
 */
#include "game/screens/UI_Home_RankingEventDetail.h"

#include "engine/script/api/Collider.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Home_BossEventDetail.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using Tovrin1::Model::EventInfo;
using Tovrin1::Model::EventMission;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_RankingEventDetail, "", "Tovrin1.dll") {
    using D = UI_Home_RankingEventDetail;
    klass.Fields<&D::scrollView, &D::parent, &D::eventItemParent, &D::banner, &D::detail, &D::detailCollider,
                 &D::RewardButton, &D::MissionButton, &D::rank, &D::rankingPts, &D::nextRewardPts, &D::icon, &D::iconBg, &D::itemName, &D::rarity,
                 &D::rewardParent, &D::menuAtlas>();
    klass.Method<&D::onClick_Back>();
    klass.Method<&D::onClick_RewardConfirm>();
    klass.Method<&D::onClick_Mission>();
    klass.Method<&D::onClick_Ranking>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Home_RankingEventFinalDetail, "", "Tovrin1.dll") {
    using D = UI_Home_RankingEventFinalDetail;
    klass.Fields<&D::scrollView, &D::eventItemParent, &D::banner, &D::detail, &D::detailCollider, &D::rewardButton,
                 &D::rank, &D::rankingPts, &D::remaingDay>();
    klass.Methods<&D::onClick_Back, &D::onClick_RewardConfirm, &D::onClick_Ranking>();
}

namespace {
String RankingText(const std::string& s) {
    return String::FromUTF8(s);
}
String RankingLoc(const std::string& key) {
    return Localization::Get(RankingText(key));
}
void SelectRankingMenu(const char16_t* name) {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(name), true);
}
// The player's rank and points of the ranking record, "---" for none.
void ShowRankAndPoints(const Obj<UILabel>& rank, const Obj<UILabel>& points) {
    const gv* g = gv::Instance();
    // The raw pointer is borrowed from the record held by the global values and is used only
    // within this call.
    const RankingEventInfo* ranking = g != nullptr ? g->RankingEventData.get() : nullptr;
    // No global values, no record and a rank of 0 all end in the same "---", because a missing
    // record is passed on as 0. The points below follow the same rule.
    if (rank != nullptr)
        rank->set_text(RankingText(UI_Home_RankingEventDetail::CountText(ranking != nullptr ? ranking->MyRanking : 0)));
    if (points != nullptr)
        points->set_text(RankingText(UI_Home_RankingEventDetail::CountText(ranking != nullptr ? ranking->MyPoint : 0)));
}
} // namespace

std::string UI_Home_RankingEventDetail::CountText(int64_t value) {
    return value != 0 ? std::to_string(value) : std::string("---");
}

std::shared_ptr<UI_Home_RankingEventDetail::Quota>
UI_Home_RankingEventDetail::NextTier(const std::vector<std::shared_ptr<Quota>>& tiers, int64_t points) {
    // With counts 100, 300 and 500 and 300 points, the tier of 300 is passed over and 500 is
    // returned; with 500 points the result is null. Null entries are skipped. The first match
    // wins, so the nearest tier is found only if the list is in ascending order.
    for (const auto& tier : tiers)
        if (tier != nullptr && tier->QuotaCount > points)
            return tier;
    return nullptr;
}

void UI_Home_RankingEventDetail::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Home_RankingEventDetail>(this), [](UI_Home_RankingEventDetail& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
    // The scroll is reset on each entry, before any data arrives, so coming back from the missions
    // or the ranking starts at the beginning again.
    TavroLibs::LoomUtils::resetScroll(scrollView);
    destroyAllChilds(eventItemParent);
    // The number is raised before the event is checked, so even an entry without an event makes
    // replies to earlier requests stale. If the player enters (1), leaves and enters again (2),
    // the reply carrying 1 is dropped and the one carrying 2 fills the screen.
    const int32_t visit = ++m_Visit;
    EventInfoData = EventDetailRules::ChosenEvent();
    if (EventInfoData == nullptr) {
        // No request is sent without an event, so no reply would ever start the fade-in; it has to
        // start here.
        startFadeIn();
        return;
    }
    const Obj<UI_Home_RankingEventDetail> me(this);
    // The fade-in is left to the reply, which keeps the screen from appearing before its data is
    // set. The callback takes the visit number by value, so it keeps the number of this entry even
    // after m_Visit has moved on.
    Tovrin1::Network::RequestHelper::getEventMissionListFromEventId(
        [me, visit](std::vector<EventMission> list) {
            if (me != nullptr)
                me->onEventMissionListOfVisit(visit, std::move(list));
        },
        *EventInfoData);
}

void UI_Home_RankingEventDetail::onEventMissionListOfVisit(int32_t visit, std::vector<EventMission> list) {
    // This check catches a reply from an earlier entry when the screen is active again, a case the
    // activeSelf test in onGetEventMissionList cannot tell apart.
    if (visit == m_Visit)
        onGetEventMissionList(std::move(list));
}

void UI_Home_RankingEventDetail::onGetEventMissionList(std::vector<EventMission> list) {
    // A reply that arrives after the player has left touches nothing.
    if (!gameObject()->activeSelf() || EventInfoData == nullptr)
        return;
    gv* g = gv::Instance();
    // The first mission with the event's id is taken. If none matches, the previously selected
    // mission stays as it was, and the screen is filled all the same.
    for (EventMission& m : list)
        if (g != nullptr && m.EventId == EventInfoData->Id) {
            // The mission is moved out of the list, which leaves that element emptied; the loop
            // ends right after and the list is not read again.
            g->SelectedEventMissionData = std::make_shared<EventMission>(std::move(m));
            break;
        }
    // EventInfoData is used here, not anything from the reply: the missions only supply the
    // selection stored above.
    setData(EventInfoData);
    startFadeIn();
}

void UI_Home_RankingEventDetail::setData(const std::shared_ptr<EventInfo>& eventInfo) {
    const EventInfo& e = *eventInfo;
    if (banner != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadSprite(banner->gameObject(), e.LargeAssetName());
    EventDetailRules::ShowDescription(detail, detailCollider, e.Description, -0.5f);
    if (RewardButton != nullptr)
        RewardButton->SetActive(e.IsReward);
    const gv* g = gv::Instance();
    const RankingEventInfo* ranking = g != nullptr ? g->RankingEventData.get() : nullptr;
    // The labels look up the ranking record themselves; the pointer fetched above serves the tier
    // calculation below.
    ShowRankAndPoints(rank, rankingPts);
    // The reward block first gets its state for no remaining tier, dashes and hidden, and is
    // changed below only if a tier is found. This clears what an earlier call left when the player
    // has since passed the last tier.
    if (nextRewardPts != nullptr)
        nextRewardPts->set_text(String(u"---"));
    if (rewardParent != nullptr)
        rewardParent->SetActive(false);
    // Without a ranking record the walk compares with no points (the rank and points read "---" then).
    const int64_t points = ranking != nullptr ? ranking->MyPoint : 0;
    // The tiers are read from the list at index 1, so at least two lists must be present; with one
    // or none the block stays hidden.
    if (g != nullptr && g->EventQuota != nullptr && g->EventQuota->QuotaData.size() > 1)
        if (const auto tier = NextTier(g->EventQuota->QuotaData[1], points); tier != nullptr) {
            // A tier of 500 with 320 points shows 180. NextTier only returns counts above the
            // points, so the difference is at least 1.
            if (nextRewardPts != nullptr)
                nextRewardPts->set_text(RankingText(std::to_string(tier->QuotaCount - points)));
            if (rewardParent != nullptr)
                rewardParent->SetActive(true);
            setQuotaData(tier);
        }
    // The old item is removed before the new one is created, so repeated calls leave a single item
    // under the parent.
    destroyAllChilds(eventItemParent);
    UI_EventItem::create(gameObject(), eventItemParent, eventInfo, true);
}

void UI_Home_RankingEventDetail::setQuotaData(const std::shared_ptr<Quota>& quota) {
    // The tier is kept before its items are checked, so QuotaData is set even for a tier without
    // any. Only the first item of a tier is displayed; further ones are not read.
    QuotaData = quota;
    if (quota->Items.empty() || quota->Items.front() == nullptr)
        return;
    const EventQuotaData::QuotaItem& item = *quota->Items.front();
    String name;
    // Crystals and Kor have fixed localisation keys for their names. Any other type uses the
    // item's own name as the key, and its icon is loaded from the asset bundle named by the item.
    switch (item.ItemType) {
    case GameEnum::Item::Crystal:
        name = RankingLoc("Label_Menu_Gift_Jem");
        break;
    case GameEnum::Item::Kor:
        name = RankingLoc("Label_Menu_Gift_Kor");
        // The Kor icon is a sprite of the menu atlas, so it is set directly on the icon's UISprite
        // and needs no bundle.
        if (icon != nullptr)
            TavroLibs::LoomUtils::setSprite(icon->GetComponent<UISprite>(), menuAtlas, String(u"ic_kor_l"));
        break;
    default:
        name = RankingLoc(item.ItemName.value_or(std::string()));
        MenuHelper::loadItemIcon(icon, item.ItemType, item.ItemAssetBundleName);
        break;
    }
    // The background depends on type, rarity and the item's own background value together, while
    // the rarity sprite below depends on the rarity alone.
    if (iconBg != nullptr)
        iconBg->set_spriteName(
            MenuHelper::getIconBgSpriteName(item.ItemType, GameEnum::Rarity(item.ItemRarity), item.ItemIconBackground));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(item.ItemRarity)));
    // The localised pattern takes the name as its first argument and the count, already turned
    // into decimal text, as its second. A translation can therefore order the two freely, but must
    // keep their indexes.
    if (itemName != nullptr)
        itemName->set_text(
            String::Format(RankingLoc("Label_Menu_Reward_Info"), name, RankingText(std::to_string(item.ItemCount))));
}

void UI_Home_RankingEventDetail::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

void UI_Home_RankingEventDetail::onClick_RewardConfirm() {
    SelectRankingMenu(u"Menu_Mission_RankingEventReward");
}

void UI_Home_RankingEventDetail::onClick_Mission() {
    if (EventInfoData != nullptr)
        EventDetailRules::ChooseMissionCategory(EventInfoData->MissionCategory);
    SelectRankingMenu(u"Menu_Mission_EventMissionList");
}

void UI_Home_RankingEventDetail::onClick_Ranking() {
    // The ranking list gets the category in the same way as the mission list, so it is stored
    // before the menu is selected.
    if (EventInfoData != nullptr)
        EventDetailRules::ChooseMissionCategory(EventInfoData->MissionCategory);
    SelectRankingMenu(u"Menu_Mission_RankingEventRankingList");
}

// ---- the results' announcement ------------------------------------------------------------------------------

void UI_Home_RankingEventFinalDetail::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (const auto info = CommonInformation::Instance(); info != nullptr) {
        info->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_Home_RankingEventFinalDetail>(this), [](UI_Home_RankingEventFinalDetail& s) { s.onClick_Back(); }));
        info->setCommonBackActive();
    }
    // The parent is cleared before the event is looked up, so an entry without an event does not
    // show the item of the previous one.
    destroyAllChilds(eventItemParent);
    EventInfoData = EventDetailRules::ChosenEvent();
    // All the data is at hand, so the screen is filled and faded in within the same call and needs
    // no visit number.
    if (EventInfoData != nullptr)
        setData(EventInfoData);
    startFadeIn();
}

void UI_Home_RankingEventFinalDetail::setData(const std::shared_ptr<EventInfo>& eventInfo) {
    const EventInfo& e = *eventInfo;
    // The picture and the description key come from the event's result fields, not from those the
    // running screen shows. The reward button and the list item still depend on the same event
    // data as there.
    if (banner != nullptr)
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadSprite(banner->gameObject(), e.RankingResultLargeAssetName());
    EventDetailRules::ShowDescription(detail, detailCollider, e.RankingResultDescription, -0.5f);
    if (rewardButton != nullptr)
        rewardButton->SetActive(e.IsReward);
    ShowRankAndPoints(rank, rankingPts);
    if (remaingDay != nullptr) {
        const gv* g = gv::Instance();
        // The time kept in the global values is preferred, with the system clock as the fallback
        // when there is none. The label is computed once per setData and does not count down while
        // the screen is open.
        const System::DateTime now =
            g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime::Now();
        // The remaining time is measured from that moment to the event's EndDate.
        remaingDay->set_text(MenuHelper::getTimeLimitString(e.EndDate, now, String::Empty()));
    }
    destroyAllChilds(eventItemParent);
    UI_EventItem::create(gameObject(), eventItemParent, eventInfo, true);
}

void UI_Home_RankingEventFinalDetail::onClick_Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

void UI_Home_RankingEventFinalDetail::onClick_RewardConfirm() {
    SelectRankingMenu(u"Menu_Mission_RankingEventReward");
}

void UI_Home_RankingEventFinalDetail::onClick_Ranking() {
    // Without an event the ranking list still opens, with whatever category was chosen last.
    if (EventInfoData != nullptr)
        EventDetailRules::ChooseMissionCategory(EventInfoData->MissionCategory);
    SelectRankingMenu(u"Menu_Mission_RankingEventRankingList");
}
