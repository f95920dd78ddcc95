// The interpolation library: the curves' values against independently worked numbers, the lazy sequences' counts
// and ends on the game clock, and the sound answers to a zero duration, an empty point array and a null node list.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <vector>

namespace ChaseStageTests {

namespace {

using V3 = TavroEngine::Vector3;
using Ease = cChaseInterpolate::EaseType;

template <class T> std::vector<T> Take(const cChaseSequence<T>& sequence, size_t limit = 1000) {
    std::vector<T> out;
    for (const T& value : sequence) {
        out.push_back(value);
        if (out.size() >= limit)
            break;
    }
    return out;
}

Ref<System::Array<V3>> Points(std::initializer_list<V3> points) {
    auto array = MakeRef<System::Array<V3>>(int32_t(points.size()));
    int32_t i = 0;
    for (const V3& p : points)
        (*array)[i++] = p;
    return array;
}

void NearEase(const V3& a, const V3& b, const char* what, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

} // namespace

using cChaseInterpolateTest = ChaseStageTest;

TEST_F(cChaseInterpolateTest, CurvesGiveTheirWorkedValuesOverStartZeroDistanceTen) {
    // (curve, elapsed of 10, value); the in-out curves at a quarter, the half and three quarters.
    const struct {
        Ease type;
        float elapsed, value;
    } cases[] = {
        {Ease::Linear, 5, 5},           {Ease::EaseInQuad, 5, 2.5f},       {Ease::EaseOutQuad, 5, 7.5f},
        {Ease::EaseInOutQuad, 5, 5},    {Ease::EaseInOutQuad, 2.5f, 1.25f}, {Ease::EaseInOutQuad, 7.5f, 8.75f},
        {Ease::EaseInCubic, 5, 1.25f},  {Ease::EaseOutCubic, 5, 8.75f},    {Ease::EaseInOutCubic, 2.5f, 0.625f},
        {Ease::EaseInOutCubic, 7.5f, 9.375f},
        {Ease::EaseInQuart, 5, 0.625f}, {Ease::EaseOutQuart, 5, 9.375f},   {Ease::EaseInOutQuart, 2.5f, 0.3125f},
        {Ease::EaseInOutQuart, 7.5f, 9.6875f},
        {Ease::EaseInQuint, 5, 0.3125f}, {Ease::EaseOutQuint, 5, 9.6875f}, {Ease::EaseInOutQuint, 2.5f, 0.15625f},
        {Ease::EaseInOutQuint, 7.5f, 9.84375f},
        {Ease::EaseInSine, 5, 2.9289322f}, {Ease::EaseOutSine, 5, 7.0710678f}, {Ease::EaseInOutSine, 2.5f, 1.4644661f},
        {Ease::EaseInOutSine, 5, 5},
        {Ease::EaseInExpo, 5, 0.3125f}, {Ease::EaseOutExpo, 5, 9.6875f},   {Ease::EaseInOutExpo, 2.5f, 0.15625f},
        {Ease::EaseInOutExpo, 7.5f, 9.84375f},
        {Ease::EaseInCirc, 5, 1.3397460f}, {Ease::EaseOutCirc, 5, 8.6602540f}, {Ease::EaseInOutCirc, 2.5f, 0.6698730f},
        {Ease::EaseInOutCirc, 7.5f, 9.3301270f},
    };
    for (const auto& c : cases) {
        const auto f = cChaseInterpolate::Ease(c.type);
        ASSERT_TRUE(f) << int(c.type);
        EXPECT_NEAR(f(0, 10, c.elapsed, 10), c.value, 1e-4f) << int(c.type) << " at " << c.elapsed;
    }
}

TEST_F(cChaseInterpolateTest, EveryCurveRunsFromStartToEndAndHoldsTheEnd) {
    for (int type = 0; type < 22; ++type) {
        const auto f = cChaseInterpolate::Ease(Ease(type));
        ASSERT_TRUE(f) << type;
        // The exponential curves come within 2^-10 of their ends.
        const float tolerance = type >= 16 && type <= 18 ? 4 * 0.0009766f + 1e-4f : 1e-4f;
        EXPECT_NEAR(f(3, 4, 0, 2), 3, tolerance) << type << " at the start";
        EXPECT_NEAR(f(3, 4, 2, 2), 7, tolerance) << type << " at the end";
        EXPECT_EQ(f(3, 4, 9, 2), f(3, 4, 2, 2)) << type << " past the end holds the end value";
        EXPECT_NEAR(f(3, 4, 9, 2), 7, tolerance) << type;
        // A duration of 0 or less gives the end value at once, not a division by zero.
        EXPECT_EQ(f(3, 4, 0, 0), f(3, 4, 2, 2)) << type << " with duration 0";
        EXPECT_EQ(f(3, 4, 0.5f, -1), f(3, 4, 2, 2)) << type << " with a negative duration";
    }
    EXPECT_FALSE(cChaseInterpolate::Ease(Ease(22)));
    EXPECT_FALSE(cChaseInterpolate::Ease(Ease(-1)));
    const V3 eased = cChaseInterpolate::Ease(cChaseInterpolate::Ease(Ease::EaseInQuad), V3(1, 2, 3), V3(10, 20, -30),
                                             1, 2);
    NearEase(eased, V3(3.5f, 7, -4.5f), "per component");
}

TEST_F(cChaseInterpolateTest, CounterEaseAndTimerSequences) {
    EXPECT_EQ(Take(cChaseInterpolate::NewCounter(0, 3, 1)), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(Take(cChaseInterpolate::NewCounter(1, 8, 3)), (std::vector<float>{1, 4, 7}));
    EXPECT_TRUE(Take(cChaseInterpolate::NewCounter(2, 1, 1)).empty());

    const V3 a(1, 1, 1), b(4, -2, 7);
    const auto sliced = Take(cChaseInterpolate::NewEase(cChaseInterpolate::Ease(Ease::Linear), a, b, int32_t(2)));
    ASSERT_EQ(sliced.size(), 4u);
    NearEase(sliced[0], a, "first");
    NearEase(sliced[1], V3(2, 0, 3), "a third");
    NearEase(sliced[2], V3(3, -1, 5), "two thirds");
    NearEase(sliced[3], b, "last");

    // The timer reads the frame time when asked: consumed once per frame of 0.3 s it yields 0, 0.3, 0.6, 0.9, 1.2.
    Step(0.3);
    ASSERT_NEAR(TavroEngine::Time::deltaTime(), 0.3f, 1e-6f);
    auto timer = cChaseInterpolate::NewTimer(1).GetEnumerator();
    std::vector<float> times;
    while (timer.MoveNext()) {
        times.push_back(timer.Current());
        Step(0.3);
    }
    ASSERT_EQ(times.size(), 5u);
    EXPECT_FLOAT_EQ(times[0], 0);
    EXPECT_NEAR(times[4], 1.2f, 1e-5f) << "the first time past the duration is the last value";
    EXPECT_TRUE(Take(cChaseInterpolate::NewTimer(0)).empty());
    EXPECT_TRUE(Take(cChaseInterpolate::NewTimer(-1)).empty());

    // A timed ease yields the start first and the end point last.
    auto timed = cChaseInterpolate::NewEase(cChaseInterpolate::Ease(Ease::EaseOutCubic), a, b, 0.5f).GetEnumerator();
    std::vector<V3> walked;
    while (timed.MoveNext()) {
        walked.push_back(timed.Current());
        Step(0.3);
    }
    ASSERT_EQ(walked.size(), 3u);
    NearEase(walked.front(), a, "timed start");
    NearEase(walked.back(), b, "timed end");
}

TEST_F(cChaseInterpolateTest, SequencesRestartPerWalkAndRefuseRewinding) {
    const auto counter = cChaseInterpolate::NewCounter(0, 2, 1);
    auto first = counter.GetEnumerator();
    ASSERT_TRUE(first.MoveNext());
    ASSERT_TRUE(first.MoveNext());
    EXPECT_EQ(Take(counter), (std::vector<float>{0, 1, 2})) << "a second walk starts from the first arguments";
    ASSERT_TRUE(first.MoveNext());
    EXPECT_EQ(first.Current(), 2) << "and leaves the first walk where it was";
    EXPECT_FALSE(first.MoveNext());
    EXPECT_THROW(first.Reset(), System::NotSupportedException);
}

TEST_F(cChaseInterpolateTest, CatmullRomPassesThroughItsNodesOpenAndLooping) {
    const V3 p0(0, 0, 0), p1(4, 2, 0), p2(8, 0, 1);
    const auto points = Points({p0, p1, p2});
    const auto open = Take(cChaseInterpolate::NewCatmullRom(points, 2, false));
    ASSERT_EQ(open.size(), 7u) << "the first point, then 3 ending on the second, 3 ending on the third";
    NearEase(open[0], p0, "first node");
    NearEase(open[3], p1, "second node");
    NearEase(open[6], p2, "third node");
    // The ends repeat their own node as the missing neighbour.
    NearEase(open[1], cChaseInterpolate::CatmullRom(p0, p0, p1, p2, 1, 3), "first segment");
    NearEase(open[5], cChaseInterpolate::CatmullRom(p0, p1, p2, p2, 2, 3), "last segment");

    const auto looped = Take(cChaseInterpolate::NewCatmullRom(points, 2, true), 1 + 3 * 3 * 2);
    ASSERT_EQ(looped.size(), 19u) << "a looping spline never ends";
    NearEase(looped[9], p0, "back on the first node after the closing segment");
    NearEase(looped[18], p0, "and again after a second lap");
    NearEase(looped[12], p1, "the second lap passes the second node");
    // The closing segment runs from the last node to the first, with the second node as its next.
    NearEase(looped[8], cChaseInterpolate::CatmullRom(p1, p2, p0, p1, 2, 3), "closing segment");
    NearEase(looped[1], cChaseInterpolate::CatmullRom(p2, p0, p1, p2, 1, 3), "the first segment's previous wraps");
}

TEST_F(cChaseInterpolateTest, BezierIsDeCasteljauAndFollowsMovingNodes) {
    const auto linear = cChaseInterpolate::Ease(Ease::Linear);
    const auto points = Points({V3(0, 0, 0), V3(1, 2, 0), V3(2, 0, 0)});
    NearEase(cChaseInterpolate::Bezier(linear, points, 1, 2), V3(1, 1, 0), "quadratic midpoint");

    const auto sliced = Take(cChaseInterpolate::NewBezier(linear, Points({V3(0, 0, 0), V3(2, 4, 0), V3(4, 0, 0)}),
                                                          int32_t(1)));
    ASSERT_EQ(sliced.size(), 3u);
    NearEase(sliced[0], V3(0, 0, 0), "start");
    NearEase(sliced[1], V3(2, 2, 0), "middle");
    NearEase(sliced[2], V3(4, 0, 0), "end");

    // Transform nodes are read for every point: moving the end node while walking bends the rest of the curve.
    auto nodes = MakeRef<System::Array<Obj<TavroEngine::Transform>>>(2);
    for (int32_t i = 0; i < 2; ++i) {
        (*nodes)[i] = TavroEngine::GameObject::Create(u"node")->transform();
        (*nodes)[i]->set_position(V3(float(i) * 10, 0, 0));
    }
    auto walk = cChaseInterpolate::NewBezier(linear, nodes, int32_t(3)).GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    ASSERT_TRUE(walk.MoveNext());
    NearEase(walk.Current(), V3(2.5f, 0, 0), "a quarter of the way");
    (*nodes)[1]->set_position(V3(10, 8, 0));
    ASSERT_TRUE(walk.MoveNext());
    NearEase(walk.Current(), V3(5, 4, 0), "half way to the moved node");
}

TEST_F(cChaseInterpolateTest, NullListsThrowAndShortListsYieldNothing) {
    const auto linear = cChaseInterpolate::Ease(Ease::Linear);
    const Ref<System::Array<V3>> none;
    const Ref<System::Array<Obj<TavroEngine::Transform>>> noNodes;
    EXPECT_THROW(cChaseInterpolate::NewCatmullRom(none, 2, false), System::ArgumentException);
    EXPECT_THROW(cChaseInterpolate::NewCatmullRom(noNodes, 2, true), System::ArgumentException);
    EXPECT_THROW(cChaseInterpolate::NewBezier(linear, none, 1.0f), System::ArgumentException);
    EXPECT_THROW(cChaseInterpolate::NewBezier(linear, noNodes, int32_t(2)), System::ArgumentException);
    EXPECT_THROW(cChaseInterpolate::Bezier(linear, Points({}), 0, 1), System::ArgumentException);

    EXPECT_TRUE(Take(cChaseInterpolate::NewCatmullRom(Points({}), 4, true)).empty());
    EXPECT_TRUE(Take(cChaseInterpolate::NewCatmullRom(Points({V3(1, 2, 3)}), 4, true)).empty());
    EXPECT_TRUE(Take(cChaseInterpolate::NewBezier(linear, Points({}), int32_t(3))).empty());
    NearEase(cChaseInterpolate::Bezier(linear, Points({V3(1, 2, 3)}), 0, 1), V3(1, 2, 3), "one point is itself");
}

} // namespace ChaseStageTests
