#pragma once

#include "engine/script/api/Component.h"

namespace TavroEngine {

// The script-side base of renderers. Its own members (enabled, materials, bounds, sorting) are bound with the
// renderer bindings; this declaration is what the skinned mesh renderer's script class derives from.
class Renderer : public Component {
    TAVRO_SCRIPT_CLASS(Renderer, Component)
};

} // namespace TavroEngine
