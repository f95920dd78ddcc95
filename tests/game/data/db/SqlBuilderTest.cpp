/*
 * Pins down the SQL text produced by the two builders, spaces included, and the input they refuse.
 * SqlBuilder turns schemas, columns and options into statements through static functions, while
 * SqlGenerator gathers one statement through chained calls and renders it in ToString. Both write
 * text values as base64 literals. Names cannot be encoded like that, so SqlBuilder checks them and
 * throws instead.
 */
#include "game/data/db/SqlBuilder.h"

#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

using TavroLibs::Column;
using TavroLibs::PrimaryKey;
using TavroLibs::Schema;
using TavroLibs::SqlBuilder;
using Cond = Column::ConditionType;
using Conj = Column::ConjuctionType;

TEST(SqlBuilderTest, StatementTextsAreExact) {
    std::vector<Schema> bike = {Schema("TEXT", "id", {Schema::Attribute::Primary_Key}), Schema("TEXT", "user_id")};
    // A PrimaryKey entry is rendered as a constraint over several columns, whereas the attribute
    // used for bike marks a single column.
    std::vector<Schema> keyed = {Schema("TEXT", "a"), Schema("TEXT", "b"), PrimaryKey({"a", "b"})};
    // A conjunction is written in front of the column that carries it, so And on the second column
    // gives "AND sort > 5". One set on the first column has nothing before it to join and is left
    // out, as the case with Or shows.
    std::vector<Column> two = {Column("user_id", std::string("abc"), Cond::Eq),
                               Column("sort", int64_t(5), Cond::Gt, Conj::And)};
    // Pairs of produced and expected text. Text values appear in base64, "abc" as 'YWJj', an
    // alphabet without quotes, so a quote inside a value cannot end the literal. The real 2.0
    // keeps its decimal point, so it is not written as an integer.
    struct Case {
        std::string got, want;
    } cases[] = {
        {SqlBuilder::begin(), "BEGIN TRANSACTION"},
        {SqlBuilder::commit(), "COMMIT;"},
        {SqlBuilder::rollback(), "ROLLBACK;"},
        {SqlBuilder::drop("t"), "DROP TABLE t"},
        {SqlBuilder::truncate("t"), "DELETE FROM t;"},
        {SqlBuilder::create("bike", bike), "CREATE TABLE IF NOT EXISTS bike( id TEXT PRIMARY KEY , user_id TEXT );"},
        {SqlBuilder::create("t", keyed), "CREATE TABLE IF NOT EXISTS t( a TEXT , b TEXT , PRIMARY KEY(a,b));"},
        {SqlBuilder::alter("t", {Schema("INTEGER", "n")}), "ALTER TABLE t ADD n INTEGER ;"},
        {SqlBuilder::delete_("t", {}), "DELETE FROM t ;"},
        {SqlBuilder::select("bike", {}, {}), "SELECT * FROM bike  ;"},
        {SqlBuilder::where(two), "WHERE user_id = 'YWJj' AND sort > 5 "},
        {SqlBuilder::where({Column("a", int64_t(1), Cond::Eq, Conj::Or), Column("b", int64_t(2), Cond::Eq)}),
         "WHERE a = 1  b = 2 "},
        {SqlBuilder::where({Column("x", DbNull{}, Cond::Is)}), "WHERE x IS NULL "},
        {SqlBuilder::option({Option(Option::Type::Order_Desc, std::string("sort")),
                             Option(Option::Type::Limit, int64_t(10))}),
         "ORDER BY sort DESC LIMIT 10 "},
        {SqlBuilder::option({Option(Option::Type::None, int64_t(1))}), " "},
        {SqlBuilder::replace("item", {Column("id", int64_t(7)), Column("name", std::string("abc"))}),
         "INSERT OR REPLACE INTO item(id, name) VALUES(7, 'YWJj');"},
        {SqlBuilder::insert("item", {Column("id", int64_t(7))}), "INSERT INTO item(id) VALUES(7)"},
        {SqlBuilder::update("t", {Column("a", int64_t(1))}, {}), "UPDATE t SET a = 1  ;"},
        {SqlBuilder::getDataSql(std::string()), "''"},
        {SqlBuilder::getDataSql(int64_t(-42)), "-42"},
        {SqlBuilder::getDataSql(0.5), "0.5"},
        {SqlBuilder::getDataSql(2.0), "2.0"},
        {SqlBuilder::getDataSql(true), "1"},
        {SqlBuilder::getDataSql(std::string("'; DROP TABLE t; --")), "'JzsgRFJPUCBUQUJMRSB0OyAtLQ=='"},
    };
    // EXPECT rather than ASSERT, so one wrong text does not hide the others.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Names, types and options go into the statement unencoded, so each of these has to be stopped
// while the text is being built.
TEST(SqlBuilderTest, RefusesPiecesThatAreNotNamesOrNumbers) {
    auto refused = [](auto build) {
        EXPECT_THROW(build(), System::ArgumentException);
    };
    refused([] { return SqlBuilder::drop("t; DROP TABLE u"); });
    refused([] { return SqlBuilder::select("t", {Column("a = 1 OR 1", int64_t(1), Cond::Eq)}, {}); });
    refused([] { return SqlBuilder::select("t", {}, {Option(Option::Type::Order, std::string("a; --"))}); });
    // A limit must arrive as a number; text is refused.
    refused([] { return SqlBuilder::select("t", {}, {Option(Option::Type::Limit, std::string("1 OR 1"))}); });
    refused([] { return SqlBuilder::create("t", {Schema("TEXT) --", "a")}); });
    // Infinity has no numeric literal that could be written into the statement.
    refused([] { return SqlBuilder::getDataSql(std::numeric_limits<double>::infinity()); });
    // Grouping accepts several names separated by commas, each held to the naming rule.
    EXPECT_EQ(SqlBuilder::option({Option(Option::Type::Group, std::string("a, b_2"))}), "GROUP BY a, b_2 ");
    // Names: a letter or '_' first, then letters, digits and '_' only (bytes beyond ASCII are not letters).
    const std::pair<std::string_view, bool> names[] = {
        {"a", true}, {"_x9", true}, {"A_Z0", true}, {"", false}, {"9a", false}, {"a-b", false},
        {"a b", false}, {"\xC3\xA9t\xC3\xA9", false}, {std::string_view("a\0b", 3), false}, {"a;", false}};
    // The entry with a zero byte is built with an explicit length of 3; a plain literal would end
    // at "a" and wrongly look valid.
    for (const auto& [name, ok] : names)
        EXPECT_EQ(SqlBuilder::isIdentifier(name), ok) << name;
    // Empty data lists fail the assertion and produce nothing.
    EXPECT_THROW(SqlBuilder::replace("t", {}), System::Exception);
    // An attribute value for which there is no text throws instead of yielding an empty piece of
    // SQL.
    EXPECT_THROW(SqlBuilder::getAttributesText(Schema::Attribute(9)), System::Exception);
}

#include "game/data/db/SQLiteDB.h"
#include "game/data/db/SqlGenerator.h"

TEST(SqlGeneratorTest, FluentStatements) {
    using C = SqlGenerator::Condition;
    // The first condition opens the WHERE clause, so its own conjunction is not written.
    EXPECT_EQ(SqlGenerator::createInstance("t").select().and_("id", C::Eq, int64_t(5)).limit(1).ToString(),
              "SELECT * FROM t  WHERE id = 5 LIMIT 1 ;");
    // or_ comes first here and so becomes WHERE; the following and_ supplies the AND. The value
    // true is written as 1.
    EXPECT_EQ(SqlGenerator::createInstance("t").select().or_("a", C::Ge, true).and_("b", C::Ne, std::string("abc"))
                  .offset(2).limit(3).ToString(),
              "SELECT * FROM t  WHERE a >= 1 AND b <> 'YWJj' OFFSET 2 LIMIT 3 ;");
    // Column types are given as short words and mapped: int to INTEGER, string to TEXT, bool to
    // NUMERIC.
    EXPECT_EQ(SqlGenerator::createInstance("t").create({{"a", "int"}, {"b", "string"}, {"c", "bool"}}).ToString(),
              "CREATE TABLE IF NOT EXISTS t(a INTEGER, b TEXT, c NUMERIC);");
    EXPECT_EQ(SqlGenerator::createInstance("t").insertOrUpdate({{"a", int64_t(1)}, {"b", std::string("x")}}).ToString(),
              "INSERT OR REPLACE INTO t(a, b) VALUES(1, 'eA==');");
    EXPECT_EQ(SqlGenerator::createInstance("t").drop().ToString(), "DROP TABLE IF EXISTS t;");
    // Written out instead of using EXPECT_THROW because the message is compared too. FAIL is
    // reached if create accepts the unknown type; the error is due from create itself, before any
    // ToString.
    try {
        SqlGenerator::createInstance("t").create({{"a", "decimal"}});
        FAIL();
    } catch (const System::Exception& e) {
        EXPECT_STREQ(e.what(), "[SqlGenerator] Logic_error - type not found : decimal");
    }
    SQLiteDB db;
    db.OpenInMemory();
    // The generated text is also prepared on a real connection. The generator is a temporary that
    // is gone after this line, while the query lives on; Step returns false because CREATE yields
    // no row.
    auto q = SqlGenerator::createInstance("t").create({{"a", "int"}}).createQuery(db);
    EXPECT_FALSE(q->Step());
}
