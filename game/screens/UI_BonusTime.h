#pragma once

// The badge an event banner puts on a ranking event while the game-wide bonus time runs (gv.BonusTimeStartDate and
// gv.BonusTime, from the login and keep-alive replies): it shows the minutes left, counting the running minute, and
// hides itself (panel alpha 0) outside the bonus time or on an event that is not a ranking event. It refreshes
// every frame. Made from the prefab "Prefabs/UI/UI_BonusTime" by create. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/model/EventRows.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/DateTime.h"

class UILabel;
class UIPanel;

class UI_BonusTime : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_BonusTime, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> target;
    Obj<UILabel> bonusLimitTime;
    Obj<UIPanel> panel;
    System::DateTime endBonusTime = System::DateTime::MinValue();
    Tovrin1::Model::EventInfo EventInfoData;

    // The badge's object under `parent`, at its origin; null (logged) when the prefab is missing.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::Model::EventInfo& eventInfo);
    void setData(const Tovrin1::Model::EventInfo& eventInfo);
    void updateBonusTime();
    // Zero at and after the end; otherwise the time left plus one minute.
    System::TimeSpan getBonusTime() const;
    System::String getBonusTimeString() const;
    // Whether the last refresh showed the badge.
    bool IsShown() const;

private:
    void Update() { updateBonusTime(); }
};
