#pragma once

#include <cstdint>

#include "engine/animation/kinetra/BlendTree.h"

// State machines: each serves one layer (and the layers synchronised with it, one motion set each). Once per
// animator update EvaluateStateMachine advances the current state's normalized time, serves a pending goto request,
// searches transitions (any-state first, then the current state's, first hit wins), advances the crossfade and
// reports per state the leaves that play. All persistent state is in StateMachineMemory; nothing allocates per frame.
// Create*/Destroy* (run when a controller binds) size every array for the largest case.
namespace kinetra {

enum ConditionMode : uint32_t {
    kConditionBoolTrue = 1,
    kConditionBoolFalse = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionIntEqual = 6,
    kConditionIntNotEqual = 7,
};

constexpr int32_t kGotoTransitionId = 30000;
constexpr int32_t kAnyStateTransitionBase = 20000;

struct ConditionConstant {
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0;
    float m_ExitTime = 0;
};

struct TransitionConstant {
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;
};

struct LeafInfoConstant {
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;
};

struct StateConstant {
    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    BlobArray<int32_t> m_BlendTreeConstantIndexArray;
    BlobArray<LeafInfoConstant> m_LeafInfoArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1;
    float m_CycleOffset = 0;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;
};

struct StateMachineConstant {
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;
};

struct StateMachineMemory {
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray; // m_MotionSetCount entries
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0; // a state's own transition index, kAnyStateTransitionBase + i, or kGotoTransitionId
    float m_CurrentStatePreviousTime = 0;
    float m_NextStatePreviousTime = 0;
    float m_CurrentStateDuration = 0;
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_TransitionTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

struct GotoStateRequest {
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionTime = 0;
    float m_StartSurplus = 0;
};

struct StateMachineInput {
    float m_DeltaTime = 0;
    const ValueArray* m_Values = nullptr;
    const float* m_MotionSetWeights = nullptr;
    GotoStateRequest* m_GotoState = nullptr;
};

struct LeafList {
    uint32_t m_Count = 0;
    uint32_t* m_LeafIndices = nullptr;
    float* m_Weights = nullptr;
    bool* m_Reverse = nullptr;
    bool* m_Mirror = nullptr;
    float* m_CycleOffsets = nullptr;
};

struct StateOutput {
    LeafList* m_LeafLists = nullptr;
    float m_Time = 0;
    float m_PreviousTime = 0;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput {
    float m_BlendFactor = 0;
    StateOutput m_CurrentState;
    StateOutput m_NextState;
    uint32_t m_MotionSetCount = 0;
    uint32_t m_LeafCapacity = 0;
};

struct BlendTreeSet {
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
    uint32_t m_Count = 0;
};

struct StateMachineWorkspace {
    BlendTreeSet* m_BlendTrees = nullptr;
    const ValueArrayConstant* m_ValueConstant = nullptr;
    bool* m_TriggerMask = nullptr;
};

int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id);
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                int32_t transitionId);

struct TransitionInput {
    const ValueArray* m_Values = nullptr;
    float m_CurrentTime = 0;  // normalized time after this frame's advance
    float m_PreviousTime = 0; // before it
};
// Whether all conditions hold; surplus = how far past the exit time the state went (normalized time).
bool EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input,
                        const ValueArrayConstant* values, float& surplus);

float EvaluateStateMotionSets(const StateConstant& state, StateOutput& output, BlendTreeSet& blendTrees,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weightFactor,
                              const ClipSlots& clips);
float EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                    StateMachineMemory& memory, StateOutput& output, BlendTreeSet& blendTrees, bool isCurrent,
                    const ClipSlots& clips);
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipSlots& clips);

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, uint32_t leafCapacity,
                                             Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, uint32_t leafCapacity,
                                                   Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, Allocator& allocator);
BlendTreeSet* CreateBlendTreeSet(uint32_t motionSetCount, uint32_t nodeCapacity, uint32_t leafCapacity,
                                 Allocator& allocator);
void DestroyBlendTreeSet(BlendTreeSet* set, Allocator& allocator);

// Builders used for one-clip controllers and by code that assembles controllers (the constants refer to the given
// objects; nothing is copied). blendTrees has one entry per motion set, null for a motion set without motion.
StateConstant* CreateStateConstant(const TransitionConstant* const* transitions, uint32_t transitionCount,
                                   float speed, bool ikOnFeet, bool mirror, float cycleOffset,
                                   const BlendTreeConstant* const* blendTrees, uint32_t motionSetCount,
                                   uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop, Allocator& allocator);
StateMachineConstant* CreateStateMachineConstant(const StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, const TransitionConstant* const* anyState,
                                                 uint32_t anyStateCount, uint32_t motionSetCount,
                                                 Allocator& allocator);

} // namespace kinetra
