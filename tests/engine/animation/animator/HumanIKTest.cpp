/*
 * Checks the twist, goal, foot and look-at solvers on a small humanoid by comparing its state
 * before and after a call. Posed supplies a local pose, the global pose derived from it and
 * scratch space; a test bends or snapshots the local rotations, runs a solver, then asks which
 * nodes turned or where a bone ended up. Since writing to the local pose leaves the global one
 * stale, it has to be rebuilt before a world position or rotation is read. The foot pass differs:
 * its test looks only at goals in a HumanPose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/kinetra/HumanIK.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using animatorfixtures::SmallHumanoid;

// The humanoid's poses: local at the default pose, global made from it, and scratch.
struct Posed {
    // The three poses are allocated from this body's arena, so their pointers are good only while
    // the body lives.
    SmallHumanoid body;
    SkeletonPose* local;
    SkeletonPose* global;
    SkeletonPose* scratch;
    HumanPose pose;

    Posed() {
        local = CreateSkeletonPose(*body.skeleton, body.arena);
        global = CreateSkeletonPose(*body.skeleton, body.arena);
        scratch = CreateSkeletonPose(*body.skeleton, body.arena);
        CopySkeletonPose(*body.defaultPose, *local);
        Refresh();
        InitHumanPose(pose);
    }
    void Refresh() { SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global); }
    // Gives -1 for a bone that is not mapped, so check before using the result as a pose index.
    int32_t Node(int bone) const { return body.human.m_HumanBoneIndex[bone]; }
    std::vector<float4> Rotations() const {
        std::vector<float4> q;
        for (uint32_t i = 0; i < local->m_Count; ++i) q.push_back((*local)[i].q);
        return q;
    }
    // Nodes whose local rotation differs from the snapshot.
    std::vector<int32_t> Changed(const std::vector<float4>& before) const {
        std::vector<int32_t> nodes;
        // Compares up to sign, since q and -q are the same rotation. For unit quaternions the dot
        // is the cosine of half the angle between them, so 1e-6 lets turns below about 0.16
        // degrees count as unchanged. Nodes come out in ascending order, and expected lists must
        // follow it.
        for (uint32_t i = 0; i < local->m_Count; ++i)
            if (std::fabs(std::fabs(Dot4(before[i], (*local)[i].q)) - 1.0f) > 1e-6f) nodes.push_back(int32_t(i));
        return nodes;
    }
};

// Returns degrees. Rounding can carry the cosine just past 1 or -1, where acos gives NaN, hence
// the clamp. Neither vector may have zero length.
float AngleBetween(const float4& a, const float4& b) {
    float c = Dot3(a, b) / (Length3(a) * Length3(b));
    return std::acos(c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c)) * 57.29578f;
}

TEST(HumanIKTest, TwistIsSharedWithTheChildWhichKeepsItsOrientation) {
    struct Case {
        float share;
        float expectedTwist;
    };
    // The share is the part of the twist the bone keeps: 0.5 of -2.6 leaves -1.3, and 0 leaves
    // none. The swing in y and z must not move.
    for (const Case& c : {Case{0.5f, -1.3f}, Case{0.0f, 0.0f}, Case{1.0f, -2.6f}}) {
        SCOPED_TRACE(c.share);
        Posed p;
        const int32_t bone = p.Node(kLeftLowerArm), child = p.Node(kLeftHand), parent = p.Node(kLeftUpperArm);
        AxesToRotation(*p.body.skeleton, *p.local, F4(-2.6f, -0.56f, -1.0f, 0), bone);
        p.Refresh();
        // The child's rotation seen from the bone's parent. Twist taken off the bone must reappear
        // in the child, so this product is the same before and after.
        const float4 childBefore = Normalize4(QuatMul((*p.local)[bone].q, (*p.local)[child].q));
        DistributeTwist(p.body.human, *p.local, *p.scratch, kLeftLowerArm, kLeftHand, c.share);
        float4 angles;
        RotationToAxes(angles, *p.body.skeleton, *p.local, bone);
        EXPECT_NEAR(angles.x, c.expectedTwist, 1e-3f);
        EXPECT_NEAR(angles.y, -0.56f, 1e-4f);
        EXPECT_NEAR(angles.z, -1.0f, 1e-4f);
        const float4 childAfter = Normalize4(QuatMul((*p.local)[bone].q, (*p.local)[child].q));
        EXPECT_NEAR(std::fabs(Dot4(childBefore, childAfter)), 1.0f, 1e-5f);
        (void)parent;
    }
}

TEST(HumanIKTest, AGoalRotationTurnsTheEndBoneAndTheMiddleBoneTakesTheTwist) {
    Posed p;
    // At zero rotations there is no twist to move: nothing changes.
    std::vector<float4> before = p.Rotations();
    TransferEndTwist(p.body.human, *p.local, *p.scratch, kRightLowerArm, kRightHand);
    EXPECT_TRUE(p.Changed(before).empty());

    // Twist about the bone axis (x here) and a swing: the middle bone takes the twist, the hand the rest.
    const float4 goal = QuatAxisAngle(Normalize3(F4(1, 1, 0, 0)), 0.6f);
    SetGoalRotation(p.body.human, goal, 3, *p.local, *p.global, *p.scratch);
    // The snapshot from the start still serves, because the transfer at zero rotations changed
    // nothing. Goal 3 belongs to the right hand.
    EXPECT_EQ(p.Changed(before), (std::vector<int32_t>{p.Node(kRightLowerArm), p.Node(kRightHand)}));
    p.Refresh();
    EXPECT_NEAR(std::fabs(Dot4((*p.global)[p.Node(kRightHand)].q, goal)), 1.0f, 1e-5f);
}

TEST(HumanIKTest, TheFootPassPinsEachFootAtItsGoalTheSpacingApart) {
    struct Case {
        int side;
        int goal;
        float spacing;
        float expectedZ; // along the goal's own z, turned 90 degrees about y: world x
    };
    // The push is spacing times scale: 0.1 * 2 = 0.2, negative for goal 0 and positive for goal 1.
    // Side 1 drives goal 0 and side 0 drives goal 1. With no spacing the goal is still pinned,
    // just not moved.
    const Case cases[] = {{1, 0, 0.1f, -0.2f}, {0, 1, 0.1f, 0.2f}, {1, 0, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SmallHumanoid body;
        body.human.m_Scale = 2.0f;
        body.human.m_FeetSpacing = c.spacing;
        HumanPose pose;
        InitHumanPose(pose);
        // The goal is tipped about x as well: the push stays horizontal.
        const float4 q = Normalize4(QuatMul(QuatAxisAngle(F4(0, 1, 0, 0), 1.5707963f),
                                            QuatAxisAngle(F4(1, 0, 0, 0), 0.3f)));
        pose.m_GoalArray[c.goal].m_X.t = F4(1, 2, 3, 0);
        pose.m_GoalArray[c.goal].m_X.q = q;
        FootPass(c.side, body.human, xform{}, pose);
        const HumanGoal& goal = pose.m_GoalArray[c.goal];
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_EQ(goal.m_WeightR, 1.0f);
        EXPECT_NEAR(Dot4(goal.m_X.q, q), 1.0f, 1e-6f);
        EXPECT_NEAR(goal.m_X.t.y, 2.0f, 1e-6f);
        // Tipping by 0.3 shortens the horizontal part of the goal's z axis to cos(0.3), about
        // 0.955, so a push of -0.2 moves x from 1 to about 0.809.
        const float push = c.expectedZ * std::cos(0.3f);
        EXPECT_NEAR(goal.m_X.t.x, 1.0f + push, 1e-5f);
        EXPECT_NEAR(goal.m_X.t.z, 3.0f, 1e-5f);
        EXPECT_EQ(pose.m_GoalArray[1 - c.goal].m_WeightT, 0.0f);
    }
}

TEST(HumanIKTest, TheLookAtConeLeavesTargetsInsideItAndPullsOthersIn) {
    Posed p;
    const int32_t head = p.Node(kHead);
    const float4 origin = (*p.global)[head].t;
    const float4 forward = F4(0, -1, 0, 0); // the head's frame has no post rotation here
    // Places a target two units from the head, turned by the given angle from forward in the xy
    // plane: 0 lies along -y and 90 along +x.
    auto at = [&](float degrees) {
        const float r = degrees * 0.0174532924f;
        return origin + F4(std::sin(r), -std::cos(r), 0, 0) * 2.0f;
    };
    // A clamp weight of 0.3 leaves 126 degrees around the forward direction alone.
    const float4 inside = ClampLookAtTarget(p.body.human, *p.global, at(121), 0.3f);
    EXPECT_NEAR(Length3(inside - at(121)), 0.0f, 1e-4f);
    const float4 pulled = ClampLookAtTarget(p.body.human, *p.global, at(160), 0.3f);
    const float angle = AngleBetween(pulled - origin, forward);
    // The target is not merely set on the edge of the 126 degree cone: from 160 degrees it lands
    // between 60 and 70.
    EXPECT_GT(angle, 60.0f);
    EXPECT_LT(angle, 70.0f);
    EXPECT_NEAR(pulled.z, origin.z, 1e-5f); // still in the plane of the forward direction and the target
    const float4 untouched = ClampLookAtTarget(p.body.human, *p.global, at(179), 0.0f);
    EXPECT_NEAR(Length3(untouched - at(179)), 0.0f, 1e-4f);
}

TEST(HumanIKTest, EachLookAtWeightTurnsOnlyItsBones) {
    struct Case {
        const char* name;
        // In these cases y turns the spine and chest, z the head and w the eyes.
        float4 weights;
        bool hasChest;
        std::vector<int> bones;
    };
    const Case cases[] = {
        {"body", F4(0, 0.8f, 0, 0), true, {kSpine, kChest}},
        {"body without chest", F4(0, 0.8f, 0, 0), false, {kSpine}},
        {"head", F4(0, 0, 0.8f, 0), true, {kHead}},
        {"eyes without eyes", F4(0, 0, 0, 1), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Posed p;
        // Only the bone map loses the chest; the node stays in the skeleton. The next case builds
        // a new Posed, so the change does not carry over.
        if (!c.hasChest) p.body.human.m_HumanBoneIndex[kChest] = -1;
        p.pose.m_LookAtWeight = c.weights;
        p.pose.m_LookAtPosition = (*p.global)[p.Node(kHead)].t + F4(1, 0, 1, 0);
        const std::vector<float4> before = p.Rotations();
        SolveHumanIK(p.body.human, p.pose, *p.local, *p.global, *p.scratch);
        std::vector<int32_t> expected;
        for (int bone : c.bones) expected.push_back(p.Node(bone));
        EXPECT_EQ(p.Changed(before), expected);
        // Changed cannot report a NaN rotation, because a comparison with NaN is false, so
        // finiteness is checked on its own.
        for (uint32_t i = 0; i < p.local->m_Count; ++i) EXPECT_TRUE(std::isfinite((*p.local)[i].q.w));
    }
}

TEST(HumanIKTest, AReachableHandGoalIsReachedByTheArmAlone) {
    Posed p;
    // A slightly bent elbow gives the arm its bending plane.
    (*p.local)[p.Node(kLeftLowerArm)].q = QuatAxisAngle(F4(0, 0, 1, 0), 0.3f);
    p.Refresh();
    const int32_t hand = p.Node(kLeftHand);
    const float4 goal = (*p.global)[hand].t + F4(0.1f, -0.2f, 0.15f, 0);
    p.pose.m_GoalArray[2].m_X.t = goal;
    p.pose.m_GoalArray[2].m_WeightT = 1.0f;
    // Taken after the elbow is bent, or the bend itself would count as a change.
    const std::vector<float4> before = p.Rotations();
    SolveHumanIK(p.body.human, p.pose, *p.local, *p.global, *p.scratch);
    // Only the translation weight was set, so the hand keeps its local rotation and the two bones
    // above it do the work.
    EXPECT_EQ(p.Changed(before), (std::vector<int32_t>{p.Node(kLeftUpperArm), p.Node(kLeftLowerArm)}));
    p.Refresh();
    EXPECT_NEAR(Length3((*p.global)[hand].t - goal), 0.0f, 1e-3f);
}

} // namespace
