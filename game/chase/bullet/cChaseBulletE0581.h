#pragma once

// Enemy type 058's shoot-out flash: made where the rush launches, lasting 3 s, gone early once the race closes
// (tested after the countdown step). Fired by mbChaseEnemy058 (construct with the stage object, EntryDirect,
// cMakeMap::AddBullets); the stage updates it. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

class cChaseBulletE0581 : public cChaseBulletOf<cChaseBulletE0581> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0581, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_003/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_003_Rush_01.prefab"};
    static constexpr float LIFE_TIME = 3.0f;

    explicit cChaseBulletE0581(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    float m_lifeTime = 0;
};

} // namespace Tovrin1::Chase
