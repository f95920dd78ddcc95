#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Arrays of numbers stored as bit-packed integers (item k at bits k*b .. k*b+b-1, least significant bit first):
// floats quantised on b bits between a start and a range, unsigned integers on just enough bits for the largest.
// The stored form is read from files, so unpacking checks the data against the item count and bit size first.

struct PackedFloatVector {
    uint32_t m_NumItems = 0;
    float m_Range = 0;
    float m_Start = 0;
    // The bit size comes before the data in memory, though after it in the stored form.
    uint8_t m_BitSize = 0;
    std::vector<uint8_t> m_Data;

    void PackFloats(const float* source, int itemsPerChunk, size_t chunkStride, size_t chunkCount, int bitSize,
                    bool adjustBitSize);
    // False (nothing written) when the stored data is too small for the items asked for.
    bool UnpackFloats(float* destination, int itemsPerChunk, size_t chunkStride, size_t firstItem,
                      int64_t chunkCount) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Range, "m_Range");
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};

struct PackedIntVector {
    uint32_t m_NumItems = 0;
    uint8_t m_BitSize = 0;
    std::vector<uint8_t> m_Data;

    template <class T> void PackInts(const T* values, size_t count);
    template <class T> bool UnpackInts(T* destination) const;
    bool IsConsistent() const;

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Transfer(m_BitSize, "m_BitSize");
        transfer.Align();
    }
};
