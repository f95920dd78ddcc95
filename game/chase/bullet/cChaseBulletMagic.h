#pragma once

// The magic projectiles: the ice shot (cChaseFreeze), the wind blade (cChaseKamaitachi) and the lightning strike
// (cChaseLightningStroke), complete projectiles any behaviour may fire (no code of the game fires them yet), and
// the ice shot's one user, boss 001's thunder ball (cChaseBullet0011, cChaseBulletBoss001.h). The ice shot is held
// while m_Wait is set (its rotating part grows in meanwhile), then flies to where the player is at its launch and
// on for half a second more; the strike waits, then rushes down the course to the player's row with its looping
// sound. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

// The ice shot's shape. T gives EFFPATH, kFiles, kRotating (the control child and its rotating part
// "Eff_Freeze_Bullet_Rotation_00"), kLooksAtPlayer, and kAttack with kDecel (NONE: no attack record).
template <class T> class cChaseIceShotOf : public cChaseBulletOf<T> {
public:
    static constexpr float BULLET_SCALE_WAIT = 1.0f;

    float m_Angle = 0;
    Obj<TavroEngine::Transform> m_BulletTrans;
    float m_ScaleCount = 0;
    float m_Scale = 1.0f;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    void LookAtPlayer();

protected:
    // BULLET_SPEED is the row's 1.0; no step of the flight reads it (the launch takes the distance to the player).
    explicit cChaseIceShotOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = 1.0f;
    }
};

class cChaseFreeze : public cChaseIceShotOf<cChaseFreeze> {
    TAVRO_SCRIPT_CLASS(cChaseFreeze, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/MagicSet/Freeze/Eff_Freeze_Bullet_00.prefab"};
    static constexpr bool kRotating = true;
    static constexpr bool kLooksAtPlayer = true;
    static constexpr eStageParamKind kAttack = eStageParamKind::NONE;
    static constexpr eStageParamKind kDecel = eStageParamKind::NONE;
    explicit cChaseFreeze(const Obj<TavroEngine::GameObject>& obj) : cChaseIceShotOf(obj) { preload(); }
};

class cChaseKamaitachi : public cChaseIceShotOf<cChaseKamaitachi> {
    TAVRO_SCRIPT_CLASS(cChaseKamaitachi, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/Enemy/Eff_Enemy_Behemoth_Attack_00.prefab"};
    static constexpr bool kRotating = false;
    static constexpr bool kLooksAtPlayer = true;
    static constexpr eStageParamKind kAttack = eStageParamKind::NONE;
    static constexpr eStageParamKind kDecel = eStageParamKind::NONE;
    explicit cChaseKamaitachi(const Obj<TavroEngine::GameObject>& obj) : cChaseIceShotOf(obj) { preload(); }
};

class cChaseLightningStroke : public cChaseBulletOf<cChaseLightningStroke> {
    TAVRO_SCRIPT_CLASS(cChaseLightningStroke, cChaseEnemy)
public:
    static inline const std::string EFFPATH;
    static constexpr std::array<const char*, 1> kFiles = {
        "Assets/ABResources/Chase/Effect/MagicSet/Thunder/Eff_Thunder_Demo_00.prefab"};
    static constexpr const char* LOOP_SE = "Assets/ABResources/Sound/Se/se_boss_magic_lightning_loop.wav";
    explicit cChaseLightningStroke(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float pz) override { StepCourseRush(pz); }
};

} // namespace Tovrin1::Chase
