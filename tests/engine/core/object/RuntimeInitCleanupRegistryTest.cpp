#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/object/messages/GlobalCallbacks.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"

namespace {
std::string gTrace;
void InitA() {
    gTrace += "a";
}
void InitB() {
    gTrace += "b";
}
void InitC() {
    gTrace += "c";
}
void CleanA() {
    gTrace += "A";
}
void CleanB() {
    gTrace += "B";
}
void CleanC() {
    gTrace += "C";
}
} // namespace

TEST(RuntimeInitCleanupRegistry, RunsByOrderThenRegistrationAndCleansUpBackwards) {
    RuntimeInitCleanupRegistry registry;
    registry.Add(1, &InitC, &CleanC);
    registry.Add(0, &InitA, &CleanA);
    registry.Add(0, nullptr, &CleanB); // clean-up without start-up is allowed
    registry.Add(0, &InitB, nullptr);
    gTrace.clear();
    registry.InitializeAll();
    EXPECT_EQ(gTrace, "abc");
    gTrace.clear();
    registry.CleanupAll();
    EXPECT_EQ(gTrace, "CBA");
}

TEST(RuntimeInitCleanupRegistry, FullTableRefusesFurtherPairs) {
    RuntimeInitCleanupRegistry registry;
    for (int i = 0; i < RuntimeInitCleanupRegistry::kMaxEntries; ++i)
        EXPECT_TRUE(registry.Add(0, &InitA, &CleanA));
    EXPECT_FALSE(registry.Add(0, &InitB, &CleanB));
    EXPECT_EQ(registry.GetCount(), 40);
    gTrace.clear();
    registry.InitializeAll(); // reports the dropped pair, runs the forty
    EXPECT_EQ(gTrace, std::string(40, 'a'));
}

TEST(CallbackArray, SixSlotsInOrderAndUnregisterClearsEveryCopy) {
    CallbackArray list;
    list.Register(&InitA);
    list.Register(&InitB);
    list.Register(&InitA);
    list.Register(&InitC);
    list.Register(&InitC);
    list.Register(&InitC);
    list.Register(&CleanA); // seventh: ignored
    gTrace.clear();
    list.Invoke();
    EXPECT_EQ(gTrace, "abaccc");
    list.Unregister(&InitA);
    EXPECT_EQ(list.GetSlot(0), nullptr);
    EXPECT_EQ(list.GetSlot(2), nullptr);
    list.Register(&CleanB); // the first free slot is 0 again
    gTrace.clear();
    list.Invoke();
    EXPECT_EQ(gTrace, "Bbccc");
}

TEST(GlobalCallbacks, OutOfRangeListIsHarmless) {
    GlobalCallbacks::Get()[8].Register(&InitA);
    GlobalCallbacks::Get()[-1].Register(&InitA);
    gTrace.clear();
    for (int list = 0; list < GlobalCallbacks::kListCount; ++list)
        GlobalCallbacks::Get()[list].Invoke();
    EXPECT_EQ(gTrace, "");
}

TEST(ModuleTable, HoldsTenModulesInOrder) {
    ModuleTable table;
    for (int i = 0; i < ModuleTable::kMaxModules; ++i)
        EXPECT_TRUE(table.Register(nullptr, i % 2 == 0 ? &InitA : &InitB));
    EXPECT_FALSE(table.Register(nullptr, &InitC));
    EXPECT_EQ(table.GetCount(), 10);
    gTrace.clear();
    table.RunSetupHooks();
    EXPECT_EQ(gTrace, "ababababab");
}

TEST(ModuleTable, RunnerFillsAnEmptyTableWithTheSevenBuiltinModules) {
    // The table starts empty once per process: a repeated run (--gtest_repeat) finds it filled by the first.
    static bool s_Ran = false;
    if (std::exchange(s_Ran, true))
        GTEST_SKIP() << "the table was filled by an earlier repetition";
    ASSERT_EQ(ModuleTable::GetGlobal().GetCount(), 0);
    RunModuleSetup();
    EXPECT_EQ(ModuleTable::GetGlobal().GetCount(), 7);
    RunModuleSetup();
    EXPECT_EQ(ModuleTable::GetGlobal().GetCount(), 7);
}
