#include "game/boss/cBossSettings.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(cBoss002Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss002Behaviour::FRONT_TIRE, &cBoss002Behaviour::REAR_TIRE, &cBoss002Behaviour::BIKE_BODY_NAME,
                 &cBoss002Behaviour::WALL_ATTACK_RADIUS, &cBoss002Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss003Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss003Behaviour::FRONT_TIRE, &cBoss003Behaviour::REAR_TIRE, &cBoss003Behaviour::RIGHT_HAND,
                 &cBoss003Behaviour::BIKE_BODY_NAME, &cBoss003Behaviour::WALL_ATTACK_RADIUS,
                 &cBoss003Behaviour::WALL_ATTACK_LIMIT, &cBoss003Behaviour::m_BodyX>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss004Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss004Behaviour::FRONT_TIRE, &cBoss004Behaviour::REAR_TIRE, &cBoss004Behaviour::RIGHT_HAND,
                 &cBoss004Behaviour::BIKE_BODY_NAME, &cBoss004Behaviour::WALL_ATTACK_RADIUS,
                 &cBoss004Behaviour::WALL_ATTACK_LIMIT, &cBoss004Behaviour::m_BodyX>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss005Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss005Behaviour::WALL_ATTACK_RADIUS, &cBoss005Behaviour::WALL_ATTACK_LIMIT,
                 &cBoss005Behaviour::DISTANCE_OFFSET>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss006Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss006Behaviour::m_AudioClip, &cBoss006Behaviour::WALL_ATTACK_RADIUS,
                 &cBoss006Behaviour::WALL_ATTACK_LIMIT>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss085Behaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBoss085Behaviour::WALL_ATTACK_RADIUS, &cBoss085Behaviour::WALL_ATTACK_LIMIT,
                 &cBoss085Behaviour::DISTANCE_OFFSET, &cBoss085Behaviour::m_HandPosObj,
                 &cBoss085Behaviour::m_RightHandObj>();
}
