#pragma once

// The mission-goal banner shown when a mission starts, and the auto-play toggle. Least forms: the banner keeps the
// goal, the goal-enemy table and the duel boss it was made with and whether it runs on its own; the toggle keeps its
// state. The display's own issue gives them their look in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/model/eDuelBoss.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace TavroEngine {
class GameObject;
}
class cChaseGoalEnemy;

namespace Tovrin1::Chase {

class mbMissionGoalView : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbMissionGoalView, TavroEngine::ScriptBehaviour)
public:
    // A new object under `parent` at local position (0, 0, offset_z) carrying the banner.
    static Obj<mbMissionGoalView> createObj(const Obj<TavroEngine::GameObject>& parent, GM::eMissionGoal goal,
                                            const std::vector<Ref<cChaseGoalEnemy>>& target_list,
                                            Model::eDuelBoss boss_id, float offset_z);
    void startAutoMode() { m_AutoMode = true; }

    GM::eMissionGoal m_Goal = GM::eMissionGoal::NONE;
    std::vector<Ref<cChaseGoalEnemy>> m_Targets;
    Model::eDuelBoss m_Boss{};
    bool m_AutoMode = false;
};

class mbAutoPlayButton : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAutoPlayButton, TavroEngine::ScriptBehaviour)
public:
    static Obj<mbAutoPlayButton> createObj();
    bool get_Activity() const { return m_Activity; }
    void set_Activity(bool value) { m_Activity = value; }
    void destroy();

private:
    bool m_Activity = false;
};

} // namespace Tovrin1::Chase
