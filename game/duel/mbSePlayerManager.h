#pragma once

// The least of a duel character's sound player manager, as the character loader builds it: the situation sound
// prefabs by label (m_Objects, in the order the labels were added; a repeated label replaces its entry) and
// createChildren, which instantiates each set prefab under the manager's object named after its label. Booting and
// ending the players by label comes with the animation-driven sound players, completed in place. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbSePlayerManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSePlayerManager, TavroEngine::ScriptBehaviour)
public:
    using Entries = std::vector<std::pair<std::string, Obj<TavroEngine::GameObject>>>;

    // Sets the label's prefab (null allowed), replacing an earlier entry of the same label in place.
    static void put(Entries& entries, const std::string& label, const Obj<TavroEngine::GameObject>& prefab);
    void createChildren();

    Entries m_Objects;
};

} // namespace Tovrin1::Duel
