#pragma once

// The projectiles of the rushing riders and casters of 044 on: 044's shoot-out flash (E0441), left where the rush
// starts for 3 s and removed at once when the race closes; 046's fan of fireballs (E0461: aimed once at the player,
// turned by BULLET_ANGLE, flying straight; bursting into E0463 at a wall, or at the player once the hit is shown)
// with its muzzle flash (E0462). Fired by the behaviours (construct with the stage object, enter under the stage
// object's transform, cMakeMap::AddBullets). Main thread only.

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

#define TAVRO_NE_046 TAVRO_NE_PATH("ne011_002")

TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0462, TAVRO_NE_046, "Eff_ne011_002_Fire_ShootOut_00.prefab",
                         eStageParamKind::NONE, 1, 5.0f, false, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0463, TAVRO_NE_046, "Eff_ne011_002_Fire_hit_00.prefab", eStageParamKind::NONE, 1,
                         5.0f, false, false);

class cChaseBulletE0461 : public cChaseBulletOf<cChaseBulletE0461, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0461, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_046;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_ne011_002_Fire_00.prefab", "Eff_ne011_002_Bomb.prefab"};
    static constexpr float Z_LIMIT = 10.0f;
    // Kept for the firer; this fireball does not home.
    float HORMING_RATE = 0.5f;
    float BULLET_SCALE_X = 1.0f;
    float BULLET_SCALE_Z = 1.0f;
    float BULLET_ANGLE = 0;
    float m_Speed = 1.0f;
    Obj<TavroEngine::GameObject> m_ParentObj;
    float m_Radius = 0.5f;
    float m_TargetY = 0;
    bool m_hittedFire = false;

    explicit cChaseBulletE0461(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed, float scale);
    void UpdateEnemy(float px, float pz) override;
    // The impact: false while a near fireball waits for the player's hit to show.
    bool hitFireForPlayerOrWall(bool hit);

private:
    TavroEngine::Vector3 TargetOffset();
};

} // namespace Tovrin1::Chase
