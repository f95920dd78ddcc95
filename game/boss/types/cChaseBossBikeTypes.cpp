#include "game/boss/types/cChaseBossBikeTypes.h"

#include "game/boss/cChaseBossBikeImpl.h"
#include "game/boss/types/cBoss018Behaviour.h"
#include "game/boss/types/cBoss019Behaviour.h"
#include "game/boss/types/cBoss021Behaviour.h"
#include "game/boss/types/cBoss057Behaviour.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseBossBikeOf<cChaseBoss019, cBoss019Behaviour>;
template class cChaseBossBikeOf<cChaseBoss021, cBoss021Behaviour>;
template class cChaseBossBikeOf<cChaseBoss057, cBoss057Behaviour>;
template class cChaseBossTailLampsOf<cChaseBoss019>;

void cChaseBoss019::BikePart(const Obj<GameObject>& part, const System::String& name) {
    // Its signal is also its emitter.
    if (name == u"signal") {
        m_Emitter = part;
        m_Signal = part;
    } else {
        BodyAndLamp(part, name);
    }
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
    // The behaviour turns the tyres itself: it gets each tyre part as the walk meets it (the entity's own fields
    // are set by the shared walk); a prefab without a tyre part leaves the behaviour's own reference as it was.
    if (m_Beh != nullptr && name == m_Beh->FRONT_TIRE)
        m_Beh->m_FrontTireObj = part;
    else if (m_Beh != nullptr && name == m_Beh->REAR_TIRE)
        m_Beh->m_RearTireObj = part;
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
