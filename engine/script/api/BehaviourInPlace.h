#pragma once

// EnabledOf (engine/script/api/Behaviour.h) inline, for a pass that asks it of every component every frame. It
// brings in the engine's own Behaviour, whose class names match the script API's in the global namespace: include
// it only in a file compiled on its own (not in a unity batch with the script API's users).

#include "engine/core/object/messages/Behaviour.h"
#include "engine/script/api/Behaviour.h"

namespace TavroEngine {

// The binding takes the cached address of a wrapper with an instance ID as a behaviour without a class test, and so
// does this; a wrapper without one asks enabled(), which raises as it always does.
inline bool EnabledInPlace(Behaviour& behaviour) {
    ::Object* object = behaviour.GetCachedPtr();
    if (behaviour.GetInstanceID() != 0 && object != nullptr) [[likely]]
        return static_cast<const ::Behaviour*>(object)->GetEnabled();
    return behaviour.enabled();
}

} // namespace TavroEngine
