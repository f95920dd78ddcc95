#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Transform;
}

// While enabled, carried items go under this object; the last root enabled wins.
class UIDragDropRoot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDragDropRoot, TavroEngine::ScriptBehaviour)
public:
    static Obj<TavroEngine::Transform> root;

protected:
    void OnEnable();
    void OnDisable();
};
