#pragma once

// The least boss behaviour and boss action scheduler the chase stage calls. The bosses' own issue completes them
// in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class Animator;
}

class cMakeMap;
class cChaseCollision;
class cChaseAttackInfo;

class cBossBehaviour : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cBossBehaviour, TavroEngine::ScriptBehaviour)

public:
    enum class eAction : int32_t {
        ACTION_MOVE_A = 0, ACTION_MOVE_B, ACTION_MOVE_C, ACTION_MOVE_D, ACTION_MOVE_E,
        ACTION_COURSE_A, ACTION_COURSE_B,
        ACTION_ATTACK_A, ACTION_ATTACK_B, ACTION_ATTACK_C, ACTION_ATTACK_D, ACTION_ATTACK_E, ACTION_ATTACK_F,
        ACTION_NEAR_ATTACK_A, ACTION_NEAR_ATTACK_B, ACTION_NEAR_ATTACK_C,
        ACTION_RESTART, ACTION_RESTART2,
    };

    void SetMakeMap(const Obj<cMakeMap>& makeMap) { m_MakeMap = makeMap; }
    void UpdateBoss() { ++m_UpdateCount; }
    void LateUpdateBoss() { ++m_LateUpdateCount; }
    virtual void SetAction(eAction act) { m_LastAction = act; }
    float HandleDir() const { return 0; }
    void BarrierHit() { ++m_BarrierHits; }
    void ExecActionCaption() {}

    float EscapeLength = 0;
    float m_VisibilityOutRange = 0;
    int64_t HealSum = 0;
    bool NotCollision2D = false;
    Obj<TavroEngine::Animator> m_Anim;

    // What the chase objects ask of a boss behaviour; the bosses' issue completes them in place. The restart state's
    // name, whether the boss is far away (never, until the bosses land), its hit handling (a boss without its own
    // counts the hits), and its slot (0 for the main boss).
    System::String TR_RESTART_ENEMY;
    int32_t m_Slot = 0;
    static void unloadCommon() {}
    virtual bool IsFar() const { return false; }
    virtual void ExecuteDamage(const Obj<cChaseCollision>&) { ++m_DamageHits; }
    virtual void ExecuteDamage(const Obj<cChaseAttackInfo>&, bool, int32_t) { ++m_DamageHits; }
    virtual void ExecDamage(int64_t, int32_t) { ++m_DamageHits; }
    int32_t m_DamageHits = 0;

    // What the stage did to it, for the stage's tests.
    Obj<cMakeMap> m_MakeMap;
    eAction m_LastAction = eAction::ACTION_MOVE_A;
    int32_t m_UpdateCount = 0;
    int32_t m_LateUpdateCount = 0;
    int32_t m_BarrierHits = 0;
};

class mbChaseBossAI : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseBossAI, TavroEngine::ScriptBehaviour)

public:
    static void ResetParameter() {}
    void Setup() {}
    // Whether the stage has a boss action table; none until the boss actions land.
    bool IsAvailable() const { return false; }
    void SaveParameter() { ++m_SaveCount; }

    int32_t m_SaveCount = 0;
};
