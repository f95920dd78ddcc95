#include "engine/animation/kinetra/Controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"

namespace kinetra {

namespace {

// Each record and array at its type's own alignment: 4 for 32-bit values, 8 for those holding 64-bit offsets or
// pointers, 16 for those holding vectors (float4 is declared so), 1 for bools.
template <class T> T* NewControllerRecord(Allocator& allocator) {
    return new (allocator.Allocate(sizeof(T), alignof(T))) T();
}

template <class T> T* NewControllerArray(uint32_t count, Allocator& allocator) {
    if (count == 0) return nullptr;
    auto* p = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    for (uint32_t i = 0; i < count; ++i) new (&p[i]) T();
    return p;
}

const char* ValidateBlendTree(const BlendTreeConstant& tree) {
    const uint32_t n = tree.m_NodeArray.m_Count;
    // Every node but the root has exactly one parent, listed before it: the walk then visits each node once and a
    // node has fewer children than the tree has nodes.
    std::vector<uint8_t> hasParent(n, 0);
    for (uint32_t k = 0; k < n; ++k) {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[k].Get();
        if (node == nullptr) return "blend tree node missing";
        const uint32_t children = node->m_ChildIndices.m_Count;
        for (uint32_t c = 0; c < children; ++c) {
            const uint32_t child = node->m_ChildIndices[c];
            if (child <= k || child >= n) return "blend tree child out of order";
            if (hasParent[child]) return "blend tree node has two parents";
            hasParent[child] = 1;
        }
        if (node->m_ClipID != kNoClip || children == 0) continue;
        if (node->m_BlendType > kBlendFreeformCartesian2d) return "unknown blend type";
        if (node->m_BlendType == kBlend1d) {
            const Blend1dDataConstant* data = node->m_Blend1dData.Get();
            if (data == nullptr || data->m_ChildThresholdArray.m_Count != children) return "blend thresholds missing";
            continue;
        }
        const Blend2dDataConstant* data = node->m_Blend2dData.Get();
        if (data == nullptr || data->m_ChildPositionArray.m_Count != children) return "blend positions missing";
        if (node->m_BlendType == kBlendSimpleDirectional2d) continue;
        if (data->m_ChildMagnitudeArray.m_Count != children ||
            data->m_ChildPairVectorArray.m_Count != children * children ||
            data->m_ChildPairAvgMagInvArray.m_Count != children * children ||
            data->m_ChildNeighborListArray.m_Count != children)
            return "blend pair terms do not match the children";
        for (uint32_t i = 0; i < children; ++i) {
            const MotionNeighborList& list = data->m_ChildNeighborListArray[i];
            for (uint32_t j = 0; j < list.m_NeighborArray.m_Count; ++j)
                if (list.m_NeighborArray[j] >= children) return "blend neighbour out of range";
        }
    }
    return nullptr;
}

const char* ValidateTransition(const TransitionConstant* t, uint32_t stateCount) {
    if (t == nullptr) return "transition missing";
    if (t->m_DestinationState >= stateCount) return "transition destination out of range";
    for (uint32_t c = 0; c < t->m_ConditionConstantArray.m_Count; ++c)
        if (t->m_ConditionConstantArray[c].Get() == nullptr) return "condition missing";
    return nullptr;
}

uint32_t SlotCount(const ValueArray& v, uint32_t type) {
    switch (type) {
    case kFloatType: return v.m_FloatCount;
    case kIntType: return v.m_IntCount;
    case kBoolType:
    case kTriggerType: return v.m_BoolCount;
    case kPositionType: return v.m_PositionCount;
    case kQuaternionType: return v.m_QuaternionCount;
    case kScaleType: return v.m_ScaleCount;
    default: return 0xFFFFFFFFu;
    }
}

template <class Fn> void ForEachStateMotionSet(const ControllerConstant& constant, Fn fn) {
    for (uint32_t m = 0; m < constant.m_StateMachineArray.m_Count; ++m) {
        const StateMachineConstant* machine = constant.m_StateMachineArray[m].Get();
        for (uint32_t s = 0; s < machine->m_StateConstantArray.m_Count; ++s) {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            for (uint32_t k = 0; k < state->m_LeafInfoArray.m_Count; ++k) fn(*state, k);
        }
    }
}

} // namespace

const char* ValidateControllerConstant(const ControllerConstant& constant) {
    const ValueArrayConstant* values = constant.m_Values.Get();
    const ValueArray* defaults = constant.m_DefaultValues.Get();
    if (values == nullptr || defaults == nullptr) return "parameter table missing";
    // An animator's parameter values are made from the table (one value per entry of each type), so every index
    // must fall inside both them and the stored defaults.
    uint32_t perType[16] = {};
    for (uint32_t i = 0; i < values->m_ValueArray.m_Count; ++i) {
        const uint32_t type = values->m_ValueArray[i].m_Type;
        if (type < 16) ++perType[type == kTriggerType ? kBoolType : type];
    }
    for (uint32_t i = 0; i < values->m_ValueArray.m_Count; ++i) {
        const ValueConstant& entry = values->m_ValueArray[i];
        uint32_t count = SlotCount(*defaults, entry.m_Type);
        if (count == 0xFFFFFFFFu) return "parameter of unknown type";
        if (entry.m_Index >= count) return "parameter index beyond the default values";
        const uint32_t made = perType[entry.m_Type == kTriggerType ? kBoolType : entry.m_Type];
        if (entry.m_Index >= made) return "parameter index beyond the parameter table";
    }
    const uint32_t machines = constant.m_StateMachineArray.m_Count;
    for (uint32_t m = 0; m < machines; ++m) {
        const StateMachineConstant* machine = constant.m_StateMachineArray[m].Get();
        if (machine == nullptr) return "state machine missing";
        const uint32_t states = machine->m_StateConstantArray.m_Count;
        if (states > 0 && machine->m_DefaultState >= states) return "default state out of range";
        if (machine->m_MotionSetCount > 64) return "too many motion sets";
        for (uint32_t t = 0; t < machine->m_AnyStateTransitionConstantArray.m_Count; ++t)
            if (const char* fault = ValidateTransition(machine->m_AnyStateTransitionConstantArray[t].Get(), states))
                return fault;
        for (uint32_t s = 0; s < states; ++s) {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            if (state == nullptr) return "state missing";
            if (state->m_BlendTreeConstantIndexArray.m_Count != machine->m_MotionSetCount ||
                state->m_LeafInfoArray.m_Count != machine->m_MotionSetCount)
                return "state motion sets do not match its state machine";
            for (uint32_t t = 0; t < state->m_TransitionConstantArray.m_Count; ++t)
                if (const char* fault = ValidateTransition(state->m_TransitionConstantArray[t].Get(), states))
                    return fault;
            for (uint32_t b = 0; b < state->m_BlendTreeConstantArray.m_Count; ++b) {
                const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[b].Get();
                if (tree == nullptr) return "blend tree missing";
                if (const char* fault = ValidateBlendTree(*tree)) return fault;
            }
            for (uint32_t k = 0; k < machine->m_MotionSetCount; ++k) {
                const int32_t index = state->m_BlendTreeConstantIndexArray[k];
                const uint32_t ids = state->m_LeafInfoArray[k].m_IDArray.m_Count;
                if (index == -1) {
                    if (ids != 0) return "leaves without a blend tree";
                    continue;
                }
                if (index < 0 || static_cast<uint32_t>(index) >= state->m_BlendTreeConstantArray.m_Count)
                    return "blend tree index out of range";
                if (ids != CountBlendTreeLeaves(*state->m_BlendTreeConstantArray[index].Get()))
                    return "leaf list does not match its blend tree";
                if (static_cast<uint64_t>(state->m_LeafInfoArray[k].m_IndexOffset) + ids > 0x7FFFFFFFu)
                    return "leaf offset out of range";
            }
        }
    }
    for (uint32_t l = 0; l < constant.m_LayerArray.m_Count; ++l) {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        if (layer == nullptr) return "layer missing";
        if (layer->m_StateMachineIndex == kNoStateMachine) continue;
        if (layer->m_StateMachineIndex >= machines) return "layer state machine out of range";
        const StateMachineConstant* machine = constant.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        if (layer->m_StateMachineMotionSetIndex >= machine->m_MotionSetCount) return "layer motion set out of range";
    }
    if (CountControllerLeaves(constant) > 0x10000u) return "too many leaves";
    return nullptr;
}

uint32_t CountControllerLeaves(const ControllerConstant& constant) {
    uint32_t count = 0;
    ForEachStateMotionSet(constant, [&](const StateConstant& state, uint32_t k) {
        const LeafInfoConstant& info = state.m_LeafInfoArray[k];
        uint32_t end = info.m_IndexOffset + info.m_IDArray.m_Count;
        if (info.m_IDArray.m_Count > 0 && end > count) count = end;
    });
    return count;
}

void AssignLeafIndexOffsets(ControllerConstant& constant) {
    const uint32_t machines = constant.m_StateMachineArray.m_Count;
    // Which motion sets of each machine a layer numbered (validation allows at most 64 per machine).
    std::vector<uint64_t> numbered(machines, 0);
    uint32_t next = 0;
    auto numberMotionSet = [&](const StateMachineConstant& machine, uint32_t k) {
        for (uint32_t s = 0; s < machine.m_StateConstantArray.m_Count; ++s) {
            const StateConstant* state = machine.m_StateConstantArray[s].Get();
            if (state == nullptr || k >= state->m_LeafInfoArray.m_Count) continue;
            LeafInfoConstant& info = state->m_LeafInfoArray[k];
            info.m_IndexOffset = next;
            next += info.m_IDArray.m_Count;
        }
    };
    for (uint32_t l = 0; l < constant.m_LayerArray.m_Count; ++l) {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        if (layer == nullptr || layer->m_StateMachineIndex == kNoStateMachine || layer->m_StateMachineIndex >= machines)
            continue;
        const StateMachineConstant* machine = constant.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        const uint32_t k = layer->m_StateMachineMotionSetIndex;
        if (machine == nullptr || k >= machine->m_MotionSetCount) continue;
        numberMotionSet(*machine, k);
        if (k < 64) numbered[layer->m_StateMachineIndex] |= uint64_t(1) << k;
    }
    // A motion set no layer plays still has its leaf lists filled by its state machine; numbers past the layers'
    // keep those lists inside the set instead of pointing at the layers' slots or beyond the set.
    for (uint32_t m = 0; m < machines; ++m) {
        const StateMachineConstant* machine = constant.m_StateMachineArray[m].Get();
        if (machine == nullptr) continue;
        for (uint32_t k = 0; k < machine->m_MotionSetCount; ++k)
            if (k >= 64 || (numbered[m] & (uint64_t(1) << k)) == 0) numberMotionSet(*machine, k);
    }
}

LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, Allocator& allocator) {
    auto* layer = NewControllerRecord<LayerConstant>(allocator);
    layer->m_StateMachineIndex = stateMachineIndex;
    layer->m_StateMachineMotionSetIndex = motionSetIndex;
    layer->m_BodyMask = HumanPoseMask{};
    layer->m_LayerBlendingMode = 0;
    layer->m_IKPass = true;
    layer->m_SyncedLayerAffectsTiming = false;
    return layer;
}

ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* machines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             Allocator& allocator) {
    auto* constant = NewControllerRecord<ControllerConstant>(allocator);
    auto refer = [&allocator](auto& array, uint32_t count, auto* const* items) {
        using Ref = std::remove_reference_t<decltype(array[0])>;
        array.m_Count = count;
        if (count == 0) return;
        auto* data = static_cast<Ref*>(allocator.Allocate(sizeof(Ref) * count, 4));
        for (uint32_t i = 0; i < count; ++i) {
            new (&data[i]) Ref();
            data[i].Set(items[i]);
        }
        array.m_Data.Set(data);
    };
    refer(constant->m_LayerArray, layerCount, layers);
    refer(constant->m_StateMachineArray, stateMachineCount, machines);
    constant->m_Values.Set(values);
    constant->m_DefaultValues.Set(defaultValues);
    AssignLeafIndexOffsets(*constant);
    return constant;
}

AnimationSet* CreateAnimationSet(const ControllerConstant& constant, uint32_t clipCount, Allocator& allocator) {
    auto* set = NewControllerRecord<AnimationSet>(allocator);
    set->m_LayerCount = constant.m_LayerArray.m_Count;
    set->m_ClipCount = clipCount;
    set->m_ClipSlots = NewControllerArray<ClipSlot>(clipCount, allocator);
    set->m_LeafCount = CountControllerLeaves(constant);
    set->m_LeafEntries = NewControllerArray<int32_t>(set->m_LeafCount, allocator);
    for (uint32_t leaf = 0; leaf < set->m_LeafCount; ++leaf)
        set->m_LeafEntries[leaf] = leaf < clipCount ? int32_t(leaf) : -1;
    set->m_ClipConstants = NewControllerArray<const ClipMuscleConstant*>(set->m_LeafCount, allocator);
    // A layer blends a source and a destination state during a transition (an interrupted one keeps one slot for
    // its frozen pose): twice the most leaves any blend tree has active at once.
    uint32_t largest = 0;
    for (uint32_t l = 0; l < constant.m_LayerArray.m_Count; ++l) {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        if (layer->m_StateMachineIndex == kNoStateMachine) continue;
        const StateMachineConstant* machine = constant.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        for (uint32_t s = 0; s < machine->m_StateConstantArray.m_Count; ++s) {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            for (uint32_t b = 0; b < state->m_BlendTreeConstantArray.m_Count; ++b) {
                uint32_t m = MaxActiveLeaves(*state->m_BlendTreeConstantArray[b].Get());
                if (m > largest) largest = m;
            }
        }
    }
    set->m_LargestBlend = largest == 0 ? 2 : 2 * largest;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    set->m_ParameterCount = parameters != nullptr ? parameters->m_ValueArray.m_Count : 0;
    set->m_ParameterMap = NewControllerArray<int32_t>(set->m_ParameterCount, allocator);
    for (uint32_t p = 0; p < set->m_ParameterCount; ++p) set->m_ParameterMap[p] = -1;
    set->m_LayerMasks = NewControllerArray<ValueArrayMask*>(set->m_LayerCount, allocator);
    for (uint32_t l = 0; l < set->m_LayerCount; ++l) set->m_LayerMasks[l] = nullptr;
    return set;
}

void GetLeafClipIDs(const ControllerConstant& constant, uint32_t* ids) {
    ForEachStateMotionSet(constant, [&](const StateConstant& state, uint32_t k) {
        const LeafInfoConstant& info = state.m_LeafInfoArray[k];
        for (uint32_t j = 0; j < info.m_IDArray.m_Count; ++j) ids[info.m_IndexOffset + j] = info.m_IDArray[j];
    });
}

void GetLeafClipIndices(const ControllerConstant& constant, uint32_t* indices) {
    ForEachStateMotionSet(constant, [&](const StateConstant& state, uint32_t k) {
        const LeafInfoConstant& info = state.m_LeafInfoArray[k];
        for (uint32_t j = 0; j < info.m_IDArray.m_Count; ++j) indices[info.m_IndexOffset + j] = kNoClip;
        // The motion set's leaves are its tree's nodes that name a clip, in node order.
        const int32_t tree = k < state.m_BlendTreeConstantIndexArray.m_Count ? state.m_BlendTreeConstantIndexArray[k] : -1;
        if (tree < 0 || uint32_t(tree) >= state.m_BlendTreeConstantArray.m_Count) return;
        const BlendTreeConstant& nodes = *state.m_BlendTreeConstantArray[tree].Get();
        uint32_t j = 0;
        for (uint32_t n = 0; n < nodes.m_NodeArray.m_Count && j < info.m_IDArray.m_Count; ++n) {
            const BlendTreeNodeConstant& node = *nodes.m_NodeArray[n].Get();
            if (node.m_ClipID != kNoClip) indices[info.m_IndexOffset + j++] = node.m_ClipIndex;
        }
    });
}

void DestroyAnimationSet(AnimationSet* set, Allocator& allocator) {
    if (set == nullptr) return;
    for (uint32_t l = 0; l < set->m_LayerCount; ++l) DestroyValueArrayMask(set->m_LayerMasks[l], allocator);
    for (uint32_t s = 0; s < set->m_ClipCount; ++s) {
        allocator.Deallocate(set->m_ClipSlots[s].m_PositionMap);
        allocator.Deallocate(set->m_ClipSlots[s].m_QuaternionMap);
        allocator.Deallocate(set->m_ClipSlots[s].m_ScaleMap);
        allocator.Deallocate(set->m_ClipSlots[s].m_FloatMap);
        allocator.Deallocate(set->m_ClipSlots[s].m_IntMap);
    }
    allocator.Deallocate(set->m_ClipSlots);
    allocator.Deallocate(set->m_ClipConstants);
    allocator.Deallocate(set->m_LeafEntries);
    allocator.Deallocate(set->m_ParameterMap);
    allocator.Deallocate(set->m_LayerMasks);
    DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    allocator.Deallocate(set);
}

AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, uint32_t bindingMode, Allocator& allocator) {
    auto* memory = NewControllerRecord<AnimationSetMemory>(allocator);
    memory->m_ClipCount = set.m_ClipCount;
    memory->m_ClipMemories = NewControllerArray<ClipMemory*>(set.m_ClipCount, allocator);
    uint32_t largest = 0;
    bool complete = true;
    for (uint32_t s = 0; s < set.m_ClipCount; ++s) {
        const ClipSlot& slot = set.m_ClipSlots[s];
        const Clip* clip = slot.m_Clip != nullptr ? slot.m_Clip->m_Clip.Get() : nullptr;
        if (clip == nullptr) continue;
        // Binding mode 1 (no constant transform written) samples the bound curves only; 0 every curve of the clip.
        const uint32_t curves = bindingMode == 1 ? slot.m_CurveCount : ClipCurveCount(*slot.m_Clip);
        ClipMemory* clipMemory = CreateClipMemory(*clip, curves, allocator);
        memory->m_ClipMemories[s] = clipMemory;
        // The shared row also covers every curve the slot's maps read, which an inconsistent clip (no curves of
        // its own to count) may still name.
        largest = std::max({largest, curves, slot.m_CurveCount});
        // SampleClip writes the streamed, dense and constant curves it holds, nothing for an inconsistent clip.
        complete = complete && clipMemory != nullptr && IsClipConsistent(*clip) &&
                   uint64_t(clipMemory->m_CacheCount) + clip->m_DenseClip.m_CurveCount + clipMemory->m_ConstantCount >=
                       slot.m_CurveCount;
    }
    memory->m_ClipOutput = CreateClipOutput(largest, allocator);
    memory->m_RowsComplete = complete;
    return memory;
}

void DestroyAnimationSetMemory(AnimationSetMemory* memory, Allocator& allocator) {
    if (memory == nullptr) return;
    for (uint32_t s = 0; s < memory->m_ClipCount; ++s) DestroyClipMemory(memory->m_ClipMemories[s], allocator);
    allocator.Deallocate(memory->m_ClipMemories);
    DestroyClipOutput(memory->m_ClipOutput, allocator);
    allocator.Deallocate(memory);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, const AvatarConstant* avatar,
                                         const AnimationSet*, const ValueArrayConstant& generic,
                                         Allocator& allocator) {
    const bool human = avatar != nullptr && IsHumanAvatar(*avatar);
    const bool rootMotion = avatar != nullptr && avatar->m_RootMotionBoneIndex != -1;
    return CreateControllerMemory(constant, rootMotion, human, generic, allocator);
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, bool rootMotion, bool human,
                                         const ValueArrayConstant& generic, Allocator& allocator) {
    auto* memory = NewControllerRecord<ControllerMemory>(allocator);
    memory->m_StateMachineCount = constant.m_StateMachineArray.m_Count;
    auto* machines = NewControllerArray<OffsetPtr<StateMachineMemory>>(memory->m_StateMachineCount, allocator);
    memory->m_StateMachineMemory.Set(machines);
    for (uint32_t m = 0; m < memory->m_StateMachineCount; ++m)
        machines[m].Set(CreateStateMachineMemory(*constant.m_StateMachineArray[m].Get(), allocator));
    memory->m_LayerCount = constant.m_LayerArray.m_Count;
    memory->m_LayerWeights.Set(NewControllerArray<float>(memory->m_LayerCount, allocator));
    auto* states = NewControllerArray<BlendingState>(memory->m_LayerCount, allocator);
    memory->m_InteruptedTransitionsBlendingStateArray.Set(states);
    for (uint32_t l = 0; l < memory->m_LayerCount; ++l) {
        BlendingState& blending = states[l];
        blending.m_DynamicValuesBlending.Set(CreateValueArray(generic, allocator));
        blending.m_DynamicValuesBlendingMask.Set(CreateValueArrayMask(generic, allocator));
        if (rootMotion || human) {
            auto* motion = NewControllerRecord<MotionOutput>(allocator);
            ResetMotionOutput(*motion);
            blending.m_MotionBlending.Set(motion);
        }
        if (human) {
            auto* pose = NewControllerRecord<HumanPose>(allocator);
            InitHumanPose(*pose);
            blending.m_HumanPoseBlending.Set(pose);
        }
    }
    memory->m_Values.Set(CreateValueArray(*constant.m_Values.Get(), allocator));
    ResetControllerMemory(constant, *memory);
    return memory;
}

void ResetControllerMemory(const ControllerConstant& constant, ControllerMemory& memory) {
    float* weights = memory.m_LayerWeights.Get();
    for (uint32_t l = 0; l < memory.m_LayerCount; ++l) {
        // Layer 0 keeps its default weight here too; the layer pass plays it at 1 whatever the entry says.
        weights[l] = constant.m_LayerArray[l].Get()->m_DefaultWeight;
    }
    CopyValueArray(*constant.m_DefaultValues.Get(), *memory.m_Values.Get());
}

void DestroyControllerMemory(ControllerMemory* memory, Allocator& allocator) {
    if (memory == nullptr) return;
    OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get();
    for (uint32_t m = 0; m < memory->m_StateMachineCount; ++m) DestroyStateMachineMemory(machines[m].Get(), allocator);
    allocator.Deallocate(machines);
    if (BlendingState* states = memory->m_InteruptedTransitionsBlendingStateArray.Get()) {
        for (uint32_t l = 0; l < memory->m_LayerCount; ++l) {
            DestroyValueArray(states[l].m_DynamicValuesBlending.Get(), allocator);
            DestroyValueArrayMask(states[l].m_DynamicValuesBlendingMask.Get(), allocator);
            allocator.Deallocate(states[l].m_MotionBlending.Get());
            allocator.Deallocate(states[l].m_HumanPoseBlending.Get());
        }
        allocator.Deallocate(states);
    }
    allocator.Deallocate(memory->m_LayerWeights.Get());
    DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory);
}

BlendSlotSet* CreateBlendSlotSet(uint32_t slotCount, bool rootMotion, bool human, Allocator& allocator) {
    auto* set = NewControllerRecord<BlendSlotSet>(allocator);
    set->m_SlotCount = slotCount;
    set->m_Values = NewControllerArray<ValueArray*>(slotCount, allocator);
    set->m_Weights = NewControllerArray<float>(slotCount, allocator);
    if (rootMotion || human) set->m_Motions = NewControllerArray<MotionOutput*>(slotCount, allocator);
    if (human) set->m_HumanPoses = NewControllerArray<HumanPose*>(slotCount, allocator);
    return set;
}

void DestroyBlendSlotSet(BlendSlotSet* set, Allocator& allocator) {
    if (set == nullptr) return;
    for (uint32_t i = 0; i < set->m_SlotCount; ++i) {
        if (set->m_Values != nullptr) DestroyValueArray(set->m_Values[i], allocator);
        if (set->m_Motions != nullptr && set->m_Motions[i] != nullptr) allocator.Deallocate(set->m_Motions[i]);
        if (set->m_HumanPoses != nullptr && set->m_HumanPoses[i] != nullptr) allocator.Deallocate(set->m_HumanPoses[i]);
    }
    allocator.Deallocate(set->m_Values);
    allocator.Deallocate(set->m_Motions);
    allocator.Deallocate(set->m_HumanPoses);
    allocator.Deallocate(set->m_Weights);
    allocator.Deallocate(set);
}

namespace {

MotionOutput* NewResetMotion(Allocator& allocator) {
    auto* motion = NewControllerRecord<MotionOutput>(allocator);
    ResetMotionOutput(*motion);
    return motion;
}

HumanPose* NewInitialHumanPose(Allocator& allocator) {
    auto* pose = NewControllerRecord<HumanPose>(allocator);
    InitHumanPose(*pose);
    return pose;
}

} // namespace

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, const AvatarConstant* avatar,
                                               const AnimationSet& set, const ValueArrayConstant& generic,
                                               Allocator& allocator) {
    const bool human = avatar != nullptr && IsHumanAvatar(*avatar);
    const bool rootMotion = avatar != nullptr && avatar->m_RootMotionBoneIndex != -1;
    return CreateControllerWorkspace(constant, rootMotion, human, set, generic, allocator);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, bool rootMotion, bool human,
                                               const AnimationSet& set, const ValueArrayConstant& values,
                                               Allocator& allocator) {
    auto* ws = NewControllerRecord<ControllerWorkspace>(allocator);
    const uint32_t largest = set.m_LargestBlend;
    ws->m_StateMachineCount = constant.m_StateMachineArray.m_Count;
    ws->m_StateMachineOutputs = NewControllerArray<StateMachineOutput*>(ws->m_StateMachineCount, allocator);
    ws->m_StateMachineWorkspaces = NewControllerArray<StateMachineWorkspace*>(ws->m_StateMachineCount, allocator);
    for (uint32_t m = 0; m < ws->m_StateMachineCount; ++m) {
        const uint32_t count = constant.m_StateMachineArray[m].Get()->m_MotionSetCount;
        if (count > ws->m_MotionSetWeightCount) ws->m_MotionSetWeightCount = count;
    }
    ws->m_MotionSetWeights = NewControllerArray<float>(ws->m_MotionSetWeightCount, allocator);
    // A state's leaf lists hold at most the leaves of its largest blend; the slots take a source and a destination.
    const uint32_t leafCapacity = largest / 2;
    for (uint32_t m = 0; m < ws->m_StateMachineCount; ++m) {
        const StateMachineConstant& machine = *constant.m_StateMachineArray[m].Get();
        ws->m_StateMachineOutputs[m] = CreateStateMachineOutput(machine, leafCapacity, allocator);
        ws->m_StateMachineWorkspaces[m] = CreateStateMachineWorkspace(machine, leafCapacity, allocator);
    }

    BlendSlotSet* slots = CreateBlendSlotSet(largest, rootMotion, human, allocator);
    ws->m_BlendSlots = slots;
    for (uint32_t b = 0; b < largest; ++b) {
        slots->m_Values[b] = CreateValueArray(values, allocator);
        if (slots->m_Motions != nullptr) slots->m_Motions[b] = NewResetMotion(allocator);
        if (slots->m_HumanPoses != nullptr) slots->m_HumanPoses[b] = NewInitialHumanPose(allocator);
    }
    ws->m_LayerValues = CreateValueArray(values, allocator);
    if (rootMotion || human) ws->m_LayerMotion = NewResetMotion(allocator);
    if (human) ws->m_LayerHumanPose = NewInitialHumanPose(allocator);
    ws->m_StartValues = CreateValueArray(values, allocator);
    ws->m_StopValues = CreateValueArray(values, allocator);
    ws->m_ClipInfoCapacity = largest * constant.m_LayerArray.m_Count;
    ws->m_ClipInfos = NewControllerArray<ClipInfoRecord>(ws->m_ClipInfoCapacity, allocator);
    ws->m_ClipMask = CreateValueArrayMask(values, allocator);
    ws->m_LayerMask = CreateValueArrayMask(values, allocator);
    ws->m_Unwritten = CreateValueArrayMask(values, allocator);
    // Bool and trigger parameters share the bool values, one each.
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    for (uint32_t i = 0; parameters != nullptr && i < parameters->m_ValueArray.m_Count; ++i) {
        const uint32_t type = parameters->m_ValueArray[i].m_Type;
        if (type == kBoolType || type == kTriggerType) ++ws->m_TriggerCount;
    }
    ws->m_TriggerMask = NewControllerArray<bool>(ws->m_TriggerCount, allocator);

    ws->m_BlendMotionInputs = NewControllerArray<const MotionOutput*>(largest, allocator);
    ws->m_BlendHumanInputs = NewControllerArray<const HumanPose*>(largest, allocator);
    for (uint32_t b = 0; b < largest; ++b) {
        if (slots->m_Motions != nullptr) ws->m_BlendMotionInputs[b] = slots->m_Motions[b];
        if (slots->m_HumanPoses != nullptr) ws->m_BlendHumanInputs[b] = slots->m_HumanPoses[b];
    }
    return ws;
}

void DestroyControllerWorkspace(ControllerWorkspace* ws, Allocator& allocator) {
    if (ws == nullptr) return;
    for (uint32_t m = 0; m < ws->m_StateMachineCount; ++m) {
        DestroyStateMachineOutput(ws->m_StateMachineOutputs[m], allocator);
        DestroyStateMachineWorkspace(ws->m_StateMachineWorkspaces[m], allocator);
    }
    DestroyBlendSlotSet(ws->m_BlendSlots, allocator);
    DestroyValueArray(ws->m_LayerValues, allocator);
    allocator.Deallocate(ws->m_LayerMotion);
    allocator.Deallocate(ws->m_LayerHumanPose);
    allocator.Deallocate(ws->m_ClipInfos);
    allocator.Deallocate(ws->m_MotionSetWeights);
    allocator.Deallocate(ws->m_StateMachineOutputs);
    allocator.Deallocate(ws->m_StateMachineWorkspaces);
    DestroyValueArray(ws->m_StartValues, allocator);
    DestroyValueArray(ws->m_StopValues, allocator);
    DestroyValueArrayMask(ws->m_ClipMask, allocator);
    DestroyValueArrayMask(ws->m_LayerMask, allocator);
    DestroyValueArrayMask(ws->m_Unwritten, allocator);
    allocator.Deallocate(ws->m_TriggerMask);
    allocator.Deallocate(ws->m_BlendMotionInputs);
    allocator.Deallocate(ws->m_BlendHumanInputs);
    allocator.Deallocate(ws);
}

bool HasRootMotionChain(const AvatarConstant& avatar) {
    // The re-expression reads one map entry per chain node, and walks its parents (code-built avatars are not
    // checked when they are set).
    const Skeleton* chain = avatar.m_RootMotionSkeleton.Get();
    return avatar.m_RootMotionBoneIndex != -1 && !IsHumanAvatar(avatar) && chain != nullptr && chain->m_Count > 0 &&
           avatar.m_RootMotionSkeletonIndexArray.m_Count == chain->m_Count && IsSkeletonWellFormed(*chain);
}

namespace {

// Walks the parent chain of node e (node 0 excluded), calling fn(chain node, avatar node, T, Q, S).
template <class Fn> void ForEachChainNode(const EvaluationConstant& evaluation, const Skeleton& chain, int32_t e, Fn fn) {
    const AvatarConstant& avatar = *evaluation.avatar;
    for (int32_t a = e; a > 0; a = chain.m_Node.Get()[a].m_ParentId) {
        const int32_t k = avatar.m_RootMotionSkeletonIndexArray[a];
        const bool bound = k >= 0 && uint32_t(k) < evaluation.nodeCount;
        const int32_t* slots = bound ? &evaluation.nodeSlots[3 * k] : nullptr;
        fn(a, bound ? k : -1, slots != nullptr ? slots[0] : -1, slots != nullptr ? slots[1] : -1,
           slots != nullptr ? slots[2] : -1);
    }
}

} // namespace

void ApplyRootMotionToChain(const EvaluationConstant& evaluation, const xform& root, ValueArray& values,
                            SkeletonPose& local, SkeletonPose& global) {
    if (!evaluation.rootMotionChain) return;
    const AvatarConstant& avatar = *evaluation.avatar;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton.Get();
    const int32_t e = static_cast<int32_t>(chain.m_Count) - 1;
    const SkeletonPose* rest = avatar.m_AvatarSkeletonPose.Get();
    const SkeletonPose* chainRest = avatar.m_RootMotionSkeletonPose.Get();
    local[0] = xform{};
    ForEachChainNode(evaluation, chain, e, [&](int32_t a, int32_t k, int32_t t, int32_t q, int32_t s) {
        xform x;
        if (k >= 0 && rest != nullptr && uint32_t(k) < rest->m_Count) x = (*rest)[k];
        else if (k < 0 && chainRest != nullptr && uint32_t(a) < chainRest->m_Count) x = (*chainRest)[a];
        if (t >= 0) x.t = values.m_PositionValues.Get()[t];
        if (q >= 0) x.q = values.m_QuaternionValues.Get()[q];
        if (s >= 0) x.s = values.m_ScaleValues.Get()[s];
        local[a] = x;
    });
    SkeletonPoseLocalToGlobal(chain, local, global);
    local[0] = root;
    // The node's parents move under the new root; the node keeps its global transform and so gets a new local one.
    const int32_t parent = e > 0 ? chain.m_Node.Get()[e].m_ParentId : -1;
    if (avatar.m_RootMotionBoneIndex > 0 && parent >= 0) ComputeGlobalChain(chain, local, global, parent, 0);
    ComputeLocalChain(chain, global, local, e, e);
    local[0] = xform{};
    ForEachChainNode(evaluation, chain, e, [&](int32_t a, int32_t, int32_t t, int32_t q, int32_t s) {
        if (t >= 0) values.m_PositionValues.Get()[t] = local[a].t;
        if (q >= 0) values.m_QuaternionValues.Get()[q] = local[a].q;
        if (s >= 0) values.m_ScaleValues.Get()[s] = local[a].s;
    });
}

void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const int32_t* bindings, SkeletonPose& pose, const int32_t* reverseIndices,
                            uint32_t firstNode) {
    const uint32_t count = skeleton.m_Count < pose.m_Count ? skeleton.m_Count : pose.m_Count;
    for (uint32_t i = firstNode; i < count; ++i) {
        if (reverseIndices != nullptr && reverseIndices[i] != -1) continue;
        const int32_t* slot = &bindings[3 * i];
        const xform& rest = i < defaultPose.m_Count ? defaultPose[i] : xform{};
        xform& x = pose[i];
        x.t = slot[0] >= 0 ? values.m_PositionValues.Get()[slot[0]] : rest.t;
        x.q = slot[1] >= 0 ? values.m_QuaternionValues.Get()[slot[1]] : rest.q;
        x.s = slot[2] >= 0 ? values.m_ScaleValues.Get()[slot[2]] : rest.s;
    }
}

void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* bindings,
                            ValueArray& values) {
    const uint32_t count = skeleton.m_Count < pose.m_Count ? skeleton.m_Count : pose.m_Count;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t* slot = &bindings[3 * i];
        if (slot[0] >= 0) values.m_PositionValues.Get()[slot[0]] = pose[i].t;
        if (slot[1] >= 0) values.m_QuaternionValues.Get()[slot[1]] = pose[i].q;
        if (slot[2] >= 0) values.m_ScaleValues.Get()[slot[2]] = pose[i].s;
    }
}

void ApplyRootMotionToValues(const EvaluationConstant& evaluation, const MotionOutput& motion, ValueArray& values,
                             ControllerWorkspace& ws, AvatarWorkspace& avatar) {
    SkeletonPose* local = avatar.m_RootChainLocalPose;
    SkeletonPose* global = avatar.m_RootChainGlobalPose;
    if (!evaluation.rootMotionChain || local == nullptr || global == nullptr) return;
    ApplyRootMotionToChain(evaluation, motion.m_MotionStartX, *ws.m_StartValues, *local, *global);
    ApplyRootMotionToChain(evaluation, motion.m_MotionStopX, *ws.m_StopValues, *local, *global);
    ApplyRootMotionToChain(evaluation, motion.m_MotionX, values, *local, *global);
}

void AttachControllerRecords(const ControllerConstant& constant, const ValueArrayConstant& values,
                             ValueArray& defaults, ControllerMemory* memory,
                             ControllerWorkspace* workspace, AvatarMemory& avatarMemory, AvatarInput& input,
                             AvatarWorkspace& avatarWorkspace, AvatarOutput& output, Allocator& allocator) {
    avatarMemory.m_ControllerMemory.Set(memory);
    avatarWorkspace.m_ControllerWorkspace = workspace;
    CreateGotoStateRequests(constant, input, allocator);
    CreateOutputValues(values, defaults, output, allocator);
}

void CreateOutputValues(const ValueArrayConstant& values, ValueArray& defaults, AvatarOutput& output,
                        Allocator& allocator) {
    output.m_Values = CreateValueArray(values, allocator);
    output.m_DefaultValues = &defaults;
}

void CreateGotoStateRequests(const ControllerConstant& constant, AvatarInput& input, Allocator& allocator) {
    input.m_GotoStateRequests = NewControllerArray<GotoStateRequest>(constant.m_LayerArray.m_Count, allocator);
}

// Writes one clip's samples into a value array through the slot's maps and marks what it wrote; every other
// position, rotation, scale, float and int takes its default and an unset mark, so the array and the mask are
// written in full (bools are left as they are). The arrays' addresses are taken once per kind: read through their
// offset pointers at every entry, each store could alias them, so they were loaded and null-checked again per
// entry.
void ValuesFromClip(const ValueArray& defaults, const ClipSlot& slot, const float* samples, uint32_t stride,
                    ValueArray& values, ValueArrayMask& written) {
    const auto scatter3 = [samples](uint32_t n, const int16_t* map, const float4* fallback, float4* out,
                                    uint8_t* mark, float fourth) {
        for (uint32_t i = 0; i < n; ++i)
            if (map[i] >= 0) {
                const float* p = &samples[map[i]];
                out[i] = float4{p[0], p[1], p[2], fourth};
                mark[i] = 1;
            } else {
                out[i] = fallback[i];
                mark[i] = 0;
            }
    };
    scatter3(values.m_PositionCount, slot.m_PositionMap, defaults.m_PositionValues.Get(),
             values.m_PositionValues.Get(), written.m_PositionValues.Get(), 0.0f);
    {
        // Rotations are stored as sampled (their blend normalises them); only a zero one, which no writer could
        // turn into a rotation, becomes the identity.
        const int16_t* map = slot.m_QuaternionMap;
        const float4* fallback = defaults.m_QuaternionValues.Get();
        float4* out = values.m_QuaternionValues.Get();
        uint8_t* mark = written.m_QuaternionValues.Get();
        for (uint32_t i = 0, n = values.m_QuaternionCount; i < n; ++i)
            if (map[i] >= 0) {
                const float* p = &samples[map[i]];
                const float4 q{p[0], p[1], p[2], p[3]};
                out[i] = Dot4(q, q) > 0.0f ? q : float4{0, 0, 0, 1};
                mark[i] = 1;
            } else {
                out[i] = fallback[i];
                mark[i] = 0;
            }
    }
    scatter3(values.m_ScaleCount, slot.m_ScaleMap, defaults.m_ScaleValues.Get(), values.m_ScaleValues.Get(),
             written.m_ScaleValues.Get(), 1.0f);
    {
        const int16_t* map = slot.m_FloatMap;
        const float* fallback = defaults.m_FloatValues.Get();
        float* out = values.m_FloatValues.Get();
        uint8_t* mark = written.m_FloatValues.Get();
        for (uint32_t i = 0, n = values.m_FloatCount; i < n; ++i)
            if (map[i] >= 0) {
                out[i] = samples[map[i]];
                mark[i] = 1;
            } else {
                out[i] = fallback[i];
                mark[i] = 0;
            }
    }
    // An object-reference curve's value picks an entry of the clip's object list; a value outside the list (or not
    // a number) keeps the default reference, unmarked, rather than reading past the list.
    for (uint32_t i = 0; i < values.m_IntCount; ++i) {
        values.m_IntValues.Get()[i] = defaults.m_IntValues.Get()[i];
        written.m_IntValues.Get()[i] = 0;
        if (slot.m_IntMap[i] < 0) continue;
        const float v = samples[slot.m_IntMap[i]];
        if (!(v >= 0.0f && v < static_cast<float>(slot.m_ObjectMappingCount)))
            continue;
        int32_t instanceID;
        std::memcpy(&instanceID,
                    reinterpret_cast<const char*>(slot.m_ObjectMapping) + size_t(static_cast<uint32_t>(v)) * stride,
                    sizeof instanceID);
        values.m_IntValues.Get()[i] = instanceID;
        written.m_IntValues.Get()[i] = 1;
    }
}

// The clip's start and stop values (its m_ValueArrayDelta) of the values the clip wrote (positions and scales with
// w 0). Values the clip does not write, and values whose entries the list lacks, get the clip's current value at
// both ends: not corrected, and a root-motion chain read from them sees the pose rather than stale scratch.
void ClipStartStopValues(const ClipMuscleConstant& clip, const ClipSlot& slot, const ValueArrayMask& mask,
                         const ValueArray& values, ValueArray& start, ValueArray& stop) {
    const ValueDelta* d = clip.m_ValueArrayDelta.m_Data.Get();
    const uint32_t count = clip.m_ValueArrayDelta.m_Count;
    auto fill = [&](const int16_t* map, const uint8_t* written, uint32_t n, const float4* v, float4* a, float4* b,
                    uint32_t width, float w) {
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t m = map[i] >= 0 ? uint32_t(map[i]) : 0;
            if (!written[i] || map[i] < 0 || m + width > count) {
                a[i] = b[i] = v[i];
                continue;
            }
            a[i] = float4{d[m].m_Start, d[m + 1].m_Start, d[m + 2].m_Start, width == 4 ? d[m + 3].m_Start : w};
            b[i] = float4{d[m].m_Stop, d[m + 1].m_Stop, d[m + 2].m_Stop, width == 4 ? d[m + 3].m_Stop : w};
        }
    };
    fill(slot.m_PositionMap, mask.m_PositionValues.Get(), start.m_PositionCount, values.m_PositionValues.Get(),
         start.m_PositionValues.Get(), stop.m_PositionValues.Get(), 3, 0.0f);
    fill(slot.m_QuaternionMap, mask.m_QuaternionValues.Get(), start.m_QuaternionCount,
         values.m_QuaternionValues.Get(), start.m_QuaternionValues.Get(), stop.m_QuaternionValues.Get(), 4, 0.0f);
    fill(slot.m_ScaleMap, mask.m_ScaleValues.Get(), start.m_ScaleCount, values.m_ScaleValues.Get(),
         start.m_ScaleValues.Get(), stop.m_ScaleValues.Get(), 3, 0.0f);
    for (uint32_t i = 0; i < start.m_FloatCount; ++i) {
        const float v = values.m_FloatValues.Get()[i];
        const int16_t m = slot.m_FloatMap[i];
        const bool known = mask.m_FloatValues.Get()[i] && m >= 0 && uint32_t(m) < count;
        start.m_FloatValues.Get()[i] = known ? d[m].m_Start : v;
        stop.m_FloatValues.Get()[i] = known ? d[m].m_Stop : v;
    }
}

namespace {

struct LeafPlay {
    uint32_t slot;
    float weight;
    float time, previousTime;
    bool reverse;
    bool mirror;
    float cycleOffset;
};

// Samples one leaf (its slot has a clip and a clip memory) into blend entry n; additive layers get the difference to
// the clip's first frame.
// target: where the values go, value slot n when null (layer 0's first clip writes straight into the output's).
void SampleLeaf(const AnimationSet& set, AnimationSetMemory& setMemory, ControllerWorkspace& ws,
                AvatarWorkspace& avatar, const ValueArray& defaults, const LeafPlay& leaf, uint32_t n, bool additive,
                bool rootMotion, bool human, const EvaluationConstant* evaluation, ClipInfoRecord* info,
                float* samples, ValueArray* target) {
    const ClipSlot& slot = set.m_ClipSlots[leaf.slot];
    BlendSlotSet& slots = *ws.m_BlendSlots;
    ValueArray& values = target != nullptr ? *target : *slots.m_Values[n];
    ClipMemory& memory = *setMemory.m_ClipMemories[leaf.slot];
    // The motion exists with root motion or a human avatar, the pose with a human one (the caller checked).
    MotionOutput* motion = slots.m_Motions != nullptr ? slots.m_Motions[n] : nullptr;
    if (motion != nullptr) ResetMotionOutput(*motion);
    HumanPose* pose = slots.m_HumanPoses != nullptr ? slots.m_HumanPoses[n] : nullptr;
    if (pose != nullptr) ResetHumanPose(*pose);
    const ClipMuscleConstant& clip = *slot.m_Clip;
    const Clip& curves = *clip.m_Clip.Get();
    float normalized, cycles;
    const float clipTime = ComputeClipTime(leaf.time, clip.m_StartTime, clip.m_StopTime,
                                           clip.m_CycleOffset + leaf.cycleOffset, clip.m_LoopTime, leaf.reverse,
                                           normalized, cycles);
    if (info != nullptr) {
        // The previous time is the clip's own: the clip's cycle offset without the leaf's.
        float previousNormalized, previousCycles;
        info->m_ClipIndex = slot.m_ClipIndex;
        info->m_Weight = leaf.weight;
        info->m_PreviousTime = ComputeClipTime(leaf.previousTime, clip.m_StartTime, clip.m_StopTime,
                                               clip.m_CycleOffset, clip.m_LoopTime, leaf.reverse, previousNormalized,
                                               previousCycles);
        info->m_Time = clipTime;
        info->m_Reverse = leaf.reverse;
    }
    const ClipMotionInput input{leaf.time, leaf.previousTime, leaf.reverse, leaf.mirror, leaf.cycleOffset};
    // The previous body root and feet are single curves read before the frame's samples fill the scratch.
    if (human) ClipPreviousRootAndFeet(clip, input, *motion, memory);
    // Generic root motion from the motion node's own curves at the previous and the current time, before the row.
    else if (rootMotion) EvaluateGenericClipMotion(clip, input, *motion, memory);
    SampleClip(curves, clipTime, memory, samples);
    ValuesFromClip(defaults, slot, samples, uint32_t(set.m_ObjectStride), values, *ws.m_ClipMask);
    // A clip with a curve for every value (and no bool or int values) marked them all: the union is all set.
    if (slot.m_WritesEveryValue) FillValueArrayMask(*ws.m_LayerMask, 1);
    else OrValueArrayMask(*ws.m_LayerMask, *ws.m_ClipMask);
    // The clip's first and last frame: the reference of an additive layer, the ends a loop blend closes.
    const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
    if (additive || loopBlend)
        ClipStartStopValues(clip, slot, *ws.m_ClipMask, values, *ws.m_StartValues, *ws.m_StopValues);
    if (human) {
        // The clip's travel becomes root motion and its body root and goals stay relative to that motion, so the
        // body does not travel a second time inside the object.
        EvaluateHumanClip(clip, input, samples, slot.m_CurveCount, *motion, *pose, memory);
        if (additive) {
            // Differences to the clip's start pose; an additive layer adds no travel and no goals.
            HumanPose& reference = *avatar.m_ReferenceHumanPose;
            HumanPoseFromClipStartValues(clip, reference);
            if (clip.m_Mirror) MirrorHumanPose(reference);
            pose->m_RootX = XformMul(motion->m_MotionX, pose->m_RootX);
            SubtractHumanPose(*pose, *pose, reference);
            for (HumanGoal& goal : pose->m_GoalArray) goal.m_X = xform{};
            ResetMotionOutput(*motion);
        }
    } else if (rootMotion && additive) {
        ResetMotionOutput(*motion);
    } else if (rootMotion && evaluation != nullptr && avatar.m_RootChainLocalPose != nullptr) {
        // A generic avatar's root-motion node travels with the object: its values, and the clip's start and stop
        // values, are kept relative to the motion.
        ApplyRootMotionToValues(*evaluation, *motion, values, ws, avatar);
    }
    if (human || rootMotion) {
        // The clip's gravity weight curve as sampled (before the differences below), else full gravity exactly when
        // the clip keeps its height by loop blend.
        const int32_t g = set.m_GravityWeightIndex;
        motion->m_GravityWeight = g >= 0 && ws.m_ClipMask->m_FloatValues.Get()[g] ? values.m_FloatValues.Get()[g]
                                  : clip.m_LoopBlendPositionY                      ? 1.0f
                                                                                   : 0.0f;
    }
    // An additive clip's values become differences to its first frame; values it does not write keep the defaults.
    if (additive) SubtractValueArray(*ws.m_StartValues, values, *ws.m_ClipMask);
    // A looping clip with loop blend closes on its start: its values gain (start - stop) by the normalized time.
    if (loopBlend) AddValueArrayDifference(*ws.m_StartValues, *ws.m_StopValues, values, normalized, *ws.m_ClipMask);
}

bool SameShape(const ValueArray& a, const ValueArray& b) {
    return a.m_PositionCount == b.m_PositionCount && a.m_QuaternionCount == b.m_QuaternionCount &&
           a.m_ScaleCount == b.m_ScaleCount && a.m_FloatCount == b.m_FloatCount && a.m_IntCount == b.m_IntCount &&
           a.m_BoolCount == b.m_BoolCount;
}

// How far each foot of a sampled clip moved since the previous frame, as seen from its previous place: the frame's
// fastest left and right speeds decide which foot is planted.
void AccumulateFootSpeeds(const ControllerWorkspace& ws, AvatarWorkspace& avatar, uint32_t n, float deltaTime) {
    auto speed = [deltaTime](const xform& dx, const xform& goal, const xform& previous) {
        const float4 p = XformPoint(dx, goal.t);
        float4 d = QuatRotate(QuatConj(previous.q), p - previous.t);
        d = Mul(d, SafeReciprocal(previous.s));
        const float length = Length3(d);
        return length > 0.0f ? length / deltaTime : 0.0f;
    };
    for (uint32_t j = 0; j < n; ++j) {
        const MotionOutput& motion = *ws.m_BlendMotionInputs[j];
        const HumanPose& pose = *ws.m_BlendHumanInputs[j];
        const float left = speed(motion.m_DX, pose.m_GoalArray[0].m_X, motion.m_PrevLeftFootX);
        const float right = speed(motion.m_DX, pose.m_GoalArray[1].m_X, motion.m_PrevRightFootX);
        if (left > avatar.m_LeftFootSpeed) avatar.m_LeftFootSpeed = left;
        if (right > avatar.m_RightFootSpeed) avatar.m_RightFootSpeed = right;
    }
}

// Keeps the pivot between the feet where it was in the world: the motion is shifted by what the pivot slid, then
// the next pivot moves towards the slower (planted) foot.
void CorrectFeetPivot(AvatarMemory& memory, const AvatarWorkspace& ws, MotionOutput& motion,
                      const HumanPose& pose) {
    if (!memory.m_FirstEval) {
        const float4 left = motion.m_PrevLeftFootX.t;
        const float4 p = left + (motion.m_PrevRightFootX.t - left) * memory.m_PivotWeight;
        float4 d = memory.m_Pivot - p;
        d.y = 0.0f;
        d.w = 0.0f;
        const float4 moved = QuatRotate(motion.m_DX.q, Mul(motion.m_DX.s, d));
        motion.m_DX.t = float4{motion.m_DX.t.x + moved.x, motion.m_DX.t.y + moved.y, motion.m_DX.t.z + moved.z, 0};
    }
    const float a = ws.m_LeftFootSpeed, b = ws.m_RightFootSpeed;
    float weight = (a + 0.25f) / (a + b + 0.5f);
    weight = weight > 0.0f ? (weight < 1.0f ? weight : 1.0f) : 0.0f; // NaN from overflowing speeds gives 0
    memory.m_PivotWeight = weight;
    const float4 g0 = pose.m_GoalArray[0].m_X.t, g1 = pose.m_GoalArray[1].m_X.t;
    memory.m_Pivot = g0 + (g1 - g0) * weight;
    memory.m_Pivot.w = 0.0f;
}

// What the layer pass of one frame works with.
struct LayerPass {
    const ControllerConstant& constant;
    AnimationSetMemory& setMemory;
    ControllerMemory& memory;
    ControllerWorkspace& ws;
    AvatarWorkspace& avatarWorkspace;
    AvatarOutput& output;
    const EvaluationConstant& evaluation; // the caller's, or a stand-in naming the controller, set and defaults
    const AvatarInput& input;
    float deltaTime;
    bool rootMotion, human;
    // The output values of the layer in hand (layer 0's, else null): its first sampled clip writes there.
    ValueArray* outputValues = nullptr;
};

} // namespace

void EvaluateBlend(const EvaluationConstant& evaluation, const AvatarInput&, uint32_t l, bool additive,
                   uint32_t selector, uint32_t& n, AvatarWorkspace& avatarWorkspace, AvatarOutput* outputOwner,
                   AnimationSetMemory& setMemory, float* slotWeights, float blendWeight) {
    if (evaluation.controller == nullptr || evaluation.clipSet == nullptr || evaluation.defaultValues == nullptr ||
        avatarWorkspace.m_ControllerWorkspace == nullptr)
        return;
    const AnimationSet& set = *evaluation.clipSet;
    ControllerWorkspace& ws = *avatarWorkspace.m_ControllerWorkspace;
    if (l >= evaluation.controller->m_LayerArray.m_Count) return;
    const LayerConstant& layer = *evaluation.controller->m_LayerArray[l].Get();
    if (layer.m_StateMachineIndex == kNoStateMachine) return;
    const uint32_t k = layer.m_StateMachineMotionSetIndex;
    const StateMachineOutput& sm = *ws.m_StateMachineOutputs[layer.m_StateMachineIndex];
    if (k >= sm.m_MotionSetCount) return;
    const StateOutput& state = selector == kCurrentState ? sm.m_CurrentState : sm.m_NextState;
    const LeafList& list = state.m_LeafLists[k];
    if (list.m_Count == 0) return;
    // The clip samples of a leaf live from its sampling to its scatter. When every clip writes its whole row, they
    // go to a row on the stack (hot from one animator to the next) rather than the animator's own: that was a cold
    // line per 16 curves each frame. Otherwise a leaf may read what an earlier one left in the animator's row.
    constexpr uint32_t kStackSamples = 512;
    alignas(16) float stackRow[kStackSamples];
    float* row = setMemory.m_RowsComplete && setMemory.m_ClipOutput->m_Count <= kStackSamples
                     ? stackRow
                     : setMemory.m_ClipOutput->m_Values;
    ValueArray* outputValues = outputOwner != nullptr ? outputOwner->m_Values : nullptr;
    const uint32_t slotCount = ws.m_BlendSlots->m_SlotCount;
    for (uint32_t i = 0; i < list.m_Count && n < slotCount; ++i) {
        const int32_t entry = LeafEntry(set, list.m_LeafIndices[i]);
        const uint32_t c = entry < 0 ? set.m_ClipCount : uint32_t(entry);
        // A leaf whose entry plays nothing takes no slot and no record.
        if (c >= set.m_ClipCount || set.m_ClipSlots[c].m_Clip == nullptr || setMemory.m_ClipMemories[c] == nullptr)
            continue;
        LeafPlay leaf{c, list.m_Weights[i] * blendWeight, state.m_Time, state.m_PreviousTime,
                      list.m_Reverse[i], list.m_Mirror[i], list.m_CycleOffsets[i]};
        FillValueArrayMask(*ws.m_ClipMask, 0);
        ClipInfoRecord* info = nullptr;
        if (ws.m_ClipInfoCount < ws.m_ClipInfoCapacity) {
            info = &ws.m_ClipInfos[ws.m_ClipInfoCount++];
            *info = ClipInfoRecord{};
            info->m_LayerIndex = static_cast<int32_t>(l);
        }
        SampleLeaf(set, setMemory, ws, avatarWorkspace, *evaluation.defaultValues, leaf, n, additive,
                   ws.m_PassRootMotion, ws.m_PassHuman, &evaluation, info, row, n == 0 ? outputValues : nullptr);
        slotWeights[n] = leaf.weight;
        ++n;
    }
}

namespace {

bool SingleFullSlot(const BlendSlotSet& blend, uint32_t n) {
    return n == 1 && std::fabs(blend.m_Weights[0] - 1.0f) < 1e-6f;
}

// Leaf weights that do not reach 1 are completed by the defaults (the bind pose, or no change for an additive
// layer); while the layer is in a transition its result (and what it wrote) is kept in its blending state.
// owner: the output's values when slot 0's values were sampled into them (layer 0), else null. Returns true when
// the layer's values are already in the output: then nothing is copied and the layer values stay as they were. An
// additive layer's sample is a difference to its clip's first frame, not a result: it is still mixed onto the
// defaults.
bool BlendLayerValues(const ValueArray& defaults, const ValueArrayMask& layerMask, BlendSlotSet& blend, uint32_t n,
                      ValueArray& layerValues, BlendingState* blending, ValueArray* owner, bool additive) {
    bool inOutput = false;
    if (n == 0) {
        CopyValueArrayMasked(defaults, layerValues, layerMask);
    } else if (SingleFullSlot(blend, n)) {
        if (owner != nullptr && !additive) inOutput = true;
        else CopyValueArrayMasked(owner != nullptr ? *owner : *blend.m_Values[0], layerValues, layerMask);
    } else {
        ValueArray* slot0 = blend.m_Values[0];
        if (owner != nullptr) blend.m_Values[0] = owner;
        BlendValueArrays(additive ? nullptr : &defaults, layerValues, blend.m_Values, blend.m_Weights, n, layerMask);
        blend.m_Values[0] = slot0;
    }
    if (blending != nullptr) {
        // The layer's result is where it lies: in the output when it was left there.
        CopyValueArrayMasked(inOutput ? *owner : layerValues, *blending->m_DynamicValuesBlending.Get(), layerMask);
        CopyValueArrayMask(*blending->m_DynamicValuesBlendingMask.Get(), layerMask);
    }
    return inOutput;
}

// With no slot the layer motion and pose are not written: nor is the blending state, which would otherwise keep
// another layer's leftovers as this layer's frozen pose.
void BlendLayerMotion(const ControllerWorkspace& ws, uint32_t n, MotionOutput& layerMotion, BlendingState* blending,
                      bool rootMotion, bool human, const HumanPoseMask& mask) {
    if (n == 0) return;
    const BlendSlotSet& blend = *ws.m_BlendSlots;
    if (SingleFullSlot(blend, n)) CopyMotionOutput(layerMotion, *blend.m_Motions[0], rootMotion, human, mask);
    else BlendMotionOutputs(layerMotion, ws.m_BlendMotionInputs, blend.m_Weights, n, rootMotion, human, mask);
    if (blending != nullptr && !blending->m_MotionBlending.IsNull())
        CopyMotionOutput(*blending->m_MotionBlending.Get(), layerMotion, rootMotion, human, mask);
}

void BlendLayerHumanPose(const ControllerWorkspace& ws, uint32_t n, HumanPose& layerPose, BlendingState* blending) {
    if (n == 0) return;
    const BlendSlotSet& blend = *ws.m_BlendSlots;
    if (SingleFullSlot(blend, n)) CopyHumanPose(layerPose, *blend.m_HumanPoses[0], false);
    else BlendHumanPoses(layerPose, ws.m_BlendHumanInputs, blend.m_Weights, n);
    if (blending != nullptr && !blending->m_HumanPoseBlending.IsNull())
        CopyHumanPose(*blending->m_HumanPoseBlending.Get(), layerPose, false);
}

// One layer into the workspace's layer values, motion and human pose; returns the number of slots it blended.
// inOutput: set when the layer's values were left in the output (layer 0 playing one clip at full weight).
uint32_t EvaluateLayer(LayerPass& pass, uint32_t l, bool& inOutput) {
    const LayerConstant& layer = *pass.constant.m_LayerArray[l].Get();
    ControllerWorkspace& ws = pass.ws;
    const uint32_t m = layer.m_StateMachineIndex;
    const uint32_t k = layer.m_StateMachineMotionSetIndex;
    const StateMachineOutput& sm = *ws.m_StateMachineOutputs[m];
    const StateMachineMemory& smMemory = *pass.memory.m_StateMachineMemory.Get()[m].Get();
    const bool additive = layer.m_LayerBlendingMode == 1;
    const bool motion = pass.rootMotion || pass.human;
    BlendSlotSet& blend = *ws.m_BlendSlots;

    FillValueArrayMask(*ws.m_LayerMask, 0);
    uint32_t n = 0;
    auto leafCount = [&](const StateOutput& state) {
        return k < sm.m_MotionSetCount ? state.m_LeafLists[k].m_Count : 0u;
    };
    BlendingState* states = pass.memory.m_InteruptedTransitionsBlendingStateArray.Get();
    BlendingState* blending = states != nullptr ? &states[l] : nullptr;
    const float bf = sm.m_BlendFactor;
    ValueArray* owner = pass.outputValues;
    if (smMemory.m_InInterruptedTransition && blending != nullptr && blend.m_SlotCount > 0) {
        // The frozen pose of the interrupted crossfade stands in for the source state, which is not sampled. It is
        // slot 0 itself (not the output's values, which hold last frame's mix of every layer).
        owner = nullptr;
        CopyValueArray(*blending->m_DynamicValuesBlending.Get(), *blend.m_Values[0]);
        CopyValueArrayMask(*ws.m_LayerMask, *blending->m_DynamicValuesBlendingMask.Get());
        if (motion && !blending->m_MotionBlending.IsNull())
            CopyMotionOutput(*blend.m_Motions[0], *blending->m_MotionBlending.Get(), pass.rootMotion, pass.human,
                             layer.m_BodyMask);
        if (pass.human && !blending->m_HumanPoseBlending.IsNull())
            CopyHumanPose(*blend.m_HumanPoses[0], *blending->m_HumanPoseBlending.Get(), false);
        blend.m_Weights[0] = 1.0f - bf;
        n = 1;
        EvaluateBlend(pass.evaluation, pass.input, l, additive, kNextState, n, pass.avatarWorkspace, nullptr,
                      pass.setMemory, blend.m_Weights, bf);
    } else {
        AvatarOutput* outputOwner = owner != nullptr ? &pass.output : nullptr;
        EvaluateBlend(pass.evaluation, pass.input, l, additive, kCurrentState, n, pass.avatarWorkspace, outputOwner,
                      pass.setMemory, blend.m_Weights, leafCount(sm.m_NextState) > 0 ? 1.0f - bf : 1.0f);
        EvaluateBlend(pass.evaluation, pass.input, l, additive, kNextState, n, pass.avatarWorkspace, outputOwner,
                      pass.setMemory, blend.m_Weights, leafCount(sm.m_CurrentState) > 0 ? bf : 1.0f);
    }

    // Kept every frame of a transition: the pose an interruption freezes.
    BlendingState* keep = blending != nullptr && smMemory.m_InTransition ? blending : nullptr;
    inOutput = BlendLayerValues(*pass.output.m_DefaultValues, *ws.m_LayerMask, blend, n, *ws.m_LayerValues, keep,
                                owner, additive);
    if (motion) BlendLayerMotion(ws, n, *ws.m_LayerMotion, keep, pass.rootMotion, pass.human, layer.m_BodyMask);
    if (pass.human) {
        BlendLayerHumanPose(ws, n, *ws.m_LayerHumanPose, keep);
        if (pass.deltaTime != 0.0f) AccumulateFootSpeeds(ws, pass.avatarWorkspace, n, pass.deltaTime);
    }
    return n;
}

} // namespace

void MixLayerMotion(const MotionOutput& layerMotion, uint32_t layerIndex, float weight, bool additive,
                    MotionOutput& output, bool rootMotion, bool human, const HumanPoseMask& mask) {
    if (layerIndex == 0) output = layerMotion;
    else if (weight > 0.0f && additive) AddMotionOutputLayer(output, layerMotion, weight, rootMotion, human, mask);
    else if (weight > 0.0f) OverrideMotionOutputLayer(output, layerMotion, weight, rootMotion, human, mask);
}

void MixLayerHumanPose(const Human* human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                       uint32_t layerIndex, float weight, bool additive, HumanPose& output, HumanPose& baseOutput) {
    if (layerIndex == 0) {
        CopyHumanPoseMasked(baseOutput, layerPose, bodyMask);
        CopyHumanPoseMasked(output, layerPose, bodyMask);
        return;
    }
    if (!(weight > 0.0f)) return;
    // A layer moves the fingers only of the hands the human has.
    HumanPoseMask mask = bodyMask;
    if (human == nullptr || !human->m_HasLeftHand) mask.word1 &= ~(1u << (57 - 32));
    if (human == nullptr || !human->m_HasRightHand) mask.word1 &= ~(1u << (58 - 32));
    const bool base = mask.Test(0);
    if (additive) {
        AddHumanPoseWeighted(output, layerPose, weight, mask);
        if (base) AddHumanPoseWeighted(baseOutput, layerPose, weight, mask);
    } else {
        OverrideHumanPose(output, layerPose, weight, mask);
        if (base) OverrideHumanPose(baseOutput, layerPose, weight, mask);
    }
}

void EvaluateStateMachines(const AvatarConstant*, const AvatarInput& input, AvatarOutput&, AvatarMemory& avatarMemory,
                           AvatarWorkspace& avatarWorkspace, const ControllerConstant* controller,
                           const AnimationSet& set) {
    if (controller == nullptr) return;
    const ControllerConstant& constant = *controller;
    ControllerMemory& memory = *avatarMemory.m_ControllerMemory.Get();
    ControllerWorkspace& ws = *avatarWorkspace.m_ControllerWorkspace;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    const uint32_t layerCount = constant.m_LayerArray.m_Count;
    const ClipSlots slots = ClipSlotsOf(set);
    avatarWorkspace.m_FeetIK = false;
    // Each state machine is driven by the layer that owns its motion set 0.
    for (uint32_t t = 0; t < ws.m_TriggerCount; ++t) ws.m_TriggerMask[t] = false;
    float* motionSetWeights = ws.m_MotionSetWeights;
    const OffsetPtr<StateMachineMemory>* machines = memory.m_StateMachineMemory.Get();
    const float* layerWeights = memory.m_LayerWeights.Get();
    ValueArray& values = *memory.m_Values.Get();
    for (uint32_t m = 0; m < ws.m_StateMachineCount; ++m) {
        const StateMachineConstant& machine = *constant.m_StateMachineArray[m].Get();
        GotoStateRequest* request = nullptr;
        // Only the weights of the motion sets a layer names are set; the others keep what they held.
        for (uint32_t l = 0; l < layerCount; ++l) {
            const LayerConstant& layer = *constant.m_LayerArray[l].Get();
            if (layer.m_StateMachineIndex != m) continue;
            if (layer.m_StateMachineMotionSetIndex == 0) {
                if (input.m_GotoStateRequests != nullptr) request = &input.m_GotoStateRequests[l];
                if (ws.m_MotionSetWeightCount > 0) motionSetWeights[0] = 1.0f;
            } else if (layer.m_StateMachineMotionSetIndex < ws.m_MotionSetWeightCount)
                // A synchronised layer steers the shared state timing only when it is marked to.
                motionSetWeights[layer.m_StateMachineMotionSetIndex] =
                    layer.m_SyncedLayerAffectsTiming ? layerWeights[l] : 0.0f;
        }
        StateMachineWorkspace& smWorkspace = *ws.m_StateMachineWorkspaces[m];
        smWorkspace.m_ValueConstant = parameters;
        smWorkspace.m_TriggerMask = ws.m_TriggerMask;
        // A machine no layer owns (only synchronised layers play it) still gets a request record: a firing
        // transition hands the destination's start time over through it, which a null record would drop.
        GotoStateRequest unused;
        StateMachineInput smInput{input.m_DeltaTime, &values, motionSetWeights,
                                  request != nullptr ? request : &unused};
        StateMachineOutput& output = *ws.m_StateMachineOutputs[m];
        EvaluateStateMachine(machine, smInput, output, *machines[m].Get(), smWorkspace, slots);
        // The next state counts on the frame its transition completes too (the machine has then left the
        // transition); outside transitions its record is the state the last one ended in, the current state.
        avatarWorkspace.m_FeetIK =
            avatarWorkspace.m_FeetIK || output.m_CurrentState.m_IKOnFeet || output.m_NextState.m_IKOnFeet;
    }
    for (uint32_t t = 0; t < ws.m_TriggerCount && t < values.m_BoolCount; ++t)
        if (ws.m_TriggerMask[t]) values.m_BoolValues.Get()[t] = false;
}

void EvaluateLayers(const ControllerConstant& constant, const AnimationSet& set,
                    const EvaluationConstant* evaluation, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& avatarMemory, AvatarWorkspace& avatarWorkspace, AnimationSetMemory& setMemory,
                    bool rootMotion, bool human) {
    ControllerMemory& memory = *avatarMemory.m_ControllerMemory.Get();
    ControllerWorkspace& ws = *avatarWorkspace.m_ControllerWorkspace;
    const uint32_t layerCount = constant.m_LayerArray.m_Count;
    const BlendSlotSet& blend = *ws.m_BlendSlots;
    // Root motion and human poses are evaluated only into a workspace and an avatar output made for them.
    rootMotion = rootMotion && blend.m_Motions != nullptr && ws.m_LayerMotion != nullptr && output.m_Motion != nullptr;
    human = human && blend.m_Motions != nullptr && blend.m_HumanPoses != nullptr && ws.m_LayerHumanPose != nullptr &&
            output.m_Motion != nullptr && output.m_HumanPose != nullptr && output.m_BaseHumanPose != nullptr &&
            avatarWorkspace.m_ReferenceHumanPose != nullptr;

    // The blends read the controller, the set and the defaults from the evaluation constant, and the flags from the
    // workspace. Without a constant (evaluations built in code) a stand-in names them and re-expresses no chain.
    EvaluationConstant standIn;
    standIn.controller = &constant;
    standIn.clipSet = &set;
    standIn.defaultValues = output.m_DefaultValues;
    ws.m_PassRootMotion = rootMotion;
    ws.m_PassHuman = human;
    LayerPass pass{constant, setMemory, memory, ws, avatarWorkspace, output,
                   evaluation != nullptr ? *evaluation : standIn, input, input.m_DeltaTime, rootMotion, human};

    FillValueArrayMask(*ws.m_Unwritten, 1);
    ws.m_ClipInfoCount = 0;
    if (output.m_Motion != nullptr) ResetMotionOutput(*output.m_Motion);
    if (human) {
        // Both output poses start from the reset pose every frame, not only when layer 0 has no clip: what layer 0's
        // body mask leaves out would otherwise carry last frame's result, and an additive layer would add to it
        // again every frame.
        ResetHumanPose(*output.m_HumanPose);
        ResetHumanPose(*output.m_BaseHumanPose);
        avatarWorkspace.m_LeftFootSpeed = avatarWorkspace.m_RightFootSpeed = 0.0f;
    }
    // Without state machines nothing is mixed: the output values keep what they hold, with no default fill and no
    // parameter copy.
    const bool layers = memory.m_StateMachineCount > 0;
    const bool motion = rootMotion || human;
    const OffsetPtr<StateMachineMemory>* machines = memory.m_StateMachineMemory.Get();
    const float* layerWeights = memory.m_LayerWeights.Get();
    const Human* humanConstant = evaluation != nullptr && evaluation->avatar != nullptr
                                     ? evaluation->avatar->m_Human.Get()
                                     : nullptr;
    for (uint32_t l = 0; layers && l < layerCount; ++l) {
        const LayerConstant& layer = *constant.m_LayerArray[l].Get();
        if (layer.m_StateMachineIndex == kNoStateMachine) continue;
        const StateMachineMemory& smMemory = *machines[layer.m_StateMachineIndex].Get();
        const uint32_t k = layer.m_StateMachineMotionSetIndex;
        const float autoWeight = k < smMemory.m_MotionSetCount ? smMemory.m_MotionSetAutoWeightArray.Get()[k] : 0.0f;
        const float weight = l == 0 ? 1.0f : layerWeights[l] * autoWeight;
        const bool additive = layer.m_LayerBlendingMode == 1;
        // Layer 0's first clip is sampled straight into the output's values; played alone at full weight it is
        // then the layer's result as it stands. What it wrote outside its mask stays marked unwritten, so no later
        // layer reads it and the defaults replace it at the end.
        pass.outputValues =
            l == 0 && blend.m_SlotCount > 0 && SameShape(*output.m_Values, *blend.m_Values[0]) ? output.m_Values
                                                                                                : nullptr;
        bool inOutput = false;
        const uint32_t n = EvaluateLayer(pass, l, inOutput);
        if (l < set.m_LayerCount) AndValueArrayMask(*ws.m_LayerMask, *set.m_LayerMasks[l]);
        if (inOutput) {
            CopyValueArrayMask(*ws.m_Unwritten, *ws.m_LayerMask);
            InvertValueArrayMask(*ws.m_Unwritten);
        } else {
            MixLayerValues(*output.m_DefaultValues, *ws.m_LayerValues, *ws.m_LayerMask, weight, additive,
                           *output.m_Values, *ws.m_Unwritten);
        }
        if (human) {
            if (l == 0 && n == 0) {
                ResetHumanPose(*output.m_HumanPose);
                ResetHumanPose(*output.m_BaseHumanPose);
            } else if (n > 0) {
                MixLayerHumanPose(humanConstant, *ws.m_LayerHumanPose, layer.m_BodyMask, l, weight, additive,
                                  *output.m_HumanPose, *output.m_BaseHumanPose);
            }
        }
        if (motion) {
            // Above layer 0 a generic avatar's root motion comes only from layers whose mask holds its node.
            const bool layerRootMotion =
                rootMotion && (evaluation == nullptr || (l < evaluation->layerCount && evaluation->layerRootFlags[l]));
            if (l == 0 && n == 0) ResetMotionOutput(*output.m_Motion);
            else if (n > 0)
                MixLayerMotion(*ws.m_LayerMotion, l, weight, additive, *output.m_Motion, layerRootMotion, human,
                               layer.m_BodyMask);
        }
    }
    pass.outputValues = nullptr;
    if (layers) {
        CopyValueArrayMasked(*output.m_DefaultValues, *output.m_Values, *ws.m_Unwritten);
        CopyCurveDrivenParameters(set, *output.m_Values, constant, *memory.m_Values.Get());
    }
    if (human) {
        CorrectFeetPivot(avatarMemory, avatarWorkspace, *output.m_Motion, *output.m_HumanPose);
    }
}

void CopyCurveDrivenParameters(const AnimationSet& set, const ValueArray& values, const ControllerConstant& constant,
                               ValueArray& parameters) {
    const ValueArrayConstant* parameterConstant = constant.m_Values.Get();
    if (set.m_ParameterMap == nullptr || parameterConstant == nullptr || set.m_ValueConstant == nullptr ||
        set.m_ParameterCount != parameterConstant->m_ValueArray.m_Count)
        return;
    GatherValueArray(*set.m_ValueConstant, values, *parameterConstant, parameters, set.m_ParameterMap);
}

void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput&, const AvatarOutput& output,
                         AvatarMemory& memory) {
    const bool human = IsHumanAvatar(avatar);
    if ((!human && avatar.m_RootMotionBoneIndex == -1) || output.m_Motion == nullptr) return;
    xform dx = output.m_Motion->m_DX;
    if (human) dx.t = dx.t * avatar.m_Human.Get()->m_Scale;
    memory.m_AvatarX = XformMul(memory.m_AvatarX, dx);
}

} // namespace kinetra
