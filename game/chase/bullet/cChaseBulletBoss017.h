#pragma once

// The projectiles of boss 017 (the storm dragon), from the Boss009_Type001 folder. The ray ball (0172) of attack B
// flies along a curve from its attach point over the road onto the player's row and bursts there into a ray burst
// (0173) that runs down the course: the burst counts itself in the boss's m_BulletNum and measures the player's
// nearest approach (under another boss it does not enter, logged). The thunder bolts (0175) of attack D hold still
// while the wall is placed and rush down the course together once released, gone 5 s after their entry. The tornado
// (0174) of attack C
// stands at its place in a side lane for its wait, then heads for the player's lane of that moment, reaching it (and
// the player's row) after LIFE_LIMIT2 seconds and running on the same way until LIFE_LIMIT1 seconds after its entry.
// The attack sets both statics before it enters its tornadoes. Main thread only.

#include "game/chase/bullet/cChaseBullet.h"

class cBoss017Behaviour;

namespace Tovrin1::Chase {

#define TAVRO_BOSS017_PATH "Assets/ABResources/Chase/Effect/Enemy/Boss/Boss009_Type001/"

class cChaseBullet0172 : public cChaseBulletOf<cChaseBullet0172> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0172, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_RayBall_00.prefab"};
    static constexpr float LIFE_LIMIT1 = 2.85f, LIFE_LIMIT1A = 3.0f, LIFE_LIMIT1B = 3.3f;
    static constexpr float BOSS_Y = 3.0f; // not read
    explicit cChaseBullet0172(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1,
                                             const TavroEngine::Vector3& v2, const TavroEngine::Vector3& v3);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0173 : public cChaseBulletOf<cChaseBullet0173> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0173, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_RayBurst_00.prefab"};
    static constexpr float LIFE_SPAN = 2.0f;
    Obj<TavroEngine::GameObject> m_Bomb;
    explicit cChaseBullet0173(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 15.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0175 : public cChaseBulletOf<cChaseBullet0175> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0175, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_Thunder_00.prefab"};
    static constexpr float LIFE_LIMIT1 = 5.0f;
    // The bolts' speed, one for the class: the thunder wall sets it before its five bolts.
    static inline float BULLET_SPEED = 60.0f;
    explicit cChaseBullet0175(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1);
    void UpdateEnemy(float px, float pz) override;
};

// The tail sweep (0178) of near attack B: after a hundredth of a second it sweeps in a straight line from behind the
// boss to the player's lane of its entry, 10 behind the player, in 1.8 s; the boss arms it to be reflected.
class cChaseBullet0178 : public cChaseBulletOf<cChaseBullet0178> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0178, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_NearTailAttack_00.prefab"};
    static constexpr float LIFE_LIMIT0 = 0.01f, LIFE_LIMIT1 = 1.8f;
    std::array<TavroEngine::Vector3, 2> m_Pos{};
    float m_DelayCount = 0; // not used
    explicit cChaseBullet0178(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1);
    // The sweep's place at `rate` (clamped to 0..1) of its line.
    TavroEngine::Vector3 GetPos(float rate) const;
    void UpdateEnemy(float px, float pz) override;
};

// The classes no behaviour of 017 fires (a firer chooses their arguments): the standing attack 0171 (attack A's
// record, 3 s where it was placed), and the big ray ball 0176, which flies straight from its start to the player's
// lane of its entry 10 behind the player in 2.5 s and bursts into the big ray burst 0177 (attack F's record) when it
// passes the player's row within one lane; a weapon hit (SetReflect) sends it back to the boss in 1 s, where its burst
// carries the reflection record on the reflection layer.
class cChaseBullet0171 : public cChaseBulletOf<cChaseBullet0171> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0171, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_Attack_00.prefab"};
    static constexpr float LIFE_SPAN = 3.0f;
    float m_FireLoopVol = 0; // not used
    explicit cChaseBullet0171(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    // `beh` is the firer's boss and is not read.
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             const Obj<cBoss017Behaviour>& beh);
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0177 : public cChaseBulletOf<cChaseBullet0177> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0177, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_BigRayBurst_00.prefab"};
    static constexpr float LIFE_SPAN = 2.0f;
    explicit cChaseBullet0177(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) {
        BULLET_SPEED = 15.0f;
        preload();
    }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

class cChaseBullet0176 : public cChaseBulletOf<cChaseBullet0176> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0176, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_BigRayBall_00.prefab"};
    static constexpr float LIFE_LIMIT1 = 2.5f, LIFE_LIMIT1A = 0.3f, LIFE_LIMIT2 = 1.0f, LIFE_LIMIT2A = 1.2f,
                           BOSS_Y = 3.0f;
    std::array<TavroEngine::Vector3, 2> m_Pos{};
    bool m_Bomb = false;
    float m_DelayCount = 0;
    // The bursts it made (the one at the player's row, or the reflected one at the boss), for the firers.
    Ref<cChaseBullet0177> m_Burst;
    explicit cChaseBullet0176(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1);
    void UpdateEnemy(float px, float pz) override;
    void SetReflect(bool wep) override;
    TavroEngine::Vector3 GetPos(float rate) const;

private:
    void Burst(bool reflected);
};

class cChaseBullet0174 : public cChaseBulletOf<cChaseBullet0174> {
    TAVRO_SCRIPT_CLASS(cChaseBullet0174, cChaseEnemy)
public:
    static inline const std::string EFFPATH = TAVRO_BOSS017_PATH;
    static constexpr std::array<const char*, 1> kFiles = {"Eff_Boss009_Type001_Tornado_00.prefab"};
    static inline float LIFE_LIMIT1 = 10.0f;
    static inline float LIFE_LIMIT2 = 4.0f;
    float m_timeWait = 0;
    explicit cChaseBullet0174(const Obj<TavroEngine::GameObject>& obj) : cChaseBulletOf(obj) { preload(); }
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const TavroEngine::Vector3& v1,
                                             float waitTime);
    void UpdateEnemy(float px, float pz) override;
};

#undef TAVRO_BOSS017_PATH

} // namespace Tovrin1::Chase
