#include "engine/core/math/Intersection.h"

#include <cmath>

#include "engine/core/math/AABB.h"

bool IntersectAABBAABB(const AABB& a, const AABB& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(a.m_Center[axis] - b.m_Center[axis]) > a.m_Extent[axis] + b.m_Extent[axis])
            return false;
    }
    return true;
}
