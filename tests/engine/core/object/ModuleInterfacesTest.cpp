/*
 * Checks three pieces of process-wide state: the interface slots, the active color space query and
 * the manager context. The slot tests run one helper over matching getter and setter pairs, going
 * from empty to set to empty. The color space test builds its inputs up one at a time and reads
 * the query after each step. The state outlives a test, so the tests that fill it also clear it.
 */
#include <gtest/gtest.h>

#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestObjectClasses.h"

namespace {
// The interfaces are only declared here; the slots hold pointers, never dereferenced by the core.
template <typename T> T* FakeInterface(void* storage) {
    return reinterpret_cast<T*>(storage);
}

// T is deduced from the getter and setter together, so a mismatched pair does not compile. The
// EXPECT checks do not stop the function, so the slot is cleared even after a mismatch and keeps
// no pointer to the local storage.
template <typename T> void ExpectSlotRoundTrip(T* (*get)(), void (*set)(T*)) {
    long storage = 0;
    EXPECT_EQ(get(), nullptr) << "empty before the module starts";
    set(FakeInterface<T>(&storage));
    EXPECT_EQ(get(), FakeInterface<T>(&storage));
    set(nullptr);
    EXPECT_EQ(get(), nullptr) << "empty again after clean-up";
}

// A plain function pointer cannot capture, so the test steers the fake's answer through this
// variable.
int32_t g_SettingsColorSpace = kLinearColorSpace;
int32_t FakeSettingsColorSpace(Object&) {
    return g_SettingsColorSpace;
}
} // namespace

TEST(ModuleInterfaces, EverySlotIsEmptyUntilItsModuleRegisters) {
    ExpectSlotRoundTrip(&GetIAnimationStateNetworkProvider, &SetIAnimationStateNetworkProvider);
    ExpectSlotRoundTrip(&GetIPhysics, &SetIPhysics);
    ExpectSlotRoundTrip(&GetRaycastInterface, &SetRaycastInterface);
    ExpectSlotRoundTrip(&GetITerrainManager, &SetITerrainManager);
    ExpectSlotRoundTrip(&GetIAudio, &SetIAudio);
    ExpectSlotRoundTrip(&GetIAnimation, &SetIAnimation);
}

TEST(ModuleInterfaces, ActiveColorSpaceFollowsThePlayerSettings) {
    // The query hands the slot's object to the installed function as an Object, so the slot holds a real one.
    Object* settings = ProduceTestObject<TestOtherThing>();
    ASSERT_NE(settings, nullptr);

    // Without a settings object the answer is uninitialized, with an object but no query function
    // it is gamma, and with both it is what the function returns.
    ASSERT_EQ(GetManagerPtrFromContext(kPlayerSettingsManagerSlot), nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);

    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace) << "no settings query installed";

    SetPlayerSettingsColorSpaceFunction(&FakeSettingsColorSpace);
    g_SettingsColorSpace = kLinearColorSpace;
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
    g_SettingsColorSpace = kGammaColorSpace; // linear configured on a device without sRGB
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);

    SetPlayerSettingsColorSpaceFunction(nullptr);
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, nullptr);
    EXPECT_EQ(GetActiveColorSpace(), kUninitializedColorSpace);
    DestroySingleObject(settings);
}

TEST(ManagerContext, IndexOutsideTheSlotsIsReportedAndIgnored) {
    LogCapture capture;
    long storage = 0;
    // Valid indices end at the count minus one, so the count itself is the first index out of
    // range.
    SetManagerPtrInContext(kManagerContextSlotCount, reinterpret_cast<Object*>(&storage));
    EXPECT_EQ(GetManagerPtrFromContext(kManagerContextSlotCount), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(-1), nullptr);
    EXPECT_TRUE(capture.Contains("Invalid manager context index"));
}
