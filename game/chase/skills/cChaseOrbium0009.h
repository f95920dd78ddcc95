#pragma once

// The comet skill (COMET): one comet 10 units ahead of the player (two or three with DOUBLE or TRIPLE, 2 s apart,
// each placed from the player's position at its own firing), shown 7 s by its tier's prefab and hurting what it
// touches; when the player rides into the blast sphere inside the prefab ("playerBomb"), a blast is spawned on the
// player once per comet with its own record (a speed deceleration of 50). A comet hit shows the generic hit effect;
// the kind's own hit effect exists but nothing makes it. An id outside the comet table, or a template that failed to
// load, enters no comet (logged). Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;

class cChaseOrbium0009Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0009Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float INTERVAL_TIME = 2.0f;
    static constexpr float OFFSET_Z = 10.0f;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
    IEnumerator FireActionOne();
};

namespace Tovrin1::Chase {

// The comet.
class cChaseOrbium0009010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0009010, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 7.0f;
    static constexpr int32_t BOMB_IDX = 5;
    static constexpr float PLAYER_RADIUS = 0.5f;
    static constexpr float SPEED_DECELERATION = 50.0f;
    static constexpr std::array<const char*, 6> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_05.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_Bomb.prefab"};
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    // The comet prefab of an orbium id (Comet01 88, Comet01_02..05 98..101); -1 outside the table.
    static int32_t IndexOf(int32_t id);

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    int32_t m_ID = 0;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_PrefabIndex = -1;
    Obj<TavroEngine::GameObject> m_PlayerBomb;
    bool m_PlayerHit = false;

    cChaseOrbium0009010() = default;
    cChaseOrbium0009010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction);
    static void preload(int32_t index);
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void CheckPlayer();
    void UpdateEnemy(float px, float pz) override;
};

// The comet's own hit effect (3 s).
class cChaseOrbium0009011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0009011, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Comet01/Comet01_01_hit.prefab";
    static constexpr float LIFE_TIME = 3.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0009011() = default;
    cChaseOrbium0009011(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level);
    void PlayAttributeEffect();
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
