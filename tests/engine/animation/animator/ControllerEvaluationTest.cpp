#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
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
    const GenericBinding position = Channel(kBonePath, 1);
    // Base (1, 0, 0); override layer (0, 2, 0) at weight 0.25; additive layer moving z from 0 to 4 over a second.
    ClipMuscleConstant* base = MakeClip(arena, {}, 0, {1, 0, 0}, 1);
    ClipMuscleConstant* over = MakeClip(arena, {}, 0, {0, 2, 0}, 1);
    ClipMuscleConstant* add = MakeClip(arena, {{0, 0, 0}, {0, 0, 4}}, 1, {}, 1);
    // The additive reference is the clip's stored first frame (its value deltas), here z 1 rather than the sampled 0.
    FillArray<ValueDelta>(arena, add->m_ValueArrayDelta, {{0, 0}, {0, 0}, {1, 4}});
    auto* params = Parameters(arena, {});
    ControllerConstant* controller =
        LayeredController(arena, {{1, 0, 1}, {2, 0, 0.25f}, {3, 1, 1}}, params);
    ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
    {
        ControllerRun run(heap, *controller,
                          {{1, base, &position, 1}, {2, over, &position, 1}, {3, add, &position, 1}});
        run.output->m_DefaultValues->m_PositionValues.Get()[0] = F4(9, 9, 9, 0);
        run.Step(0.5f);
        float4 p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 0.75f, 1e-5f);
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
        EXPECT_NEAR(p.z, 1.0f, 1e-5f); // sampled 2 less the reference 1

        // A layer at weight 0 leaves the base alone; the additive layer still adds.
        run.memory->m_LayerWeights.Get()[1] = 0.0f;
        run.memory->m_LayerWeights.Get()[2] = 0.5f;
        run.Step(0.25f); // additive clip at 0.75 s: z 3 - 1, half of it
        p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// An additive layer 0 playing one clip at full weight is mixed onto the defaults: its sample, though written into
// the output, is a difference to the clip's first frame.
TEST(ControllerEvaluationTest, AnAdditiveLayerZeroAddsToTheDefaults) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(kBonePath, 1);
    ClipMuscleConstant* add = MakeClip(arena, {{0, 0, 0}, {0, 0, 4}}, 1, {}, 1);
    FillArray<ValueDelta>(arena, add->m_ValueArrayDelta, {{0, 0}, {0, 0}, {0, 4}}); // its stored first frame
    ControllerConstant* controller = LayeredController(arena, {{1, 1, 1}}, Parameters(arena, {}));
    {
        ControllerRun run(heap, *controller, {{1, add, &position, 1}});
        run.output->m_DefaultValues->m_PositionValues.Get()[0] = F4(9, 9, 9, 0);
        run.Step(0.5f);
        const float4 p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 9.0f, 1e-5f);
        EXPECT_NEAR(p.z, 11.0f, 1e-5f);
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
    xform& avatar = run.avatarMemory->m_AvatarX;
    avatar.q = QuatAxisAngle(F4(0, 1, 0, 0), 1.5707963f); // facing +x turned to -z: motion follows the body
    for (int frame = 0; frame < 6; ++frame) {
        run.Step(0.25f, true);
        IntegrateRootMotion(*run.avatar, *run.input, *run.output, *run.avatarMemory);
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
    GenericBinding position = Channel(kBonePath, 1);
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
        run.memory->m_Values.Get()->m_FloatValues.Get()[0] = 1; // to B
        run.Step(0.0f);
        // At blend factor 0 the destination is sampled all the same (at weight 0): both clips have their records.
        EXPECT_EQ(run.workspace->m_ClipInfoCount, 2u);
        EXPECT_EQ(run.workspace->m_ClipInfos[1].m_Weight, 0.0f);
        run.Step(0.5f);
        EXPECT_NEAR(x(), 5.0f, 1e-4f); // halfway from A to B
        run.memory->m_Values.Get()->m_FloatValues.Get()[1] = 1; // C interrupts
        run.Step(0.0f);
        const StateMachineMemory& sm = *run.memory->m_StateMachineMemory.Get()[0].Get();
        ASSERT_TRUE(sm.m_InInterruptedTransition);
        EXPECT_NEAR(x(), 5.0f, 1e-4f); // the pose on screen, not A's
        run.Step(0.5f);
        // Half of the frozen 5 and half of C's 20; restarting from A would give 10.
        EXPECT_NEAR(x(), 12.5f, 1e-4f);
        // The blending state keeps the layer's result; its blend factor is not the layer pass's to write.
        EXPECT_EQ(run.memory->m_InteruptedTransitionsBlendingStateArray.Get()[0].m_BlendFactor, 0.0f);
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
    const GenericBinding position = Channel(kBonePath, 1);
    ClipMuscleConstant* clip = MakeClip(arena, {{0}, {4}}, 1, {0, 0}, 4);
    for (bool affects : {false, true}) {
        SCOPED_TRACE(affects);
        synced->m_SyncedLayerAffectsTiming = affects;
        ControllerRun run(heap, *controller, {{1, clip, &position, 1}});
        run.Step(1.0f);
        // The 4 s clip counts towards the state's length by the layer's weight 0.5, or not at all.
        const StateMachineMemory& sm = *run.memory->m_StateMachineMemory.Get()[0].Get();
        EXPECT_NEAR(sm.m_CurrentStateDuration, affects ? 2.0f : 0.0f, 1e-4f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerEvaluationTest, PlaceholdersTakeACurveAndSkeletonMasksLeaveFloatsAlone) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    // Curves: placeholder, float, position x y z.
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {5, 0.25f, 1, 2, 3}, 1);
    const GenericBinding bindings[] = {Placeholder(), Property(kBonePath, 9), Channel(kBonePath, 1)};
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
        run.output->m_DefaultValues->m_PositionValues.Get()[0] = F4(7, 7, 7, 0);
        run.Step(0.1f);
        EXPECT_NEAR(run.output->m_Values->m_FloatValues.Get()[0], 0.25f, 1e-6f);
        EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 7.0f, 1e-6f); // masked: the default stays
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// One clip at full weight is its layer's result as sampled, not blended once more (which would renormalise its
// rotation): layer 0's is left in the output, a full-weight override layer's is copied. What layer 0 left out of
// its mask is unwritten and takes the default.
TEST(ControllerEvaluationTest, OneClipAtFullWeightIsTakenAsSampled) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const float4 q1 = F4(0.1f, 0.3f, 0.05f, 0.9f), q2 = F4(0.2f, 0.5f, 0.1f, 0.7f);
    ClipMuscleConstant* base = MakeClip(arena, {}, 0, {q1.x, q1.y, q1.z, q1.w, 1, 2, 3}, 1);
    ClipMuscleConstant* over = MakeClip(arena, {}, 0, {q2.x, q2.y, q2.z, q2.w}, 1);
    const GenericBinding baseCurves[] = {Channel(kBonePath, 2), Channel(kBonePath + 1, 1)};
    const GenericBinding overCurves[] = {Channel(kBonePath + 2, 2)};
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}, {2, 0, 1}}, Parameters(arena, {}));
    auto* mask = New<SkeletonMask>(arena);
    FillArray(arena, mask->m_Data, {SkeletonMaskElement{kBonePath, 1.0f}}); // layer 0 keeps only the rotation
    controller->m_LayerArray[0].Get()->m_SkeletonMask.Set(mask);
    {
        ControllerRun run(heap, *controller, {{1, base, baseCurves, 2}, {2, over, overCurves, 1}});
        auto slot = [&](uint32_t path) {
            return run.set->m_ValueConstant->m_ValueArray[FindValueIndex(run.set->m_ValueConstant, path)].m_Index;
        };
        run.output->m_DefaultValues->m_PositionValues.Get()[slot(kBonePath + 1)] = F4(7, 7, 7, 0);
        run.Step(0.1f);
        const ValueArray& v = *run.output->m_Values;
        for (const auto& [path, q] : {std::pair{kBonePath, q1}, std::pair{kBonePath + 2, q2}}) {
            SCOPED_TRACE(path);
            // As sampled: neither blended nor renormalised.
            EXPECT_EQ(std::memcmp(&v.m_QuaternionValues.Get()[slot(path)], &q, sizeof q), 0);
        }
        EXPECT_EQ(v.m_PositionValues.Get()[slot(kBonePath + 1)].x, 7.0f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A controller memory without state machines mixes nothing: the output values keep what they held, without the
// default fill.
TEST(ControllerEvaluationTest, WithoutStateMachinesTheOutputIsLeftUnmixed) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(kBonePath, 1);
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {1, 2, 3}, 1);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {}));
    {
        ControllerRun run(heap, *controller, {{1, clip, &position, 1}});
        run.output->m_DefaultValues->m_PositionValues.Get()[0] = F4(9, 9, 9, 0);
        run.output->m_Values->m_PositionValues.Get()[0] = F4(5, 5, 5, 0);
        const uint32_t machines = run.memory->m_StateMachineCount;
        run.memory->m_StateMachineCount = 0;
        run.Step(0.1f);
        run.memory->m_StateMachineCount = machines;
        EXPECT_EQ(run.output->m_Values->m_PositionValues.Get()[0].x, 5.0f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// The parameter map names, per parameter, the entry of the set's values that animates it: the parameter takes the
// value of that entry's slot (here moved to another slot by hand).
TEST(ControllerEvaluationTest, ACurveDrivenParameterTakesItsEntrysValue) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    constexpr uint32_t kSpeed = 0x5EED, kLean = 0x1EA7;
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {0.5f, 0.25f}, 1);
    const GenericBinding curves[] = {AnimatorCurve(kSpeed), AnimatorCurve(kLean)};
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 1}}, Parameters(arena, {{kSpeed, kFloatType}}));
    {
        ControllerRun run(heap, *controller, {{1, clip, curves, 2}});
        ValueConstant* entries = run.set->m_ValueConstant->m_ValueArray.begin();
        const int32_t speed = FindValueIndex(run.set->m_ValueConstant, kSpeed);
        ASSERT_EQ(run.set->m_ParameterMap[0], speed);
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_Values.Get()->m_FloatValues.Get()[0], 0.5f);
        const int32_t lean = FindValueIndex(run.set->m_ValueConstant, kLean);
        std::swap(entries[speed].m_Index, entries[lean].m_Index);
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_Values.Get()->m_FloatValues.Get()[0], 0.25f); // the lean curve's slot
        std::swap(entries[speed].m_Index, entries[lean].m_Index);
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
        run.Evaluate(0.5f, true, true);
        EXPECT_NEAR(run.output->m_Motion->m_DX.t.x, 1.0f, 1e-4f);             // half a second at 2 m/s
        EXPECT_NEAR(run.output->m_HumanPose->m_RootX.t.x, 0.0f, 1e-4f);       // the body stays over the motion
        EXPECT_NEAR(run.output->m_HumanPose->m_RootX.t.y, 1.0f, 1e-4f);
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

// The evaluation's arithmetic is part of what players see: recorded runs and reference frames depend on its exact
// bits. A blend of two leaves (one lacking a channel, so the defaults fill it; rotations pointing apart), an
// override layer at part weight, an additive layer, root motion, over frames crossing the loop: the bits of every
// value and of the motion are hashed and must stay what they were.
TEST(ControllerEvaluationTest, AnEvaluationKeepsItsBits) {
    memory::ChainedAllocator arena(65536);
    memory::KinetraAllocator heap;
    constexpr uint32_t kSpeed = 5;
    const GenericBinding channels[] = {Channel(1, 1), Channel(1, 2), Channel(2, 1), Channel(2, 2), Property(3, 9),
                                       Channel(4, 2), Channel(5, 2), Channel(6, 2), Channel(7, 2)};
    // Dense frames for the first n channels (3 floats a position, 4 a rotation, 1 a float), made from a seed.
    auto clip = [&](std::vector<uint32_t> used, float seed) {
        std::vector<std::vector<float>> frames(4);
        for (size_t f = 0; f < frames.size(); ++f)
            for (uint32_t c : used) {
                const int width = channels[c].classID != 4 ? 1 : int(TransformCurveCount(channels[c].attribute));
                for (int k = 0; k < width; ++k)
                    frames[f].push_back(std::sin(seed * float(1 + k + 3 * c) + 0.7f * float(f)) * (k == 3 ? -1.5f : 1.0f));
            }
        ClipMuscleConstant* m = MakeClip(arena, frames, 3, {}, 1, true);
        // The stored first and last frame of each curve, as compiled clips carry them (the additive reference).
        const size_t curves = frames[0].size();
        auto* deltas = static_cast<ValueDelta*>(arena.Allocate(sizeof(ValueDelta) * curves, 4));
        for (size_t c = 0; c < curves; ++c) deltas[c] = ValueDelta{frames.front()[c], frames.back()[c]};
        m->m_ValueArrayDelta.m_Count = uint32_t(curves);
        m->m_ValueArrayDelta.m_Data.Set(deltas);
        return m;
    };
    std::vector<GenericBinding> bindings[4];
    // Five rotations or more: the blends run four at a time where they can.
    const std::vector<uint32_t> used[4] = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 4, 5, 6, 7, 8}, {1, 2, 5}, {0, 3, 8}};
    ClipMuscleConstant* clips[4];
    for (int i = 0; i < 4; ++i) {
        for (uint32_t c : used[i]) bindings[i].push_back(channels[c]);
        clips[i] = clip(used[i], 0.9f + 0.37f * float(i));
    }
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 7; ++k) clips[i]->m_IndexArray[k] = k; // channel 0 and 1 carry the motion
    auto* params = Parameters(arena, {{kSpeed, kFloatType}});
    const BlendTreeConstant* blend = Tree1d(arena, kSpeed, {{0.0f, 1}, {1.0f, 2}});
    const BlendTreeConstant* single[] = {CreateSingleClipBlendTree(3, arena), CreateSingleClipBlendTree(4, arena)};
    std::vector<StateMachineConstant*> machines;
    std::vector<LayerConstant*> layers;
    for (int l = 0; l < 3; ++l) {
        const BlendTreeConstant* tree = l == 0 ? blend : single[l - 1];
        const StateConstant* state =
            CreateStateConstant(nullptr, 0, 1, false, false, 0, &tree, 1, 500 + l, 600 + l, 0, true, arena);
        machines.push_back(CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena));
        auto* layer = New<LayerConstant>(arena);
        layer->m_StateMachineIndex = uint32_t(l);
        layer->m_LayerBlendingMode = l == 2 ? 1 : 0;
        layer->m_DefaultWeight = l == 0 ? 1.0f : l == 1 ? 0.4f : 0.5f;
        layers.push_back(layer);
    }
    auto* controller = New<ControllerConstant>(arena);
    FillRefs(arena, controller->m_LayerArray, layers);
    FillRefs(arena, controller->m_StateMachineArray, machines);
    controller->m_Values.Set(params);
    controller->m_DefaultValues.Set(CreateValueArray(*params, arena));
    AssignLeafIndexOffsets(*controller);
    ASSERT_EQ(ValidateControllerConstant(*controller), nullptr);
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    };
    {
        ControllerRun run(heap, *controller,
                          {{1, clips[0], bindings[0].data(), uint32_t(bindings[0].size())},
                           {2, clips[1], bindings[1].data(), uint32_t(bindings[1].size())},
                           {3, clips[2], bindings[2].data(), uint32_t(bindings[2].size())},
                           {4, clips[3], bindings[3].data(), uint32_t(bindings[3].size())}});
        ValueArray& defaults = *run.output->m_DefaultValues;
        defaults.m_PositionValues.Get()[1] = F4(0.25f, -0.5f, 2.0f, 0);
        defaults.m_QuaternionValues.Get()[1] = Normalize4(F4(0.1f, 0.2f, -0.3f, 0.9f));
        for (int frame = 0; frame < 16; ++frame) {
            run.memory->m_Values.Get()->m_FloatValues.Get()[0] = 0.15f + 0.06f * float(frame);
            run.Step(0.11f, true);
            const ValueArray& v = *run.output->m_Values;
            mix(v.m_PositionValues.Get(), sizeof(float4) * v.m_PositionCount);
            mix(v.m_QuaternionValues.Get(), sizeof(float4) * v.m_QuaternionCount);
            mix(v.m_FloatValues.Get(), sizeof(float) * v.m_FloatCount);
            mix(&run.output->m_Motion->m_DX, sizeof(xform));
            mix(&run.output->m_Motion->m_MotionX, sizeof(xform));
        }
        EXPECT_GT(std::fabs(run.output->m_Values->m_PositionValues.Get()[0].x), 0.0f); // the fixture animates

        // Leaf weights short of 1 are completed by the defaults; two inputs and three, a masked-out entry kept.
        ValueArray* inputs[3];
        for (int k = 0; k < 3; ++k) {
            inputs[k] = CreateValueArray(*run.set->m_ValueConstant, heap);
            CopyValueArray(*run.output->m_Values, *inputs[k]);
            inputs[k]->m_QuaternionValues.Get()[0] = k == 1 ? F4(-0.2f, 0.1f, 0.3f, -0.9f) : F4(0.1f, 0.2f, 0.3f, 0.9f);
            inputs[k]->m_PositionValues.Get()[1] = F4(float(k), -0.0f, 1.0f / float(k + 3), 0);
        }
        ValueArrayMask* mask = CreateValueArrayMask(*run.set->m_ValueConstant, heap);
        FillValueArrayMask(*mask, 1);
        mask->m_PositionValues.Get()[0] = 0;
        const float weights[] = {0.3f, 0.45f, 0.2f};
        for (uint32_t count : {2u, 3u}) {
            BlendValueArrays(&defaults, *run.output->m_Values, inputs, weights, count, *mask);
            const ValueArray& v = *run.output->m_Values;
            mix(v.m_PositionValues.Get(), sizeof(float4) * v.m_PositionCount);
            mix(v.m_QuaternionValues.Get(), sizeof(float4) * v.m_QuaternionCount);
            mix(v.m_FloatValues.Get(), sizeof(float) * v.m_FloatCount);
        }
        DestroyValueArrayMask(mask, heap);
        for (ValueArray* input : inputs) DestroyValueArray(input, heap);
    }
    EXPECT_EQ(hash, 0x1da17bc96a0d02a9ull) << std::hex << hash;
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

} // namespace
