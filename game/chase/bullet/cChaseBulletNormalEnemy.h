#pragma once

// The projectiles of the normal enemies 001 to 022: the thunder ball of enemies 001 and 003, the marks and blasts
// of enemy 004, the falling fire of 011 and 014, the bursts and warnings of 014 to 016 and the warp ice of 022.
// Fired by the enemies' logic objects or behaviours (construct with the stage object, set SPEED_DECELERATION or
// BULLET_SCALE, EntryDirect under the stage object's transform, cMakeMap::AddBullets); the stage updates them.
// None links to a boss. Shapes: aimed shots (E0011, E0222), falling fire (E0111, E0143), timed effects (the rest,
// one template: a class is its row of folder, file, attack kind, first state and life).

#include "game/chase/bullet/cChaseBullet.h"

namespace Tovrin1::Chase {

// A timed effect: it stays at its course position for LIFE_SPAN seconds (first state 1 starts the clock on its
// first update, first state 2 at once, first state 3 sets the clock at entry and its first update only switches the
// state, so a fresh effect can already be killed) and ends by the standard removal. T gives EFFPATH, kFiles, kAttack
// (NONE: no attack record), kFirstState, kLife, kGroundY (the y argument is not used: height 0) and kScaleControl
// (the control child takes BULLET_SCALE and is required); kStrictEnd (the strict end step: a life that reaches
// exactly 0 is not over, only one below 0 is; the effects their behaviours end themselves use it).
template <class T> class cChaseBulletTimedOf : public cChaseBulletOf<T> {
public:
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
    void UpdateEnemy(float px, float pz) override;
    // Ends the effect in its next update, when time is left.
    void Kill() {
        if (this->m_WaitCount > 0)
            this->m_WaitCount = 0.01f;
    }

protected:
    explicit cChaseBulletTimedOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = T::kLife;
    }
};

#define TAVRO_CHASE_TIMED_BULLET(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl)                 \
    TAVRO_CHASE_TIMED_BULLET_OF(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl, false, false)
#define TAVRO_CHASE_TIMED_BULLET_STRICT(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl)          \
    TAVRO_CHASE_TIMED_BULLET_OF(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl, true, false)
// The same with the untyped template load (kUntypedLoad).
#define TAVRO_CHASE_TIMED_BULLET_UNTYPED(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl)         \
    TAVRO_CHASE_TIMED_BULLET_OF(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl, false, true)
#define TAVRO_CHASE_TIMED_BULLET_OF(Class, Folder, File, Attack, FirstState, Life, GroundY, ScaleControl, Strict,      \
                                    Untyped)                                                                           \
    class Class : public cChaseBulletTimedOf<Class> {                                                                  \
        TAVRO_SCRIPT_CLASS(Class, cChaseEnemy)                                                                         \
    public:                                                                                                            \
        static inline const std::string EFFPATH = Folder;                                                              \
        static constexpr std::array<const char*, 1> kFiles = {File};                                                   \
        static constexpr eStageParamKind kAttack = Attack;                                                             \
        static constexpr int32_t kFirstState = FirstState;                                                             \
        static constexpr float kLife = Life;                                                                           \
        static constexpr bool kGroundY = GroundY;                                                                      \
        static constexpr bool kScaleControl = ScaleControl;                                                            \
        static constexpr bool kStrictEnd = Strict;                                                                     \
        static constexpr bool kUntypedLoad = Untyped;                                                                  \
        explicit Class(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletTimedOf<Class>(obj) { preload(); }       \
    }

#define TAVRO_NE_PATH(folder) "Assets/ABResources/Chase/Effect/Enemy/NormalEnemy/" folder "/"

TAVRO_CHASE_TIMED_BULLET_UNTYPED(cChaseBulletE0041, TAVRO_NE_PATH("ne002_001"), "Eff_ne002_001_DestructMark_00.prefab",
                                 eStageParamKind::NONE, 2, 5.0f, true, false);
TAVRO_CHASE_TIMED_BULLET_UNTYPED(cChaseBulletE0042, TAVRO_NE_PATH("ne002_001"), "Eff_ne002_001_Destruct_00.prefab",
                                 eStageParamKind::ENEMY_004_ATTACK1, 2, 5.0f, true, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0141, TAVRO_NE_PATH("ne005_001"), "Eff_en005_001_Burst_01.prefab",
                         eStageParamKind::NONE, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0142, TAVRO_NE_PATH("ne005_001"), "Eff_ne005_001_Destruct_02.prefab",
                         eStageParamKind::ENEMY_014_ATTACK1, 1, 4.0f, false, true);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0144, TAVRO_NE_PATH("ne005_001"), "Eff_en005_001_BigBurst_02.prefab",
                         eStageParamKind::ENEMY_014_ATTACK3, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET(cChaseBulletE0145, TAVRO_NE_PATH("ne005_001"), "Eff_en005_001_BigBurst_02.prefab",
                         eStageParamKind::ENEMY_014_ATTACK5, 1, 4.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_UNTYPED(cChaseBulletE0221, TAVRO_NE_PATH("ne008_001"), "Eff_ne008_001_WarpIce_Warp_00.prefab",
                                 eStageParamKind::NONE, 1, 1.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_UNTYPED(cChaseBulletE0223, TAVRO_NE_PATH("ne008_001"), "Eff_ne008_001_WarpIce_Hit_00.prefab",
                                 eStageParamKind::NONE, 1, 1.0f, false, false);
TAVRO_CHASE_TIMED_BULLET_UNTYPED(cChaseBulletE0224, TAVRO_NE_PATH("ne008_001"),
                                 "Eff_ne008_001_WarpIce_Warp_Later_00.prefab", eStageParamKind::NONE, 1, 1.0f, false,
                                 false);

// The thunder ball of enemies 001 and 003: aimed at the player on its first update, flies for 5 s or until it
// leaves the road, leaves nothing behind. The enemy sets SPEED_DECELERATION before entry.
class cChaseBulletE0011 : public cChaseBulletOf<cChaseBulletE0011> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0011, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne001_001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne001_001_ThunderBall_00.prefab"};
    static constexpr float BULLET_SCALE_X = 5.0f;
    static constexpr float BULLET_SCALE_Z = 50.0f;

    explicit cChaseBulletE0011(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed, float scale);
    void UpdateEnemy(float px, float pz) override;

    float m_Speed = 1.0f;
};

// The warp ice bullet of enemy 022: an aimed shot (pattern 2) at m_Speed world units a second that shatters into
// E0223 when it leaves the road or the player is shown hit.
class cChaseBulletE0222 : public cChaseBulletOf<cChaseBulletE0222> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0222, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne008_001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne008_001_WarpIce_Bullet_00.prefab"};

    explicit cChaseBulletE0222(const Obj<TavroEngine::GameObject>& obj);
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float speed, float scale);
    void UpdateEnemy(float px, float pz) override;

    float m_Speed = 1.0f;
};

// Falling fire: sinks to TOP_Y while it runs down the course at BULLET_SPEED and slides across to meet the
// player's lane at the player's row. Fired from the player's own row it falls straight (no lateral slide).
template <class T> class cChaseBulletFallingFireOf : public cChaseBulletOf<T> {
public:
    static constexpr float TOP_Y = 1.1f;
    static constexpr float BULLET_SPEEDY = 2.0f;
    void UpdateEnemy(float px, float pz) override;

protected:
    explicit cChaseBulletFallingFireOf(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf<T>(obj) {
        this->LIFE_SPAN = 6.0f;
        this->BULLET_SPEED = T::kSpeed;
    }
    Obj<TavroEngine::GameObject> Enter(const Obj<TavroEngine::Transform>& parent, float x, float y, float z);
};

class cChaseBulletE0111 : public cChaseBulletFallingFireOf<cChaseBulletE0111> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0111, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne004_001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_ne004_001_Fire_00.prefab"};
    static constexpr float kSpeed = 10.0f;
    static constexpr eStageParamKind kAttack = eStageParamKind::ENEMY_011_ATTACK2;
    explicit cChaseBulletE0111(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFallingFireOf(obj) { preload(); }
    // x2 is not used.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             float) {
        return Enter(parent, x, y, z);
    }
};

class cChaseBulletE0143 : public cChaseBulletFallingFireOf<cChaseBulletE0143> {
    TAVRO_SCRIPT_CLASS(cChaseBulletE0143, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_NE_PATH("ne005_001");
    static constexpr std::array<const char*, 1> kFiles = {"Eff_en005_001_Fire_00.prefab"};
    static constexpr float kSpeed = 20.0f;
    static constexpr eStageParamKind kAttack = eStageParamKind::ENEMY_014_ATTACK2;
    explicit cChaseBulletE0143(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletFallingFireOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z) {
        return Enter(parent, x, y, z);
    }
};

} // namespace Tovrin1::Chase
