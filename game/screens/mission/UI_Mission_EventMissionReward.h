/*
 * Declares the reward row, filled once from an event, a quota and one of its items, and the screen
 * that creates these rows. The screen keeps the event and the sorted reply as members, so a new
 * choice in the pull-down is drawn without another request.
 */
#pragma once

// The event's rewards ("Menu_Mission_EventMissionReward"): the event's event missions in a pull-down (smallest id
// first) and the reward items of every quota of the chosen one (UI_EventMissionRewardItem), rebuilt at most once per
// frame; the choice is kept in gv.EventCurrentIndex, and an index that names no entry shows the first. Main thread
// only.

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

    // The event, quota and item are only borrowed during the call; the row keeps no reference to
    // them.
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
    // Sorted by ascending id. An index passed to setData or kept in gv is a position in this
    // vector, so the order must not change after the pull-down is filled.
    std::vector<Tovrin1::Model::EventMission> EventMissionList;
    // True from the first setData call until the next Update; further setData calls return at once
    // meanwhile.
    bool ListUpdating = false;

    void onEnter(CompleteEventHandler handler) override;
    void onGetEventMissionList(std::vector<Tovrin1::Model::EventMission> list);
    std::vector<System::String> getLabels() const;
    // Accepts any index, including the -1 from getCurrentIndex, and draws nothing if the list is
    // empty.
    void setData(int32_t index);
    int32_t getCurrentIndex() const;
    void changeSelectedInfo();
    void changeSelectedGroupInfo() {}

private:
    // Reopens setData for the new frame. Without it the rows could be drawn only once.
    void Update() { ListUpdating = false; }
};
