#pragma once

// The projectiles of the flying bosses 007 (fire) and 008 (ice). Boss 007 lays fire walls that wait and then rush
// back past the player (0071; 008's ice wall 0081 is the same row), a fire wall that stands a while (0072) and a
// low fire wave that runs out at an angle and sinks to the road (0073). The boss behaviours construct them with the
// stage object, enter them under the stage, add the attack records they carry and register them. Every entry tests
// its template first and answers null with nothing made when it is missing. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS004_PATH(folder) "Assets/ABResources/Chase/Effect/Enemy/Boss/" folder "/"

// A wall that stands WAIT_TIME at its entry depth, then rushes back at BULLET_SPEED and ends below WALL_LIMIT_Z.
template <class T> class cChaseBulletWallRushOf : public cChaseBulletOf<T> {
public:
    static constexpr float WALL_SPEED = -50.0f;
    static constexpr float WAIT_TIME = 0.5f;
    static constexpr float WALL_LIMIT_Z = -10.0f;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletWallRushOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = WALL_SPEED;
    }
};

class cChaseBullet0071 : public cChaseBulletWallRushOf<cChaseBullet0071> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0071, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type001_FireWall_00.prefab"};
    explicit cChaseBullet0071(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletWallRushOf(obj) { preload(); }
};

class cChaseBullet0081 : public cChaseBulletWallRushOf<cChaseBullet0081> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0081, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type002");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type002_IceWall_00.prefab"};
    explicit cChaseBullet0081(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletWallRushOf(obj) { preload(); }
};

// An effect that stands where it entered for its life (two-step countdown): 0072's fire wall, 0084's launch flash.
template <class T> class cChaseBulletStandOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float, float) override { this->StepCountdownTwoStep(T::kLife); }

protected:
    explicit cChaseBulletStandOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
};

class cChaseBullet0072 : public cChaseBulletStandOf<cChaseBullet0072> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0072, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type001_FireWall_01.prefab"};
    static constexpr float kLife = 6.0f;
    explicit cChaseBullet0072(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletStandOf(obj) {
        LIFE_SPAN = kLife;
        preload();
    }
};

// The low fire wave: runs out at `angle` degrees (0: straight back toward the player), sinking to BULLET_Y, and ends
// beyond lane +-WALL_LIMIT or below depth WALL_LIMIT_Z.
class cChaseBullet0073 : public cChaseBulletOf<cChaseBullet0073> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0073, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type001_NearFireWall_00.prefab"};
    static constexpr float BULLET_Y = 0.5f;
    static constexpr float WAVE_LIMIT = 5.7f;
    static constexpr float WALL_LIMIT_Z = -7.0f;
    float m_Angle = 0;

    explicit cChaseBullet0073(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        WALL_LIMIT = WAVE_LIMIT;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
