#include "platform/runtime/Char.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace System::Char {

namespace {

// The C library's Unicode classes through its built-in "C.UTF-8" locale, whatever locale the process runs in; null
// where the library lacks it, and then only ASCII letters count.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return locale;
}

bool IsSurrogate(char16_t c) {
    return c >= 0xd800 && c <= 0xdfff;
}

} // namespace

bool IsLetter(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const locale_t locale = UnicodeLocale();
    return locale && !IsSurrogate(c) && iswalpha_l(wint_t(c), locale);
}

bool IsUpper(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z';
    const locale_t locale = UnicodeLocale();
    return locale && !IsSurrogate(c) && iswupper_l(wint_t(c), locale);
}

bool IsLower(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z';
    const locale_t locale = UnicodeLocale();
    return locale && !IsSurrogate(c) && iswlower_l(wint_t(c), locale);
}

char16_t ToUpper(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    const locale_t locale = UnicodeLocale();
    if (!locale || IsSurrogate(c))
        return c;
    const wint_t upper = towupper_l(wint_t(c), locale);
    return upper <= 0xffff ? char16_t(upper) : c; // a mapping out of the basic plane does not fit one unit
}

char16_t ToLower(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    const locale_t locale = UnicodeLocale();
    if (!locale || IsSurrogate(c))
        return c;
    const wint_t lower = towlower_l(wint_t(c), locale);
    return lower <= 0xffff ? char16_t(lower) : c;
}

} // namespace System::Char
