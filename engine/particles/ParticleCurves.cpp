/*
 * Turns keyframe curves into cubic pieces whose single and double integrals over time can be
 * evaluated directly. A form is built first and then converted in place, once, by either Integrate
 * or DoubleIntegrate; the matching evaluation and range methods expect that converted state. The
 * two-piece form takes up to three keys and needs no search, while the piecewise form looks up the
 * piece for a time. Coefficients run from the cubic term at index 0 to the constant at index 3, in
 * time since the start of the piece.
 */
#include "engine/particles/ParticleCurves.h"

#include <algorithm>
#include <cmath>

namespace {

void SegmentCubic(const AnimationCurve& curve, int lhs, int rhs, float out[4]) {
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, lhs, rhs, 0.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

// Takes the root of the magnitude and puts the sign back, so -8 gives -2.
float CubeRoot(double v) {
    return v <= 0.0 ? -float(std::cbrt(-v)) : float(std::cbrt(v));
}

// The integral of a plain piece over [0, duration].
float PieceIntegral(const float p[4], float duration) {
    // Expects the coefficients before Integrate or DoubleIntegrate has divided them. A constant 2
    // over a duration of 0.5 gives 1.
    const float D = duration;
    return D * (p[3] + D * (p[2] / 2.0f + D * (p[1] / 3.0f + p[0] * D / 4.0f)));
}

} // namespace

bool TwoPieceCubicCurve::CanBuildFrom(const AnimationCurve& curve) {
    const int n = curve.GetKeyCount();
    if (n <= 1)
        return true;
    if (n > 3)
        return false;
    // No piece covers time before the first key or after the last, so these must sit at 0 and 1. A
    // single key is constant everywhere, so its time does not matter above.
    return std::fabs(curve.GetKey(0).time) < 0.0001f && std::fabs(curve.GetKey(n - 1).time - 1.0f) < 0.0001f;
}

bool TwoPieceCubicCurve::BuildFrom(const AnimationCurve& curve, float scale) {
    if (!CanBuildFrom(curve))
        return false;
    *this = TwoPieceCubicCurve();
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    if (n == 1) {
        pieces[0][3] = pieces[1][3] = scale * curve.GetKey(0).value;
        return true;
    }
    float starts[2] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        if (i + 1 < n) {
            SegmentCubic(curve, i, i + 1, pieces[i]);
            starts[i] = curve.GetKey(i).time;
        } else {
            // Two keys make one segment, so the split moves to 1 and the copied piece only counts
            // past it. Keys at 0, 0.4 and 1 give a split of 0.4 instead.
            for (int k = 0; k < 4; ++k)
                pieces[1][k] = pieces[0][k];
            starts[1] = 1.0f;
        }
    }
    split = starts[1];
    // Scaling waits until after the copy, so that each piece is scaled exactly once.
    for (auto& piece : pieces)
        for (float& c : piece)
            c *= scale;
    return true;
}

void TwoPieceCubicCurve::Integrate() {
    // The integral of a·x³ is a·x⁴/4: the division is stored here, and EvaluateIntegrated
    // multiplies by the remaining x. A second call would divide again.
    for (auto& p : pieces) {
        p[0] /= 4.0f;
        p[1] /= 3.0f;
        p[2] /= 2.0f;
    }
}

void TwoPieceCubicCurve::DoubleIntegrate() {
    // This needs the undivided coefficients, so it comes first. The area under the first piece is
    // the slope with which the double integral enters the second.
    carriedValue = PieceIntegral(pieces[0], split);
    for (auto& p : pieces) {
        // Integrating x³ twice gives x⁵/20, and the lower terms give x⁴/12, x³/6 and x²/2; the
        // evaluation supplies the common x².
        p[0] /= 20.0f;
        p[1] /= 12.0f;
        p[2] /= 6.0f;
        p[3] /= 2.0f;
    }
}

float TwoPieceCubicCurve::EvaluateIntegrated(float t) const {
    // Splits t into the time spent in each piece, so no branch is needed. With constants 2 and 4,
    // split 0.5 and t = 0.75, v = 0.5 and u = 0.25 give 1 + 1 = 2.
    const float u = std::max(t - split, 0.0f);
    const float v = std::min(t, split);
    const float* p0 = pieces[0];
    const float* p1 = pieces[1];
    return u * (p1[3] + u * (p1[2] + u * (p1[1] + u * p1[0]))) + v * (p0[3] + v * (p0[2] + v * (p0[1] + v * p0[0])));
}

float TwoPieceCubicCurve::EvaluateDoubleIntegrated(float t) const {
    const float u = std::max(0.0f, t - split);
    const float v = std::min(t, split);
    const float* p0 = pieces[0];
    const float* p1 = pieces[1];
    // For the same curve carriedValue is 1 and the stored constants are 1 and 2, giving 0.25 +
    // 0.25 + 0.125 = 0.625.
    return u * carriedValue + v * v * (p0[3] + v * (p0[2] + v * (p0[1] + v * p0[0]))) +
           u * u * (p1[3] + u * (p1[2] + u * (p1[1] + u * p1[0])));
}

FloatRange TwoPieceCubicCurve::CalculateIntegratedRange() const {
    FloatRange range;
    const float starts[2] = {0.0f, split};
    const float ends[2] = {split, 1.0f};
    for (int i = 0; i < 2; ++i) {
        const float* p = pieces[i];
        float roots[3];
        // The integral can only turn where the curve itself is 0. The factors 4, 3 and 2 undo the
        // divisions of Integrate to recover that curve.
        const int n = SolveCubic(4.0 * p[0], 3.0 * p[1], 2.0 * p[2], p[3], roots);
        for (int r = 0; r < n; ++r) {
            const float at = starts[i] + roots[r];
            // Roots count from the start of the piece and may fall outside it, where this cubic
            // does not apply.
            if (starts[i] <= at && at < ends[i])
                range.Include(EvaluateIntegrated(at));
        }
        range.Include(EvaluateIntegrated(ends[i]));
    }
    return range;
}

FloatRange TwoPieceCubicCurve::CalculateDoubleIntegratedRange() const {
    FloatRange range;
    float t = 0.0f;
    // Takes 20 samples from 0.05 to about 1 rather than solving for the extremes, so the range is
    // approximate.
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        range.Include(EvaluateDoubleIntegrated(t));
    }
    return range;
}

void BuildConstantCurve(AnimationCurve& curve, TwoPieceCubicCurve& form, float value) {
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.m_Curve.assign(keys, keys + 2);
    // The keys were written straight into m_Curve, so anything cached from the old keys must go
    // before the curve is read.
    curve.InvalidateCache();
    form.BuildFrom(curve, 1.0f);
}

bool PiecewiseCubicCurve::CanBuildFrom(const AnimationCurve& curve) {
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    // A gap at either end costs an extra constant piece: keys at 0.2, 0.5 and 0.9 need 2 + 1 + 1 =
    // 4. Unlike in the two-piece form, the times are compared exactly.
    const int pieces = (n - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) + (curve.GetKey(n - 1).time != 1.0f ? 1 : 0);
    return pieces <= kMaxPieces;
}

bool PiecewiseCubicCurve::BuildFrom(const AnimationCurve& curve, float scale) {
    if (!CanBuildFrom(curve))
        return false;
    *this = PiecewiseCubicCurve();
    // An end slightly past 1 lets a time that rounding has pushed just over 1 still find a piece.
    endTimes[0] = 1.01f;
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    if (n == 1) {
        pieces[0][3] = scale * curve.GetKey(0).value;
        return true;
    }
    count = n - 1;
    int offset = 0;
    // Holds the first key's value until its time and shifts the segments up by one.
    if (curve.GetKey(0).time != 0.0f) {
        pieces[0][3] = curve.GetKey(0).value;
        endTimes[0] = curve.GetKey(0).time;
        offset = 1;
    }
    for (int i = 0; i + 1 < n; ++i) {
        SegmentCubic(curve, i, i + 1, pieces[offset + i]);
        endTimes[offset + i] = curve.GetKey(i + 1).time;
    }
    count += offset;
    // At this point count is the index of the next free piece, which holds the last key's value to
    // the end.
    if (curve.GetKey(n - 1).time != 1.0f) {
        float* p = pieces[count];
        p[0] = p[1] = p[2] = 0.0f;
        p[3] = curve.GetKey(n - 1).value;
        count += 1;
    }
    endTimes[count - 1] = 1.01f;
    for (int i = 0; i < count; ++i)
        for (float& c : pieces[i])
            c *= scale;
    return true;
}

void PiecewiseCubicCurve::Integrate() {
    integration[0] = 0.0f;
    // Each entry is the area before piece i. PieceIntegral needs undivided coefficients, so this
    // loop must precede the division.
    for (int i = 1; i < count; ++i)
        integration[i] = integration[i - 1] + PieceIntegral(pieces[i - 1], endTimes[i - 1] - StartOf(i - 1));
    for (int i = 0; i < count; ++i) {
        pieces[i][0] /= 4.0f;
        pieces[i][1] /= 3.0f;
        pieces[i][2] /= 2.0f;
    }
}

void PiecewiseCubicCurve::DoubleIntegrate() {
    integration[0] = 0.0f;
    for (int i = 1; i < count; ++i)
        integration[i] = integration[i - 1] + PieceIntegral(pieces[i - 1], endTimes[i - 1] - StartOf(i - 1));
    for (int i = 0; i < count; ++i) {
        pieces[i][0] /= 20.0f;
        pieces[i][1] /= 12.0f;
        pieces[i][2] /= 6.0f;
        pieces[i][3] /= 2.0f;
    }
    // Each entry is the double integral at the start of piece i. The sum uses the divided
    // coefficients, so it must follow the loop above. A constant 2 up to 0.5 hands 0.25 to the
    // next piece.
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        doubleIntegration[i] = sum;
        const float D = std::max(0.0f, endTimes[i] - StartOf(i));
        const float* p = pieces[i];
        sum += integration[i] * D + D * D * (p[3] + D * (p[2] + D * (p[1] + D * p[0])));
    }
}

float PiecewiseCubicCurve::EvaluateIntegrated(float t) const {
    for (int i = 0; i < count; ++i) {
        // The first end that is not below t selects the piece, so a time exactly on a boundary
        // belongs to the earlier one.
        if (t <= endTimes[i]) {
            const float x = t - StartOf(i);
            const float* p = pieces[i];
            return integration[i] + x * (p[3] + x * (p[2] + x * (p[1] + x * p[0])));
        }
    }
    return 1.0f;
}

float PiecewiseCubicCurve::EvaluateDoubleIntegrated(float t) const {
    for (int i = 0; i < count; ++i) {
        if (t <= endTimes[i]) {
            const float x = t - StartOf(i);
            const float* p = pieces[i];
            return doubleIntegration[i] + integration[i] * x + x * x * (p[3] + x * (p[2] + x * (p[1] + x * p[0])));
        }
    }
    return 1.0f;
}

FloatRange PiecewiseCubicCurve::CalculateIntegratedRange() const {
    FloatRange range;
    for (int i = 0; i < count; ++i) {
        const float start = StartOf(i);
        const float end = endTimes[i];
        const float* p = pieces[i];
        float roots[3];
        const int n = SolveCubic(4.0 * p[0], 3.0 * p[1], 2.0 * p[2], p[3], roots);
        for (int r = 0; r < n; ++r) {
            const float at = start + roots[r];
            if (start <= at && at < end)
                range.Include(EvaluateIntegrated(at));
        }
        range.Include(EvaluateIntegrated(end));
    }
    return range;
}

FloatRange PiecewiseCubicCurve::CalculateDoubleIntegratedRange() const {
    FloatRange range;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i) {
        t += 0.05f;
        range.Include(EvaluateDoubleIntegrated(t));
    }
    return range;
}

// Solves A·x³ + B·x² + C·x + D = 0 and returns how many roots it wrote; they are unsorted and may
// repeat. A leading coefficient near 0 drops to the lower degree, which avoids dividing by it.
int SolveCubic(double A, double B, double C, double D, float roots[3]) {
    if (std::fabs(A) >= double(0.0001f)) {
        const double e = C / A;
        const double f = B / (3.0 * A);
        const double g = e / 3.0 - f * f;
        // Substituting x = y − f leaves y³ + 3g·y + 2q = 0, and a negative disc means three real
        // roots.
        const double h = g * g * g;
        const double q = D / (2.0 * A) + f * f * f - e * f / 2.0;
        const double disc = h + q * q;
        float root1;
        if (disc >= 0.0) {
            const double s = std::sqrt(disc) - q;
            const float u = CubeRoot(s);
            // A zero cube root means the cubic is (x + f)³ with g = 0: the root is -f.
            root1 = u != 0.0f ? float(u - f - g / u) : float(-f);
        } else {
            const double m = std::sqrt(-h);
            // The clamp keeps rounding from pushing the argument outside the domain of acos, which
            // would give NaN. For x³ − 6x² + 11x − 6, f = −2, g = −1/3 and q = 0 lead to root1 =
            // 3.
            const double angle = std::acos(std::clamp(-q / m, -1.0, 1.0));
            const double k = std::cbrt(m);
            root1 = float((k - g / k) * std::cos(angle / 3.0) - f);
        }
        roots[0] = root1;
        const float fa = float(A), fb = float(B), fc = float(C);
        // Dividing out root1 leaves fa·x² + r·x + t. In the example r = −3, t = 2 and disc2 = 1,
        // which gives 2 and 1.
        const float r = root1 * fa + fb;
        const float t = root1 * fb + fc + root1 * root1 * fa;
        const float disc2 = r * r - 4.0f * fa * t;
        if (disc2 < 0.0f)
            return 1;
        roots[1] = (std::sqrt(disc2) - r) / (2.0f * fa);
        roots[2] = (-r - std::sqrt(disc2)) / (2.0f * fa);
        return 3;
    }
    if (std::fabs(B) < 0.00001) {
        if (std::fabs(C) > 0.00001) {
            roots[0] = float(-D / C);
            return 1;
        }
        // A constant has no isolated root, even when it is 0 throughout; the range methods still
        // include the piece's end.
        return 0;
    }
    const double disc = C * C - 4.0 * B * D;
    if (disc < 0.0)
        return 0;
    roots[0] = float((std::sqrt(disc) - C) / (2.0 * B));
    roots[1] = float((-C - std::sqrt(disc)) / (2.0 * B));
    return 2;
}
