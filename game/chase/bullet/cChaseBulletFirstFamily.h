#pragma once

// The projectiles of the enemy types 052 to 065. Built so far: type 052's blizzard (E0521), which wraps its enemy,
// follows its behaviour's place and hurts the player, the blizzard's hit flash on the player (E0522), one for each
// start of the player's damage display while the blizzard is up, and type 056's shoot-out flash (E0561). Fired by the
// behaviours (construct with the stage object, EntryDirect, cMakeMap::AddBullets); the stage updates them. Main thread
// only.

#include "game/chase/bullet/cChaseBullet.h"

class mbChaseEnemy052;

namespace Tovrin1::Chase {

// The blizzard: entered under its enemy's behaviour, whose m_X and m_Z it takes each update (its height stays),
// carrying ENEMY_052_ATTACK1. No life of its own: the behaviour ends it (its "bomb" parts destroyed, the rest fading
// out by its Eff_MagicGrade).
class cChaseBulletE0521 : public cChaseBulletOf<cChaseBulletE0521> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0521, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne013_001_Blizzard_00.prefab"};

    explicit cChaseBulletE0521(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    Obj<mbChaseEnemy052> m_parentScript;
    // The hit check's latch: set while one damage display lasts.
    bool m_hitted = false;
    int32_t get_Flashes() const { return m_Flashes; }

private:
    int32_t m_Flashes = 0;
};

// The blizzard's hit flash: 3 s on the player's place, gone early when the race closes.
class cChaseBulletE0522 : public cChaseBulletOf<cChaseBulletE0522> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0522, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne013_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne013_001_Blizzard_00_hit.prefab"};
    static constexpr float LIFE_TIME = 3.0f;

    explicit cChaseBulletE0522(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    float m_lifeTime = 0;
};

// Type 056's shoot-out flash when it rushes: 3 s where it was entered.
class cChaseBulletE0561 : public cChaseBulletOf<cChaseBulletE0561> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0561, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/ne014_001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne014_001_Rush_01.prefab"};
    static constexpr float LIFE_TIME = 3.0f;

    explicit cChaseBulletE0561(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

    float m_lifeTime = 0;
};

} // namespace Tovrin1::Chase
