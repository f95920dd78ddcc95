#pragma once

// A supporter's regeneration: the stage manager adds it to its own object at start for the regeneration skill and
// sets its period and amount. At its first update, and then every m_TimerMax seconds (one heal at most per frame,
// however long the frame), it adds a cure skill to its object that heals m_HealValue percent of the player's
// maximum hit points. Nothing happens without the stage manager on the map root, or once the race is closing.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>

class cMakeMap;

class mbChaseRegene : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseRegene, TavroEngine::ScriptBehaviour)

public:
    float m_Timer = 0;
    float m_TimerMax = 10.0f;
    float m_HealValue = 5.0f;
    Obj<cMakeMap> m_MakeMap;

    // The heal of one period: hpMax x percent x 0.01, truncated toward zero.
    static int64_t HealAmount(int64_t hpMax, float percent);

    void Start();
    void Update();
};
