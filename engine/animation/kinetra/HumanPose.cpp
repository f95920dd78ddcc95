/*
 * Works on muscle-space poses part by part: clears, copies, mirrors, weights, differences and
 * blends the root, the goal transforms and the body and hand muscles. Muscles combine as plain
 * floats, while the root and goals combine as transforms, where order matters. SubtractHumanPose
 * yields a delta that AddHumanPose or AddHumanPoseWeighted puts back on the right of a base pose.
 * Nothing is held between calls, and apart from InitHumanPose no operation writes the look-at
 * fields.
 */
#include "engine/animation/kinetra/HumanPose.h"

#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

namespace {

constexpr uint32_t kMaskLeftHandBit = 57;
constexpr uint32_t kMaskRightHandBit = 58;
constexpr uint32_t kMaskGoalBit = 53;

xform* GoalX(HumanPose& pose, int g) { return &pose.m_GoalArray[g].m_X; }

// At weight 1 or more the source is taken as it is, so the result is bit-exact, does not
// overshoot, and a non-finite old value cannot leak through a zero factor.
void MixMuscles(float* d, const float* s, int count, float w) {
    for (int i = 0; i < count; ++i) d[i] = w >= 1.0f ? s[i] : w * s[i] + (1.0f - w) * d[i];
}

bool IsFullMask(const HumanPoseMask& mask) {
    HumanPoseMask full = FullHumanPoseMask();
    return mask.word0 == full.word0 && mask.word1 == full.word1;
}

// The transform r for which XformMul(b, r) gives back a when b has unit scale. The offset is
// turned into b's frame: with a at x = 3, b at x = 1 and b turned 90 degrees about y, the
// difference (2, 0, 0) becomes (0, 0, 2). Scale is dropped to 1.
xform Relative(const xform& a, const xform& b) {
    xform r;
    float4 d = a.t - b.t;
    r.t = QuatRotate(QuatConj(b.q), d);
    r.q = Normalize4(QuatMul(QuatConj(b.q), a.q));
    r.s = float4{1, 1, 1, 1};
    return r;
}

// Reflects across the plane x = 0: the position flips along x, and a rotation keeps its x and w
// while y and z change sign.
xform MirrorX(const xform& x) {
    xform m = x;
    m.t.x = -m.t.x;
    m.q.y = -m.q.y;
    m.q.z = -m.q.z;
    return m;
}

} // namespace

void InitHandPose(HandPose& hand) {
    hand.m_GrabX = xform{};
    for (float& v : hand.m_DoFArray) v = 0.0f;
    hand.m_Override = hand.m_CloseOpen = hand.m_InOut = hand.m_Grab = 0.0f;
}

void InitHumanPose(HumanPose& pose) {
    pose.m_RootX = xform{};
    pose.m_LookAtPosition = float4{0, 0, 0, 0};
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray) goal = HumanGoal{};
    InitHandPose(pose.m_LeftHandPose);
    InitHandPose(pose.m_RightHandPose);
    for (float& v : pose.m_DoFArray) v = 0.0f;
}

// Narrower than InitHumanPose: look-at, the goals' other fields and the hands' grab and override
// values keep what they held.
void ResetHumanPose(HumanPose& pose) {
    pose.m_RootX = xform{};
    for (HumanGoal& goal : pose.m_GoalArray) goal.m_X = xform{};
    for (float& v : pose.m_DoFArray) v = 0.0f;
    for (float& v : pose.m_LeftHandPose.m_DoFArray) v = 0.0f;
    for (float& v : pose.m_RightHandPose.m_DoFArray) v = 0.0f;
}

void CopyHandPoseMuscles(const HandPose& source, HandPose& destination) {
    for (int i = 0; i < HandPose::kDoFCount; ++i) destination.m_DoFArray[i] = source.m_DoFArray[i];
}

void CopyHumanPose(HumanPose& d, const HumanPose& s, bool musclesOnly) {
    for (int i = 0; i < HumanPose::kDoFCount; ++i) d.m_DoFArray[i] = s.m_DoFArray[i];
    CopyHandPoseMuscles(s.m_LeftHandPose, d.m_LeftHandPose);
    CopyHandPoseMuscles(s.m_RightHandPose, d.m_RightHandPose);
    if (musclesOnly) return;
    d.m_RootX = s.m_RootX;
    for (int g = 0; g < HumanPose::kGoalCount; ++g) d.m_GoalArray[g].m_X = s.m_GoalArray[g].m_X;
}

// Parts outside the mask are cleared to zero or identity, not left as they were; OverrideHumanPose
// is the one that keeps them.
void CopyHumanPoseMasked(HumanPose& d, const HumanPose& s, const HumanPoseMask& mask) {
    if (IsFullMask(mask)) {
        CopyHumanPose(d, s, false);
        return;
    }
    // Bit 0 belongs to the root, so muscle i is tested at bit i + 1.
    for (int i = 0; i < HumanPose::kDoFCount; ++i) d.m_DoFArray[i] = mask.Test(i + 1) ? s.m_DoFArray[i] : 0.0f;
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        d.m_LeftHandPose.m_DoFArray[i] = mask.Test(kMaskLeftHandBit) ? s.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        d.m_RightHandPose.m_DoFArray[i] = mask.Test(kMaskRightHandBit) ? s.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        d.m_GoalArray[g].m_X = mask.Test(kMaskGoalBit + g) ? s.m_GoalArray[g].m_X : xform{};
    d.m_RootX = mask.Test(0) ? s.m_RootX : xform{};
}

// Here a is the base and b the delta applied in a's frame, so swapping them changes the root and
// goals. Each part is read before it is written, so out may be a or b.
void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b) {
    out.m_RootX = XformMul(a.m_RootX, b.m_RootX);
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        out.m_GoalArray[g].m_X = XformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) out.m_DoFArray[i] = a.m_DoFArray[i] + b.m_DoFArray[i];
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        out.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] + b.m_LeftHandPose.m_DoFArray[i];
        out.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] + b.m_RightHandPose.m_DoFArray[i];
    }
}

void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b) {
    out.m_RootX = Relative(a.m_RootX, b.m_RootX);
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        out.m_GoalArray[g].m_X = Relative(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) out.m_DoFArray[i] = a.m_DoFArray[i] - b.m_DoFArray[i];
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        out.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] - b.m_LeftHandPose.m_DoFArray[i];
        out.m_RightHandPose.m_DoFArray[i] = a.m_RightHandPose.m_DoFArray[i] - b.m_RightHandPose.m_DoFArray[i];
    }
}

// Scales a delta towards no change, with unit scale in the result. Only the quaternion's vector
// part is scaled, so the angle is not linear in w: a 90 degree turn at w = 0.5 has half-angle
// tangent 0.5, which is about 53 degrees.
xform WeightXform(const xform& x, float w) {
    xform r;
    r.t = x.t * w;
    r.q = QuatWeight(x.q, w);
    r.s = float4{1, 1, 1, 1};
    return r;
}

xform BlendXform(const xform& a, const xform& b, float w) {
    xform r;
    r.t = a.t + (b.t - a.t) * w;
    r.q = QuatNLerp(a.q, b.q, w);
    r.s = a.s + (b.s - a.s) * w;
    return r;
}

void WeightHumanPose(HumanPose& out, const HumanPose& s, float w) {
    out.m_RootX = WeightXform(s.m_RootX, w);
    for (int g = 0; g < HumanPose::kGoalCount; ++g) out.m_GoalArray[g].m_X = WeightXform(s.m_GoalArray[g].m_X, w);
    for (int i = 0; i < HumanPose::kDoFCount; ++i) out.m_DoFArray[i] = s.m_DoFArray[i] * w;
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        out.m_LeftHandPose.m_DoFArray[i] = s.m_LeftHandPose.m_DoFArray[i] * w;
        out.m_RightHandPose.m_DoFArray[i] = s.m_RightHandPose.m_DoFArray[i] * w;
    }
}

void MirrorHumanPose(HumanPose& pose) {
    // The first 18 muscles have no left or right twin, so they mirror in place: -1 marks those
    // that change direction.
    static const float kMirrorSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 18; ++i) pose.m_DoFArray[i] *= kMirrorSigns[i];
    // Paired muscles swap sides without a sign change: 18..25 with 26..33 here, then 34..42 with
    // 43..51 below.
    for (int i = 0; i < 8; ++i) {
        float t = pose.m_DoFArray[18 + i];
        pose.m_DoFArray[18 + i] = pose.m_DoFArray[26 + i];
        pose.m_DoFArray[26 + i] = t;
    }
    for (int i = 0; i < 9; ++i) {
        float t = pose.m_DoFArray[34 + i];
        pose.m_DoFArray[34 + i] = pose.m_DoFArray[43 + i];
        pose.m_DoFArray[43 + i] = t;
    }
    xform g0 = *GoalX(pose, 0), g2 = *GoalX(pose, 2);
    *GoalX(pose, 0) = *GoalX(pose, 1);
    *GoalX(pose, 1) = g0;
    *GoalX(pose, 2) = *GoalX(pose, 3);
    *GoalX(pose, 3) = g2;
    // Runs after the swap, so each goal reflects its counterpart's transform. The extra half turn,
    // about the goal's own y for feet and z for hands, is multiplied on the right; reflected, it
    // becomes its own inverse, so mirroring twice restores the rotation.
    for (int g = 0; g < HumanPose::kGoalCount; ++g) {
        xform m = MirrorX(*GoalX(pose, g));
        m.q = QuatMul(m.q, g < 2 ? float4{0, 1, 0, 0} : float4{0, 0, 1, 0});
        *GoalX(pose, g) = m;
    }
    pose.m_RootX = MirrorX(pose.m_RootX);
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        float t = pose.m_LeftHandPose.m_DoFArray[i];
        pose.m_LeftHandPose.m_DoFArray[i] = pose.m_RightHandPose.m_DoFArray[i];
        pose.m_RightHandPose.m_DoFArray[i] = t;
    }
}

// Weights are used as given, not normalised. Muscles and translations simply sum, so a total below
// 1 draws them towards zero. Each output part depends only on the same part of the inputs, so out
// may also be one of the poses.
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, uint32_t count) {
    float total = 0.0f;
    for (uint32_t k = 0; k < count; ++k) total += weights[k];
    // The share rotations give to identity: weights 0.5 and 0.25 leave 0.25, while a total of 1 or
    // more leaves none.
    float rest = 1.0f - total;
    rest = rest < 0.0f ? 0.0f : (rest > 1.0f ? 1.0f : rest);

    auto blendX = [&](auto get) {
        xform sum;
        sum.t = sum.q = sum.s = float4{0, 0, 0, 0};
        for (uint32_t k = 0; k < count; ++k) {
            const xform& x = get(*poses[k]);
            sum.t = sum.t + x.t * weights[k];
            sum.s = sum.s + x.s * weights[k];
            // q and -q are the same rotation, so each one is flipped to the side of the running
            // sum; otherwise two equal rotations could cancel out.
            sum.q = sum.q + (Dot4(sum.q, x.q) < 0.0f ? x.q * -weights[k] : x.q * weights[k]);
        }
        const float4 identity{0, 0, 0, 1};
        sum.q = sum.q + (Dot4(sum.q, identity) < 0.0f ? identity * -rest : identity * rest);
        // A sum of zero length has no direction to normalise, so it becomes identity.
        sum.q = Dot4(sum.q, sum.q) > 0.0f ? Normalize4(sum.q) : identity;
        return sum;
    };
    out.m_RootX = blendX([](const HumanPose& p) -> const xform& { return p.m_RootX; });
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        out.m_GoalArray[g].m_X = blendX([g](const HumanPose& p) -> const xform& { return p.m_GoalArray[g].m_X; });
    for (int i = 0; i < HumanPose::kDoFCount; ++i) {
        float sum = 0.0f;
        for (uint32_t k = 0; k < count; ++k) sum += poses[k]->m_DoFArray[i] * weights[k];
        out.m_DoFArray[i] = sum;
    }
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        float l = 0.0f, r = 0.0f;
        for (uint32_t k = 0; k < count; ++k) {
            l += poses[k]->m_LeftHandPose.m_DoFArray[i] * weights[k];
            r += poses[k]->m_RightHandPose.m_DoFArray[i] * weights[k];
        }
        out.m_LeftHandPose.m_DoFArray[i] = l;
        out.m_RightHandPose.m_DoFArray[i] = r;
    }
}

void OverrideHumanPose(HumanPose& d, const HumanPose& s, float w, const HumanPoseMask& mask) {
    // Written as a negated test so that a NaN weight also leaves d untouched.
    if (!(w > 0.0f)) return;
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        if (mask.Test(i + 1)) MixMuscles(&d.m_DoFArray[i], &s.m_DoFArray[i], 1, w);
    if (mask.Test(kMaskLeftHandBit))
        MixMuscles(d.m_LeftHandPose.m_DoFArray, s.m_LeftHandPose.m_DoFArray, HandPose::kDoFCount, w);
    if (mask.Test(kMaskRightHandBit))
        MixMuscles(d.m_RightHandPose.m_DoFArray, s.m_RightHandPose.m_DoFArray, HandPose::kDoFCount, w);
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        if (mask.Test(kMaskGoalBit + g))
            d.m_GoalArray[g].m_X =
                w >= 1.0f ? s.m_GoalArray[g].m_X : BlendXform(d.m_GoalArray[g].m_X, s.m_GoalArray[g].m_X, w);
    if (mask.Test(0)) d.m_RootX = w >= 1.0f ? s.m_RootX : BlendXform(d.m_RootX, s.m_RootX, w);
}

// Layers s as a delta on d, in the same order as AddHumanPose. The weight has no upper limit here,
// so above 1 the delta is exaggerated; d's scale stays, since the weighted delta has unit scale.
void AddHumanPoseWeighted(HumanPose& d, const HumanPose& s, float w, const HumanPoseMask& mask) {
    if (!(w > 0.0f)) return;
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        if (mask.Test(i + 1)) d.m_DoFArray[i] += w * s.m_DoFArray[i];
    for (int i = 0; i < HandPose::kDoFCount; ++i) {
        if (mask.Test(kMaskLeftHandBit)) d.m_LeftHandPose.m_DoFArray[i] += w * s.m_LeftHandPose.m_DoFArray[i];
        if (mask.Test(kMaskRightHandBit)) d.m_RightHandPose.m_DoFArray[i] += w * s.m_RightHandPose.m_DoFArray[i];
    }
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        if (mask.Test(kMaskGoalBit + g))
            d.m_GoalArray[g].m_X = XformMul(d.m_GoalArray[g].m_X, WeightXform(s.m_GoalArray[g].m_X, w));
    if (mask.Test(0)) d.m_RootX = XformMul(d.m_RootX, WeightXform(s.m_RootX, w));
}

bool HumanPoseMaskHasLegs(const HumanPoseMask& mask) {
    // Bits 19..34 are muscles 18..33, the first two blocks that MirrorHumanPose swaps; one missing
    // bit is enough to fail.
    for (uint32_t bit = 19; bit <= 34; ++bit)
        if (!mask.Test(bit)) return false;
    return true;
}

// Bits 0..58 set: 32 in the first word and 27 in the second. Higher bits must stay clear, because
// the full-copy shortcut compares both words exactly.
HumanPoseMask FullHumanPoseMask() { return HumanPoseMask{0xFFFFFFFFu, (1u << 27) - 1u}; }

// Constant unit quaternions, scalar last. Both feet share a 120 degree turn about (1, -1, 1); goal
// 2 gets a half turn about the x-z diagonal, and any other value a 90 degree turn about y.
float4 GoalRotationOffset(int goal) {
    const float h = 0.707107f;
    switch (goal) {
    case 0:
    case 1: return {0.5f, -0.5f, 0.5f, 0.5f};
    case 2: return {h, 0, h, 0};
    default: return {0, h, 0, h};
    }
}

} // namespace kinetra
