/*
 * Turns road-part kinds into their names, with one table serving both the lookup and the script
 * type registration.
 */
#include "game/chase/stage/eMAPID.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace {
// Indexed by enum value, so the order must match eMAPID exactly.
constexpr const char* kMapIdNames[kMapIdCount] = {
    "STRAIGHT00",    "STRAIGHT01",    "CURVE_L00",     "CURVE_R00",     "JUMP_00",       "DOWN_START00",
    "DOWN_MID00",    "DOWN_END00",    "UP_START00",    "UP_MID00",      "UP_END00",      "LJUNC_START00",
    "LJUNC_MID00",   "LJUNC_END00",   "RBANK_START00", "RBANK_MID00",   "RBANK_END00",   "LBANK_START00",
    "LBANK_MID00",   "LBANK_END00",   "TUNNEL_START00", "TUNNEL_MID00", "TUNNEL_L00",    "TUNNEL_R00",
    "TUNNEL_END00",  "STRAIGHT02",
};
} // namespace

std::string_view ToString(eMAPID id) {
    const int32_t value = int32_t(id);
    // Both bounds are checked because a stored value may be negative or too large.
    return value >= 0 && value < kMapIdCount ? std::string_view(kMapIdNames[value]) : std::string_view();
}

TAVRO_REGISTER_SCRIPT_TYPE(eMAPID, "", "eMAPID", "Tovrin1.dll") {
    // Registers values 0 to 25.
    for (int32_t i = 0; i < kMapIdCount; ++i)
        klass.EnumValue(kMapIdNames[i], eMAPID(i));
}
