#pragma once

// The projectiles of boss 057 (the gun rider), from the Boss015_Type001 folder: the explosive (0571) thrown on an
// arc from the muzzle to the road, which reports once where it landed; the shock ring (0572) that spreads from that
// point and places the boss's bomb on a player on its line (a jump clears it; under auto play it makes the player
// jump); the fireball (0573) shot straight from the muzzle while the boss turns, counted in the boss's m_BulletNum.
// All three answer boss 057's fields: under another boss they do not enter (logged, nothing made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss057Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS057_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss015_Type001/"

class cChaseBullet0571 : public cChaseBulletOf<cChaseBullet0571> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0571, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_Explosives_00.prefab"};
    float TOP_Y = 3.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;
    explicit cChaseBullet0571(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    void UpdateEnemy(float px, float pz) override;
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
    // The arc through height y at 0 and 0 at 1 with its apex topY at -k: false where no such arc exists (a start
    // at or below the road, or at or above the apex).
    static bool Arc(float y, float topY, float& k, float& a);
    // The landing was reported (once).
    bool m_Reported = false;
};

class cChaseBullet0572 : public cChaseBulletOf<cChaseBullet0572> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0572, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_ShockWave_00.prefab"};
    static constexpr float DEFAULT_LIFE = 5.0f;
    float COLLISION_SCALE = 1.0f;
    float COLLISION_RADIUS = 0.5f;
    float SEMI_COLLISION_RADIUS = 1.5f;
    Obj<TavroEngine::GameObject> m_AnimObj;
    explicit cChaseBullet0572(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
    // The player's distance from the ring line: | |v| - radius |.
    static float LineDistance(const TavroEngine::Vector3& v, float radius);
};

class cChaseBullet0573 : public cChaseBulletOf<cChaseBullet0573> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0573, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS057_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss015_Type001_FireBall_00.prefab"};
    float BULLET_LIFE = 5.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0573(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        WALL_LIMIT = 2.7f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float ax, float az);
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS057_PATH

} // namespace Tovrin1::Chase
