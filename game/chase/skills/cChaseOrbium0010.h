#pragma once

// The quake skill (QUAKE): a ground effect that rides with the player for its tier's quake time (3 to 5 s by orbium
// id) and shakes the camera as long; DOUBLE and TRIPLE run two or three quakes back to back. Every frame the quake
// plants a bomb (the quake's attack record) on each grounded enemy that carries no bomb of this quake (in a boss
// mission on the bosses too, whatever their hit points); an enemy in the air, one that cancels quakes, or one without
// an enemy-layer node is not bombed. An id outside the quake table starts nothing (logged); a quake whose template
// failed to load is not entered and the firing still waits its time. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;

class cChaseOrbium0010Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0010Beh, cChaseOrbiumKindBeh)

public:
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;
    int32_t m_PrefabIndex = -1;
    std::array<float, 5> effTime = {3.0f, 3.5f, 4.0f, 4.5f, 5.0f};

    // The tier of an orbium id (Quake01 106 .. Quake01_05 110), -1 outside the table.
    static int32_t TierOf(int32_t id) { return id >= 106 && id <= 110 ? id - 106 : -1; }

    void Start();
    void Update() {}
    IEnumerator FireActionOne();
};

namespace Tovrin1::Chase {

// The quake.
class cChaseOrbium0010010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0010010, cChaseEnemy)

public:
    static constexpr const char* ORBIUM_BOMB = "orbium_bomb";
    static constexpr int32_t BOMB_ID = 5;
    static constexpr std::array<const char*, 6> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_01.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_02.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_03.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_04.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_05.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_Bomb.prefab"};
    static inline std::array<Obj<TavroEngine::GameObject>, 6> m_BulletOrgs{};

    float LIFE_TIME = 7.0f;
    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    int32_t m_ID = 0;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_PrefabIndex = 0;
    Obj<TavroEngine::GameObject> m_BombObj;

    cChaseOrbium0010010() = default;
    cChaseOrbium0010010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void CheckQuake();
    void CheckQuakeOne(const Ref<cChaseEnemy>& enemy, bool isBoss);
    void UpdateEnemy(float px, float pz) override;
};

// The quake's hit effect (2 s).
class cChaseOrbium0010011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0010011, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Quake01/Quake01_00_hit.prefab";
    static constexpr float LIFE_TIME = 2.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0010011() = default;
    cChaseOrbium0010011(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void PlayAttributeEffect();
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
