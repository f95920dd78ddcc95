#pragma once

// The projectiles of bosses 001 and 002 and the nice-dodge emitter. The emitter (cChaseBullet0000) is placed by the
// stage at the player when a dodge is rewarded and a tenth of a second later sends glowtide into the peakburst
// gauge. Boss 001 fires the held thunder balls (0011, the ice shot with an attack record), the laser drum (0012),
// the plasma grenade lob (0013) that leaves a sliding blast (0014), and the mine that opens into a net (0015);
// boss 002 the mine lob (0021) with its shock wave at the road's centre (0023), the double drum (0022) and the
// second mine (0024) with its thunder spark (0025). The boss behaviours construct them with the stage object,
// enter them under the map root and register them. The drums play their boss's sounds through the boss link
// (cBossBulletLink of boss 1 or 2); under no boss, or another boss, they are silent. Main thread only.

#include "game/chase/bullet/cChaseBulletMagic.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS_PATH(folder) "Assets/ABResources/Chase/Effect/Enemy/Boss/" folder "/"

class cChaseBullet0000 : public cChaseBullet {
    TAVRO_SCRIPT_CLASS(cChaseBullet0000, cChaseEnemy)
public:
    explicit cChaseBullet0000(const Obj<TavroEngine::GameObject>& obj) : cChaseBullet(obj) {}
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float wait, float energy, int32_t particle);
    void UpdateEnemy(float px, float pz) override;

    int32_t ENERGY_PARTICLE = 4;
    float ENERGY_NUM = 4.0f;
};

class cChaseBullet0011 : public cChaseIceShotOf<cChaseBullet0011> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0011, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS_PATH("Boss001_Type001");
    static constexpr std::array<const char*, 1> kFiles = {"Thunder/Eff_Boss001_Type001_Thunder_Bullet_00.prefab"};
    static constexpr bool kRotating = true;
    static constexpr bool kLooksAtPlayer = false;
    static constexpr eStageParamKind kAttack = eStageParamKind::BOSS_ATTACK_A;
    static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;
    explicit cChaseBullet0011(const Obj<TavroEngine::GameObject>& obj) : cChaseIceShotOf(obj) { preload(); }
};

// A laser drum: a course rush (wait 1.5 s, rate 1.2) with the boss's shot and loop sounds at entry.
template <class T> class cChaseBulletDrumOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float, float pz) override { this->StepCourseRush(pz); }

protected:
    explicit cChaseBulletDrumOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = 1.2f;
        this->BULLET_WAIT = 1.5f;
    }
};

class cChaseBullet0012 : public cChaseBulletDrumOf<cChaseBullet0012> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0012, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS_PATH("Boss001_Type001");
    static constexpr std::array<const char*, 1> kFiles = {"LaserDrum/Eff_Boss001_Type001_LaserDrum_00.prefab"};
    static constexpr int32_t kBoss = 1;
    explicit cChaseBullet0012(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrumOf(obj) { preload(); }
};

class cChaseBullet0022 : public cChaseBulletDrumOf<cChaseBullet0022> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0022, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS_PATH("Boss001_Type002");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss001_Type002_DoubleLaserDrum_00.prefab"};
    static constexpr int32_t kBoss = 2;
    explicit cChaseBullet0022(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletDrumOf(obj) { preload(); }
};

// The speed field of a lob or slider row: BOMB_SPEED where the row names its speed so (boss 002's mine and its
// shock wave), BULLET_SPEED otherwise. A firer sets it by that name; the lob hands it on to its slider.
template <class C> constexpr bool HasBombSpeed() {
    return requires(C & c) {
        c.BOMB_SPEED;
    };
}
template <class C> float& RowSpeed(C& c) {
    if constexpr (HasBombSpeed<C>())
        return c.BOMB_SPEED;
    else
        return c.BULLET_SPEED;
}

// A slider: sweeps toward (and past) the player's row at its speed constant for LIFE_SPAN seconds.
template <class T> class cChaseBulletSliderOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletSliderOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        if constexpr (!HasBombSpeed<T>())
            this->BULLET_SPEED = 30.0f;
        this->LIFE_SPAN = T::kLife;
    }
};

#define TAVRO_CHASE_SLIDER(Class, Folder, File, Attack, Decel, Life, ...)                                              \
    class Class : public cChaseBulletSliderOf<Class> {                                                                 \
        TAVRO_SCRIPT_CLASS(Class, cChaseEnemy)                                                                         \
    public:                                                                                                            \
        static inline const std::string EFFPATH = TAVRO_BOSS_PATH(Folder);                                             \
        static constexpr std::array<const char*, 1> kFiles = {File};                                                   \
        static constexpr eStageParamKind kAttack = Attack;                                                             \
        static constexpr eStageParamKind kDecel = Decel;                                                               \
        static constexpr float kLife = Life;                                                                           \
        __VA_ARGS__                                                                                                    \
        explicit Class(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletSliderOf<Class>(obj) { preload(); }      \
    }

TAVRO_CHASE_SLIDER(cChaseBullet0014, "Boss001_Type001", "Eff_Boss001_Type001_PlasmaGrenade_01.prefab",
                   eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA, 10.0f);
TAVRO_CHASE_SLIDER(cChaseBullet0023, "Boss001_Type002", "Eff_Boss001_Type002_ShockWave_00.prefab",
                   eStageParamKind::BOSS_ATTACK_NA, eStageParamKind::BOSS_DECELERATION_NA, 2.1f,
                   float BOMB_SPEED = 30.0f;);
TAVRO_CHASE_SLIDER(cChaseBullet0025, "Boss001_Type002", "Eff_Boss001_Type002_ThunderGrandSpark_00.prefab",
                   eStageParamKind::BOSS_ATTACK_A, eStageParamKind::BOSS_DECELERATION_A, 10.0f);

// The height curve of the lobs and the mine: y at rate 0, TOP_Y at its apex, 0 at rate 1. A start at or below the
// road (or at or above the apex) has no such curve: it is taken at LOB_MIN_Y (or LOB_MIN_Y below TOP_Y); any start
// between the two stays as it is.
struct cChaseLobCurve {
    static constexpr float LOB_MIN_Y = 0.1f;
    static float StartHeight(float y, float topY);
    static void Solve(float y, float topY, float& pK, float& pA);
};

// A lob: flies from (x, y, z) to (tx, 0, tz) in LIFE_SPAN1 on the height curve, leaves its slider T::Slider there
// (at the road's centre for kSliderAtCentre) and goes at LIFE_SPAN2.
template <class T> class cChaseBulletLobOf : public cChaseBulletOf<T> {
public:
    float TOP_Y = 3.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    float GetPosY(float rate) const { return TOP_Y + m_pA * (rate + m_pK) * (rate + m_pK); }
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletLobOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        if constexpr (!HasBombSpeed<T>())
            this->BULLET_SPEED = 30.0f;
    }
};

#define TAVRO_CHASE_LOB(Class, Folder, File, SliderClass, AtCentre, ...)                                               \
    class Class : public cChaseBulletLobOf<Class> {                                                                    \
        TAVRO_SCRIPT_CLASS(Class, cChaseEnemy)                                                                         \
    public:                                                                                                            \
        using Slider = SliderClass;                                                                                    \
        static inline const std::string EFFPATH = TAVRO_BOSS_PATH(Folder);                                             \
        static constexpr std::array<const char*, 1> kFiles = {File};                                                   \
        static constexpr bool kSliderAtCentre = AtCentre;                                                              \
        __VA_ARGS__                                                                                                    \
        explicit Class(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletLobOf<Class>(obj) { preload(); }         \
    }

TAVRO_CHASE_LOB(cChaseBullet0013, "Boss001_Type001", "Eff_Boss001_Type001_PlasmaGrenade_00.prefab", cChaseBullet0014,
                false);
TAVRO_CHASE_LOB(cChaseBullet0021, "Boss001_Type002", "Eff_Boss001_Type002_Mine_00.prefab", cChaseBullet0023, true,
                float BOMB_SPEED = 30.0f;);
TAVRO_CHASE_LOB(cChaseBullet0024, "Boss001_Type002", "Eff_Boss001_Type002_Mine_00.prefab", cChaseBullet0025, false);

// The mine that opens into the electromagnetic net at LIFE_SPAN1, settling at LAST_Y over its aim point.
class cChaseBullet0015 : public cChaseBulletOf<cChaseBullet0015, 2> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0015, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS_PATH("Boss001_Type001");
    static constexpr std::array<const char*, 2> kFiles = {"Eff_Boss001_Type001_Mine_00.prefab",
                                                          "Eff_Boss001_Type001_ElectromagneticNet_00.prefab"};
    float TOP_Y = 3.0f;
    float LAST_Y = 1.0f;
    float LIFE_SPAN1 = 1.5f;
    float LIFE_SPAN2 = 2.0f;
    float LIFE_SPAN3 = 2.0f;
    float m_pA = 0;
    float m_pK = 0;
    Obj<TavroEngine::Transform> m_Parent;

    explicit cChaseBullet0015(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float tx, float tz);
    float GetPosY(float rate) const;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
