#pragma once

// Enters the transfer bodies of the engine core's serialized classes into the transfer registry
// (ObjectTransferRegistry.h). Part of engine start-up, after the classes are registered; running it again is
// harmless.
void RegisterCoreObjectTransfers();
