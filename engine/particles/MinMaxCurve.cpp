/*
 * Evaluates the curves and gradients behind particle properties and works out the ranges they can
 * reach. A MinMaxCurve blends a lower and an upper curve by a random value; when optimized it
 * reads prebuilt cubic forms with the scalar already multiplied in, otherwise it samples the key
 * curves and scales the result. The range methods use those same two representations, on copies
 * where they integrate. Gradients blend in 8-bit fixed point, with times in 16 bits.
 */
#include "engine/particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

// w runs from 0 to 256, and 256 gives c1 exactly. From 10 to 20, a weight of 128 gives 15.
ColorRGBA32 Lerp8(ColorRGBA32 c0, ColorRGBA32 c1, uint32_t w) {
    const int iw = int(w);
    // The arithmetic shift floors negative differences, so the result stays between the two channels.
    auto channel = [iw](int a, int b) { return uint8_t(a + (((b - a) * iw) >> 8)); };
    return ColorRGBA32(channel(c0.r, c1.r), channel(c0.g, c1.g), channel(c0.b, c1.b), channel(c0.a, c1.a));
}

ColorRGBA32 EvaluateOptimizedGradient(const GradientLookup& lookup, uint32_t t) {
    const uint32_t n = lookup.count;
    // A gradient without two keys has no span to blend over and gives opaque white.
    if (n < 2)
        return ColorRGBA32(0xFFFFFFFFu);
    // Without this, the unsigned subtraction below would wrap for times before the first key.
    if (t < lookup.times[0])
        t = lookup.times[0];
    if (t > lookup.times[n - 1])
        t = lookup.times[n - 1];
    uint32_t j = 1;
    while (j < n - 1 && lookup.times[j] < t)
        ++j;
    // The product has to reach 2^24 at the far key for the shift to give the full weight of 256;
    // the cap absorbs rounding above that.
    const uint32_t w = (lookup.inverseSpans[j] * (t - lookup.times[j - 1])) >> 16;
    return Lerp8(ColorRGBA32(lookup.colors[j - 1]), ColorRGBA32(lookup.colors[j]), w > 256u ? 256u : w);
}

ColorRGBA32 EvaluateGradient(const GradientNEW& gradient, uint32_t time16) {
    return ColorRGBA32(gradient.EvaluateFixed(float(time16) / 65535.0f));
}

MinMaxCurve::MinMaxCurve() {
    BuildConstantCurve(maxCurve, maxForm, 1.0f);
    BuildConstantCurve(minCurve, minForm, 0.0f);
}

// Must be called again after scalar or a curve changes. When there is no separate lower curve,
// both forms come from maxCurve, so blending them gives the same value for any r. False means one
// of the curves did not fit the form.
bool MinMaxCurve::BuildOptimizedCurves() {
    if (!maxForm.BuildFrom(maxCurve, scalar))
        return false;
    return minForm.BuildFrom(UsesMinCurve() ? minCurve : maxCurve, scalar);
}

float MinMaxCurve::Evaluate(float t, float r) const {
    switch (minMaxState) {
    case kMinMaxCurveTwoConstants:
        // Two constants use just the first key of each curve and ignore t. With scalar 2, keys 0.5
        // and 1.5 and r 0.25, the result is 1.5.
        return (1.0f - r) * (scalar * FirstKeyValue(minCurve)) + r * (scalar * FirstKeyValue(maxCurve));
    case kMinMaxCurveConstant:
        return scalar;
    default:
        break;
    }
    if (isOptimized)
        return (1.0f - r) * minForm.Evaluate(t) + r * maxForm.Evaluate(t);
    const float v = maxCurve.Evaluate(t) * scalar;
    if (minMaxState == kMinMaxCurveTwoCurves)
        return r * v + (1.0f - r) * (minCurve.Evaluate(t) * scalar);
    return v;
}

namespace {

// Widens low and high to cover the curve. Extremes lie at keys or where a segment's slope is zero,
// so these points suffice. A curve without keys changes nothing.
void GetCurveRange(const AnimationCurve& curve, float& low, float& high) {
    auto include = [&](float v) {
        low = v < low ? v : low;
        high = v > high ? v : high;
    };
    const int n = curve.GetKeyCount();
    if (n == 0)
        return;
    include(curve.GetKey(0).value);
    for (int k = 0; k + 1 < n; ++k) {
        AnimationCurve::Cache cache;
        curve.CalculateCacheData(cache, k, k + 1, 0.0f);
        const float a = cache.coeff[0], b = cache.coeff[1], c = cache.coeff[2], d = cache.coeff[3];
        auto cubic = [&](float x) { return ((a * x + b) * x + c) * x + d; };
        const float t0 = curve.GetKey(k).time;
        const float t1 = curve.GetKey(k + 1).time;
        float roots[2];
        int count = 0;
        // The slope is 3ax² + 2bx + c, with x measured from the segment's first key. When the
        // square term nearly vanishes it is solved as a line, since dividing by a3 would blow up.
        const float a3 = 3.0f * a, b2 = 2.0f * b;
        if (std::fabs(a3) < 0.00001f) {
            if (std::fabs(b2) > 0.00001f)
                roots[count++] = -c / b2;
        } else {
            const float disc = b2 * b2 - 4.0f * a3 * c;
            if (disc >= 0.0f) {
                roots[count++] = (std::sqrt(disc) - b2) / (2.0f * a3);
                roots[count++] = (-std::sqrt(disc) - b2) / (2.0f * a3);
            }
        }
        // Roots outside the segment belong to the cubic's extension, not to the curve, and would
        // widen the range wrongly.
        for (int i = 0; i < count; ++i)
            if (roots[i] >= 0.0f && t1 > t0 + roots[i])
                include(cubic(roots[i]));
        include(cubic(t1 - t0));
    }
}

} // namespace

FloatRange MinMaxCurve::GetRange() const {
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    GetCurveRange(maxCurve, low, high);
    if (UsesMinCurve())
        GetCurveRange(minCurve, low, high);
    FloatRange range;
    range.min = low * scalar;
    range.max = high * scalar;
    return range;
}

void MinMaxCurve::BuildPolynomialCurves(PiecewiseCubicCurve& max, PiecewiseCubicCurve& min) const {
    max.BuildFrom(maxCurve, scalar);
    min.BuildFrom(UsesMinCurve() ? minCurve : maxCurve, scalar);
}

FloatRange MinMaxCurve::GetIntegratedRange() const {
    FloatRange a, b;
    if (isOptimized) {
        // Integration changes the forms in place, so it works on copies and leaves the ones
        // Evaluate uses intact.
        TwoPieceCubicCurve mx = maxForm, mn = minForm;
        mx.Integrate();
        mn.Integrate();
        a = mx.CalculateIntegratedRange();
        b = mn.CalculateIntegratedRange();
    } else {
        PiecewiseCubicCurve mx, mn;
        BuildPolynomialCurves(mx, mn);
        mx.Integrate();
        mn.Integrate();
        a = mx.CalculateIntegratedRange();
        b = mn.CalculateIntegratedRange();
    }
    FloatRange out;
    out.min = std::min(a.min, b.min);
    out.max = std::max(a.max, b.max);
    return out;
}

// As GetIntegratedRange, but for the curve integrated twice, with the result spanning both the
// upper and the lower curve.
FloatRange MinMaxCurve::GetDoubleIntegratedRange() const {
    FloatRange a, b;
    if (isOptimized) {
        TwoPieceCubicCurve mx = maxForm, mn = minForm;
        mx.DoubleIntegrate();
        mn.DoubleIntegrate();
        a = mx.CalculateDoubleIntegratedRange();
        b = mn.CalculateDoubleIntegratedRange();
    } else {
        PiecewiseCubicCurve mx, mn;
        BuildPolynomialCurves(mx, mn);
        mx.DoubleIntegrate();
        mn.DoubleIntegrate();
        a = mx.CalculateDoubleIntegratedRange();
        b = mn.CalculateDoubleIntegratedRange();
    }
    FloatRange out;
    out.min = std::min(a.min, b.min);
    out.max = std::max(a.max, b.max);
    return out;
}

void MinMaxGradient::BuildOptimized(GradientLookup out[2]) const {
    maxGradient.BuildLookup(out[0]);
    // out[1] is written just for two gradients; in other states the caller must not read it.
    if (minMaxState == kMinMaxGradientTwoGradients)
        minGradient.BuildLookup(out[1]);
}

ColorRGBA32 MinMaxGradient::EvaluateTwoGradients(float t, uint32_t b) const {
    const uint32_t T = GradientTime(t);
    // Both gradients are sampled at the same time and then mixed, b = 0 giving the lower one.
    return Lerp8(EvaluateGradient(minGradient, T), EvaluateGradient(maxGradient, T), b);
}

// b matters only in the two states that mix; a single gradient depends on t alone, and the default
// ignores both.
ColorRGBA32 MinMaxGradient::Evaluate(float t, uint32_t b) const {
    switch (minMaxState) {
    case kMinMaxGradientGradient:
        return EvaluateGradient(maxGradient, GradientTime(t));
    case kMinMaxGradientTwoColors:
        return Lerp8(minColor, maxColor, b);
    case kMinMaxGradientTwoGradients:
        return EvaluateTwoGradients(t, b);
    default:
        return maxColor;
    }
}
