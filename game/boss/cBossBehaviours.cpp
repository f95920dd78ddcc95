#include "game/boss/cBossBehaviours.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

cBoss018Behaviour::cBoss018Behaviour() : m_PosObj(MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(4)) {}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss017Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss017Behaviour::WALL_ATTACK_RADIUS, &cBoss017Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss024Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss024Behaviour::WALL_ATTACK_RADIUS, &cBoss024Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss025Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss025Behaviour::WALL_ATTACK_RADIUS, &cBoss025Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss031Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss031Behaviour::WALL_ATTACK_RADIUS, &cBoss031Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss032Behaviour, "", "Tovrin1.dll") {
    using C = cBoss032Behaviour;
    klass.Fields<&C::STATE_RUN, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss018Behaviour, "", "Tovrin1.dll") {
    using C = cBoss018Behaviour;
    klass.Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::m_PosObj>();
}
