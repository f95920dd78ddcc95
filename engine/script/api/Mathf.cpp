/*
 * Implements the larger float helpers: extremes of lists, integer rounding, clamping,
 * interpolation, angle arithmetic and damped motion. Angles are in degrees and rest on Repeat,
 * which wraps a difference into one turn before the shorter direction is chosen. Apart from the
 * Perlin noise call and the frame time read by two SmoothDamp overloads, results depend on the
 * arguments alone.
 */
#include "engine/script/api/Mathf.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Time.h"
#include "engine/script/bindings/MathBindings.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptValue.h"

namespace TavroEngine {

namespace {
InternalCall<MathBindings::PerlinNoise> s_PerlinNoise("TavroEngine.Mathf::PerlinNoise(System.Single,System.Single)");

template <class Better> float Pick(const float* values, size_t count, Better better) {
    if (count == 0)
        return 0.0f;
    float result = values[0];
    for (size_t i = 1; i < count; ++i)
        if (better(values[i], result))
            result = values[i];
    return result;
}
} // namespace

float Mathf::Min(std::initializer_list<float> values) {
    return Pick(values.begin(), values.size(), [](float a, float b) { return a < b; });
}

float Mathf::Max(std::initializer_list<float> values) {
    return Pick(values.begin(), values.size(), [](float a, float b) { return a > b; });
}

float Mathf::Min(const Ref<System::Array<float>>& values) {
    return Pick(values->Data(), size_t(values->Length()), [](float a, float b) { return a < b; });
}

float Mathf::Max(const Ref<System::Array<float>>& values) {
    return Pick(values->Data(), size_t(values->Length()), [](float a, float b) { return a > b; });
}

int32_t Mathf::CeilToInt(float f) {
    // Rounds as a float first: 2.1 gives 3 and -2.1 gives -2. The helper then converts, because a
    // plain C++ cast of an out-of-range float is undefined.
    return ScriptFloatToInt32(ceilf(f));
}

int32_t Mathf::FloorToInt(float f) {
    return ScriptFloatToInt32(floorf(f));
}

int32_t Mathf::RoundToInt(float f) {
    return ScriptFloatToInt32(roundf(f));
}

float Mathf::Clamp(float value, float min, float max) {
    // Only NaN differs from itself, so the second test catches it.
    if (value < min || value != value)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value) {
    if (value < 0.0f || value != value)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference of -340 wraps to 20, so the path crosses zero instead of going
    // back. At t = 0.5 the result is 360; it is not wrapped again.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float from, float to, float value) {
    if (from < to) {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    // The falling range mirrors the rising one: from 10 to 0, the value 2 gives 1 - 2/10 = 0.8.
    // Equal ends match neither branch and return 0, which avoids dividing by zero.
    if (from > to) {
        if (value < to)
            return 1.0f;
        if (value > from)
            return 0.0f;
        return 1.0f - (value - to) / (from - to);
    }
    return 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: with a step of 3, 0 moves to 3 towards 10,
    // but 8 goes straight to 10. A negative step moves away from the target.
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Brings the result above -180 and up to 180: from 10 to 350 the wrapped 340 becomes -20,
    // while exactly 180 stays.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    // The target is restated relative to current, so the result may leave 0 to 360: from 350 to 10
    // with a step of 30 it returns 370.
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Computes 3t² - 2t³, which is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A NaN smoothing time is taken as the shortest one, so a bad setting snaps to the target instead of turning
    // the value and its velocity into NaN for good.
    if (!(smoothTime >= 0.0001f))
        smoothTime = 0.0001f;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: for x = 1 the divisor is 2.715, close to e.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    // Limits how far away the target may seem: speed 10 and time 0.5 allow 5. Going from 0 to 100,
    // change becomes -5 and the working target 5. Infinity leaves the distance unlimited.
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    // Must be computed before the next line overwrites the velocity it reads.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the real target, or when current already equals it and output is
    // not above it; the result then lands exactly on the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, Time::deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::PingPong(float t, float length) {
    // One period is up and back. For length 3, t = 4 gives 3 - |4 - 3| = 2, and t = 7 wraps to 1
    // and gives 1.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 near 1000. The tiny constant lets two zeros
    // match, since the comparison is strict.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), 9.403955E-38f);
}

float Mathf::PerlinNoise(float x, float y) {
    MathBindings::Link();
    return s_PerlinNoise.Get()(x, y);
}

} // namespace TavroEngine
