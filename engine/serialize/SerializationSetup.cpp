#include "engine/serialize/SerializationSetup.h"

#include "engine/core/object/Component.h"
#include "engine/core/object/DelayedCallManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/TagManager.h"
#include "engine/core/object/TextAsset.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/AwakeFromLoadQueue.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void InitializeEngineSerialization() {
    RegisterEngineFieldRenames();
    // Engine classes whose transfer bodies live in layers below this one register here, one line each (classes in
    // layers that see the transfer kinds may override Object::VirtualTransfer instead).
    RegisterObjectTransfer<GameObject>();
    RegisterObjectTransfer<Component>();
    RegisterObjectTransfer<Transform>();
    RegisterObjectTransfer<TextAsset>();
    RegisterObjectTransfer<TagManager>();
    RegisterObjectTransfer<DelayedCallManager>();
    // A hierarchy that becomes active is awakened through a queue, in class order and script order.
    SetActivationAwakeFunction(&AwakeObjectsInScriptOrder);
}
