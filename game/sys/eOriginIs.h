#pragma once

// Which point of a quad, mesh or text built for the 2D layer lies at the position it is given: bits 0-1 the
// horizontal anchor (1 left, 2 centre, 3 right), bits 2-3 the vertical one (4 top, 8 middle, 12 bottom); 0 in
// either pair is none, which the builders treat as left or top.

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
    LEFT_TOP = 5,
    CENTER_TOP = 6,
    RIGHT_TOP = 7,
    LEFT_MIDDLE = 9,
    CENTER = 10,
    RIGHT_MIDDLE = 11,
    LEFT_BOTTOM = 13,
    CENTER_BOTTOM = 14,
    RIGHT_BOTTOM = 15,
};

constexpr eOriginIs HorizontalOf(eOriginIs o) {
    return eOriginIs(int32_t(o) & 3);
}
constexpr eOriginIs VerticalOf(eOriginIs o) {
    return eOriginIs(int32_t(o) & 12);
}

constexpr eOriginIs operator|(eOriginIs a, eOriginIs b) { return eOriginIs(int32_t(a) | int32_t(b)); }
constexpr eOriginIs operator&(eOriginIs a, eOriginIs b) { return eOriginIs(int32_t(a) & int32_t(b)); }

} // namespace Tovrin1::Sys
