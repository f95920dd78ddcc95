#pragma once

// The poison skill (POISON): one poison mist 10 units ahead of the player at the moment of the cast, standing there
// for 5 s with its release effect (DOUBLE and TRIPLE make no difference); with ZODEROD the large mist. An enemy the
// mist touches is poisoned rather than hit: the spell's damage every 0.5 s for 10 s (cChaseOrbium00081Beh). The mist
// plays its sound as it appears, the hit effect its own. A mist whose template failed to load is not entered and
// the cast ends without one. Main thread only.

#include "game/chase/skills/cChaseOrbiumBase.h"
#include "game/chase/skills/cChaseOrbiumKinds.h"

class cMakeMap;
class cChaseAudioClip;

class cChaseOrbium0008Beh : public cChaseOrbiumKindBeh {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0008Beh, cChaseOrbiumKindBeh)

public:
    static constexpr float OFFSET_POSZ = 10.0f;
    Obj<cMakeMap> mm;

    void Start();
    void Update() {}
};

namespace Tovrin1::Chase {

// A poison object of one template that stands where it was entered for its life; the mists play the first clip of
// their sound component as they appear.
class cChaseOrbiumPoisonPart : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumPoisonPart, cChaseEnemy)

public:
    Obj<cChaseAudioClip> m_AudioClip;

    cChaseOrbiumPoisonPart() = default;
    explicit cChaseOrbiumPoisonPart(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    virtual Obj<TavroEngine::GameObject> Template() const = 0;
    virtual float LifeTime() const = 0;
    // What the entry does once the object exists (its sound, its single-hit flag, its release effect).
    virtual void OnEntered(float, float, float) {}
    void PlayFirstClip();
    void ShowRelease(float x, float y, float z);
};

#define TAVRO_CHASE_POISON_PART(Name, Path, Life)                                                                      \
    class Name : public cChaseOrbiumPoisonPart {                                                                       \
        TAVRO_SCRIPT_CLASS(Name, cChaseOrbiumPoisonPart)                                                               \
                                                                                                                       \
    public:                                                                                                            \
        static constexpr const char* PATH = Path;                                                                      \
        static constexpr float LIFE_TIME = Life;                                                                       \
        static inline Obj<TavroEngine::GameObject> m_BulletOrg;                                                        \
        static inline bool m_Loaded = false;                                                                           \
        Name() = default;                                                                                              \
        explicit Name(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumPoisonPart(obj) { preload(); }            \
        static void preload() { LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH); }                                      \
        static void unload() {                                                                                         \
            m_BulletOrg = nullptr;                                                                                     \
            m_Loaded = false;                                                                                          \
        }                                                                                                              \
                                                                                                                       \
    protected:                                                                                                         \
        Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }                                 \
        float LifeTime() const override { return LIFE_TIME; }                                                          \
        void OnEntered(float x, float y, float z) override;                                                            \
    };

// The mist (single hit, with its sound), the ZODEROD mist, the release effect and the hit effect (with its sound).
TAVRO_CHASE_POISON_PART(cChaseOrbium0008010, "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Poison/Poison.prefab",
                        5.0f)
TAVRO_CHASE_POISON_PART(cChaseOrbium0008100,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Poison/Poison_All.prefab", 5.0f)
TAVRO_CHASE_POISON_PART(cChaseOrbium0008011,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Poison/Poison_ShootOut.prefab", 10.0f)
TAVRO_CHASE_POISON_PART(cChaseOrbium0008012,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Attack/Poison/Poison_hit.prefab", 10.0f)
#undef TAVRO_CHASE_POISON_PART

} // namespace Tovrin1::Chase
