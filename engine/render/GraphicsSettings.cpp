#include "engine/render/GraphicsSettings.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/ManagerContext.h"
#include "engine/render/Light.h"
#include "engine/serialize/ObjectTransferRegistry.h"

GraphicsSettings::~GraphicsSettings() = default;

GraphicsSettings* GetGraphicsSettingsPtr() {
    return dynamic_object_cast<GraphicsSettings>(GetManagerPtrFromContext(kGraphicsSettingsSlot));
}

void RegisterMeshClasses();
void RegisterMeshTransfers();

void RegisterRenderClasses() {
    RegisterMeshClasses();
    RegisterClassCallbacksFor<GraphicsSettings>();
    RegisterClassCallbacksFor<Light>();
}

void RegisterRenderTransfers() {
    RegisterMeshTransfers();
    RegisterObjectTransfer<GraphicsSettings>();
}
