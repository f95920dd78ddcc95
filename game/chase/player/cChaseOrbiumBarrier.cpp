/*
 * Runs the timed barrier of two script behaviours through one pair of templates. Start stores hit
 * points and time in static members of the behaviour and hangs an effect on its object; Update
 * then counts the time down and clears the hit points when it runs out.
 */
#include "game/chase/player/cChaseOrbiumBarrier.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/effects/ChaseEffects.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// Raises the barrier of `Beh` from the component's values and builds its effect under the component's object.
template <class Beh> void RaiseBarrier(Beh& self) {
    Beh::s_CounterID = self.GetInstanceID();
    if (self.m_SSMaxHP > 0) {
        Beh::m_HP = Beh::m_MaxHP = self.m_SSMaxHP;
        Beh::m_TimeLeft = self.m_SSDuration;
    }
    // Without m_SSMaxHP the static values stand: a barrier still up gets a new effect for its
    // remaining time.
    if (Beh::m_HP <= 0)
        return;
    const Obj<TavroEngine::GameObject> effect = TavroEngine::GameObject::Create("barrier");
    effect->transform()->set_parent(self.transform());
    Beh::m_BarrierParam = effect->template AddComponent<Eff_MagicBarrierPara2>();
    Beh::m_BarrierParam->m_barrierLifeTime = Beh::m_TimeLeft;
}

template <class Beh> void CountBarrier(Beh& self) {
    // The last instance started owns the count, so two components do not both subtract a frame's
    // time.
    if (Beh::m_HP <= 0 || Beh::s_CounterID != self.GetInstanceID())
        return;
    Beh::m_TimeLeft -= TavroEngine::Time::deltaTime();
    if (Beh::m_TimeLeft <= 0) {
        Beh::m_TimeLeft = 0;
        Beh::m_HP = 0;
    }
}

} // namespace

void cChaseOrbium0012Beh::Start() { RaiseBarrier(*this); }
void cChaseOrbium0012Beh::Update() { CountBarrier(*this); }
void cChaseOrbium0013Beh::Start() { RaiseBarrier(*this); }
void cChaseOrbium0013Beh::Update() { CountBarrier(*this); }

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0012Beh, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0013Beh, "", "Tovrin1.dll") {}
