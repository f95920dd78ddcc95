#include "engine/serialize/SerializationSetup.h"

#include "engine/core/object/TagManager.h"
#include "engine/core/object/TextAsset.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void InitializeEngineSerialization() {
    RegisterEngineFieldRenames();
    // Engine classes whose transfer bodies live in layers below this one register here, one line each:
    //     RegisterObjectTransfer<GameObject>();
    // (classes in layers that see the transfer kinds may override Object::VirtualTransfer instead).
    RegisterObjectTransfer<TextAsset>();
    RegisterObjectTransfer<TagManager>();
}
