#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ios {

// A parsed JSON value, for the platform's small text inputs (input scripts, bundle info).
struct JsonValue {
    enum class Type : int { kNull, kBool, kNumber, kString, kArray, kObject };

    Type type = Type::kNull;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object; // in document order, keys unique

    // Out of line: the members hold vectors of the still-incomplete JsonValue (and pairs of it), which clang with
    // the GNU standard library refuses to destroy or copy inside the class.
    JsonValue();
    ~JsonValue();
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;

    // The member named `key` of an object, or null.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonParseOptions {
    // A NUL escape (\u0000) in a string is refused unless the reader's texts may hold one (the preference
    // store keeps any bytes its writer was given); names and paths must never contain one.
    bool allowNulInStrings = false;
};

// Parses one complete JSON text (surrounding white space allowed). On failure `error` says what
// and where ("column 12: expected ':'") and the result is false. Duplicate object keys, nesting
// deeper than 64, numbers out of range and invalid UTF-16 escapes are errors. Time grows linearly with the text,
// however many members an object has (duplicates are found through a hash set of the names seen).
bool ParseJson(std::string_view text, JsonValue& out, std::string& error, JsonParseOptions options = {});

} // namespace ios
