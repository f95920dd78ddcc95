#pragma once

// The behaviour classes of the bosses whose entities enter the course before their own attacks are built: 018 to
// 025, 031, 047, 050, 053, 054, 057 and 065. Each is the base behaviour (the action machine, moves, damage,
// death and restarts of cBossBehaviour) with the settings its entity reads at entry: the wall-attack radius and limit,
// the run-state names the foot-spark bosses watch, the bikes' part names and the parts an entity hands over. A boss's
// own issue adds its attacks to its class in place. The boss number is the class name's (cBoss057Behaviour gives 57).
// Main thread only.

#include "game/boss/cBossBehaviour.h"

namespace TavroEngine {
class GameObject;
}

// The bosses with nothing of their own yet: the wall-attack values only.
#define TAVRO_BOSS_BASE_ONLY(N)                                                                                        \
    class cBoss##N##Behaviour : public cBossBehaviour {                                                                \
        TAVRO_SCRIPT_CLASS(cBoss##N##Behaviour, cBossBehaviour)                                                        \
    public:                                                                                                            \
        float WALL_ATTACK_RADIUS = 1.0f;                                                                               \
        float WALL_ATTACK_LIMIT = 0.0f;                                                                                \
    };

TAVRO_BOSS_BASE_ONLY(024)
TAVRO_BOSS_BASE_ONLY(025)
TAVRO_BOSS_BASE_ONLY(031)
TAVRO_BOSS_BASE_ONLY(047)
TAVRO_BOSS_BASE_ONLY(050)

#undef TAVRO_BOSS_BASE_ONLY

// The foot-spark bosses: the entity switches the spark spawners on while the animator plays the run state (032's
// behaviour is types/cBoss032Behaviour.h).
class cBoss053Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss053Behaviour, cBossBehaviour)
public:
    System::String BASE_RUN = u"run";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
};
class cBoss054Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss054Behaviour, cBossBehaviour)
public:
    System::String BASE_RUN = u"run";
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
};

// Boss 018: the entity stores its prefab parts "posBelly", "posHandR", "posHandL" and "Muzzle" in m_PosObj[0..3].
class cBoss018Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss018Behaviour, cBossBehaviour)
public:
    cBoss018Behaviour();
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_PosObj;
};

// Boss 057, a bike boss with a gun hand: the entity finds the tyres, hand and body by these names, hands the tyres
// and the muzzle over, and turns m_TireAngle every update.
class cBoss057Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss057Behaviour, cBossBehaviour)
public:
    System::String FRONT_TIRE = u"front_tire";
    System::String REAR_TIRE = u"rear_tire";
    System::String RIGHT_HAND = u"RightHand";
    System::String BIKE_BODY_NAME = u"bi_002_004_body";
    float WALL_ATTACK_RADIUS = 0.3f;
    float WALL_ATTACK_LIMIT = 5.0f;
    Obj<TavroEngine::GameObject> m_FrontTireObj;
    Obj<TavroEngine::GameObject> m_RearTireObj;
    Obj<TavroEngine::GameObject> m_MuzzlePosObject;
    float m_TireAngle = 0.0f;
};

// Boss 065: the entity hands over the head position part "headPos".
class cBoss065Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss065Behaviour, cBossBehaviour)
public:
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    Obj<TavroEngine::GameObject> m_HeadPosObj;
};
