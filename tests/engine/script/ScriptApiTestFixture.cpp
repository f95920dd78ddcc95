/*
 * Sets up and takes down the engine state that script API tests need, and advances it frame by
 * frame. SetUp installs the test clock as time manager and a new DelayedCallManager in its context
 * slot, and TearDown undoes both before it destroys leftover game objects. Frame() moves the clock
 * and then runs the delayed calls.
 */
#include "tests/engine/script/ScriptApiTestFixture.h"

#include <vector>

#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "tests/support/TestBehaviours.h"
#include "tests/support/TestComponents.h"

void ScriptApiTest::SetUp() {
    EnsureTestComponentClassesRegistered();
    EnsureTestBehaviourClassRegistered();
    RegisterBuiltinTagsAndLayers();
    SetITimeManager(&clock);
    delayedCalls = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(delayedCalls, nullptr);
    SetManagerPtrInContext(kDelayedCallManagerSlot, delayedCalls);
}

void ScriptApiTest::TearDown() {
    // The slot is cleared first, so a lookup cannot return the manager while it is being
    // destroyed.
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    DestroySingleObject(delayedCalls);
    SetITimeManager(nullptr);
    // Every root game object the test left behind goes with its hierarchy.
    std::vector<int32_t> roots;
    Object::FindAllDerivedObjects(GameObject::kClassID, &roots, true);
    for (int32_t instanceID : roots) {
        // IDs are collected instead of pointers because destroying one root also removes its
        // children, which may come later in the list. Their IDs then resolve to null and are
        // skipped.
        auto* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(instanceID));
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (gameObject != nullptr && (transform == nullptr || transform->GetParent() == nullptr))
            DestroyObjectImmediate(gameObject, true);
    }
    FlushDeferredScriptReleases();
}

void ScriptApiTest::Frame(double deltaTime) {
    // The clock moves before the passes, so a call that falls due at the new time runs in this
    // frame.
    ++clock.frame;
    clock.time += deltaTime;
    for (int mask : {4, 1, 2, 2, 32})
        delayedCalls->Update(mask);
}
