#pragma once

// Mirrors the `UIToggle` on the same object: `activate` objects are active while it is on, `deactivate` objects
// while it is off. Without a toggle on its object it never acts. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/List.h"

namespace TavroEngine {
class GameObject;
}

class UIToggledObjects : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIToggledObjects, TavroEngine::ScriptBehaviour)
public:
    using ObjectList = System::Collections::Generic::List<Obj<TavroEngine::GameObject>>;

    Ref<ObjectList> activate = MakeRef<ObjectList>();
    Ref<ObjectList> deactivate = MakeRef<ObjectList>();
    // Older single target, moved into a list at Awake.
    Obj<TavroEngine::GameObject> target;
    bool inverse = false;

    void Toggle();
    static void Set(const Obj<TavroEngine::GameObject>& go, bool state);

protected:
    void Awake();
};
