#pragma once

// The projectiles of the winged drainers, bosses 047 (Boss012_Type002 folder) and 050 (Boss013_Type002), written
// once as shapes with a row per class:
// - the attack mark (0471, 0502): three timed phases of its animator, the middle one at RED_SPEED so that it fits
//   the attack; it stays where it was set, or follows the entity m_Parent;
// - the course wave (0472, 0501): held while m_Wait, then runs from its z to the player's row in 1 / BULLET_SPEED s
//   and 0.5 s beyond;
// - the drain shoot-out (0473, 0506): an effect that plays 2 s;
// - the drain hit (0474, 0504): sits on the player through its hit and linger phases; when its hit phase ends it
//   hands the damage it dealt to its boss (m_AbsorpVal) and releases the drain orb;
// - the drain orb (0475, 0505): flies from the player back to the boss on a curve, homing on the moving boss, and
//   stops when the boss has no hit points left;
// - 047's feather wing (0476): one of three wings of attack A2, its particles slowed after CHANGE_WAIT;
// - 050's tornado (0503): runs to the player's lane and row as they were at its release, counted in TornadeNum and
//   measuring the player's closest approach.
// The orb and the tornado read their boss's fields: they enter only with an owner (the stage's boss) of their class
// (logged, nothing made otherwise); the drain hit needs an owner, and under one of another class it only shows; the
// mark needs its animator and control child, the wing its control child. A phase timer that lands exactly on 0
// ends its phase. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"
#include "game/chase/stage/eStageParamKind.h"

#include <array>
#include <string>

class cBoss047Behaviour;
class cBoss050Behaviour;

namespace TavroEngine {
class Animator;
}

namespace Tovrin1::Chase {

template <class Self> class cChaseBulletMarkOf : public cChaseBulletOf<Self> {
public:
    float LIFE_TIME1 = 0.833333f;
    float LIFE_TIME2 = 1.0f;
    float LIFE_TIME3 = 0.166666f;
    float RED_SPEED = 1.0f;
    Ref<cChaseEnemy> m_Parent;
    Obj<TavroEngine::Animator> m_Anim;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { this->m_WaitCount = 0.001f; }

protected:
    explicit cChaseBulletMarkOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {}
};

template <class Self> class cChaseBulletCourseWaveOf : public cChaseBulletOf<Self> {
public:
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    // Never assigned: the wave moves its own object.
    Obj<TavroEngine::Transform> m_BulletTrans;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletCourseWaveOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->BULLET_SPEED = 5.0f;
    }
};

template <class Self> class cChaseBulletShootOutOf : public cChaseBulletOf<Self> {
public:
    // Set by nothing and read by nothing: the shoot-out keeps no owner.
    Obj<TavroEngine::GameObject> m_ParentObj;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletShootOutOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->LIFE_SPAN = 2.0f;
    }
};

template <class Self, class Beh, class Orb> class cChaseBulletDrainHitOf : public cChaseBulletOf<Self> {
public:
    float LIFE_TIME1 = 0.1f;
    float LIFE_TIME2 = 1.5f;
    float LIFE_TIME3 = 1.5f;
    float TARGET_Y = 0.75f;
    Obj<TavroEngine::GameObject> m_ParentObj;
    // The orb it released (null before the hit phase ends), for the tests.
    Ref<Orb> m_Orb;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletDrainHitOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {}
    void EndHit();
};

template <class Self, class Beh> class cChaseBulletDrainOrbOf : public cChaseBulletOf<Self> {
public:
    float TARGET_Y = 0.75f;
    Obj<TavroEngine::GameObject> m_ParentObj;
    TavroEngine::Vector3 m_SplinePivot, m_SplineStart, m_SplineEnd;
    Ref<cChaseEnemy> m_Boss;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletDrainOrbOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<Self>(obj) {
        this->LIFE_SPAN = 0.75f;
    }
    void AimAtBoss(const Beh& b);
};

#define TAVRO_BOSS047_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss012_Type002/"
#define TAVRO_BOSS050_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss013_Type002/"

class cChaseBullet0471 : public cChaseBulletMarkOf<cChaseBullet0471> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0471, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_NearAttack1_AttackMark_00.prefab"};
    explicit cChaseBullet0471(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletMarkOf(obj) { preload(); }
};

class cChaseBullet0472 : public cChaseBulletCourseWaveOf<cChaseBullet0472> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0472, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_FarAttack2_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_E;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_E;
    explicit cChaseBullet0472(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletCourseWaveOf(obj) { preload(); }
};

class cChaseBullet0473 : public cChaseBulletShootOutOf<cChaseBullet0473> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0473, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_Drain_ShootOut_00.prefab"};
    explicit cChaseBullet0473(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShootOutOf(obj) { preload(); }
};

class cChaseBullet0475 : public cChaseBulletDrainOrbOf<cChaseBullet0475, cBoss047Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0475, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_Drain_00.prefab"};
    explicit cChaseBullet0475(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrainOrbOf(obj) { preload(); }
};

class cChaseBullet0474 : public cChaseBulletDrainHitOf<cChaseBullet0474, cBoss047Behaviour, cChaseBullet0475> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0474, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_Drain_Hit_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_F;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_F;
    explicit cChaseBullet0474(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrainHitOf(obj) { preload(); }
};

class cChaseBullet0476 : public cChaseBulletOf<cChaseBullet0476> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0476, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS047_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss012_Type002_FarAttack1_Wing_00.prefab"};
    float PLAY_SPEED = 1.0f;
    float CHANGE_WAIT = 0.3f;
    float LIFE_TIME = 10.3f;
    explicit cChaseBullet0476(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0501 : public cChaseBulletCourseWaveOf<cChaseBullet0501> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0501, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type002_FarAttack2_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_B;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_B;
    explicit cChaseBullet0501(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletCourseWaveOf(obj) { preload(); }
};

class cChaseBullet0502 : public cChaseBulletMarkOf<cChaseBullet0502> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0502, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    // The lower-case "boss" is the file's own.
    static constexpr std::array<const char*, 1> kFiles = {"Eff_boss013_Type002_NearAttack1_AttackMark_00.prefab"};
    explicit cChaseBullet0502(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletMarkOf(obj) { preload(); }
};

class cChaseBullet0503 : public cChaseBulletOf<cChaseBullet0503> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0503, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type002_Tornado_00.prefab"};
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0503(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    void BulletDropped() override;

private:
    cBoss050Behaviour* Boss() const;
    void Uncount();
    bool m_InTornadeNum = false;
};

class cChaseBullet0505 : public cChaseBulletDrainOrbOf<cChaseBullet0505, cBoss050Behaviour> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0505, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type002_Drain_00.prefab"};
    explicit cChaseBullet0505(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrainOrbOf(obj) { preload(); }
};

class cChaseBullet0504 : public cChaseBulletDrainHitOf<cChaseBullet0504, cBoss050Behaviour, cChaseBullet0505> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0504, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    // The lower-case "hit" is the file's own.
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type002_Drain_hit_00.prefab"};
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_NB;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NB;
    explicit cChaseBullet0504(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrainHitOf(obj) { preload(); }
};

class cChaseBullet0506 : public cChaseBulletShootOutOf<cChaseBullet0506> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0506, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS050_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_Type002_Drain_ShootOut_00.prefab"};
    explicit cChaseBullet0506(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletShootOutOf(obj) { preload(); }
};

#undef TAVRO_BOSS047_PATH
#undef TAVRO_BOSS050_PATH

} // namespace Tovrin1::Chase
