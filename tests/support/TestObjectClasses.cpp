/*
 * Defines the test object classes' destructors and a registration that does its work on the first
 * call and returns at once on later ones.
 */
#include "tests/support/TestObjectClasses.h"

#include "engine/core/object/base/ClassRegistration.h"

int TestThing::s_Destroyed = 0;

TestAbstractThing::~TestAbstractThing() = default;
TestThing::~TestThing() {
    // Destroying a TestLeafThing counts too, because its destructor runs this one.
    ++s_Destroyed;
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
