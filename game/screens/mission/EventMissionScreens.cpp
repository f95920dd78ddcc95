/*
 * Drives the event mission menu: a list of event missions, the missions of the chosen one, and the
 * rewards of an event, plus the rows these screens create. On entry each screen sets its back
 * handler, clears the header of the last visit, reads the chosen event from gv and sends a
 * request; the reply builds the rows and starts the fade-in. gv carries the choice from screen to
 * screen, so a click stores its row there before the next menu is selected. Replies go through an
 * Obj handle that is tested for null, as the screen may be gone by then.
 */
#include "game/screens/mission/EventMissionScreens.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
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
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPopupList.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EventInfo;
using Tovrin1::Model::EventMission;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_EventMissionItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_EventMissionItem::name, &UI_EventMissionItem::limitDate, &UI_EventMissionItem::status,
                 &UI_EventMissionItem::nowCountLabel, &UI_EventMissionItem::nowCount,
                 &UI_EventMissionItem::nextCountLabel, &UI_EventMissionItem::nextCount,
                 &UI_EventMissionItem::achievementPanel>();
    klass.Method<&UI_EventMissionItem::onClick_EventMissionItem>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_EventMissionList, "", "Tovrin1.dll") {
    klass.Fields<&UI_Mission_EventMissionList::scrollView, &UI_Mission_EventMissionList::listParent,
                 &UI_Mission_EventMissionList::eventParent>();
    // Rows reach this method by name through SendMessage, so it has to keep the name that
    // UI_EventMissionItem puts in its message.
    klass.Method<&UI_Mission_EventMissionList::onClick_EventMissionItem>();
    klass.Method<&UI_Mission_EventMissionList::onClick_Back>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_EventMissionSelect, "", "Tovrin1.dll") {
    klass.Fields<&UI_Mission_EventMissionSelect::scrollView, &UI_Mission_EventMissionSelect::listParent,
                 &UI_Mission_EventMissionSelect::eventParent, &UI_Mission_EventMissionSelect::nowCountLabel,
                 &UI_Mission_EventMissionSelect::nowCount, &UI_Mission_EventMissionSelect::nextCountLabel,
                 &UI_Mission_EventMissionSelect::nextCount, &UI_Mission_EventMissionSelect::achievementPanel>();
    klass.Method<&UI_Mission_EventMissionSelect::onClick_MissionItem>();
    klass.Method<&UI_Mission_EventMissionSelect::onClick_Back>();
}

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
    klass.Method<&UI_Mission_EventMissionReward::changeSelectedInfo>();
    klass.Method<&UI_Mission_EventMissionReward::changeSelectedGroupInfo>();
    klass.Method<&UI_Mission_EventMissionReward::onClick_Back>();
}

// ---- rules ----

int32_t EventMissionRules::ShownIndex(int32_t index, size_t count) {
    if (count == 0)
        return -1;
    return index >= 0 && size_t(index) < count ? index : 0;
}

bool EventMissionRules::ShowsCounters(GameEnum::EventMenuType type) {
    return type == GameEnum::EventMenuType::EventMission_BossDefeat;
}

const char* EventMissionRules::StatusKey(bool isNew, bool isClear) {
    if (isNew)
        return "Label_Menu_Mission_New";
    return isClear ? "Label_Menu_Mission_Clear" : nullptr;
}

namespace {

// The progress counters of a boss-defeat event (what has been beaten so far, what the next reward takes); hidden
// for any other event.
void FillCounters(GameEnum::EventMenuType type, const EventMission& mission, const Obj<GameObject>& panel,
                  const Obj<UILabel>& nowLabel, const Obj<UILabel>& now, const Obj<UILabel>& nextLabel,
                  const Obj<UILabel>& next) {
    const bool shown = EventMissionRules::ShowsCounters(type);
    // The panel is switched off as well as on, since a screen that is entered again may still show
    // the counters of another event.
    Show(panel, shown);
    if (!shown)
        return;
    SetLabel(nowLabel, MenuHelper::getLabelEventMissionPurpose(type));
    SetLabel(now, Num(mission.Count));
    SetLabel(nextLabel, L("Label_EventMission_NextCount"));
    SetLabel(next, Num(mission.NextRewardCount));
}

void InstallBack(const Obj<CommonInformation>& info, CommonInformation::ClickBackHandler handler) {
    if (info == nullptr)
        return;
    info->setClickBackHandler(std::move(handler));
    info->setCommonBackActive();
}

void Back() {
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->back();
}

} // namespace

// ---- event mission item ----

Obj<GameObject> UI_EventMissionItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                            std::shared_ptr<EventMission> eventMission, const EventInfo& eventInfo) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_EventMissionItem"), String(u"UI_EventMissionItem"), parent, true);
    // The prefab has to carry a UI_EventMissionItem component, since the lookup result is used as
    // it comes. Target must be set for clicks to go anywhere: onClick_EventMissionItem() does
    // nothing without it.
    const Obj<UI_EventMissionItem> item = go->GetComponent<UI_EventMissionItem>();
    item->Target = target;
    item->setEventMissionData(std::move(eventMission), eventInfo);
    return go;
}

void UI_EventMissionItem::setEventMissionData(std::shared_ptr<EventMission> eventMission, const EventInfo& eventInfo) {
    // The row shares ownership of the record, so a click can hand on the same object later. The
    // pointer must not be null, as it is read at once.
    EventMissionData = std::move(eventMission);
    const EventMission& m = *EventMissionData;
    const char* statusKey = EventMissionRules::StatusKey(m.IsNew, m.IsClear);
    Show(status, statusKey != nullptr);
    if (statusKey != nullptr)
        SetText(status, L(statusKey));
    // EventMissionName is a number used as a localisation key: 12 is looked up under the key "12".
    SetLabel(name, L(std::to_string(m.EventMissionName)));
    // A default-constructed EndDate stands for an event without an end, whose limit label is
    // hidden rather than filled.
    const bool limited = eventInfo.EndDate != System::DateTime();
    if (limitDate != nullptr) {
        limitDate->gameObject()->SetActive(limited);
        if (limited)
            limitDate->set_text(MenuHelper::getTimeLimitString(eventInfo.EndDate, ServerNow(), String::Empty()));
    }
    FillCounters(eventInfo.EventMenuType, m, achievementPanel, nowCountLabel, nowCount, nextCountLabel, nextCount);
}

// Sends the record to the target's game object by method name. The shared pointer is wrapped in an
// EventMissionRef, because the message carries a System::Object.
void UI_EventMissionItem::onClick_EventMissionItem() {
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_EventMissionItem"),
                            Ref<System::Object>(MakeRef<EventMissionRef>(EventMissionData)));
}

// ---- event mission list ----

void UI_Mission_EventMissionList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The back button leads to the screen this list was opened from (the event's detail screen).
    InstallBack(CommonInformation::Instance(),
                CommonInformation::ClickBackHandler(Obj<UI_Mission_EventMissionList>(this),
                                                    [](UI_Mission_EventMissionList& s) { s.onClick_Back(); }));
    // The header row from an earlier entry is removed first; otherwise a second visit could show
    // two.
    destroyAllChilds(eventParent);
    SelectedEventInfo = gv::Instance()->EventInfoData;
    if (SelectedEventInfo == nullptr) {
        // Nothing to list: the screen shows empty rather than waiting for a reply that never comes.
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventParent, SelectedEventInfo, true);
    const Obj<UI_Mission_EventMissionList> me(this);
    RequestHelper::getEventMissionListFromEventId(
        [me](std::vector<EventMission> list) {
            if (me != nullptr)
                me->onGetEventMissionList(std::move(list));
        },
        *SelectedEventInfo);
}

void UI_Mission_EventMissionList::onGetEventMissionList(std::vector<EventMission> list) {
    createEventMissionList(std::move(list));
    // Fades in even when createEventMissionList() leaves early, so the screen does not stay
    // waiting.
    startFadeIn();
}

void UI_Mission_EventMissionList::createEventMissionList(std::vector<EventMission> list) {
    // A reply can arrive after the screen was switched off; the rows are then not built and the
    // old ones stay as they are.
    if (!gameObject()->activeInHierarchy() || SelectedEventInfo == nullptr)
        return;
    destroyAllChilds(listParent);
    // Highest id first: 3, 7, 5 becomes 7, 5, 3, and the rows are created in this order. Sorting
    // has to come before the loop, which moves each record out of the list.
    MissionScreenRules::SortByIdDescending(list, [](const EventMission& m) { return m.EventMissionId; });
    for (EventMission& m : list)
        UI_EventMissionItem::create(gameObject(), listParent, std::make_shared<EventMission>(std::move(m)),
                                    *SelectedEventInfo);
    TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
}

void UI_Mission_EventMissionList::onClick_EventMissionItem(Ref<EventMissionRef> eventMission) {
    // Both levels are tested, since the reference object can exist and still hold no record.
    if (eventMission == nullptr || eventMission->row() == nullptr)
        return;
    // Stored before the menu change, because the select screen reads the event mission from gv in
    // onEnter() and lists nothing without it.
    gv::Instance()->SelectedEventMissionData = eventMission->row();
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Mission_EventMissionSelect"), true);
}

void UI_Mission_EventMissionList::onClick_Back() {
    Back();
}

// ---- event mission select ----

void UI_Mission_EventMissionSelect::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InstallBack(CommonInformation::Instance(),
                CommonInformation::ClickBackHandler(Obj<UI_Mission_EventMissionSelect>(this),
                                                    [](UI_Mission_EventMissionSelect& s) { s.onClick_Back(); }));
    destroyAllChilds(eventParent);
    const gv& g = *gv::Instance();
    SelectedEventInfo = g.EventInfoData;
    SelectedEventMission = g.SelectedEventMissionData;
    // Both choices are needed: the event fills the header and the event mission supplies the id
    // for the request. With either missing no request is sent, so the fade-in has to start here,
    // and the counter panel, which may show old values, is hidden.
    if (SelectedEventInfo == nullptr || SelectedEventMission == nullptr) {
        Show(achievementPanel, false);
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventParent, SelectedEventInfo, true);
    // The counters come from the record stored at the click, so they are filled at once and do not
    // wait for the mission list.
    FillCounters(SelectedEventInfo->EventMenuType, *SelectedEventMission, achievementPanel, nowCountLabel, nowCount,
                 nextCountLabel, nextCount);
    const Obj<UI_Mission_EventMissionSelect> me(this);
    RequestHelper::getMissionListByEventMissionId(
        [me](std::vector<Tovrin1::Model::Mission> list) {
            if (me != nullptr)
                me->onGetMissionList(std::move(list));
        },
        SelectedEventMission->EventMissionId);
}

void UI_Mission_EventMissionSelect::onGetMissionList(std::vector<Tovrin1::Model::Mission> list) {
    createMissionList(std::move(list));
    startFadeIn();
}

void UI_Mission_EventMissionSelect::createMissionList(std::vector<Tovrin1::Model::Mission> list) {
    if (!gameObject()->activeInHierarchy())
        return;
    destroyAllChilds(listParent);
    MissionScreenRules::SortByIdDescending(list, [](const Tovrin1::Model::Mission& m) { return m.Id; });
    for (auto& m : list)
        UI_MissionItem::create(gameObject(), listParent, std::make_shared<Tovrin1::Model::Mission>(std::move(m)));
    // Unlike the mission menu, this list stays scrollable during the forced tutorial.
    TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
}

void UI_Mission_EventMissionSelect::onClick_MissionItem(Ref<MissionRef> mission) {
    if (mission == nullptr || mission->row() == nullptr)
        return;
    // The event and the event mission stay set: the mission is played as one of this event mission.
    gv::Instance()->MissionData = mission->row();
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_MissionSelect"), true);
    // The hook is optional and is called with false whether or not a controller was there to
    // change the menu.
    if (MissionStartHooks::SetRaid)
        MissionStartHooks::SetRaid(false);
}

void UI_Mission_EventMissionSelect::onClick_Back() {
    Back();
}

// ---- event reward screen ----

Obj<GameObject> UI_EventMissionRewardItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const EventInfo& eventInfo, const EventMission::Quota& quota,
                                                  const EventMission::QuotaItem& item) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_EventMissionRewardItem"),
                                                     String(u"UI_EventMissionRewardItem"), parent, true);
    // Each row stands for one item and repeats the quota it belongs to. As with the event mission
    // row, the prefab must carry the component.
    const Obj<UI_EventMissionRewardItem> reward = go->GetComponent<UI_EventMissionRewardItem>();
    reward->Target = target;
    reward->setEventMissionRewardData(eventInfo, quota, item);
    return go;
}

// The row keeps none of the three records; it copies what it needs into its widgets, so it does
// not follow later changes to them.
void UI_EventMissionRewardItem::setEventMissionRewardData(const EventInfo& eventInfo, const EventMission::Quota& quota,
                                                          const EventMission::QuotaItem& item) {
    using GameEnum::Item;
    SetLabel(achieveCount, MenuHelper::getLabelEventMissionQuota(eventInfo.EventMenuType, quota.quotaType,
                                                                 quota.QuotaCount, quota.QuotaCountTo, false, 0));
    Show(status, quota.IsAchieved);
    // Null marks an item that is no currency and sends it down the asset bundle branch. A new
    // currency needs its sprite here and its own case in the name choice below, whose last case
    // would otherwise call it achievement points.
    const char* currency = item.ItemType == Item::Kor                ? "ic_kor_l"
                           : item.ItemType == Item::Crystal          ? "ic_jem_l"
                           : item.ItemType == Item::AchievementPoint ? "ic_ap_l"
                                                                     : nullptr;
    String name;
    if (currency != nullptr) {
        if (icon != nullptr)
            TavroLibs::LoomUtils::setSprite(icon->GetComponent<UISprite>(), iconAtlas, String(currency));
        name = L(item.ItemType == Item::Kor       ? "Label_Menu_Gift_Kor"
                 : item.ItemType == Item::Crystal ? "Label_Menu_Gift_Jem"
                                                  : "Label_Menu_Gift_AP");
    } else {
        // Without a helper the icon is left as the prefab has it, while the name is still set.
        if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
            helper->loadIcon(icon, item.ItemAssetBundleName.value_or(std::string()));
        name = L(item.ItemName);
    }
    // Only weapons, bikes and Orbiums show a level. The label is filled for other items too, but
    // the level object is switched off for them.
    const bool levelled = item.ItemType == Item::Weapon || item.ItemType == Item::Bike || item.ItemType == Item::Orbium;
    Show(level, levelled);
    SetLabel(levelLabel, String(u"LV") + Num(item.ItemLevel));
    // A count of 0 hides the over-limit mark, and its label is then not formatted.
    Show(overLimit, item.ItemCompositionCount > 0);
    if (item.ItemCompositionCount > 0)
        SetLabel(overLimitLabel,
                 String::Format(L("Label_Menu_Custom_Weapon_VeylCompose_OverLimit"), Num(item.ItemCompositionCount)));
    if (iconBg != nullptr)
        iconBg->set_spriteName(
            MenuHelper::getIconBgSpriteName(item.ItemType, GameEnum::Rarity(item.ItemRarity), item.ItemIconBackground));
    SetLabel(itemDescription, name + String(u" \u00d7 ") + Num(item.ItemCount));
    if (rarity != nullptr)
        rarity->set_spriteName(MenuHelper::getRaritySpriteName(GameEnum::Rarity(item.ItemRarity)));
}

void UI_Mission_EventMissionReward::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    InstallBack(CommonInformation::Instance(),
                CommonInformation::ClickBackHandler(Obj<UI_Mission_EventMissionReward>(this),
                                                    [](UI_Mission_EventMissionReward& s) { s.onClick_Back(); }));
    destroyAllChilds(eventItemParent);
    SelectedEventInfo = gv::Instance()->EventInfoData;
    // With no event there is no request, and so no reply to start the fade-in; it starts here
    // instead.
    if (SelectedEventInfo == nullptr) {
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventItemParent, SelectedEventInfo, true);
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
        // Swapping the arguments turns 7, 3, 5 into 3, 5, 7, and the stable sort keeps entries
        // with the same id in the order of the reply.
        return MissionScreenRules::IdGoesFirst(b.EventMissionId, a.EventMissionId);
    });
    // The pull-down labels, getCurrentIndex() and setData() all work on positions in this stored
    // list, so it must be sorted before it is stored and keep its order while the screen uses it.
    EventMissionList = std::move(list);
    gv& g = *gv::Instance();
    // EventCurrentIndex is the last position chosen, which can come from an event with more
    // entries: 4 remembered and 3 entries here gives 0, and an empty list gives -1.
    const int32_t shown = EventMissionRules::ShownIndex(g.EventCurrentIndex, EventMissionList.size());
    if (pullDownList != nullptr) {
        // Old entries are removed before the new labels are added, or the pull-down would list
        // both.
        pullDownList->items->Clear();
        for (const String& label : getLabels())
            pullDownList->items->Add(label);
        // An empty list has no entry to select; -1 cast to size_t would index far outside the
        // list.
        if (shown >= 0)
            pullDownList->set_value(Num(EventMissionList[size_t(shown)].EventMissionName));
    }
    setData(shown);
    // Unlike the list and select screens, which show counters for boss-defeat events alone, this
    // one shows them for any event that is not a ranking.
    Show(achievementPanel, SelectedEventInfo != nullptr && !SelectedEventInfo->IsRanking);
    startFadeIn();
}

std::vector<String> UI_Mission_EventMissionReward::getLabels() const {
    std::vector<String> labels;
    for (const EventMission& m : EventMissionList)
        labels.push_back(Num(m.EventMissionName));
    return labels;
}

// The pull-down gives back a text, so the position is found by building each label again with
// Num(), the same way getLabels() does; a change to one needs the same change in the other. If two
// entries share a name, the first is found.
int32_t UI_Mission_EventMissionReward::getCurrentIndex() const {
    if (pullDownList == nullptr)
        return -1;
    const String value = pullDownList->value();
    for (size_t i = 0; i < EventMissionList.size(); ++i)
        if (Num(EventMissionList[i].EventMissionName) == value)
            return int32_t(i);
    return -1;
}

void UI_Mission_EventMissionReward::changeSelectedInfo() {
    // The sound plays only while the pull-down is open, so a value set from code with the list
    // closed stays silent.
    if (pullDownList != nullptr && pullDownList->isOpen() && audioClipPullDownListItem != nullptr)
        Tovrin1::Sys::cSe::PlayOneShot(audioClipPullDownListItem);
    const int32_t index = getCurrentIndex();
    // The -1 for a text that matches no entry is stored as it is; ShownIndex() turns it into the
    // first entry where it is used.
    gv::Instance()->EventCurrentIndex = index;
    setData(index);
}

void UI_Mission_EventMissionReward::setData(int32_t index) {
    if (ListUpdating)
        return;
    ListUpdating = true;
    if (!gameObject()->activeInHierarchy() || SelectedEventInfo == nullptr)
        return;
    // Rows are cleared before the index is tested, so an empty list also leaves no rows of an
    // earlier choice behind.
    destroyAllChilds(eventAchieveRewardListParent);
    // An index that names no entry (a value the pull-down does not list) shows the first.
    const int32_t shown = EventMissionRules::ShownIndex(index, EventMissionList.size());
    if (shown < 0)
        return;
    const EventMission& m = EventMissionList[size_t(shown)];
    // Filled for any event type, since the panel for the counters is shown or hidden in
    // onGetEventMissionList().
    SetLabel(nowCountLabel, MenuHelper::getLabelEventMissionPurpose(SelectedEventInfo->EventMenuType));
    SetLabel(nowCount, Num(m.Count));
    SetLabel(nextCountLabel, L("Label_EventMission_NextCount"));
    SetLabel(nextCount, Num(m.NextRewardCount));
    // One row for each item and not for each quota: quotas with 2 and 1 items give 3 rows, and a
    // quota without items gives none.
    for (const EventMission::Quota& quota : m.EventQuota)
        for (const EventMission::QuotaItem& item : quota.Items)
            UI_EventMissionRewardItem::create(gameObject(), eventAchieveRewardListParent, *SelectedEventInfo, quota,
                                              item);
    TavroLibs::LoomUtils::resetScroll(scrollView, eventAchieveRewardListParent);
}

void UI_Mission_EventMissionReward::onClick_Back() {
    Back();
}
