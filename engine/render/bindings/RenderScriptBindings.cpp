#include "engine/render/bindings/RenderScriptBindings.h"

#include "engine/render/camera/RenderManager.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptBehaviour.h"

namespace {

// The behaviours with OnRenderObject join the render manager's list themselves as they are enabled and disabled
// (none while the manager does not exist).
ScriptBehaviourList* RenderObjectListGetter() {
    RenderManager* manager = TryGetRenderManager();
    return manager != nullptr ? &manager->GetOnRenderObjectCallbacks() : nullptr;
}

void CallRenderObject(ScriptBehaviour& behaviour) {
    if (!behaviour.IsDestroying())
        behaviour.CallOnRenderObject();
}

} // namespace

void RegisterRenderScriptBindings() {
    SetScriptBehaviourRenderObjectListGetter(&RenderObjectListGetter);
    RenderManager::SetRenderObjectCall(&CallRenderObject);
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
