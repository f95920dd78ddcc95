/*
 * Turns a clip's streamed, dense and constant curves into values at one time, and turns those
 * values into human poses and root motion that can be blended and layered. ClipMemory is the state
 * shared by the sampling functions: it keeps the read position in the key stream, the current
 * cubic of each streamed curve and the projected ends of the motion. Seeking forward continues
 * from that position, while seeking back replays the stream from its first frame, so the previous
 * time is best sampled before the current one. The human path needs the previous root and feet in
 * the motion output before the clip itself is evaluated.
 */
#include "engine/animation/kinetra/ClipEvaluation.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "engine/animation/kinetra/KinetraLanes.h"
#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

namespace {

// The words hold raw float bits. memcpy reads them without breaking the aliasing rules that a
// pointer cast would break.
float ReadWordAsFloat(const uint32_t* words, uint32_t index) {
    float f;
    std::memcpy(&f, &words[index], sizeof f);
    return f;
}

// A cache entry is five floats: the key time, then the cubic, square, linear and constant
// coefficients, evaluated at the time since the key. For {1, 0, 0, 2, 5} and t = 1.5, d is 0.5 and
// the result is 2 * 0.5 + 5 = 6.
float CubicAt(const float* entry, float t) {
    const float d = t - entry[0];
    return ((entry[1] * d + entry[2]) * d + entry[3]) * d + entry[4];
}

// The two stored frames around time t (the row offsets of their samples) and the fraction between them.
struct DenseFrames {
    // Both pointers lead into the clip's own sample array, so they are valid only as long as the
    // clip's data.
    const float* first;
    const float* second;
    float fraction;
};

// Needs at least one frame, which the callers establish with DenseUsable. With begin time 0 and 30
// samples a second, t = 0.05 gives x = 1.5, so rows 1 and 2 with fraction 0.5. Past the end both
// rows are the last one, so their difference is zero and the last value holds.
DenseFrames DenseFramesAt(const DenseClip& dense, float t) {
    const float x = (t - dense.m_BeginTime) * dense.m_SampleRate;
    const float whole = std::trunc(x);
    const int32_t last = dense.m_FrameCount - 1;
    // Clamp in float first: a time far outside the clip must not overflow the integer conversion.
    auto clampFrame = [last](float v) {
        // Written as a negated comparison so that a NaN time also lands on frame 0 instead of
        // reaching the integer conversion.
        if (!(v > 0.0f)) return 0;
        if (v >= static_cast<float>(last)) return last;
        return static_cast<int32_t>(v);
    };
    // Samples are stored frame by frame, one float per curve, so a row starts at the frame number
    // times the curve count.
    const float* samples = dense.m_SampleArray.begin();
    const size_t n = dense.m_CurveCount;
    const size_t first = static_cast<size_t>(clampFrame(whole)), second = static_cast<size_t>(clampFrame(whole + 1.0f));
    return {samples + first * n, samples + second * n, x - whole};
}

// Every curve of a dense clip at time t, with the frame pair found once for the row.
void DenseRow(const DenseClip& dense, float t, float* out) {
    const DenseFrames frames = DenseFramesAt(dense, t);
    const float f = frames.fraction;
    const float* a = frames.first;
    const float* b = frames.second;
    for (uint32_t j = 0; j < dense.m_CurveCount; ++j) out[j] = a[j] + f * (b[j] - a[j]);
}

// The product is taken in 64 bits, so large stored counts cannot wrap round and pass as a small
// sample array.
bool DenseUsable(const DenseClip& dense) {
    return dense.m_CurveCount > 0 && dense.m_FrameCount > 0 &&
           dense.m_SampleArray.m_Count >= static_cast<uint64_t>(dense.m_FrameCount) * dense.m_CurveCount;
}

// Keeps only the turn about the vertical axis by dropping x and z and normalising what remains. A
// half turn about x, (1, 0, 0, 0), leaves nothing to normalise and becomes identity.
float4 Yaw(const float4& q) {
    float4 y{0, q.y, 0, q.w};
    return Dot4(y, y) > 0.0f ? Normalize4(y) : QuatIdentity();
}

// Both on whole lanes, operation for operation as in KinetraMath.h: generic root motion runs them for every clip
// of every frame.
xform RigidInverse(const xform& x) {
    // Valid for a rotation and a position only: the scale of x is not read, and r keeps the scale
    // a default xform has. The position is the negated translation turned by the inverse rotation.
    xform r;
    const lanes::V4 q = lanes::QuatConj(lanes::Load(x.q));
    lanes::V4 t = -lanes::QuatRotate(q, lanes::Load(x.t));
    // The fourth lane is no part of the position, so it is zeroed rather than left with what the
    // rotation and negation produced.
    t[3] = 0.0f;
    lanes::Store(r.q, q);
    lanes::Store(r.t, t);
    return r;
}

xform Compose(const xform& a, const xform& b) { return lanes::XformMul(a, b); }

// Selects the per-frame delta and the gravity weight. Root motion alone is enough; without it the
// pose must be human and mask bit 0 set.
bool GroupR(bool rootMotion, bool human, const HumanPoseMask& mask) { return rootMotion || (human && mask.Test(0)); }
bool GroupF(bool human, const HumanPoseMask& mask) { return human && HumanPoseMaskHasLegs(mask); }

// One place decides which transforms take part, so copy, blend and both layer operations agree. fn
// receives each selected member of d with the matching member of s, or null when s is null;
// members outside the selected groups are not visited.
template <class Fn> void ForSelected(MotionOutput& d, const MotionOutput* s, bool rootMotion, bool human,
                                     const HumanPoseMask& mask, Fn fn) {
    if (GroupR(rootMotion, human, mask)) fn(d.m_DX, s ? &s->m_DX : nullptr);
    if (rootMotion) {
        fn(d.m_MotionX, s ? &s->m_MotionX : nullptr);
        fn(d.m_MotionStartX, s ? &s->m_MotionStartX : nullptr);
        fn(d.m_MotionStopX, s ? &s->m_MotionStopX : nullptr);
    }
    if (GroupF(human, mask)) {
        fn(d.m_PrevRootX, s ? &s->m_PrevRootX : nullptr);
        fn(d.m_PrevLeftFootX, s ? &s->m_PrevLeftFootX : nullptr);
        fn(d.m_PrevRightFootX, s ? &s->m_PrevRightFootX : nullptr);
    }
}

// Single curves of a consistent clip at one time, by the rule of SampleClipCurve: the stream is sought and the dense
// frame pair found at the first read that needs them, so several curves of one time cost one seek.
class CurveSampler {
public:
    // Clip and memory are held by reference and must outlive the sampler. Nothing else may seek
    // the same memory while it is in use, because m_Sought records that the cache already stands
    // at m_Time.
    CurveSampler(const Clip& clip, ClipMemory& memory, float time) : m_Clip(clip), m_Memory(memory), m_Time(time) {}

    // Curve numbers run through streamed, then dense, then constant curves, and index is reduced
    // by each group it passes. With 3 streamed and 2 dense curves, index 4 is dense curve 1 and
    // index 5 is constant 0. An index past the last constant reads as 0.
    float At(uint32_t index) {
        const uint32_t streamed = m_Memory.m_CacheCount;
        if (index < streamed) {
            if (!m_Sought) SeekStreamedClip(m_Clip.m_StreamedClip, m_Memory, m_Time);
            m_Sought = true;
            return CubicAt(&m_Memory.m_Cache[index * 5], m_Time);
        }
        index -= streamed;
        const DenseClip& dense = m_Clip.m_DenseClip;
        if (index < dense.m_CurveCount) {
            if (!DenseUsable(dense)) return 0.0f;
            // A null first pointer marks the frame pair as not yet found.
            if (m_Frames.first == nullptr) m_Frames = DenseFramesAt(dense, m_Time);
            const float a = m_Frames.first[index], b = m_Frames.second[index];
            return a + m_Frames.fraction * (b - a);
        }
        index -= dense.m_CurveCount;
        return index < m_Clip.m_ConstantClip.data.m_Count ? m_Clip.m_ConstantClip.data[index] : 0.0f;
    }

private:
    const Clip& m_Clip;
    ClipMemory& m_Memory;
    float m_Time;
    bool m_Sought = false;
    DenseFrames m_Frames{nullptr, nullptr, 0.0f};
};

// Seven curves of the muscle clip (a position and a rotation) at one time, each read by the single-curve rule. With
// `samples` (SampleClip's row at this very time), streamed and dense curves are read from the row instead.
xform SampleSevenCurves(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int first,
                        const float* samples = nullptr) {
    xform x;
    const Clip* curves = clip.m_Clip.Get();
    const bool consistent = curves != nullptr && IsClipConsistent(*curves);
    // Only streamed and dense curves are taken from the row. SampleClip writes no more than
    // m_ConstantCount constants, which can be fewer than the clip holds, so constants go through
    // the sampler.
    const uint32_t rowCurves = consistent ? memory.m_CacheCount + curves->m_DenseClip.m_CurveCount : 0;
    float v[7];
    if (!consistent) {
        // No clip reads as missing curves; a damaged one gives 0 for the curves it claims.
        for (int k = 0; k < 7; ++k) v[k] = k == 6 && (curves == nullptr || clip.m_IndexArray[first + k] < 0) ? 1.0f : 0.0f;
    } else {
        CurveSampler sampler(*curves, memory, time);
        for (int k = 0; k < 7; ++k) {
            const int32_t index = clip.m_IndexArray[first + k];
            // Entry 6 is the w of the rotation. A missing w reads as 1 and the other missing
            // curves as 0, so a transform with no curves at all is identity.
            if (index < 0) v[k] = k == 6 ? 1.0f : 0.0f;
            else if (samples != nullptr && uint32_t(index) < rowCurves) v[k] = samples[index];
            else v[k] = sampler.At(uint32_t(index));
        }
    }
    x.t = float4{v[0], v[1], v[2], 0};
    float4 q{v[3], v[4], v[5], v[6]};
    // Separately interpolated components do not give a unit rotation, hence the normalising. Four
    // zeros, as a damaged clip gives, have no direction and become identity.
    x.q = Dot4(q, q) > 0.0f ? Normalize4(q) : QuatIdentity();
    return x;
}

} // namespace

// Constant curves need no test here: CreateClipMemory caps their count and CurveSampler checks the
// index on each read.
bool IsClipConsistent(const Clip& clip) {
    // A streamed curve needs at least one five-word key; dense samples must cover every frame of every curve.
    if (clip.m_StreamedClip.curveCount > clip.m_StreamedClip.data.m_Count) return false;
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount > 0 && !DenseUsable(dense)) return false;
    return true;
}

// The result belongs to the caller and goes back through DestroyClipMemory with the same
// allocator. It fits only the clip it was made for, since the cache size and constant count come
// from that clip.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, Allocator& allocator) {
    auto* memory = new (allocator.Allocate(sizeof(ClipMemory), 16)) ClipMemory();
    if (!IsClipConsistent(clip)) return memory; // samples nothing
    const uint32_t s = clip.m_StreamedClip.curveCount;
    memory->m_CacheCount = s;
    if (s > 0) {
        memory->m_Cache = static_cast<float*>(allocator.Allocate(sizeof(float) * 5 * s, 16));
        // A streamed curve with no key read yet then evaluates to 0 instead of uninitialised
        // memory.
        for (uint32_t i = 0; i < 5 * s; ++i) memory->m_Cache[i] = 0.0f;
    }
    // Minus infinity lies before any finite time, so the first seek runs forward from the start of
    // the stream.
    memory->m_CacheTime = -std::numeric_limits<float>::infinity();
    const uint32_t fixed = s + clip.m_DenseClip.m_CurveCount;
    // The test before subtracting stops the unsigned difference from wrapping. With 4 streamed and
    // 3 dense curves, a total of 10 leaves room for 3 constants and a total of 5 for none; the
    // clip's own constant count caps it again.
    uint32_t constants = totalCurveCount > fixed ? totalCurveCount - fixed : 0;
    if (constants > clip.m_ConstantClip.data.m_Count) constants = clip.m_ConstantClip.data.m_Count;
    memory->m_ConstantCount = constants;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, Allocator& allocator) {
    if (memory == nullptr) return;
    // The cache pointer lives inside the memory block, so the cache has to be released first.
    allocator.Deallocate(memory->m_Cache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t count, Allocator& allocator) {
    auto* output = new (allocator.Allocate(sizeof(ClipOutput), 16)) ClipOutput();
    // With a count of zero no value array is allocated, so readers must go by m_Count.
    output->m_Count = count;
    if (count > 0) {
        output->m_Values = static_cast<float*>(allocator.Allocate(sizeof(float) * count, 16));
        for (uint32_t i = 0; i < count; ++i) output->m_Values[i] = 0.0f;
    }
    return output;
}

void DestroyClipOutput(ClipOutput* output, Allocator& allocator) {
    if (output == nullptr) return;
    allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

// Brings the cache to the state at `time` by applying each frame up to and including that time. A
// frame is its time, its key count and five words per key: curve number and four coefficients. A
// frame with 2 keys takes 2 + 10 = 12 words and moves the byte cursor by 48. A later key
// overwrites the curve's earlier one.
void SeekStreamedClip(const StreamedClip& clip, ClipMemory& memory, float time) {
    if (memory.m_CacheTime == time) return;
    // Frames can only be applied forward, so going back restarts at the first frame. Sampling in
    // falling time order therefore costs a replay each time.
    if (memory.m_CacheTime > time) {
        memory.m_CacheTime = -std::numeric_limits<float>::infinity();
        memory.m_Cursor = 0;
    }
    const uint32_t* words = clip.data.begin();
    const uint32_t wordCount = clip.data.m_Count;
    // The stream ends with a frame past every sampled time; the reader also stops at the end of the data, so a
    // stream without that frame cannot be read past.
    uint32_t w = memory.m_Cursor / 4;
    while (w + 2 <= wordCount) {
        const float frameTime = ReadWordAsFloat(words, w);
        if (!(frameTime <= time)) break;
        const uint32_t keys = words[w + 1];
        // The key count comes from the data, so it is widened before multiplying; a huge count
        // would otherwise wrap and pass the test.
        if (static_cast<uint64_t>(keys) * 5 > wordCount - w - 2) {
            w = wordCount; // truncated frame: nothing more to read
            break;
        }
        for (uint32_t k = 0; k < keys; ++k) {
            const uint32_t* key = &words[w + 2 + k * 5];
            // The curve number also comes from the data. A key for a curve beyond the cache is
            // skipped, as writing it would go past the allocation.
            if (key[0] >= memory.m_CacheCount) continue;
            float* entry = &memory.m_Cache[key[0] * 5];
            // The frame time becomes the zero point of the cubic, which CubicAt subtracts again.
            entry[0] = frameTime;
            for (int c = 0; c < 4; ++c) entry[1 + c] = ReadWordAsFloat(key, 1 + c);
        }
        w += 2 + keys * 5;
    }
    memory.m_Cursor = w * 4;
    memory.m_CacheTime = time;
}

// Writes the streamed values, then the dense ones, then the constants, packed without gaps, so p
// needs room for all three groups. A curve's place in the row is the index that m_IndexArray uses.
// An inconsistent clip leaves p as it was.
void SampleClip(const Clip& clip, float time, ClipMemory& memory, float* p) {
    if (!IsClipConsistent(clip)) return;
    const uint32_t s = memory.m_CacheCount;
    if (s > 0) {
        SeekStreamedClip(clip.m_StreamedClip, memory, time);
        for (uint32_t i = 0; i < s; ++i) p[i] = CubicAt(&memory.m_Cache[i * 5], time);
        p += s;
    }
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount > 0) {
        if (DenseUsable(dense)) {
            DenseRow(dense, time, p);
        } else {
            for (uint32_t j = 0; j < dense.m_CurveCount; ++j) p[j] = 0.0f;
        }
        p += dense.m_CurveCount;
    }
    for (uint32_t i = 0; i < memory.m_ConstantCount; ++i) p[i] = clip.m_ConstantClip.data[i];
}

float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t index) {
    if (!IsClipConsistent(clip)) return 0.0f;
    // A sampler per call still costs no repeated seek at an unchanged time, because
    // SeekStreamedClip returns at once when the cache already stands there.
    return CurveSampler(clip, memory, time).At(index);
}

// Counts all of the clip's constants, so it can exceed what SampleClip writes when the memory was
// created with a smaller total.
uint32_t ClipCurveCount(const ClipMuscleConstant& clip) {
    const Clip* c = clip.m_Clip.Get();
    if (c == nullptr || !IsClipConsistent(*c)) return 0;
    return c->m_StreamedClip.curveCount + c->m_DenseClip.m_CurveCount + c->m_ConstantClip.data.m_Count;
}

// Maps a position in cycles to seconds in the clip. For u = 2.25, offset 0.5, start 1 and stop 3,
// the sum 2.75 gives 2 cycles; looping gives n = 0.75 and time 2.5, reversed n = 0.25 and time
// 1.5. Without looping u is clamped to 1, giving time 3, and the offset affects only the cycle
// count.
float ComputeClipTime(float u, float start, float stop, float cycleOffset, bool loop, bool reverse,
                      float& outNormalized, float& outCycles) {
    float whole;
    const float f = std::modf(u + cycleOffset, &whole);
    outCycles = whole;
    float n = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    if (loop) n = f;
    // Reversal comes after wrapping and clamping, so it mirrors the position within the cycle and
    // leaves the cycle count alone.
    if (reverse) n = 1.0f - n;
    outNormalized = n;
    return start + (stop - start) * n;
}

// One bound curve among the seven is enough here, whereas the generic motion functions test only
// entry 0.
bool ClipHasMotionCurves(const ClipMuscleConstant& clip) {
    for (int k = 0; k < 7; ++k)
        if (clip.m_IndexArray[k] != -1) return true;
    return false;
}

xform ClipMotionXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time) {
    // m_IndexArray holds the motion node in entries 0 to 6, the body root in 7 to 13 and then
    // seven entries per goal, so goal 1 starts at entry 21.
    return SampleSevenCurves(clip, memory, time, 0);
}
xform ClipRootXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time) {
    return SampleSevenCurves(clip, memory, time, 7);
}
xform ClipGoalXAt(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int goal) {
    return SampleSevenCurves(clip, memory, time, 14 + 7 * goal);
}

namespace {

// Fills a pose from one float per muscle-clip entry; value(k, missing) reads entry k.
template <class Value> void HumanPoseFromEntries(HumanPose& pose, Value value) {
    // Sets position and rotation but not scale, so a goal keeps the scale the pose already had.
    // Only the root's scale is set here.
    auto readX = [&](xform& x, int first) {
        x.t = float4{value(first, 0), value(first + 1, 0), value(first + 2, 0), 0};
        float4 q{value(first + 3, 0), value(first + 4, 0), value(first + 5, 0), value(first + 6, 1)};
        x.q = Dot4(q, q) > 0.0f ? Normalize4(q) : QuatIdentity();
    };
    readX(pose.m_RootX, 7);
    pose.m_RootX.s = float4{1, 1, 1, 1};
    for (int g = 0; g < HumanPose::kGoalCount; ++g) readX(pose.m_GoalArray[g].m_X, 14 + 7 * g);
    // Body muscles start at entry 42, the left hand at 94 and the right hand at 114. These numbers
    // must stay in step with the layout of m_IndexArray.
    for (int i = 0; i < HumanPose::kDoFCount; ++i) pose.m_DoFArray[i] = value(42 + i, 0);
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        pose.m_LeftHandPose.m_DoFArray[i] = value(94 + i, 0);
        pose.m_RightHandPose.m_DoFArray[i] = value(114 + i, 0);
    }
}

} // namespace

// values is a row as SampleClip writes it. An entry that is unbound or points past count takes the
// missing value, so a short row yields a neutral part of the pose rather than a read past its end.
void HumanPoseFromClipValues(const ClipMuscleConstant& clip, const float* values, uint32_t count, HumanPose& pose) {
    HumanPoseFromEntries(pose, [&](int k, float missing) {
        int32_t index = clip.m_IndexArray[k];
        return index < 0 || static_cast<uint32_t>(index) >= count ? missing : values[index];
    });
}

// Builds the pose from the stored start value of each curve, so it needs neither sampling nor clip
// memory. With no deltas the count is 0 and every entry is missing, so the array is not read.
void HumanPoseFromClipStartValues(const ClipMuscleConstant& clip, HumanPose& pose) {
    const ValueDelta* deltas = clip.m_ValueArrayDelta.m_Data.Get();
    const uint32_t count = clip.m_ValueArrayDelta.m_Count;
    HumanPoseFromEntries(pose, [&](int k, float missing) {
        int32_t index = clip.m_IndexArray[k];
        return index < 0 || static_cast<uint32_t>(index) >= count ? missing : deltas[index].m_Start;
    });
}

void ResetMotionOutput(MotionOutput& m) {
    m = MotionOutput{};
}

// Members outside the selected groups keep what d already had.
void CopyMotionOutput(MotionOutput& d, const MotionOutput& s, bool rootMotion, bool human, const HumanPoseMask& mask) {
    ForSelected(d, &s, rootMotion, human, mask, [](xform& x, const xform* from) { x = *from; });
    if (GroupR(rootMotion, human, mask)) d.m_GravityWeight = s.m_GravityWeight;
}

// Builds a weighted sum, starting from zero rotations because they serve as accumulators. All
// seven transforms are cleared but only the selected groups are filled, so the others end with a
// zero rotation and must not be used as transforms.
void BlendMotionOutputs(MotionOutput& d, const MotionOutput* const* sources, const float* weights, uint32_t count,
                        bool rootMotion, bool human, const HumanPoseMask& mask) {
    const xform cleared{float4{0, 0, 0, 0}, float4{0, 0, 0, 0}, float4{1, 1, 1, 1}};
    d.m_DX = d.m_MotionX = d.m_MotionStartX = d.m_MotionStopX = cleared;
    d.m_PrevRootX = d.m_PrevLeftFootX = d.m_PrevRightFootX = cleared;
    d.m_GravityWeight = 0.0f;
    const bool r = GroupR(rootMotion, human, mask);
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const float w = weights[i];
        sum += w;
        ForSelected(d, sources[i], rootMotion, human, mask, [w](xform& x, const xform* s) {
            x.t = x.t + s->t * w;
            // q and -q are the same rotation, but summing opposite signs would cancel them out.
            // Each source is flipped to the side of the sum so far; the first meets a zero sum and
            // is taken as it is.
            x.q = x.q + (Dot4(x.q, s->q) < 0.0f ? s->q * -w : s->q * w);
        });
        if (r) d.m_GravityWeight += w * sources[i]->m_GravityWeight;
    }
    // Weight missing from 1 goes to the identity rotation. Weights 0.5 and 0.2 leave 0.3, which is
    // added to w before normalising; positions need no such step, as the identity position adds
    // nothing.
    float fill = 1.0f - sum;
    fill = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
    ForSelected(d, nullptr, rootMotion, human, mask, [fill](xform& x, const xform*) {
        float4 q = x.q + float4{0, 0, 0, fill};
        x.q = Dot4(q, q) > 0.0f ? Normalize4(q) : QuatIdentity();
    });
    // Unlike the transforms, the gravity weight is a true average: two sources of 1 weighted 0.5
    // and 0.2 give 0.7 / 0.7 = 1.
    if (r && sum > 0.0f) d.m_GravityWeight /= sum;
}

// Applies the weighted layer in the local space of d: its offset is scaled and turned by d before
// it is added. The position must come before the rotation, since it needs the rotation from before
// this layer.
void AddMotionOutputLayer(MotionOutput& d, const MotionOutput& s, float w, bool rootMotion, bool human,
                          const HumanPoseMask& mask) {
    ForSelected(d, &s, rootMotion, human, mask, [w](xform& x, const xform* src) {
        const float4 t = src->t * w;
        const float4 moved = QuatRotate(x.q, Mul(x.s, t));
        x.t = float4{x.t.x + moved.x, x.t.y + moved.y, x.t.z + moved.z, x.t.w};
        x.q = Normalize4(QuatMul(x.q, QuatWeight(src->q, w)));
    });
    if (GroupR(rootMotion, human, mask)) d.m_GravityWeight += w * s.m_GravityWeight;
}

void OverrideMotionOutputLayer(MotionOutput& d, const MotionOutput& s, float w, bool rootMotion, bool human,
                               const HumanPoseMask& mask) {
    // Full weight copies the source exactly instead of passing through the blend arithmetic.
    if (w >= 1.0f) {
        CopyMotionOutput(d, s, rootMotion, human, mask);
        return;
    }
    ForSelected(d, &s, rootMotion, human, mask, [w](xform& x, const xform* src) { x = BlendXform(x, *src, w); });
    if (GroupR(rootMotion, human, mask)) d.m_GravityWeight += (s.m_GravityWeight - d.m_GravityWeight) * w;
}

// samples must be the row taken at this same time; otherwise streamed and dense curves would come
// from one time and constants from another.
xform ClipMotionXFromSamples(const ClipMuscleConstant& clip, ClipMemory& memory, float time, const float* samples) {
    return SampleSevenCurves(clip, memory, time, 0, samples);
}

// Only entry 0 decides whether a generic clip has motion; without it the result is identity and
// the memory is not touched.
xform GenericClipPreviousMotionX(const ClipMuscleConstant& clip, const ClipMotionInput& input, ClipMemory& memory) {
    if (clip.m_IndexArray[0] == -1) return xform{};
    float np, wp;
    const float tp = ComputeClipTime(input.m_PreviousTime, clip.m_StartTime, clip.m_StopTime,
                                     clip.m_CycleOffset + input.m_CycleOffset, clip.m_LoopTime, input.m_Reverse, np, wp);
    return ClipMotionXAt(clip, memory, tp);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionOutput& output,
                               ClipMemory& memory) {
    if (clip.m_IndexArray[0] == -1) {
        // The overload resets the delta and the motion node for such a clip, so identity stands in
        // for both transforms.
        EvaluateGenericClipMotion(clip, input, xform{}, xform{}, output, memory);
        return;
    }
    float nc, wc;
    const float tc = ComputeClipTime(input.m_Time, clip.m_StartTime, clip.m_StopTime,
                                     clip.m_CycleOffset + input.m_CycleOffset, clip.m_LoopTime, input.m_Reverse, nc, wc);
    // The previous time first, then the current one: a streamed clip is sought forward, and the frame's row sampled
    // after this starts where the current time left the stream.
    const xform mp = GenericClipPreviousMotionX(clip, input, memory);
    const xform mcur = ClipMotionXAt(clip, memory, tc);
    EvaluateGenericClipMotion(clip, input, mp, mcur, output, memory);
}

namespace {

// The option flags and the start the projection reads, as ClipMotionEnds keeps them.
uint32_t MotionEndOptions(const ClipMuscleConstant& clip) {
    // Packs each flag into its own bit, so one comparison covers all six. A new option read by
    // ProjectMotion has to be added here, or kept ends would outlive a change of it.
    return uint32_t(clip.m_KeepOriginalOrientation) | uint32_t(clip.m_KeepOriginalPositionY) << 1 |
           uint32_t(clip.m_KeepOriginalPositionXZ) << 2 | uint32_t(clip.m_LoopBlendOrientation) << 3 |
           uint32_t(clip.m_LoopBlendPositionY) << 4 | uint32_t(clip.m_LoopBlendPositionXZ) << 5;
}

// Compares bytes rather than values, so a NaN equals itself. Equal values with different bits,
// such as 0 and -0, merely cause the ends to be made again.
bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// A motion node under the clip's root-motion options: its yaw only (after the start's, when the original
// orientation is kept), the orientation offset, the height and ground position kept or taken from the start, the
// loop blends from the projected start.
xform ProjectMotion(const ClipMuscleConstant& clip, const ClipMotionEnds& ends, const xform& x,
                    const xform* startProjected) {
    // startProjected is null while the start itself is projected, which turns the loop blends off
    // because there is nothing yet to blend to.
    const xform& start = clip.m_MotionStartX;
    xform r = x;
    r.q = Yaw(r.q);
    if (clip.m_KeepOriginalOrientation) r.q = QuatMul(QuatConj(ends.m_StartYaw), r.q);
    r.q = QuatMul(ends.m_Offset, r.q); // two unit rotations: the product is used as it is
    if (clip.m_LoopBlendOrientation && startProjected != nullptr) r.q = startProjected->q;
    // With a start height of 1, a level of 0.2 and a node at 1.5, the height becomes 1.5 - 1 + 0.2
    // = 0.7.
    if (clip.m_KeepOriginalPositionY) r.t.y -= start.t.y;
    r.t.y += clip.m_Level;
    // Replaces the height after the level was added; the projected start already contains the
    // level, so it is not counted twice.
    if (clip.m_LoopBlendPositionY && startProjected != nullptr) r.t.y = startProjected->t.y;
    if (clip.m_KeepOriginalPositionXZ) {
        r.t.x -= start.t.x;
        r.t.z -= start.t.z;
    }
    if (clip.m_LoopBlendPositionXZ && startProjected != nullptr) {
        r.t.x = startProjected->t.x;
        r.t.z = startProjected->t.z;
    }
    return r;
}

namespace {
// Half the offset angle, kept just inside a quarter turn so the tangent stays finite.
float4 OrientationOffset(float degrees) {
    // The factor turns degrees into radians. Normalising (0, tan h, 0, 1) gives (0, sin h, 0, cos
    // h), so 90 degrees has h near 0.785, tangent 1 and the rotation (0, 0.707, 0, 0.707).
    float h = 0.5f * (degrees * 0.01745329238474369f);
    const float limit = 1.5707954168319702f;
    h = h < -limit ? -limit : (h > limit ? limit : h);
    // NaN passes through the clamp, since both comparisons are false, and is caught here as the
    // one value unequal to itself. It then means no offset.
    if (!(h == h)) h = 0.0f;
    return Normalize4(float4{0, std::tan(h), 0, 1});
}
} // namespace

void MakeMotionEnds(const ClipMuscleConstant& clip, ClipMotionEnds& ends) {
    // The same offset rotation as the motion from the body root: a whole turn is nearly a half turn, not none.
    ends.m_Offset = OrientationOffset(clip.m_OrientationOffsetY);
    ends.m_StartYaw = Yaw(clip.m_MotionStartX.q);
    // The order matters: projecting the start reads the offset and start yaw set above, and
    // projecting the stop reads the projected start.
    ends.m_ProjectedStart = ProjectMotion(clip, ends, clip.m_MotionStartX, nullptr);
    ends.m_ProjectedStop = ProjectMotion(clip, ends, clip.m_MotionStopX, &ends.m_ProjectedStart);
}

// The kept ends when they came from the clip's present fields, else made again (and kept).
const ClipMotionEnds& MotionEndsOf(const ClipMuscleConstant& clip, ClipMotionEnds& ends) {
    // The key holds everything MakeMotionEnds reads from the clip: start, stop, offset angle,
    // level and option bits. Comparing values instead of the clip's address notices fields changed
    // in place.
    const uint32_t options = MotionEndOptions(clip);
    if (ends.m_Ready && ends.m_Options == options && SameBits(&ends.m_Start, &clip.m_MotionStartX, sizeof(xform)) &&
        SameBits(&ends.m_Stop, &clip.m_MotionStopX, sizeof(xform)) &&
        SameBits(&ends.m_OffsetY, &clip.m_OrientationOffsetY, sizeof(float)) &&
        SameBits(&ends.m_Level, &clip.m_Level, sizeof(float)))
        return ends;
    ends.m_Start = clip.m_MotionStartX;
    ends.m_Stop = clip.m_MotionStopX;
    ends.m_OffsetY = clip.m_OrientationOffsetY;
    ends.m_Level = clip.m_Level;
    ends.m_Options = options;
    MakeMotionEnds(clip, ends);
    ends.m_Ready = true;
    return ends;
}

// mp and mcur are the motion node at the previous and current times, not yet projected. The delta
// is the current node seen from the previous one. For a clip without motion only m_DX and
// m_MotionX are reset; the start and stop members stay as they were.
void EvaluateGenericClipMotionWithEnds(const ClipMuscleConstant& clip, const ClipMotionInput& input, const xform& mp,
                                       const xform& mcur, MotionOutput& output, const ClipMotionEnds& ends) {
    output.m_DX = xform{};
    output.m_MotionX = xform{};
    if (clip.m_IndexArray[0] == -1) return;
    const float c = clip.m_CycleOffset + input.m_CycleOffset;
    float nc, np, wc, wp;
    // Only the normalised positions are wanted; they show below whether the step crossed the loop
    // point.
    ComputeClipTime(input.m_Time, clip.m_StartTime, clip.m_StopTime, c, clip.m_LoopTime, input.m_Reverse, nc, wc);
    ComputeClipTime(input.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, c, clip.m_LoopTime, input.m_Reverse, np,
                    wp);
    const xform& s1 = ends.m_ProjectedStart;
    const xform& e1 = ends.m_ProjectedStop;
    const xform mp1 = ProjectMotion(clip, ends, mp, &s1);
    const xform mc1 = ProjectMotion(clip, ends, mcur, &s1);

    xform delta;
    if (!clip.m_LoopTime) {
        // When time stood still the delta stays identity, free of the rounding that an inverse
        // multiplied back would bring.
        if (input.m_Time != input.m_PreviousTime) delta = Compose(RigidInverse(mp1), mc1);
    } else {
        const float d = nc - np;
        // A jump of more than half a cycle is taken as a wrap, so a real step must stay within
        // half a cycle. A step of half a cycle or less is direct in either direction.
        if (std::fabs(d) <= 0.5f) {
            if (nc != np) delta = Compose(RigidInverse(mp1), mc1);
        } else if (d < 0.0f) {
            // Forward wrap, such as 0.9 to 0.1 with d = -0.8: the path runs from the previous node
            // to the end, then from the start to the current node.
            delta = Compose(Compose(Compose(RigidInverse(mp1), e1), RigidInverse(s1)), mc1);
        } else {
            // Backward wrap, such as 0.1 to 0.9: the path runs from the previous node back to the
            // start, then from the end to the current node.
            delta = Compose(Compose(Compose(RigidInverse(mp1), s1), RigidInverse(e1)), mc1);
        }
    }
    delta.s = float4{1, 1, 1, 1};
    output.m_DX = delta;
    output.m_MotionX = mc1;
    output.m_MotionStartX = s1;
    output.m_MotionStopX = e1;
}

} // namespace

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const xform& mp,
                               const xform& mcur, MotionOutput& output) {
    if (clip.m_IndexArray[0] == -1) {
        output.m_DX = xform{};
        output.m_MotionX = xform{};
        return;
    }
    // With no clip memory to keep them in, the projected ends are made anew on each call.
    ClipMotionEnds ends;
    MakeMotionEnds(clip, ends);
    EvaluateGenericClipMotionWithEnds(clip, input, mp, mcur, output, ends);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const xform& mp,
                               const xform& mcur, MotionOutput& output, ClipMemory& memory) {
    if (clip.m_IndexArray[0] == -1) {
        output.m_DX = xform{};
        output.m_MotionX = xform{};
        return;
    }
    EvaluateGenericClipMotionWithEnds(clip, input, mp, mcur, output, MotionEndsOf(clip, memory.m_MotionEnds));
}

namespace {

float BodyHeight(const ClipMuscleConstant& clip, const xform& root, const xform& leftFoot, const xform& rightFoot) {
    // Foot transforms are relative to the root, so they are multiplied by it before their heights
    // are compared. The lower foot gives the height.
    if (!clip.m_HeightFromFeet) return root.t.y;
    const float left = XformMul(root, leftFoot).t.y;
    const float right = XformMul(root, rightFoot).t.y;
    return left < right ? left : right;
}

xform MirrorFootX(const xform& x) {
    xform m = x;
    m.t.x = -m.t.x;
    // Negating y and z reflects the rotation across the plane x = 0, and the half turn about y
    // that follows sets the mirrored foot's own axes.
    m.q = QuatMul(float4{x.q.x, -x.q.y, -x.q.z, x.q.w}, float4{0, 1, 0, 0});
    return m;
}

} // namespace

// Derives a motion node from the body for clips without motion curves, using the same options as
// ProjectMotion but measured from m_StartX.
xform MotionFromBodyRoot(const ClipMuscleConstant& clip, const xform& root, const xform& leftFoot,
                         const xform& rightFoot) {
    const xform& start = clip.m_StartX;
    const float4 startYaw = Yaw(start.q);
    xform m;
    float4 yaw = clip.m_LoopBlendOrientation ? startYaw : Yaw(root.q);
    // All the factors turn about the vertical axis. When the orientation is loop blended as well,
    // yaw and start yaw cancel and only the offset remains.
    if (clip.m_KeepOriginalOrientation) yaw = QuatMul(yaw, QuatConj(startYaw));
    m.q = QuatMul(yaw, OrientationOffset(clip.m_OrientationOffsetY)); // two unit rotations, used as they come
    const float startHeight = BodyHeight(clip, start, clip.m_LeftFootStartX, clip.m_RightFootStartX);
    // With a start height of 1 and a body at 1.3, keeping the original height gives 0.3 plus the
    // level. If the height is also loop blended, the two start heights cancel and the level alone
    // is left.
    float y = clip.m_LoopBlendPositionY ? startHeight : BodyHeight(clip, root, leftFoot, rightFoot);
    if (clip.m_KeepOriginalPositionY) y -= startHeight;
    y += clip.m_Level;
    float x = clip.m_LoopBlendPositionXZ ? start.t.x : root.t.x;
    float z = clip.m_LoopBlendPositionXZ ? start.t.z : root.t.z;
    if (clip.m_KeepOriginalPositionXZ) {
        x -= start.t.x;
        z -= start.t.z;
    }
    m.t = float4{x, y, z, 0};
    return m;
}

// Must run before EvaluateHumanClip, which reads these three members as its previous state. They
// are stored here as sampled, with the feet still relative to the root.
void ClipPreviousRootAndFeet(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionOutput& output,
                             ClipMemory& memory) {
    float np, wp;
    const float tp = ComputeClipTime(input.m_PreviousTime, clip.m_StartTime, clip.m_StopTime,
                                     clip.m_CycleOffset + input.m_CycleOffset, clip.m_LoopTime, input.m_Reverse, np,
                                     wp);
    output.m_PrevRootX = ClipRootXAt(clip, memory, tp);
    output.m_PrevLeftFootX = ClipGoalXAt(clip, memory, tp, 0);
    output.m_PrevRightFootX = ClipGoalXAt(clip, memory, tp, 1);
}

// values is the row at the current time, while output holds the previous root and feet as
// ClipPreviousRootAndFeet left them. The previous feet are replaced by ones relative to the
// previous motion node, so a second call needs them sampled again.
void EvaluateHumanClip(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                       uint32_t count, MotionOutput& output, HumanPose& pose, ClipMemory& memory) {
    const float c = clip.m_CycleOffset + input.m_CycleOffset;
    float nc, np, wc, wp;
    const float tc = ComputeClipTime(input.m_Time, clip.m_StartTime, clip.m_StopTime, c, clip.m_LoopTime,
                                     input.m_Reverse, nc, wc);
    const float tp = ComputeClipTime(input.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, c, clip.m_LoopTime,
                                     input.m_Reverse, np, wp);
    const bool curves = ClipHasMotionCurves(clip);
    // A mirrored input playing a mirrored clip cancels out, hence the inequality.
    const bool mirrored = input.m_Mirror != clip.m_Mirror;
    const bool loopPose = clip.m_LoopTime && clip.m_LoopBlend;

    HumanPoseFromClipValues(clip, values, count, pose);
    // Taken as a copy because pose.m_RootX is overwritten below.
    const xform root = pose.m_RootX;
    const HumanPose& delta = clip.m_DeltaPose;
    const xform& startX = clip.m_StartX;

    xform mc, mp, ms, me;
    if (curves) {
        mc = ClipMotionXAt(clip, memory, tc);
        mp = ClipMotionXAt(clip, memory, tp);
        ms = clip.m_MotionStartX;
        me = clip.m_MotionStopX;
    } else {
        mc = MotionFromBodyRoot(clip, root, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
        mp = MotionFromBodyRoot(clip, output.m_PrevRootX, output.m_PrevLeftFootX, output.m_PrevRightFootX);
        ms = MotionFromBodyRoot(clip, startX, clip.m_LeftFootStartX, clip.m_RightFootStartX);
        // The delta pose leads from the clip's end to its start, so multiplying the start by the
        // inverse delta gives the transforms at the end.
        me = MotionFromBodyRoot(clip, XformMul(startX, XformInverse(delta.m_RootX)),
                                XformMul(clip.m_LeftFootStartX, XformInverse(delta.m_GoalArray[0].m_X)),
                                XformMul(clip.m_RightFootStartX, XformInverse(delta.m_GoalArray[1].m_X)));
    }

    // Body, goals and previous feet in clip space; the loop pose spreads the difference between the clip's end and
    // its start (carried by the cycle's motion) over the cycle.
    xform body = root, previousBody = output.m_PrevRootX;
    xform goals[HumanPose::kGoalCount];
    xform previousLeft, previousRight;
    if (loopPose) {
        // At the end of the cycle the root times the delta is startX, so body becomes me *
        // inverse(ms) * startX: the start pose carried along by one cycle of motion. Relative to
        // the motion node at me, that is the same pose the next cycle begins with.
        const xform k = XformMul(XformMul(XformMul(XformMul(delta.m_RootX, XformInverse(startX)), me),
                                          XformInverse(ms)),
                                 startX);
        // The correction grows with the cycle: none at nc = 0, a quarter at 0.25 and the whole at
        // 1.
        body = XformMul(root, WeightXform(k, nc));
        for (int g = 0; g < HumanPose::kGoalCount; ++g)
            goals[g] = XformMul(XformMul(body, pose.m_GoalArray[g].m_X), WeightXform(delta.m_GoalArray[g].m_X, nc));
        HumanPose weighted;
        WeightHumanPose(weighted, delta, nc);
        AddHumanPose(pose, pose, weighted); // muscles; root and goals are replaced below
        // The previous state is corrected at np, not nc, so it matches what the earlier time would
        // have given.
        previousBody = XformMul(output.m_PrevRootX, WeightXform(k, np));
        previousLeft = XformMul(XformMul(previousBody, output.m_PrevLeftFootX), WeightXform(delta.m_GoalArray[0].m_X, np));
        previousRight =
            XformMul(XformMul(previousBody, output.m_PrevRightFootX), WeightXform(delta.m_GoalArray[1].m_X, np));
    } else {
        for (int g = 0; g < HumanPose::kGoalCount; ++g) goals[g] = XformMul(root, pose.m_GoalArray[g].m_X);
        previousLeft = XformMul(previousBody, output.m_PrevLeftFootX);
        previousRight = XformMul(previousBody, output.m_PrevRightFootX);
    }

    // Body and goals are expressed relative to the current motion node, which takes the travel out
    // of the pose; that travel is reported in m_DX instead.
    const xform toMotion = XformInverse(mc);
    pose.m_RootX = XformMul(toMotion, body);
    for (int g = 0; g < HumanPose::kGoalCount; ++g) {
        pose.m_GoalArray[g].m_X = XformMul(toMotion, goals[g]);
        // Reading the entries left the goals' scale unset and the products carry it along, so it
        // is put back to one.
        pose.m_GoalArray[g].m_X.s = float4{1, 1, 1, 1};
    }
    // The previous feet are measured from the previous motion node, not the current one.
    const xform toPrevious = XformInverse(mp);
    output.m_PrevLeftFootX = XformMul(toPrevious, previousLeft);
    output.m_PrevRightFootX = XformMul(toPrevious, previousRight);

    xform dx;
    if (!clip.m_LoopTime) {
        if (input.m_Time != input.m_PreviousTime) dx = XformMul(toPrevious, mc);
    } else {
        // The same wrap rule as for generic clips: 0.9 to 0.1 passes through the end and start,
        // and 0.1 to 0.9 passes them in the opposite order.
        const float d = std::fabs(nc - np);
        if (d <= 0.5f) {
            if (nc != np) dx = XformMul(toPrevious, mc);
        } else if (nc < np) {
            dx = XformMul(XformMul(XformMul(toPrevious, me), XformInverse(ms)), mc);
        } else {
            dx = XformMul(XformMul(XformMul(toPrevious, ms), XformInverse(me)), mc);
        }
    }

    if (mirrored) {
        // Reflecting across the plane x = 0 reverses sideways travel and the turns about y and z,
        // while a turn about x keeps its sign.
        dx.t.x = -dx.t.x;
        dx.q.y = -dx.q.y;
        dx.q.z = -dx.q.z;
        MirrorHumanPose(pose);
        // The left foot is saved first because mirroring also swaps the sides, and the next line
        // overwrites it.
        const xform left = output.m_PrevLeftFootX;
        output.m_PrevLeftFootX = MirrorFootX(output.m_PrevRightFootX);
        output.m_PrevRightFootX = MirrorFootX(left);
    }
    output.m_DX = dx;
    output.m_MotionX = mc;
}

} // namespace kinetra
