#pragma once

// The projectiles of the rushing riders and casters of 044 on: 044's shoot-out flash (E0441), left where the rush
// starts for 3 s and removed at once when the race closes. Fired by the behaviours (construct with the stage object,
// enter under the stage object's transform, cMakeMap::AddBullets). Main thread only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"

namespace Tovrin1::Chase {

class cChaseBulletE0441 : public cChaseBulletOf<cChaseBulletE0441> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0441, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne010_001");
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne010_001/Eff_ne010_Type001_Rush_01.prefab"};
    static constexpr float LIFE_TIME = 3.0f;
    float m_lifeTime = 0;

    explicit cChaseBulletE0441(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
