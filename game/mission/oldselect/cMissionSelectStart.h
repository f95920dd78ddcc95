#pragma once

// The older mission select's last step, a component of the controller's object (set `ms`): the start panel of the
// mission tapped in the list (the list suspended behind it, the overlay darkened): the mission panel with its
// caption, the boss status when the mission has a boss, the "MISSION ORDER" window (the goal and the mission's
// story) and the start button. The revolver bar and the deck status base have builders of their own, which the start
// panel does not call (they go with the panel when something has built them). A tap on the start button launches
// the mission: the screen fades out, the common furniture goes, the mission data is made from the select's record,
// the mission's bundle is loaded, the battle starts and the next scene ("Chase", "Duel" or "SimpleChat") loads; no
// server call. The back bar removes the panel and resumes the list. One frame of the step is one Update (the panel
// fades in, then takes input), as the list steps run. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/mission/cMissionInformation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}
class cMissionSelect;

class cMissionSelectStart : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectStart, TavroEngine::ScriptBehaviour)
public:
    void Update();
    // Shows the start panel of (a copy of) `mi` over the suspended list.
    void SetupMissionStart(const cMissionInformation& mi);
    // Removes the start panel and resumes the list.
    void MissionBack();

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
    std::shared_ptr<cMissionInformation> m_MissionInfo;
    Obj<TavroEngine::GameObject> m_StartPanel1, m_StartPanel2, m_StartPanel3A, m_StartPanel3B, m_StartPanel4,
        m_missionOrder;
    std::array<Obj<TavroEngine::GameObject>, 2> m_StartPanel3C, m_StartPanel3Root;
    bool m_Back = false;
    bool m_LastDown = false;
    bool m_SwipeTrigger = false;
    // -1 idle, 0 fading in, 1 waiting for input, 2 going back.
    int32_t m_StartMissionPhase = -1;
    // The launch's progress: 0 none, 1 fading out, 2 furniture removed, 3 loading the bundle, 4 battle starting,
    // 5 loading the duels' and scenes' bundles, 6 changing scene.
    int32_t m_Launch = 0;

private:
    void launchFrame();
    void inputFrame();
    float m_FadeIn = 1;
    std::string m_NextScene;
    std::array<TavroEngine::Vector3, 3> m_LastInput{};
};
