// The module table and the class list as the player's program has them once the script runtime started (this program holds the player's
// whole class list and starts the runtime before the engine, as the player does).
#include <gtest/gtest.h>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/terrain/TerrainModule.h"
#include "tests/support/TestClassIDs.h"

TEST(PlayerModuleTable, HoldsTheSevenBuiltinModulesWithTheirOwnFunctions) {
    const ModuleTable& table = ModuleTable::GetGlobal();
    ASSERT_EQ(table.GetCount(), 7);
    const ModuleTable::Function expected[] = {&RegisterNavigationClasses, &RegisterAnimationClasses,
                                              &RegisterPhysicsClasses,    &RegisterTerrainClasses,
                                              &RegisterPhysics2DClasses,  &RegisterAudioClasses};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(table.GetEntry(i).registerClasses, expected[i]) << "entry " << i;
    // The canvas module's registration is its own file's; the entry is the one it declared.
    EXPECT_NE(table.GetEntry(6).registerClasses, nullptr);
    EXPECT_EQ(table.GetEntry(6).registerClasses, GetBuiltinModuleDeclaration(BuiltinModule::kCanvasUI).registerClasses);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(table.GetEntry(i).setup, nullptr) << "entry " << i;

    // The classes came through engine start-up: one class of each module is registered.
    for (const char* name :
         {"NavMeshAgent", "Animation", "Rigidbody", "TerrainData", "Rigidbody2D", "AudioSource", "Canvas"})
        EXPECT_NE(Object::StringToClassID(name), -1) << name;
}

// The tests' own classes take IDs below 236 that the player's whole class list leaves free.
TEST(PlayerClassList, LeavesTheTestClassIDsFree) {
    for (int32_t classID : TestClassIDs::kAll)
        EXPECT_EQ(Object::ClassIDToRTTI(classID), nullptr)
            << "class ID " << classID << " is the engine's " << Object::ClassIDToString(classID);
}
