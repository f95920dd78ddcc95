// The second script assembly's test scripts: found by assembly, namespace and name apart from the game's own
// Touch_Test, with their engine callbacks.

#include <gtest/gtest.h>

#include "game/debug/TavroScriptTests.h"
#include "platform/runtime/ScriptClass.h"

TEST(TavroScriptTests, TheFiveLiveInTheirOwnAssembly) {
    ScriptClassRegistry& registry = GetScriptClassRegistry();
    EXPECT_TRUE(registry.HasAssembly("TavroScript.dll"));
    for (const char* name :
         {"NewBehaviourScript", "EnemyBehaviourScript", "Capture", "Test_Button_Home", "Touch_Test"}) {
        const ScriptClass* c = registry.Find("TavroScript.dll", "TavroScript", name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->fullName, std::string("TavroScript.") + name);
        EXPECT_EQ(registry.Find("Tovrin1.dll", "TavroScript", name), nullptr) << name;
    }
    // The game's own touch test stays the game assembly's.
    EXPECT_NE(registry.Find("Tovrin1.dll", "", "Touch_Test"), nullptr);
    EXPECT_EQ(&TavroScript::Capture::StaticClass(), registry.Find("TavroScript.dll", "TavroScript", "Capture"));
}
