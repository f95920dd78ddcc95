// A small demo of the engine core: grows with the core itself.
#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/object/AddComponent.h"
#include "engine/core/object/EditorExtension.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/MessageDefinition.h"
#include "engine/core/object/MessageHandler.h"
#include "engine/core/object/RegisterAllClasses.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/RuntimeInitCleanupRegistry.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/CloneObject.h"
#include "engine/serialize/SerializationSetup.h"

int main() {
    PrintfConsole("Tavro engine core demo\n");

    // The core's start-up, in the player's order.
    RuntimeInitCleanupRegistry::RunInitialize();
    RegisterAllClasses();
    Object::RegisterClassesFromCallbacks();
    InitializeEngineSerialization();
    CreateMessageHandler();
    Object::InitializeClasses();
    Object::PostInitializeClasses();
    CloseMessageHandlers();

    Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    PrintfConsole("Produced a %s with instance ID %d; %d messages have IDs\n", object->GetClassName(),
                  object->GetInstanceID(), GetMessageHandler()->GetMessageCount());
    DestroySingleObject(object);

    // A small hierarchy, cloned as a whole.
    GameObject* root = CreateGameObject("Ship", {"Transform"});
    GameObject* turret = CreateGameObject("Turret", {"Transform"});
    turret->GetTransform()->SetParent(root->GetTransform(), false);
    GameObject* clone = dynamic_object_cast<GameObject>(DuplicateObject(root));
    if (clone != nullptr) {
        PrintfConsole("Cloned %s into %s with %d child(ren)\n", root->GetName(), clone->GetName(),
                      clone->GetTransform()->GetChildrenCount());
        DestroyObjectImmediate(clone);
    }
    DestroyObjectImmediate(root);

    Object::CleanupClasses();
    DestroyMessageHandler();
    ReleaseMessageDefinitionRegistry();
    RuntimeInitCleanupRegistry::RunCleanup();
    return 0;
}
