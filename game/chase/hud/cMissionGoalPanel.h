#pragma once

// How the mission's goal stands, on the HUD. cMissionGoalPanel pops a window near the top for 3 s each time a goal
// enemy falls: its icon with the number still to defeat ("[c#FFC600]09"), or the completion text once the goal is
// reached (after which that enemy is not looked at again); for the goals ARRIVAL2 and SURVIVAL its defeat panel
// pops the running number of defeated enemies. cMessagePanel shows the stage's numbered entry messages
// ("entry_text_" + six digits) for a given time; mbMissionClearPanel plays the clear sound of the clear prefab;
// mbMissionGoalPanel only carries the goal panel prefab's lists.
// The race view creates and updates them. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cTextObj;
}
class cChaseGoalEnemy;

namespace Tovrin1::Chase {

class cMissionGoalPanelDefeat : public System::Object {
    TAVRO_SCRIPT_CLASS(cMissionGoalPanelDefeat, System::Object)
public:
    static constexpr float SHOW_TIME = 3.0f;
    cMissionGoalPanelDefeat();
    void update();
    void show(int32_t num);

    Ref<Sys::cTextObj> m_TextGen;
    Obj<TavroEngine::GameObject> m_Base, m_DefeatNumber, m_Caption, m_Window;
    int32_t m_RemainNumber = -1;
    float m_RemainTime = -1;
};

class cMissionGoalPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cMissionGoalPanel, System::Object)
public:
    static constexpr float SHOW_TIME = 3.0f;
    // The popup's number text: amber, at least two digits.
    static System::String RestText(int32_t num) { return System::String::Format(u"[c#FFC600]{0:00}", num); }

    cMissionGoalPanel();
    void setupRemain();
    void startRemain(int32_t enemy_id, int32_t num);
    void update();

    Ref<Sys::cTextObj> m_genRem;
    GM::eMissionGoal m_missionGoal = GM::eMissionGoal::NONE;
    std::vector<Ref<cChaseGoalEnemy>> m_goalEnemy;
    std::vector<int32_t> w_defeatedCount;
    std::vector<bool> w_compeleteds;
    Obj<TavroEngine::GameObject> m_remain;
    Obj<TavroEngine::GameObject> m_RestNumber, m_RestPrefix, m_Unit, m_Icon, m_FinishText, m_Window;
    int32_t m_remainNum = -1;
    float m_remainTime = -1;
    Ref<cMissionGoalPanelDefeat> m_DefeatPanel;
    // The numbers the popups were started with, in order (the race view's tests read them).
    std::vector<int32_t> shown;
};

// The goal panel prefab's lists of its texts, numbers and rows, kept for the prefab's own serialisation; it has no
// code of its own (cMissionGoalPanel builds the popup).
class mbMissionGoalPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMissionGoalPanel, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_text, m_nums, m_row;
};

class mbMessagePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMessagePanel, TavroEngine::ScriptBehaviour)
public:
    float m_liveTime = 0;
    float get_liveTime() const { return m_liveTime; }
    void set_liveTime(float value) { m_liveTime = value; }
    void Update();
};

class cMessagePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cMessagePanel, System::Object)
public:
    // "entry_text_" and the id in six digits.
    static System::String MessageKey(int32_t id) { return System::String::Format(u"entry_text_{0:000000}", id); }

    cMessagePanel() = default;
    void launchMessage(int32_t id, float life);
    void killMessage();

    Obj<TavroEngine::GameObject> m_Obj;
    // The message shown last, -1 after killMessage.
    int32_t messageId = -1;
    float messageLife = 0;
};

class mbMissionClearPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMissionClearPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* PREFAB_PATH =
        "Assets/ABResources/ChaseUI4c/MissionClearPanel/MissionClearPanel.prefab";
    Obj<TavroEngine::AudioClip> m_clip;
    void Start();
};

} // namespace Tovrin1::Chase
