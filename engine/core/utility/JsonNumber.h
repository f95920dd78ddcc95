#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The one reading of a JSON number that every JSON reader of the program shares (the platform's reader and the
// server replies' reader), so the two never disagree on what a number is or what it is worth.
struct JsonNumber {
    double value = 0.0;    // the nearest double: subnormals kept, an underflow reads as (signed) 0
    bool integer = false;  // neither a fraction nor an exponent: the text is a whole number as written
    bool point = false;    // written with a decimal point
    std::string_view text; // the number as written
};

// Reads the number at text[pos] by the JSON grammar: an optional '-', then 0 or a digit 1-9 followed by digits, an
// optional '.' with at least one digit, an optional 'e'/'E' with an optional sign and at least one digit. So "012",
// "-01", ".123", "1.", "-2.", "0.e1", "2.e3" and "+1" are refused. A magnitude too large for a double is refused too,
// and so are digits alone (an integer as written) beyond the 64-bit range: no reader may turn them into another
// number, neither 0 nor the nearest double.
// On success pos is past the number; on failure pos is left where the fault lies and `error` says what it is.
bool ReadJsonNumber(std::string_view text, size_t& pos, JsonNumber& out, std::string& error);

// The exact value of a number written without a decimal point when it is a whole number within 64 bits: "1E+2" is
// 100, "20e1" 200, "0e1" and "-0" 0, "100e-2" 1. False for a number with a point, for a value with a fraction
// ("1e-1") and for one beyond the 64-bit range ("1e19", "9223372036854775808").
bool JsonWholeValue(const JsonNumber& number, int64_t& out);
