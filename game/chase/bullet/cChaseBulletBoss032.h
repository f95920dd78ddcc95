#pragma once

// The projectiles of boss 032 (the horned beast), from the Boss006_Type003 folder: the shock wave (0321) sent down
// the road toward the player, and the thunder pillar (0322) of the ring that attack B raises round the boss: it
// strikes for its live phase (counted in the boss's m_BulletNum, measuring the player's nearest approach to its
// "bomb" child, rolling the paralysis once on the first hit of the ring), then fades with its strike switched off.
// The pillar answers boss 032's fields: under another boss it does not enter (logged, nothing made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS032_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type003/"

class cChaseBullet0321 : public cChaseBulletOf<cChaseBullet0321> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0321, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS032_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss006_Type003_Attack_00.prefab"};
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    float m_Angle = 0;
    explicit cChaseBullet0321(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 0.8f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0322 : public cChaseBulletOf<cChaseBullet0322> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0322, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS032_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss006_Type003_ThunderPillar_00.prefab"};
    static constexpr float FADE_TIME = 2.0f;
    float LIFE_TIME = 1.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0322(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS032_PATH

} // namespace Tovrin1::Chase
