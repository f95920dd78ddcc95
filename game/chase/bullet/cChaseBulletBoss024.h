#pragma once

// The projectiles of the winged bosses 024 and 025: the attack mark their near attack A puts on the road where the
// player is (0241 from the Boss012_Type001 folder, 0252 from Boss013_Type001: one shape, two templates), a warning
// with no hit of its own that plays its animation in three timed phases; and boss 025's wind wall (0251) that runs
// from the boss to the player's line in a fixed time whatever its starting distance. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

// The mark: LIFE_TIME1 shown, then the warning at RED_SPEED for LIFE_TIME2 / RED_SPEED, then LIFE_TIME3 at speed 1,
// then gone. A phase ends when its timer reaches 0 or below (exactly 0 ends it). The mark never moves.
template <class T> class cChaseBulletSwoopMarkOf : public cChaseBulletOf<T> {
public:
    float LIFE_TIME1 = 0.833333f;
    float LIFE_TIME2 = 1.0f;
    float LIFE_TIME3 = 0.166666f;
    float RED_SPEED = 1.0f;
    Obj<TavroEngine::Animator> m_Anim;
    explicit cChaseBulletSwoopMarkOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    // Ends the current phase in the next update.
    void KillSoon() { this->m_WaitCount = 0.001f; }
    // The phase timer: runs down while above 0; true when it then is 0 or below.
    static bool PhaseOver(float& t, float dt);

private:
    void SetAnimSpeed(float speed);
};

class cChaseBullet0241 : public cChaseBulletSwoopMarkOf<cChaseBullet0241> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0241, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_boss012_Type001_NearAttack1_AttackMark_00.prefab"};
    explicit cChaseBullet0241(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSwoopMarkOf(obj) { preload(); }
};

class cChaseBullet0252 : public cChaseBulletSwoopMarkOf<cChaseBullet0252> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0252, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_boss013_Type001_NearAttack1_AttackMark_00.prefab"};
    explicit cChaseBullet0252(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSwoopMarkOf(obj) { preload(); }
};

// The wind wall: held while m_Wait; released, it reaches the player's line (the update's pz) 1 / BULLET_SPEED
// seconds later and runs on for half a second. A speed of 0 or less would never arrive (and divides by it): such a
// wall goes on its first live update (logged).
class cChaseBullet0251 : public cChaseBulletOf<cChaseBullet0251> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0251, cChaseEnemy)
public:
    static inline const std::string EFFPATH = "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type001/";
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type001_FarAttack2_00.prefab"};
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    explicit cChaseBullet0251(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
