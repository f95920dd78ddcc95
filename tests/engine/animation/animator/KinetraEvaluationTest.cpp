#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/MuscleClip.h"
#include "engine/animation/kinetra/BlobTransfer.h"
#include "engine/animation/kinetra/ClipEvaluation.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraLanes.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/animation/kinetra/Skeleton.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr uint32_t kSpeedID = 101, kDirXID = 102, kDirYID = 103, kJumpID = 104;

struct TreeRunner {
    memory::KinetraAllocator heap;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;
    ValueArray* values;
    const ValueArrayConstant* constant;

    TreeRunner(const ValueArrayConstant* c, uint32_t capacity) : constant(c) {
        output = CreateBlendTreeOutput(capacity, heap);
        workspace = CreateBlendTreeWorkspace(8, heap); // more nodes than any tree here
        values = CreateValueArray(*c, heap);
    }
    ~TreeRunner() {
        DestroyBlendTreeOutput(output, heap);
        DestroyBlendTreeWorkspace(workspace, heap);
        DestroyValueArray(values, heap);
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
    // Weight per clip ID 1..n (0 when the clip has no record).
    std::vector<float> Weights(const BlendTreeConstant& tree, uint32_t n) {
        BlendTreeInput input{constant, values};
        EvaluateBlendTree(tree, input, *output, *workspace, ClipSlots{}, 0);
        std::vector<float> w(n, 0.0f);
        for (uint32_t r = 0; r < output->m_Capacity && output->m_Leaves[r].m_ClipID != kNoClip; ++r)
            w[output->m_Leaves[r].m_ClipID - 1] = output->m_Leaves[r].m_Weight;
        return w;
    }
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "child " << i;
}

TEST(BlendTreeTest, OneDimensionalWeightsClampToTheEndThresholds) {
    memory::ChainedAllocator arena(4096);
    auto* params = Parameters(arena, {{kSpeedID, kFloatType}});
    auto* tree = Tree1d(arena, kSpeedID, {{0.0f, 1}, {1.0f, 2}, {2.0f, 3}});
    TreeRunner run(params, MaxActiveLeaves(*tree));
    EXPECT_EQ(MaxActiveLeaves(*tree), 2u);
    struct Case {
        float x;
        std::vector<float> weights;
    };
    for (const Case& c : {Case{0.5f, {0.5f, 0.5f, 0}}, Case{3.0f, {0, 0, 1}}, Case{-1.0f, {1, 0, 0}},
                          Case{1.25f, {0, 0.75f, 0.25f}}}) {
        SCOPED_TRACE(c.x);
        run.values->m_FloatValues.Get()[0] = c.x;
        ExpectWeights(run.Weights(*tree, 3), c.weights);
    }
}

TEST(BlendTreeTest, TwoDimensionalRulesShareTheWeight) {
    memory::ChainedAllocator arena(8192);
    auto* params = Parameters(arena, {{kDirXID, kFloatType}, {kDirYID, kFloatType}});
    auto* withCentre = Tree2d(arena, kBlendSimpleDirectional2d, kDirXID, kDirYID,
                              {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 0}, 3}, {{0, -1}, 4}, {{-1, 0}, 5}});
    auto* noCentre = Tree2d(arena, kBlendSimpleDirectional2d, kDirXID, kDirYID,
                            {{{0, 1}, 1}, {{1, 0}, 2}, {{0, -1}, 3}, {{-1, 0}, 4}});
    auto* twoCentres =
        Tree2d(arena, kBlendSimpleDirectional2d, kDirXID, kDirYID, {{{0, 0}, 1}, {{0, 0}, 2}, {{1, 0}, 3}});
    auto* directional = Tree2d(arena, kBlendFreeformDirectional2d, kDirXID, kDirYID,
                               {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 0}, 3}, {{0, -1}, 4}, {{-1, 0}, 5}});
    auto* cartesian = Tree2d(arena, kBlendFreeformCartesian2d, kDirXID, kDirYID,
                             {{{0, 1}, 1}, {{1, 0}, 2}, {{0, -1}, 3}, {{-1, 0}, 4}});
    EXPECT_EQ(MaxActiveLeaves(*withCentre), 5u);
    TreeRunner run(params, 5);
    struct Case {
        const char* name;
        const BlendTreeConstant* tree;
        float x, y;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {"simple, centre", withCentre, 0.3f, 0.4f, {0.3f, 0.4f, 0.3f, 0, 0}},
        {"simple, beyond the outer ring", withCentre, 0.9f, 0.9f, {0, 0.5f, 0.5f, 0, 0}},
        {"simple, far quadrant", withCentre, 2.0f, -0.5f, {0, 0, 0.8f, 0.2f, 0}},
        {"simple, no centre", noCentre, 0.3f, 0.4f, {0.475f, 0.375f, 0.075f, 0.075f}},
        {"simple, no centre, origin", noCentre, 0, 0, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"simple, two centres", twoCentres, 1, 0, {0, 0, 0}},
        {"freeform directional on a child", directional, 0, 1, {0, 1, 0, 0, 0}},
        {"freeform directional at the origin", directional, 0, 0, {1, 0, 0, 0, 0}},
        {"freeform cartesian on a child", cartesian, -1, 0, {0, 0, 0, 1}},
        {"freeform cartesian, symmetric", cartesian, 0, 0, {0.25f, 0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.values->m_FloatValues.Get()[0] = c.x;
        run.values->m_FloatValues.Get()[1] = c.y;
        ExpectWeights(run.Weights(*c.tree, static_cast<uint32_t>(c.weights.size())), c.weights);
    }
}

// The freeform rules measure the parameter with the runtime's refined 1/sqrt estimate, not the exact root: at
// (0.3, 0.4) the two differ in the last bit. A child at the origin has the radial input f - 0 = f.
TEST(BlendTreeTest, FreeformLengthsUseTheRefinedEstimate) {
    memory::ChainedAllocator arena(8192);
    auto* tree = Tree2d(arena, kBlendFreeformDirectional2d, kDirXID, kDirYID, {{{0, 0}, 1}, {{0, 1}, 2}, {{1, 0}, 3}});
    const Blend2dDataConstant& data = *tree->m_NodeArray[0].Get()->m_Blend2dData.Get();
    memory::KinetraAllocator heap;
    BlendTreeWorkspace* ws = CreateBlendTreeWorkspace(3, heap);
    float weights[3];
    ComputeFreeformDirectionalWeights(data, weights, ws->m_ChildNeighbors, ws->m_ChildInputs, 0.3f, 0.4f);
    const float d = 0.3f * 0.3f + 0.4f * 0.4f;
    EXPECT_EQ(ws->m_ChildInputs[0].y, d * RsqrtRefined(d));
    EXPECT_NE(ws->m_ChildInputs[0].y, std::sqrt(d)); // the case tells the two apart
    DestroyBlendTreeWorkspace(ws, heap);
}

// Fresh leaf records are zero-filled; the evaluation marks them unfilled (clip ID -1) itself.
TEST(BlendTreeTest, FreshLeafRecordsAreZeroFilled) {
    memory::KinetraAllocator heap;
    BlendTreeOutput* output = CreateBlendTreeOutput(3, heap);
    for (uint32_t r = 0; r < 3; ++r) {
        const BlendTreeLeaf& leaf = output->m_Leaves[r];
        EXPECT_EQ(leaf.m_ClipID, 0u);
        EXPECT_EQ(leaf.m_Weight, 0.0f);
        EXPECT_FALSE(leaf.m_Reverse || leaf.m_Mirror);
    }
    DestroyBlendTreeOutput(output, heap);
}

TEST(BlendTreeTest, AMissingParameterGivesNoLeavesAndUnitDuration) {
    memory::ChainedAllocator arena(4096);
    auto* params = Parameters(arena, {{kSpeedID, kFloatType}});
    auto* tree = Tree1d(arena, 999, {{0.0f, 1}, {1.0f, 2}});
    TreeRunner run(params, 2);
    // Weights left in the scratch by another tree must not reach these children.
    run.workspace->m_ChildWeights[0] = 0.7f;
    run.workspace->m_ChildWeights[1] = 0.3f;
    ExpectWeights(run.Weights(*tree, 2), {0, 0});
    EXPECT_EQ(run.output->m_Duration, 1.0f);
}

// Two states, Idle (clip 1) and Run (clip 2); Idle -> Run when Speed > 0.5 with a crossfade of 0.25 normalized
// time; Run -> Idle on the trigger Jump. Clips are absent, so both states run one cycle per second.
struct TwoStateMachine {
    memory::ChainedAllocator arena{8192};
    memory::KinetraAllocator heap;
    ValueArrayConstant* params;
    StateMachineConstant* machine;
    StateMachineMemory* memory;
    StateMachineOutput* output;
    StateMachineWorkspace* workspace;
    ValueArray* values;
    GotoStateRequest request;
    bool triggers[4] = {};
    float motionSetWeights[1] = {1};

    TwoStateMachine(float crossfade = 0.25f) {
        params = Parameters(arena, {{kSpeedID, kFloatType}, {kJumpID, kTriggerType}});
        const BlendTreeConstant* idleTree = CreateSingleClipBlendTree(1, arena);
        const BlendTreeConstant* runTree = CreateSingleClipBlendTree(2, arena);
        const TransitionConstant* toRun[] = {
            Transition(arena, {Condition(arena, kConditionGreater, kSpeedID, 0.5f)}, 1, crossfade)};
        const TransitionConstant* toIdle[] = {
            Transition(arena, {Condition(arena, kConditionBoolTrue, kJumpID, 0)}, 0, 0.0f)};
        const StateConstant* states[] = {
            CreateStateConstant(toRun, 1, 1, false, false, 0, &idleTree, 1, 11, 21, 0, true, arena),
            CreateStateConstant(toIdle, 1, 1, false, false, 0, &runTree, 1, 12, 22, 0, true, arena)};
        machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 1, arena);
        memory = CreateStateMachineMemory(*machine, heap);
        output = CreateStateMachineOutput(*machine, 1, heap);
        workspace = CreateStateMachineWorkspace(*machine, 1, heap);
        workspace->m_ValueConstant = params;
        workspace->m_TriggerMask = triggers;
        values = CreateValueArray(*params, heap);
    }
    ~TwoStateMachine() {
        DestroyStateMachineMemory(memory, heap);
        DestroyStateMachineOutput(output, heap);
        DestroyStateMachineWorkspace(workspace, heap);
        DestroyValueArray(values, heap);
        EXPECT_EQ(heap.GetLiveCount(), 0);
    }
    void Step(float dt) {
        StateMachineInput input{dt, values, motionSetWeights, &request};
        EvaluateStateMachine(*machine, input, *output, *memory, *workspace, ClipSlots{});
    }
};

TEST(StateMachineTest, AParameterStartsACrossfadeThatCompletesIntoTheNextState) {
    TwoStateMachine sm;
    sm.Step(0.1f);
    EXPECT_EQ(sm.memory->m_CurrentStateIndex, 0u);
    EXPECT_FALSE(sm.memory->m_InTransition);
    EXPECT_NEAR(sm.output->m_CurrentState.m_Time, 0.1f, 1e-6f);
    ASSERT_EQ(sm.output->m_CurrentState.m_LeafLists[0].m_Count, 1u);
    EXPECT_EQ(sm.output->m_CurrentState.m_LeafLists[0].m_Weights[0], 1.0f);

    sm.values->m_FloatValues.Get()[0] = 1.0f;
    struct Expect {
        float blend;
        uint32_t current;
        bool inTransition;
    };
    // The firing step starts at blend 0; then 0.1 s of a 1 s state is 0.4 of a 0.25 crossfade per step.
    for (const Expect& e : {Expect{0.0f, 0, true}, Expect{0.4f, 0, true}, Expect{0.8f, 0, true}, Expect{1.0f, 1, false}}) {
        sm.Step(0.1f);
        EXPECT_NEAR(sm.output->m_BlendFactor, e.blend, 1e-5f);
        EXPECT_EQ(sm.memory->m_CurrentStateIndex, e.current);
        EXPECT_EQ(sm.memory->m_InTransition, e.inTransition);
        EXPECT_EQ(sm.output->m_NextState.m_LeafLists[0].m_Count, 1u);
    }
    // The destination began at its offset 0 and ran three steps.
    EXPECT_NEAR(sm.memory->m_CurrentStatePreviousTime, 0.3f, 1e-5f);
}

TEST(StateMachineTest, ATriggerIsFlaggedWhenItsTransitionCompletesAndGotoRequestsWaitForTheirState) {
    TwoStateMachine sm(0.0f);
    sm.values->m_FloatValues.Get()[0] = 1.0f;
    sm.Step(0.1f); // zero-length crossfade: starts and finishes in one step
    EXPECT_EQ(sm.memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(sm.output->m_BlendFactor, 1.0f);

    sm.values->m_BoolValues.Get()[0] = true; // Jump
    sm.Step(0.1f);
    EXPECT_EQ(sm.memory->m_CurrentStateIndex, 0u);
    EXPECT_TRUE(sm.triggers[0]);

    // A request for a missing state stays pending; one for Run (by path ID) crossfades there without transitions.
    sm.values->m_FloatValues.Get()[0] = 0.0f;
    sm.triggers[0] = false;
    sm.request = GotoStateRequest{777, 0.5f, 0.5f, 0.0f, 0.0f};
    sm.memory->m_ActiveGotoState = true;
    sm.Step(0.1f);
    EXPECT_TRUE(sm.memory->m_ActiveGotoState);
    EXPECT_FALSE(sm.memory->m_InTransition);
    sm.request.m_StateID = 22;
    sm.Step(0.1f);
    EXPECT_FALSE(sm.memory->m_ActiveGotoState);
    EXPECT_EQ(sm.memory->m_TransitionId, uint32_t(kGotoTransitionId));
    EXPECT_NEAR(sm.output->m_BlendFactor, 0.2f, 1e-5f);
    EXPECT_NEAR(sm.output->m_NextState.m_Time, 0.6f, 1e-5f);
}

// Any-state transitions are tried before the current state's own, and never lead back into the state playing.
TEST(StateMachineTest, AnyStateTransitionsComeFirstAndSkipTheCurrentState) {
    memory::ChainedAllocator arena(8192);
    memory::KinetraAllocator heap;
    auto* params = Parameters(arena, {{kSpeedID, kFloatType}, {kJumpID, kTriggerType}});
    const BlendTreeConstant* trees[3] = {CreateSingleClipBlendTree(1, arena), CreateSingleClipBlendTree(2, arena),
                                         CreateSingleClipBlendTree(3, arena)};
    const TransitionConstant* toRun[] = {Transition(arena, {Condition(arena, kConditionGreater, kSpeedID, 0.5f)}, 1, 0)};
    const TransitionConstant* anyToFall[] = {
        Transition(arena, {Condition(arena, kConditionGreater, kSpeedID, 1.5f)}, 2, 0.25f)};
    const StateConstant* states[3];
    for (uint32_t i = 0; i < 3; ++i)
        states[i] = CreateStateConstant(i == 0 ? toRun : nullptr, i == 0 ? 1 : 0, 1, false, false, 0, &trees[i], 1,
                                        11 + i, 21 + i, 0, true, arena);
    StateMachineConstant* machine = CreateStateMachineConstant(states, 3, 0, anyToFall, 1, 1, arena);
    StateMachineMemory* memory = CreateStateMachineMemory(*machine, heap);
    StateMachineOutput* output = CreateStateMachineOutput(*machine, 1, heap);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, 1, heap);
    bool triggers[2] = {};
    workspace->m_ValueConstant = params;
    workspace->m_TriggerMask = triggers;
    ValueArray* values = CreateValueArray(*params, heap);
    float weights[1] = {1};
    GotoStateRequest request;
    auto step = [&](float speed) {
        values->m_FloatValues.Get()[0] = speed;
        StateMachineInput input{0.1f, values, weights, &request};
        EvaluateStateMachine(*machine, input, *output, *memory, *workspace, ClipSlots{});
    };
    step(2.0f); // both Idle's own and the any-state transition hold: the any-state one wins
    EXPECT_TRUE(memory->m_InTransition);
    EXPECT_EQ(memory->m_NextStateIndex, 2u);
    for (int i = 0; i < 4; ++i) step(2.0f); // a quarter of Idle's second, 0.1 s per step
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    step(2.0f); // still true, but Fall is playing: no transition into itself
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    EXPECT_FALSE(memory->m_InTransition);
    DestroyStateMachineMemory(memory, heap);
    DestroyStateMachineOutput(output, heap);
    DestroyStateMachineWorkspace(workspace, heap);
    DestroyValueArray(values, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(StateMachineTest, ExitTimeConditionsReportTheirSurplus) {
    memory::ChainedAllocator arena(1024);
    struct Case {
        float exit, previous, current;
        bool holds;
        float surplus;
    };
    const Case cases[] = {{0.9f, 0.85f, 1.05f, true, 0.15f}, {0.02f, 0.85f, 1.05f, true, 0.03f},
                          {1.5f, 1.4f, 1.6f, true, 0.1f},    {1.5f, 2.4f, 2.6f, false, 0},
                          {0.5f, 2.4f, 2.6f, true, 0.1f},    {1.0f, 0.9f, 1.1f, true, 0.1f},
                          {0.0f, 0.9f, 1.1f, true, 0.1f},    {0.5f, 0.1f, 0.2f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exit << " " << c.previous << " " << c.current);
        TransitionConstant* t = Transition(arena, {Condition(arena, kConditionExitTime, 0, 0, c.exit)}, 0, 0);
        float surplus = -1;
        TransitionInput input{nullptr, c.current, c.previous};
        EXPECT_EQ(EvaluateTransition(*t, input, nullptr, surplus), c.holds);
        if (c.holds) {
            EXPECT_NEAR(surplus, c.surplus, 1e-5f);
        }
    }
    TransitionConstant* none = Transition(arena, {}, 0, 0);
    float surplus = 0;
    EXPECT_FALSE(EvaluateTransition(*none, TransitionInput{nullptr, 1, 0}, nullptr, surplus));
}

// A bump allocator hands out whatever alignment is asked for, so the records must ask for their own.
TEST(ValueArrayTest, RecordsAreAlignedForTheirTypesInABumpArena) {
    memory::ChainedAllocator arena(4096);
    auto aligned = [](const void* p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; };
    const uint32_t types[] = {kBoolType, kIntType, kFloatType, kPositionType, kQuaternionType, kScaleType};
    for (size_t skew : {1, 4, 12}) {
        arena.Allocate(skew, 1);
        ValueArrayConstant* constant = CreateValueArrayConstant(types, 6, arena);
        EXPECT_TRUE(aligned(constant, alignof(ValueArrayConstant))) << skew;
        arena.Allocate(skew, 1);
        ValueArray* values = CreateValueArray(*constant, arena);
        EXPECT_TRUE(aligned(values, alignof(ValueArray))) << skew;
        // The three float4 slots sit at 16-byte boundaries.
        EXPECT_TRUE(aligned(values->m_PositionValues.Get(), 16)) << skew;
        EXPECT_TRUE(aligned(values->m_QuaternionValues.Get(), 16)) << skew;
        EXPECT_TRUE(aligned(values->m_ScaleValues.Get(), 16)) << skew;
        arena.Allocate(skew, 1);
        EXPECT_TRUE(aligned(CreateValueArrayMask(*constant, arena), alignof(ValueArrayMask))) << skew;
    }
}

// Stored vector slots are read into the controller's arena wherever its bump pointer stands: they too start on a
// 16-byte boundary.
TEST(ValueArrayTest, StoredVectorElementsAreReadOnSixteenByteBoundaries) {
    const float stored[] = {1, 2, 3, 4};
    DynamicArray<uint8_t> buffer;
    buffer.resize(sizeof(int32_t) + sizeof(float) * 4);
    const int32_t count = 1;
    std::memcpy(buffer.data(), &count, sizeof(count));
    std::memcpy(buffer.data() + sizeof(count), stored, sizeof(float) * 4);
    for (size_t skew : {1, 4, 12}) {
        MemoryCacheReader cache(buffer);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
        memory::ChainedAllocator arena(256);
        arena.Allocate(skew, 1);
        transfer.SetUserData(static_cast<memory::Allocator*>(&arena));
        BlobArray<float4> positions;
        blob::TransferBlobArray(transfer, positions, "positions");
        ASSERT_EQ(positions.m_Count, 1u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(positions.m_Data.Get()) % 16, 0u) << skew;
        EXPECT_EQ(positions[0].w, 4.0f);
    }
}

// Stored arrays ask for the alignment of their elements: 32-bit values 4, the (64-bit) offsets of an array of
// references 8 and each referenced value its own, vectors 16; nothing pads a small array out to a vector's.
TEST(ValueArrayTest, StoredArraysAskForTheirElementsAlignment) {
    struct Recording : memory::Allocator {
        memory::ChainedAllocator arena{256};
        std::vector<std::pair<size_t, size_t>> requests; // size, alignment
        void* Allocate(size_t size, size_t alignment) override {
            requests.emplace_back(size, alignment);
            return arena.Allocate(size, alignment);
        }
        void Deallocate(void*) override {}
    };
    const uint32_t two[] = {2, 7, 9};
    const uint32_t vector[] = {1, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        std::vector<std::pair<size_t, size_t>> requests;
    };
    const Case cases[] = {
        {"32-bit values", {two, two + 3}, {{8, 4}}},
        {"references", {two, two + 3}, {{2 * sizeof(OffsetPtr<uint32_t>), alignof(OffsetPtr<uint32_t>)}, {4, 4}, {4, 4}}},
        {"vectors", {vector, vector + 5}, {{16, 16}}},
    };
    static_assert(alignof(OffsetPtr<uint32_t>) == 8);
    for (const Case& c : cases) {
        DynamicArray<uint8_t> buffer;
        buffer.resize(c.words.size() * 4);
        std::memcpy(buffer.data(), c.words.data(), buffer.size());
        MemoryCacheReader cache(buffer);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
        Recording recording;
        transfer.SetUserData(static_cast<memory::Allocator*>(&recording));
        if (c.what == cases[0].what) {
            BlobArray<uint32_t> values;
            blob::TransferBlobArray(transfer, values, "values");
            EXPECT_EQ(values.m_Count, 2u);
        } else if (c.what == cases[1].what) {
            BlobArray<OffsetPtr<uint32_t>> references;
            blob::TransferBlobRefArray(transfer, references, "references");
            ASSERT_EQ(references.m_Count, 2u);
            EXPECT_EQ(*references[1].Get(), 9u);
        } else {
            BlobArray<float4> vectors;
            blob::TransferBlobArray(transfer, vectors, "vectors");
            EXPECT_EQ(vectors.m_Count, 1u);
        }
        EXPECT_EQ(recording.requests, c.requests) << c.what;
    }
}

// Damaged data may hold any byte where a bool is stored; each must come back as 0 or 1.
TEST(ValueArrayTest, StoredBoolBytesReadAsFalseOrTrue) {
    const uint8_t stored[] = {4, 0, 0, 0, 0x00, 0x01, 0x02, 0xFF};
    DynamicArray<uint8_t> buffer;
    buffer.resize(sizeof(stored));
    std::memcpy(buffer.data(), stored, sizeof(stored));
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
    memory::ChainedAllocator arena(256);
    transfer.SetUserData(static_cast<memory::Allocator*>(&arena));
    BlobArray<bool> flags;
    blob::TransferBlobArray(transfer, flags, "flags");
    ASSERT_EQ(flags.m_Count, 4u);
    uint8_t bytes[4];
    std::memcpy(bytes, flags.m_Data.Get(), 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0, 1, 1, 1}));
}

// The masks are combined several bytes at a time; each byte must still follow the byte rule (d ? 1 : s for the
// union, d ? s : 0 for the intersection) whatever it holds, at every length around the word size.
TEST(ValueArrayTest, MasksCombineByTheByteRuleAtAnyLength) {
    memory::KinetraAllocator heap;
    const uint8_t bytes[] = {0, 1, 2, 0x7f, 0x80, 0xff, 0, 0, 1};
    for (uint32_t n = 0; n <= 19; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> types(n, kPositionType);
        ValueArrayConstant* constant = CreateValueArrayConstant(types.data(), n, heap);
        ValueArrayMask* d = CreateValueArrayMask(*constant, heap);
        ValueArrayMask* s = CreateValueArrayMask(*constant, heap);
        for (bool join : {true, false}) {
            std::vector<uint8_t> expected(n);
            for (uint32_t i = 0; i < n; ++i) {
                const uint8_t a = bytes[(i * 5 + n) % 9], b = bytes[(i * 7 + 3) % 9];
                d->m_PositionValues.Get()[i] = a;
                s->m_PositionValues.Get()[i] = b;
                expected[i] = join ? (a ? 1 : b) : (a ? b : 0);
            }
            if (join) OrValueArrayMask(*d, *s);
            else AndValueArrayMask(*d, *s);
            const uint8_t* got = d->m_PositionValues.Get();
            EXPECT_EQ(std::vector<uint8_t>(got, got + n), expected) << (join ? "or" : "and");
        }
        DestroyValueArrayMask(s, heap);
        DestroyValueArrayMask(d, heap);
        DestroyValueArrayConstant(constant, heap);
    }
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(ValueBlendTest, LayersMixByOverrideAndAdditiveModes) {
    memory::KinetraAllocator heap;
    const uint32_t types[] = {kPositionType, kQuaternionType, kFloatType, kIntType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 4, heap);
    ValueArray* defaults = CreateValueArray(*constant, heap);
    ValueArray* layer = CreateValueArray(*constant, heap);
    ValueArray* output = CreateValueArray(*constant, heap);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, heap);
    ValueArrayMask* unwritten = CreateValueArrayMask(*constant, heap);
    FillValueArrayMask(*mask, 1);

    defaults->m_PositionValues.Get()[0] = F4(1, 0, 0, 0);
    defaults->m_FloatValues.Get()[0] = 2.0f;
    layer->m_PositionValues.Get()[0] = F4(0.5f, 0, 0, 0);
    layer->m_QuaternionValues.Get()[0] = QuatAxisAngle(F4(0, 0, 1, 0), 1.0f);
    layer->m_FloatValues.Get()[0] = 4.0f;
    layer->m_IntValues.Get()[0] = 7;

    struct Case {
        bool additive;
        float weight;
        float position, angle, value;
        int32_t integer;
    };
    // Bases are the defaults (unwritten): position 1, identity rotation, float 2, int 0.
    const Case cases[] = {{true, 0.3f, 1.15f, 0.3f, 3.2f, 0},  {false, 0.3f, 0.85f, 0.3f, 2.6f, 0},
                          {false, 1.0f, 0.5f, 1.0f, 4.0f, 7},  {false, 0.6f, 0.7f, 0.6f, 3.2f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.additive << " " << c.weight);
        output->m_PositionValues.Get()[0] = F4(9, 9, 9, 0); // ignored: the unwritten byte selects the default
        FillValueArrayMask(*unwritten, 1);
        MixLayerValues(*defaults, *layer, *mask, c.weight, c.additive, *output, *unwritten);
        EXPECT_NEAR(output->m_PositionValues.Get()[0].x, c.position, 1e-5f);
        float4 q = output->m_QuaternionValues.Get()[0];
        // Small angles: weighting and nlerp both land close to the linear share of the angle.
        EXPECT_NEAR(2.0f * std::atan2(q.z, q.w), c.angle, 0.03f);
        EXPECT_NEAR(output->m_FloatValues.Get()[0], c.value, 1e-5f);
        EXPECT_EQ(output->m_IntValues.Get()[0], c.integer);
        EXPECT_EQ(unwritten->m_IntValues.Get()[0], 0); // every written value clears its byte, ints kept at base too
    }

    // Blending q with -q at equal weights gives q; an int follows the first of the heaviest inputs.
    ValueArray* other = CreateValueArray(*constant, heap);
    other->m_QuaternionValues.Get()[0] = -layer->m_QuaternionValues.Get()[0];
    other->m_IntValues.Get()[0] = 3;
    const ValueArray* inputs[] = {layer, other};
    const float half[] = {0.5f, 0.5f};
    BlendValueArrays(nullptr, *output, inputs, half, 2, *mask);
    float4 q = output->m_QuaternionValues.Get()[0], expected = layer->m_QuaternionValues.Get()[0];
    EXPECT_NEAR(Dot4(q, expected), 1.0f, 1e-5f);
    EXPECT_EQ(output->m_IntValues.Get()[0], 7);
    const float zero[] = {0.0f, 0.0f};
    BlendValueArrays(nullptr, *output, inputs, zero, 2, *mask); // no weight, no default: defined, not NaN
    EXPECT_EQ(output->m_QuaternionValues.Get()[0].w, 1.0f);

    DestroyValueArray(other, heap);
    DestroyValueArrayMask(unwritten, heap);
    DestroyValueArrayMask(mask, heap);
    DestroyValueArray(output, heap);
    DestroyValueArray(layer, heap);
    DestroyValueArray(defaults, heap);
    DestroyValueArrayConstant(constant, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

// One clip with all three stores: streamed cubic segments (curves 0-2), a dense curve starting at 0.1 s (curve 3)
// and two constants (curves 4, 5). Streamed keys hold (c0, c1, c2, c3): value ((c0 d + c1) d + c2) d + c3.
TEST(ClipSamplingTest, EachStoreGivesTheValuesOfItsCurves) {
    memory::ChainedAllocator arena(8192);
    memory::KinetraAllocator heap;
    std::vector<uint32_t> words;
    auto bits = [](float v) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof(u));
        return u;
    };
    auto frame = [&](float time, std::initializer_list<std::array<float, 5>> keys) {
        words.push_back(bits(time));
        words.push_back(uint32_t(keys.size()));
        for (const auto& key : keys) {
            words.push_back(uint32_t(key[0]));
            for (int c = 1; c < 5; ++c) words.push_back(bits(key[c]));
        }
    };
    frame(0.0f, {{0, 0, 0, 1, 0}, {1, 0, 0, 0, 5}, {2, 1, 0, 0, 0}}); // d, 5, d^3
    frame(0.5f, {{1, 0, 0, 2, 5}});                                   // 5 + 2d
    frame(1.0f, {{0, 0, 0, 0, 7}, {2, 0, 0, 0, 9}});                  // 7, 9
    frame(1e30f, {});
    auto* clip = New<Clip>(arena);
    clip->m_StreamedClip.curveCount = 3;
    auto* stream = static_cast<uint32_t*>(arena.Allocate(sizeof(uint32_t) * words.size(), 4));
    std::memcpy(stream, words.data(), sizeof(uint32_t) * words.size());
    clip->m_StreamedClip.data.m_Count = uint32_t(words.size());
    clip->m_StreamedClip.data.m_Data.Set(stream);
    clip->m_DenseClip.m_FrameCount = 4;
    clip->m_DenseClip.m_CurveCount = 1;
    clip->m_DenseClip.m_SampleRate = 10;
    clip->m_DenseClip.m_BeginTime = 0.1f;
    FillArray<float>(arena, clip->m_DenseClip.m_SampleArray, {1, 2, 4, 8});
    FillArray<float>(arena, clip->m_ConstantClip.data, {3, -4});

    ClipMemory* memory = CreateClipMemory(*clip, 6, heap);
    float out[6], again[6];
    // A motion node drawn from every store (position from streamed, dense and constant curves, rotation mixed, w
    // missing): read from the sampled row it is the node sampled curve by curve, to the bit.
    auto* muscle = New<ClipMuscleConstant>(arena);
    muscle->m_Clip.Set(clip);
    const int32_t motionCurves[7] = {0, 3, 4, 2, 5, 1, -1};
    std::memcpy(muscle->m_IndexArray, motionCurves, sizeof motionCurves);
    auto sameBits = [](const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof(xform)) == 0; };
    struct Case {
        float time;
        float expected[6];
    };
    // 0.6 after 0.75 seeks back; 1.0 applies the keys at exactly that time (d = 0).
    const Case cases[] = {{0.75f, {0.75f, 5.5f, 0.421875f, 8, 3, -4}},
                          {0.6f, {0.6f, 5.2f, 0.216f, 8, 3, -4}},
                          {1.0f, {7, 6, 9, 8, 3, -4}},
                          {0.23f, {0.23f, 5, 0.012167f, 2.6f, 3, -4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SampleClip(*clip, c.time, *memory, out);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-5f) << "curve " << i;
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(SampleClipCurve(*clip, c.time, *memory, uint32_t(i)), out[i], 1e-6f);
        // A memory that never saw the earlier times gives the same values; sampling again does not move the cursor.
        ClipMemory* fresh = CreateClipMemory(*clip, 6, heap);
        SampleClip(*clip, c.time, *fresh, again);
        DestroyClipMemory(fresh, heap);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(again[i], out[i]);
        const uint32_t cursor = memory->m_Cursor;
        SampleClip(*clip, c.time, *memory, out);
        EXPECT_EQ(memory->m_Cursor, cursor);
        const xform fromRow = ClipMotionXFromSamples(*muscle, *memory, c.time, out);
        EXPECT_EQ(fromRow.t.x, out[0]);
        EXPECT_EQ(fromRow.t.y, out[3]);
        EXPECT_EQ(fromRow.t.z, out[4]);
        const float n = std::sqrt(out[2] * out[2] + out[5] * out[5] + out[1] * out[1] + 1.0f);
        EXPECT_NEAR(fromRow.q.w, 1.0f / n, 1e-6f);
        EXPECT_TRUE(sameBits(fromRow, ClipMotionXAt(*muscle, *memory, c.time)));
        ClipMemory* other = CreateClipMemory(*clip, 6, heap);
        EXPECT_TRUE(sameBits(fromRow, ClipMotionXAt(*muscle, *other, c.time))) << "a memory that saw no earlier time";
        DestroyClipMemory(other, heap);
    }
    // The dense store extrapolates just before its first frame and holds its ends beyond, for one curve or the row.
    const std::pair<float, float> ends[] = {{0.05f, 0.5f}, {0.0f, 1.0f}, {1.0f, 8.0f}, {-5.0f, 1.0f}, {1e30f, 8.0f}};
    for (const auto& [time, value] : ends) {
        EXPECT_NEAR(SampleClipCurve(*clip, time, *memory, 3), value, 1e-5f) << time;
        SampleClip(*clip, time, *memory, out);
        EXPECT_NEAR(out[3], value, 1e-5f) << time;
    }
    DestroyClipMemory(memory, heap);
    EXPECT_EQ(heap.GetLiveCount(), 0);
}

TEST(KinetraMathTest, TransformsComposeParentThenChild) {
    xform parent;
    parent.t = F4(5, 0, 0, 0);
    parent.q = QuatAxisAngle(F4(0, 0, 1, 0), 1.5707963f);
    parent.s = F4(2, 2, 2, 1);
    xform child;
    child.t = F4(1, 0, 0, 0);
    xform c = XformMul(parent, child);
    EXPECT_NEAR(c.t.x, 5.0f, 1e-5f);
    EXPECT_NEAR(c.t.y, 2.0f, 1e-5f);
    xform back = XformInvMul(parent, c);
    EXPECT_NEAR(back.t.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.q.w, 1.0f, 1e-5f);
    float4 n = Normalize4(F4(0, 0, 0, 2));
    EXPECT_NEAR(n.w, 1.0f, 1e-6f);
    EXPECT_EQ(Length3(F4(0, 0, 0, 0)), 0.0f);
    float4 a = QuatAxisAngle(F4(1, 0, 0, 0), 0.4f);
    float4 l = QuatNLerp(a, -a, 0.7f);
    EXPECT_NEAR(Dot4(l, a), 1.0f, 1e-6f);
    EXPECT_NEAR(QuatWeight(F4(0.6f, 0, 0, -0.8f), 0.0f).w, -1.0f, 1e-6f);
}

// The world pose's product on whole lanes must keep the scalar product's bits: any reordered sum or dropped sign
// shows in the last bit of some lane. Random transforms (unnormalised rotations, negative and zero scales, signed
// zeros, magnitudes far apart) composed one by one, then chained through a skeleton pose.
TEST(KinetraMathTest, LaneTransformProductKeepsTheScalarBits) {
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        const float unit = float(seed >> 8) / float(1u << 24);
        switch (seed & 7u) {
        case 0: return 0.0f;
        case 1: return -0.0f;
        case 2: return (unit - 0.5f) * 2000.0f;
        case 3: return (unit - 0.5f) * 1e-3f;
        default: return unit * 2.0f - 1.0f;
        }
    };
    auto randomX = [&]() {
        xform x;
        x.t = F4(next(), next(), next(), next());
        x.q = F4(next(), next(), next(), next() + 1.5f);
        x.s = F4(next(), next(), next(), next());
        return x;
    };
    auto sameBits = [](const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        const xform a = randomX(), b = randomX();
        if (!sameBits(lanes::XformMul(a, b), XformMul(a, b)))
            ++differing;
        const auto sameLanes = [](lanes::V4 lanesResult, const float4& scalar) {
            float4 f;
            lanes::Store(f, lanesResult);
            return std::memcmp(&f, &scalar, sizeof f) == 0;
        };
        if (!sameLanes(lanes::Normalize4(lanes::Load(a.q)), Normalize4(a.q)) ||
            !sameLanes(lanes::QuatRotate(lanes::Load(a.q), lanes::Load(b.t)), QuatRotate(a.q, b.t)) ||
            !sameLanes(lanes::SafeReciprocal(lanes::Load(b.s)), SafeReciprocal(b.s)))
            ++differing;
    }
    EXPECT_EQ(differing, 0);

    memory::ChainedAllocator heap{1 << 14};
    Skeleton* skeleton = CreateSkeleton(12, 0, heap);
    const int32_t parents[12] = {-1, 0, 1, 2, 0, 4, 5, 1, 7, 8, 3, 10};
    for (int n = 0; n < 12; ++n) skeleton->m_Node.Get()[n].m_ParentId = parents[n];
    SkeletonPose* local = CreateSkeletonPose(*skeleton, heap);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, heap);
    for (int n = 0; n < 12; ++n) (*local)[n] = randomX();
    SkeletonPoseLocalToGlobal(*skeleton, *local, *global);
    std::vector<xform> expected(12);
    expected[0] = (*local)[0];
    for (int n = 1; n < 12; ++n) expected[n] = XformMul(expected[parents[n]], (*local)[n]);
    for (int n = 0; n < 12; ++n) EXPECT_TRUE(sameBits((*global)[n], expected[n])) << "node " << n;

    // And back: each node of the chain from the leaf to the root expressed under its parent again.
    SkeletonPose* back = CreateSkeletonPose(*skeleton, heap);
    ComputeLocalChain(*skeleton, *global, *back, 11, 0);
    const auto div = [](const float4& a, const float4& b) {
        return float4{a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w};
    };
    for (int n : {11, 10, 3, 2, 1}) {
        const xform& parent = (*global)[parents[n]];
        xform x;
        x.t = div(QuatRotate(QuatConj(parent.q), (*global)[n].t - parent.t), parent.s);
        x.q = Normalize4(QuatMul(QuatConj(parent.q), (*global)[n].q));
        x.s = div((*global)[n].s, parent.s);
        EXPECT_TRUE(sameBits((*back)[n], x)) << "node " << n;
    }
}

} // namespace

namespace {

// A local chain divides by the parent's scale with no guard: a zero lane gives an infinite lane (a non-zero
// numerator) or NaN (zero over zero), the other lanes their quotients.
TEST(SkeletonChainTest, AZeroParentScaleLaneGivesAnUnboundedLocalLane) {
    using kinetra::xform;
    memory::ChainedAllocator heap{1 << 12};
    kinetra::Skeleton* skeleton = kinetra::CreateSkeleton(2, 0, heap);
    skeleton->m_Node.Get()[0].m_ParentId = -1;
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    kinetra::SkeletonPose* global = kinetra::CreateSkeletonPose(*skeleton, heap);
    kinetra::SkeletonPose* local = kinetra::CreateSkeletonPose(*skeleton, heap);
    (*global)[0] = xform();
    (*global)[0].s = kinetra::float4{0, 2, 3, 1};
    (*global)[1] = xform();
    (*global)[1].t = kinetra::float4{0, 4, 3, 0};
    (*global)[1].s = kinetra::float4{1, 1, 1, 1};
    kinetra::ComputeLocalChain(*skeleton, *global, *local, 1, 1);
    const xform& out = (*local)[1];
    EXPECT_TRUE(std::isinf(out.s.x));
    EXPECT_TRUE(std::isnan(out.t.x));
    EXPECT_EQ(out.t.y, 2.0f);
    EXPECT_EQ(out.t.z, 1.0f);
    EXPECT_EQ(out.s.z, 1.0f / 3.0f);
}

// A root's rotation is handed on as a unit quaternion by all four chain operations, even when the source holds an
// unnormalised one; translation and scale of a whole-transform copy stay as they were.
TEST(SkeletonChainTest, ARootComesOutWithAUnitRotationFromEveryChainOperation) {
    using kinetra::xform;
    memory::ChainedAllocator heap{1 << 12};
    kinetra::Skeleton* skeleton = kinetra::CreateSkeleton(2, 0, heap);
    skeleton->m_Node.Get()[0].m_ParentId = -1;
    skeleton->m_Node.Get()[1].m_ParentId = 0;
    kinetra::SkeletonPose* source = kinetra::CreateSkeletonPose(*skeleton, heap);
    kinetra::SkeletonPose* destination = kinetra::CreateSkeletonPose(*skeleton, heap);
    xform root;
    root.t = kinetra::float4{1, 2, 3, 0};
    root.q = kinetra::float4{0, 0, 3, 4}; // length 5
    root.s = kinetra::float4{2, 2, 2, 0};
    (*source)[0] = root;
    (*source)[1] = xform();

    using Chain = void (*)(const kinetra::Skeleton&, const kinetra::SkeletonPose&, kinetra::SkeletonPose&, int32_t,
                           int32_t);
    const struct {
        const char* name;
        Chain op;
        bool wholeTransform;
    } cases[] = {{"ComputeGlobalChain", kinetra::ComputeGlobalChain, true},
                 {"ComputeGlobalChainQ", kinetra::ComputeGlobalChainQ, false},
                 {"ComputeLocalChain", kinetra::ComputeLocalChain, true},
                 {"ComputeLocalChainQ", kinetra::ComputeLocalChainQ, false}};
    for (const auto& c : cases) {
        (*destination)[0] = xform();
        c.op(*skeleton, *source, *destination, 1, -1);
        const xform& out = (*destination)[0];
        EXPECT_NEAR(out.q.z, 0.6f, 1e-6f) << c.name;
        EXPECT_NEAR(out.q.w, 0.8f, 1e-6f) << c.name;
        EXPECT_NEAR(kinetra::Dot4(out.q, out.q), 1.0f, 1e-6f) << c.name;
        if (c.wholeTransform) {
            EXPECT_EQ(out.t.y, 2.0f) << c.name;
            EXPECT_EQ(out.s.x, 2.0f) << c.name;
        }
    }
}

} // namespace
