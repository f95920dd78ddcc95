#pragma once

#include <cstdint>

class Transform;

// Finds where an avatar's skeleton sits in a game object's hierarchy: the animator binds its skeleton and clip
// curves below the transform that matches the skeleton best (the game object's own one included), so a model
// imported under an extra parent still animates. Path IDs are the CRC-32 of "/"-joined names from the candidate;
// the running CRC register (before its final complement) is the path state, 0xFFFFFFFF for the empty path.
// Main thread; runs when an animator binds.
namespace kinetra {

struct Skeleton;

uint32_t AppendPathHash(uint32_t parentState, const char* name);
// The child of transform whose path (parent state + its name) has the wanted ID, trying children from the hint
// on (wrapping); its state goes to childState. Null when none matches.
Transform* FindChildByPathHash(Transform& transform, uint32_t parentState, uint32_t wantedID, uint32_t& childState,
                               int hint);
// The number of skeleton nodes below node p reached by following names from transform.
int CountPathMatches(Transform& transform, const Skeleton& skeleton, uint32_t p, uint32_t state);
// The number of (direct child, skeleton node) pairs whose child name hash equals the node's name ID.
int CountNameMatches(Transform& transform, const Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameCount);
// The best-scoring transform of start's hierarchy (depth first, earlier wins ties), or null when none scores.
// hierarchy: score by paths (full hierarchy) rather than by direct children's names (stripped hierarchy).
Transform* FindAvatarRoot(const Skeleton& skeleton, const uint32_t* nameIDs, uint32_t nameCount, Transform& start,
                          bool hierarchy);

} // namespace kinetra
