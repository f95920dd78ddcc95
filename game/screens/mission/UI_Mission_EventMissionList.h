#pragma once

// The event mission list ("Menu_Mission_EventMissionList", for a boss-defeat or ranking event held in
// gv.EventInfoData): the event's event missions (its sub-goals, largest id first); one of them opens
// "Menu_Mission_EventMissionSelect". The event shows as a banner at the top (UI_EventItem with its filter) and the
// screen fades in once its list is built; a reply that arrives after the screen was left builds nothing. The list
// item UI_EventMissionItem reports its click to the screen by an engine message. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIAtlas;
class UILabel;
class UIPopupList;
class UISprite;
class EventMissionRef;
namespace TavroEngine {
class AudioClip;
}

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
};
