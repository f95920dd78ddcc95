/*
 * Checks from the script class records alone, without creating a guard object, that three of the
 * guard's fields resolve to engine classes of the expected name and namespace. It then checks that
 * one of those classes derives from another.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/sys/CodeStripGuard.h"

// The guard's fields are typed with the engine classes it keeps: each resolves to the engine's script class.
TEST(CodeStripGuardTest, FieldsNameTheEngineClassesTheGuardKeeps) {
    const ScriptClass& guard = Tovrin1::CodeStripGuard::StaticClass();
    EXPECT_EQ(guard.namespaceName, "Tovrin1");
    const std::pair<const char*, const char*> fields[] = {
        {"runtimeAnimatorController", "RuntimeAnimatorController"},
        {"animatorOverrideController", "AnimatorOverrideController"},
        {"physicMaterial", "PhysicMaterial"},
    };
    for (const auto& [field, klass] : fields) {
        SCOPED_TRACE(field);
        const ScriptField* found = guard.FindField(field);
        // Each pointer is asserted before the next step follows it. A failed assertion leaves the
        // whole test, so later fields go unchecked, and the trace tells which field stopped it.
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->type, nullptr);
        ASSERT_NE(found->type->klass, nullptr);
        EXPECT_EQ(found->type->klass->name, klass);
        EXPECT_EQ(found->type->klass->namespaceName, "TavroEngine");
        EXPECT_TRUE(found->type->isEngineObject);
    }
    EXPECT_TRUE(TavroEngine::AnimatorOverrideController::StaticClass().IsSubclassOf(
        &TavroEngine::RuntimeAnimatorController::StaticClass()));
}
