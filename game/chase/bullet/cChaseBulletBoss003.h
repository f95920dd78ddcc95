#pragma once

// The projectiles of boss 003, the blade rider: the blade thrown in a loop out past the player and back (0031), the
// bomb lobbed in an arc (0032) that bursts where it lands (0033), the warning area marking the landing place (0034)
// and the wave of a body's rush in the split (0035). The blade and the burst measure the player's closest approach
// for the boss's dodge credit (its m_DistanceMin) in the road plane, 0 while the player takes damage; they play the
// boss's sounds, so they enter only under boss 003 (anything else gives null with nothing made, logged). Every entry
// tests its template first and answers null with nothing made when it is missing. The boss behaviour constructs them
// with the stage object, enters them under the stage and registers what entered. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/bullet/cChaseBulletHit.h"
#include "game/chase/runtime/cChaseInterpolate.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS003_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type001/"

// One step of boss 003's closest-approach tracking against the linked boss: with the player not invincible and the
// value above 0 (and `gate`), the distance in the road plane (lanes x L, depth x S); then 0 while the player is hit
// or a barrier took the hit.
void TrackBoss003Approach(cChaseBullet& shot, bool gate);

// The spinning blades of the blade riders (0031, 0041): the loop P0, M + W, P2, M - W, P0 (P2 the player's place at
// entry, M at ORBITAL_RATE of the way, W the side offset of ORBITAL_ASPECT x the distance / 2), a point list of
// SUVDIVISIONS per segment, eased with EASE_TYPE over ORBIT_WAIT / BULLET_SPEED seconds.
template <class T> class cChaseBulletBladeOf : public cChaseBulletOf<T> {
public:
    static constexpr float ORBIT_WAIT = 5.0f;
    float ORBITAL_RATE = 0.7f;
    float ORBITAL_ASPECT = 0.2f;
    int32_t SUVDIVISIONS = 40;
    cChaseInterpolate::EaseType EASE_TYPE = cChaseInterpolate::EaseType::EaseInOutQuad;
    float m_Distance = 1.0f;
    float m_WaitMax = 0;

    // The loop's point at `rate` of the flight (eased); the first point at 0 or below, the last at 1 or above. It
    // hides the arc pattern's GetPos, which the blades do not use.
    TavroEngine::Vector3 GetPos(float rate) const;

    // The blades load and release the hit flash with their own template: their hits show it.
    static void preload() {
        cChaseBulletOf<T>::preload();
        cChaseBulletH001::preload();
    }
    static void unload() {
        cChaseBulletOf<T>::unload();
        cChaseBulletH001::unload();
    }

protected:
    explicit cChaseBulletBladeOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = 3.0f;
    }
    // The loop from (x, y, z) to the player's place and back, and the flight time (a speed of 0 or less takes the
    // class's 3.0, logged by `who`).
    void BuildLoop(float x, float y, float z, const char* who);
};

// Boss 003's blade.
class cChaseBullet0031 : public cChaseBulletBladeOf<cChaseBullet0031> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0031, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS003_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type001_Gun_00.prefab"};

    explicit cChaseBullet0031(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletBladeOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0034;

// The bomb: a lobbed arc from the entry height through TOP_Y to the road in LIFE_SPAN2, moving back at BULLET_SPEED x
// LIFE_SPAN1 / LIFE_SPAN2; on landing its warning area fades and the burst (0033, scale BOMB_SCALE) takes its place.
class cChaseBullet0032 : public cChaseBulletOf<cChaseBullet0032> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0032, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS003_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type001_Mine_00.prefab"};
    float TOP_Y = 10.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float BOMB_SCALE = 1.0f;
    float m_LifeSpan = 0;
    float m_BulletScale = 0;
    float m_pA = 0;
    float m_pK = 0;
    Ref<cChaseBullet0034> m_Mark;

    explicit cChaseBullet0032(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 50.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
};

// The burst: attack B for BULLET_WAIT seconds at its landing place, measuring the player's approach.
class cChaseBullet0033 : public cChaseBulletOf<cChaseBullet0033> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0033, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS003_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type001_Explosives_Burst_00.prefab"};

    explicit cChaseBullet0033(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_WAIT = 3.5f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
};

// The warning area: stands LIFE_SPAN seconds at the landing place; fades out once its bomb has landed.
class cChaseBullet0034 : public cChaseBulletOf<cChaseBullet0034> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0034, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS003_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type001_WarningArea_00.prefab"};
    bool m_Fade = false;

    explicit cChaseBullet0034(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
};

// The rush wave: attack B standing BULLET_WAIT seconds where the rush began.
class cChaseBullet0035 : public cChaseBulletOf<cChaseBullet0035> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0035, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS003_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type001_Rush_00.prefab"};

    explicit cChaseBullet0035(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_WAIT = 3.5f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
