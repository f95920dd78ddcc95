/*
 * Collects one statement in three strings: the head in sql, the comparisons in whereSql, and LIMIT
 * or OFFSET in conditionSql. Chained calls append to these and return the same object; ToString
 * joins them in that fixed order and createQuery wraps the result for a database. Because the
 * parts are separate, limit may be called before and_. Call just one of the head methods per
 * instance, since a second would append its text to the first.
 */
#include "game/data/db/SqlGenerator.h"

#include "game/data/db/SQLiteDB.h"
#include "game/data/db/SqlBuilder.h"
#include "platform/runtime/Exception.h"

// The member is checked because the parameter has been moved from. This is the only check of the
// table name; the methods below insert it as it stands.
SqlGenerator::SqlGenerator(std::string name) : tableName(std::move(name)) {
    TavroLibs::SqlBuilder::checkIdentifier(tableName);
}

SqlGenerator SqlGenerator::createInstance(std::string tableName) { return SqlGenerator(std::move(tableName)); }

SqlGenerator& SqlGenerator::drop() {
    sql += "DROP TABLE IF EXISTS " + tableName;
    return *this;
}

// Returns fixed words only, so the caller's type name never reaches the SQL; an unknown one
// throws.
std::string SqlGenerator::getTypeText(const std::string& typeName) {
    if (typeName == "int" || typeName == "long") return "INTEGER";
    if (typeName == "float" || typeName == "double") return "REAL";
    if (typeName == "string") return "TEXT";
    if (typeName == "bool") return "NUMERIC";
    throw System::Exception(System::String::FromUTF8("[SqlGenerator] Logic_error - type not found : " + typeName));
}

std::string SqlGenerator::getConditionText(Condition condition) {
    switch (condition) {
    case Condition::Eq: return "=";
    case Condition::Ne: return "<>";
    case Condition::Lt: return "<";
    case Condition::Le: return "<=";
    case Condition::Gt: return ">";
    case Condition::Ge: return ">=";
    }
    return "";
}

SqlGenerator& SqlGenerator::create(const ColumnTypes& columnInfo) {
    std::string columns;
    for (size_t i = 0; i < columnInfo.size(); ++i) {
        if (i) columns += ", ";
        columns += std::string(TavroLibs::SqlBuilder::checkIdentifier(columnInfo[i].first)) + " " +
                   getTypeText(columnInfo[i].second);
    }
    sql += "CREATE TABLE IF NOT EXISTS " + tableName + "(" + columns + ")";
    return *this;
}

// Since null throws, leave a column without a value out of an insert, and do not expect a null
// comparison from and_ or or_.
std::string SqlGenerator::convertValue(const DbValue& value) const {
    // A value must be given: an absent one is the caller's error.
    if (IsNull(value)) throw System::NullReferenceException();
    return TavroLibs::SqlBuilder::getDataSql(value);
}

// Names and values grow in one pass, which keeps them paired: id 1 and n 2 give "(id, n) VALUES(1,
// 2)".
std::string SqlGenerator::convertInsertValue(const ColumnValues& columnInfo) const {
    std::string names, values;
    for (size_t i = 0; i < columnInfo.size(); ++i) {
        if (i) {
            names += ", ";
            values += ", ";
        }
        names += TavroLibs::SqlBuilder::checkIdentifier(columnInfo[i].first);
        values += convertValue(columnInfo[i].second);
    }
    return "(" + names + ") VALUES(" + values + ")";
}

SqlGenerator& SqlGenerator::insert(const ColumnValues& columnInfo) {
    sql += "INSERT INTO " + tableName + convertInsertValue(columnInfo);
    return *this;
}

SqlGenerator& SqlGenerator::insertOrUpdate(const ColumnValues& columnInfo) {
    sql += "INSERT OR REPLACE INTO " + tableName + convertInsertValue(columnInfo);
    return *this;
}

SqlGenerator& SqlGenerator::select() {
    sql += "SELECT * FROM " + tableName + " ";
    return *this;
}

// The prefix is dropped for the first term, so a chain may start with and_ or or_ alike. The term
// is built in a local string first; if a check throws, the terms already collected stay unchanged.
SqlGenerator& SqlGenerator::term(const char* prefix, const std::string& columnName, Condition condition,
                                 const DbValue& value) {
    std::string text = whereSql.empty() ? std::string() : std::string(prefix);
    text += std::string(TavroLibs::SqlBuilder::checkIdentifier(columnName)) + " " + getConditionText(condition) +
            " " + convertValue(value) + " ";
    whereSql += text;
    return *this;
}

SqlGenerator& SqlGenerator::and_(const std::string& columnName, Condition condition, const DbValue& value) {
    return term("AND ", columnName, condition, value);
}

SqlGenerator& SqlGenerator::or_(const std::string& columnName, Condition condition, const DbValue& value) {
    return term("OR ", columnName, condition, value);
}

// Clauses are kept in call order, and SQL wants LIMIT before OFFSET, so call limit first.
SqlGenerator& SqlGenerator::limit(int64_t n) {
    conditionSql += "LIMIT " + std::to_string(n) + " ";
    return *this;
}

SqlGenerator& SqlGenerator::offset(int64_t n) {
    conditionSql += "OFFSET " + std::to_string(n) + " ";
    return *this;
}

// Changes nothing, so it can be called repeatedly. select, then id Eq 5, then limit 1 gives
// "SELECT * FROM t  WHERE id = 5 LIMIT 1 ;".
std::string SqlGenerator::ToString() const {
    std::string text = sql;
    if (!whereSql.empty()) text += " WHERE " + whereSql;
    text += conditionSql;
    return text + ";";
}

std::unique_ptr<SQLiteQuery> SqlGenerator::createQuery(SQLiteDB& db) const { return createQuery(db, ToString()); }

// Takes finished SQL as it is: no name check and no added semicolon.
std::unique_ptr<SQLiteQuery> SqlGenerator::createQuery(SQLiteDB& db, const std::string& text) {
    return std::make_unique<SQLiteQuery>(db, text);
}
