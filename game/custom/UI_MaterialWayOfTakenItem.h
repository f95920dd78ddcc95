#pragma once

// One source of a material on the sources screen: the mission's category, chapter, name and stamina cost, and its
// to-mission button, usable for a normal mission (the daily and event missions' windows are not known to the
// entry yet, so their buttons stay off, as a raid's does). The button sends the target "onClick_ToMission" with the
// entry, whose row the screen reads. Main thread only.

#include "game/data/model/RaidRows.h"
#include "game/data/util/GameObjectUtils.h"

#include <memory>

class UIButton;
class UILabel;

class UI_MaterialWayOfTakenItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_MaterialWayOfTakenItem, MyScriptBehaviour)
public:
    Obj<UILabel> category, chapterName, missionName, gasoline;
    Obj<UIButton> toMissionButton;
    Obj<TavroEngine::GameObject> Target;
    std::shared_ptr<Tovrin1::Model::WayOfTakeMaterial> Row;

    static Obj<UI_MaterialWayOfTakenItem> create(const Obj<TavroEngine::GameObject>& parent,
                                                 const Obj<TavroEngine::GameObject>& target,
                                                 const Tovrin1::Model::WayOfTakeMaterial& row);
    void setData(const Tovrin1::Model::WayOfTakeMaterial& row);
    void onClick_ToMission();
};
