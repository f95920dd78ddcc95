/*
 * Runs the two barrier components through one pair of templates, so each kind works on its own
 * static points, time and effect. Start fills that state and builds the effect; Update then counts
 * the time down until the points are cleared.
 */
#include "game/chase/skills/cChaseOrbiumBarrier.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace {

// Raises the barrier of `Beh` from the component's values and builds its effect under the component's object.
template <class Beh> void RaiseBarrier(Beh& self) {
    // The component started last takes over the countdown; CountBarrier turns the others away, so
    // the shared time is not deducted twice per frame.
    Beh::s_CounterID = self.GetInstanceID();
    // Supporter values replace even a running barrier, whereas a tap fills the points only when
    // none are left.
    if (self.m_SSMaxHP > 0) {
        Beh::m_HP = Beh::m_MaxHP = self.m_SSMaxHP;
        Beh::m_TimeLeft = self.m_SSDuration;
        Beh::m_IsSupportSkill = true;
    } else if (Beh::m_HP <= 0 && Beh::m_OrbiumAction != nullptr) {
        // A tapped barrier: its hit points are the action's attack value, its life the action's duration.
        Beh::m_HP = Beh::m_MaxHP = Beh::m_OrbiumAction->get_attack();
        Beh::m_TimeLeft = std::max(Beh::m_OrbiumAction->get_Duration(), cChaseOrbiumMisc::LIFE_MIN);
        Beh::m_IsSupportSkill = false;
    }
    if (Beh::m_HP <= 0)
        return;
    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create("barrier");
    effect->transform()->set_parent(self.transform());
    Beh::m_BarrierParam = effect->template AddComponent<Eff_MagicBarrierPara2>();
    // The effect gets the remaining time, so one built for a running barrier does not start over.
    Beh::m_BarrierParam->m_barrierLifeTime = Beh::m_TimeLeft;
}

template <class Beh> void CountBarrier(Beh& self) {
    if (Beh::m_HP <= 0 || Beh::s_CounterID != self.GetInstanceID())
        return;
    Beh::m_TimeLeft -= TavroEngine::Time::deltaTime();
    // Running out of time also takes the leftover points, which ends the barrier.
    if (Beh::m_TimeLeft <= 0) {
        Beh::m_TimeLeft = 0;
        Beh::m_HP = 0;
    }
}

} // namespace

void cChaseOrbium0012Beh::Start() {
    RaiseBarrier(*this);
}
void cChaseOrbium0012Beh::Update() {
    CountBarrier(*this);
}
void cChaseOrbium0013Beh::Start() {
    RaiseBarrier(*this);
}
void cChaseOrbium0013Beh::Update() {
    CountBarrier(*this);
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0012Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0013Beh, "", "Tovrin1.dll") {}
