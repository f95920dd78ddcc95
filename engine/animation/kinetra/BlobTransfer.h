#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/animation/MuscleClip.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

// Transfer helpers for blob records (muscle clips, avatar and controller constants): blob arrays, references to
// one record, arrays of references and fixed arrays. Readers allocate from the allocator in the transfer's
// user-data slot and check every stored count against the bytes left before allocating. Include only in the .cpp
// files that define blob transfers.
namespace kinetra::blob {

inline memory::Allocator* BlobAllocatorOf(const TransferBase& transfer) {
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

// Bools go one by one through the reader's bool path, which turns any stored byte into 0 or 1: a block copy would
// leave other byte values in bool objects, and loading those is undefined.
template <class T> void ReadBlobElements(BinaryReadTransfer& transfer, T* elements, uint32_t count) {
    if constexpr (SerializeTraits<T>::kIsBasicType && !std::is_same_v<T, bool>) {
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

// A record as readers and writers make it when they meet a null reference: its value-initialised form (the human
// description and a hand construct with their defaults), or what an InitBlobDefault overload declared beside a
// record whose default is another makes of it.
template <class T> T* NewDefaultRecord(void* memory) {
    T* record = ::new (memory) T();
    if constexpr (requires(T& r) { InitBlobDefault(r); })
        InitBlobDefault(*record);
    return record;
}

// A blob reference to one record: writing and reading give a null reference a default record first, so a stored
// muscle clip always has its clip and binding table.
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
                    reference.Set(NewDefaultRecord<T>(memory));
            }
        }
        T* target = reference.Get();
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


// An array of references, each to its own record: the stream holds the count, then each record in full.
template <class TransferFunction, class T>
void TransferBlobRefArray(TransferFunction& transfer, BlobArray<OffsetPtr<T>>& array, const char* name) {
    if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        transfer.BeginTransfer(name, "vector", &array, 0);
        const int32_t size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        OffsetPtr<T> element;
        TransferBlobRecord(transfer, element, "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    } else if constexpr (TransferFunction::IsWriting()) {
        int32_t count = int32_t(array.m_Count);
        transfer.Transfer(count, "size");
        for (uint32_t i = 0; i < array.m_Count; ++i)
            TransferBlobRecord(transfer, array[i], "data");
    } else if constexpr (TransferFunction::IsReading()) {
        // Every record takes at least four bytes in the stream.
        int32_t count = 0;
        transfer.Transfer(count, "size");
        array.m_Count = 0;
        array.m_Data.Set(nullptr);
        CachedStreamReader& reader = transfer.GetCachedReader();
        if (count < 0) {
            reader.CheckRemaining(UINT64_MAX);
            return;
        }
        if (count == 0 || !reader.CheckRemaining(uint64_t(count) * 4))
            return;
        memory::Allocator* allocator = BlobAllocatorOf(transfer);
        // The offsets are 64-bit here, so the array takes their alignment (8) rather than a 32-bit word's.
        auto* refs = allocator != nullptr
                         ? static_cast<OffsetPtr<T>*>(allocator->Allocate(size_t(count) * sizeof(OffsetPtr<T>),
                                                                              alignof(OffsetPtr<T>)))
                         : nullptr;
        if (refs == nullptr) {
            reader.CheckRemaining(UINT64_MAX);
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            ::new (&refs[i]) OffsetPtr<T>();
        array.m_Data.Set(refs);
        array.m_Count = uint32_t(count);
        for (int32_t i = 0; i < count; ++i)
            TransferBlobRecord(transfer, refs[i], "data");
    }
}

} // namespace kinetra::blob
