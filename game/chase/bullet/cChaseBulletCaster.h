#pragma once

// The projectiles of enemy type 023 (the warping caster: warp flashes, the fire shot with its hit, the falling ice
// with its shadow and splinters) and of types 024 and 025 (the boss-class riders: the mine and the grenade thrown
// in arcs with their explosion, the laser drum and the tackle hit; the 025 classes are the 024 classes' twins on
// the type-025 behaviour). Fired by the types' behaviours (mbChaseEnemy023 to 025), which construct them with the
// stage object, enter them and register them with the stage. Main thread only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"
#include "game/chase/bullet/cChaseBulletRimefall.h"
#include "game/chase/enemybehaviours/mbChaseEnemyRiders.h"

namespace Tovrin1::Chase {

#define TAVRO_NE_023 TAVRO_NE_PATH("ne008_002")

// ---- type 023 ----

// The warp flashes: a plain countdown of 3 s at a point pulled 10 % towards the player and 1.5 ahead of the firer.
template <class T> class cChaseBulletWarpOf : public cChaseBulletOf<T> {
public:
    float COEFFICIENT_POS_X = 0.9f;
    float OFFSET_POS_Z = -1.5f;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float) override { this->StepCountdownPlain(this->m_WaitCount); }

protected:
    explicit cChaseBulletWarpOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = 3.0f;
    }
};

class cChaseBulletE0231 : public cChaseBulletWarpOf<cChaseBulletE0231> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0231, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Warp_00.prefab"};
    explicit cChaseBulletE0231(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletWarpOf(obj) { preload(); }
};

class cChaseBulletE0232 : public cChaseBulletWarpOf<cChaseBulletE0232> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0232, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Warp_01.prefab"};
    explicit cChaseBulletE0232(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletWarpOf(obj) { preload(); }
};

// The fire shot: an aimed shot (pattern 2) that turns into its hit effect E0235 off the lanes or while the player
// is shown hit.
class cChaseBulletE0233 : public cChaseBulletOf<cChaseBulletE0233> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0233, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Fire_00.prefab"};
    explicit cChaseBulletE0233(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

// The shoot-out flash (plain countdown of 3 s, set at entry) and the fire's hit (two-step countdown of 5 s).
class cChaseBulletE0234 : public cChaseBulletOf<cChaseBulletE0234> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0234, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Fire_ShootOut_00.prefab"};
    explicit cChaseBulletE0234(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 3.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float) override { StepCountdownPlain(m_WaitCount); }
};

class cChaseBulletE0235 : public cChaseBulletOf<cChaseBulletE0235> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0235, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Fire_hit_00.prefab"};
    explicit cChaseBulletE0235(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 5.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float) override { StepCountdownTwoStep(LIFE_SPAN); }
};

// The falling ice (cChaseBulletRimefall.h): its shadow, its splinters and the ice, hurting with 023's second attack.
class cChaseBulletE0237 : public cChaseBulletRimeShadowOf<cChaseBulletE0237> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0237, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Rimefall_01.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_023_ATTACK2;
    explicit cChaseBulletE0237(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeShadowOf(obj) { preload(); }
};

class cChaseBulletE0238 : public cChaseBulletRimeSplinterOf<cChaseBulletE0238> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0238, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Rimefall_02.prefab"};
    static constexpr eStageParamKind kGroundAttack = eStageParamKind::ENEMY_023_ATTACK2;
    explicit cChaseBulletE0238(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimeSplinterOf(obj) { preload(); }
};

class cChaseBulletE0236
    : public cChaseBulletRimefallOf<cChaseBulletE0236, cChaseBulletE0237, cChaseBulletE0238, mbChaseEnemy023> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0236, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_023;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_002_Rimefall_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::ENEMY_023_ATTACK2;
    explicit cChaseBulletE0236(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRimefallOf(obj) { preload(); }
};

// ---- types 024 and 025 ----

// The explosion at an arc's end: a two-step countdown of 2 s; near-miss zones off; the firer's grenade sound.
template <class T, class B> class cChaseBulletBurstOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             Obj<B> beh);
    void UpdateEnemy(float, float) override { this->StepCountdownTwoStep(this->LIFE_SPAN); }

protected:
    explicit cChaseBulletBurstOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = 2.0f;
    }
};

// An arc throw (pattern 3) ending in T::Explosion with T::kExplosionAttack; with kReflects a weapon contact sends
// it back (pattern 4) towards its thrower, to explode there as the player's weapon.
template <class T, class B> class cChaseBulletArcOf : public cChaseBulletOf<T> {
public:
    Obj<B> m_Beh;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, TavroEngine::Vector3 v1,
                                             TavroEngine::Vector3 v2, TavroEngine::Vector3 v3, float time1, float time2,
                                             Obj<B> beh);
    void UpdateEnemy(float px, float pz) override;
    void SetReflect(bool wep) override;

protected:
    explicit cChaseBulletArcOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_LIMIT1 = 3.0f;
        this->LIFE_LIMIT2 = 2.0f;
        this->REFLECT_TOP_Y = 3.0f;
    }
};

// The laser drum: a course rush (wait 1.5 s, rate 0.8) under the firer's laser loop.
template <class T, class B> class cChaseBulletRiderDrumOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             Obj<B> beh);
    void UpdateEnemy(float, float pz) override { this->StepCourseRush(pz); }

protected:
    explicit cChaseBulletRiderDrumOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_WAIT = 1.5f;
        this->BULLET_SPEED = 0.8f;
    }
};

// The tackle hit: follows the stage's boss at its offset for 2 s (pattern 7); the firer adds the attack record.
template <class T, class B> class cChaseBulletTackleOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             Obj<B> beh);
    void UpdateEnemy(float, float) override { this->StepBossAnchored(this->LIFE_SPAN); }

protected:
    explicit cChaseBulletTackleOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = 2.0f;
    }
};

#define TAVRO_RIDER_CLASS(Class, Base, Behaviour, Folder, File)                                                        \
    class Class : public Base<Class, Behaviour> {                                                                      \
        TAVRO_SCRIPT_CLASS(Class, cChaseEnemy)                                                                         \
    public:                                                                                                            \
        using Beh = Behaviour;                                                                                         \
        static inline const std::string EFFPATH = Folder;                                                              \
        static constexpr std::array<const char*, 1> kFiles = {File};                                                   \
        explicit Class(const Obj<TavroEngine::GameObject>& obj) : Base<Class, Behaviour>(obj) { preload(); }           \
    }
#define TAVRO_ARC_CLASS(Class, Behaviour, Folder, File, ExplosionClass, Attack, Reflects)                              \
    class Class : public cChaseBulletArcOf<Class, Behaviour> {                                                         \
        TAVRO_SCRIPT_CLASS(Class, cChaseEnemy)                                                                         \
    public:                                                                                                            \
        using Beh = Behaviour;                                                                                         \
        using Explosion = ExplosionClass;                                                                              \
        static constexpr eStageParamKind kExplosionAttack = Attack;                                                    \
        static constexpr bool kReflects = Reflects;                                                                    \
        static inline const std::string EFFPATH = Folder;                                                              \
        static constexpr std::array<const char*, 1> kFiles = {File};                                                   \
        explicit Class(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletArcOf<Class, Behaviour>(obj) {           \
            preload();                                                                                                 \
        }                                                                                                              \
    }

#define TAVRO_NE_024 TAVRO_NE_PATH("ne009_001")
#define TAVRO_NE_025 TAVRO_NE_PATH("ne009_002")
#define TAVRO_TACKLE_HIT "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Attck_00/Eff_TackleHit_00.prefab"

TAVRO_RIDER_CLASS(cChaseBulletE0242, cChaseBulletBurstOf, mbChaseEnemy024, TAVRO_NE_024,
                  "Eff_ne009_001_Explosives_Burst_00.prefab");
TAVRO_RIDER_CLASS(cChaseBulletE0252, cChaseBulletBurstOf, mbChaseEnemy025, TAVRO_NE_025,
                  "Eff_ne009_001_Explosives_Burst_00.prefab");
TAVRO_ARC_CLASS(cChaseBulletE0241, mbChaseEnemy024, TAVRO_NE_024, "Eff_ne009_001_Boss_Mine_00.prefab",
                cChaseBulletE0242, eStageParamKind::ENEMY_024_ATTACK2, true);
TAVRO_ARC_CLASS(cChaseBulletE0243, mbChaseEnemy024, TAVRO_NE_024, "Eff_ne009_001_Grenadel_01.prefab", cChaseBulletE0242,
                eStageParamKind::ENEMY_024_ATTACK4, false);
TAVRO_ARC_CLASS(cChaseBulletE0251, mbChaseEnemy025, TAVRO_NE_025, "Eff_ne009_001_Boss_Mine_00.prefab",
                cChaseBulletE0252, eStageParamKind::ENEMY_025_ATTACK2, true);
TAVRO_ARC_CLASS(cChaseBulletE0253, mbChaseEnemy025, TAVRO_NE_025, "Eff_ne009_001_Grenadel_01.prefab", cChaseBulletE0252,
                eStageParamKind::ENEMY_025_ATTACK4, false);
TAVRO_RIDER_CLASS(cChaseBulletE0244, cChaseBulletRiderDrumOf, mbChaseEnemy024, TAVRO_NE_024,
                  "Eff_ne009_001_Boss_LaserDrum_00.prefab");
TAVRO_RIDER_CLASS(cChaseBulletE0245, cChaseBulletTackleOf, mbChaseEnemy024, "", TAVRO_TACKLE_HIT);
TAVRO_RIDER_CLASS(cChaseBulletE0255, cChaseBulletTackleOf, mbChaseEnemy025, "", TAVRO_TACKLE_HIT);

} // namespace Tovrin1::Chase
