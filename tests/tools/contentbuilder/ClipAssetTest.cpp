// Keyframed clips described by a content script: built into a bundle and read back as the player reads them, their
// keys move the described transforms linearly in the engine's own frame; malformed descriptions are errors naming
// the asset and the curve.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/math/Quaternion.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace {

// Adds nothing to its base, from which both tests take BuildMedia, which builds a JSON list of
// assets and reports failure in a string, and LoadOne, which returns an asset of that build by
// path.
class ClipAssetTest : public MediaBuildFixture {};

// Finds the first position curve whose path matches exactly, or null. The pointer leads into the
// clip's own list, so it holds only while the clip lives and that list is unchanged.
const Vector3Curve* PositionOf(const AnimationClip& clip, const std::string& path) {
    for (const Vector3Curve& c : clip.m_PositionCurves)
        if (c.path == path)
            return &c;
    return nullptr;
}

// Rotations sit in a list apart from positions, so one path can have a curve in both and each must
// be looked up by its own kind.
const QuaternionCurve* RotationOf(const AnimationClip& clip, const std::string& path) {
    for (const QuaternionCurve& c : clip.m_RotationCurves)
        if (c.path == path)
            return &c;
    return nullptr;
}

TEST_F(ClipAssetTest, KeysMoveTheirTransformsLinearlyInTheEnginesFrame) {
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([{"path": "Assets/Motion/lunge.anim", "animationClip": {"wrapMode": "Loop",
        "curves": [{"path": "", "position": [[0, -1.3, 0, 0], [2, 0.7, 0, -4]],
                    "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]},
                   {"path": "Hips/Spine/ArmR", "rotation": [[0, 0, 0, 170], [1, 0, 0, -170]],
                    "scale": [[0, 1, 2, 1]]}],
        "events": [{"time": 1.0, "function": "OnHit", "int": 2}]}}])",
                           error))
        << error;
    auto* clip = LoadOne<AnimationClip>("Assets/Motion/lunge.anim");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::string(clip->GetName()), "lunge");
    EXPECT_EQ(clip->m_AnimationType, AnimationClip::kLegacy);
    EXPECT_EQ(clip->m_WrapMode, AnimationState::kLoop);
    // The longest curve sets the end: the first curve's last key is at 2 s, the arm's at 1 s.
    EXPECT_FLOAT_EQ(clip->GetRange().second, 2.0f);

    const Vector3Curve* root = PositionOf(*clip, "");
    ASSERT_NE(root, nullptr);
    // At 1 s of 2, x is midway from -1.3 to 0.7, which is -0.3, and z midway from 0 to -4.
    const Vector3f half = root->curve.EvaluateClamp(1.0f);
    EXPECT_NEAR(half.x, -0.3f, 1e-5f) << "halfway, linearly";
    EXPECT_NEAR(half.z, -2.0f, 1e-5f) << "z as written: nothing is mirrored";
    const QuaternionCurve* turn = RotationOf(*clip, "");
    ASSERT_NE(turn, nullptr);
    // EulerToQuaternion takes radians, hence the factor on the 90 degrees the script gives.
    EXPECT_TRUE(CompareApproximately(turn->curve.EvaluateClamp(2.0f),
                                     EulerToQuaternion(Vector3f(0, 90, 0) * (3.14159265f / 180)), 1e-4f))
        << "Euler degrees in the engine's order";
    // 170 to -170 degrees about z is a 20 degree turn through 180, not a 340 degree one back through 0.
    const QuaternionCurve* arm = RotationOf(*clip, "Hips/Spine/ArmR");
    ASSERT_NE(arm, nullptr);
    Quaternionf mid = arm->curve.EvaluateClamp(0.5f);
    // Blending components shortens a quaternion: halfway between these keys its length is about
    // 0.996, which would miss the 1e-4 tolerance. Had the keys kept opposite signs, the blend
    // would normalise to no turn at all instead of 180 degrees.
    mid = mid * (1.0f / std::sqrt(Dot(mid, mid)));
    EXPECT_TRUE(CompareApproximately(mid, AxisAngleToQuaternion(Vector3f(0, 0, 1), 3.14159265f), 1e-4f));
    ASSERT_EQ(clip->m_ScaleCurves.size(), 1u);
    // 5 s is far past the only key, at 0.
    EXPECT_EQ(clip->m_ScaleCurves[0].curve.EvaluateClamp(5.0f), Vector3f(1, 2, 1)) << "a single key holds";
    ASSERT_EQ(clip->m_Events.size(), 1u);
    EXPECT_EQ(clip->m_Events[0].functionName, "OnHit");
    EXPECT_EQ(clip->m_Events[0].intParameter, 2);
}

TEST_F(ClipAssetTest, MalformedClipsAreErrorsNamingTheAssetAndCurve) {
    // Each row pairs a clip description with a fragment its error must contain. In the last row
    // the only key is at 0, so an event at 3 s falls after the clip's end.
    const struct {
        const char* desc;
        const char* says;
    } cases[] = {
        {R"({})", "\"curves\""},
        {R"({"curves": [{"position": [[0, 0, 0, 0]]}]})", "curve 0: \"path\""},
        {R"({"curves": [{"path": "Hips"}]})", "curve 0 (Hips): a curve has"},
        {R"({"curves": [{"path": "", "position": [[1, 0, 0, 0], [0.5, 1, 1, 1]]}]})", "rising time order"},
        {R"({"curves": [{"path": "", "rotation": [[0, 0, 0]]}]})", "[time, x, y, z]"},
        {R"({"curves": [{"path": "", "scale": []}]})", "keys are a list"},
        {R"({"curves": [{"path": "", "position": [[0, 1e9, 0, 0]]}]})", "not finite or beyond"},
        {R"({"wrapMode": "Bounce", "curves": []})", "\"wrapMode\""},
        {R"({"curves": [{"path": "", "position": [[0, 0, 0, 0]]}], "events": [{"time": 3, "function": "F"}]})",
         "outside the clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        std::string error;
        // The description becomes the animationClip value of a single asset, so the surrounding
        // JSON stays well formed and the row's own mistake is what fails.
        EXPECT_FALSE(
            BuildMedia(std::string(R"([{"path": "Assets/Motion/bad.anim", "animationClip": )") + c.desc + "}]", error));
        EXPECT_NE(error.find("Assets/Motion/bad.anim"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
