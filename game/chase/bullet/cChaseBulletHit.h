#pragma once

// Chase objects that ride in the stage's projectile list without being attacks: the hit flashes (H001, and H002
// for a boss hit by the weapon or a burst, always at height 0), made by cChaseEnemy::SetHitEffect through the
// virtual entry; the player's magic shot (M001), thrown from the player in a high, randomly tilted arc to the boss,
// which takes 100 hit points but never below the boss's shield floor; and the sound carrier (cChaseBulletSE), which
// keeps a dying enemy's playing sounds alive after the enemy's object is gone. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

template <class T> class cChaseBulletFlashOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float, float) override { this->StepCountdownTwoStep(this->LIFE_SPAN); }

protected:
    explicit cChaseBulletFlashOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = 2.1f;
    }
};

class cChaseBulletH001 : public cChaseBulletFlashOf<cChaseBulletH001> {
    TAVRO_SCRIPT_CLASS(cChaseBulletH001, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {"Assets/ABResources/Chase/Effect/Hit/Eff_Hit_Demo_00.prefab"};
    static constexpr bool kGround = false;
    explicit cChaseBulletH001(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFlashOf(obj) { preload(); }
};

class cChaseBulletH002 : public cChaseBulletFlashOf<cChaseBulletH002> {
    TAVRO_SCRIPT_CLASS(cChaseBulletH002, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/Hit/Eff_Hit_BigType_00.prefab"};
    static constexpr bool kGround = true;
    explicit cChaseBulletH002(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFlashOf(obj) { preload(); }
};

class cChaseBulletM001 : public cChaseBulletOf<cChaseBulletM001> {
    TAVRO_SCRIPT_CLASS(cChaseBulletM001, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Eff_Fire_00.prefab"};
    static constexpr float BULLET_SPEED1 = 50.0f;
    static constexpr float BULLET_SPEED2 = 60.0f;
    static constexpr float TOP_Y1 = 6.0f;
    static constexpr float TOP_Y2 = 11.0f;
    static constexpr float ANGLE_RANGE = 60.0f;
    static constexpr float EARTH_Y = 0.5f;

    float m_BulletSpeed = 0;
    float m_X0 = 0;
    float m_Z0 = 0;
    float m_Angle = 0;
    float m_AngSin = 0;
    float m_AngCos = 1;
    float m_TopY = 0;
    float m_Gravity = 0;
    float m_LapTime = 0;
    float m_CycleTime = 0;
    float m_TotalTime = 0;
    Ref<cChaseEnemy> m_Boss;

    explicit cChaseBulletM001(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    // Null when the stage has no boss (the flight time needs it) or the template is missing.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    // The hit on arrival: the boss's hit points lose 100 down to the shield floor.
    void HitBoss();
};

class cChaseBulletSE : public cChaseBullet {
    TAVRO_SCRIPT_CLASS(cChaseBulletSE, cChaseEnemy)
public:
    explicit cChaseBulletSE(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet(obj) {}
    // Null (nothing made) when the enemy has no live object.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, Ref<cChaseEnemy> orgEnemy);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
