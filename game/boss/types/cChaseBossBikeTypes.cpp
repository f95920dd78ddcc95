#include "game/boss/types/cChaseBossBikeTypes.h"

#include "game/boss/cChaseBossBikeImpl.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/boss/types/cBoss019Behaviour.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "game/chase/runtime/cChaseSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss019, cBoss019Behaviour>;
template class cChaseBossBikeOf<cChaseBoss021, cBoss021Behaviour>;
template class cChaseBossBikeOf<cChaseBoss057, cBoss057Behaviour>;

void cChaseBoss019::PreloadMore() {
    m_Eff_Enemy_TailLamp_00Org = Sys::cResources::LoadGameObject(TAIL_LAMP);
}

void cChaseBoss019::UnloadMore() {
    m_Eff_Enemy_TailLamp_00Org = nullptr;
}

void cChaseBoss019::BikePart(const Obj<GameObject>& part, const System::String& name) {
    if (name == u"signal") {
        m_Emitter = part;
    } else if (name == u"body") {
        m_body = part;
    } else if (name == u"body_core" && m_Eff_Enemy_TailLamp_00Org != nullptr) {
        // A tail lamp that did not load is left out.
        const Obj<GameObject> lamp = TavroEngine::Object::Instantiate(
            m_Eff_Enemy_TailLamp_00Org, part->transform()->position(), part->transform()->rotation());
        lamp->transform()->set_parent(part->transform());
    }
}

void cChaseBoss019::EntryDone() {
    if (m_ObjControl != nullptr)
        cChaseSe::PlayAtObj(m_ObjControl, std::string("Assets/ABResources/Sound/Se/se_bike_enemy_loop.wav"), true);
}

void cChaseBoss021::BikePart(const Obj<GameObject>& part, const System::String& name) {
    if (name == u"effect")
        m_EffectObject = part;
}

void cChaseBoss057::BikePart(const Obj<GameObject>& part, const System::String& name) {
    if (name == u"effect")
        m_EffectObject = part;
    else if (name == u"MuzzlePos" && m_Beh != nullptr)
        m_Beh->m_MuzzlePosObject = part;
}

void cChaseBoss057::EntryDone() {
    // The behaviour is the entity's boss behaviour; it turns the tyres the entity found by their names.
    m_Behaviour = m_Beh;
    if (m_Beh != nullptr) {
        m_Beh->m_FrontTireObj = m_FrontTireObj;
        m_Beh->m_RearTireObj = m_RearTireObj;
    }
}

#define TAVRO_REGISTER_BIKE_BOSS(C)                                                                                    \
    TAVRO_REGISTER_SCRIPT_CLASS(C, "Tovrin1.Chase", "Tovrin1.dll") {                                                   \
        klass.Constructor<Obj<GameObject>>();                                                                          \
        klass.Method<&C::preload>();                                                                                   \
        klass.Method<&C::unload>();                                                                                    \
    }

TAVRO_REGISTER_BIKE_BOSS(cChaseBoss019)
TAVRO_REGISTER_BIKE_BOSS(cChaseBoss021)
TAVRO_REGISTER_BIKE_BOSS(cChaseBoss057)

#undef TAVRO_REGISTER_BIKE_BOSS

} // namespace Tovrin1::Chase
