#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr uint32_t kBonePath = 77;

TEST(ControllerEvaluationTest, LayersMixByWeightOverrideAndAdditive) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const CurveBinding position{kBonePath, 1, kPositionType};
    // Base (1, 0, 0); override layer (0, 2, 0) at weight 0.25; additive layer moving z from 0 to 4 over a second.
    ClipMuscleConstant* base = MakeClip(arena, {}, 0, {1, 0, 0}, 1);
    ClipMuscleConstant* over = MakeClip(arena, {}, 0, {0, 2, 0}, 1);
    ClipMuscleConstant* add = MakeClip(arena, {{0, 0, 0}, {0, 0, 4}}, 1, {}, 1);
    auto* params = Parameters(arena, {});
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}, {2, 0, 0.25f}, {3, 1, 1}}, params);
    ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
    {
        ControllerRun run(heap, *controller,
                          {{1, base, &position, 1}, {2, over, &position, 1}, {3, add, &position, 1}});
        run.output->m_Defaults->m_PositionValues.Get()[0] = F4(9, 9, 9, 0);
        run.Step(0.5f);
        float4 p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 0.75f, 1e-5f);
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
        EXPECT_NEAR(p.z, 2.0f, 1e-5f);

        // A layer at weight 0 leaves the base alone; the additive layer still adds.
        run.memory->m_LayerWeights[1] = 0.0f;
        run.memory->m_LayerWeights[2] = 0.5f;
        run.Step(0.25f); // additive clip at 0.75 s: z 3, half of it
        p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 1.5f, 1e-5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, RootMotionIntegratesAcrossTheLoop) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Motion T.x goes 0 -> 2 over one second (dense curve 0); T.y, T.z and the rotation are constants.
    ClipMuscleConstant* walk = MakeClip(arena, {{0}, {2}}, 1, {0, 0, 0, 0, 0, 1}, 1, true);
    for (int k = 0; k < 7; ++k) walk->m_IndexArray[k] = k;
    walk->m_MotionStopX.t = F4(2, 0, 0, 0);
    auto* params = Parameters(arena, {});
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, params);
    ControllerRun run(heap, *controller, {{1, walk, nullptr, 0}});
    xform avatar;
    avatar.q = QuatAxisAngle(F4(0, 1, 0, 0), 1.5707963f); // facing +x turned to -z: motion follows the body
    for (int frame = 0; frame < 6; ++frame) {
        run.Step(0.25f, true);
        IntegrateRootMotion(avatar, run.output->m_Motion, 1.0f);
    }
    // 1.5 s of a 2 m/s walk, across the loop boundary at 1 s.
    EXPECT_NEAR(avatar.t.x, 0.0f, 1e-4f);
    EXPECT_NEAR(avatar.t.z, -3.0f, 1e-4f);
}

// Three states on one position channel: A (x 0), B (x 10), C (x 20). A goes to C on "c" (index 0, so it may
// interrupt) and to B on "b", each crossfading over A's whole length (1 s).
struct ThreeStates {
    memory::ChainedAllocator arena{32768};
    ControllerConstant* controller = nullptr;
    ClipMuscleConstant* clips[3];
    CurveBinding position{kBonePath, 1, kPositionType};
    static constexpr uint32_t kB = 11, kC = 12;

    ThreeStates() {
        for (int i = 0; i < 3; ++i) clips[i] = MakeClip(arena, {}, 0, {10.0f * i, 0, 0}, 1, true);
        const TransitionConstant* fromA[] = {
            Transition(arena, {Condition(arena, kConditionGreater, kC, 0.5f)}, 2, 1),
            Transition(arena, {Condition(arena, kConditionGreater, kB, 0.5f)}, 1, 1)};
        const StateConstant* states[3];
        for (uint32_t i = 0; i < 3; ++i) {
            const BlendTreeConstant* tree = CreateSingleClipBlendTree(i + 1, arena);
            states[i] = CreateStateConstant(i == 0 ? fromA : nullptr, i == 0 ? 2 : 0, 1, false, false, 0, &tree, 1,
                                            700 + i, 800 + i, 0, true, arena);
        }
        auto* layer = New<LayerConstant>(arena);
        layer->m_StateMachineIndex = 0;
        layer->m_DefaultWeight = 1;
        controller = New<ControllerConstant>(arena);
        FillRefs(arena, controller->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(arena, controller->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(states, 3, 0, nullptr, 0, 1, arena)});
        auto* params = Parameters(arena, {{kB, kFloatType}, {kC, kFloatType}});
        controller->m_Values.Set(params);
        controller->m_DefaultValues.Set(CreateValueArray(*params, arena));
        AssignLeafIndexOffsets(*controller);
    }
    std::vector<LeafClip> Leaves() {
        return {{1, clips[0], &position, 1}, {2, clips[1], &position, 1}, {3, clips[2], &position, 1}};
    }
};

TEST(ControllerEvaluationTest, AnInterruptedTransitionStartsFromTheFrozenPose) {
    ThreeStates fixture;
    memory::KinetraAllocator heap;
    {
        ControllerRun run(heap, *fixture.controller, fixture.Leaves());
        auto x = [&] { return run.output->m_Values->m_PositionValues.Get()[0].x; };
        run.Step(0.1f);
        EXPECT_NEAR(x(), 0.0f, 1e-5f);
        run.memory->m_Values->m_FloatValues.Get()[0] = 1; // to B
        run.Step(0.0f);
        run.Step(0.5f);
        EXPECT_NEAR(x(), 5.0f, 1e-4f); // halfway from A to B
        run.memory->m_Values->m_FloatValues.Get()[1] = 1; // C interrupts
        run.Step(0.0f);
        const StateMachineMemory& sm = *run.memory->m_StateMachineMemory[0];
        ASSERT_TRUE(sm.m_InInterruptedTransition);
        EXPECT_NEAR(x(), 5.0f, 1e-4f); // the pose on screen, not A's
        run.Step(0.5f);
        // Half of the frozen 5 and half of C's 20; restarting from A would give 10.
        EXPECT_NEAR(x(), 12.5f, 1e-4f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, SynchronisedLayerSteersTimingOnlyWhenMarked) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // One state machine with two motion sets: the base plays nothing in set 0, the synchronised layer plays a clip
    // in set 1; the machine's auto weights then follow the layer's weight only when it affects timing.
    const BlendTreeConstant* trees[2] = {nullptr, CreateSingleClipBlendTree(1, arena)};
    const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, trees, 2, 1, 2, 0, true, arena);
    auto* base = New<LayerConstant>(arena);
    base->m_StateMachineIndex = 0;
    auto* synced = New<LayerConstant>(arena);
    synced->m_StateMachineIndex = 0;
    synced->m_StateMachineMotionSetIndex = 1;
    synced->m_DefaultWeight = 0.5f;
    auto* controller = New<ControllerConstant>(arena);
    FillRefs(arena, controller->m_LayerArray, std::vector<LayerConstant*>{base, synced});
    FillRefs(arena, controller->m_StateMachineArray,
             std::vector<StateMachineConstant*>{CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 2, arena)});
    auto* params = Parameters(arena, {});
    controller->m_Values.Set(params);
    controller->m_DefaultValues.Set(CreateValueArray(*params, arena));
    AssignLeafIndexOffsets(*controller);
    ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
    const CurveBinding position{kBonePath, 1, kPositionType};
    ClipMuscleConstant* clip = MakeClip(arena, {{0}, {4}}, 1, {0, 0}, 4);
    for (bool affects : {false, true}) {
        SCOPED_TRACE(affects);
        synced->m_SyncedLayerAffectsTiming = affects;
        ControllerRun run(heap, *controller, {{1, clip, &position, 1}});
        run.Step(1.0f);
        // The 4 s clip counts towards the state's length by the layer's weight 0.5, or not at all.
        const StateMachineMemory& sm = *run.memory->m_StateMachineMemory[0];
        EXPECT_NEAR(sm.m_CurrentStateDuration, affects ? 2.0f : 0.0f, 1e-4f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, PlaceholdersTakeACurveAndSkeletonMasksLeaveFloatsAlone) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Curves: placeholder, float, position x y z.
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {5, 0.25f, 1, 2, 3}, 1);
    const CurveBinding bindings[] = {{0, 123, kNoValueType}, {kBonePath, 9, kFloatType}, {kBonePath, 1, kPositionType}};
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    auto* mask = New<SkeletonMask>(arena);
    FillArray(arena, mask->m_Data, {SkeletonMaskElement{999, 0.0f}}); // one path, weight 0: no transform passes
    controller->m_LayerArray[0].Get()->m_SkeletonMask.Set(mask);
    {
        ControllerRun run(heap, *controller, {{1, clip, bindings, 3}});
        ASSERT_EQ(run.set->m_ValueConstant->m_ValueArray.m_Count, 2u);
        EXPECT_EQ(run.set->m_ClipSlots[0].m_FloatMap[0], 1);
        EXPECT_EQ(run.set->m_ClipSlots[0].m_PositionMap[0], 2);
        EXPECT_EQ(run.set->m_LayerMasks[0]->m_FloatValues.Get()[0], 1);
        EXPECT_EQ(run.set->m_LayerMasks[0]->m_PositionValues.Get()[0], 0);
        run.output->m_Defaults->m_PositionValues.Get()[0] = F4(7, 7, 7, 0);
        run.Step(0.1f);
        EXPECT_NEAR(run.output->m_Values->m_FloatValues.Get()[0], 0.25f, 1e-6f);
        EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 7.0f, 1e-6f); // masked: the default stays
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, AHumanClipsTravelBecomesRootMotionAndLeavesThePose) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Dense curves: motion T.x and body root T.x, both 0 -> 2 over a second; then constants for the motion's T.y,
    // T.z and rotation, and the body root's height 1, z and rotation.
    ClipMuscleConstant* walk = MakeClip(arena, {{0, 0}, {2, 2}}, 1, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1}, 1);
    const int32_t index[14] = {0, 2, 3, 4, 5, 6, 7, 1, 8, 9, 10, 11, 12, 13};
    for (int k = 0; k < 14; ++k) walk->m_IndexArray[k] = index[k];
    walk->m_MotionStopX.t = F4(2, 0, 0, 0);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    controller->m_LayerArray[0].Get()->m_BodyMask = FullHumanPoseMask();
    {
        ControllerRun run(heap, *controller, {{1, walk, nullptr, 0}});
        EvaluateController(*controller, *run.set, *run.setMemory, *run.memory, *run.workspace, *run.output, 0.5f,
                           true, true);
        EXPECT_NEAR(run.output->m_Motion.m_DX.t.x, 1.0f, 1e-4f);             // half a second at 2 m/s
        EXPECT_NEAR(run.output->m_HumanPose.m_RootX.t.x, 0.0f, 1e-4f);       // the body stays over the motion
        EXPECT_NEAR(run.output->m_HumanPose.m_RootX.t.y, 1.0f, 1e-4f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, BadConstantsAreRefused) {
    memory::ChainedAllocator arena(16384);
    auto* params = Parameters(arena, {{5, kFloatType}});
    struct Case {
        const char* name;
        void (*damage)(ControllerConstant&);
    };
    const Case cases[] = {
        {"layer state machine out of range",
         [](ControllerConstant& c) { c.m_LayerArray[0].Get()->m_StateMachineIndex = 9; }},
        {"default state out of range",
         [](ControllerConstant& c) { c.m_StateMachineArray[0].Get()->m_DefaultState = 3; }},
        {"motion sets disagree", [](ControllerConstant& c) { c.m_StateMachineArray[0].Get()->m_MotionSetCount = 2; }},
        {"parameter index", [](ControllerConstant& c) { c.m_Values.Get()->m_ValueArray[0].m_Index = 4; }},
        {"blend tree index",
         [](ControllerConstant& c) {
             c.m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get()->m_BlendTreeConstantIndexArray[0] = 5;
         }},
        {"blend tree child before parent",
         [](ControllerConstant& c) {
             StateConstant* s = c.m_StateMachineArray[0].Get()->m_StateConstantArray[0].Get();
             BlendTreeNodeConstant* root = s->m_BlendTreeConstantArray[0].Get()->m_NodeArray[0].Get();
             root->m_ChildIndices.m_Count = 1;
             static uint32_t self = 0;
             root->m_ChildIndices.m_Data.Set(&self);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, CopyValueArrayConstantPrefix(*params, 1, arena));
        ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
        c.damage(*controller);
        EXPECT_NE(ValidateControllerConstant(*controller), nullptr);
    }
}

} // namespace
