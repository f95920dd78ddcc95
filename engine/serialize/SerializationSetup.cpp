#include "engine/serialize/SerializationSetup.h"

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/object/base/TextAsset.h"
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
