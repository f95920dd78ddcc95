/*
 * Supplies recording components for tests, and helpers that build and destroy small game object
 * hierarchies. Message handlers count or store what a recorder receives and call its optional
 * hooks, while lifecycle methods write to a shared event log. The creation helpers register the
 * classes and handlers on first use. Destruction first walks the hierarchy to collect every
 * object, then destroys them children first.
 */
#include "tests/support/TestComponents.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

// The cast is unchecked. It relies on these handlers being registered under TestRecorder's class
// ID only.
TestRecorder& Recorder(Object* receiver) {
    return *static_cast<TestRecorder*>(receiver);
}

// Stores the change mask on the recorder and its tag in the shared order list, so a test sees both
// what changed and which recorder heard first. The hook runs last and finds both records in place.
void OnTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    Recorder(receiver).transformChangedMasks.push_back(argument.GetInt());
    TestTransformChangedOrder().push_back(Recorder(receiver).tag);
    if (Recorder(receiver).onTransformChanged) Recorder(receiver).onTransformChanged(Recorder(receiver), argument.GetInt());
}
void OnTransformParentChanged(Object* receiver, int32_t, MessageArgument&) {
    ++Recorder(receiver).parentChanged;
    TestEventLog().push_back("parentChanged " + Recorder(receiver).tag);
}
void OnBeforeTransformParentChanged(Object* receiver, int32_t, MessageArgument&) {
    ++Recorder(receiver).beforeParentChanged;
}
void OnTransformChildrenChanged(Object* receiver, int32_t, MessageArgument&) {
    ++Recorder(receiver).childrenChanged;
}
void OnLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    TestRecorder& recorder = Recorder(receiver);
    ++recorder.layersChanged;
    if (recorder.onLayersChanged)
        recorder.onLayersChanged(recorder);
}
void OnDidAddComponent(Object* receiver, int32_t, MessageArgument& argument) {
    Recorder(receiver).addedComponents.push_back(argument.GetPointer<Component>());
}
void OnAnimatorIK(Object* receiver, int32_t, MessageArgument& argument) {
    TestRecorder& recorder = Recorder(receiver);
    if (recorder.onAnimatorIK)
        recorder.onAnimatorIK(recorder, argument.GetInt());
}

} // namespace

TestRecorder::~TestRecorder() = default;
TestDerivedRecorder::~TestDerivedRecorder() = default;
TestSilent::~TestSilent() = default;
testsupport::RectTransform::~RectTransform() = default;

// The base class awakes first, and the entry is logged before the hook runs, so anything the hook
// logs follows it. The mode is written as a number after the tag.
void TestRecorder::AwakeFromLoad(AwakeFromLoadMode mode) {
    Component::AwakeFromLoad(mode);
    TestEventLog().push_back("awake " + tag + " " + std::to_string(int(mode)));
    if (onAwake)
        onAwake(*this);
}

void TestRecorder::Deactivate(DeactivateOperation mode) {
    TestEventLog().push_back("deactivate " + tag + " " + std::to_string(int(mode)));
    if (onDeactivate)
        onDeactivate(*this);
}

void TestRecorder::WillDestroy() {
    TestEventLog().push_back("willDestroy " + tag);
}

std::vector<std::string>& TestEventLog() {
    static std::vector<std::string> log;
    return log;
}

// Kept apart from the event log, so the order of transform messages can be checked without other
// entries in between. Like that log, it lasts for the whole program and is not cleared here.
std::vector<std::string>& TestTransformChangedOrder() {
    static std::vector<std::string> order;
    return order;
}

// The flag makes later calls return at once, so each creation helper can call this freely. Classes
// are registered before their handlers, and the handler table is closed last, after every handler
// is in.
void EnsureTestComponentClassesRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<TestRecorder>();
    RegisterClassCallbacksFor<TestDerivedRecorder>();
    RegisterClassCallbacksFor<TestSilent>();
    RegisterClassCallbacksFor<TestRectTransform>();
    Object::RegisterClassesFromCallbacks();
    // Their stored forms are those of their bases.
    RegisterObjectTransfer<TestRecorder>();
    RegisterObjectTransfer<TestDerivedRecorder>();
    RegisterObjectTransfer<TestSilent>();
    RegisterObjectTransfer<TestRectTransform>();

    const int32_t id = TestRecorder::kClassID;
    // The last argument states the parameter type and must agree with how the handler reads its
    // argument: kIntParameter goes with GetInt, and Component's class ID with
    // GetPointer<Component>.
    RegisterMessageHandler(id, kOnTransformChanged, &OnTransformChanged, kIntParameter);
    RegisterMessageHandler(id, kOnTransformParentChanged, &OnTransformParentChanged, kNoParameter);
    RegisterMessageHandler(id, kOnBeforeTransformParentChanged, &OnBeforeTransformParentChanged, kNoParameter);
    RegisterMessageHandler(id, kOnTransformChildrenChanged, &OnTransformChildrenChanged, kNoParameter);
    RegisterMessageHandler(id, kOnLayersChanged, &OnLayersChanged, kNoParameter);
    RegisterMessageHandler(id, kOnDidAddComponent, &OnDidAddComponent, Component::kClassID);
    RegisterMessageHandler(id, kOnAnimatorIK, &OnAnimatorIK, kIntParameter);
    CloseMessageHandlers();
}

GameObject* MakeTestGameObject(const char* name, bool active) {
    EnsureTestComponentClassesRegistered();
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The transform is added before activation and before any other component, so it is component
    // 0. CollectBottomUp relies on that position.
    AddTestComponent(*gameObject, Transform::kClassID);
    if (active)
        gameObject->Activate();
    return gameObject;
}

// The component is attached before AwakeFromLoad, so it already has its game object when it
// awakes. The class ID must name a Component class, since the cast is unchecked.
Component* AddTestComponent(GameObject& gameObject, int32_t classID) {
    EnsureTestComponentClassesRegistered();
    Component* component =
        static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// A null parent is allowed and leaves the new object a root.
GameObject* MakeTestChild(GameObject* parent, const char* name) {
    GameObject* child = MakeTestGameObject(name);
    if (parent != nullptr)
        child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

namespace {

// Announces the destruction from the top down, but fills `out` from the bottom up. For a root with
// a transform, a recorder and one child, the list is the child's components, the child, the
// recorder, the root's transform and the root.
void CollectBottomUp(GameObject& gameObject, std::vector<Object*>& out) {
    gameObject.WillDestroyGameObject();
    if (Transform* transform = gameObject.GetTransform()) {
        for (int i = 0; i < transform->GetChildrenCount(); ++i) {
            if (Transform* child = transform->GetChild(i))
                CollectBottomUp(*child->GetGameObject(), out);
        }
    }
    // The transform (the first component) goes last: the others may still read their game object's transform
    // while they are taken down (a collider places its kept-back pose).
    for (int i = gameObject.GetComponentCount() - 1; i >= 0; --i)
        out.push_back(gameObject.GetComponentAt(i));
    out.push_back(&gameObject);
}

} // namespace

void DestroyTestHierarchy(GameObject* gameObject) {
    if (gameObject == nullptr)
        return;
    // The root leaves its parent first, so a surviving parent does not keep a destroyed transform
    // among its children.
    if (Transform* transform = gameObject->GetTransform())
        transform->RemoveFromParent(false);
    std::vector<Object*> objects;
    CollectBottomUp(*gameObject, objects);
    // Destruction starts only when the walk is over, because the walk still reads transforms and
    // component lists. By then every game object in the hierarchy has had its
    // WillDestroyGameObject call.
    for (Object* object : objects)
        DestroySingleObject(object);
}
