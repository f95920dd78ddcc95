#include "engine/animation/animator/Avatar.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/animation/animator/ConstantTransfer.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

Avatar::Avatar(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Avatar::~Avatar() {
    NotifyUsers();
    m_Users.Clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    NotifyUsers();
}

void Avatar::CheckConsistency() {
    Super::CheckConsistency();
    if (m_Avatar == nullptr || !kinetra::IsHumanAvatar(*m_Avatar))
        return;
    const kinetra::Skeleton& humanSkeleton = *m_Avatar->m_Human.Get()->m_Skeleton.Get();
    kinetra::BlobArray<int32_t>& map = m_Avatar->m_HumanSkeletonIndexArray;
    if (map.m_Count == humanSkeleton.m_Count)
        return;
    // The old array stays in the arena, which frees only as a whole.
    auto* entries = static_cast<int32_t*>(m_Allocator.Allocate(sizeof(int32_t) * humanSkeleton.m_Count, alignof(int32_t)));
    if (entries == nullptr)
        return;
    if (const kinetra::Skeleton* avatarSkeleton = m_Avatar->m_AvatarSkeleton.Get())
        kinetra::MapSkeletonNodesByID(entries, humanSkeleton, *avatarSkeleton);
    else
        std::fill(entries, entries + humanSkeleton.m_Count, -1);
    map.m_Data.Set(entries);
    map.m_Count = humanSkeleton.m_Count;
}

void Avatar::NotifyUsers() { m_Users.SendMessage(kOnDidModifyAvatar); }

bool Avatar::IsHuman() const { return m_Avatar != nullptr && kinetra::IsHumanAvatar(*m_Avatar); }

bool Avatar::SetAsset(kinetra::AvatarConstant* avatar, uint32_t size) {
    // The runtime trusts the constant as loaded data is trusted once checked, so one built in code is checked too.
    const char* fault = avatar != nullptr ? kinetra::ValidateAvatarConstant(*avatar) : nullptr;
    if (fault != nullptr)
        TAVRO_LOG_AT((std::string("Avatar '") + GetName() + "' refused: " + fault).c_str(), kError, GetInstanceID());
    m_Avatar = fault == nullptr ? avatar : nullptr;
    m_AvatarSize = fault == nullptr ? size : 0;
    NotifyUsers();
    return fault == nullptr;
}

template <class TransferFunction> void Avatar::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    if constexpr (TransferFunction::IsReading()) {
        // A first read reserves one block for the whole constant. A constant already held is read into in place:
        // its records stay where they are and arrays read again take new storage from the arena, so nothing a
        // user built from it dangles before AwakeFromLoad tells the users.
        // The stored size only reserves a block; a damaged one must not reserve more than the stream could hold.
        const uint64_t describable = uint64_t(transfer.GetCachedReader().GetRemainingBytes()) * 4 + 4096;
        if (m_Avatar == nullptr && m_AvatarSize <= describable) m_Allocator.Reserve(m_AvatarSize);
    }
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting()) {
        if (m_Avatar == nullptr)
            m_Avatar = ::new (m_Allocator.Allocate(sizeof(kinetra::AvatarConstant), 16)) kinetra::AvatarConstant();
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_Allocator));
        TransferAvatarConstant(transfer, *m_Avatar, "m_Avatar");
        transfer.SetUserData(previous);
    } else if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        kinetra::AvatarConstant standIn;
        TransferAvatarConstant(transfer, standIn, "m_Avatar");
    }
    transfer.Transfer(m_TOS, "m_TOS");
    if constexpr (TransferFunction::IsReading()) {
        const char* fault = transfer.GetCachedReader().IsOutOfBounds() ? "the data ends early"
                                                                        : kinetra::ValidateAvatarConstant(*m_Avatar);
        if (fault != nullptr) {
            TAVRO_LOG_AT((std::string("Avatar '") + GetName() + "' refused: " + fault).c_str(), kError, GetInstanceID());
            // Users may still be bound to the constant that was read over: they let go before its arena is freed.
            m_Avatar = nullptr;
            NotifyUsers();
            m_Allocator.Reset();
        }
    }
}

template void Avatar::Transfer(BinaryWriteTransfer&);
template void Avatar::Transfer(BinaryReadTransfer&);
template void Avatar::Transfer(PPtrRemapTransfer&);
template void Avatar::Transfer(TypeTreeTransfer&);
