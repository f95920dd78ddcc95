/*
 * Tests a ray against a box by narrowing one interval of distances axis by axis; the shorter
 * overload passes a null exit.
 */
#include "engine/core/math/Intersection.h"

#include <cmath>
#include <limits>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Ray.h"

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry, float* exit) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float d = box.m_Center[axis] - ray.m_Origin[axis];
        // With origin 0, direction 1, centre 5 and extent 1, t1 is 6 and t2 is 4; a negative
        // direction reverses their order.
        const float t1 = (d + box.m_Extent[axis]) / ray.m_Direction[axis];
        const float t2 = (d - box.m_Extent[axis]) / ray.m_Direction[axis];
        const float nearT = t1 < t2 ? t1 : t2;
        const float farT = t1 < t2 ? t2 : t1;
        if (nearT > tmin)
            tmin = nearT;
        if (farT < tmax)
            tmax = farT;
        if (tmax < tmin || tmax < 0.0f)
            return false;
    }
    // Reached only on a hit, so a miss leaves both outputs untouched.
    if (entry != nullptr)
        *entry = tmin;
    if (exit != nullptr)
        *exit = tmax;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* entry) {
    return IntersectRayAABB(ray, box, entry, nullptr);
}
