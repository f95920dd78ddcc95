/*
 * Bends a finished human pose so that gaze, feet and hands reach their goals. SolveHumanIK works
 * in a fixed order: look-at turns from the spine up to the eyes, then the position goals of the
 * four limbs, then their rotation goals. Local is the result, global is brought up to date chain
 * by chain, and scratch holds short chains measured from a parent set to identity. FootPass
 * changes goals the solver reads and so belongs before it, while the twist functions move roll
 * along a limb without changing the child's overall rotation.
 */
#include "engine/animation/kinetra/HumanIK.h"

#include <cmath>

#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

// Rows follow the goal order: left foot, right foot, left hand, right hand. Column 0 is the bone
// that takes the goal rotation; columns 1 to 3 are the top, middle and end of the limb.
const int32_t kLimbTable[4][4] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                  {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                  {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                  {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

namespace {

float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; } // NaN gives 0

// A quaternion whose length vanished (opposite or zero-length directions) stands for no turn.
float4 NormalizeOrIdentity(const float4& q) {
    // The limit is on the squared length, so anything shorter than about 1e-10 counts as vanished;
    // an infinite or NaN length does too.
    const float d = Dot4(q, q);
    return d > 1e-20f && std::isfinite(d) ? Normalize4(q) : QuatIdentity();
}

// Rotation of v by a quaternion that need not be unit (the cone clamp relies on this exact form).
float4 RotateAny(const float4& q, const float4& v) {
    // Computes 2(q.v)q + (2w*w - 1)v + 2w(q x v), which for a unit q is the usual rotation. Any
    // other q also changes the length of v.
    const float4 c = Cross3(q, v);
    const float k = 2.0f * Dot3(q, v), s = 2.0f * q.w * q.w - 1.0f, m = 2.0f * q.w;
    return float4{k * q.x + s * v.x + m * c.x, k * q.y + s * v.y + m * c.y, k * q.z + s * v.z + m * c.z, 0};
}

// Shortest turn from u to v, neither of which need be unit. Adding the product of the lengths to w
// halves the angle: x to y gives (0, 0, 1, 1), which normalises to 90 degrees about z. Exactly
// opposite vectors cancel to zero and give no turn.
float4 ArcOrIdentity(const float4& u, const float4& v) {
    const float uu = Dot3(u, u), vv = Dot3(v, v);
    const float lengths = uu * vv > 0.0f ? std::sqrt(uu * vv) : 0.0f;
    const float4 c = Cross3(u, v);
    return NormalizeOrIdentity(float4{c.x, c.y, c.z, lengths + Dot3(u, v)});
}

int32_t NodeOf(const Human& human, int32_t bone) { return human.m_HumanBoneIndex[bone]; }

bool HasAxes(const Skeleton& skeleton, int32_t node) {
    return node >= 0 && static_cast<uint32_t>(node) < skeleton.m_Count && skeleton.m_Node.Get()[node].m_AxesId >= 0;
}

int32_t ParentOfNode(const Skeleton& skeleton, int32_t node) { return skeleton.m_Node.Get()[node].m_ParentId; }

// The axes frame of a human-skeleton node in the global pose.
float4 FrameOf(const Human& human, const SkeletonPose& global, int32_t node) {
    return ApplyAxesPostRotation(human, node, global[node].q);
}

// The local rotation a node has when all its axis angles are 0. The node must have axes.
float4 ZeroRotation(const Skeleton& skeleton, int32_t node) {
    const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node.Get()[node].m_AxesId];
    return Normalize4(QuatMul(axes.m_PreQ, QuatConj(axes.m_PostQ)));
}


void ApplyDelta(const Skeleton& skeleton, const float4& delta, int32_t node, SkeletonPose& local,
                SkeletonPose& global) {
    // Delta multiplies from the left, so it turns the node about global axes. Only this node is
    // updated; the global transforms of its descendants are out of date until their chain is
    // recomputed.
    global[node].q = Normalize4(QuatMul(delta, global[node].q));
    ComputeLocalChainQ(skeleton, global, local, node, node);
}

// Where the head looks from: between the eyes when both exist, else the head itself.
float4 LookOrigin(const Human& human, const SkeletonPose& global) {
    const int32_t head = NodeOf(human, kHead);
    const int32_t left = NodeOf(human, kLeftEye), right = NodeOf(human, kRightEye);
    const SkeletonPose* pose = human.m_SkeletonPose.Get();
    if (left < 0 || right < 0 || pose == nullptr) return global[head].t;
    // The eye offsets come from the human's stored pose, not the animated one, so eye animation
    // does not move the point the head aims from.
    const float4 p = ((*pose)[left].t + (*pose)[right].t) * 0.5f;
    return global[head].t + QuatRotate(global[head].q, Mul(global[head].s, p));
}

bool LimbMapped(const Human& human, const Skeleton& skeleton, int goal) {
    for (int k = 1; k < 4; ++k) {
        const int32_t node = NodeOf(human, kLimbTable[goal][k]);
        // Node 0 is refused as well as -1, since a limb joint needs a parent.
        if (node <= 0 || static_cast<uint32_t>(node) >= skeleton.m_Count) return false;
    }
    return true;
}

} // namespace

// Side 1 is the left foot and any other value the right. Both weights become 1, so the solver
// follows this goal completely.
void FootPass(int side, const Human& human, const xform& avatarX, HumanPose& pose) {
    HumanGoal& goal = pose.m_GoalArray[side == 1 ? 0 : 1];
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float spacing = human.m_Scale * human.m_FeetSpacing;
    // Moves the foot outwards along the goal's own z axis. With scale 1, spacing 0.1 and no
    // rotation, the left goal shifts by -0.1 and the right by +0.1. Clearing y afterwards keeps
    // the spacing from raising or lowering a tilted foot.
    float4 o = QuatRotate(goal.m_X.q, float4{0, 0, side == 1 ? -spacing : spacing, 0});
    o.y = 0.0f;
    goal.m_X.t = goal.m_X.t + Mul(avatarX.s, o);
}

// Keeps the given share of a bone's twist (its x angle) and lets the child absorb the rest. A
// twist of 0.8 with share 0.5 leaves 0.4 on the bone. The child's rotation relative to the bone's
// parent is saved first and restored last, so what hangs from it keeps its orientation.
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t bone, int32_t child,
                     float share) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t b = NodeOf(human, bone), c = NodeOf(human, child);
    if (!HasAxes(skeleton, b) || c < 0 || ParentOfNode(skeleton, b) < 0) return;
    const int32_t p = ParentOfNode(skeleton, b);
    // With the parent at identity the chain is measured relative to it, so no valid global pose is
    // needed.
    scratch[p].q = QuatIdentity();
    ComputeGlobalChainQ(skeleton, local, scratch, c, b);
    const float4 r = scratch[c].q;
    const float4 q0 = local[b].q;
    float4 angles;
    RotationToAxes(angles, skeleton, local, b);
    angles.x *= share;
    AxesToRotation(skeleton, local, angles, b);
    RealignBoneAxis(skeleton, q0, local[b].q, b);
    ComputeGlobalChainQ(skeleton, local, scratch, c, b);
    scratch[c].q = r;
    ComputeLocalChainQ(skeleton, scratch, local, c, c);
}

void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch) {
    // In each limb the lower bone goes first. In the opposite order, twist passed down from the
    // upper bone would be divided again and partly leak into the hand or foot.
    DistributeTwist(human, local, scratch, kLeftLowerArm, kLeftHand, human.m_ForeArmTwist);
    DistributeTwist(human, local, scratch, kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist);
    DistributeTwist(human, local, scratch, kRightLowerArm, kRightHand, human.m_ForeArmTwist);
    DistributeTwist(human, local, scratch, kRightUpperArm, kRightLowerArm, human.m_ArmTwist);
    DistributeTwist(human, local, scratch, kLeftLowerLeg, kLeftFoot, human.m_LegTwist);
    DistributeTwist(human, local, scratch, kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist);
    DistributeTwist(human, local, scratch, kRightLowerLeg, kRightFoot, human.m_LegTwist);
    DistributeTwist(human, local, scratch, kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist);
}

// Lets the middle bone take on the roll of the end bone, so that a turned hand also turns the
// forearm. The end's rotation relative to the middle's parent, r, is the same before and after.
void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                      int32_t endBone) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t m = NodeOf(human, middleBone), e = NodeOf(human, endBone);
    if (!HasAxes(skeleton, m) || !HasAxes(skeleton, e) || ParentOfNode(skeleton, m) < 0) return;
    scratch[ParentOfNode(skeleton, m)].q = QuatIdentity();
    ComputeGlobalChainQ(skeleton, local, scratch, e, m);
    const float4 r = scratch[e].q;
    const float4 q0 = local[m].q;
    local[m].q = ZeroRotation(skeleton, m);
    local[e].q = ZeroRotation(skeleton, e);
    ComputeGlobalChainQ(skeleton, local, scratch, e, m);
    // With both joints at zero, scratch[e].q is the end's neutral rotation. The turn from there to
    // r is given to the middle bone whole, and RealignBoneAxis then works from the earlier
    // rotation q0 to settle the bone's direction.
    local[m].q = Normalize4(QuatMul(QuatMul(r, QuatConj(scratch[e].q)), ZeroRotation(skeleton, m)));
    RealignBoneAxis(skeleton, q0, local[m].q, m);
    ComputeGlobalChainQ(skeleton, local, scratch, e, m);
    scratch[e].q = r;
    ComputeLocalChainQ(skeleton, scratch, local, e, e);
}

void SetGoalRotation(const Human& human, const float4& rotation, int goal, SkeletonPose& local,
                     const SkeletonPose& global, SkeletonPose& scratch) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t e = NodeOf(human, kLimbTable[goal][0]);
    if (e <= 0) return;
    const int32_t p = ParentOfNode(skeleton, e);
    // Converts the wanted global rotation to a local one, so global[p] must be current;
    // SolveHumanIK recomputes the chain just before calling. Global itself is not updated here.
    local[e].q = Normalize4(QuatMul(QuatConj(global[p].q), rotation));
    TransferEndTwist(human, local, scratch, kLimbTable[goal][2], kLimbTable[goal][3]);
}

// Finds the turn about a bone's position that carries the looked-at point onto the target. That
// point lies along the negative of axis, as far from origin as the target is, so the method also
// works for a spine whose pivot is far from the eyes.
float4 LookAtDelta(const xform& bone, const float4& origin, const float4& frame, const float4& axis,
                   const float4& target, float weight) {
    const float d = Length3(target - origin);
    const float4 look = origin - QuatRotate(frame, axis) * d;
    const float4 r = ArcOrIdentity(look - bone.t, target - bone.t);
    // Scaling only x, y and z shortens the turn smoothly. A weight of 0 gives none and 1 gives
    // all, but the angle is not linear: half weight turns a 90 degree arc into about 53.
    return Normalize4(float4{weight * r.x, weight * r.y, weight * r.z, r.w});
}

float4 ClampLookAtTarget(const Human& human, const SkeletonPose& global, const float4& target, float cx) {
    const int32_t head = NodeOf(human, kHead);
    const float4 origin = LookOrigin(human, global);
    const float4 forward = QuatRotate(FrameOf(human, global, head), float4{0, -1, 0, 0});
    const float4 toTarget = target - origin;
    const float length = Length3(toTarget);
    float4 a = ArcOrIdentity(forward, toTarget);
    if (a.w < 0.0f) a = -a;
    // Cosine of half the permitted angle, comparable with a.w. A cx of 0.5 gives cos 45 = 0.707, a
    // cone of 90 degrees to either side of forward.
    const float limit = std::cos(0.5f * (1.0f - cx) * 180.0f * 0.0174532924f);
    float4 q = a;
    if (limit > a.w) {
        // Outside the cone the turn fades back instead of stopping at the edge. At the edge t is 0
        // and nothing changes; for a target straight behind, a.w is 0, t is 1 and the gaze returns
        // to forward. The blend is not of unit length. The division holds because limit exceeds
        // a.w, which is not negative here.
        const float t = (limit - a.w) / limit;
        q = float4{(1.0f - t) * a.x, (1.0f - t) * a.y, (1.0f - t) * a.z, limit + t * (1.0f - limit)};
    }
    return origin + RotateAny(q, forward * length);
}

// Global must match local on entry, because the first look-at stage reads the spine and head from
// it directly.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const float cx = Clamp01(pose.m_LookAtWeight.x), cy = Clamp01(pose.m_LookAtWeight.y);
    const float cz = Clamp01(pose.m_LookAtWeight.z), cw = Clamp01(pose.m_LookAtWeight.w);
    const int32_t hips = NodeOf(human, kHips), spine = NodeOf(human, kSpine), head = NodeOf(human, kHead);
    const int32_t chest = NodeOf(human, kChest), neck = NodeOf(human, kNeck);
    const float4 up{0, 1, 0, 0};

    // Look-at: needs the hips, spine and head; a human without them skips it.
    if (hips >= 0 && spine > 0 && head > 0) {
        float4 target = pose.m_LookAtPosition;
        if (cx > 0.0f) target = ClampLookAtTarget(human, global, target, cx);
        if (cy > 0.0f) {
            // With a chest the spine makes only a half-weight turn and the chest then works on
            // what remains; without one the spine takes the full weight.
            const float4 d = LookAtDelta(global[spine], global[head].t, FrameOf(human, global, head), up, target,
                                         chest > 0 ? cy * 0.5f : cy);
            ApplyDelta(skeleton, d, spine, local, global);
            if (chest > 0) {
                // The spine has just turned, so the chest and head positions have to be renewed
                // before the chest is aimed.
                ComputeGlobalChain(skeleton, local, global, head, spine);
                const float4 dc = LookAtDelta(global[chest], global[head].t, FrameOf(human, global, head), up,
                                              target, cy);
                ApplyDelta(skeleton, dc, chest, local, global);
            }
        }
        if (cz > 0.0f) {
            ComputeGlobalChain(skeleton, local, global, head, spine);
            if (neck > 0) {
                const float4 d = LookAtDelta(global[neck], LookOrigin(human, global), FrameOf(human, global, head),
                                             up, target, cz * 0.5f);
                ApplyDelta(skeleton, d, neck, local, global);
            }
            // Turning the head also moves the point between the eyes, and a weighted turn leaves a
            // remainder, so the aim is repeated from the new position. A cz of 0.5 gives each pass
            // a weight of 0.25.
            for (int pass = 0; pass < 3; ++pass) {
                const float4 d = LookAtDelta(global[head], LookOrigin(human, global), FrameOf(human, global, head),
                                             up, target, cz * cz);
                ApplyDelta(skeleton, d, head, local, global);
                ComputeGlobalChain(skeleton, local, global, head, head);
            }
        }
        if (cw > 0.0f) {
            for (int32_t bone : {int32_t(kLeftEye), int32_t(kRightEye)}) {
                const int32_t eye = NodeOf(human, bone);
                if (eye <= 0) continue;
                ComputeGlobalChain(skeleton, local, global, eye, spine);
                // An eye is its own origin, so only its direction matters. The negative x axis
                // passed here means it looks along positive x, unlike the head, which looks along
                // negative y.
                const float4 d = LookAtDelta(global[eye], global[eye].t, FrameOf(human, global, eye),
                                             float4{-1, 0, 0, 0}, target, cw);
                ApplyDelta(skeleton, d, eye, local, global);
            }
        }
    }

    if (hips < 0) return;
    for (int g = 0; g < 4; ++g) {
        const HumanGoal& goal = pose.m_GoalArray[g];
        // Written as a negated comparison so that a NaN weight skips the limb too.
        if (!(goal.m_WeightT > 0.0f) || !LimbMapped(human, skeleton, g)) continue;
        const int32_t top = NodeOf(human, kLimbTable[g][1]), middle = NodeOf(human, kLimbTable[g][2]);
        const int32_t end = NodeOf(human, kLimbTable[g][3]);
        // Starts at the hips because the look-at stage may have moved the spine and with it the
        // arms.
        ComputeGlobalChain(skeleton, local, global, end, hips);
        const float w = Clamp01(goal.m_WeightT);
        const float4 target = global[end].t + (goal.m_X.t - global[end].t) * w;
        // The permitted stretch fades with the goal weight: weight 0.5 and a stretch of 0.05 allow
        // 0.025.
        const float allowance = w * (g < 2 ? human.m_LegStretch : human.m_ArmStretch);
        StretchLimb(top, middle, end, target, float4{allowance, allowance, allowance, allowance}, local, global);
        // StretchLimb may have changed the limb's lengths, so its joints are placed again before
        // the two-bone solve.
        ComputeGlobalChain(skeleton, local, global, end, top);
        SolveTwoBoneLimb(skeleton, top, middle, end, goal.m_X.t, w, local, global);
    }
    // Rotations wait until the limbs are placed, since bending a limb would carry an already
    // oriented hand or foot along with it.
    for (int g = 0; g < 4; ++g) {
        const HumanGoal& goal = pose.m_GoalArray[g];
        if (!(goal.m_WeightR > 0.0f) || !LimbMapped(human, skeleton, g)) continue;
        const int32_t end = NodeOf(human, kLimbTable[g][3]), goalBone = NodeOf(human, kLimbTable[g][0]);
        ComputeGlobalChain(skeleton, local, global, end, hips);
        // Goal rotations are stored as axes frames, so the blend happens between frames and the
        // post rotation is removed afterwards to get the node's own rotation.
        const float4 frame = QuatNLerp(FrameOf(human, global, goalBone), goal.m_X.q, Clamp01(goal.m_WeightR));
        const float4 rotation = RemoveAxesPostRotation(human, goalBone, frame);
        SetGoalRotation(human, rotation, g, local, global, scratch);
    }
}

} // namespace kinetra
