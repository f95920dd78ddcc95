#pragma once

// The mission goal view: a wide caption belt with the goal's title, a time-limit line under it for the goals that
// have one, and one row per target (grey plate, icon, name with the count) for enemy and boss goals. Two copies
// exist in a stage: the intro copy, which opens over 0.25 s, holds, closes over 0.15 s and at 2.125 s hands over
// to the support view (auto mode), and the pause menu's copy, which stays open and shows the remaining time and
// counts each time the pause menu opens (setPauseMode, updateNorma). Built on the 2D layer from texts, windows,
// bars and icons; no prefab. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cTextObj;
}
class cChaseGoalEnemy;

namespace Tovrin1::Chase {

class mbMissionGoalView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMissionGoalView, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FADE_IN_TIME = 0.25f, FADE_OUT_TIME = 0.15f, AUTO_END_TIME = 2.125f;
    static constexpr int32_t ENEMY_NORMA_WIDTH = 512;

    struct GoalLook {
        const char* titleKey;
        bool titleHigh; // at (0, 16, -1) above a time-limit line, else (0, 0, -1)
        bool timeLimit;
    };
    // The title, its height and whether a time-limit line follows, per goal (outside the tutorial).
    static GoalLook LookOf(GM::eMissionGoal goal);
    // The open share of the auto mode at `time` seconds.
    static float AutoRate(float time);
    // The colour tag of a remaining time: red below 10 s, yellow below 30 s, else orange.
    static const char* RestColor(float rest);

    // A new object "mbMissionGoalView" under `parent` at local (0, 0, offset_z) with its content built.
    static Obj<mbMissionGoalView> createObj(const Obj<TavroEngine::GameObject>& parent, GM::eMissionGoal goal,
                                            const std::vector<Ref<cChaseGoalEnemy>>& target_list,
                                            Model::eDuelBoss boss_id, float offset_z);

    void setMissionData(GM::eMissionGoal goal, const std::vector<Ref<cChaseGoalEnemy>>& targets, Model::eDuelBoss boss);
    void setGoalEnemy();
    void setGoalBoss();
    void setGoalConvoy() { Title(GM::eMissionGoal::CONVOY); }
    void setGoalArrival2() { Title(GM::eMissionGoal::ARRIVAL2); }
    void setGoalArrival() { Title(GM::eMissionGoal::ARRIVAL); }
    void setGoalTimeLimit();
    void setGoalSurvival() { Title(GM::eMissionGoal::SURVIVAL); }
    void setGoalCollect() { Title(GM::eMissionGoal::COLLECT); }
    void createTimeLimit();
    void startAutoMode();
    void setPauseMode();
    void updateNorma();
    // The horizontal scale that keeps a goal enemy's name (drawn from x = NAME_LEFT) clear of its count, which ends
    // at x = NORMA_RIGHT: 1 when it fits, less for a long name.
    static float NameFit(float nameWidth, float normaWidth);
    static constexpr float NAME_LEFT = -125, NORMA_RIGHT = 240, NAME_GAP = 12;
    void Update();

    float m_ZOffset = -230;
    Obj<TavroEngine::GameObject> m_CaptionBelt;
    Obj<TavroEngine::GameObject> m_CaptionText;
    Obj<TavroEngine::GameObject> m_TimeLimitText;
    std::vector<Obj<TavroEngine::GameObject>> m_Targets, m_TargetBelts, m_TargetIcons, m_TargetNames, m_TargetNormas;
    // Each goal enemy's name line as drawn at scale one (its text's width), so the count beside it can squeeze it.
    std::vector<float> m_TargetNameWidths;
    GM::eMissionGoal m_Goal = GM::eMissionGoal::NONE;
    std::vector<Ref<cChaseGoalEnemy>> m_TargetList;
    Model::eDuelBoss m_BossID{};
    Ref<Sys::cTextObj> m_CaptionTextGen, m_DetailTextGen, m_NormaTextGen;
    float m_Time = 0;
    bool m_AutoMode = false;
    // How often the auto mode handed over to the support view.
    int32_t supportStarts = 0;

private:
    void Title(GM::eMissionGoal look, bool low = false);
    Obj<TavroEngine::GameObject> Row(const std::string& name, float layoutY);
    Obj<TavroEngine::GameObject> Plate(const Obj<TavroEngine::GameObject>& row);
};

} // namespace Tovrin1::Chase
