#pragma once

#include "engine/script/api/Object.h"

namespace TavroEngine {

// The script side of a physic material asset (friction and bounce of colliders); scripts only hold references.
class PhysicMaterial : public Object {
    TAVRO_SCRIPT_CLASS(PhysicMaterial, Object)
};

} // namespace TavroEngine
