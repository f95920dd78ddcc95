#include "engine/render/bindings/RenderScriptBindings.h"

#include "engine/render/camera/Camera.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptBehaviour.h"

#include <vector>

namespace {

// The behaviours with OnRenderObject, joined and left by the behaviours themselves as they are enabled and disabled.
ScriptBehaviourList& RenderObjectBehaviours() {
    static ScriptBehaviourList list;
    return list;
}
ScriptBehaviourList* RenderObjectListGetter() {
    return &RenderObjectBehaviours();
}

// After each camera's scene: every listed behaviour's OnRenderObject, over a snapshot (a call may enable, disable
// or destroy behaviours).
void CallRenderObjects(Camera&) {
    ScriptBehaviourList& list = RenderObjectBehaviours();
    if (list.empty())
        return;
    std::vector<int32_t> order;
    for (ScriptBehaviourListNode* node = list.begin(); node != list.end(); node = node->GetNext())
        order.push_back(node->GetData()->GetInstanceID());
    for (int32_t id : order) {
        auto* behaviour = dynamic_cast<ScriptBehaviour*>(Object::IDToPointer(id));
        if (behaviour != nullptr && !behaviour->IsDestroying())
            behaviour->CallOnRenderObject();
    }
}

} // namespace

void RegisterRenderScriptBindings() {
    SetScriptBehaviourRenderObjectListGetter(&RenderObjectListGetter);
    Camera::SetRenderObjectHook(&CallRenderObjects);
    RegisterMeshBindings();
    RegisterMaterialBindings();
    RegisterTextureBindings();
    RegisterCameraBindings();
    RegisterGraphicsBindings();
    RegisterDeviceBindings();
}

namespace {
// Queued before the script runtime starts (static initialisation of a library that is linked whole).
const bool s_RenderScriptBindingsQueued = (AddInternalCallRegistration(&RegisterRenderScriptBindings), true);
} // namespace
