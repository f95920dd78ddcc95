#pragma once

// The projectiles of boss 004, the formation rider: the spinning weapon thrown in a loop out to the player and back
// (0041, boss 003's blade loop, copying its flight time left to the boss), the caltrop lobbed onto the road that
// lands charged with lightning, grows and slides past the player (0042, counted on the boss while on the road; may
// paralyse), the split's smoke (0043), the bomb a body of the formation throws at the player's place (0044) and the
// thunder pillar it leaves (0045). The weapon and the caltrop measure the player's closest approach for the boss's
// dodge credit. Those that play the boss's sounds or write its fields (0041, 0042, 0045) enter only under boss 004
// (anything else gives null with nothing made, logged); every entry tests its template first and answers null with
// nothing made when it is missing. The boss behaviour constructs them with the stage object, enters them under the
// stage and registers what entered. Main thread only.

#include "game/chase/bullet/cChaseBulletBoss003.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS004_EFFECTS "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss002_Type002/"

class cChaseBullet0041 : public cChaseBulletBladeOf<cChaseBullet0041> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0041, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type002_Gun_00.prefab"};

    explicit cChaseBullet0041(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletBladeOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The caltrop: a lob from the entry height through TOP_Y to (tx, tz) in LIFE_SPAN1, never below BOTTOM_Y; on the
// road it grows to BULLET_SCALE in SCALE_TIME, slides back at BULLET_SPEED and ends below Z_LIMIT. While it is on the
// road (or flying) it counts in the boss's m_BulletCount, given back once however it ends.
class cChaseBullet0042 : public cChaseBulletOf<cChaseBullet0042> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0042, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type002_Makibishi_00.prefab"};
    float TOP_Y = 3.0f;
    float BOTTOM_Y = 0.5f;
    float LIFE_SPAN1 = 1.5f;
    float SCALE_TIME = 0.5f;
    cChaseInterpolate::EaseType EASE_TYPE = cChaseInterpolate::EaseType::EaseInOutQuad;
    float Z_LIMIT = 10.0f;
    float m_pA = 0;
    float m_pK = 0;

    explicit cChaseBullet0042(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    void UpdateEnemy(float px, float pz) override;
    void BulletDropped() override { GiveBackCount(); }
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }

private:
    void GiveBackCount();
    bool m_CountHeld = false;
    float m_Flight = 1.5f;
};

// The split's smoke: stands where the boss split, at the entry's scale, for BULLET_WAIT seconds.
class cChaseBullet0043 : public cChaseBulletOf<cChaseBullet0043> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0043, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type002_Rush_smoke_00.prefab"};

    explicit cChaseBullet0043(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_WAIT = 3.5f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
};

// The bomb at the player: a lob to (tx, tz) in LIFE_SPAN1 that leaves the thunder pillar there (its BULLET_SPEED),
// turns invisible at LIFE_SPAN2 and ends once both have passed.
class cChaseBullet0044 : public cChaseBulletOf<cChaseBullet0044> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0044, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type002_Mine_00.prefab"};
    float TOP_Y = 3.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;

    explicit cChaseBullet0044(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    void UpdateEnemy(float px, float pz) override;
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }

private:
    float m_Flight = 1.5f;
};

// The thunder pillar: record NA on the road (height 0) for LIFE_SPAN seconds, drifting back at BULLET_SPEED.
class cChaseBullet0045 : public cChaseBulletOf<cChaseBullet0045> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0045, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS004_EFFECTS;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss002_Type002_ThunderPillar_00.prefab"};

    explicit cChaseBullet0045(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 30.0f;
        LIFE_SPAN = 10.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
