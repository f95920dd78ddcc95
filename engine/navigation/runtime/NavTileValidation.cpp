/*
 * Decides whether stored tile and tile-set bytes can be used, reading them through copies and
 * changing nothing. A tile is checked in stages: header, total size, then each array's records,
 * and later stages index the bytes relying on what earlier ones established. A tile set is checked
 * only for its header and the extent of its entries, so each tile inside still needs
 * validateTileData. The first failed check decides the status returned.
 */
#include <cmath>
#include <cstring>

#include "engine/navigation/runtime/NavMeshFormat.h"

namespace {

// Copying avoids any alignment demand on base + offset. There is no bounds check here, so callers
// must have proved that the whole record lies within the bytes.
template <class T> T readRecordAt(const uint8_t* base, uint64_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof(T));
    return value;
}

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

constexpr NavStatus kTileInvalid = kNavFailure | kNavInvalidParam;

} // namespace

// The two tables are parallel, so a count and its record size must keep the same position. Four
// vertices and one polygon give 104 + 48 + 36 = 188. Since the header alone contributes 104, 0 can
// only mean a negative count.
uint64_t tileDataSizeFor(const dtTileHeader& h) {
    const int32_t counts[] = {h.vertexCount,       h.polygonCount,        h.linkCapacity,  h.detailSubMeshCount,
                              h.detailVertexCount, h.detailTriangleCount, h.treeNodeCount, h.connectionCount};
    const uint64_t sizes[] = {12, sizeof(dtNavPoly), sizeof(dtPolyLink), sizeof(dtDetailSubMesh), 12,
                              sizeof(dtDetailTriangle), sizeof(dtTreeNode), sizeof(dtMeshConnection)};
    uint64_t total = sizeof(dtTileHeader);
    for (int i = 0; i < 8; ++i) {
        if (counts[i] < 0)
            return 0;
        total += static_cast<uint64_t>(counts[i]) * sizes[i];
    }
    return total;
}

NavStatus validateTileData(const uint8_t* data, size_t dataSize, int polyBits) {
    if (data == nullptr || dataSize < sizeof(dtTileHeader))
        return kTileInvalid;
    const dtTileHeader h = readRecordAt<dtTileHeader>(data, 0);
    if (h.magic != kNavTileMagic)
        return kNavFailure | kNavWrongMagic;
    if (h.version != kNavTileVersion)
        return kNavFailure | kNavWrongVersion;
    const uint64_t needed = tileDataSizeFor(h);
    // This is what makes the array reads below stay within the data. Surplus bytes after the last
    // array are accepted.
    if (needed == 0 || needed > dataSize)
        return kTileInvalid;
    // Polygon indices must fit the reference's polygon field (runtime links take the indices after them).
    if (polyBits >= 0 && polyBits < 32 && static_cast<uint64_t>(h.polygonCount) > (uint64_t{1} << polyBits))
        return kTileInvalid;
    // Finiteness comes first because a NaN bound would slip through the minimum-over-maximum
    // comparison below, where every comparison with NaN is false.
    if (!finite3(h.boundsMin) || !finite3(h.boundsMax) || !std::isfinite(h.quantFactor) || h.quantFactor < 0.0f ||
        !std::isfinite(h.agentRadius) || !std::isfinite(h.agentClimb) || !std::isfinite(h.agentHeight))
        return kTileInvalid;
    for (int k = 0; k < 3; ++k)
        if (h.boundsMin[k] > h.boundsMax[k])
            return kTileInvalid;
    // The connection polygons must form a run inside the polygon array. The sum is 64-bit because
    // two large int32 values could overflow. Without connections, firstConnectionPoly is not
    // looked at.
    if (h.connectionCount > 0 &&
        (h.firstConnectionPoly < 0 ||
         static_cast<int64_t>(h.firstConnectionPoly) + h.connectionCount > static_cast<int64_t>(h.polygonCount)))
        return kTileInvalid;

    // The offsets follow the stored array order, which must match the sizes summed in
    // tileDataSizeFor. The counts are known not to be negative by now, so converting them to
    // unsigned is harmless.
    uint64_t offset = sizeof(dtTileHeader);
    const uint64_t vertsAt = offset;
    offset += uint64_t(12) * h.vertexCount;
    const uint64_t polysAt = offset;
    offset += uint64_t(sizeof(dtNavPoly)) * h.polygonCount;
    offset += uint64_t(sizeof(dtPolyLink)) * h.linkCapacity;
    const uint64_t subMeshesAt = offset;
    offset += uint64_t(sizeof(dtDetailSubMesh)) * h.detailSubMeshCount;
    const uint64_t detailVertsAt = offset;
    offset += uint64_t(12) * h.detailVertexCount;
    const uint64_t trianglesAt = offset;
    offset += uint64_t(sizeof(dtDetailTriangle)) * h.detailTriangleCount;
    const uint64_t nodesAt = offset;
    offset += uint64_t(sizeof(dtTreeNode)) * h.treeNodeCount;
    const uint64_t connectionsAt = offset;

    for (int32_t v = 0; v < h.vertexCount; ++v) {
        float p[3];
        std::memcpy(p, data + vertsAt + uint64_t(12) * v, sizeof(p));
        if (!finite3(p))
            return kTileInvalid;
    }
    for (int32_t v = 0; v < h.detailVertexCount; ++v) {
        float p[3];
        std::memcpy(p, data + detailVertsAt + uint64_t(12) * v, sizeof(p));
        if (!finite3(p))
            return kTileInvalid;
    }

    // Only the ground and connection types pass; the two other values the 2-bit type can hold are
    // refused. The vertex count is settled before the corner loop uses it to index the fixed
    // six-entry arrays.
    for (int32_t p = 0; p < h.polygonCount; ++p) {
        const dtNavPoly poly = readRecordAt<dtNavPoly>(data, polysAt + uint64_t(sizeof(dtNavPoly)) * p);
        const int n = poly.vertexCount;
        if (poly.type() == kNavPolyTypeConnection) {
            if (n != 2)
                return kTileInvalid;
        } else if (poly.type() == kNavPolyTypeGround) {
            if (n < 3 || n > kNavMaxPolyVertices)
                return kTileInvalid;
            // Every ground polygon has its detail sub-mesh at its own index.
            if (p >= h.detailSubMeshCount)
                return kTileInvalid;
            const dtDetailSubMesh sub =
                readRecordAt<dtDetailSubMesh>(data, subMeshesAt + uint64_t(sizeof(dtDetailSubMesh)) * p);
            // The bases are widened to 64 bits so that a base near the 32-bit limit cannot wrap
            // round and appear to fit.
            if (uint64_t(sub.vertexBase) + sub.vertexCount > uint64_t(h.detailVertexCount) ||
                uint64_t(sub.triangleBase) + sub.triangleCount > uint64_t(h.detailTriangleCount))
                return kTileInvalid;
            for (int t = 0; t < sub.triangleCount; ++t) {
                const dtDetailTriangle tri = readRecordAt<dtDetailTriangle>(
                    data, trianglesAt + uint64_t(sizeof(dtDetailTriangle)) * (uint64_t(sub.triangleBase) + t));
                // Indices below n name the polygon's own corners, and the rest count into the
                // sub-mesh's vertices. With n = 4 and 2 detail vertices, 0 to 5 pass and 6 fails.
                for (uint16_t index : tri.vertices)
                    if (index >= n && index - n >= sub.vertexCount)
                        return kTileInvalid;
            }
        } else {
            return kTileInvalid;
        }
        for (int k = 0; k < n; ++k) {
            if (poly.vertices[k] >= h.vertexCount)
                return kTileInvalid;
            // Without the border bit, 0 means no neighbour and 1 to polygonCount are accepted.
            // With it, the low byte is the side and the bits between must be clear: 0x8002 passes,
            // 0x8001 and 0x8102 do not.
            const uint16_t nb = poly.neighbours[k];
            if (nb & kNavBorderEdge) {
                // Border edges face one of the four axis sides; the link ranges are only defined for those.
                const unsigned side = nb & 0xFF;
                if ((nb & 0x7F00) != 0 || (side != 0 && side != 2 && side != 4 && side != 6))
                    return kTileInvalid;
            } else if (nb != 0 && nb > h.polygonCount) {
                return kTileInvalid;
            }
        }
    }

    for (int32_t i = 0; i < h.treeNodeCount; ++i) {
        const dtTreeNode node = readRecordAt<dtTreeNode>(data, nodesAt + uint64_t(sizeof(dtTreeNode)) * i);
        // A value of 0 or more is a polygon index. A negative one, negated, may not exceed the
        // nodes left from i, so a skip of that length ends at most one past the last node: with 7
        // nodes, node 4 may hold -3 but not -4. Widening first keeps the negation of the smallest
        // int32 from overflowing.
        if (node.value >= 0) {
            if (node.value >= h.polygonCount)
                return kTileInvalid;
        } else if (-static_cast<int64_t>(node.value) > static_cast<int64_t>(h.treeNodeCount) - i) {
            return kTileInvalid;
        }
    }

    for (int32_t c = 0; c < h.connectionCount; ++c) {
        const dtMeshConnection con =
            readRecordAt<dtMeshConnection>(data, connectionsAt + uint64_t(sizeof(dtMeshConnection)) * c);
        // The polygon index must be tested before the polygon is read through it below.
        if (con.polygon >= h.polygonCount || !finite3(con.start) || !finite3(con.end) || !std::isfinite(con.radius))
            return kTileInvalid;
        const dtNavPoly poly = readRecordAt<dtNavPoly>(data, polysAt + uint64_t(sizeof(dtNavPoly)) * con.polygon);
        if (poly.type() != kNavPolyTypeConnection)
            return kTileInvalid;
        if (con.side != kNavSideNone && con.side > 7)
            return kTileInvalid;
    }
    return kNavSuccess;
}

NavStatus validateTileSet(const uint8_t* data, size_t size) {
    if (data == nullptr || size < sizeof(dtTileSetHeader))
        return kTileInvalid;
    const dtTileSetHeader h = readRecordAt<dtTileSetHeader>(data, 0);
    if (h.magic != kNavTileSetMagic)
        return kNavFailure | kNavWrongMagic;
    if (h.version != kNavTileSetVersion)
        return kNavFailure | kNavWrongVersion;
    if (h.tileCount < 0)
        return kTileInvalid;
    // Writing the size tests as !(x > 0) also refuses NaN, while infinity needs the separate
    // finite test. An empty set skips these checks.
    if (h.tileCount > 0 && (!std::isfinite(h.params.origin[0]) || !std::isfinite(h.params.origin[1]) ||
                            !std::isfinite(h.params.origin[2]) || !(h.params.tileWidth > 0.0f) ||
                            !(h.params.tileDepth > 0.0f) || !std::isfinite(h.params.tileWidth) ||
                            !std::isfinite(h.params.tileDepth)))
        return kTileInvalid;
    // Each entry needs at least its 8-byte head, so a count the bytes cannot hold is refused before anything is made.
    if (uint64_t(h.tileCount) * sizeof(dtTileSetEntry) > size - sizeof(dtTileSetHeader))
        return kTileInvalid;
    uint64_t offset = sizeof(dtTileSetHeader);
    for (int32_t i = 0; i < h.tileCount; ++i) {
        // The count check above covers only the entry heads, and tile data uses up bytes too, so
        // each head is tested again. One 188-byte tile ends at 40 + 8 + 188 = 236. Nothing pads
        // entries, so a later head may start at any offset.
        if (offset + sizeof(dtTileSetEntry) > size)
            return kTileInvalid;
        const dtTileSetEntry e = readRecordAt<dtTileSetEntry>(data, offset);
        offset += sizeof(dtTileSetEntry);
        if (e.dataSize < 0 || offset + uint64_t(e.dataSize) > size)
            return kTileInvalid;
        offset += uint64_t(e.dataSize);
    }
    return kNavSuccess;
}
