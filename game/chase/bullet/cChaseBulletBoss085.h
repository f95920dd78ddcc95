#pragma once

// The projectiles of boss 085 (the ice caster), from the Boss022_Type001 folder: the ice spike (0851) raised ring by
// ring in attack A's fan, standing (or sliding outwards) for 2 s; the ice spear (0852) that forms at the boss,
// circles it, aims, is made again high above the road and falls near where the player was at lock-on, then slides
// along the course, its near miss measured to its capsule's surface; the ice fall (0853) whose drop the effect
// plays, counted until it lands; the sword burst (0854), live for 1 s, then fading for 5 s. The spike, spear and
// block roll the freeze once a hit (or, for the spike and spear, a barrier) is seen. All four answer boss 085's
// fields: under another boss they do not enter (logged, nothing made). Counted projectiles give their count back
// once however they end. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss085Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS085_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss022_Type001/"

class cChaseBullet0851 : public cChaseBulletOf<cChaseBullet0851> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0851, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS085_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss022_Type001_FrozenNova_00.prefab"};
    static constexpr float LIMIT_Z = 5.0f;
    static constexpr float LAND_Y = 0.3f; // not read
    static constexpr float WALL_Y = 2.5f; // not read
    float m_Angle = 0;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0851(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        BULLET_SCALE = 1.0f;
        LIFE_SPAN = 2.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0852 : public cChaseBulletOf<cChaseBullet0852, 4> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0852, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS085_PATH;
    static constexpr std::array<const char*, 4> kFiles = {
        "Eff_Boss022_Type001_IceSpear_00.prefab", "Eff_Boss022_Type001_IceSpear_01.prefab",
        "Eff_Boss022_Type001_IceSpear_02.prefab", "Eff_Boss022_Type001_IceSpear_03.prefab"};
    static constexpr float LIFE_TIME = 5.0f;
    static constexpr float LIMIT_Z = 5.0f;
    static constexpr float LAND_Y = 0.01f;
    static constexpr float DIFF_MIN = 0.01f;
    // Not read: the spear's life is its phases, its size its control child's.
    static constexpr float BULLET_SCALE_X = 1.0f;
    static constexpr float BULLET_SCALE_Z = 10.0f;
    static constexpr float LIMIT_X = 2.9f;
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float WALL_Y = 2.5f;
    float ROT_SPEED = 100.0f;
    float OFFSET = 2.0f;
    float WAIT0 = 0.5f;
    float WAIT1 = 3.0f;
    float WAIT2 = 2.0f;
    float WAIT3 = 1.0f;
    float WAIT4 = 1.0f;
    float TOP_Y = 30.0f;
    float BOTTOM_Y = -0.2f;
    float AREA = 1.5f;
    float BULLET_SCALE_Y = 3.0f;
    float m_Angle = 0;
    float m_Time = 0;
    float m_X0 = 0, m_Z0 = 0;
    float m_PlayerX = 0, m_PlayerZ = 0;
    Obj<TavroEngine::GameObject> m_Bomb;
    Obj<TavroEngine::GameObject> m_ParentObj;
    // Counted in the boss's BulletCount while it circles (given back once).
    bool m_Circling = false;
    int32_t m_Impacts = 0;
    explicit cChaseBullet0852(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        BULLET_SCALE = 1.0f;
        LIFE_SPAN = 10.0f; // not read
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    void BulletDropped() override;
    void CheckCool();
    // The distance from a point q (in the capsule's local space) to the surface of a capsule along its y axis with
    // centre c, height and radius: at least DIFF_MIN.
    static float CapsuleDistance(const TavroEngine::Vector3& q, const TavroEngine::Vector3& c, float height,
                                 float radius);
};

class cChaseBullet0853 : public cChaseBulletOf<cChaseBullet0853> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0853, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS085_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss022_Type001_IceFall_00.prefab"};
    static constexpr float DEFAULT_LIFE = 6.0f;
    static constexpr float FALL_LIFE = 1.0f;
    static constexpr float DOSIN_WAIT = 1.2f;
    static constexpr float WALL_LIMIT = 2.7f; // not read
    float SHADOW_SIZE_A = 0.1f;
    float SHADOW_SIZE_B = 8.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    bool m_FallDone = false;
    float m_FallSpeed = 1.0f;
    explicit cChaseBullet0853(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float fallSpeed, float startTime);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

class cChaseBullet0854 : public cChaseBulletOf<cChaseBullet0854> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0854, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS085_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss022_Type001_IceSwordBurst_00.prefab"};
    static constexpr float FADE_TIME = 5.0f;
    static constexpr float LAND_Y = 0.3f; // not read
    static constexpr float WALL_Y = 2.5f; // not read
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0854(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 1.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS085_PATH

} // namespace Tovrin1::Chase
