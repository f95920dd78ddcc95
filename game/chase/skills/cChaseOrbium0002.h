#pragma once

// The gravity skill (GRAVITY): the behaviour fires one gravity bullet straight ahead from the player with a shoot-out
// effect at the player, and with ZODEROD connected also puts an all-range field 15 units ahead at half the attack.
// The bullet bursts into a gravity field (5 s, the bullet's attack handed on) where it hits something or passes a
// side wall; one that meets nothing within 3 s leaves no field. Each field shows a shoot-out of its own and keeps its
// looping sound while it lasts. Hits show the kind's hit effect (made by the hit enemy). DOUBLE and TRIPLE change
// nothing: one bullet a tap. Every class's template is loaded by its first object and dropped by unload(); an entry
// without its template answers null, so the creator registers nothing and gives no attack record. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"

class cMakeMap;
class cChaseAudioClip;
namespace TavroEngine {
class AudioSource;
}

class cChaseOrbium0002Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002Beh, cChaseOrbiumKindBeh)

public:
    // How far ahead of the player the all-range field stands.
    static constexpr float OFFSET_POSZ = 15.0f;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
};

namespace Tovrin1::Chase {

// The gravity field left where a bullet burst.
class cChaseOrbium0002010 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002010, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Dera01/Dera01_01.prefab";
    static constexpr float LIFE_TIME = 5.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Obj<cChaseAudioClip> m_AudioClip;
    Obj<TavroEngine::AudioSource> m_AudioSource;

    cChaseOrbium0002010() = default;
    explicit cChaseOrbium0002010(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The shoot-out effect (at the player when a bullet leaves, and where a field is made).
class cChaseOrbium0002011 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002011, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Dera01/Dera01_ShootOut.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium0002011() = default;
    explicit cChaseOrbium0002011(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The hit effect on an enemy: plays its first clip once; gone at once when it stands beyond a side wall.
class cChaseOrbium0002012 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002012, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Dera01/Dera01_hit.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static constexpr float WALL_LIMIT = 2.7f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    Obj<cChaseAudioClip> m_AudioClip;

    cChaseOrbium0002012() = default;
    explicit cChaseOrbium0002012(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The all-range field of ZODEROD.
class cChaseOrbium0002013 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002013, cChaseEnemy)

public:
    static constexpr const char* PATH = "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Dera01/Dera01_All.prefab";
    static constexpr float LIFE_TIME = 10.0f;
    static inline Obj<TavroEngine::GameObject> m_BulletOrg;
    static inline bool m_Loaded = false;

    cChaseOrbium0002013() = default;
    explicit cChaseOrbium0002013(const Obj<TavroEngine::GameObject>& obj);
    static void preload();
    static void unload();
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;
};

// The gravity bullet: flies in scaled space (x by the lane width, z by 0.3) at BULLET_SPEED1, turning towards a
// target by at most one radian a second, and bursts into a field on a hit or past a side wall.
class cChaseOrbium0002014 : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0002014, cChaseEnemy)

public:
    static constexpr const char* PATH =
        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Dera01/Dera01_bullet.prefab";
    static constexpr float LIFE_TIME = 3.0f;
    static constexpr float BULLET_SPEED1 = 30.0f;
    static constexpr float WALL_LIMIT = 2.7f;
    // One path a branch (all nine the same bullet); the templates are loaded per branch as used.
    static Ref<System::Array<System::String>> s_Paths();
    static inline Ref<System::Array<Obj<TavroEngine::GameObject>>> s_BulletOrgs;

    float BULLET_SCALE_X = 1.0f;
    float BULLET_SCALE_Y = 1.0f;
    float BULLET_SCALE_Z = 0.3f;
    eOrbiumBranch m_OrbiumBranch = eOrbiumBranch::Base01;
    float m_AddX = 0;
    float m_AddY = 0;
    float m_AddZ = 0;
    bool m_TargetIsBoss = false;
    Ref<cChaseEnemy> m_Target;
    float m_TargetX = 0;
    float m_TargetY = 0;
    float m_TargetZ = 0;
    float m_TargetYOfs = 0;
    // The attack handed on to the field; it sits on a hidden holder of the bullet's own (a record needs an object),
    // destroyed with the bullet.
    Obj<cChaseAttackInfo> m_ExplosionInfo;

    cChaseOrbium0002014() = default;
    cChaseOrbium0002014(const Obj<TavroEngine::GameObject>& obj, eOrbiumBranch branch);
    static void preload(eOrbiumBranch branch);
    static void unload();
    using cChaseEnemy::EntryDirect;
    // target: -2 none (straight ahead), -1 the boss, 0 and up an index into the stage's enemy list. Null without the
    // branch's template (logged).
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z,
                                             int32_t target);
    void UpdateEnemy(float px, float pz) override;
    void UpdateBossPos();
    // The record the field will carry, made on the bullet's holder from `cai`.
    void KeepExplosionInfo(const Obj<cChaseAttackInfo>& cai);

private:
    TavroEngine::Vector3 Wanted() const;
    void End();
    Obj<TavroEngine::GameObject> m_InfoHolder;
};

} // namespace Tovrin1::Chase
