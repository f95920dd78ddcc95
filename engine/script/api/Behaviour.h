#pragma once

#include "engine/core/object/gameobject/ActivationChangeCount.h"
#include "engine/script/api/Component.h"

namespace TavroEngine {

// The script-side base of components that can be switched on and off.
class Behaviour : public Component {
    TAVRO_SCRIPT_CLASS(Behaviour, Component)

    // The component's own enabled flag (not whether its game object is active).
    bool enabled();
    void set_enabled(bool value);
    // Enabled and on a game object that is active in the hierarchy (the behaviour takes part in the frame's calls).
    bool isActiveAndEnabled();
    // enabled() && gameObject.activeInHierarchy in one call (the behaviour resolved once): not isActiveAndEnabled,
    // which answers the managers' membership and differs from these two while a game object is being switched.
    // While GetActivationChangeCount() reads the same, it answers as it did for any behaviour whose engine object
    // lives (ActivationChangeCount.h).
    bool enabledAndActiveInHierarchy();
};

// enabled(), read in place where the wrapper holds its engine address (what the binding resolves it to), for passes
// that ask every widget every frame; a wrapper without one asks enabled(), which raises as it always does.
bool EnabledOf(Behaviour& behaviour);

} // namespace TavroEngine
