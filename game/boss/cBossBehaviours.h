#pragma once

// The behaviour class of the boss whose entity enters the course before its own attacks are built: 018 (the other
// bosses' classes are in types/). It is the base behaviour (the action machine, moves, damage, death and restarts of
// cBossBehaviour) with the settings its entity reads at entry: the wall-attack radius and limit and the parts the
// entity hands over. The boss's own issue adds its attacks to its class in place. The boss number is the class
// name's (cBoss018Behaviour gives 18). Main thread only.

#include "game/boss/cBossBehaviour.h"

namespace TavroEngine {
class GameObject;
}

// Boss 018: the entity stores its prefab parts "posBelly", "posHandR", "posHandL" and "Muzzle" in m_PosObj[0..3].
class cBoss018Behaviour : public cBossBehaviour {
    TAVRO_SCRIPT_CLASS(cBoss018Behaviour, cBossBehaviour)
public:
    cBoss018Behaviour();
    float WALL_ATTACK_RADIUS = 1.0f;
    float WALL_ATTACK_LIMIT = 0.0f;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_PosObj;
};
