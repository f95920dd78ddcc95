/*
 * Shows the event missions of the event held in gv as a scrolling list and hands a chosen one on
 * through gv. Entering the screen puts up the event banner and sends the request; the reply is
 * sorted, turned into one row object per event mission and faded in. A tap travels back as an
 * engine message: the row sends its data to the screen object, whose method of the same name
 * stores it in gv and selects the next menu. SelectedEventInfo is set on entry and has to be there
 * before rows can be built.
 */
#include "game/screens/mission/UI_Mission_EventMissionList.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/EventMissionKit.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/MissionScreenRules.h"
#include "game/screens/mission/MissionStartHooks.h"
#include "game/screens/mission/UI_Mission.h"
#include "game/sys/cSe.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPopupList.h"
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
    // Rows reach this method by name through SendMessage, so the string in the row's click handler
    // has to change together with it.
    klass.Method<&UI_Mission_EventMissionList::onClick_EventMissionItem>();
}

Obj<GameObject> UI_EventMissionItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                            std::shared_ptr<EventMission> eventMission, const EventInfo& eventInfo) {
    const Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_EventMissionItem"), String(u"UI_EventMissionItem"), parent, true);
    const Obj<UI_EventMissionItem> item = go->GetComponent<UI_EventMissionItem>();
    item->Target = target;
    item->setEventMissionData(std::move(eventMission), eventInfo);
    return go;
}

void UI_EventMissionItem::setEventMissionData(std::shared_ptr<EventMission> eventMission, const EventInfo& eventInfo) {
    EventMissionData = std::move(eventMission);
    const EventMission& m = *EventMissionData;
    // A null key means there is no status to show, so the badge is hidden and its text left alone.
    const char* statusKey = EventMissionRules::StatusKey(m.IsNew, m.IsClear);
    Show(status, statusKey != nullptr);
    if (statusKey != nullptr)
        SetText(status, L(statusKey));
    SetLabel(name, L(std::to_string(m.EventMissionName)));
    // A default-constructed EndDate stands for an event without a time limit; its label is
    // switched off instead of showing a countdown.
    const bool limited = eventInfo.EndDate != System::DateTime();
    if (limitDate != nullptr) {
        limitDate->gameObject()->SetActive(limited);
        if (limited)
            limitDate->set_text(MenuHelper::getTimeLimitString(eventInfo.EndDate, ServerNow(), String::Empty()));
    }
    EventMissionKit::FillCounters(eventInfo.EventMenuType, m, achievementPanel, nowCountLabel, nowCount, nextCountLabel,
                                  nextCount);
}

void UI_EventMissionItem::onClick_EventMissionItem() {
    // The message carries an engine object, so the shared row is wrapped in an EventMissionRef,
    // and the screen gets the same row and not a copy.
    if (Target != nullptr)
        Target->SendMessage(String(u"onClick_EventMissionItem"),
                            Ref<System::Object>(MakeRef<EventMissionRef>(EventMissionData)));
}

void UI_Mission_EventMissionList::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // The back button keeps the handler of the screen this one was opened from, which goes back a screen.
    destroyAllChilds(eventParent);
    SelectedEventInfo = gv::Instance()->EventInfoData;
    if (SelectedEventInfo == nullptr) {
        // Nothing to list: the screen shows empty rather than waiting for a reply that never comes.
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventParent, SelectedEventInfo, true);
    // The reply may come after the screen object is gone. The handle then compares equal to null
    // and the list is dropped, where a captured this would dangle.
    const Obj<UI_Mission_EventMissionList> me(this);
    RequestHelper::getEventMissionListFromEventId(
        [me](std::vector<EventMission> list) {
            if (me != nullptr)
                me->onGetEventMissionList(std::move(list));
        },
        *SelectedEventInfo);
}

void UI_Mission_EventMissionList::onGetEventMissionList(std::vector<EventMission> list) {
    // Rows are built before the fade starts, so the screen does not appear with a half-filled
    // list.
    createEventMissionList(std::move(list));
    startFadeIn();
}

void UI_Mission_EventMissionList::createEventMissionList(std::vector<EventMission> list) {
    // A screen that was switched off while the request ran builds no rows, and the event is needed
    // below for each row's limit and counters.
    if (!gameObject()->activeSelf() || SelectedEventInfo == nullptr)
        return;
    destroyAllChilds(listParent);
    // Ids 3, 12 and 7 are listed as 12, 7, 3.
    MissionScreenRules::SortByIdDescending(list, [](const EventMission& m) { return m.EventMissionId; });
    // Each entry is moved into its own shared row, so the vector's elements must not be read after
    // this loop.
    for (EventMission& m : list)
        UI_EventMissionItem::create(gameObject(), listParent, std::make_shared<EventMission>(std::move(m)),
                                    *SelectedEventInfo);
    TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
}

void UI_Mission_EventMissionList::onClick_EventMissionItem(Ref<EventMissionRef> eventMission) {
    if (eventMission == nullptr || eventMission->row() == nullptr)
        return;
    // Stored before the menu is selected, because the next screen reads it from gv in its onEnter.
    // Sharing the pointer keeps the event mission alive when this list's items are destroyed.
    gv::Instance()->SelectedEventMissionData = eventMission->row();
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_Mission_EventMissionSelect"), true);
}
