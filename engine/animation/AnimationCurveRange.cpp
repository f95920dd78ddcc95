/*
 * Cuts keyframe curves to a time range and can close each cut curve into a loop. CopyClipRange
 * sends four curve lists of a clip through CopyRecordRange, which cuts each record with
 * CutCurveRange, sets its wrap modes and appends it to the destination list. Where a cut falls
 * between two keys, SplitKeyAt makes a new key from the curve's value and slope there. The loop
 * key comes after the cut, because AddLoopKey repeats the first key of the curve it is given. Keys
 * must be in ascending time order, since the nearest-key search is binary.
 */
#include "engine/animation/AnimationCurveRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/AnimationClip.h"

namespace {

constexpr float kRangeEpsilon = 0.001f;
constexpr float kStepInfinity = std::numeric_limits<float>::infinity();

// Component access over float, Vector3f and Quaternionf.
inline constexpr int ComponentCount(const float*) { return 1; }
inline constexpr int ComponentCount(const Vector3f*) { return 3; }
inline constexpr int ComponentCount(const Quaternionf*) { return 4; }
// The typed null pointer only selects an overload and is never dereferenced.
template <class T> constexpr int kComponents = ComponentCount(static_cast<const T*>(nullptr));

// The non-const overloads return a reference for writing, the const ones a copy. The last branch
// takes all remaining indices, so callers must keep the index below kComponents<T>.
inline float& CurveComponent(float& v, int) { return v; }
inline float CurveComponent(const float& v, int) { return v; }
inline float& CurveComponent(Vector3f& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
inline float CurveComponent(const Vector3f& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
inline float& CurveComponent(Quaternionf& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
inline float CurveComponent(const Quaternionf& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

// Only the left key's outgoing and the right key's incoming slope shape a segment, so only these
// are tested. Positive infinity in either marks a step, where the left value is held.
template <class T> bool AnySteppedComponent(const KeyframeTpl<T>& left, const KeyframeTpl<T>& right) {
    for (int c = 0; c < kComponents<T>; ++c)
        if (CurveComponent(left.outSlope, c) == kStepInfinity || CurveComponent(right.inSlope, c) == kStepInfinity)
            return true;
    return false;
}

// A cut range holds on to its end values: both modes are set from the script wrap mode 1 (Clamp), which gives clamp.
template <class T> void SetLoopWrapModes(AnimationCurveTpl<T>& curve) {
    constexpr int kScriptWrapClamp = 1;
    curve.SetPreWrapMode(kScriptWrapClamp);
    curve.SetPostWrapMode(kScriptWrapClamp);
}

// Appends one cut copy per record that survives the cut. The two lists must be different objects,
// because push_back may reallocate the destination during the loop.
template <class Records>
void CopyRecordRange(const Records& source, Records& destination, float a, float b, bool loop, float sampleRate,
                     bool alignRotation) {
    using Record = typename Records::value_type;
    for (const Record& record : source) {
        Record copy;
        if (!CutCurveRange(record.curve, copy.curve, a, b))
            continue;
        copy.path = record.path;
        // Of the record types passed in, only FloatCurve has an attribute, and with it a class and
        // script to carry over.
        if constexpr (requires { record.attribute; }) {
            copy.attribute = record.attribute;
            copy.classID = record.classID;
            copy.script = record.script;
        }
        copy.hash = record.hash;
        SetLoopWrapModes(copy.curve);
        if (loop) {
            // The cut keys already start from time 0, so the loop key's time is relative too: a
            // range of 1 to 3 at 10 samples per second puts it at 2 + 0.1 = 2.1.
            AddLoopKey(copy.curve, (b - a) + 1.0f / sampleRate);
            if constexpr (requires { copy.curve.m_Curve[0].value.w; }) {
                auto& keys = copy.curve.m_Curve;
                const int n = int(keys.size());
                if (alignRotation && n >= 2) {
                    const Quaternionf& p = keys[n - 2].value;
                    Quaternionf& q = keys[n - 1].value;
                    // q and -q are the same rotation, but blending components between opposite
                    // signs goes the long way round. (0, 0, 0, 1) followed by (0, 0, 0, -1) has a
                    // dot product of -1, so the closing key is negated.
                    if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0.0f)
                        q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
                    // The slopes from AddLoopKey were computed before the sign could change, so
                    // the last key's are computed again.
                    RecalculateLoopSlope(copy.curve, n - 1, 0.0f);
                }
            }
        }
        destination.push_back(std::move(copy));
    }
}

} // namespace

// Evaluates the cubic Hermite segment and its derivative at s, the fraction of the segment passed.
// With values 0 and 1, zero slopes, dt = 2 and s = 0.5, the value is 0.75 - 0.25 = 0.5 and the
// slope (3 - 1.5) / 2 = 0.75. The small tolerance around 0 and 1 lets rounding errors at the ends
// still use the curve.
template <class T> KeyframeTpl<T> SplitKeyAt(const KeyframeTpl<T>& left, const KeyframeTpl<T>& right, float time) {
    const float dt = right.time - left.time;
    const float s = (time - left.time) / dt;
    if (s < -0.00001f)
        return KeyframeTpl<T>(time, left.value);
    if (s > 1.00001f)
        return KeyframeTpl<T>(time, right.value);
    T value = left.value;
    T slope = left.value;
    const float s2 = s * s, s3 = s2 * s;
    const bool wholeStepped = kComponents<T> == 4 && AnySteppedComponent(left, right);
    for (int c = 0; c < kComponents<T>; ++c) {
        const float p0 = CurveComponent(left.value, c), m0 = CurveComponent(left.outSlope, c);
        const float p1 = CurveComponent(right.value, c), m1 = CurveComponent(right.inSlope, c);
        // A rotation's value steps as a whole (a half-stepped quaternion is no rotation), its slope per component.
        const bool slopeStepped = m0 == kStepInfinity || m1 == kStepInfinity;
        const bool valueStepped = kComponents<T> == 4 ? wholeStepped : slopeStepped;
        CurveComponent(value, c) = valueStepped ? p0
                                                : (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * dt * m0 +
                                                      (3 * s2 - 2 * s3) * p1 + (s3 - s2) * dt * m1;
        // An infinite slope on both sides of the new key keeps both halves stepped. The other
        // branch divides by dt, and for nearly coincident keys uses a large finite slope instead,
        // which does not count as a step.
        if (slopeStepped)
            CurveComponent(slope, c) = kStepInfinity;
        else
            CurveComponent(slope, c) = dt > 1.7453293e-7f ? ((6 * s2 - 6 * s) * p0 + (3 * s2 - 4 * s + 1) * dt * m0 +
                                                             (6 * s - 6 * s2) * p1 + (3 * s2 - 2 * s) * dt * m1) /
                                                                dt
                                                          : 5729578.0f;
    }
    return KeyframeTpl<T>(time, value, slope, slope);
}

template <class T> int FindNearestKey(const AnimationCurveTpl<T>& curve, float time) {
    const auto& keys = curve.m_Curve;
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const KeyframeTpl<T>& key, float t) { return key.time < t; });
    // Also covers an empty curve, for which the result is -1.
    if (it == keys.end())
        return int(keys.size()) - 1;
    const int found = int(it - keys.begin());
    const int before = found > 0 ? found - 1 : 0;
    return std::fabs(keys[before].time - time) <= std::fabs(keys[found].time - time) ? before : found;
}

template <class T> bool CutCurveRange(const AnimationCurveTpl<T>& src, AnimationCurveTpl<T>& dst, float start, float end) {
    const auto& keys = src.m_Curve;
    if (keys.size() < 2)
        return false;
    const float first = keys.front().time, last = keys.back().time;
    const float d = start < first ? first : std::min(start, last);
    const float c = end < first ? first : std::min(end, last);
    // A range wholly outside the curve collapses here: 5 to 6 on keys spanning 0 to 2 clamps to 2
    // and 2. The negated comparison also rejects NaN.
    if (!(std::fabs(d - c) >= kRangeEpsilon))
        return false;

    // From here e becomes the first key to copy between the end keys and f the one after the last.
    // With keys at 0, 1, 2, 3 and a cut from 0.4 to 2.6, e goes from 0 to 1 and f stays 3, so keys
    // 1 and 2 are copied between two split keys.
    int e = FindNearestKey(src, d);
    int f = FindNearestKey(src, c);
    std::vector<KeyframeTpl<T>> result;
    result.reserve(size_t(std::max(f - e + 3, 3)));

    auto splitAt = [&](float t) {
        int i = src.SegmentIndexAt(t);
        // Without a segment for t, the first or last one is used, so that i + 1 is still a valid
        // index.
        if (i < 0)
            i = t <= first ? 0 : int(keys.size()) - 2;
        return SplitKeyAt(keys[i], keys[i + 1], t);
    };
    KeyframeTpl<T> startKey;
    // A key this close to the cut is used itself, which avoids two nearly coincident keys. Moving
    // e on keeps it from being copied twice.
    if (std::fabs(d - keys[e].time) < kRangeEpsilon) {
        startKey = keys[e];
        ++e;
    } else {
        startKey = splitAt(d);
        if (d > keys[e].time)
            ++e;
    }
    KeyframeTpl<T> endKey;
    if (std::fabs(c - keys[f].time) < kRangeEpsilon) {
        endKey = keys[f];
    } else {
        endKey = splitAt(c);
        if (c > keys[f].time)
            ++f;
    }
    result.push_back(startKey);
    for (int i = e; i < f; ++i)
        result.push_back(keys[i]);
    result.push_back(endKey);
    // Subtracts the requested start, not the clamped one, so a curve whose first key is at 1
    // begins at 0.5 when cut from 0.5.
    for (auto& key : result)
        key.time -= start;
    dst.m_Curve.assign(result.data(), result.data() + result.size());
    dst.InvalidateCache();
    return true;
}

template <class T> void RecalculateLoopSlope(AnimationCurveTpl<T>& curve, int index, float bias) {
    auto& keys = curve.m_Curve;
    const int n = int(keys.size());
    if (n < 2 || index < 0 || index >= n)
        return;
    // In a closed curve the last key repeats the first, so the neighbour across the seam is one
    // key further in.
    const int next = index + 1 == n ? 1 : index + 1;
    const int prev = index == 0 ? n - 2 : index - 1;
    const float backDt = keys[index].time - keys[prev].time;
    const float forwardDt = keys[next].time - keys[index].time;
    T slope = keys[index].value;
    for (int c = 0; c < kComponents<T>; ++c) {
        const float back = std::fabs(backDt) <= 0.00001f
                               ? 0.0f
                               : (CurveComponent(keys[index].value, c) - CurveComponent(keys[prev].value, c)) / backDt;
        const float forward = std::fabs(forwardDt) <= 0.00001f
                                  ? 0.0f
                                  : (CurveComponent(keys[next].value, c) - CurveComponent(keys[index].value, c)) / forwardDt;
        // A bias of 1 takes only the back slope and -1 only the forward one; slopes of 2 and 4
        // with bias 0 give 3.
        CurveComponent(slope, c) = (1 - bias) * 0.5f * forward + (1 + bias) * 0.5f * back;
    }
    keys[index].inSlope = slope;
    keys[index].outSlope = slope;
    curve.InvalidateCache();
}

template <class T> void AddLoopKey(AnimationCurveTpl<T>& curve, float time) {
    if (curve.m_Curve.size() < 2)
        return;
    // Copied by value, since adding a key may move the array's storage.
    const KeyframeTpl<T> firstKey = curve.m_Curve.front();
    curve.AddKey(KeyframeTpl<T>(time, firstKey.value, firstKey.outSlope, firstKey.outSlope));
    RecalculateLoopSlope(curve, 0, 0.0f);
    // Takes the new key to be the last, so time must lie after all existing keys.
    RecalculateLoopSlope(curve, curve.GetKeyCount() - 1, 0.0f);
}

void CopyClipRange(AnimationClip& src, AnimationClip& dst, float start, float end, bool addLoopFrame) {
    const float a = std::min(start, end), b = std::max(start, end);
    const float rate = src.m_SampleRate;
    CopyRecordRange(src.m_RotationCurves, dst.m_RotationCurves, a, b, addLoopFrame, rate, true);
    CopyRecordRange(src.m_PositionCurves, dst.m_PositionCurves, a, b, addLoopFrame, rate, false);
    CopyRecordRange(src.m_ScaleCurves, dst.m_ScaleCurves, a, b, addLoopFrame, rate, false);
    CopyRecordRange(src.m_FloatCurves, dst.m_FloatCurves, a, b, addLoopFrame, rate, false);
}

// The templates are defined in this source file, so each value type used elsewhere needs an
// instantiation here, along with its ComponentCount and CurveComponent overloads.
#define TAVRO_INSTANTIATE_CURVE_RANGE(T)                                                                               \
    template bool CutCurveRange<T>(const AnimationCurveTpl<T>&, AnimationCurveTpl<T>&, float, float);                  \
    template KeyframeTpl<T> SplitKeyAt<T>(const KeyframeTpl<T>&, const KeyframeTpl<T>&, float);                        \
    template int FindNearestKey<T>(const AnimationCurveTpl<T>&, float);                                                \
    template void AddLoopKey<T>(AnimationCurveTpl<T>&, float);                                                         \
    template void RecalculateLoopSlope<T>(AnimationCurveTpl<T>&, int, float);

TAVRO_INSTANTIATE_CURVE_RANGE(float)
TAVRO_INSTANTIATE_CURVE_RANGE(Vector3f)
TAVRO_INSTANTIATE_CURVE_RANGE(Quaternionf)
