#include "engine/script/ScriptObjectHolds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/object/base/InstanceIDTable.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ScriptLivenessHooks.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Object.h"

namespace {

// The collector's walk: the runtime's reachability walk, and the handle counts beside it.
struct HoldWalk {
    LivenessMarkFunction mark;
    void* collector;
    ScriptingLivenessState* liveness;
};

void MarkLiveBatch(const int32_t* instanceIDs, int count, void* userData) {
    const HoldWalk& walk = *static_cast<HoldWalk*>(userData);
    for (int i = 0; i < count; ++i)
        walk.mark(walk.collector, instanceIDs[i]);
}

// The script class the host registers for the engine's root class (class 0), or the root wrapper class itself
// before the runtime manager has built its table.
const ScriptClass* RootObjectClass() {
    if (ScriptRuntimeManager* manager = GetScriptRuntimeManagerPtr())
        if (const ScriptClass* klass = manager->ClassIDToScriptingClass(Object::kClassID))
            return klass;
    return &ScriptClassOf<TavroEngine::Object>();
}

void* BeginWalk(size_t capacityHint, LivenessMarkFunction mark, void* collector) {
    auto* walk = new HoldWalk{mark, collector, nullptr};
    walk->liveness =
        ScriptingLivenessBegin(RootObjectClass(), int(std::min<size_t>(capacityHint, INT32_MAX)), &MarkLiveBatch, walk);
    return walk;
}

// The static fields of the script world, walked by the runtime. A graph walk cannot see what native coroutine
// frames and C++ locals hold (a coroutine that has just loaded an asset keeps it only in its frame), so every
// engine object a live handle names is marked too: each handle counts itself in the instance-ID table.
void WalkStatics(void* state) {
    const HoldWalk& walk = *static_cast<HoldWalk*>(state);
    ScriptingLivenessFromStatics(walk.liveness);
    std::vector<int32_t> loaded;
    Object::FindAllDerivedObjects(Object::kClassID, &loaded, false);
    for (int32_t instanceID : loaded) {
        if (InstanceIDTable::GetScriptHoldCount(instanceID) > 0)
            walk.mark(walk.collector, instanceID);
    }
}

// A behaviour in use keeps its script asset, and the walk goes on from its script instance and from the
// enumerator of each of its running coroutines.
void WalkFromBehaviour(void* state, Object& behaviour) {
    const HoldWalk& walk = *static_cast<HoldWalk*>(state);
    auto* script = dynamic_cast<ScriptBehaviour*>(&behaviour);
    if (script == nullptr)
        return;
    walk.mark(walk.collector, script->GetScript().GetInstanceID());
    ScriptingLivenessFromRoot(script->GetInstance(), walk.liveness);
    List<NativeCoroutine>& coroutines = script->GetCoroutines();
    for (const ListNode<NativeCoroutine>* node = coroutines.begin(); node != coroutines.end(); node = node->GetNext())
        ScriptingLivenessFromRoot(node->GetData()->enumerator.GetObject().Get(), walk.liveness);
}

void EndWalk(void* state) {
    auto* walk = static_cast<HoldWalk*>(state);
    ScriptingLivenessEnd(walk->liveness);
    delete walk;
}

bool NotifyDisableForUnload(Object& behaviour) {
    auto* script = dynamic_cast<ScriptBehaviour*>(&behaviour);
    return script != nullptr && script->NotifyDisableForUnload();
}

} // namespace

void InstallScriptLivenessHooks() {
    ScriptLivenessHooks hooks;
    hooks.beginWalk = &BeginWalk;
    hooks.walkStatics = &WalkStatics;
    hooks.walkFromBehaviour = &WalkFromBehaviour;
    hooks.endWalk = &EndWalk;
    hooks.notifyDisableForUnload = &NotifyDisableForUnload;
    SetScriptLivenessHooks(&hooks);
}
