#pragma once

// What the two barriers (kinds 0012 BARRIER and 0013 MBARRIER) share. A barrier is a shield about the player with a
// pool of hit points and a time limit; its state is class-wide (at most one barrier of each kind, a second tap renews
// the running one), kept in cChaseOrbiumBarrierState<Kind>. The kind's behaviour raises it (from a tap's action, or
// from a supporter's skill at stage start with that skill's time and points) by entering the kind's barrier object,
// then removes itself; the object rides with the player, mirrors the running barrier's remaining time from the
// kind's effect (so renewals reach it, and an object in its last second follows a new barrier of its kind) and, once
// the effect's time is out, plays the break sound (points used up) or the erase sound and clears the state; it ends
// one second later. SetDamage absorbs what the points hold, flashes the effect and cuts it to 0.1 s when the points
// are used up. An id outside a kind's tier table, or a template that failed to load, raises nothing (logged).
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"

#include <array>
#include <cstdint>
#include <memory>

class Eff_MagicBarrierPara2;
class cMakeMap;
namespace Tovrin1::GM {
class cOrbiumAction;
}

// One kind's barrier state and sounds, as the shared code reads and writes them.
struct BarrierRefs {
    int64_t& hp;
    int64_t& maxHP;
    float& timeLeft;
    bool& isSupportSkill;
    Obj<Eff_MagicBarrierPara2>& param;
    std::shared_ptr<Tovrin1::GM::cOrbiumAction>& action;
    int32_t& id;
    const char* hitSe;
    const char* eraseSe;
    const char* breakSe;
};

// Absorbs `damage` into the barrier of `r`; answers what gets through.
int64_t BarrierSetDamage(const BarrierRefs& r, int64_t damage);

template <class Self> class cChaseOrbiumBarrierState {
public:
    static constexpr float LIFE_MIN = 3.0f;
    static constexpr float BULLET_POS_Y = 0.0f;
    static inline std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    static inline int32_t m_ID = 0;
    // Not 0 exactly while a barrier is up.
    static inline int64_t m_HP = 0;
    static inline int64_t m_MaxHP = 0;
    static inline float m_FireTime = 0;
    // The barrier came from a supporter's skill: a renewal then adds time instead of refilling it.
    static inline bool m_IsSupportSkill = false;
    static inline Obj<Eff_MagicBarrierPara2> m_BarrierParam;
    static inline float m_TimeLeft = 0;

    // The state and the kind's three sounds: the hit sound on the behaviour, the end sounds on its object class
    // (`Self::BarrierObject`, complete wherever a kind's barrier is used).
    static BarrierRefs Refs() {
        using Object = typename Self::BarrierObject;
        return {m_HP,           m_MaxHP, m_TimeLeft,           m_IsSupportSkill,         m_BarrierParam,
                m_OrbiumAction, m_ID,    Self::SE_BARRIER_HIT, Object::SE_BARRIER_ERASE, Object::SE_BARRIER_BREAK};
    }
    // Absorbs what the barrier holds and answers the rest.
    static int64_t SetDamage(int64_t damage) { return BarrierSetDamage(Refs(), damage); }
};

namespace Tovrin1::Chase {

// The barrier object of a kind: the kind gives its templates, its tier table and its state.
class cChaseOrbiumBarrierObject : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumBarrierObject, cChaseEnemy)

public:
    static constexpr int32_t DATA_NUM = 5;
    static constexpr float FADE_TIME = 1.0f;

    int32_t m_PrefabIndex = -1;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_ID = 0;
    float m_LifeTime = 5.0f;

    cChaseOrbiumBarrierObject() = default;
    cChaseOrbiumBarrierObject(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                              std::shared_ptr<GM::cOrbiumAction> orbiumAction, int32_t prefabIndex);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void SetLife(float life);
    void UpdateEnemy(float px, float pz) override;

protected:
    virtual Obj<TavroEngine::GameObject> Template() const { return nullptr; }
    virtual BarrierRefs State() const = 0;
};

} // namespace Tovrin1::Chase

// The behaviour's start, shared by the kinds: enters `barrier`, raises the state (a new barrier from the tap's
// action or from the supporter's values; a rebuilt one keeps its points and time), gives the object its record and
// registers it. Answers whether a barrier object was entered.
bool RaiseBarrier(const BarrierRefs& r, const Obj<cMakeMap>& mm, float& ssDuration, int64_t ssMaxHP,
                  const Ref<Tovrin1::Chase::cChaseOrbiumBarrierObject>& barrier);
