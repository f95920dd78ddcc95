#pragma once

// The cure skill (CURE, CURE_II, CURE_III) and the course's regeneration support: the behaviour heals the player
// once a cast and shows the tier's cure effect riding with the player for 5 s; DOUBLE and TRIPLE repeat the cast one
// second apart. In a convoy mission a connected ZODEROD also heals the escorted vehicle in the boss slot by the
// attack value at the tap, its effect following the slot at height 0. A heal happens only when its effect was
// entered: a tier whose template failed to load heals nothing and registers nothing, and the behaviour still runs
// its intervals. The effects carry no attack record. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "platform/runtime/IEnumerator.h"

#include <cstdint>
#include <memory>

class cMakeMap;
namespace Tovrin1::GM {
class cOrbiumAction;
}

class cChaseOrbium0003Beh : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0003Beh, TavroEngine::ScriptBehaviour)

public:
    static constexpr float INTERVAL_TIME = 1.0f;

    std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    int32_t m_FireNum = 1;
    Obj<cMakeMap> mm;
    // Set by the regeneration support, which heals by m_SSHealVal instead of the action's attack.
    bool m_SupportSkill = false;
    int64_t m_SSHealVal = 0;

    void Start();
    void Update() {}
    IEnumerator FireActionOne();
};

namespace Tovrin1::Chase {

// A cure effect: type 0 rides with the player (at the player's height), type 1 follows the boss slot.
class cChaseOrbiumCure : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumCure, cChaseEnemy)

public:
    static constexpr float LIFE_TIME = 5.0f;
    int32_t m_Type = 0;

    cChaseOrbiumCure() = default;
    cChaseOrbiumCure(const Obj<TavroEngine::GameObject>& obj, int32_t type) : cChaseEnemy(obj), m_Type(type) {}
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

protected:
    virtual Obj<TavroEngine::GameObject> Template() const { return nullptr; }
};

#define TAVRO_CHASE_ORBIUM_CURE(Name, Path)                                                                            \
    class Name : public cChaseOrbiumCure {                                                                             \
        TAVRO_SCRIPT_CLASS(Name, cChaseOrbiumCure)                                                                     \
    public:                                                                                                            \
        static constexpr const char* PATH = Path;                                                                      \
        static inline Obj<TavroEngine::GameObject> m_BulletOrg;                                                        \
        static inline bool m_Loaded = false;                                                                           \
        Name() = default;                                                                                              \
        Name(const Obj<TavroEngine::GameObject>& obj, int32_t type) : cChaseOrbiumCure(obj, type) { preload(); }       \
        static void preload();                                                                                         \
        static void unload();                                                                                          \
                                                                                                                       \
    protected:                                                                                                         \
        Obj<TavroEngine::GameObject> Template() const override { return m_BulletOrg; }                                 \
    };
TAVRO_CHASE_ORBIUM_CURE(cChaseOrbium0003010,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Cure01/Cure01.prefab")
TAVRO_CHASE_ORBIUM_CURE(cChaseOrbium0003020,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Cure02/Cure02.prefab")
TAVRO_CHASE_ORBIUM_CURE(cChaseOrbium0003030,
                        "Assets/ABResources/Chase/Effect/Player/Magic/Support/Cure03/Cure03.prefab")
#undef TAVRO_CHASE_ORBIUM_CURE

} // namespace Tovrin1::Chase
