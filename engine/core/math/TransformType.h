#pragma once

#include <cstdint>

// Scale classification of a transform: a small bit set. The matrix classification only
// produces the first three values; the transform hierarchy combines them with
// kMirroredScale for an odd number of negative axes.
enum TransformType : uint8_t {
    kUnitScale = 0,
    kUniformScale = 1,
    kNonUniformScale = 2,
    kMirroredScale = 4,
};
