#pragma once

// The projectiles of boss 018 (the drone flyer), from the Boss009_Type002 folder.
//   0181, the light bit of attack A: flies along a curve through its start, control and end points (the end below
//        the road) at constant speed for LIFE_LIMIT1 seconds; where it passes downward through the road it leaves a
//        burst (0182) and its sign (0188) stops waiting.
//   0182, the bit's burst: counted in the boss's m_BulletNum and measuring the player's nearest approach for 1 s.
//   0183, the fan shot of attack B: thrown along its heading so that it is down at 0.3 when it reaches the player's
//        row; counted until it leaves the road or ends (10 s, or past LIMIT_Z).
//   0184, the light ball of attack C: falls from the hands; on the road it leaves the ring (0185) and sinks on.
//   0185, the ring: a row of the shock-ring shape (cChaseBulletShock.h) whose explosion on a hit player carries
//        attack C.
//   0186, the ground wave of attack D: runs sideways across the road for 3 s.
//   0187, the homing spark of attack E: hangs for STRAIGHT_TIME, then turns toward the ground under the player by at
//        most HORMING_LIMIT per second in sub-steps of MAX_DELTA; counted until it is removed, its collider off in
//        its last FADE_TIME.
//   0188, the burst sign of attack A: waits until its bit has burst or LIFE_TIME1 has passed, then fades.
// Every class but the sign reads boss 018's fields (sounds, counts, tunings): under another boss it does not enter
// (logged, nothing made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletShock.h"

namespace TavroEngine {
class Animator;
}

class cBoss018Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS018_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type002/"

// The near-miss step of the 018 projectiles that carry a collider (`bomb`): measured only while the collider is
// there and enabled and the player is not invincible; `flat` leaves the height out (the sparks').
void Boss018NearMiss(cChaseBullet& shot, const Obj<TavroEngine::GameObject>& bomb, bool flat);

class cChaseBullet0181 : public cChaseBulletOf<cChaseBullet0181> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0181, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_Bit_00.prefab"};
    static constexpr float BOMB_Y = 0.0f;
    // A bit whose path never passes down through the road (its end above it) is taken off this long after its flight
    // ends, its sign fading by its own timer.
    static constexpr float kNoBurstGrace = 0.5f;
    explicit cChaseBullet0181(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_LIMIT1 = 2.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1,
                                             const TavroEngine::Vector3& v2, const TavroEngine::Vector3& v3);
    void UpdateEnemy(float px, float pz) override;
    // Bursts this bit made (0 or 1), for the tests.
    int32_t m_Bursts = 0;
};

class cChaseBullet0182 : public cChaseBulletOf<cChaseBullet0182> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0182, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_BitBurst_00.prefab"};
    static constexpr float LIFE_SPAN = 1.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0182(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0183 : public cChaseBulletOf<cChaseBullet0183> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0183, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_Attack02_03.prefab"};
    static constexpr float LAND_Y = 0.3f, LIFE_SPAN = 10.0f, BULLET_SCALE_X = 1.0f, BULLET_SCALE_Z = 10.0f,
                           LIMIT_Z = 5.0f, LIMIT_X = 2.9f, FADE_TIME = 1.0f;
    static constexpr float WALL_Y = 2.5f; // not read
    float BULLET_SCALE_Y = 3.0f;
    float m_Angle = 0;
    Obj<TavroEngine::GameObject> m_Bomb;
    bool m_OutSide = false;
    explicit cChaseBullet0183(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0184 : public cChaseBulletOf<cChaseBullet0184> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0184, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_Attack03_01.prefab"};
    static constexpr float LAND_Y = 0.5f, LIFE_SPAN = 5.0f, BULLET_SCALE_Y = 1.5f, BULLET_SCALE_Z = 10.0f;
    static constexpr float BULLET_SCALE_X = 1.0f, LIMIT_Z = -3.0f, LIMIT_X = 2.7f; // not read
    float BULLET_SPEED1 = 5.0f;
    float BULLET_SPEED2 = 5.0f;
    float m_Angle = 0;
    // Rings this ball made (0 or 1), for the tests.
    int32_t m_Rings = 0;
    explicit cChaseBullet0184(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The ring is a row of the ring shape: two templates (the ring, the explosion placed on a hit player, which carries
// attack C), a ring radius of 2 per unit of its "anim" child's x scale, the boss's light-ball sound at the ring.
class cChaseBullet0185 : public cChaseBulletShockRingOf<cChaseBullet0185, cBoss018Behaviour, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0185, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss009_Type002_Attack03_02.prefab",
                                                          "Eff_Boss009_Type002_Bomb.prefab"};
    static constexpr int32_t kBoss = 18;
    static constexpr bool kHits = true;
    static constexpr bool kHitNeedsTemplate = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_C;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_C;
    explicit cChaseBullet0185(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShockRingOf(obj) {
        COLLISION_SCALE = 2.0f;
        preload();
    }
    void Linked(cBoss018Behaviour& b);
};

class cChaseBullet0186 : public cChaseBulletOf<cChaseBullet0186> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0186, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_Attack04_01.prefab"};
    static constexpr float LIFE_SPAN = 3.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0186(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 10.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0187 : public cChaseBulletOf<cChaseBullet0187> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0187, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_Attack05_01.prefab"};
    static constexpr float MAX_DELTA = 0.016666668f;
    static constexpr float LAND_Y = 0.0f; // not read
    float BULLET_DIR_Y = -0.5f;
    float STRAIGHT_TIME = 0.5f;
    float HORMING_LIMIT = 1.0f;
    float FADE_TIME = 1.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    float m_Angle = 0;
    bool m_Faded = false;
    float m_StraightCount = 0;
    explicit cChaseBullet0187(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 10.0f;
        LIFE_SPAN = 5.0f;
        WALL_LIMIT = 3.2f; // not read
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    void SetFade();
    void UpdateBullet(float deltaTime);
    void UpdateBulletDelta(float deltaTime);
    // The sub-steps a frame of `deltaTime` is split into: deltaTime / MAX_DELTA cut to a whole number, at least 1.
    static int32_t SubSteps(float deltaTime);
};

class cChaseBullet0188 : public cChaseBulletOf<cChaseBullet0188> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0188, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS018_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type002_BitBurstSign_00.prefab"};
    float LIFE_TIME1 = 0.833333f;
    float LIFE_TIME2 = 1.0f;
    Obj<TavroEngine::Animator> m_Anim; // not read
    // The sign's own stage manager beside the inherited one (which it hides here): the map root's at spawn, whatever
    // object the sign was made with. Nothing reads it.
    Obj<cMakeMap> m_MakeMap;
    Ref<cChaseBullet0181> m_Bit;
    explicit cChaseBullet0188(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

#undef TAVRO_BOSS018_PATH

} // namespace Tovrin1::Chase
