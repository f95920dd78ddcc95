#include "engine/player/PlayerClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/player/InputManager.h"
#include "engine/player/TimeManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterPlayerClasses() {
    RegisterClassCallbacksFor<TimeManager>();
    RegisterClassCallbacksFor<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
}

void RegisterPlayerTransfers() {
    RegisterObjectTransfer<TimeManager>();
    RegisterObjectTransfer<InputManager>();
}
