/*
 * Registers the four LT classes with the object system on first use and builds or destroys scene
 * objects for the tests. Objects are produced by class ID, so creation goes through
 * EnsureLevelTestClasses first.
 */
#include "tests/engine/player/LevelTestClasses.h"

#include <vector>

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"

LTAsset::~LTAsset() = default;
LTHolder::~LTHolder() = default;
LTScript::~LTScript() = default;
LTRectTransform::~LTRectTransform() = default;

void EnsureLevelTestClasses() {
    static bool registered = false;
    if (registered)
        return;
    // Later calls return at once, so any helper may call this before it makes an object.
    registered = true;
    RegisterClassCallbacksFor<LTAsset>();
    RegisterClassCallbacksFor<LTHolder>();
    RegisterClassCallbacksFor<LTScript>();
    RegisterClassCallbacksFor<LTRectTransform>();
    // Runs once the callbacks of all four classes are in place; the transfer functions are
    // registered after it.
    Object::RegisterClassesFromCallbacks();
    RegisterObjectTransfer<LTAsset>();
    RegisterObjectTransfer<LTHolder>();
    RegisterObjectTransfer<LTScript>();
    RegisterObjectTransfer<LTRectTransform>();
}

GameObject* MakeSceneGameObject(const char* name) {
    EnsureLevelTestClasses();
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    Transform* transform = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // Both objects exist by now; the caller gets the game object, with the transform attached as a
    // component.
    gameObject->SetName(name);
    gameObject->AttachComponent(*transform);
    return gameObject;
}

void DestroyIfAlive(std::initializer_list<int32_t> ids) {
    DestroyObjectsWithHierarchies(std::vector<int32_t>(ids));
}
