/*
 * Checks the table that maps script method names to native functions. A function goes in under a
 * name, is looked up as a raw pointer by ResolveInternalCall, or is reached through an
 * InternalCall slot that also knows the expected signature. The tests share that table, and the
 * two that register functions use different type names, so neither meets the other's entries.
 */
#include "engine/script/InternalCalls.h"

#include <gtest/gtest.h>

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace InternalCallsTestCases {

namespace {

// Counts runs of GetIsDone, not lookups. The slot test sets it to zero before it calls through the
// slot.
int s_Resolved = 0;
int32_t GetIsDone(int32_t value) {
    ++s_Resolved;
    return value + 1;
}
float Other(float value) {
    return value;
}

TEST(InternalCallsTest, ResolvesFullSignaturesThroughBareNames) {
    RegisterInternalCall("TavroEngineTest.WWW::get_isDone", &GetIsDone);
    EXPECT_EQ(ResolveInternalCall("TavroEngineTest.WWW::get_isDone(System.Int32)"),
              reinterpret_cast<InternalCallFunction>(&GetIsDone));
    EXPECT_EQ(ResolveInternalCall("TavroEngineTest.WWW::get_isDone"),
              reinterpret_cast<InternalCallFunction>(&GetIsDone));
    EXPECT_EQ(ResolveInternalCall("TavroEngineTest.WWW::get_isdone()"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(ResolveInternalCall("TavroEngineTest.WWW::Missing()"), nullptr);
    EXPECT_EQ(ResolveInternalCall(nullptr), nullptr);

    // A full signature registered as such wins over the bare name.
    RegisterInternalCall("TavroEngineTest.WWW::get_isDone(System.Single)", &Other);
    EXPECT_EQ(ResolveInternalCall("TavroEngineTest.WWW::get_isDone(System.Single)"),
              reinterpret_cast<InternalCallFunction>(&Other));
}

TEST(InternalCallsTest, SlotsResolveOnceAndRefuseWrongSignatures) {
    RegisterInternalCall("TavroEngineTest.Slot::Call", &GetIsDone);
    static InternalCall<int32_t (*)(int32_t)> slot("TavroEngineTest.Slot::Call(System.Int32)");
    s_Resolved = 0;
    EXPECT_EQ(slot.Get()(1), 2);
    EXPECT_EQ(slot.Get()(2), 3);
    EXPECT_EQ(s_Resolved, 2);

    // The lookup itself can succeed here, because the bare name is registered; Get still throws,
    // since the entry takes and returns int32_t, not float.
    InternalCall<float (*)(float)> wrongType("TavroEngineTest.Slot::Call(System.Single)");
    EXPECT_THROW(wrongType.Get(), System::MissingMethodException);
    InternalCall<void (*)()> missing("TavroEngineTest.Slot::Nothing()");
    try {
        missing.Get();
        FAIL();
    } catch (const System::MissingMethodException& exception) {
        // The exception text is the slot's full signature, parameter list included.
        EXPECT_STREQ(exception.what(), "TavroEngineTest.Slot::Nothing()");
    }
}

bool s_FamilyRegistered = false;
void RegisterTestFamily() {
    s_FamilyRegistered = true;
}

TEST(InternalCallsTest, RegistrationEntriesRunAtStart) {
    AddInternalCallRegistration(&RegisterTestFamily);
    RegisterAllInternalCalls();
    EXPECT_TRUE(s_FamilyRegistered);
}

} // namespace

} // namespace InternalCallsTestCases
