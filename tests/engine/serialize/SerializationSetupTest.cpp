/*
 * Runs the engine's serialization setup twice and checks that each former field name looked up is
 * registered a single time, so repeated calls add no duplicates.
 */
#include "engine/serialize/SerializationSetup.h"

#include <gtest/gtest.h>

#include "engine/serialize/FieldRenameRegistry.h"

TEST(SerializationSetup, RegistersTheEngineFormerFieldNamesOnce) {
    InitializeEngineSerialization();
    InitializeEngineSerialization();
    const std::vector<const char*> names = GetFormerFieldNames("AnimationClip", "m_AnimationClipSettings");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0], "m_MuscleClipInfo");
    EXPECT_EQ(GetFormerFieldNames("PlayerSettings", "defaultScreenWidthWeb").size(), 1u);
}
