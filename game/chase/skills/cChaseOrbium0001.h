#pragma once

// The wind skill (GALE, GALE_II, GALE_III): the behaviour raises one tornado at the player (two with DOUBLE, three
// with TRIPLE, each 0.3 s after the previous one ended). A tornado rides with the player for its tier's life plus a
// second's fade, pulls the enemies within its suction radius towards itself (not the boss, not one that cancels
// suction or that the wind does not touch) and plants one bomb (the hurting object) on each enemy within its damage
// radius while that bomb lives. ZODEROD adds a spreading shock whose collider grows 1 to 1025 times between 0.25 s
// and 1.25 s. The hit effect plays the attack's hit sound. A tornado whose identity is outside the tier table, or
// whose template failed to load, is not entered (logged) and the behaviour goes on without waiting for it; the hit
// effect and shock answer null without their templates. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;
class cChaseAudioClip;
namespace TavroEngine {
class Collider;
}

class cChaseOrbium0001Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0001Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float INTERVAL_TIME = 0.3f;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
    IEnumerator FireAction();
};

namespace Tovrin1::Chase {

// The tornado.
class cChaseOrbium0001010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0001010, cChaseEnemy)

public:
    static constexpr const char* ORBIUM_BOMB = "orbium_bomb";
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float SUCTION_COUNT = 0.2f;
    static constexpr float MIN_RADIUS = 2.0f;
    static constexpr float BOSS_SCALE = 0.75f;
    static constexpr float SUCTION_SPEED = 0.5f;
    static constexpr float WALL_LIMIT = 2.7f;
    // The five tiers' tornadoes, then the bomb.
    static constexpr std::array<const char*, 6> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_05.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_Bomb.prefab"};
    static constexpr int32_t BOMB = 5;
    static inline std::array<Obj<TavroEngine::GameObject>, 6> m_BulletOrgs{};
    static inline bool m_Loaded = false;

    // The tier of an identity (Air01..Air03 0, Air0n_02..Air0n_05 1..4), -1 outside the table.
    static int32_t TierOf(int32_t id);

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    int32_t m_PrefabIndex = -1;
    // The flight and aim of the kinds that fly at a target; a tornado rides with the player and keeps them at 0.
    float m_BulletSpeed = 0;
    float m_AddX = 0;
    float m_AddY = 0;
    float m_AddZ = 0;
    Ref<cChaseEnemy> m_Target;
    float m_TargetX = 0;
    float m_TargetY = 0;
    float m_TargetZ = 0;
    float m_TargetYOfs = 0;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_ID = 0;
    float m_LifeTime = 3.0f;
    float m_DamageRadius = 1.0f;
    float m_SuctionRadius = 1.0f;
    float m_ScaleX = 0;
    float m_ScaleZ = 0;
    Obj<cChaseOrbium0001Beh> m_Beh;
    Obj<TavroEngine::GameObject> m_BombObj;

    cChaseOrbium0001010() = default;
    cChaseOrbium0001010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction, const Obj<cChaseOrbium0001Beh>& beh);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void CheckSuction();
    void CheckSuctionOne(const Ref<cChaseEnemy>& enemy);

private:
    void PlantBomb(const Ref<cChaseEnemy>& enemy);
};

// The hit effect: plays the hit sound at the attack's attribute rate.
class cChaseOrbium0001012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0001012, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_01_hit.prefab";
    static constexpr float LIFE_TIME = 2.0f;
    static constexpr float WALL_LIMIT = 2.7f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0001012() = default;
    cChaseOrbium0001012(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();
};

// The spreading shock of ZODEROD.
class cChaseOrbium0001013 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0001013, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Air01/Air01_01_All.prefab";
    static constexpr float LIFE_TIME = 4.0f;
    static constexpr float COLLIDER_START_TIME = 0.25f;
    static constexpr float COLLIDER_SCALE_TIME = 1.0f;
    static constexpr float COLLIDER_MAX_SCALE = 1024.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Obj<cChaseAudioClip> m_AudioClip;
    Obj<TavroEngine::Collider> m_SpreadCollider;
    bool m_ColliderEnd = false;

    cChaseOrbium0001013() = default;
    explicit cChaseOrbium0001013(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
