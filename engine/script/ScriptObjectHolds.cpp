#include "engine/script/ScriptObjectHolds.h"

#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/script/ScriptBehaviour.h"

namespace {

struct HoldWalk {
    LivenessMarkFunction mark;
    void* collector;
};

void* BeginWalk(size_t, LivenessMarkFunction mark, void* collector) {
    return new HoldWalk{mark, collector};
}

// One pass over the loaded objects: the holds are counted per ID, so nothing in the script world is traversed.
void WalkHeldObjects(void* state) {
    const HoldWalk& walk = *static_cast<HoldWalk*>(state);
    std::vector<int32_t> loaded;
    Object::FindAllDerivedObjects(Object::kClassID, &loaded, false);
    for (int32_t instanceID : loaded) {
        if (InstanceIDTable::GetScriptHoldCount(instanceID) > 0)
            walk.mark(walk.collector, instanceID);
    }
}

// What the behaviour's instance and coroutines hold is counted already; its script asset is a plain reference.
void WalkFromBehaviour(void* state, Object& behaviour) {
    const HoldWalk& walk = *static_cast<HoldWalk*>(state);
    if (auto* script = dynamic_cast<ScriptBehaviour*>(&behaviour))
        walk.mark(walk.collector, script->GetScript().GetInstanceID());
}

void EndWalk(void* state) {
    delete static_cast<HoldWalk*>(state);
}

bool NotifyDisableForUnload(Object& behaviour) {
    auto* script = dynamic_cast<ScriptBehaviour*>(&behaviour);
    return script != nullptr && script->NotifyDisableForUnload();
}

} // namespace

void InstallScriptLivenessHooks() {
    ScriptLivenessHooks hooks;
    hooks.beginWalk = &BeginWalk;
    hooks.walkStatics = &WalkHeldObjects;
    hooks.walkFromBehaviour = &WalkFromBehaviour;
    hooks.endWalk = &EndWalk;
    hooks.notifyDisableForUnload = &NotifyDisableForUnload;
    SetScriptLivenessHooks(&hooks);
}
