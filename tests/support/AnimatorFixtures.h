#pragma once

// Controller pieces built in code for the animator tests and benchmarks (header-only): conditions, transitions,
// blend trees and parameter tables in a chained allocator that owns them all.

#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/AnimatorSceneBindings.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/StateMachine.h"

namespace animatorfixtures {

using namespace kinetra;

template <class T> T* New(memory::Allocator& a) { return new (a.Allocate(sizeof(T), 16)) T(); }

template <class T> void FillArray(memory::Allocator& a, BlobArray<T>& array, std::initializer_list<T> items) {
    array.m_Count = static_cast<uint32_t>(items.size());
    T* data = static_cast<T*>(a.Allocate(sizeof(T) * (items.size() ? items.size() : 1), 16));
    uint32_t i = 0;
    for (const T& item : items) new (&data[i++]) T(item);
    array.m_Data.Set(data);
}

template <class T> void FillRefs(memory::Allocator& a, BlobArray<OffsetPtr<T>>& array, const std::vector<T*>& items) {
    array.m_Count = static_cast<uint32_t>(items.size());
    auto* data = static_cast<OffsetPtr<T>*>(a.Allocate(sizeof(OffsetPtr<T>) * (items.size() ? items.size() : 1), 16));
    for (size_t i = 0; i < items.size(); ++i) {
        new (&data[i]) OffsetPtr<T>();
        data[i].Set(items[i]);
    }
    array.m_Data.Set(data);
}

inline ConditionConstant* Condition(memory::Allocator& a, uint32_t mode, uint32_t eventID, float threshold,
                                    float exitTime = 0) {
    auto* c = New<ConditionConstant>(a);
    *c = ConditionConstant{mode, eventID, threshold, exitTime};
    return c;
}

inline TransitionConstant* Transition(memory::Allocator& a, std::vector<ConditionConstant*> conditions,
                                      uint32_t destination, float duration, float offset = 0, bool atomic = false) {
    auto* t = New<TransitionConstant>(a);
    FillRefs(a, t->m_ConditionConstantArray, conditions);
    t->m_DestinationState = destination;
    t->m_TransitionDuration = duration;
    t->m_TransitionOffset = offset;
    t->m_Atomic = atomic;
    return t;
}

// Parameters: (ID, type code) rows; indices follow the slots.
inline ValueArrayConstant* Parameters(memory::Allocator& a, std::initializer_list<std::pair<uint32_t, uint32_t>> rows) {
    std::vector<uint32_t> types;
    for (const auto& row : rows) types.push_back(row.second);
    ValueArrayConstant* constant = CreateValueArrayConstant(types.data(), static_cast<uint32_t>(types.size()), a);
    uint32_t i = 0;
    for (const auto& row : rows) constant->m_ValueArray[i++].m_ID = row.first;
    return constant;
}

inline BlendTreeNodeConstant* Leaf(memory::Allocator& a, uint32_t clipID, float duration = 1) {
    auto* n = New<BlendTreeNodeConstant>(a);
    n->m_ClipID = clipID;
    n->m_Duration = duration;
    return n;
}

// A one-level 1D tree: root over one leaf per (threshold, clip ID).
inline BlendTreeConstant* Tree1d(memory::Allocator& a, uint32_t parameterID,
                                 std::initializer_list<std::pair<float, uint32_t>> children) {
    auto* root = New<BlendTreeNodeConstant>(a);
    root->m_BlendType = kBlend1d;
    root->m_BlendEventID = parameterID;
    auto* data = New<Blend1dDataConstant>(a);
    std::vector<float> thresholds;
    std::vector<BlendTreeNodeConstant*> nodes{root};
    for (const auto& [threshold, clip] : children) {
        thresholds.push_back(threshold);
        nodes.push_back(Leaf(a, clip));
    }
    data->m_ChildThresholdArray.m_Count = static_cast<uint32_t>(thresholds.size());
    auto* t = static_cast<float*>(a.Allocate(sizeof(float) * thresholds.size(), 4));
    auto* c = static_cast<uint32_t*>(a.Allocate(sizeof(uint32_t) * thresholds.size(), 4));
    for (size_t i = 0; i < thresholds.size(); ++i) {
        t[i] = thresholds[i];
        c[i] = static_cast<uint32_t>(i + 1);
    }
    data->m_ChildThresholdArray.m_Data.Set(t);
    root->m_ChildIndices.m_Count = static_cast<uint32_t>(thresholds.size());
    root->m_ChildIndices.m_Data.Set(c);
    root->m_Blend1dData.Set(data);
    auto* tree = New<BlendTreeConstant>(a);
    FillRefs(a, tree->m_NodeArray, nodes);
    return tree;
}

// A one-level 2D tree of the given type with one leaf per (position, clip ID); pair terms computed.
inline BlendTreeConstant* Tree2d(memory::Allocator& a, uint32_t type, uint32_t xID, uint32_t yID,
                                 std::initializer_list<std::pair<Float2, uint32_t>> children) {
    auto* root = New<BlendTreeNodeConstant>(a);
    root->m_BlendType = type;
    root->m_BlendEventID = xID;
    root->m_BlendEventYID = yID;
    auto* data = New<Blend2dDataConstant>(a);
    std::vector<BlendTreeNodeConstant*> nodes{root};
    const uint32_t n = static_cast<uint32_t>(children.size());
    auto* p = static_cast<Float2*>(a.Allocate(sizeof(Float2) * n, 4));
    auto* c = static_cast<uint32_t*>(a.Allocate(sizeof(uint32_t) * n, 4));
    uint32_t i = 0;
    for (const auto& [position, clip] : children) {
        p[i] = position;
        c[i] = i + 1;
        nodes.push_back(Leaf(a, clip));
        ++i;
    }
    data->m_ChildPositionArray.m_Count = n;
    data->m_ChildPositionArray.m_Data.Set(p);
    ComputeBlend2dPairTerms(*data, type, a);
    root->m_ChildIndices.m_Count = n;
    root->m_ChildIndices.m_Data.Set(c);
    root->m_Blend2dData.Set(data);
    auto* tree = New<BlendTreeConstant>(a);
    FillRefs(a, tree->m_NodeArray, nodes);
    return tree;
}

} // namespace animatorfixtures

#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/animation/kinetra/KinetraMath.h"

namespace animatorfixtures {

// A muscle clip from dense frames (one row of values per frame, sampled from time 0 at the given rate) followed by
// constant curves; the clip runs from 0 to stopTime.
inline ClipMuscleConstant* MakeClip(memory::Allocator& a, const std::vector<std::vector<float>>& frames, float rate,
                                    const std::vector<float>& constants, float stopTime, bool loop = false) {
    auto* clip = new (a.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
    auto* curves = New<Clip>(a);
    const uint32_t denseCurves = frames.empty() ? 0 : static_cast<uint32_t>(frames[0].size());
    curves->m_DenseClip.m_FrameCount = static_cast<int32_t>(frames.size());
    curves->m_DenseClip.m_CurveCount = denseCurves;
    curves->m_DenseClip.m_SampleRate = rate;
    const uint32_t sampleCount = denseCurves * static_cast<uint32_t>(frames.size());
    auto* samples = static_cast<float*>(a.Allocate(sizeof(float) * (sampleCount ? sampleCount : 1), 4));
    for (size_t f = 0; f < frames.size(); ++f)
        for (uint32_t c = 0; c < denseCurves; ++c) samples[f * denseCurves + c] = frames[f][c];
    curves->m_DenseClip.m_SampleArray.m_Count = sampleCount;
    curves->m_DenseClip.m_SampleArray.m_Data.Set(samples);
    auto* values = static_cast<float*>(a.Allocate(sizeof(float) * (constants.size() ? constants.size() : 1), 4));
    for (size_t i = 0; i < constants.size(); ++i) values[i] = constants[i];
    curves->m_ConstantClip.data.m_Count = static_cast<uint32_t>(constants.size());
    curves->m_ConstantClip.data.m_Data.Set(values);
    clip->m_Clip.Set(curves);
    clip->m_StartTime = 0;
    clip->m_StopTime = stopTime;
    clip->m_LoopTime = loop;
    return clip;
}

// A controller of independent layers: layer i plays a one-state machine whose only state plays clip ID
// clipIDs[i]; blending modes and default weights per layer.
struct LayerRow {
    uint32_t clipID;
    int32_t blendingMode;
    float weight;
};

inline ControllerConstant* LayeredController(memory::Allocator& a, std::initializer_list<LayerRow> rows,
                                             ValueArrayConstant* parameters) {
    auto* controller = New<ControllerConstant>(a);
    std::vector<StateMachineConstant*> machines;
    std::vector<LayerConstant*> layers;
    uint32_t index = 0;
    for (const LayerRow& row : rows) {
        const BlendTreeConstant* tree = CreateSingleClipBlendTree(row.clipID, a);
        const StateConstant* state =
            CreateStateConstant(nullptr, 0, 1, false, false, 0, &tree, 1, 500 + index, 600 + index, 0, true, a);
        machines.push_back(CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, a));
        auto* layer = New<LayerConstant>(a);
        layer->m_StateMachineIndex = index++;
        layer->m_LayerBlendingMode = row.blendingMode;
        layer->m_DefaultWeight = row.weight;
        layers.push_back(layer);
    }
    FillRefs(a, controller->m_LayerArray, layers);
    FillRefs(a, controller->m_StateMachineArray, machines);
    controller->m_Values.Set(parameters);
    controller->m_DefaultValues.Set(CreateValueArray(*parameters, a));
    AssignLeafIndexOffsets(*controller);
    return controller;
}

// Bindings of clip curves: a transform channel (attribute 1 position, 2 rotation, 3 scale), a float property of a
// component, an object reference, and the animator's own curves (a parameter, a placeholder).
inline GenericBinding Channel(uint32_t path, uint32_t attribute) {
    GenericBinding b;
    b.path = path;
    b.attribute = attribute;
    b.classID = 4;
    return b;
}
inline GenericBinding Property(uint32_t path, uint32_t attribute, uint16_t classID = 114) {
    GenericBinding b;
    b.path = path;
    b.attribute = attribute;
    b.classID = classID;
    return b;
}
inline GenericBinding ObjectCurve(uint32_t path, uint32_t attribute, uint16_t classID = 114) {
    GenericBinding b = Property(path, attribute, classID);
    b.isPPtrCurve = 1;
    return b;
}
inline GenericBinding AnimatorCurve(uint32_t attribute) { return Property(0, attribute, 95); }
inline GenericBinding Placeholder() {
    GenericBinding b = AnimatorCurve(0);
    b.customType = 8;
    return b;
}

// A clip the controller's leaves name by id, with the bindings of its curves in curve order.
struct LeafClip {
    uint32_t m_ClipID = 0;
    const ClipMuscleConstant* m_Clip = nullptr;
    const GenericBinding* m_Bindings = nullptr;
    uint32_t m_BindingCount = 0;
    const ObjectRef* m_Objects = nullptr;
    uint32_t m_ObjectCount = 0;
};

// The clip set bindings of a controller over clips that its leaves name by ID, in leaf order as the controllers
// list them (the first clip with a leaf's ID plays it).
inline ClipSetBindings* BuildLeafClipSet(const ControllerConstant& c, const std::vector<LeafClip>& clips,
                                         memory::Allocator& h) {
    std::vector<uint32_t> ids(CountControllerLeaves(c), 0);
    if (!ids.empty()) GetLeafClipIDs(c, ids.data());
    std::vector<ClipBindingSource> sources(ids.size());
    for (size_t leaf = 0; leaf < ids.size(); ++leaf)
        for (size_t i = 0; i < clips.size(); ++i) {
            const LeafClip& clip = clips[i];
            if (clip.m_ClipID == ids[leaf] && clip.m_Clip != nullptr) {
                // The list given stands for the controller's clip list.
                sources[leaf] = ClipBindingSource{clip.m_Clip,    clip.m_Bindings,      clip.m_BindingCount,
                                                  clip.m_Objects, clip.m_ObjectCount, static_cast<int32_t>(i)};
                break;
            }
        }
    return BuildClipSetBindings(&c, sources.data(), static_cast<uint32_t>(sources.size()), h);
}

// The value bindings of every value of these clip set bindings, the avatar's nodes found by their path IDs (as
// without a hierarchy, nothing left unwritten).
inline EvaluationConstant* AllValueBindings(const ClipSetBindings& b, const AvatarConstant* avatar,
                                               const ControllerConstant& c, memory::Allocator& h) {
    EvaluationConstant* v = CreateEvaluationConstant(
        *b.clipSet, b.floatBindingCount + b.objectBindingCount + b.transformBindingCount, avatar, &c, h);
    MapSkeletonNodesToSlots(*v, b, b.transformBindingCount, nullptr);
    return v;
}

// Everything one animator evaluates with, made and freed together: the controller's records attached to an
// avatar's, whose output holds a motion and human poses (an avatar with a root-motion bone and a human), so every
// test may ask for either.
struct ControllerRun {
    memory::Allocator& heap;
    const ControllerConstant& constant;
    ClipSetBindings* bindings;
    AnimationSet* set;
    AnimationSetMemory* setMemory;
    ControllerMemory* memory;
    ControllerWorkspace* workspace;
    Human anyHuman{};
    AvatarConstant* avatar;
    AvatarMemory* avatarMemory;
    AvatarInput* input;
    AvatarWorkspace* avatarWorkspace;
    AvatarOutput* output;
    ValueArray* defaults; // the output's (an animator's are its value bindings')

    ControllerRun(memory::Allocator& h, const ControllerConstant& c, const std::vector<LeafClip>& clips)
        : heap(h), constant(c) {
        bindings = BuildLeafClipSet(c, clips, h);
        set = bindings->clipSet;
        // The run evaluates every value of the set, constant transforms too, as an animator that writes them all:
        // only bound curves are sampled when no transform is constant.
        setMemory = CreateAnimationSetMemory(
            *set, bindings->animatedTransformCount == bindings->transformBindingCount ? 1 : 0, h);
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, &anyHuman, nullptr, 0, xform{}, h);
        avatarMemory = CreateAvatarMemory(*avatar, h);
        input = CreateAvatarInput(*avatar, h);
        avatarWorkspace = MakeAvatarWorkspace(*avatar);
        output = CreateAvatarOutput(*avatar, 0, h);
        memory = CreateControllerMemory(c, nullptr, set, *set->m_ValueConstant, h);
        workspace = CreateControllerWorkspace(c, true, true, *set, *set->m_ValueConstant, h);
        defaults = CreateValueArray(*set->m_ValueConstant, h);
        AttachControllerRecords(c, *set->m_ValueConstant, *defaults, memory, workspace, *avatarMemory, *input,
                                *avatarWorkspace, *output, h);
    }
    ~ControllerRun() {
        DestroyControllerWorkspace(workspace, heap);
        DestroyAvatarOutput(output, heap);
        DestroyValueArray(defaults, heap);
        DestroyAvatarInput(input, heap);
        DestroyControllerMemory(memory, heap);
        DestroyAvatarMemory(avatarMemory, heap);
        DestroyAvatarWorkspace(avatarWorkspace, heap);
        DestroyAvatarConstant(avatar, heap);
        DestroyAnimationSetMemory(setMemory, heap);
        DestroyClipSetBindings(bindings, heap);
    }
    // The avatar's workspace with the reference human pose a human avatar's holds (this avatar's human has no
    // skeleton, so its own workspace has none).
    AvatarWorkspace* MakeAvatarWorkspace(const AvatarConstant& body) {
        AvatarWorkspace* ws = CreateAvatarWorkspace(body, heap);
        if (ws->m_ReferenceHumanPose == nullptr) {
            ws->m_ReferenceHumanPose = memory::NewRecord<HumanPose>(heap, 16);
            InitHumanPose(*ws->m_ReferenceHumanPose);
        }
        return ws;
    }
    // Evaluates with the scratch of another avatar's workspace (a root-motion chain).
    void UseAvatarWorkspaceOf(const AvatarConstant& body) {
        DestroyAvatarWorkspace(avatarWorkspace, heap);
        avatarWorkspace = MakeAvatarWorkspace(body);
        avatarWorkspace->m_ControllerWorkspace = workspace;
    }
    void Evaluate(float dt, bool rootMotion, bool human = false, const EvaluationConstant* evaluation = nullptr) {
        input->m_DeltaTime = dt;
        EvaluateStateMachines(avatar, *input, *output, *avatarMemory, *avatarWorkspace, &constant, *set);
        EvaluateLayers(constant, *set, evaluation, *input, *output, *avatarMemory, *avatarWorkspace, *setMemory,
                       rootMotion, human);
        // As the animator's write pass ends a frame: the first evaluation ends with the first frame with time.
        avatarMemory->m_FirstEval = avatarMemory->m_FirstEval && dt == 0.0f;
    }
    void Step(float dt, bool rootMotion = false) { Evaluate(dt, rootMotion); }
};

// A small humanoid: root, hips, two legs (upper, lower, foot), spine, chest, head, two arms (upper, lower, hand).
// Every bone below the hips has axes with limits of one radian each way, so muscle values are angles in radians.
struct SmallHumanoid {
    memory::ChainedAllocator arena{16384};
    Skeleton* skeleton;
    SkeletonPose* defaultPose;
    Human human;

    SmallHumanoid(uint32_t axesType = 1) {
        struct Row {
            int parent;
            float x, y, z;
            int bone;
        };
        const Row rows[] = {
            {-1, 0, 0, 0, -1},         {0, 0, 1, 0, kHips},          {1, -0.1f, 0, 0, kLeftUpperLeg},
            {2, 0, -0.45f, 0, kLeftLowerLeg}, {3, 0, -0.45f, 0, kLeftFoot},  {1, 0.1f, 0, 0, kRightUpperLeg},
            {5, 0, -0.45f, 0, kRightLowerLeg}, {6, 0, -0.45f, 0, kRightFoot}, {1, 0, 0.1f, 0, kSpine},
            {8, 0, 0.2f, 0, kChest},   {9, -0.2f, 0.2f, 0, kLeftUpperArm}, {10, -0.3f, 0, 0, kLeftLowerArm},
            {11, -0.25f, 0, 0, kLeftHand}, {9, 0.2f, 0.2f, 0, kRightUpperArm}, {13, 0.3f, 0, 0, kRightLowerArm},
            {14, 0.25f, 0, 0, kRightHand}, {9, 0, 0.3f, 0, kHead}};
        const uint32_t n = sizeof(rows) / sizeof(rows[0]);
        skeleton = CreateSkeleton(n, n, arena);
        defaultPose = CreateSkeletonPose(*skeleton, arena);
        InitHuman(human);
        for (uint32_t i = 0; i < n; ++i) {
            skeleton->m_Node.Get()[i].m_ParentId = rows[i].parent;
            skeleton->m_ID.Get()[i] = 1000 + i;
            (*defaultPose)[i].t = F4(rows[i].x, rows[i].y, rows[i].z, 0);
            if (rows[i].bone > 0) {
                skeleton->m_Node.Get()[i].m_AxesId = static_cast<int32_t>(i);
                Axes& axes = skeleton->m_AxesArray[i];
                axes.m_Limit.m_Min = F4(-1, -1, -1, 0);
                axes.m_Limit.m_Max = F4(1, 1, 1, 0);
                axes.m_Type = axesType;
                axes.m_Length = 0.1f;
            }
            if (rows[i].bone >= 0) human.m_HumanBoneIndex[rows[i].bone] = static_cast<int32_t>(i);
        }
        human.m_Skeleton.Set(skeleton);
        human.m_SkeletonPose.Set(defaultPose);
    }
};

} // namespace animatorfixtures
