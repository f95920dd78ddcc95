// Polynomial curve forms, min-max curves and gradients.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleCurves.h"

namespace {

// Keys go straight into m_Curve, past whatever would normally note a change, so the cache has to
// be invalidated by hand before the curve is handed out.
AnimationCurve Curve(std::initializer_list<Keyframe> keys) {
    AnimationCurve curve;
    curve.m_Curve.assign(keys);
    curve.InvalidateCache();
    return curve;
}

// Spaces the keys evenly from first to 1 and cycles their values through 0, 1, 2. EvenKeys(4,
// 0.0f) gives times 0, 1/3, 2/3, 1 with values 0, 1, 2, 0. The count must be at least 2, because
// the step divides by count - 1.
AnimationCurve EvenKeys(int count, float first) {
    AnimationCurve curve;
    for (int i = 0; i < count; ++i)
        curve.m_Curve.push_back(Keyframe(first + (1.0f - first) * float(i) / float(count - 1), float(i % 3)));
    curve.InvalidateCache();
    return curve;
}

} // namespace

TEST(ParticleCurvesTest, SolveCubicFindsTheRealRoots) {
    struct Row {
        double a, b, c, d;
        std::vector<float> roots;
    } rows[] = {
        {0, 0, 2, -1, {0.5f}},               // linear
        {0, 1, -3, 2, {1.0f, 2.0f}},         // quadratic
        {1, -6, 11, -6, {1, 2, 3}},          // three real roots
        {1, 0, 0, -8, {2.0f}},               // one real root
        {0, 1, 0, 1, {}},                    // no real root
        {1, 3, 3, 1, {-1.0f, -1.0f, -1.0f}}, // triple root: no division by a zero cube root
    };
    for (const Row& row : rows) {
        // Three slots are enough, as a cubic has at most three real roots; the returned count says
        // how many were filled.
        float roots[3];
        const int n = SolveCubic(row.a, row.b, row.c, row.d, roots);
        std::vector<float> found(roots, roots + n);
        // The order of the returned roots is not part of the contract. Sorting allows the
        // comparison by index, and std::unique merges neighbours only.
        std::sort(found.begin(), found.end());
        // A repeated root may come back once or three times.
        found.erase(std::unique(found.begin(), found.end(), [](float x, float y) { return std::fabs(x - y) < 1e-3f; }),
                    found.end());
        std::vector<float> expected = row.roots;
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        // This has to be an ASSERT: the loop below indexes expected by the size of found.
        ASSERT_EQ(found.size(), expected.size()) << row.a << " " << row.b << " " << row.c << " " << row.d;
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], 1e-3f);
    }
}

TEST(ParticleCurvesTest, FormsQualifyByKeyCountAndSpan) {
    // The first key may miss 0 by a tiny amount: 0.00005 still passes, while 0.01 in the next
    // check does not.
    EXPECT_TRUE(TwoPieceCubicCurve::CanBuildFrom(Curve({{0.00005f, 0}, {1, 1}})));
    EXPECT_FALSE(TwoPieceCubicCurve::CanBuildFrom(Curve({{0.01f, 0}, {1, 1}})));
    EXPECT_FALSE(TwoPieceCubicCurve::CanBuildFrom(EvenKeys(4, 0.0f)));
    // The general form counts an extra piece for a first key not exactly at 0.
    EXPECT_TRUE(PiecewiseCubicCurve::CanBuildFrom(EvenKeys(9, 0.0f)));
    // Nine keys from 0 make eight pieces, which fit. Starting at 0.1 adds a lead-in piece, and the
    // ninth is refused.
    EXPECT_FALSE(PiecewiseCubicCurve::CanBuildFrom(EvenKeys(9, 0.1f)));
    EXPECT_TRUE(PiecewiseCubicCurve::CanBuildFrom(AnimationCurve()));
}

TEST(ParticleCurvesTest, ThreeKeysSplitAtTheMiddleKeyAndFollowTheCurve) {
    // The middle key has different slopes on its two sides, 1 and -1, so a form that used one
    // cubic for both sides would miss the curve.
    const AnimationCurve curve = Curve({{0, 0, 0, 2}, {0.4f, 1, 1, -1}, {1, 0.5f, 0, 0}});
    TwoPieceCubicCurve form;
    // The scale of 2 is folded into the coefficients, which is why Evaluate is compared with twice
    // the curve.
    ASSERT_TRUE(form.BuildFrom(curve, 2.0f));
    EXPECT_FLOAT_EQ(form.split, 0.4f);
    // 0.4 and 0.40001 probe both sides of the split, where a wrong choice of piece would show.
    for (float t : {0.0f, 0.2f, 0.4f, 0.40001f, 0.7f, 1.0f})
        EXPECT_NEAR(form.Evaluate(t), 2.0f * curve.Evaluate(t), 1e-4f) << t;

    TwoPieceCubicCurve two;
    // Two keys give a single segment. The split moves to 1 and the second piece repeats the first,
    // so both pieces describe the same cubic.
    ASSERT_TRUE(two.BuildFrom(Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}), 1.0f));
    EXPECT_FLOAT_EQ(two.split, 1.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(two.pieces[0][k], two.pieces[1][k]);
}

TEST(ParticleCurvesTest, IntegralsOfAConstantAreLinearAndQuadratic) {
    AnimationCurve curve;
    TwoPieceCubicCurve form;
    BuildConstantCurve(curve, form, 2.0f);
    // Integrate and DoubleIntegrate rewrite the form in place, so each works on its own copy. For
    // the constant 2 they should give 2t and t².
    TwoPieceCubicCurve once = form, twice = form;
    once.Integrate();
    twice.DoubleIntegrate();
    PiecewiseCubicCurve general;
    // The scale is 1 here because BuildConstantCurve has already put the 2 into the curve itself.
    ASSERT_TRUE(general.BuildFrom(curve, 1.0f));
    PiecewiseCubicCurve generalOnce = general, generalTwice = general;
    generalOnce.Integrate();
    generalTwice.DoubleIntegrate();
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_NEAR(once.EvaluateIntegrated(t), 2.0f * t, 1e-5f);
        EXPECT_NEAR(twice.EvaluateDoubleIntegrated(t), t * t, 1e-5f);
        EXPECT_NEAR(generalOnce.EvaluateIntegrated(t), 2.0f * t, 1e-5f);
        EXPECT_NEAR(generalTwice.EvaluateDoubleIntegrated(t), t * t, 1e-5f);
    }
    // The last piece ends at 1.01; beyond it the general form answers 1.
    EXPECT_NEAR(generalOnce.EvaluateIntegrated(1.005f), 2.01f, 1e-4f);
    EXPECT_EQ(generalOnce.EvaluateIntegrated(1.02f), 1.0f);
}

TEST(ParticleCurvesTest, GeneralFormIntegratesAcrossItsPieces) {
    // 0 up to 0.5 (constant lead-in), then a ramp 0 → 1 over [0.5, 1]: the integral at 1 is 0.25.
    const AnimationCurve curve = Curve({{0.5f, 0, 2, 2}, {1, 1, 2, 2}});
    PiecewiseCubicCurve form;
    ASSERT_TRUE(form.BuildFrom(curve, 1.0f));
    EXPECT_EQ(form.count, 2);
    form.Integrate();
    EXPECT_NEAR(form.EvaluateIntegrated(0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(form.EvaluateIntegrated(1.0f), 0.25f, 1e-5f);
}

TEST(MinMaxCurveTest, EvaluatesEveryModeWithItsRandomValue) {
    MinMaxCurve curve;
    curve.scalar = 2.0f;
    curve.maxCurve = Curve({{0, 1, 2, 2}, {1, 3, 2, 2}});
    curve.minCurve = Curve({{0, 0}, {1, 0}});
    curve.minMaxState = kMinMaxCurveCurve;
    // The optimized form depends on the mode and the curves, so it is rebuilt after either
    // changes, and the flag records whether that worked.
    curve.isOptimized = curve.BuildOptimizedCurves();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), curve.Evaluate(0.5f, 1.0f));
    // Halfway up the ramp from 1 to 3 the curve reads 2, and the scalar doubles it to 4.
    EXPECT_NEAR(curve.Evaluate(0.5f, 0.3f), 4.0f, 1e-5f);

    curve.minMaxState = kMinMaxCurveTwoCurves;
    curve.isOptimized = curve.BuildOptimizedCurves();
    // The random value blends from the minimum curve at 0 to the maximum curve at 1.
    EXPECT_NEAR(curve.Evaluate(0.5f, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f, 1.0f), 4.0f, 1e-5f);

    curve.minMaxState = kMinMaxCurveTwoConstants;
    // Constants come from the first keys, so time has no effect: the maximum is 1 × 2 = 2 and the
    // minimum 0, which blend to 1. Reading the ramp at 0.9 would give 5.6 for the maximum.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.9f, 0.5f), 0.5f * 0.0f + 0.5f * 2.0f);
    // A stored mode-3 curve without keys reads 0 for its missing constants instead of reading past the keys.
    curve.maxCurve.m_Curve.clear();
    curve.minCurve.m_Curve.clear();
    EXPECT_EQ(curve.Evaluate(0.5f, 1.0f), 0.0f);
}

TEST(MinMaxCurveTest, RangesScaleAndIntegrate) {
    MinMaxCurve ramp;
    ramp.scalar = -2.0f;
    ramp.maxCurve = Curve({{0, 1, 2, 2}, {1, 3, 2, 2}});
    // The curve's extremes 1 and 3 are each multiplied by -2 and keep their places, so min holds
    // the larger number here. The integrated ranges below do come back in ascending order.
    const FloatRange range = ramp.GetRange();
    EXPECT_FLOAT_EQ(range.min, -2.0f);
    EXPECT_FLOAT_EQ(range.max, -6.0f);

    const struct {
        float scalar;
        bool loaded;
        float lo, hi, dlo, dhi;
    } rows[] = {
        {1.0f, true, 0.0f, 1.0f, 0.0f, 0.5f},
        {-1.0f, true, -1.0f, 0.0f, -0.5f, 0.0f},
        {1.0f, false, 0.0f, 1.01f, 0.0f, 0.5f}, // never loaded: the general form's last piece ends at 1.01
    };
    for (const auto& row : rows) {
        MinMaxCurve c(row.scalar);
        // Without this step isOptimized keeps its initial state and the ranges are worked out
        // through the general form.
        if (row.loaded)
            c.isOptimized = c.BuildOptimizedCurves();
        // A constant c integrates to c·t and then c·t²/2, so over a life of 1 the ranges end at c
        // and c/2, with 0 as the other end.
        const FloatRange once = c.GetIntegratedRange();
        const FloatRange twice = c.GetDoubleIntegratedRange();
        EXPECT_NEAR(once.min, row.lo, 1e-5f) << row.scalar << row.loaded;
        EXPECT_NEAR(once.max, row.hi, 1e-5f) << row.scalar << row.loaded;
        EXPECT_NEAR(twice.min, row.dlo, 1e-4f) << row.scalar << row.loaded;
        EXPECT_NEAR(twice.max, row.dhi, 1e-4f) << row.scalar << row.loaded;
    }
}

TEST(MinMaxGradientTest, ColourArithmeticAndTimes) {
    // The weight counts in 256ths and the result is cut down: 255 × 128 / 256 = 127.5 becomes 127,
    // or 0x7F. Full weight is 256, not 255.
    EXPECT_EQ(Lerp8(ColorRGBA32(0u), ColorRGBA32(0xFFFFFFFFu), 128).GetUInt32(), 0x7F7F7F7Fu);
    EXPECT_EQ(Lerp8(ColorRGBA32(0u), ColorRGBA32(0xFFFFFFFFu), 256).GetUInt32(), 0xFFFFFFFFu);
    // A falling channel must work too: 200 - 100 × 128 / 256 = 150.
    EXPECT_EQ(Lerp8(ColorRGBA32(200, 0, 0, 0), ColorRGBA32(100, 0, 0, 0), 128).r, 150);
    // Multiplying by 255 acts as multiplying by one, so 200 stays 200 and does not drop to 199.
    EXPECT_EQ(MultiplyColor(ColorRGBA32(200, 200, 0, 0), ColorRGBA32(255, 0, 0, 0)), ColorRGBA32(200, 0, 0, 0));
    const struct {
        float t;
        uint32_t expected;
    } times[] = {{1.0f, 65535}, {0.5f, 32768}, {-0.3f, 0}, {2.0f, 65535}, {std::nanf(""), 0}};
    // Times map from 0..1 to 0..65535 with rounding, so 0.5 (32767.5) gives 32768. Values outside
    // the range are clamped and NaN becomes 0.
    for (const auto& row : times)
        EXPECT_EQ(GradientTime(row.t), row.expected) << row.t;

    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    gradient.minMaxState = kMinMaxGradientTwoColors;
    EXPECT_EQ(gradient.Evaluate(0.0f, 0), gradient.minColor);
    // A random byte of 255 falls one short of Lerp8's full weight of 256, so the maximum colour is
    // not quite reached.
    EXPECT_NE(gradient.Evaluate(0.0f, 255), gradient.maxColor);

    // Alpha 255 → 0 over the life: at t = 0.5 both forms give 127.
    gradient.minMaxState = kMinMaxGradientGradient;
    gradient.maxGradient.m_Keys[1].a = 0;
    // BuildOptimized takes room for two lookups; the first one holds maxGradient.
    GradientLookup lookups[2];
    gradient.BuildOptimized(lookups);
    // The lookup wants the integer time from GradientTime, whereas Evaluate on the gradient takes
    // the plain float. Both paths must agree on the same colour.
    EXPECT_EQ(EvaluateOptimizedGradient(lookups[0], GradientTime(0.5f)).a, 127);
    EXPECT_EQ(gradient.Evaluate(0.5f, 0).a, 127);
}
