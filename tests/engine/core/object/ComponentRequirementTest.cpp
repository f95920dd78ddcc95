#include "engine/core/object/gameobject/ComponentRequirement.h"

#include <gtest/gtest.h>

#include "engine/core/object/base/Object.h"
#include "tests/engine/core/object/EngineClassStandIns.h"
#include "tests/support/TestClassIDs.h"

namespace {

using List = ComponentClassList;

class ComponentRequirementTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureEngineClassStandInsRegistered(); }
    static int32_t ID(const char* name) { return Object::StringToClassID(name); }
};

TEST_F(ComponentRequirementTest, RequirementsAreExpandedToDerivedClassesSortedAndUnique) {
    struct Case {
        const char* name;
        List required;
    };
    // The lists are compared as they stand, so a missing, repeated or misplaced ID fails.
    // HingeJoint and ConfigurableJoint show the same 54 as Joint.
    const Case cases[] = {
        {"Joint", {54}},
        {"HingeJoint", {54}},
        {"ConfigurableJoint", {54}},
        {"BoxCollider", {4}},
        {"AudioLowPassFilter", {180}},
        {"SpringJoint2D", {4, 50}},
        {"AnchoredJoint2D", {4, 50}},
        {"ClothRenderer", {4, 160}},
        {"SkinnedCloth", {4, 137}},
        {"MeshRenderer", {4}},
        {"TrailRenderer", {4}},
        {"GUIText", {4}},
        {"ParticleSystemRenderer", {4}}, // its own row and Renderer's: once
        {"Canvas", {224}},
        {"FlareLayer", {20}},
        {"ConstantForce", {54}},
        {"ScriptBehaviour", {}},
        {"Transform", {}},
    };
    for (const Case& c : cases) {
        // Some cases expect an empty list, which a misspelt or unregistered name could also give.
        // Checking for -1 first keeps such a case from passing by accident.
        ASSERT_NE(ID(c.name), -1) << c.name;
        EXPECT_EQ(GetRequiredComponentClasses(ID(c.name)), c.required) << c.name;
    }
    EXPECT_TRUE(GetRequiredComponentClasses(1).empty()); // GameObject
    EXPECT_TRUE(GetRequiredComponentClasses(4000).empty());

    // A class without rows gets an empty entry of its own at its first lookup, kept for later lookups.
    EXPECT_NE(&GetRequiredComponentClasses(4001), &GetRequiredComponentClasses(4002));
    EXPECT_EQ(&GetRequiredComponentClasses(4001), &GetRequiredComponentClasses(4001));
    EXPECT_NE(&GetConflictingComponentClasses(4001), &GetConflictingComponentClasses(4002));
    EXPECT_TRUE(GetConflictingComponentClasses(4001).empty());
}

TEST_F(ComponentRequirementTest, ConflictsAreRegisteredBothWaysAndInherited) {
    struct Case {
        const char* name;
        List conflicting;
    };
    // The two directions can be read off the table: MeshRenderer and MeshFilter each list 212, and
    // SpriteRenderer lists two IDs in return. BoxCollider, CharacterController and HingeJoint
    // carry the same list as Rigidbody.
    const Case cases[] = {
        {"MeshRenderer", {212}},
        {"MeshFilter", {212}},
        {"SpriteRenderer", {23, 33}},
        {"Transform", {}},
        {"ScriptBehaviour", {}},
        {"Rigidbody", {50, 53, 230}},
        {"BoxCollider", {50, 53, 230}},
        {"CharacterController", {50, 53, 230}},
        {"HingeJoint", {50, 53, 230}},
        {"ConstantForce", {50, 53, 230}},
        {"Rigidbody2D", {54, 56, 57, 75}},
        {"PolygonCollider2D", {54, 56, 57, 75}},
        {"WheelJoint2D", {54, 56, 57, 75}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetConflictingComponentClasses(ID(c.name)), c.conflicting) << c.name;
}

TEST_F(ComponentRequirementTest, MultipleInclusionIsByExactClass) {
    // Unlike requirements and conflicts, this permission does not pass between base and derived
    // classes: BoxCollider has it and Collider does not, HingeJoint has it and Joint does not.
    for (const char* name : {"BoxCollider", "ScriptBehaviour", "AudioSource", "HingeJoint", "EdgeCollider2D"})
        EXPECT_TRUE(DoesComponentAllowMultipleInclusion(ID(name))) << name;
    for (const char* name : {"Collider", "CharacterController", "WheelCollider", "TerrainCollider", "RaycastCollider",
                             "Rigidbody", "Joint", "Transform", "AudioBehaviour"})
        EXPECT_FALSE(DoesComponentAllowMultipleInclusion(ID(name))) << name;
}

TEST_F(ComponentRequirementTest, ClassListContainsSearchesTheSortedList) {
    // The list must be in ascending order. The hits are its first and last entries, and the
    // missing 54 falls between 50 and 160.
    const List list = {4, 50, 160};
    EXPECT_TRUE(ClassListContains(list, 4));
    EXPECT_TRUE(ClassListContains(list, 160));
    EXPECT_FALSE(ClassListContains(list, 54));
    EXPECT_FALSE(ClassListContains(List{}, 4));
}

// Classes registered after the first lookup are not missed: the expansion follows the registry.
TEST_F(ComponentRequirementTest, ClassesRegisteredLaterAreExpandedToo) {
    ASSERT_EQ(GetRequiredComponentClasses(ID("Joint")), List{54}); // built now
    const int32_t lateJoint = TestClassIDs::kTestLateJoint;
    // The registration outlasts the test, so when the tests are repeated in one process the class
    // is already there and must not be registered again.
    if (Object::ClassIDToRTTI(lateJoint) == nullptr)
        Object::RegisterClass(lateJoint, ID("Joint"), "TestLateJoint", 16, nullptr, false);
    Object::RegisterClassesFromCallbacks();
    EXPECT_EQ(GetRequiredComponentClasses(lateJoint), List{54});
    EXPECT_EQ(GetConflictingComponentClasses(lateJoint), (List{50, 53, 230}));
    EXPECT_FALSE(DoesComponentAllowMultipleInclusion(lateJoint));
}

} // namespace
