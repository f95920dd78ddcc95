#pragma once

// The screens of one event's missions (a boss-defeat or ranking event, held in gv.EventInfoData):
// "Menu_Mission_EventMissionList" lists the event's event missions (its sub-goals, largest id first), one of them
// opens "Menu_Mission_EventMissionSelect" with that event mission's playable missions and its progress counters,
// and a mission chosen there goes on to "Menu_MissionSelect" with the event and the event mission still set in gv,
// so the start and the end of the mission carry the event mission's id. Each screen shows the event as a banner at
// its top (UI_EventItem with its filter) and fades in once its list is built; a reply that arrives after the screen
// was left builds nothing. The list item UI_EventMissionItem reports its click to the screen by an engine message.
// Main thread only.

#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UILabel;
class EventMissionRef;
class MissionRef;

class UI_EventMissionItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EventMissionItem, MyScriptBehaviour)
public:
    Obj<UILabel> name;
    Obj<UILabel> limitDate;
    Obj<TavroEngine::GameObject> status;
    Obj<UILabel> nowCountLabel;
    Obj<UILabel> nowCount;
    Obj<UILabel> nextCountLabel;
    Obj<UILabel> nextCount;
    Obj<TavroEngine::GameObject> achievementPanel;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::EventMission> EventMissionData;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               std::shared_ptr<Tovrin1::Model::EventMission> eventMission,
                                               const Tovrin1::Model::EventInfo& eventInfo);
    void setEventMissionData(std::shared_ptr<Tovrin1::Model::EventMission> eventMission,
                             const Tovrin1::Model::EventInfo& eventInfo);
    void onClick_EventMissionItem();
};

class UI_Mission_EventMissionList : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission_EventMissionList, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> listParent;
    Obj<TavroEngine::GameObject> eventParent;
    std::shared_ptr<Tovrin1::Model::EventInfo> SelectedEventInfo;

    void onEnter(CompleteEventHandler handler) override;
    void onGetEventMissionList(std::vector<Tovrin1::Model::EventMission> list);
    void createEventMissionList(std::vector<Tovrin1::Model::EventMission> list);
    void onClick_EventMissionItem(Ref<EventMissionRef> eventMission);
    void onClick_Back();
};

class UI_Mission_EventMissionSelect : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission_EventMissionSelect, MenuContents)
public:
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> listParent;
    Obj<TavroEngine::GameObject> eventParent;
    Obj<UILabel> nowCountLabel;
    Obj<UILabel> nowCount;
    Obj<UILabel> nextCountLabel;
    Obj<UILabel> nextCount;
    Obj<TavroEngine::GameObject> achievementPanel;
    std::shared_ptr<Tovrin1::Model::EventInfo> SelectedEventInfo;
    std::shared_ptr<Tovrin1::Model::EventMission> SelectedEventMission;

    void onEnter(CompleteEventHandler handler) override;
    void onGetMissionList(std::vector<Tovrin1::Model::Mission> list);
    void createMissionList(std::vector<Tovrin1::Model::Mission> list);
    void onClick_MissionItem(Ref<MissionRef> mission);
    void onClick_Back();
};

namespace EventMissionRules {
// Whether the event's screens show the progress counters (bosses beaten so far, the next reward's count): only a
// boss-defeat event has them.
bool ShowsCounters(GameEnum::EventMenuType type);
// The status label of an event mission item: "Label_Menu_Mission_New" for a new one, else
// "Label_Menu_Mission_Clear" for a cleared one, else none (the status stays hidden).
const char* StatusKey(bool isNew, bool isClear);
} // namespace EventMissionRules
