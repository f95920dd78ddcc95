#pragma once

// The duel bosses: one per boss the world's chases field, named "e", the chase boss's three-digit number and "001"
// (its first and only form), with that number as its value, so a chase item's boss number is its duel boss as it
// stands (cChaseItem::GetDuelBoss). Numbers no boss of the world has name no member. cGM::enumParse reads the names
// from bundle and table names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// clang-format off
#define TAVRO_DUEL_BOSS_KEYS(X) \
    X(e001001, 1) X(e002001, 2) X(e003001, 3) X(e004001, 4) X(e005001, 5) X(e006001, 6) \
    X(e007001, 7) X(e008001, 8) X(e009001, 9) X(e010001, 10) X(e011001, 11) X(e012001, 12) \
    X(e013001, 13) X(e014001, 14) X(e015001, 15) X(e017001, 17) X(e018001, 18) X(e019001, 19) \
    X(e020001, 20) X(e021001, 21) X(e022001, 22) X(e023001, 23) X(e024001, 24) X(e025001, 25) \
    X(e031001, 31) X(e032001, 32) X(e047001, 47) X(e050001, 50) X(e053001, 53) X(e054001, 54) \
    X(e057001, 57) X(e065001, 65) X(e085001, 85)
// clang-format on

namespace Tovrin1::Model {

enum class eDuelBoss : int32_t {
    None = 0,
#define TAVRO_DUEL_BOSS_MEMBER(name, number) name = number,
    TAVRO_DUEL_BOSS_KEYS(TAVRO_DUEL_BOSS_MEMBER)
#undef TAVRO_DUEL_BOSS_MEMBER
};

// Every member after None, in value order.
inline constexpr eDuelBoss kDuelBosses[] = {
#define TAVRO_DUEL_BOSS_VALUE(name, number) eDuelBoss::name,
    TAVRO_DUEL_BOSS_KEYS(TAVRO_DUEL_BOSS_VALUE)
#undef TAVRO_DUEL_BOSS_VALUE
};

// The name of a value ("None", "e001001", ...); empty for a value without one.
std::string_view ToString(eDuelBoss value);

} // namespace Tovrin1::Model

// cGM::enumParse(str, eDuelBoss) is declared with the other parsers.
#include "game/model/cGM.h"
