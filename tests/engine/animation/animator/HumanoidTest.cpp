/*
 * Checks how muscle values become a skeleton pose and back, and the body-level steps around that:
 * placing the centre of mass, solving and stretching limbs, validating a human and mirroring a
 * pose. The tests start from a default or hand-built local pose, apply one operation, and rebuild
 * the global pose wherever positions are compared. A last test, in its own namespace, pins the
 * order of the muscle clip curves and of the named value table, which are looked up by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using animatorfixtures::SmallHumanoid;

TEST(HumanoidTest, MusclesRoundTripThroughTheSkeletonPose) {
    for (uint32_t type : {1u, 2u, 3u, 0u}) {
        SCOPED_TRACE(type);
        SmallHumanoid body(type);
        ASSERT_TRUE(IsHumanPlayable(body.human));
        HumanPose pose;
        InitHumanPose(pose);
        // Muscles of mapped bones only (neck, shoulders, toes, eyes and jaw are absent here).
        const int muscles[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28,
                               29, 30, 31, 32, 36, 37, 38, 39, 40, 41, 42, 45, 46, 47, 48, 49, 50, 51};
        int k = 0;
        // Values run from -0.3 to 0.3 in steps of 0.05 and repeat after 13 muscles. Neighbours in
        // the list therefore differ, and a muscle read back from the wrong slot shows up.
        for (int m : muscles) pose.m_DoFArray[m] = 0.05f * static_cast<float>((k++ % 13) - 6);

        SkeletonPose* local = CreateSkeletonPose(*body.skeleton, body.arena);
        CopySkeletonPose(*body.defaultPose, *local);
        MusclesToSkeletonPose(body.human, pose, *local);
        HumanPose back;
        InitHumanPose(back);
        SkeletonPoseToMuscles(body.human, *local, back);
        for (int m : muscles) EXPECT_NEAR(back.m_DoFArray[m], pose.m_DoFArray[m], 2e-3f) << MuscleName(m);

        // And the rotations themselves survive a second trip.
        SkeletonPose* again = CreateSkeletonPose(*body.skeleton, body.arena);
        // Both poses start from the same default, so nodes that no muscle drives cannot account
        // for a difference.
        CopySkeletonPose(*body.defaultPose, *again);
        MusclesToSkeletonPose(body.human, back, *again);
        for (uint32_t i = 2; i < body.skeleton->m_Count; ++i)
            EXPECT_NEAR(std::fabs(Dot4((*local)[i].q, (*again)[i].q)), 1.0f, 1e-5f) << "node " << i;
    }
}

TEST(HumanoidTest, TheBodyIsPlacedSoItsCentreOfMassFollowsTheRoot) {
    SmallHumanoid body;
    HumanPose pose, work;
    InitHumanPose(pose);
    // A raised leg shifts the centre of mass within the body, so the placement has to make up for
    // it.
    pose.m_DoFArray[18] = 0.4f; // left upper leg forward
    pose.m_RootX.t = F4(1, 2, 3, 0);
    body.human.m_Scale = 1.5f;
    SkeletonPose* local = CreateSkeletonPose(*body.skeleton, body.arena);
    SkeletonPose* global = CreateSkeletonPose(*body.skeleton, body.arena);
    BuildHumanSkeletonPose(body.human, pose, nullptr, xform{}, work, *local, *global);
    // The root is scaled on its way into work: 1 * 1.5 = 1.5 and 3 * 1.5 = 4.5. The centre of mass
    // must land on the same point, with y at 2 * 1.5 = 3.
    EXPECT_NEAR(work.m_RootX.t.x, 1.5f, 1e-5f);
    EXPECT_NEAR(work.m_RootX.t.z, 4.5f, 1e-5f);
    SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global);
    float4 com = HumanCenterOfMass(body.human, *global);
    EXPECT_NEAR(com.x, 1.5f, 1e-4f);
    EXPECT_NEAR(com.y, 3.0f, 1e-4f);
    EXPECT_NEAR(com.z, 4.5f, 1e-4f);
    // The foot goals move from the sole to the ankle: length 0.1 back along the goal's x.
    EXPECT_NEAR(work.m_GoalArray[0].m_X.t.x, -0.1f, 1e-5f);
}

// Masses so small that the reciprocal of their sum overflows: the reciprocal is held at the largest float, so the
// centre stays a finite point on the body's side of the origin rather than collapsing to it.
TEST(HumanoidTest, TheCentreOfMassOfTinyMassesStaysFinite) {
    SmallHumanoid body;
    SkeletonPose* global = CreateSkeletonPose(*body.skeleton, body.arena);
    SkeletonPoseLocalToGlobal(*body.skeleton, *body.defaultPose, *global);
    // Has to be measured before the masses are overwritten, as it is the yardstick for the tiny
    // case.
    const float4 usual = HumanCenterOfMass(body.human, *global);
    for (float& mass : body.human.m_HumanBoneMass) mass = 1.5e-40f;
    const float4 tiny = HumanCenterOfMass(body.human, *global);
    ASSERT_TRUE(std::isfinite(tiny.y));
    // With the reciprocal capped, the weights can add up to less than one and draw the centre
    // towards the origin, so anything from half the usual height up to the full height passes.
    EXPECT_GT(tiny.y, 0.5f * usual.y);
    EXPECT_LE(tiny.y, usual.y * 1.0001f);
}

TEST(HumanoidTest, TwoBoneIkBringsTheFootToAReachableGoal) {
    SmallHumanoid body;
    HumanPose pose;
    InitHumanPose(pose);
    pose.m_DoFArray[21] = 0.5f; // knee bent, so the limb has a bend plane
    SkeletonPose* local = CreateSkeletonPose(*body.skeleton, body.arena);
    SkeletonPose* global = CreateSkeletonPose(*body.skeleton, body.arena);
    CopySkeletonPose(*body.defaultPose, *local);
    MusclesToSkeletonPose(body.human, pose, *local);
    SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global);

    const int32_t top = body.human.m_HumanBoneIndex[kLeftUpperLeg];
    const int32_t middle = body.human.m_HumanBoneIndex[kLeftLowerLeg];
    const int32_t end = body.human.m_HumanBoneIndex[kLeftFoot];
    // Holds the bent leg so that it can be put back before each solve; both copy loops rely on the
    // pose having at least 17 nodes.
    xform saved[17];
    for (uint32_t i = 0; i < 17; ++i) saved[i] = (*local)[i];

    struct Goal {
        float x, y, z;
    };
    for (const Goal& g : {Goal{-0.1f, 0.3f, 0.3f}, Goal{-0.3f, 0.4f, 0.1f}, Goal{0.0f, 0.2f, -0.2f}}) {
        SCOPED_TRACE(testing::Message() << g.x << " " << g.y << " " << g.z);
        // The previous solve left its result in local. Without this reset, and the global rebuild
        // after it, a goal would start from the last goal's leg.
        for (uint32_t i = 0; i < 17; ++i) (*local)[i] = saved[i];
        SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global);
        const float4 goal = F4(g.x, g.y, g.z, 0);
        SolveTwoBoneLimb(*body.skeleton, top, middle, end, goal, 1.0f, *local, *global);
        SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global);
        EXPECT_LT(Length3((*global)[end].t - goal), 1e-3f);
    }
    // Weight 0 leaves the limb as it was.
    for (uint32_t i = 0; i < 17; ++i) (*local)[i] = saved[i];
    SkeletonPoseLocalToGlobal(*body.skeleton, *local, *global);
    // The goal is one that the loop above reached at full weight, so an unchanged limb here is due
    // to the weight alone.
    SolveTwoBoneLimb(*body.skeleton, top, middle, end, F4(-0.1f, 0.3f, 0.3f, 0), 0.0f, *local, *global);
    EXPECT_NEAR(std::fabs(Dot4((*local)[top].q, saved[top].q)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(Dot4((*local)[middle].q, saved[middle].q)), 1.0f, 1e-5f);
}

// Uses a straight chain of two unit segments, so the limb is 2 long and the x of node 1 reads
// directly as the stretch factor.
TEST(HumanoidTest, StretchFactorsFollowTheGoalDistance) {
    memory::ChainedAllocator arena(4096);
    Skeleton* skeleton = CreateSkeleton(3, 0, arena);
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_Node.Get()[2].m_ParentId = 1;
    SkeletonPose* local = CreateSkeletonPose(*skeleton, arena);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, arena);
    (*local)[1].t = F4(1, 0, 0, 0);
    (*local)[2].t = F4(1, 0, 0, 0);
    SkeletonPoseLocalToGlobal(*skeleton, *local, *global);
    struct Case {
        float s, distance, factor;
    };
    // The factors fit 1 + s * t * t, where t is (distance / 2 - (1 - s)) / (2 * s) held between 0
    // and 1. For s = 0.2 and distance 1.8, t = (0.9 - 0.8) / 0.4 = 0.25 and the factor is 1.0125.
    // At 1.5 the stretch has not begun, and at 2.6 it has reached its limit of 1.2.
    for (const Case& c : {Case{0.2f, 1.5f, 1}, Case{0.2f, 1.8f, 1.0125f}, Case{0.2f, 2.0f, 1.05f},
                          Case{0.2f, 2.6f, 1.2f}, Case{0.1f, 1.9f, 1.00625f}}) {
        SCOPED_TRACE(c.distance);
        (*local)[1].t = F4(1, 0, 0, 0);
        StretchLimb(0, 1, 2, F4(c.distance, 0, 0, 0), F4(c.s, c.s, c.s, c.s), *local, *global);
        EXPECT_NEAR((*local)[1].t.x, c.factor, 1e-5f);
    }
}

TEST(HumanoidTest, AHumanMissingBonesTheBodyNeedsIsNotPlayable) {
    SmallHumanoid body;
    EXPECT_TRUE(IsHumanPlayable(body.human));
    body.human.m_HumanBoneIndex[kRightFoot] = -1;
    EXPECT_FALSE(IsHumanPlayable(body.human));
    // Each defect is repaired before the next is made, so every refusal has a single cause.
    body.human.m_HumanBoneIndex[kRightFoot] = 7;
    body.skeleton->m_Node.Get()[7].m_AxesId = -1; // a driven bone without axes
    EXPECT_FALSE(IsHumanPlayable(body.human));
    body.skeleton->m_Node.Get()[7].m_AxesId = 7;
    body.skeleton->m_Node.Get()[5].m_ParentId = 9; // child before its parent
    EXPECT_FALSE(IsHumanPlayable(body.human));
}

TEST(HumanoidTest, MirroringTwiceRestoresThePose) {
    HumanPose pose;
    InitHumanPose(pose);
    // Each muscle gets its own value, so a wrong swap cannot hide behind equal numbers.
    for (int i = 0; i < kMuscleCount; ++i) pose.m_DoFArray[i] = 0.01f * static_cast<float>(i);
    pose.m_GoalArray[0].m_X.t = F4(0.2f, 0.1f, 0.3f, 0);
    pose.m_GoalArray[2].m_X.q = QuatAxisAngle(F4(0, 1, 0, 0), 0.3f);
    HumanPose twice = pose;
    MirrorHumanPose(twice);
    // Mirroring once must visibly change the pose, since a mirror that did nothing would also pass
    // the round trip below. Muscle 18 takes the 0.26 of muscle 26, and goal 0's x of 0.2 arrives
    // in goal 1 as -0.2.
    EXPECT_FLOAT_EQ(twice.m_DoFArray[18], pose.m_DoFArray[26]);
    EXPECT_NEAR(twice.m_GoalArray[1].m_X.t.x, -0.2f, 1e-6f);
    MirrorHumanPose(twice);
    for (int i = 0; i < kMuscleCount; ++i) EXPECT_FLOAT_EQ(twice.m_DoFArray[i], pose.m_DoFArray[i]);
    for (int g = 0; g < 4; ++g)
        EXPECT_NEAR(std::fabs(Dot4(twice.m_GoalArray[g].m_X.q, pose.m_GoalArray[g].m_X.q)), 1.0f, 1e-6f);
}

} // namespace

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"

namespace {

TEST(MuscleClipCurvesTest, TheCurveListAndValueTableHaveTheirFixedOrder) {
    kinetra::InitMuscleClipCurves();
    struct Case {
        int index;
        const char* name;
    };
    // The indices mark block borders. Two transforms of seven curves fill 0 to 13, four goals of
    // seven fill 14 to 41, 52 muscles fill 42 to 93, and two hands of five fingers with four
    // curves each fill 94 to 133. Inserting a curve shifts every index after it.
    for (const Case& c : {Case{0, "MotionT.x"}, Case{13, "RootQ.w"}, Case{14, "LeftFootT.x"}, Case{41, "RightHandQ.w"},
                          Case{42, "Spine Front-Back"}, Case{93, "Right Hand In-Out"},
                          Case{94, "LeftHand.Thumb.1 Stretched"}, Case{95, "LeftHand.Thumb.Spread"},
                          Case{133, "RightHand.Little.3 Stretched"}})
        EXPECT_STREQ(kinetra::GetMuscleClipCurveName(c.index), c.name) << c.index;
    EXPECT_EQ(kinetra::GetNamedValueIDs(), kinetra::GetNamedValueIDs());
    // The named value table has its own numbering: entry 43 is GravityWeight here, while 43 in the
    // curve list falls among the muscles. The ID of an entry must equal the hash of its name.
    EXPECT_STREQ(kinetra::GetNamedValueIDs()[43].m_Name, "GravityWeight");
    EXPECT_EQ(kinetra::GetNamedValueID(43), AnimationNameHash("GravityWeight"));
}

} // namespace
