#pragma once

// Character classes of one UTF-16 code unit, by the Unicode tables (letters of every script, not ASCII only), as
// the script runtime's Char offers them. A surrogate half is no letter.

namespace System::Char {

bool IsLetter(char16_t c);
bool IsUpper(char16_t c);
bool IsLower(char16_t c);
// The simple case mapping; a unit without one is returned unchanged.
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);

} // namespace System::Char
