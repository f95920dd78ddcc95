// PPtr and ImmediateRef: references by instance ID.
#include <gtest/gtest.h>

#include "engine/core/object/base/ImmediateRef.h"
#include "engine/core/object/base/PPtr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"

TEST(PPtr, ResolvesLiveObjectsOfTheRightClassOnly) {
    TestLeafThing* leaf = ProduceTestObject<TestLeafThing>();
    TestOtherThing* other = ProduceTestObject<TestOtherThing>();
    PPtr<TestThing> toLeaf(leaf);
    EXPECT_EQ(toLeaf.Get(), leaf);
    EXPECT_EQ(PPtr<TestThing>().Get(), nullptr);

    LogCapture log;
    // Made from a bare ID, so the wrong class comes to light only in Get, which logs it and gives
    // null.
    PPtr<TestThing> wrongClass = PPtr<TestThing>::FromInstanceID(other->GetInstanceID());
    EXPECT_EQ(wrongClass.Get(), nullptr);
    EXPECT_TRUE(log.Contains("is a TestOtherThing, not the expected TestThing"));

    EXPECT_STREQ(PPtr<TestThing>::GetTypeString(), "PPtr<TestThing>");
    // Both reference types report the same form of type string.
    EXPECT_STREQ(ImmediateRef<TestLeafThing>::GetTypeString(), "PPtr<TestLeafThing>");

    const int32_t id = leaf->GetInstanceID();
    DestroySingleObject(leaf);
    // The reference keeps the ID and not the address, so it turns null with its object but still
    // knows which one it meant.
    EXPECT_TRUE(toLeaf.IsNull());
    EXPECT_EQ(toLeaf.GetInstanceID(), id);
    DestroySingleObject(other);
}

TEST(ImmediateRef, ResolvesOnFirstReadAndStoresTheAddress) {
    TestThing* thing = ProduceTestObject<TestThing>();
    ImmediateRef<TestThing> ref;
    ref.SetInstanceID(thing->GetInstanceID());
    EXPECT_TRUE(ref.HoldsInstanceID());
    // GetIfResolved only reports and never looks the ID up; Get does, and replaces the ID with the
    // address.
    EXPECT_EQ(ref.GetIfResolved(), nullptr);
    EXPECT_EQ(ref.GetInstanceID(), thing->GetInstanceID());
    EXPECT_EQ(ref.Get(), thing);
    EXPECT_FALSE(ref.HoldsInstanceID());
    EXPECT_EQ(ref.GetIfResolved(), thing);
    // The ID now comes from the object itself, so this has to be read before the object is
    // destroyed.
    EXPECT_EQ(ref.GetInstanceID(), thing->GetInstanceID());
    DestroySingleObject(thing);
}

TEST(ImmediateRef, UnresolvedIDsStayAndOddIDsAreRefused) {
    ImmediateRef<TestThing> missing;
    missing.SetInstanceID(-999998); // negative IDs keep their sign through the pointer-sized word
    EXPECT_EQ(missing.Get(), nullptr);
    // A failed lookup leaves the ID in place, so the reference does not lose its target.
    EXPECT_TRUE(missing.HoldsInstanceID());
    EXPECT_EQ(missing.GetInstanceID(), -999998);

    LogCapture log;
    ImmediateRef<TestThing> odd;
    odd.SetInstanceID(7);
    EXPECT_TRUE(odd.IsNull());
    EXPECT_TRUE(log.Contains("instance ID 7 is odd"));
}
