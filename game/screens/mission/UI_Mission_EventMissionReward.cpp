/*
 * Shows the rewards of one event mission at a time, chosen in a pull-down, for the event held in
 * gv. The reply to the request made on entry is sorted and kept in EventMissionList, which then
 * serves as the source for the pull-down's labels, the lookup of the chosen index and the reward
 * rows. A change in the pull-down is turned back into an index, stored in gv and drawn by setData,
 * the one place that rebuilds the rows. setData draws once and then ignores calls until the next
 * Update clears its flag.
 */
#include "game/screens/mission/UI_Mission_EventMissionReward.h"

#include "engine/audio/api/Audio.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/EventMissionKit.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EventInfo;
using Tovrin1::Model::EventMission;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_EventMissionRewardItem, "", "Tovrin1.dll") {
    klass
        .Fields<&UI_EventMissionRewardItem::achieveCount, &UI_EventMissionRewardItem::itemDescription,
                &UI_EventMissionRewardItem::status, &UI_EventMissionRewardItem::iconBg,
                &UI_EventMissionRewardItem::icon, &UI_EventMissionRewardItem::rarity, &UI_EventMissionRewardItem::level,
                &UI_EventMissionRewardItem::levelLabel, &UI_EventMissionRewardItem::overLimit,
                &UI_EventMissionRewardItem::overLimitLabel, &UI_EventMissionRewardItem::iconAtlas>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_EventMissionReward, "", "Tovrin1.dll") {
    klass.Fields<&UI_Mission_EventMissionReward::eventItemParent, &UI_Mission_EventMissionReward::scrollView,
                 &UI_Mission_EventMissionReward::eventAchieveRewardListParent,
                 &UI_Mission_EventMissionReward::nowCountLabel, &UI_Mission_EventMissionReward::nowCount,
                 &UI_Mission_EventMissionReward::nextCountLabel, &UI_Mission_EventMissionReward::nextCount,
                 &UI_Mission_EventMissionReward::pullDownList, &UI_Mission_EventMissionReward::pullDownGroupList,
                 &UI_Mission_EventMissionReward::achievementPanel,
                 &UI_Mission_EventMissionReward::audioClipPullDownListItem>();
    // These methods are registered so that the engine can call them by name; no C++ code here
    // calls changeSelectedInfo directly.
    klass.Method<&UI_Mission_EventMissionReward::changeSelectedInfo>();
    klass.Method<&UI_Mission_EventMissionReward::changeSelectedGroupInfo>();
}

Obj<GameObject> UI_EventMissionRewardItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const EventInfo& eventInfo, const EventMission::Quota& quota,
                                                  const EventMission::QuotaItem& item) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_EventMissionRewardItem"),
                                                     String(u"UI_EventMissionRewardItem"), parent, true);
    const Obj<UI_EventMissionRewardItem> reward = go->GetComponent<UI_EventMissionRewardItem>();
    reward->Target = target;
    reward->setEventMissionRewardData(eventInfo, quota, item);
    return go;
}

void UI_EventMissionRewardItem::setEventMissionRewardData(const EventInfo& eventInfo, const EventMission::Quota& quota,
                                                          const EventMission::QuotaItem& item) {
    using GameEnum::Item;
    // The label is made from the event's menu type as well as the quota's own type and its two
    // counts, so the same quota can read differently in another kind of event.
    SetLabel(achieveCount, MenuHelper::getLabelEventMissionQuota(eventInfo.EventMenuType, quota.quotaType,
                                                                 quota.QuotaCount, quota.QuotaCountTo, false, 0));
    Show(status, quota.IsAchieved);
    EventMissionKit::ShowRewardItem({icon, iconAtlas, iconBg, itemDescription, rarity},
                                    EventMissionKit::RewardItemLookOf(item));
    // The level badge is shown for weapons, bikes and orbiums only. The label text is written for
    // other items too, but the badge object is then hidden.
    const bool levelled = item.ItemType == Item::Weapon || item.ItemType == Item::Bike || item.ItemType == Item::Orbium;
    Show(level, levelled);
    SetLabel(levelLabel, String(u"LV") + Num(item.ItemLevel));
    // The over-limit badge needs a count of at least 1; with 0 it is hidden and its label keeps
    // its old text.
    Show(overLimit, item.ItemCompositionCount > 0);
    if (item.ItemCompositionCount > 0)
        SetLabel(overLimitLabel,
                 String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), Num(item.ItemCompositionCount)));
}

void UI_Mission_EventMissionReward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The back button keeps the handler of the screen this one was opened from, which goes back a screen.
    destroyAllChilds(eventItemParent);
    SelectedEventInfo = gv::Instance()->EventInfoData;
    if (SelectedEventInfo == nullptr) {
        // No request is sent without an event, so the fade that normally follows the reply has to
        // start here.
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventItemParent, SelectedEventInfo, true);
    // The reply goes through a handle that reads as null once the screen is destroyed, so a late
    // list is dropped.
    const Obj<UI_Mission_EventMissionReward> me(this);
    RequestHelper::getEventMissionListFromEventId(
        [me](std::vector<EventMission> list) {
            if (me != nullptr)
                me->onGetEventMissionList(std::move(list));
        },
        *SelectedEventInfo);
}

void UI_Mission_EventMissionReward::onGetEventMissionList(std::vector<EventMission> list) {
    // Smallest id first: the descending order's strict weak order, read the other way round.
    std::stable_sort(list.begin(), list.end(), [](const EventMission& a, const EventMission& b) {
        // Swapping the two arguments reverses the order: ids 7, 3 and 12 become 3, 7, 12. Negating
        // the result instead would make equal ids go before each other, which std::stable_sort
        // does not allow.
        return MissionScreenRules::IdGoesFirst(b.EventMissionId, a.EventMissionId);
    });
    // Stored before the pull-down is filled, because getLabels and setData both read this member
    // and not the local list.
    EventMissionList = std::move(list);
    gv& g = *gv::Instance();
    // The index remembered in gv may come from a longer list. A negative result means there is no
    // entry to show, and the pull-down's value is then left as it is.
    const int32_t shown = EventMissionRules::ShownIndex(g.EventCurrentIndex, EventMissionList.size());
    if (pullDownList != nullptr) {
        // Old labels are removed first, or a second reply would append its labels to them.
        pullDownList->items->Clear();
        for (const String& label : getLabels())
            pullDownList->items->Add(label);
        if (shown >= 0)
            pullDownList->set_value(Num(EventMissionList[size_t(shown)].EventMissionName));
    }
    // Called explicitly, so the rows are drawn even without a pull-down. If setData has already
    // run since the last Update, this call does nothing.
    setData(shown);
    // The counter panel is for events that are not rankings.
    Show(achievementPanel, SelectedEventInfo != nullptr && !SelectedEventInfo->IsRanking);
    startFadeIn();
}

std::vector<String> UI_Mission_EventMissionReward::getLabels() const {
    std::vector<String> labels;
    // Labels follow the order of EventMissionList and are the name numbers as text, the same form
    // that getCurrentIndex compares with.
    for (const EventMission& m : EventMissionList)
        labels.push_back(Num(m.EventMissionName));
    return labels;
}

int32_t UI_Mission_EventMissionReward::getCurrentIndex() const {
    if (pullDownList == nullptr)
        return -1;
    const String value = pullDownList->value();
    // Finds the entry by its label text: with names 501, 502 and 503, the value "502" gives 1. If
    // two entries share a name, the first one is returned. A value that matches no entry gives -1.
    for (size_t i = 0; i < EventMissionList.size(); ++i)
        if (Num(EventMissionList[i].EventMissionName) == value)
            return int32_t(i);
    return -1;
}

void UI_Mission_EventMissionReward::changeSelectedInfo() {
    // The sound belongs to a choice made in the open list; a value set while the list is closed
    // stays silent.
    if (pullDownList != nullptr && pullDownList->isOpen() && audioClipPullDownListItem != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(audioClipPullDownListItem);
    const int32_t index = getCurrentIndex();
    // Saved before drawing, so the choice is remembered even when setData skips this call. A -1
    // may be stored here; it is resolved to a real entry when it is used.
    gv::Instance()->EventCurrentIndex = index;
    setData(index);
}

void UI_Mission_EventMissionReward::setData(int32_t index) {
    // The first call wins and later ones return until Update clears the flag, which keeps a burst
    // of change events from destroying and rebuilding the rows several times in a frame.
    if (ListUpdating)
        return;
    ListUpdating = true;
    if (!gameObject()->activeSelf() || SelectedEventInfo == nullptr)
        return;
    destroyAllChilds(eventAchieveRewardListParent);
    // An index that names no entry (a value the pull-down does not list) shows the first.
    const int32_t shown = EventMissionRules::ShownIndex(index, EventMissionList.size());
    // Negative only for an empty list; the old rows are already gone, so the list stays blank.
    if (shown < 0)
        return;
    const EventMission& m = EventMissionList[size_t(shown)];
    SetLabel(nowCountLabel, MenuHelper::getLabelEventMissionPurpose(SelectedEventInfo->EventMenuType));
    SetLabel(nowCount, Num(m.Count));
    SetLabel(nextCountLabel, L("Label_EventMission_NextCount"));
    SetLabel(nextCount, Num(m.NextRewardCount));
    // One row is made per item and not per quota: two quotas with 2 and 3 items give 5 rows, and
    // rows of the same quota repeat its label and achieved mark.
    for (const EventMission::Quota& quota : m.EventQuota)
        for (const EventMission::QuotaItem& item : quota.Items)
            UI_EventMissionRewardItem::create(gameObject(), eventAchieveRewardListParent, *SelectedEventInfo, quota,
                                              item);
    // Reset after the rows exist, since the scroll is given the parent that holds them.
    TavroLibs::LoomUtils::resetScroll(scrollView, eventAchieveRewardListParent);
}
