#pragma once

// One source of a material on the sources screen: the two enemies that drop it (a big frame for a boss, a small one
// otherwise, each side from its own asset), the mission's category, chapter, name and stamina cost, and its
// to-mission button. The row decides from the local database whether the mission can be played now: a normal
// mission at once; a daily one when its chapter is open, or else when an identical chapter (same name and dates)
// in the full list is; an event mission while its event runs (both ends included, server time); a raid never. The
// button starts off and the reads turn it on. A press stores a daily row's chapter in gv.SelectDailyMissionChapterData
// and sends the target "onClick_ToMission" with the row. Main thread only.

#include "game/data/model/RaidRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;

namespace Tovrin1::Model {
class EventInfo;
class EventMission;
class Mission;
} // namespace Tovrin1::Model

// The row a source's press hands its screen.
class WayOfTakeMaterialMessage : public System::Object {
    TAVRO_SCRIPT_CLASS(WayOfTakeMaterialMessage, System::Object)
public:
    std::shared_ptr<Tovrin1::Model::WayOfTakeMaterial> WayOfTakeMaterialData;
};

class UI_MaterialWayOfTakenItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MaterialWayOfTakenItem, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> leftIconBig, leftIconSmall, rightIconBig, rightIconSmall;
    Obj<UILabel> missionCategory, chapterName, missionName, gasoline;
    Obj<UIButton> toMissionButton;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::WayOfTakeMaterial> WayOfTakeMaterialData;
    // The daily chapter read for a daily row; handed to the mission select on a press.
    std::shared_ptr<Tovrin1::Model::DailyMissionChapter> DailyMissionCphapterData;

    // The row's object ("MaterialItem") under `parent`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Obj<TavroEngine::GameObject>& target,
                                               const Tovrin1::Model::WayOfTakeMaterial& row);
    void setWayOfTakeMaterialStatus(const Tovrin1::Model::WayOfTakeMaterial& row);
    void onClick_ToMission();

    // The local reads' answers, in the order the category asks for them.
    void onGetMission(const Tovrin1::Model::Mission& mission);
    void onGetEventMission(const Tovrin1::Model::EventMission& eventMission);
    void onGetEventInfo(const Tovrin1::Model::EventInfo& eventInfo);
    void onGetDailyMissionChapter(const Tovrin1::Model::DailyMissionChapter& chapter);
    void onGetDailyMissionChapterList(const std::vector<Tovrin1::Model::DailyMissionChapter>& list);

    // The category line: the helper's category name on one line (a raid row has none: the helper's mismatch text).
    static System::String CategoryText(GameEnum::MissionCategory category);

    // The rules the reads apply, at the server time `now` (ticks).
    static bool EventRunning(const Tovrin1::Model::EventInfo& eventInfo, const System::DateTime& now);
    static bool SameChapterInSession(const Tovrin1::Model::DailyMissionChapter& stored,
                                     const std::vector<Tovrin1::Model::DailyMissionChapter>& list,
                                     const System::DateTime& now);

private:
    void setButton(bool enabled);
};
