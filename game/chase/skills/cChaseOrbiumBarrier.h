#pragma once

// The barrier and magic-barrier skills of the player (a supporter's skill raises them too): behaviours on the stage
// object whose state is class-wide, since the barrier outlives the component that raised it. While m_HP is above 0
// the barrier is up; SetDamage lets it absorb what it can. A new component rebuilds the barrier effect (a child
// object with an Eff_MagicBarrierPara2 of the barrier's remaining life); the component itself counts the life down
// and drops the barrier when it ends. The player's own issue completes the skill (its look and the magic rule) in
// place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <memory>

class Eff_MagicBarrierPara2;
namespace Tovrin1::GM {
class cOrbiumAction;
}

template <class Self> class cChaseOrbiumBarrierState {
public:
    static inline int64_t m_HP = 0;
    static inline int64_t m_MaxHP = 0;
    static inline float m_FireTime = 0;
    static inline std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    static inline int32_t m_ID = 0;
    // The barrier came from a supporter's skill: a renewal then adds time instead of refilling it.
    static inline bool m_IsSupportSkill = false;
    static inline Obj<Eff_MagicBarrierPara2> m_BarrierParam;
    static inline float m_TimeLeft = 0;
    // The component that counts the barrier's life: the newest, so a rebuilt effect does not count twice.
    static inline int32_t s_CounterID = 0;

    // Absorbs what the barrier holds and answers the rest.
    static int64_t SetDamage(int64_t damage) {
        if (damage <= 0 || m_HP <= 0)
            return damage;
        const int64_t absorbed = damage < m_HP ? damage : m_HP;
        m_HP -= absorbed;
        return damage - absorbed;
    }
};

class cChaseOrbium0012Beh : public TavroEngine::ScriptBehaviour, public cChaseOrbiumBarrierState<cChaseOrbium0012Beh> {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0012Beh, TavroEngine::ScriptBehaviour)

public:
    // A supporter's barrier: its duration (seconds) and strength; 0 leaves the values already set.
    float m_SSDuration = 0;
    int64_t m_SSMaxHP = 0;

private:
    void Start();
    void Update();
};

class cChaseOrbium0013Beh : public TavroEngine::ScriptBehaviour, public cChaseOrbiumBarrierState<cChaseOrbium0013Beh> {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0013Beh, TavroEngine::ScriptBehaviour)

public:
    float m_SSDuration = 0;
    int64_t m_SSMaxHP = 0;

private:
    void Start();
    void Update();
};
