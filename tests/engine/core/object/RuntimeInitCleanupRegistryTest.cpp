#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/core/object/messages/GlobalCallbacks.h"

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

// Each built-in module declares its own pair; the table stays empty until the runner fills it, in the fixed order,
// and the runner runs only the set-up hooks (class registration belongs to engine start-up).
namespace {
std::string gModuleTrace;
template <char Letter> void ModuleSetup() {
    gModuleTrace += Letter;
}
template <char Letter> void ModuleClasses() {
    gModuleTrace += char(Letter - 'a' + 'A');
}
} // namespace

TEST(ModuleTable, RunnerFillsAnEmptyTableWithTheSevenBuiltinModules) {
    // The table starts empty once per process: a repeated run (--gtest_repeat) finds it filled by the first.
    static bool s_Ran = false;
    if (std::exchange(s_Ran, true))
        GTEST_SKIP() << "the table was filled by an earlier repetition";
    // Declared out of order: the table's order is the modules' own, not the order of their static initialisers.
    const struct {
        BuiltinModule module;
        ModuleTable::Function registerClasses, setup;
    } declarations[] = {
        {BuiltinModule::kCanvasUI, &ModuleClasses<'u'>, &ModuleSetup<'u'>},
        {BuiltinModule::kAudio, &ModuleClasses<'s'>, &ModuleSetup<'s'>},
        {BuiltinModule::kNavigation, &ModuleClasses<'n'>, &ModuleSetup<'n'>},
        {BuiltinModule::kPhysics2D, &ModuleClasses<'q'>, &ModuleSetup<'q'>},
        {BuiltinModule::kLegacyAnimation, &ModuleClasses<'a'>, &ModuleSetup<'a'>},
        {BuiltinModule::kTerrain, &ModuleClasses<'t'>, &ModuleSetup<'t'>},
        {BuiltinModule::kPhysics, &ModuleClasses<'p'>, &ModuleSetup<'p'>},
    };
    for (const auto& d : declarations)
        EXPECT_TRUE(DeclareBuiltinModule(d.module, d.registerClasses, d.setup));
    EXPECT_FALSE(DeclareBuiltinModule(BuiltinModule::kCount, &ModuleClasses<'x'>, &ModuleSetup<'x'>));
    ASSERT_EQ(ModuleTable::GetGlobal().GetCount(), 0) << "declaring a module does not enter it";

    RunModuleSetup();
    EXPECT_EQ(gModuleTrace, "naptqsu");
    const ModuleTable& table = ModuleTable::GetGlobal();
    ASSERT_EQ(table.GetCount(), 7);
    EXPECT_EQ(table.GetEntry(0).registerClasses, &ModuleClasses<'n'>);
    EXPECT_EQ(table.GetEntry(1).setup, &ModuleSetup<'a'>);
    EXPECT_EQ(table.GetEntry(6).registerClasses, &ModuleClasses<'u'>);

    // A filled table is not filled again; its hooks run again.
    gModuleTrace.clear();
    RunModuleSetup();
    EXPECT_EQ(table.GetCount(), 7);
    EXPECT_EQ(gModuleTrace, "naptqsu");
}

TEST(ModuleTable, ModuleClassRegistrationsAreKeptOnceAndCalledInOrder) {
    gModuleTrace.clear();
    AddModuleClassRegistration(&ModuleClasses<'b'>);
    AddModuleClassRegistration(&ModuleClasses<'c'>);
    AddModuleClassRegistration(&ModuleClasses<'b'>);
    AddModuleClassRegistration(nullptr);
    RegisterModuleClassesFromList();
    EXPECT_EQ(gModuleTrace, "BC");
}
