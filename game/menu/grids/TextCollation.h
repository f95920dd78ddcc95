#pragma once

// The order the item grids give texts (names, sort texts): the collation of the player's locale, so that case,
// accents and scripts order as a reader expects ("alpha" before "Zeta", "é" beside "e"), not by character codes.
// The locale is the game's selected language (Localization::language(): "Japanese" is Japanese collation, "English"
// English, any other the root collation), read at each call and its collator kept until the language changes. The
// collation data come with the ICU library itself, so no locale of the machine is needed. Main thread only.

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
