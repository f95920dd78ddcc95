/*
 * Lists the missions that belong to the event mission chosen on the previous screen, with its
 * progress counters above them. Entry takes the event and the event mission from gv, fills banner
 * and counters at once and requests the missions by event mission id; the reply builds the rows
 * and starts the fade. A tapped mission is put into gv before the mission select menu opens.
 */
#include "game/screens/mission/UI_Mission_EventMissionSelect.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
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
#include "game/uikit/UIPopupList.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::EventInfo;
using Tovrin1::Model::EventMission;
using Tovrin1::Network::RequestHelper;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Mission_EventMissionSelect, "", "Tovrin1.dll") {
    klass.Fields<&UI_Mission_EventMissionSelect::scrollView, &UI_Mission_EventMissionSelect::listParent,
                 &UI_Mission_EventMissionSelect::eventParent, &UI_Mission_EventMissionSelect::nowCountLabel,
                 &UI_Mission_EventMissionSelect::nowCount, &UI_Mission_EventMissionSelect::nextCountLabel,
                 &UI_Mission_EventMissionSelect::nextCount, &UI_Mission_EventMissionSelect::achievementPanel>();
    klass.Method<&UI_Mission_EventMissionSelect::onClick_MissionItem>();
    klass.Method<&UI_Mission_EventMissionSelect::onClick_Back>();
}

void UI_Mission_EventMissionSelect::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    // Installed before the check for a missing selection, so the back button works on an empty
    // screen too. The handler holds the screen by handle and calls its onClick_Back.
    EventMissionKit::InstallBack(
        CommonInformation::Instance(),
        CommonInformation::ClickBackHandler(Obj<UI_Mission_EventMissionSelect>(this),
                                            [](UI_Mission_EventMissionSelect& s) { s.onClick_Back(); }));
    destroyAllChilds(eventParent);
    const gv& g = *gv::Instance();
    SelectedEventInfo = g.EventInfoData;
    SelectedEventMission = g.SelectedEventMissionData;
    // Both are needed: the event for the banner and the counter type, the event mission for the
    // counts and the request. Without either, the panel is hidden and the fade starts here, as no
    // reply will come to start it.
    if (SelectedEventInfo == nullptr || SelectedEventMission == nullptr) {
        Show(achievementPanel, false);
        startFadeIn();
        return;
    }
    UI_EventItem::create(gameObject(), eventParent, SelectedEventInfo, true);
    EventMissionKit::FillCounters(SelectedEventInfo->EventMenuType, *SelectedEventMission, achievementPanel,
                                  nowCountLabel, nowCount, nextCountLabel, nextCount);
    // A handle and not this, so a reply for a destroyed screen finds null and is ignored.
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
    // A reply for a screen that was switched off leaves the old rows untouched and creates none.
    if (!gameObject()->activeSelf())
        return;
    destroyAllChilds(listParent);
    // Missions with ids 20, 35 and 28 appear as 35, 28, 20.
    MissionScreenRules::SortByIdDescending(list, [](const Tovrin1::Model::Mission& m) { return m.Id; });
    // Each mission is moved into a shared row of its own, which gv can go on holding after this
    // list is destroyed.
    for (auto& m : list)
        UI_MissionItem::create(gameObject(), listParent, std::make_shared<Tovrin1::Model::Mission>(std::move(m)));
    // Unlike the mission menu, this list stays scrollable during the forced tutorial.
    TavroLibs::LoomUtils::resetScroll(scrollView, listParent);
}

void UI_Mission_EventMissionSelect::onClick_MissionItem(Ref<MissionRef> mission) {
    // An empty message or a reference without a row leaves gv and the current menu unchanged.
    if (mission == nullptr || mission->row() == nullptr)
        return;
    // The event and the event mission stay set: the mission is played as one of this event mission.
    gv::Instance()->MissionData = mission->row();
    if (const auto controller = MenuController::Instance(); controller != nullptr)
        controller->select(String(u"Menu_MissionSelect"), true);
    // The raid history turns this flag on for its missions; here it is turned off so that a
    // mission from this list does not start as a raid. The hook may be unset, hence the test.
    if (MissionStartHooks::SetRaid)
        MissionStartHooks::SetRaid(false);
}

void UI_Mission_EventMissionSelect::onClick_Back() {
    EventMissionKit::Back();
}
