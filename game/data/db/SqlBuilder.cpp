/*
 * Turns column, schema and option values into finished SQL text without running any of it.
 * Statement builders check the table name, then hand their lists on: definitions go through
 * getSchemaSql to CreateSql, conditions through where, and inserted rows through InsertLists to
 * appendDataSql. A bad name or value throws before a statement is returned, so callers never
 * receive a partial one. Callers must keep list order meaningful, since terms, attributes and
 * options are written in the order given.
 */
#include "game/data/db/SqlBuilder.h"

#include "game/data/util/DebugUtils.h"
#include "game/data/util/TextBase64.h"
#include "platform/runtime/Exception.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Being noreturn, it can end a branch that yields no value, as Option::Sql does for a LIMIT
// without an integer.
[[noreturn]] void ThrowBadSqlPiece(const std::string& what) {
    throw System::ArgumentException(System::String::FromUTF8(what));
}

std::string FormatReal(double value) {
    if (!std::isfinite(value)) ThrowBadSqlPiece("a real value that SQL cannot write");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    std::string text(buffer, result.ptr);
    // Keep it a real literal when it prints as an integer ("2" would be stored with integer affinity rules).
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// An ORDER BY / GROUP BY list: identifiers separated by commas, blanks allowed around them.
bool IsIdentifierList(std::string_view text) {
    // For "a, b" the first piece is "a", then start moves to 2 and " b" is trimmed to "b". An
    // empty text or a trailing comma leaves an empty piece and is refused, as is "a DESC" because
    // of its inner blank. Sort direction therefore has to come from the option type.
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (!TavroLibs::SqlBuilder::isIdentifier(piece)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

} // namespace

namespace TavroLibs {

namespace {
// Per byte: 1 for a letter or '_', 2 for a digit, 0 otherwise (every statement checks each column name).
constexpr std::array<uint8_t, 256> kIdentifierBytes = [] {
    // Entries start at 0, so bytes from 0x80 up stay refused and names are ASCII only.
    std::array<uint8_t, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[size_t(c)] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) table[size_t(c)] = 1;
    table[size_t('_')] = 1;
    for (int c = '0'; c <= '9'; ++c) table[size_t(c)] = 2;
    return table;
}();
} // namespace

// The first byte must be of class 1, later ones may be 1 or 2: "a2" passes, "2a" does not. The
// unsigned casts keep bytes above 127 from becoming negative indexes.
bool SqlBuilder::isIdentifier(std::string_view name) {
    if (name.empty() || kIdentifierBytes[static_cast<unsigned char>(name[0])] != 1) return false;
    for (size_t i = 1; i < name.size(); ++i)
        if (kIdentifierBytes[static_cast<unsigned char>(name[i])] == 0) return false;
    return true;
}

// Returns a reference to its own argument. Given a std::string, that argument is a temporary view
// which dies with the full expression, so use or copy the result at once and never bind it to a
// longer-lived reference. The error text quotes at most 64 bytes of the name.
const std::string_view& SqlBuilder::checkIdentifier(const std::string_view& name) {
    if (!isIdentifier(name)) ThrowBadSqlPiece("not an SQL identifier: \"" + std::string(name.substr(0, 64)) + "\"");
    return name;
}

std::string Schema::CreateSql() const {
    if (isPrimaryKey) {
        std::string text = "PRIMARY KEY(";
        for (size_t i = 0; i < keyNames.size(); ++i) {
            if (i) text += ",";
            text += SqlBuilder::checkIdentifier(keyNames[i]);
        }
        return text + ")";
    }
    // The type passes the same check as the name, so a form with brackets such as "VARCHAR(10)"
    // throws. Attributes keep their list order, and SQLite wants PRIMARY KEY before AUTOINCREMENT.
    std::string text = std::string(SqlBuilder::checkIdentifier(Name)) + " " +
                       std::string(SqlBuilder::checkIdentifier(Type)) + " ";
    for (Attribute a : Attributes) text += SqlBuilder::getAttributesText(a) + " ";
    return text;
}

std::string SqlBuilder::getAttributesText(Schema::Attribute attribute) {
    switch (attribute) {
    case Schema::Attribute::None: return "";
    case Schema::Attribute::Auto_Increment: return "AUTOINCREMENT";
    case Schema::Attribute::Primary_Key: return "PRIMARY KEY";
    case Schema::Attribute::Not_Null: return "NOT NULL";
    }
    throw System::Exception(System::String::FromUTF8("存在しない属性が指定されました"));
}

std::string SqlBuilder::getConditionText(Column::ConditionType type) {
    switch (type) {
    case Column::ConditionType::Eq: return "=";
    case Column::ConditionType::Ne: return "<>";
    case Column::ConditionType::Lt: return "<";
    case Column::ConditionType::Le: return "<=";
    case Column::ConditionType::Gt: return ">";
    case Column::ConditionType::Ge: return ">=";
    case Column::ConditionType::Is: return "IS";
    default: return "";
    }
}

std::string SqlBuilder::getConjuctionText(Column::ConjuctionType type) {
    switch (type) {
    case Column::ConjuctionType::Or: return "OR";
    case Column::ConjuctionType::And: return "AND";
    default: return "";
    }
}

// Inserts write values through here, while conditions and assignments use getDataSql. Both must
// give the same text for the same value, because a stored Base64 text matches a condition only in
// identical form.
void SqlBuilder::appendDataSql(std::string& out, const DbValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        out += '\'';
        // Every text value goes in through the UTF-8 text encoder (quoted Base64: no quote reaches the statement).
        static const TextBase64Encoder encoder = TextBase64Factory::createEncoderForUTF8();
        encoder.encodeAppend(out, *text);
        out += '\'';
    } else if (const int64_t* number = std::get_if<int64_t>(&value)) {
        // The longest 64-bit integer takes 20 characters with its sign, so 24 are enough.
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, *number);
        out.append(buffer, r.ptr);
    } else {
        out += getDataSql(value);
    }
}

std::string SqlBuilder::getDataSql(const DbValue& value) {
    struct Visitor {
        std::string operator()(const DbNull&) const { return "NULL"; }
        std::string operator()(const std::string& text) const { return "'" + Base64Encode(text) + "'"; }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return FormatReal(number); }
        std::string operator()(bool flag) const { return flag ? "1" : "0"; }
        // Writes two hex digits per byte, high half first: the bytes 10 and 255 give X'0AFF', and
        // no bytes give X''.
        std::string operator()(const DbBytes& bytes) const {
            static const char digits[] = "0123456789ABCDEF";
            std::string text = "X'";
            for (uint8_t b : bytes) {
                text += digits[b >> 4];
                text += digits[b & 15];
            }
            return text + "'";
        }
    };
    return std::visit(Visitor{}, value);
}

std::string SqlBuilder::getSchemaSql(const std::vector<Schema>& schemas) {
    // The first entry is read outside the loop so that commas go only between entries, which is
    // why the list must not be empty.
    DebugUtils::Assert(!schemas.empty());
    std::string text = schemas[0].CreateSql();
    for (size_t i = 1; i < schemas.size(); ++i) text += ", " + schemas[i].CreateSql();
    return text;
}

std::string SqlBuilder::create(std::string_view tableName, const std::vector<Schema>& schemas) {
    return "CREATE TABLE IF NOT EXISTS " + std::string(checkIdentifier(tableName)) + "( " + getSchemaSql(schemas) +
           ");";
}

// Pass one column definition: SQLite's ADD takes a single one per statement.
std::string SqlBuilder::alter(std::string_view tableName, const std::vector<Schema>& schemas) {
    return "ALTER TABLE " + std::string(checkIdentifier(tableName)) + " ADD " + getSchemaSql(schemas) + ";";
}

// There is no IF EXISTS, so SQLite reports an error when the table is missing.
std::string SqlBuilder::drop(std::string_view tableName) {
    return "DROP TABLE " + std::string(checkIdentifier(tableName));
}

// SQLite has no TRUNCATE statement; a DELETE without a condition empties the table and keeps its
// definition.
std::string SqlBuilder::truncate(std::string_view tableName) {
    return "DELETE FROM " + std::string(checkIdentifier(tableName)) + ";";
}

// Conditions id Eq 5 and n Is null joined by And give "WHERE id = 5 AND n IS NULL ". The first
// column's conjunction is ignored. No brackets are written, so AND binds tighter than OR. Test for
// null with Is, as "= NULL" is never true in SQL. An empty list gives empty text.
std::string SqlBuilder::where(const std::vector<Column>& columns) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        std::string term = std::string(checkIdentifier(c.Name)) + " " + getConditionText(c.Condition) + " " +
                           getDataSql(c.Data) + " ";
        text += i == 0 ? "WHERE " + term : getConjuctionText(c.Conjuction) + " " + term;
    }
    return text;
}

// Clauses are not sorted: list them in SQL order, which is grouping, ordering, limit, offset.
std::string SqlBuilder::option(const std::vector<Option>& options) {
    std::string text;
    for (const Option& o : options) text += o.Sql() + " ";
    return text;
}

// With no conditions the statement deletes every row.
std::string SqlBuilder::delete_(std::string_view tableName, const std::vector<Column>& conditions) {
    return "DELETE FROM " + std::string(checkIdentifier(tableName)) + " " + where(conditions) + ";";
}

std::string SqlBuilder::select(std::string_view tableName, const std::vector<Column>& conditions,
                               const std::vector<Option>& options) {
    return "SELECT * FROM " + std::string(checkIdentifier(tableName)) + " " + where(conditions) + " " +
           option(options) + ";";
}

namespace {
// Appends "(" + names + ") VALUES(" + values + ")" to `out`.
void InsertLists(std::string& out, const std::vector<Column>& data) {
    DebugUtils::Assert(!data.empty());
    // The estimate only saves reallocations; a long blob may exceed it and the string then grows.
    // Base64 turns 3 bytes into 4 characters, so a 6-byte text counts 6 * 4 / 3 + 8 = 16 for the
    // 10 characters written with quotes.
    size_t estimate = 16;
    for (const Column& c : data) {
        estimate += c.Name.size() + 4;
        if (const std::string* text = std::get_if<std::string>(&c.Data)) estimate += text->size() * 4 / 3 + 8;
        else estimate += 24;
    }
    out.reserve(out.size() + estimate);
    out += '(';
    for (size_t i = 0; i < data.size(); ++i) {
        if (i) out += ", ";
        out += SqlBuilder::checkIdentifier(data[i].Name);
    }
    out += ") VALUES(";
    // Walks the list in the same order as the names, so each value lands under its own column.
    for (size_t i = 0; i < data.size(); ++i) {
        if (i) out += ", ";
        SqlBuilder::appendDataSql(out, data[i].Data);
    }
    out += ')';
}
} // namespace

std::string SqlBuilder::insert(std::string_view tableName, const std::vector<Column>& data) {
    std::string sql = "INSERT INTO ";
    sql += checkIdentifier(tableName);
    InsertLists(sql, data);
    return sql;
}

// On a key conflict SQLite removes the old row and inserts a new one, so columns left out of the
// data take their defaults instead of keeping old values.
std::string SqlBuilder::replace(std::string_view tableName, const std::vector<Column>& data,
                                const std::vector<Column>&) {
    std::string sql = "INSERT OR REPLACE INTO ";
    sql += checkIdentifier(tableName);
    InsertLists(sql, data);
    sql += ';';
    return sql;
}

// Without conditions every row is changed. Assigning 1 to a where id is 5 gives "UPDATE t SET a =
// 1 WHERE id = 5  ;", blanks included.
std::string SqlBuilder::update(std::string_view tableName, const std::vector<Column>& data,
                               const std::vector<Column>& conditions) {
    DebugUtils::Assert(!data.empty());
    std::string assignments;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i) assignments += ", ";
        assignments += std::string(checkIdentifier(data[i].Name)) + " = " + getDataSql(data[i].Data);
    }
    return "UPDATE " + std::string(checkIdentifier(tableName)) + " SET " + assignments + " " + where(conditions) +
           " ;";
}

} // namespace TavroLibs

std::string Option::convert(Type type) {
    switch (type) {
    case Type::Limit: return "LIMIT {0}";
    case Type::Offset: return "OFFSET {0}";
    case Type::Order: return "ORDER BY {0}";
    case Type::Order_Asc: return "ORDER BY {0} ASC";
    case Type::Order_Desc: return "ORDER BY {0} DESC";
    case Type::Group: return "GROUP BY {0}";
    default: return "";
    }
}

// Fills the clause template from convert. A type without a template yields empty text and its data
// is not looked at.
std::string Option::Sql() const {
    std::string tmpl = convert(OptionType);
    size_t at = tmpl.find("{0}");
    if (at == std::string::npos) return tmpl;
    std::string data;
    if (OptionType == Type::Limit || OptionType == Type::Offset) {
        // Only the integer alternative is taken, so a real 10.0 or a bool throws. Negative numbers
        // pass, and SQLite reads a negative LIMIT as no limit.
        if (const int64_t* n = std::get_if<int64_t>(&Data)) {
            data = std::to_string(*n);
        } else {
            ThrowBadSqlPiece("LIMIT and OFFSET take an integer");
        }
    } else {
        const std::string* names = std::get_if<std::string>(&Data);
        if (!names || !IsIdentifierList(*names)) ThrowBadSqlPiece("ORDER BY and GROUP BY take column names");
        // The list goes in as written. With Order_Desc, "a, b" becomes "ORDER BY a, b DESC", where
        // DESC applies to b alone.
        data = *names;
    }
    // 3 is the length of the "{0}" placeholder.
    return tmpl.replace(at, 3, data);
}
