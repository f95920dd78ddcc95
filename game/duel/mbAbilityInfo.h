#pragma once

// The duel's ability caption plate: a three-piece bar ("demo_skill1" to "demo_skill3" of the chase/duel atlas)
// sized to its text, with the text on it. Least form: the duel's own issue gives the component its animation;
// callers that want a still plate destroy the component. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Duel {

class mbAbilityInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAbilityInfo, TavroEngine::ScriptBehaviour)
public:
    static constexpr float MARGIN = 64;
    // A new plate "AbilityInfo" showing `text` centred; without the atlas only the text.
    static Obj<TavroEngine::GameObject> create(const System::String& text);
};

} // namespace Tovrin1::Duel
