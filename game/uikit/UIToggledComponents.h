#pragma once

// Mirrors the `UIToggle` on the same object: `activate` behaviours are enabled while it is on, `deactivate` ones
// while it is off. Without a toggle on its object it never acts. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/List.h"

class UIToggledComponents : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIToggledComponents, TavroEngine::ScriptBehaviour)
public:
    using BehaviourList = System::Collections::Generic::List<Obj<TavroEngine::ScriptBehaviour>>;

    Ref<BehaviourList> activate = MakeRef<BehaviourList>();
    Ref<BehaviourList> deactivate = MakeRef<BehaviourList>();
    // Older single target, moved into a list at Awake.
    Obj<TavroEngine::ScriptBehaviour> target;
    bool inverse = false;

    void Toggle();

protected:
    void Awake();
};
