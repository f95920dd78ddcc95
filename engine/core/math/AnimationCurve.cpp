/*
 * Stores curves as time-ordered keys, edits and repairs them, and evaluates the cubic between two
 * neighbouring keys for floats, vectors and rotations. A cached evaluation first tries its last
 * window of time; on a miss FindSegment picks the pair of keys, CalculateCacheData turns it into
 * polynomial coefficients, and the refilled cache gives the result. Float times outside the keys
 * are clamped, repeated or mirrored by the wrap modes. The caches are mutable, so even const
 * evaluation writes shared state, and an edit of keys or wrap modes has to invalidate them before
 * the next evaluation.
 */
#include "engine/core/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/Log.h"

namespace {

// Has three roles here: the mark of a stepped slope, the start of a cache that no time can hit,
// and the open end of the window after the last key.
const float kInfinity = std::numeric_limits<float>::infinity();
// Segments shorter than this are evaluated as this long in caches, which keeps the coefficients finite.
const float kMinSegmentLength = 0.0001f;
// The clamp window before the first key reaches this far back from the requested time.
const float kPreClampWindow = 1000.0f;

// Component access shared by the three value types. Rotations step all four components together: a rotation
// made of held and moving components is not a rotation anybody keyed.
template <class T> struct CurveValueTraits;
// A float is treated as an array of one component, so the loops below need no special case for it.
template <> struct CurveValueTraits<float> {
    static constexpr int kComponents = 1;
    static constexpr bool kStepsWhole = false;
    static float* Components(float& v) { return &v; }
    static const float* Components(const float& v) { return &v; }
};
template <> struct CurveValueTraits<Vector3f> {
    static constexpr int kComponents = 3;
    static constexpr bool kStepsWhole = false;
    static float* Components(Vector3f& v) { return v.GetPtr(); }
    static const float* Components(const Vector3f& v) { return v.GetPtr(); }
};
template <> struct CurveValueTraits<Quaternionf> {
    static constexpr int kComponents = 4;
    static constexpr bool kStepsWhole = true;
    static float* Components(Quaternionf& v) { return v.GetPtr(); }
    static const float* Components(const Quaternionf& v) { return v.GetPtr(); }
};

// The match is exact: a slope of -infinity or NaN is not a step and goes through the ordinary
// cubic.
inline bool IsStepped(float slope) {
    return slope == kInfinity;
}

// Per component: whether the segment (lhs, rhs) holds that component. For whole-stepping types all components
// answer alike.
template <class T> void SteppedComponents(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, bool* stepped) {
    using Traits = CurveValueTraits<T>;
    // Of the four slopes only the two facing the segment count; lhs.inSlope and rhs.outSlope
    // belong to the neighbouring segments.
    const float* out = Traits::Components(lhs.outSlope);
    const float* in = Traits::Components(rhs.inSlope);
    bool any = false;
    for (int c = 0; c < Traits::kComponents; ++c) {
        stepped[c] = IsStepped(out[c]) || IsStepped(in[c]);
        any = any || stepped[c];
    }
    // If one component of a rotation is stepped, all four flags become true; a vector with the
    // same slopes would hold that one component and move the other two.
    if (Traits::kStepsWhole)
        for (int c = 0; c < Traits::kComponents; ++c)
            stepped[c] = any;
}

// Has to run after the caller's interpolation, because infinite slopes can leave infinity or NaN
// in the stepped components and this overwrites exactly those.
template <class T> void ApplySteppedValueTpl(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value) {
    using Traits = CurveValueTraits<T>;
    bool stepped[Traits::kComponents];
    SteppedComponents(lhs, rhs, stepped);
    float* v = Traits::Components(value);
    const float* held = Traits::Components(lhs.value);
    for (int c = 0; c < Traits::kComponents; ++c)
        if (stepped[c])
            v[c] = held[c];
}

// The slope marks follow the stepped sides component by component for every type.
template <class T> void ApplySteppedSlopeTpl(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& slope) {
    using Traits = CurveValueTraits<T>;
    const float* out = Traits::Components(lhs.outSlope);
    const float* in = Traits::Components(rhs.inSlope);
    float* s = Traits::Components(slope);
    // A rotation stepped in component 1 alone gets just s[1] marked, although ApplySteppedValueTpl
    // would hold all four of its values. Components that are not stepped keep what the caller put
    // in slope.
    for (int c = 0; c < Traits::kComponents; ++c)
        if (IsStepped(out[c]) || IsStepped(in[c]))
            s[c] = kInfinity;
}

// A cache that holds value for every time in [start, end).
template <class T> void SetConstantCache(CurveCacheTpl<T>& cache, float start, float end, const T& value) {
    // The segment member is left alone, so the last search position still serves as the hint when
    // time returns to the keys.
    cache.start = start;
    cache.end = end;
    // The zero must come from CurveZeroValue, not T(): a default rotation is the identity, and its
    // non-zero component would make the held value drift with time.
    cache.coeff[0] = CurveZeroValue<T>();
    cache.coeff[1] = CurveZeroValue<T>();
    cache.coeff[2] = CurveZeroValue<T>();
    cache.coeff[3] = value;
}

} // namespace

template <class T> void AnimationCurveTpl<T>::InvalidateCache() {
    // Segment 0 keeps the search hint usable. With start at +infinity a finite time fails the
    // first half of the lookup test, and an infinite time fails time < end.
    m_SegmentCache.segment = 0;
    m_SegmentCache.start = kInfinity;
    m_ClampCache.segment = 0;
    m_ClampCache.start = kInfinity;
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::GetRange() const {
    // The inverted range makes a test such as time > first && time < second fail for every time,
    // so SegmentIndexAt needs no separate check for an empty curve.
    if (m_Curve.empty())
        return std::make_pair(kInfinity, -kInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

template <class T> int AnimationCurveTpl<T>::AddKey(const Keyframe& key) {
    InvalidateCache();
    // A NaN time compares false with everything and would break the ordering that the binary
    // searches rely on.
    if (!std::isfinite(key.time)) {
        ErrorString("AnimationCurve::AddKey: the key's time is not a finite number; the key is not added");
        return -1;
    }
    // Finds the first key not earlier than the new one, which is both the insert position and the
    // one place where an equal time can sit. With keys at 0, 1 and 3, a key at 2 gets index 2.
    auto position = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (position != m_Curve.end() && position->time == key.time)
        return -1;
    const size_t index = static_cast<size_t>(position - m_Curve.begin());
    const size_t oldSize = m_Curve.size();
    m_Curve.insert(m_Curve.begin() + index, &key, &key + 1);
    if (m_Curve.size() != oldSize + 1)
        return -1;
    return static_cast<int>(index);
}

template <class T> int AnimationCurveTpl<T>::SegmentIndexAt(float time) const {
    const std::pair<float, float> range = GetRange();
    // Passing both strict tests takes two different key times, so the upper limit GetKeyCount() -
    // 2 below cannot be negative.
    if (!(time > range.first && time < range.second))
        return -1;
    auto position =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    // A time exactly on an inner key belongs to the segment that ends there: with keys at 0, 1 and
    // 2, time 1 gives index 0. FindSegment differs and answers lhs = 1 for the same time.
    const int index = static_cast<int>(position - m_Curve.begin()) - 1;
    return std::clamp(index, 0, GetKeyCount() - 2);
}

namespace {

// The script numbers overlap the stored ones with other meanings: 2 is repeat here but WrapClamp
// in CurveWrapMode. A stored mode passed through this function would therefore change from clamp
// to repeat.
int32_t TranslateScriptWrapMode(int scriptWrapMode) {
    if (scriptWrapMode == 2)
        return WrapRepeat;
    if (scriptWrapMode == 4)
        return WrapPingPong;
    return WrapClamp;
}

} // namespace

template <class T> void AnimationCurveTpl<T>::SetPreWrapMode(int scriptWrapMode) {
    m_PreInfinity = TranslateScriptWrapMode(scriptWrapMode);
    // A cached window outside the keys was built under the old mode and would go on answering with
    // it.
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::SetPostWrapMode(int scriptWrapMode) {
    m_PostInfinity = TranslateScriptWrapMode(scriptWrapMode);
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::FindSegment(const Cache& hint, float time, int& lhs, int& rhs) const {
    const int count = GetKeyCount();
    if (count == 0) {
        lhs = -1;
        rhs = -1;
        return;
    }
    const int last = count - 1;
    const Keyframe* keys = m_Curve.data();
    int i = hint.segment;
    // A hint outside the keys (stale after a direct change of m_Curve) is no hint.
    if (i >= 0 && i < count) {
        // Forward playback usually stays in the hinted segment or moves on by one or two, so three
        // segments are tried before the full search. With hint 2 and a time between keys 4 and 5,
        // keys 3 and 4 fail and c = 5 gives lhs = 4.
        if (keys[i].time < time) {
            for (int k = 0; k < 3; ++k) {
                const int c = i + k + 1;
                if (c < count && keys[c].time > time) {
                    lhs = i + k;
                    rhs = std::min(c, last);
                    return;
                }
            }
        } else if (keys[i].time >= time) {
            // The same for time at or before the hinted key, going backwards over keys i, i - 1
            // and i - 2. The first test also catches a time equal to the hinted key.
            for (int k = 0; k < 3; ++k) {
                if (i >= 0 && keys[i].time <= time) {
                    lhs = i;
                    rhs = std::min(i + 1, last);
                    return;
                }
                --i;
            }
        }
    }
    // The first key later than time.
    int first = 0;
    int length = count;
    // Halves the span until first is the number of keys at or before time. With keys at 0, 1, 2
    // and 5 and time 2, first goes from 0 to 3, which gives lhs = 2 and rhs = 3.
    while (length > 0) {
        const int half = length / 2;
        if (keys[first + half].time > time) {
            length = half;
        } else {
            first += half + 1;
            length -= half + 1;
        }
    }
    // Callers pass times at or after the first key; a time before it (rounding in a wrap, unordered keys) gets
    // the first segment rather than an index before the keys.
    lhs = std::max(first - 1, 0);
    // At or after the last key both indices become last. The callers handle that pair as a segment
    // of zero length that yields the last key's value.
    rhs = std::min(first, last);
}

template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float timeOffset) const {
    using Traits = CurveValueTraits<T>;
    const int count = GetKeyCount();
    if (lhs < 0 || rhs < 0 || lhs >= count || rhs >= count) {
        ErrorString("AnimationCurve::CalculateCacheData: segment outside the keys; the cache is left invalid");
        cache.segment = 0;
        cache.start = kInfinity;
        return;
    }
    const Keyframe& left = m_Curve[lhs];
    const Keyframe& right = m_Curve[rhs];
    cache.segment = lhs;
    // The shift places the window in the caller's time, while the coefficients depend just on the
    // distance from its start and stay the same for every repetition.
    cache.start = left.time + timeOffset;
    cache.end = right.time + timeOffset;

    // The span is 0 when lhs and rhs are the same key. The window [start, end) is then empty, so
    // later lookups miss it, and the evaluation at start returns coeff[3], the key's value.
    const float span = right.time - left.time;
    const float dx = span > kMinSegmentLength ? span : kMinSegmentLength; // also catches a NaN span
    const float invDx2 = 1.0f / (dx * dx);

    const float* lv = Traits::Components(left.value);
    const float* rv = Traits::Components(right.value);
    const float* outSlope = Traits::Components(left.outSlope);
    const float* inSlope = Traits::Components(right.inSlope);
    float* c0 = Traits::Components(cache.coeff[0]);
    float* c1 = Traits::Components(cache.coeff[1]);
    float* c2 = Traits::Components(cache.coeff[2]);
    float* c3 = Traits::Components(cache.coeff[3]);
    bool stepped[Traits::kComponents];
    SteppedComponents(left, right, stepped);
    for (int c = 0; c < Traits::kComponents; ++c) {
        // Stepped components must skip the formulas below, where an infinite slope would give
        // infinite or NaN coefficients.
        if (stepped[c]) {
            c0[c] = 0.0f;
            c1[c] = 0.0f;
            c2[c] = 0.0f;
            c3[c] = lv[c];
            continue;
        }
        // Converts the Hermite form to powers of x. For values 0 and 4 over a span of 2 with flat
        // slopes, dy = 4 gives c0 = -8 * 0.25 / 2 = -1 and c1 = 12 * 0.25 = 3; at x = 2 the cubic
        // is -8 + 12 = 4, the right value.
        const float dy = rv[c] - lv[c];
        const float m1 = outSlope[c] * dx;
        const float m2 = inSlope[c] * dx;
        c0[c] = (m1 + m2 - dy - dy) * invDx2 / dx;
        c1[c] = (3.0f * dy - 2.0f * m1 - m2) * invDx2;
        c2[c] = outSlope[c];
        c3[c] = lv[c];
    }
}

template <class T> T AnimationCurveTpl<T>::EndValueForNonFiniteTime(float time) const {
    // NaN fails the comparison and takes the front key. Needs at least one key, which both kinds
    // of caller check first.
    return time > 0.0f ? m_Curve.back().value : m_Curve.front().value;
}

template <class T> T AnimationCurveTpl<T>::EvaluateClamp(float time) const {
    if (m_ClampCache.start <= time && time < m_ClampCache.end)
        return m_ClampCache.Evaluate(time);
    if (m_Curve.empty())
        return T();
    // Windows for non-finite times would hold infinite bounds and poison later hits.
    if (!std::isfinite(time))
        return EndValueForNonFiniteTime(time);
    const Keyframe& first = m_Curve.front();
    const Keyframe& last = m_Curve.back();
    if (time > last.time) {
        SetConstantCache(m_ClampCache, last.time, kInfinity, last.value);
    } else if (time < first.time) {
        // The start has to be finite, because Evaluate computes x = time - start and zero
        // coefficients times an infinite x would be NaN. With the first key at 0, time -5 gives
        // the window [-1005, 0); earlier times miss and build a new one.
        SetConstantCache(m_ClampCache, time - kPreClampWindow, first.time, first.value);
    } else {
        int lhs;
        int rhs;
        FindSegment(m_ClampCache, time, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return m_ClampCache.Evaluate(time);
}

template <class T> template <class U> requires std::same_as<U, float>
float AnimationCurveTpl<T>::Evaluate(float time) const {
    if (m_SegmentCache.start <= time && time < m_SegmentCache.end)
        return m_SegmentCache.Evaluate(time);
    const int count = GetKeyCount();
    if (count < 2)
        return count == 1 ? m_Curve[0].value : 0.0f;
    if (!std::isfinite(time))
        return EndValueForNonFiniteTime(time);

    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    bool repeat = false;
    // The last key's time already counts as past the range here, so under WrapRepeat it starts the
    // next repetition and answers the first key's value.
    if (time >= end) {
        if (m_PostInfinity == WrapRepeat) {
            repeat = true;
        } else if (m_PostInfinity == WrapClamp) {
            SetConstantCache(m_SegmentCache, end, kInfinity, m_Curve.back().value);
            return m_SegmentCache.Evaluate(time);
        } else {
            // Mirrored repetitions run through the segments backwards, which a window that grows
            // from its start cannot express, so these times bypass the cache and leave it
            // unchanged.
            float out;
            EvaluateUncached(time, out);
            return out;
        }
    } else if (time < begin) {
        if (m_PreInfinity == WrapRepeat) {
            repeat = true;
        } else if (m_PreInfinity == WrapClamp) {
            SetConstantCache(m_SegmentCache, time - kPreClampWindow, begin, m_Curve.front().value);
            return m_SegmentCache.Evaluate(time);
        } else {
            float out;
            EvaluateUncached(time, out);
            return out;
        }
    }

    int lhs;
    int rhs;
    if (!repeat) {
        FindSegment(m_SegmentCache, time, lhs, rhs);
        CalculateCacheData(m_SegmentCache, lhs, rhs, 0.0f);
        return m_SegmentCache.Evaluate(time);
    }

    // The window is kept in the caller's time, so later calls in the same repetition hit it.
    const float range = end - begin;
    // floorf rounds down for negative distances too, so times before the first key also land in
    // the range. With keys at 1 and 3, time 6 gives 1 + (5 - 2 * 2) = 2, and time 0 gives 1 + (-1
    // + 2) = 2.
    const float wrapped = begin + ((time - begin) - range * floorf((time - begin) / range));
    if (!(range > 0.0f) || !std::isfinite(wrapped))
        return time < begin ? m_Curve.front().value : m_Curve.back().value; // all keys at one time, or unordered
    FindSegment(m_SegmentCache, wrapped, lhs, rhs);
    // Continuing the example with time 6, the offset is 6 - 2 = 4, so the segment from 1 to 3 is
    // cached as the window [5, 7).
    CalculateCacheData(m_SegmentCache, lhs, rhs, time - wrapped);
    return m_SegmentCache.Evaluate(time);
}

template <class T> template <class U> requires std::same_as<U, float>
void AnimationCurveTpl<T>::EvaluateUncached(float time, float& out) const {
    const int count = GetKeyCount();
    if (count < 2) {
        out = count == 1 ? m_Curve[0].value : 0.0f;
        return;
    }
    if (!std::isfinite(time)) {
        out = EndValueForNonFiniteTime(time);
        return;
    }
    const float wrapped = MapTimeIntoRange(time);
    int lhs;
    int rhs;
    // The cache serves just as a search hint; it is not updated.
    FindSegment(m_SegmentCache, wrapped, lhs, rhs);
    const Keyframe& left = m_Curve[lhs];
    const Keyframe& right = m_Curve[rhs];

    const float dx = right.time - left.time;
    float s = 0.0f;
    float m0 = 0.0f;
    float m1 = 0.0f;
    // For two keys at one time s stays 0, which makes the weight of left.value 1 and the others 0,
    // and the division by zero is avoided.
    if (dx != 0.0f) {
        s = (wrapped - left.time) / dx;
        m0 = left.outSlope * dx;
        m1 = right.inSlope * dx;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and the two slopes scaled to the segment. At s = 0.5 the
    // values weigh 0.5 each, the slopes 0.125 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h11 = s3 - s2;
    out = h00 * left.value + h10 * m0 + h01 * right.value + h11 * m1;
    // Comes last because an infinite slope has already spoiled out by this point.
    if (IsStepped(left.outSlope) || IsStepped(right.inSlope))
        out = left.value;
}

template <class T> template <class U> requires std::same_as<U, float>
float AnimationCurveTpl<T>::MapTimeIntoRange(float time) const {
    if (m_Curve.empty())
        return time;
    const float begin = m_Curve.front().time;
    const float end = m_Curve.back().time;
    if (std::isnan(time))
        return begin;
    if (time >= begin && time <= end)
        return time;
    const bool before = time < begin;
    const int32_t mode = before ? m_PreInfinity : m_PostInfinity;
    const float nearestEnd = before ? begin : end;
    const float range = end - begin;
    // Clamp, and the modes that have no period: all keys at one time, or keys out of order.
    if (mode == WrapClamp || !(range > 0.0f))
        return nearestEnd;
    const float u = time - begin;
    float mapped;
    // Folds time over a period of twice the range. With keys from 0 to 2, time 3 gives 2 - |3 - 0
    // - 2| = 1, on the way back, and time 5 gives 2 - |5 - 4 - 2| = 1, on the way forward again.
    if (mode == WrapPingPong)
        mapped = begin + (range - fabsf(u - 2.0f * range * floorf(u / (2.0f * range)) - range));
    else
        mapped = begin + (u - range * floorf(u / range));
    // An infinite time turns into NaN in the formulas above and falls back to the end it lies
    // beyond.
    return std::isfinite(mapped) ? mapped : nearestEnd;
}

template <class T> template <class U> requires std::same_as<U, float>
void AnimationCurveTpl<T>::ScaleTime(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        ErrorString("AnimationCurve::ScaleTime: the factor must be a finite positive number; the curve is unchanged");
        return;
    }
    for (Keyframe& key : m_Curve) {
        key.time *= factor;
        // Stretching time flattens the curve by the same factor: with factor 2 a key at 3 moves to
        // 6 and a slope of 4 becomes 2. An infinite slope stays infinite, so stepped sides
        // survive.
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    InvalidateCache();
}

template <class T> void AnimationCurveTpl<T>::RepairKeys() {
    InvalidateCache();
    const size_t oldSize = m_Curve.size();
    // Has to come before the sorting, since NaN times would give the comparison no consistent
    // order.
    m_Curve.erase(
        std::remove_if(m_Curve.begin(), m_Curve.end(), [](const Keyframe& key) { return !std::isfinite(key.time); }),
        m_Curve.end());
    if (m_Curve.size() != oldSize)
        ErrorString("AnimationCurve: keys whose time is not a finite number were removed");
    auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    if (!std::is_sorted(m_Curve.begin(), m_Curve.end(), earlier)) {
        ErrorString("AnimationCurve: keys were not in time order and have been sorted");
        // Stable, so keys with equal times keep their stored order; they are not merged or
        // dropped.
        std::stable_sort(m_Curve.begin(), m_Curve.end(), earlier);
    }
}

template class AnimationCurveTpl<float>;
// Instantiating the class does not instantiate its member templates, so each float-only member
// defined in this file needs its own line here for other files to link against it.
template float AnimationCurveTpl<float>::Evaluate<float>(float) const;
template void AnimationCurveTpl<float>::EvaluateUncached<float>(float, float&) const;
template float AnimationCurveTpl<float>::MapTimeIntoRange<float>(float) const;
template void AnimationCurveTpl<float>::ScaleTime<float>(float);
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

// These plain overloads are the way in for other files, as the templates they call are local to
// this one. A further value type would need its traits, a class instantiation and an overload in
// both groups.
void ApplySteppedValue(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value) {
    ApplySteppedValueTpl(lhs, rhs, value);
}
void ApplySteppedValue(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value) {
    ApplySteppedValueTpl(lhs, rhs, value);
}
void ApplySteppedValue(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& value) {
    ApplySteppedValueTpl(lhs, rhs, value);
}
void ApplySteppedSlope(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& slope) {
    ApplySteppedSlopeTpl(lhs, rhs, slope);
}
void ApplySteppedSlope(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& slope) {
    ApplySteppedSlopeTpl(lhs, rhs, slope);
}
void ApplySteppedSlope(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs, Quaternionf& slope) {
    ApplySteppedSlopeTpl(lhs, rhs, slope);
}
