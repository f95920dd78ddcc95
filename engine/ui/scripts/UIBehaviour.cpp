#include "engine/ui/scripts/UIBehaviour.h"

#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

// isActiveAndEnabled answers the behaviour manager's membership, which lags while a hierarchy is being switched
// off (the subtree is marked inactive first, its components disabled after): the game object's own flag closes that
// window, so a parent's component does not queue work from inside its children's OnDisable.
bool UIBehaviour::IsActive() {
    if (!enabled() || !isActiveAndEnabled())
        return false;
    const Obj<GameObject> object = gameObject();
    return object && object->activeInHierarchy();
}

bool UIBehaviour::IsDestroyed() {
    return !Obj<UIBehaviour>(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIBehaviour, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::EventSystems
