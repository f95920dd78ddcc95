#pragma once

// The projectiles of boss 009, the scorpion machine: rows over the scorpion machines' shapes
// (cChaseBulletScorpion.h): machine-gun impacts (0091), thunder-ring nodes (0092), explosives (0093) and the ground
// fire each explosive leaves (0094), from the Boss005_Type001 folder, linked to boss 009. Main thread only.

#include "game/chase/bullet/cChaseBulletScorpion.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS005_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/"

class cChaseBullet0091 : public cChaseBulletImpactOf<cChaseBullet0091, 9> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0091, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_MachineGun_00.prefab"};
    static constexpr const char* kLogName = "cChaseBullet0091";
    // Under another boss it flies on unlinked (no settings, count or tracking).
    static constexpr bool kRefuseUnlinked = false;
    // Bosses 010 and 011 fire it too: it links to whichever of them fires it.
    static constexpr std::array<int32_t, 3> kFiredBy = {9, 10, 11};
    using cChaseBulletImpactOf::cChaseBulletImpactOf;
};

class cChaseBullet0092 : public cChaseBulletRingOf<cChaseBullet0092, 9> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0092, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_ThunderRing_00.prefab"};
    static constexpr std::array<int32_t, 3> kFiredBy = {9, 10, 11};
    using cChaseBulletRingOf::cChaseBulletRingOf;
};

class cChaseBullet0094;

class cChaseBullet0093 : public cChaseBulletThrowOf<cChaseBullet0093, cChaseBullet0094, 9> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0093, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_Explosives_00.prefab"};
    static constexpr const char* kLogName = "cChaseBullet0093";
    using cChaseBulletThrowOf::cChaseBulletThrowOf;
};

class cChaseBullet0094 : public cChaseBulletFireOf<cChaseBullet0094, 9> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0094, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_GroundFire_00.prefab"};
    using cChaseBulletFireOf::cChaseBulletFireOf;
};

#undef TAVRO_BOSS005_PATH

} // namespace Tovrin1::Chase
