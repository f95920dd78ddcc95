#pragma once

// The provoke the provoking bike riders share (types 026 and 068), on the bike riders' shape: the sway across the
// road while the gesture plays (MoveProvoke) and the energy drain beside it (actionReduceEnergy): every tick the
// player's energy effect, the steal sent from the player as homing trails to where the swaying body will be when
// they arrive (the energy goes as they land), and the absorption effect on the rider. T names its templates
// (m_GlowtideOrg, m_ReduceEnergy00Org, m_ReduceEnergy01Org), the fields of the provoke (finishedProvoke,
// m_provokeCalcParam, m_reduceEnergyEffect00/01, ATK_PROVOKE_AMPLITUDE, ATK_PROVOKE_REDUCE_ENERGY_TIME,
// ATK_PROVOKE_EFFECT_VANISH_TIME, ATK_TRAIL_NUM_DIVISION, SE_STEAL_ENERGY), its body node (kBodyName), the trails'
// target (kMarkerName, kMarkerLife, kMarkerUnderStage), the energy one tick steals (StealValue()) and how a steal is
// split into trails (TrailValues). Each type keeps its own ActionProvoke. Definitions in mbChaseEnemyProvokerImpl.h.
// Main thread only.

#include "game/chase/enemybehaviours/mbChaseEnemyBiker.h"

// The sway's state: its first x, half the gesture's length, the peak speed, the clock and the side.
struct sProvokeCalculateParam {
    float firstX = 0;
    float TIME_MAX = 0;
    float k = 0;
    float time = 0;
    float dir = 0;
};
TAVRO_DECLARE_SCRIPT_TYPE(sProvokeCalculateParam)

template <class T> class mbChaseEnemyProvokerOf : public mbChaseEnemyBikerOf<T> {
public:
    // The energy steal's trails toward where the swaying body will be (none without an active body node).
    void createReduceEnergiesEffect(int32_t reduceValue);
    // The latest absorption effect on the rider, destroyed; nothing calls it in the provoke itself.
    void stopReduceEnergyAbsorptionEffect();
    // Every continuous effect of the provoke: the energy-down effect on the player.
    void stopAllEffects() { destroyEnegyPlayerEffect(); }

protected:
    IEnumerator MoveProvoke();
    IEnumerator actionReduceEnergy();
    void reduceEnergy();
    void createReduceEnergyEffect(int32_t reduceEnergyValue, const Obj<TavroEngine::GameObject>& targetObj);
    void createReduceEnergyPlayerEffect();
    void destroyEnegyPlayerEffect();
    void createReduceEnergyAbsorptionEffect();
};
