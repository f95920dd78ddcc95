#pragma once

#include "engine/core/object/base/EditorExtension.h"
#include "tests/support/TestClassIDs.h"

// Engine classes for tests, with class IDs no engine class uses (tests/support/TestClassIDs.h).
//   TestAbstractThing (abstract) : EditorExtension
//   TestThing : TestAbstractThing
//   TestLeafThing : TestThing
//   TestOtherThing : Object
class TestAbstractThing : public EditorExtension {
    TAVRO_DECLARE_OBJECT_CLASS(TestAbstractThing, EditorExtension, TestClassIDs::kTestAbstractThing, true)
    TestAbstractThing(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    ~TestAbstractThing() override;
};

class TestThing : public TestAbstractThing {
    TAVRO_DECLARE_OBJECT_CLASS(TestThing, TestAbstractThing, TestClassIDs::kTestThing, false)
    TestThing(MemLabelId label, ObjectCreationMode mode) : TestAbstractThing(label, mode) {}
    ~TestThing() override;
    static int s_Destroyed;
};

class TestLeafThing : public TestThing {
    TAVRO_DECLARE_OBJECT_CLASS(TestLeafThing, TestThing, TestClassIDs::kTestLeafThing, false)
    TestLeafThing(MemLabelId label, ObjectCreationMode mode) : TestThing(label, mode) {}
    ~TestLeafThing() override;
};

class TestOtherThing : public Object {
    TAVRO_DECLARE_OBJECT_CLASS(TestOtherThing, Object, TestClassIDs::kTestOtherThing, false)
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
