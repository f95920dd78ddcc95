#pragma once

// The projectiles of boss 031 (the storm caster), from the Boss004_Type004 folder: the tornado (0311) that runs from
// the boss down its lane, past the player, to m_Z 0, measuring the player's nearest approach; and the whirlwind ring
// (0312) that grows about the boss and does its own hit test against a band about its current radius (a player who
// does not jump is hit by a bomb placed on it; under the stage's auto-play the ring makes the player jump instead).
// Both answer boss 031's DistanceMin: under another boss they do not enter (logged, nothing made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletShock.h"

class cBoss031Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS031_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss004_Type004/"

class cChaseBullet0311 : public cChaseBulletOf<cChaseBullet0311> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0311, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS031_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type004_Tornado_00.prefab"};
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0311(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        preload();
    }
    // A speed of 0 or less would never reach m_Z 0 (and divides by it): such a tornado is refused.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The whirlwind ring: a row of the shock-ring shape (cChaseBulletShock.h) whose bomb on a hit player carries near
// attack B.
class cChaseBullet0312 : public cChaseBulletShockRingOf<cChaseBullet0312, cBoss031Behaviour, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0312, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS031_PATH;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss004_Type004_whirlwind_00.prefab",
                                                          "Eff_Boss004_Type004_Bomb.prefab"};
    static constexpr int32_t kBoss = 31;
    static constexpr bool kHits = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NB;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NB;
    explicit cChaseBullet0312(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShockRingOf(obj) { preload(); }
};

#undef TAVRO_BOSS031_PATH

} // namespace Tovrin1::Chase
