#pragma once

// Culture-sensitive ordering of texts: the Unicode collation of a locale (ICU's, whose data come with the library,
// so no locale of the machine is needed). Letters order alphabetically whatever their case, accents sit beside
// their base letter, a lower-case letter comes before its upper case only when nothing else differs. An empty
// locale is the root collation (the invariant culture). A locale ICU cannot open leaves the code-unit order.
// The collators are made once per locale and kept; safe from any thread.

#include <cstdint>
#include <string_view>

namespace System {

// -1, 0 or 1 as `a` orders before, with or after `b`.
int32_t Collate(std::u16string_view a, std::u16string_view b, const char* locale = "");
int32_t Collate(std::string_view a, std::string_view b, const char* locale = ""); // UTF-8

} // namespace System
