#pragma once

#include <cstdint>

// What changed about a transform. Passed down the hierarchy and delivered as
// the integer argument of "OnTransformChanged".
typedef int32_t TransformChangeMask;
enum TransformChangeMaskBits : int32_t {
    kChangedPosition = 0x01,
    kChangedRotation = 0x02,
    kChangedScale = 0x08,
    kChangedAnimation = 0x10, // added by the legacy animation system; unused by the transform itself
    kChangedParent = 0x20,
    kChangedInternally = 0x40,
    kChangedSiblingOrder = 0x80,
    kChangedByAncestor = 0x100,
};
