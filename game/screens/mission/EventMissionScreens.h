#pragma once

// The screens of one event's missions (a boss-defeat or ranking event, held in gv.EventInfoData):
// "Menu_Mission_EventMissionList" lists the event's event missions (its sub-goals, largest id first), one of them
// opens "Menu_Mission_EventMissionSelect" with that event mission's playable missions and its progress counters,
// and a mission chosen there goes on to "Menu_MissionSelect" with the event and the event mission still set in gv,
// so the start and the end of the mission carry the event mission's id. Each screen shows the event as a banner at
// its top (UI_EventItem with its filter) and fades in once its list is built; a reply that arrives after the screen
// was left builds nothing. The list item UI_EventMissionItem reports its click to the screen by an engine message.
// "Menu_Mission_EventMissionReward" offers the event's event missions in a pull-down (smallest id first) and lists
// the reward items of every quota of the chosen one (UI_EventMissionRewardItem), rebuilt at most once per frame; the
// choice is kept in gv.EventCurrentIndex, and an index that names no entry shows the first.
// Main thread only.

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

class UI_EventMissionRewardItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_EventMissionRewardItem, MyScriptBehaviour)
public:
    Obj<UILabel> achieveCount;
    Obj<UILabel> itemDescription;
    Obj<TavroEngine::GameObject> status;
    Obj<UISprite> iconBg;
    Obj<TavroEngine::GameObject> icon;
    Obj<UISprite> rarity;
    Obj<TavroEngine::GameObject> level;
    Obj<UILabel> levelLabel;
    Obj<TavroEngine::GameObject> overLimit;
    Obj<UILabel> overLimitLabel;
    Obj<UIAtlas> iconAtlas;
    Obj<TavroEngine::GameObject> Target;

    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& target,
                                               const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::EventInfo& eventInfo,
                                               const Tovrin1::Model::EventMission::Quota& quota,
                                               const Tovrin1::Model::EventMission::QuotaItem& item);
    void setEventMissionRewardData(const Tovrin1::Model::EventInfo& eventInfo,
                                   const Tovrin1::Model::EventMission::Quota& quota,
                                   const Tovrin1::Model::EventMission::QuotaItem& item);
};

class UI_Mission_EventMissionReward : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Mission_EventMissionReward, MenuContents)
public:
    Obj<TavroEngine::GameObject> eventItemParent;
    Obj<TavroEngine::GameObject> scrollView;
    Obj<TavroEngine::GameObject> eventAchieveRewardListParent;
    Obj<UILabel> nowCountLabel;
    Obj<UILabel> nowCount;
    Obj<UILabel> nextCountLabel;
    Obj<UILabel> nextCount;
    Obj<UIPopupList> pullDownList;
    Obj<UIPopupList> pullDownGroupList;
    Obj<TavroEngine::GameObject> achievementPanel;
    Obj<TavroEngine::AudioClip> audioClipPullDownListItem;
    std::shared_ptr<Tovrin1::Model::EventInfo> SelectedEventInfo;
    std::vector<Tovrin1::Model::EventMission> EventMissionList;
    bool ListUpdating = false;

    void onEnter(CompleteEventHandler handler) override;
    void onGetEventMissionList(std::vector<Tovrin1::Model::EventMission> list);
    std::vector<System::String> getLabels() const;
    void setData(int32_t index);
    int32_t getCurrentIndex() const;
    void changeSelectedInfo();
    void changeSelectedGroupInfo() {}
    void onClick_Back();

private:
    void Update() { ListUpdating = false; }
};

namespace EventMissionRules {
// The entry a pull-down index shows: the index itself inside a list of `count`, else the first (0); -1 for an
// empty list.
int32_t ShownIndex(int32_t index, size_t count);
// Whether the event's screens show the progress counters (bosses beaten so far, the next reward's count): only a
// boss-defeat event has them.
bool ShowsCounters(GameEnum::EventMenuType type);
// The status label of an event mission item: "Label_Menu_Mission_New" for a new one, else
// "Label_Menu_Mission_Clear" for a cleared one, else none (the status stays hidden).
const char* StatusKey(bool isNew, bool isClear);
} // namespace EventMissionRules
