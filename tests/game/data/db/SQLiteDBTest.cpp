/*
 * Tests the thin layer over SQLite on in-memory databases, so nothing touches the disk. SQLiteDB
 * owns the connection and keeps count of the statements opened on it; SQLiteQuery is one prepared
 * statement, and SQLiteQueryHelper wraps it for reading whole rows. Failures surface as exceptions
 * whose texts are compared here, which makes those texts part of the contract.
 */
#include "game/data/db/SQLiteDB.h"

#include "platform/runtime/Exception.h"

#include <gtest/gtest.h>

namespace {
// Gives the message of a System::Exception, or an empty string if nothing was thrown. Exceptions
// of other types pass through and fail the test.
std::string ErrorOf(auto action) {
    try {
        action();
    } catch (const System::Exception& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(SQLiteDBTest, OpenTwiceFailsAndCloseMakesItReusable) {
    SQLiteDB db;
    db.OpenInMemory();
    EXPECT_EQ(ErrorOf([&] { db.OpenInMemory(); }), "Error database already open!");
    db.Close();
    db.OpenInMemory();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_FALSE(SQLiteDB::CipherVersion().empty()) << "linked SQLite has no encryption codec";
}

TEST(SQLiteDBTest, RowsTypesAndBase64Text) {
    SQLiteDB db;
    db.OpenInMemory();
    // Column v has no declared type, so SQLite keeps the type of each value: an integer, a text
    // and a NULL. 'YWJj' is "abc" in base64.
    db.Exec("CREATE TABLE t(v); INSERT INTO t VALUES(7); INSERT INTO t VALUES('YWJj'); INSERT INTO t VALUES(NULL);");

    SQLiteQueryHelper empty(std::make_unique<SQLiteQuery>(db, "SELECT * FROM t WHERE 0;"));
    EXPECT_FALSE(empty.Step());
    // Without a current row there are no column names, and asking for a value throws.
    EXPECT_FALSE(empty.Query().Names().has_value());
    EXPECT_THROW(empty.getValue("v"), System::NullReferenceException);
    empty.Dispose();

    SQLiteQueryHelper rows(std::make_unique<SQLiteQuery>(db, "SELECT v FROM t ORDER BY rowid;"));
    ASSERT_TRUE(rows.Step());
    // 1 is SQLite's code for an integer and 3, below, its code for text.
    EXPECT_EQ(rows.Query().GetFieldType("v"), 1);
    EXPECT_EQ(rows.Query().GetInteger("v"), 7);
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Query().GetFieldType("v"), 3);
    // Typed getters do not convert; asking for the wrong type is an error that names the column.
    EXPECT_EQ(ErrorOf([&] { rows.Query().GetInteger("v"); }), "SQLite wrong field type (expecting Integer) : v");
    // getValue decodes base64 text, so 'YWJj' comes back as "abc".
    EXPECT_EQ(std::get<std::string>(rows.getValue("v")), "abc");
    // Column lookup is case-sensitive, unlike names in SQL itself.
    EXPECT_EQ(ErrorOf([&] { rows.Query().GetFieldIndex("V"); }), "SQLite unknown field name: V");
    ASSERT_TRUE(rows.Step());
    EXPECT_TRUE(IsNull(rows.getRecord().at("v")));
    EXPECT_FALSE(rows.Step());
}

TEST(SQLiteDBTest, BindPositionsAndCloseReleasesStatements) {
    SQLiteDB db;
    db.OpenInMemory();
    SQLiteQuery q(db, "SELECT ?1 AS a, ?2 AS b;");
    // Bind takes no position: each call fills the next parameter, here ?1 and then ?2. Reset
    // starts the counting over.
    q.Bind(int32_t(1));
    q.Bind(std::string_view("x"));
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.GetInteger("a"), 1);
    EXPECT_EQ(q.GetString("b"), "x");
    q.Reset();
    q.Bind(int32_t(5)); // position 1 again
    ASSERT_TRUE(q.Step());
    EXPECT_EQ(q.GetInteger("a"), 5);

    EXPECT_NE(ErrorOf([&] { SQLiteQuery bad(db, "SELEC nonsense"); }).find("Error with prepare query! error:"),
              std::string::npos);
    auto left1 = std::make_unique<SQLiteQuery>(db, "SELECT 1;"); // not released: Close finalizes them
    auto left2 = std::make_unique<SQLiteQuery>(db, "SELECT 2;");
    // q and the two left over. The statement that failed to prepare was not counted.
    EXPECT_EQ(db.QueryCount(), 3u);
    db.Close();
    EXPECT_EQ(db.QueryCount(), 0u);
    EXPECT_TRUE(q.Released() && left1->Released() && left2->Released());
}

TEST(SQLiteDBTest, AFailedStepStillFinalizesOnRelease) {
    SQLiteDB db;
    db.OpenInMemory();
    db.Exec("CREATE TABLE t(id TEXT PRIMARY KEY);INSERT INTO t VALUES('a');");
    SQLiteQuery q(db, "INSERT INTO t VALUES('a');");
    EXPECT_NE(ErrorOf([&] { q.Step(); }).find("SQLite step fail! error: "), std::string::npos);
    // sqlite3_reset reports the failed step's error again, so Release throws. The checks below
    // show that the statement is finalized and off the count regardless.
    EXPECT_EQ(ErrorOf([&] { q.Release(); }), "Error with sqlite3_reset!");
    EXPECT_TRUE(q.Released());
    EXPECT_EQ(db.QueryCount(), 0u);
}
