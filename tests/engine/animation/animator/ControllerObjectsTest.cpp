#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "tests/support/AnimatorFixtures.h"

// The records an animator evaluates a controller with: the constant built in code, its leaf numbering, and the
// shape of the memory, workspace and blend slots made for it.
namespace {

using namespace kinetra;
using namespace animatorfixtures;

// One state machine of two states, each with two motion sets of one clip: clips 10 + 2 * state + motion set.
StateMachineConstant* TwoMotionSetMachine(memory::Allocator& a) {
    std::vector<const StateConstant*> states;
    for (uint32_t s = 0; s < 2; ++s) {
        const BlendTreeConstant* trees[2] = {CreateSingleClipBlendTree(10 + 2 * s, a),
                                             CreateSingleClipBlendTree(11 + 2 * s, a)};
        states.push_back(CreateStateConstant(nullptr, 0, 1, false, false, 0, trees, 2, 500 + s, 600 + s, 0, true, a));
    }
    return CreateStateMachineConstant(states.data(), 2, 0, nullptr, 0, 2, a);
}

uint32_t Offset(const ControllerConstant& c, uint32_t state, uint32_t motionSet) {
    return c.m_StateMachineArray[0].Get()->m_StateConstantArray[state].Get()->m_LeafInfoArray[motionSet].m_IndexOffset;
}

TEST(ControllerObjectsTest, LayerConstantDefaults) {
    memory::ChainedAllocator arena(4096);
    const LayerConstant* layer = CreateLayerConstant(3, 1, arena);
    EXPECT_EQ(layer->m_StateMachineIndex, 3u);
    EXPECT_EQ(layer->m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(layer->m_BodyMask.word0, 0u);
    EXPECT_EQ(layer->m_BodyMask.word1, 0u);
    EXPECT_EQ(layer->m_SkeletonMask.Get(), nullptr);
    EXPECT_EQ(layer->m_LayerBlendingMode, 0);
    EXPECT_TRUE(layer->m_IKPass);
    EXPECT_FALSE(layer->m_SyncedLayerAffectsTiming);
}

TEST(ControllerObjectsTest, LeavesAreNumberedPerLayerInLayerOrder) {
    memory::ChainedAllocator arena(16384);
    ValueArrayConstant* params = Parameters(arena, {});
    StateMachineConstant* machine = TwoMotionSetMachine(arena);
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> layers; // (state machine, motion set)
        uint32_t expected[2][2];                           // [state][motion set]
        uint32_t leaves;
    };
    const Case cases[] = {
        // Synchronised layers share the machine: every state numbered for layer 0, then again for layer 1.
        {"two layers over one machine", {{0, 0}, {0, 1}}, {{0, 2}, {1, 3}}, 4},
        // A layer without a state machine numbers nothing and does not shift the others.
        {"a layer without a machine first", {{kNoStateMachine, 0}, {0, 0}, {0, 1}}, {{0, 2}, {1, 3}}, 4},
        // Layer order, not motion-set order, decides.
        {"motion set 1 played first", {{0, 1}, {0, 0}}, {{2, 0}, {3, 1}}, 4},
        // A motion set no layer plays is numbered after the layers', inside the set.
        {"motion set 0 not played", {{0, 1}}, {{2, 0}, {3, 1}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LayerConstant*> layers;
        for (const auto& [m, k] : c.layers)
            layers.push_back(CreateLayerConstant(m, k, arena));
        ControllerConstant* constant =
            CreateControllerConstant(static_cast<uint32_t>(layers.size()), layers.data(), 1, &machine, params,
                                     CreateValueArray(*params, arena), arena);
        ASSERT_EQ(constant->m_LayerArray.m_Count, layers.size());
        EXPECT_EQ(constant->m_LayerArray[0].Get(), layers[0]);
        EXPECT_EQ(constant->m_StateMachineArray[0].Get(), machine);
        EXPECT_EQ(constant->m_Values.Get(), params);
        EXPECT_EQ(ValidateControllerConstant(*constant), nullptr);
        for (uint32_t s = 0; s < 2; ++s)
            for (uint32_t k = 0; k < 2; ++k)
                EXPECT_EQ(Offset(*constant, s, k), c.expected[s][k]) << s << " " << k;
        EXPECT_EQ(CountControllerLeaves(*constant), c.leaves);
    }

    // The numbers are the animation set's clip slots: the second layer's first slot plays state 0's motion set 1.
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, arena), CreateLayerConstant(0, 1, arena)};
    ControllerConstant* constant =
        CreateControllerConstant(2, layers, 1, &machine, params, CreateValueArray(*params, arena), arena);
    std::vector<ClipMuscleConstant*> clips;
    std::vector<LeafClip> leaves;
    for (uint32_t id = 10; id < 14; ++id)
        clips.push_back(MakeClip(arena, {}, 0, {}, 1));
    for (uint32_t i = 0; i < 4; ++i)
        leaves.push_back(LeafClip{10 + i, clips[i], nullptr, 0});
    memory::KinetraAllocator heap;
    ClipSetBindings* bindings = BuildLeafClipSet(*constant, leaves, heap);
    const AnimationSet* set = bindings->clipSet;
    ASSERT_EQ(set->m_ClipCount, 4u);
    EXPECT_EQ(set->m_ClipSlots[0].m_Clip, clips[0]); // state 0, set 0
    EXPECT_EQ(set->m_ClipSlots[1].m_Clip, clips[2]); // state 1, set 0
    EXPECT_EQ(set->m_ClipSlots[2].m_Clip, clips[1]); // state 0, set 1
    EXPECT_EQ(set->m_ClipSlots[3].m_Clip, clips[3]);
    // A slot names its clip by the clip's position in the controller's clip list, not by its leaf number.
    EXPECT_EQ(set->m_ClipSlots[1].m_ClipIndex, 2);
    EXPECT_EQ(set->m_ClipSlots[2].m_ClipIndex, 1);
    DestroyClipSetBindings(bindings, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ControllerObjectsTest, BlendSlotSetHasMotionsAndPosesOnlyWhereAsked) {
    memory::KinetraAllocator heap;
    struct Case {
        bool rootMotion, human, motions, poses;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                          Case{false, true, true, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "root motion " << c.rootMotion << ", human " << c.human);
        BlendSlotSet* set = CreateBlendSlotSet(3, c.rootMotion, c.human, heap);
        EXPECT_EQ(set->m_SlotCount, 3u);
        ASSERT_NE(set->m_Values, nullptr);
        ASSERT_NE(set->m_Weights, nullptr);
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(set->m_Values[i], nullptr);
            EXPECT_EQ(set->m_Weights[i], 0.0f);
        }
        EXPECT_EQ(set->m_Motions != nullptr, c.motions);
        EXPECT_EQ(set->m_HumanPoses != nullptr, c.poses);
        // What the caller put into the slots goes with the set.
        ValueArrayConstant* shape = CreateValueArrayConstant(nullptr, 0, heap);
        set->m_Values[1] = CreateValueArray(*shape, heap);
        if (set->m_Motions != nullptr)
            set->m_Motions[0] = new (heap.Allocate(sizeof(MotionOutput), 16)) MotionOutput();
        DestroyBlendSlotSet(set, heap);
        DestroyValueArrayConstant(shape, heap);
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
    DestroyBlendSlotSet(nullptr, heap);
}

TEST(ControllerObjectsTest, WorkspaceAndMemoryFollowTheControllerAndTheFlags) {
    memory::ChainedAllocator arena(16384);
    StateMachineConstant* machine = TwoMotionSetMachine(arena);
    ClipMuscleConstant* clip = MakeClip(arena, {}, 0, {1, 2, 3}, 1);
    const GenericBinding position = Channel(77, 1);
    std::vector<LeafClip> leaves;
    for (uint32_t id = 10; id < 14; ++id)
        leaves.push_back(LeafClip{id, clip, &position, 1});
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, uint32_t>> params; // (ID, type code)
        bool rootMotion, human;
        uint32_t triggers;
    };
    const Case cases[] = {
        {"neither root motion nor human, no bool or trigger", {{1, kFloatType}}, false, false, 0},
        {"root motion, a bool and a trigger", {{1, kBoolType}, {2, kFloatType}, {3, kTriggerType}}, true, false, 2},
        {"human", {{1, kTriggerType}}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> types;
        for (const auto& row : c.params)
            types.push_back(row.second);
        ValueArrayConstant* params = CreateValueArrayConstant(types.data(), static_cast<uint32_t>(types.size()), arena);
        LayerConstant* layers[3] = {CreateLayerConstant(0, 0, arena), CreateLayerConstant(0, 1, arena),
                                    CreateLayerConstant(kNoStateMachine, 0, arena)};
        layers[0]->m_DefaultWeight = 0.25f;
        layers[1]->m_DefaultWeight = 0.5f;
        ControllerConstant* constant =
            CreateControllerConstant(3, layers, 1, &machine, params, CreateValueArray(*params, arena), arena);
        memory::KinetraAllocator heap;
        ClipSetBindings* bindings = BuildLeafClipSet(*constant, leaves, heap);
        AnimationSet* set = bindings->clipSet;
        ControllerWorkspace* ws = CreateControllerWorkspace(*constant, c.rootMotion, c.human, *set, *set->m_ValueConstant, heap);
        const uint32_t slots = set->m_LargestBlend;
        ASSERT_NE(ws->m_BlendSlots, nullptr);
        EXPECT_EQ(ws->m_BlendSlots->m_SlotCount, slots);
        for (uint32_t i = 0; i < slots; ++i)
            EXPECT_NE(ws->m_BlendSlots->m_Values[i], nullptr);
        const bool motion = c.rootMotion || c.human;
        EXPECT_EQ(ws->m_BlendSlots->m_Motions != nullptr, motion);
        EXPECT_EQ(ws->m_BlendSlots->m_HumanPoses != nullptr, c.human);
        EXPECT_EQ(ws->m_LayerMotion != nullptr, motion);
        EXPECT_EQ(ws->m_LayerHumanPose != nullptr, c.human);
        EXPECT_NE(ws->m_LayerValues, nullptr);
        EXPECT_EQ(ws->m_MotionSetWeightCount, 2u);
        ASSERT_NE(ws->m_MotionSetWeights, nullptr);
        EXPECT_EQ(ws->m_MotionSetWeights[0], 0.0f);
        EXPECT_EQ(ws->m_TriggerCount, c.triggers);
        EXPECT_EQ(ws->m_TriggerMask != nullptr, c.triggers > 0);
        EXPECT_EQ(ws->m_ClipInfoCapacity, slots * 3);
        EXPECT_EQ(ws->m_ClipInfoCount, 0u);
        for (uint32_t i = 0; i < ws->m_ClipInfoCapacity; ++i) {
            const ClipInfoRecord& r = ws->m_ClipInfos[i];
            EXPECT_EQ(r.m_ClipIndex, -1);
            EXPECT_EQ(r.m_LayerIndex, -1);
            EXPECT_EQ(r.m_Weight, 0.0f);
            EXPECT_FALSE(r.m_Reverse);
        }
        EXPECT_FALSE(ws->m_IKRequested);
        EXPECT_FALSE(ws->m_WriteBackRequested);

        // Every layer, layer 0 included, starts at its default weight; each layer's frozen transition pose has a
        // motion and a human pose only where the workspace has them.
        ControllerMemory* memory = CreateControllerMemory(*constant, c.rootMotion, c.human, *set->m_ValueConstant, heap);
        EXPECT_EQ(memory->m_LayerWeights.Get()[0], 0.25f);
        EXPECT_EQ(memory->m_LayerWeights.Get()[1], 0.5f);
        EXPECT_EQ(memory->m_LayerWeights.Get()[2], 0.0f);
        ASSERT_NE(memory->m_InteruptedTransitionsBlendingStateArray.Get(), nullptr);
        for (uint32_t l = 0; l < 3; ++l) {
            const BlendingState& blending = memory->m_InteruptedTransitionsBlendingStateArray.Get()[l];
            EXPECT_FALSE(blending.m_DynamicValuesBlending.IsNull());
            EXPECT_EQ(!blending.m_MotionBlending.IsNull(), motion) << l;
            EXPECT_EQ(!blending.m_HumanPoseBlending.IsNull(), c.human) << l;
        }

        // The memory is the same whichever clips are bound: without a set the layers still get their frozen poses.
        ControllerMemory* unbound = CreateControllerMemory(*constant, nullptr, nullptr, *set->m_ValueConstant, heap);
        ASSERT_NE(unbound->m_InteruptedTransitionsBlendingStateArray.Get(), nullptr);
        EXPECT_NE(unbound->m_InteruptedTransitionsBlendingStateArray.Get()[2].m_DynamicValuesBlending.Get(), nullptr);
        DestroyControllerMemory(unbound, heap);

        DestroyControllerMemory(memory, heap);
        DestroyControllerWorkspace(ws, heap);
        DestroyClipSetBindings(bindings, heap);
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
    memory::KinetraAllocator heap;
    DestroyControllerWorkspace(nullptr, heap);
    DestroyControllerMemory(nullptr, heap);
}

// The memory records refer to their parts by offset, as the constants do: a controller memory built in one block
// and copied as a whole is a working memory at its new place, every part of it (state machines, frozen transition
// poses, layer weights, parameters) its own.
TEST(ControllerObjectsTest, AControllerMemoryCopiedAsAWholeIsItsOwn) {
    memory::ChainedAllocator arena(16384);
    ValueArrayConstant* params = Parameters(arena, {{101, kFloatType}, {104, kTriggerType}});
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 0.25f}, {2, 0, 0.5f}}, params);
    controller->m_DefaultValues.Get()->m_FloatValues.Get()[0] = 0.75f;

    memory::ChainedAllocator block(65536);
    auto* start = static_cast<char*>(block.Allocate(16, 16)); // everything after it lands in this one block
    ControllerMemory* memory = CreateControllerMemory(*controller, true, true, *params, block);
    const size_t size = static_cast<char*>(block.Allocate(16, 16)) - start;
    ASSERT_LT(size, 65536u);
    auto* copyBlock = static_cast<char*>(std::aligned_alloc(16, size));
    std::memcpy(copyBlock, start, size);
    auto* copy = reinterpret_cast<ControllerMemory*>(copyBlock + (reinterpret_cast<char*>(memory) - start));
    auto inCopy = [&](const void* p) { return p >= copyBlock && p < copyBlock + size; };

    ASSERT_EQ(copy->m_StateMachineCount, 2u);
    for (uint32_t m = 0; m < copy->m_StateMachineCount; ++m) {
        const StateMachineMemory* machine = copy->m_StateMachineMemory.Get()[m].Get();
        EXPECT_TRUE(inCopy(machine)) << m;
        EXPECT_EQ(machine->m_MotionSetCount, 1u);
        EXPECT_TRUE(inCopy(machine->m_MotionSetAutoWeightArray.Get())) << m;
    }
    ASSERT_EQ(copy->m_LayerCount, 2u);
    for (uint32_t l = 0; l < copy->m_LayerCount; ++l) {
        const BlendingState& blending = copy->m_InteruptedTransitionsBlendingStateArray.Get()[l];
        EXPECT_TRUE(inCopy(&blending)) << l;
        EXPECT_TRUE(inCopy(blending.m_DynamicValuesBlending.Get())) << l;
        EXPECT_TRUE(inCopy(blending.m_DynamicValuesBlendingMask.Get())) << l;
        EXPECT_TRUE(inCopy(blending.m_MotionBlending.Get())) << l;
        EXPECT_TRUE(inCopy(blending.m_HumanPoseBlending.Get())) << l;
    }
    EXPECT_TRUE(inCopy(copy->m_LayerWeights.Get()));
    EXPECT_EQ(copy->m_LayerWeights.Get()[1], 0.5f);
    ASSERT_TRUE(inCopy(copy->m_Values.Get()));
    EXPECT_EQ(copy->m_Values.Get()->m_FloatValues.Get()[0], 0.75f);

    // Resetting the copy writes the copy only.
    memory->m_LayerWeights.Get()[1] = 9.0f;
    memory->m_Values.Get()->m_FloatValues.Get()[0] = 9.0f;
    copy->m_LayerWeights.Get()[1] = 3.0f;
    ResetControllerMemory(*controller, *copy);
    EXPECT_EQ(copy->m_LayerWeights.Get()[1], 0.5f);
    EXPECT_EQ(memory->m_LayerWeights.Get()[1], 9.0f);
    EXPECT_EQ(memory->m_Values.Get()->m_FloatValues.Get()[0], 9.0f);
    std::free(copyBlock);

    // Without layers there are no per-layer arrays at all.
    ControllerMemory* bare = CreateControllerMemory(*LayeredController(arena, {}, params), false, false, *params, block);
    EXPECT_EQ(bare->m_LayerCount, 0u);
    EXPECT_TRUE(bare->m_InteruptedTransitionsBlendingStateArray.IsNull());
    EXPECT_TRUE(bare->m_LayerWeights.IsNull());
}

TEST(ControllerObjectsTest, TheLayerPassRecordsEachEvaluatedClipAndPlaysLayerZeroAtFullWeight) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(77, 1);
    // Base layer plays x 0 -> 2 over a second at a default weight of 0.25, which the layer pass ignores.
    ClipMuscleConstant* base = MakeClip(arena, {{0, 0, 0}, {2, 0, 0}}, 1, {}, 1);
    ClipMuscleConstant* over = MakeClip(arena, {}, 0, {0, 5, 0}, 1);
    ControllerConstant* controller = LayeredController(arena, {{1, 0, 0.25f}, {2, 0, 0.5f}}, Parameters(arena, {}));
    {
        ControllerRun run(heap, *controller, {{2, over, &position, 1}, {1, base, &position, 1}});
        EXPECT_EQ(run.memory->m_LayerWeights.Get()[0], 0.25f);
        run.Step(0.25f);
        run.Step(0.25f);
        const float4 p = run.output->m_Values->m_PositionValues.Get()[0];
        EXPECT_NEAR(p.x, 0.5f, 1e-5f); // base at full weight (1.0), halved by the override layer
        EXPECT_NEAR(p.y, 2.5f, 1e-5f);
        ASSERT_EQ(run.workspace->m_ClipInfoCount, 2u);
        const ClipInfoRecord& first = run.workspace->m_ClipInfos[0];
        EXPECT_EQ(first.m_LayerIndex, 0);
        EXPECT_EQ(first.m_ClipIndex, 1); // layer 0's clip, second in the controller's clip list
        EXPECT_FLOAT_EQ(first.m_Weight, 1.0f);
        EXPECT_NEAR(first.m_PreviousTime, 0.25f, 1e-5f);
        EXPECT_NEAR(first.m_Time, 0.5f, 1e-5f);
        EXPECT_FALSE(first.m_Reverse);
        const ClipInfoRecord& second = run.workspace->m_ClipInfos[1];
        EXPECT_EQ(second.m_LayerIndex, 1);
        EXPECT_EQ(second.m_ClipIndex, 0);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

void ExpectLanes(const float4& actual, const float4& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.w, expected.w);
}

// A leaf whose slot has no clip takes no slot and no clip record: the next clip fills the slot. The record's previous
// time is the clip's own, without the state's cycle offset its current time has.
TEST(ControllerObjectsTest, ALeafWithoutAClipTakesNoSlot) {
    constexpr uint32_t kBlend = 40;
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(77, 1);
    ClipMuscleConstant* walk = MakeClip(arena, {}, 0, {3, 0, 0}, 1, true);
    const BlendTreeConstant* tree = Tree1d(arena, kBlend, {{0.0f, 9}, {1.0f, 1}}); // no clip 9
    const StateConstant* state =
        CreateStateConstant(nullptr, 0, 1, false, false, 0.25f, &tree, 1, 500, 600, 0, true, arena);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
    // Played by layer 1 (layer 0 plays nothing), whose first clip goes into its slot 0 rather than the output.
    LayerConstant* layers[2] = {CreateLayerConstant(kNoStateMachine, 0, arena), CreateLayerConstant(0, 0, arena)};
    layers[1]->m_DefaultWeight = 1.0f;
    ValueArrayConstant* parameters = Parameters(arena, {{kBlend, kFloatType}});
    ControllerConstant* constant =
        CreateControllerConstant(2, layers, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    {
        ControllerRun run(heap, *constant, {{1, walk, &position, 1}});
        run.memory->m_Values.Get()->m_FloatValues.Get()[0] = 0.5f;
        run.Step(0.1f);
        ASSERT_EQ(run.workspace->m_ClipInfoCount, 1u);
        const ClipInfoRecord& record = run.workspace->m_ClipInfos[0];
        EXPECT_FLOAT_EQ(record.m_Weight, 0.5f);
        EXPECT_NEAR(record.m_Time, 0.45f, 1e-5f); // state time 0.2 (the empty leaf lasts nothing) + 0.25
        EXPECT_NEAR(record.m_PreviousTime, 0.0f, 1e-5f);
        const BlendSlotSet& slots = *run.workspace->m_BlendSlots;
        EXPECT_FLOAT_EQ(slots.m_Weights[0], 0.5f);
        EXPECT_EQ(slots.m_Values[0]->m_PositionValues.Get()[0].x, 3.0f);
        EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 1.5f, 1e-5f); // the defaults complete it
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// One state's clips go into the blend slots from the count given, which moves past them: each slot weight is the
// leaf's times the blend weight, each clip gets a record, and with the output as owner the first clip at slot 0
// writes the output's values. The selector picks the current or the next state; a layer without a state machine
// or an empty leaf list adds nothing.
TEST(ControllerObjectsTest, ABlendFillsTheSlotsFromTheCountItIsGiven) {
    constexpr uint32_t kBlend = 40;
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(77, 1);
    ClipMuscleConstant* clips[2] = {MakeClip(arena, {}, 0, {1, 0, 0}, 1), MakeClip(arena, {}, 0, {2, 0, 0}, 1)};
    const BlendTreeConstant* tree = Tree1d(arena, kBlend, {{0.0f, 1}, {1.0f, 2}});
    const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, &tree, 1, 500, 600, 0, true, arena);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, arena), CreateLayerConstant(kNoStateMachine, 0, arena)};
    ValueArrayConstant* parameters = Parameters(arena, {{kBlend, kFloatType}});
    ControllerConstant* constant =
        CreateControllerConstant(2, layers, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    {
        ControllerRun run(heap, *constant, {{1, clips[0], &position, 1}, {2, clips[1], &position, 1}});
        EvaluationConstant* evaluation = AllValueBindings(*run.bindings, nullptr, *constant, heap);
        run.memory->m_Values.Get()->m_FloatValues.Get()[0] = 0.25f; // leaf weights 0.75 and 0.25
        run.Step(0.1f);
        ControllerWorkspace& ws = *run.workspace;
        BlendSlotSet& slots = *ws.m_BlendSlots;
        ASSERT_GE(slots.m_SlotCount, 3u);
        auto slotX = [&](uint32_t n) { return slots.m_Values[n]->m_PositionValues.Get()[0].x; };
        struct Case {
            uint32_t start;
            AvatarOutput* owner;
            uint32_t selector;
            uint32_t layer;
            uint32_t end;
        };
        for (const Case& c : {Case{0, run.output, kCurrentState, 0, 2}, Case{1, nullptr, kCurrentState, 0, 3},
                              Case{0, run.output, kNextState, 0, 0}, Case{0, run.output, kCurrentState, 1, 0}}) {
            SCOPED_TRACE(testing::Message() << c.start << " " << c.selector << " " << c.layer);
            ws.m_ClipInfoCount = 0;
            run.output->m_Values->m_PositionValues.Get()[0].x = -1.0f;
            for (uint32_t n = 0; n < slots.m_SlotCount; ++n) {
                slots.m_Values[n]->m_PositionValues.Get()[0].x = -1.0f;
                slots.m_Weights[n] = -1.0f;
            }
            uint32_t n = c.start;
            EvaluateBlend(*evaluation, *run.input, c.layer, false, c.selector, n, *run.avatarWorkspace, c.owner,
                          *run.setMemory, slots.m_Weights, 0.5f);
            EXPECT_EQ(n, c.end);
            ASSERT_EQ(ws.m_ClipInfoCount, c.end - c.start);
            if (c.end == c.start) {
                EXPECT_EQ(run.output->m_Values->m_PositionValues.Get()[0].x, -1.0f);
                EXPECT_EQ(slotX(0), -1.0f);
                continue;
            }
            // The first clip at slot 0 goes to the owner's values, its slot keeping what it held.
            EXPECT_EQ(c.start == 0 ? run.output->m_Values->m_PositionValues.Get()[0].x : slotX(c.start), 1.0f);
            if (c.start == 0) {
                EXPECT_EQ(slotX(0), -1.0f);
            }
            EXPECT_EQ(slotX(c.start + 1), 2.0f);
            EXPECT_FLOAT_EQ(slots.m_Weights[c.start], 0.375f);
            EXPECT_FLOAT_EQ(slots.m_Weights[c.start + 1], 0.125f);
            EXPECT_FLOAT_EQ(ws.m_ClipInfos[1].m_Weight, 0.125f);
            EXPECT_EQ(ws.m_ClipInfos[0].m_LayerIndex, 0);
        }
        DestroyEvaluationConstant(evaluation, heap);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// On the frame a transition fires its blend factor is 0: the destination is evaluated all the same and reported
// with weight 0.
TEST(ControllerObjectsTest, TheDestinationIsEvaluatedAtBlendFactorZero) {
    constexpr uint32_t kGo = 77;
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const GenericBinding position = Channel(5, 1);
    ClipMuscleConstant* clips[2] = {MakeClip(arena, {}, 0, {1, 0, 0}, 1), MakeClip(arena, {}, 0, {2, 0, 0}, 1)};
    const BlendTreeConstant* trees[2] = {CreateSingleClipBlendTree(1, arena), CreateSingleClipBlendTree(2, arena)};
    const TransitionConstant* go[] = {Transition(arena, {Condition(arena, kConditionBoolTrue, kGo, 0)}, 1, 0.5f)};
    const StateConstant* states[2] = {
        CreateStateConstant(go, 1, 1, false, false, 0, &trees[0], 1, 500, 600, 0, true, arena),
        CreateStateConstant(nullptr, 0, 1, false, false, 0, &trees[1], 1, 501, 601, 0, true, arena)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, arena);
    LayerConstant* layer = CreateLayerConstant(0, 0, arena);
    ValueArrayConstant* parameters = Parameters(arena, {{kGo, kTriggerType}});
    ControllerConstant* constant =
        CreateControllerConstant(1, &layer, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    {
        ControllerRun run(heap, *constant, {{1, clips[0], &position, 1}, {2, clips[1], &position, 1}});
        run.memory->m_Values.Get()->m_BoolValues.Get()[0] = true;
        run.Step(0.1f);
        ASSERT_EQ(run.workspace->m_StateMachineOutputs[0]->m_BlendFactor, 0.0f);
        ASSERT_EQ(run.workspace->m_ClipInfoCount, 2u);
        EXPECT_EQ(run.workspace->m_ClipInfos[1].m_ClipIndex, 1);
        EXPECT_EQ(run.workspace->m_ClipInfos[1].m_Weight, 0.0f);
        EXPECT_NEAR(run.output->m_Values->m_PositionValues.Get()[0].x, 1.0f, 1e-5f);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A clip's samples spread over the values: a position takes three curves (w 0), a rotation four as sampled (a zero
// one is the identity), a scale three (w 1), an int curve 2.7 picks entry 2 of the object list. Values without a
// curve take their default and an unset mark whatever they held; bools are left alone. The clip's start
// and stop values of what it wrote come from its value deltas, positions and scales with w 0.
TEST(ControllerObjectsTest, ClipSamplesSpreadOverTheValuesAndTheirEnds) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const uint32_t types[] = {kPositionType, kQuaternionType, kQuaternionType, kScaleType,
                              kIntType,      kPositionType,   kFloatType,      kBoolType};
    ValueArrayConstant* shape = CreateValueArrayConstant(types, 8, heap);
    ValueArray* values = CreateValueArray(*shape, heap);
    ValueArray* defaults = CreateValueArray(*shape, heap);
    ValueArrayMask* written = CreateValueArrayMask(*shape, heap);
    values->m_PositionValues.Get()[1] = F4(9, 9, 9, 9);
    values->m_FloatValues.Get()[0] = 9.0f;
    values->m_BoolValues.Get()[0] = true;
    FillValueArrayMask(*written, 1);
    defaults->m_PositionValues.Get()[1] = F4(7, 7, 7, 0);
    defaults->m_FloatValues.Get()[0] = 0.5f;
    int16_t positionMap[] = {0, -1}, quaternionMap[] = {3, 7}, scaleMap[] = {11}, intMap[] = {14}, floatMap[] = {-1};
    const int32_t objects[] = {100, 200, 300};
    ClipSlot slot;
    slot.m_PositionMap = positionMap;
    slot.m_QuaternionMap = quaternionMap;
    slot.m_ScaleMap = scaleMap;
    slot.m_IntMap = intMap;
    slot.m_FloatMap = floatMap;
    slot.m_ObjectMapping = objects;
    slot.m_ObjectMappingCount = 3;
    const float samples[] = {1, 2, 3, 0, 0, 0, 2, 0, 0, 0, 0, 4, 5, 6, 2.7f};
    ValuesFromClip(*defaults, slot, samples, sizeof(int32_t), *values, *written);
    ExpectLanes(values->m_PositionValues.Get()[1], F4(7, 7, 7, 0));
    EXPECT_EQ(values->m_FloatValues.Get()[0], 0.5f);
    EXPECT_TRUE(values->m_BoolValues.Get()[0]);
    EXPECT_EQ(written->m_PositionValues.Get()[1], 0);
    EXPECT_EQ(written->m_FloatValues.Get()[0], 0);
    ExpectLanes(values->m_PositionValues.Get()[0], F4(1, 2, 3, 0));
    ExpectLanes(values->m_QuaternionValues.Get()[0], F4(0, 0, 0, 2));
    ExpectLanes(values->m_QuaternionValues.Get()[1], F4(0, 0, 0, 1));
    ExpectLanes(values->m_ScaleValues.Get()[0], F4(4, 5, 6, 1));
    EXPECT_EQ(values->m_IntValues.Get()[0], 300);
    for (const uint8_t* mark : {written->m_PositionValues.Get(), written->m_QuaternionValues.Get(),
                                written->m_QuaternionValues.Get() + 1, written->m_ScaleValues.Get(),
                                written->m_IntValues.Get()})
        EXPECT_EQ(*mark, 1);

    ClipMuscleConstant clip;
    ValueDelta deltas[15];
    for (int c = 0; c < 15; ++c) deltas[c] = ValueDelta{float(c), float(10 * c)};
    clip.m_ValueArrayDelta.m_Count = 15;
    clip.m_ValueArrayDelta.m_Data.Set(deltas);
    ValueArray* start = CreateValueArray(*shape, heap);
    ValueArray* stop = CreateValueArray(*shape, heap);
    ClipStartStopValues(clip, slot, *written, *values, *start, *stop);
    ExpectLanes(start->m_PositionValues.Get()[0], F4(0, 1, 2, 0));
    ExpectLanes(stop->m_PositionValues.Get()[0], F4(0, 10, 20, 0));
    ExpectLanes(start->m_QuaternionValues.Get()[1], F4(7, 8, 9, 10));
    ExpectLanes(start->m_ScaleValues.Get()[0], F4(11, 12, 13, 0));
    ExpectLanes(stop->m_ScaleValues.Get()[0], F4(110, 120, 130, 0));
    for (ValueArray* array : {values, defaults, start, stop}) DestroyValueArray(array, heap);
    DestroyValueArrayMask(written, heap);
    DestroyValueArrayConstant(shape, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

} // namespace

// The avatar records take their shape from the constant: human poses with a human that has nodes, chain poses for
// a generic root-motion chain, a skeleton pose unless a generic animator keeps its transform hierarchy, a motion
// with a root-motion bone or a human, the human poses of the output with any human.
TEST(ControllerObjectsTest, AvatarRecordsFollowTheAvatar) {
    memory::KinetraAllocator heap;
    SmallHumanoid body;
    Human emptyHuman{};
    Skeleton* chain = CreateSkeleton(2, 0, body.arena);
    chain->m_Node.Get()[1].m_ParentId = 0;
    chain->m_ID.Get()[0] = body.skeleton->m_ID.Get()[0];
    chain->m_ID.Get()[1] = 0x1234; // not in the avatar skeleton
    struct Case {
        const char* name;
        Human* human;
        Skeleton* rootChain;
        int32_t bone;
        int32_t mode;
        bool humanPoses, chainPoses, skeletonPose, motion, outputHuman;
    } cases[] = {
        {"no avatar data", nullptr, nullptr, -1, 0, false, false, false, false, false},
        {"generic, hierarchy", nullptr, nullptr, -1, 1, false, false, false, false, false},
        {"generic, optimised", nullptr, nullptr, -1, 0, false, false, true, false, false},
        {"generic root-motion chain", nullptr, chain, 1, 1, false, true, false, true, false},
        {"human", &body.human, nullptr, -1, 1, true, false, true, true, true},
        {"human without nodes", &emptyHuman, nullptr, 0, 1, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool anySkeleton = std::string(c.name) != "no avatar data";
        AvatarConstant* avatar =
            CreateAvatarConstant(anySkeleton ? body.skeleton : nullptr, nullptr, body.defaultPose, c.human,
                                 c.rootChain, c.bone, xform{}, heap);
        AvatarWorkspace* ws = CreateAvatarWorkspace(*avatar, heap);
        AvatarOutput* out = CreateAvatarOutput(*avatar, c.mode, heap);
        EXPECT_EQ(ws->m_HumanLocalPose != nullptr, c.humanPoses);
        EXPECT_EQ(ws->m_HumanScratchPose != nullptr, c.humanPoses);
        EXPECT_EQ(ws->m_ReferenceHumanPose != nullptr, c.humanPoses);
        EXPECT_EQ(ws->m_RootChainLocalPose != nullptr, c.chainPoses);
        EXPECT_EQ(ws->m_RootChainGlobalPose != nullptr, c.chainPoses);
        EXPECT_EQ(ws->m_ControllerWorkspace, nullptr);
        EXPECT_EQ(out->m_SkeletonPose != nullptr, c.skeletonPose);
        EXPECT_EQ(out->m_Motion != nullptr, c.motion);
        EXPECT_EQ(out->m_HumanPose != nullptr, c.outputHuman);
        EXPECT_EQ(out->m_BaseHumanPose != nullptr, c.outputHuman);
        EXPECT_EQ(out->m_Values, nullptr); // the binder attaches them
        if (c.rootChain != nullptr) { // the chain's nodes mapped onto the avatar skeleton by ID
            ASSERT_EQ(avatar->m_RootMotionSkeletonIndexArray.m_Count, 2u);
            EXPECT_EQ(avatar->m_RootMotionSkeletonIndexArray[0], 0);
            EXPECT_EQ(avatar->m_RootMotionSkeletonIndexArray[1], -1);
        }
        DestroyAvatarOutput(out, heap);
        DestroyAvatarWorkspace(ws, heap);
        DestroyAvatarConstant(avatar, heap);
    }
    // A human maps both ways: a human node the avatar skeleton lacks is -1, and so is the avatar node none maps to.
    Skeleton* avatarSkeleton = CreateSkeleton(2, 0, body.arena);
    avatarSkeleton->m_Node.Get()[1].m_ParentId = 0;
    avatarSkeleton->m_ID.Get()[0] = body.skeleton->m_ID.Get()[1];
    avatarSkeleton->m_ID.Get()[1] = 0x5678;
    AvatarConstant* avatar =
        CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, &body.human, chain, 1, xform{}, heap);
    ASSERT_EQ(avatar->m_HumanSkeletonIndexArray.m_Count, body.skeleton->m_Count);
    EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[0], -1);
    EXPECT_EQ(avatar->m_HumanSkeletonIndexArray[1], 0);
    ASSERT_EQ(avatar->m_HumanSkeletonReverseIndexArray.m_Count, 2u);
    EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[0], 1);
    EXPECT_EQ(avatar->m_HumanSkeletonReverseIndexArray[1], -1);
    EXPECT_EQ(avatar->m_RootMotionSkeletonIndexArray.m_Count, 0u); // with a human the chain is not mapped
    EXPECT_EQ(avatar->m_RootMotionBoneIndex, 1);

    AvatarMemory* memory = CreateAvatarMemory(*avatar, heap);
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    EXPECT_EQ(memory->m_AvatarX.q.w, 1.0f);
    EXPECT_EQ(memory->m_AvatarX.s.x, 1.0f);
    EXPECT_TRUE(memory->m_ControllerMemory.IsNull());
    AvatarInput* input = CreateAvatarInput(*avatar, heap);
    EXPECT_EQ(input->m_GotoStateRequests, nullptr);
    EXPECT_EQ(input->m_DeltaTime, 0.0f);
    DestroyAvatarInput(input, heap);
    DestroyAvatarMemory(memory, heap);
    DestroyAvatarConstant(avatar, heap);
    DestroyAvatarInput(nullptr, heap);
    DestroyAvatarOutput(nullptr, heap);
    DestroyAvatarWorkspace(nullptr, heap);
    DestroyAvatarMemory(nullptr, heap);
    DestroyAvatarConstant(nullptr, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A new set has its slots and lists but nothing bound: the builder fills them.
TEST(ControllerObjectsTest, ANewClipSetMapsNothing) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    StateMachineConstant* machine = TwoMotionSetMachine(arena);
    LayerConstant* layers[2] = {CreateLayerConstant(0, 0, arena), CreateLayerConstant(kNoStateMachine, 0, arena)};
    const uint32_t types[2] = {kFloatType, kBoolType};
    ValueArrayConstant* parameters = CreateValueArrayConstant(types, 2, arena);
    ControllerConstant* constant =
        CreateControllerConstant(2, layers, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    AnimationSet* set = CreateAnimationSet(*constant, 3, heap);
    EXPECT_EQ(set->m_LargestBlend, 2u); // single-clip trees: one leaf active
    EXPECT_EQ(set->m_LayerCount, 2u);
    EXPECT_EQ(set->m_ClipCount, 3u);
    EXPECT_EQ(set->m_ClipSlots[2].m_ClipIndex, -1);
    EXPECT_EQ(set->m_ClipSlots[2].m_Clip, nullptr);
    ASSERT_EQ(set->m_ParameterCount, 2u);
    EXPECT_EQ(set->m_ParameterMap[0], -1);
    EXPECT_EQ(set->m_ParameterMap[1], -1);
    EXPECT_EQ(set->m_LayerMasks[0], nullptr);
    EXPECT_EQ(set->m_LayerMasks[1], nullptr);
    EXPECT_EQ(set->m_ValueConstant, nullptr);
    EXPECT_EQ(set->m_GravityWeightIndex, -1);
    EXPECT_EQ(set->m_ObjectStride, -1);
    DestroyAnimationSet(set, heap);
    DestroyAnimationSet(nullptr, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// With a transform hierarchy (binding mode 1) each clip memory samples the slot's bound curves, in any other mode
// every curve of the clip; the shared row takes the largest chosen count, and an empty slot has no memory.
TEST(ControllerObjectsTest, TheBindingModeChoosesHowManyCurvesEachClipSamples) {
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    StateMachineConstant* machine = TwoMotionSetMachine(arena);
    LayerConstant* layer = CreateLayerConstant(0, 0, arena);
    ValueArrayConstant* parameters = CreateValueArrayConstant(nullptr, 0, arena);
    ControllerConstant* constant =
        CreateControllerConstant(1, &layer, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    AnimationSet* set = CreateAnimationSet(*constant, 3, heap);
    set->m_ClipSlots[0].m_Clip = MakeClip(arena, {}, 0, {1, 2, 3, 4, 5}, 1);
    set->m_ClipSlots[0].m_CurveCount = 2;
    set->m_ClipSlots[1].m_Clip = MakeClip(arena, {}, 0, {1, 2, 3}, 1);
    set->m_ClipSlots[1].m_CurveCount = 3;
    struct Case {
        uint32_t mode, first, second, row;
    };
    for (const Case& c : {Case{1, 2, 3, 3}, Case{0, 5, 3, 5}, Case{2, 5, 3, 5}}) {
        SCOPED_TRACE(c.mode);
        AnimationSetMemory* memory = CreateAnimationSetMemory(*set, c.mode, heap);
        EXPECT_EQ(memory->m_ClipMemories[0]->m_ConstantCount, c.first);
        EXPECT_EQ(memory->m_ClipMemories[1]->m_ConstantCount, c.second);
        EXPECT_EQ(memory->m_ClipMemories[2], nullptr);
        EXPECT_EQ(memory->m_ClipOutput->m_Count, c.row);
        DestroyAnimationSetMemory(memory, heap);
    }
    DestroyAnimationSet(set, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A layer above 0 moves the fingers only of the hands the human has, and reaches the base pose only when its body
// mask holds the root; layer 0 reaches both whatever its mask.
TEST(ControllerObjectsTest, MixingALayerPoseRespectsTheHandsAndTheRoot) {
    SmallHumanoid body;
    body.human.m_HasLeftHand = false;
    body.human.m_HasRightHand = true;
    HumanPose layer, output, base;
    InitHumanPose(layer);
    layer.m_LeftHandPose.m_DoFArray[0] = 1.0f;
    layer.m_RightHandPose.m_DoFArray[0] = 1.0f;
    layer.m_DoFArray[0] = 1.0f;
    struct Case {
        bool root, additive;
        float left, right, baseMuscle;
    } cases[] = {{false, false, 0, 1, 0}, {true, false, 0, 1, 1}, {true, true, 0, 1, 1}};
    for (const Case& c : cases) {
        InitHumanPose(output);
        InitHumanPose(base);
        HumanPoseMask mask = FullHumanPoseMask();
        if (!c.root) mask.word0 &= ~1u;
        MixLayerHumanPose(&body.human, layer, mask, 1, 1.0f, c.additive, output, base);
        EXPECT_EQ(output.m_LeftHandPose.m_DoFArray[0], c.left);
        EXPECT_EQ(output.m_RightHandPose.m_DoFArray[0], c.right);
        EXPECT_EQ(output.m_DoFArray[0], 1.0f);
        EXPECT_EQ(base.m_DoFArray[0], c.baseMuscle);
    }
    InitHumanPose(output);
    InitHumanPose(base);
    MixLayerHumanPose(&body.human, layer, FullHumanPoseMask(), 1, 0.0f, false, output, base); // no weight
    EXPECT_EQ(output.m_DoFArray[0], 0.0f);
    MixLayerHumanPose(&body.human, layer, FullHumanPoseMask(), 0, 1.0f, false, output, base);
    EXPECT_EQ(output.m_LeftHandPose.m_DoFArray[0], 1.0f); // layer 0 copies under its mask alone
    EXPECT_EQ(base.m_LeftHandPose.m_DoFArray[0], 1.0f);
}

// The state-machine pass tells the avatar workspace whether an evaluated state asks for IK on the feet.
TEST(ControllerObjectsTest, TheStateMachinePassNotesFeetIK) {
    for (bool ik : {true, false}) {
        memory::ChainedAllocator arena(16384);
        memory::KinetraAllocator heap;
        const BlendTreeConstant* tree = CreateSingleClipBlendTree(10, arena);
        const StateConstant* state =
            CreateStateConstant(nullptr, 0, 1, ik, false, 0, &tree, 1, 500, 600, 0, true, arena);
        StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
        LayerConstant* layer = CreateLayerConstant(0, 0, arena);
        ValueArrayConstant* parameters = CreateValueArrayConstant(nullptr, 0, arena);
        ControllerConstant* constant =
            CreateControllerConstant(1, &layer, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
        {
            ControllerRun run(heap, *constant, {});
            run.avatarWorkspace->m_FeetIK = !ik;
            run.Step(0.1f);
            EXPECT_EQ(run.avatarWorkspace->m_FeetIK, ik);
            // Without a controller the pass does nothing, the flag included.
            EvaluateStateMachines(run.avatar, *run.input, *run.output, *run.avatarMemory, *run.avatarWorkspace,
                                  nullptr, *run.set);
            EXPECT_EQ(run.avatarWorkspace->m_FeetIK, ik);
        }
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
}

// A transition into a state with IK on the feet that completes within the frame (duration 0) leaves the machine out
// of the transition, but the state it reached still asks for feet IK that frame.
TEST(ControllerObjectsTest, TheStateATransitionCompletesInAsksForFeetIKThatFrame) {
    constexpr uint32_t kGo = 77;
    memory::ChainedAllocator arena(16384);
    memory::KinetraAllocator heap;
    const BlendTreeConstant* trees[2] = {CreateSingleClipBlendTree(10, arena), CreateSingleClipBlendTree(11, arena)};
    const TransitionConstant* go[] = {Transition(arena, {Condition(arena, kConditionBoolTrue, kGo, 0)}, 1, 0.0f)};
    const StateConstant* states[2] = {
        CreateStateConstant(go, 1, 1, false, false, 0, &trees[0], 1, 500, 600, 0, true, arena),
        CreateStateConstant(nullptr, 0, 1, true, false, 0, &trees[1], 1, 501, 601, 0, true, arena)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, arena);
    LayerConstant* layer = CreateLayerConstant(0, 0, arena);
    ValueArrayConstant* parameters = Parameters(arena, {{kGo, kTriggerType}});
    ControllerConstant* constant =
        CreateControllerConstant(1, &layer, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
    {
        ControllerRun run(heap, *constant, {});
        run.Step(0.1f);
        EXPECT_FALSE(run.avatarWorkspace->m_FeetIK);
        run.memory->m_Values.Get()->m_BoolValues.Get()[0] = true;
        run.Step(0.1f);
        EXPECT_EQ(run.memory->m_StateMachineMemory.Get()[0].Get()->m_CurrentStateIndex, 1u);
        EXPECT_FALSE(run.memory->m_StateMachineMemory.Get()[0].Get()->m_InTransition);
        EXPECT_TRUE(run.avatarWorkspace->m_FeetIK);
        EXPECT_FALSE(run.memory->m_Values.Get()->m_BoolValues.Get()[0]); // the trigger the transition consumed
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// The pass sets motion-set weight 0 from the layer that owns the machine and a synchronised layer's weight (its layer
// weight when it steers the timing); weights no layer names keep what they held.
TEST(ControllerObjectsTest, OnlyTheMotionSetWeightsALayerNamesAreSet) {
    struct Case {
        uint32_t motionSet;
        float expected[2];
    };
    for (const Case& c : {Case{0, {1.0f, 0.25f}}, Case{1, {0.5f, 0.75f}}}) {
        SCOPED_TRACE(c.motionSet);
        memory::ChainedAllocator arena(16384);
        memory::KinetraAllocator heap;
        StateMachineConstant* machine = TwoMotionSetMachine(arena);
        LayerConstant* layer = CreateLayerConstant(0, c.motionSet, arena);
        layer->m_DefaultWeight = 0.75f;
        layer->m_SyncedLayerAffectsTiming = true;
        ValueArrayConstant* parameters = CreateValueArrayConstant(nullptr, 0, arena);
        ControllerConstant* constant =
            CreateControllerConstant(1, &layer, 1, &machine, parameters, CreateValueArray(*parameters, arena), arena);
        {
            ControllerRun run(heap, *constant, {});
            ASSERT_EQ(run.workspace->m_MotionSetWeightCount, 2u);
            run.workspace->m_MotionSetWeights[0] = 0.5f;
            run.workspace->m_MotionSetWeights[1] = 0.25f;
            run.Step(0.1f);
            EXPECT_EQ(run.workspace->m_MotionSetWeights[0], c.expected[0]);
            EXPECT_EQ(run.workspace->m_MotionSetWeights[1], c.expected[1]);
        }
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
}

// Retargeting takes the root and hips from the base pose and, with more than one layer, the goals and muscles from
// the full pose; the IK pass puts the root into node 0 and consumes the weights even when it solves nothing.
TEST(ControllerObjectsTest, RetargetingAndTheIKPassWorkOnTheAvatarRecords) {
    memory::KinetraAllocator heap;
    SmallHumanoid body;
    AvatarConstant* avatar =
        CreateAvatarConstant(body.skeleton, nullptr, body.defaultPose, &body.human, nullptr, -1, xform{}, heap);
    AvatarInput* input = CreateAvatarInput(*avatar, heap);
    AvatarMemory* memory = CreateAvatarMemory(*avatar, heap);
    AvatarWorkspace* ws = CreateAvatarWorkspace(*avatar, heap);
    AvatarOutput* out = CreateAvatarOutput(*avatar, 1, heap);
    memory::ChainedAllocator arena(4096);
    LayerConstant* layers[2] = {CreateLayerConstant(kNoStateMachine, 0, arena),
                                CreateLayerConstant(kNoStateMachine, 0, arena)};
    const uint32_t leg = 2; // the left upper leg's node
    float4 rotation[2];
    for (uint32_t count : {1u, 2u}) {
        ControllerConstant* controller = CreateControllerConstant(count, layers, 0, nullptr, nullptr, nullptr, arena);
        InitHumanPose(*out->m_BaseHumanPose);
        InitHumanPose(*out->m_HumanPose);
        for (float& muscle : out->m_HumanPose->m_DoFArray) muscle = 0.3f; // an upper layer's muscles
        RetargetHumanPose(*avatar, *input, *out, *memory, *ws, controller);
        rotation[count - 1] = (*ws->m_HumanLocalPose)[leg].q;
    }
    EXPECT_NEAR(rotation[0].w, 1.0f, 1e-5f); // one layer: the base pose alone
    EXPECT_LT(rotation[1].w, 0.999f);        // two: the full pose's muscles
    {
        // The workspace's local and global poses are the body build's results as it leaves them.
        const Human& human = *avatar->m_Human.Get();
        HumanPose muscles, work;
        InitHumanPose(muscles);
        CopyHumanPose(muscles, *out->m_HumanPose, false);
        SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton.Get(), heap);
        SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton.Get(), heap);
        BuildHumanSkeletonPose(human, *out->m_BaseHumanPose, &muscles, xform{}, work, *local, *global);
        RetargetHumanPose(*avatar, *input, *out, *memory, *ws,
                          CreateControllerConstant(2, layers, 0, nullptr, nullptr, nullptr, arena));
        for (uint32_t n = 0; n < local->m_Count; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(std::memcmp(&(*local)[n], &(*ws->m_HumanLocalPose)[n], sizeof(xform)), 0);
            EXPECT_EQ(std::memcmp(&(*global)[n], &(*ws->m_HumanGlobalPose)[n], sizeof(xform)), 0);
        }
        DestroySkeletonPose(local, heap);
        DestroySkeletonPose(global, heap);
    }
    ControllerConstant* controller = CreateControllerConstant(1, layers, 0, nullptr, nullptr, nullptr, arena);
    out->m_HumanPose->m_RootX.t = F4(0, 2, 0, 0);
    out->m_HumanPose->m_GoalArray[3].m_WeightR = 0.0f;
    out->m_HumanPose->m_LookAtWeight = F4(0, 0, 0, 0);
    EvaluateHumanIK(*avatar, *input, *out, *memory, *ws, controller);
    EXPECT_EQ((*ws->m_HumanLocalPose)[0].t.y, 2.0f);
    out->m_HumanPose->m_LookAtWeight = F4(0, 0.5f, 0, 0);
    out->m_HumanPose->m_GoalArray[1].m_WeightT = 1.0f;
    EvaluateHumanIK(*avatar, *input, *out, *memory, *ws, controller);
    EXPECT_EQ(out->m_HumanPose->m_LookAtWeight.y, 0.0f);
    EXPECT_EQ(out->m_HumanPose->m_GoalArray[1].m_WeightT, 0.0f);
    DestroyAvatarOutput(out, heap);
    DestroyAvatarWorkspace(ws, heap);
    DestroyAvatarMemory(memory, heap);
    DestroyAvatarInput(input, heap);
    DestroyAvatarConstant(avatar, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// A pose taken into values and back keeps every bound component; unbound ones take the default pose, node 0 and
// human nodes are left alone.
TEST(ControllerObjectsTest, SkeletonPosesAndValuesConvertByTheBindingTable) {
    memory::ChainedAllocator arena(16384);
    Skeleton* skeleton = CreateSkeleton(3, 0, arena);
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    skeleton->m_Node.Get()[2].m_ParentId = 1;
    const uint32_t types[3] = {kPositionType, kQuaternionType, kScaleType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 3, arena);
    ValueArray* values = CreateValueArray(*constant, arena);
    // Node 1: position and rotation bound; node 2: scale only.
    const int32_t bindings[9] = {-1, -1, -1, 0, 0, -1, -1, -1, 0};
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, arena);
    SkeletonPose* defaults = CreateSkeletonPose(*skeleton, arena);
    (*pose)[1].t = F4(1, 2, 3, 0);
    (*pose)[1].q = F4(0, 0, 0.6f, 0.8f);
    (*pose)[2].s = F4(2, 2, 2, 1);
    (*defaults)[1].s = F4(5, 5, 5, 1);
    (*defaults)[2].t = F4(0, 7, 0, 0);
    ValuesFromSkeletonPose(*skeleton, *pose, bindings, *values);
    SkeletonPose* back = CreateSkeletonPose(*skeleton, arena);
    (*back)[0].t = F4(9, 9, 9, 0);
    SkeletonPoseFromValues(*skeleton, *defaults, *values, bindings, *back, nullptr, 1);
    EXPECT_EQ((*back)[0].t.x, 9.0f); // first node 1: node 0 untouched
    EXPECT_EQ((*back)[1].t.z, 3.0f);
    EXPECT_EQ((*back)[1].q.w, 0.8f);
    EXPECT_EQ((*back)[1].s.x, 5.0f); // not bound: the default pose's
    EXPECT_EQ((*back)[2].s.x, 2.0f);
    EXPECT_EQ((*back)[2].t.y, 7.0f);
    const int32_t human[3] = {0, -1, 4}; // node 2 belongs to the human skeleton
    (*back)[2].t = F4(0, 0, 0, 0);
    SkeletonPoseFromValues(*skeleton, *defaults, *values, bindings, *back, human, 1);
    EXPECT_EQ((*back)[2].t.y, 0.0f);
}

// Fresh value entries are the default entry; a node's axes frame and back give the rotation again, and a node
// without axes has no post rotation.
TEST(ControllerObjectsTest, ValueEntriesAndAxesFramesStartFromTheirDefaults) {
    memory::KinetraAllocator heap;
    EXPECT_EQ(ConstructValueConstantArray(heap, 0), nullptr);
    ValueConstant* entries = ConstructValueConstantArray(heap, 2);
    EXPECT_EQ(entries[1].m_Type, 10u);
    EXPECT_EQ(entries[1].m_ID, 0u);
    EXPECT_EQ(entries[1].m_Index, 0u);
    heap.Deallocate(entries);
    EXPECT_EQ(heap.GetLiveCount(), 0);

    SmallHumanoid body;
    const float4 q = Normalize4(F4(0.1f, 0.7f, -0.2f, 0.6f));
    const int32_t leg = 2, root = 0; // the left upper leg has axes, the root none
    const float4 frame = ApplyAxesPostRotation(body.human, leg, q);
    const float4 back = RemoveAxesPostRotation(body.human, leg, frame);
    for (float d : {back.x - q.x, back.y - q.y, back.z - q.z, back.w - q.w}) EXPECT_NEAR(d, 0.0f, 1e-5f);
    const float4 same = ApplyAxesPostRotation(body.human, root, q);
    EXPECT_NEAR(same.y, q.y, 1e-6f);
}
