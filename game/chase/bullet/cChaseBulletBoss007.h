#pragma once

// The projectiles of the flying bosses 007 (fire) and 008 (ice). Boss 007 lays fire walls that wait and then rush
// back past the player (0071; 008's ice wall 0081 is the same row), a fire wall that stands a while (0072) and a
// low fire wave that runs out at an angle and sinks to the road (0073). Boss 008 lobs ice balls (0082) that raise
// an ice pillar where they come down (0083, a chase enemy the player's fire orbium shatters), shows a launch flash
// with each (0084) and drops rows of falling ice (0085); the pillar and the falling ice measure the player's closest
// approach for the boss's dodge credit (its m_DistanceMin), 0 while the player takes damage. The boss behaviours
// construct them with the stage object, enter them under the stage, add the attack records they carry and register
// them. Every entry tests its template first and answers null with nothing made when it is missing. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS004_PATH(folder) "Assets/ABResources/Chase/Effect/Enemy/Boss/" folder "/"

// A wall that stands WAIT_TIME at its entry depth, then rushes back at BULLET_SPEED and ends below WALL_LIMIT_Z.
template <class T> class cChaseBulletWallRushOf : public cChaseBulletOf<T> {
public:
    static constexpr float WALL_SPEED = -50.0f;
    static constexpr float WAIT_TIME = 0.5f;
    static constexpr float WALL_LIMIT_Z = -10.0f;

    // The wall's own wait before its rush. It hides the family's countdown (cChaseEnemy::m_WaitCount) on purpose:
    // the wall counts no life, so that counter is left alone.
    float m_WaitCount = 0;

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

class cChaseBullet0084 : public cChaseBulletStandOf<cChaseBullet0084> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0084, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type002");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type002_NearEnemyBall_01.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    static constexpr float kLife = LIFE_TIME;
    explicit cChaseBullet0084(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletStandOf(obj) { preload(); }
};

// The closest approach of boss 008's form, one step: the player being hit sets 0 first; then, with the reference
// part live and the value above 0 (and `gate`), the distance from the part to the player across the road.
void TrackBoss008Approach(cChaseEnemy& shot, const Obj<TavroEngine::GameObject>& part, bool gate, float judgeY = 1e30f);

// The ice pillar: stands on the road drifting back at BULLET_SPEED for LIFE_TIME, measuring the player's approach;
// a fire orbium attack shatters it into its crash effect, which drifts on for LIFE_TIME.
class cChaseBullet0083 : public cChaseBulletOf<cChaseBullet0083, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0083, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type002");
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss004_Type002_NearIceWall_00.prefab",
                                                          "Eff_Boss004_Type002_NearIceWallCrash_00.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    // The child that gets the pillar's cChaseWillRender; a setting of each pillar, like its speed.
    System::String WILL_RENDER_TARGET = u"col";
    Obj<TavroEngine::GameObject> m_Emitter;

    explicit cChaseBullet0083(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 6.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void HitSignal(const Obj<cChaseCollision>& cc) override;
};

// The ice ball: a lob to (tx, tz), its height timed by LIFE_SPAN2 and its flight by LIFE_SPAN1; over its target it
// raises the pillar at PILLAR_Y, and it ends when it comes down.
class cChaseBullet0082 : public cChaseBulletOf<cChaseBullet0082> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0082, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type002");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type002_NearEnemyBall_00.prefab"};
    float TOP_Y = 6.0f;
    float PILLAR_Y = 0.1f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 1.6f;
    float m_pA = 0;
    float m_pK = 0;

    explicit cChaseBullet0082(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 6.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
    void UpdateEnemy(float px, float pz) override;
};

// The falling ice of a row: waits FALL_TIME, then falls (its effect starts) and lies for LIFE_TIME, measuring the
// player's approach in its first JUDGE_TIME; the middle ice of the row plays the row's sounds.
class cChaseBullet0085 : public cChaseBulletOf<cChaseBullet0085> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0085, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_PATH("Boss004_Type002");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss004_Type002_IceFall_00.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    static constexpr float JUDGE_Y = 3.0f;
    float FALL_TIME = 1.0f;
    float CRASH_TIME = 0.6f;
    float JUDGE_TIME = 0.7f;
    bool IS_CENTER = false;
    Obj<TavroEngine::GameObject> m_BombObj;

    explicit cChaseBullet0085(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
