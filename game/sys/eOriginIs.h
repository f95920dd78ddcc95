#pragma once

// The origin flags of everything built for the 2D layer: which point of a quad, mesh or text lies at its position.
// Bits 0-1 give the horizontal anchor, bits 2-3 the vertical one; 0 in either pair means none, which the builders
// take as left or top. CENTER (10) is the centre of both.

#include <cstdint>

namespace Tovrin1::Sys {

enum class eOriginIs : int32_t {
    NONE = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    MaskH = 3,
    Top = 4,
    Middle = 8,
    Bottom = 12,
    MaskV = 12,
    CENTER = 10,
};

constexpr eOriginIs operator|(eOriginIs a, eOriginIs b) { return eOriginIs(int32_t(a) | int32_t(b)); }
constexpr eOriginIs operator&(eOriginIs a, eOriginIs b) { return eOriginIs(int32_t(a) & int32_t(b)); }

} // namespace Tovrin1::Sys
