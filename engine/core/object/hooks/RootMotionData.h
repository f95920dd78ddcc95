#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

// The record an animator hands to the components of its game object with "OnAnimatorMoveBuiltin" (argument kind
// kRootMotionParameter): the frame's root motion in world space. A component that moves the object itself (a rigid
// body, a character controller) applies it and sets didApply; otherwise the animator places the transform.
struct RootMotionData {
    Vector3f deltaPosition;
    Quaternionf targetRotation;
    float gravityWeight = 0;
    bool didApply = false;
};
