#include "engine/ui/scripts/UIBehaviour.h"

#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

bool UIBehaviour::IsActive() {
    return enabled() && isActiveAndEnabled();
}

bool UIBehaviour::IsDestroyed() {
    return !Obj<UIBehaviour>(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIBehaviour, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::EventSystems
