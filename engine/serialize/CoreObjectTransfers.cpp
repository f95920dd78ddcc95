#include "engine/serialize/CoreObjectTransfers.h"

#include "engine/core/object/TextAsset.h"
#include "engine/serialize/ObjectTransferRegistry.h"

// One line per concrete class with stored fields; abstract bases (NamedObject) run inside their derived bodies.
void RegisterCoreObjectTransfers() {
    RegisterObjectTransfer<TextAsset>();
}
