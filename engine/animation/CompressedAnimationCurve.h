#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/Quaternion.h"
#include "engine/render/mesh/PackedBitVector.h"
#include "engine/serialize/SerializeTraits.h"

struct QuaternionCurve;

// Unit quaternions in 32 bits each: 3 bits name the largest component (plus 4 when it is negative), then the other
// three in index order, the one after the largest in 9 bits and the other two in 10 bits each.
struct PackedQuatVector {
    uint32_t m_NumItems = 0;
    std::vector<uint8_t> m_Data;

    void PackQuats(const Quaternionf* source, size_t count);
    // False (nothing written) when the data is too small for the items.
    bool UnpackQuats(Quaternionf* destination) const;
    bool IsConsistent() const { return uint64_t(m_NumItems) * 4 <= m_Data.size(); }

    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_NumItems, "m_NumItems");
        transfer.Transfer(m_Data, "m_Data");
        transfer.Align();
        transfer.Align();
    }
};

// A rotation curve as a compressed clip stores it: key times in hundredths of a second as packed differences, key
// rotations packed in 32 bits, slopes quantised on 6 bits (in-slopes, then out-slopes unless they all equal the
// in-slopes). Exists only in the stream; clips convert to and from QuaternionCurve when they are written and read.
struct CompressedAnimationCurve {
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    std::string m_Path;

    void CompressQuatCurve(const QuaternionCurve& source);
    // False, leaving the destination unchanged, when the packed arrays do not agree with each other or with their
    // data (a damaged stream): the key count must be the same in times and values, and every array must hold its
    // items.
    bool DecompressQuatCurve(QuaternionCurve& destination) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Align();
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};

template <> struct SerializeTraits<CompressedAnimationCurve> {
    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction> static void Transfer(CompressedAnimationCurve& data, TransferFunction& transfer) {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    // Path 4, times 12, values 8, slopes 20, wrap modes 8.
    static constexpr uint64_t kMinimumBinarySize = 52;
};
