/*
 * Registers build, player and quality settings in two separate steps, first their class callbacks
 * and then their serialization, so a new class here needs a line in both functions.
 */
#include "engine/player/RegisterPlayerClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterPlayerClasses() {
    RegisterClassCallbacksFor<BuildSettings>();
    // Only this class passes its own initialize and post-initialize callbacks.
    RegisterClassCallbacksFor<PlayerSettings>(&PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass,
                                              nullptr);
    RegisterClassCallbacksFor<QualitySettings>();
}

void RegisterPlayerTransfers() {
    RegisterObjectTransfer<BuildSettings>();
    RegisterObjectTransfer<PlayerSettings>();
    RegisterObjectTransfer<QualitySettings>();
}
