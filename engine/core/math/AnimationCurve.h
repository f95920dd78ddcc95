#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/utility/DynamicArray.h"

// Behaviour of a curve before its first and after its last key. Stored as an int32; any other stored value
// behaves as WrapRepeat.
enum CurveWrapMode : int32_t {
    WrapPingPong = 0,
    WrapRepeat = 1,
    WrapClamp = 2,
};

// The zero of a curve value type: keys made from a time and a value get zero slopes. (A default Quaternionf is
// the identity, which is not a zero slope.)
inline constexpr float CurveZero(const float*) {
    return 0.0f;
}
inline constexpr Vector3f CurveZero(const Vector3f*) {
    return Vector3f(0.0f, 0.0f, 0.0f);
}
inline constexpr Quaternionf CurveZero(const Quaternionf*) {
    return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
}
template <class T> constexpr T CurveZeroValue() {
    return CurveZero(static_cast<const T*>(nullptr));
}

// One key. A slope of exactly +infinity marks a stepped side: the segment it touches holds its left value.
template <class T> struct KeyframeTpl {
    float time = 0.0f;
    T value = CurveZeroValue<T>();
    T inSlope = CurveZeroValue<T>();  // derivative arriving at the key
    T outSlope = CurveZeroValue<T>(); // derivative leaving the key

    constexpr KeyframeTpl() = default;
    constexpr KeyframeTpl(float time_, const T& value_) : time(time_), value(value_) {}
    constexpr KeyframeTpl(float time_, const T& value_, const T& inSlope_, const T& outSlope_)
        : time(time_), value(value_), inSlope(inSlope_), outSlope(outSlope_) {}

    static const char* GetTypeString() { return "Keyframe"; }
    // Times, values and slopes only: the remap pass has nothing to visit.
    static constexpr bool kHoldsNoReference = true;
    // Stored as in memory (time, value, in and out slope: 16, 40 or 52 bytes), so key arrays read as one block.
    static constexpr bool kStoredAsBlock = sizeof(T) % sizeof(float) == 0;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        // Vector and rotation members are marked 0x200000 in the type tree, as vectors elsewhere.
        constexpr int32_t kVectorFlags = std::is_same_v<T, float> ? 0 : 0x200000;
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", kVectorFlags);
        transfer.Transfer(inSlope, "inSlope", kVectorFlags);
        transfer.Transfer(outSlope, "outSlope", kVectorFlags);
    }
};

// One evaluated segment: the cubic coeff[0]·x³ + coeff[1]·x² + coeff[2]·x + coeff[3] with x = time − start, valid
// for start <= time < end. An invalid cache has start = +infinity, so every lookup misses.
template <class T> struct CurveCacheTpl {
    int32_t segment = 0;
    float start = std::numeric_limits<float>::infinity();
    float end = std::numeric_limits<float>::infinity();
    T coeff[4] = {CurveZeroValue<T>(), CurveZeroValue<T>(), CurveZeroValue<T>(), CurveZeroValue<T>()};

    // The cubic at time, in the nested order the cache is built for.
    T Evaluate(float time) const {
        const float x = time - start;
        return coeff[3] + (coeff[2] + (coeff[1] + coeff[0] * x) * x) * x;
    }
};

// Keys joined by cubic Hermite segments. The float curve has wrap modes and the cached, uncached and clamped
// evaluations; the vector and rotation curves only the clamped one. Evaluation writes the caches, so one curve must
// not be evaluated from two threads at once.
//
// m_Curve, m_PreInfinity and m_PostInfinity are the stored form. Keys must stay in ascending time order; whoever
// changes m_Curve directly calls InvalidateCache afterwards. Curves with unordered keys, NaN times or stale caches
// still evaluate without reading outside the keys, to some value within the data.
template <class T> class AnimationCurveTpl {
public:
    using Keyframe = KeyframeTpl<T>;
    using Cache = CurveCacheTpl<T>;
    // The engine's labelled array: curve keys are charged to the memory label the array was made with.
    using KeyframeContainer = DynamicArray<Keyframe>;

private:
    // The caches come first, then the stored form.
    mutable Cache m_SegmentCache; // Evaluate's
    mutable Cache m_ClampCache;   // EvaluateClamp's

public:
    AnimationCurveTpl() = default;

    KeyframeContainer m_Curve;
    int32_t m_PreInfinity = WrapClamp;
    int32_t m_PostInfinity = WrapClamp;

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[index]; }
    const Cache& GetSegmentCache() const { return m_SegmentCache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

    // Both caches get segment 0 and start +infinity; end and coefficients stay.
    void InvalidateCache();

    // (first key time, last key time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;

    // Inserts the key in time order and answers its index; -1 when a key with that time exists or the time is not
    // finite. The caches are invalidated in every case.
    int AddKey(const Keyframe& key);

    // The index of the segment strictly inside the key range that holds time, clamped to 0 … n − 2; -1 at or
    // outside the first and last key times (and for NaN).
    int SegmentIndexAt(float time) const;

    // Take the script-facing wrap-mode numbers: 2 is repeat, 4 ping-pong, anything else clamp.
    void SetPreWrapMode(int scriptWrapMode);
    void SetPostWrapMode(int scriptWrapMode);

    // The keys (lhs, rhs) around time, searched near hint.segment first. Both are -1 without keys.
    void FindSegment(const Cache& hint, float time, int& lhs, int& rhs) const;
    // Fills cache with the cubic of segment (lhs, rhs), its window shifted by timeOffset.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const;

    // Holds the first and last key values outside the key range. Without keys: 0, the zero vector or the identity
    // rotation. A NaN time answers the first key's value.
    T EvaluateClamp(float time) const;

    // The float-only members are member templates so that the explicit instantiations of the vector and rotation
    // curves leave them out (clang 14 instantiates constrained plain members there regardless).
    // The full evaluation with wrap modes. 0 without keys, the key's value with one key. A NaN time answers the
    // first key's value, an infinite time the value of the nearest end key.
    template <class U = T> requires std::same_as<U, float> float Evaluate(float time) const;
    template <class U = T> requires std::same_as<U, float> void EvaluateUncached(float time, float& out) const;
    // Maps time into the key range by the wrap modes; needs two keys (otherwise answers the only key's time, or
    // time itself without keys).
    template <class U = T> requires std::same_as<U, float> float MapTimeIntoRange(float time) const;
    // Multiplies key times by factor and divides slopes by it. Only a finite positive factor keeps the keys in
    // order; anything else is reported and ignored.
    template <class U = T> requires std::same_as<U, float> void ScaleTime(float factor);

    // Restores the key invariant after keys came from outside (stored data): keys with a non-finite time are
    // dropped and the rest put in time order, each repair reported. Invalidates the caches.
    void RepairKeys();

    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kHoldsNoReference = true;
    // The stored form. Keys of vector and rotation curves need their value types to have bodies.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.SetVersion(2); })
            transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve");
        if constexpr (TransferFunction::IsTypeTreeTransfer()) {
            // Marked after it is described: the flag is the list's own, its "Array" node keeps 0.
            if (auto* node = transfer.GetActiveNode(); node != nullptr && !node->m_Children.empty())
                node->m_Children.back()->m_MetaFlags |= 1;
        }
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if constexpr (TransferFunction::IsReading())
            RepairKeys();
    }

private:
    T EndValueForNonFiniteTime(float time) const;
};

using Keyframe = KeyframeTpl<float>;
using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

// For callers that interpolate between two keys themselves. If the segment (lhs, rhs) is stepped, value becomes
// lhs.value (per component for vectors; all four components when any is stepped, for rotations).
void ApplySteppedValue(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value);
void ApplySteppedValue(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value);
void ApplySteppedValue(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value);
// Marks the stepped components of slope with +infinity.
void ApplySteppedSlope(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& slope);
void ApplySteppedSlope(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& slope);
void ApplySteppedSlope(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& slope);
