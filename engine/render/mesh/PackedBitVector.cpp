/*
 * Packs floats and unsigned integers into a dense bit stream with one fixed width per vector, and
 * unpacks them again. Packing scans the values to choose the width (for floats also start and
 * range), then appends each one to a zeroed byte array. Unpacking checks that the array can hold
 * the declared items before it touches the destination. Floats are quantized, so they come back
 * approximately.
 */
#include "engine/render/mesh/PackedBitVector.h"

#include <cmath>
#include <limits>

#include "engine/core/utility/PackedBits.h"

namespace {

// Bits are ORed in, so the array must be sized and zeroed beforehand. The position is 64-bit
// because items times width can pass 2^32.
struct PackedBitWriter {
    std::vector<uint8_t>& data;
    uint64_t bit = 0;
    void Write(uint32_t value, int bits) {
        OrPackedBits(data.data(), bit, value, bits);
        bit += uint64_t(bits);
    }
};

uint32_t ReadPackedBits(const std::vector<uint8_t>& data, uint64_t bit, int bits) {
    return ReadPackedBitsAt(data.data(), bit, bits);
}

// Bits are rounded up to whole bytes: 10 items of 3 bits make 30 bits and need 4 bytes.
bool PackedDataHolds(const std::vector<uint8_t>& data, uint32_t items, uint8_t bitSize) {
    return bitSize <= 32 && (uint64_t(bitSize) * items + 7) / 8 <= data.size();
}

} // namespace

void PackedFloatVector::PackFloats(const float* source, int itemsPerChunk, size_t chunkStride, size_t chunkCount,
                                   int bitSize, bool adjustBitSize) {
    m_NumItems = uint32_t(size_t(itemsPerChunk) * chunkCount);
    float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
    auto item = [&](size_t c, int i) {
        return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(source) + c * chunkStride)[i];
    };
    for (size_t c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i) {
            // With the running value as first argument, a NaN item fails the comparison and leaves
            // the bounds unchanged.
            lo = std::min(lo, item(c, i));
            hi = std::max(hi, item(c, i));
        }
    m_Range = m_NumItems == 0 ? 0.0f : hi - lo;
    m_Start = m_NumItems == 0 ? 0.0f : lo;
    int b = bitSize;
    // Keeps the step size roughly constant across ranges: 8 bits become 11 for a range of 8, and 6
    // for a range of 0.25. A zero range has no finite logarithm.
    if (adjustBitSize && m_Range > 0.0f)
        b += int(std::ceil(std::log2(m_Range)));
    b = std::max(0, std::min(b, 32));
    m_BitSize = uint8_t(b);
    m_Data.assign(size_t((uint64_t(b) * m_NumItems + 7) / 8), 0);
    PackedBitWriter writer{m_Data};
    const float scale = m_Range != 0.0f ? 1.0f / m_Range : 0.0f;
    // The product is taken in single precision, as the stored data was made; above 24 bits the float maximum rounds
    // up to 2^b, so the result is kept at the largest b-bit value.
    const uint64_t maxInteger = (uint64_t(1) << b) - 1;
    const float maxValue = float(maxInteger);
    for (size_t c = 0; c < chunkCount; ++c)
        for (int i = 0; i < itemsPerChunk; ++i) {
            float t = (item(c, i) - m_Start) * scale;
            t = t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f); // NaN gives 0
            // For values from -1 to 3 at 8 bits, 0 gives t = 0.25 and q = 63.75, cut to 63;
            // unpacking returns 63 / 63.75 - 1, about -0.012.
            const float q = t * maxValue;
            const uint32_t packed = double(q) >= double(maxInteger) ? uint32_t(maxInteger) : uint32_t(q);
            writer.Write(m_Range == 0.0f ? 0u : packed, b);
        }
}

bool PackedFloatVector::IsConsistent() const {
    return PackedDataHolds(m_Data, m_NumItems, m_BitSize);
}

bool PackedFloatVector::UnpackFloats(float* destination, int itemsPerChunk, size_t chunkStride, size_t firstItem,
                                     int64_t chunkCount) const {
    if (itemsPerChunk <= 0 || !IsConsistent())
        return false;
    // A negative count means the whole chunks in the entire vector, with firstItem not subtracted:
    // 10 items at 3 per chunk give 3 chunks.
    if (chunkCount < 0)
        chunkCount = m_NumItems / uint32_t(itemsPerChunk);
    if (uint64_t(firstItem) + uint64_t(chunkCount) * uint64_t(itemsPerChunk) > m_NumItems)
        return false;
    const double maxValue = double((uint64_t(1) << m_BitSize) - 1);
    uint64_t bit = uint64_t(firstItem) * m_BitSize;
    for (int64_t c = 0; c < chunkCount; ++c) {
        float* out = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(destination) + size_t(c) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i, bit += m_BitSize) {
            const uint32_t q = ReadPackedBits(m_Data, bit, m_BitSize);
            // At width 0 the division would be 0 / 0, so the start value is returned directly.
            out[i] = m_Range == 0.0f || maxValue == 0.0 ? m_Start
                                                        : float(q / (maxValue * (1.0 / m_Range)) + m_Start);
        }
    }
    return true;
}

template <class T> void PackedIntVector::PackInts(const T* values, size_t count) {
    uint32_t maxValue = 0;
    for (size_t i = 0; i < count; ++i)
        maxValue = std::max<uint32_t>(maxValue, values[i]);
    // The largest value sets the width: 5 gives ceil(log2(6)) = 3 bits, while all zeros or no
    // values give 0 bits and no data.
    int b = maxValue == 0xFFFFFFFFu ? 32 : int(std::ceil(std::log2(float(maxValue) + 1.0f)));
    b = std::max(0, std::min(b, 32));
    m_NumItems = uint32_t(count);
    m_BitSize = uint8_t(b);
    m_Data.assign(size_t((uint64_t(b) * count + 7) / 8), 0);
    PackedBitWriter writer{m_Data};
    for (size_t i = 0; i < count; ++i)
        writer.Write(uint32_t(values[i]), b);
}

template <class T> bool PackedIntVector::UnpackInts(T* destination) const {
    if (!IsConsistent())
        return false;
    // The destination needs room for m_NumItems values; the cast to uint16_t keeps only the low 16
    // bits of a wider one.
    for (uint32_t i = 0; i < m_NumItems; ++i)
        destination[i] = T(ReadPackedBits(m_Data, uint64_t(i) * m_BitSize, m_BitSize));
    return true;
}

bool PackedIntVector::IsConsistent() const {
    return PackedDataHolds(m_Data, m_NumItems, m_BitSize);
}

template void PackedIntVector::PackInts<uint16_t>(const uint16_t*, size_t);
template void PackedIntVector::PackInts<uint32_t>(const uint32_t*, size_t);
template bool PackedIntVector::UnpackInts<uint16_t>(uint16_t*) const;
template bool PackedIntVector::UnpackInts<uint32_t>(uint32_t*) const;
