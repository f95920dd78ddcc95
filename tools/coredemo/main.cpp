// A console demo of the engine core: starts the engine, builds a game-object hierarchy with components, moves it,
// sends messages through it, clones and destroys it, and prints what happened at each step.
#include <cstdio>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/EngineStartup.h"
#include "engine/serialize/CloneObject.h"
#include "tests/support/TestClassIDs.h"

namespace {

// A component that prints the messages its game object receives.
class DemoProbe : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(DemoProbe, Component, TestClassIDs::kDemoProbe, false)
    DemoProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~DemoProbe() override = default;
};

// The cast is unchecked and requires a component as receiver. That holds because the handlers
// calling this are registered for DemoProbe's class ID. A component without a game object prints
// as "?".
const char* OwnerName(Object* receiver) {
    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "?";
}

// Reading the argument as an int matches the kIntParameter given when this handler is registered
// in main; the two must change together.
void OnTransformChanged(Object* receiver, int32_t, MessageArgument& argument) {
    PrintfConsole("    probe on %-8s: OnTransformChanged, mask 0x%x\n", OwnerName(receiver), argument.GetInt());
}
void OnTransformParentChanged(Object* receiver, int32_t, MessageArgument&) {
    PrintfConsole("    probe on %-8s: OnTransformParentChanged\n", OwnerName(receiver));
}
void OnLayersChanged(Object* receiver, int32_t, MessageArgument&) {
    PrintfConsole("    probe on %-8s: OnLayersChanged, now layer %u\n", OwnerName(receiver),
                  static_cast<Component*>(receiver)->GetGameObject()->GetLayer());
}

// Passed to InitializeEngineNoGraphics as a callback, so the demo's class is registered during
// engine startup, before main creates any object of it.
void RegisterDemoClasses() {
    RegisterClassCallbacksFor<DemoProbe>();
}

// Prints a node before its children, in child order. The `%*s` with an empty string yields depth *
// 2 spaces, so a grandchild at depth 2 is indented by 4 more than the root.
void PrintHierarchy(Transform& transform, int depth) {
    GameObject* gameObject = transform.GetGameObject();
    const Vector3f position = transform.GetPosition();
    PrintfConsole("  %*s%-10s id %-6d %-8s world (%6.2f, %6.2f, %6.2f)  %d component(s)\n", depth * 2, "",
                  gameObject->GetName(), gameObject->GetInstanceID(), gameObject->IsActive() ? "active" : "inactive",
                  position.x, position.y, position.z, gameObject->GetComponentCount());
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        PrintHierarchy(*transform.GetChild(i), depth + 1);
}

// `components` must include "Transform", because the new object's transform is used at once. The
// local position is set after the parent, so it counts from that parent: Helmet at (0, 0.5, 0.2)
// under Rider at (0, 1, 0) stands at (0, 1.5, 0.2) while the bike is at the origin.
GameObject* MakeChild(const char* name, GameObject& parent, const Vector3f& localPosition,
                      std::initializer_list<const char*> components) {
    GameObject* child = CreateGameObject(name, components);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(localPosition);
    return child;
}

} // namespace

int main() {
    PrintfConsole("Tavro engine core demo\n\n");

    PlayerPreInitialize();
    InitializeEngineNoGraphics(&RegisterDemoClasses);
    // The handlers are in place before the first game object exists, so messages sent while the
    // hierarchy is being built can already reach the probes.
    RegisterMessageHandler(DemoProbe::kClassID, kOnTransformChanged, &OnTransformChanged, kIntParameter);
    RegisterMessageHandler(DemoProbe::kClassID, kOnTransformParentChanged, &OnTransformParentChanged, kNoParameter);
    RegisterMessageHandler(DemoProbe::kClassID, kOnLayersChanged, &OnLayersChanged, kNoParameter);
    InitializeEngineGraphics();
    PrintfConsole("Engine started: %d messages have IDs\n\n", GetMessageHandler()->GetMessageCount());

    PrintfConsole("1. A bike built from game objects and components:\n");
    // Just Bike and Helmet carry a probe. Rider, Front and Rear move as well but print no message
    // lines of their own.
    GameObject* bike = CreateGameObject("Bike", {"Transform", "DemoProbe"});
    GameObject* rider = MakeChild("Rider", *bike, Vector3f(0, 1, 0), {"Transform"});
    GameObject* helmet = MakeChild("Helmet", *rider, Vector3f(0, 0.5f, 0.2f), {"Transform", "DemoProbe"});
    MakeChild("Front", *bike, Vector3f(0, 0.3f, 1), {"Transform"});
    MakeChild("Rear", *bike, Vector3f(0, 0.3f, -1), {"Transform"});
    PrintHierarchy(*bike->GetTransform(), 0);

    PrintfConsole("\n2. The bike moves 10 forward and turns 90 degrees; transform messages reach the probes:\n");
    bike->GetTransform()->SetPosition(Vector3f(0, 0, 10));
    // The turn is about the bike's own position, which stays at (0, 0, 10). Front's offset of 1
    // along z becomes an offset of 1 along x, so its world z is now the bike's.
    bike->GetTransform()->SetLocalEulerAngles(Vector3f(0, 90, 0));
    PrintHierarchy(*bike->GetTransform(), 0);

    PrintfConsole("\n3. The helmet changes layer, then moves from the rider to the bike:\n");
    helmet->SetLayer(8);
    // From here the helmet is a direct child of the bike, so it is no longer below the rider when
    // step 4 deactivates that.
    helmet->GetTransform()->SetParent(bike->GetTransform(), true);
    PrintHierarchy(*bike->GetTransform(), 0);

    PrintfConsole("\n4. The rider is deactivated; the bike is cloned as a whole:\n");
    rider->SetActive(false);
    // The cast yields null if no game object came back, so each later use of `clone` is guarded.
    GameObject* clone = dynamic_object_cast<GameObject>(DuplicateObject(bike));
    if (clone != nullptr) {
        // Moves the copy to its own place, while the original stays at (0, 0, 10); the printed
        // positions tell the two apart.
        clone->GetTransform()->SetPosition(Vector3f(5, 0, 0));
        PrintHierarchy(*clone->GetTransform(), 0);
    }

    PrintfConsole("\n5. Bad input is reported and ignored (layer 40):\n");
    helmet->SetLayer(40);

    PrintfConsole("\n6. Destroying the bike hierarchy; its instance IDs then find nothing:\n");
    // Taken while the helmet still exists: destroying the bike destroys its children too, and the
    // `helmet` pointer must not be used after that.
    const int32_t helmetID = helmet->GetInstanceID();
    DestroyObjectImmediate(bike);
    // The clone is a separate hierarchy, so destroying the bike does not remove it.
    if (clone != nullptr)
        DestroyObjectImmediate(clone);
    // Looks the object up by ID, which works without touching the destroyed object's memory.
    PrintfConsole("  helmet id %d now resolves to %s\n", helmetID,
                  Object::IDToPointer(helmetID) == nullptr ? "nothing" : "an object (unexpected)");

    // Shutdown mirrors the start: the engine is cleaned up first, and the player layer,
    // initialised before it, goes last.
    CleanupEngine();
    PlayerStaticShutdown();
    PrintfConsole("\nEngine shut down.\n");
    return 0;
}
