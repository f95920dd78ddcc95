#pragma once

// The 26 road-part kinds of a course (values 0 .. 25), as course tables and course rows store them. The
// templates, backgrounds and branch counts of each kind belong to the course building.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime/ScriptTraits.h"

enum class eMAPID : int32_t {
    STRAIGHT00 = 0, STRAIGHT01, CURVE_L00, CURVE_R00, JUMP_00, DOWN_START00, DOWN_MID00, DOWN_END00, UP_START00,
    UP_MID00, UP_END00, LJUNC_START00, LJUNC_MID00, LJUNC_END00, RBANK_START00, RBANK_MID00, RBANK_END00,
    LBANK_START00, LBANK_MID00, LBANK_END00, TUNNEL_START00, TUNNEL_MID00, TUNNEL_L00, TUNNEL_R00, TUNNEL_END00,
    STRAIGHT02,
};

inline constexpr int32_t kMapIdCount = 26;

// The enumerator name; empty outside 0 .. 25.
std::string_view ToString(eMAPID id);

TAVRO_DECLARE_SCRIPT_TYPE(eMAPID)
