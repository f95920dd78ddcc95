#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Transform;
}

// A drop surface: items dropped on this object or its children go under `reparentTarget` (this transform when
// empty).
class UIDragDropContainer : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragDropContainer, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Transform> reparentTarget;
};
