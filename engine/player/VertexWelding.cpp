#include "engine/player/VertexWelding.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/core/log/Log.h"

namespace {

constexpr size_t kWeldMaxVertices = 65536; // what 16-bit indices can name

uint32_t WeldBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Mixes the bit patterns with wrap-around; 0 and -0 differ only in bit 31, which the mask drops (11 and 17 are odd,
// so that difference stays in bit 31), so equal positions land in one bucket.
uint32_t WeldHash(const Vector3f& p) {
    uint32_t h = (WeldBits(p.x) + 11u * WeldBits(p.y) - 17u * WeldBits(p.z)) & 0x7FFFFFFFu;
    return h ^ (h >> 12) ^ (h >> 22);
}

} // namespace

bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap) {
    const size_t n = positions.size();
    if (n > kWeldMaxVertices) {
        ErrorString("WeldVertices: more than 65536 vertices cannot be named by 16-bit indices; mesh left unwelded");
        return false;
    }
    for (uint16_t index : indices) {
        if (index >= n) {
            ErrorString("WeldVertices: an index names a vertex past the vertex count; mesh left unwelded");
            return false;
        }
    }
    size_t tableSize = 1;
    while (tableSize < n)
        tableSize <<= 1;
    // One allocation: the bucket heads, then one chain link per unique vertex.
    std::unique_ptr<int32_t[]> table(new (std::nothrow) int32_t[tableSize + n]);
    if (!table) {
        ErrorString("WeldVertices: out of memory; mesh left unwelded");
        return false;
    }
    int32_t* heads = table.get();
    int32_t* links = heads + tableSize;
    for (size_t b = 0; b < tableSize; ++b)
        heads[b] = -1;
    remap.resize(n);

    const uint32_t mask = uint32_t(tableSize - 1);
    int32_t unique = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3f p = positions[i];
        const uint32_t bucket = WeldHash(p) & mask;
        int32_t k = heads[bucket];
        while (k != -1) {
            const Vector3f& q = positions[size_t(k)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
                break;
            k = links[k];
        }
        if (k != -1) {
            remap[i] = uint16_t(k);
            continue;
        }
        remap[i] = uint16_t(unique);
        positions[size_t(unique)] = p;
        links[unique] = heads[bucket];
        heads[bucket] = unique;
        ++unique;
    }
    table.reset();
    if (size_t(unique) == n)
        return false;
    positions.resize(size_t(unique));
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
