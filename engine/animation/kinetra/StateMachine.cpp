/*
 * Plays a state machine frame by frame: it advances the current state, starts or continues a
 * transition, evaluates the next state and returns leaf lists with a blend factor.
 * EvaluateStateMachine drives this and keeps its progress in StateMachineMemory, while the
 * constants are only read. State times are normalised to the state's duration, so seconds are
 * divided by it on the way in. A fired transition passes the next state its start time through the
 * goto request, marked by state ID 0. Both states share one set of blend trees, so their leaves
 * are copied into separate lists.
 */
#include "engine/animation/kinetra/StateMachine.h"

#include <cmath>
#include <new>

#include "engine/animation/kinetra/KinetraAllocator.h"

namespace kinetra {

namespace {

using memory::NewRecord;

// A count of 0 gives null without calling the allocator. T() zeroes plain numbers and flags, so
// the auto weights start at 0.
template <class T> T* NewArray(uint32_t count, Allocator& allocator) {
    if (count == 0) return nullptr;
    auto* p = static_cast<T*>(allocator.Allocate(sizeof(T) * count, 16));
    for (uint32_t i = 0; i < count; ++i) new (&p[i]) T();
    return p;
}

// Stores pointers to the caller's records, not copies, so the records must live as long as the
// array.
template <class T> void SetRefs(BlobArray<OffsetPtr<T>>& array, const T* const* items, uint32_t count,
                                Allocator& allocator) {
    array.m_Count = count;
    auto* refs = NewArray<OffsetPtr<T>>(count, allocator);
    for (uint32_t i = 0; i < count; ++i) refs[i].Set(const_cast<T*>(items[i]));
    array.m_Data.Set(refs);
}

// surplus is written only by an exit-time condition that holds: it is how far time went past the
// exit point, in normalised time. An unknown value, or an index beyond its array, makes the
// condition false.
bool ConditionHolds(const ConditionConstant& c, const TransitionInput& input, const ValueArrayConstant* values,
                    float& surplus) {
    const uint32_t mode = c.m_ConditionMode;
    if (mode == kConditionExitTime) {
        const float e = c.m_ExitTime, p = input.m_PreviousTime, t = input.m_CurrentTime;
        // An exit time up to 1 can be met in every pass, so only fractions are compared. From 0.8
        // to 1.1 the fractions are 0.8 and 0.1, a wrap, so a = -0.2 and b = 1.1: exit time 0.05 is
        // met in the new pass with surplus 0.05, and 0.9 in the old one with surplus 0.2.
        if (e <= 1.0f) {
            float pp = std::fmod(p, 1.0f), cc = std::fmod(t, 1.0f);
            float a = pp, b = cc;
            if (pp > cc) {
                a = pp - 1.0f;
                b = cc + 1.0f;
            }
            // The start is excluded and the end included, so a point hit exactly counts in this
            // frame and not again in the next.
            if (a < e && e <= cc) {
                surplus = cc - e;
                return true;
            }
            if (pp < e && e <= b) {
                surplus = b - e;
                return true;
            }
            return false;
        }
        // Above 1 the whole time is compared: 2.5 is met on the way from 2.4 to 2.6, with surplus
        // 0.1, and not in later passes.
        if (p < e && e <= t) {
            surplus = t - e;
            return true;
        }
        return false;
    }
    // This range test relies on the order of the mode enumerators, so a new value condition has to
    // be placed between these two.
    if (mode < kConditionBoolTrue || mode > kConditionIntNotEqual) return false;
    int32_t index = FindValueIndex(values, c.m_EventID);
    if (index < 0 || input.m_Values == nullptr) return false;
    const ValueConstant& entry = values->m_ValueArray[index];
    const ValueArray& v = *input.m_Values;
    switch (mode) {
    case kConditionBoolTrue:
    case kConditionBoolFalse: {
        if (entry.m_Index >= v.m_BoolCount) return false;
        bool set = v.m_BoolValues.Get()[entry.m_Index];
        return mode == kConditionBoolTrue ? set : !set;
    }
    case kConditionGreater:
    case kConditionLess: {
        float value;
        if (entry.m_Type == kIntType && entry.m_Index < v.m_IntCount)
            value = static_cast<float>(v.m_IntValues.Get()[entry.m_Index]);
        else if (entry.m_Type == kFloatType && entry.m_Index < v.m_FloatCount)
            value = v.m_FloatValues.Get()[entry.m_Index];
        else
            return false;
        return mode == kConditionGreater ? value > c.m_EventThreshold : value < c.m_EventThreshold;
    }
    case kConditionIntEqual:
    case kConditionIntNotEqual: {
        if (entry.m_Index >= v.m_IntCount) return false;
        float value = static_cast<float>(v.m_IntValues.Get()[entry.m_Index]);
        return mode == kConditionIntEqual ? value == c.m_EventThreshold : value != c.m_EventThreshold;
    }
    default: return false;
    }
}

// Each motion set has one tree workspace that serves every state in turn, so it is sized for the
// largest tree among them.
uint32_t LargestNodeCount(const StateMachineConstant& machine) {
    uint32_t largest = 0;
    for (uint32_t s = 0; s < machine.m_StateConstantArray.m_Count; ++s) {
        const StateConstant& state = *machine.m_StateConstantArray[s].Get();
        for (uint32_t k = 0; k < machine.m_MotionSetCount && k < state.m_BlendTreeConstantIndexArray.m_Count; ++k) {
            int32_t index = state.m_BlendTreeConstantIndexArray[k];
            if (index < 0 || static_cast<uint32_t>(index) >= state.m_BlendTreeConstantArray.m_Count) continue;
            const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[index].Get();
            if (tree != nullptr && tree->m_NodeArray.m_Count > largest) largest = tree->m_NodeArray.m_Count;
        }
    }
    return largest;
}

// A state stores only the trees it has; the index array maps a motion set to its place among them,
// with -1 for none. Null means the set has no motion in this state.
const BlendTreeConstant* TreeOfMotionSet(const StateConstant& state, uint32_t k) {
    if (k >= state.m_BlendTreeConstantIndexArray.m_Count) return nullptr;
    int32_t index = state.m_BlendTreeConstantIndexArray[k];
    if (index < 0 || static_cast<uint32_t>(index) >= state.m_BlendTreeConstantArray.m_Count) return nullptr;
    return state.m_BlendTreeConstantArray[index].Get();
}

} // namespace

// Accepts a path ID or a name ID; if several states match, the first wins.
int32_t FindStateIndex(const StateMachineConstant& machine, uint32_t id) {
    for (uint32_t i = 0; i < machine.m_StateConstantArray.m_Count; ++i) {
        const StateConstant& s = *machine.m_StateConstantArray[i].Get();
        if (s.m_PathID == id || s.m_NameID == id) return static_cast<int32_t>(i);
    }
    return -1;
}

// One number covers three ranges: below kAnyStateTransitionBase it indexes the state's own
// transitions, from there up to kGotoTransitionId the any-state ones, counted from that base, and
// a goto has no constant, so null. The state passed in must therefore be the one the transition
// started from.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                int32_t id) {
    if (id < 0) return nullptr;
    if (id < kAnyStateTransitionBase)
        return static_cast<uint32_t>(id) < state.m_TransitionConstantArray.m_Count
                   ? state.m_TransitionConstantArray[id].Get()
                   : nullptr;
    if (id < kGotoTransitionId) {
        uint32_t i = static_cast<uint32_t>(id - kAnyStateTransitionBase);
        return i < machine.m_AnyStateTransitionConstantArray.m_Count ? machine.m_AnyStateTransitionConstantArray[i].Get()
                                                                     : nullptr;
    }
    return nullptr;
}

// All conditions must hold, and a transition without conditions never fires. surplus may stay set
// when a later condition fails, so it counts only if the result is true.
bool EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input,
                        const ValueArrayConstant* values, float& surplus) {
    surplus = 0.0f;
    if (transition.m_ConditionConstantArray.m_Count == 0) return false;
    for (uint32_t i = 0; i < transition.m_ConditionConstantArray.m_Count; ++i) {
        const ConditionConstant* c = transition.m_ConditionConstantArray[i].Get();
        if (c == nullptr || !ConditionHolds(*c, input, values, surplus)) return false;
    }
    return true;
}

// Appends to the leaf lists and returns the state's duration at speed 1, mixed over its motion
// sets. EvaluateState empties the lists first. Each list needs room for as many leaves as the tree
// output can hold, since nothing here checks its capacity.
float EvaluateStateMotionSets(const StateConstant& state, StateOutput& output, BlendTreeSet& blendTrees,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weightFactor,
                              const ClipSlots& clips) {
    float sum = 0.0f;
    const uint32_t sets = state.m_BlendTreeConstantIndexArray.m_Count < blendTrees.m_Count
                              ? state.m_BlendTreeConstantIndexArray.m_Count
                              : blendTrees.m_Count;
    for (uint32_t k = 0; k < sets; ++k) {
        const BlendTreeConstant* tree = TreeOfMotionSet(state, k);
        if (tree == nullptr || k >= state.m_LeafInfoArray.m_Count) continue;
        const LeafInfoConstant& info = state.m_LeafInfoArray[k];
        BlendTreeInput& treeInput = *blendTrees.m_Inputs[k];
        BlendTreeOutput& treeOutput = *blendTrees.m_Outputs[k];
        treeInput.m_ValueConstant = values;
        treeInput.m_Values = input.m_Values;
        EvaluateBlendTree(*tree, treeInput, treeOutput, *blendTrees.m_Workspaces[k], clips, info.m_IndexOffset);

        LeafList& list = output.m_LeafLists[k];
        // Leaves are matched to slots in order, resuming after the last match, so a clip used
        // twice gets two slots: with IDs {5, 7, 5}, leaves 5 and 5 take slots 0 and 2. m_Count
        // moves only on a match, so an unmatched leaf is not listed, and the leaves after it find
        // no slot either.
        uint32_t searchFrom = 0;
        for (uint32_t r = 0; r < treeOutput.m_Capacity; ++r) {
            const BlendTreeLeaf& leaf = treeOutput.m_Leaves[r];
            if (leaf.m_ClipID == kNoClip) break;
            uint32_t n = list.m_Count;
            list.m_Weights[n] = leaf.m_Weight * weightFactor;
            // Two reversals cancel: a reversed leaf in a state of negative speed plays forwards.
            // Mirroring combines the same way.
            list.m_Reverse[n] = (state.m_Speed < 0.0f) != leaf.m_Reverse;
            list.m_Mirror[n] = state.m_Mirror != leaf.m_Mirror;
            list.m_CycleOffsets[n] = leaf.m_CycleOffset + state.m_CycleOffset;
            uint32_t j = searchFrom;
            for (; j < info.m_IDArray.m_Count; ++j)
                if (info.m_IDArray[j] == leaf.m_ClipID) break;
            if (j < info.m_IDArray.m_Count) {
                list.m_LeafIndices[n] = info.m_IndexOffset + j;
                list.m_Count = n + 1;
                searchFrom = j + 1;
            } else {
                searchFrom = info.m_IDArray.m_Count;
            }
        }

        // Sets with a higher index cover lower ones, so a set counts for what they leave over.
        // With weights 1 and 0.25 and durations 2 and 4 the sum is 0.75 * 2 + 0.25 * 4 = 2.5. Sets
        // without a tree cover nothing.
        float f = 1.0f;
        for (uint32_t j = sets; j-- > k + 1;)
            if (TreeOfMotionSet(state, j) != nullptr)
                f *= 1.0f - (input.m_MotionSetWeights != nullptr ? input.m_MotionSetWeights[j] : 0.0f);
        float wk = input.m_MotionSetWeights != nullptr ? input.m_MotionSetWeights[k] : 1.0f;
        sum += f * treeOutput.m_Duration * wk;
    }
    return sum;
}

// Advances one state's clock and fills its output. isCurrent picks which pair of time and duration
// in memory is read and written.
float EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                    StateMachineMemory& memory, StateOutput& output, BlendTreeSet& blendTrees, bool isCurrent,
                    const ClipSlots& clips) {
    for (uint32_t k = 0; k < blendTrees.m_Count; ++k) output.m_LeafLists[k].m_Count = 0;
    output.m_IKOnFeet = state.m_IKOnFeet;
    const float raw = EvaluateStateMotionSets(state, output, blendTrees, values, input, 1.0f, clips);
    // Speed 0 over no motion (0 / 0) is treated as a state without motion rather than giving NaN times.
    float duration = raw == 0.0f ? 0.0f : raw / std::fabs(state.m_Speed);
    // Without motion the step uses a duration of 1, so time runs in seconds. Speed 0 over real
    // motion gives an infinite duration and a step of 0, which holds the state still. A negative
    // speed counts by its size, as the reverse flags carry the direction.
    const float d = duration == 0.0f ? 1.0f : duration;
    const float step = input.m_DeltaTime / d;
    float time, previous;
    GotoStateRequest* request = input.m_GotoState;
    // State ID 0 asks the state being evaluated to start at the given time. The surplus is in
    // seconds and is divided by this state's own duration: 0.2 s into a 4 s state adds 0.05. The
    // request is used up here, so the next frame advances from the stored time.
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID == 0) {
        time = request->m_NormalizedTime + request->m_StartSurplus / d;
        previous = time - step;
        memory.m_ActiveGotoState = false;
        request->m_StartSurplus = 0.0f;
    } else {
        previous = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + step;
    }
    output.m_Time = time;
    output.m_PreviousTime = previous;
    if (isCurrent) {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = duration;
    } else {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = duration;
    }
    return duration;
}

// The order matters: the current state goes first because conditions are judged on its new time
// interval, and the next state goes last because a goto or transition started in this call decides
// which state that is.
void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ClipSlots& clips) {
    output.m_BlendFactor = 0.0f;
    const uint32_t sets = machine.m_MotionSetCount < output.m_MotionSetCount ? machine.m_MotionSetCount
                                                                              : output.m_MotionSetCount;
    for (uint32_t k = 0; k < sets; ++k) {
        output.m_CurrentState.m_LeafLists[k].m_Count = 0;
        output.m_NextState.m_LeafLists[k].m_Count = 0;
    }
    const uint32_t stateCount = machine.m_StateConstantArray.m_Count;
    // With no valid state the lists stay empty and the auto weights become 0; the rest of memory
    // is unchanged.
    if (stateCount == 0 || memory.m_CurrentStateIndex >= stateCount) {
        for (uint32_t k = 0; k < memory.m_MotionSetCount; ++k) memory.m_MotionSetAutoWeightArray.Get()[k] = 0.0f;
        return;
    }
    const ValueArrayConstant* values = workspace.m_ValueConstant;
    BlendTreeSet& trees = *workspace.m_BlendTrees;
    GotoStateRequest* request = input.m_GotoState;

    const StateConstant* current = machine.m_StateConstantArray[memory.m_CurrentStateIndex].Get();
    const float duration =
        EvaluateState(values, *current, input, memory, output.m_CurrentState, trees, true, clips);
    const bool wasInTransition = memory.m_InTransition;
    const TransitionConstant* running =
        wasInTransition ? GetTransitionConstant(machine, *current, memory.m_TransitionId) : nullptr;

    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    // Without a transition this is final; during one, the loop after the next state's evaluation
    // adjusts it.
    for (uint32_t k = 0; k < memory.m_MotionSetCount && k < sets; ++k)
        autoWeights[k] = output.m_CurrentState.m_LeafLists[k].m_Count > 0 ? 1.0f : 0.0f;

    bool gotoServed = false;
    if (memory.m_ActiveGotoState && request != nullptr && request->m_StateID != 0) {
        // A state that is not found leaves the request active, so it is looked up again on the
        // next call unless a transition fires below and takes the request over.
        int32_t found = FindStateIndex(machine, request->m_StateID);
        if (found >= 0) {
            memory.m_ActiveGotoState = false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = static_cast<uint32_t>(found);
            memory.m_TransitionId = kGotoTransitionId;
            memory.m_TransitionDuration = request->m_TransitionDuration;
            memory.m_TransitionOffset = request->m_NormalizedTime;
            memory.m_TransitionTime = request->m_TransitionTime;
            memory.m_NextStatePreviousTime = request->m_TransitionTime + request->m_NormalizedTime;
            memory.m_InInterruptedTransition = wasInTransition;
            gotoServed = true;
        }
    }

    bool fired = false;
    float firedSurplus = 0.0f;
    // Conditions cannot interrupt a goto; another goto request can.
    if (!gotoServed && !(memory.m_InTransition && memory.m_TransitionId == uint32_t(kGotoTransitionId))) {
        uint32_t anyLimit = machine.m_AnyStateTransitionConstantArray.m_Count;
        uint32_t stateLimit = current->m_TransitionConstantArray.m_Count;
        // Any-state transitions rank before the state's own, and a running transition yields only
        // to those ahead of it. While the state's transition 2 runs, that leaves all any-state
        // ones plus its own 0 and 1; while any-state transition 2 runs, only any-state 0 and 1. An
        // atomic one yields to no condition.
        if (memory.m_InTransition) {
            if (running != nullptr && running->m_Atomic) {
                anyLimit = stateLimit = 0;
            } else if (memory.m_TransitionId < uint32_t(kAnyStateTransitionBase)) {
                if (memory.m_TransitionId < stateLimit)
                    stateLimit = memory.m_TransitionId;
            } else {
                uint32_t index = memory.m_TransitionId - uint32_t(kAnyStateTransitionBase);
                if (index < anyLimit) anyLimit = index;
                stateLimit = 0;
            }
        }
        TransitionInput tin;
        tin.m_Values = input.m_Values;
        // During a transition, too, conditions are judged on the state being left, not on the one
        // being entered.
        tin.m_CurrentTime = output.m_CurrentState.m_Time;
        tin.m_PreviousTime = output.m_CurrentState.m_PreviousTime;
        auto tryFire = [&](const TransitionConstant* candidate, int32_t id) {
            if (candidate == nullptr) return false;
            if (!candidate->m_CanTransitionToSelf && candidate->m_DestinationState == memory.m_CurrentStateIndex)
                return false;
            if (candidate->m_DestinationState >= stateCount) return false;
            float surplus = 0.0f;
            if (!EvaluateTransition(*candidate, tin, values, surplus)) return false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = candidate->m_DestinationState;
            memory.m_TransitionId = id;
            memory.m_TransitionDuration = candidate->m_TransitionDuration;
            memory.m_TransitionOffset = candidate->m_TransitionOffset;
            memory.m_TransitionTime = 0.0f;
            memory.m_InInterruptedTransition = wasInTransition;
            // Hands the start time to the next state's evaluation further down, which looks for
            // this flag together with ID 0. The surplus becomes seconds here because the two
            // states may differ in length: 0.1 of a 2 s state is 0.2 s.
            memory.m_ActiveGotoState = true;
            if (request != nullptr) {
                request->m_StateID = 0;
                request->m_NormalizedTime = candidate->m_TransitionOffset;
                request->m_StartSurplus = surplus * memory.m_CurrentStateDuration;
            }
            firedSurplus = surplus;
            return true;
        };
        for (uint32_t i = 0; i < anyLimit && !fired; ++i)
            fired = tryFire(machine.m_AnyStateTransitionConstantArray[i].Get(),
                            kAnyStateTransitionBase + static_cast<int32_t>(i));
        for (uint32_t i = 0; i < stateLimit && !fired; ++i)
            fired = tryFire(current->m_TransitionConstantArray[i].Get(), static_cast<int32_t>(i));
    }

    if (!memory.m_InTransition || memory.m_NextStateIndex >= stateCount) return;

    // m_TransitionDuration is a share of the current state's duration. In a 2 s state a 0.1 s
    // frame is 0.05, and with a transition duration of 0.25 it adds 0.2, so about five such frames
    // finish the blend. In the frame a transition fires, only the time past the exit point counts.
    // A duration of 0 finishes at once.
    const float base = fired ? 0.0f : input.m_DeltaTime / (duration == 0.0f ? 1.0f : duration);
    const float increment =
        memory.m_TransitionDuration == 0.0f ? 1.0f : (base + firedSurplus) / memory.m_TransitionDuration;
    memory.m_TransitionTime += increment;
    float blend = memory.m_TransitionTime;
    output.m_BlendFactor = blend < 0.0f ? 0.0f : (blend > 1.0f ? 1.0f : blend);

    const StateConstant* next = machine.m_StateConstantArray[memory.m_NextStateIndex].Get();
    EvaluateState(values, *next, input, memory, output.m_NextState, trees, false, clips);

    // A set filled on one side only fades with the transition; filled on both sides it stays at 1,
    // and empty on both at 0.
    for (uint32_t k = 0; k < memory.m_MotionSetCount && k < sets; ++k) {
        bool currentEmpty = output.m_CurrentState.m_LeafLists[k].m_Count == 0;
        bool nextEmpty = output.m_NextState.m_LeafLists[k].m_Count == 0;
        if (!currentEmpty && nextEmpty) autoWeights[k] = 1.0f - output.m_BlendFactor;
        else if (currentEmpty && !nextEmpty) autoWeights[k] = output.m_BlendFactor;
    }

    if (memory.m_TransitionTime >= 1.0f) {
        // Has to run while m_TransitionId and current still describe the finished transition. A
        // goto has no constant and so marks no triggers.
        const TransitionConstant* done = GetTransitionConstant(machine, *current, memory.m_TransitionId);
        // Triggers are marked when the transition ends, not when it fires, and only in the mask;
        // the input values are left as they are.
        if (done != nullptr && workspace.m_TriggerMask != nullptr && input.m_Values != nullptr) {
            for (uint32_t i = 0; i < done->m_ConditionConstantArray.m_Count; ++i) {
                const ConditionConstant* c = done->m_ConditionConstantArray[i].Get();
                if (c == nullptr || c->m_ConditionMode != kConditionBoolTrue) continue;
                int32_t index = FindValueIndex(values, c->m_EventID);
                if (index < 0) continue;
                const ValueConstant& entry = values->m_ValueArray[index];
                if (entry.m_Type == kTriggerType && entry.m_Index < input.m_Values->m_BoolCount)
                    workspace.m_TriggerMask[entry.m_Index] = true;
            }
        }
        memory.m_InTransition = false;
        memory.m_TransitionTime = 0.0f;
        memory.m_TransitionId = 0;
        memory.m_TransitionDuration = 0.0f;
        memory.m_TransitionOffset = 0.0f;
        // The entered state takes over with its clock and duration, so the next call carries on
        // from there without a jump.
        memory.m_CurrentStateIndex = memory.m_NextStateIndex;
        memory.m_InInterruptedTransition = false;
        memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
        memory.m_CurrentStateDuration = memory.m_NextStateDuration;
        // The output of this call still holds the entered state as the next one, so full blend is
        // needed to show it.
        output.m_BlendFactor = 1.0f;
    }
}

// Starts in the default state; its index is first checked when the machine is evaluated.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, Allocator& allocator) {
    auto* memory = NewRecord<StateMachineMemory>(allocator, 16);
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    memory->m_MotionSetCount = machine.m_MotionSetCount;
    memory->m_MotionSetAutoWeightArray.Set(NewArray<float>(machine.m_MotionSetCount, allocator));
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, Allocator& allocator) {
    if (memory == nullptr) return;
    allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

namespace {
// Makes five parallel arrays per motion set; entry n of each describes the same leaf.
LeafList* NewLeafLists(uint32_t sets, uint32_t capacity, Allocator& allocator) {
    LeafList* lists = NewArray<LeafList>(sets, allocator);
    for (uint32_t k = 0; k < sets; ++k) {
        lists[k].m_LeafIndices = NewArray<uint32_t>(capacity, allocator);
        lists[k].m_Weights = NewArray<float>(capacity, allocator);
        lists[k].m_Reverse = NewArray<bool>(capacity, allocator);
        lists[k].m_Mirror = NewArray<bool>(capacity, allocator);
        lists[k].m_CycleOffsets = NewArray<float>(capacity, allocator);
    }
    return lists;
}

// sets must be the count the lists were made with, which the output keeps in m_MotionSetCount.
void FreeLeafLists(LeafList* lists, uint32_t sets, Allocator& allocator) {
    if (lists == nullptr) return;
    for (uint32_t k = 0; k < sets; ++k) {
        allocator.Deallocate(lists[k].m_LeafIndices);
        allocator.Deallocate(lists[k].m_Weights);
        allocator.Deallocate(lists[k].m_Reverse);
        allocator.Deallocate(lists[k].m_Mirror);
        allocator.Deallocate(lists[k].m_CycleOffsets);
    }
    allocator.Deallocate(lists);
}
} // namespace

// leafCapacity applies to each motion set of both states. It must not be smaller than the one
// given to CreateStateMachineWorkspace, as leaves are copied from those trees without a check for
// room.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, uint32_t leafCapacity,
                                             Allocator& allocator) {
    auto* output = NewRecord<StateMachineOutput>(allocator, 16);
    output->m_MotionSetCount = machine.m_MotionSetCount;
    output->m_LeafCapacity = leafCapacity;
    output->m_CurrentState.m_LeafLists = NewLeafLists(machine.m_MotionSetCount, leafCapacity, allocator);
    output->m_NextState.m_LeafLists = NewLeafLists(machine.m_MotionSetCount, leafCapacity, allocator);
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, Allocator& allocator) {
    if (output == nullptr) return;
    FreeLeafLists(output->m_CurrentState.m_LeafLists, output->m_MotionSetCount, allocator);
    FreeLeafLists(output->m_NextState.m_LeafLists, output->m_MotionSetCount, allocator);
    allocator.Deallocate(output);
}

// Creates the blend trees only. The value constants and the trigger mask are not set here, and
// DestroyStateMachineWorkspace does not free them.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, uint32_t leafCapacity,
                                                   Allocator& allocator) {
    auto* workspace = NewRecord<StateMachineWorkspace>(allocator, 16);
    workspace->m_BlendTrees =
        CreateBlendTreeSet(machine.m_MotionSetCount, LargestNodeCount(machine), leafCapacity, allocator);
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, Allocator& allocator) {
    if (workspace == nullptr) return;
    DestroyBlendTreeSet(workspace->m_BlendTrees, allocator);
    allocator.Deallocate(workspace);
}

// Makes one input, output and workspace per motion set, all with the same capacities. m_Count must
// stay as it is, since DestroyBlendTreeSet frees by it.
BlendTreeSet* CreateBlendTreeSet(uint32_t count, uint32_t nodeCapacity, uint32_t leafCapacity, Allocator& allocator) {
    auto* set = NewRecord<BlendTreeSet>(allocator, 16);
    set->m_Count = count;
    set->m_Inputs = NewArray<BlendTreeInput*>(count, allocator);
    set->m_Outputs = NewArray<BlendTreeOutput*>(count, allocator);
    set->m_Workspaces = NewArray<BlendTreeWorkspace*>(count, allocator);
    for (uint32_t k = 0; k < count; ++k) {
        set->m_Inputs[k] = CreateBlendTreeInput(allocator);
        set->m_Outputs[k] = CreateBlendTreeOutput(leafCapacity, allocator);
        set->m_Workspaces[k] = CreateBlendTreeWorkspace(nodeCapacity, allocator);
    }
    return set;
}

void DestroyBlendTreeSet(BlendTreeSet* set, Allocator& allocator) {
    if (set == nullptr) return;
    for (uint32_t k = 0; k < set->m_Count; ++k) {
        DestroyBlendTreeInput(set->m_Inputs[k], allocator);
        DestroyBlendTreeOutput(set->m_Outputs[k], allocator);
        DestroyBlendTreeWorkspace(set->m_Workspaces[k], allocator);
    }
    allocator.Deallocate(set->m_Inputs);
    allocator.Deallocate(set->m_Outputs);
    allocator.Deallocate(set->m_Workspaces);
    allocator.Deallocate(set);
}

// The transitions and blend trees are referenced, not copied, and must outlive the state.
// blendTrees needs an entry for each motion set, null where the state has no motion.
StateConstant* CreateStateConstant(const TransitionConstant* const* transitions, uint32_t transitionCount,
                                   float speed, bool ikOnFeet, bool mirror, float cycleOffset,
                                   const BlendTreeConstant* const* blendTrees, uint32_t motionSetCount,
                                   uint32_t nameID, uint32_t pathID, uint32_t tagID, bool loop, Allocator& allocator) {
    auto* state = NewRecord<StateConstant>(allocator, 16);
    state->m_NameID = nameID;
    state->m_PathID = pathID;
    state->m_TagID = tagID;
    state->m_Speed = speed;
    state->m_CycleOffset = cycleOffset;
    state->m_IKOnFeet = ikOnFeet;
    state->m_Loop = loop;
    state->m_Mirror = mirror;
    SetRefs(state->m_TransitionConstantArray, transitions, transitionCount, allocator);

    auto* indices = NewArray<int32_t>(motionSetCount, allocator);
    auto* infos = NewArray<LeafInfoConstant>(motionSetCount, allocator);
    uint32_t treeCount = 0;
    for (uint32_t k = 0; k < motionSetCount; ++k) {
        if (blendTrees[k] == nullptr) {
            indices[k] = -1;
            continue;
        }
        // A tree, a null and another tree give indices 0, -1 and 1 and a tree count of 2.
        indices[k] = static_cast<int32_t>(treeCount++);
        uint32_t leaves = CountBlendTreeLeaves(*blendTrees[k]);
        auto* ids = NewArray<uint32_t>(leaves, allocator);
        // The order of these IDs matters, because EvaluateStateMotionSets searches them forwards
        // only. m_IndexOffset, which it adds to each slot, keeps its initial value here.
        if (leaves > 0) GetBlendTreeLeafClipIDs(*blendTrees[k], ids);
        infos[k].m_IDArray.m_Count = leaves;
        infos[k].m_IDArray.m_Data.Set(ids);
    }
    state->m_BlendTreeConstantIndexArray.m_Count = motionSetCount;
    state->m_BlendTreeConstantIndexArray.m_Data.Set(indices);
    state->m_LeafInfoArray.m_Count = motionSetCount;
    state->m_LeafInfoArray.m_Data.Set(infos);
    auto* trees = NewArray<OffsetPtr<BlendTreeConstant>>(treeCount, allocator);
    // Skips the same nulls as the loop above, so each tree lands at the index recorded for it.
    for (uint32_t k = 0, t = 0; k < motionSetCount; ++k)
        if (blendTrees[k] != nullptr) trees[t++].Set(const_cast<BlendTreeConstant*>(blendTrees[k]));
    state->m_BlendTreeConstantArray.m_Count = treeCount;
    state->m_BlendTreeConstantArray.m_Data.Set(trees);
    return state;
}

// The states are referenced, not copied. defaultState is stored unchecked; with an index out of
// range EvaluateStateMachine gives empty lists. motionSetCount sizes the memory, output and
// workspace later made for this machine.
StateMachineConstant* CreateStateMachineConstant(const StateConstant* const* states, uint32_t stateCount,
                                                 uint32_t defaultState, const TransitionConstant* const* anyState,
                                                 uint32_t anyStateCount, uint32_t motionSetCount,
                                                 Allocator& allocator) {
    auto* machine = NewRecord<StateMachineConstant>(allocator, 16);
    SetRefs(machine->m_StateConstantArray, states, stateCount, allocator);
    SetRefs(machine->m_AnyStateTransitionConstantArray, anyState, anyStateCount, allocator);
    machine->m_DefaultState = defaultState;
    machine->m_MotionSetCount = motionSetCount;
    return machine;
}

} // namespace kinetra
