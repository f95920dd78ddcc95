#pragma once

// The blizzard skill (BLIZZARD, BLIZZARD_II, BLIZZARD_III): a ring of ice crystals about the player that rides with
// the player and hurts the enemies it touches for its tier's life (3 to 5 s by orbium id; one crystal more per base
// orb, spaced evenly about the vertical axis). DOUBLE and TRIPLE repeat the ring, each after the previous one ended.
// ZODEROD adds a one-off blast whose collider swells 1025-fold between 1 s and 1.25 s. An id outside the ring table,
// or a template that failed to load, enters no ring (logged) and the cast goes on without waiting for it.
// Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;
class cChaseAudioClip;
namespace TavroEngine {
class Collider;
}

class cChaseOrbium0006Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0006Beh, cChaseOrbiumKindBeh)

public:
    Obj<cMakeMap> mm;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;

    void Start();
    void Update() {}
    IEnumerator FireAction();
};

namespace Tovrin1::Chase {

// The crystal ring.
class cChaseOrbium0006010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0006010, cChaseEnemy)

public:
    static constexpr std::array<const char*, 5> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_05.prefab"};
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    // The ring of an orbium id: template index (-1 outside the table), crystal family and life.
    struct Ring {
        int32_t index, type;
        float life;
    };
    static Ring RingOf(int32_t id);

    float m_LifeTime = 7.0f;
    Obj<cChaseOrbium0006Beh> m_Beh;
    int32_t m_ID = 0;
    int32_t m_PrefabIndex = -1;
    int32_t m_Type = 0;

    cChaseOrbium0006010() = default;
    cChaseOrbium0006010(const Obj<TavroEngine::GameObject>& obj, int32_t id, const Obj<cChaseOrbium0006Beh>& beh);
    static void preload(int32_t index);
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The hit effect where a blizzard attack lands (3 s): level below 2 the plain orbium's.
class cChaseOrbium0006011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0006011, cChaseEnemy)

public:
    static constexpr const char* PATH01 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_01_hit.prefab";
    static constexpr const char* PATH02 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_02_hit.prefab";
    static constexpr float LIFE_TIME = 3.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline Obj<TavroEngine::GameObject> m_Bullet02Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0006011() = default;
    cChaseOrbium0006011(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level);
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();
};

// The ZODEROD blast.
class cChaseOrbium0006100 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0006100, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Blizzard01/Blizzard01_01_All.prefab";
    static constexpr float LIFE_TIME = 2.7f;
    static constexpr float COLLIDER_START_TIME = 1.0f;
    static constexpr float COLLIDER_SCALE_TIME = 0.25f;
    static constexpr float COLLIDER_MAX_SCALE = 1024.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Obj<cChaseAudioClip> m_AudioClip;
    Obj<TavroEngine::Collider> m_SpreadCollider;
    bool m_ColliderEnd = false;

    cChaseOrbium0006100() = default;
    explicit cChaseOrbium0006100(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
