/*
 * Defines the stream layout of the avatar and controller constants, one TransferRecord body per
 * record type. Each body serves reading, writing and type tree building alike, so the order of its
 * calls is the binary layout and its strings are the field names. A transfer reaches a body
 * through the record's SerializeTraits, and nested records and arrays go through the blob helpers,
 * which lead back to the traits of their elements. The functions at the end are the entry points
 * for other code. Reordering, adding or dropping a call changes the format for data already
 * stored.
 */
#include "engine/animation/animator/ConstantTransfer.h"

#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/BlobTransfer.h"
#include "engine/animation/kinetra/Controller.h"

namespace kinetra {

constexpr int32_t kVector2fNodeFlag = 0x200000;

// The record bodies, in stream order. Each record type gets its serialize traits below, with the fewest bytes it
// takes in a stream, so that counts are checked before anything is allocated.
template <class TF> void TransferRecord(TF& t, Node& r) {
    t.Transfer(r.m_ParentId, "m_ParentId");
    t.Transfer(r.m_AxesId, "m_AxesId");
}
template <class TF> void TransferRecord(TF& t, Limit& r) {
    t.Transfer(r.m_Min, "m_Min");
    t.Transfer(r.m_Max, "m_Max");
}
template <class TF> void TransferRecord(TF& t, Axes& r) {
    t.Transfer(r.m_PreQ, "m_PreQ");
    t.Transfer(r.m_PostQ, "m_PostQ");
    t.Transfer(r.m_Sgn, "m_Sgn");
    t.Transfer(r.m_Limit, "m_Limit");
    t.Transfer(r.m_Length, "m_Length");
    t.Transfer(r.m_Type, "m_Type");
}
// The records declared without a body here are defined after the traits. The declarations must
// still come first: the traits make a qualified call to kinetra::TransferRecord, and such a call
// finds just the overloads declared before it, not later ones.
template <class TF> void TransferRecord(TF& t, Skeleton& r);
template <class TF> void TransferRecord(TF& t, SkeletonPose& r);
template <class TF> void TransferRecord(TF& t, Hand& r);
template <class TF> void TransferRecord(TF& t, Handle& r) {
    t.Transfer(r.m_X, "m_X");
    t.Transfer(r.m_ParentHumanIndex, "m_ParentHumanIndex");
    t.Transfer(r.m_ID, "m_ID");
}
// The limits do not pair up: X has a minimum and a maximum, Y and Z have a maximum alone.
template <class TF> void TransferRecord(TF& t, HumanCollider& r) {
    t.Transfer(r.m_X, "m_X");
    t.Transfer(r.m_Type, "m_Type");
    t.Transfer(r.m_XMotionType, "m_XMotionType");
    t.Transfer(r.m_YMotionType, "m_YMotionType");
    t.Transfer(r.m_ZMotionType, "m_ZMotionType");
    t.Transfer(r.m_MinLimitX, "m_MinLimitX");
    t.Transfer(r.m_MaxLimitX, "m_MaxLimitX");
    t.Transfer(r.m_MaxLimitY, "m_MaxLimitY");
    t.Transfer(r.m_MaxLimitZ, "m_MaxLimitZ");
}
template <class TF> void TransferRecord(TF& t, Human& r);
template <class TF> void TransferRecord(TF& t, AvatarConstant& r);
// The stored field names have no m_ prefix here, matching the members.
template <class TF> void TransferRecord(TF& t, HumanPoseMask& r) {
    t.Transfer(r.word0, "word0");
    t.Transfer(r.word1, "word1");
}
template <class TF> void TransferRecord(TF& t, SkeletonMaskElement& r) {
    t.Transfer(r.m_PathHash, "m_PathHash");
    t.Transfer(r.m_Weight, "m_Weight");
}
template <class TF> void TransferRecord(TF& t, SkeletonMask& r);
template <class TF> void TransferRecord(TF& t, LayerConstant& r);
template <class TF> void TransferRecord(TF& t, ConditionConstant& r) {
    t.Transfer(r.m_ConditionMode, "m_ConditionMode");
    t.Transfer(r.m_EventID, "m_EventID");
    t.Transfer(r.m_EventThreshold, "m_EventThreshold");
    t.Transfer(r.m_ExitTime, "m_ExitTime");
}
template <class TF> void TransferRecord(TF& t, TransitionConstant& r);
template <class TF> void TransferRecord(TF& t, LeafInfoConstant& r);
// The flag affects the type tree alone. For the binary transfers the branch is dropped at compile
// time, and the record is just x followed by y.
template <class TF> void TransferRecord(TF& t, Float2& r) {
    // Stored type trees mark two-float vectors (the flag is inherited by x and y as with any node flag).
    if constexpr (TF::IsTypeTreeTransfer())
        t.GetActiveNode()->m_MetaFlags |= kVector2fNodeFlag;
    t.Transfer(r.x, "x");
    t.Transfer(r.y, "y");
}
template <class TF> void TransferRecord(TF& t, MotionNeighborList& r);
template <class TF> void TransferRecord(TF& t, Blend1dDataConstant& r);
template <class TF> void TransferRecord(TF& t, Blend2dDataConstant& r);
template <class TF> void TransferRecord(TF& t, BlendTreeNodeConstant& r);
template <class TF> void TransferRecord(TF& t, BlendTreeConstant& r);
template <class TF> void TransferRecord(TF& t, StateConstant& r);
template <class TF> void TransferRecord(TF& t, StateMachineConstant& r);
template <class TF> void TransferRecord(TF& t, ValueArray& r);
template <class TF> void TransferRecord(TF& t, ControllerConstant& r);

} // namespace kinetra

// Ties a record type to its body. Name is the type name reported for the record and may differ
// from the C++ one, as with HumanCollider and "Collider". Minimum must be a true lower bound: a
// value above the real size would make valid arrays look too long for the data left, while a lower
// one merely weakens the check. A record that gains an object reference can no longer keep
// kMightContainPPtr false.
#define TAVRO_KINETRA_RECORD_TRAITS(Type, Name, Minimum)                                                               \
    template <> struct SerializeTraits<kinetra::Type> {                                                                \
        static const char* GetTypeString() { return Name; }                                                            \
        template <class TF> static void Transfer(kinetra::Type& data, TF& transfer) {                                  \
            kinetra::TransferRecord(transfer, data);                                                                   \
        }                                                                                                              \
        static constexpr bool kIsBasicType = false;                                                                    \
        static constexpr bool kMightContainPPtr = false;                                                               \
        static constexpr uint64_t kMinimumBinarySize = Minimum;                                                        \
    };

// The minimum counts an empty array as its 4-byte count alone: Skeleton has three arrays, hence
// 12, and ValueArray has six, hence 24. As an example of the check these sizes allow, 13 Node
// records need at least 13 * 8 = 104 bytes, so a count of 13 cannot be right with 100 bytes left.
// A field added to a record may raise its minimum, and one removed must lower it.
TAVRO_KINETRA_RECORD_TRAITS(Node, "Node", 8)
TAVRO_KINETRA_RECORD_TRAITS(Limit, "Limit", 32)
TAVRO_KINETRA_RECORD_TRAITS(Axes, "Axes", 88)
TAVRO_KINETRA_RECORD_TRAITS(Skeleton, "Skeleton", 12)
TAVRO_KINETRA_RECORD_TRAITS(SkeletonPose, "SkeletonPose", 4)
TAVRO_KINETRA_RECORD_TRAITS(Hand, "Hand", 4)
TAVRO_KINETRA_RECORD_TRAITS(Handle, "Handle", 56)
TAVRO_KINETRA_RECORD_TRAITS(HumanCollider, "Collider", 80)
TAVRO_KINETRA_RECORD_TRAITS(Human, "Human", 48)
TAVRO_KINETRA_RECORD_TRAITS(AvatarConstant, "AvatarConstant", 48)
TAVRO_KINETRA_RECORD_TRAITS(HumanPoseMask, "HumanPoseMask", 8)
TAVRO_KINETRA_RECORD_TRAITS(SkeletonMaskElement, "SkeletonMaskElement", 8)
TAVRO_KINETRA_RECORD_TRAITS(SkeletonMask, "SkeletonMask", 4)
TAVRO_KINETRA_RECORD_TRAITS(LayerConstant, "LayerConstant", 28)
TAVRO_KINETRA_RECORD_TRAITS(ConditionConstant, "ConditionConstant", 16)
TAVRO_KINETRA_RECORD_TRAITS(TransitionConstant, "TransitionConstant", 24)
TAVRO_KINETRA_RECORD_TRAITS(LeafInfoConstant, "LeafInfoConstant", 8)
TAVRO_KINETRA_RECORD_TRAITS(Float2, "Vector2f", 8)
TAVRO_KINETRA_RECORD_TRAITS(MotionNeighborList, "MotionNeighborList", 4)
// The one-dimensional record's node carries the two-dimensional record's type name in stored data.
TAVRO_KINETRA_RECORD_TRAITS(Blend1dDataConstant, "Blend2dDataConstant", 4)
TAVRO_KINETRA_RECORD_TRAITS(Blend2dDataConstant, "Blend2dDataConstant", 20)
TAVRO_KINETRA_RECORD_TRAITS(BlendTreeNodeConstant, "BlendTreeNodeConstant", 36)
TAVRO_KINETRA_RECORD_TRAITS(BlendTreeConstant, "BlendTreeConstant", 4)
TAVRO_KINETRA_RECORD_TRAITS(StateConstant, "StateConstant", 36)
TAVRO_KINETRA_RECORD_TRAITS(StateMachineConstant, "StateMachineConstant", 16)
TAVRO_KINETRA_RECORD_TRAITS(ValueArray, "ValueArray", 24)
TAVRO_KINETRA_RECORD_TRAITS(ControllerConstant, "ControllerConstant", 16)
#undef TAVRO_KINETRA_RECORD_TRAITS

namespace kinetra {

using namespace blob;

namespace {

// A count and a self-relative array that are separate members (value-array slots, the skeleton's shared count).
template <class TF, class T> void TransferSlot(TF& t, uint32_t& count, OffsetPtr<T>& data, const char* name) {
    // The helper expects a BlobArray, so a temporary one borrows the count and the storage for the
    // call. No elements are copied.
    BlobArray<T> view;
    view.m_Count = count;
    // The pointer is stored relative to its own address, so it has to go through Get and Set. The
    // raw offset copied into another object would point somewhere else.
    view.m_Data.Set(data.Get());
    TransferBlobArray(t, view, name);
    // A read may have given the view another count and new storage, so both go back to the record.
    // The other transfers leave the record's members as they were.
    if constexpr (TF::IsReading()) {
        count = view.m_Count;
        data.Set(view.m_Data.Get());
    }
}

} // namespace

template <class TF> void TransferRecord(TF& t, Skeleton& r) {
    // One count is shared by the nodes and the IDs: the stream repeats it, and a reader takes the smaller.
    uint32_t nodes = r.m_Count, ids = r.m_Count;
    // Each array gets its own copy of the count. Passing r.m_Count to both calls would let the
    // second read overwrite the first count, and the smaller could no longer be found.
    TransferSlot(t, nodes, r.m_Node, "m_Node");
    TransferSlot(t, ids, r.m_ID, "m_ID");
    // With 60 nodes and 58 IDs read, the count becomes 58, so an index below m_Count is valid in
    // both arrays. The elements beyond it stay in storage, unused.
    if constexpr (TF::IsReading()) r.m_Count = nodes < ids ? nodes : ids;
    TransferBlobArray(t, r.m_AxesArray, "m_AxesArray");
}

// The pose carries its own count, which is not compared with any skeleton's here.
template <class TF> void TransferRecord(TF& t, SkeletonPose& r) { TransferSlot(t, r.m_Count, r.m_X, "m_X"); }

template <class TF> void TransferRecord(TF& t, Hand& r) {
    TransferFixedArray(t, r.m_HandBoneIndex, "m_HandBoneIndex");
}

// The skeleton, its pose and both hands are separate records reached through blob pointers, while
// the fixed arrays and scalars belong to this record. The hands are transferred whatever
// m_HasLeftHand and m_HasRightHand say, so the layout does not depend on the flags that follow
// much later.
template <class TF> void TransferRecord(TF& t, Human& r) {
    t.Transfer(r.m_RootX, "m_RootX");
    TransferBlobRecord(t, r.m_Skeleton, "m_Skeleton");
    TransferBlobRecord(t, r.m_SkeletonPose, "m_SkeletonPose");
    TransferBlobRecord(t, r.m_LeftHand, "m_LeftHand");
    TransferBlobRecord(t, r.m_RightHand, "m_RightHand");
    TransferBlobArray(t, r.m_Handles, "m_Handles");
    TransferBlobArray(t, r.m_ColliderArray, "m_ColliderArray");
    TransferFixedArray(t, r.m_HumanBoneIndex, "m_HumanBoneIndex");
    TransferFixedArray(t, r.m_HumanBoneMass, "m_HumanBoneMass");
    TransferFixedArray(t, r.m_ColliderIndex, "m_ColliderIndex");
    t.Transfer(r.m_Scale, "m_Scale");
    t.Transfer(r.m_ArmTwist, "m_ArmTwist");
    t.Transfer(r.m_ForeArmTwist, "m_ForeArmTwist");
    t.Transfer(r.m_UpperLegTwist, "m_UpperLegTwist");
    t.Transfer(r.m_LegTwist, "m_LegTwist");
    t.Transfer(r.m_ArmStretch, "m_ArmStretch");
    t.Transfer(r.m_LegStretch, "m_LegStretch");
    t.Transfer(r.m_FeetSpacing, "m_FeetSpacing");
    t.Transfer(r.m_HasLeftHand, "m_HasLeftHand");
    t.Transfer(r.m_HasRightHand, "m_HasRightHand");
    // Brings the stream back to its alignment boundary after the closing flags, so that what
    // follows this record starts where a reader expects it.
    t.Align();
}

template <class TF> void TransferRecord(TF& t, AvatarConstant& r) {
    // The version is declared before the fields. Nothing in this body branches on it, so one
    // layout is read and written; a layout change has to deal with older data explicitly.
    t.SetVersion(3);
    TransferBlobRecord(t, r.m_AvatarSkeleton, "m_AvatarSkeleton");
    TransferBlobRecord(t, r.m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
    TransferBlobRecord(t, r.m_DefaultPose, "m_DefaultPose");
    TransferBlobArray(t, r.m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
    TransferBlobRecord(t, r.m_Human, "m_Human");
    // The length is taken as stored, even when it differs from the human skeleton's node count.
    // For a human avatar, Avatar::CheckConsistency later rebuilds an array of the wrong length
    // from the node IDs.
    TransferBlobArray(t, r.m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
    TransferBlobArray(t, r.m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray");
    t.Transfer(r.m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    t.Transfer(r.m_RootMotionBoneX, "m_RootMotionBoneX");
    TransferBlobRecord(t, r.m_RootMotionSkeleton, "m_RootMotionSkeleton");
    TransferBlobRecord(t, r.m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
    TransferBlobArray(t, r.m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray");
    t.Align();
}

template <class TF> void TransferRecord(TF& t, SkeletonMask& r) { TransferBlobArray(t, r.m_Data, "m_Data"); }

template <class TF> void TransferRecord(TF& t, LayerConstant& r) {
    t.Transfer(r.m_StateMachineIndex, "m_StateMachineIndex");
    t.Transfer(r.m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
    t.Transfer(r.m_BodyMask, "m_BodyMask");
    TransferBlobRecord(t, r.m_SkeletonMask, "m_SkeletonMask");
    t.Transfer(r.m_Binding, "m_Binding");
    // The cast is part of the field name, not code. Tidying the string would rename the field in
    // type trees.
    t.Transfer(r.m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
    t.Transfer(r.m_DefaultWeight, "m_DefaultWeight");
    t.Transfer(r.m_IKPass, "m_IKPass");
    t.Transfer(r.m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
    t.Align();
}

// The conditions come first, then the scalar fields, then the two flags with their padding. The
// destination is stored as a plain value, and no check against the number of states is made here.
template <class TF> void TransferRecord(TF& t, TransitionConstant& r) {
    TransferBlobRefArray(t, r.m_ConditionConstantArray, "m_ConditionConstantArray");
    t.Transfer(r.m_DestinationState, "m_DestinationState");
    t.Transfer(r.m_ID, "m_ID");
    t.Transfer(r.m_UserID, "m_UserID");
    t.Transfer(r.m_TransitionDuration, "m_TransitionDuration");
    t.Transfer(r.m_TransitionOffset, "m_TransitionOffset");
    t.Transfer(r.m_Atomic, "m_Atomic");
    t.Transfer(r.m_CanTransitionToSelf, "m_CanTransitionToSelf");
    t.Align();
}

template <class TF> void TransferRecord(TF& t, LeafInfoConstant& r) {
    TransferBlobArray(t, r.m_IDArray, "m_IDArray");
    t.Transfer(r.m_IndexOffset, "m_IndexOffset");
}

template <class TF> void TransferRecord(TF& t, MotionNeighborList& r) {
    TransferBlobArray(t, r.m_NeighborArray, "m_NeighborArray");
}

template <class TF> void TransferRecord(TF& t, Blend1dDataConstant& r) {
    TransferBlobArray(t, r.m_ChildThresholdArray, "m_ChildThresholdArray");
}

// Five arrays, each with its own count, which gives the minimum of 5 * 4 = 20 bytes. Nothing here
// makes the counts agree, so code that walks several of these arrays with one index depends on a
// check made elsewhere.
template <class TF> void TransferRecord(TF& t, Blend2dDataConstant& r) {
    TransferBlobArray(t, r.m_ChildPositionArray, "m_ChildPositionArray");
    TransferBlobArray(t, r.m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
    TransferBlobArray(t, r.m_ChildPairVectorArray, "m_ChildPairVectorArray");
    TransferBlobArray(t, r.m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
    TransferBlobArray(t, r.m_ChildNeighborListArray, "m_ChildNeighborListArray");
}

template <class TF> void TransferRecord(TF& t, BlendTreeNodeConstant& r) {
    t.SetVersion(2);
    t.Transfer(r.m_BlendType, "m_BlendType");
    t.Transfer(r.m_BlendEventID, "m_BlendEventID");
    t.Transfer(r.m_BlendEventYID, "m_BlendEventYID");
    TransferBlobArray(t, r.m_ChildIndices, "m_ChildIndices");
    // Both blend records are transferred whatever m_BlendType holds. The layout is therefore the
    // same for every node, and a reader need not look at the type to find m_ClipID.
    TransferBlobRecord(t, r.m_Blend1dData, "m_Blend1dData");
    TransferBlobRecord(t, r.m_Blend2dData, "m_Blend2dData");
    t.Transfer(r.m_ClipID, "m_ClipID");
    t.Transfer(r.m_ClipIndex, "m_ClipIndex");
    t.Transfer(r.m_Duration, "m_Duration");
    t.Transfer(r.m_CycleOffset, "m_CycleOffset");
    t.Transfer(r.m_Mirror, "m_Mirror");
    t.Align();
}

template <class TF> void TransferRecord(TF& t, BlendTreeConstant& r) {
    TransferBlobRefArray(t, r.m_NodeArray, "m_NodeArray");
}

// This is where the nesting is deepest: a state leads to its transitions and their conditions, and
// to its blend trees and their nodes. The arrays are transferred in full before m_NameID, so a
// wrong count in any of them shifts all the fields after it.
template <class TF> void TransferRecord(TF& t, StateConstant& r) {
    TransferBlobRefArray(t, r.m_TransitionConstantArray, "m_TransitionConstantArray");
    TransferBlobArray(t, r.m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray");
    TransferBlobArray(t, r.m_LeafInfoArray, "m_LeafInfoArray");
    TransferBlobRefArray(t, r.m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
    t.Transfer(r.m_NameID, "m_NameID");
    t.Transfer(r.m_PathID, "m_PathID");
    t.Transfer(r.m_TagID, "m_TagID");
    t.Transfer(r.m_Speed, "m_Speed");
    t.Transfer(r.m_CycleOffset, "m_CycleOffset");
    t.Transfer(r.m_IKOnFeet, "m_IKOnFeet");
    t.Transfer(r.m_Loop, "m_Loop");
    t.Transfer(r.m_Mirror, "m_Mirror");
    t.Align();
}

// Unlike the state record, this one has no flags at the end and needs no Align. A small field
// added here would need one.
template <class TF> void TransferRecord(TF& t, StateMachineConstant& r) {
    TransferBlobRefArray(t, r.m_StateConstantArray, "m_StateConstantArray");
    TransferBlobRefArray(t, r.m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
    t.Transfer(r.m_DefaultState, "m_DefaultState");
    t.Transfer(r.m_MotionSetCount, "m_MotionSetCount");
}

template <class TF> void TransferRecord(TF& t, ValueArray& r) {
    TransferSlot(t, r.m_BoolCount, r.m_BoolValues, "m_BoolValues");
    // The bool values can end at any offset, so the padding belongs here, ahead of the int count.
    // Moving it would shift the five slots that follow.
    t.Align();
    TransferSlot(t, r.m_IntCount, r.m_IntValues, "m_IntValues");
    TransferSlot(t, r.m_FloatCount, r.m_FloatValues, "m_FloatValues");
    TransferSlot(t, r.m_PositionCount, r.m_PositionValues, "m_PositionValues");
    TransferSlot(t, r.m_QuaternionCount, r.m_QuaternionValues, "m_QuaternionValues");
    TransferSlot(t, r.m_ScaleCount, r.m_ScaleValues, "m_ScaleValues");
}

// The layers precede the state machines they refer to by index, so those indices cannot be checked
// while the layers are read. No check follows at the end of this body either.
template <class TF> void TransferRecord(TF& t, ControllerConstant& r) {
    TransferBlobRefArray(t, r.m_LayerArray, "m_LayerArray");
    TransferBlobRefArray(t, r.m_StateMachineArray, "m_StateMachineArray");
    TransferBlobRecord(t, r.m_Values, "m_Values");
    TransferBlobRecord(t, r.m_DefaultValues, "m_DefaultValues");
}

} // namespace kinetra

// Before this call Avatar::Transfer puts its arena in the transfer's user data, and a new caller
// must do likewise, as nested arrays take their storage from there. No result is returned:
// Avatar::Transfer afterwards asks the reader whether it ran out of bounds and validates the
// constant.
void TransferAvatarConstant(BinaryReadTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name) {
    transfer.Transfer(avatar, name);
}
// The constant is taken by non-const reference because the same body also fills it when reading.
void TransferAvatarConstant(BinaryWriteTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name) {
    transfer.Transfer(avatar, name);
}
// The tree describes fields and not values, so Avatar::Transfer passes a default-constructed
// constant here.
void TransferAvatarConstant(TypeTreeTransfer& transfer, kinetra::AvatarConstant& avatar, const char* name) {
    transfer.Transfer(avatar, name);
}
// The controller takes the same route as the avatar: Transfer looks up the traits of
// ControllerConstant, which call its TransferRecord. These plain overloads let callers do without
// the traits and templates, which are defined in this source file; another kind of transfer needs
// an overload of its own.
void TransferControllerConstant(BinaryReadTransfer& transfer, kinetra::ControllerConstant& c, const char* name) {
    transfer.Transfer(c, name);
}
void TransferControllerConstant(BinaryWriteTransfer& transfer, kinetra::ControllerConstant& c, const char* name) {
    transfer.Transfer(c, name);
}
void TransferControllerConstant(TypeTreeTransfer& transfer, kinetra::ControllerConstant& c, const char* name) {
    transfer.Transfer(c, name);
}
