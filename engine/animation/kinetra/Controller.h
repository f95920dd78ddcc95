#pragma once

#include <cstdint>

#include "engine/animation/EvaluationConstant.h"
#include "engine/animation/kinetra/AvatarEvaluation.h"
#include "engine/animation/kinetra/ClipEvaluation.h"
#include "engine/animation/kinetra/Skeleton.h"
#include "engine/animation/kinetra/StateMachine.h"

// A controller: layers over state machines, a parameter table with defaults, and the per-animator records that
// evaluate it. EvaluateController runs one frame: every state machine steps (triggers consumed by finished
// transitions are cleared afterwards), then each layer samples its states' clips, blends them by leaf weight and
// crossfade, and mixes into the output by layer weight, mask and override/additive mode; root motion is blended
// alongside and IntegrateRootMotion applies it. Values are generic: one entry per animated transform channel
// (position, rotation, scale, keyed by path hash) or float property.
namespace kinetra {

struct AvatarConstant;

struct SkeletonMaskElement {
    uint32_t m_PathHash = 0;
    float m_Weight = 0;
};

struct SkeletonMask {
    BlobArray<SkeletonMaskElement> m_Data;
};

constexpr uint32_t kNoStateMachine = 0xFFFFFFFFu;

struct LayerConstant {
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0; // 1 additive
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;
};

struct ControllerConstant {
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;
};

// A layer over state machine stateMachineIndex (kNoStateMachine: a layer that plays nothing) and its motion set;
// the rest as a plain override layer with the IK pass. The caller sets m_Binding and m_DefaultWeight.
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, Allocator& allocator);
// A controller over the given layers and state machines (which it refers to, not copies) and parameter table, its
// leaves numbered as AssignLeafIndexOffsets does.
ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* machines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             Allocator& allocator);

// Checks what the runtime trusts without testing: indices in range, counts that must agree, one motion set per
// synchronised layer, blend trees whose children follow their parents. Returns null when the constant is sound,
// else a short description of the first fault.
const char* ValidateControllerConstant(const ControllerConstant& constant);
// Total number of leaves (clip slots) over every state and motion set, as numbered by m_IndexOffset.
uint32_t CountControllerLeaves(const ControllerConstant& constant);
// Numbers the leaves (the animation set's clip slots) with one running count over the layers in order: a layer
// with a state machine numbers its motion set in every state of that machine, so a machine shared by synchronised
// layers is numbered once per layer, the second layer's numbers after all of the first's. Motion sets no layer
// plays are numbered last, so that every leaf list the state machines fill stays inside the set.
void AssignLeafIndexOffsets(ControllerConstant& constant);

// One clip entry of a clip set: the clip a leaf plays and, per value of the set, the clip curve feeding it.
struct ClipSlot {
    const ClipMuscleConstant* m_Clip = nullptr;
    int32_t m_ClipIndex = -1;         // the clip's position in the controller's clip list (-1: no clip)
    uint32_t m_CurveCount = 0;        // the curves the binding uses (sampled per frame with a hierarchy)
    int16_t* m_PositionMap = nullptr; // per position value: first of the clip's 3 curves, or -1
    int16_t* m_QuaternionMap = nullptr;
    int16_t* m_ScaleMap = nullptr;
    int16_t* m_FloatMap = nullptr;
    int16_t* m_IntMap = nullptr;            // per object-reference value: the clip's curve, or -1
    // The clip's referenced objects (its own mapping, not a copy): a curve's value v picks the instance ID
    // v * the set's object stride bytes in.
    const int32_t* m_ObjectMapping = nullptr;
    // Of our own: the mapping's entry count, and whether every value of the set has a curve here (and none is a
    // reference).
    uint32_t m_ObjectMappingCount = 0;
    bool m_WritesEveryValue = false;
};

// The clips of a controller (one entry per clip of its list) bound to one set of values; the state machines'
// leaves reach their entries through m_LeafEntries. Built by BuildClipSetBindings.
struct AnimationSet {
    uint32_t m_LargestBlend = 2;
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    ClipSlot* m_ClipSlots = nullptr;
    uint32_t m_LeafCount = 0;
    int32_t* m_LeafEntries = nullptr; // per leaf (as the state machines number them): its clip entry, or -1
    uint32_t m_ParameterCount = 0;
    int32_t* m_ParameterMap = nullptr; // per parameter: the entry of m_ValueConstant animating it, or -1
    ValueArrayConstant* m_ValueConstant = nullptr;
    ValueArrayMask** m_LayerMasks = nullptr;
    int32_t m_GravityWeightIndex = -1; // float slot carrying the clips' "GravityWeight" curve, or -1
    int32_t m_ObjectStride = -1;       // bytes per entry of a clip's object mapping
    const ClipMuscleConstant** m_ClipConstants = nullptr; // of our own: per leaf, for the blend trees' durations
};

// The clip entry a leaf plays, -1 for none.
inline int32_t LeafEntry(const AnimationSet& set, uint32_t leaf) {
    return leaf < set.m_LeafCount ? set.m_LeafEntries[leaf] : -1;
}

// An empty set with clipCount clip entries (no clip, clip index -1, no values: BuildClipSetBindings fills them), each
// leaf below clipCount on the entry of its own number and the others on none:
// the largest blend from the controller's blend trees, the layer count, no parameter mapped (-1), a null mask per
// layer, no gravity weight, no object-reference stride (-1).
AnimationSet* CreateAnimationSet(const ControllerConstant& constant, uint32_t clipCount, Allocator& allocator);
void DestroyAnimationSet(AnimationSet* set, Allocator& allocator);
// The clip ID (the name hash of the clip) each leaf names, in leaf order: ids holds CountControllerLeaves entries.
void GetLeafClipIDs(const ControllerConstant& constant, uint32_t* ids);
// Per leaf (as numbered by m_IndexOffset), the clip index its blend-tree node names in the controller's clip list,
// kNoClip when the node names none.
void GetLeafClipIndices(const ControllerConstant& constant, uint32_t* indices);
inline ClipSlots ClipSlotsOf(const AnimationSet& set) {
    return ClipSlots{set.m_ClipConstants, set.m_LeafCount};
}

struct AnimationSetMemory {
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemories = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
    // Every clip's sampling writes its whole row (none is inconsistent or short of constants), so no sample of one
    // leaf is ever read by another: the evaluation may sample into scratch of its own.
    bool m_RowsComplete = false;
};
// One clip memory per slot with a clip and the row they share. bindingMode is the animator's constant-sampling word
// (1 when it writes no constant transform): 1 samples each slot's bound curves, any other value every curve of the
// slot's clip (ClipCurveCount).
AnimationSetMemory* CreateAnimationSetMemory(const AnimationSet& set, uint32_t bindingMode, Allocator& allocator);
void DestroyAnimationSetMemory(AnimationSetMemory* memory, Allocator& allocator);

// A layer's last blended result while it is in a transition: when a new transition interrupts the running one,
// this frozen pose stands in for the source state, so the crossfade starts from what was on screen. The memory
// records refer to their parts by offset, as the constants do: a memory tree copied or moved as a whole stays valid,
// a single record copied out of it does not.
struct BlendingState {
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending; // null without root motion or a human
    OffsetPtr<HumanPose> m_HumanPoseBlending; // null without a human
    float m_BlendFactor = 0;
};

struct ControllerMemory {
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory; // m_StateMachineCount entries
    uint32_t m_LayerCount = 0;
    // The next two have m_LayerCount entries each, null without layers.
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values; // current parameter values
};
// Each layer gets a blending state shaped like the generic values (the frozen pose of interrupted transitions).
// It holds a motion only with a root-motion bone or a human avatar and a human pose only with a human avatar, as
// the workspace does. The animation set is not consulted: the memory is the same whichever clips are bound.
// generic: the animator's generic value constant (its EvaluationConstant's).
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, const AvatarConstant* avatar,
                                         const AnimationSet* set, const ValueArrayConstant& generic,
                                         Allocator& allocator);
// The same with the root-motion and human flags given, for evaluations without an avatar.
ControllerMemory* CreateControllerMemory(const ControllerConstant& constant, bool rootMotion, bool human,
                                         const ValueArrayConstant& generic, Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, Allocator& allocator);
void ResetControllerMemory(const ControllerConstant& constant, ControllerMemory& memory);

// The slots one layer's clips are evaluated into before they are blended. Motions exist with root motion or a
// human avatar, human poses with a human avatar only.
struct BlendSlotSet {
    ValueArray** m_Values = nullptr;
    MotionOutput** m_Motions = nullptr;
    HumanPose** m_HumanPoses = nullptr;
    float* m_Weights = nullptr;
    uint32_t m_SlotCount = 0;
};
// Makes the lists (values and weights zeroed); the caller fills the slots. Destroying frees what the slots hold.
BlendSlotSet* CreateBlendSlotSet(uint32_t slotCount, bool rootMotion, bool human, Allocator& allocator);
void DestroyBlendSlotSet(BlendSlotSet* set, Allocator& allocator);

// One clip a layer evaluated this frame: the clip's place in the controller's clip list, the layer, its weight, the
// clip times of the state's previous and current time, and whether it played in reverse.
struct ClipInfoRecord {
    int32_t m_ClipIndex = -1;
    int32_t m_LayerIndex = -1;
    float m_Weight = 0;
    float m_PreviousTime = 0;
    float m_Time = 0;
    bool m_Reverse = false;
};

struct ControllerWorkspace {
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    uint32_t m_StateMachineCount = 0;
    // Per motion set of the state machine in hand (the largest count of all machines; null when that is 0).
    float* m_MotionSetWeights = nullptr;
    uint32_t m_MotionSetWeightCount = 0;
    BlendSlotSet* m_BlendSlots = nullptr;
    // The layer in hand: its blended values, motion (root motion or human) and human pose (human).
    ValueArray* m_LayerValues = nullptr;
    MotionOutput* m_LayerMotion = nullptr;
    HumanPose* m_LayerHumanPose = nullptr;
    // The clips evaluated this frame, at most the largest blend per layer.
    uint32_t m_ClipInfoCount = 0;
    uint32_t m_ClipInfoCapacity = 0;
    ClipInfoRecord* m_ClipInfos = nullptr;
    // The values of the clip in hand at its start and stop (loop blend), re-expressed like the clip's values.
    ValueArray* m_StartValues = nullptr;
    ValueArray* m_StopValues = nullptr;
    ValueArrayMask* m_ClipMask = nullptr;  // what the clip in hand wrote
    ValueArrayMask* m_LayerMask = nullptr; // what the layer wrote
    ValueArrayMask* m_Unwritten = nullptr; // values no layer wrote yet
    // Per bool or trigger parameter: cleared after the state machines ran (null without such parameters).
    bool* m_TriggerMask = nullptr;
    uint32_t m_TriggerCount = 0;
    // Set by the driver: the write pass runs the IK pass, and the write-back into the hierarchy is due.
    bool m_IKRequested = false;
    bool m_WriteBackRequested = false;

    // Scratch of our own beyond the records above.
    const MotionOutput** m_BlendMotionInputs = nullptr;
    const HumanPose** m_BlendHumanInputs = nullptr;
    // The layer pass's root-motion and human flags (its caller's, kept only where the records for them exist), set
    // for the blends it evaluates.
    bool m_PassRootMotion = false;
    bool m_PassHuman = false;
};
// The avatar decides the shape: motions with a root-motion bone or a human avatar, human poses with a human one.
// The set gives the slot count and leaf capacity; the value arrays and masks are shaped by generic, the animator's
// generic value constant.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, const AvatarConstant* avatar,
                                               const AnimationSet& set, const ValueArrayConstant& generic,
                                               Allocator& allocator);
// The same with the root-motion and human flags given, for evaluations without an avatar.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, bool rootMotion, bool human,
                                               const AnimationSet& set, const ValueArrayConstant& generic,
                                               Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, Allocator& allocator);

// What the binder attaches to an avatar's records once the controller is bound: the controller memory to the
// avatar memory, the workspace to the avatar workspace, one goto-state request per layer to the input (zeroed),
// and to the output the generic values (shaped by values, the generic value constant) and the defaults under them
// (borrowed: the animator's are its EvaluationConstant').
void AttachControllerRecords(const ControllerConstant& constant, const ValueArrayConstant& values,
                             ValueArray& defaults, ControllerMemory* memory,
                             ControllerWorkspace* workspace, AvatarMemory& avatarMemory, AvatarInput& input,
                             AvatarWorkspace& avatarWorkspace, AvatarOutput& output, Allocator& allocator);
// Its last two parts, for a binder that attaches the rest itself: the output's generic values over the borrowed
// defaults, and the zeroed goto-state requests, one per layer (none without layers).
void CreateOutputValues(const ValueArrayConstant& values, ValueArray& defaults, AvatarOutput& output,
                        Allocator& allocator);
void CreateGotoStateRequests(const ControllerConstant& constant, AvatarInput& input, Allocator& allocator);

// One clip's samples (the row SampleClip wrote for the slot's clip) into values through the slot's maps, marking in
// written what it wrote: positions with w 0, scales with w 1, rotations as sampled (a zero one the identity), an
// object reference picked from the slot's object list by the truncated curve value (stride: the set's
// m_ObjectStride). Every value the clip does not write, and a reference whose curve value is outside the list,
// takes its entry of defaults, unmarked. Bools are not touched.
void ValuesFromClip(const ValueArray& defaults, const ClipSlot& slot, const float* samples, uint32_t stride,
                    ValueArray& values, ValueArrayMask& written);

// The clip's start and stop values (its m_ValueArrayDelta) of the values written marks, through the slot's maps:
// positions and scales with w 0. Values not marked, and values whose entries the list lacks, take values' entry
// at both ends. Ints are not handled.
void ClipStartStopValues(const ClipMuscleConstant& clip, const ClipSlot& slot, const ValueArrayMask& written,
                         const ValueArray& values, ValueArray& start, ValueArray& stop);

// Which state output of a layer's state machine a blend plays.
constexpr uint32_t kNextState = 0;
constexpr uint32_t kCurrentState = 1;

// One state's clips for layer layerIndex (the layer pass calls it once or twice per layer): every leaf of the
// selected state's leaf list for the layer's motion set (selector kCurrentState or kNextState) whose slot plays a
// clip is timed, sampled, spread over the generic values (the evaluation constant's defaults where it has no
// curve), given its root motion and human pose, and put into the blend slot at slotCount, which then moves on;
// its slot weight is its leaf weight times blendWeight, and a clip info record is appended for it. A layer without
// a state machine, or an empty list, adds nothing; the slots and records stop at their capacity. outputOwner (the
// AvatarOutput for layer 0, else null): the first clip writes straight into the output's values instead of slot
// 0's. The controller, the animation set and the defaults are the evaluation constant's; the controller workspace
// is the avatar workspace's, with the layer pass's root-motion and human flags. input is not consulted.
void EvaluateBlend(const EvaluationConstant& evaluation, const AvatarInput& input, uint32_t layerIndex, bool additive,
                   uint32_t selector, uint32_t& slotCount, AvatarWorkspace& avatarWorkspace,
                   AvatarOutput* outputOwner, AnimationSetMemory& setMemory, float* slotWeights, float blendWeight);

// The evaluation of one animator reads its EvaluationConstant (made when the animator binds its targets): the
// values posing each avatar-skeleton node (three slots per node: position, rotation, scale; -1: not animated), per
// layer whether it contributes root motion above layer 0, and whether a generic avatar's root-motion chain can be
// re-expressed (the clips' values then keep the root-motion node in place under the clip's motion).

// Whether the root-motion chain of an avatar can be re-expressed: a generic avatar whose root-motion skeleton is
// mapped onto the avatar skeleton and whose parents can be walked.
bool HasRootMotionChain(const AvatarConstant& avatar);

// The skeleton's nodes from firstNode on from the values by the binding table (three value indices per node: T, Q,
// S), a component without a value taking the default pose's. A node whose entry in reverseIndices (one per node;
// may be null) is not -1 belongs to the human skeleton and is left alone.
void SkeletonPoseFromValues(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                            const int32_t* bindings, SkeletonPose& pose, const int32_t* reverseIndices,
                            uint32_t firstNode);
// The other way: each bound component's value from the pose.
void ValuesFromSkeletonPose(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* bindings,
                            ValueArray& values);
// Re-expresses the root-motion node of a generic avatar under root: the chain's local pose is read from the values
// (the avatar's skeleton pose where a component is not animated), its root set to root, and the node given the
// local transform that keeps its global one; the chain's values are written back. With root at identity the values
// stay as they were. Chain nodes missing from the avatar skeleton take the root-motion skeleton's pose and are not
// written.
void ApplyRootMotionToChain(const EvaluationConstant& evaluation, const xform& root, ValueArray& values,
                            SkeletonPose& chainLocal, SkeletonPose& chainGlobal);
// The same for a clip's start values (under its motion start), stop values (motion stop) and values (its motion),
// with the avatar workspace's chain poses as scratch.
void ApplyRootMotionToValues(const EvaluationConstant& evaluation, const MotionOutput& motion, ValueArray& values,
                             ControllerWorkspace& workspace, AvatarWorkspace& avatarWorkspace);

// The state-machine pass of a frame: every state machine steps by input.m_DeltaTime (goto requests from the input,
// each driven by the layer owning its motion set 0, synchronised layers weighting the timing when marked to); the
// triggers finished transitions consumed are then cleared, and the avatar workspace's m_FeetIK tells whether any
// evaluated state asks for IK on the feet. A null controller does nothing. avatar and output are not consulted.
void EvaluateStateMachines(const AvatarConstant* avatar, const AvatarInput& input, AvatarOutput& output,
                           AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller,
                           const AnimationSet& set);
// Parameters driven by curves take their animated values: the set's parameter map names, per parameter of the
// controller, the entry of the set's value constant that animates it; values move only between entries of one type.
void CopyCurveDrivenParameters(const AnimationSet& set, const ValueArray& values, const ControllerConstant& constant,
                               ValueArray& parameters);
// The layer pass, after the state machines: each layer samples its states' clips (or the frozen pose of an
// interrupted transition), blends them and mixes into the output by weight, mask and override/additive mode; then
// unwritten values take their defaults and curve-driven parameters their values (a controller memory without
// state machines leaves the output values as they were, unfilled). rootMotion: the avatar has a
// root-motion node, so clips' motion curves feed the output's m_Motion. human: the avatar is human, so clips'
// muscle curves feed the output's human poses (layers mixed under their body masks, the base pose taking layer 0
// and the layers whose mask holds the root) and their root motion m_Motion (from the motion curves, else from the
// body root), corrected so the pivot between the feet stays in place. evaluation (optional): the per-layer
// root-motion flags qualify rootMotion for layers above 0, a generic avatar's root-motion chain is re-expressed in
// each clip's values, and the avatar's human decides which hands a layer above 0 moves; without it every layer
// contributes.
void EvaluateLayers(const ControllerConstant& constant, const AnimationSet& set,
                    const EvaluationConstant* evaluation, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, AnimationSetMemory& setMemory, bool rootMotion,
                    bool human);
// Layer 0 copies its motion into the output; a layer above it with a positive weight adds (additive) or overrides.
void MixLayerMotion(const MotionOutput& layerMotion, uint32_t layerIndex, float weight, bool additive,
                    MotionOutput& output, bool rootMotion, bool human, const HumanPoseMask& mask);
// Layer 0 copies its pose under its body mask into both output poses. A layer above it with a positive weight adds
// or overrides under its mask, the finger muscles only of the hands the human has, and into the base pose too when
// its mask holds the root.
void MixLayerHumanPose(const Human* human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                       uint32_t layerIndex, float weight, bool additive, HumanPose& output, HumanPose& baseOutput);
// Applies the frame's root motion (the output's m_DX, its travel scaled by a human's m_Scale) to the avatar
// memory's m_AvatarX: t + rotate(q, s * dx.t), q * dx.q, s * dx.s. Only for a human avatar or one with a
// root-motion bone. input is not consulted.
void IntegrateRootMotion(const AvatarConstant& avatar, const AvatarInput& input, const AvatarOutput& output,
                         AvatarMemory& memory);

} // namespace kinetra
