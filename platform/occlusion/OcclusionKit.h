#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The occlusion kit: a conservative stand-in written for this project. A data set names the scene's static objects
// and portals with a box each; a query reports an object visible whenever its box meets the view frustum, so it never
// hides anything that could be seen (it culls only by the frustum; portal gates are kept but do not hide objects).
// The engine relies only on the operations below. Plain data, no global state: one query object is used by one
// thread at a time.
//
// Serialized data set (little-endian), exactly:
//   4 bytes  "TVOC"
//   uint32   version (1)
//   uint32   object count, uint32 portal count
//   per object, then per portal: int32 user value, 6 floats box minimum xyz and maximum xyz
// Bytes without the magic or with another version are of a format the kit cannot read (kOcclusionOldFormat);
// bytes with them that are truncated, too long, or hold a non-finite or inverted box are kOcclusionBadData.

enum OcclusionLoadResult { kOcclusionLoaded = 0, kOcclusionOldFormat = 1, kOcclusionBadData = 2 };
enum { kOcclusionQueryOK = 0, kOcclusionQueryFailed = 5 };

struct OcclusionBox {
    float min[3];
    float max[3];
};

struct OcclusionDataSet;

// Loads a data set from bytes; *out is null unless the result is kOcclusionLoaded.
OcclusionLoadResult OcclusionLoadDataSet(const uint8_t* bytes, size_t size, OcclusionDataSet** out);
void OcclusionFreeDataSet(OcclusionDataSet* data);
// The bytes of a data set (what it was loaded from).
std::vector<uint8_t> OcclusionWriteDataSet(const int32_t* objectUserValues, const OcclusionBox* objectBoxes,
                                           int objectCount, const int32_t* portalUserValues,
                                           const OcclusionBox* portalBoxes, int portalCount);

int OcclusionGetObjectCount(const OcclusionDataSet& data);
// The size of a visibility object's input index list for this data (one slot per object).
int OcclusionGetInputListSize(const OcclusionDataSet& data);
int OcclusionGetPortalCount(const OcclusionDataSet& data);
int32_t OcclusionGetObjectUserValue(const OcclusionDataSet& data, int index);
int32_t OcclusionGetPortalUserValue(const OcclusionDataSet& data, int index);
// Bytes of a portal-state buffer: one per portal.
size_t OcclusionGetPortalStateSize(const OcclusionDataSet& data);
size_t OcclusionGetSerializedSize(const OcclusionDataSet& data);
const uint8_t* OcclusionGetSerializedBytes(const OcclusionDataSet& data);

// A view: the six planes of a world-to-clip matrix (column-major, clip z from -w to w) and up to 10 extra planes.
// A plane is (nx, ny, nz, d); a point p is in front when dot(n, p) + d >= 0.
struct OcclusionFrustum {
    static constexpr int kMaxExtraPlanes = 10;
    static constexpr int kMaxPlanes = 6 + kMaxExtraPlanes;
    // The matrix's six planes (while set) come first, then the extra planes.
    float planes[kMaxPlanes][4] = {};
    int planeCount = 0;
    float extraPlanes[kMaxExtraPlanes][4] = {};
    int extraPlaneCount = 0;
    bool hasMatrix = false;
    float position[3] = {};
};
void OcclusionFrustumInit(OcclusionFrustum& frustum);
void OcclusionFrustumSetWorldToClip(OcclusionFrustum& frustum, const float worldToClip[16]);
void OcclusionFrustumSetPosition(OcclusionFrustum& frustum, const float position[3]);
// False when the frustum holds the maximum of extra planes already.
bool OcclusionFrustumAddPlane(OcclusionFrustum& frustum, const float plane[4]);

// The view of the last query: tests boxes of objects the data does not know. Before any query it holds no view and
// reports every box visible.
struct OcclusionBuffer {
    OcclusionFrustum frustum;
    bool hasView = false;
};
bool OcclusionBufferIsBoxVisible(const OcclusionBuffer& buffer, const float min[3], const float max[3]);

struct OcclusionQuery;
OcclusionQuery* OcclusionCreateQuery(const OcclusionDataSet& data);
void OcclusionDestroyQuery(OcclusionQuery* query);
// Attaches a caller-owned portal-state buffer (OcclusionGetPortalStateSize bytes; 0 closed, 1 open) or detaches
// it (null).
void OcclusionQuerySetPortalStates(OcclusionQuery& query, uint8_t* states);
void OcclusionSetPortalState(uint8_t* states, int portal, bool open);
// Writes the indices of the visible objects into `indices` (capacity entries) and their number into *count, and
// leaves the view in `buffer` (may be null). Fails (kOcclusionQueryFailed, *count 0) when the capacity is below
// the object count or the frustum has no planes.
int OcclusionQueryPortalVisibility(const OcclusionQuery& query, const OcclusionFrustum& frustum, int* indices,
                                   int capacity, int* count, OcclusionBuffer* buffer);
// Compacts `indices` (into `spheres`, four floats each: centre, radius) to the spheres the buffer's view may
// show; the new count.
int OcclusionCullSpheres(const OcclusionBuffer& buffer, const float* spheres, int* indices, int count);
// Shadow casters of a directional light for the view: objects whose box, swept along the light's travel, meets
// the frustum. `towardsLight` points from the scene to the light. Static results are object indices, dynamic
// results indices into `dynamicBoxes`; each output holds room for its full count.
void OcclusionCullShadowCasters(const OcclusionDataSet& data, const OcclusionFrustum& frustum,
                                const float towardsLight[3], const OcclusionBox* dynamicBoxes, int dynamicCount,
                                int* staticIndices, int* staticCount, int* dynamicIndices, int* dynamicResultCount);
