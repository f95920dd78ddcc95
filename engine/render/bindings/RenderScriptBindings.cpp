#include "engine/render/bindings/RenderScriptBindings.h"

#include "engine/script/InternalCalls.h"

void RegisterRenderScriptBindings() {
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
