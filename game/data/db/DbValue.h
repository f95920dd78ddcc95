#pragma once

// Values that pass between the game and its local database: what a SQL builder writes into a statement
// (TavroLibs::Column data) and what one result row becomes (a row map). Absent (SQL NULL), text, integer, real,
// boolean or bytes; the kinds stay distinguishable so row readers can refuse the wrong one.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct DbNull {
    bool operator==(const DbNull&) const = default;
};

using DbBytes = std::vector<uint8_t>;
using DbValue = std::variant<DbNull, std::string, int64_t, double, bool, DbBytes>;

// One SELECT result row: column name to value (text already decoded from Base64, integers from INTEGER columns).
// A column holding NULL is present with DbNull.
using RowMap = std::map<std::string, DbValue>;

inline bool IsNull(const DbValue& v) { return std::holds_alternative<DbNull>(v); }
