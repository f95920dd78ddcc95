#pragma once
// Welding of collision-mesh positions: positions that are exactly equal become one vertex and the triangle indices
// are rewritten to use it. The physics module's collision-mesh extraction calls this once per extraction, after it
// has copied the positions and gathered the triangle indices of all sub-meshes (main thread or a cooking job; the
// function keeps no state).

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"

// Merges equal positions (floating-point equality, so 0 and -0 merge and a NaN never does) in place: the first
// occurrence keeps its place, positions shrink to the distinct ones, every index v becomes remap[v]. Returns true
// when at least one vertex was merged; false when all were distinct (data unchanged, remap the identity) and also
// when the data cannot be welded (more than 65,536 positions, an index past the last position, or no memory for the
// table), which is logged and leaves positions, indices and remap untouched.
bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap);
