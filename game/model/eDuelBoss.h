#pragma once

// The duel bosses by name ("e" and six digits) and the parse from a bundle or table name. The full list joins with
// the duel tables; these are the values the system layer and its tests use so far.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin1::Model {

enum class eDuelBoss : int32_t {
    None = 0,
    e001001,
    e001002,
    e002001,
    e003001,
};

// The name of a value ("None", "e001001", ...); empty for a value without one.
std::string_view ToString(eDuelBoss value);

} // namespace Tovrin1::Model

// cGM::enumParse(str, eDuelBoss) is declared with the other parsers.
#include "game/model/cGM.h"
