#pragma once

// The least of the player's skills the stage fires: FireOrbium hands a skill action to its skill, and the cure
// skill heals. The player's own issue adds the other skills in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <memory>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::GM {
class cOrbiumAction;
}

class cChaseOrbiumMisc {
public:
    // Fires the skill action for the player, owned by `obj` (the stage object). The least form counts the firing;
    // the skills land with the player.
    static void FireOrbium(const std::shared_ptr<Tovrin1::GM::cOrbiumAction>& ma, const Obj<TavroEngine::GameObject>& obj);
    static inline int32_t s_FiredCount = 0;
};

// The cure skill: added to an object, it heals the player once by its value (a supporter's heal by m_SSHealVal),
// never above the maximum, adding what it healed to the player's HealSum.
class cChaseOrbium0003Beh : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cChaseOrbium0003Beh, TavroEngine::ScriptBehaviour)

public:
    std::shared_ptr<Tovrin1::GM::cOrbiumAction> m_OrbiumAction;
    bool m_SupportSkill = false;
    int64_t m_SSHealVal = 0;

private:
    void Start();
};
