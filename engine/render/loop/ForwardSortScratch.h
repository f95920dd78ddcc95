#pragma once

#include <cstdint>
#include <vector>

// The forward orders' working arrays, kept by each camera's render loop from frame to frame for their storage
// (RenderLoop::m_SortScratch): owned by the loop rather than by the thread, so they go with the camera.

// The forward orders over keys copied out of the objects, so a sort compares contiguous integers instead of reading
// through two pointers per field (the objects lie scattered in memory once the queue is large). The keys hold the
// same fields in the same order as CompareOpaqueForward and CompareTransparentForward, so the order is the same.
struct ForwardSortRecord {
    uint64_t head;      // sorting layer, sorting order, queue (each biased to unsigned)
    uint64_t drawState; // not-first-pass bit, lightmap index, static-batch key descending, material slot
    uint64_t assets;    // shader and material instance IDs (biased)
    float distance;
    uint16_t pass;
    uint16_t sortingOrderExtra;
    int objectIndex;
    int item;
};

// The opaque order compares four leading keys (head, draw state, assets, pass) that few distinct values share, then
// distance, sorting-order extra and object index. The leading keys are replaced by the rank of their combination,
// so the sort compares two integers per step over 24-byte entries.
struct OpaqueRankedEntry {
    uint64_t primary;   // rank of the leading keys, then the distance, nearest first
    uint64_t secondary; // sorting-order extra (larger first), then the object index
    uint32_t record;
};

struct LeadingKeyGroup {
    uint64_t head, drawState, assets;
    uint16_t pass;
    uint32_t rank;
};

struct ForwardSortScratch {
    // The opaque order: the groups' hash slots, the distinct leading-key groups and their order, per item its group
    // and distance key, the runs' starts and fill positions, and the entries (or plain keys) of the runs.
    std::vector<int32_t> slots;
    std::vector<LeadingKeyGroup> groups;
    std::vector<uint32_t> order;
    std::vector<uint64_t> primaries;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> next;
    std::vector<uint64_t> keys;
    std::vector<OpaqueRankedEntry> runs;
    // The transparent order.
    std::vector<ForwardSortRecord> records;
};
