#pragma once

// The projectiles of boss 065 (the fire flyer), from the Boss017_Type001 folder: the fire pillar (0651) that opens a
// hole on the road and erupts after its start time, striking (and counted) for 1.5 s and burning for 5.5 s; the
// attack mark (0652) laid at the player, its red phase played at the speed the boss gives; the ground fire (0653)
// that runs down the course at the player; the wind (0654), a harmless gust at the boss for 3 s. The pillar and the
// fire roll the burn once a hit is seen. The pillar and the fire answer boss 065's fields: under another boss they
// do not enter (logged, nothing made); counted ones give their count back once however they end. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss065Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS065_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss017_Type001/"

class cChaseBullet0651 : public cChaseBulletOf<cChaseBullet0651, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0651, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS065_PATH;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss017_Type001_FirePointHole_00.prefab",
                                                          "Eff_Boss017_Type001_FirePoint_00.prefab"};
    static constexpr float PILLAR_LIFE = 5.5f;
    static constexpr float COLLISION_LIFE = 1.5f;
    // Not read by the pillar (the wall limit and the boss camera's hold belong to other shots).
    static constexpr float WALL_LIMIT = 2.7f;
    static constexpr float DOSIN_WAIT = 1.2f;
    float SHADOW_SIZE_A = 0.1f;
    float SHADOW_SIZE_B = 8.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    float m_CollsionCount = 0;
    float m_Scale = 1.0f;
    explicit cChaseBullet0651(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale, float startTime);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

class cChaseBullet0652 : public cChaseBulletOf<cChaseBullet0652> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0652, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS065_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_boss017_Type001_AttackMark_00.prefab"};
    float LIFE_TIME1 = 0.833333f;
    float LIFE_TIME2 = 1.0f;
    float LIFE_TIME3 = 0.166666f;
    float RED_SPEED = 1.0f;
    Obj<TavroEngine::Animator> m_Anim;
    explicit cChaseBullet0652(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

class cChaseBullet0653 : public cChaseBulletOf<cChaseBullet0653> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0653, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS065_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss017_Type001_GroundFirePoint_00.prefab"};
    static constexpr float BULLET_SCALE_WAIT = 1.0f; // not read: the flame keeps its size
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0653(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0654 : public cChaseBulletOf<cChaseBullet0654> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0654, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS065_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_boss017_Type001_AttackWind_00.prefab"};
    static constexpr float LIFE_TIME = 3.0f;
    explicit cChaseBullet0654(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

#undef TAVRO_BOSS065_PATH

} // namespace Tovrin1::Chase
