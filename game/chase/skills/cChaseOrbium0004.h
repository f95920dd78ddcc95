#pragma once

// The lightning skill (THUNDER, THUNDER_II, THUNDER_III). A normal cast raises a beam that rides with the player for
// its tier's life (3 to 5.5 s by orbium id) and hurts whatever it touches, with a shoot-out at its start; DOUBLE and
// TRIPLE cast two or three beams one after the other, each 0.1 s after the previous one ended. With ZODEROD the cast
// is a chain of bolts instead: the first from the player to the nearest living enemy, each further one from the
// point struck to the enemy nearest it, no enemy twice, the boss a candidate in a boss mission; the chain stops when
// no candidate is left. A struck enemy shows a hit effect that sticks to it. An id outside the beam table, or a
// template that failed to load, enters nothing (logged) and the cast goes on without waiting for that beam.
// Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;
class cBossBehaviour;
namespace TavroEngine {
class Animation;
}

namespace Tovrin1::Chase {
class cChaseOrbium0004013;
}

class cChaseOrbium0004Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0004Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float INTERVAL_TIME = 0.1f;
    int32_t m_FireNum = 1;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
    IEnumerator FireAction();
    IEnumerator ExecAll();
    // One bolt of the chain from `start_enemy` (null: the player) to `target_enemy`, entered and registered; null
    // when it got no object.
    Ref<Tovrin1::Chase::cChaseOrbium0004013> createObject4All(const Ref<Tovrin1::Chase::cChaseEnemy>& start_enemy,
                                                              const Ref<Tovrin1::Chase::cChaseEnemy>& target_enemy,
                                                              const Obj<cBossBehaviour>& boss_behaviour);
};

namespace Tovrin1::Chase {

// The beam of a normal cast.
class cChaseOrbium0004010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0004010, cChaseEnemy)

public:
    static constexpr std::array<const char*, 5> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_05.prefab"};
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    // The beam's template index and life for an orbium id; index -1 outside the table.
    struct Tier {
        int32_t index;
        float life;
    };
    static Tier TierOf(int32_t id);

    float m_LifeTime = 3.0f;
    int32_t m_ID = 0;
    Obj<cChaseOrbium0004Beh> m_Beh;
    int32_t m_PrefabIndex = -1;

    cChaseOrbium0004010() = default;
    cChaseOrbium0004010(const Obj<TavroEngine::GameObject>& obj, int32_t id, const Obj<cChaseOrbium0004Beh>& beh);
    static void preload(int32_t index);
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The shoot-out at a beam's start (10 s).
class cChaseOrbium0004011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0004011, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_01_ShootOut.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium0004011() = default;
    explicit cChaseOrbium0004011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The hit effect that sticks to the struck enemy (3.5 s); once the enemy's object is gone it fades where it is.
class cChaseOrbium0004012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0004012, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_01_hit.prefab";
    static constexpr float LIFE_TIME = 3.5f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    bool m_TargetIsBoss = false;
    float m_AttributeEffect = 1.0f;
    Ref<cChaseEnemy> m_AttachEnemy;

    cChaseOrbium0004012() = default;
    cChaseOrbium0004012(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect,
                        const Ref<System::Object>& attachEnemy);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();
};

// One bolt of the ZODEROD chain: grows from its start to its target in 0.15 s, strikes, fades 0.5 s. It places
// itself in world space (the stage does not place it).
class cChaseOrbium0004013 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0004013, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Thunder01/Thunder01_01_All.prefab";
    static constexpr float APPROACH_TIME = 0.15f;
    static constexpr float REMNANT_TIME = 0.5f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Ref<cChaseEnemy> m_TargetEnemy;
    Obj<cBossBehaviour> m_TargetBoss;
    Ref<cChaseEnemy> m_StartEnemy;
    Obj<TavroEngine::Animation> m_FadeOutAnimation;
    float m_ScaleRatio = 0;
    bool IsHit = false;
    TavroEngine::Vector3 TargetPoint;
    TavroEngine::Vector3 TargetPosition;

    cChaseOrbium0004013() = default;
    explicit cChaseOrbium0004013(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, const Ref<cChaseEnemy>& start,
                                             const Ref<cChaseEnemy>& target, const Obj<cBossBehaviour>& boss);
    void UpdateEnemy(float px, float pz) override;
    TavroEngine::Vector3 getStartPoint();
    TavroEngine::Vector3 getStartWorldPosition();
    bool checkStartAlive() const;
    bool checkTargetAlive() const;

private:
    void Strike();
};

} // namespace Tovrin1::Chase
