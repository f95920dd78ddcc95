/*
 * Loads a table of object and portal boxes from a byte blob and culls boxes and spheres against
 * frustum planes. A data set is parsed once into arrays, and a query points at it. A frustum gets
 * planes from a matrix, from added planes or from both, and a successful visibility query copies
 * that frustum into an OcclusionBuffer, which later box and sphere tests read. Box tests are
 * conservative: a box goes only when it lies wholly behind a single plane, so some boxes outside
 * near a frustum corner are kept.
 */
#include "platform/occlusion/OcclusionKit.h"

#include <cmath>
#include <cstring>

// Entry i of a user value array belongs to entry i of the matching box array. `bytes` is a copy of
// the loaded blob, so the caller may release its input after loading, and pointers to the
// serialized bytes last until the data set is freed.
struct OcclusionDataSet {
    std::vector<uint8_t> bytes;
    std::vector<int32_t> objectUserValues;
    std::vector<OcclusionBox> objectBoxes;
    std::vector<int32_t> portalUserValues;
    std::vector<OcclusionBox> portalBoxes;
};

// Owns neither pointer: the data set and the caller's portal state array must outlive their use
// through the query.
struct OcclusionQuery {
    const OcclusionDataSet* data = nullptr;
    uint8_t* portalStates = nullptr;
};

namespace {

constexpr char kMagic[4] = {'T', 'V', 'O', 'C'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
// One record is 28 bytes: the user value, then three min floats, then three max floats.
constexpr size_t kRecordSize = 4 + 6 * 4;

uint32_t ReadU32(const uint8_t* p) {
    // Assembled byte by byte, lowest first, so host byte order and alignment of `p` don't matter.
    // Widening before the shift keeps a top byte of 128 or more out of a signed int's sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

float ReadF32(const uint8_t* p) {
    const uint32_t bits = ReadU32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

void WriteF32(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteU32(out, bits);
}

// False for a non-finite or inverted box.
bool ReadRecord(const uint8_t* p, int32_t& user, OcclusionBox& box) {
    user = int32_t(ReadU32(p));
    for (int i = 0; i < 3; ++i) {
        box.min[i] = ReadF32(p + 4 + 4 * i);
        box.max[i] = ReadF32(p + 16 + 4 * i);
        // Equal min and max pass, so flat and point boxes are valid. A false return can leave
        // `box` partly written, which is why the loader discards the whole data set.
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i]) || box.min[i] > box.max[i])
            return false;
    }
    return true;
}

void WriteRecords(std::vector<uint8_t>& out, const int32_t* users, const OcclusionBox* boxes, int count) {
    for (int i = 0; i < count; ++i) {
        WriteU32(out, uint32_t(users[i]));
        for (float v : boxes[i].min)
            WriteF32(out, v);
        for (float v : boxes[i].max)
            WriteF32(out, v);
    }
}

// The corner of the box farthest along the plane's normal decides: behind when even it is behind.
bool BoxBehindPlane(const float plane[4], const float min[3], const float max[3]) {
    // Plane (1, 0, 0, -5) with a box whose x runs from 0 to 4 gives -5 + 4 = -1, so it is behind.
    // With max x at 5 the result is 0, and a touching box is kept.
    float d = plane[3];
    for (int i = 0; i < 3; ++i)
        d += plane[i] * (plane[i] >= 0.0f ? max[i] : min[i]);
    return d < 0.0f;
}

bool BoxInFrustum(const OcclusionFrustum& frustum, const float min[3], const float max[3]) {
    for (int p = 0; p < frustum.planeCount; ++p)
        if (BoxBehindPlane(frustum.planes[p], min, max))
            return false;
    return true;
}

// A box swept without end along `travel` stays behind a plane only when it is behind it and the sweep does not move
// towards the plane's front. Testing the planes one by one keeps more than the exact swept volume, never less.
bool SweptBoxInFrustum(const OcclusionFrustum& frustum, const float travel[3], const OcclusionBox& box) {
    for (int p = 0; p < frustum.planeCount; ++p) {
        const float* plane = frustum.planes[p];
        const float towards = plane[0] * travel[0] + plane[1] * travel[1] + plane[2] * travel[2];
        // For plane (1, 0, 0, 0) and a box with x from -4 to -2, travel (1, 0, 0) gives towards =
        // 1 and keeps the box, since the sweep reaches the front. Travel (0, -1, 0) gives 0, so
        // the box stays behind and is rejected.
        if (towards <= 0.0f && BoxBehindPlane(plane, box.min, box.max))
            return false;
    }
    return true;
}

} // namespace

OcclusionLoadResult OcclusionLoadDataSet(const uint8_t* bytes, size_t size, OcclusionDataSet** out) {
    *out = nullptr;
    if (bytes == nullptr || size < 8 || std::memcmp(bytes, kMagic, 4) != 0 || ReadU32(bytes + 4) != kVersion)
        return kOcclusionOldFormat;
    if (size < kHeaderSize)
        return kOcclusionBadData;
    // The size must match exactly, so trailing bytes fail too: 2 objects and 1 portal need 16 + 3
    // * 28 = 100 bytes. The check comes before the resizes, so corrupt counts can't trigger a huge
    // allocation.
    const uint64_t objects = ReadU32(bytes + 8);
    const uint64_t portals = ReadU32(bytes + 12);
    // 64-bit sums: counts near 2^32 cannot wrap the size check.
    if (uint64_t(kHeaderSize) + (objects + portals) * kRecordSize != uint64_t(size))
        return kOcclusionBadData;
    auto* data = new OcclusionDataSet;
    data->objectUserValues.resize(objects);
    data->objectBoxes.resize(objects);
    data->portalUserValues.resize(portals);
    data->portalBoxes.resize(portals);
    const uint8_t* p = bytes + kHeaderSize;
    for (uint64_t i = 0; i < objects; ++i, p += kRecordSize)
        if (!ReadRecord(p, data->objectUserValues[i], data->objectBoxes[i])) {
            delete data;
            return kOcclusionBadData;
        }
    for (uint64_t i = 0; i < portals; ++i, p += kRecordSize)
        if (!ReadRecord(p, data->portalUserValues[i], data->portalBoxes[i])) {
            delete data;
            return kOcclusionBadData;
        }
    data->bytes.assign(bytes, bytes + size);
    *out = data;
    return kOcclusionLoaded;
}

void OcclusionFreeDataSet(OcclusionDataSet* data) { delete data; }

// Writes the layout the loader reads, objects before portals. Boxes aren't validated here: one
// with a non-finite or inverted range makes the later load fail with kOcclusionBadData.
std::vector<uint8_t> OcclusionWriteDataSet(const int32_t* objectUserValues, const OcclusionBox* objectBoxes,
                                           int objectCount, const int32_t* portalUserValues,
                                           const OcclusionBox* portalBoxes, int portalCount) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    WriteU32(out, kVersion);
    WriteU32(out, uint32_t(objectCount));
    WriteU32(out, uint32_t(portalCount));
    WriteRecords(out, objectUserValues, objectBoxes, objectCount);
    WriteRecords(out, portalUserValues, portalBoxes, portalCount);
    return out;
}

int OcclusionGetObjectCount(const OcclusionDataSet& data) { return int(data.objectBoxes.size()); }
int OcclusionGetInputListSize(const OcclusionDataSet& data) { return int(data.objectBoxes.size()); }
int OcclusionGetPortalCount(const OcclusionDataSet& data) { return int(data.portalBoxes.size()); }

int32_t OcclusionGetObjectUserValue(const OcclusionDataSet& data, int index) {
    // A stored value of -1 can't be told apart from an index out of range.
    return index >= 0 && size_t(index) < data.objectUserValues.size() ? data.objectUserValues[size_t(index)] : -1;
}

int32_t OcclusionGetPortalUserValue(const OcclusionDataSet& data, int index) {
    return index >= 0 && size_t(index) < data.portalUserValues.size() ? data.portalUserValues[size_t(index)] : -1;
}

size_t OcclusionGetPortalStateSize(const OcclusionDataSet& data) { return data.portalBoxes.size(); }
size_t OcclusionGetSerializedSize(const OcclusionDataSet& data) { return data.bytes.size(); }
const uint8_t* OcclusionGetSerializedBytes(const OcclusionDataSet& data) { return data.bytes.data(); }

void OcclusionFrustumInit(OcclusionFrustum& frustum) { frustum = OcclusionFrustum(); }

namespace {

// Matrix planes come first and extra planes follow, so a new matrix replaces the old six and keeps
// the added ones. `planes` needs room for six plus kMaxExtraPlanes.
void RebuildPlanes(OcclusionFrustum& frustum, const float matrixPlanes[6][4]) {
    int count = 0;
    if (frustum.hasMatrix)
        for (int i = 0; i < 6; ++i)
            std::memcpy(frustum.planes[count++], matrixPlanes[i], sizeof(float) * 4);
    for (int i = 0; i < frustum.extraPlaneCount; ++i)
        std::memcpy(frustum.planes[count++], frustum.extraPlanes[i], sizeof(float) * 4);
    frustum.planeCount = count;
}

} // namespace

void OcclusionFrustumSetWorldToClip(OcclusionFrustum& frustum, const float m[16]) {
    // Rows of the column-major matrix; the six planes are w + x, w - x, w + y, w - y, w + z, w - z.
    float planes[6][4];
    for (int axis = 0; axis < 3; ++axis)
        for (int c = 0; c < 4; ++c) {
            // The planes aren't normalized. For an identity matrix the first is (1, 0, 0, 1),
            // which keeps x >= -1.
            planes[2 * axis][c] = m[3 + 4 * c] + m[axis + 4 * c];
            planes[2 * axis + 1][c] = m[3 + 4 * c] - m[axis + 4 * c];
        }
    frustum.hasMatrix = true;
    RebuildPlanes(frustum, planes);
}

void OcclusionFrustumSetPosition(OcclusionFrustum& frustum, const float position[3]) {
    std::memcpy(frustum.position, position, sizeof(frustum.position));
}

bool OcclusionFrustumAddPlane(OcclusionFrustum& frustum, const float plane[4]) {
    if (frustum.extraPlaneCount >= OcclusionFrustum::kMaxExtraPlanes)
        return false;
    std::memcpy(frustum.extraPlanes[frustum.extraPlaneCount++], plane, sizeof(float) * 4);
    // Appending here gives the same order as a rebuild, so planes may be added before or after the
    // matrix is set.
    std::memcpy(frustum.planes[frustum.planeCount++], plane, sizeof(float) * 4);
    return true;
}

bool OcclusionBufferIsBoxVisible(const OcclusionBuffer& buffer, const float min[3], const float max[3]) {
    // Before any successful query has filled the buffer, every box counts as visible.
    return !buffer.hasView || BoxInFrustum(buffer.frustum, min, max);
}

OcclusionQuery* OcclusionCreateQuery(const OcclusionDataSet& data) {
    auto* query = new OcclusionQuery;
    query->data = &data;
    return query;
}

void OcclusionDestroyQuery(OcclusionQuery* query) { delete query; }

void OcclusionQuerySetPortalStates(OcclusionQuery& query, uint8_t* states) { query.portalStates = states; }

void OcclusionSetPortalState(uint8_t* states, int portal, bool open) {
    // `portal` must be below the portal count, since the array's size isn't known here.
    if (states != nullptr && portal >= 0)
        states[portal] = open ? 1 : 0;
}

int OcclusionQueryPortalVisibility(const OcclusionQuery& query, const OcclusionFrustum& frustum, int* indices,
                                   int capacity, int* count, OcclusionBuffer* buffer) {
    *count = 0;
    const OcclusionDataSet& data = *query.data;
    const int objects = int(data.objectBoxes.size());
    // Capacity is compared with all objects, not just the visible ones, because the loop writes
    // without further checks. A failure reports zero results and leaves `buffer` with its earlier
    // view.
    if (capacity < objects || frustum.planeCount == 0)
        return kOcclusionQueryFailed;
    int visible = 0;
    for (int i = 0; i < objects; ++i)
        if (BoxInFrustum(frustum, data.objectBoxes[size_t(i)].min, data.objectBoxes[size_t(i)].max))
            indices[visible++] = i;
    *count = visible;
    if (buffer != nullptr) {
        buffer->frustum = frustum;
        buffer->hasView = true;
    }
    return kOcclusionQueryOK;
}

int OcclusionCullSpheres(const OcclusionBuffer& buffer, const float* spheres, int* indices, int count) {
    if (!buffer.hasView)
        return count;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        // Each sphere is four floats, centre then radius, and `indices` selects which ones to
        // test.
        const float* s = spheres + 4 * size_t(indices[i]);
        bool inside = true;
        for (int p = 0; p < buffer.frustum.planeCount && inside; ++p) {
            const float* plane = buffer.frustum.planes[p];
            const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            // Scaling the radius by the normal's length allows for unnormalized planes. With plane
            // (2, 0, 0, 0), centre x = -3 and radius 4, -6 >= -8 keeps the sphere; an unscaled -4
            // would drop it.
            inside = plane[0] * s[0] + plane[1] * s[1] + plane[2] * s[2] + plane[3] >= -s[3] * length;
        }
        if (inside)
            indices[kept++] = indices[i];
    }
    return kept;
}

void OcclusionCullShadowCasters(const OcclusionDataSet& data, const OcclusionFrustum& frustum,
                                const float towardsLight[3], const OcclusionBox* dynamicBoxes, int dynamicCount,
                                int* staticIndices, int* staticCount, int* dynamicIndices, int* dynamicResultCount) {
    // Shadows extend away from the light, so the boxes are swept along the negated direction. Both
    // index arrays need room for every candidate, as nothing limits the writes.
    const float travel[3] = {-towardsLight[0], -towardsLight[1], -towardsLight[2]};
    int found = 0;
    for (size_t i = 0; i < data.objectBoxes.size(); ++i)
        if (SweptBoxInFrustum(frustum, travel, data.objectBoxes[i]))
            staticIndices[found++] = int(i);
    *staticCount = found;
    found = 0;
    for (int i = 0; i < dynamicCount; ++i)
        if (SweptBoxInFrustum(frustum, travel, dynamicBoxes[i]))
            dynamicIndices[found++] = i;
    *dynamicResultCount = found;
}
