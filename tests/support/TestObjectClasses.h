#pragma once

#include "engine/core/object/base/EditorExtension.h"

// Engine classes for tests, with class IDs far above the engine's own so they never collide with real classes.
//   TestAbstractThing (1000, abstract) : EditorExtension
//   TestThing (1001) : TestAbstractThing
//   TestLeafThing (1003) : TestThing
//   TestOtherThing (1002) : Object
class TestAbstractThing : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(TestAbstractThing, EditorExtension, 1000, true)
    TestAbstractThing(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    ~TestAbstractThing() override;
};

class TestThing : public TestAbstractThing {
    TAVRO_DECLARE_OBJECT_CLASS(TestThing, TestAbstractThing, 1001, false)
    TestThing(MemLabelId label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
    ~TestThing() override;
    static int s_Destroyed;
};

class TestLeafThing : public TestThing {
    TAVRO_DECLARE_OBJECT_CLASS(TestLeafThing, TestThing, 1003, false)
    TestLeafThing(MemLabelId label, ObjectCreationMode mode) : TestThing(label, mode) {}
    ~TestLeafThing() override;
};

class TestOtherThing : public Object {
    TAVRO_DECLARE_OBJECT_CLASS(TestOtherThing, Object, 1002, false)
    TestOtherThing(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    ~TestOtherThing() override;
};

// Registers the test classes once per process and rebuilds the derivation bits.
void EnsureTestObjectClassesRegistered();

// Produces a run-time object of a test class.
template <typename T> T* ProduceTestObject() {
    EnsureTestObjectClassesRegistered();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}
