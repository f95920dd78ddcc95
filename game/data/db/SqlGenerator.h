#pragma once

// A fluent builder of single statements (one instance per statement, never reset), beside TavroLibs::SqlBuilder.
// The same typing rules hold: names must be identifiers, text values are quoted Base64, booleans 1/0.

#include "game/data/db/DbValue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SQLiteDB;
class SQLiteQuery;

class SqlGenerator {
public:
    enum class Condition : int { Eq = 0, Ne = 1, Lt = 2, Le = 3, Gt = 4, Ge = 5 };
    // Column name to type name ("int", "long", "float", "double", "string", "bool"), or to value; in given order.
    using ColumnTypes = std::vector<std::pair<std::string, std::string>>;
    using ColumnValues = std::vector<std::pair<std::string, DbValue>>;

    static SqlGenerator createInstance(std::string tableName);

    SqlGenerator& drop();
    SqlGenerator& create(const ColumnTypes& columnInfo);
    SqlGenerator& insert(const ColumnValues& columnInfo);
    SqlGenerator& insertOrUpdate(const ColumnValues& columnInfo);
    SqlGenerator& select();
    SqlGenerator& and_(const std::string& columnName, Condition condition, const DbValue& value);
    SqlGenerator& or_(const std::string& columnName, Condition condition, const DbValue& value);
    SqlGenerator& limit(int64_t n);
    SqlGenerator& offset(int64_t n);
    std::string ToString() const;
    std::unique_ptr<SQLiteQuery> createQuery(SQLiteDB& db) const;
    static std::unique_ptr<SQLiteQuery> createQuery(SQLiteDB& db, const std::string& sql);

    static std::string getTypeText(const std::string& typeName);
    static std::string getConditionText(Condition condition);

private:
    explicit SqlGenerator(std::string tableName);
    std::string convertValue(const DbValue& value) const;
    std::string convertInsertValue(const ColumnValues& columnInfo) const;
    SqlGenerator& term(const char* prefix, const std::string& columnName, Condition condition, const DbValue& value);

    std::string tableName;
    std::string sql, whereSql, conditionSql;
};
