#pragma once

// The bio skill (BIO): a muzzle flash and a shot that flies straight ahead (150 course units a second) until its
// first hit or 3 s; DOUBLE and TRIPLE fire again after the tier's interval (2 to 4 s). Where the shot hits, the bio
// hit shows its effect 5 s and releases three smokes (five from the second tier on) that drift sideways from the hit
// point to x - 1 .. x (x - 2 .. x) in half steps, never past a side wall, and live 7 s; one box on the first smoke,
// grown to span them all while they spread, carries the gas attack (kind SLIP_CHECK, which makes no hit effect, so
// gas breeds no gas). A bio hit whose first smoke got no object has no damage box: it shows its effect and deals no
// gas damage. An id outside the tier table starts nothing (logged). Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

#include <array>

class cMakeMap;
namespace TavroEngine {
class BoxCollider;
}

class cChaseOrbium0011Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0011Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float BIO_POS_Y = 1.0f;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;
    int32_t m_PrefabIndex = -1;
    std::array<float, 5> effTime = {2.0f, 2.5f, 3.0f, 3.5f, 4.0f};

    // The tier of an orbium id (Bio01 111 .. Bio01_05 115), -1 outside the table.
    static int32_t TierOf(int32_t id) { return id >= 111 && id <= 115 ? id - 111 : -1; }

    void Start();
    void Update() {}
    IEnumerator FireActionOne();
};

namespace Tovrin1::Chase {

class cChaseOrbium0011013;

// The bio shot.
class cChaseOrbium0011010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0011010, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_01.prefab";
    static constexpr float LIFE_TIME = 3.0f;
    static constexpr float BULLET_SPEED1 = 150.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    float m_AddZ = BULLET_SPEED1;
    int32_t m_ID = 0;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;

    cChaseOrbium0011010() = default;
    cChaseOrbium0011010(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The muzzle flash (10 s).
class cChaseOrbium0011011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0011011, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_01_ShootOut.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline bool m_Loaded = false;

    cChaseOrbium0011011() = default;
    explicit cChaseOrbium0011011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The bio hit: its effect and the smokes it releases.
class cChaseOrbium0011012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0011012, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_01_hit.prefab";
    static constexpr float LIFE_TIME = 5.0f;
    static constexpr float BIO_POS_Y = 1.5f;
    static constexpr float SMOKE_RADIUS = 1.5f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;
    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_ID = 0;
    int32_t m_PrefabIndex = 0;
    int32_t m_SmokeNum = 1;
    std::vector<Ref<cChaseOrbium0011013>> m_Smokes;
    Obj<TavroEngine::BoxCollider> m_BoxCol;
    bool m_MoveDone = false;

    cChaseOrbium0011012() = default;
    cChaseOrbium0011012(const Obj<TavroEngine::GameObject>& obj, int32_t id,
                        std::shared_ptr<GM::cOrbiumAction> orbiumAction, float AttributeEffect);
    // The enemy's hit routine makes it by name, and a call by name carries script values only: it hands the attack
    // record that landed, whose action is the gas's.
    cChaseOrbium0011012(const Obj<TavroEngine::GameObject>& obj, int32_t id, float AttributeEffect,
                        const Obj<cChaseAttackInfo>& hit);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void PlayAttributeEffect();
    void UpdateEnemy(float px, float pz) override;

private:
    void ReleaseSmokes();
};

// One smoke of gas.
class cChaseOrbium0011013 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0011013, cChaseEnemy)

public:
    static constexpr std::array<const char*, 5> PATHS = {
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_01_Diffusion.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_02_Diffusion.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_03_Diffusion.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_04_Diffusion.prefab",
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Bio01/Bio01_05_Diffusion.prefab"};
    static constexpr float LIFE_TIME = 7.0f;
    static constexpr float WALL_LIMIT = 2.7f;
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> m_BulletOrgs;
    static inline bool m_Loaded = false;

    bool m_MoveDone = false;
    float m_AttributeEffect = 1.0f;
    float m_TX = 0;

    cChaseOrbium0011013() = default;
    explicit cChaseOrbium0011013(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level, int32_t slot, float tx);
    void PlayAttributeEffect();
    void UpdateEnemy(float px, float pz) override;
};

} // namespace Tovrin1::Chase
