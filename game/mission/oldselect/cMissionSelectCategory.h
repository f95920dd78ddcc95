#pragma once

// The older mission select's first step: the released categories as a vertical list of atlas panels (four in view;
// the fifth on starts hidden), sliding in from the right, each with a "WALL" collider whose ids are the category's
// table index and its slot. The touch probe follows a held finger and is parked off screen on release, so a press
// and release on one panel is a tap; a press whose scroll point moves more than 2 units selects nothing. A tap
// plays the decide sound and hands over: the list fades out under "EndObject" and the next step opens. The steps
// run frame by frame (one state per phase) and hold still while the screen fades or a hint is pending. A run left
// without a selection that names the table opens nothing and only fades the list out. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/mission/cMissionInformation.h"

#include <array>
#include <memory>
#include <vector>

namespace TavroEngine {
class GameObject;
}
class cMissionSelect;

class cMissionSelectCategory : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMissionSelectCategory, TavroEngine::ScriptBehaviour)
public:
    static constexpr int32_t BN0_PANEL = 0;
    enum class Phase : int32_t { Idle = 0, SlideIn = 1, Select = 2, FadeOut = 3 };

    void Start() { m_LastInput = {}; }
    void Update();
    // Builds the list under `rootObj` with its first panel at (x, y) and makes the categories the screen's step; a
    // null table keeps the last one.
    void SetupMissionCategory(const std::vector<std::shared_ptr<cMissionCategoryInformation>>* mci,
                              const Obj<TavroEngine::GameObject>& rootObj, float x, float y);
    bool Activated() const { return m_Activated; }
    void set_Activated(bool v) { m_Activated = v; }
    // The panels (one per released category, in table order).
    const std::vector<Obj<TavroEngine::GameObject>>& panels() const { return m_MissionCategoryObj; }

    cMissionSelect* ms = nullptr;
    bool m_Activated = false;
    float m_XOfs = 100000;
    std::array<TavroEngine::Vector3, 2> m_LastInput{};
    bool m_LastDown = false;
    bool m_ScrollBarSwiped = false;
    std::vector<Obj<TavroEngine::GameObject>> m_MissionCategoryObj;
    Obj<TavroEngine::GameObject> m_EndObj;
    std::vector<std::shared_ptr<cMissionCategoryInformation>> m_mci;
    int32_t m_SelectedMissionCategory = -1;
    Phase m_Phase = Phase::Idle;
    float m_FadeAlpha = 1;

private:
    void readTap();
    void leave();
    void placeRoot(float x, float y);
};
