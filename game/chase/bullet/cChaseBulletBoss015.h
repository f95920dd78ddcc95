#pragma once

// The projectiles of boss 015, the fire demon: a falling fireball (0154) that leaves a fire wall (0155) where it
// passes 0.5, the fire wall of near attack A (0155, tagged by the boss), the mark where the boss rises out of the
// road (0156), the fan's big fireballs (0157), each leaving a fire point (0152) that races down the course to 10
// behind the player's row; and two that no attack fires (0151, an aimed shot; 0153, a dash wave). None links to the
// boss or counts itself; the sounds are boss 015's own (SE_FIREBALL_HIT, SE_FIREPILLAR, SE_FIREWALL_LOOP), played only
// under boss 015. Every entry tests its template first and answers null with nothing made. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss015Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS008_1_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss008_Type001/"

// The shape every one of the seven shares: the template of its row, its entry's place (y raised by kRaiseY).
template <class T> class cChaseBullet015Of : public cChaseBulletOf<T> {
public:
    static inline const std::string EFFPATH = TAVRO_BOSS008_1_PATH;
    // m_ScaleCount's start; it only counts while a class has an m_BulletTrans to grow.
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    float m_ScaleCount = 0;
    Obj<TavroEngine::Transform> m_BulletTrans;

protected:
    explicit cChaseBullet015Of(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) { T::preload(); }
    // The standard spawn: template, the attack record when the class tags itself, parent, place, control child.
    Obj<TavroEngine::GameObject> Spawn(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    // Boss 015's behaviour when it is the stage's boss, for its sounds; none otherwise.
    Obj<cBoss015Behaviour> Boss() const;
    void PlayBossSe(const System::String cBoss015Behaviour::*se, const Obj<TavroEngine::GameObject>& at) const;
};

class cChaseBullet0151 : public cChaseBullet015Of<cChaseBullet0151> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0151, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_Attack_00.prefab"};
    static constexpr bool kTagged = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_D;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_D;
    static constexpr float kRaiseY = 0.0f;
    float m_Angle = 0;
    explicit cChaseBullet0151(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) { BULLET_SPEED = 1.5f; }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle, const Obj<cBoss015Behaviour>& beh);
    void UpdateEnemy(float px, float pz) override;
    void LookAtPlayer();
    // Switches the shot's smoke on or off; no attack of the boss asks for it.
    void SmokeEnabled(bool val);
};

class cChaseBullet0152 : public cChaseBullet015Of<cChaseBullet0152> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0152, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_FirePoint_00.prefab"};
    static constexpr bool kTagged = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_E;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_E;
    static constexpr float kRaiseY = 0.5f;
    static constexpr float LIMIT_Z = 10.0f;
    static constexpr float BULLET_SCALE_X = 1.0f;
    static constexpr float BULLET_SCALE_Z = 5.0f;
    explicit cChaseBullet0152(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) {
        LIFE_SPAN = 5.1f;
        BULLET_SPEED = 40.0f;
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    // Turns m_BulletTrans to the player's body; the fire point itself never calls it.
    void LookAtPlayer() { TurnToPlayer(m_BulletTrans); }
};

class cChaseBullet0153 : public cChaseBullet015Of<cChaseBullet0153> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0153, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_DashAttack_00.prefab"};
    static constexpr bool kTagged = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_B;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_B;
    static constexpr float kRaiseY = 0.0f;
    explicit cChaseBullet0153(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) {
        BULLET_SPEED = 15.0f;
        LIFE_SPAN = 5.0f;
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0154 : public cChaseBullet015Of<cChaseBullet0154> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0154, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_FireBall_00.prefab"};
    static constexpr bool kTagged = false;
    static constexpr eStageParamKind kKind = eStageParamKind::NONE;
    static constexpr eStageParamKind kDecel = eStageParamKind::NONE;
    static constexpr float kRaiseY = 0.0f;
    static constexpr float BOMB_Y = 0.5f;
    static constexpr float LIMIT_Y = -0.5f;
    float BULLET_SPEED_Y = 5.0f;
    float BULLET_GRAVITY = 5.0f;
    // The fire walls it left (one at most), for the tests.
    int32_t m_Walls = 0;
    // LIFE_SPAN (4.0) is set as it starts to fall and never counted down: it ends by its height alone.
    explicit cChaseBullet0154(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) { LIFE_SPAN = 4.0f; }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0155 : public cChaseBullet015Of<cChaseBullet0155> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0155, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_FireWall_01.prefab"};
    static constexpr bool kTagged = false;
    static constexpr eStageParamKind kKind = eStageParamKind::NONE;
    static constexpr eStageParamKind kDecel = eStageParamKind::NONE;
    static constexpr float kRaiseY = 0.5f;
    static constexpr float LIFE_SE = 1.8f;
    static constexpr float LIMIT_Z = 10.0f;
    static constexpr float BULLET_SCALE_X = 1.0f;
    static constexpr float BULLET_SCALE_Z = 5.0f;
    float m_SeCount = 0;
    // The wall stands: its BULLET_SPEED is 0 and its life LIFE_SPAN.
    explicit cChaseBullet0155(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) {
        LIFE_SPAN = 5.1f;
        BULLET_SPEED = 0.0f;
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0156 : public cChaseBullet015Of<cChaseBullet0156> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0156, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_GrandIn_00.prefab"};
    static constexpr bool kTagged = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_B;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_B;
    static constexpr float kRaiseY = 0.0f;
    explicit cChaseBullet0156(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) { LIFE_SPAN = 5.0f; }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0157 : public cChaseBullet015Of<cChaseBullet0157> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0157, cChaseEnemy)
public:
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss008_Type001_BigFireBall_00.prefab"};
    static constexpr bool kTagged = true;
    static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_E;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_E;
    static constexpr float kRaiseY = 0.0f;
    static constexpr float HORMING_RATE = 1.0f;
    static constexpr float BULLET_SCALE_X = 5.0f;
    static constexpr float BULLET_SCALE_Z = 10.0f;
    static constexpr float GRAVITY = 15.0f;
    static constexpr float EARTH_Y1 = 2.0f;
    static constexpr float EARTH_Y2 = -2.5f;
    float m_Angle = 0;
    float m_SpeedX = 0;
    float m_SpeedY = 0;
    Obj<TavroEngine::GameObject> m_SpawnObj;
    // LIFE_SPAN (5.0) is counted down with no effect: the fireball ends by its height alone.
    explicit cChaseBullet0157(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet015Of(obj) { LIFE_SPAN = 5.0f; }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle, float speedX, float speedY);
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
