/*
 * Turns muscle values into joint rotations of a human skeleton and back, and places the body by
 * its centre of mass. BuildHumanSkeletonPose ties the steps together: it scales and offsets root
 * and goals, hands the muscles of absent bones to their neighbours, writes joint rotations,
 * derives global positions and re-expresses the hips in the body frame measured from them. Tables,
 * HumanBone values and m_DoFArray indices share one numbering and must change together.
 * IsHumanPlayable is the gate, because the pose functions index nodes and axes without repeating
 * its checks.
 */
#include "engine/animation/kinetra/HumanBody.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

namespace {

const char* const kHumanBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",      "RightToes",     "LeftEye",      "RightEye",      "Jaw"};

// Entry i names m_DoFArray[i]. The lane table below and the moves in MoveMissingBoneMuscles use
// the same numbers, so inserting or reordering a muscle means renumbering both.
const char* const kMuscleNames[kMuscleCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out", "Right Toes Up-Down",
    "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up", "Left Arm Front-Back",
    "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out", "Left Hand Down-Up",
    "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back", "Right Arm Down-Up",
    "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch", "Right Forearm Twist In-Out",
    "Right Hand Down-Up", "Right Hand In-Out"};

// x, y, z lanes per bone (-1: always 0) and the default segment masses (sum 82.5).
const int8_t kBoneMuscleLanes[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31},
    {2, 1, 0},    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36},
    {47, 46, 45}, {40, -1, 39}, {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33},
    {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16}};
// Relative weights in HumanBone order. Eyes and jaw weigh 0, so mapping them does not shift the
// centre of mass.
const float kBoneMass[kHumanBoneCount] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                          0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};
// Has to equal the sum of the table above, otherwise the fractions InitHuman stores no longer add
// up to 1.
constexpr float kBoneMassSum = 82.5f;

const char* const kFingerNames[5] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalanxNames[3] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[4] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

int32_t BoneNode(const Human& human, int bone) { return human.m_HumanBoneIndex[bone]; }

// Global position of a bone that must be mapped: an index of -1 is not tested here, so callers
// check optional bones first.
float4 P(const Human& human, const SkeletonPose& global, int bone) { return global[BoneNode(human, bone)].t; }
float4 Mid(const float4& a, const float4& b) { return (a + b) * 0.5f; }

// A NaN comes out as -FLT_MAX, since fmax returns its other argument.
float ClampFinite(float v) { return std::fmin(std::fmax(v, -FLT_MAX), FLT_MAX); }

// Estimate of 1/d (the bit trick brought to about 12 good bits, the same on every run) refined by two
// Newton-Raphson steps, each held inside the finite range so a tiny mass gives a huge factor, not infinity.
float ClampedReciprocal(float d) {
    uint32_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Subtracting the bits negates the exponent, which gives a rough reciprocal for positive d.
    // For d = 1 the guess is about 0.949, and the first Newton-Raphson step brings it to about
    // 0.997.
    bits = 0x7ef311c3u - bits;
    float r;
    std::memcpy(&r, &bits, sizeof r);
    // Two steps bring the bit trick to the hardware estimate's accuracy; clamped too, so an overflow never turns
    // into -infinity on the next step.
    r = ClampFinite(r * (2.0f - d * r));
    r = ClampFinite(r * (2.0f - d * r));
    r = ClampFinite(r * (2.0f - d * r));
    r = ClampFinite(r * (2.0f - d * r));
    return r;
}

float4 QuatFromBasis(const float4& x, const float4& y, const float4& z) {
    // Columns x, y, z of a rotation matrix: m[row][col].
    const float m00 = x.x, m10 = x.y, m20 = x.z, m01 = y.x, m11 = y.y, m21 = y.z, m02 = z.x, m12 = z.y, m22 = z.z;
    // Each branch takes the root for a quaternion component that is known to be large and divides
    // by it, which keeps the divisor away from zero. A positive trace picks w: the identity has
    // trace 3, so s = 4 and w = 1. Otherwise the largest diagonal entry picks x, y or z.
    float trace = m00 + m11 + m22;
    float4 q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize4(q);
}

} // namespace

// The name lookups index their tables directly, so the argument must lie inside the table: 0 to 23
// for a bone, 0 to 51 for a muscle.
const char* HumanBoneName(int bone) { return kHumanBoneNames[bone]; }
const char* MuscleName(int muscle) { return kMuscleNames[muscle]; }
const char* FingerName(int finger) { return kFingerNames[finger]; }
const char* PhalanxName(int phalanx) { return kPhalanxNames[phalanx]; }
const char* FingerMuscleName(int muscle) { return kFingerMuscleNames[muscle]; }

void BoneMuscles(int bone, int32_t lanes[3]) {
    for (int l = 0; l < 3; ++l) lanes[l] = kBoneMuscleLanes[bone][l];
}

void InitHuman(Human& human) {
    human.m_RootX = xform{};
    human.m_Skeleton.Set(nullptr);
    human.m_SkeletonPose.Set(nullptr);
    human.m_LeftHand.Set(nullptr);
    human.m_RightHand.Set(nullptr);
    human.m_Handles = BlobArray<Handle>{};
    human.m_ColliderArray = BlobArray<HumanCollider>{};
    for (int b = 0; b < kHumanBoneCount; ++b) {
        // -1 means unmapped; 0 would name the root node instead.
        human.m_HumanBoneIndex[b] = -1;
        human.m_ColliderIndex[b] = -1;
        // Stored as a fraction of the whole body, for example 12 / 82.5 = 0.145 for the hips.
        human.m_HumanBoneMass[b] = kBoneMass[b] / kBoneMassSum;
    }
    human.m_Scale = 1.0f;
    human.m_ArmTwist = human.m_ForeArmTwist = human.m_UpperLegTwist = human.m_LegTwist = 0.5f;
    human.m_ArmStretch = human.m_LegStretch = 0.05f;
    human.m_FeetSpacing = 0.0f;
    human.m_HasLeftHand = human.m_HasRightHand = false;
}

void InitHand(Hand& hand) {
    for (int32_t& index : hand.m_HandBoneIndex) index = -1;
}

// Gathers up to three muscle values into one angle vector and lets the node's axes turn it into a
// rotation. A lane of -1 stays 0: the left lower leg takes x from muscle 22 and z from muscle 21
// and never bends about y. A mapped bone must have axes, which IsHumanPlayable checks for every
// bone but the hips.
void MusclesToBoneRotation(const Human& human, const HumanPose& pose, SkeletonPose& local, int bone) {
    const int32_t node = BoneNode(human, bone);
    if (node < 0) return;
    float4 v{0, 0, 0, 0};
    const int8_t* lanes = kBoneMuscleLanes[bone];
    if (lanes[0] >= 0) v.x = pose.m_DoFArray[lanes[0]];
    if (lanes[1] >= 0) v.y = pose.m_DoFArray[lanes[1]];
    if (lanes[2] >= 0) v.z = pose.m_DoFArray[lanes[2]];
    AxesToRotation(*human.m_Skeleton.Get(), local, v, node);
}

void FingerMusclesToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose,
                                 SkeletonPose& local) {
    // Four muscles drive three bones per finger, hence the two strides. The index finger (f = 1)
    // reads muscles 4 to 7 and turns hand bones 3 to 5; its first bone gets both a stretch (z) and
    // a spread (y), the others only a stretch.
    for (int f = 0; f < 5; ++f) {
        const float* m = &handPose.m_DoFArray[f * 4];
        const float4 phalanx[3] = {{0, m[1], m[0], 0}, {0, 0, m[2], 0}, {0, 0, m[3], 0}};
        for (int p = 0; p < 3; ++p) {
            int32_t node = hand.m_HandBoneIndex[f * 3 + p];
            // IsHumanPlayable only range-checks finger nodes, so the test for axes has to happen
            // here.
            if (node >= 0 && skeleton.m_Node.Get()[node].m_AxesId >= 0)
                AxesToRotation(skeleton, local, phalanx[p], node);
        }
    }
}

void MusclesToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& local) {
    // Starts at 1 because the hips have no muscles; their placement comes from the body frame in
    // BuildHumanSkeletonPose.
    for (int b = 1; b < kHumanBoneCount; ++b) MusclesToBoneRotation(human, pose, local, b);
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    if (human.m_HasLeftHand && human.m_LeftHand.Get() != nullptr)
        FingerMusclesToSkeletonPose(*human.m_LeftHand.Get(), skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && human.m_RightHand.Get() != nullptr)
        FingerMusclesToSkeletonPose(*human.m_RightHand.Get(), skeleton, pose.m_RightHandPose, local);
}

void SkeletonPoseToMuscles(const Human& human, const SkeletonPose& local, HumanPose& pose) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    for (int b = 1; b < kHumanBoneCount; ++b) {
        const int32_t node = BoneNode(human, b);
        // The muscles of an unmapped bone keep whatever value pose already held, so the caller
        // must have initialised them. Fingers, root and goals are not written either.
        if (node < 0) continue;
        float4 v;
        RotationToAxes(v, skeleton, local, node);
        const int8_t* lanes = kBoneMuscleLanes[b];
        if (lanes[0] >= 0) pose.m_DoFArray[lanes[0]] = v.x;
        if (lanes[1] >= 0) pose.m_DoFArray[lanes[1]] = v.y;
        if (lanes[2] >= 0) pose.m_DoFArray[lanes[2]] = v.z;
    }
}

// Must run before the muscles become rotations, because MusclesToBoneRotation skips an unmapped
// bone and its bend would be lost. Neck goes to head and chest to spine in full, lane by lane. The
// source is zeroed after the move, so a second call on the same pose adds nothing.
void MoveMissingBoneMuscles(const Human& human, HumanPose& pose) {
    float* m = pose.m_DoFArray;
    auto move = [m](int from, int to, float factor) {
        m[to] += m[from] * factor;
        m[from] = 0.0f;
    };
    if (BoneNode(human, kNeck) < 0)
        for (int i = 0; i < 3; ++i) move(6 + i, 9 + i, 1.0f);
    if (BoneNode(human, kChest) < 0)
        for (int i = 0; i < 3; ++i) move(3 + i, 0 + i, 1.0f);
    if (BoneNode(human, kLeftShoulder) < 0) {
        // An arm takes over only part of a missing shoulder's motion: a value of 0.4 in muscle 34
        // adds 0.06 to muscle 36.
        move(34, 36, 0.15f);
        move(35, 37, 0.28125f);
    }
    if (BoneNode(human, kRightShoulder) < 0) {
        move(43, 45, 0.15f);
        move(44, 46, 0.28125f);
    }
}

// Approximates where the mass of a segment sits, usually halfway between its own joint and the
// next one. Ends of chains, such as hands and head, use the joint itself. The neighbours read here
// must be mapped, which is why IsHumanPlayable insists on the limbs and on a head whenever there
// is a neck.
float4 HumanSegmentCenter(const Human& h, const SkeletonPose& g, int segment) {
    auto mapped = [&](int b) { return BoneNode(h, b) >= 0; };
    switch (segment) {
    case kHips: return (P(h, g, 1) + P(h, g, 2) + P(h, g, 7)) * 0.33333334f;
    case kLeftUpperLeg: return Mid(P(h, g, 1), P(h, g, 3));
    case kRightUpperLeg: return Mid(P(h, g, 2), P(h, g, 4));
    case kLeftLowerLeg: return Mid(P(h, g, 3), P(h, g, 5));
    case kRightLowerLeg: return Mid(P(h, g, 4), P(h, g, 6));
    case kSpine:
        // Without a chest the spine segment stands for the whole torso, so its centre is drawn
        // strongly towards the upper arms. The weights still sum to 1: 0.1 + 2 * 0.45.
        return mapped(kChest) ? Mid(P(h, g, 7), P(h, g, 8)) : P(h, g, 7) * 0.1f + (P(h, g, 13) + P(h, g, 14)) * 0.45f;
    case kChest:
        // Neck and both shoulders are optional bones. If one is absent, the upper arms outline the
        // top of the chest instead.
        if (mapped(kNeck) && mapped(kLeftShoulder) && mapped(kRightShoulder))
            return (P(h, g, 9) + P(h, g, 8) + P(h, g, 11) + P(h, g, 12)) * 0.25f;
        return (P(h, g, 13) + P(h, g, 8) + P(h, g, 14)) * 0.33333334f;
    case kNeck: return Mid(P(h, g, 9), P(h, g, 10));
    case kLeftShoulder: return Mid(P(h, g, 11), P(h, g, 13));
    case kRightShoulder: return Mid(P(h, g, 12), P(h, g, 14));
    case kLeftUpperArm: return Mid(P(h, g, 13), P(h, g, 15));
    case kRightUpperArm: return Mid(P(h, g, 14), P(h, g, 16));
    case kLeftLowerArm: return Mid(P(h, g, 15), P(h, g, 17));
    case kRightLowerArm: return Mid(P(h, g, 16), P(h, g, 18));
    default: return P(h, g, segment);
    }
}

float4 HumanCenterOfMass(const Human& human, const SkeletonPose& global) {
    float4 sum{0, 0, 0, 0};
    float mass = 0.0f;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        // Skipped bones add neither position nor mass, and the final division by the mass actually
        // gathered keeps the result a true average for a human with few bones.
        if (BoneNode(human, b) < 0) continue;
        sum = sum + HumanSegmentCenter(human, global, b) * human.m_HumanBoneMass[b];
        mass += human.m_HumanBoneMass[b];
    }
    // No mass at all: the hips stand for the body rather than a point at infinity.
    if (!(mass > 0.0f)) return BoneNode(human, kHips) >= 0 ? P(human, global, kHips) : float4{0, 0, 0, 0};
    return sum * ClampedReciprocal(mass);
}

// Builds a body frame from four joints: up runs from between the upper legs to between the upper
// arms, and side runs from left to right, summed over legs and arms so that a twisted torso gives
// an in-between facing.
float4 HumanBodyOrientation(const Human& h, const SkeletonPose& g) {
    const float4 up = Normalize3(Mid(P(h, g, 13), P(h, g, 14)) - Mid(P(h, g, 1), P(h, g, 2)));
    const float4 side = Normalize3((P(h, g, 2) - P(h, g, 1)) + (P(h, g, 14) - P(h, g, 13)));
    // Side is rarely at right angles to up. Taking z from their cross product and then x from up
    // and z yields an orthonormal basis that keeps up exact.
    const float4 z = Normalize3(Cross3(side, up));
    const float4 x = Cross3(up, z);
    if (Dot3(up, up) == 0.0f || Dot3(z, z) == 0.0f) return QuatConj(h.m_RootX.q); // collapsed body: no turn
    // Measured against m_RootX.q, so a body whose basis equals that rotation gives the identity.
    return Normalize4(QuatMul(QuatFromBasis(x, up, z), QuatConj(h.m_RootX.q)));
}

// The local pose is the result. On return global still holds the pose as it stood before the hips,
// the second set of muscles and the root were written, so recompute it from local before reading
// final positions from it.
void BuildHumanSkeletonPose(const Human& human, const HumanPose& a, const HumanPose* b, const xform& offset,
                            HumanPose& c, SkeletonPose& local, SkeletonPose& global) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const float4 scale{human.m_Scale, human.m_Scale, human.m_Scale, 1.0f};
    CopyHumanPose(c, a, false);
    // The scale applies in the human's own space and therefore comes before the offset; the goals
    // below follow the same order.
    c.m_RootX.t = Mul(c.m_RootX.t, scale);
    c.m_RootX = XformMul(offset, c.m_RootX);
    const HumanPose& goals = b != nullptr ? *b : a;
    for (int g = 0; g < HumanPose::kGoalCount; ++g) {
        xform x = goals.m_GoalArray[g].m_X;
        x.t = Mul(x.t, scale);
        x = XformMul(offset, x);
        if (g < 2) {
            int32_t foot = BoneNode(human, g == 0 ? kLeftFoot : kRightFoot);
            int32_t axesId = foot >= 0 ? skeleton.m_Node.Get()[foot].m_AxesId : -1;
            float length = axesId >= 0 ? skeleton.m_AxesArray[axesId].m_Length : 0.0f;
            // Slides a foot goal along its own negative x axis by the length of the foot's axes.
            // With no rotation, unit scale and length 0.1 the goal moves by (-0.1, 0, 0). A foot
            // without axes has length 0 and stays put, and hand goals are not shifted.
            x.t = x.t + QuatRotate(x.q, Mul(x.s, float4{-length, 0, 0, 0}));
        }
        c.m_GoalArray[g].m_X = x;
    }
    // Nodes that no muscle drives keep the rotation, position and scale of this stored pose, so it
    // must be in place before the muscles are applied.
    CopySkeletonPose(*human.m_SkeletonPose.Get(), local);
    MoveMissingBoneMuscles(human, c);
    MusclesToSkeletonPose(human, c, local);
    SkeletonPoseLocalToGlobal(skeleton, local, global);
    const float4 p = HumanCenterOfMass(human, global);
    const float4 q = HumanBodyOrientation(human, global);
    const int32_t hips = BoneNode(human, kHips);
    const xform gh = global[hips];
    // Expresses the hips relative to centre of mass p and orientation q, so that the root node can
    // stand for the body frame. With no turn, hips at height 1.0 and a centre of mass at 1.1, the
    // hips sit 0.1 below the root.
    local[hips].t = QuatRotate(QuatConj(q), gh.t - p);
    local[hips].q = Normalize4(QuatMul(QuatConj(q), gh.q));
    local[hips].s = gh.s;
    if (b != nullptr) {
        // The body frame was measured with the muscles of a. Those of b replace the joint
        // rotations only now, and since the hips have no muscles their placement stays as
        // computed.
        CopyHumanPose(c, *b, true);
        MoveMissingBoneMuscles(human, c);
        MusclesToSkeletonPose(human, c, local);
    }
    local[0] = c.m_RootX;
}

namespace {

float4 NodePostQ(const Human& human, int32_t node) {
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    const int32_t axes = skeleton.m_Node.Get()[node].m_AxesId;
    return axes >= 0 ? skeleton.m_AxesArray[axes].m_PostQ : QuatIdentity();
}

} // namespace

float4 ApplyAxesPostRotation(const Human& human, int32_t node, const float4& q) {
    return Normalize4(QuatMul(q, NodePostQ(human, node)));
}

// Undoes ApplyAxesPostRotation; the conjugate is the inverse only because m_PostQ is of unit
// length.
float4 RemoveAxesPostRotation(const Human& human, int32_t node, const float4& q) {
    return Normalize4(QuatMul(q, QuatConj(NodePostQ(human, node))));
}

bool IsHumanPlayable(const Human& human) {
    const Skeleton* skeleton = human.m_Skeleton.Get();
    // The skeleton is vetted first because the tests further down index its nodes.
    if (skeleton == nullptr || skeleton->m_Count == 0 || !IsSkeletonWellFormed(*skeleton)) return false;
    const SkeletonPose* pose = human.m_SkeletonPose.Get();
    if (pose == nullptr || pose->m_Count < skeleton->m_Count) return false;
    // These are the bones whose positions the centre of mass and body orientation read without
    // asking. Chest, neck, shoulders, toes, eyes and jaw may be missing.
    static const int kRequired[] = {kHips,   kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg,
                                    kLeftFoot, kRightFoot,  kSpine,         kLeftUpperArm, kRightUpperArm,
                                    kLeftLowerArm, kRightLowerArm, kLeftHand, kRightHand};
    for (int b : kRequired)
        if (human.m_HumanBoneIndex[b] < 0) return false;
    // The neck's segment centre lies halfway to the head, so a neck alone would read node -1.
    if (human.m_HumanBoneIndex[kNeck] >= 0 && human.m_HumanBoneIndex[kHead] < 0) return false;
    for (int b = 0; b < kHumanBoneCount; ++b) {
        int32_t node = human.m_HumanBoneIndex[b];
        if (node < -1 || node >= static_cast<int32_t>(skeleton->m_Count)) return false;
        if (b == kHips) {
            // BuildHumanSkeletonPose writes the root transform to node 0 last and would overwrite
            // hips mapped there.
            if (node == 0) return false; // the hips are placed below the root node
            continue;
        }
        // The range test above has to come first, as this line indexes the node array. The hips
        // are exempt from needing axes because no muscle turns them.
        if (node >= 0 && skeleton->m_Node.Get()[node].m_AxesId < 0) return false;
    }
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()}) {
        if (hand == nullptr) continue;
        for (int32_t node : hand->m_HandBoneIndex)
            if (node < -1 || node >= static_cast<int32_t>(skeleton->m_Count)) return false;
    }
    return true;
}

} // namespace kinetra
