#pragma once

// The older mission select's last step, a component of the controller's object (set `ms`): the start panel of the
// mission tapped in the list (the list suspended behind it, the overlay darkened): the mission panel with its
// caption, the boss status when the mission has a boss, the "MISSION ORDER" window (the goal and the mission's
// story) and the start button. The revolver bar and the deck status base have builders of their own, which the start
// panel does not call (they go with the panel when something has built them). A tap on the start button launches
// the mission: the screen fades out, the common furniture goes, the mission data is made from the select's record,
// the mission's bundle is loaded, the battle starts, its bundles and icons load and the next scene ("Chase", "Duel"
// or "SimpleChat") loads; no server call. The back bar removes the panel and resumes the list. Two coroutines: the
// panel's (fade-in, then the touch and the back bar once a frame) and the launch's, started by a tap on the start
// button read in OnGUI. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/mission/cMissionInformation.h"
#include "game/mission/oldselect/cMissionSelect.h"
#include "game/sys/mbGuiScrollBar.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}
class cMissionSelectStart : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectStart, TavroEngine::ScriptBehaviour)
public:
    static constexpr float HALF_VS_WIDTH = 426.5f, HALF_VS_HEIGHT = 320;
    // The start panel's z and the back bar's while the panel is up: the screen's own numbers.
    static constexpr int32_t MISSION_START_DEPTH = cMissionSelect::MISSION_START_DEPTH;
    static constexpr float BACK_BUTTON_DEPTH = cMissionSelect::BACK_BUTTON_DEPTH;
    static constexpr int32_t MOUSE_HISTORY_NUM = 3;

    void Awake() {}
    void Start();
    // Only the guards: the two coroutines do the work.
    void Update();
    // A tap on the start button launches the mission.
    void OnGUI();
    // Shows the start panel of a copy of `mi` over the suspended list.
    void SetupMissionStart(const cMissionInformation& mi);
    // Builds the start panel (`idx` is not used).
    void MissionSelected(int32_t idx);
    // Removes the start panel and resumes the list.
    void MissionBack();
    // The back bar's callback: marks the back step while the start panel is the screen's; keeps the bar.
    bool BackToHome(const std::string& scene, bool fade);
    IEnumerator ExecStartMission();
    IEnumerator ExecMission();
    static void setChild(const Obj<TavroEngine::GameObject>& obj, float ox, float oy, float oz,
                         const Obj<TavroEngine::GameObject>& parent);
    bool Activated() const { return m_Activated; }
    void set_Activated(bool value) { m_Activated = value; }

    void MakeMissionPanel(const Obj<TavroEngine::GameObject>& rootObj, TavroEngine::Vector3 pos);
    void MakeBossPanel(const Obj<TavroEngine::GameObject>& rootObj, TavroEngine::Vector3 pos);
    void MakeMissionStart(const Obj<TavroEngine::GameObject>& rootObj, TavroEngine::Vector3 pos);
    void MakeOrbeumRevolver(const Obj<TavroEngine::GameObject>& rootObj, TavroEngine::Vector3 pos);
    void MakeDeckStatusBase(const Obj<TavroEngine::GameObject>& rootObj, int32_t deckIdx, TavroEngine::Vector3 pos);
    // The window with its heading, the goal and the story; null without the common window's generator.
    Obj<TavroEngine::GameObject> makeMissionOrder(const Obj<TavroEngine::GameObject>& rootObj, TavroEngine::Vector3 p);
    // The goal of the shown mission: the convoy's text, one line per enemy pair, or the boss to beat.
    std::string getGoalText() const;
    // One line per (enemy id, count) pair, each enemy by its type's display name ("エネミー" for id 0).
    static std::string getGoalTextEnemy(const std::vector<int32_t>& enemies);
    // The name marked red and the count ("N体", nothing for 0 or less) in the goal's sentence.
    static std::string getGoalText(const std::string& name, int32_t num);

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    int32_t DECK_NUM = 3;
    std::vector<int32_t> m_ATK, m_HP, m_COST;
    std::vector<std::vector<int32_t>> m_OrbiumIcon;
    std::shared_ptr<cMissionInformation> m_MissionInfo;
    Obj<TavroEngine::GameObject> m_StartPanel1, m_StartPanel2, m_StartPanel3A, m_StartPanel3B;
    std::array<Obj<TavroEngine::GameObject>, 2> m_StartPanel3C;
    Obj<TavroEngine::GameObject> m_StartPanel4;
    std::array<Obj<TavroEngine::GameObject>, 2> m_StartPanel3Root;
    Obj<TavroEngine::GameObject> m_missionOrder;
    float m_XOfs = 500;
    float m_DeckXOfs = 0, m_DeckXAdd = 0;
    int32_t m_DeckIdx = 0;
    // Newest first; a z of 1 marks an empty slot.
    std::array<TavroEngine::Vector3, MOUSE_HISTORY_NUM> m_LastInput{};
    bool m_LastDown = false;
    bool m_SwipeTrigger = false;
    TavroEngine::Vector2 m_SwipeDirection;
    Obj<Tovrin1::Sys::mbGuiScrollBar> m_ScrollBar;
    float m_ScrollBarRange = 0;
    bool m_ScrollBarSwiped = false;
    bool m_Back = false;
    bool m_ExecStartMission = false;
    // -1 idle, 0 fading in, 1 waiting for input, 2 going back.
    int32_t m_StartMissionPhase = -1;
};
