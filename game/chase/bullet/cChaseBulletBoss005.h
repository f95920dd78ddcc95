#pragma once

// The projectiles of boss 005, the tank (boss 006 fires 0051, 0053 and 0055 as well): the shell lobbed from the gun
// battery (0051, with its shadow) that bursts where it lands (0052), the support machine flying down the course to
// depth 10 (0053), the support machine that first flies to TARGET_POSZ while sliding to the middle lane (0054), the
// shell lobbed close to the boss (0055) that leaves a ground fire in the middle lane (0056) drifting back past the
// player, and the aim mark at the player's place (0057). None tracks the player's approach. The burst, the machines
// and the fire play boss 005's sounds only when the stage's boss is boss 005 (under any other boss they are silent
// and otherwise the same). Every entry tests its template first and answers null with nothing made when it is
// missing. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS005_EFFECTS "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss003_Type001/"

// A shell: a lob from the entry height through TOP_Y to (tx, tz) in LIFE_SPAN1 that leaves T::Spawn (at T::SpawnAt)
// when it lands and goes at LIFE_SPAN2, flying on below the road in between. T::kKind and T::kDecel are its attack.
template <class T> class cChaseBulletShellOf : public cChaseBulletOf<T> {
public:
    float TOP_Y = 6.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletShellOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
    float m_Flight = 1.5f;
};

class cChaseBullet0052;
class cChaseBullet0056;

class cChaseBullet0051 : public cChaseBulletShellOf<cChaseBullet0051> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0051, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_Explosives_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_A;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;
    static constexpr bool kShadow = true;
    explicit cChaseBullet0051(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShellOf(obj) { preload(); }
    // The burst where the shell lands.
    void Spawn();
};

// The burst: record A on the road (height 0) for LIFE_SPAN 2.1 s.
class cChaseBullet0052 : public cChaseBulletOf<cChaseBullet0052> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0052, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_Explosives_Burst_00.prefab"};
    static constexpr float kLife = 2.1f;
    explicit cChaseBullet0052(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = kLife;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The support machine: record B flying from its entry to depth 10 in LIFE_SPAN seconds.
class cChaseBullet0053 : public cChaseBulletOf<cChaseBullet0053> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0053, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_SupportMachine_01.prefab"};
    explicit cChaseBullet0053(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 2.5f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The support machine in two phases: record NB to TARGET_POSZ in WAIT1 while sliding from its lane to lane 0, then to
// depth 10 in WAIT2.
class cChaseBullet0054 : public cChaseBulletOf<cChaseBullet0054> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0054, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_SupportMachine_01.prefab"};
    float TARGET_POSZ = 50.0f;
    float WAIT1 = 1.5f;
    float WAIT2 = 2.5f;
    float m_X0 = 0;
    explicit cChaseBullet0054(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0055 : public cChaseBulletShellOf<cChaseBullet0055> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0055, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_NearExplosives_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NA;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NA;
    static constexpr bool kShadow = false;
    explicit cChaseBullet0055(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShellOf(obj) { preload(); }
    // The ground fire, always in the middle lane.
    void Spawn();
};

// The ground fire: record NA at height 0.1 for LIFE_SPAN 10.5 s, drifting back at BULLET_SPEED 40.
class cChaseBullet0056 : public cChaseBulletOf<cChaseBullet0056> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0056, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_GroundFire_00.prefab"};
    static constexpr float kLife = 10.5f;
    static constexpr float kSpeed = 40.0f;
    explicit cChaseBullet0056(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = kLife;
        BULLET_SPEED = kSpeed;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The aim mark: record A on the road at the player's place for LIFE_SPAN 5 s; the boss moves it after the player.
class cChaseBullet0057 : public cChaseBulletOf<cChaseBullet0057> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0057, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss003_Type001_aim_00.prefab"};
    static constexpr float kLife = 5.0f;
    explicit cChaseBullet0057(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = kLife;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
