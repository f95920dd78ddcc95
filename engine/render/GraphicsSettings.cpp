#include "engine/render/GraphicsSettings.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/ManagerContext.h"
#include "engine/serialize/ObjectTransferRegistry.h"

GraphicsSettings::~GraphicsSettings() = default;

GraphicsSettings* GetGraphicsSettingsPtr() {
    return dynamic_object_cast<GraphicsSettings>(GetManagerPtrFromContext(kGraphicsSettingsSlot));
}

void RegisterRenderClasses() {
    RegisterClassCallbacksFor<GraphicsSettings>();
}

void RegisterRenderTransfers() {
    RegisterObjectTransfer<GraphicsSettings>();
}
