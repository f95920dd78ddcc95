/*
 * Registers the boss behaviour classes and their fields with the script runtime, and gives boss
 * 018 its array of parts. The registrations stand alone, with no calls between them; each names
 * its class, the assembly and the members listed for it. A member added to a class in the header
 * is not registered until it joins the list here.
 */
#include "game/boss/cBossBehaviours.h"

#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

// The four slots match the indexes 0 to 3 that the entity fills; the array exists from
// construction, so the entity can store into it directly.
cBoss018Behaviour::cBoss018Behaviour() : m_PosObj(MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(4)) {}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss024Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss024Behaviour::WALL_ATTACK_RADIUS, &cBoss024Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss025Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss025Behaviour::WALL_ATTACK_RADIUS, &cBoss025Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss031Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss031Behaviour::WALL_ATTACK_RADIUS, &cBoss031Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss047Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss047Behaviour::WALL_ATTACK_RADIUS, &cBoss047Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss050Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss050Behaviour::WALL_ATTACK_RADIUS, &cBoss050Behaviour::WALL_ATTACK_LIMIT>();
}
// Here the run-state name is registered beside the wall-attack values.
TAVRO_REGISTER_SCRIPT_CLASS(cBoss053Behaviour, "", "Tovrin1.dll") {
    using C = cBoss053Behaviour;
    klass.Fields<&C::BASE_RUN, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss054Behaviour, "", "Tovrin1.dll") {
    using C = cBoss054Behaviour;
    klass.Fields<&C::BASE_RUN, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss018Behaviour, "", "Tovrin1.dll") {
    using C = cBoss018Behaviour;
    klass.Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::m_PosObj>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss057Behaviour, "", "Tovrin1.dll") {
    using C = cBoss057Behaviour;
    klass
        .Fields<&C::FRONT_TIRE, &C::REAR_TIRE, &C::RIGHT_HAND, &C::BIKE_BODY_NAME, &C::WALL_ATTACK_RADIUS,
                &C::WALL_ATTACK_LIMIT, &C::m_FrontTireObj, &C::m_RearTireObj, &C::m_MuzzlePosObject, &C::m_TireAngle>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss065Behaviour, "", "Tovrin1.dll") {
    using C = cBoss065Behaviour;
    klass.Fields<&C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::m_HeadPosObj>();
}
