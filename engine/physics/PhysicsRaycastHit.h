#pragma once

#include "engine/core/math/Vector3.h"

class Collider;

// What a ray query of the main scene or of one collider answers: the world point and normal, the face, the
// distance along the ray, the barycentric coordinates on the face and the collider hit.
struct PhysicsRaycastHit {
    Vector3f point, normal;
    int faceIndex = 0;
    float distance = 0;
    float u = 0, v = 0;
    Collider* collider = nullptr;
};
