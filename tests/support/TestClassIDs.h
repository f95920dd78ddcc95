#pragma once

#include <cstdint>

// Class IDs of the tests' own engine classes, kept in one table. The engine's type tests cover class IDs 0 to 235
// only (a higher ID answers false to every one of them), so a test class takes an ID below 236 that no engine class
// uses. Every ID here is distinct, so any set of test classes can share one program; saved_fields_tests checks that
// the player's whole class list leaves all of them free.
namespace TestClassIDs {
inline constexpr int32_t kTestAbstractThing = 172;
inline constexpr int32_t kTestThing = 173;
inline constexpr int32_t kTestOtherThing = 174;
inline constexpr int32_t kTestLeafThing = 175;
inline constexpr int32_t kTestLateBase = 176;
inline constexpr int32_t kTestOrphan = 177;
inline constexpr int32_t kTestGlobalManager = 178;
inline constexpr int32_t kTestLevelManager = 179;
inline constexpr int32_t kTestNamedThing = 187;
inline constexpr int32_t kTestRecorder = 188;
inline constexpr int32_t kTestDerivedRecorder = 189;
inline constexpr int32_t kTestSilent = 190;
inline constexpr int32_t kTestBehaviour = 192;
inline constexpr int32_t kTestLateJoint = 197;
inline constexpr int32_t kTestLabelProbe = 155;
inline constexpr int32_t kSerializeTestAsset = 200;
inline constexpr int32_t kSerializeTestTexture = 201;
inline constexpr int32_t kSerializeTestComponent = 203;
inline constexpr int32_t kSerializeTestScript = 204;
inline constexpr int32_t kSerializeTestOverriding = 206;
inline constexpr int32_t kSFTestAsset = 209;
inline constexpr int32_t kSFTestOwner = 210;
inline constexpr int32_t kSFTestPart = 211;
inline constexpr int32_t kSFTestManager = 214;
inline constexpr int32_t kSFTestImageUser = 215;
inline constexpr int32_t kCloneLinker = 216;
inline constexpr int32_t kCloneFailing = 217;
inline constexpr int32_t kPhysicsMessageRecorder = 218;
inline constexpr int32_t kCollision2DRecorder = 219;
inline constexpr int32_t kTrigger2DRecorder = 220;
inline constexpr int32_t kTerrainChangeRecorder = 226;
inline constexpr int32_t kMeshUserRecorder = 202;
inline constexpr int32_t kUserListRecorder = 149;
inline constexpr int32_t kLTAsset = 227;
inline constexpr int32_t kLTHolder = 228;
inline constexpr int32_t kLTScript = 182;
inline constexpr int32_t kLTRectTransform = 148;
inline constexpr int32_t kBTAsset = 151;
inline constexpr int32_t kBTOtherAsset = 152;
inline constexpr int32_t kTestWindSource = 125;
// The benchmarks' and the core demo's classes (tools/bench, tools/coredemo).
inline constexpr int32_t kBenchReceiver = 159;
inline constexpr int32_t kBenchLinks = 162;
inline constexpr int32_t kBenchBehaviour = 131;
inline constexpr int32_t kDemoProbe = 139;

inline constexpr int32_t kAll[] = {
    kTestAbstractThing,
    kTestThing,
    kTestOtherThing,
    kTestLeafThing,
    kTestLateBase,
    kTestOrphan,
    kTestGlobalManager,
    kTestLevelManager,
    kTestNamedThing,
    kTestRecorder,
    kTestDerivedRecorder,
    kTestSilent,
    kTestBehaviour,
    kTestLateJoint,
    kTestLabelProbe,
    kSerializeTestAsset,
    kSerializeTestTexture,
    kSerializeTestComponent,
    kSerializeTestScript,
    kSerializeTestOverriding,
    kSFTestAsset,
    kSFTestOwner,
    kSFTestPart,
    kSFTestManager,
    kSFTestImageUser,
    kCloneLinker,
    kCloneFailing,
    kPhysicsMessageRecorder,
    kCollision2DRecorder,
    kTrigger2DRecorder,
    kTerrainChangeRecorder,
    kMeshUserRecorder,
    kUserListRecorder,
    kLTAsset,
    kLTHolder,
    kLTScript,
    kLTRectTransform,
    kBTAsset,
    kBTOtherAsset,
    kTestWindSource,
    kBenchReceiver,
    kBenchLinks,
    kBenchBehaviour,
    kDemoProbe,
};

constexpr bool AllDistinctAndInRange() {
    for (size_t i = 0; i < sizeof(kAll) / sizeof(kAll[0]); ++i) {
        if (kAll[i] <= 0 || kAll[i] >= 236)
            return false;
        for (size_t j = i + 1; j < sizeof(kAll) / sizeof(kAll[0]); ++j)
            if (kAll[i] == kAll[j])
                return false;
    }
    return true;
}
static_assert(AllDistinctAndInRange(), "test class IDs must be distinct and below 236");
} // namespace TestClassIDs
