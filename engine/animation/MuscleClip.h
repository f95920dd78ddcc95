#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/ChainedAllocator.h"
#include "engine/serialize/SerializeTraits.h"

// The compiled form of a clip that the state-machine animator plays: a pose, five transforms, timing and loop
// settings, and the curve data in three stores (streamed, dense, constant) with a binding table. It is a blob:
// records and arrays sit in the clip's chained allocator and reach each other through self-relative offsets, so
// records are never copied and nothing in it is freed on its own (the clip resets its allocator).
//
// The transfers find the allocator in the transfer's user-data slot (a kinetra::memory::Allocator*). Reading checks
// every stored count against the bytes the stream still holds before anything is allocated, and stores at most the
// capacity of a fixed array (surplus entries are read and dropped).

namespace kinetra {

// 16-byte aligned, so that every record holding one places it at a 16-byte boundary (and lane code may load it
// whole); the transfers carry the four lanes one by one, so no stored layout depends on it.
struct alignas(16) float4 {
    float x = 0, y = 0, z = 0, w = 0;
    static const char* GetTypeString() { return "float4"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct xform {
    float4 t{0, 0, 0, 0};
    float4 q{0, 0, 0, 1};
    float4 s{1, 1, 1, 1};
    static const char* GetTypeString() { return "xform"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};

// A reference inside the blob: one field, a byte offset from the reference's own address (0 = null). It is 64-bit
// because chained blocks come from separate allocations. No address is kept beside it: one would be stale once the
// record is copied or moved.
template <class T> struct OffsetPtr {
    intptr_t m_Offset = 0;

    T* Get() const {
        return m_Offset == 0 ? nullptr
                             : reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + m_Offset);
    }
    void Set(T* target) {
        m_Offset = target == nullptr ? 0 : reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this);
    }
    bool IsNull() const { return m_Offset == 0; }
};

// A count and an offset to the first element.
template <class T> struct BlobArray {
    uint32_t m_Count = 0;
    OffsetPtr<T> m_Data;
    T* begin() const { return m_Data.Get(); }
    T* end() const { return m_Data.Get() + m_Count; }
    uint32_t size() const { return m_Count; }
    T& operator[](uint32_t i) const { return m_Data.Get()[i]; }
};

struct HumanGoal {
    xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;
    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct HandPose {
    static constexpr int kDoFCount = 20;
    xform m_GrabX;
    float m_DoFArray[kDoFCount] = {};
    float m_Override = 0, m_CloseOpen = 0, m_InOut = 0, m_Grab = 0;
    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct HumanPose {
    static constexpr int kGoalCount = 4;
    static constexpr int kDoFCount = 52;
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kDoFCount] = {};
    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct StreamedClip {
    BlobArray<uint32_t> data;
    uint32_t curveCount = 0;
    static const char* GetTypeString() { return "StreamedClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct DenseClip {
    int32_t m_FrameCount = 0;
    uint32_t m_CurveCount = 0;
    float m_SampleRate = 0;
    float m_BeginTime = 0;
    BlobArray<float> m_SampleArray;
    static const char* GetTypeString() { return "DenseClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ConstantClip {
    BlobArray<float> data;
    static const char* GetTypeString() { return "ConstantClip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ValueConstant {
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;
    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct ValueArrayConstant {
    BlobArray<ValueConstant> m_ValueArray;
    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct Clip {
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;
    static const char* GetTypeString() { return "Clip"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

struct ValueDelta {
    float m_Start = 0;
    float m_Stop = 0;
    static const char* GetTypeString() { return "ValueDelta"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

struct alignas(16) ClipMuscleConstant {
    static constexpr int kIndexCount = 134;

    ClipMuscleConstant();
    ClipMuscleConstant(const ClipMuscleConstant&) = delete;
    ClipMuscleConstant& operator=(const ClipMuscleConstant&) = delete;

    HumanPose m_DeltaPose;
    xform m_StartX, m_LeftFootStartX, m_RightFootStartX, m_MotionStartX, m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0;
    float m_StopTime = 1.0f;
    float m_OrientationOffsetY = 0;
    float m_Level = 0;
    float m_CycleOffset = 0;
    float m_AverageAngularSpeed = 0;
    int32_t m_IndexArray[kIndexCount];
    BlobArray<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The bytes a muscle clip and every array it points at take in a clip's chained allocator, each record and array
// counted at its own alignment: what a clip stores as "m_MuscleClipSize" so that a load reserves the blob in one
// block.
uint32_t MuscleClipByteSize(const ClipMuscleConstant& muscle);

} // namespace kinetra

// A muscle clip holds numbers and offsets only, never an object reference: the remap pass that is handed one (a
// clip's stand-in) walks nothing of it.
template <> struct SerializeTraits<kinetra::ClipMuscleConstant> {
    static const char* GetTypeString() { return kinetra::ClipMuscleConstant::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(kinetra::ClipMuscleConstant& data, TransferFunction& transfer) {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = 0;
};

// Copyable blob records never go through the standard container traits; these give them their stream minimums.
template <> struct SerializeTraits<kinetra::ValueConstant> {
    static const char* GetTypeString() { return "ValueConstant"; }
    template <class TransferFunction> static void Transfer(kinetra::ValueConstant& data, TransferFunction& transfer) {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = 16;
};
