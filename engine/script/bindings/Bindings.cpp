#include "engine/script/bindings/Bindings.h"

void RegisterEngineBindings() {
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterGameObjectBindings();
    RegisterTransformBindings();
    RegisterLightBindings();
    RegisterLensFlareBindings();
    RegisterRenderSettingsBindings();
    RegisterResourcesBindings();
    RegisterApplicationBindings();
    RegisterDebugBindings();
    RegisterTimeBindings();
    RegisterPlayerPrefsBindings();
    RegisterInputBindings();
    RegisterWWWBindings();
    RegisterAsyncOperationBindings();
}
