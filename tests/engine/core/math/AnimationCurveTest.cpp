/*
 * Checks keyframe curves: how a time is wrapped into the key range, how the segment is found and
 * evaluated, and how keys are added, repaired and stored. A curve is evaluated by Evaluate, which
 * follows the wrap modes, by EvaluateClamp, which holds the end values, and by EvaluateUncached.
 * The first two each keep a cache of their own with a time window, and many tests read it to see
 * whether a result was reused. Whoever changes the keys or wrap modes directly has to call
 * InvalidateCache afterwards, or old results come back. Further tests feed in broken keys, NaN and
 * infinite times and cut-off data, which must give end values or finite results and not reach
 * outside the keys.
 */
#include "engine/core/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/memory/MemoryManager.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/engine/core/math/MathTestHelpers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// Positive infinity has two roles here: as a slope it marks a stepped segment, and as the start of
// a cache window it marks a cache without a usable entry.
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Builds a curve through AddKey, so keys are sorted by time and a second key at the same time
// would be missing from the result.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int32_t pre = WrapClamp, int32_t post = WrapClamp) {
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    curve.m_PreInfinity = pre;
    curve.m_PostInfinity = post;
    // The wrap modes were written directly, not through their setters, so the cache has to be
    // reset by hand.
    curve.InvalidateCache();
    return curve;
}

// Keys on the line value = time: Hermite segments whose slopes equal the secant stay on the line.
AnimationCurve LineCurve(int32_t pre, int32_t post) {
    return MakeCurve({Keyframe(0, 0, 1, 1), Keyframe(2, 2, 1, 1)}, pre, post);
}

} // namespace

TEST(AnimationCurve, EvaluatesTheHermiteSegmentAndReusesTheCache) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // With both slopes 0 the segment is 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 = 0.15625,
    // which a straight line would miss; at 0.5 the two can't be told apart.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(curve.GetSegmentCache().segment, 0);
    EXPECT_EQ(curve.GetSegmentCache().start, 0.0f);
    EXPECT_EQ(curve.GetSegmentCache().end, 1.0f);

    // Without InvalidateCache a change of the keys is not seen: the evaluation at 0.3 comes from the cache.
    const float cached = curve.Evaluate(0.3f);
    // Written straight into the key array, so the curve has no way to notice.
    curve.m_Curve[1].value = 100.0f;
    EXPECT_EQ(curve.Evaluate(0.3f), cached);
    curve.InvalidateCache();
    // With the new key value the result is 100 * (3 * 0.09 - 2 * 0.027) = 21.6.
    EXPECT_GT(curve.Evaluate(0.3f), 10.0f);
}

TEST(AnimationCurve, InvalidateCacheResetsSegmentAndStartOnly) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 0)});
    // Time 2 lies between the keys at 1 and 3, so both caches move to segment 1 and the reset
    // below has something to undo.
    curve.Evaluate(2.0f);
    curve.EvaluateClamp(2.0f);
    ASSERT_EQ(curve.GetSegmentCache().segment, 1);
    curve.InvalidateCache();
    for (const AnimationCurve::Cache* cache : {&curve.GetSegmentCache(), &curve.GetClampCache()}) {
        EXPECT_EQ(cache->segment, 0);
        EXPECT_EQ(cache->start, kInf);
        // The end stays at the old 3. A start of infinity already keeps every finite time out of
        // the window, so the stale end does no harm.
        EXPECT_EQ(cache->end, 3.0f);
    }
}

TEST(AnimationCurve, CachedAndUncachedEvaluationAgreeInsideTheRange) {
    AnimationCurve curve =
        MakeCurve({Keyframe(0, 1, 0, 2), Keyframe(0.5f, -1, 3, -4), Keyframe(1.5f, 2, 0.5f, 0), Keyframe(4, 0, -1, 1)});
    // The step is a power of two, so t is exact at every turn and lands on the keys at 0, 0.5 and
    // 1.5 themselves. The last key is left out because the default clamp mode handles it
    // separately.
    for (float t = 0.0f; t < 4.0f; t += 0.0625f) {
        float uncached;
        curve.EvaluateUncached(t, uncached);
        EXPECT_NEAR(curve.Evaluate(t), uncached, 1e-4f) << "at " << t;
        EXPECT_NEAR(curve.EvaluateClamp(t), uncached, 1e-4f) << "at " << t;
    }
}

TEST(AnimationCurve, ClampWindowsOutsideTheKeys) {
    // Neither key is at 0, so a mix-up of times relative to a key with absolute times would show.
    AnimationCurve curve = MakeCurve({Keyframe(10, 3), Keyframe(20, 7)});
    EXPECT_EQ(curve.Evaluate(20.0f), 7.0f);
    EXPECT_EQ(curve.GetSegmentCache().start, 20.0f);
    EXPECT_EQ(curve.GetSegmentCache().end, kInf);
    // Still inside the window that starts at 20 and has no end, so it can be answered without a
    // search.
    EXPECT_EQ(curve.Evaluate(1e6f), 7.0f);

    EXPECT_EQ(curve.Evaluate(5.0f), 3.0f);
    // Before the first key the window reaches back 1000 from the time asked for: 5 - 1000 = -995.
    // It ends at the first key.
    EXPECT_EQ(curve.GetSegmentCache().start, -995.0f);
    EXPECT_EQ(curve.GetSegmentCache().end, 10.0f);
    // The clamp windows leave the segment where it was.
    EXPECT_EQ(curve.GetSegmentCache().segment, 0);
}

TEST(AnimationCurve, RepeatKeepsTheWindowInCallerTime) {
    AnimationCurve curve = LineCurve(WrapRepeat, WrapRepeat);
    // A second curve gives the expected value, so computing it doesn't disturb the cache under
    // test.
    AnimationCurve reference = LineCurve(WrapRepeat, WrapRepeat);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), reference.Evaluate(1.0f));
    EXPECT_EQ(curve.GetSegmentCache().segment, 0);
    // Time 5 is 1 within a range of length 2, two whole turns later. The window 0..2 is therefore
    // stored moved by 4, and the next caller time can be compared with it without being wrapped
    // first.
    EXPECT_EQ(curve.GetSegmentCache().start, 4.0f);
    EXPECT_EQ(curve.GetSegmentCache().end, 6.0f);

    // The time of the last key already belongs to the next turn, so 2 gives 0. Negative times wrap
    // upward: -0.5 becomes 1.5. Because value equals time on this curve, each value is also the
    // wrapped time.
    const struct {
        float time;
        float value;
    } cases[] = {{2.0f, 0.0f}, {2.5f, 0.5f}, {-0.5f, 1.5f}, {-4.0f, 0.0f}, {7.25f, 1.25f}, {1001.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4f) << "at " << c.time;
}

TEST(AnimationCurve, PingPongAndUnknownModesMapTime) {
    AnimationCurve curve = LineCurve(WrapPingPong, WrapPingPong);
    // The pattern repeats every 4: up from 0 to 2, then back down. So 3 gives 4 - 3 = 1 and 5
    // gives 5 - 4 = 1. Before the first key it is mirrored, so -0.5 gives 0.5 and -3 gives 1.
    const struct {
        float time;
        float mapped;
    } cases[] = {{3.0f, 1.0f}, {5.0f, 1.0f}, {4.0f, 0.0f}, {-0.5f, 0.5f}, {-3.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.MapTimeIntoRange(c.time), c.mapped) << "at " << c.time;
        EXPECT_NEAR(curve.Evaluate(c.time), c.mapped, 1e-5f) << "at " << c.time;
    }
    EXPECT_EQ(curve.Evaluate(2.0f), 2.0f); // exactly the last key: its value

    // A stored mode outside the enumeration repeats.
    AnimationCurve three = LineCurve(3, 3);
    EXPECT_FLOAT_EQ(three.MapTimeIntoRange(5.0f), 1.0f);
    EXPECT_NEAR(three.Evaluate(5.0f), 1.0f, 1e-5f);
    // This is the case that tells the modes apart: repeat gives 1.5 where ping-pong would give
    // 0.5. At 5 both give 1.
    EXPECT_NEAR(three.Evaluate(-0.5f), 1.5f, 1e-5f);

    AnimationCurve clamp = LineCurve(WrapClamp, WrapClamp);
    EXPECT_EQ(clamp.MapTimeIntoRange(-3.0f), 0.0f);
    EXPECT_EQ(clamp.MapTimeIntoRange(9.0f), 2.0f);
}

TEST(AnimationCurve, SteppedSegmentHoldsTheLeftValue) {
    // One infinite slope on either side of a segment is enough. The first segment is stepped by
    // the outgoing slope of its left key, the second by the incoming slope of its right key.
    AnimationCurve curve = MakeCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5), Keyframe(2, 3, kInf, 0)});
    const struct {
        float time;
        float value;
    } cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}, {1.5f, 5.0f}, {2.0f, 3.0f}, {3.0f, 3.0f}};
    // The three ways to evaluate must agree exactly. The left value holds right up to the next
    // key, 1 at time 0.999, and the new value applies at the key itself, 5 at time 1.
    for (const auto& c : cases) {
        float uncached;
        curve.EvaluateUncached(c.time, uncached);
        EXPECT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
        EXPECT_EQ(uncached, c.value) << "at " << c.time;
        EXPECT_EQ(curve.EvaluateClamp(c.time), c.value) << "at " << c.time;
    }
}

TEST(AnimationCurve, SteppingPerComponentForVectorsAndWholeForRotations) {
    AnimationCurveVec3 vec;
    // Only x has an infinite outgoing slope, so x stays at 0 while y and z run smoothly from 0 to
    // 4 and are at 2 halfway.
    vec.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0), Vector3f(), Vector3f(kInf, 0, 0)));
    vec.AddKey(KeyframeTpl<Vector3f>(1, Vector3f(4, 4, 4)));
    const Vector3f v = vec.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    EXPECT_FLOAT_EQ(v.z, 2.0f);

    AnimationCurveQuat rot;
    const Quaternionf zero(0, 0, 0, 0);
    rot.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1), zero, Quaternionf(0, kInf, 0, 0)));
    rot.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(1, 1, 1, 0)));
    // One infinite component holds all four. Holding some components and moving others would mix
    // two rotations.
    EXPECT_EQ(rot.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rot.EvaluateClamp(1.0f), Quaternionf(1, 1, 1, 0));

    // Without stepping the rotation components interpolate independently and are not normalised.
    AnimationCurveQuat smooth;
    smooth.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    smooth.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(1, 0, 0, 0)));
    // The result has a length of about 0.71, so a caller that needs a unit rotation has to
    // normalise it.
    EXPECT_TRUE(QuaternionNear(smooth.EvaluateClamp(0.5f), Quaternionf(0.5f, 0, 0, 0.5f), 1e-6f));
}

TEST(AnimationCurve, ApplySteppedValueAndSlope) {
    const KeyframeTpl<float> f0(0, 2, 0, kInf), f1(1, 8);
    // The starting 5 and 1 stand for values already interpolated; the functions correct them
    // afterwards and leave them alone where nothing is stepped.
    float value = 5.0f;
    float slope = 1.0f;
    ApplySteppedValue(f0, f1, value);
    ApplySteppedSlope(f0, f1, slope);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(slope, kInf);

    // The mark is on the right key's incoming slope and in z only, so z takes the left key's 3
    // while x and y keep their 5.
    const KeyframeTpl<Vector3f> v0(0, Vector3f(1, 2, 3)), v1(1, Vector3f(9, 9, 9), Vector3f(0, 0, kInf), Vector3f());
    Vector3f vv(5, 5, 5);
    Vector3f vs(1, 1, 1);
    ApplySteppedValue(v0, v1, vv);
    ApplySteppedSlope(v0, v1, vs);
    EXPECT_EQ(vv, Vector3f(5, 5, 3));
    EXPECT_EQ(vs, Vector3f(1, 1, kInf));

    const Quaternionf zero(0, 0, 0, 0);
    // For rotations value and slope are treated differently: the value is taken whole from the
    // left key, but only the marked component of the slope becomes infinite.
    const KeyframeTpl<Quaternionf> q0(0, Quaternionf(1, 2, 3, 4), zero, Quaternionf(0, 0, kInf, 0)),
        q1(1, Quaternionf(9, 9, 9, 9));
    Quaternionf qv(5, 5, 5, 5);
    Quaternionf qs(1, 1, 1, 1);
    ApplySteppedValue(q0, q1, qv);
    ApplySteppedSlope(q0, q1, qs);
    EXPECT_EQ(qv, Quaternionf(1, 2, 3, 4));
    EXPECT_EQ(qs, Quaternionf(1, 1, kInf, 1));

    // Nothing stepped: nothing changes. Negative infinity is no mark.
    const KeyframeTpl<float> n0(0, 2, 0, -kInf);
    // Both were overwritten by the stepped case above, so they are set again before checking that
    // nothing changes.
    value = 5.0f;
    slope = 1.0f;
    ApplySteppedValue(n0, f1, value);
    ApplySteppedSlope(n0, f1, slope);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(slope, 1.0f);
}

TEST(AnimationCurve, EvaluateClampWindows) {
    AnimationCurve curve = MakeCurve({Keyframe(1, 4), Keyframe(3, 8)});
    EXPECT_EQ(curve.EvaluateClamp(5.0f), 8.0f);
    EXPECT_EQ(curve.GetClampCache().start, 3.0f);
    EXPECT_EQ(curve.GetClampCache().end, kInf);

    EXPECT_EQ(curve.EvaluateClamp(-2.0f), 4.0f);
    // The same reach as in Evaluate: -2 - 1000 = -1002.
    EXPECT_EQ(curve.GetClampCache().start, -1002.0f);
    EXPECT_EQ(curve.GetClampCache().end, 1.0f);

    // Exactly on the last key: the segment search answers the last key for both ends, an empty window.
    EXPECT_EQ(curve.EvaluateClamp(3.0f), 8.0f);
    // The call at -2 replaced the window that began at 3, so time 3 had to be looked up anew here.
    EXPECT_EQ(curve.GetClampCache().segment, 1);
    EXPECT_EQ(curve.GetClampCache().start, 3.0f);
    EXPECT_EQ(curve.GetClampCache().end, 3.0f);
    // The segment cache is a separate one.
    EXPECT_EQ(curve.GetSegmentCache().start, kInf);
}

TEST(AnimationCurve, FindSegmentAgreesWithBisectionFromAnyHint) {
    AnimationCurve curve;
    // The gaps are uneven, so a search that guessed the index from the time would fail.
    const float times[] = {0, 1, 1.5f, 2, 4, 4.5f, 7, 8, 10};
    for (float t : times)
        curve.AddKey(Keyframe(t, t * t));
    const int last = curve.GetKeyCount() - 1;
    // Hints run from one below the first key to two past the last. A hint is only a place to
    // begin, so an invalid one may cost time but must not change the answer.
    for (int hint = -1; hint <= last + 2; ++hint) {
        for (float time = 0.0f; time <= 11.0f; time += 0.25f) {
            AnimationCurve::Cache cache;
            cache.segment = hint;
            int lhs;
            int rhs;
            curve.FindSegment(cache, time, lhs, rhs);
            // upper_bound finds the first key later than the time. At 1.25 that is key 2, so the
            // segment is 1 to 2. From 10 on no key is later, upper is 9 and both ends are key 8.
            // Times before the first key are not tried, as there is no key to the left.
            const int upper = int(std::upper_bound(std::begin(times), std::end(times), time) - std::begin(times));
            EXPECT_EQ(lhs, upper - 1) << "hint " << hint << " time " << time;
            EXPECT_EQ(rhs, std::min(upper, last)) << "hint " << hint << " time " << time;
        }
    }
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRejectsDuplicateTimes) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    // Fills the cache, so the refused key below can be seen to reset it.
    curve.Evaluate(0.5f);
    // A key at a time already taken is refused with -1, and the existing key keeps its value.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 7)), -1);
    EXPECT_EQ(curve.GetSegmentCache().start, kInf); // invalidated all the same
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 1.0f);

    // The result is the index at which the key went in. Each insertion shifts the later keys, so
    // an index kept from before may then name another key.
    EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 9)), 2);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, -1)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(5, 5)), 5);
    const float expected[] = {-1, 0, 1, 1.5f, 2, 5};
    ASSERT_EQ(curve.GetKeyCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(curve.GetKey(i).time, expected[i]);
    EXPECT_EQ(curve.GetKey(3).value, 9.0f);
}

TEST(AnimationCurve, SegmentIndexAtAndRange) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 0)});
    // A time on an inner key belongs to the segment on its left, so 1 gives 0, while the first and
    // the last key give -1. FindSegment does it the other way round and takes a key's time as the
    // start of the segment on its right.
    const struct {
        float time;
        int index;
    } cases[] = {{-1.0f, -1}, {0.0f, -1}, {0.001f, 0}, {1.0f, 0}, {1.5f, 1}, {2.999f, 1}, {3.0f, -1}, {kNaN, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(curve.SegmentIndexAt(c.time), c.index) << "at " << c.time;
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 3.0f));

    AnimationCurve empty;
    EXPECT_EQ(empty.SegmentIndexAt(0.0f), -1);
    // The range of an empty curve is reversed, so taking the minimum and maximum with another
    // range leaves that one unchanged.
    EXPECT_EQ(empty.GetRange(), std::make_pair(kInf, -kInf));
}

TEST(AnimationCurve, WrapModeSettersTranslateScriptNumbers) {
    // Script numbers are not the stored ones and must go through the setters. Only 2 and 4 have a
    // mode of their own; whatever else is listed becomes clamp.
    const struct {
        int script;
        int32_t stored;
    } cases[] = {{2, WrapRepeat}, {4, WrapPingPong}, {1, WrapClamp}, {8, WrapClamp}, {0, WrapClamp}, {-1, WrapClamp}};
    for (const auto& c : cases) {
        AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
        // Both caches are filled first, since a new wrap mode makes the windows of both unusable.
        curve.Evaluate(0.5f);
        curve.EvaluateClamp(0.5f);
        curve.SetPreWrapMode(c.script);
        EXPECT_EQ(curve.m_PreInfinity, c.stored) << c.script;
        EXPECT_EQ(curve.GetSegmentCache().start, kInf);
        EXPECT_EQ(curve.GetClampCache().start, kInf);
        curve.SetPostWrapMode(c.script);
        EXPECT_EQ(curve.m_PostInfinity, c.stored) << c.script;
    }
}

TEST(AnimationCurve, ScaleTimeStretchesTheCurve) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 1, 0, 2), Keyframe(1, -1, 3, kInf), Keyframe(2, 0)});
    // Copied before any change, to serve as the reference for the comparison at the end.
    AnimationCurve original = curve;
    curve.Evaluate(0.5f);
    curve.ScaleTime(4.0f);
    EXPECT_EQ(curve.GetSegmentCache().start, kInf);
    EXPECT_EQ(curve.GetKey(1).time, 4.0f);
    // Stretching time by 4 divides the slopes by 4: 3 becomes 0.75 and 2 becomes 0.5. Infinity
    // divided by 4 is still infinity, so a stepped segment stays stepped.
    EXPECT_EQ(curve.GetKey(1).inSlope, 0.75f);
    EXPECT_EQ(curve.GetKey(1).outSlope, kInf);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.5f);
    for (float t = 0.0f; t <= 2.0f; t += 0.125f)
        EXPECT_NEAR(curve.Evaluate(t * 4.0f), original.Evaluate(t), 1e-5f) << "at " << t;
}

TEST(AnimationCurve, BadFactorsLeaveTheCurveAlone) {
    // A factor of 0 would put every key at one time and a negative one would reverse their order;
    // with NaN or infinity the times would no longer be finite. In each case the keys and slopes
    // stay as they were and a message is logged.
    for (float factor : {0.0f, -2.0f, kNaN, kInf}) {
        AnimationCurve curve = MakeCurve({Keyframe(0, 1, 0, 2), Keyframe(1, -1)});
        LogCapture log;
        curve.ScaleTime(factor);
        EXPECT_TRUE(log.Contains("ScaleTime")) << factor;
        EXPECT_EQ(curve.GetKey(1).time, 1.0f);
        EXPECT_EQ(curve.GetKey(0).outSlope, 2.0f);
    }
}

TEST(AnimationCurve, CurvesWithoutKeysOrWithOneKey) {
    AnimationCurve empty;
    // Starts at 7 so that the 0 expected below must have been written by the call.
    float out = 7.0f;
    empty.EvaluateUncached(1.0f, out);
    EXPECT_EQ(empty.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(out, 0.0f);
    EXPECT_EQ(empty.EvaluateClamp(1.0f), 0.0f);
    // Without keys there is no range to wrap into, so the time comes back unchanged.
    EXPECT_EQ(empty.MapTimeIntoRange(3.0f), 3.0f);
    EXPECT_EQ(AnimationCurveVec3().EvaluateClamp(1.0f), Vector3f(0, 0, 0));
    // The default for a rotation is the identity, since a quaternion of zeros is no rotation.
    EXPECT_EQ(AnimationCurveQuat().EvaluateClamp(1.0f), Quaternionf::identity());

    // With one key the range has length 0 and can't be wrapped into, so the key's value is
    // returned for every time, NaN included, whatever the wrap modes.
    AnimationCurve one = MakeCurve({Keyframe(2, 6)}, WrapRepeat, WrapPingPong);
    for (float t : {-5.0f, 2.0f, 9.0f, kNaN}) {
        EXPECT_EQ(one.Evaluate(t), 6.0f) << t;
        EXPECT_EQ(one.EvaluateClamp(t), 6.0f) << t;
    }
    EXPECT_EQ(one.GetSegmentCache().start, kInf); // Evaluate leaves the cache alone
}

TEST(AnimationCurve, NonFiniteTimesGiveEndValues) {
    for (int32_t mode : {int32_t(WrapPingPong), int32_t(WrapRepeat), int32_t(WrapClamp), int32_t(3)}) {
        AnimationCurve curve = MakeCurve({Keyframe(1, 4), Keyframe(3, 8)}, mode, mode);
        // The same in every mode: NaN and minus infinity give the first value, plus infinity the
        // last. Wrapping an infinite time has no meaningful result, so these are settled without
        // it.
        const struct {
            float time;
            float value;
        } cases[] = {{kNaN, 4.0f}, {-kInf, 4.0f}, {kInf, 8.0f}};
        for (const auto& c : cases) {
            float uncached;
            curve.EvaluateUncached(c.time, uncached);
            EXPECT_EQ(curve.Evaluate(c.time), c.value) << "mode " << mode << " at " << c.time;
            EXPECT_EQ(uncached, c.value) << "mode " << mode << " at " << c.time;
            EXPECT_EQ(curve.EvaluateClamp(c.time), c.value) << "mode " << mode << " at " << c.time;
        }
        EXPECT_EQ(curve.MapTimeIntoRange(kNaN), 1.0f);
        // Nothing non-finite was cached: ordinary times still evaluate.
        EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 6.0f);
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.0f), 4.0f);
    }
}

TEST(AnimationCurve, BrokenKeysNeverLeadOutsideTheKeys) {
    // Keys changed directly without the invariant: out of order, all at one time, a NaN time. Evaluation must not
    // read outside the keys; with finite times the values stay finite.
    const Keyframe layouts[][3] = {
        {Keyframe(2, 1), Keyframe(0, 5), Keyframe(1, 3)},
        {Keyframe(1, 1), Keyframe(1, 5), Keyframe(1, 3)},
        {Keyframe(0, 1), Keyframe(kNaN, 5), Keyframe(1, 3)},
    };
    for (int layout = 0; layout < 3; ++layout) {
        for (int32_t mode : {int32_t(WrapPingPong), int32_t(WrapRepeat), int32_t(WrapClamp)}) {
            AnimationCurve curve;
            // Assigned directly, because AddKey would sort the keys and refuse the duplicate and
            // NaN times.
            curve.m_Curve.assign(std::begin(layouts[layout]), std::end(layouts[layout]));
            curve.m_PreInfinity = mode;
            curve.m_PostInfinity = mode;
            curve.InvalidateCache();
            for (float t = -3.0f; t <= 4.0f; t += 0.25f) {
                float uncached;
                curve.EvaluateUncached(t, uncached);
                const float values[] = {curve.Evaluate(t), curve.EvaluateClamp(t), uncached};
                // The result is not compared, since no index is right for such keys; the call is
                // made for the keys it reads.
                curve.SegmentIndexAt(t);
                // With a NaN time among the keys the value itself may be NaN, so for this layout
                // it is enough that the calls return.
                if (layout == 2)
                    continue;
                for (float v : values)
                    EXPECT_TRUE(std::isfinite(v)) << "layout " << layout << " mode " << mode << " at " << t;
            }
        }
    }
}

TEST(AnimationCurve, StaleHintsAfterDirectChangesAreIgnored) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2), Keyframe(3, 3)});
    curve.Evaluate(2.5f);
    curve.EvaluateClamp(2.5f);
    // Makes sure the cache really names the last segment before the keys it refers to are removed.
    ASSERT_EQ(curve.GetSegmentCache().segment, 2);
    curve.m_Curve.resize(2); // without InvalidateCache: both caches name segment 2 and miss at 0.5
    // Time 0.5 misses the old window, so a search begins at hint 2 although only keys 0 and 1 are
    // left. Used as an index without a check, the hint would lead past the end.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f), 0.5f);
}

TEST(AnimationCurve, AddKeyRejectsNonFiniteTimes) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1)});
    // A NaN time compares false with every other and would break the sorting that the search
    // relies on; an infinite one would make a segment of infinite length.
    for (float time : {kNaN, kInf, -kInf}) {
        LogCapture log;
        EXPECT_EQ(curve.AddKey(Keyframe(time, 3)), -1);
        EXPECT_TRUE(log.Contains("AddKey"));
    }
    EXPECT_EQ(curve.GetKeyCount(), 2);
}

TEST(AnimationCurve, RepairKeysDropsNonFiniteTimesAndSorts) {
    AnimationCurve curve;
    curve.m_Curve = {Keyframe(2, 1), Keyframe(kNaN, 5), Keyframe(0, 3), Keyframe(kInf, 4), Keyframe(1, 2)};
    // Fills the cache from the unsorted keys, so the last check can see that the repair also
    // resets it.
    curve.Evaluate(0.5f);
    LogCapture log;
    curve.RepairKeys();
    EXPECT_TRUE(log.Contains("removed"));
    EXPECT_TRUE(log.Contains("sorted"));
    ASSERT_EQ(curve.GetKeyCount(), 3);
    // The values show which keys were kept and where they went: 3, 2 and 1 belong to the times 0,
    // 1 and 2.
    EXPECT_EQ(curve.GetKey(0).value, 3.0f);
    EXPECT_EQ(curve.GetKey(1).value, 2.0f);
    EXPECT_EQ(curve.GetKey(2).value, 1.0f);
    EXPECT_EQ(curve.GetSegmentCache().start, kInf);
}

TEST(AnimationCurveTransfer, TypeTreeOfTheStoredForm) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 1)});
    TypeTree tree;
    GenerateTypeTree(curve, tree);
    // The caches have no row, so they are not part of the stored form. A size of -1 stands for a
    // part whose length depends on the number of keys; a key itself is fixed at four floats, 16
    // bytes.
    ExpectTypeTreeRows(tree, {
                                 {0, "Base", "AnimationCurve", -1, 0},
                                 {1, "m_Curve", "vector", -1, 1},
                                 {2, "Array", "Array", -1, 0},
                                 {3, "size", "int", 4, 0},
                                 {3, "data", "Keyframe", 16, 0},
                                 {4, "time", "float", 4, 0},
                                 {4, "value", "float", 4, 0},
                                 {4, "inSlope", "float", 4, 0},
                                 {4, "outSlope", "float", 4, 0},
                                 {1, "m_PreInfinity", "int", 4, 1},
                                 {1, "m_PostInfinity", "int", 4, 1},
                             });
    EXPECT_EQ(tree.m_Version, 2);
    // The offset is counted from the start of the curve object in memory, so it includes the
    // caches and is not a position in the stored data.
    EXPECT_EQ(tree.FindChildByPath("m_PostInfinity")->m_ByteOffset,
              int32_t(reinterpret_cast<const char*>(&curve.m_PostInfinity) - reinterpret_cast<const char*>(&curve)));
}

TEST(AnimationCurveTransfer, BinaryRoundTripInvalidatesTheCaches) {
    AnimationCurve original =
        MakeCurve({Keyframe(0, 1, 0, 2), Keyframe(0.5f, -1, kInf, 0), Keyframe(2, 3, 1, 1)}, WrapPingPong, 3);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(original, buffer));
    // A count, four floats per key, two ints.
    EXPECT_EQ(buffer.size(), 4u + 3u * 16u + 8u);
    int32_t count;
    std::memcpy(&count, buffer.data(), 4);
    EXPECT_EQ(count, 3);

    AnimationCurve copy = MakeCurve({Keyframe(7, 7), Keyframe(8, 8)});
    // The copy has other keys and a filled window around 7.5 in each cache. If reading left the
    // windows as they were, they would belong to keys that no longer exist.
    copy.Evaluate(7.5f);
    copy.EvaluateClamp(7.5f);
    ASSERT_TRUE(ReadValueFromBuffer(copy, buffer));
    EXPECT_EQ(copy.GetSegmentCache().start, kInf);
    EXPECT_EQ(copy.GetClampCache().start, kInf);
    ASSERT_EQ(copy.GetKeyCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.GetKey(i).time, original.GetKey(i).time);
        EXPECT_EQ(copy.GetKey(i).value, original.GetKey(i).value);
        EXPECT_EQ(copy.GetKey(i).inSlope, original.GetKey(i).inSlope);
        EXPECT_EQ(copy.GetKey(i).outSlope, original.GetKey(i).outSlope);
    }
    EXPECT_EQ(copy.m_PreInfinity, WrapPingPong);
    // A mode outside the enumeration is kept as stored and not replaced by a known one.
    EXPECT_EQ(copy.m_PostInfinity, 3);
    // One time before the keys, two between them and one after, so both wrap modes are used as
    // well. The inputs are the same, so the results must be equal to the last bit.
    for (float t : {-1.0f, 0.25f, 1.0f, 3.0f})
        EXPECT_EQ(copy.Evaluate(t), original.Evaluate(t)) << t;
}

TEST(AnimationCurveTransfer, ReadingRepairsKeysFromCorruptData) {
    AnimationCurve written;
    // Set directly so that the bad keys reach the buffer; the writing side does not repair them.
    written.m_Curve = {Keyframe(2, 1), Keyframe(kNaN, 5), Keyframe(0, 3)};
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(written, buffer));
    AnimationCurve read;
    LogCapture log;
    ASSERT_TRUE(ReadValueFromBuffer(read, buffer));
    EXPECT_TRUE(log.Contains("removed"));
    // The NaN key is dropped and the other two are put in order, so a curve that was read can be
    // searched without a separate call to RepairKeys.
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(0).time, 0.0f);
    EXPECT_EQ(read.GetKey(1).time, 2.0f);

    // A truncated stream: the read fails, and whatever keys it left still evaluate safely.
    DynamicArray<uint8_t> truncated;
    // Ten bytes hold the count of 3, the first key's time and half of its value, so the data
    // promises more keys than it contains.
    truncated.resize(10);
    ASSERT_EQ(truncated.size(), 10u);
    std::memcpy(truncated.data(), buffer.data(), 10);
    AnimationCurve partial;
    EXPECT_FALSE(ReadValueFromBuffer(partial, truncated));
    for (float t : {-1.0f, 0.0f, 1.0f, 5.0f}) {
        EXPECT_TRUE(std::isfinite(partial.Evaluate(t))) << t;
        EXPECT_TRUE(std::isfinite(partial.EvaluateClamp(t))) << t;
    }
}

TEST(AnimationCurveTransfer, RemapTransferVisitsNothing) {
    AnimationCurve curve = MakeCurve({Keyframe(0, 1), Keyframe(1, 2)});
    // Fills the cache for the segment from 0 to 1, which makes its start 0 and lets the check
    // below tell whether it was reset.
    curve.Evaluate(0.5f);
    PPtrRemapTransfer remap(0, true);
    remap.Transfer(curve, "Base");
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetSegmentCache().start, 0.0f); // not a read: the cache stays
}

// The two caches lead the curve, then its keys in a labelled engine array and the two wrap modes, as every user of
// the curve's memory expects; the keys are charged to the array's label.
TEST(AnimationCurve, KeysAreALabelledArrayAfterTheCaches) {
    AnimationCurve curve = MakeCurve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 2.0f)});
    // Measures where a field lies in the living object, in bytes from its start.
    const auto offset = [&](const void* field) {
        return size_t(static_cast<const char*>(field) - reinterpret_cast<const char*>(&curve));
    };
    // At least the size of two caches, not exactly that, so padding in front of the keys is
    // allowed.
    EXPECT_GE(offset(&curve.m_Curve), 2 * sizeof(AnimationCurve::Cache));
    EXPECT_GT(offset(&curve.m_PreInfinity), offset(&curve.m_Curve));
    EXPECT_GT(offset(&curve.m_PostInfinity), offset(&curve.m_PreInfinity));
    EXPECT_EQ(curve.m_Curve.get_label(), kMemDynamicArray);
    MemoryManager& memory = GetMemoryManager();
    // Looks up the allocator by the address of the keys themselves, so it shows where the memory
    // really came from and not only which label the array carries.
    EXPECT_EQ(memory.FindAllocatorContaining(curve.m_Curve.data()), memory.GetAllocator(kMemDynamicArray));
}
