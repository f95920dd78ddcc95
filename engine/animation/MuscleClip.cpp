/*
 * Moves a compiled clip between memory and a stream and measures the memory it takes. One Transfer
 * body per record serves reading, writing and the type tree, so the order and names of its calls
 * are the stored layout. ClipMuscleConstant is the root: it transfers its pose and transforms in
 * place and reaches the Clip, the binding table and the arrays through offsets, which the blob
 * helpers handle. MuscleClipByteSize walks the same offsets, so a record or array added to a
 * Transfer has to be counted there too.
 */
#include "engine/animation/MuscleClip.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/animation/kinetra/BlobTransfer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

namespace kinetra {

using namespace blob;

template <class TransferFunction> void HumanGoal::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_X, "m_X");
    transfer.Transfer(m_WeightT, "m_WeightT");
    transfer.Transfer(m_WeightR, "m_WeightR");
}

template <class TransferFunction> void HandPose::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_GrabX, "m_GrabX");
    // The array lies inside the record, so its capacity is fixed at kDoFCount and it takes no
    // block of its own, unlike the blob arrays further down.
    TransferFixedArray(transfer, m_DoFArray, "m_DoFArray");
    transfer.Transfer(m_Override, "m_Override");
    transfer.Transfer(m_CloseOpen, "m_CloseOpen");
    transfer.Transfer(m_InOut, "m_InOut");
    transfer.Transfer(m_Grab, "m_Grab");
}

template <class TransferFunction> void HumanPose::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_RootX, "m_RootX");
    transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
    transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
    TransferFixedArray(transfer, m_GoalArray, "m_GoalArray");
    transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
    transfer.Transfer(m_RightHandPose, "m_RightHandPose");
    TransferFixedArray(transfer, m_DoFArray, "m_DoFArray");
}

template <class TransferFunction> void StreamedClip::Transfer(TransferFunction& transfer) {
    TransferBlobArray(transfer, data, "data");
    transfer.Transfer(curveCount, "curveCount");
}

template <class TransferFunction> void DenseClip::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_FrameCount, "m_FrameCount");
    transfer.Transfer(m_CurveCount, "m_CurveCount");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_BeginTime, "m_BeginTime");
    TransferBlobArray(transfer, m_SampleArray, "m_SampleArray");
}

template <class TransferFunction> void ConstantClip::Transfer(TransferFunction& transfer) {
    TransferBlobArray(transfer, data, "data");
}

template <class TransferFunction> void ValueArrayConstant::Transfer(TransferFunction& transfer) {
    TransferBlobArray(transfer, m_ValueArray, "m_ValueArray");
}

template <class TransferFunction> void Clip::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_StreamedClip, "m_StreamedClip");
    transfer.Transfer(m_DenseClip, "m_DenseClip");
    transfer.Transfer(m_ConstantClip, "m_ConstantClip");
    // The three stores are members of the Clip, but the binding table is a separate record behind
    // an OffsetPtr that may be null, hence the record helper instead of a plain Transfer.
    TransferBlobRecord(transfer, m_Binding, "m_Binding");
}

ClipMuscleConstant::ClipMuscleConstant() {
    // The class gives this array no initialiser, so its entries would be indeterminate without the
    // fill. -1 keeps an unset entry distinct from index 0.
    std::fill(std::begin(m_IndexArray), std::end(m_IndexArray), -1);
}

template <class TransferFunction> void ClipMuscleConstant::Transfer(TransferFunction& transfer) {
    // Version 2 goes with exactly the field order and names below; changing them changes what
    // stored clips mean.
    transfer.SetVersion(2);
    transfer.Transfer(m_DeltaPose, "m_DeltaPose");
    transfer.Transfer(m_StartX, "m_StartX");
    transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
    transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
    transfer.Transfer(m_MotionStartX, "m_MotionStartX");
    transfer.Transfer(m_MotionStopX, "m_MotionStopX");
    transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
    TransferBlobRecord(transfer, m_Clip, "m_Clip");
    transfer.Transfer(m_StartTime, "m_StartTime");
    transfer.Transfer(m_StopTime, "m_StopTime");
    transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
    TransferFixedArray(transfer, m_IndexArray, "m_IndexArray");
    TransferBlobArray(transfer, m_ValueArrayDelta, "m_ValueArrayDelta");
    TransferFlag(transfer, m_Mirror, "m_Mirror");
    TransferFlag(transfer, m_LoopTime, "m_LoopTime");
    TransferFlag(transfer, m_LoopBlend, "m_LoopBlend");
    TransferFlag(transfer, m_LoopBlendOrientation, "m_LoopBlendOrientation");
    TransferFlag(transfer, m_LoopBlendPositionY, "m_LoopBlendPositionY");
    TransferFlag(transfer, m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
    TransferFlag(transfer, m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
    TransferFlag(transfer, m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
    TransferFlag(transfer, m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
    TransferFlag(transfer, m_HeightFromFeet, "m_HeightFromFeet");
    // The flags end the record; aligning after them starts whatever follows at an aligned stream
    // position.
    transfer.Align();
}

// The Transfer bodies live in this source file, so other files can link only against the
// instantiations made here. Records whose Transfer is defined in the header, such as xform or
// ValueDelta, need no entry.
#define TAVRO_INSTANTIATE_BLOB_TRANSFERS(Type)                                                                         \
    template void Type::Transfer(BinaryWriteTransfer&);                                                                \
    template void Type::Transfer(BinaryReadTransfer&);                                                                 \
    template void Type::Transfer(TypeTreeTransfer&);

TAVRO_INSTANTIATE_BLOB_TRANSFERS(HumanGoal)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(HandPose)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(HumanPose)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(StreamedClip)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(DenseClip)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(ConstantClip)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(ValueArrayConstant)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(Clip)
TAVRO_INSTANTIATE_BLOB_TRANSFERS(ClipMuscleConstant)

uint32_t MuscleClipByteSize(const ClipMuscleConstant& muscle) {
    // Summed in 64 bits, so that large arrays cannot wrap the total before it is clamped at the
    // end.
    uint64_t bytes = 0;
    auto add = [&bytes](uint64_t size, uint64_t alignment) {
        // Rounds the running total up to the block's alignment, then adds the block: at 20 bytes,
        // a block of 12 aligned to 8 starts at 24 and ends at 36.
        bytes = (bytes + alignment - 1) / alignment * alignment + size;
    };
    // An empty array adds neither bytes nor alignment padding.
    auto addArray = [&add](const auto& array) {
        using T = std::remove_reference_t<decltype(*array.begin())>;
        if (array.size() != 0)
            add(uint64_t(array.size()) * sizeof(T), alignof(T));
    };
    // The root's size already covers its pose, transforms, index array and offsets, so only what
    // the offsets lead to is added after it. Blocks are added in the order Transfer visits them,
    // because the padding between them depends on that order.
    add(sizeof(ClipMuscleConstant), alignof(ClipMuscleConstant));
    if (const Clip* clip = muscle.m_Clip.Get()) {
        // This includes the headers of the three stores; their elements are added separately.
        add(sizeof(Clip), alignof(Clip));
        addArray(clip->m_StreamedClip.data);
        addArray(clip->m_DenseClip.m_SampleArray);
        addArray(clip->m_ConstantClip.data);
        if (const ValueArrayConstant* binding = clip->m_Binding.Get()) {
            add(sizeof(ValueArrayConstant), alignof(ValueArrayConstant));
            addArray(binding->m_ValueArray);
        }
    }
    // Hangs off the root and not off the Clip, so it is counted even when the clip is null.
    addArray(muscle.m_ValueArrayDelta);
    // The allocator takes a request only with its alignment's slack still free: room for the last one.
    bytes += alignof(ClipMuscleConstant) - 1;
    // Clamped, because a plain cast would wrap: a total of 2^32 + 16 would come out as 16.
    return bytes > UINT32_MAX ? UINT32_MAX : uint32_t(bytes);
}

} // namespace kinetra
