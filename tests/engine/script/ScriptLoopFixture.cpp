/*
 * Runs a small player loop for script tests over global engine state. SetUp installs the fixture's
 * clock and a delayed-call manager, Frame advances time and drives the managers, and TearDown
 * takes everything out again. The game objects go first, while clock and manager still stand, and
 * each of those two is unhooked before it disappears. Scripts report into one shared event list,
 * which SetUp empties.
 */
#include "tests/engine/script/ScriptLoopFixture.h"

#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/hooks/ScriptComponentHooks.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/ScriptHostTestSetup.h"

std::vector<std::string>& ScriptEvents() {
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> ScriptEventsOf(const std::string& prefix) {
    std::vector<std::string> result;
    // An empty prefix matches every event.
    for (const std::string& event : ScriptEvents())
        if (event.compare(0, prefix.size(), prefix) == 0)
            result.push_back(event);
    return result;
}

void ScriptLoopTest::SetUp() {
    EnsureScriptHostStarted();
    ScriptEvents().clear();
    SetITimeManager(&clock);
    delayed = static_cast<DelayedCallManager*>(
        Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    ASSERT_NE(delayed, nullptr);
    SetManagerPtrInContext(kDelayedCallManagerSlot, delayed);
}

void ScriptLoopTest::TearDown() {
    // IDs are kept instead of pointers because a test may already have destroyed the object; the
    // lookup then yields null and the entry is skipped.
    for (int32_t id : created)
        if (GameObject* gameObject = dynamic_object_cast<GameObject>(Object::IDToPointer(id)))
            DestroyObjectImmediate(gameObject);
    SetManagerPtrInContext(kDelayedCallManagerSlot, nullptr);
    DestroySingleObject(delayed);
    FlushDeferredScriptReleases();
    SetITimeManager(nullptr);
}

void ScriptLoopTest::Frame(int fixedSteps, double deltaTime) {
    ++clock.frame;
    // Time moves once per frame by deltaTime, however many fixed steps follow: with the defaults,
    // from 10.0 to 10.02.
    clock.time += deltaTime;
    delayed->Update(kRunStartupFrame);
    for (int i = 0; i < fixedSteps; ++i) {
        GetFixedBehaviourManager()->Update();
        delayed->Update(kRunFixedFrameRate);
    }
    GetBehaviourManager()->Update();
    delayed->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager()->Update();
    delayed->Update(kRunDynamicFrameRate);
    DeliverQueuedSendMessages(GetSendMessageQueue());
    delayed->Update(kEndOfFrame);
    FlushDeferredScriptReleases();
}

GameObject* ScriptLoopTest::NewGameObject(const char* name, bool active) {
    GameObject* gameObject = CreateGameObject(name, {"Transform"});
    if (gameObject == nullptr)
        return nullptr;
    // Recorded before the object is switched off, so TearDown knows inactive objects as well.
    created.push_back(gameObject->GetInstanceID());
    if (!active)
        gameObject->SetActive(false);
    return gameObject;
}

::ScriptBehaviour* ScriptLoopTest::AddScript(const ScriptClass& klass, const char* name, bool active) {
    GameObject* gameObject = NewGameObject(name, active);
    if (gameObject == nullptr)
        return nullptr;
    // AddComponent takes the class under an opaque, non-const type; the casts change the pointer's
    // type and not the object.
    ScriptingClass* opaque = reinterpret_cast<ScriptingClass*>(const_cast<ScriptClass*>(&klass));
    return dynamic_object_cast<::ScriptBehaviour>(AddComponent(*gameObject, kScriptBehaviourClassID, opaque));
}

::ScriptBehaviour* NativeOf(TavroEngine::Object* instance) {
    return instance != nullptr ? dynamic_object_cast<::ScriptBehaviour>(instance->GetCachedPtr()) : nullptr;
}
