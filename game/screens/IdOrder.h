#pragma once

// The order of rows by their decimal id texts ("9" before "10"), as the title's mission list and the home screen's
// event banners sort them. A three-way comparison of the parsed values: a difference of the values would overflow
// for far-apart ids and break the strict weak order the sort needs. Ids that are not decimal numbers within 64 bits
// (absent, empty, signs, spaces, letters, too long) come after every decimal one, among themselves by their text.

#include "game/data/model/ReplyValue.h"

#include <string_view>

namespace IdOrder {

// Negative, 0 or positive as `a` comes before, with or after `b`.
int Compare(std::string_view a, std::string_view b);
int Compare(const NString& a, const NString& b);
inline bool Less(const NString& a, const NString& b) {
    return Compare(a, b) < 0;
}

} // namespace IdOrder
