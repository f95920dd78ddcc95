#pragma once

// The drain skill (DRAIN). A drain mark clings to the aimed enemy or boss; 0.66 s later it deals the spell's damage
// and releases a drain orb, which flies 0.75 s along a curve (bent up by 5 and a little sideways) from the target to
// the player and on arrival heals the player by the stage's DRAIN_HEAL_RATIO share of the damage dealt (0 counts as
// the whole, a negative ratio as nothing), showing a heal effect. DOUBLE and TRIPLE cast two or three marks a second
// apart on the current aim; ZODEROD marks every enemy on the course 0.0625 s apart and the boss in a boss mission.
// Each cast keeps a template attack record on the stage object while it runs and removes it when it ends (each cast
// would otherwise leave one more there). A mark without target, record or stage logs "Drain Error." and is not
// entered. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"
#include "platform/runtime/IEnumerator.h"

class cMakeMap;
class cBossBehaviour;
class cChaseAudioClip;

class cChaseOrbium0007Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0007Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float INTERVAL_TIME = 1.0f;
    static constexpr float ALL_INTERVAL_TIME = 0.0625f;
    int32_t m_FireNum = 1;
    int32_t m_FireCount = 0;
    Obj<cMakeMap> mm;
    Obj<cChaseAttackInfo> m_Cai;

    void Start();
    void Update() {}
    void OnDestroy();
    // A mark of `branch` on the target `id` (-2 none, -1 the boss, n the n-th enemy).
    void AddBullet(Tovrin1::Chase::eOrbiumBranch branch, int32_t id);
    IEnumerator FireActionOne();
    IEnumerator FireActionAll();
};

namespace Tovrin1::Chase {

// The drain orb: flies from the target to the player and heals on arrival.
class cChaseOrbium0007010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0007010, cChaseEnemy)

public:
    static constexpr const char* PATH01 = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_01.prefab";
    static constexpr const char* PATH02 = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_02.prefab";
    static constexpr float LIFE_TIME = 0.75f;
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    float BULLET_SCALE_X = 2.6f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    eOrbiumBranch m_OrbiumBranch = eOrbiumBranch::Base01;
    bool m_TargetIsBoss = false;
    Ref<cChaseEnemy> m_Target;
    float m_TargetX = 0, m_TargetY = 0, m_TargetZ = 0;
    float m_TargetYOfs = 0;
    Obj<cChaseAudioClip> m_AudioClip;
    bool m_AimPlayer = true;
    TavroEngine::Vector3 m_SplinePivot;
    TavroEngine::Vector3 m_SplineStart;
    TavroEngine::Vector3 m_SplineEnd;

    cChaseOrbium0007010() = default;
    cChaseOrbium0007010(const Obj<TavroEngine::GameObject>& obj, eOrbiumBranch branch);
    static void preload(eOrbiumBranch branch);
    static void unload();
    // (x, y, z) is where the flight ends; `target` where it starts (-2 none: 40 ahead of the end, -1 the boss, n the
    // n-th enemy).
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t target);
    void UpdateEnemy(float px, float pz) override;
    void UpdateBossPos();
};

// The heal effect at the orb's arrival, also the hit effect of a drain-heal attack (10 s).
class cChaseOrbium0007011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0007011, cChaseEnemy)

public:
    static constexpr const char* PATH01 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_01_get.prefab";
    static constexpr const char* PATH02 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_02_get.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline Obj<TavroEngine::GameObject> m_Bullet02Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;

    cChaseOrbium0007011() = default;
    cChaseOrbium0007011(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t level);
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();
};

// The drain mark on its target: clings 0.66 s, drains, lingers 5 s.
class cChaseOrbium0007012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0007012, cChaseEnemy)

public:
    static constexpr const char* PATH01 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_01_hit.prefab";
    static constexpr const char* PATH02 =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Drain/Drain_02_hit.prefab";
    static constexpr float DAMAGE_TIME = 0.66f;
    static constexpr float LIFE_TIME = 5.0f;
    static inline Obj<TavroEngine::GameObject> m_Bullet01Org;
    static inline Obj<TavroEngine::GameObject> m_Bullet02Org;
    static inline bool m_Loaded = false;

    float m_AttributeEffect = 1.0f;
    eOrbiumBranch m_Branch = eOrbiumBranch::Base01;
    Ref<cChaseEnemy> m_TargetEnemy;
    Obj<cBossBehaviour> m_TargetBoss;
    Obj<cChaseAttackInfo> m_Cai;

    cChaseOrbium0007012() = default;
    cChaseOrbium0007012(const Obj<TavroEngine::GameObject>& obj, float AttributeEffect, eOrbiumBranch branch);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<cMakeMap>& mm, const Ref<cChaseEnemy>& target,
                                             const Obj<cBossBehaviour>& boss, const Obj<cChaseAttackInfo>& cai);
    void UpdateEnemy(float px, float pz) override;
    void PlayAttributeEffect();

private:
    void Drain();
    void Follow();
};

} // namespace Tovrin1::Chase
