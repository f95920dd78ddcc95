#pragma once

// The behemoths' projectiles (bosses 012 and 013), as rows of two shapes written once:
//   the rushing wave (cChaseBulletWaveOf): on its first update it takes the speed that closes BULLET_SPEED of its
//     distance to the player's row each second and runs on for 1 / BULLET_SPEED + 0.5 s (1.75 s at 0.8); 012's
//     whirlwind 0120 and shock wave 0122 (held in place while m_Wait), 013's shock wave 0132 (its speed set by the
//     boss);
//   the comet (cChaseBulletCometOf): stands where it falls for 5 s while its "bomb" collision measures the player's
//     near miss for its boss's dodge judgement; 012's 0121 and 013's 0131. A comet reads its boss every frame: under
//     another boss (or none) it is not entered at all, logged.
// And boss 013's two fireballs that no attack fires (0130 bounces between the course walls, 0133 flies straight
// until it leaves the road). Every entry tests its template first and answers null with nothing made when it is
// missing. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

#define TAVRO_BOSS006_1_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type001/"
#define TAVRO_BOSS006_2_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss006_Type002/"

// T declares EFFPATH, kFiles, kKind, kDecel, kHeld (m_Wait holds it in its first state) and kFixedLife (the life
// does not follow BULLET_SPEED).
template <class T> class cChaseBulletWaveOf : public cChaseBulletOf<T> {
public:
    static constexpr float DEFAULT_SPEED = 0.8f;
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    float m_Angle = 0;
    Obj<TavroEngine::Transform> m_BulletTrans;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    // Switches the wave's smoke on or off; kept for a firer that wants a silent wave.
    void SmokeEnabled(bool val) { this->SetSmokeEmission(val); }

protected:
    explicit cChaseBulletWaveOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = DEFAULT_SPEED;
        T::preload();
    }
};

// T declares EFFPATH, kFiles, kKind, kDecel and kBoss (the boss number whose behaviour it reports to).
template <class T> class cChaseBulletCometOf : public cChaseBulletOf<T> {
public:
    static constexpr float LIFE_TIME = 5.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    Obj<TavroEngine::Transform> m_BulletTrans;

    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    // BULLET_SPEED (0.8) is the comet's listed speed; it stands where it falls and never reads it.
    explicit cChaseBulletCometOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->BULLET_SPEED = 0.8f;
        T::preload();
    }
};

#define TAVRO_BEHEMOTH_WAVE(N, PATH, FILE, HELD, FIXED)                                                                \
    class cChaseBullet##N : public cChaseBulletWaveOf<cChaseBullet##N> {                                               \
        TAVRO_SCRIPT_CLASS(cChaseBullet##N, cChaseEnemy)                                                               \
    public:                                                                                                            \
        static inline const std::string EFFPATH = PATH;                                                                \
        static constexpr std::array<const char*, 1> kFiles = {FILE};                                                   \
        static constexpr eStageParamKind kKind = eStageParamKind::BOSS_ATTACK_A;                                       \
        static constexpr eStageParamKind kDecel = eStageParamKind::BOSS_DECELERATION_A;                                \
        static constexpr bool kHeld = HELD;                                                                            \
        static constexpr bool kFixedLife = FIXED;                                                                      \
        explicit cChaseBullet##N(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletWaveOf(obj) {}                 \
    };

TAVRO_BEHEMOTH_WAVE(0120, TAVRO_BOSS006_1_PATH, "Eff_Boss006_Type001_Whirlwind_00.prefab", false, true)
TAVRO_BEHEMOTH_WAVE(0122, TAVRO_BOSS006_1_PATH, "Eff_Enemy_Gravemaw_Attack_00.prefab", true, true)
TAVRO_BEHEMOTH_WAVE(0132, TAVRO_BOSS006_2_PATH, "Eff_Boss006_Type002_Attack_00.prefab", false, false)

#undef TAVRO_BEHEMOTH_WAVE

#define TAVRO_BEHEMOTH_COMET(N, PATH, FILE, KIND, DECEL, BOSS)                                                         \
    class cChaseBullet##N : public cChaseBulletCometOf<cChaseBullet##N> {                                              \
        TAVRO_SCRIPT_CLASS(cChaseBullet##N, cChaseEnemy)                                                               \
    public:                                                                                                            \
        static inline const std::string EFFPATH = PATH;                                                                \
        static constexpr std::array<const char*, 1> kFiles = {FILE};                                                   \
        static constexpr eStageParamKind kKind = eStageParamKind::KIND;                                                \
        static constexpr eStageParamKind kDecel = eStageParamKind::DECEL;                                              \
        static constexpr int32_t kBoss = BOSS;                                                                         \
        explicit cChaseBullet##N(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletCometOf(obj) {}                \
    };

TAVRO_BEHEMOTH_COMET(0121, TAVRO_BOSS006_1_PATH, "Eff_Boss006_Type001_Comet00.prefab", BOSS_ATTACK_NC,
                     BOSS_DECELERATION_NC, 12)
TAVRO_BEHEMOTH_COMET(0131, TAVRO_BOSS006_2_PATH, "Eff_Boss006_Type002_Comet_00.prefab", BOSS_ATTACK_B,
                     BOSS_DECELERATION_B, 13)

#undef TAVRO_BEHEMOTH_COMET

// Boss 013's bouncing fireball: 30 a second down the course, turned by its angle, mirrored at the walls (+-2.7),
// bouncing between 1.0 and 3.0 over a cycle its start distance sets; LIFE_SPAN (6 s) once it moves. SPEED_Y and
// BULLET_CYCLE are its listed tuning values, which its flight does not read.
class cChaseBullet0130 : public cChaseBulletOf<cChaseBullet0130> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0130, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS006_2_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_BigFireBall_00.prefab"};
    static constexpr float TOP_Y = 2.0f;
    static constexpr float SPEED_Y = 10.0f;
    static constexpr float BULLET_CYCLE = 2.5f;
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    static constexpr float EARTH_Y = 1.0f;
    float m_Angle = 0;
    float m_Gravity = 0;
    float m_ScaleCount = 0;
    float m_LapTime = 0;
    float m_CycleTime = 0;
    Obj<TavroEngine::Transform> m_BulletTrans;

    explicit cChaseBullet0130(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        LIFE_SPAN = 6.0f;
        BULLET_SPEED = 30.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    void LookAtPlayer();
    void SmokeEnabled(bool val);
    // The lateral step with the walls' mirror: past +-WALL_LIMIT the position is mirrored inside and the speed turns.
    static float Mirror(float x, float& addX, float limit);
};

// Boss 013's straight fireball: BULLET_SPEED (3) a second along the course, a turned one faster across and along; a
// turned one ends only when it leaves the road sideways. A straight one never leaves the road, so it alone ends
// after MAX_LIFE.
class cChaseBullet0133 : public cChaseBulletOf<cChaseBullet0133> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0133, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS006_2_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss013_SmallFireBall_00.prefab"};
    static constexpr float BULLET_SCALE_X = 1.0f;
    static constexpr float BULLET_SCALE_Z = 5.0f;
    static constexpr float BULLET_SCALE_WAIT = 1.0f;
    static constexpr float MAX_LIFE = 10.0f;
    float m_Angle = 0;
    float m_ScaleCount = 0;
    Obj<TavroEngine::Transform> m_BulletTrans;

    explicit cChaseBullet0133(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 3.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float angle);
    void UpdateEnemy(float px, float pz) override;
    // Turns m_BulletTrans to the player's body; the fireball itself never calls it.
    void LookAtPlayer() { TurnToPlayer(m_BulletTrans); }
};

} // namespace Tovrin1::Chase
