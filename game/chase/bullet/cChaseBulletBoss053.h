#pragma once

// The projectiles of bosses 053 and 054, rows of the shock ring and breath puff shapes (cChaseBulletShock.h) from the
// Boss014_Type001 and Boss014_Type002 folders: 053's ring (0531, which hits the player on its line by placing its
// bomb on the player) and poison puff (0532); 054's shock ring (0541, shown only), darkness puff (0542) and the
// falling rock (0543) that waits, falls on its grid cell, leaves its boss's count when it lands and lies until its
// time runs out. Every one of them reads its boss's fields, so it enters only under its own boss (logged, nothing
// made otherwise). Main thread only.

#include "game/chase/bullet/cChaseBulletShock.h"
#include "game/chase/stage/eStageParamKind.h"

#include <array>

class cBoss053Behaviour;
class cBoss054Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS053_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type001/"
#define TAVRO_BOSS054_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss014_Type002/"

class cChaseBullet0531 : public cChaseBulletShockRingOf<cChaseBullet0531, cBoss053Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0531, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS053_PATH;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss014_Type001_GrandShock_00.prefab",
                                                          "Eff_Boss014_Type001_Bomb.prefab"};
    static constexpr int32_t kBoss = 53;
    static constexpr bool kHits = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NA;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NA;
    explicit cChaseBullet0531(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShockRingOf(obj) { preload(); }
};

class cChaseBullet0532 : public cChaseBulletBreathOf<cChaseBullet0532, cBoss053Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0532, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS053_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss014_Type001_Breath_00.prefab"};
    static constexpr int32_t kBoss = 53;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NB;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NB;
    explicit cChaseBullet0532(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletBreathOf(obj) { preload(); }
    // Poison (slot 8) with its interval and damage per tick.
    static void Ill(cBoss053Behaviour& b);
};

class cChaseBullet0541 : public cChaseBulletShockRingOf<cChaseBullet0541, cBoss054Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0541, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS054_PATH;
    // The rock template is loaded with the ring (the Part's second template) and never made by it.
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss014_Type002_GrandShock_00.prefab",
                                                          "Eff_Boss014_Type002_rockFall_00.prefab"};
    static constexpr int32_t kBoss = 54;
    static constexpr bool kHits = false;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NA;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NA;
    explicit cChaseBullet0541(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShockRingOf(obj) { preload(); }
};

class cChaseBullet0542 : public cChaseBulletBreathOf<cChaseBullet0542, cBoss054Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0542, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS054_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss014_Type002_Breath_00.prefab"};
    static constexpr int32_t kBoss = 54;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NC;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NC;
    explicit cChaseBullet0542(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletBreathOf(obj) { preload(); }
    // Darkness (slot 14) with its interval; no damage.
    static void Ill(cBoss054Behaviour& b);
};

class cChaseBullet0543 : public cChaseBulletOf<cChaseBullet0543> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0543, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS054_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss014_Type002_rockFall_00.prefab"};
    static constexpr float DEFAULT_LIFE = 6.0f;
    static constexpr float DOSIN_WAIT = 1.2f;
    float SHADOW_SIZE_A = 0.1f;
    float SHADOW_SIZE_B = 8.0f;
    float m_FallSpeed = 1.0f;
    bool m_FallDone = false;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0543(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    // Waits `startTime`, then falls for 1 / fallSpeed and lies DEFAULT_LIFE more (a fall speed of 0 or less falls at
    // once, logged).
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float fallSpeed, float startTime);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }

private:
    cBoss054Behaviour* Boss() const;
    void Remove();
};

#undef TAVRO_BOSS053_PATH
#undef TAVRO_BOSS054_PATH

} // namespace Tovrin1::Chase
