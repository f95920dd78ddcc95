#pragma once

// The behaviour classes of the bosses whose entities enter the course before their own attacks are built: 017 to
// 025, 031 and 032 (the later bosses' classes are in types/). Each is the base behaviour (the action machine, moves,
// damage, death and restarts of cBossBehaviour) with the settings its entity reads at entry: the wall-attack radius and
// limit, the run-state names the foot-spark bosses watch, the bikes' part names and the parts an entity hands over. A
// boss's own issue adds its attacks to its class in place. The boss number is the class name's (cBoss057Behaviour
// gives 57). Main thread only.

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

TAVRO_BOSS_BASE_ONLY(017)
TAVRO_BOSS_BASE_ONLY(024)
TAVRO_BOSS_BASE_ONLY(025)
TAVRO_BOSS_BASE_ONLY(031)

#undef TAVRO_BOSS_BASE_ONLY

// The foot-spark boss 032: the entity switches the spark spawners on while the animator plays the run state (053 and
// 054 are types/cBoss053Behaviour.h).
class cBoss032Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss032Behaviour, cBossBehaviour)
public:
    System::String STATE_RUN = u"run";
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
