#pragma once

// The projectiles of enemy types 028 (the fire beast) and 029 (the winged caster). 028 casts a homing fireball
// (E0281) with a muzzle flash (E0282) and an impact flash where it explodes (E0283). 029 marks the ground it is
// about to drain (E0291, following its enemy), shows a charge effect (E0294), sits a drain hit on the player's bike
// (E0292) and flies the drained life back to itself along a curve (E0293), handing the hit points it took to its
// behaviour. Fired by the types' behaviours (construct with the stage object, set the upper-case values, enter
// under the stage object's transform, cMakeMap::AddBullets); the stage updates them. Main thread only.

#include "game/chase/bullet/cChaseBulletNormalEnemy.h"

class mbChaseEnemy028;
class mbChaseEnemy029;

namespace Tovrin1::Chase {

#define TAVRO_NE_028 TAVRO_NE_PATH("ne011_001")
#define TAVRO_NE_029 TAVRO_NE_PATH("ne012_001")

// The fireball's flashes and 029's charge effect: timed effects counted from the update after their first (the
// charge's clock is set at its entry).
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0282, TAVRO_NE_028, "Eff_ne011_001_Fire_ShootOut_00.prefab",
                         eStageParamKind::NONE, 1, 5.0f, false, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0283, TAVRO_NE_028, "Eff_ne011_001_Fire_hit_00.prefab", eStageParamKind::NONE, 1,
                         5.0f, false, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0294, TAVRO_NE_029, "Eff_ne012_001_Drain_ShootOut.prefab", eStageParamKind::NONE,
                         3, 2.0f, false, false);

// The homing fireball: it turns towards the player by at most HORMING_RATE radians a second in a space where
// lanes are BULLET_SCALE_X and course units BULLET_SCALE_Z wide. It explodes into E0283 beyond a wall (+-2.7)
// without having come near the player, or near the player in a frame the player is shown hit; once near it flies
// on (m_hittedFire) until such a frame or its 4 s are over. Its "Bomb" child carries the type's attack.
class cChaseBulletE0281 : public cChaseBulletOf<cChaseBulletE0281, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0281, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_028;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_ne011_001_Fire_00.prefab", "Eff_ne011_001_Bomb.prefab"};
    float HORMING_RATE = 0.5f;
    float BULLET_SCALE_X = 1.0f;
    float BULLET_SCALE_Z = 1.0f;
    float m_Speed = 1.0f;
    Obj<TavroEngine::GameObject> m_ParentObj;
    float m_Radius = 0.5f;
    float m_TargetY = 0;
    bool m_hittedFire = false;

    explicit cChaseBulletE0281(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed, float scale);
    void UpdateEnemy(float px, float pz) override;

private:
    TavroEngine::Vector3 TargetOffset();
    void Explode(bool hit);
};

// The attack mark: follows its enemy (m_Parent) at its entry height for LIFE_TIME1, fades for LIFE_TIME2, ends.
class cChaseBulletE0291 : public cChaseBulletOf<cChaseBulletE0291> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0291, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_029;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne012_001_AttackMark_00.prefab"};
    float LIFE_TIME1 = 5.0f;
    float LIFE_TIME2 = 5.0f;
    Ref<cChaseEnemy> m_Parent;

    explicit cChaseBulletE0291(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { m_WaitCount = 0.001f; }
};

// The drain hit: sits at height 0.5 on the player and carries 029's drain attack; after LIFE_TIME1 it sends the
// drained life back (E0293), hands the points it took to the caster's m_AbsorpVal, and stays LIFE_TIME2 more.
class cChaseBulletE0292 : public cChaseBulletOf<cChaseBulletE0292> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0292, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_029;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne012_001_Drain_hit.prefab"};
    float LIFE_TIME1 = 0.1f;
    float LIFE_TIME2 = 1.5f;
    float LIFE_TIME3 = 1.5f;
    float TARGET_Y = 0.75f;
    Obj<TavroEngine::GameObject> m_ParentObj;

    explicit cChaseBulletE0292(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    // The position arguments are not used: the hit is where the player is.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

// The drained life's flight: a quadratic curve from the hit to TARGET_Y above its caster, bulging 5 up and up to 2
// sideways, its end following the caster; it ends after LIFE_SPAN or when the caster's hit points are gone.
class cChaseBulletE0293 : public cChaseBulletOf<cChaseBulletE0293> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0293, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_029;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne012_001_Drain.prefab"};
    float TARGET_Y = 0.75f;
    Obj<TavroEngine::GameObject> m_ParentObj;
    TavroEngine::Vector3 m_SplineStart;
    TavroEngine::Vector3 m_SplinePivot;
    TavroEngine::Vector3 m_SplineEnd;

    explicit cChaseBulletE0293(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 0.75f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
