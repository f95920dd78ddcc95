#pragma once

// The boss action scheduler: a behaviour on the stage's object that picks the boss's next action from the stage's
// boss-behaviour table (HP phases, each with a near and a far table of weighted actions), hands it to the boss
// behaviour with SetAction, waits until the behaviour is free, and keeps an interval between picks. Its place in
// the tables can be saved when the stage hands over to the duel and is restored on the next turn of the mission.
//
// The stage adds it when it has a boss and calls Setup; then the engine's Update starts one scheduling run (the
// coroutine BossAction) whenever the race runs and none is running. ResetParameter at a mission's first turn drops
// a saved place. Main thread only; one run at a time.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/boss/cBossBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <vector>

class cMakeMap;
class cChaseBossEntry;
class cChaseBossOne;

class mbChaseBossAI : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseBossAI, TavroEngine::ScriptBehaviour)

public:
    using eAction = cBossBehaviour::eAction;
    static constexpr float ESCAPE_WAIT_TIME = 3.0f;
    static constexpr float MINIMUM_INTERVAL_TIME = 2.0f;

    Obj<cMakeMap> m_MakeMap;
    Ref<System::Array<Ref<cChaseBossEntry>>> m_Table;
    Ref<System::Array<bool>> m_Escaped;
    int32_t m_Index = 0;
    int32_t m_NearIndex = 0;
    int32_t m_FarIndex = 0;
    bool m_IsNear = false;
    eAction m_Action = eAction::ACTION_SLEEP;
    // 0 start, 1 waiting for the behaviour, 3 settling after a pick, 4 waiting for the action, 5 interval, 6 phase
    // advance, 7 ended.
    int32_t m_Phase = 0;
    float m_LapTime = 0;
    float m_HP_Rate = 1.0f;
    float m_Distance = 100.0f;
    float m_Interval = 0;
    bool m_ActionRunning = false;

    static inline int32_t s_Index = 0;
    static inline int32_t s_NearIndex = 0;
    static inline int32_t s_FarIndex = 0;
    static inline float s_LapTime = 0;
    static inline bool s_Saved = false;

    void Setup();
    bool IsAvailable() const { return m_Table != nullptr; }
    void SaveParameter();
    static void ResetParameter() { s_Saved = false; }

    // Picks made by every run, for tests and traces.
    int32_t m_Picks = 0;

private:
    void Start() {}
    void Update();
    IEnumerator BossAction();
    void GetStatus(const Obj<cBossBehaviour>& beh);
    bool IsBossDead() const;
    void NextNearIndex();
    void NextFarIndex();
    // One pass over the candidates of the mode's table from the current place: the candidate taken, or null when
    // none was (a table that is missing, empty, or whose every try failed).
    Ref<cChaseBossOne> Pick(bool near);
};
