#pragma once

// The fire skill (FIRE, FIRE_II, FIRE_III): homing fireballs from the player at the enemy the player aims at, one to
// three shots (DOUBLE, TRIPLE) a second apart, each with a muzzle flash; with ZODEROD one fireball at every enemy on
// the course (and every boss in a boss mission) in the same frame. A fireball turns towards its target, snaps onto it
// when it is closer than one frame's travel and deals its damage on the next frame through the target's enemy-layer
// collision; a target that dies on the way is dropped and the ball flies on straight. It lives 3 s and ends beyond a
// side wall near the ground. A shot whose template failed to load enters nothing. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;
class cBossBehaviour;
class cChaseAudioClip;

namespace Tovrin1::Chase {
class cChaseOrbium0005010;
}

class cChaseOrbium0005Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0005Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float INTERVAL_TIME = 1.0f;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
    // Enters the shot aimed at `id` (-2 none, -1 the boss of `slot`, n the n-th enemy) with its attack record.
    void AddBullet(const Ref<Tovrin1::Chase::cChaseOrbium0005010>& enemy, int32_t id, int32_t slot);
    IEnumerator FireActionOne();
    IEnumerator FireActionAll();

private:
    void MuzzleFlash();
};

namespace Tovrin1::Chase {

// The homing fireball.
class cChaseOrbium0005010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0005010, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 3.0f;
    static constexpr float BULLET_SPEED1 = 30.0f;
    static constexpr float WALL_LIMIT = 2.7f;
    static constexpr float WALL_LIMIT_Y = 1.5f;
    static constexpr const char* PATH_BASE =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_01.prefab";
    static constexpr const char* PATH_BURST =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_02.prefab";
    static constexpr const char* PATH_ALL =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_01_ALL_bullet.prefab";
    // One path a branch (the base, burst and all forms in turn); the templates are loaded per branch as used.
    static Ref<System::Array<System::String>> s_Paths();
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    eOrbiumBranch m_OrbiumBranch = eOrbiumBranch::Base01;
    float m_AddX = 0, m_AddY = 0, m_AddZ = 1;
    bool m_TargetIsBoss = false;
    Ref<cChaseEnemy> m_Target;
    float m_TargetX = 0, m_TargetY = 0, m_TargetZ = 0;
    float m_TargetYOfs = 0;
    Obj<cBossBehaviour> m_TargetBeh;
    bool m_TargetHit = false;

    cChaseOrbium0005010() = default;
    cChaseOrbium0005010(const Obj<TavroEngine::GameObject>& obj, eOrbiumBranch branch);
    static void preload(eOrbiumBranch branch);
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t target, int32_t slot);
    void UpdateEnemy(float px, float pz) override;
    void UpdateBossPos();

private:
    void AimPoint();
    void Move(float dt, float speed);
    bool HitTarget();
};

// The muzzle flash (10 s): level below 2 the plain orbium's, otherwise the other one.
class cChaseOrbium0005011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0005011, cChaseEnemy)

public:
    static constexpr const char* PATH01 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_01_ShootOut.prefab";
    static constexpr const char* PATH02 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_02_ShootOut.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline Obj<TavroEngine::GameObject> m_Bullet02Org;
    static inline bool m_Loaded = false;

    cChaseOrbium0005011() = default;
    explicit cChaseOrbium0005011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level);
    void UpdateEnemy(float px, float pz) override;
};

// The hit effect where a fire attack lands (10 s), with the hit sound of the attack's attribute rate.
class cChaseOrbium0005012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0005012, cChaseEnemy)

public:
    static constexpr const char* PATH01 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_01_hit.prefab";
    static constexpr const char* PATH02 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Fire01/Fire01_02_hit.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline Obj<TavroEngine::GameObject> m_Bullet02Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0005012() = default;
    cChaseOrbium0005012(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level);
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();
};

// A variant without a prefab: it never gives an object, and nothing makes it.
class cChaseOrbium0005013 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0005013, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Obj<cChaseAudioClip> m_AudioClip;

    cChaseOrbium0005013() = default;
    explicit cChaseOrbium0005013(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The aim point on a target the way the homing shots take it: a boss's emitter on the course, else the target's
// lane and height above its control node (the emitter's, or its bounds' middle), at `z`. Answers the height offset.
float SkillAimYOffset(cChaseEnemy& target);

} // namespace Tovrin1::Chase
