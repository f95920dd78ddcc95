#pragma once

// A duel character's sound player manager, as the character loader builds it: the situation sound prefabs by label
// (m_Objects, in the order the labels were added; a repeated label replaces its entry) and createChildren, which
// instantiates each set prefab under the manager's object (its player, mbSePlayerByAnimation, takes the label).
// The battlers boot the players of the label they play and end the others. Main thread.

#include "engine/script/api/ScriptBehaviour.h"

#include <string>
#include <utility>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

enum class eDemoLabel : int32_t;

class mbSePlayerManager : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSePlayerManager, TavroEngine::ScriptBehaviour)
public:
    using Entries = std::vector<std::pair<std::string, Obj<TavroEngine::GameObject>>>;

    // Sets the label's prefab (null allowed), replacing an earlier entry of the same label in place.
    static void put(Entries& entries, const std::string& label, const Obj<TavroEngine::GameObject>& prefab);
    void createChildren();
    // Boots the players of a demo label, by the label's name.
    void playSeAnimation(eDemoLabel label);
    void playSeAnimationExtension(const std::string& label);
    // Ends the players of `label`; the empty text ends them all.
    void stopSeAnimation(const std::string& label);

    Entries m_Objects;
};

} // namespace Tovrin1::Duel
