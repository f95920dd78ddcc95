#pragma once

// The projectiles of boss 021 (the rider with the helicopter), all from the Boss010_Type001 folder: the homing ray
// ball (0211) that bursts (02111) where it meets the player or a side wall and, the first time in an attack, traps
// the player in a pyramid (02112) that rides with the player for 10 s; the row of mines (0212, the lob shape) that
// each leave a plasma grenade (0213, the slider shape) sliding back; the helicopter prop (0214), its rockets parked
// at the muzzles and fired at fixed points of the road (0215) with their bursts (0216), the hover point that follows
// the hull (0217), the danger markers that follow it and then stay (0218) and the machine-gun strafes fired at them
// (0219). The ray ball and the pyramid enter only under boss 021, and the pyramid only with its three parts (the
// entry refuses, logged, with nothing made). The helicopter and its followers end by KillSoon. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/chase/bullet/cChaseBulletBoss001.h"

#include <array>

class cBoss021Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS021_PATH TAVRO_BOSS_PATH("Boss010_Type001")

// The ends of the props and followers of the helicopter actions: the action asks them to finish at once.
class cChaseBulletKillSoon {
public:
    static void KillSoon(cChaseBullet& b) { b.m_WaitCount = 0.001f; }
};

class cChaseBullet0211 : public cChaseBulletOf<cChaseBullet0211, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0211, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss010_Type001_RayBall_00.prefab",
                                                          "Eff_Boss010_Type001_Bomb.prefab"};
    static constexpr float LIFE_LIMIT = 5.0f;
    static constexpr float WALL_LIMIT_X = 2.7f;
    static constexpr float Z_LIMIT = 15.0f;
    float RANGE_WIDTH = 0.3f;
    float HORMING_RATE = 1.0f;
    explicit cChaseBullet0211(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

private:
    cBoss021Behaviour* Boss() const;
};

class cChaseBullet02111 : public cChaseBulletOf<cChaseBullet02111> {
    TAVRO_SCRIPT_CLASS(cChaseBullet02111, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_RayBallHit_00.prefab"};
    explicit cChaseBullet02111(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 1.5f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet02112 : public cChaseBulletOf<cChaseBullet02112> {
    TAVRO_SCRIPT_CLASS(cChaseBullet02112, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_Pyramid_00.prefab"};
    float START_TIME = 1.0f;
    float LOOP_TIME = 7.0f;
    float END_TIME = 2.0f;
    std::array<Obj<TavroEngine::GameObject>, 3> m_Pyramid;
    explicit cChaseBullet02112(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

TAVRO_CHASE_SLIDER(cChaseBullet0213, "Boss010_Type001", "Eff_Boss010_Type001_PlasmaGrenade_01.prefab",
                   eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA, 10.0f);
TAVRO_CHASE_LOB(cChaseBullet0212, "Boss010_Type001", "Eff_Boss010_Type001_Mine_00.prefab", cChaseBullet0213, false);

class cChaseBullet0214 : public cChaseBulletOf<cChaseBullet0214> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0214, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_Heli.prefab"};
    explicit cChaseBullet0214(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { cChaseBulletKillSoon::KillSoon(*this); }
};

// The rocket burst: the slider shape at 40 a second, sounding the rocket shot under boss 021 when it enters.
class cChaseBullet0216 : public cChaseBulletSliderOf<cChaseBullet0216> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0216, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_RocketBurst_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::BOSS_ATTACK_A;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;
    static constexpr float kLife = 10.0f;
    explicit cChaseBullet0216(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSliderOf(obj) {
        BULLET_SPEED = 40.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
};

class cChaseBullet0215 : public cChaseBulletOf<cChaseBullet0215> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0215, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_Rocket_00.prefab"};
    float TOP_Y = 3.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float BULLET_Z = 40.0f;
    Obj<TavroEngine::Transform> m_Target;
    float m_Y0 = 0;
    explicit cChaseBullet0215(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        preload();
    }
    // Parking: an empty holder at the muzzle (no template), until m_Wait is cleared.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    // The launch toward (tx, 0, tz).
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    float GetPosY(float rate) const;
    void UpdateEnemy(float px, float pz) override;
};

// The hover point (0217) and the danger marker (0218, with its offset in the target's axes): they follow m_Target
// over the road; with none they keep their place. A target lost keeps the last position.
template <class T> class cChaseBulletFollowerOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::Transform> m_Target;
    TavroEngine::Vector3 m_Offset;
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { cChaseBulletKillSoon::KillSoon(*this); }

protected:
    explicit cChaseBulletFollowerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {}
};

class cChaseBullet0217 : public cChaseBulletFollowerOf<cChaseBullet0217> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0217, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_Hovering_00.prefab"};
    static constexpr bool kOffset = false;
    explicit cChaseBullet0217(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFollowerOf(obj) { preload(); }
};

class cChaseBullet0218 : public cChaseBulletFollowerOf<cChaseBullet0218> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0218, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_DangerMarker_00.prefab"};
    static constexpr bool kOffset = true;
    explicit cChaseBullet0218(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFollowerOf(obj) { preload(); }
};

class cChaseBullet0219 : public cChaseBulletOf<cChaseBullet0219> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0219, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS021_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss010_Type001_MachineGun_00.prefab"};
    explicit cChaseBullet0219(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void KillSoon() { cChaseBulletKillSoon::KillSoon(*this); }
};

#undef TAVRO_BOSS021_PATH

} // namespace Tovrin1::Chase
