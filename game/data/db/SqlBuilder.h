#pragma once

// Every SQL text the client runs against its local database is assembled here from small value types: Column (a
// name with a value, and for conditions a comparison and a conjunction), Schema/PrimaryKey (column definitions for
// CREATE and ALTER) and Option (LIMIT, OFFSET, ORDER BY, GROUP BY). The texts are fixed to the character (other
// code compares and stores them); what makes them safe is the typing of their pieces:
// - table and column names must be identifiers ([A-Za-z_][A-Za-z0-9_]*), else ArgumentException;
// - text values are written as quoted Base64 of their UTF-8 bytes (the alphabet holds no quote), numbers in
//   locale-free decimal, booleans as 1/0, absent as NULL; non-finite reals are refused;
// - ORDER BY / GROUP BY take only identifier lists, LIMIT / OFFSET only integers.
// Stateless; any thread.

#include "game/data/db/DbValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace TavroLibs {

class Column {
public:
    enum class ConditionType : int { None = 0, Eq = 1, Ne = 2, Lt = 3, Le = 4, Gt = 5, Ge = 6, Is = 7 };
    enum class ConjuctionType : int { None = 0, Or = 1, And = 2 };

    Column() = default;
    Column(std::string name, DbValue data, ConditionType condition = ConditionType::None,
           ConjuctionType conjuction = ConjuctionType::None)
        : Data(std::move(data)), Name(std::move(name)), Condition(condition), Conjuction(conjuction) {}

    DbValue Data;
    std::string Name;
    ConditionType Condition = ConditionType::None;
    ConjuctionType Conjuction = ConjuctionType::None;
};

class Schema {
public:
    enum class Attribute : int { None = 0, Auto_Increment = 1, Primary_Key = 2, Not_Null = 3 };

    static constexpr const char* Type_Blob = "BLOB";
    static constexpr const char* Type_String = "TEXT";
    static constexpr const char* Type_Int = "INTEGER";
    static constexpr const char* Type_Real = "REAL";

    Schema() = default;
    Schema(std::string type, std::string columnName, std::vector<Attribute> attributes = {})
        : Type(std::move(type)), Name(std::move(columnName)), Attributes(std::move(attributes)) {}

    // "name TYPE " + one "ATTRIBUTE " per attribute; a table-level key gives "PRIMARY KEY(a,b)".
    std::string CreateSql() const;
    bool IsPrimaryKey() const { return isPrimaryKey; }
    const std::vector<std::string>& KeyNames() const { return keyNames; }

    std::string Type;
    std::string Name;
    std::vector<Attribute> Attributes;

protected:
    // Held here (not in PrimaryKey) so schema lists can be plain vectors of Schema values.
    std::vector<std::string> keyNames;
    bool isPrimaryKey = false;
};

// A table-level composite key placed at the end of a schema list.
class PrimaryKey : public Schema {
public:
    explicit PrimaryKey(std::vector<std::string> names) {
        keyNames = std::move(names);
        isPrimaryKey = true;
    }
};

} // namespace TavroLibs

class Option {
public:
    enum class Type : int { None = -1, Limit = 0, Offset = 1, Order = 2, Order_Asc = 3, Order_Desc = 4, Group = 5 };

    Option(Type type, DbValue data) : OptionType(type), Data(std::move(data)) {}
    static std::string convert(Type type);
    // The clause with Data put in; throws ArgumentException for data the clause does not take.
    std::string Sql() const;

    Type OptionType;
    DbValue Data;
};

namespace TavroLibs {

class SqlBuilder {
public:
    static std::string begin() { return "BEGIN TRANSACTION"; }
    static std::string commit() { return "COMMIT;"; }
    static std::string rollback() { return "ROLLBACK;"; }
    static std::string create(std::string_view tableName, const std::vector<Schema>& schemas);
    static std::string alter(std::string_view tableName, const std::vector<Schema>& schemas);
    static std::string drop(std::string_view tableName);
    static std::string truncate(std::string_view tableName);
    static std::string delete_(std::string_view tableName, const std::vector<Column>& where);
    static std::string select(std::string_view tableName, const std::vector<Column>& where,
                              const std::vector<Option>& options);
    static std::string insert(std::string_view tableName, const std::vector<Column>& data);
    static std::string replace(std::string_view tableName, const std::vector<Column>& data,
                               const std::vector<Column>& where = {});
    static std::string update(std::string_view tableName, const std::vector<Column>& data,
                              const std::vector<Column>& where);
    static std::string where(const std::vector<Column>& where);
    static std::string option(const std::vector<Option>& options);
    static std::string getDataSql(const DbValue& value);
    // Appends the value text to `out` (the statement builders' form, without a temporary per value).
    static void appendDataSql(std::string& out, const DbValue& value);
    static std::string getSchemaSql(const std::vector<Schema>& schemas);
    static std::string getConditionText(Column::ConditionType type);
    static std::string getConjuctionText(Column::ConjuctionType type);
    static std::string getAttributesText(Schema::Attribute attribute);

    // Throws ArgumentException unless the name is an identifier.
    static const std::string_view& checkIdentifier(const std::string_view& name);
    static bool isIdentifier(std::string_view name);
};

} // namespace TavroLibs
