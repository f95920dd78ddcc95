#pragma once

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/render/wind/WindSource.h"
#include "tests/support/TestClassIDs.h"
#include "tests/support/TestComponents.h"

// A concrete wind component for tests (the engine has none): added to a game object with a transform, which gives
// the source its position and axis.
class TestWindSource : public WindSource {
    TAVRO_DECLARE_OBJECT_CLASS(TestWindSource, WindSource, TestClassIDs::kTestWindSource, false)
    TestWindSource(MemLabelId label, ObjectCreationMode mode) : WindSource(label, mode) {}
    ~TestWindSource() override = default;
};

inline TestWindSource* AddTestWindSource(GameObject& gameObject) {
    static const bool registered = [] {
        RegisterClassCallbacksFor<TestWindSource>();
        Object::RegisterClassesFromCallbacks();
        return true;
    }();
    (void)registered;
    return AddTestComponent<TestWindSource>(gameObject);
}
