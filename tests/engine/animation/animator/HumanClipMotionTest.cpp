#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

float4 YawQuat(float degrees) {
    return QuatAxisAngle(F4(0, 1, 0, 0), degrees * 3.14159265f / 180.0f);
}

xform At(float x, float y, float z) {
    xform r;
    r.t = F4(x, y, z, 0);
    return r;
}

struct BodyRootCase {
    const char* name;
    void (*options)(ClipMuscleConstant&);
    xform root, left, right;
    float x, y, z;
    float yawDegrees; // of the motion's rotation; NaN: not checked
};

TEST(HumanClipMotionTest, MotionFromTheBodyRootFollowsTheClipsOptions) {
    xform turned = At(0.13f, 1.04f, 0.42f);
    turned.q = Normalize4(QuatMul(YawQuat(40), QuatAxisAngle(F4(1, 0, 0, 0), 0.3f)));
    const float none = std::nanf("");
    const BodyRootCase cases[] = {
        {"plain: the root's place and its yaw", [](ClipMuscleConstant&) {}, turned, xform{}, xform{}, 0.13f, 1.04f,
         0.42f, 40},
        {"orientation offset", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 30; }, xform{}, xform{}, xform{}, 0,
         0, 0, 30},
        {"level", [](ClipMuscleConstant& c) { c.m_Level = 0.3f; }, At(0, 1, 0), xform{}, xform{}, 0, 1.3f, 0, 0},
        {"height from the lower foot", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = true; }, At(0, 1, 0),
         At(-0.1f, -0.95f, 0), At(0.1f, -0.98f, 0), 0, 0.02f, 0, 0},
        {"horizontal place from the start",
         [](ClipMuscleConstant& c) {
             c.m_KeepOriginalPositionXZ = true;
             c.m_StartX = At(0.05f, 1.0f, 0.02f);
         },
         At(0.13f, 1.04f, 0.42f), xform{}, xform{}, 0.08f, 1.04f, 0.40f, 0},
        {"orientation kept in the pose: the offset alone",
         [](ClipMuscleConstant& c) {
             c.m_LoopBlendOrientation = c.m_KeepOriginalOrientation = true;
             c.m_StartX.q = YawQuat(70);
         },
         turned, xform{}, xform{}, 0.13f, 1.04f, 0.42f, 0},
        {"height kept in the pose and measured from the start: the level",
         [](ClipMuscleConstant& c) {
             c.m_LoopBlendPositionY = c.m_KeepOriginalPositionY = true;
             c.m_Level = 0.25f;
             c.m_StartX = At(0, 0.9f, 0);
         },
         At(0, 1.2f, 0), xform{}, xform{}, 0, 0.25f, 0, none},
    };
    memory::ChainedAllocator arena(8192);
    for (const BodyRootCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {}, 1);
        clip->m_KeepOriginalPositionY = false;
        c.options(*clip);
        const xform m = MotionFromBodyRoot(*clip, c.root, c.left, c.right);
        EXPECT_NEAR(m.t.x, c.x, 1e-5f);
        EXPECT_NEAR(m.t.y, c.y, 1e-5f);
        EXPECT_NEAR(m.t.z, c.z, 1e-5f);
        EXPECT_EQ(m.s.x, 1.0f);
        if (std::isnan(c.yawDegrees))
            continue;
        const float4 expected = YawQuat(c.yawDegrees);
        EXPECT_NEAR(std::fabs(Dot4(m.q, expected)), 1.0f, 1e-5f);
    }
    // The motion's rotation is the yaw times the offset rotation as the product gives it, not renormalised.
    {
        ClipMuscleConstant* offset = MakeClip(arena, {}, 0, {}, 1);
        offset->m_OrientationOffsetY = 45; // a case whose renormalised product differs in the last bit
        xform root;
        root.q = Normalize4(F4(0.1f, 0.3f, 0.05f, 0.9f));
        const float4 yaw = Normalize4(F4(0, root.q.y, 0, root.q.w));
        const float4 o = Normalize4(F4(0, std::tan(0.5f * (45.0f * 0.01745329238474369f)), 0, 1));
        const float4 expected = QuatMul(yaw, o);
        const float4 q = MotionFromBodyRoot(*offset, root, xform{}, xform{}).q;
        EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0);
    }
    // An offset of a whole turn has its half angle held inside a quarter turn: nearly a half turn, not none.
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {}, 1);
    clip->m_OrientationOffsetY = 360;
    EXPECT_LT(std::fabs(MotionFromBodyRoot(*clip, xform{}, xform{}, xform{}).q.w), 1e-3f);
    // A body turned upside down about a horizontal axis has no yaw: the motion does not turn (and stays finite).
    xform flipped;
    flipped.q = F4(1, 0, 0, 0);
    EXPECT_NEAR(MotionFromBodyRoot(*clip, flipped, xform{}, xform{}).q.w,
                MotionFromBodyRoot(*clip, xform{}, xform{}, xform{}).q.w, 1e-6f);
}

// A clip without motion curves: the body root goes 0 -> 2 along x over a second at height 1 (dense curve 0).
struct RootOnlyClip {
    memory::ChainedAllocator arena{16384};
    ClipMuscleConstant* clip;
    memory::KinetraAllocator heap;
    ClipMemory* memory;
    float samples[8];

    explicit RootOnlyClip(bool loop) {
        clip = MakeClip(arena, {{0}, {2}}, 1, {1, 0, 0, 0, 0, 1}, 1, loop);
        const int32_t root[7] = {0, 1, 2, 3, 4, 5, 6};
        for (int k = 0; k < 7; ++k)
            clip->m_IndexArray[7 + k] = root[k];
        clip->m_KeepOriginalPositionY = false;
        memory = CreateClipMemory(*clip->m_Clip.Get(), 7, heap);
    }
    ~RootOnlyClip() { DestroyClipMemory(memory, heap); }

    MotionOutput Evaluate(float previous, float current, bool mirror, HumanPose& pose) {
        MotionOutput out;
        const ClipMotionInput input{current, previous, false, mirror, 0};
        ClipPreviousRootAndFeet(*clip, input, out, *memory);
        float n, cycles;
        SampleClip(*clip->m_Clip.Get(), ComputeClipTime(current, 0, 1, 0, clip->m_LoopTime, false, n, cycles), *memory,
                   samples);
        InitHumanPose(pose);
        EvaluateHumanClip(*clip, input, samples, 7, out, pose, *memory);
        return out;
    }
};

TEST(HumanClipMotionTest, AClipWithoutMotionCurvesMovesByItsBodyRoot) {
    RootOnlyClip walk(false);
    HumanPose pose;
    const MotionOutput out = walk.Evaluate(0.25f, 0.5f, false, pose);
    EXPECT_NEAR(out.m_DX.t.x, 0.5f, 1e-5f);
    EXPECT_NEAR(out.m_DX.t.y, 0.0f, 1e-5f);
    EXPECT_NEAR(out.m_MotionX.t.x, 1.0f, 1e-5f);
    EXPECT_NEAR(out.m_MotionX.t.y, 1.0f, 1e-5f);
    // The body stays over the motion: its travel is the object's, not the pose's.
    EXPECT_NEAR(pose.m_RootX.t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.y, 0.0f, 1e-5f);
    // The previous feet are placed under the previous motion (the feet sit at the body root here).
    EXPECT_NEAR(out.m_PrevLeftFootX.t.x, 0.0f, 1e-5f);

    // Mirrored, the travel goes the other way along x; the motion itself is not mirrored.
    const MotionOutput mirrored = walk.Evaluate(0.25f, 0.5f, true, pose);
    EXPECT_NEAR(mirrored.m_DX.t.x, -0.5f, 1e-5f);
    EXPECT_NEAR(mirrored.m_MotionX.t.x, 1.0f, 1e-5f);

    // Equal times give no motion at all.
    const MotionOutput still = walk.Evaluate(0.5f, 0.5f, false, pose);
    EXPECT_EQ(still.m_DX.t.x, 0.0f);
    EXPECT_EQ(still.m_DX.q.w, 1.0f);
}

TEST(HumanClipMotionTest, ALoopWrapAddsTheCyclesTravelFromTheDeltaPose) {
    RootOnlyClip walk(true);
    HumanPose pose;
    // The delta pose says nothing of travel: start and stop motions are equal, so the wrap adds nothing and the
    // step is simply from 1.8 back to 0.2.
    MotionOutput out = walk.Evaluate(0.9f, 1.1f, false, pose);
    EXPECT_NEAR(out.m_DX.t.x, -1.6f, 1e-4f);
    // The body root ends 2 ahead of where it starts: across the wrap the step is 0.2 s of a 2 m/s walk.
    walk.clip->m_DeltaPose.m_RootX.t = F4(-2, 0, 0, 0);
    out = walk.Evaluate(0.9f, 1.1f, false, pose);
    EXPECT_NEAR(out.m_DX.t.x, 0.4f, 1e-4f);
    // Backwards across the start.
    out = walk.Evaluate(1.1f, 0.9f, false, pose);
    EXPECT_NEAR(out.m_DX.t.x, -0.4f, 1e-4f);
    // Travel kept in the pose: near the end of the cycle the body is 2 ahead of the (still) motion; with the loop
    // pose it is pulled back over the cycle, so it ends where the next cycle starts.
    walk.clip->m_LoopBlendPositionXZ = true;
    walk.Evaluate(0.0f, 0.999f, false, pose);
    EXPECT_NEAR(pose.m_RootX.t.x, 1.998f, 1e-3f);
    walk.clip->m_LoopBlend = true;
    walk.Evaluate(0.0f, 0.999f, false, pose);
    EXPECT_NEAR(pose.m_RootX.t.x, 0.0f, 1e-3f);
}

// Feet tracking: the left foot goal slides 0 -> 1 along z over a second, the right stays; the body root stands.
TEST(HumanClipMotionTest, TheSlowerFootBecomesThePivotAndASlidingPivotMovesTheMotion) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    ClipMuscleConstant* stance =
        MakeClip(arena, {{0}, {1}}, 1, {/* root */ 0,     1, 0, 0, 0, 0, 1, /* left */ -0.1f, 0, 0, 0, 0, 1,
                                        /* right */ 0.1f, 0, 0, 0, 0, 0, 1},
                 1);
    const int32_t index[21] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int k = 0; k < 21; ++k)
        stance->m_IndexArray[7 + k] = index[k];
    stance->m_KeepOriginalPositionY = false;
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    controller->m_LayerArray[0].Get()->m_BodyMask = FullHumanPoseMask();
    {
        ControllerRun run(heap, *controller, {{1, stance, nullptr, 0}});
        auto step = [&](float dt) {
            run.Evaluate(dt, false, true);
            return run.output->m_Motion->m_DX;
        };
        step(0.0f); // no time: nothing measured, still the first evaluation
        EXPECT_TRUE(run.avatarMemory->m_FirstEval);
        EXPECT_EQ(run.avatarWorkspace->m_LeftFootSpeed, 0.0f);
        step(0.25f);
        EXPECT_FALSE(run.avatarMemory->m_FirstEval);
        EXPECT_NEAR(run.avatarWorkspace->m_LeftFootSpeed, 1.0f, 1e-4f);
        EXPECT_NEAR(run.avatarWorkspace->m_RightFootSpeed, 0.0f, 1e-5f);
        const float weight = 1.25f / 1.5f; // towards the planted right foot
        EXPECT_NEAR(run.avatarMemory->m_PivotWeight, weight, 1e-5f);
        EXPECT_NEAR(run.avatarMemory->m_Pivot.x, -0.1f + 0.2f * weight, 1e-5f);
        EXPECT_NEAR(run.avatarMemory->m_Pivot.z, 0.25f * (1.0f - weight), 1e-5f);
        // The feet end where the last frame's pivot expects them: no correction.
        xform dx = step(0.25f);
        EXPECT_NEAR(dx.t.x, 0.0f, 1e-5f);
        EXPECT_NEAR(dx.t.z, 0.0f, 1e-5f);
        // A pivot left elsewhere is made up by the motion, horizontally only.
        run.avatarMemory->m_Pivot = run.avatarMemory->m_Pivot + F4(0.3f, 7.0f, 0, 0);
        dx = step(0.25f);
        EXPECT_NEAR(dx.t.x, 0.3f, 1e-5f);
        EXPECT_NEAR(dx.t.y, 0.0f, 1e-5f);
        // Not on a first evaluation.
        run.avatarMemory->m_Pivot = run.avatarMemory->m_Pivot + F4(0.3f, 0, 0, 0);
        run.avatarMemory->m_FirstEval = true;
        dx = step(0.125f);
        EXPECT_NEAR(dx.t.x, 0.0f, 1e-5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

} // namespace
