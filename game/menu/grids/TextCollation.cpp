#include "game/menu/grids/TextCollation.h"

#include "game/data/util/Logger.h"
#include "game/uikit/Localization.h"

#include <unicode/ucol.h>

#include <memory>
#include <string>

namespace GridRows {

namespace {

struct CloseCollator {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// The collator of the selected language, made again when the language changes. A collator ICU cannot open leaves
// the code-unit order (logged once per language).
UCollator* Collator() {
    static std::string s_language;
    static std::unique_ptr<UCollator, CloseCollator> s_collator;
    static bool s_made = false;
    const std::string language = Localization::language().ToUTF8();
    if (s_made && language == s_language)
        return s_collator.get();
    s_language = language;
    s_made = true;
    UErrorCode status = U_ZERO_ERROR;
    s_collator.reset(ucol_open(CollationLocale(language), &status));
    if (U_FAILURE(status)) {
        Logger::error(std::string("[GridRows] no collation for \"") + language + "\": " + u_errorName(status));
        s_collator.reset();
    }
    return s_collator.get();
}

int32_t Sign(UCollationResult r) {
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

} // namespace

const char* CollationLocale(std::string_view language) {
    if (language == "Japanese")
        return "ja";
    if (language == "English")
        return "en";
    return ""; // the root collation
}

int32_t Collate(std::string_view a, std::string_view b) {
    if (UCollator* c = Collator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r =
            ucol_strcollUTF8(c, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
        if (U_SUCCESS(status))
            return Sign(r);
    }
    const int d = a.compare(b);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int32_t Collate(std::u16string_view a, std::u16string_view b) {
    if (UCollator* c = Collator())
        return Sign(ucol_strcoll(c, reinterpret_cast<const UChar*>(a.data()), int32_t(a.size()),
                                 reinterpret_cast<const UChar*>(b.data()), int32_t(b.size())));
    const int d = a.compare(b);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace GridRows
