#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurveRange.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "tests/support/AnimationClipFixtures.h"

namespace {

using namespace animfixtures;

const float kInf = std::numeric_limits<float>::infinity();

AnimationCurve ThreeKeyCurve() {
    return MakeCurve({{0, 0, 0, 2}, {1, 1, 0.5f, 0.5f}, {2, 3, -1, 0}});
}

TEST(AnimationCurveRangeTest, ACutKeepsTheCurvesShapeShiftedToTheRequestedStart) {
    const AnimationCurve source = ThreeKeyCurve();
    AnimationCurve cut;
    ASSERT_TRUE(CutCurveRange(source, cut, 0.5f, 1.5f));
    ASSERT_EQ(cut.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(cut.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(cut.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(2).time, 1.0f);
    // Sampled anywhere inside, the cut gives the source's Hermite value at the shifted time.
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.95f, 1.0f}) {
        const float sourceTime = t + 0.5f;
        const int segment = sourceTime < 1.0f ? 0 : 1;
        const float expected = HermiteValue(source.GetKey(segment), source.GetKey(segment + 1), sourceTime);
        EXPECT_NEAR(cut.Evaluate(t), expected, 1e-5f) << t;
    }
}

TEST(AnimationCurveRangeTest, RangeEndsClampToTheCurveAndSnapToNearbyKeys) {
    struct Case {
        float start, end;
        bool copied;
        std::vector<float> times;
    };
    const Case cases[] = {
        {-1.0f, 0.5f, true, {1.0f, 1.5f}},         // the key at 0, shifted by the requested start -1
        {0.5f, 1.0005f, true, {0.0f, 0.5f}},       // within 0.001 of the key at 1: that key, unchanged
        {2.5f, 3.0f, false, {}},                   // both ends clamp to 2: nothing
        {0.2f, 0.2005f, false, {}},                // shorter than 0.001
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end);
        AnimationCurve cut;
        ASSERT_EQ(CutCurveRange(ThreeKeyCurve(), cut, c.start, c.end), c.copied);
        ASSERT_EQ(cut.GetKeyCount(), int(c.times.size()));
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_NEAR(cut.GetKey(int(i)).time, c.times[i], 1e-5f);
    }
    AnimationCurve single = MakeCurve({{0, 1, 0, 0}});
    AnimationCurve untouched;
    EXPECT_FALSE(CutCurveRange(single, untouched, 0.0f, 1.0f));
}

TEST(AnimationCurveRangeTest, SplittingASteppedSegmentHoldsTheLeftValue) {
    const Keyframe left(0, 2, 0, kInf), right(1, 5, 0, 0);
    const Keyframe key = SplitKeyAt(left, right, 0.4f);
    EXPECT_EQ(key.value, 2.0f);
    EXPECT_EQ(key.inSlope, kInf);
    EXPECT_EQ(key.outSlope, kInf);
    // A quaternion segment stepped in one component holds all four values; only that component's slope steps, the
    // others keep the Hermite slope.
    KeyframeTpl<Quaternionf> q0(0, Quaternionf(0, 0, 0, 1)), q1(1, Quaternionf(1, 0, 0, 0));
    q0.outSlope.y = kInf;
    const auto split = SplitKeyAt(q0, q1, 0.5f);
    EXPECT_EQ(split.value.x, 0.0f);
    EXPECT_EQ(split.value.w, 1.0f);
    EXPECT_EQ(split.inSlope.y, kInf);
    EXPECT_EQ(split.outSlope.y, kInf);
    EXPECT_FLOAT_EQ(split.inSlope.x, 1.5f);
    EXPECT_FLOAT_EQ(split.outSlope.w, -1.5f);
    EXPECT_FLOAT_EQ(split.inSlope.z, 0.0f);
}

TEST(AnimationCurveRangeTest, ALoopFrameRepeatsTheFirstKeyOneSampleAfterTheRange) {
    AnimationClip* source = NewClip("source");
    AnimationClip* destination = NewClip("looped");
    source->m_SampleRate = 30.0f;
    AddFloatCurve(*source, "a", "m_Value", 114, MakeCurve({{0, 1, 0, 0}, {0.5f, 4, 0, 0}, {1, 2, 0, 0}}));
    AddFloatCurve(*source, "b", "m_Value", 114, MakeCurve({{0, 1, 0, 0}})); // too short to copy
    AddRotationCurve(*source, "c",
                     MakeQuatCurve({{0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, -1)}}));
    CopyClipRange(*source, *destination, 0.0f, 1.0f, true);

    ASSERT_EQ(destination->m_FloatCurves.size(), 1u);
    const AnimationCurve& looped = destination->m_FloatCurves[0].curve;
    EXPECT_EQ(destination->m_FloatCurves[0].path, "a");
    EXPECT_EQ(looped.m_PreInfinity, WrapClamp);
    ASSERT_EQ(looped.GetKeyCount(), 4);
    EXPECT_NEAR(looped.GetKey(3).time, 1.0333333f, 1e-6f);
    EXPECT_EQ(looped.GetKey(3).value, 1.0f);
    // Key 0's slopes come from its wrapped neighbours: back from key 2 (time 1, value 2), forward to key 1.
    const float back = (1.0f - 2.0f) / (0.0f - 1.0f), forward = (4.0f - 1.0f) / 0.5f;
    EXPECT_NEAR(looped.GetKey(0).outSlope, 0.5f * forward + 0.5f * back, 1e-5f);

    // The rotation's loop key is turned to the same hemisphere as the key before it.
    ASSERT_EQ(destination->m_RotationCurves.size(), 1u);
    const auto& rotation = destination->m_RotationCurves[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 3);
    EXPECT_EQ(rotation.GetKey(2).value.w, -1.0f);
    DestroySingleObject(source);
    DestroySingleObject(destination);
}

TEST(AnimationCurveRangeTest, NearestKeyPrefersTheEarlierOnATie) {
    const AnimationCurve curve = ThreeKeyCurve();
    const std::pair<float, int> cases[] = {{-5.0f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 1}, {9.0f, 2}};
    for (const auto& [time, index] : cases)
        EXPECT_EQ(FindNearestKey(curve, time), index) << time;
}

} // namespace
