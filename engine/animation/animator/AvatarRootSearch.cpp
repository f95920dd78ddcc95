/*
 * Picks the transform that matches a skeleton best, comparing CRC-32 hashes of names instead of
 * strings. FindAvatarRoot lists the candidates depth first and scores them either by paths, where
 * CountPathMatches walks skeleton and transforms down together, or by the names of direct
 * children. The path state handed down each level saves hashing a path again from its start.
 */
#include "engine/animation/animator/AvatarRootSearch.h"

#include <cstring>
#include <vector>

#include "engine/animation/kinetra/Crc32.h"
#include "engine/animation/kinetra/Skeleton.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/transform/Transform.h"

namespace kinetra {

namespace {

constexpr uint32_t kEmptyPathState = 0xFFFFFFFFu;

// The search's list of candidates lives only for the call: on the per-thread temporary stack, not the heap.
using TransformList = std::vector<Transform*, StlAllocator<Transform*, kMemTempAlloc>>;

// The path state is the bare register; Crc32 takes and returns it complemented.
uint32_t FeedCrc(uint32_t state, const char* bytes, size_t length) { return ~Crc32(~state, bytes, length); }

void CollectDepthFirst(Transform& transform, TransformList& out) {
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i)) CollectDepthFirst(*child, out);
}

} // namespace

// From the empty state "Hips" is hashed alone; adding "Spine" to that state feeds "/Spine", so the
// result equals hashing "Hips/Spine" in one go.
uint32_t AppendPathHash(uint32_t parentState, const char* name) {
    uint32_t state = parentState;
    if (state != kEmptyPathState) state = FeedCrc(state, "/", 1);
    return FeedCrc(state, name, std::strlen(name));
}

Transform* FindChildByPathHash(Transform& transform, uint32_t parentState, uint32_t wantedID, uint32_t& childState,
                               int hint) {
    const int n = transform.GetChildrenCount();
    for (int i = 0; i < n; ++i) {
        // With 4 children and a hint of 3 the order is 3, 0, 1, 2. Without children the loop does
        // not run, so n is never a zero divisor.
        Transform* child = transform.GetChild((hint + i) % n);
        if (child == nullptr) continue;
        const uint32_t state = AppendPathHash(parentState, child->GetName());
        if (~state == wantedID) {
            childState = state;
            return child;
        }
    }
    return nullptr;
}

// Node p itself is neither compared nor counted: transform stands for it. A node without a
// matching child drops out together with its whole subtree.
int CountPathMatches(Transform& transform, const Skeleton& skeleton, uint32_t p, uint32_t state) {
    int count = 0, matched = 0;
    const Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    // Parents precede their children, so the children of p all come after it.
    for (uint32_t j = p + 1; j < skeleton.m_Count; ++j) {
        if (nodes[j].m_ParentId != static_cast<int32_t>(p)) continue;
        uint32_t childState = 0;
        if (Transform* child = FindChildByPathHash(transform, state, ids[j], childState, matched)) {
            count += CountPathMatches(*child, skeleton, j, childState) + 1;
            // The hint moves on one child per match, so siblings in the same order as the
            // skeleton's nodes are found at the first try.
            ++matched;
        }
    }
    return count;
}

int CountNameMatches(Transform& transform, const Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameCount) {
    int count = 0;
    // The smaller count keeps the loop within nameIDs when the two lengths differ.
    const uint32_t n = skeleton.m_Count < nameCount ? skeleton.m_Count : nameCount;
    for (int c = 0; c < transform.GetChildrenCount(); ++c) {
        Transform* child = transform.GetChild(c);
        if (child == nullptr) continue;
        const char* name = child->GetName();
        const uint32_t id = Crc32(0, name, std::strlen(name));
        for (uint32_t i = 0; i < n; ++i)
            if (nameIDs[i] == id) ++count;
    }
    return count;
}

Transform* FindAvatarRoot(const Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameCount, Transform& start,
                          bool hierarchy) {
    TransformList list;
    list.reserve(skeleton.m_Count * 2);
    CollectDepthFirst(start, list);
    Transform* best = nullptr;
    int bestScore = 0;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int score = hierarchy ? CountPathMatches(*list[i], skeleton, 0, kEmptyPathState)
                                    : CountNameMatches(*list[i], skeleton, nameIDs, nameCount);
        if (score > bestScore) {
            bestScore = score;
            best = list[i];
        }
        // With 10 candidates, a score of 7 at i = 2 ends the loop, as 10 - 2 - 1 = 7.
        if (bestScore >= count - i - 1) break; // nothing left could score higher
    }
    return best;
}

} // namespace kinetra
