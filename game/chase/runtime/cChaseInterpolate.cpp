/*
 * Evaluates easing curves and turns them into lazily walked values and paths. A curve normalises
 * its time through SingleSided or TwoSided, then applies a fixed shape to start and distance. The
 * timed and sliced eased paths take their time from a driver, NewTimer or NewCounter, and pass
 * each value to the curve with the total it runs up to. Catmull-Rom paths use neither curve nor
 * driver and count their own segments and steps. Nodes reach both path builders through a point
 * callback, so transforms and plain points share one implementation.
 */
#include "game/chase/runtime/cChaseInterpolate.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <vector>

namespace ChaseInterpolateDetail {

// Single precision throughout, so the curves give the same values on every run.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

// The single-sided curves' time: 1 past the end, and at once for a duration of 0 or less.
float SingleSided(float elapsed, float duration) {
    // The duration test keeps a zero duration away from the division below. Elapsed time below 0
    // is not clamped and gives a negative result.
    if (duration <= 0 || elapsed > duration)
        return 1;
    return elapsed / duration;
}
// The in-out curves' time, 0..2.
float TwoSided(float elapsed, float duration) {
    if (duration <= 0 || elapsed > duration)
        return 2;
    // Dividing by half the duration puts the midpoint at 1, where the in-out curves change
    // formula: 3 seconds of 4 give 3 / 2 = 1.5.
    return elapsed / (duration / 2);
}

} // namespace ChaseInterpolateDetail

using ChaseInterpolateDetail::SingleSided;
using ChaseInterpolateDetail::TwoSided;

float cChaseInterpolate::Linear(float s, float d, float e, float D) {
    return s + d * SingleSided(e, D);
}
float cChaseInterpolate::EaseInQuad(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    return s + d * t * t;
}
float cChaseInterpolate::EaseOutQuad(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    // t * (t - 2) runs from 0 to -1, hence the minus sign: at t = 0.5 it is -0.75, so the value is
    // s + 0.75 * d.
    return s - d * t * (t - 2);
}
float cChaseInterpolate::EaseInOutQuad(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s + d / 2 * u * u;
    const float w = u - 1;
    return s - d / 2 * (w * (w - 2) - 1);
}
float cChaseInterpolate::EaseInCubic(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    return s + d * t * t * t;
}
float cChaseInterpolate::EaseOutCubic(float s, float d, float e, float D) {
    // Time shifted to -1..0 mirrors the ease-in: half way, w = -0.5 and its cube plus 1 is 0.875
    // of the distance.
    const float w = SingleSided(e, D) - 1;
    return s + d * (w * w * w + 1);
}
float cChaseInterpolate::EaseInOutCubic(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s + d / 2 * u * u * u;
    // The + 2 below makes the halves meet: at u = 1 the bracket is -1 + 2 = 1, giving d / 2, and
    // at u = 2 it is 2, giving the whole distance.
    const float w = u - 2;
    return s + d / 2 * (w * w * w + 2);
}
float cChaseInterpolate::EaseInQuart(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    return s + d * t * t * t * t;
}
float cChaseInterpolate::EaseOutQuart(float s, float d, float e, float D) {
    const float w = SingleSided(e, D) - 1;
    // An even power loses the sign of w, so this curve subtracts where the cubic adds: w to the
    // fourth falls from 1 to 0, and the negated bracket rises from 0 to 1.
    return s - d * (w * w * w * w - 1);
}
float cChaseInterpolate::EaseInOutQuart(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s + d / 2 * u * u * u * u;
    const float w = u - 2;
    return s - d / 2 * (w * w * w * w - 2);
}
float cChaseInterpolate::EaseInQuint(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    return s + d * t * t * t * t * t;
}
float cChaseInterpolate::EaseOutQuint(float s, float d, float e, float D) {
    const float w = SingleSided(e, D) - 1;
    return s + d * (w * w * w * w * w + 1);
}
float cChaseInterpolate::EaseInOutQuint(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s + d / 2 * u * u * u * u * u;
    const float w = u - 2;
    return s + d / 2 * (w * w * w * w * w + 2);
}
float cChaseInterpolate::EaseInSine(float s, float d, float e, float D) {
    return s + d - d * std::cos(SingleSided(e, D) * ChaseInterpolateDetail::kHalfPi);
}
float cChaseInterpolate::EaseOutSine(float s, float d, float e, float D) {
    return s + d * std::sin(SingleSided(e, D) * ChaseInterpolateDetail::kHalfPi);
}
float cChaseInterpolate::EaseInOutSine(float s, float d, float e, float D) {
    // Half a turn of the cosine covers both halves, so this in-out curve takes the 0..1 time and
    // needs no branch: at t = 0.5 the cosine is about 0 and the value about s + d / 2.
    return s - d / 2 * (std::cos(ChaseInterpolateDetail::kPi * SingleSided(e, D)) - 1);
}
float cChaseInterpolate::EaseInExpo(float s, float d, float e, float D) {
    // The exponent runs from -10 to 0, so the curve begins at s + d / 1024 rather than at s.
    return s + d * std::pow(2.0f, 10 * (SingleSided(e, D) - 1));
}
float cChaseInterpolate::EaseOutExpo(float s, float d, float e, float D) {
    return s + d * (1 - std::pow(2.0f, -10 * SingleSided(e, D)));
}
float cChaseInterpolate::EaseInOutExpo(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s + d / 2 * std::pow(2.0f, 10 * (u - 1));
    return s + d / 2 * (2 - std::pow(2.0f, -10 * (u - 1)));
}
float cChaseInterpolate::EaseInCirc(float s, float d, float e, float D) {
    const float t = SingleSided(e, D);
    // Clamping the time at 1 keeps the root's argument from going negative after the end. At t =
    // 0.6 the root is 0.8, so 0.2 of the distance is covered.
    return s - d * (std::sqrt(1 - t * t) - 1);
}
float cChaseInterpolate::EaseOutCirc(float s, float d, float e, float D) {
    const float w = SingleSided(e, D) - 1;
    return s + d * std::sqrt(1 - w * w);
}
float cChaseInterpolate::EaseInOutCirc(float s, float d, float e, float D) {
    const float u = TwoSided(e, D);
    if (u < 1)
        return s - d / 2 * (std::sqrt(1 - u * u) - 1);
    const float w = u - 2;
    return s + d / 2 * (std::sqrt(1 - w * w) + 1);
}

// The table order has to match the EaseType numbers, since nothing else ties an entry to its name.
// Callers must check the result for null before calling it.
cChaseInterpolate::RawFunction cChaseInterpolate::EaseFunction(EaseType type) {
    static constexpr RawFunction kCurves[] = {
        Linear,         EaseInQuad,    EaseOutQuad,  EaseInOutQuad,  EaseInCubic, EaseOutCubic,
        EaseInOutCubic, EaseInQuart,   EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint,
        EaseInOutQuint, EaseInSine,    EaseOutSine,  EaseInOutSine,  EaseInExpo,  EaseOutExpo,
        EaseInOutExpo,  EaseInCirc,    EaseOutCirc,  EaseInOutCirc,
    };
    // The unsigned cast lets one comparison reject both sides: -1 becomes 4294967295, past the 22
    // entries just as 22 is.
    const auto index = uint32_t(type);
    return index < std::size(kCurves) ? kCurves[index] : nullptr;
}

cChaseInterpolate::Function cChaseInterpolate::Ease(EaseType type) {
    return Function(EaseFunction(type)); // a null function gives a null delegate
}

// Takes the distance to cover, not the end point. The curves here have the form start + distance *
// f(time), so with one of them the three axes share the same f and the point stays on a straight
// line.
TavroEngine::Vector3 cChaseInterpolate::Ease(const Function& ease, const Vector3& start, const Vector3& distance,
                                             float elapsedTime, float duration) {
    return Vector3(ease(start.x, distance.x, elapsedTime, duration), ease(start.y, distance.y, elapsedTime, duration),
                   ease(start.z, distance.z, elapsedTime, duration));
}

// With a duration of 1 and frames of 0.4 the values are 0, 0.4, 0.8 and 1.2. The last one is not
// cut back to the duration; the curves do that themselves when they normalise their time.
cChaseSequence<float> cChaseInterpolate::NewTimer(float duration) {
    return cChaseSequence<float>([duration]() -> cChaseSequence<float>::Step {
        // 0 first; then the elapsed time each request; the first one at or past the duration is the last.
        return [duration, elapsed = 0.0f, state = 0](float& out) mutable {
            // State 0 is a walk not yet started, 1 a running one, 2 one whose last value has been
            // given. With a duration of 0 or less not even the opening 0 comes out.
            if (state == 2 || duration <= 0)
                return false;
            if (state == 0) {
                state = 1;
                out = 0;
                return true;
            }
            elapsed += TavroEngine::Time::deltaTime();
            // Only the state changes here: this value is still delivered, and the next request
            // ends the walk.
            if (elapsed >= duration)
                state = 2;
            out = elapsed;
            return true;
        };
    });
}

// Both start and end are included when the steps land on end. The walk stops only by passing end,
// so step must be positive; 0 would repeat start for ever.
cChaseSequence<float> cChaseInterpolate::NewCounter(int32_t start, int32_t end, int32_t step) {
    return cChaseSequence<float>([start, end, step]() -> cChaseSequence<float>::Step {
        // Counted in 64 bits so an end near the int range cannot wrap into an endless walk.
        return [value = int64_t(start), end, step](float& out) mutable {
            if (value > end)
                return false;
            out = float(value);
            value += step;
            return true;
        };
    });
}

// total is the driver value that counts as the end of the move. A driver that stops below it
// leaves the path short, and one that runs past it repeats the curve's final value.
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewEase(Function ease, Vector3 start, Vector3 end,
                                                                float total, cChaseSequence<float> driver) {
    return cChaseSequence<Vector3>([=]() -> cChaseSequence<Vector3>::Step {
        const Vector3 distance = end - start;
        // Each walk takes its own enumerator of the driver, so two walks advance independently.
        // The lambda is stored in a std::function, so whatever it captures must be copyable.
        return [ease, start, distance, total, walk = driver.GetEnumerator()](Vector3& out) mutable {
            if (!walk.MoveNext())
                return false;
            out = Ease(ease, start, distance, walk.Current(), total);
            return true;
        };
    });
}

cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewEase(Function ease, Vector3 start, Vector3 end,
                                                                float duration) {
    return NewEase(std::move(ease), start, end, duration, NewTimer(duration));
}

// slices is the number of points between start and end: 3 gives a counter of 0..4 and a total of
// 4, so five points at 0, 1/4, 1/2, 3/4 and 1 of the time. With 0 only the two ends come out.
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewEase(Function ease, Vector3 start, Vector3 end,
                                                                int32_t slices) {
    return NewEase(std::move(ease), start, end, float(slices + 1), NewCounter(0, slices + 1, 1));
}

// Blends neighbouring points level by level until one is left (de Casteljau's scheme), with the
// curve deciding the share. For x values 0, 10, 0 at half time with Linear, the first level gives
// 5, 5 and the second 5. A single point is returned as it is.
TavroEngine::Vector3 cChaseInterpolate::Bezier(const Function& ease, const PointList& points, float elapsedTime,
                                               float duration) {
    if (points == nullptr || points->Length() == 0)
        throw System::ArgumentException(u"A Bezier curve needs at least one point.", u"points");
    auto& p = *points;
    // i has to ascend: p[i + 1] must still hold the previous level when p[i] is overwritten.
    for (int32_t j = p.Length() - 1; j > 0; --j)
        for (int32_t i = 0; i < j; ++i)
            p[i] = Ease(ease, p[i], p[i + 1] - p[i], elapsedTime, duration);
    return p[0];
}

cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewBezierOf(Function ease, int32_t count, PointOf point,
                                                                    float maxStep, cChaseSequence<float> steps) {
    if (count < 2)
        return {};
    return cChaseSequence<Vector3>([=]() -> cChaseSequence<Vector3>::Step {
        // One point array per walk, refilled from the nodes for every value so moving nodes are followed.
        return [ease, count, point, maxStep, walk = steps.GetEnumerator(),
                points = MakeRef<System::Array<Vector3>>(count)](Vector3& out) mutable {
            if (!walk.MoveNext())
                return false;
            // Fixed points need the refill too, because Bezier leaves blended values in the array.
            for (int32_t i = 0; i < count; ++i)
                (*points)[i] = point(i);
            out = Bezier(ease, points, walk.Current(), maxStep);
            return true;
        };
    });
}

cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewBezier(Function ease, const TransformList& nodes,
                                                                  float duration) {
    return NewBezier<Obj<TavroEngine::Transform>>(std::move(ease), nodes, TransformDotPosition, duration,
                                                  NewTimer(duration));
}
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewBezier(Function ease, const TransformList& nodes,
                                                                  int32_t slices) {
    return NewBezier<Obj<TavroEngine::Transform>>(std::move(ease), nodes, TransformDotPosition, float(slices + 1),
                                                  NewCounter(0, slices + 1, 1));
}
// The list is kept by reference and read again for each value, so changes to its elements show in
// a running walk. The blending happens in the walk's own array and leaves the list alone.
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewBezier(Function ease, const PointList& points,
                                                                  float duration) {
    return NewBezier<Vector3>(std::move(ease), points, Identity, duration, NewTimer(duration));
}
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewBezier(Function ease, const PointList& points,
                                                                  int32_t slices) {
    return NewBezier<Vector3>(std::move(ease), points, Identity, float(slices + 1), NewCounter(0, slices + 1, 1));
}

// Gives a point between p1 and p2, with p0 and p3 shaping the tangents. The weights add up to 1:
// at t = 0 only p1 counts, at t = 1 only p2, and at t = 0.5 they are -0.0625, 0.5625, 0.5625,
// -0.0625. The time is not clamped, and duration must not be 0.
TavroEngine::Vector3 cChaseInterpolate::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                   const Vector3& p3, float elapsedTime, float duration) {
    const float t = elapsedTime / duration;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return p0 * (-0.5f * t3 + t2 - 0.5f * t) + p1 * (1.5f * t3 - 2.5f * t2 + 1.0f) +
           p2 * (-1.5f * t3 + 2.0f * t2 + 0.5f * t) + p3 * (0.5f * t3 - 0.5f * t2);
}

// Emits the first node, then slices + 1 points per segment, the last of them on the segment's end
// node. Steps therefore start at 1, and no node is emitted twice at a joint. Three nodes with 1
// slice and no loop give 1 + 2 * 2 = 5 points. A looping walk adds the segment from the last node
// back to the first and goes on until the caller stops.
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewCatmullRomOf(int32_t count, PointOf point, int32_t slices,
                                                                        bool loop) {
    if (count < 2)
        return {};
    return cChaseSequence<Vector3>([=]() -> cChaseSequence<Vector3>::Step {
        // current: the segment walked; step 0 means the segment has not started (or, before any, the first node).
        return [count, point, slices, loop, started = false, current = 0, step = 0](Vector3& out) mutable {
            const int32_t last = count - 1;
            const int32_t stepCount = slices + 1;
            if (!started) {
                started = true;
                out = point(0);
                return true;
            }
            if (step >= stepCount || stepCount < 1) {
                step = 0;
                ++current;
            }
            // An open path has no segment starting at the last node, so it ends one segment
            // earlier than a loop wraps.
            if (current > last || (!loop && current >= last)) {
                if (!loop)
                    return false;
                current = 0;
            }
            if (stepCount < 1)
                return false; // no slices at all: nothing past the first node
            // The outer neighbours wrap round in a loop; on an open path the end node stands in
            // for the missing one. With three nodes, segment 1 uses nodes 0, 1, 2, 2 when open and
            // 0, 1, 2, 0 when looped.
            const int32_t previous = current == 0 ? (loop ? last : 0) : current - 1;
            const int32_t end = current == last ? (loop ? 0 : last) : current + 1;
            const int32_t next = end == last ? (loop ? 0 : last) : end + 1;
            ++step;
            out = CatmullRom(point(previous), point(current), point(end), point(next), float(step), float(stepCount));
            return true;
        };
    });
}

cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewCatmullRom(const TransformList& nodes, int32_t slices,
                                                                      bool loop) {
    return NewCatmullRom<Obj<TavroEngine::Transform>>(nodes, TransformDotPosition, slices, loop);
}
cChaseSequence<TavroEngine::Vector3> cChaseInterpolate::NewCatmullRom(const PointList& points, int32_t slices,
                                                                      bool loop) {
    return NewCatmullRom<Vector3>(points, Identity, slices, loop);
}

TavroEngine::Vector3 cChaseInterpolate::TransformDotPosition(Obj<TavroEngine::Transform> t) {
    return t->position();
}

void cChaseInterpolate::ThrowNullNodes() {
    throw System::ArgumentException(u"The node list is null.", u"nodes");
}

// The registered numbers also index the table in EaseFunction, so a new curve needs the matching
// position in both.
TAVRO_REGISTER_SCRIPT_TYPE(cChaseInterpolate::EaseType, "", "cChaseInterpolate/EaseType", "Tovrin1.dll") {
    using E = cChaseInterpolate::EaseType;
    klass.EnumValue("Linear", E::Linear);
    klass.EnumValue("EaseInQuad", E::EaseInQuad);
    klass.EnumValue("EaseOutQuad", E::EaseOutQuad);
    klass.EnumValue("EaseInOutQuad", E::EaseInOutQuad);
    klass.EnumValue("EaseInCubic", E::EaseInCubic);
    klass.EnumValue("EaseOutCubic", E::EaseOutCubic);
    klass.EnumValue("EaseInOutCubic", E::EaseInOutCubic);
    klass.EnumValue("EaseInQuart", E::EaseInQuart);
    klass.EnumValue("EaseOutQuart", E::EaseOutQuart);
    klass.EnumValue("EaseInOutQuart", E::EaseInOutQuart);
    klass.EnumValue("EaseInQuint", E::EaseInQuint);
    klass.EnumValue("EaseOutQuint", E::EaseOutQuint);
    klass.EnumValue("EaseInOutQuint", E::EaseInOutQuint);
    klass.EnumValue("EaseInSine", E::EaseInSine);
    klass.EnumValue("EaseOutSine", E::EaseOutSine);
    klass.EnumValue("EaseInOutSine", E::EaseInOutSine);
    klass.EnumValue("EaseInExpo", E::EaseInExpo);
    klass.EnumValue("EaseOutExpo", E::EaseOutExpo);
    klass.EnumValue("EaseInOutExpo", E::EaseInOutExpo);
    klass.EnumValue("EaseInCirc", E::EaseInCirc);
    klass.EnumValue("EaseOutCirc", E::EaseOutCirc);
    klass.EnumValue("EaseInOutCirc", E::EaseInOutCirc);
}
