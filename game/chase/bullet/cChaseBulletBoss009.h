#pragma once

// The projectiles of boss 009, the scorpion machine: machine-gun impacts (0091) that count themselves on the boss and
// measure the player's near miss during their hit window, thunder rings (0092) that fan out from its tail and roll
// toward the player, explosives (0093) thrown in an arc that land together and each leave a ground fire (0094)
// sliding past the player. All link to boss 009's behaviour and take its rigid-body settings; under another boss
// they fly on unlinked (no settings, no count, no tracking). Every entry tests its template first and answers null
// with nothing made when it is missing. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS005_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss005_Type001/"

class cChaseBullet0091 : public cChaseBulletOf<cChaseBullet0091> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0091, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_MachineGun_00.prefab"};
    static constexpr float HIT_LIFE = 0.6f;
    static constexpr float LINGER = 1.4999999f;

    explicit cChaseBullet0091(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = LINGER;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0092 : public cChaseBulletOf<cChaseBullet0092> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0092, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_ThunderRing_00.prefab"};
    static constexpr float LAND_Y = 0.8f;
    static constexpr float RING_LIFE = 5.1f;
    static constexpr float BULLET_SCALE_X = 5.0f;
    static constexpr float BULLET_SCALE_Z = 50.0f;
    static constexpr float LIMIT_Z = 10.0f;
    float m_Angle = 0;

    explicit cChaseBullet0092(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = RING_LIFE;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0093 : public cChaseBulletOf<cChaseBullet0093> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0093, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_Explosives_00.prefab"};
    static constexpr float THROW_SCALE = 50.0f;
    float TOP_Y = 10.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_LifeSpan = 1.5f;
    float m_BulletScale = 25.0f;
    float m_Angle = 0;
    Obj<TavroEngine::GameObject> m_StandObj;
    float m_pA = 0;
    float m_pK = 0;

    explicit cChaseBullet0093(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle, float lap);
    TavroEngine::Vector3 GetPos(float rate) const {
        return TavroEngine::Vector3(0, TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK), 0);
    }
    void UpdateEnemy(float px, float pz) override;

private:
    void Move(float dt);
};

class cChaseBullet0094 : public cChaseBulletOf<cChaseBullet0094> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0094, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS005_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss005_Type001_GroundFire_00.prefab"};
    static constexpr float FIRE_SPEED = -90.0f;
    static constexpr float WALL_LIMIT_Z = -7.0f;

    explicit cChaseBullet0094(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = FIRE_SPEED;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
