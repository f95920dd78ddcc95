#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "platform/runtime/Ref.h"

namespace System {
template <class T> class Array;
}

namespace TavroEngine {

// The script side's float functions. The trigonometric, power and logarithm functions compute in double from the
// widened float and round back; Sqrt is single precision; rounding is the C library's (halves away from zero).
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Epsilon = 1.401298E-45f;

    static float Sin(float f) { return float(std::sin(double(f))); }
    static float Cos(float f) { return float(std::cos(double(f))); }
    static float Tan(float f) { return float(std::tan(double(f))); }
    static float Asin(float f) { return float(std::asin(double(f))); }
    static float Acos(float f) { return float(std::acos(double(f))); }
    static float Atan(float f) { return float(std::atan(double(f))); }
    static float Atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
    static float Sqrt(float f) { return sqrtf(f); }
    static float Pow(float f, float p) { return float(std::pow(double(f), double(p))); }
    static float Exp(float power) { return float(std::exp(double(power))); }
    static float Log(float f) { return float(std::log(double(f))); }
    static float Log(float f, float p) { return float(std::log(double(f)) / std::log(double(p))); }
    static float Log10(float f) { return float(std::log10(double(f))); }

    static float Abs(float f) { return fabsf(f); }
    // Negation with wrap-around: the smallest integer stays itself.
    static int32_t Abs(int32_t value) { return value < 0 ? int32_t(0u - uint32_t(value)) : value; }
    // The smaller (larger) argument; on a tie the second.
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    // Of a list: 0 when empty; a null array throws NullReferenceException.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static float Min(const Ref<System::Array<float>>& values);
    static float Max(const Ref<System::Array<float>>& values);

    static float Ceil(float f) { return ceilf(f); }
    static float Floor(float f) { return floorf(f); }
    static float Round(float f) { return roundf(f); }
    // The same rounding, then a 32-bit integer (saturated at the range, 0 for NaN).
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    static float Sign(float f) { return f < 0.0f ? -1.0f : 1.0f; }

    // NaN gives min (Clamp) or 0 (Clamp01).
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        if (value < min)
            return min;
        if (value > max)
            return max;
        return value;
    }
    static float Clamp01(float value);
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    static float LerpAngle(float a, float b, float t);
    static float InverseLerp(float from, float to, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float DeltaAngle(float current, float target);
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // The same over the last frame (Time.deltaTime), without (or with) a speed limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed);
    static float Repeat(float t, float length) { return t - Floor(t / length) * length; }
    static float PingPong(float t, float length);
    // abs(b - a) < max(1e-6 * max(|a|, |b|), 9.403955E-38).
    static bool Approximately(float a, float b);
    // Internal call: improved noise, mirrored at the axes, scaled to about 0..1.
    static float PerlinNoise(float x, float y);
};

} // namespace TavroEngine
