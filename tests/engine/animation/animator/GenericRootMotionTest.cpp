#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"
#include "engine/core/memory/MemoryManager.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr uint32_t kHipsPath = 0x4849; // the root-motion node's path ID
constexpr uint32_t kLegPath = 0x4C45;
constexpr uint32_t kOtherPath = 0x4F54;

float4 Yaw(float degrees) { return QuatAxisAngle(F4(0, 1, 0, 0), degrees * 3.14159265f / 180.0f); }

// A generic avatar: root (path 0), hips (root-motion node), leg; the root-motion skeleton is root -> hips.
struct GenericAvatar {
    memory::ChainedAllocator arena{16384};
    AvatarConstant* avatar;

    explicit GenericAvatar(int32_t bone = 1) {
        avatar = New<AvatarConstant>(arena);
        Skeleton* skeleton = CreateSkeleton(3, 0, arena);
        const int32_t parents[3] = {-1, 0, 1};
        const uint32_t ids[3] = {0, kHipsPath, kLegPath};
        for (int i = 0; i < 3; ++i) {
            skeleton->m_Node.Get()[i].m_ParentId = parents[i];
            skeleton->m_ID.Get()[i] = ids[i];
        }
        SkeletonPose* pose = CreateSkeletonPose(*skeleton, arena);
        (*pose)[1].t = F4(0, 1, 0, 0);
        (*pose)[2].t = F4(0, -0.5f, 0, 0);
        avatar->m_AvatarSkeleton.Set(skeleton);
        avatar->m_AvatarSkeletonPose.Set(pose);
        avatar->m_RootMotionBoneIndex = bone;
        const uint32_t chainCount = uint32_t(bone) + 1;
        Skeleton* chain = CreateSkeleton(chainCount, 0, arena);
        for (uint32_t i = 0; i < chainCount; ++i) {
            chain->m_Node.Get()[i].m_ParentId = int32_t(i) - 1;
            chain->m_ID.Get()[i] = ids[i];
        }
        avatar->m_RootMotionSkeleton.Set(chain);
        if (bone == 1) FillArray<int32_t>(arena, avatar->m_RootMotionSkeletonIndexArray, {0, 1});
        else FillArray<int32_t>(arena, avatar->m_RootMotionSkeletonIndexArray, {0});
    }
};

SkeletonMask* Mask(memory::Allocator& a, std::initializer_list<SkeletonMaskElement> elements) {
    auto* mask = New<SkeletonMask>(a);
    FillArray(a, mask->m_Data, elements);
    return mask;
}

// Motion clips: dense T.x (x) or T.z (z) from 0 to 2 over one second, the rest constant (identity rotation).
ClipMuscleConstant* MotionClip(memory::Allocator& a, bool alongZ) {
    ClipMuscleConstant* clip = MakeClip(a, {{0}, {2}}, 1, {0, 0, 0, 0, 0, 1}, 1, true);
    const int32_t x[7] = {0, 1, 2, 3, 4, 5, 6}, z[7] = {1, 2, 0, 3, 4, 5, 6};
    for (int k = 0; k < 7; ++k) clip->m_IndexArray[k] = alongZ ? z[k] : x[k];
    clip->m_MotionStopX.t = alongZ ? F4(0, 0, 2, 0) : F4(2, 0, 0, 0);
    return clip;
}

void ExpectNear(const float4& a, const float4& b, int lanes, float tolerance = 1e-5f) {
    const float pa[4] = {a.x, a.y, a.z, a.w}, pb[4] = {b.x, b.y, b.z, b.w};
    for (int k = 0; k < lanes; ++k) EXPECT_NEAR(pa[k], pb[k], tolerance) << "lane " << k;
}

// The projected motion start and stop are kept in the clip memory between frames; whenever a field they come from
// changes, they must be made again, so the kept path gives the bits of the one that projects every time.
TEST(GenericRootMotionTest, KeptMotionEndsFollowTheClipsOptions) {
    memory::ChainedAllocator arena(4096);
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0, 0, 0, 0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) clip->m_IndexArray[k] = k;
    clip->m_MotionStartX.t = F4(0.5f, 0.25f, -1, 0);
    clip->m_MotionStartX.q = Yaw(20);
    clip->m_MotionStopX.t = F4(3, 0.75f, 2, 0);
    clip->m_MotionStopX.q = Yaw(-35);
    ClipMemory memory;
    xform previous, current;
    previous.t = F4(2.5f, 0.5f, 1, 0);
    previous.q = Normalize4(F4(0.1f, 0.3f, 0.05f, 0.9f));
    current.t = F4(0.75f, 0.25f, -0.5f, 0);
    current.q = Yaw(10);
    const ClipMotionInput input{0.1f, 0.9f, false, false, 0}; // across the loop end: both ends take part
    struct Change {
        const char* name;
        void (*apply)(ClipMuscleConstant&);
    };
    const Change changes[] = {
        {"as made", [](ClipMuscleConstant&) {}},
        {"orientation offset", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 30; }},
        {"level", [](ClipMuscleConstant& c) { c.m_Level = 0.5f; }},
        {"keep orientation", [](ClipMuscleConstant& c) { c.m_KeepOriginalOrientation = true; }},
        {"keep height", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = !c.m_KeepOriginalPositionY; }},
        {"keep ground position", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionXZ = true; }},
        {"loop blends", [](ClipMuscleConstant& c) { c.m_LoopBlendOrientation = c.m_LoopBlendPositionY = true; }},
        {"loop blend ground", [](ClipMuscleConstant& c) { c.m_LoopBlendPositionXZ = true; }},
        {"motion start", [](ClipMuscleConstant& c) { c.m_MotionStartX.t.x = -2; }},
        {"motion stop", [](ClipMuscleConstant& c) { c.m_MotionStopX.q = Yaw(80); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(*clip);
        MotionOutput kept, fresh;
        EvaluateGenericClipMotion(*clip, input, previous, current, kept, memory);
        EvaluateGenericClipMotion(*clip, input, previous, current, fresh);
        for (const auto member : {&MotionOutput::m_DX, &MotionOutput::m_MotionX, &MotionOutput::m_MotionStartX,
                                  &MotionOutput::m_MotionStopX})
            EXPECT_EQ(std::memcmp(&(kept.*member), &(fresh.*member), sizeof(xform)), 0);
    }
}

// The orientation offset is the body root's offset rotation: a whole turn holds its half angle just inside a quarter
// turn, so it turns the motion by nearly a half turn (an axis-angle turn of 360 degrees would leave it as it was).
TEST(GenericRootMotionTest, AWholeTurnOfOffsetTurnsTheMotionNearlyHalfWay) {
    memory::ChainedAllocator arena(4096);
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0, 0, 0, 0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) clip->m_IndexArray[k] = k;
    clip->m_MotionStopX.t = F4(2, 0, 0, 0);
    xform previous, current;
    current.t = F4(1, 0, 0, 0);
    const ClipMotionInput input{0.0f, 0.5f, false, false, 0};
    MotionOutput straight, turned;
    EvaluateGenericClipMotion(*clip, input, previous, current, straight);
    clip->m_OrientationOffsetY = 360;
    EvaluateGenericClipMotion(*clip, input, previous, current, turned);
    EXPECT_GT(std::fabs(straight.m_MotionX.q.w), 0.999f);
    EXPECT_LT(std::fabs(turned.m_MotionX.q.w), 1e-3f) << "nearly a half turn about y";
}

// The options turn the yaw by the offset rotation as the quaternion product gives it: the product of two unit
// rotations is used as it is, not renormalised.
TEST(GenericRootMotionTest, TheOffsetRotationIsAPlainProductWithTheYaw) {
    memory::ChainedAllocator arena(4096);
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0, 0, 0, 0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) clip->m_IndexArray[k] = k;
    clip->m_OrientationOffsetY = 45; // a case whose renormalised product differs in the last bit
    xform previous, current;
    current.q = Normalize4(F4(0.1f, 0.3f, 0.05f, 0.9f));
    MotionOutput out;
    EvaluateGenericClipMotion(*clip, ClipMotionInput{0.0f, 0.5f, false, false, 0}, previous, current, out);
    const float4 yaw = Normalize4(F4(0, current.q.y, 0, current.q.w));
    const float4 offset = Normalize4(F4(0, std::tan(0.5f * (45.0f * 0.01745329238474369f)), 0, 1));
    const float4 expected = QuatMul(offset, yaw);
    EXPECT_EQ(std::memcmp(&out.m_MotionX.q, &expected, sizeof expected), 0);
}

TEST(GenericRootMotionTest, TheRootMotionNodeIsReexpressedUnderTheMotion) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding bindings[] = {Channel(kHipsPath, 1), Channel(kHipsPath, 2),
                                       Channel(kLegPath, 1)};
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 1);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    ControllerRun run(heap, *controller, {{1, clip, bindings, 3}});

    struct Case {
        int32_t bone;
        xform root;
        float4 hipsT, hipsQ;         // the clip's values
        float4 expectT, expectQ;     // after the re-expression
    };
    auto X = [](float4 t, float4 q) { return xform{t, q, F4(1, 1, 1, 1)}; };
    const Case cases[] = {
        // Identity motion: nothing changes.
        {1, xform{}, F4(1, 2, 3, 0), Yaw(30), F4(1, 2, 3, 0), Yaw(30)},
        // The node's travel and turn are the motion's: it stays at its height, facing forward.
        {1, X(F4(1, 0, 3, 0), Yaw(30)), F4(1, 2, 3, 0), Yaw(30), F4(0, 2, 0, 0), QuatIdentity()},
        {1, X(F4(0, 0, 2, 0), QuatIdentity()), F4(1, 2, 3, 0), Yaw(90), F4(1, 2, 1, 0), Yaw(90)},
        {1, X(F4(0, 0, 0, 0), Yaw(90)), F4(1, 0, 0, 0), QuatIdentity(), F4(0, 0, 1, 0), Yaw(-90)},
        // The root itself carries root motion: its children are left alone.
        {0, X(F4(5, 0, 0, 0), Yaw(45)), F4(1, 2, 3, 0), Yaw(30), F4(1, 2, 3, 0), Yaw(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        GenericAvatar body(c.bone);
        EvaluationConstant* evaluation = AllValueBindings(*run.bindings, body.avatar, *controller, heap);
        ASSERT_TRUE(evaluation->rootMotionChain);
        const Skeleton& chain = *body.avatar->m_RootMotionSkeleton.Get();
        SkeletonPose* local = CreateSkeletonPose(chain, heap);
        SkeletonPose* global = CreateSkeletonPose(chain, heap);
        ValueArray* values = CreateValueArray(*run.set->m_ValueConstant, heap);
        values->m_PositionValues.Get()[0] = c.hipsT;
        values->m_QuaternionValues.Get()[0] = c.hipsQ;
        values->m_PositionValues.Get()[1] = F4(7, 7, 7, 0);
        ApplyRootMotionToChain(*evaluation, c.root, *values, *local, *global);
        ExpectNear(values->m_PositionValues.Get()[0], c.expectT, 3);
        const float4 q = values->m_QuaternionValues.Get()[0];
        EXPECT_NEAR(std::fabs(Dot4(q, c.expectQ)), 1.0f, 1e-5f);
        ExpectNear(values->m_PositionValues.Get()[1], F4(7, 7, 7, 0), 3); // below the node: untouched
        DestroyValueArray(values, heap);
        DestroySkeletonPose(local, heap);
        DestroySkeletonPose(global, heap);
        DestroyEvaluationConstant(evaluation, heap);
    }
}

// A looping walk whose hips travel 1 m per loop and whose motion is that travel: with loop blend the start and
// stop values are re-expressed under the motion's start and stop, so the loop correction is zero and the hips stay.
TEST(GenericRootMotionTest, LoopBlendCorrectsTheNodeUnderTheMotion) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding hips = Channel(kHipsPath, 1);
    ClipMuscleConstant* walk = MakeClip(arena, {{0, 0, 0}, {1, 0, 0}}, 1, {0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) walk->m_IndexArray[k] = k;
    walk->m_MotionStopX.t = F4(1, 0, 0, 0);
    walk->m_LoopBlend = true;
    FillArray<ValueDelta>(arena, walk->m_ValueArrayDelta, {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}});
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    GenericAvatar body;
    ControllerRun run(heap, *controller, {{1, walk, &hips, 1}});
    run.UseAvatarWorkspaceOf(*body.avatar); // the chain's scratch comes with the avatar
    EvaluationConstant* evaluation = AllValueBindings(*run.bindings, body.avatar, *controller, heap);
    for (int frame = 1; frame <= 3; ++frame) {
        run.Evaluate(0.25f, true, false, evaluation);
        ExpectNear(run.output->m_Values->m_PositionValues.Get()[0], F4(0, 0, 0, 0), 3);
        EXPECT_NEAR(run.output->m_Motion->m_DX.t.x, 0.25f, 1e-5f);
    }
    DestroyEvaluationConstant(evaluation, heap);
}

TEST(GenericRootMotionTest, LayersContributeRootMotionWhenTheirMaskHoldsTheNode) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding binding = Channel(kHipsPath, 1);
    ClipMuscleConstant* still = MakeClip(arena, {}, 0, {0, 1, 0}, 1);
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, Parameters(arena, {}));
    // Layer 0 and 1 without masks, then the node at weight 1, the node at weight 0, another path only.
    controller->m_LayerArray[2].Get()->m_SkeletonMask.Set(Mask(arena, {{kOtherPath, 1}, {kHipsPath, 1}}));
    controller->m_LayerArray[3].Get()->m_SkeletonMask.Set(Mask(arena, {{kHipsPath, 0}}));
    controller->m_LayerArray[4].Get()->m_SkeletonMask.Set(Mask(arena, {{kOtherPath, 1}}));
    ControllerRun run(heap, *controller, {{1, still, &binding, 1}});
    GenericAvatar body;
    const auto live = heap.GetLiveCount();
    EvaluationConstant* evaluation = AllValueBindings(*run.bindings, body.avatar, *controller, heap);
    const uint8_t expected[5] = {0, 0, 1, 0, 0};
    ASSERT_EQ(evaluation->layerCount, 5u);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(evaluation->layerRootFlags[l], expected[l]) << "layer " << l;
    // The node binding table: the hips' position is value 0, nothing else is animated.
    ASSERT_EQ(evaluation->nodeCount, 3u);
    const int32_t table[9] = {-1, -1, -1, 0, -1, -1, -1, -1, -1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(evaluation->nodeSlots[i], table[i]) << "entry " << i;
    DestroyEvaluationConstant(evaluation, heap);

    // Without an avatar no layer contributes and nothing is bound.
    evaluation = AllValueBindings(*run.bindings, nullptr, *controller, heap);
    EXPECT_EQ(evaluation->nodeCount, 0u);
    EXPECT_FALSE(evaluation->rootMotionChain);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(evaluation->layerRootFlags[l], 0);
    DestroyEvaluationConstant(evaluation, heap);
    EXPECT_EQ(heap.GetLiveCount(), live);
}

TEST(GenericRootMotionTest, AnOverrideLayerReplacesTheMotionOnlyWithTheNodeInItsMask) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    ClipMuscleConstant* walkX = MotionClip(arena, false);
    ClipMuscleConstant* walkZ = MotionClip(arena, true);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}, {2, 0, 1}}, Parameters(arena, {}));
    GenericAvatar body;
    for (uint32_t path : {kHipsPath, kOtherPath}) {
        controller->m_LayerArray[1].Get()->m_SkeletonMask.Set(Mask(arena, {{path, 1}}));
        ControllerRun run(heap, *controller, {{1, walkX, nullptr, 0}, {2, walkZ, nullptr, 0}});
        EvaluationConstant* evaluation = AllValueBindings(*run.bindings, body.avatar, *controller, heap);
        run.Evaluate(0.25f, true, false, evaluation);
        const float4 d = run.output->m_Motion->m_DX.t;
        if (path == kHipsPath) ExpectNear(d, F4(0, 0, 0.5f, 0), 3); // the upper layer's walk
        else ExpectNear(d, F4(0.5f, 0, 0, 0), 3);                   // the base layer's walk
        const uint64_t before = GetThreadHeapAllocationCount();
        run.Evaluate(0.25f, true, false, evaluation);
        EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u); // a warm frame allocates nothing
        DestroyEvaluationConstant(evaluation, heap);
    }
}

TEST(GenericRootMotionTest, GravityWeightAndLoopBlendFollowTheClip) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding gravity = AnimatorCurve(GetNamedValueID(43));
    const GenericBinding position = Channel(kHipsPath, 1);
    struct Case {
        bool gravityCurve;
        bool loopBlendY;
        bool loopBlend;
        int32_t blendingMode;
        float expected;
    };
    // Without a curve: full gravity exactly when the clip keeps its height by loop blend; a curve gives its value as
    // sampled, before a loop blend or an additive layer changes the values.
    const Case cases[] = {{false, false, false, 0, 0.0f}, {false, true, false, 0, 1.0f}, {true, true, false, 0, 0.25f},
                          {true, false, false, 0, 0.25f}, {true, false, true, 0, 0.25f},  {true, false, false, 1, 0.25f}};
    for (const Case& c : cases) {
        ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0.25f}, 1, true);
        FillArray<ValueDelta>(arena, clip->m_ValueArrayDelta, {{0.75f, 0.25f}});
        clip->m_LoopBlendPositionY = c.loopBlendY;
        clip->m_LoopBlend = c.loopBlend;
        ControllerConstant* controller = LayeredController(arena, {{1, c.blendingMode, 1}}, Parameters(arena, {}));
        ControllerRun run(heap, *controller, {{1, clip, c.gravityCurve ? &gravity : nullptr, c.gravityCurve ? 1u : 0u}});
        EXPECT_EQ(run.set->m_GravityWeightIndex, c.gravityCurve ? 0 : -1);
        run.Step(0.25f, true);
        EXPECT_FLOAT_EQ(run.output->m_Motion->m_GravityWeight, c.expected);
    }

    // Loop blend: x runs 0 -> 1 over the loop but the clip stops at 0.8: at u the value gains (start - stop) u.
    ClipMuscleConstant* clip = MakeClip(arena, {{0, 0, 0}, {1, 0, 0}}, 1, {}, 1, true);
    FillArray<ValueDelta>(arena, clip->m_ValueArrayDelta, {{0, 0.8f}, {0, 0}, {0, 0}});
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    ControllerRun run(heap, *controller, {{1, clip, &position, 1}});
    run.Step(0.25f);
    EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 0.25f, 1e-5f); // no loop blend yet
    clip->m_LoopBlend = true;
    run.Step(0.25f);
    EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 0.5f - 0.8f * 0.5f, 1e-5f);
}

} // namespace
