/*
 * Exercises the database facade against a real file in a folder made for the running test. Calls
 * without a callback take effect before they return. Calls with one are queued for a worker, and
 * their callbacks arrive while frames are pumped through Update, which is why those tests wait in
 * PumpUntil before checking anything. TestRow describes the table and Inserts supplies its rows,
 * so expected counts follow from the numbers passed in. Tests that look at or replace the file
 * itself first reset db, because the file must be closed by then.
 */
#include "game/data/db/IModel.h"
#include "game/data/db/QueryStack.h"
#include "platform/runtime/Exception.h"
#include "tests/game/data/db/DatabaseTestSupport.h"
#include "tests/support/LogCapture.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using TavroLibs::Column;
using TavroLibs::Schema;
using Cond = Column::ConditionType;

namespace {

// Smallest row class the facade can store. The column list is a constructor argument, so a test
// can present the same table name with a different shape; the default argument lets typed reads
// construct rows without one.
class TestRow : public TavroLibs::IModel {
public:
    explicit TestRow(std::vector<Schema> schemas = {Schema("TEXT", "id", {Schema::Attribute::Primary_Key}),
                                                    Schema("TEXT", "name")})
        : schemas(std::move(schemas)) {}
    std::string TableName() const override { return "test_row"; }
    const std::vector<Schema>& Schemas() const override { return schemas; }
    // Writes id and name whatever the column list says, so a wider or re-keyed TestRow still reads
    // and writes the same two values.
    std::vector<Column> serialize() const override { return {Column("id", id), Column("name", name)}; }
    void deserialize(const RowMap& row) override {
        // Both columns must be present and hold text: at() throws on a missing name and std::get
        // throws on a NULL or a number.
        id = std::get<std::string>(row.at("id"));
        name = std::get<std::string>(row.at("name"));
    }
    std::string id, name;
    std::vector<Schema> schemas;
};

// Returns exactly 16 bytes. A missing or shorter file leaves the rest as zero bytes instead of
// failing, so callers check that the file exists first.
std::string ReadHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(16, '\0');
    in.read(header.data(), 16);
    return header;
}

// Builds rows with ids "0" to count-1 and names "n0", "n1" and so on. They are replace statements,
// so running them over existing ids adds nothing: Inserts(10) followed by Inserts(1) still leaves
// 10 rows.
std::vector<std::string> Inserts(int count) {
    std::vector<std::string> sql;
    for (int i = 0; i < count; ++i)
        sql.push_back(TavroLibs::SqlBuilder::replace(
            "test_row", {Column("id", std::to_string(i)), Column("name", "n" + std::to_string(i))}));
    return sql;
}

} // namespace

using DatabaseTest = DatabaseFixture;

TEST_F(DatabaseTest, FileIsEncryptedUserOnlyAndOpensWithThePassphrase) {
    TestRow row;
    db->create(row.TableName(), row.Schemas());
    db->execute(Inserts(3));
    struct stat st{};
    ASSERT_EQ(::stat(DbPath().c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    db.reset(); // closes (and checkpoints) the file
    // An unencrypted SQLite file begins with this 15-character text and a zero byte; substr leaves
    // the zero byte out of the comparison.
    EXPECT_NE(ReadHeader(DbPath()).substr(0, 15), "SQLite format 3");

    // The skip comes after the mode and header checks, so those still count on a machine without
    // the tool.
    if (::access("/usr/bin/sqlcipher", X_OK) != 0) GTEST_SKIP() << "no sqlcipher command line";
    // The shell's printf fills in the passphrase and turns the escaped \n into line ends. The key
    // has to be the first statement, since nothing in the file can be read before it. Passphrase
    // and path stand in single quotes, so neither may contain one. Errors are merged into the
    // output so that a failure message shows them.
    std::string command = "printf \"PRAGMA key='%s';\\nSELECT count(*) FROM test_row;\\n\" '" +
                          GameConfig::Db_Auth_Key() + "' | /usr/bin/sqlcipher '" + DbPath() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256] = {};
    std::string output;
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    EXPECT_NE(output.find('3'), std::string::npos) << output;
}

TEST_F(DatabaseTest, SynchronousOperations) {
    TestRow row;
    EXPECT_FALSE(db->exists(row.TableName()));
    db->create(row.TableName(), row.Schemas());
    EXPECT_TRUE(db->exists(row.TableName()));

    // The second text fails: the first stays applied, the third never runs, the failure reaches the caller.
    std::vector<std::string> three = Inserts(1);
    three.push_back("INSERT INTO no_such_table VALUES(1)");
    // This is the row with id "2". Had it run after the failure, the count below would be 2
    // instead of 1.
    three.push_back(Inserts(3)[2]);
    EXPECT_THROW(db->execute(three), System::Exception);
    EXPECT_EQ(db->count(row.TableName(), {}), 1);

    // Replaces row "0", left from the failed list, and adds "1" and "2", giving three rows.
    db->execute(Inserts(3));
    // The builder writes text as base64, in conditions as well as in rows, so "n1" is compared as
    // 'bjE=' on both sides and the result comes back decoded.
    auto rows = db->select(row.TableName(), {Column("name", std::string("n1"), Cond::Eq)}, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0].at("id")), "1");
    // Sorting happens on the stored base64 text. For these ids it agrees with the plain order:
    // "0", "1", "2" are stored as MA==, MQ==, Mg==, and A < Q < g.
    auto typed = db->getList<TestRow>({}, {Option(Option::Type::Order_Desc, std::string("id"))});
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].name, "n2");
    EXPECT_EQ(db->get<TestRow>("2")->name, "n2");
    EXPECT_FALSE(db->get<TestRow>("9").has_value());
    EXPECT_EQ(db->getTables(), std::vector<std::string>{"test_row"});
    EXPECT_EQ(db->getTables({}), db->getTables());
    // A synchronous read of a missing table throws, whereas the callback form reports the failure
    // through its ok argument.
    EXPECT_THROW(db->count("no_such_table", {}), System::Exception);

    // updateSchema adds exactly the missing columns, one ALTER each, and leaves extra ones alone.
    db->execute("ALTER TABLE test_row ADD extra TEXT");
    // The last entry is a table constraint, not a column, so it must not lead to an ALTER. Missing
    // from the table are just a and b.
    TestRow wider({Schema("TEXT", "id", {Schema::Attribute::Primary_Key}), Schema("TEXT", "name"),
                   Schema("TEXT", "a"), Schema("INTEGER", "b"), TavroLibs::PrimaryKey({"id"})});
    db->updateSchema(wider);
    std::vector<std::string> columns;
    // GetString hands back the text as stored, which matters here: the column name "name" is
    // itself valid base64 and would be garbled by a decoding read.
    auto info = db->createQuery("PRAGMA table_info(test_row);");
    while (info.Step()) columns.push_back(info.Query().GetString("name"));
    info.Dispose();
    // ADD appends at the end, so extra, added by hand first, stands before a and b.
    EXPECT_EQ(columns, (std::vector<std::string>{"id", "name", "extra", "a", "b"}));
}

TEST_F(DatabaseTest, BatchRunsOnTheWorkerSkipsAFailingStatementAndCallsBackOnce) {
    TestRow row;
    db->create(row.TableName(), row.Schemas());
    std::vector<std::string> sql = Inserts(45);
    sql[2] = "INSERT INTO no_such_table VALUES(1)"; // does not prepare
    // The lowest 64-bit integer has no positive counterpart, so abs raises an overflow error when
    // the statement runs.
    sql[3] = "SELECT abs(-9223372036854775807 - 1)"; // prepares, fails its step
    LogCapture log;
    int calls = 0;
    bool result = false;
    db->execute(sql, DatabaseResultCallback([&](bool ok) {
                    ++calls;
                    result = ok;
                }));
    EXPECT_EQ(calls, 0); // never inside the call, only from a frame
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    // Extra frames after completion give a second, unwanted callback the chance to show up in
    // calls.
    for (int i = 0; i < 5; ++i) db->Update();
    EXPECT_EQ(calls, 1);
    // The batch reports success although two statements failed; those failures are visible in the
    // log alone.
    EXPECT_TRUE(result);
    // 45 statements less the two replaced ones. Ids 2 and 3 are the rows that are absent.
    EXPECT_EQ(db->count(row.TableName(), {}), 43);
    // The CreateQuery text marks a statement that failed to prepare; the shorter text checked last
    // marks one that failed while running.
    EXPECT_TRUE(log.Contains("SQLiteAsync : CreateQuery : Exception : ")) << log.Text();
    EXPECT_TRUE(log.Contains("no_such_table")) << log.Text();
    EXPECT_TRUE(log.Contains("SQLiteAsync : Exception : ")) << log.Text();

    // An empty batch calls back inside the call and queues nothing.
    bool emptyDone = false;
    db->execute(std::vector<std::string>{}, DatabaseExecuteCallback([&] { emptyDone = true; }));
    EXPECT_TRUE(emptyDone);
    EXPECT_EQ(QueryStack::Instance().Count(), 0u);
}

TEST_F(DatabaseTest, RequestsRunInOrderAndReadsSeeEarlierBatches) {
    TestRow row;
    db->create(row.TableName(), row.Schemas());
    std::vector<std::string> order;
    // Queued first and not waited for, so the list request below finds 10 rows only if the worker
    // has finished this batch before reading.
    db->execute(Inserts(10), DatabaseExecuteCallback([&] { order.push_back("batch"); }));
    size_t seen = 0;
    db->getList<TestRow>(
        [&](std::vector<TestRow> rows, bool ok) {
            EXPECT_TRUE(ok);
            seen = rows.size();
            order.push_back("list");
        },
        {});
    bool absent = false;
    // A key that matches nothing yields an empty optional.
    db->get<TestRow>([&](std::optional<TestRow> r, bool) { absent = !r.has_value(); },
                     {Column("id", std::string("none"), Cond::Eq)});
    bool failed = false;
    db->select("no_such_table", [&](std::vector<RowMap> rows, bool ok) { failed = !ok && rows.empty(); }, {}, {});
    int afterFailure = 0;
    // Serves as a marker: requests complete in order, so once this callback has run the four
    // before it have finished too. It rewrites id "0".
    db->execute(Inserts(1), DatabaseExecuteCallback([&] { ++afterFailure; }));
    ASSERT_TRUE(PumpUntil([&] { return afterFailure == 1; }));
    EXPECT_EQ(order, (std::vector<std::string>{"batch", "list"}));
    EXPECT_EQ(seen, 10u);
    EXPECT_TRUE(absent);
    EXPECT_TRUE(failed) << "a failing SELECT completes with a failure and does not hold up the queue";

    // A table the worker has read before, dropped under it: its statement fails at the step, and the failure
    // (raised again when the statement is released) still ends as a failed read, not as a stopped program.
    db->drop(row.TableName());
    bool dropped = false;
    // Repeats the earlier getList so that the worker meets a statement it has used while the table
    // existed.
    db->getList<TestRow>([&](std::vector<TestRow> rows, bool ok) { dropped = !ok && rows.empty(); }, {});
    int afterDrop = 0;
    // The table is gone, so this insert fails as well, yet the callback still comes because a
    // batch skips failing statements. That makes it usable as the marker.
    db->execute(Inserts(1), DatabaseExecuteCallback([&] { ++afterDrop; }));
    ASSERT_TRUE(PumpUntil([&] { return afterDrop == 1; }));
    EXPECT_TRUE(dropped);
}

TEST_F(DatabaseTest, UnreadableFileIsRemovedAndMadeAgainEmpty) {
    TestRow row;
    db->create(row.TableName(), row.Schemas());
    db.reset();
    // Forget what was recorded so far, so that the comparison below covers the next open alone.
    deletedPreferences.clear();
    // The file on disk was written under the fixture's passphrase. Changing the key while the
    // database is closed makes that file unreadable to the next Database.
    GameConfig::SetDbAuthKey("0xAnotherPassphrase0123456789abcde");
    LogCapture log;
    db = std::make_unique<Database>();
    EXPECT_FALSE(db->exists(row.TableName()));
    EXPECT_EQ(deletedPreferences, Database::DependentPreferences());
    EXPECT_TRUE(log.Contains("could not be read"));
    // The log must report the unreadable file without giving away the passphrase.
    EXPECT_FALSE(log.Contains(GameConfig::Db_Auth_Key()));
    struct stat st{};
    ASSERT_EQ(::stat(DbPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The flag is static and reading it clears it: the first call answers true, the second false,
    // until another file is made anew.
    EXPECT_TRUE(Database::TakeMadeAgainEmpty()) << "the title tells the person";
    EXPECT_FALSE(Database::TakeMadeAgainEmpty()) << "once";

    // A file that is no database at all is handled the same way.
    db.reset();
    std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    db = std::make_unique<Database>();
    db->create(row.TableName(), row.Schemas());
    EXPECT_TRUE(db->exists(row.TableName()));
    EXPECT_TRUE(Database::TakeMadeAgainEmpty());

    // A folder in the file's place (it did not open at all, and the title stayed dead) moves aside whole, twice
    // over, and the store is made anew.
    for (const char* aside : {".folder", ".folder-1"}) {
        db.reset();
        // Each round starts with a regular file at this path, the second one thanks to the store
        // made by the first. It has to go before a folder can take its name.
        ASSERT_EQ(::unlink(DbPath().c_str()), 0);
        ASSERT_EQ(::mkdir(DbPath().c_str(), 0700), 0);
        std::ofstream(DbPath() + "/kept.txt") << "mine";
        db = std::make_unique<Database>();
        db->create(row.TableName(), row.Schemas());
        EXPECT_TRUE(db->exists(row.TableName())) << aside;
        EXPECT_TRUE(Database::TakeMadeAgainEmpty()) << aside;
        // The first folder becomes data.db.folder. In the second round that name is taken, so the
        // next is data.db.folder-1, and the file inside must have survived the move.
        std::ifstream kept(DbPath() + aside + "/kept.txt");
        std::string text;
        kept >> text;
        EXPECT_EQ(text, "mine") << aside;
        EXPECT_TRUE(log.Contains(std::string("moved aside to ") + DbPath() + aside)) << aside;
    }
}

TEST_F(DatabaseTest, DeleteAbortsQueuedWorkReopensEmptyAndClearsPreferences) {
    TestRow row;
    db->create(row.TableName(), row.Schemas());
    std::vector<bool> results;
    for (int i = 0; i < 3; ++i)
        db->execute(Inserts(200), DatabaseResultCallback([&](bool ok) { results.push_back(ok); }));
    // No frame is pumped between queueing and the size check, so the outstanding callbacks must
    // have been delivered by the time delete_ returns.
    EXPECT_TRUE(db->delete_());
    // The first may have run; the waiting ones report failure; none is left hanging.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_FALSE(results[1]);
    EXPECT_FALSE(results[2]);
    EXPECT_FALSE(db->exists(row.TableName()));
    EXPECT_EQ(assetCacheClears, 1);
    // The recorder was not cleared since SetUp, so equality also shows that opening a new file
    // deletes no preferences.
    EXPECT_EQ(deletedPreferences, Database::DependentPreferences());
    // Later frames must not deliver an aborted request a second time.
    for (int i = 0; i < 5; ++i) db->Update();
    EXPECT_EQ(results.size(), 3u);

    // The file already gone: still true, and the store works afterwards, also through the worker.
    std::filesystem::remove(DbPath());
    EXPECT_TRUE(db->delete_());
    db->create(row.TableName(), row.Schemas());
    bool done = false;
    db->execute(Inserts(2), DatabaseExecuteCallback([&] { done = true; }));
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(db->count(row.TableName(), {}), 2);

    QueryStack::Instance().abort(); // nothing running: nothing happens
}

TEST_F(DatabaseTest, ChangedRowClassRecreatesTheCacheTables) {
    TestRow row;
    EXPECT_FALSE(db->createDefaultTables({&row})); // a new file: nothing to drop
    EXPECT_TRUE(db->exists(row.TableName()));
    db->execute(Inserts(2));
    // The same shape again returns false and keeps the rows; true means the tables were dropped
    // and made again.
    EXPECT_FALSE(db->createDefaultTables({&row}));
    EXPECT_EQ(db->count(row.TableName(), {}), 2);

    // The column names and types are unchanged and only the key differs, from id alone to id with
    // name. That must count as a change too.
    TestRow changed({Schema("TEXT", "id"), Schema("TEXT", "name"), TavroLibs::PrimaryKey({"id", "name"})});
    EXPECT_TRUE(db->createDefaultTables({&changed}));
    EXPECT_EQ(db->count(row.TableName(), {}), 0);
    // Reconnecting must not make an unchanged class look changed.
    db->reconnect();
    EXPECT_FALSE(db->createDefaultTables({&changed}));
}
