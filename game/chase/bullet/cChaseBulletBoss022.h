#pragma once

// The projectiles of boss 022 (the sword speaker), all from the Boss011_Type001 folder: the road crack (0220) and the
// ice wave (0223) that run down the road toward the player, the standing slash (0221), the shot aimed where the
// player was (0222), the dark balls (0224) that spread across the road, hover and rush, counting themselves on the
// boss and measuring the player's near miss, the black spot (0225) that raises a tornado (0226) after its delay.
// The dark ball and the tornado enter only under boss 022 and the aimed shot, the spot and the tornado only with
// their control child (the entry refuses, logged, with nothing made). Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss022Behaviour;
class cChaseWillRender;

namespace Tovrin1::Chase {

#define TAVRO_BOSS022_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss011_Type001/"

// The road crack and the ice wave: held while m_Wait, then running toward the player for kLife seconds.
template <class T> class cChaseBulletRunnerOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned

protected:
    explicit cChaseBulletRunnerOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = 0.8f;
    }
};

class cChaseBullet0220 : public cChaseBulletRunnerOf<cChaseBullet0220> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0220, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_FarAttack1_CrackFire_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::BOSS_ATTACK_A;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;
    static constexpr float LIFE_TIME = 5.0f;
    static constexpr bool kMoves = true;
    explicit cChaseBullet0220(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRunnerOf(obj) { preload(); }
};

class cChaseBullet0221 : public cChaseBulletRunnerOf<cChaseBullet0221> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0221, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_FarAttack2_Slash_00.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::BOSS_ATTACK_B;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_B;
    static constexpr float LIFE_TIME = 1.2f;
    static constexpr bool kMoves = false;
    explicit cChaseBullet0221(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRunnerOf(obj) { preload(); }
};

class cChaseBullet0223 : public cChaseBulletRunnerOf<cChaseBullet0223> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0223, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_Attack_Blizzadrd.prefab"};
    static constexpr eStageParamKind kAttack = eStageParamKind::BOSS_ATTACK_NA;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_NA;
    static constexpr float LIFE_TIME = 4.0f;
    static constexpr bool kMoves = true;
    explicit cChaseBullet0223(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletRunnerOf(obj) { preload(); }
};

class cChaseBullet0222 : public cChaseBulletOf<cChaseBullet0222> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0222, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_FarAttack3_Bullet_00.prefab"};
    static constexpr float LIFE_TIME = 4.0f;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    explicit cChaseBullet0222(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 0.8f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0224 : public cChaseBulletOf<cChaseBullet0224> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0224, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_ball_00.prefab"};
    static constexpr float LIFE_TIME = 4.0f;
    float BULLET_SPEED0 = 0.8f;
    float TARGET_X = 0;
    float TARGET_TIME = 0;
    std::vector<Ref<cChaseBullet0224>> m_Other; // not used
    float m_X0 = 0;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    Obj<TavroEngine::GameObject> m_Bomb;
    System::String WILL_RENDER_TARGET = u"Eff_Freeze_Bullet_04";
    Obj<cChaseWillRender> m_WillRender;
    explicit cChaseBullet0224(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 0.8f;
        BULLET_WAIT = 2.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

private:
    void Track();
};

class cChaseBullet0226;

class cChaseBullet0225 : public cChaseBulletOf<cChaseBullet0225> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0225, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_Stain_00.prefab"};
    float TORNADE_TIME = 0;
    float TORNADE_LIFE = 1.0f;
    float LIFE_TIME = 4.0f;
    float FADE_TIME = 1.0f;
    float m_TornadeTime = 0;
    float m_Scale = 1.0f;
    float m_X0 = 0;
    float m_Z0 = 0;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    // Whether the spot raised its tornado (for the boss's judgement, which waits on it).
    bool m_Raised = false;
    explicit cChaseBullet0225(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 0.8f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0226 : public cChaseBulletOf<cChaseBullet0226> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0226, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS022_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss011_Type001_Tornado_00.prefab"};
    float LIFE_TIME = 4.0f;
    float FADE_TIME = 1.0f;
    float COLLISION_OFF_TIME = 0.8f;
    Obj<TavroEngine::Transform> m_BulletTrans; // never assigned
    explicit cChaseBullet0226(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 0.8f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float scale);
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS022_PATH

} // namespace Tovrin1::Chase
