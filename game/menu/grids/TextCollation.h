#pragma once

// The order the item grids give texts (names, sort texts): the collation of the player's locale, so that case,
// accents and scripts order as a reader expects ("alpha" before "Zeta", "é" beside "e"), not by character codes.
// The locale is the game's selected language (Localization::language(): "Japanese" is Japanese collation, "English"
// English, any other the root collation), read at each call; the collation itself is the runtime's (platform/runtime/Collation.h).

#include "platform/runtime/String.h"

#include <cstdint>
#include <string_view>

namespace GridRows {

// Negative, zero or positive as `a` orders before, with or after `b`.
int32_t Collate(std::string_view a, std::string_view b);      // UTF-8
int32_t Collate(std::u16string_view a, std::u16string_view b); // UTF-16
inline int32_t Collate(const System::String& a, const System::String& b) {
    return Collate(a.View(), b.View());
}

// The ICU locale the collation uses for a language name of the text table.
const char* CollationLocale(std::string_view language);

} // namespace GridRows
