/*
 * Converts rotation curves between a list of keys and three packed arrays holding time steps,
 * rotations and slopes. Compressing walks the keys once for each array. Decompressing first checks
 * that the arrays agree, unpacks them into temporaries and only then rewrites the destination's
 * keys. The rotation packer and unpacker each advance a running bit position and share one width
 * rule, so both must visit the components in the same order. Precision is lost on the way: times
 * are cut to hundredths and rotation components to 9 or 10 bits.
 */
#include "engine/animation/CompressedAnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationCurveRecords.h"
#include "engine/core/utility/PackedBits.h"

namespace {

// The bits are ORed in, so the buffer must be zero from the cursor on; the cursor then moves past
// them for the next call.
void WriteQuatBits(std::vector<uint8_t>& data, uint64_t& bit, uint32_t value, int bits) {
    OrPackedBits(data.data(), bit, value, bits);
    bit += uint64_t(bits);
}

uint32_t ReadQuatBits(const std::vector<uint8_t>& data, uint64_t& bit, int bits) {
    const uint32_t value = ReadPackedBitsAt(data.data(), bit, bits);
    bit += uint64_t(bits);
    return value;
}

// The index wraps: with w (3) largest, x (0) gets 9 bits while y and z get 10.
int QuatComponentBits(int largest, int component) {
    return component == (largest + 1) % 4 ? 9 : 10;
}

} // namespace

void PackedQuatVector::PackQuats(const Quaternionf* source, size_t count) {
    m_NumItems = uint32_t(count);
    // Zeroed for the ORed writes. Each rotation fills its 4 bytes exactly: 3 + 9 + 10 + 10 = 32
    // bits.
    m_Data.assign(count * 4, 0);
    uint64_t bit = 0;
    for (size_t i = 0; i < count; ++i) {
        const float c[4] = {source[i].x, source[i].y, source[i].z, source[i].w};
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(c[k]) > std::fabs(c[largest]))
                largest = k;
        // The sign is kept rather than negating the whole quaternion, so neighbouring keys and
        // their slopes stay on the same side. A largest w of -0.9 gives 3 + 4 = 7.
        WriteQuatBits(m_Data, bit, uint32_t(largest) + (c[largest] < 0.0f ? 4u : 0u), 3);
        for (int k = 0; k < 4; ++k) {
            if (k == largest)
                continue;
            const int bits = QuatComponentBits(largest, k);
            // Maps -1..1 to 0..1, then truncates to the step below. In 10 bits, 0 becomes 511
            // (from 511.5) and reads back as about -0.001.
            float t = (c[k] + 1.0f) * 0.5f;
            // A NaN fails both comparisons and becomes 0, so the integer conversion below stays
            // defined.
            t = t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
            WriteQuatBits(m_Data, bit, uint32_t(t * float((1u << bits) - 1)), bits);
        }
    }
}

bool PackedQuatVector::UnpackQuats(Quaternionf* destination) const {
    if (!IsConsistent())
        return false;
    uint64_t bit = 0;
    for (uint32_t i = 0; i < m_NumItems; ++i) {
        const uint32_t head = ReadQuatBits(m_Data, bit, 3);
        const int largest = int(head & 3u);
        float c[4] = {};
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (k == largest)
                continue;
            const int bits = QuatComponentBits(largest, k);
            const uint32_t q = ReadQuatBits(m_Data, bit, bits);
            // In double precision, as stored files were made to be read (a float division differs in the last bit).
            c[k] = float(double(q) / (double((1u << bits) - 1) * 0.5) - 1.0);
            sum += c[k] * c[k];
        }
        // Rounding can take the three stored components just past 1; the root of a negative is NaN.
        c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if (head & 4u)
            c[largest] = -c[largest];
        destination[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
    return true;
}

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& source) {
    const auto& keys = source.curve.m_Curve;
    const size_t count = keys.size();
    // Starting from 0 means only negative times shift the curve; one whose first key is at 0.5
    // keeps that delay.
    float earliest = 0.0f;
    for (const auto& key : keys)
        earliest = std::min(earliest, key.time);
    std::vector<uint32_t> times(count);
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const float hundredths = (keys[i].time - earliest) * 100.0f;
        // Out-of-range times saturate instead of converting with undefined behaviour.
        const uint32_t stamp = !(hundredths > 0.0f)          ? 0u
                               : hundredths >= 4294967295.0f ? 0xFFFFFFFFu
                                                             : uint32_t(hundredths);
        // Keys at 0, 0.25 and 1 second have stamps 0, 25 and 100 and are stored as 0, 25 and 75.
        times[i] = stamp - previous;
        previous = stamp;
    }
    m_Times.PackInts(times.data(), count);

    std::vector<Quaternionf> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = keys[i].value;
    m_Values.PackQuats(values.data(), count);

    // Out-slopes are stored only when some in-slope is NaN (a stepped key); otherwise the reader takes each key's
    // in-slope for both sides, as files of this format are read everywhere.
    bool anyNaN = false;
    for (const auto& key : keys)
        anyNaN = anyNaN || std::isnan(key.inSlope.x) || std::isnan(key.inSlope.y) || std::isnan(key.inSlope.z) ||
                 std::isnan(key.inSlope.w);
    std::vector<float> slopes;
    slopes.reserve(count * (anyNaN ? 8 : 4));
    for (const auto& key : keys)
        slopes.insert(slopes.end(), {key.inSlope.x, key.inSlope.y, key.inSlope.z, key.inSlope.w});
    if (anyNaN)
        for (const auto& key : keys)
            slopes.insert(slopes.end(), {key.outSlope.x, key.outSlope.y, key.outSlope.z, key.outSlope.w});
    m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), slopes.size(), 6, false);

    m_PreInfinity = source.curve.m_PreInfinity;
    m_PostInfinity = source.curve.m_PostInfinity;
    m_Path = source.path;
}

bool CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& destination) const {
    const uint32_t count = m_Times.m_NumItems;
    // The value array holds 4 bytes per key, so agreeing counts bound the key array by the stream's size.
    if (m_Values.m_NumItems != count || !m_Values.IsConsistent() || !m_Times.IsConsistent() || !m_Slopes.IsConsistent())
        return false;
    // Exactly 8 floats a key means separate out-slopes; any other count needs at least 4 a key,
    // and the surplus is ignored. The 64-bit products cannot wrap for a large count.
    const bool separateOut = uint64_t(m_Slopes.m_NumItems) == uint64_t(count) * 8;
    if (!separateOut && uint64_t(m_Slopes.m_NumItems) < uint64_t(count) * 4)
        return false;

    // Unpacking into temporaries keeps the destination untouched if one of the arrays fails.
    std::vector<uint32_t> times(count);
    std::vector<Quaternionf> values(count);
    std::vector<float> slopes(size_t(count) * (separateOut ? 8 : 4));
    if (!m_Times.UnpackInts(times.data()) || !m_Values.UnpackQuats(values.data()) ||
        !m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float), 0, int64_t(slopes.size())))
        return false;

    auto& keys = destination.curve.m_Curve;
    keys.clear();
    keys.resize(count);
    uint32_t stamp = 0;
    for (uint32_t i = 0; i < count; ++i) {
        stamp += times[i];
        auto& key = keys[i];
        key.time = float(double(stamp) * 0.01); // hundredths in double: 5 gives 0.05f, not the float product
        key.value = values[i];
        const float* in = &slopes[size_t(i) * 4];
        key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
        // All in-slopes come before all out-slopes: with 3 keys, key 1's out-slope starts at float
        // (3 + 1) * 4 = 16.
        const float* out = separateOut ? &slopes[(size_t(count) + i) * 4] : in;
        key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
    }
    destination.curve.m_PreInfinity = m_PreInfinity;
    destination.curve.m_PostInfinity = m_PostInfinity;
    destination.path = m_Path;
    // The keys were replaced in place, so anything cached from the old ones must go.
    destination.curve.InvalidateCache();
    return true;
}
