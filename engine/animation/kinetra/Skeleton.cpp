/*
 * Builds skeletons and poses, converts poses between parent-relative and global transforms, and
 * bends limbs towards goals. The walks rely on parents having lower indices than their children;
 * IsSkeletonWellFormed checks this and the walks do not test it again. RotationToAxes and
 * AxesToRotation undo each other, using the same limits, signs and joint type. StretchLimb changes
 * only local, and SolveTwoBoneLimb then refreshes the middle and end globals itself but needs a
 * current global for the top. The solved limb is in local, so global has to be recomputed
 * afterwards.
 */
#include "engine/animation/kinetra/Skeleton.h"

#include <cmath>
#include <new>

#include "engine/animation/kinetra/KinetraLanes.h"
#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

namespace {

constexpr float kSkeletonPi = 3.14159265358979f;

int32_t ParentOf(const Skeleton& skeleton, int32_t node) { return skeleton.m_Node.Get()[node].m_ParentId; }

// tan(h) by a rational approximation (relative error under 0.1 % up to 1.4), saturating near the clamp.
float TanHalfApprox(float h) {
    // At pi/2 the denominator is still just above 0 (about 0.0003). Further out it would pass
    // through 0 and the result would change sign, turning the joint the other way.
    if (h < -1.5707954f) h = -1.5707954f;
    if (h > 1.5707973f) h = 1.5707973f;
    const float h2 = h * h;
    return h * (1.0f - 0.095782302f * h2) / (1.0f - 0.42911619f * h2 + 0.0097099366f * h2 * h2);
}

// Only an exact 0 is replaced. With w = 0 and a nonzero numerator the quotient becomes huge, and 2
// * atan gives nearly pi, a half turn.
float SafeDen(float d) { return d == 0.0f ? 0.000001f : d; }

// The sign of the angle picks the limit: with limits -0.5 and 1, an angle of -0.25 gives -0.5 and
// one of 0.25 gives 0.25. Nothing is clamped, so an angle past its limit gives a value beyond 1. A
// zero limit gives 0, and the angle on that side is lost.
float ToValue(float angle, float minLimit, float maxLimit) {
    float limit = angle >= 0.0f ? maxLimit : -minLimit;
    return limit == 0.0f ? 0.0f : angle / limit;
}

float ToAngle(float value, float minLimit, float maxLimit) { return value * (value >= 0.0f ? maxLimit : -minLimit); }

float4 QuatX(float a) { return {std::sin(a * 0.5f), 0, 0, std::cos(a * 0.5f)}; }
float4 QuatY(float a) { return {0, std::sin(a * 0.5f), 0, std::cos(a * 0.5f)}; }
float4 QuatZ(float a) { return {0, 0, std::sin(a * 0.5f), std::cos(a * 0.5f)}; }

// On whole lanes, operation for operation as in KinetraMath.h (the root-motion chain runs it every frame).
// Translation and scale are divided by the parent's scale lane by lane (a product with its reciprocal differs in the
// last bit); a zero lane gives an infinite or NaN lane, unguarded.
xform ComposeLocal(const xform& parent, const xform& global) {
    xform local;
    const lanes::V4 ps = lanes::Load(parent.s);
    // Takes the parent off in turn: translation, rotation, scale. A global x of 5 under an
    // unrotated parent at x = 1 with scale 2 gives a local x of 2. The conjugate inverts the
    // parent's rotation only if that has unit length.
    const lanes::V4 d = lanes::Load(global.t) - lanes::Load(parent.t);
    const lanes::V4 conj = lanes::QuatConj(lanes::Load(parent.q));
    lanes::Store(local.t, lanes::QuatRotate(conj, d) / ps);
    lanes::Store(local.q, lanes::Normalize4(lanes::QuatMul(conj, lanes::Load(global.q))));
    lanes::Store(local.s, lanes::Load(global.s) / ps);
    return local;
}

} // namespace

// The arrays come raw from the allocator, so each element is constructed in place. Nodes start
// with parent -1, which IsSkeletonWellFormed accepts for node 0 alone, so parents and IDs must be
// filled in before use. A count of 0 allocates no array.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, Allocator& allocator) {
    auto* skeleton = new (allocator.Allocate(sizeof(Skeleton), 16)) Skeleton();
    skeleton->m_Count = nodeCount;
    if (nodeCount > 0) {
        auto* nodes = static_cast<Node*>(allocator.Allocate(sizeof(Node) * nodeCount, 4));
        auto* ids = static_cast<uint32_t*>(allocator.Allocate(sizeof(uint32_t) * nodeCount, 4));
        for (uint32_t i = 0; i < nodeCount; ++i) {
            new (&nodes[i]) Node();
            ids[i] = 0;
        }
        skeleton->m_Node.Set(nodes);
        skeleton->m_ID.Set(ids);
    }
    if (axesCount > 0) {
        auto* axes = static_cast<Axes*>(allocator.Allocate(sizeof(Axes) * axesCount, 16));
        for (uint32_t i = 0; i < axesCount; ++i) new (&axes[i]) Axes();
        skeleton->m_AxesArray.m_Count = axesCount;
        skeleton->m_AxesArray.m_Data.Set(axes);
    }
    return skeleton;
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, Allocator& allocator) {
    auto* pose = new (allocator.Allocate(sizeof(SkeletonPose), 16)) SkeletonPose();
    pose->m_Count = skeleton.m_Count;
    if (skeleton.m_Count > 0) {
        auto* x = static_cast<xform*>(allocator.Allocate(sizeof(xform) * skeleton.m_Count, 16));
        for (uint32_t i = 0; i < skeleton.m_Count; ++i) new (&x[i]) xform();
        pose->m_X.Set(x);
    }
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, Allocator& allocator) {
    if (pose == nullptr) return;
    if (!pose->m_X.IsNull()) allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination) {
    uint32_t n = source.m_Count < destination.m_Count ? source.m_Count : destination.m_Count;
    for (uint32_t i = 0; i < n; ++i) destination[i] = source[i];
}

// map holds the destination node of each source node, the layout MapSkeletonNodesByID writes.
// Negative or out-of-range entries are skipped, and if two source nodes share a target the later
// one wins.
void CopySkeletonPoseByIndex(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                             const int32_t* map) {
    for (uint32_t i = 0; i < count && i < source.m_Count; ++i)
        if (map[i] >= 0 && static_cast<uint32_t>(map[i]) < destination.m_Count) destination[map[i]] = source[i];
}

int32_t SkeletonFindNode(const Skeleton& skeleton, uint32_t id) {
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (skeleton.m_ID.Get()[i] == id) return static_cast<int32_t>(i);
    return -1;
}

// output needs one entry per source node; -1 marks an ID the target lacks. Each lookup scans the
// target from the start, so the cost grows with the product of the two node counts.
void MapSkeletonNodesByID(int32_t* output, const Skeleton& source, const Skeleton& target) {
    for (uint32_t i = 0; i < source.m_Count; ++i) output[i] = SkeletonFindNode(target, source.m_ID.Get()[i]);
}

// output needs one entry per target node and must not be the map itself, as it is filled with -1
// first. A map of {1, 2, -1} onto three nodes inverts to {-1, 0, 1}.
void InvertNodeIndexMap(int32_t* output, const int32_t* map, const Skeleton& source, const Skeleton& target) {
    for (uint32_t j = 0; j < target.m_Count; ++j) output[j] = -1;
    for (uint32_t i = 0; i < source.m_Count; ++i)
        if (map[i] >= 0 && static_cast<uint32_t>(map[i]) < target.m_Count) output[map[i]] = static_cast<int32_t>(i);
}

void SkeletonPoseLocalToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global) {
    if (skeleton.m_Count == 0) return;
    global[0] = local[0];
    // On whole lanes: the same bits as XformMul at three fifths of its instructions, for every node of every frame.
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        global[i] = lanes::XformMul(global[ParentOf(skeleton, i)], local[i]);
}

bool IsSkeletonWellFormed(const Skeleton& skeleton) {
    if (skeleton.m_Count == 0) return true;
    if (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()) return false;
    for (uint32_t i = 0; i < skeleton.m_Count; ++i) {
        const Node& node = skeleton.m_Node.Get()[i];
        // Parents {-1, 0, 0, 2} pass; {-1, 2, 0} fail at node 1. With each parent below its child,
        // an upward walk must end at node 0.
        if (i == 0 ? node.m_ParentId != -1 : (node.m_ParentId < 0 || static_cast<uint32_t>(node.m_ParentId) >= i))
            return false;
        if (node.m_AxesId < -1 || (node.m_AxesId >= 0 && static_cast<uint32_t>(node.m_AxesId) >= skeleton.m_AxesArray.m_Count))
            return false;
    }
    return true;
}

// Recurses up to stop and multiplies on the way back, so each parent is done before its child.
// Stop itself is recomputed from its parent's global, which must be current already. If stop is
// not on the way up, the chain is computed from the root.
void ComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t start,
                        int32_t stop) {
    int32_t parent = ParentOf(skeleton, start);
    if (parent < 0) {
        // A root is copied, but its rotation is normalised like every other result: the chain's callers feed the
        // rotations on into products that assume unit length.
        global[start] = local[start];
        global[start].q = Normalize4(local[start].q);
        return;
    }
    if (start != stop) ComputeGlobalChain(skeleton, local, global, parent, stop);
    global[start] = lanes::XformMul(global[parent], local[start]);
}

// Rotations only: translation and scale in global keep what they held.
void ComputeGlobalChainQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t start,
                         int32_t stop) {
    int32_t parent = ParentOf(skeleton, start);
    if (parent < 0) {
        global[start].q = Normalize4(local[start].q);
        return;
    }
    if (start != stop) ComputeGlobalChainQ(skeleton, local, global, parent, stop);
    global[start].q = Normalize4(QuatMul(global[parent].q, local[start].q));
}

// Can walk upwards in a plain loop because each step reads only global and writes only local. The
// parent of stop needs a current global too. A negative start does nothing.
void ComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t start,
                       int32_t stop) {
    for (int32_t node = start; node >= 0;) {
        int32_t parent = ParentOf(skeleton, node);
        if (parent < 0) {
            local[node] = global[node];
            local[node].q = Normalize4(global[node].q);
            return;
        }
        local[node] = ComposeLocal(global[parent], global[node]);
        if (node == stop) return;
        node = parent;
    }
}

void ComputeLocalChainQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t start,
                        int32_t stop) {
    for (int32_t node = start; node >= 0;) {
        int32_t parent = ParentOf(skeleton, node);
        if (parent < 0) {
            local[node].q = Normalize4(global[node].q);
            return;
        }
        local[node].q = Normalize4(QuatMul(QuatConj(global[parent].q), global[node].q));
        if (node == stop) return;
        node = parent;
    }
}

void RotationToAxes(float4& values, const Skeleton& skeleton, const SkeletonPose& local, int32_t node) {
    // m_AxesId must not be -1 here; SolveTwoBoneLimb tests it before calling.
    const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node.Get()[node].m_AxesId];
    // Moves the rotation into the joint's own frame; the last line of AxesToRotation does the
    // reverse.
    const float4 r = Normalize4(QuatMul(QuatMul(QuatConj(axes.m_PreQ), local[node].q), axes.m_PostQ));
    float a, b, c;
    if (axes.m_Type == 1 || axes.m_Type == 2) {
        // Twist is the part about x. Type 1 reads r as swing * twist and type 2 as twist * swing,
        // so dividing the twist out on the matching side leaves a swing with x = 0, whose y and z
        // over w are the tangents of the two half angles.
        float4 twist = Normalize4(float4{r.x, 0, 0, r.w});
        float4 swing = axes.m_Type == 1 ? QuatMul(r, QuatConj(twist)) : QuatMul(QuatConj(twist), r);
        a = 2.0f * std::atan(r.x / SafeDen(r.w));
        b = 2.0f * std::atan(swing.y / SafeDen(swing.w));
        c = 2.0f * std::atan(swing.z / SafeDen(swing.w));
    } else if (axes.m_Type == 3) {
        // For r = Z(c) * Y(b) * X(a), t is half the sine of b. From 0.499999 on, b is within about
        // 0.1 degree of a right angle, where a and c turn about the same axis; c is then set to 0
        // and a takes the whole turn. The same bound keeps the asin argument below 1.
        const float t = r.w * r.y - r.x * r.z;
        if (t >= 0.499999f) {
            a = std::atan2(r.x * r.y - r.w * r.z, r.x * r.z + r.w * r.y);
            b = kSkeletonPi / 2;
            c = 0;
        } else if (t <= -0.499999f) {
            a = std::atan2(-(r.x * r.y - r.w * r.z), -(r.x * r.z + r.w * r.y));
            b = -kSkeletonPi / 2;
            c = 0;
        } else {
            a = std::atan2(2.0f * (r.w * r.x + r.y * r.z), 1.0f - 2.0f * (r.x * r.x + r.y * r.y));
            b = static_cast<float>(std::asin(2.0 * static_cast<double>(t)));
            c = std::atan2(2.0f * (r.w * r.z + r.x * r.y), 1.0f - 2.0f * (r.y * r.y + r.z * r.z));
        }
    } else {
        a = 2.0f * std::atan(r.x / SafeDen(r.w));
        b = 2.0f * std::atan(r.y / SafeDen(r.w));
        c = 2.0f * std::atan(r.z / SafeDen(r.w));
    }
    if (axes.m_Type != 3) {
        a *= axes.m_Sgn.x;
        b *= axes.m_Sgn.y;
        c *= axes.m_Sgn.z;
    }
    values = float4{ToValue(a, axes.m_Limit.m_Min.x, axes.m_Limit.m_Max.x),
                    ToValue(b, axes.m_Limit.m_Min.y, axes.m_Limit.m_Max.y),
                    ToValue(c, axes.m_Limit.m_Min.z, axes.m_Limit.m_Max.z), 0.0f};
}

void AxesToRotation(const Skeleton& skeleton, SkeletonPose& local, const float4& values, int32_t node) {
    const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node.Get()[node].m_AxesId];
    float a = ToAngle(values.x, axes.m_Limit.m_Min.x, axes.m_Limit.m_Max.x);
    float b = ToAngle(values.y, axes.m_Limit.m_Min.y, axes.m_Limit.m_Max.y);
    float c = ToAngle(values.z, axes.m_Limit.m_Min.z, axes.m_Limit.m_Max.z);
    float4 r;
    if (axes.m_Type == 3) {
        // Values are scaled back by the limits, so a rotation converted to values and back is the same rotation
        // whatever the limits (the sign is not applied on either side).
        r = QuatMul(QuatZ(c), QuatMul(QuatY(b), QuatX(a)));
    } else {
        a *= axes.m_Sgn.x;
        b *= axes.m_Sgn.y;
        c *= axes.m_Sgn.z;
        // (tan(a/2), 0, 0, 1) normalises to (sin(a/2), 0, 0, cos(a/2)): a right angle gives (1, 0,
        // 0, 1) and so about (0.707, 0, 0, 0.707).
        float ta = TanHalfApprox(a * 0.5f), tb = TanHalfApprox(b * 0.5f), tc = TanHalfApprox(c * 0.5f);
        if (axes.m_Type == 1 || axes.m_Type == 2) {
            float4 twist = Normalize4(float4{ta, 0, 0, 1});
            float4 swing = Normalize4(float4{0, tb, tc, 1});
            r = axes.m_Type == 1 ? QuatMul(swing, twist) : QuatMul(twist, swing);
        } else {
            r = Normalize4(float4{ta, tb, tc, 1});
        }
    }
    local[node].q = Normalize4(QuatMul(QuatMul(axes.m_PreQ, r), QuatConj(axes.m_PostQ)));
}

// Turns rotation by the arc that brings the bone's axis onto the direction reference gives it; the
// twist of reference about that axis is not taken over. A node without axes is left unchanged.
void RealignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node) {
    int32_t axesId = skeleton.m_Node.Get()[node].m_AxesId;
    if (axesId < 0) return;
    const float4 axis = QuatRotate(skeleton.m_AxesArray[axesId].m_PostQ, float4{1, 0, 0, 0});
    const float4 u = QuatRotate(rotation, axis);
    const float4 v = QuatRotate(reference, axis);
    if (Dot3(u, v) <= -0.999999f * Length3(u) * Length3(v)) return; // opposite: no defined arc
    rotation = Normalize4(QuatMul(QuatArc(u, v), rotation));
}

// Lengthens both bones by one factor as the goal nears full reach. With stretch.x = 0.1 and a goal
// exactly one limb length away, k is 0.1 / 0.2 = 0.5 and the factor 1.025; from 1.1 lengths on it
// stays at 1.1. Squaring k lets the stretch set in gradually from 0.9 lengths.
void StretchLimb(int32_t top, int32_t middle, int32_t end, const float4& goal, const float4& stretch,
                 SkeletonPose& local, const SkeletonPose& global) {
    const float4 t = global[top].t, m = global[middle].t, e = global[end].t;
    const float length = Length3(m - t) + Length3(e - m);
    if (!(length > 0.0f)) return;
    const float s = stretch.x;
    const float reach = Length3(goal - t) / length;
    if (reach <= 1.0f - s || !(s > 0.0f)) return;
    float k = (reach - (1.0f - s)) / (2.0f * s);
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float factor = 1.0f + s * k * k;
    local[middle].t = local[middle].t * factor;
    local[end].t = local[end].t * factor;
}

void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal,
                      float weight, SkeletonPose& local, SkeletonPose& global) {
    // Kept so that weight can blend from the incoming pose; at weight 0 both joints return to it.
    const float4 topStart = local[top].q;
    const float4 middleStart = local[middle].q;
    if (skeleton.m_Node.Get()[middle].m_AxesId >= 0) {
        float4 v;
        RotationToAxes(v, skeleton, local, middle);
        // The joint is reshaped before solving, so the bend plane found below comes from this pose
        // and not from the incoming one.
        v.y = 0.0f;
        v.z *= 0.9f;
        AxesToRotation(skeleton, local, v, middle);
    }
    ComputeGlobalChain(skeleton, local, global, end, middle);

    float4 tp = global[top].t, mp = global[middle].t, ep = global[end].t;
    const float a = Length3(mp - tp), b = Length3(ep - mp), c = Length3(goal - tp), e = Length3(ep - tp);
    const float4 n = Normalize3(Cross3(mp - tp, ep - mp));
    // A bone of length 0 or a straight limb gives no bend plane: the limb is only aimed.
    if (a > 0.0f && b > 0.0f && Dot3(n, n) > 0.0f) {
        auto clampUnit = [](float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); };
        // Law of cosines for the angle at the middle joint. With both bones 1 long, a goal at
        // distance 1 wants 60 degrees; an end now at distance 1.414 means 90, so the joint closes
        // by 30. The clamp turns a goal out of reach into a straight limb instead of a NaN.
        const float wanted = std::acos(clampUnit((a * a + b * b - c * c) / (2.0f * a * b)));
        const float present = std::acos(clampUnit((a * a + b * b - e * e) / (2.0f * a * b)));
        const float phi = present - wanted;
        const float4 bend{n.x * std::sin(phi * 0.5f), n.y * std::sin(phi * 0.5f), n.z * std::sin(phi * 0.5f),
                          std::cos(phi * 0.5f)};
        global[middle].q = Normalize4(QuatMul(bend, global[middle].q));
        ComputeLocalChain(skeleton, global, local, middle, middle);
    }
    local[middle].q = QuatNLerp(middleStart, local[middle].q, weight);
    ComputeGlobalChain(skeleton, local, global, end, middle);

    ep = global[end].t;
    const float4 u = ep - tp, v = goal - tp;
    // The end was refreshed after the blend, so the aim uses where it really is. With no
    // direction, or a goal straight opposite, no arc is defined and the top is not turned.
    if (Length3(u) > 0.0f && Length3(v) > 0.0f && Dot3(u, v) > -0.999999f * Length3(u) * Length3(v)) {
        global[top].q = Normalize4(QuatMul(QuatArc(u, v), global[top].q));
        ComputeLocalChain(skeleton, global, local, top, top);
    }
    const float rest = 1.0f - weight;
    // The fourth power keeps the aim strong at partial weights: at 0.5 only 0.0625 of the starting
    // rotation is mixed back in.
    local[top].q = QuatNLerp(local[top].q, topStart, rest * rest * rest * rest);
}

} // namespace kinetra
