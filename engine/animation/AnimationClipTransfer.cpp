// The stored form of AnimationClip, instantiated for the four transfer kinds.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/animation/MuscleClip.h"
#include "engine/render/mesh/MeshTransfer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", 16);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", 16);
    transfer.Align();

    // Compressed curves exist only in the stream: written from the rotation curves, read back into them.
    if constexpr (TransferFunction::IsWriting()) {
        AnimationVector<QuaternionCurve> noCurves;
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed) {
            CompressRotationCurves(compressed);
            transfer.Transfer(noCurves, "m_RotationCurves", 1);
        } else {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
        }
        transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
    } else if constexpr (TransferFunction::IsReading()) {
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed) {
            std::vector<QuaternionCurve> dropped;
            transfer.Transfer(dropped, "m_RotationCurves", 1);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
            DecompressRotationCurves(compressed);
        } else {
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
        }
    } else if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        AnimationVector<QuaternionCurve> noCurves;
        std::vector<CompressedAnimationCurve> compressed;
        transfer.Transfer(m_Compressed ? noCurves : m_RotationCurves, "m_RotationCurves", 1);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
    } else {
        // The remap pass: rotation curves hold no references; the brackets stay for the flag order.
        transfer.PushMetaFlag(1);
        transfer.PopMetaFlag();
        transfer.PushMetaFlag(1);
        transfer.PopMetaFlag();
    }

    transfer.Transfer(m_PositionCurves, "m_PositionCurves", 1);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", 1);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", 1);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", 1);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");

    // The muscle clip and its arrays go into the clip's allocator, in one block sized by the stored size as far as
    // they fit. Every kind reserves that block for a clip that has no muscle clip yet and hands the allocator on as
    // the transfer's user data; the write and read kinds then make the muscle clip there, the remap pass (which
    // finds no references in it) and the type tree use a default one and attach nothing.
    if (m_MuscleClip == nullptr) {
        // The stored size is only a hint; a damaged one must not reserve more than the rest of the stream could
        // describe (the blob in memory is at most about twice its stored form: offsets widen).
        if constexpr (TransferFunction::IsReading()) {
            const uint64_t describable =
                uint64_t(transfer.GetCachedReader().GetRemainingBytes()) * 2 + sizeof(kinetra::ClipMuscleConstant);
            if (m_MuscleClipSize <= describable)
                m_ClipAllocator.Reserve(m_MuscleClipSize);
        } else {
            m_ClipAllocator.Reserve(m_MuscleClipSize);
        }
    }
    void* previousUserData = transfer.GetUserData();
    transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_ClipAllocator));
    if constexpr (TransferFunction::IsWriting() || TransferFunction::IsReading()) {
        if (kinetra::ClipMuscleConstant* muscle = GetOrCreateMuscleClip()) {
            transfer.Transfer(*muscle, "m_MuscleClip");
        } else {
            kinetra::ClipMuscleConstant standIn;
            transfer.Transfer(standIn, "m_MuscleClip");
        }
    } else {
        // The type tree declares the record from a default one; the remap pass is handed one too, and finds
        // nothing to visit. Neither attaches it.
        kinetra::ClipMuscleConstant standIn;
        transfer.Transfer(standIn, "m_MuscleClip");
    }
    transfer.SetUserData(previousUserData);

    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", 1);
}

template void AnimationClip::Transfer(BinaryWriteTransfer&);
template void AnimationClip::Transfer(BinaryReadTransfer&);
template void AnimationClip::Transfer(PPtrRemapTransfer&);
template void AnimationClip::Transfer(TypeTreeTransfer&);
