#pragma once

// The skill kinds FireOrbium starts that are still in their least form (the built ones have their own file pair,
// their behaviour derived from cChaseOrbiumKindBeh): a kind behaviour holds
// the tapped action and the spell orbium's id, and removes itself on its first frame without firing; the assist
// objects (slow, protect, haste) are entered at once as chase objects that live the action's duration and do
// nothing else. What each kind fires is its own; the firing and the bullet list are cChaseOrbiumMisc's.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"

#include <cstdint>
#include <memory>

namespace Tovrin1::GM {
class cOrbiumAction;
}

class cChaseOrbiumKindBeh : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumKindBeh, TavroEngine::ScriptBehaviour)

public:
    std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    // The spell orbium's id (an eOrbium value); 0 for the kinds that take the action only.
    int32_t m_ID = 0;
    // Set by a kind's object when it has ended.
    bool m_Done = false;

    void Start();
};

#define TAVRO_CHASE_ORBIUM_KIND(Name)                                                                                  \
    class Name : public cChaseOrbiumKindBeh {                                                                          \
        TAVRO_SCRIPT_CLASS(Name, cChaseOrbiumKindBeh)                                                                  \
    };
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0004Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0005Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0006Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0007Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0008Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0009Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0010Beh)
TAVRO_CHASE_ORBIUM_KIND(cChaseOrbium0011Beh)
#undef TAVRO_CHASE_ORBIUM_KIND

namespace Tovrin1::Chase {

// An assist skill object: an empty object named after its class, alive for the action's duration.
class cChaseOrbiumAssist : public cChaseEnemy {
    TAVRO_SCRIPT_CLASS(cChaseOrbiumAssist, cChaseEnemy)

public:
    cChaseOrbiumAssist() = default;
    explicit cChaseOrbiumAssist(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemy(obj) {}
    Obj<TavroEngine::GameObject> EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y,
                                             float z) override;
    void UpdateEnemy(float px, float pz) override;

    std::shared_ptr<GM::cOrbiumAction> m_OrbiumAction;
};

#define TAVRO_CHASE_ORBIUM_ASSIST(Name)                                                                                \
    class Name : public cChaseOrbiumAssist {                                                                           \
        TAVRO_SCRIPT_CLASS(Name, cChaseOrbiumAssist)                                                                   \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        explicit Name(const Obj<TavroEngine::GameObject>& obj) : cChaseOrbiumAssist(obj) {}                            \
        static void unload() {}                                                                                        \
    };
TAVRO_CHASE_ORBIUM_ASSIST(cChaseOrbium1001010)
TAVRO_CHASE_ORBIUM_ASSIST(cChaseOrbium1003010)
TAVRO_CHASE_ORBIUM_ASSIST(cChaseOrbium1004010)
#undef TAVRO_CHASE_ORBIUM_ASSIST

} // namespace Tovrin1::Chase
