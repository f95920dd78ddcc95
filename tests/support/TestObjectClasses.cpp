#include "tests/support/TestObjectClasses.h"

#include "engine/core/object/base/ClassRegistration.h"

int TestThing::s_Destroyed = 0;
void (*TestThing::s_OnDestroy)() = nullptr;

TestAbstractThing::~TestAbstractThing() = default;
TestThing::~TestThing() {
    ++s_Destroyed;
    if (s_OnDestroy != nullptr)
        s_OnDestroy();
}
TestLeafThing::~TestLeafThing() = default;
TestOtherThing::~TestOtherThing() = default;

void EnsureTestObjectClassesRegistered() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacksFor<TestAbstractThing>();
    RegisterClassCallbacksFor<TestThing>();
    RegisterClassCallbacksFor<TestOtherThing>();
    RegisterClassCallbacksFor<TestLeafThing>();
    Object::RegisterClassesFromCallbacks();
}
