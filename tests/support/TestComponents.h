#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "tests/support/TestClassIDs.h"

// Component classes for game-object and transform tests, with class IDs no engine class uses
// (tests/support/TestClassIDs.h).
//   TestRecorder : Component   - records what it is told; handles the transform, layer,
//                                       add-component and animator IK messages
//   TestDerivedRecorder : TestRecorder - inherits the handlers
//   TestSilent : Component     - handles no message
//   TestRectTransform (224, registered as "RectTransform") : Transform - stands in for the canvas UI's
//                                       rectangle transform
class TestRecorder : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(TestRecorder, Component, TestClassIDs::kTestRecorder, false)
    TestRecorder(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~TestRecorder() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation mode) override;
    void WillDestroy() override;
    void WantedMessagesChanged(uint32_t mask) override { wantedMasks.push_back(mask); }

    // Written into the shared event log with every call ("awake <tag> <mode>", "deactivate <tag> <mode>", ...).
    std::string tag;
    std::function<void(TestRecorder&)> onDeactivate;
    std::function<void(TestRecorder&)> onAwake;
    std::function<void(TestRecorder&)> onLayersChanged;
    std::function<void(TestRecorder&, int32_t)> onAnimatorIK;       // "OnAnimatorIK" with its layer
    std::function<void(TestRecorder&, int32_t)> onTransformChanged; // "OnTransformChanged" with its mask

    std::vector<int32_t> transformChangedMasks;
    int parentChanged = 0;
    int beforeParentChanged = 0;
    int childrenChanged = 0;
    int layersChanged = 0;
    std::vector<Component*> addedComponents;
    std::vector<uint32_t> wantedMasks;
};

class TestDerivedRecorder : public TestRecorder {
    TAVRO_DECLARE_OBJECT_CLASS(TestDerivedRecorder, TestRecorder, TestClassIDs::kTestDerivedRecorder, false)
    TestDerivedRecorder(MemLabelId label, ObjectCreationMode mode) : TestRecorder(label, mode) {}
    ~TestDerivedRecorder() override;
};

class TestSilent : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(TestSilent, Component, TestClassIDs::kTestSilent, false)
    TestSilent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    ~TestSilent() override;
};

// Registered under the engine's name, so that code looking the class up by name (the component requirement
// table) finds it.
namespace testsupport {
class RectTransform : public Transform {
    TAVRO_DECLARE_OBJECT_CLASS(RectTransform, Transform, kRectTransformClassID, false)
    RectTransform(MemLabelId label, ObjectCreationMode mode) : Transform(label, mode) {}
    ~RectTransform() override;
};
} // namespace testsupport
using TestRectTransform = testsupport::RectTransform;

// Registers the classes and their message handlers once per process (closing the message tables again).
void EnsureTestComponentClassesRegistered();

// The shared, ordered record of calls on test components.
std::vector<std::string>& TestEventLog();
// The tags of the recorders told of a transform change, in the order they were told (across recorders).
std::vector<std::string>& TestTransformChangedOrder();

// Builds what creating a game object from code builds: reset, named, awakened as created by code, a Transform,
// activated when asked.
GameObject* MakeTestGameObject(const char* name, bool active = true);
// Produces a component, resets it and attaches it (awake mode 8 or 0), then awakens it as created by code.
Component* AddTestComponent(GameObject& gameObject, int32_t classID);
template <typename T> T* AddTestComponent(GameObject& gameObject) {
    return static_cast<T*>(AddTestComponent(gameObject, T::kClassID));
}
// A game object under `parent` (null: a root), parented without keeping the world pose.
GameObject* MakeTestChild(GameObject* parent, const char* name);
// Tells and deletes a whole hierarchy, deepest game objects first, leaving the parent's child list intact.
void DestroyTestHierarchy(GameObject* gameObject);
