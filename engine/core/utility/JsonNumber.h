#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The one reading of a JSON number that every JSON reader of the program shares (the platform's reader and the
// server replies' reader), so the two never disagree on what a number is or what it is worth.
struct JsonNumber {
    double value = 0.0;    // the nearest double: subnormals kept, an underflow reads as (signed) 0
    bool integer = false;  // neither a fraction nor an exponent: the text is a whole number as written
    std::string_view text; // the number as written
};

// Reads the number at text[pos] by the JSON grammar: an optional '-', then 0 or a digit 1-9 followed by digits, an
// optional '.' with at least one digit, an optional 'e'/'E' with an optional sign and at least one digit. So "012",
// "-01", ".123", "1.", "-2.", "0.e1", "2.e3" and "+1" are refused. A magnitude too large for a double is refused too.
// On success pos is past the number; on failure pos is left where the fault lies and `error` says what it is.
bool ReadJsonNumber(std::string_view text, size_t& pos, JsonNumber& out, std::string& error);
