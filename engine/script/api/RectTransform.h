#pragma once

#include "engine/script/api/Transform.h"

namespace TavroEngine {

// The script-side rectangle transform of the canvas UI (engine class 224). Only the class exists so far: the
// transform tells it apart when its parent is assigned; the canvas UI adds the rectangle's members.
class RectTransform : public Transform {
    TAVRO_SCRIPT_CLASS(RectTransform, Transform)
};

} // namespace TavroEngine
