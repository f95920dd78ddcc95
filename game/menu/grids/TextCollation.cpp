/*
 * Picks a locale from the selected language and passes both texts with it to the runtime's
 * collation, for UTF-8 and UTF-16 alike.
 */
#include "game/menu/grids/TextCollation.h"

#include "game/uikit/Localization.h"
#include "platform/runtime/Collation.h"

#include <string>

namespace GridRows {

const char* CollationLocale(std::string_view language) {
    // The match is exact: "japanese" in lower case would get the root collation.
    if (language == "Japanese")
        return "ja";
    if (language == "English")
        return "en";
    return ""; // the root collation
}

int32_t Collate(std::string_view a, std::string_view b) {
    return System::Collate(a, b, CollationLocale(Localization::language().ToUTF8()));
}

int32_t Collate(std::u16string_view a, std::u16string_view b) {
    return System::Collate(a, b, CollationLocale(Localization::language().ToUTF8()));
}

} // namespace GridRows
