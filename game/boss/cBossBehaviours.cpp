#include "game/boss/cBossBehaviours.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

cBoss018Behaviour::cBoss018Behaviour() : m_PosObj(MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(4)) {}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss018Behaviour, "", "Tovrin1.dll") {
    using C = cBoss018Behaviour;
    klass.Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::m_PosObj>();
}
