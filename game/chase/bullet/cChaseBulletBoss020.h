#pragma once

// The projectiles of boss 020, the second scorpion machine: rows over the scorpion machines' shapes
// (cChaseBulletScorpion.h): machine-gun impacts (0201), thunder-ring nodes (0202), explosives (0203) and the ground
// fire each explosive leaves (0204), from the Boss005_Type004 folder, linked to boss 020. Main thread only.

#include "game/chase/bullet/cChaseBulletScorpion.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS005_4_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type004/"

class cChaseBullet0201 : public cChaseBulletImpactOf<cChaseBullet0201, 20> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0201, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_4_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type004_MachineGun_00.prefab"};
    static constexpr const char* kLogName = "cChaseBullet0201";
    // It measures for boss 020 only: under another boss it does not enter.
    static constexpr bool kRefuseUnlinked = true;
    using cChaseBulletImpactOf::cChaseBulletImpactOf;
};

class cChaseBullet0202 : public cChaseBulletRingOf<cChaseBullet0202, 20> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0202, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_4_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type004_ThunderRing_00.prefab"};
    using cChaseBulletRingOf::cChaseBulletRingOf;
};

class cChaseBullet0204;

class cChaseBullet0203 : public cChaseBulletThrowOf<cChaseBullet0203, cChaseBullet0204, 20> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0203, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_4_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type004_Explosives_00.prefab"};
    static constexpr const char* kLogName = "cChaseBullet0203";
    static constexpr float BULLET_RADIUS = 0.4f; // not read
    float m_BulletSpeed = 50.0f;                 // not read
    using cChaseBulletThrowOf::cChaseBulletThrowOf;
};

class cChaseBullet0204 : public cChaseBulletFireOf<cChaseBullet0204, 20> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0204, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_4_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type004_GroundFire_00.prefab"};
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    explicit cChaseBullet0204(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFireOf(obj) {
        WALL_LIMIT = 5.7f; // not read
    }
};

#undef TAVRO_BOSS005_4_PATH

} // namespace Tovrin1::Chase
