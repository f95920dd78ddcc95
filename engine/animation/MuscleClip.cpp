#include "engine/animation/MuscleClip.h"

#include <algorithm>
#include <new>

#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

namespace kinetra {

namespace {

memory::Allocator* BlobAllocatorOf(const TransferBase& transfer) {
    return static_cast<memory::Allocator*>(transfer.GetUserData());
}

template <class T> constexpr uint64_t BlobElementMinimum() {
    if constexpr (SerializeTraits<T>::kIsBasicType)
        return sizeof(T);
    else if constexpr (SerializeTraits<T>::kMinimumBinarySize > 0)
        return SerializeTraits<T>::kMinimumBinarySize;
    else
        return sizeof(T); // every blob record is plain floats and words, as wide in the stream as in memory
}

// Reads a stored element count and checks the stream holds that many elements; a negative or impossible count
// marks the reader out of bounds and answers -1.
template <class T> int64_t ReadCheckedCount(BinaryReadTransfer& transfer) {
    int32_t count = 0;
    transfer.Transfer(count, "size");
    CachedStreamReader& reader = transfer.GetCachedReader();
    if (count < 0) {
        reader.CheckRemaining(UINT64_MAX);
        return -1;
    }
    if (!reader.CheckRemaining(uint64_t(count) * BlobElementMinimum<T>()))
        return -1;
    return count;
}

template <class T> void ReadBlobElements(BinaryReadTransfer& transfer, T* elements, uint32_t count) {
    if constexpr (SerializeTraits<T>::kIsBasicType) {
        transfer.ReadDirect(elements, size_t(count) * sizeof(T));
    } else {
        for (uint32_t i = 0; i < count; ++i)
            transfer.Transfer(elements[i], "data");
    }
}

template <class TransferFunction, class T, int N>
void TransferFixedArray(TransferFunction& transfer, T (&array)[N], const char* name) {
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        std::vector<T> element;
        transfer.TransferWithTypeString(element, name, "staticvector");
    } else if constexpr (TransferFunction::IsWriting()) {
        int32_t count = N;
        transfer.Transfer(count, "size");
        for (T& entry : array)
            transfer.Transfer(entry, "data");
    } else if constexpr (TransferFunction::IsReading()) {
        const int64_t count = ReadCheckedCount<T>(transfer);
        if (count < 0)
            return;
        const uint32_t kept = uint32_t(std::min<int64_t>(count, N));
        ReadBlobElements(transfer, array, kept);
        for (int64_t i = kept; i < count; ++i) {
            T surplus{};
            ReadBlobElements(transfer, &surplus, 1);
        }
    }
}

template <class TransferFunction, class T>
void TransferBlobArray(TransferFunction& transfer, BlobArray<T>& array, const char* name) {
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        std::vector<T> element;
        transfer.Transfer(element, name);
    } else if constexpr (TransferFunction::IsWriting()) {
        array.m_Data.m_Cached = array.m_Data.Get();
        int32_t count = int32_t(array.m_Count);
        transfer.Transfer(count, "size");
        for (uint32_t i = 0; i < array.m_Count; ++i)
            transfer.Transfer(array[i], "data");
    } else if constexpr (TransferFunction::IsReading()) {
        const int64_t count = ReadCheckedCount<T>(transfer);
        array.m_Count = 0;
        array.m_Data.Set(nullptr);
        if (count <= 0)
            return;
        memory::Allocator* allocator = BlobAllocatorOf(transfer);
        T* elements = allocator != nullptr
                          ? static_cast<T*>(allocator->Allocate(size_t(count) * sizeof(T), alignof(T)))
                          : nullptr;
        if (elements == nullptr) {
            // No storage: the elements are read past and the array stays empty.
            for (int64_t i = 0; i < count; ++i) {
                T skipped{};
                ReadBlobElements(transfer, &skipped, 1);
            }
            return;
        }
        if constexpr (!SerializeTraits<T>::kIsBasicType) {
            for (int64_t i = 0; i < count; ++i)
                ::new (&elements[i]) T();
        }
        array.m_Data.Set(elements);
        array.m_Count = uint32_t(count);
        ReadBlobElements(transfer, elements, array.m_Count);
    }
}

// A blob reference to one record: writing and reading give a null reference a zero-filled record first, so a
// stored muscle clip always has its clip and binding table.
template <class TransferFunction, class T>
void TransferBlobRecord(TransferFunction& transfer, OffsetPtr<T>& reference, const char* name) {
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        transfer.BeginTransfer(name, "OffsetPtr", &reference, 0);
        T element{};
        transfer.Transfer(element, "data");
        transfer.EndTransfer();
    } else {
        if (reference.IsNull()) {
            if (memory::Allocator* allocator = BlobAllocatorOf(transfer)) {
                if (void* memory = allocator->Allocate(sizeof(T), alignof(T)))
                    reference.Set(::new (memory) T());
            }
        }
        T* target = reference.Get();
        reference.m_Cached = target;
        if (target != nullptr) {
            transfer.Transfer(*target, "data");
        } else {
            T stand_in{};
            transfer.Transfer(stand_in, "data");
        }
    }
}

template <class TransferFunction> void TransferFlag(TransferFunction& transfer, bool& flag, const char* name) {
    transfer.Transfer(flag, name);
}

} // namespace

template <class TransferFunction> void HumanGoal::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_X, "m_X");
    transfer.Transfer(m_WeightT, "m_WeightT");
    transfer.Transfer(m_WeightR, "m_WeightR");
}

template <class TransferFunction> void HandPose::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_GrabX, "m_GrabX");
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
    TransferBlobRecord(transfer, m_Binding, "m_Binding");
}

ClipMuscleConstant::ClipMuscleConstant() {
    std::fill(std::begin(m_IndexArray), std::end(m_IndexArray), -1);
}

template <class TransferFunction> void ClipMuscleConstant::Transfer(TransferFunction& transfer) {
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
    transfer.Align();
}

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

} // namespace kinetra
