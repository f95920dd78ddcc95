#pragma once

// One event mission's missions ("Menu_Mission_EventMissionSelect", from the event mission list): the event mission's
// playable missions and its progress counters; a mission chosen goes on to "Menu_MissionSelect" with the event and the
// event mission still set in gv, so the start and the end of the mission carry the event mission's id. The event shows
// as a banner at the top (UI_EventItem with its filter) and the screen fades in once its list is built; a reply that
// arrives after the screen was left builds nothing. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIAtlas;
class UILabel;
class UIPopupList;
class UISprite;
namespace TavroEngine {
class AudioClip;
}
class MissionRef;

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
